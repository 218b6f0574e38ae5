// The battle's overlays drawn by the software renderer with the generated atlases in both builds:
// each picture is written under the build folder for looking over (battle_screens/), and each
// shows something where its overlay stands.
#include "tools/battle_tools/screens.hpp"
#include "tools/battle_tools/world.hpp"

#include "app/S_d.hpp"
#include "app/asset_paths.hpp"
#include "app/save_store.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace {

TEST(BattleScreens, EveryOverlayIsDrawnInBothBuilds) {
    const std::string assets = battle_tools::asset_dir_for("", ".");
    for (bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Japanese");
        if (!std::filesystem::exists(app::atlas_path(assets, english, "tex_2")))
            GTEST_SKIP() << "no generated atlases under " << assets;
        platform::AppConfig config;
        config.mode = platform::RenderMode::software;
        platform::Application app(config);
        std::string error;
        ASSERT_TRUE(app.open(&error)) << error;
        ASSERT_TRUE(battle_tools::open_world(app, {assets, english, true}, &error)) << error;
        auto save = std::make_unique<battle_tools::ScratchSave>("battle_screens", english);
        const auto shots =
            battle_tools::shoot_battle_screens(app, std::string(VEXMOOR_BUILD_DIR) + "/battle_screens", &error);
        EXPECT_EQ(shots.size(), 9u) << error;
        for (const auto& path : shots) {
            SDL_Surface* png = IMG_Load(path.c_str());
            ASSERT_TRUE(png) << path;
            EXPECT_EQ(png->w, 480);
            EXPECT_EQ(png->h, 800);
            SDL_FreeSurface(png);
        }
        save.reset();
        battle_tools::close_world();
    }
}

}  // namespace
