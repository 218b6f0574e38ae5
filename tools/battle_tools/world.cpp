/*
 * Fills the static state of S_d and G_d from the embedded tables, the fonts and the atlas files,
 * and resets its pointers when the battle is over. open_world sets the language before it builds
 * the atlas paths, which depend on it. close_world leaves the tables and the language in place.
 * ScratchSave stands apart: while it lives, the save store works in a temporary folder named after
 * the process id.
 */
#include "tools/battle_tools/world.hpp"

#include "app/G_d.hpp"
#include "app/S_d.hpp"
#include "app/asset_paths.hpp"
#include "app/embedded_files.hpp"
#include "app/save_store.hpp"
#include "app/tables.hpp"
#include "kit/juggler.hpp"
#include "kit/particle_descriptions.hpp"
#include "platform/asset_manager.hpp"
#include "platform/font.hpp"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include <unistd.h>

namespace battle_tools {

using app::G_d;
using app::S_d;

// A variable set to the empty string counts as unset. The last resort is the folder of the running
// program, so /opt/duel/run gives /opt/duel/asset whatever the working directory; argv0 serves
// when the link cannot be read.
std::string asset_dir_for(const std::string& given, const char* argv0) {
    if (!given.empty()) return given;
    const char* env = std::getenv("VEXMOOR_ASSET_DIR");
    if (env && *env) return env;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0);
    return (exe.parent_path() / "asset").string();
}

// On false the language, tables and fonts are already set, while this call has not yet touched the
// managers in G_d or the kit.
bool open_world(platform::Application& app, const WorldOptions& options, std::string* why) {
    S_d::bind_display_thread();
    S_d::set_english(options.english);
    S_d::set_tables(app::parse_all_tables([](std::string_view name) { return std::string(app::embedded_file(name)); }));

    auto fonts = std::make_shared<platform::FontRegistry>();
    fonts->register_default_fonts(options.asset_dir);
    fonts->set_log_hook([](std::string_view line) { S_d::add_trace(std::string(line)); });
    G_d::set_fonts(fonts);

    // The managers as the shell fills them for a battle: words, texts and effects; menus; cards and board.
    struct Load {
        const char* manager;
        std::vector<const char*> atlases;
    };
    const Load loads[] = {{"asset_manager", {"word_3", "text_3", "effect"}},
                          {"asset_manager_1", {"tex_1"}},
                          {"asset_manager_2", {"tex_2"}}};
    std::vector<std::shared_ptr<platform::AssetManager>> managers;
    for (const auto& load : loads) {
        auto am = std::make_shared<platform::AssetManager>(load.manager);
        for (const char* atlas : load.atlases) {
            std::string error;
            // The load comes first in the condition, so it is tried even when atlases are
            // optional, and a failure is then passed over.
            if (!am->load_atlas(app::atlas_path(options.asset_dir, S_d::english(), atlas), &error) &&
                options.atlases_required) {
                if (why) *why = "atlas " + std::string(atlas) + " under " + options.asset_dir + ": " + error;
                return false;
            }
        }
        managers.push_back(am);
    }
    G_d::set_asset_manager(managers[0]);
    G_d::set_asset_manager_1(managers[1]);
    G_d::set_asset_manager_2(managers[2]);

    kit::bind_juggler(&app.clock());
    kit::load_particle_descriptions(options.asset_dir);
    // The card-zoom text fields and the monsters' art windows.
    S_d::prepare();
    return true;
}

void close_world() {
    G_d::set_text_effect(nullptr);
    G_d::set_text_effect_2(nullptr);
    G_d::set_text2_effect(nullptr);
    G_d::set_asset_manager(nullptr);
    G_d::set_asset_manager_1(nullptr);
    G_d::set_asset_manager_2(nullptr);
    G_d::set_fonts(nullptr);
    S_d::set_random(nullptr);
    kit::bind_juggler(nullptr);
}

ScratchSave::ScratchSave(const std::string& name, bool english)
    : dir_(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
    app::save_store::set_data_dir(dir_);
    app::save_store::write_first_save(
        app::first_save_values({.id = "Qa3kT9", .player_name = "Alice", .starter = {1}, .english = english}));
}

ScratchSave::~ScratchSave() {
    // The store is closed before its folder is removed, and the error_code overload keeps a failed
    // removal from throwing out of the destructor.
    app::save_store::close();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

}  // namespace battle_tools
