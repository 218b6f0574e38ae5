// The in-battle option menu in a real window on a private X server, played with real mouse clicks:
// the option button opens the menu, its surrender ends the CPU battle, the result panel opens and
// its OK button leaves. The battle is lost and nothing was sent. Skipped where Xvfb or xdotool is
// missing.
#include "tests/window/x_session.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using namespace std::chrono_literals;
using window_test::installed;

TEST(WindowMenu, SurrenderThroughTheOptionMenuEndsACpuBattleAsALossAndSendsNothing) {
    if (!installed("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    if (!installed("xdotool")) GTEST_SKIP() << "xdotool is not installed";

    window_test::XSession x;
    x.start({VEXMOOR_BATTLE_WINDOW, "--surrender", "--limit", "60"});
    if (HasFatalFailure()) return;
    bool window_found = false;
    for (const char* expected : {"option", "surrender", "close_game"}) {
        const auto line = x.game->read_line(50s);
        ASSERT_TRUE(line) << "no CLICK line for " << expected << " (exit " << x.game->wait_exit(3s).value_or(-99)
                          << ")";
        std::istringstream in(*line);
        std::string word, name;
        int px = 0, py = 0;
        ASSERT_TRUE(in >> word >> name >> px >> py) << *line;
        ASSERT_EQ(word, "CLICK") << *line;
        ASSERT_EQ(name, expected) << *line;
        if (!window_found) {
            x.find_window();
            if (HasFatalFailure()) return;
            window_found = true;
        }
        ASSERT_TRUE(x.click(px, py)) << "xdotool could not click " << name;
    }
    const auto end = x.game->read_line(20s);
    ASSERT_TRUE(end) << "the OK button did not leave the battle (exit " << x.game->wait_exit(3s).value_or(-99) << ")";
    EXPECT_EQ(*end, "END 0 0") << "seat 0, the local player, lost and nothing was sent";
    EXPECT_EQ(x.game->wait_exit(10s), std::optional<int>(0));
}

}  // namespace
