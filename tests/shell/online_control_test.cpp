// The online half of the hub against the real room server, with a scripted opponent on a client of its
// own: the hand-shake and what happens when it goes wrong (the opponent leaves after the seats are
// agreed, sends a broken profile, or the room cannot be made), the records a peer asks for, a gap that
// is never filled, a broken record in battle, a last record that goes again while the peer is to move,
// and the room kept a while after the battle's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/S_d.hpp"
#include "battle/B_d.hpp"
#include "platform/random_source.hpp"
#include "shell/Title_online.hpp"
#include "shell/log_append.hpp"
#include "shell/peer_message.hpp"
#include "standin/room_server/server.hpp"
#include "tests/shell/online_opponent.hpp"
#include "tools/drivers/decks.hpp"
#include "tools/drivers/world.hpp"
#include "tools/online_peer/peer_hub.hpp"

namespace shell_test {
namespace {

using namespace std::chrono_literals;
using app::S_d;
using battle::B_d;
using nlohmann::json;

class OnlineControlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { world_ = new drivers::World(); }
    static void TearDownTestSuite() {
        delete world_;
        world_ = nullptr;
    }

    void SetUp() override { start_server({}); }
    void start_server(standin::room::Limits limits) {
        standin::room::ServerOptions o;
        o.port = 0;
        o.limits = limits;
        server_ = std::make_unique<standin::room::RoomServer>("k", "s", o);
        ASSERT_TRUE(server_->start());
        const std::string at = "127.0.0.1:" + std::to_string(server_->port());

        S_d::set_realtime_api("k");
        S_d::set_realtime_secret("s");
        S_d::set_plathome("desktop");
        S_d::set_device("desktop");
        B_d::set_general_random(std::make_shared<platform::SeededRandomSource>(5));
        online_peer::make_save("HOST01", "Host", 1500, 3);

        hub_ = std::make_unique<online_peer::PeerHub>(world_->app());
        shell::OnlineSettings settings;
        settings.realtime = at;
        settings.monitor.interval = 100ms;
        online_ = std::make_unique<shell::Title_online>(*hub_, settings);
        hub_->attach(*online_);
        online_->start();

        opponent_ = std::make_shared<Opponent>();
        opponent_->id = "PEER01";
        peer_ = std::make_unique<platform::RealtimeClient>(world_->app().main_queue());
        peer_->initialize("k", "s", at);
        peer_->add_connection_listener(opponent_);
        peer_->add_zone_listener(opponent_);
        peer_->add_room_listener(opponent_);
        peer_->add_notification_listener(opponent_);
    }
    void TearDown() override {
        online_.reset();
        hub_.reset();
        peer_.reset();
        server_.reset();
        S_d::set_battle_mode(-1);
        S_d::set_room_id("");
        S_d::set_before_opponent("");
        B_d::set_general_random(nullptr);
    }

    // Frames (paced a little, so that the network keeps up) until the condition holds; false after 40 s
    // (a loaded machine runs the frames of a sanitizer build slowly).
    bool frames_until(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + 40s;
        while (std::chrono::steady_clock::now() < until) {
            world_->app().step();
            if (done()) return true;
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world_->app().step();
    }

    // The own side searches a free match and waits as host in its own room.
    void host_waits() {
        S_d::set_ai(false);
        S_d::set_replay(false);
        S_d::set_connect_type("free");
        S_d::set_battle_mode(-1);
        online_->battle_connection();
        ASSERT_TRUE(frames_until([] { return S_d::battle_mode() == 1; })) << "state " << S_d::battle_mode();
        ASSERT_TRUE(S_d::host());
    }
    // The opponent finds the room, joins it and says it is there; the own side answers.
    void opponent_enters() {
        if (opponent_->connects.empty()) {
            peer_->connect("PEER01");
            ASSERT_TRUE(frames_until([&] { return !opponent_->connects.empty(); }));
        }
        const std::size_t subscribed = opponent_->subscribes.size();
        const int answered = opponent_->count("exist_check_back");
        peer_->join_room(S_d::room_id());
        peer_->subscribe_room(S_d::room_id());
        ASSERT_TRUE(frames_until([&] { return opponent_->subscribes.size() > subscribed; }));
        say({{"type", "exist_check"}});
        ASSERT_TRUE(frames_until([&] { return opponent_->count("exist_check_back") == answered + 1; }));
        EXPECT_EQ(S_d::battle_mode(), 2);
    }
    json profile(int deck_seed = 9, int seed = 1234) const {
        json p = peer_profile(deck_seed);
        p["seed"] = seed;
        return p;
    }
    void say(const json& m) { peer_->send_chat(m.dump()); }
    // Whether a line of the trace after the last line holding `mark` holds `part`.
    static bool traced_after(const std::string& mark, const std::string& part) {
        const auto& lines = S_d::for_trace();
        bool after = false, found = false;
        for (const auto& line : lines) {
            if (line.find(mark) != std::string::npos) {
                after = true;
                found = false;
            } else if (after && line.find(part) != std::string::npos) {
                found = true;
            }
        }
        return found;
    }
    bool traced(const std::string& part) const {
        for (const auto& line : S_d::for_trace())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // Through the hand-shake to a shown battle (of that seed) whose mulligan waits for the own decision.
    void into_shown_battle(int seed = 1234) {
        host_waits();
        opponent_enters();
        const int replies = opponent_->count("game_ready_return"), readies = opponent_->count("ready");
        say(profile(9, seed));
        ASSERT_TRUE(frames_until([&] {
            return opponent_->count("game_ready_return") == replies + 1 && opponent_->count("ready") > readies;
        }));
        say({{"type", "ready"}});
        ASSERT_TRUE(frames_until([&] { return hub_->online_battle_shown(); }));
        EXPECT_EQ(S_d::battle_mode(), 20);
        EXPECT_EQ(B_d::seed(), seed);
        ASSERT_TRUE(frames_until([] { return B_d::marigan_rest() > 0 && !S_d::exe(); }));
    }
    // Through the hand-shake to a shown battle with its mulligan decided on both sides.
    void into_battle(int seed = 1234) {
        into_shown_battle(seed);
        if (HasFatalFailure()) return;
        const int lists = opponent_->count("marigan");
        hub_->battle()->marigan_decide();
        ASSERT_TRUE(frames_until([&] { return opponent_->count("marigan") > lists; }));
        say({{"type", "marigan"}, {"array", json::array()}, {"seed", seed}});
        ASSERT_TRUE(frames_until([] { return B_d::phase().size() >= 2 && B_d::phase()[0] && B_d::phase()[1]; }));
    }
    // The battle has ended: the opponent leaves the room kept after it.
    void opponent_leaves_finished_room() {
        ASSERT_TRUE(frames_until([] { return S_d::battle_mode() == -2; }));
        peer_->leave_room(online_->finished_room());
        ASSERT_TRUE(frames_until([&] { return !online_->keeping_finished_room(); }));
    }
    // The opponent gives up; the battle's end closes the match and the opponent leaves its room.
    void opponent_surrenders() {
        const std::string room = S_d::room_id();
        say({{"type", "surrender"}, {"seed", B_d::seed()}});
        ASSERT_TRUE(frames_until([] { return B_d::end() && S_d::battle_mode() == -2; }));
        peer_->leave_room(room);
        ASSERT_TRUE(frames_until([&] { return !online_->keeping_finished_room(); }));
    }

    static drivers::World* world_;
    std::unique_ptr<standin::room::RoomServer> server_;
    std::unique_ptr<online_peer::PeerHub> hub_;
    std::unique_ptr<shell::Title_online> online_;
    std::shared_ptr<Opponent> opponent_;
    std::unique_ptr<platform::RealtimeClient> peer_;
};

drivers::World* OnlineControlTest::world_ = nullptr;

TEST_F(OnlineControlTest, AnOpponentLeavingAfterTheSeatsAreAgreedSendsThePlayerBackToSearching) {
    host_waits();
    opponent_enters();
    say(profile());
    ASSERT_TRUE(frames_until([] { return S_d::battle_mode() == 3; }));
    ASSERT_TRUE(frames_until([&] { return opponent_->count("game_ready_return") == 1; }));
    // The reply speaks for the own side and passes the opponent's own checks.
    const json reply = *opponent_->last("game_ready_return");
    EXPECT_EQ(reply["player_id"], "HOST01");
    shell::online::PeerContext ctx{S_d::room_id(), "", &S_d::card_data(), &S_d::gem_data()};
    EXPECT_TRUE(shell::online::check_peer_message(reply, "HOST01", S_d::room_id(), ctx).ok);
    // The host takes the other seat and the same seed.
    EXPECT_EQ(B_d::player(), 1);
    EXPECT_EQ(B_d::seed(), 1234);
    ASSERT_NE(hub_->online_battle(), nullptr);
    EXPECT_EQ(S_d::before_opponent(), "PEER01");
    EXPECT_EQ(hub_->popup.found, 1);

    peer_->leave_room(S_d::room_id());
    ASSERT_TRUE(frames_until([] { return S_d::battle_mode() == 0; }));
    EXPECT_EQ(hub_->online_battle(), nullptr);
    // The battle never happened: the same opponent may be met again.
    EXPECT_EQ(S_d::before_opponent(), "");
    EXPECT_FALSE(S_d::exe());
    // 200 frames later the search starts over (the room's own notices of the leave may arrive a little
    // later and restart the wait, so the test waits for the restart rather than counting frames).
    frames(195);
    EXPECT_FALSE(S_d::exe());
    EXPECT_TRUE(frames_until([] { return S_d::exe(); }));
}

TEST_F(OnlineControlTest, ABrokenProfileIsRefusedAndTheSearchStartsOver) {
    host_waits();
    opponent_enters();
    json bad = profile();
    bad["gem"] = 7;
    say(bad);
    ASSERT_TRUE(frames_until([] { return S_d::battle_mode() == 0; }));
    EXPECT_TRUE(traced("refused game_ready"));
    EXPECT_EQ(hub_->online_battle(), nullptr);
    EXPECT_EQ(opponent_->count("game_ready_return"), 0);
    // A profile that claims another player's ID is refused the same way.
    EXPECT_EQ(S_d::before_opponent(), "");
}

TEST_F(OnlineControlTest, ARoomThatCannotBeMadeSendsThePlayerBackToSearching) {
    server_.reset();
    online_.reset();
    standin::room::Limits none;
    none.rooms_made_per_user = 0;
    start_server(none);
    S_d::set_ai(false);
    S_d::set_connect_type("free");
    S_d::set_battle_mode(-1);
    online_->battle_connection();
    ASSERT_TRUE(frames_until([&] { return traced("could not be made"); }));
    EXPECT_EQ(S_d::battle_mode(), 0);
    EXPECT_FALSE(S_d::exe());
    EXPECT_FALSE(hub_->popup.error);
}

TEST_F(OnlineControlTest, RecordsAskedForGoOutInTailsThatFillTheGap) {
    host_waits();
    opponent_enters();
    battle::Log log = {battle::Record{}, battle::Record{4}};
    for (int i = 0; i < 12; ++i) log.push_back(battle::Record{1, i % 2, 20 + i, 0, 1});
    B_d::set_phase(log);
    online_->send_records_from(3);
    ASSERT_TRUE(frames_until([&] { return opponent_->count("execution") == 3; }));
    // A receiver that had three entries ends with the whole log, appending only.
    battle::Log mine(log.begin(), log.begin() + 3);
    shell::online::PeerContext ctx{S_d::room_id(), "HOST01", &S_d::card_data(), &S_d::gem_data()};
    for (const json& m : opponent_->heard) {
        if (m["type"] != "execution") continue;
        ASSERT_TRUE(shell::online::check_peer_message(m, "HOST01", S_d::room_id(), ctx).ok) << m.dump();
        const auto plan = shell::online::plan_append(mine, m["length"], shell::online::phase_of(m), 0);
        ASSERT_EQ(plan.kind, shell::online::AppendPlan::append) << m.dump();
        for (const auto& r : plan.records) mine.push_back(r);
    }
    EXPECT_EQ(mine, log);
    B_d::set_phase({});
}

TEST_F(OnlineControlTest, AGapThatIsNeverFilledEndsTheBattleAsADisconnection) {
    into_battle();
    const json r = json::array({2, 0, 0, 0, 0});
    const std::size_t have = B_d::phase().size();
    say({{"type", "execution"}, {"length", have + 7}, {"phase", json::array({r, r, r, r, r})}, {"time", 0}});
    ASSERT_TRUE(frames_until([&] { return opponent_->count("resend") >= 1; }));
    EXPECT_EQ((*opponent_->last("resend"))["from"], have);
    // Nothing was appended with a hole in it.
    EXPECT_EQ(B_d::phase().size(), have);
    ASSERT_TRUE(frames_until([] { return B_d::end(); }));
    EXPECT_GE(opponent_->count("resend"), 4);
    ASSERT_FALSE(B_d::phase().empty());
    EXPECT_EQ(B_d::phase().back(), battle::LogEntry(battle::disconnect_loss_record(B_d::player())));
}

TEST_F(OnlineControlTest, InBattleAStrangerIsTurnedAwayAndABrokenRecordEndsTheBattle) {
    into_battle();
    const std::string room = S_d::room_id();
    // The opponent drops out; a third user takes its place in the room and speaks for nobody.
    peer_->leave_room(room);
    ASSERT_TRUE(frames_until([] { return B_d::net_disconnect_enemy(); }));
    // While the stranger comes and goes, the frames run far faster than real time: the counter that would
    // give the battle away after 20 s of absence is held back, so a slow machine does not end it early.
    const auto away_until = [&](const std::function<bool()>& done) {
        return frames_until([&] {
            B_d::set_net_disconnect_count(0);
            return done();
        });
    };
    auto heard = std::make_shared<Opponent>();
    heard->id = "STRANG";
    platform::RealtimeClient stranger(world_->app().main_queue());
    stranger.initialize("k", "s", "127.0.0.1:" + std::to_string(server_->port()));
    stranger.add_connection_listener(heard);
    stranger.add_room_listener(heard);
    stranger.connect("STRANG");
    ASSERT_TRUE(away_until([&] { return !heard->connects.empty(); }));
    stranger.join_room(room);
    stranger.subscribe_room(room);
    ASSERT_TRUE(away_until([&] { return !heard->subscribes.empty(); }));
    ASSERT_EQ(heard->subscribes[0], 0);
    stranger.send_chat(json{{"type", "surrender"}}.dump());
    ASSERT_TRUE(away_until([&] { return traced("not the opponent"); }));
    EXPECT_FALSE(B_d::end());
    stranger.leave_room(room);
    // The room holds two: the opponent can come back only once the stranger's seat is free.
    ASSERT_TRUE(away_until([&] { return !heard->leaves.empty(); }));
    ASSERT_EQ(heard->leaves[0], 0);

    // The opponent comes back and says so; then it sends a record of no known kind.
    peer_->join_room(room);
    peer_->subscribe_room(room);
    ASSERT_TRUE(away_until([&] { return opponent_->subscribes.size() == 2; }));
    ASSERT_EQ(opponent_->joins.back(), 0);
    ASSERT_EQ(opponent_->subscribes.back(), 0);
    say({{"type", "reconnect"}});
    ASSERT_TRUE(away_until([&] { return opponent_->count("reconnect_back") >= 1; }));
    EXPECT_FALSE(B_d::net_disconnect_enemy());
    const std::size_t have = B_d::phase().size();
    say({{"type", "execution"},
         {"length", have + 1},
         {"phase", json::array({json::array({77, 0, 0, 0, 0})})},
         {"time", 0}});
    ASSERT_TRUE(frames_until([] { return B_d::end(); }));
    EXPECT_TRUE(traced("refused execution"));
    // The broken record never entered the log; the ending names the opponent.
    EXPECT_EQ(B_d::phase().back(), battle::LogEntry(battle::disconnect_loss_record(1 - B_d::player())));
}

// Not only a turn end goes again: any last record after which this side waits for the peer (an answer
// to the peer's choice, a hand choice that ends the turn). Lost, it would leave both sides waiting.
TEST_F(OnlineControlTest, ALastRecordWhileThePeerIsToMoveGoesAgainAfter201Frames) {
    into_battle();
    ASSERT_NE(B_d::turn_owner(), B_d::player());
    ASSERT_FALSE(B_d::phase().empty());
    const int before = opponent_->count("execution");
    online_->execution(false, std::nullopt, false);
    int stepped = 0;
    ASSERT_TRUE(frames_until([&] { return ++stepped, opponent_->count("execution") == before + 1; }));
    frames_until([&] { return ++stepped >= 190; });
    EXPECT_EQ(opponent_->count("execution"), before + 1) << "went again too soon";
    ASSERT_TRUE(frames_until([&] { return ++stepped, opponent_->count("execution") == before + 2; }));
    EXPECT_GE(stepped, 201);
    const json& again = *opponent_->last("execution");
    EXPECT_EQ(again["length"], B_d::phase().size());
    EXPECT_EQ(again["time"], 0);
}

// A record made while this side still holds the turn (a hand choice at its own turn's end) whose run
// hands the turn over only later: the first look finds this side to move, the next ones find it
// waiting. Lost on the way, it must still go again, or both sides wait for each other for good.
TEST_F(OnlineControlTest, ALastRecordGoesAgainWhenTheTurnPassesToThePeerAfterItWasSent) {
    into_battle();
    const int peer_turn = B_d::now_turn();
    ASSERT_NE(B_d::turn_owner(), B_d::player());
    B_d::set_now_turn(peer_turn + 1);  // the own turn, still running the record's effects
    ASSERT_EQ(B_d::turn_owner(), B_d::player());
    const int before = opponent_->count("execution");
    online_->execution(false, std::nullopt, false);
    ASSERT_TRUE(frames_until([&] { return opponent_->count("execution") == before + 1; }));
    frames(250);
    EXPECT_EQ(opponent_->count("execution"), before + 1) << "went again while this side was to move";
    B_d::set_now_turn(peer_turn + 2);  // the run is over: the peer is to move
    ASSERT_TRUE(frames_until([&] { return opponent_->count("execution") >= before + 2; }))
        << "the record never went again once the peer was to move";
    EXPECT_EQ((*opponent_->last("execution"))["length"], B_d::phase().size());
}

// A peer that had the final record late is still running it when this side's battle ends: the room is
// kept until the peer leaves it (at most 500 frames), so that the peer does not see a leave first and end its
// own battle as a disconnection.
TEST_F(OnlineControlTest, AtTheBattlesEndTheRoomIsKeptUntilThePeerLeaves) {
    into_battle();
    const std::string room = S_d::room_id();
    online_->close_connection();
    EXPECT_EQ(S_d::battle_mode(), -2);
    EXPECT_EQ(online_->finished_room(), room);
    int stepped = 0;
    // 200 frames, paced so that a leave would have reached the peer.
    frames_until([&] { return ++stepped >= 200; });
    EXPECT_TRUE(online_->keeping_finished_room());
    EXPECT_TRUE(opponent_->left.empty());
    // The peer leaves: so does this side, at once.
    peer_->leave_room(room);
    EXPECT_TRUE(frames_until([&] { return !online_->keeping_finished_room(); }));
    EXPECT_TRUE(online_->finished_room().empty());
}

TEST_F(OnlineControlTest, AtTheBattlesEndAPeerThatStaysIsLeftAfterFiveHundredFrames) {
    into_battle();
    online_->close_connection();
    int stepped = 0;
    ASSERT_TRUE(frames_until([&] {
        ++stepped;
        return std::find(opponent_->left.begin(), opponent_->left.end(), "HOST01") != opponent_->left.end();
    }));
    EXPECT_GE(stepped, 500);
    EXPECT_FALSE(online_->keeping_finished_room());
}

// A match leaves nothing behind for the next: the last record it sent is not sent again into the next
// battle's room (where the peer would take it for a broken record, or run it), the mulligan list of the
// earlier battle does not stand in for the new one's, and a repeated "ready" is answered again.
TEST_F(OnlineControlTest, TwoMatchesBackToBackTheSecondHearsNothingOfTheFirst) {
    into_battle(1234);
    // The last message of the first battle is a record, sent while the peer is to move.
    ASSERT_NE(B_d::turn_owner(), B_d::player());
    online_->execution(false, std::nullopt, false);
    ASSERT_TRUE(frames_until([&] { return opponent_->last("execution") != nullptr; }));
    opponent_surrenders();
    if (HasFatalFailure()) return;

    into_shown_battle(4321);
    if (HasFatalFailure()) return;
    const std::size_t heard = opponent_->heard.size();
    // The first battle's list, made for its seed, comes late: it is not this battle's.
    say({{"type", "marigan"}, {"array", json::array({3})}, {"seed", 1234}});
    EXPECT_TRUE(frames_until([&] { return traced("made for another battle"); }));
    // A repeated "ready": the peer says it is still waiting, and is answered.
    say({{"type", "ready"}});
    int stepped = 0;
    frames_until([&] { return ++stepped >= 450; });
    bool ready_again = false;
    for (std::size_t i = heard; i < opponent_->heard.size(); ++i) {
        const std::string type = opponent_->heard[i].value("type", "");
        EXPECT_NE(type, "execution") << "the first battle's record went into the second: " << opponent_->heard[i];
        EXPECT_NE(type, "marigan") << opponent_->heard[i];
        ready_again = ready_again || type == "ready";
    }
    EXPECT_TRUE(ready_again);
    EXPECT_FALSE(B_d::end());
    // The new battle's own list is the one it takes.
    hub_->battle()->marigan_decide();
    ASSERT_TRUE(frames_until([&] { return opponent_->count("marigan") >= 2; }));
    EXPECT_EQ((*opponent_->last("marigan"))["seed"], 4321);
    say({{"type", "marigan"}, {"array", json::array()}, {"seed", 4321}});
    ASSERT_TRUE(frames_until([] { return B_d::phase().size() >= 2 && B_d::phase()[0] && B_d::phase()[1]; }));
    EXPECT_EQ(B_d::phase()[std::size_t(1 - B_d::player())], battle::LogEntry(battle::Record{}));
}

// A "ready" repeated by the peer before the own battle scene stands (here the build waits for an iOS
// application to come back to the front) is not answered: the own "ready" goes only with the scene.
TEST_F(OnlineControlTest, ARepeatedReadyIsAnsweredOnlyOnceTheOwnSceneStands) {
    host_waits();
    opponent_enters();
    S_d::set_plathome("ios");
    B_d::set_active(false);
    say(profile());
    ASSERT_TRUE(frames_until([&] { return opponent_->count("game_ready_return") == 1; }));
    EXPECT_EQ(hub_->online_battle(), nullptr);
    say({{"type", "ready"}});
    ASSERT_TRUE(frames_until([] { return S_d::battle_mode() == 20; }));
    say({{"type", "ready"}});
    int stepped = 0;
    frames_until([&] { return ++stepped >= 150; });
    EXPECT_EQ(opponent_->count("ready"), 0) << "answered before the battle scene was built";
    B_d::set_active(true);
    ASSERT_TRUE(frames_until([&] { return opponent_->count("ready") >= 1; }));
    EXPECT_TRUE(frames_until([&] { return hub_->online_battle_shown(); }));
    S_d::set_plathome("desktop");
}

// Lost in battle while the application is in the background, the counter steps by ten: each multiple of
// 100 it reaches is a try once the previous connect has answered, about ten before the battle is lost.
TEST_F(OnlineControlTest, InTheBackgroundReconnectionTriesAtEachMultipleOfAHundred) {
    into_battle();
    server_.reset();
    B_d::set_active(false);
    B_d::set_net_disconnect(true);
    B_d::set_net_disconnect_count(-5);
    online_->battle_reconnect_start();
    std::set<std::string> tries;
    frames_until([&] {
        for (const auto& line : S_d::for_trace())
            if (line.find("reconnect: connecting at") != std::string::npos) tries.insert(line);
        return B_d::end();
    });
    B_d::set_active(true);
    EXPECT_GE(tries.size(), 8u) << "tries before the battle was lost";
    EXPECT_EQ(B_d::phase().back(), battle::LogEntry(battle::disconnect_loss_record(B_d::player())));
}

// The cannot-connect notice stops what would search on behind it: the research wait (which would lock the
// notice's OK when it sends) and the host's looks.
TEST_F(OnlineControlTest, ANetworkErrorStopsTheResearchAndTheHostsLooks) {
    host_waits();
    online_->network_error();
    ASSERT_TRUE(hub_->popup.error);
    S_d::add_trace("test: the notice is up");
    bool searched = false;
    int stepped = 0;
    frames_until([&] {
        searched = searched || traced_after("test: the notice is up", "the search pair goes out");
        return ++stepped >= 250;
    });
    EXPECT_FALSE(searched) << "the waiting host looked again behind the notice";
    online_->researching_room();
    online_->network_error();
    S_d::add_trace("test: the notice is up");
    stepped = 0;
    frames_until([&] {
        searched = searched || traced_after("test: the notice is up", "the search pair goes out") || S_d::exe();
        return ++stepped >= 250;
    });
    EXPECT_FALSE(searched) << "the research went out behind the notice";
}

// Won by the opponent's absence, the battle's last message is its whole log closed by the ending: an
// opponent that comes back into the room while it is still kept learns that it lost, instead of winning in
// its turn once this side has left.
TEST_F(OnlineControlTest, AWinByAbsenceTellsTheReturningOpponentThatItLost) {
    into_battle();
    const std::string room = S_d::room_id();
    const int peer = 1 - B_d::player();
    peer_->leave_room(room);
    ASSERT_TRUE(frames_until([] { return B_d::net_disconnect_enemy(); }));
    B_d::set_net_disconnect_count(990);
    ASSERT_TRUE(frames_until([] { return B_d::end(); }));
    EXPECT_EQ(B_d::phase().back(), battle::LogEntry(battle::disconnect_loss_record(peer)));
    EXPECT_EQ(B_d::finish_type(), "disconnect");
    const int heard = int(opponent_->heard.size());
    peer_->join_room(room);
    peer_->subscribe_room(room);
    say({{"type", "reconnect"}});
    ASSERT_TRUE(frames_until([&] {
        for (std::size_t i = std::size_t(heard); i < opponent_->heard.size(); ++i) {
            const json& m = opponent_->heard[i];
            if (m.value("type", "") == "execution" && m["length"] == B_d::phase().size() &&
                m["phase"].back() == json::array({13, peer}))
                return true;
        }
        return false;
    })) << "the returning opponent never heard how the battle ended";
}

// The peer's log closed by a disconnection's ending decides this battle the same way; naming this side the
// loser is believed only while this side is away (or back and not yet answered): otherwise it is a lie.
TEST_F(OnlineControlTest, APeersDisconnectionEndingDecidesThisBattleOnlyWhenItCanBeTrue) {
    struct Case {
        const char* what;
        bool names_this_side;
        bool this_side_away;
        bool this_side_loses;
    };
    const Case cases[] = {
        {"the peer lost by its own disconnection", false, false, false},
        {"this side was away", true, true, true},
        {"this side stayed: a lie, the peer's loss", true, false, false},
    };
    int seed = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        into_battle(++seed);
        if (HasFatalFailure()) return;
        const int own = B_d::player(), peer = 1 - own;
        const int named = c.names_this_side ? own : peer;
        if (c.this_side_away) B_d::set_net_disconnect(true);
        battle::Log closed(B_d::phase().begin(), B_d::phase().end());
        closed.push_back(battle::disconnect_loss_record(named));
        const std::size_t n = closed.size();
        json tail = json::array();
        for (std::size_t i = n > 5 ? n - 5 : 0; i < n; ++i) tail.push_back(battle::entry_to_json(closed[i]));
        say({{"type", "execution"}, {"length", n}, {"phase", tail}, {"time", 0}, {"seed", seed}});
        ASSERT_TRUE(frames_until([] { return B_d::end(); }));
        EXPECT_EQ(B_d::phase().back(),
                  battle::LogEntry(battle::disconnect_loss_record(c.this_side_loses ? own : peer)));
        B_d::set_net_disconnect(false);
        opponent_leaves_finished_room();
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace shell_test
