// Two game processes play a whole rated match through the real room server on loopback, the CPU
// answering for each one's own seat: plainly, through a relay that loses and repeats battle messages,
// and with one side's connection cut for 10 s in the middle. Both sides must end the same battle:
// the same rule digest, the same log, the same loser, each with the other seat and the same seed.
// With the game server beside them, the endings: a normal end, a killed player and the room server
// going away, each stored at most once and with every rating agreeing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <unistd.h>

#include "battle/results.hpp"
#include "standin/room_server/server.hpp"
#include "tests/support/game_server_run.hpp"
#include "tests/support/online_loop.hpp"
#include "tests/support/online_match.hpp"
#include "tests/support/online_relay.hpp"

namespace shell_test {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using online_support::PeerRun;
using online_support::Relay;

class OnlineMatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        standin::room::ServerOptions o;
        o.port = 0;
        server_ = std::make_unique<standin::room::RoomServer>(online_support::kRealtimeKey,
                                                              online_support::kRealtimeSecret, o);
        ASSERT_TRUE(server_->start());
    }
    void TearDown() override { server_.reset(); }

    static PeerRun start(const std::string& id, int port, int deck_seed, std::optional<int> probe = std::nullopt) {
        online_support::PeerOptions o;
        o.program = std::string(VEXMOOR_BUILD_DIR) + "/online_peer";
        o.id = id;
        o.port = port;
        o.probe = probe;
        o.deck_seed = deck_seed;
        PeerRun p = online_support::start_peer(o);
        EXPECT_TRUE(p.process);
        return p;
    }

    // Both to their ends; the same battle with the ratings it gives, else both outputs.
    static void same_battle(PeerRun& a, PeerRun& b,
                            const std::function<void(PeerRun&, const std::string&)>& on_line = nullptr) {
        online_support::play(a, b, 420s, on_line);
        const auto problems = online_support::disagreements(a, b);
        EXPECT_THAT(problems, ::testing::IsEmpty());
        if (!problems.empty())
            for (const PeerRun* p : {&a, &b}) ADD_FAILURE() << "the output of one process:\n" << p->output();
    }

    std::unique_ptr<standin::room::RoomServer> server_;
};

TEST_F(OnlineMatchTest, TwoProcessesPlayARatedMatchToTheSameEnd) {
    PeerRun a = start("AAA111", server_->port(), 3);
    PeerRun b = start("BBB222", server_->port(), 4);
    same_battle(a, b);
    ASSERT_TRUE(a.result);
    EXPECT_EQ((*a.result)["finish"], "normal");
}

TEST_F(OnlineMatchTest, ALossyRelayLosesAndRepeatsBattleMessages) {
    Relay::Loss loss;
    loss.on = true;
    loss.seed = 11;
    Relay relay(server_->port(), loss);
    PeerRun a = start("AAA111", relay.port(), 5);
    PeerRun b = start("BBB222", server_->port(), 6);
    same_battle(a, b);
    EXPECT_GT(relay.dropped(), 10);
    EXPECT_GT(relay.duplicated(), 3);
}

TEST_F(OnlineMatchTest, ACutOfTenSecondsInTheMiddleIsReconnected) {
    Relay relay(server_->port(), {});
    // The cut side's network monitor probes the relay too: the cut is a lost network.
    PeerRun a = start("AAA111", relay.port(), 7, relay.port());
    PeerRun b = start("BBB222", server_->port(), 8);
    bool cut = false;
    same_battle(a, b, [&](PeerRun& p, const std::string& line) {
        if (!cut && &p == &a && line == "TURN 4") {
            cut = true;
            relay.cut(10s);
        }
    });
    ASSERT_TRUE(cut);
    ASSERT_TRUE(a.result);
    // Nobody won by the other's absence: the battle went on to its normal end.
    EXPECT_EQ((*a.result)["finish"], "normal");
    EXPECT_TRUE(a.has("NET lost"));
    EXPECT_TRUE(a.has("NET back"));
}

// The scripted loop in short (bench/online_soak_bench.cpp runs it long): a room match to its end, then the
// second player killed in the next battle and started again, then one more battle to its end. The player
// that stayed carries what it last sent from one match into the next: the next battle must hear none of
// it (a stale record there would end it at once, or leave a black cover over a window that takes no taps).
TEST_F(OnlineMatchTest, TheKillAndRestartLoopLeavesNoCoverAndNoDoubleWin) {
    online_support::LoopOptions o;
    o.program = std::string(VEXMOOR_BUILD_DIR) + "/online_peer";
    o.port = server_->port();
    o.ids[0] = "LPAAAA";
    o.ids[1] = "LPBBBB";
    o.password = "soak42";
    o.dir = std::filesystem::temp_directory_path() / ("vexmoor_loop_" + std::to_string(::getpid()));
    std::filesystem::remove_all(o.dir);
    o.quiet = !std::getenv("VEXMOOR_TRACE");
    online_support::LoopReport report;
    {
        online_support::PeerLoop loop(o);
        loop.run(0, report, 0);
        loop.run(1, report, 2, 3);
        loop.run(2, report, 0);
        loop.watch(report);
    }
    std::filesystem::remove_all(o.dir);
    EXPECT_EQ(report.battles, 2);
    EXPECT_EQ(report.kills, 1);
    EXPECT_EQ(report.told, 1);
    EXPECT_EQ(report.black_covers, 0);
    EXPECT_EQ(report.double_wins, 0);
    EXPECT_EQ(report.stalls, 0);
    EXPECT_EQ(report.disagreements, 0);
    for (const auto& p : report.problems) ADD_FAILURE() << p;
}

// How a rated battle ends, with the game server that keeps it: one stored record per battle, and every place
// that shows a rating agreeing after the ending (the players' saves, the stored battle, the ranking board).
class OnlineEndingTest : public OnlineMatchTest {
protected:
    void SetUp() override {
        OnlineMatchTest::SetUp();
        dir_ =
            std::filesystem::temp_directory_path() / ("vexmoor_endings_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        ASSERT_TRUE(game_.start(VEXMOOR_GAME_SERVER, dir_ / "server.sqlite")) << "the game server did not start";
    }
    void TearDown() override {
        game_.stop();
        OnlineMatchTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    PeerRun start_saved(const std::string& id, int port, int deck_seed) {
        online_support::PeerOptions o;
        o.program = std::string(VEXMOOR_BUILD_DIR) + "/online_peer";
        o.id = id;
        o.port = port;
        o.deck_seed = deck_seed;
        o.server = game_.url();
        o.data_dir = (dir_ / id).string();
        PeerRun p = online_support::start_peer(o);
        EXPECT_TRUE(p.process);
        return p;
    }
    // Reads both until the line comes from `from` (true), or both have ended.
    static bool until_line(PeerRun& from, PeerRun& other, const std::string& line, std::chrono::seconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (from.has(line)) return true;
            const bool a = from.read_some(std::chrono::milliseconds(20));
            const bool b = other.read_some(std::chrono::milliseconds(20));
            if (!a && !b) break;
        }
        return from.has(line);
    }
    // The stored battles of one battle between the two IDs, and how the ratings stand everywhere: the
    // players' own (rating_of), the stored record's p0_rate and p1_rate, the ranking board's rows.
    void ratings_agree(const std::string& id0, const std::string& id1, int seed, const std::map<std::string, int>& own,
                       std::size_t stored) {
        const json records = game_.battles(battle::results::replay_id("rate", id0, id1, seed), "rate_battle");
        ASSERT_TRUE(records.is_array());
        EXPECT_EQ(records.size(), stored) << records.dump();
        for (const json& r : records) {
            EXPECT_EQ(r.value("p0_rate", 0), own.at(id0)) << r.dump();
            EXPECT_EQ(r.value("p1_rate", 0), own.at(id1)) << r.dump();
        }
        // The board names a player by the first five letters of its ID (the processes' names).
        json board;
        for (int i = 0; i < 50 && (!board.is_array() || board.size() < 2); ++i) {
            board = game_.ranking();
            if (!board.is_array() || board.size() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ASSERT_TRUE(board.is_array());
        for (const auto& [id, rate] : own) {
            const std::string name = id.substr(0, 5);
            bool found = false;
            for (const json& row : board)
                if (row.value("name", json()).dump() == json(name).dump()) {
                    found = true;
                    EXPECT_EQ(row.value("rate", 0), rate) << name << " on the board: " << board.dump();
                }
            EXPECT_TRUE(found) << name << " is not on the board: " << board.dump();
        }
    }
    // Seat 0's and seat 1's IDs, from the first process's seat.
    static std::pair<std::string, std::string> seats(const PeerRun& a) {
        const bool first = online_support::result_int(*a.result, "player", -1) == 0;
        return first ? std::pair{std::string("AAA111"), std::string("BBB222")}
                     : std::pair{std::string("BBB222"), std::string("AAA111")};
    }

    std::filesystem::path dir_;
    online_support::GameServerRun game_;
};

// Both sides post at a normal end: the winner its battle and both ratings, the loser its own rating.
TEST_F(OnlineEndingTest, ANormalEndIsStoredOnceAndEveryRatingAgrees) {
    PeerRun a = start_saved("AAA111", server_->port(), 3);
    PeerRun b = start_saved("BBB222", server_->port(), 4);
    same_battle(a, b);
    ASSERT_TRUE(a.result && b.result);
    const int seed = online_support::result_int(*a.result, "seed", -1);
    ratings_agree(seats(a).first, seats(a).second, seed,
                  {{"AAA111", online_support::result_int(*a.result, "rate", -1)},
                   {"BBB222", online_support::result_int(*b.result, "rate", -1)}},
                  1);
}

// A player whose game is killed in the battle: the other wins by the disconnection counter and stores the
// battle; at its next start the killed player is told how the battle ended, with its rating as it stands.
TEST_F(OnlineEndingTest, AKilledPlayerIsToldAtItsNextStartAndEveryRatingAgrees) {
    PeerRun a = start_saved("AAA111", server_->port(), 5);
    PeerRun b = start_saved("BBB222", server_->port(), 6);
    ASSERT_TRUE(until_line(b, a, "TURN 3", 300s)) << b.output() << a.output();
    b.process->stop();
    online_support::play(a, b, 120s);
    ASSERT_TRUE(a.result) << a.output();
    EXPECT_EQ((*a.result)["finish"], "disconnect");
    EXPECT_EQ(online_support::result_int(*a.result, "losing", -2),
              1 - online_support::result_int(*a.result, "player", -1));
    EXPECT_EQ(online_support::result_int(*a.result, "rate", -1), 1516);

    PeerRun again = start_saved("BBB222", server_->port(), 6);
    for (int i = 0; i < 400 && !again.unfinished && again.read_some(std::chrono::milliseconds(50));) ++i;
    ASSERT_TRUE(again.unfinished) << again.output();
    EXPECT_EQ((*again.unfinished)["type"], "rate");
    EXPECT_EQ((*again.unfinished)["opponent"], "AAA11");
    EXPECT_EQ((*again.unfinished)["rate_before"], 1500);
    EXPECT_EQ((*again.unfinished)["stake"], 16);
    EXPECT_EQ((*again.unfinished)["rate_now"], 1484);
    again.process->stop();
    const int seed = online_support::result_int(*a.result, "seed", -1);
    ratings_agree(seats(a).first, seats(a).second, seed, {{"AAA111", 1516}, {"BBB222", 1484}}, 1);
}

// The room server goes away in the middle of the battle: both sides lose by the disconnection counter,
// both have paid their stake and nobody has won, so nothing is stored; each posts its own rating, and the
// board agrees with both hubs.
TEST_F(OnlineEndingTest, TheRoomServerGoingAwayLosesBothAndEveryRatingAgrees) {
    PeerRun a = start_saved("AAA111", server_->port(), 7);
    PeerRun b = start_saved("BBB222", server_->port(), 8);
    ASSERT_TRUE(until_line(a, b, "TURN 3", 300s)) << a.output() << b.output();
    server_.reset();
    online_support::play(a, b, 120s);
    ASSERT_TRUE(a.result && b.result) << a.output() << b.output();
    for (const PeerRun* p : {&a, &b}) {
        EXPECT_EQ(online_support::result_int(*p->result, "losing", -2),
                  online_support::result_int(*p->result, "player", -1))
            << "both lose by the counter";
        EXPECT_EQ(online_support::result_int(*p->result, "rate", -1), 1484);
    }
    const int seed = online_support::result_int(*a.result, "seed", -1);
    ratings_agree(seats(a).first, seats(a).second, seed, {{"AAA111", 1484}, {"BBB222", 1484}}, 0);
}

// The room server goes away and a fresh one comes up at the same address while both are away: both get
// through again, but the match's room went with the old server and cannot be joined, so the battle cannot
// go on. It ends one way on both sides (no double win), is stored at most once, and every rating agrees.
TEST_F(OnlineEndingTest, TheRoomServerStartedAgainEndsTheBattleOneWayAndEveryRatingAgrees) {
    const int port = server_->port();
    PeerRun a = start_saved("AAA111", port, 9);
    PeerRun b = start_saved("BBB222", port, 10);
    ASSERT_TRUE(until_line(a, b, "TURN 3", 300s)) << a.output() << b.output();
    server_.reset();
    for (int i = 0; i < 60; ++i) {
        a.read_some(std::chrono::milliseconds(25));
        b.read_some(std::chrono::milliseconds(25));
    }
    // The old server's closed connections may hold the port for a moment.
    standin::room::ServerOptions o;
    o.port = port;
    for (int i = 0; i < 100; ++i) {
        server_ = std::make_unique<standin::room::RoomServer>(online_support::kRealtimeKey,
                                                              online_support::kRealtimeSecret, o);
        if (server_->start()) break;
        server_.reset();
        a.read_some(std::chrono::milliseconds(50));
        b.read_some(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(server_) << "the room server could not be started again at port " << port;
    online_support::play(a, b, 180s);
    ASSERT_TRUE(a.result && b.result) << a.output() << b.output();
    EXPECT_TRUE(a.has("NET lost") && b.has("NET lost")) << a.output() << b.output();
    const auto won = [](const PeerRun& p) {
        return online_support::result_int(*p.result, "losing", -2) ==
               1 - online_support::result_int(*p.result, "player", -1);
    };
    EXPECT_FALSE(won(a) && won(b)) << "both won";
    const int seed = online_support::result_int(*a.result, "seed", -1);
    ASSERT_EQ(online_support::result_int(*b.result, "seed", -2), seed);
    ratings_agree(seats(a).first, seats(a).second, seed,
                  {{"AAA111", online_support::result_int(*a.result, "rate", -1)},
                   {"BBB222", online_support::result_int(*b.result, "rate", -1)}},
                  won(a) || won(b) ? 1 : 0);
}

}  // namespace
}  // namespace shell_test
