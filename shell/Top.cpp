#include "shell/Top.hpp"

#include "app/G_d.hpp"
#include "app/asset_paths.hpp"
#include "app/S_d.hpp"
#include "platform/asset_manager.hpp"

namespace shell {

Top::Top(platform::Application& app, std::string asset_dir) : app_(app), asset_dir_(std::move(asset_dir)) {
    using app::G_d;
    using app::S_d;
    // Android keeps its saves under "300"; every other platform under "0".
    S_d::set_save_place(S_d::plathome() == "android" ? "300" : "0");
    G_d::set_asset_manager(std::make_shared<platform::AssetManager>("asset_manager"));
    G_d::set_asset_manager_1(std::make_shared<platform::AssetManager>("asset_manager_1"));
    G_d::set_asset_manager_2(std::make_shared<platform::AssetManager>("asset_manager_2"));
    app_.clock().delayed_call(10 * platform::k_frame_seconds, [this]() { load_title(); }, this);
}

Top::~Top() { app_.clock().remove_delayed_calls_to(this); }

void Top::load_title() {
    using app::G_d;
    using app::S_d;
    auto& am = *G_d::asset_manager();
    for (const char* atlas : {"top", "word_3", "text_3"})
        am.enqueue(app::atlas_path(asset_dir_, S_d::english(), atlas));
    for (const char* sound : {"touroku", "switch", "start"}) am.enqueue(app::sound_path(asset_dir_, "se", sound));
    for (const char* music : {"title", "menu"}) am.enqueue(app::sound_path(asset_dir_, "bgm", music));
    am.load_queue(app_.clock(), [this](double ratio) {
        if (ratio < 1.0) return;
        for (const auto& e : G_d::asset_manager()->errors()) S_d::add_trace(e);
        title_loaded_ = true;
        S_d::set_remove_quorrin(true);
    });
}

}  // namespace shell
