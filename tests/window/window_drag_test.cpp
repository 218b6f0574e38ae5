// A battle in a real window on a private X server, played with real mouse input: xdotool presses
// on a hand monster, drags it in small steps and lets go over an empty cell, and the battle makes
// the summon record for exactly that card and cell. Skipped where Xvfb or xdotool is missing.
#include "tests/window/x_display.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace std::chrono_literals;
using window_test::ChildProcess;
using window_test::run;

// "READY from_x from_y to_x to_y cell id"
struct Ready {
    int from_x = 0, from_y = 0, to_x = 0, to_y = 0, cell = -1, id = 0;
};

std::optional<Ready> parse_ready(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    Ready r;
    if (!(in >> word) || word != "READY") return std::nullopt;
    if (!(in >> r.from_x >> r.from_y >> r.to_x >> r.to_y >> r.cell >> r.id)) return std::nullopt;
    return r;
}

TEST(WindowDrag, MouseDragOfAHandMonsterOntoAnEmptyCellSummonsIt) {
    if (const auto why = window_test::missing_x_tools(); !why.empty()) GTEST_SKIP() << why;

    auto xvfb = window_test::start_xvfb();
    ASSERT_TRUE(xvfb) << "Xvfb could not be started or named no display";
    const std::string display = xvfb->display;

    auto game = ChildProcess::start({VEXMOOR_BATTLE_WINDOW, "--limit", "40"}, window_test::window_env(display));
    ASSERT_TRUE(game) << "battle_window could not be started";

    const auto ready_line = game->read_line(45s);
    ASSERT_TRUE(ready_line) << "battle_window printed no READY line (exit " << game->wait_exit(3s).value_or(-99) << ")";
    const auto ready = parse_ready(*ready_line);
    ASSERT_TRUE(ready) << "unreadable: " << *ready_line;
    // A hand card below the hand line, a drop point over the board.
    EXPECT_GT(ready->from_y, 620) << *ready_line;
    EXPECT_LT(ready->to_y, 620) << *ready_line;

    const std::string window = window_test::find_window(display, game->pid(), "battle_window");
    ASSERT_FALSE(window.empty()) << "the battle's window was not found";

    ASSERT_TRUE(
        run(window_test::drag_command(display, window, ready->from_x, ready->from_y, ready->to_x, ready->to_y)).first)
        << "xdotool could not drag";

    const auto drag = game->read_line(15s);
    ASSERT_TRUE(drag) << "no record after the drag (exit " << game->wait_exit(3s).value_or(-99) << ")";
    // The moves reached the battle as moves of a held touch, and the release in design
    // coordinates is where the mouse let go in the window.
    int moves = 0, end_x = 0, end_y = 0;
    ASSERT_EQ(std::sscanf(drag->c_str(), "DRAG %d %d %d", &moves, &end_x, &end_y), 3) << *drag;
    EXPECT_GE(moves, 6) << *drag;
    EXPECT_EQ(end_x, ready->to_x) << *drag;
    EXPECT_EQ(end_y, ready->to_y) << *drag;

    const auto record = game->read_line(5s);
    ASSERT_TRUE(record) << "no record line after " << *drag;
    EXPECT_EQ(*record, "RECORD 1 0 " + std::to_string(ready->id) + " 0 " + std::to_string(ready->cell));
    EXPECT_EQ(game->wait_exit(10s), std::optional<int>(0));
}

}  // namespace
