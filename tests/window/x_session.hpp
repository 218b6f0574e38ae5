#pragma once
// What every window test needs around its program: whether a tool is installed, a shell command's
// output, a private X server, and the program's window on it.
#include "tests/window/child_process.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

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

// A private X server; the server picks a free display itself and names it on descriptor 3 once it
// takes connections. Empty display when it could not be had.
struct XServer {
    std::optional<ChildProcess> process;
    std::string display;
};

inline XServer start_x_server() {
    using namespace std::chrono_literals;
    XServer x;
    x.process = ChildProcess::start({"Xvfb", "-displayfd", "3", "-screen", "0", "1024x1024x24", "-nolisten", "tcp"}, {},
                                    3, true);
    if (!x.process) return x;
    const auto number = x.process->read_line(10s);
    if (number && !number->empty()) x.display = ":" + *number;
    return x;
}

// The program's visible window, by its process id or else by its title; empty when not found. With
// no window manager focusing may be refused; the pointer reaches the window anyway.
inline std::string find_window(const std::string& display, const ChildProcess& program, const std::string& title) {
    auto [found, windows] = run("DISPLAY=" + display + " timeout 10 xdotool search --sync --onlyvisible --pid " +
                                std::to_string(program.pid()));
    if (!found || windows.empty())
        std::tie(found, windows) =
            run("DISPLAY=" + display + " timeout 10 xdotool search --sync --onlyvisible --name " + title);
    if (!found || windows.empty()) return "";
    const std::string window = windows.substr(0, windows.find('\n'));
    run("DISPLAY=" + display + " xdotool windowfocus " + window + " 2>/dev/null");
    return window;
}

}  // namespace window_test
