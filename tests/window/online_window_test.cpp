// Two games in real windows side by side on a private X server, with the stand-in game server and room
// server on free loopback ports: each player taps the room match tile, types the same password and
// taps OK, and both battles start on screen. Skipped where Xvfb or xdotool is missing.
#include "tests/window/x_display.hpp"

#include "app/S_d.hpp"
#include "app/embedded_files.hpp"
#include "app/save_store.hpp"
#include "app/tables.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using window_test::ChildProcess;
using window_test::installed;
using window_test::run;
namespace fs = std::filesystem;

// The registered player's save: the tutorial declined and the deck editor's guide read.
void skip_first_visits(const fs::path& data) {
    app::save_store::set_data_dir(data);
    app::S_d::set_save_place("0");
    nlohmann::json archive = app::save_store::load_data("archive").value_or(nlohmann::json());
    ASSERT_TRUE(archive.is_array() && archive.size() > 4) << "no save after the registration";
    archive[3] = 1;
    archive[4] = 1;
    app::save_store::save_data({{"archive", archive}});
    app::save_store::close();
}

struct Game {
    std::optional<ChildProcess> process;
    std::string window;
    std::string seen;
    // Waits for the trace line; every line read on the way is kept.
    bool wait_for(const std::string& what, std::chrono::seconds limit = 60s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            auto line = process->read_line(left);
            if (!line) return false;
            seen += *line + "\n";
            if (line->find("[trace] " + what) != std::string::npos) return true;
        }
        return false;
    }
};

// Places on the 480x800 screen, from the layouts: the title's tap, the registration window's fields and
// buttons, the room match tile, and the room match pop-up's password field and OK button.
constexpr int k_title_tap[2] = {240, 300};
constexpr int k_name_field[2] = {240, 416};
constexpr int k_password_field_1st[2] = {240, 528};
constexpr int k_register[2] = {240, 641};
constexpr int k_registered_ok[2] = {240, 529};
constexpr int k_friend_tile[2] = {130, 427};
constexpr int k_password_field[2] = {240, 328};
constexpr int k_password_ok[2] = {155, 554};

class OnlineWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!installed("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
        if (!installed("xdotool")) GTEST_SKIP() << "xdotool is not installed";
        if (app::S_d::card_data().empty())
            app::S_d::set_tables(
                app::parse_all_tables([](std::string_view n) { return std::string(app::embedded_file(n)); }));
        dir_ = fs::temp_directory_path() / ("vexmoor_online_window_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        xvfb_ = window_test::start_xvfb();
        ASSERT_TRUE(xvfb_) << "Xvfb could not be started";
        display_ = xvfb_->display;

        const std::vector<std::pair<std::string, std::string>> quiet = {{"ASAN_OPTIONS", "detect_leaks=0"}};
        server_ = ChildProcess::start(
            {VEXMOOR_SERVER, "--address", "127.0.0.1", "--port", "0", "--db", (dir_ / "server.sqlite").string()},
            quiet);
        ASSERT_TRUE(server_) << "the game server could not be started";
        auto listening = server_->read_line(20s);
        ASSERT_TRUE(listening && listening->rfind("listening on ", 0) == 0) << "the game server did not listen";
        url_ = listening->substr(std::string("listening on ").size());
        rooms_ = ChildProcess::start({VEXMOOR_ROOMS, "--address", "127.0.0.1", "--port", "0"}, quiet);
        ASSERT_TRUE(rooms_) << "the room server could not be started";
        listening = rooms_->read_line(20s);
        ASSERT_TRUE(listening && listening->rfind("listening on ", 0) == 0) << "the room server did not listen";
        realtime_ = listening->substr(std::string("listening on ").size());
    }
    void TearDown() override {
        for (auto& g : games_) g.process.reset();
        rooms_.reset();
        server_.reset();
        xvfb_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // The game on its own data folder, its window moved to `x` so that two stand side by side.
    void start_game(Game& g, const fs::path& data, int x) {
        g.process = ChildProcess::start({VEXMOOR_GAME, "--data-dir", data.string(), "--server", url_, "--realtime",
                                         realtime_, "--lang", "en", "--no-sound"},
                                        {{"DISPLAY", display_},
                                         {"SDL_AUDIODRIVER", "dummy"},
                                         {"VEXMOOR_TRACE", "1"},
                                         {"ASAN_OPTIONS", "detect_leaks=0"}},
                                        2);
        ASSERT_TRUE(g.process) << "the game could not be started";
        ASSERT_TRUE(g.wait_for("title screen shown")) << g.seen;
        g.window = window_test::find_window(display_, g.process->pid(), "Vexmoor");
        ASSERT_FALSE(g.window.empty()) << "the game's window was not found";
        ASSERT_TRUE(
            run("DISPLAY=" + display_ + " xdotool windowmove " + g.window + " " + std::to_string(x) + " 0").first);
        std::this_thread::sleep_for(300ms);
    }
    void click(const Game& g, const int at[2]) {
        ASSERT_TRUE(run("DISPLAY=" + display_ + " xdotool mousemove --window " + g.window + " " +
                        std::to_string(at[0]) + " " + std::to_string(at[1]) +
                        " sleep 0.15 mousedown 1 sleep 0.1 mouseup 1")
                        .first);
        std::this_thread::sleep_for(300ms);
    }
    // The keys go to the game's window: the focus is moved there first (another window may hold it).
    void type(const Game& g, const std::string& text) {
        run("DISPLAY=" + display_ + " xdotool windowfocus " + g.window + " 2>/dev/null");
        ASSERT_TRUE(run("DISPLAY=" + display_ + " xdotool type --delay 80 " + text).first);
        std::this_thread::sleep_for(300ms);
    }

    fs::path dir_;
    std::string display_, url_, realtime_;
    std::optional<window_test::XServer> xvfb_;
    std::optional<ChildProcess> server_, rooms_;
    Game games_[2];
};

TEST_F(OnlineWindow, TwoPlayersWithTheSamePasswordMeetInARoomMatch) {
    const char* names[2] = {"Heath", "Cathy"};
    for (int i = 0; i < 2; ++i) {
        // Registered at the game server by typing, as a new player is; then the first visits' offers
        // are taken as done, and the game starts again for the match.
        const fs::path data = dir_ / names[i];
        Game& g = games_[i];
        start_game(g, data, 500 * i);
        std::this_thread::sleep_for(600ms);
        click(g, k_title_tap);
        std::this_thread::sleep_for(700ms);
        click(g, k_name_field);
        type(g, names[i]);
        click(g, k_password_field_1st);
        type(g, "moor12");
        click(g, k_register);
        ASSERT_TRUE(g.wait_for("registration done")) << g.seen;
        std::this_thread::sleep_for(1200ms);
        click(g, k_registered_ok);
        ASSERT_TRUE(g.wait_for("hub started")) << g.seen;
        g.process->stop();
        skip_first_visits(data);
        start_game(g, data, 500 * i);
        ASSERT_TRUE(g.wait_for("login step over")) << g.seen;
        click(g, k_title_tap);
        ASSERT_TRUE(g.wait_for("hub started")) << g.seen;
    }
    std::this_thread::sleep_for(1s);
    for (auto& g : games_) {
        click(g, k_friend_tile);
        ASSERT_TRUE(g.wait_for("online match requested: friend", 10s)) << g.seen;
        std::this_thread::sleep_for(900ms);  // the pop-up grows
        click(g, k_password_field);
        type(g, "moor42");
        click(g, k_password_ok);
    }
    for (auto& g : games_) ASSERT_TRUE(g.wait_for("online battle started", 90s)) << g.seen;
}

}  // namespace
