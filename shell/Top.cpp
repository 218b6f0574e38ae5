#include "shell/Top.hpp"

#include "app/G_d.hpp"
#include "app/Google_analytics.hpp"
#include "app/Notice.hpp"
#include "app/S_d.hpp"
#include "app/SoundManagerS.hpp"
#include "app/asset_paths.hpp"
#include "platform/asset_manager.hpp"
#include "platform/sound.hpp"

namespace shell {

Top::Top(platform::Application& app, std::string asset_dir, bool sound) : app_(app), asset_dir_(std::move(asset_dir)) {
    using app::G_d;
    using app::S_d;
    // Android keeps its saves under "300"; every other platform under "0".
    S_d::set_save_place(S_d::plathome() == "android" ? "300" : "0");
    // The services' extension key: row 15 in the English build, else 14 on Android, else 11.
    const std::size_t key_row = S_d::english() ? 15 : S_d::plathome() == "android" ? 14 : 11;
    const std::string key = S_d::crypt_data().size() > key_row ? S_d::crypt_data()[key_row].s(1) : "";
    S_d::set_notice(std::make_shared<app::Notice>(key));
    S_d::set_analytics(std::make_shared<app::Google_analytics>(key));
    G_d::set_asset_manager(std::make_shared<platform::AssetManager>("asset_manager"));
    G_d::set_asset_manager_1(std::make_shared<platform::AssetManager>("asset_manager_1"));
    G_d::set_asset_manager_2(std::make_shared<platform::AssetManager>("asset_manager_2"));
    // Only a window is heard; headless runs (and --no-sound) use the silent backend.
    S_d::set_sound_managers(std::make_shared<app::SoundManagerS>(
        platform::make_sound_service(sound && app_.config().mode == platform::RenderMode::window, app_.clock(),
                                     app_.main_queue()),
        app_.clock()));
    app_.clock().delayed_call(
        10 * platform::k_frame_seconds, [this]() { load_title(); }, this);
}

Top::~Top() {
    app_.clock().remove_delayed_calls_to(this);
    // The sound service must close while the platform that opened it still stands.
    app::S_d::set_sound_managers(nullptr);
}

void Top::load_title() {
    using app::G_d;
    using app::S_d;
    auto& am = *G_d::asset_manager();
    for (const char* atlas : {"top", "word_3", "text_3"})
        am.enqueue(app::atlas_path(asset_dir_, S_d::english(), atlas));
    for (const char* sound : {"touroku", "switch", "start"}) am.enqueue(app::sound_path(asset_dir_, "se", sound));
    for (const char* music : {"title", "menu"}) am.enqueue(app::sound_path(asset_dir_, "bgm", music));
    // The shared manager outlives a root scene that a test or a restart drops mid-load.
    std::weak_ptr<platform::DisplayObject> alive = weak_from_this();
    am.load_queue(app_.clock(), [this, alive](double ratio) {
        if (ratio < 1.0 || alive.expired()) return;
        for (const auto& e : G_d::asset_manager()->errors()) S_d::add_trace(e);
        if (auto sm = S_d::sound_managers()) {
            for (const char* se : {"touroku", "switch", "start"})
                sm->add_sound_file(se, G_d::asset_manager()->sound_path(se));
            for (const char* bgm : {"title", "menu"})
                sm->add_sound_file(bgm, G_d::asset_manager()->sound_path(bgm), true);
        }
        title_loaded_ = true;
        S_d::set_remove_quorrin(true);
    });
}

}  // namespace shell
