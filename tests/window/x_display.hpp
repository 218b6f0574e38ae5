#pragma once
// What the window tests share: whether a program is installed, running a shell command for its output,
// a private X server on a display of its own, the environment a program gets on it, the window the
// program opened there, and xdotool's clicks and drags in that window.
#include "tests/window/child_process.hpp"

#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace window_test {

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

// Why a window test cannot run here ("" when it can): it needs Xvfb and xdotool.
inline std::string missing_x_tools() {
    for (const char* program : {"Xvfb", "xdotool"})
        if (!installed(program)) return std::string(program) + " is not installed";
    return "";
}

// A folder of the test's own under the temporary folder ("<name>_XXXXXX"), removed with what it holds
// on every way out of the test; its path is empty when it could not be made.
struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& name) {
        std::string templ = (std::filesystem::temp_directory_path() / (name + "_XXXXXX")).string();
        if (::mkdtemp(templ.data())) path = templ;
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

struct XServer {
    ChildProcess process;
    std::string display;  // ":N"
};

// The server picks a free display itself and names it on descriptor 3 once it takes connections.
inline std::optional<XServer> start_xvfb() {
    using namespace std::chrono_literals;
    auto xvfb = ChildProcess::start({"Xvfb", "-displayfd", "3", "-screen", "0", "1024x1024x24", "-nolisten", "tcp"}, {},
                                    3, true);
    if (!xvfb) return std::nullopt;
    const auto number = xvfb->read_line(10s);
    if (!number || number->empty()) return std::nullopt;
    return XServer{std::move(*xvfb), ":" + *number};
}

// What a program in a window on the display is started with: no sound device, and no leak report at its
// exit (the X and D-Bus client libraries keep a few allocations to process exit; that is theirs, not ours).
inline std::vector<std::pair<std::string, std::string>> window_env(const std::string& display) {
    return {{"DISPLAY", display}, {"SDL_AUDIODRIVER", "dummy"}, {"ASAN_OPTIONS", "detect_leaks=0"}};
}

// The first visible window of the program (by its process, else by its title), or "" when none shows.
inline std::string find_window(const std::string& display, int pid, const std::string& title) {
    auto [found, windows] =
        run("DISPLAY=" + display + " timeout 10 xdotool search --sync --onlyvisible --pid " + std::to_string(pid));
    if (!found || windows.empty())
        std::tie(found, windows) =
            run("DISPLAY=" + display + " timeout 10 xdotool search --sync --onlyvisible --name " + title);
    if (!found || windows.empty()) return "";
    const std::string window = windows.substr(0, windows.find('\n'));
    // With no window manager focusing may be refused; the pointer reaches the window anyway.
    run("DISPLAY=" + display + " xdotool windowfocus " + window + " 2>/dev/null");
    return window;
}

// One xdotool run that clicks as a finger taps: to the point, a rest, press, hold, release. (The screens
// count a touch as a tap only when it is released within 0.15 s.)
inline std::string click_command(const std::string& display, const std::string& window, int x, int y,
                                 double hold = 0.1) {
    std::ostringstream c;
    c << "DISPLAY=" << display << " xdotool mousemove --window " << window << " " << x << " " << y
      << " sleep 0.15 mousedown 1 sleep " << hold << " mouseup 1";
    return c.str();
}

// One xdotool run that drags as a finger does: to the start, press, a dozen small moves with pauses
// (so that the game sees a drag, not a jump), a rest at the end, release.
inline std::string drag_command(const std::string& display, const std::string& window, int from_x, int from_y, int to_x,
                                int to_y) {
    std::string c = "DISPLAY=" + display + " xdotool mousemove --window " + window + " " + std::to_string(from_x) +
                    " " + std::to_string(from_y) + " sleep 0.2 mousedown 1 sleep 0.05";
    const int steps = 12;
    for (int i = 1; i <= steps; ++i) {
        const int x = from_x + (to_x - from_x) * i / steps;
        const int y = from_y + (to_y - from_y) * i / steps;
        c += " mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) + " sleep 0.03";
    }
    return c + " sleep 0.2 mouseup 1";
}

}  // namespace window_test
