// The root scene as the start-up needs it: the services and managers at once, the title atlases and
// sounds ten frames later, then the splash may go.
#include "shell/Top.hpp"

#include "app/G_d.hpp"
#include "app/S_d.hpp"
#include "app/SoundManagerS.hpp"
#include "platform/asset_manager.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

using app::G_d;
using app::S_d;

class TopTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::AppConfig cfg;
        cfg.mode = platform::RenderMode::null;
        app_ = std::make_unique<platform::Application>(cfg);
        ASSERT_TRUE(app_->open());
        S_d::bind_display_thread();
        S_d::set_remove_quorrin(false);
        const char* dir = std::getenv("VEXMOOR_ASSET_DIR");
        asset_dir_ = dir ? dir : std::string(VEXMOOR_BUILD_DIR) + "/asset";
    }
    void TearDown() override {
        app_.reset();
        G_d::set_asset_manager(nullptr);
        G_d::set_asset_manager_1(nullptr);
        G_d::set_asset_manager_2(nullptr);
        S_d::set_remove_quorrin(false);
        S_d::unbind_display_thread();
    }
    std::shared_ptr<shell::Top> make_top() {
        auto top = std::make_shared<shell::Top>(*app_, asset_dir_, false);
        app_->stage().add_child(top);
        return top;
    }
    std::unique_ptr<platform::Application> app_;
    std::string asset_dir_;
};

TEST_F(TopTest, LoadsTheTitleAtlasesAndSoundsTenFramesLaterThenLetsTheSplashGo) {
    auto top = make_top();
    EXPECT_EQ(S_d::save_place(), "0");
    ASSERT_TRUE(G_d::asset_manager() && G_d::asset_manager_1() && G_d::asset_manager_2());
    ASSERT_TRUE(S_d::sound_managers());
    EXPECT_TRUE(S_d::notice() && S_d::analytics());

    for (int i = 0; i < 10; ++i) app_->step();
    EXPECT_FALSE(S_d::remove_quorrin());
    EXPECT_FALSE(G_d::asset_manager()->has_texture("top_atlas"));
    for (int i = 0; i < 30 && !top->title_loaded(); ++i) app_->step();
    ASSERT_TRUE(top->title_loaded());
    EXPECT_TRUE(S_d::remove_quorrin());
    for (const char* atlas : {"top_atlas", "word_3_atlas", "text_3_atlas"})
        EXPECT_TRUE(G_d::asset_manager()->has_texture(atlas)) << atlas;
    for (const char* sound : {"touroku", "switch", "start", "title", "menu"})
        EXPECT_TRUE(S_d::sound_managers()->soundIsAdded(sound)) << sound;
}

TEST_F(TopTest, ARootSceneDroppedWhileItsAtlasesLoadLeavesNothingRunning) {
    auto top = make_top();
    for (int i = 0; i < 12; ++i) app_->step();  // the title load is under way
    ASSERT_FALSE(top->title_loaded());
    app_->stage().remove_child(top.get());
    top.reset();
    EXPECT_FALSE(S_d::sound_managers());
    for (int i = 0; i < 30; ++i) app_->step();
    EXPECT_FALSE(S_d::remove_quorrin());
    EXPECT_EQ(app_->clock().frame_handler_count(), 0u);
}

}  // namespace
