// Place, column and turn-end highlights, the arrow, and the stamps.
#include "battle_fixture.hpp"

#include "battle/Emotion.hpp"
#include "battle/board.hpp"
#include "battle/motion.hpp"

namespace {

using battle::B_d;
using battle_test::BuiltBoardTest;

// Shortens the lookups below. The names of the place pictures end in seat and place, so
// selectable_1_3 is place 3 of seat 1.
battle::Board_imagePtr img(const std::string& name) {
    return battle::board::image(name);
}

TEST_F(BuiltBoardTest, HighlightModes) {
    // Without a last argument the mode is 0: the given colour is used and the opacity climbs from
    // 0.5 to 0.8 in half a second.
    B_d::field_selectable_start(1, 3, 0xFFFF00);
    auto hero_mark = img("selectable_1_3");
    EXPECT_DOUBLE_EQ(hero_mark->alpha(), 0.5);
    EXPECT_EQ(hero_mark->color().to_rgb(), 0xFFFF00u);
    EXPECT_NEAR(hero_mark->width(), 108, 1e-9);
    seconds(0.5);
    EXPECT_NEAR(hero_mark->alpha(), 0.8, 1e-9);

    // Mode 1 uses a picture of its own, effecting instead of selectable, and its own colour: the 0
    // passed here does not turn it black.
    B_d::field_selectable_start(0, 1, 0, 0.5, 1);
    auto source = img("effecting_0_1");
    EXPECT_DOUBLE_EQ(source->alpha(), 1);
    EXPECT_EQ(source->color().to_rgb(), 0x00FFFFu);
    EXPECT_DOUBLE_EQ(source->scale_x(), 0.9 * source->default_scale);
    // Mode 0 on the same place leaves the pulse running: they are different pictures.
    B_d::field_selectable_start(0, 1);
    EXPECT_TRUE(battle::has_tweens(source.get()));

    // The place passed is 2, yet the picture of place 5 lights up and that of place 2 stays dark.
    B_d::field_selectable_start(0, 2, 0, 0.5, 2);  // always the awakening mark over the hero
    EXPECT_DOUBLE_EQ(img("selectable_0_5")->alpha(), 0.99);
    EXPECT_DOUBLE_EQ(img("selectable_0_2")->alpha(), 0);
    EXPECT_EQ(img("selectable_0_5")->color().to_rgb(), 0xFF7899u);

    seconds(0.3);
    // The scale is noted in the middle of the pulse. If it is the same 0.2 seconds after the end,
    // the tween has stopped; the picture also keeps that size until the next start sets it back to
    // 0.9 of its default.
    const double last_scale = source->scale_x();
    B_d::field_selectable_end();
    seconds(0.2);
    for (int s = 0; s < 2; ++s)
        for (int p = 0; p <= 5; ++p)
            EXPECT_DOUBLE_EQ(img("selectable_" + std::to_string(s) + "_" + std::to_string(p))->alpha(), 0);
    EXPECT_DOUBLE_EQ(source->alpha(), 0);
    EXPECT_DOUBLE_EQ(source->scale_x(), last_scale);
    B_d::field_selectable_start(0, 1, 0, 0.5, 1);
    EXPECT_DOUBLE_EQ(source->scale_x(), 0.9 * source->default_scale);
}

TEST_F(BuiltBoardTest, ColumnsTurnEndAndArrow) {
    B_d::line_selectable_start(2);
    EXPECT_DOUBLE_EQ(img("line_selectable_2")->alpha(), 0.5);
    EXPECT_NEAR(img("line_selectable_2")->height(), 240, 1e-9);
    B_d::line_selectable_end();
    EXPECT_DOUBLE_EQ(img("line_selectable_2")->alpha(), 0);

    // In a replay the turn-end mark stays dark on a plain call, and passing true shows it all the
    // same.
    app::S_d::set_replay(true);
    B_d::turn_selectable_start();
    EXPECT_DOUBLE_EQ(img("turnend_selectable")->alpha(), 0);
    B_d::turn_selectable_start(true);
    EXPECT_DOUBLE_EQ(img("turnend_selectable")->alpha(), 0.8);
    B_d::turn_selectable_end();
    EXPECT_DOUBLE_EQ(img("turnend_selectable")->alpha(), 0);

    // Seat 1's cell 0 stands at (345, 290). The arrow starts 90 above it and has moved to 70 above
    // after 0.3 seconds.
    B_d::add_arrow(1, 0);
    auto arrow = img("arrow");
    EXPECT_EQ(arrow->x(), 345);
    EXPECT_EQ(arrow->y(), 290 - 90);
    seconds(0.3);
    EXPECT_NEAR(arrow->y(), 290 - 70, 1e-9);
    B_d::remove_arrow();
    EXPECT_DOUBLE_EQ(arrow->alpha(), 0);
    // Hiding the arrow is not enough: its tween has to be gone too, or it would go on moving an
    // unseen picture.
    EXPECT_FALSE(battle::has_tweens(arrow.get()));
}

// The stamp number is not the index of the bubble: 3 shows bubble 0, 1 shows bubble 2, and the
// opponent's 0 shows bubble 7. A bubble without a parent is off the board, which is how the checks
// tell that it is gone.
TEST_F(BuiltBoardTest, StampsReplaceTheSidesEarlierOne) {
    auto used = battle::board::layer("used");
    B_d::use_emotion(3);  // laugh: the local bubble 0
    EXPECT_EQ(B_d::emotion_A[0]->parent(), used.get());
    B_d::use_emotion(0, true);  // the opponent's bikkuri: bubble 7
    B_d::use_emotion(1);        // hatena replaces the local laugh at once
    EXPECT_EQ(B_d::emotion_A[0]->parent(), nullptr);
    EXPECT_EQ(B_d::emotion_A[2]->parent(), used.get());
    EXPECT_EQ(B_d::emotion_A[7]->parent(), used.get());
    EXPECT_EQ(B_d::emotion_A[7]->y(), 195);
    // An incoming 4 takes the opponent's bubble away and toggles nothing.
    B_d::use_emotion(4, true);
    EXPECT_EQ(B_d::emotion_A[7]->parent(), nullptr);
    EXPECT_TRUE(B_d::emotion());
    seconds(1.5);
    EXPECT_EQ(B_d::emotion_A[2]->parent(), nullptr);
    // From the local player 4 is no stamp but a switch: it flips emotion() on each call.
    B_d::use_emotion(4);
    EXPECT_FALSE(B_d::emotion());
    B_d::use_emotion(4);
    EXPECT_TRUE(B_d::emotion());
}

TEST_F(BuiltBoardTest, PeerStampNumbersAreRangeChecked) {
    // -1 and 5 lie just outside the accepted numbers 0 to 4, and the others far outside. A refused
    // number leaves a trace line, puts no bubble on the board and does not touch emotion().
    for (int n : {-1, 5, 99, 1 << 30}) {
        B_d::use_emotion(n, true);
        EXPECT_EQ(app::S_d::for_trace().back(), "B_d: stamp " + std::to_string(n) + " refused");
    }
    for (const auto& bubble : B_d::emotion_A) EXPECT_EQ(bubble->parent(), nullptr);
    EXPECT_TRUE(B_d::emotion());
}

TEST_F(BuiltBoardTest, PaletteOpensWithTheMuteStateAndCloses) {
    auto layer = battle::board::layer("emotion");
    EXPECT_EQ(B_d::emotion_button_A[0]->parent(), layer.get());
    EXPECT_EQ(B_d::emotion_button_A[0]->name(), "button_laugh");
    // With an argument set_emotion() stores the state, and without one it opens the palette. The
    // state is set first because it decides which button appears: 5 here, while 4 stays away.
    B_d::set_emotion(false);
    B_d::set_emotion();
    seconds(0.3);
    EXPECT_EQ(B_d::emotion_button_A[5]->parent(), layer.get());
    EXPECT_EQ(B_d::emotion_button_A[4]->parent(), nullptr);
    EXPECT_NEAR(B_d::emotion_button_A[5]->y(), 731, 1e-9);
    EXPECT_NEAR(B_d::emotion_button_A[3]->x(), 235, 1e-9);
    // Passing true closes the palette but keeps button 0, which opens it again; the plain call
    // below takes that button away as well, until emotion_start() brings it back.
    B_d::erace_emotion(true);
    EXPECT_EQ(B_d::emotion_button_A[0]->parent(), layer.get());
    EXPECT_EQ(B_d::emotion_button_A[3]->parent(), nullptr);
    B_d::erace_emotion();
    EXPECT_EQ(B_d::emotion_button_A[0]->parent(), nullptr);
    B_d::emotion_start();
    seconds(0.3);
    EXPECT_DOUBLE_EQ(B_d::emotion_button_A[0]->alpha(), 1);
}

}  // namespace
