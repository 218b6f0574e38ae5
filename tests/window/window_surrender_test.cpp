// The in-battle option menu in a real window on a private X server, played with real mouse clicks:
// the option button opens the menu, its surrender ends the CPU battle, the result panel opens and
// its OK button leaves. The battle is lost and nothing was sent. Skipped where Xvfb or xdotool is
// missing.
#include "tests/window/x_display.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using namespace std::chrono_literals;

TEST(WindowMenu, SurrenderThroughTheOptionMenuEndsACpuBattleAsALossAndSendsNothing) {
    if (const auto why = window_test::missing_x_tools(); !why.empty()) GTEST_SKIP() << why;

    auto xvfb = window_test::start_xvfb();
    ASSERT_TRUE(xvfb) << "Xvfb could not be started or named no display";
    const std::string display = xvfb->display;
    auto game = window_test::ChildProcess::start({VEXMOOR_BATTLE_WINDOW, "--surrender", "--limit", "60"},
                                                 window_test::window_env(display));
    ASSERT_TRUE(game) << "battle_window could not be started";

    std::string window;
    for (const char* expected : {"option", "surrender", "close_game"}) {
        const auto line = game->read_line(50s);
        ASSERT_TRUE(line) << "no CLICK line for " << expected << " (exit " << game->wait_exit(3s).value_or(-99) << ")";
        std::istringstream in(*line);
        std::string word, name;
        int px = 0, py = 0;
        ASSERT_TRUE(in >> word >> name >> px >> py) << *line;
        ASSERT_EQ(word, "CLICK") << *line;
        ASSERT_EQ(name, expected) << *line;
        if (window.empty()) window = window_test::find_window(display, game->pid(), "battle_window");
        ASSERT_FALSE(window.empty()) << "the battle's window was not found";
        ASSERT_TRUE(window_test::run(window_test::click_command(display, window, px, py, 0.08)).first)
            << "xdotool could not click " << name;
    }
    const auto end = game->read_line(20s);
    ASSERT_TRUE(end) << "the OK button did not leave the battle (exit " << game->wait_exit(3s).value_or(-99) << ")";
    EXPECT_EQ(*end, "END 0 0") << "seat 0, the local player, lost and nothing was sent";
    EXPECT_EQ(game->wait_exit(10s), std::optional<int>(0));
}

}  // namespace
