// The deck editor drawn by the software renderer in both languages: the editor, an enlarged card, the
// save's toast, the jewel window, the jewel detail, the deck choice, the rename window, the filter, the clear
// confirmation and the first tutorial page, written as PNGs into the build folder for looking over, and checked for the
// pictures they must hold.
#include "decking_fixture.hpp"

#include "platform/render_support.hpp"

namespace {

using decking_test::DeckingTest;
using decking_test::json;
using decking_test::S_d;

class DeckingScreenshot : public DeckingTest, public ::testing::WithParamInterface<bool> {
protected:
    void shoot(const std::string& what) {
        const std::string path =
            std::string(VEXMOOR_BUILD_DIR) + "/decking_" + what + (GetParam() ? "_en" : "_ja") + ".png";
        app_->render_now();
        std::string error;
        EXPECT_TRUE(app_->save_screenshot(path, &error)) << error;
    }
};

TEST_P(DeckingScreenshot, EveryScreenOfTheEditor) {
    open(GetParam(), true);
    if (IsSkipped()) return;
    auto& s = make();
    frames(2);
    shoot("editor");

    // A held collection card, enlarged in the deck's half; then the toast of a save.
    const auto tile = centre(*s.book_A[5]);
    down(tile.x, tile.y);
    seconds(0.8);
    ASSERT_TRUE(s.samune_flag);
    shoot("zoom");
    up(tile.x, tile.y);
    tap(centre(control("button_save")));
    seconds(0.6);
    shoot("saved");
    seconds(1.5);

    tap_and_settle(control("button_gem"));
    ASSERT_EQ(s.gamen_state, 0);
    shoot("jewel");
    hold(centre(control("gem_detail_sapphire")), 0.4, 0.7);
    ASSERT_EQ(s.gamen_state, 1);
    shoot("jewel_detail");
    tap_and_settle(control("button_gem"));

    tap_and_settle(control("button_deck"));
    ASSERT_EQ(s.gamen_state, 2);
    shoot("deck_choice");
    hold(centre(control("deck_button_3")), 0.4, 0.7);
    ASSERT_EQ(s.gamen_state, 3);
    shoot("rename");
    tap_and_settle(control("button_deck"));

    tap_and_settle(control("button_siborikomi"));
    ASSERT_EQ(s.gamen_state, 4);
    shoot("filter");
    tap_and_settle(control("button_siborikomi"));

    hold(centre(control("button_save")), 0.5, 0.7);
    ASSERT_EQ(s.gamen_state, 5);
    shoot("clear");
}

TEST_P(DeckingScreenshot, TheFirstTutorialPage) {
    open(GetParam(), true);
    if (IsSkipped()) return;
    json archive = *S_d::load_data("archive");
    archive[4] = 0;
    S_d::save_data({{"archive", archive}});
    make();
    seconds(1.6);
    shoot("tutorial_1");
    tap_and_settle(control("setumei_1"));
    shoot("tutorial_2");
    tap_and_settle(control("setumei_2"));
    shoot("tutorial_3");
}

INSTANTIATE_TEST_SUITE_P(Languages, DeckingScreenshot, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "English" : "Japanese"; });

}  // namespace
