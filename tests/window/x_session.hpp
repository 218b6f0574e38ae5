#pragma once
// A private X server for a window test, the battle program on it, and xdotool to drive its window.
#include "tests/window/child_process.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace window_test {

using namespace std::chrono_literals;

inline bool installed(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// The command's standard output (its error output goes with the test's own) and whether it succeeded.
inline std::pair<bool, std::string> run(const std::string& command) {
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return {false, out};
    std::array<char, 256> buf{};
    while (std::fgets(buf.data(), int(buf.size()), p)) out += buf.data();
    const int status = ::pclose(p);
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, out};
}

struct XSession {
    std::optional<ChildProcess> xvfb;
    std::optional<ChildProcess> game;
    std::string display;
    std::string window;

    // Starts the X server and the battle program with the arguments; fatal failures on the way.
    void start(const std::vector<std::string>& args) {
        // The server picks a free display itself and names it on descriptor 3 once it takes connections.
        xvfb = ChildProcess::start({"Xvfb", "-displayfd", "3", "-screen", "0", "1024x1024x24", "-nolisten", "tcp"}, {},
                                   3, true);
        ASSERT_TRUE(xvfb) << "Xvfb could not be started";
        const auto number = xvfb->read_line(10s);
        ASSERT_TRUE(number && !number->empty()) << "Xvfb named no display";
        display = ":" + *number;
        // The X and D-Bus client libraries keep a few allocations to process exit; that is theirs, not ours.
        game = ChildProcess::start(
            args, {{"DISPLAY", display}, {"SDL_AUDIODRIVER", "dummy"}, {"ASAN_OPTIONS", "detect_leaks=0"}});
        ASSERT_TRUE(game) << "battle_window could not be started";
    }

    // The program's window, once it shows; fatal failure when it does not.
    void find_window() {
        const std::string pid = std::to_string(game->pid());
        auto [found, windows] =
            run("DISPLAY=" + display + " timeout 10 xdotool search --sync --onlyvisible --pid " + pid);
        if (!found || windows.empty())
            std::tie(found, windows) =
                run("DISPLAY=" + display + " timeout 10 xdotool search --sync --onlyvisible --name battle_window");
        ASSERT_TRUE(found && !windows.empty()) << "the battle's window was not found";
        window = windows.substr(0, windows.find('\n'));
        // With no window manager focusing may be refused; the pointer reaches the window anyway.
        run("DISPLAY=" + display + " xdotool windowfocus " + window + " 2>/dev/null");
    }

    bool xdotool(const std::string& commands) { return run("DISPLAY=" + display + " xdotool " + commands).first; }
    // A press and release at a point of the window, as a tap.
    bool click(int x, int y) {
        return xdotool("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
                       " sleep 0.15 mousedown 1 sleep 0.08 mouseup 1");
    }
};

}  // namespace window_test
