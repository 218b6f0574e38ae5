// A card's zoom and the stamp opener in a real window on a private X server, with real mouse input: a hand
// card held still opens its zoom, which stays after the release where it hides no piece of the board (above
// the opponent's row of cells) and closes at a click; the stamp opener in the screen's corner shows whole and
// opens its palette when pressed. Skipped where Xvfb or xdotool is missing.
#include "tests/window/x_display.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using namespace std::chrono_literals;

TEST(WindowZoom, AHeldCardsZoomStaysClearOfTheBoardAndTheStampOpenerOpensItsPalette) {
    if (const auto why = window_test::missing_x_tools(); !why.empty()) GTEST_SKIP() << why;

    auto xvfb = window_test::start_xvfb();
    ASSERT_TRUE(xvfb) << "Xvfb could not be started or named no display";
    const std::string display = xvfb->display;
    auto game = window_test::ChildProcess::start({VEXMOOR_BATTLE_WINDOW, "--zoom", "--limit", "60"},
                                                 window_test::window_env(display));
    ASSERT_TRUE(game) << "battle_window could not be started";
    std::string window;
    const auto next = [&](const std::string& expected) {
        const auto line = game->read_line(50s);
        EXPECT_TRUE(line) << "no " << expected << " line (exit " << game->wait_exit(3s).value_or(-99) << ")";
        if (!line) return std::istringstream();
        std::istringstream in(*line);
        std::string word;
        in >> word;
        EXPECT_EQ(word, expected) << *line;
        if (window.empty()) window = window_test::find_window(display, game->pid(), "battle_window");
        return in;
    };
    const auto press = [&](int x, int y, double hold) {
        ASSERT_FALSE(window.empty()) << "the battle's window was not found";
        ASSERT_TRUE(window_test::run(window_test::click_command(display, window, x, y, hold)).first);
    };

    int x = 0, y = 0;
    ASSERT_TRUE(next("HOLD") >> x >> y);
    press(x, y, 0.8);
    int left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_TRUE(next("ZOOM") >> left >> top >> right >> bottom);
    EXPECT_GE(left, 0);
    EXPECT_GE(top, 0);
    EXPECT_LE(bottom, 240) << "the zoom reaches down into the opponent's row of cells";
    EXPECT_GT(right - left, 150) << "the zoom is large enough to read";
    std::string name;
    ASSERT_TRUE(next("CLICK") >> name >> x >> y);
    EXPECT_EQ(name, "samune");
    press(x, y, 0.08);
    ASSERT_TRUE(next("PRESS") >> name >> x >> y);
    EXPECT_EQ(name, "button_laugh");
    EXPECT_LT(x, 480);
    EXPECT_LT(y, 800);
    press(x, y, 1.0);
    int shown = 0;
    ASSERT_TRUE(next("PALETTE") >> shown);
    EXPECT_EQ(shown, 3) << "the three other stamps slide out beside the opener";
    EXPECT_EQ(game->wait_exit(10s), std::optional<int>(0));
}

}  // namespace
