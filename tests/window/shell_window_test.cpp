// The game's front door in a real window on a private X server, against the stand-in game server on a
// free loopback port with a temporary database: a new player taps the title, types a name and a password
// with the keyboard, registers and reaches the hub; the next start logs in as that player straight to the
// tap prompt; and a second device's data folder takes the first account's cards by a transfer with the
// right password. Then the battle set-up screen's flows, and a new player's first CPU battle played with
// the mouse. The game says where it stands through its trace (VEXMOOR_TRACE echoes it), or, watched by
// game_window, through the lines that program prints; the test reads the save folders with the game's own
// save store. Skipped where Xvfb or xdotool is missing.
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
#include <map>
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

    // Starts the game on its own data folder: the game itself, whose trace comes on its error output, or
    // the game with its watcher (game_window), whose lines, the trace's among them, come on its output.
    void start_game(const fs::path& data, bool watched = false) {
        game_.reset();
        const std::vector<std::pair<std::string, std::string>> quiet_env = {
            {"DISPLAY", display_}, {"SDL_AUDIODRIVER", "dummy"}, {"ASAN_OPTIONS", "detect_leaks=0"}};
        auto traced_env = quiet_env;
        traced_env.emplace_back("VEXMOOR_TRACE", "1");
        game_ = ChildProcess::start({watched ? VEXMOOR_GAME_WINDOW : VEXMOOR_GAME, "--data-dir", data.string(),
                                     "--server", url_, "--lang", "en", "--no-sound", "--asset-dir", asset_dir()},
                                    watched ? quiet_env : traced_env, watched ? 1 : 2);
        ASSERT_TRUE(game_) << "the game could not be started";
        seen_.clear();
        window_.clear();
    }
    static std::string asset_dir() {
        const char* env = std::getenv("VEXMOOR_ASSET_DIR");
        return env && *env ? env : std::string(VEXMOOR_BUILD_DIR) + "/asset";
    }
    // The next line of the game, kept in seen_.
    std::optional<std::string> next_line(std::chrono::milliseconds limit) {
        auto line = game_->read_line(limit);
        if (line) seen_ += *line + "\n";
        return line;
    }
    // Waits for a line that holds the text (a trace line, or a watcher's line beginning with it).
    std::optional<std::string> wait_for(const std::string& what, std::chrono::seconds limit = 60s) {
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
    // A new player from the title to the hub: the tap, the typed name and password, the registration.
    void register_new_player() {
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
    }
    // One report of the set-up screen (the watched game's): the controls shown and the state line.
    struct SetUpReport {
        std::map<std::string, std::pair<int, int>> controls;
        std::string state;  // "SETUP <tab> <level>"
    };
    // The set-up screen's next report that shows the control.
    std::optional<SetUpReport> report_with(const std::string& name, std::chrono::seconds limit = 30s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        SetUpReport report;
        while (std::chrono::steady_clock::now() < deadline) {
            const auto line = next_line(
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
            if (!line) return std::nullopt;
            char control[64] = {};
            int x = 0, y = 0;
            if (std::sscanf(line->c_str(), "CONTROL %63s %d %d", control, &x, &y) == 3) {
                report.controls[control] = {x, y};
            } else if (line->rfind("SETUP ", 0) == 0) {
                report.state = *line;
                if (report.controls.count(name)) return report;
                report = {};
            }
        }
        return std::nullopt;
    }
    // Clicks the set-up screen's control once the screen shows it and takes taps; the report it was
    // clicked on (the state before the click).
    SetUpReport tap_control(const std::string& name) {
        auto report = report_with(name);
        EXPECT_TRUE(report) << "the set-up screen did not show " << name << "\n" << seen_;
        if (!report) return {};
        wait(150ms);
        click(report->controls[name].first, report->controls[name].second);
        return *report;
    }

    // What a card asks of the player (a target, a hand card) is answered on the first one offered.
    void answer_choice(const std::string& line) {
        int x = 0, y = 0;
        if ((line.rfind("TARGET ", 0) == 0 || line.rfind("CHOOSE ", 0) == 0) &&
            std::sscanf(line.c_str() + 7, "%d %d", &x, &y) == 2)
            click(x, y);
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

TEST_F(ShellWindow, RegisterByTypingLogInAgainAndTransferTheCards) {
    // 1. A new player: the title, the tap, the typed name and password, the registration, the hub.
    const fs::path first = dir_ / "first";
    start_game(first);
    register_new_player();
    if (HasFatalFailure()) return;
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

// Every flow of the battle set-up screen with the mouse, for a player with two usable decks and the first
// opponent beaten twice: the tutorial put off, the deck choice, the CPU tab, the first opponent's pop-up
// at its highest open level with the arrows down and up, its cancel, and the way back to the online tab.
TEST_F(ShellWindow, EveryFlowOfTheSetUpScreenIsDrivenWithTheMouse) {
    const fs::path data = dir_ / "player";
    start_game(data, true);
    register_new_player();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(wait_for("tutorial offered")) << seen_;
    game_->stop();
    app::save_store::set_data_dir(data);
    app::S_d::set_save_place("0");
    json deck = app::S_d::load_data("deck").value_or(json());
    ASSERT_TRUE(deck.is_array() && deck.size() == 8) << deck.dump();
    deck[1] = json::array({2, deck[0][1], "Second"});
    json win = json(std::vector<int>(12, 0));
    win[0] = 2;
    app::S_d::save_data({{"deck", deck}, {"win_cpu", win}});
    app::save_store::close();

    start_game(data, true);
    ASSERT_TRUE(wait_for("login step over")) << seen_;
    wait(300ms);
    click(k_title_tap[0], k_title_tap[1]);
    ASSERT_TRUE(wait_for("hub started")) << seen_;
    // The offer comes back until it is declined; "later" puts it off.
    EXPECT_EQ(tap_control("tutorial_2").state, "SETUP online 0");
    tap_control("deck_change_online");
    const auto choice = tap_control("deck_button_1");
    EXPECT_TRUE(choice.controls.count("deck_button_0"));
    EXPECT_FALSE(choice.controls.count("deck_button_2")) << "an empty slot can be chosen";
    tap_control("to_cpu");
    EXPECT_FALSE(tap_control("cpu_button_0").controls.count("cpu_button_2")) << "a locked opponent takes taps";
    // Beaten twice: the pop-up opens at level 3, with only the arrow down.
    const auto at_three = tap_control("lv_down");
    EXPECT_EQ(at_three.state, "SETUP cpu 3");
    EXPECT_FALSE(at_three.controls.count("lv_up"));
    EXPECT_EQ(tap_control("lv_up").state, "SETUP cpu 2");
    EXPECT_EQ(tap_control("cpu_cancel").state, "SETUP cpu 3");
    tap_control("to_online");
    const auto online = report_with("battle_rate");
    ASSERT_TRUE(online) << seen_;
    EXPECT_EQ(online->state.rfind("SETUP online ", 0), 0u) << online->state;
    game_->stop();
    EXPECT_EQ(saved(data, "deck_number"), 1);
}

// A new player's first CPU battle: registered by typing, the tutorial offered on the set-up screen's first
// visit and put off, the CPU tab, the first opponent at level 1, the mulligan closed, a hand monster dragged
// onto a cell with the mouse, the turn ended with its button, and the CPU's answer until the player's turn
// comes round again.
TEST_F(ShellWindow, ANewPlayersFirstCpuBattleIsPlayedWithTheMouse) {
    start_game(dir_ / "player", true);
    register_new_player();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(wait_for("tutorial offered")) << seen_;
    for (const char* control : {"tutorial_2", "to_cpu", "cpu_button_0", "cpu_kettei"}) {
        tap_control(control);
        if (HasFailure()) return;
    }
    const auto battle = wait_for("BATTLE ");
    ASSERT_TRUE(battle) << seen_;
    const int local = std::atoi(battle->c_str() + 7);
    const auto mulligan = wait_for("MULLIGAN ");
    ASSERT_TRUE(mulligan) << seen_;
    int x = 0, y = 0;
    ASSERT_EQ(std::sscanf(mulligan->c_str(), "MULLIGAN %d %d", &x, &y), 2);
    wait(300ms);
    click(x, y);

    // The player's turns until a monster is summoned and the turn ended after it.
    bool summoned = false;
    for (int turn = 0; turn < 8 && !summoned; ++turn) {
        ASSERT_TRUE(wait_for("TURN ", 120s)) << seen_;
        const auto plan = next_line(10s);
        ASSERT_TRUE(plan && plan->rfind("PLAN", 0) == 0) << seen_;
        const auto end = next_line(10s);
        ASSERT_TRUE(end && end->rfind("ENDTURN ", 0) == 0) << seen_;
        int fx = 0, fy = 0, tx = 0, ty = 0, cell = 0, id = 0;
        if (std::sscanf(plan->c_str(), "PLAN %d %d %d %d %d %d", &fx, &fy, &tx, &ty, &cell, &id) == 6) {
            ASSERT_TRUE(run(window_test::drag_command(display_, window(), fx, fy, tx, ty)).first);
            const std::string summon =
                "RECORD 1 " + std::to_string(local) + " " + std::to_string(id) + " 0 " + std::to_string(cell);
            for (;;) {
                const auto line = next_line(30s);
                ASSERT_TRUE(line) << "no summon after the drag\n" << seen_;
                if (*line == summon) break;
                answer_choice(*line);
                ASSERT_NE(line->rfind("RECORD 1 ", 0), 0u) << "another card was summoned: " << *line;
            }
            // The button is pressed once the turn takes input again, after what the summon asks.
            for (;;) {
                const auto line = next_line(30s);
                ASSERT_TRUE(line) << "the turn did not come back after the summon\n" << seen_;
                if (line->rfind("OPEN ", 0) == 0) break;
                answer_choice(*line);
            }
            summoned = true;
        }
        ASSERT_EQ(std::sscanf(end->c_str(), "ENDTURN %d %d", &x, &y), 2);
        wait(300ms);
        click(x, y);
        ASSERT_TRUE(wait_for("RECORD 2 ", 30s)) << "the turn did not end\n" << seen_;
    }
    ASSERT_TRUE(summoned) << "no hand monster could be paid for in eight turns\n" << seen_;
    // The CPU answers with its own turn, and the player's comes round again.
    ASSERT_TRUE(wait_for("RECORD 2 ", 120s)) << "the CPU did not end its turn\n" << seen_;
    ASSERT_TRUE(wait_for("TURN ", 60s)) << seen_;

    // The in-battle menu: its option button, the option window's surrender, the result panel's OK; the
    // hub comes back with the set-up screen on the CPU tab, and the lost battle beat no one.
    for (const std::string button : {"option", "surrender", "close_game"}) {
        const auto line = wait_for("MENU " + button + " ", 60s);
        ASSERT_TRUE(line) << "no " << button << " button\n" << seen_;
        ASSERT_EQ(std::sscanf(line->c_str() + 6 + button.size(), "%d %d", &x, &y), 2) << *line;
        wait(300ms);
        click(x, y);
    }
    ASSERT_TRUE(wait_for("HUB", 30s)) << "the result panel's OK did not leave the battle\n" << seen_;
    const auto back = report_with("cpu_button_0");
    ASSERT_TRUE(back) << seen_;
    EXPECT_EQ(back->state.rfind("SETUP cpu ", 0), 0u) << back->state;
    game_->stop();
    EXPECT_EQ(saved(dir_ / "player", "win_cpu"), json(std::vector<int>(12, 0)));
    EXPECT_EQ(saved(dir_ / "player", "money"), 0);
}

// The tutorial offered on a new player's first visit to the set-up screen, taken, and played to its end
// by following the pointing finger with the mouse: the next button pressed, the finger's place tapped, its
// path dragged. Its end marks the tutorial done and pays its 300 gold (a new player has none before).
TEST_F(ShellWindow, TheTutorialOfferedOnTheFirstVisitIsPlayedToItsEndByFollowingTheFinger) {
    start_game(dir_ / "player", true);
    register_new_player();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(wait_for("tutorial offered")) << seen_;
    tap_control("tutorial_0");
    ASSERT_TRUE(wait_for("BATTLE ")) << seen_;
    std::map<std::string, int> asked;
    for (;;) {
        const auto line = next_line(90s);
        ASSERT_TRUE(line) << "the tutorial stalled\n" << seen_;
        int step = 0, fx = 0, fy = 0, tx = 0, ty = 0;
        char why[128] = {};
        if (std::sscanf(line->c_str(), "MISSING %d %127[^\n]", &step, why) == 2) {
            game_->stop();
            GTEST_SKIP() << "step " << step << " needs " << why << ", which this build lacks";
        }
        // A step asked again is a press that did nothing; three times, and the tutorial has stopped.
        const bool ask = line->rfind("NEXT ", 0) == 0 || line->rfind("TAP ", 0) == 0 || line->rfind("DRAG ", 0) == 0;
        if (ask && ++asked[*line] >= 3) FAIL() << "the tutorial stopped: nothing came of " << *line << "\n" << seen_;
        if (std::sscanf(line->c_str(), "NEXT %d %d %d", &step, &fx, &fy) == 3 ||
            std::sscanf(line->c_str(), "TAP %d %d %d", &step, &fx, &fy) == 3) {
            wait(200ms);
            click(fx, fy);
        } else if (std::sscanf(line->c_str(), "DRAG %d %d %d %d %d", &step, &fx, &fy, &tx, &ty) == 5) {
            wait(200ms);
            // The held card settles over its target a moment before the release.
            std::string drag = window_test::drag_command(display_, window(), fx, fy, tx, ty);
            drag.insert(drag.rfind(" mouseup 1"), " mousemove --window " + window() + " " + std::to_string(tx) + " " +
                                                      std::to_string(ty + 1) + " sleep 0.4");
            ASSERT_TRUE(run(drag).first);
        } else if (line->rfind("MENU close_game ", 0) == 0) {
            ASSERT_EQ(std::sscanf(line->c_str(), "MENU close_game %d %d", &fx, &fy), 2);
            wait(300ms);
            click(fx, fy);
            break;
        }
    }
    ASSERT_TRUE(wait_for("HUB", 30s)) << "the result panel's OK did not leave the tutorial\n" << seen_;
    // Done, the tutorial is offered no more.
    const auto back = report_with("to_cpu");
    ASSERT_TRUE(back) << seen_;
    EXPECT_FALSE(back->controls.count("tutorial_0"));
    game_->stop();
    const json archive = saved(dir_ / "player", "archive");
    ASSERT_TRUE(archive.is_array() && archive.size() > 3) << archive.dump();
    EXPECT_EQ(archive[3], 1);
    EXPECT_EQ(saved(dir_ / "player", "money"), 300);
}

}  // namespace
