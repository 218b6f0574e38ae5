// A freshly set-up board drawn headless by the software renderer with the generated atlases:
// written as a PNG for looking over, and checked piece by piece (each layer, hidden, changes the
// pixels at the places its pieces stand on).
#include "battle_fixture.hpp"

#include "app/asset_paths.hpp"
#include "battle/board.hpp"

#include <cstdlib>
#include <numeric>

namespace {

using battle::B_d;
using battle_test::TestEngine;
using battle_test::TestShell;

// The environment variable wins when it is set and not empty; otherwise the atlases are looked for
// under the build directory.
std::string asset_dir() {
    const char* env = std::getenv("VEXMOOR_ASSET_DIR");
    return env && *env ? env : std::string(VEXMOOR_BUILD_DIR) + "/asset";
}

// Opens a real application with the software renderer, so the pixels can be read back without a
// window, and compares whole frames. The scene, the B_d sprites, the asset managers and the clock
// all hang on app_, which therefore comes up first and goes down last.
class BoardScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip returns from SetUp at once, but TearDown still runs, so TearDown has to cope with
        // an app_ and a battle_ that were never made.
        if (!std::filesystem::exists(app::atlas_path(asset_dir(), false, "tex_2")))
            GTEST_SKIP() << "no generated atlases under " << asset_dir();
        // The tables belong to the process and may have been loaded by an earlier test.
        if (app::S_d::card_data().empty())
            app::S_d::set_tables(
                app::parse_all_tables([](std::string_view n) { return std::string(app::embedded_file(n)); }));
        platform::AppConfig cfg;
        cfg.mode = platform::RenderMode::software;
        app_ = std::make_unique<platform::Application>(cfg);
        std::string error;
        ASSERT_TRUE(app_->open(&error)) << error;
        // The animations run on the application's own clock by a plain pointer, which TearDown
        // must take back before app_ is destroyed.
        kit::bind_juggler(&app_->clock());
        // A failed load is reported with its atlas by EXPECT and the manager is returned all the
        // same, so one run can show both failures.
        auto load = [&](std::shared_ptr<platform::AssetManager> am, const char* atlas) {
            std::string e;
            EXPECT_TRUE(am->load_atlas(app::atlas_path(asset_dir(), false, atlas), &e)) << e;
            return am;
        };
        app::G_d::set_asset_manager(load(std::make_shared<platform::AssetManager>("asset_manager"), "word_3"));
        app::G_d::set_asset_manager_2(load(std::make_shared<platform::AssetManager>("asset_manager_2"), "tex_2"));
        app::S_d::set_english(false);
        app::S_d::set_ai(true);
        app::S_d::set_replay(false);
        app::S_d::set_tutorial(false);
        app::S_d::set_tumemasu(false);
        app::S_d::set_toChild(nullptr);
        // A fixed seed keeps what the scene draws at random the same from run to run.
        B_d::set_general_random(std::make_shared<platform::SeededRandomSource>(1));
    }

    void TearDown() override {
        // The scene is disposed first, while everything it uses still exists. The static sprite
        // lists are emptied next, since they would otherwise keep sprites alive past the
        // application.
        if (battle_) battle_->dispose();
        battle_.reset();
        B_d::total_sprite = nullptr;
        B_d::field_A = {};
        B_d::gem_A = {};
        B_d::emotion_A.clear();
        B_d::emotion_button_A.clear();
        B_d::set_general_random(nullptr);
        app::S_d::set_random(nullptr);
        app::G_d::set_asset_manager(nullptr);
        app::G_d::set_asset_manager_2(nullptr);
        kit::bind_juggler(nullptr);
        app_.reset();
    }

    // Four bytes per pixel in rows of 480, with the fourth byte left out of the comparison. (70,
    // 555) starts at (555 x 480 + 70) x 4 = 1065880. The coordinates are not checked.
    std::array<int, 3> pixel(const std::vector<std::uint8_t>& px, int x, int y) {
        const std::size_t i = (std::size_t(y) * 480 + std::size_t(x)) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }

    std::vector<std::uint8_t> frame() {
        app_->render_now();
        return app_->renderer()->read_pixels();
    }

    std::unique_ptr<platform::Application> app_;
    // Declared before battle_, so the shell outlives the scene that was built on it.
    TestShell shell_;
    std::shared_ptr<battle::Battle> battle_;
};

TEST_F(BoardScreenshot, FreshBoardShowsHeroesJewelsDecksAndPips) {
    B_d::reset();
    B_d::set_player(0);
    B_d::set_seed(42);
    B_d::set_name({"Alice", "Bob"});
    B_d::set_character({0, 1});
    B_d::set_gem({0, 2});
    B_d::set_mana_max({3, 2});
    B_d::set_mana_now({3, 2});
    B_d::set_soul_now({1, 2});
    // Indexed by card number, with the number of copies as the value. Cards 2 to 26 once each make
    // a deck of 25.
    battle::IntList counts(app::S_d::card_data().size(), 0);
    for (int n = 2; n < 27; ++n) counts[std::size_t(n)] = 1;
    B_d::set_moto_deck({counts, counts});
    battle_ = std::make_shared<battle::Battle>(shell_, [](battle::Battle&) { return std::make_unique<TestEngine>(); });
    app_->stage().add_child(battle_);
    battle_->load_ready_2();
    for (int i = 0; i < 250; ++i) app_->step();  // the versus card and the cover have gone

    const auto shot = frame();
    // Stops the test if the frame is not 480 by 800 at four bytes, because pixel() indexes it
    // without looking.
    ASSERT_EQ(shot.size(), std::size_t(480 * 800 * 4));
    const std::string path = std::string(VEXMOOR_BUILD_DIR) + "/battle_board.png";
    std::string error;
    EXPECT_TRUE(app_->save_screenshot(path, &error)) << error;

    struct Piece {
        const char* layer;
        int x, y;
    };
    const Piece pieces[] = {
        {"field", 240, 550},
        {"field", 240, 170},  // heroes
        {"gem", 70, 555},
        {"gem", 415, 175},  // jewels
        {"deck", 467, 530},
        {"deck", 17, 190},  // decks
        {"mana_and_soul", 330, 500},
        {"mana_and_soul", 150, 220},  // first mana pips
        {"mana_and_soul", 150, 530},
        {"mana_and_soul", 335, 195},  // first soul marks
    };
    // Only one layer is hidden at a time and it is shown again before the comparison, so each
    // frame differs from the full shot by that layer alone. No step is taken in between, which
    // keeps animations from causing a difference.
    for (const auto& p : pieces) {
        auto layer = battle::board::layer(p.layer);
        layer->set_visible(false);
        const auto without = frame();
        layer->set_visible(true);
        EXPECT_NE(pixel(shot, p.x, p.y), pixel(without, p.x, p.y)) << p.layer << " at " << p.x << "," << p.y;
    }
}

}  // namespace
