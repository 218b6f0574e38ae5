// Two games in real windows side by side on a private X server, with the stand-in game server and room
// server on free loopback ports: each player taps the room match tile, types the same password and
// taps OK, and both battles start on screen; each keeps its first hand, the player whose turn opens
// first surrenders through the in-battle menu, the other sees the win, and both close the result panel
// back to the hub. The games are watched by game_window, whose lines say where each stands. Skipped
// where Xvfb or xdotool is missing.
#include "tests/window/played_game.hpp"

#include "app/S_d.hpp"
#include "app/save_store.hpp"
#include "shell/unfinished_battle.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

using namespace std::chrono_literals;
using window_test::ChildProcess;
using window_test::PlayedGame;
using window_test::run;
using window_test::saved;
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

// Places on the 480x800 screen, from the layouts: the room match tile, and the room match pop-up's
// password field and OK button.
constexpr int k_friend_tile[2] = {130, 427};
constexpr int k_password_field[2] = {240, 328};
constexpr int k_password_ok[2] = {155, 554};

// The local seat its watcher named when the battle became the hub's scene (-1 before).
int local_seat(const PlayedGame& g) {
    const auto at = g.seen.find("\nBATTLE ");
    return at == std::string::npos ? -1 : std::atoi(g.seen.c_str() + at + 8);
}

// The battle's end its watcher reported: the losing seat, or -2 when no END line comes in time.
int losing_seat(PlayedGame& g) {
    const auto end = g.wait_for("END ", 60s);
    return end ? std::atoi(end->c_str() + 4) : -2;
}

// The room server beside the game server.
class OnlineWindow : public window_test::GameServerTest {
protected:
    void SetUp() override {
        GameServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        start_stand_in(rooms_, {VEXMOOR_ROOMS, "--address", "127.0.0.1", "--port", "0"}, "the room server", realtime_);
    }
    void TearDown() override {
        for (auto& g : games_) g.stop();
        rooms_.reset();
        GameServerTest::TearDown();
    }

    // The game with its watcher on its own data folder, its window moved to `x` so that two stand side
    // by side.
    void start_game(PlayedGame& g, const fs::path& data, int x) {
        g.start(display_,
                {VEXMOOR_GAME_WINDOW, "--data-dir", data.string(), "--server", url_, "--realtime", realtime_, "--lang",
                 "en", "--no-sound"},
                window_test::window_env(display_), 1);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(
            run("DISPLAY=" + display_ + " xdotool windowmove " + g.window() + " " + std::to_string(x) + " 0").first);
        window_test::settle(300ms);
    }
    // Which of the two games says the line first (its index), or -1 when neither does in time.
    int first_to_say(const std::string& what, std::chrono::seconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline)
            for (int i = 0; i < 2; ++i)
                if (games_[i].wait_for(what, 200ms)) return i;
        return -1;
    }

    std::string realtime_;
    std::optional<ChildProcess> rooms_;
    PlayedGame games_[2];
};

TEST_F(OnlineWindow, TwoPlayersWithTheSamePasswordMeetInARoomMatchAndOneSurrenders) {
    const char* names[2] = {"Heath", "Cathy"};
    for (int i = 0; i < 2; ++i) {
        // Registered at the game server by typing, as a new player is; then the first visits' offers
        // are taken as done, and the game starts again for the match.
        const fs::path data = dir_ / names[i];
        PlayedGame& g = games_[i];
        start_game(g, data, 500 * i);
        if (HasFatalFailure()) return;
        window_test::register_new_player(g, names[i], "moor12");
        if (HasFatalFailure()) return;
        g.stop();
        skip_first_visits(data);
        start_game(g, data, 500 * i);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(g.wait_for("login step over")) << g.seen;
        g.click(window_test::front_door::title_tap);
        ASSERT_TRUE(g.wait_for("hub started")) << g.seen;
    }
    window_test::settle(1s);
    for (auto& g : games_) {
        g.click(k_friend_tile);
        ASSERT_TRUE(g.wait_for("online match requested: friend", 10s)) << g.seen;
        window_test::settle(900ms);  // the pop-up grows
        g.click(k_password_field);
        g.type("moor42");
        g.click(k_password_ok);
    }
    for (auto& g : games_) ASSERT_TRUE(g.wait_for("online battle started", 90s)) << g.seen;

    // Both keep their first hands; the seats differ.
    for (auto& g : games_) {
        g.click_named("MULLIGAN ");
        if (HasFatalFailure()) return;
    }
    const int seats[2] = {local_seat(games_[0]), local_seat(games_[1])};
    ASSERT_TRUE((seats[0] == 0 && seats[1] == 1) || (seats[0] == 1 && seats[1] == 0))
        << seats[0] << " " << seats[1] << "\n"
        << games_[0].seen << games_[1].seen;

    // The player whose turn opens first surrenders through the in-battle menu; the other wins. Both
    // close the result panel and are back at the hub.
    const int loser = first_to_say("MENU option ", 120s);
    ASSERT_NE(loser, -1) << "neither turn offered the option button\n" << games_[0].seen << games_[1].seen;
    PlayedGame& lost = games_[loser];
    PlayedGame& won = games_[1 - loser];
    const std::string option = lost.seen.substr(lost.seen.rfind("MENU option "));
    int x = 0, y = 0;
    ASSERT_EQ(std::sscanf(option.c_str(), "MENU option %d %d", &x, &y), 2) << option;
    window_test::settle(300ms);
    lost.click(x, y);
    lost.click_named("MENU surrender ");
    if (HasFatalFailure()) return;
    EXPECT_EQ(losing_seat(lost), seats[loser]) << lost.seen;
    EXPECT_EQ(losing_seat(won), seats[loser]) << "the winner did not learn of the surrender\n" << won.seen;
    for (auto* g : {&lost, &won}) {
        g->click_named("MENU close_game ");
        if (HasFatalFailure()) return;
        ASSERT_TRUE(g->wait_for("HUB", 30s)) << "the result panel's OK did not leave the battle\n" << g->seen;
    }
    for (auto& g : games_) g.stop();
    // The room match counts as a win for the winner only.
    const auto wins = [&](int i) {
        const nlohmann::json counts = saved(dir_ / names[i], "battle_friend");
        return counts.is_array() && counts.size() > 1 && counts[1].is_number() ? counts[1].get<int>() : 0;
    };
    EXPECT_EQ(wins(1 - loser), 1);
    EXPECT_EQ(wins(loser), 0);
}

// A player whose game was killed in the middle of a rated online battle starts it again: the battle set-up
// screen says how the battle ended, with the rating before it and now; a click on OK closes the notice and
// the screen takes taps again. (The kill itself is the two-process test's; here the note it leaves in the
// save is written as the battle's start writes it.)
TEST_F(OnlineWindow, AnOnlineBattleLeftInTheMiddleIsToldAtTheNextStart) {
    const fs::path data = dir_ / "Heath";
    PlayedGame& g = games_[0];
    start_game(g, data, 0);
    if (HasFatalFailure()) return;
    window_test::register_new_player(g, "Heath", "moor12");
    if (HasFatalFailure()) return;
    g.stop();
    skip_first_visits(data);
    app::save_store::set_data_dir(data);
    app::S_d::set_save_place("0");
    shell::UnfinishedBattle note;
    note.type = "rate";
    note.opponent = "Cathy";
    note.room = "r9";
    note.seed = 4821;
    note.rate_before = 1500;
    note.stake = 16;
    shell::note_battle_started(note, {{"rate", 1484}});
    app::save_store::close();

    start_game(g, data, 0);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(g.wait_for("login step over")) << g.seen;
    g.click(window_test::front_door::title_tap);
    g.click_named("CONTROL unfinished_ok ");
    if (HasFatalFailure()) return;
    // The notice has gone: the screen's own controls take taps again, and the note is not told twice.
    ASSERT_TRUE(g.wait_for("CONTROL battle_rate ", 30s)) << g.seen;
    g.stop();
    EXPECT_TRUE(saved(data, "online_battle").is_null());
}

}  // namespace
