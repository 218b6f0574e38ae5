// The realtime client and the network monitor against the stand-in room server on loopback. Every wait
// is bounded in wall time; results are taken only by draining the main queue, as the display thread does.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/network_monitor.hpp"
#include "platform/realtime_client.hpp"
#include "standin/room_server/server.hpp"

namespace {

using namespace std::chrono_literals;
using namespace platform;
namespace rt = platform::realtime;

// Drains the queue until the condition holds; false when 10 s pass first.
bool pump(MainQueue& q, const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    // Listeners run inside drain, on the calling thread, so the conditions can read what they
    // recorded without a lock. The steady clock keeps the limit independent of changes to the
    // system time.
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        q.drain();
        if (done()) return true;
        std::this_thread::sleep_for(1ms);
    }
    // A last drain catches results that were queued during the final sleep, just before the limit.
    q.drain();
    return done();
}

// Records everything every role hears.
struct Recorder : RealtimeConnectionListener,
                  RealtimeZoneListener,
                  RealtimeRoomListener,
                  RealtimeNotificationListener,
                  RealtimeChatListener {
    // Each list holds result codes in the order they arrived, so its size also shows whether a
    // request was answered once, twice or not at all.
    std::vector<int> connects, disconnects, chats_sent, joins, subscribes, leaves, deletes, props;
    int lost = 0;
    std::vector<RealtimeRoom> created;
    std::vector<std::vector<RealtimeRoom>> matched;
    std::vector<std::pair<std::string, std::string>> chats;  // sender, text
    std::vector<std::string> left;
    void on_connect_done(int c) override { connects.push_back(c); }
    void on_disconnect_done(int c) override { disconnects.push_back(c); }
    void on_connection_lost() override { ++lost; }
    void on_create_room_done(int c, const RealtimeRoom& r) override {
        // A refused creation is not recorded, so a test waiting for a room runs into the time
        // limit instead of going on without an id.
        if (c == rt::ok) created.push_back(r);
    }
    void on_delete_room_done(int c, const std::string&) override { deletes.push_back(c); }
    // Only the rooms are kept; a failed search therefore still adds an entry here, without its
    // code.
    void on_matched_rooms_done(int c, const std::vector<RealtimeRoom>& r) override { matched.push_back(r); }
    void on_join_room_done(int c, const std::string&) override { joins.push_back(c); }
    void on_subscribe_room_done(int c, const std::string&) override { subscribes.push_back(c); }
    void on_leave_room_done(int c, const std::string&) override { leaves.push_back(c); }
    void on_set_properties_done(int c, const std::string&) override { props.push_back(c); }
    void on_chat_received(const std::string&, const std::string& s, const std::string& t) override {
        chats.emplace_back(s, t);
    }
    void on_user_left_room(const std::string&, const std::string& u) override { left.push_back(u); }
    void on_send_chat_done(int c) override { chats_sent.push_back(c); }
};

// One client with a single recorder registered for all five roles. The client works with the queue
// it was given, so the queue must outlive the player. The recorder is held separately and stays
// readable after the client is reset.
struct Player {
    Player(MainQueue& q, int port, const std::string& secret = "s")
        : client(std::make_unique<RealtimeClient>(q)), heard(std::make_shared<Recorder>()) {
        // The key "k" and the default secret "s" are the pair the fixture's server is started
        // with; another secret makes the connect fail.
        client->initialize("k", secret, "127.0.0.1:" + std::to_string(port));
        client->add_connection_listener(heard);
        client->add_zone_listener(heard);
        client->add_room_listener(heard);
        client->add_notification_listener(heard);
        client->add_chat_listener(heard);
    }
    std::unique_ptr<RealtimeClient> client;
    std::shared_ptr<Recorder> heard;
};

class RealtimeTest : public ::testing::Test {
protected:
    void SetUp() override { start_server(); }
    // Port 0 lets the system pick a free port, and port_ then takes the real one. A test that
    // brings the server back passes the earlier port, so that existing clients find it at the same
    // address.
    void start_server(int port = 0) {
        standin::room::ServerOptions o;
        o.port = port;
        server_ = std::make_unique<standin::room::RoomServer>("k", "s", o);
        ASSERT_TRUE(server_->start());
        port_ = server_->port();
    }
    bool connect(Player& p, const std::string& user) {
        // Waits for one more result than before, because a player may connect repeatedly and an
        // earlier success must not be taken for the new one.
        const std::size_t before = p.heard->connects.size();
        p.client->connect(user);
        return pump(q_, [&] { return p.heard->connects.size() > before; }) && p.heard->connects.back() == rt::ok;
    }
    // Declared before the server, so it is destroyed after it. Players are locals of the test body
    // and go before both.
    MainQueue q_;
    std::unique_ptr<standin::room::RoomServer> server_;
    int port_ = 0;
};

TEST_F(RealtimeTest, TwoPlayersFindEachOtherAndChatInOrder) {
    Player host(q_, port_), joiner(q_, port_);
    ASSERT_TRUE(connect(host, "HOST01"));
    ASSERT_TRUE(connect(joiner, "JOIN01"));

    host.client->create_room("rateO1055OdesktopO1500OHOST01O1", 2);
    ASSERT_TRUE(pump(q_, [&] { return host.heard->created.size() == 1; }));
    const std::string room = host.heard->created[0].id;
    // The value "no" for player_2 is what the joiner searches for further down, so it has to be
    // stored before that search.
    host.client->update_room_properties(room, {{"player_1", "HOST01"}, {"player_2", "no"}});
    host.client->join_room(room);
    host.client->subscribe_room(room);
    ASSERT_TRUE(pump(q_, [&] { return host.heard->subscribes.size() == 1; }));
    // Checked without another wait: results come back in the order of the requests, so the update
    // is answered by the time the subscription is.
    EXPECT_EQ(host.heard->props, std::vector<int>{rt::ok});

    // The host has joined its room and nobody else has, so a range from 1 to 1 finds it. The
    // search by properties must find the same room.
    joiner.client->get_rooms_in_user_range(1, 1);
    joiner.client->get_rooms_with_properties({{"player_2", "no"}});
    ASSERT_TRUE(pump(q_, [&] { return joiner.heard->matched.size() == 2; }));
    for (const auto& result : joiner.heard->matched) {
        ASSERT_EQ(result.size(), 1u);
        EXPECT_EQ(result[0].id, room);
        EXPECT_EQ(result[0].name, "rateO1055OdesktopO1500OHOST01O1");
    }
    // Index 1 is the search by properties, the second one sent.
    EXPECT_EQ(joiner.heard->matched[1][0].properties.at("player_1"), "HOST01");
    joiner.client->join_room(room);
    joiner.client->subscribe_room(room);
    ASSERT_TRUE(pump(q_, [&] { return joiner.heard->subscribes.size() == 1; }));
    EXPECT_EQ(joiner.heard->joins, std::vector<int>{rt::ok});

    // The records of a battle go both ways, each sender's in its order; each side also hears its own echo.
    for (int i = 0; i < 200; ++i) (i % 2 ? host : joiner).client->send_chat("m" + std::to_string(i));
    // Each side hears 200 texts: 100 from the other player and 100 echoes of its own.
    ASSERT_TRUE(pump(q_, [&] { return host.heard->chats.size() == 200 && joiner.heard->chats.size() == 200; }));
    for (Player* p : {&host, &joiner}) {
        // The host sent the odd numbers and the joiner the even ones, so each sender's next text
        // is 2 higher than its last. Order is checked for each sender alone; how the two streams
        // interleave is left open. After m199 and m198 the counters end at 201 and 200.
        int next_from_host = 1, next_from_joiner = 0;
        for (const auto& [sender, text] : p->heard->chats) {
            int& next = sender == "HOST01" ? next_from_host : next_from_joiner;
            EXPECT_EQ(text, "m" + std::to_string(next)) << sender;
            next += 2;
        }
        EXPECT_EQ(next_from_host, 201);
        EXPECT_EQ(next_from_joiner, 200);
    }

    // Only the maker deletes: the joiner that gives up leaves the room to its maker.
    joiner.client->leave_room(room);
    joiner.client->delete_room(room);
    // The refusal reaches the joiner and the notice of its leaving reaches the host, so the wait
    // has to cover both players.
    ASSERT_TRUE(pump(q_, [&] { return joiner.heard->deletes.size() == 1 && !host.heard->left.empty(); }));
    EXPECT_EQ(host.heard->left, std::vector<std::string>{"JOIN01"});
    EXPECT_EQ(joiner.heard->deletes, std::vector<int>{rt::not_allowed});
    host.client->delete_room(room);
    ASSERT_TRUE(pump(q_, [&] { return host.heard->deletes.size() == 1; }));
    EXPECT_EQ(host.heard->deletes, std::vector<int>{rt::ok});
}

TEST_F(RealtimeTest, EveryRequestGetsOneResultAlsoWithoutAConnection) {
    Player p(q_, port_);
    p.client->join_room("1");
    p.client->get_rooms_in_user_range(1, 1);
    p.client->send_chat("hello");
    p.client->disconnect();
    // Nothing has connected yet, but each request must still be answered through the queue, so a
    // caller waiting for its result is not left hanging.
    ASSERT_TRUE(pump(q_, [&] {
        return p.heard->joins.size() == 1 && p.heard->matched.size() == 1 && p.heard->chats_sent.size() == 1 &&
               p.heard->disconnects.size() == 1;
    }));
    EXPECT_EQ(p.heard->joins[0], rt::not_connected);
    EXPECT_EQ(p.heard->chats_sent[0], rt::not_connected);

    // A text over the limit never leaves; one of 512 characters (three bytes each) does.
    ASSERT_TRUE(connect(p, "ABC123"));
    // 512 characters of three bytes make 1536 bytes, so accepting this text shows that the limit
    // counts characters and not bytes.
    std::string jp;
    for (int i = 0; i < 512; ++i) jp += "ア";
    p.client->send_chat(jp + "ア");
    p.client->send_chat(jp);
    // Three results in all: the "hello" sent before connecting, the text of 513 characters and the
    // one of 512.
    ASSERT_TRUE(pump(q_, [&] { return p.heard->chats_sent.size() == 3; }));
    EXPECT_EQ(p.heard->chats_sent[1], rt::too_long);
    // Not subscribed anywhere: the server refuses it.
    EXPECT_EQ(p.heard->chats_sent[2], rt::not_allowed);
}

TEST_F(RealtimeTest, WrongSecretAndNoServerFailTheConnect) {
    Player wrong(q_, port_, "other");
    wrong.client->connect("ABC123");
    ASSERT_TRUE(pump(q_, [&] { return wrong.heard->connects.size() == 1; }));
    EXPECT_EQ(wrong.heard->connects[0], rt::auth_failed);

    const int port = port_;
    server_.reset();
    Player nobody(q_, port);
    nobody.client->connect("ABC123");
    ASSERT_TRUE(pump(q_, [&] { return nobody.heard->connects.size() == 1; }));
    EXPECT_EQ(nobody.heard->connects[0], rt::connection_error);
    // A connection that was never made can't be lost, so only the connect result reports the
    // failure.
    EXPECT_EQ(nobody.heard->lost, 0);
}

TEST_F(RealtimeTest, ALostConnectionIsReportedAndACleanDisconnectIsNot) {
    Player a(q_, port_), b(q_, port_);
    ASSERT_TRUE(connect(a, "AAA111"));
    ASSERT_TRUE(connect(b, "BBB222"));
    a.client->disconnect();
    ASSERT_TRUE(pump(q_, [&] { return a.heard->disconnects.size() == 1; }));
    EXPECT_EQ(a.heard->disconnects[0], rt::ok);

    // The same user on another connection takes over: the first hears its connection go.
    Player b2(q_, port_);
    ASSERT_TRUE(connect(b2, "BBB222"));
    // The earlier client did not ask to disconnect, so being replaced counts as a loss.
    ASSERT_TRUE(pump(q_, [&] { return b.heard->lost == 1; }));

    // The server goes away: the standing connection is lost, a request on it fails.
    const int port = port_;
    server_.reset();
    ASSERT_TRUE(pump(q_, [&] { return b2.heard->lost == 1; }));
    b2.client->join_room("1");
    ASSERT_TRUE(pump(q_, [&] { return b2.heard->joins.size() == 1; }));
    // Any failure will do, as the test does not fix which code a request gets after a loss.
    EXPECT_NE(b2.heard->joins[0], rt::ok);
    // This client disconnected on its own before the server went away, so neither event may reach
    // it as a loss.
    EXPECT_EQ(a.heard->lost, 0);

    // It comes back on the same port: connecting again works.
    start_server(port);
    // The same client object connects again, so a loss must not leave it unusable.
    ASSERT_TRUE(connect(b2, "BBB222"));
}

TEST_F(RealtimeTest, ResultsOfAClientThatIsGoneNeverRun) {
    Player p(q_, port_);
    bool ran = false;
    struct Flag : RealtimeConnectionListener {
        bool* ran;
        void on_connect_done(int) override { *ran = true; }
    };
    // The test keeps its own reference to the listener, so it is still alive at the drain. If
    // nothing runs, it is because the client is gone and not because the listener is.
    auto flag = std::make_shared<Flag>();
    flag->ran = &ran;
    p.client->add_connection_listener(flag);
    p.client->connect("ABC123");
    // Wait for the result to be queued, without running it.
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (q_.empty() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
    // Without a queued result the check at the end would pass for the wrong reason. The loop above
    // does not use pump, which would have run the result.
    ASSERT_FALSE(q_.empty());
    // The client must go before the drain, so that the queue still holds a result for an object
    // that no longer exists.
    p.client.reset();
    q_.drain();
    EXPECT_FALSE(ran);
}

TEST_F(RealtimeTest, TheMonitorReportsOnceAtStartAndThenOnlyChanges) {
    NetworkMonitorOptions o;
    // With a probe about every 20 ms, the 200 ms sleeps below leave room for several probes that
    // must stay silent.
    o.interval = 20ms;
    o.timeout = 500ms;
    NetworkMonitor monitor("127.0.0.1:" + std::to_string(port_), q_, o);
    std::vector<bool> reports;
    // The callback runs while the queue is drained, on this thread, so the list needs no lock.
    monitor.on_status([&](bool ok) { reports.push_back(ok); });
    monitor.start();
    ASSERT_TRUE(pump(q_, [&] { return reports.size() == 1; }));
    EXPECT_TRUE(reports[0]);
    // Many probes later nothing changed, so nothing more was said.
    std::this_thread::sleep_for(200ms);
    q_.drain();
    // Exactly one report, as the state is still the one given at the start.
    EXPECT_EQ(reports.size(), 1u);

    const int port = port_;
    server_.reset();
    ASSERT_TRUE(pump(q_, [&] { return reports.size() == 2; }));
    EXPECT_FALSE(reports[1]);
    start_server(port);
    ASSERT_TRUE(pump(q_, [&] { return reports.size() == 3; }));
    EXPECT_TRUE(reports[2]);

    // Stopped, it says nothing, even of what it had found before the stop; started again, it reports anew.
    monitor.stop();
    // The state changes only after the stop, so a monitor that kept probing would add a fourth
    // report.
    server_.reset();
    std::this_thread::sleep_for(200ms);
    q_.drain();
    EXPECT_EQ(reports.size(), 3u);
    monitor.start();
    ASSERT_TRUE(pump(q_, [&] { return reports.size() == 4; }));
    // The first probe after a restart is reported, and it finds the server that went away during
    // the pause missing.
    EXPECT_FALSE(reports[3]);
}

TEST(NetworkMonitor, AnAddressThatCannotBeUsedIsUnavailable) {
    MainQueue q;
    std::vector<bool> reports;
    // The text holds no port to connect to. That has to arrive as an ordinary report of being
    // unavailable, through the queue, and not as an exception or as silence.
    NetworkMonitor monitor("no port here", q);
    monitor.on_status([&](bool ok) { reports.push_back(ok); });
    monitor.start();
    ASSERT_TRUE(pump(q, [&] { return reports.size() == 1; }));
    EXPECT_FALSE(reports[0]);
}

}  // namespace
