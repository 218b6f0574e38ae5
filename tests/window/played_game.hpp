#pragma once
// The game itself in a window on the test's X server, as a player at the screen would meet it: started
// on a data folder of its own, its lines read until the one awaited comes (every line kept for the
// test's messages), clicked at points of its 480x800 window and typed into; and the front door's
// registration of a new player by typing; its save read as the game reads it; and the fixture of the
// tests that play it: an X server and a stand-in game server of their own.
#include "tests/window/x_display.hpp"

#include "app/S_d.hpp"
#include "app/embedded_files.hpp"
#include "app/save_store.hpp"
#include "app/tables.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace window_test {

// One entry of the save in a data folder, read as the game reads it (null when there is none).
inline nlohmann::json saved(const std::filesystem::path& data_dir, const char* key) {
    app::save_store::set_data_dir(data_dir);
    app::S_d::set_save_place("0");
    auto v = app::save_store::load_data(key);
    app::save_store::close();
    return v.value_or(nlohmann::json());
}

inline void settle(std::chrono::milliseconds d) {
    std::this_thread::sleep_for(d);
}

class PlayedGame {
public:
    // The game (or the game with its watcher) from its program and options; `pipe_fd` is where it writes
    // the lines the test reads: the trace on the error output when VEXMOOR_TRACE echoes it, the watcher's
    // lines on the standard output. Returns once the title is on screen and its window is known.
    void start(const std::string& display, std::vector<std::string> argv,
               std::vector<std::pair<std::string, std::string>> env, int pipe_fd) {
        stop();
        display_ = display;
        process_ = ChildProcess::start(argv, env, pipe_fd);
        ASSERT_TRUE(process_) << "the game could not be started";
        ASSERT_TRUE(wait_for("title screen shown")) << seen;
        window_ = find_window(display_, process_->pid(), "Vexmoor");
        ASSERT_FALSE(window_.empty()) << "the game's window was not found";
    }
    void stop() {
        process_.reset();
        window_.clear();
        seen.clear();
    }
    const std::string& window() const { return window_; }
    const std::string& display() const { return display_; }

    // The next line of the game, kept in `seen`.
    std::optional<std::string> next_line(std::chrono::milliseconds limit) {
        if (!process_) return std::nullopt;
        auto line = process_->read_line(limit);
        if (line) seen += *line + "\n";
        return line;
    }
    // Waits for a line that holds the text: a trace line (echoed by the game or by the watcher), or a
    // watcher's line beginning with it.
    std::optional<std::string> wait_for(const std::string& what,
                                        std::chrono::milliseconds limit = std::chrono::seconds(60)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            auto line = next_line(left);
            if (!line) return std::nullopt;
            if (line->find("[trace] " + what) != std::string::npos || line->rfind("TRACE " + what, 0) == 0 ||
                line->rfind(what, 0) == 0)
                return line;
        }
        return std::nullopt;
    }

    // A click at a point of the window, as a player's press and release.
    void click(int x, int y) {
        ASSERT_FALSE(window_.empty()) << "the game's window was not found";
        ASSERT_TRUE(run(click_command(display_, window_, x, y)).first);
        settle(std::chrono::milliseconds(300));
    }
    void click(const int (&at)[2]) { click(at[0], at[1]); }
    // The keys go to the game's window: the focus is moved there first (another window may hold it).
    void type(const std::string& text) {
        run("DISPLAY=" + display_ + " xdotool windowfocus " + window_ + " 2>/dev/null");
        ASSERT_TRUE(run("DISPLAY=" + display_ + " xdotool type --delay 80 " + text).first);
        settle(std::chrono::milliseconds(300));
    }
    // One named key (xdotool's names: "BackSpace", "Return") to the game's window.
    void press(const std::string& key) {
        run("DISPLAY=" + display_ + " xdotool windowfocus " + window_ + " 2>/dev/null");
        ASSERT_TRUE(run("DISPLAY=" + display_ + " xdotool key " + key).first);
        settle(std::chrono::milliseconds(300));
    }
    // Clicks the button a watcher's line "<prefix><x> <y>" names, once the line comes.
    void click_named(const std::string& prefix, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
        const auto line = wait_for(prefix, limit);
        ASSERT_TRUE(line) << "no line " << prefix << "\n" << seen;
        int x = 0, y = 0;
        ASSERT_EQ(std::sscanf(line->c_str() + prefix.size(), "%d %d", &x, &y), 2) << *line;
        settle(std::chrono::milliseconds(300));
        click(x, y);
    }

    std::string seen;  // every line read so far

private:
    std::optional<ChildProcess> process_;
    std::string display_;
    std::string window_;
};

// Places on the 480x800 screen, from the layouts: the title's tap, and the registration window (centred
// at 240, 480) with its fields and button, and the registration-done window's OK (240, 450).
namespace front_door {
constexpr int title_tap[2] = {240, 300};
constexpr int name_field[2] = {240, 416};
constexpr int password_field[2] = {240, 528};
constexpr int register_button[2] = {240, 641};
constexpr int registered_ok[2] = {240, 529};
}  // namespace front_door

// A new player from the title on screen to the hub: the tap, the typed name and password, the
// registration at the game server, its OK.
inline void register_new_player(PlayedGame& g, const std::string& name, const std::string& password) {
    using namespace std::chrono_literals;
    settle(600ms);  // the title fades in
    g.click(front_door::title_tap);
    settle(700ms);  // the window grows
    g.click(front_door::name_field);
    g.type(name);
    g.click(front_door::password_field);
    g.type(password);
    g.click(front_door::register_button);
    ASSERT_TRUE(g.wait_for("registration done")) << g.seen;
    settle(1200ms);
    g.click(front_door::registered_ok);
    ASSERT_TRUE(g.wait_for("hub started")) << g.seen;
}

// A private X server, the stand-in game server on a free loopback port with its database in the test's
// own temporary folder, and the card tables that reading a save needs. Skipped where Xvfb or xdotool
// is missing.
class GameServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const auto why = missing_x_tools(); !why.empty()) GTEST_SKIP() << why;
        if (app::S_d::card_data().empty())
            app::S_d::set_tables(
                app::parse_all_tables([](std::string_view n) { return std::string(app::embedded_file(n)); }));
        dir_ =
            std::filesystem::temp_directory_path() / ("vexmoor_window_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        xvfb_ = start_xvfb();
        ASSERT_TRUE(xvfb_) << "Xvfb could not be started";
        display_ = xvfb_->display;
        start_stand_in(
            server_,
            {VEXMOOR_SERVER, "--address", "127.0.0.1", "--port", "0", "--db", (dir_ / "server.sqlite").string()},
            "the game server", url_);
    }
    void TearDown() override {
        server_.reset();
        xvfb_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // A stand-in server that names the address it listens on, and that address.
    static void start_stand_in(std::optional<ChildProcess>& into, const std::vector<std::string>& argv,
                               const std::string& what, std::string& address) {
        into = ChildProcess::start(argv, {{"ASAN_OPTIONS", "detect_leaks=0"}});
        ASSERT_TRUE(into) << what << " could not be started";
        const auto said = listening_address(*into);
        ASSERT_TRUE(said) << what << " did not listen";
        address = *said;
    }

    std::filesystem::path dir_;
    std::string display_, url_;
    std::optional<XServer> xvfb_;
    std::optional<ChildProcess> server_;
};

}  // namespace window_test
