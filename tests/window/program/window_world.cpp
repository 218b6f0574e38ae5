/*
 * Reads the command line of the window programs, opens the window with the game world on it, and
 * reports failures. The world itself is set up and torn down in battle_tools; these functions pass
 * the calls on. Failures before the main loop come back as false, later ones go through the
 * application's quit code.
 */
#include "tests/window/program/window_world.hpp"

#include "app/S_d.hpp"
#include "tools/battle_tools/world.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace window_test {

using app::S_d;

bool parse_window_options(int argc, char** argv, WindowOptions& o, bool takes_save_dir) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // A value flag given last, with nothing after it, matches no branch and ends in the final
        // else, so the parse fails.
        if (a == "--asset-dir" && i + 1 < argc) {
            o.asset_dir = argv[++i];
        } else if (a == "--lang" && i + 1 < argc) {
            const std::string lang = argv[++i];
            if (lang != "en" && lang != "ja") return false;
            o.english = lang == "en";
        } else if (a == "--surrender") {
            o.surrender = true;
        } else if (a == "--zoom") {
            o.zoom = true;
        } else if (takes_save_dir && a == "--save-dir" && i + 1 < argc) {
            o.save_dir = argv[++i];
        } else if (a == "--limit" && i + 1 < argc) {
            char* end = nullptr;
            o.limit_seconds = std::strtod(argv[++i], &end);
            // The whole text must be a number above zero: "45s" stops at the s and is refused, and
            // the negated comparison also refuses NaN.
            if (!end || *end || !(o.limit_seconds > 0)) return false;
        } else {
            return false;
        }
    }
    return !takes_save_dir || !o.save_dir.empty();
}

std::string asset_dir_for(const std::string& given, const char* argv0) {
    return battle_tools::asset_dir_for(given, argv0);
}

bool open_world(platform::Application& app, const std::string& asset_dir, std::string* why, bool english) {
    return battle_tools::open_world(app, {asset_dir, english, true}, why);
}

void close_world() {
    battle_tools::close_world();
}

bool open_window(platform::Application& app, const std::string& asset_dir, const char* program, bool english) {
    std::string error;
    // The world needs the opened window, so the order matters; error holds the reason of whichever
    // call failed.
    if (app.open(&error) && open_world(app, asset_dir, &error, english)) return true;
    std::fprintf(stderr, "%s: %s\n", program, error.c_str());
    // This also runs when app.open failed and no world was set up yet.
    close_world();
    return false;
}

void fail_program(platform::Application& app, const char* program, const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", program, why.c_str());
    for (const auto& line : S_d::for_trace()) std::fprintf(stderr, "  trace: %s\n", line.c_str());
    app.quit(1);
}

void WindowShell::execution(bool, const std::optional<battle::IntList>&, bool) {
    // A CPU battle sends nothing to a peer.
    ++sent;
    S_d::add_trace("window shell: execution asked in a CPU battle");
}

void WindowShell::battle_end() {
    // A set handler takes over completely, including the exit code.
    if (on_battle_end) {
        on_battle_end();
        return;
    }
    S_d::add_trace("window shell: the battle asked to be left");
    app_.quit(1);
}

}  // namespace window_test
