// The game's front door in a real window on a private X server, against the stand-in game server on a
// free loopback port with a temporary database: a new player taps the title, types a name and a password
// with the keyboard, registers and reaches the hub; the next start logs in as that player straight to the
// tap prompt; and a second device's data folder takes the first account's cards by a transfer with the
// right password. Then the battle set-up screen's flows, and a new player's first CPU battle played with
// the mouse. The game says where it stands through its trace (VEXMOOR_TRACE echoes it), or, watched by
// game_window, through the lines that program prints; the test reads the save folders with the game's own
// save store. Skipped where Xvfb or xdotool is missing.
#include "tests/window/played_game.hpp"

#include "app/S_d.hpp"
#include "app/base645.hpp"
#include "app/save_store.hpp"
#include "platform/http.hpp"
#include "platform/random_source.hpp"
#include "shell/save_setup.hpp"
#include "shell/server_keys.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using window_test::PlayedGame;
using window_test::run;
using window_test::saved;
namespace fs = std::filesystem;

// Places on the 480x800 screen: the transfer window (centred at 240, 450), from its layout.
constexpr int k_transfer_button[2] = {376, 750};
constexpr int k_transfer_id[2] = {290, 385};
constexpr int k_transfer_password[2] = {290, 450};
constexpr int k_transfer_ok[2] = {136, 585};

class ShellWindow : public window_test::GameServerTest {
protected:
    void TearDown() override {
        game_.stop();
        GameServerTest::TearDown();
    }

    // Starts the game on its own data folder: the game itself, whose trace comes on its error output, or
    // the game with its watcher (game_window), whose lines, the trace's among them, come on its output.
    void start_game(const fs::path& data, bool watched = false, const std::vector<std::string>& extra = {}) {
        auto env = window_test::window_env(display_);
        if (!watched) env.emplace_back("VEXMOOR_TRACE", "1");
        std::vector<std::string> argv = {watched ? VEXMOOR_GAME_WINDOW : VEXMOOR_GAME,
                                         "--data-dir",
                                         data.string(),
                                         "--server",
                                         url_,
                                         "--lang",
                                         "en",
                                         "--no-sound",
                                         "--asset-dir",
                                         asset_dir()};
        argv.insert(argv.end(), extra.begin(), extra.end());
        game_.start(display_, argv, env, watched ? 1 : 2);
    }
    static std::string asset_dir() {
        const char* env = std::getenv("VEXMOOR_ASSET_DIR");
        return env && *env ? env : std::string(VEXMOOR_BUILD_DIR) + "/asset";
    }
    // A new player from the title to the hub.
    void register_new_player() { window_test::register_new_player(game_, "Heath", "moor12"); }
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
            const auto line = game_.next_line(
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
        EXPECT_TRUE(report) << "the set-up screen did not show " << name << "\n" << game_.seen;
        if (!report) return {};
        window_test::settle(150ms);
        game_.click(report->controls[name].first, report->controls[name].second);
        return *report;
    }

    // What a card asks of the player (a target, a hand card) is answered on the first one offered.
    void answer_choice(const std::string& line) {
        int x = 0, y = 0;
        if ((line.rfind("TARGET ", 0) == 0 || line.rfind("CHOOSE ", 0) == 0) &&
            std::sscanf(line.c_str() + 7, "%d %d", &x, &y) == 2)
            game_.click(x, y);
    }

    PlayedGame game_;
};

TEST_F(ShellWindow, RegisterTheLongestNameByTypingLogInAgainAndTransferTheCards) {
    // 1. A new player: the title, the tap, a name typed one character too long, which the register button
    //    refuses, then the longest a name may be, the password, the registration, the hub.
    const fs::path first = dir_ / "first";
    start_game(first);
    namespace door = window_test::front_door;
    window_test::settle(600ms);
    game_.click(door::title_tap);
    window_test::settle(700ms);
    game_.click(door::name_field);
    game_.type("Heathrow");
    game_.click(door::password_field);
    game_.type("moor12");
    game_.click(door::register_button);
    EXPECT_FALSE(game_.wait_for("registration done", 3s)) << "a name of eight was registered\n" << game_.seen;
    game_.click(door::name_field);
    game_.press("BackSpace");
    game_.click(door::register_button);
    ASSERT_TRUE(game_.wait_for("registration done")) << game_.seen;
    window_test::settle(1200ms);
    game_.click(door::registered_ok);
    ASSERT_TRUE(game_.wait_for("hub started")) << game_.seen;
    window_test::settle(500ms);
    game_.stop();
    const json id = saved(first, "id");
    ASSERT_TRUE(id.is_string()) << "no ID was saved";
    EXPECT_EQ(id.get<std::string>().size(), 6u);
    EXPECT_EQ(saved(first, "player_name"), "Heathro");

    // 2. The next start logs in as that player, straight to the tap prompt, with the pictures read from the
    //    decoded copies the first start left in the data folder (read, not written again).
    std::map<std::string, fs::file_time_type> copies;
    for (const auto& e : fs::directory_iterator(first / "pictures")) copies[e.path().filename()] = e.last_write_time();
    EXPECT_GE(copies.size(), 6u) << "the title, menu, board and effect atlases";
    start_game(first);
    ASSERT_TRUE(game_.wait_for("login step over")) << game_.seen;
    EXPECT_EQ(game_.seen.find("registration done"), std::string::npos);
    game_.click(window_test::front_door::title_tap);
    ASSERT_TRUE(game_.wait_for("hub started")) << game_.seen;
    EXPECT_EQ(saved(first, "login"), 1);
    game_.stop();
    for (const auto& [name, written] : copies)
        EXPECT_EQ(fs::last_write_time(first / "pictures" / name), written) << name;

    // 3. The first device's data reaches the server as the game mirrors it when sent to the background, with
    // the device token its registration saved.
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
                                           {"name", "Heathro"},
                                           {"token", saved(first, "token").get<std::string>()}}),
                    "application/x-www-form-urlencoded");
    ASSERT_TRUE(up && up->status == 200) << (up ? up->body : "no answer");

    // 4. A second device with its own save takes the account by its ID and password.
    const fs::path second = dir_ / "second";
    app::save_store::set_data_dir(second);
    app::S_d::set_save_place("0");
    shell::write_first_save("QW12ER", "Cathy", true);
    app::save_store::close();
    start_game(second);
    ASSERT_TRUE(game_.wait_for("login step over")) << game_.seen;
    window_test::settle(300ms);
    game_.click(k_transfer_button);
    window_test::settle(900ms);
    game_.click(k_transfer_id);
    game_.type(id.get<std::string>());
    game_.click(k_transfer_password);
    game_.type("moor12");
    game_.click(k_transfer_ok);
    ASSERT_TRUE(game_.wait_for("transfer done")) << game_.seen;
    game_.stop();
    EXPECT_EQ(saved(second, "card"), json::parse(card));
    EXPECT_EQ(saved(second, "money"), 120);
    EXPECT_EQ(saved(second, "rate"), 1650);
    EXPECT_EQ(saved(second, "id"), "QW12ER");
    EXPECT_EQ(saved(second, "player_name"), "Cathy");
}

// The player makes the window larger and squarer: the stage is drawn show-all (scaled 1.125 between two
// bands of bricks 180 wide) and the registration is clicked and typed through it, each click where the
// control is drawn now.
TEST_F(ShellWindow, AResizedWindowShowsTheStageShowAllAndTakesClicksWhereItIsDrawn) {
    start_game(dir_ / "player");
    const std::string xdo = "DISPLAY=" + display_ + " xdotool ";
    ASSERT_TRUE(run(xdo + "windowmove " + game_.window() + " 0 0").first);
    ASSERT_TRUE(run(xdo + "windowsize " + game_.window() + " 900 900").first);
    window_test::settle(800ms);
    auto on_screen = [](const int(&p)[2], int out[2]) {
        out[0] = int(180 + p[0] * 1.125);
        out[1] = int(p[1] * 1.125);
    };
    namespace door = window_test::front_door;
    int at[2];
    on_screen(door::title_tap, at);
    game_.click(at);
    window_test::settle(700ms);
    on_screen(door::name_field, at);
    game_.click(at);
    game_.type("Moor");
    on_screen(door::password_field, at);
    game_.click(at);
    game_.type("moor12");
    on_screen(door::register_button, at);
    game_.click(at);
    ASSERT_TRUE(game_.wait_for("registration done")) << game_.seen;
    window_test::settle(1200ms);

    // What the window shows: bricks in both bands, the stage between them.
    const fs::path shot = dir_ / "resized.png";
    ASSERT_TRUE(run("DISPLAY=" + display_ + " import -window " + game_.window() + " " + shot.string()).first);
    SDL_Surface* raw = IMG_Load(shot.c_str());
    ASSERT_TRUE(raw) << IMG_GetError();
    SDL_Surface* px = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_TRUE(px);
    EXPECT_EQ(px->w, 900);
    EXPECT_EQ(px->h, 900);
    auto brightness = [&](int x0, int x1) {
        double sum = 0;
        int n = 0;
        for (int y = 0; y < px->h; y += 5)
            for (int x = x0; x < x1; x += 5) {
                const auto* p = static_cast<const std::uint8_t*>(px->pixels) + y * px->pitch + x * 4;
                sum += p[0] + p[1] + p[2];
                ++n;
            }
        return sum / (3.0 * n);
    };
    EXPECT_GT(brightness(0, 175), 20) << "the left band is bricks, not black";
    EXPECT_GT(brightness(725, 900), 20) << "the right band is bricks, not black";
    EXPECT_GT(brightness(185, 715), 20) << "the stage is drawn between them";
    SDL_FreeSurface(px);

    on_screen(door::registered_ok, at);
    game_.click(at);
    ASSERT_TRUE(game_.wait_for("hub started")) << game_.seen;
    game_.stop();
    EXPECT_EQ(saved(dir_ / "player", "player_name"), "Moor");
}

// Every flow of the battle set-up screen with the mouse, for a player with two usable decks and the first
// opponent beaten twice: the tutorial put off, the deck choice, the CPU tab, the first opponent's pop-up
// at its highest open level with the arrows down and up, its cancel, and the way back to the online tab.
TEST_F(ShellWindow, EveryFlowOfTheSetUpScreenIsDrivenWithTheMouse) {
    const fs::path data = dir_ / "player";
    start_game(data, true);
    register_new_player();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(game_.wait_for("tutorial offered")) << game_.seen;
    game_.stop();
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
    ASSERT_TRUE(game_.wait_for("login step over")) << game_.seen;
    window_test::settle(300ms);
    game_.click(window_test::front_door::title_tap);
    ASSERT_TRUE(game_.wait_for("hub started")) << game_.seen;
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
    ASSERT_TRUE(online) << game_.seen;
    EXPECT_EQ(online->state.rfind("SETUP online ", 0), 0u) << online->state;
    game_.stop();
    EXPECT_EQ(saved(data, "deck_number"), 1);
}

// The shop of a player whose login opens a video reward, against the desktop's stand-ins: the video tile
// is lit, the video plays to its end and pays; then a crystal pack is bought through the sandbox store,
// whose own sheet asks first. The watched game names the shop's buttons and the sheet's each time they
// take clicks.
TEST_F(ShellWindow, ALoginThatOpensARewardPaysTheVideoAndTheStoreAsksOnItsSheet) {
    const fs::path data = dir_ / "player";
    start_game(data, true);
    register_new_player();
    if (HasFatalFailure()) return;
    window_test::settle(500ms);
    game_.stop();
    // Past the tutorial's offer and the deck guide, the last reward spent: only this login can open one.
    app::save_store::set_data_dir(data);
    app::S_d::set_save_place("0");
    json archive = app::S_d::load_data("archive").value_or(json());
    ASSERT_TRUE(archive.is_array() && archive.size() > 4) << archive.dump();
    archive[3] = 1;
    archive[4] = 1;
    app::S_d::save_data({{"archive", archive}, {"reward_check", false}, {"reward_second", 0}, {"apple", 0}});
    app::save_store::close();

    start_game(data, true, {"--video", "complete"});
    ASSERT_TRUE(game_.wait_for("login step over")) << game_.seen;
    window_test::settle(300ms);
    game_.click(window_test::front_door::title_tap);
    ASSERT_TRUE(game_.wait_for("hub started")) << game_.seen;
    window_test::settle(500ms);
    game_.click(290, 750);  // the shop tab

    // Clicks a button of the shop's next report that shows it; the crystals that report ends with.
    const auto click_in_shop = [&](const std::string& name) {
        const auto line = game_.wait_for("SHOP " + name + " ");
        EXPECT_TRUE(line) << "the shop did not show " << name << "\n" << game_.seen;
        int x = 0, y = 0;
        if (line) std::sscanf(line->c_str() + 6 + name.size(), "%d %d", &x, &y);
        const auto crystals = game_.wait_for("CRYSTALS ");
        EXPECT_TRUE(crystals) << game_.seen;
        if (!line || !crystals) return -1;
        window_test::settle(200ms);
        game_.click(x, y);
        return std::atoi(crystals->c_str() + 9);
    };
    EXPECT_EQ(click_in_shop("get_apple"), 0);
    if (HasFailure()) return;
    const int rewarded = click_in_shop("video_ryokai");
    EXPECT_TRUE(rewarded == 3 || rewarded == 5 || rewarded == 7) << rewarded << "\n" << game_.seen;
    EXPECT_EQ(click_in_shop("buy_apple"), rewarded);
    EXPECT_EQ(click_in_shop("money_1"), rewarded);
    if (HasFailure()) return;
    // The sandbox store's sheet: nothing is credited before its buy button.
    game_.click_named("STORE store_buy ");
    const auto paid = game_.wait_for("CRYSTALS ");
    ASSERT_TRUE(paid) << game_.seen;
    EXPECT_EQ(std::atoi(paid->c_str() + 9), rewarded + 60);
    game_.stop();
    EXPECT_EQ(saved(data, "apple"), rewarded + 60);
    EXPECT_EQ(saved(data, "reward_check"), false);
    const json orders = saved(data, "kakin_order");
    EXPECT_TRUE(orders.is_array() && orders.size() == 1) << orders.dump();
}

// A new player's first CPU battle: registered by typing, the tutorial offered on the set-up screen's first
// visit and put off, the CPU tab, the first opponent at level 1, the mulligan closed, a hand monster dragged
// onto a cell with the mouse, the turn ended with its button, and the CPU's answer until the player's turn
// comes round again.
TEST_F(ShellWindow, ANewPlayersFirstCpuBattleIsPlayedWithTheMouse) {
    start_game(dir_ / "player", true);
    register_new_player();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(game_.wait_for("tutorial offered")) << game_.seen;
    for (const char* control : {"tutorial_2", "to_cpu", "cpu_button_0", "cpu_kettei"}) {
        tap_control(control);
        if (HasFailure()) return;
    }
    const auto battle = game_.wait_for("BATTLE ");
    ASSERT_TRUE(battle) << game_.seen;
    const int local = std::atoi(battle->c_str() + 7);
    const auto mulligan = game_.wait_for("MULLIGAN ");
    ASSERT_TRUE(mulligan) << game_.seen;
    int x = 0, y = 0;
    ASSERT_EQ(std::sscanf(mulligan->c_str(), "MULLIGAN %d %d", &x, &y), 2);
    window_test::settle(300ms);
    game_.click(x, y);

    // The player's turns until a monster is summoned and the turn ended after it.
    bool summoned = false;
    for (int turn = 0; turn < 8 && !summoned; ++turn) {
        ASSERT_TRUE(game_.wait_for("TURN ", 120s)) << game_.seen;
        const auto plan = game_.next_line(10s);
        ASSERT_TRUE(plan && plan->rfind("PLAN", 0) == 0) << game_.seen;
        const auto end = game_.next_line(10s);
        ASSERT_TRUE(end && end->rfind("ENDTURN ", 0) == 0) << game_.seen;
        int fx = 0, fy = 0, tx = 0, ty = 0, cell = 0, id = 0;
        if (std::sscanf(plan->c_str(), "PLAN %d %d %d %d %d %d", &fx, &fy, &tx, &ty, &cell, &id) == 6) {
            ASSERT_TRUE(run(window_test::drag_command(game_.display(), game_.window(), fx, fy, tx, ty)).first);
            const std::string summon =
                "RECORD 1 " + std::to_string(local) + " " + std::to_string(id) + " 0 " + std::to_string(cell);
            for (;;) {
                const auto line = game_.next_line(30s);
                ASSERT_TRUE(line) << "no summon after the drag\n" << game_.seen;
                if (*line == summon) break;
                answer_choice(*line);
                ASSERT_NE(line->rfind("RECORD 1 ", 0), 0u) << "another card was summoned: " << *line;
            }
            // The button is pressed once the turn takes input again, after what the summon asks.
            for (;;) {
                const auto line = game_.next_line(30s);
                ASSERT_TRUE(line) << "the turn did not come back after the summon\n" << game_.seen;
                if (line->rfind("OPEN ", 0) == 0) break;
                answer_choice(*line);
            }
            summoned = true;
        }
        ASSERT_EQ(std::sscanf(end->c_str(), "ENDTURN %d %d", &x, &y), 2);
        window_test::settle(300ms);
        game_.click(x, y);
        ASSERT_TRUE(game_.wait_for("RECORD 2 ", 30s)) << "the turn did not end\n" << game_.seen;
    }
    ASSERT_TRUE(summoned) << "no hand monster could be paid for in eight turns\n" << game_.seen;
    // The CPU answers with its own turn, and the player's comes round again.
    ASSERT_TRUE(game_.wait_for("RECORD 2 ", 120s)) << "the CPU did not end its turn\n" << game_.seen;
    ASSERT_TRUE(game_.wait_for("TURN ", 60s)) << game_.seen;

    // The in-battle menu: its option button, the option window's surrender, the result panel's OK; the
    // hub comes back with the set-up screen on the CPU tab, and the lost battle beat no one.
    for (const std::string button : {"option", "surrender", "close_game"}) {
        game_.click_named("MENU " + button + " ");
        if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(game_.wait_for("HUB", 30s)) << "the result panel's OK did not leave the battle\n" << game_.seen;
    const auto back = report_with("cpu_button_0");
    ASSERT_TRUE(back) << game_.seen;
    EXPECT_EQ(back->state.rfind("SETUP cpu ", 0), 0u) << back->state;
    game_.stop();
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
    ASSERT_TRUE(game_.wait_for("tutorial offered")) << game_.seen;
    tap_control("tutorial_0");
    ASSERT_TRUE(game_.wait_for("BATTLE ")) << game_.seen;
    std::map<std::string, int> asked;
    for (;;) {
        const auto line = game_.next_line(90s);
        ASSERT_TRUE(line) << "the tutorial stalled\n" << game_.seen;
        int step = 0, fx = 0, fy = 0, tx = 0, ty = 0;
        char why[128] = {};
        if (std::sscanf(line->c_str(), "MISSING %d %127[^\n]", &step, why) == 2) {
            game_.stop();
            GTEST_SKIP() << "step " << step << " needs " << why << ", which this build lacks";
        }
        // A step asked again is a press that did nothing; three times, and the tutorial has stopped.
        const bool ask = line->rfind("NEXT ", 0) == 0 || line->rfind("TAP ", 0) == 0 || line->rfind("DRAG ", 0) == 0;
        if (ask && ++asked[*line] >= 3)
            FAIL() << "the tutorial stopped: nothing came of " << *line << "\n" << game_.seen;
        if (std::sscanf(line->c_str(), "NEXT %d %d %d", &step, &fx, &fy) == 3 ||
            std::sscanf(line->c_str(), "TAP %d %d %d", &step, &fx, &fy) == 3) {
            window_test::settle(200ms);
            game_.click(fx, fy);
        } else if (std::sscanf(line->c_str(), "DRAG %d %d %d %d %d", &step, &fx, &fy, &tx, &ty) == 5) {
            window_test::settle(200ms);
            // The held card settles over its target a moment before the release.
            std::string drag = window_test::drag_command(game_.display(), game_.window(), fx, fy, tx, ty);
            drag.insert(drag.rfind(" mouseup 1"), " mousemove --window " + game_.window() + " " + std::to_string(tx) +
                                                      " " + std::to_string(ty + 1) + " sleep 0.4");
            ASSERT_TRUE(run(drag).first);
        } else if (line->rfind("MENU close_game ", 0) == 0) {
            ASSERT_EQ(std::sscanf(line->c_str(), "MENU close_game %d %d", &fx, &fy), 2);
            window_test::settle(300ms);
            game_.click(fx, fy);
            break;
        }
    }
    ASSERT_TRUE(game_.wait_for("HUB", 30s)) << "the result panel's OK did not leave the tutorial\n" << game_.seen;
    // Done, the tutorial is offered no more.
    const auto back = report_with("to_cpu");
    ASSERT_TRUE(back) << game_.seen;
    EXPECT_FALSE(back->controls.count("tutorial_0"));
    game_.stop();
    const json archive = saved(dir_ / "player", "archive");
    ASSERT_TRUE(archive.is_array() && archive.size() > 3) << archive.dump();
    EXPECT_EQ(archive[3], 1);
    EXPECT_EQ(saved(dir_ / "player", "money"), 300);
}

}  // namespace
