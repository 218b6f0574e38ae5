// The game's front door in a real window on a private X server, against the stand-in game server on a
// free loopback port with a temporary database: a new player taps the title, types a name and a password
// with the keyboard, registers and reaches the hub; the next start logs in as that player straight to the
// tap prompt; and a second device's data folder takes the first account's cards by a transfer with the
// right password. The game says where it stands through its trace (VEXMOOR_TRACE echoes it); the test
// reads the save folders with the game's own save store. Skipped where Xvfb or xdotool is missing.
#include "tests/window/x_display.hpp"

#include "app/S_d.hpp"
#include "app/base645.hpp"
#include "app/embedded_files.hpp"
#include "app/save_store.hpp"
#include "app/tables.hpp"
#include "platform/http.hpp"
#include "platform/random_source.hpp"
#include "shell/save_setup.hpp"
#include "shell/server_keys.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using window_test::ChildProcess;
using window_test::installed;
using window_test::run;
namespace fs = std::filesystem;

// The save of a data folder, read as the game reads it.
json saved(const fs::path& data_dir, const char* key) {
    app::save_store::set_data_dir(data_dir);
    app::S_d::set_save_place("0");
    auto v = app::save_store::load_data(key);
    app::save_store::close();
    return v.value_or(json());
}

class ShellWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!installed("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
        if (!installed("xdotool")) GTEST_SKIP() << "xdotool is not installed";
        if (app::S_d::card_data().empty())
            app::S_d::set_tables(
                app::parse_all_tables([](std::string_view n) { return std::string(app::embedded_file(n)); }));
        dir_ = fs::temp_directory_path() / ("vexmoor_shell_window_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);

        xvfb_ = window_test::start_xvfb();
        ASSERT_TRUE(xvfb_) << "Xvfb could not be started";
        display_ = xvfb_->display;

        server_ = ChildProcess::start(
            {VEXMOOR_SERVER, "--address", "127.0.0.1", "--port", "0", "--db", (dir_ / "server.sqlite").string()},
            {{"ASAN_OPTIONS", "detect_leaks=0"}});
        ASSERT_TRUE(server_) << "the game server could not be started";
        const auto listening = server_->read_line(20s);
        ASSERT_TRUE(listening && listening->rfind("listening on ", 0) == 0) << "the game server did not listen";
        url_ = listening->substr(std::string("listening on ").size());
    }
    void TearDown() override {
        game_.reset();
        server_.reset();
        xvfb_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Starts the game on its own data folder; its trace comes on the pipe.
    void start_game(const fs::path& data) {
        game_.reset();
        game_ = ChildProcess::start(
            {VEXMOOR_GAME, "--data-dir", data.string(), "--server", url_, "--lang", "en", "--no-sound"},
            {{"DISPLAY", display_},
             {"SDL_AUDIODRIVER", "dummy"},
             {"VEXMOOR_TRACE", "1"},
             {"ASAN_OPTIONS", "detect_leaks=0"}},
            2);
        ASSERT_TRUE(game_) << "the game could not be started";
        seen_.clear();
        window_.clear();
    }
    // Waits for the trace line; every line read on the way is kept in seen_.
    bool wait_for(const std::string& what, std::chrono::seconds limit = 60s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            auto line = game_->read_line(left);
            if (!line) return false;
            seen_ += *line + "\n";
            if (line->find("[trace] " + what) != std::string::npos) return true;
        }
        return false;
    }
    const std::string& window() {
        if (window_.empty()) window_ = window_test::find_window(display_, game_->pid(), "Vexmoor");
        return window_;
    }
    // A click at a point of the 480x800 window, as a player's press and release.
    void click(int x, int y) {
        const std::string w = window();
        ASSERT_FALSE(w.empty()) << "the game's window was not found";
        ASSERT_TRUE(run("DISPLAY=" + display_ + " xdotool mousemove --window " + w + " " + std::to_string(x) + " " +
                        std::to_string(y) + " sleep 0.15 mousedown 1 sleep 0.1 mouseup 1")
                        .first);
        std::this_thread::sleep_for(300ms);
    }
    // Keys typed on the keyboard go to the window under the pointer.
    void type(const std::string& text) {
        ASSERT_TRUE(run("DISPLAY=" + display_ + " xdotool type --delay 80 " + text).first);
        std::this_thread::sleep_for(300ms);
    }
    void wait(std::chrono::milliseconds d) { std::this_thread::sleep_for(d); }

    fs::path dir_;
    std::string display_, url_;
    std::optional<window_test::XServer> xvfb_;
    std::optional<ChildProcess> server_, game_;
    std::string window_;
    std::string seen_;
};

// Places on the 480x800 screen: the registration window (centred at 240, 480), the registration-done
// window (240, 450) and the transfer window (240, 450), from their layouts.
constexpr int k_title_tap[2] = {240, 300};
constexpr int k_name_field[2] = {240, 416};
constexpr int k_password_field[2] = {240, 528};
constexpr int k_register[2] = {240, 641};
constexpr int k_registered_ok[2] = {240, 529};
constexpr int k_transfer_button[2] = {376, 750};
constexpr int k_transfer_id[2] = {290, 385};
constexpr int k_transfer_password[2] = {290, 450};
constexpr int k_transfer_ok[2] = {136, 585};

TEST_F(ShellWindow, RegisterByTypingLogInAgainAndTransferTheCards) {
    // 1. A new player: the title, the tap, the typed name and password, the registration, the hub.
    const fs::path first = dir_ / "first";
    start_game(first);
    ASSERT_TRUE(wait_for("title screen shown")) << seen_;
    wait(600ms);  // the title fades in
    click(k_title_tap[0], k_title_tap[1]);
    wait(700ms);  // the window grows
    click(k_name_field[0], k_name_field[1]);
    type("Heath");
    click(k_password_field[0], k_password_field[1]);
    type("moor12");
    click(k_register[0], k_register[1]);
    ASSERT_TRUE(wait_for("registration done")) << seen_;
    wait(1200ms);
    click(k_registered_ok[0], k_registered_ok[1]);
    ASSERT_TRUE(wait_for("hub started")) << seen_;
    wait(500ms);
    game_->stop();
    const json id = saved(first, "id");
    ASSERT_TRUE(id.is_string()) << "no ID was saved";
    EXPECT_EQ(id.get<std::string>().size(), 6u);
    EXPECT_EQ(saved(first, "player_name"), "Heath");

    // 2. The next start logs in as that player, straight to the tap prompt.
    start_game(first);
    ASSERT_TRUE(wait_for("login step over")) << seen_;
    EXPECT_EQ(seen_.find("registration done"), std::string::npos);
    click(k_title_tap[0], k_title_tap[1]);
    ASSERT_TRUE(wait_for("hub started")) << seen_;
    EXPECT_EQ(saved(first, "login"), 1);
    game_->stop();

    // 3. The first device's data reaches the server as the game mirrors it when sent to the background.
    const std::string card = "[0,2,2,2,1,0,0,0,0,0,0,0,3]";
    const std::string summary = "1650 " + card + " 120 30 [1,0,0,0,0,0,0,0,0,0,0,0] [2,1] [0,0] [0,0] 0 " +
                                json(std::vector<int>(35, 0)).dump();
    platform::SeededRandomSource random(9);
    const std::string key = shell::scrambler_key(), marker = shell::scrambler_marker();
    httplib::Client client(url_.substr(0, url_.size() - 1));
    auto up =
        client.Post("/upload.php",
                    platform::encode_form({{"all", app::Base645::encrypts(summary, key, marker, random)},
                                           {"id", app::Base645::encrypts(id.get<std::string>(), key, marker, random)},
                                           {"name", "Heath"}}),
                    "application/x-www-form-urlencoded");
    ASSERT_TRUE(up && up->status == 200) << (up ? up->body : "no answer");

    // 4. A second device with its own save takes the account by its ID and password.
    const fs::path second = dir_ / "second";
    app::save_store::set_data_dir(second);
    app::S_d::set_save_place("0");
    shell::write_first_save("QW12ER", "Cathy", true);
    app::save_store::close();
    start_game(second);
    ASSERT_TRUE(wait_for("login step over")) << seen_;
    wait(300ms);
    click(k_transfer_button[0], k_transfer_button[1]);
    wait(900ms);
    click(k_transfer_id[0], k_transfer_id[1]);
    type(id.get<std::string>());
    click(k_transfer_password[0], k_transfer_password[1]);
    type("moor12");
    click(k_transfer_ok[0], k_transfer_ok[1]);
    ASSERT_TRUE(wait_for("transfer done")) << seen_;
    game_->stop();
    EXPECT_EQ(saved(second, "card"), json::parse(card));
    EXPECT_EQ(saved(second, "money"), 120);
    EXPECT_EQ(saved(second, "rate"), 1650);
    EXPECT_EQ(saved(second, "id"), "QW12ER");
    EXPECT_EQ(saved(second, "player_name"), "Cathy");
}

}  // namespace
