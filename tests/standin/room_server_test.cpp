// The room server over real sockets: the challenge, the line limit, idle connections, dropped
// connections, and the program ./run starts.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "standin/room_server/options.hpp"
#include "standin/room_server/server.hpp"
#include "tests/standin/line_client.hpp"
#include "tests/window/child_process.hpp"

namespace standin_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nlohmann::json;

// Starts a RoomServer on a free port and talks to it through LineClient, one JSON object per line.
// Each fixture test calls start before it makes a client, because the port is known only then. The
// tests of slow readers give a client a small receive buffer, bring it into a room with meet and
// flood it with kLongChat until the server cuts it off, then check that others are still served.
// The last two tests do without the fixture: one checks option and key parsing, the other runs the
// program as a child process.
class RoomServerTest : public ::testing::Test {
protected:
    void start(standin::room::ServerOptions o = {}) {
        // Port 0 lets the system choose, so tests running side by side do not collide. The options
        // are a copy, so the caller's own are not changed.
        o.port = 0;
        server_ = std::make_unique<standin::room::RoomServer>("k", "s", o);
        ASSERT_TRUE(server_->start());
    }
    // Runs after the test body, whose clients are local and therefore already gone when the server
    // is destroyed.
    void TearDown() override { server_.reset(); }
    std::unique_ptr<standin::room::RoomServer> server_;
};

TEST_F(RoomServerTest, ChallengeThenRequestsInOrderAndChatBetweenTwoConnections) {
    start();
    LineClient a(server_->port()), b(server_->port());
    ASSERT_EQ(a.login("AAA111", "k", "s"), 0);
    ASSERT_EQ(b.login("BBB222", "k", "wrong"), platform::realtime::auth_failed);
    // A refused login leaves the connection open: a second attempt on it is read and answered too.
    ASSERT_TRUE(b.send({{"op", "connect"}, {"id", 2}, {"user", "BBB222"}, {"key", "k"}, {"proof", "00"}}));
    EXPECT_EQ((*b.wait_for("connect"))["code"], platform::realtime::auth_failed);

    // Several requests in one write are answered one by one, in order.
    ASSERT_TRUE(a.send_raw(json{{"op", "create"}, {"id", 5}, {"name", "r"}, {"max_users", 2}}.dump() + "\n" +
                           json{{"op", "ping"}, {"id", 6}}.dump() + "\r\n\n"));
    // The second request ended in CR LF and an empty line followed it; neither keeps the replies
    // from coming in the order 5, 6.
    const json created = *a.read();
    EXPECT_EQ(created["id"], 5);
    EXPECT_EQ((*a.read())["id"], 6);
    const std::string room = created["room"];
    a.send({{"op", "join"}, {"id", 7}, {"room", room}});
    // Sent without waiting for the join reply. This works because the requests of one connection
    // are handled in order, so the subscribe finds the membership in place.
    a.send({{"op", "subscribe"}, {"id", 8}, {"room", room}});
    EXPECT_EQ((*a.wait_for("subscribe"))["code"], 0);

    LineClient c(server_->port());
    ASSERT_EQ(c.login("CCC333", "k", "s"), 0);
    c.send({{"op", "join"}, {"id", 2}, {"room", room}});
    c.send({{"op", "subscribe"}, {"id", 3}, {"room", room}});
    ASSERT_EQ((*c.wait_for("subscribe"))["code"], 0);
    c.send({{"op", "chat"}, {"id", 4}, {"text", "hello"}});
    const auto got = a.wait_for("chat");
    ASSERT_TRUE(got);
    EXPECT_EQ((*got)["user"], "CCC333");
    EXPECT_EQ((*got)["text"], "hello");

    // The joiner's connection breaks: the maker hears that it dropped.
    c.close();
    const auto left = a.wait_for("user_left");
    ASSERT_TRUE(left);
    EXPECT_EQ((*left)["user"], "CCC333");
    EXPECT_EQ((*left)["dropped"], true);
}

TEST_F(RoomServerTest, ALineOverTheLimitClosesTheConnection) {
    start();
    LineClient a(server_->port());
    ASSERT_EQ(a.login("AAA111", "k", "s"), 0);
    // There is no newline in these bytes: the limit must act on a line that is still unfinished,
    // or the server would go on collecting it.
    a.send_raw(std::string(platform::realtime::max_line_bytes + 10, 'x'));
    const auto bye = a.wait_for("bye");
    ASSERT_TRUE(bye);
    EXPECT_EQ((*bye)["reason"], "line too long");
    EXPECT_TRUE(a.closed_by_server());
    // The server goes on serving others.
    LineClient b(server_->port());
    EXPECT_EQ(b.login("BBB222", "k", "s"), 0);
}

TEST_F(RoomServerTest, SilentConnectionsAreClosedAndPingsKeepThemOpen) {
    standin::room::ServerOptions o;
    o.idle = 400ms;
    start(o);
    LineClient quiet(server_->port()), talker(server_->port());
    ASSERT_EQ(quiet.login("QQQ111", "k", "s"), 0);
    ASSERT_EQ(talker.login("TTT111", "k", "s"), 0);
    // Six pings 150 ms apart take 900 ms, more than twice the idle limit, while no gap comes near
    // 400 ms. The talker therefore lives only because its pings restart the limit.
    for (int i = 0; i < 6; ++i) {
        std::this_thread::sleep_for(150ms);
        talker.send({{"op", "ping"}, {"id", 10 + i}});
        ASSERT_TRUE(talker.wait_for("ping", 2s));
    }
    const auto bye = quiet.wait_for("bye", 5s);
    ASSERT_TRUE(bye);
    EXPECT_EQ((*bye)["reason"], "idle");
    EXPECT_TRUE(quiet.closed_by_server());
    talker.send({{"op", "ping"}, {"id", 99}});
    EXPECT_TRUE(talker.wait_for("ping", 2s));
}

// Makes a room as `maker` and brings each of `members` into it, subscribed; the room's id.
std::string meet(LineClient& maker, std::initializer_list<LineClient*> members) {
    // The maker does not enter the room unless it is also listed in members, and at most two can
    // be. Failure is returned as an empty string, since ASSERT macros need a void function;
    // callers assert on the result.
    maker.send({{"op", "create"}, {"id", 2}, {"name", "r"}, {"max_users", 2}});
    const auto created = maker.wait_for("create");
    if (!created || (*created)["code"] != 0) return "";
    const std::string room = (*created)["room"];
    for (LineClient* m : members) {
        m->send({{"op", "join"}, {"id", 3}, {"room", room}});
        m->send({{"op", "subscribe"}, {"id", 4}, {"room", room}});
        const auto r = m->wait_for("subscribe");
        if (!r || (*r)["code"] != 0) return "";
    }
    return room;
}

// A chat of 500 characters: its echo is some 560 bytes.
const json kLongChat = {{"op", "chat"}, {"id", 5}, {"text", std::string(500, 'x')}};

TEST_F(RoomServerTest, ASenderThatHearsItselfAndDoesNotReadIsCutOffAloneAndTheServerGoesOn) {
    standin::room::ServerOptions o;
    // Each chat comes back twice at some 560 bytes, so about 58 chats fill 64 KiB once the sockets
    // hold no more.
    o.max_queued_bytes = 64 * 1024;
    start(o);
    LineClient flooder(server_->port(), {.receive_buffer = 4096}), other(server_->port());
    ASSERT_EQ(flooder.login("FLOOD1", "k", "s"), 0);
    ASSERT_EQ(other.login("OTHER1", "k", "s"), 0);
    // Its own subscriber in two rooms: each chat comes back to it twice.
    ASSERT_NE(meet(flooder, {&flooder}), "");
    ASSERT_NE(meet(flooder, {&flooder}), "");
    // Until the server has had enough: then the sends fail on a socket it has closed.
    const std::string line = kLongChat.dump() + "\n";
    // The bound keeps the test finite if the server never closes the connection.
    int sent = 0;
    while (sent < 40000 && flooder.send_raw(line)) ++sent;
    EXPECT_LT(sent, 40000) << "the server never cut it off";
    EXPECT_TRUE(flooder.closed_without_reading(10s));
    other.send({{"op", "ping"}, {"id", 7}});
    const auto pong = other.wait_for("ping");
    ASSERT_TRUE(pong);
    EXPECT_EQ((*pong)["code"], 0);
    // The cut applies to the connection, not to the user: the same name can log in again.
    LineClient later(server_->port());
    EXPECT_EQ(later.login("FLOOD1", "k", "s"), 0);
}

TEST_F(RoomServerTest, AMemberThatDoesNotReadIsClosedForRealAndItsSlotServesAnother) {
    standin::room::ServerOptions o;
    o.max_queued_bytes = 64 * 1024;
    // The talker and the deaf member take both slots, so the login at the end succeeds only if the
    // dropped connection really gave its slot back.
    o.max_connections = 2;
    start(o);
    LineClient talker(server_->port()), deaf(server_->port(), {.receive_buffer = 4096});
    ASSERT_EQ(talker.login("TALK01", "k", "s"), 0);
    ASSERT_EQ(deaf.login("DEAF01", "k", "s"), 0);
    ASSERT_NE(meet(talker, {&talker, &deaf}), "");
    // The talker reads everything; the other member reads nothing, until the server drops it.
    std::optional<json> left;
    // At most 20000 chats, some 11 MB for the deaf member, far beyond the queue limit.
    for (int round = 0; round < 400 && !left; ++round) {
        for (int i = 0; i < 50; ++i) talker.send(kLongChat);
        // The talker hears its own chats too, so it must keep reading, or it would run into the
        // same queue limit as the deaf member.
        for (const json& m : talker.read_ready())
            if (m.value("ev", "") == "user_left") left = m;
    }
    ASSERT_TRUE(left) << "the deaf member was never dropped";
    EXPECT_EQ((*left)["user"], "DEAF01");
    EXPECT_EQ((*left)["dropped"], true);
    // Its socket is closed now, well within the idle limit, and the slot it held takes a new connection.
    EXPECT_TRUE(deaf.closed_without_reading(10s));
    LineClient next(server_->port());
    EXPECT_EQ(next.login("NEXT01", "k", "s"), 0);
}

TEST_F(RoomServerTest, AConnectionThatDoesNotTakeItsGoodbyeIsCutOffAfterTheFarewell) {
    standin::room::ServerOptions o;
    o.farewell = 300ms;
    // 64 MiB, far above what this test sends, so that the farewell time and not the queue limit
    // ends the connection.
    o.max_queued_bytes = 64 << 20;
    start(o);
    LineClient talker(server_->port()), deaf(server_->port(), {.receive_buffer = 4096});
    ASSERT_EQ(talker.login("TALK01", "k", "s"), 0);
    ASSERT_EQ(deaf.login("DEAF01", "k", "s"), 0);
    ASSERT_NE(meet(talker, {&talker, &deaf}), "");
    // Some 8 MB for the deaf member: more than the sockets hold, less than its output may queue.
    for (int round = 0; round < 300; ++round) {
        // 300 rounds of 50 chats at some 560 bytes make about 8.4 MB.
        for (int i = 0; i < 50; ++i) talker.send(kLongChat);
        talker.read_ready(1ms);
    }
    // Its player comes back on another connection; the old one's goodbye cannot get through.
    LineClient back(server_->port());
    // A second login of the same user makes the server close the first connection, whose goodbye
    // then waits behind all the unread chats.
    ASSERT_EQ(back.login("DEAF01", "k", "s"), 0);
    EXPECT_TRUE(deaf.closed_without_reading(5s));
}

TEST_F(RoomServerTest, ThrowawayNamesFromOneHostCannotFillTheRoomTable) {
    standin::room::ServerOptions o;
    // Six names with one room each would fill the table of six. The cap of three per address stops
    // them halfway and leaves places for other hosts.
    o.limits.max_rooms = 6;
    o.limits.rooms_made_per_address = 3;
    start(o);
    std::vector<std::unique_ptr<LineClient>> names;
    int made = 0, refused = 0;
    for (int i = 0; i < 6; ++i) {
        // Keeping every client in the list holds all six connections open until the test ends.
        names.push_back(std::make_unique<LineClient>(server_->port()));
        ASSERT_EQ(names.back()->login("THROW" + std::to_string(i), "k", "s"), 0);
        names.back()->send({{"op", "create"}, {"id", 2}, {"name", "r"}, {"max_users", 2}});
        const auto r = names.back()->wait_for("create");
        ASSERT_TRUE(r);
        ((*r)["code"] == 0 ? made : refused) += 1;
        if ((*r)["code"] != 0) EXPECT_EQ((*r)["code"], platform::realtime::limit_reached);
    }
    EXPECT_EQ(made, 3);
    EXPECT_EQ(refused, 3);
    // A player on another host still gets a room.
    LineClient honest(server_->port(), {.from = "127.0.0.2"});
    ASSERT_EQ(honest.login("HONEST", "k", "s"), 0);
    honest.send({{"op", "create"}, {"id", 2}, {"name", "r"}, {"max_users", 2}});
    EXPECT_EQ((*honest.wait_for("create"))["code"], 0);
}

TEST_F(RoomServerTest, ANulOrAnyByteAfterTheObjectMakesAMalformedLine) {
    start();
    LineClient a(server_->port());
    ASSERT_EQ(a.login("AAA111", "k", "s"), 0);
    const std::string ping = json{{"op", "ping"}, {"id", 3}}.dump();
    // The length 3 is needed to get the bytes after the NUL, where a plain C string would end.
    // Space and tab are legal JSON whitespace, yet they are refused here as well.
    for (const std::string& tail : {std::string(1, '\0'), std::string("\0{}", 3), std::string(" "), std::string("\t"),
                                    std::string("x"), std::string("{}")}) {
        ASSERT_TRUE(a.send_raw(ping + tail + "\n"));
        const auto r = a.read();
        ASSERT_TRUE(r);
        EXPECT_EQ((*r)["code"], platform::realtime::bad_request) << json(tail).dump();
        // No id can be taken from a malformed line, so the reply carries null.
        EXPECT_TRUE((*r)["id"].is_null());
    }
    // The connection still serves: a CR before the LF is no byte after the object.
    ASSERT_TRUE(a.send_raw(ping + "\r\n"));
    EXPECT_EQ((*a.read())["code"], 0);
}

TEST_F(RoomServerTest, TooManyConnectionsAreRefused) {
    standin::room::ServerOptions o;
    o.max_connections = 2;
    start(o);
    LineClient a(server_->port()), b(server_->port());
    // Reading the greeting on both connections makes sure the server has taken them and both slots
    // are in use before the third arrives.
    ASSERT_TRUE(a.read());
    ASSERT_TRUE(b.read());
    LineClient c(server_->port());
    EXPECT_TRUE(c.closed_by_server(5s));
}

const std::string kProgram = std::string(VEXMOOR_BUILD_DIR) + "/vexmoor-rooms";

TEST(RoomProgram, OptionsAndKeysFromTheSeed) {
    using standin::room::parse_options;
    // Ports end at 65535. An idle time of zero and an unknown option are refused too, while port 0
    // is accepted below.
    EXPECT_FALSE(parse_options({"--port", "70000"}).options);
    EXPECT_FALSE(parse_options({"--idle", "0"}).options);
    EXPECT_FALSE(parse_options({"--frobnicate"}).options);
    const auto ok = parse_options({"--port", "0", "--idle", "5", "--address", "127.0.0.2"});
    ASSERT_TRUE(ok.options);
    EXPECT_EQ(ok.options->server.idle, 5s);

    const fs::path dir = fs::path(::testing::TempDir()) / "room_keys";
    fs::create_directories(dir);
    // The temporary stream is destroyed at the end of the statement, which writes and closes the
    // file before read_keys opens it.
    std::ofstream(dir / "no_secret.json") << R"({"version": {"api": "k", "secret": ""}})";
    EXPECT_FALSE(standin::room::read_keys(dir / "no_secret.json").keys);
    EXPECT_FALSE(standin::room::read_keys(dir / "absent.json").keys);
    std::ofstream(dir / "seed.json") << R"({"version": {"api": "k1", "secret": "s1"}})";
    const auto keys = standin::room::read_keys(dir / "seed.json");
    ASSERT_TRUE(keys.keys);
    EXPECT_EQ(keys.keys->secret, "s1");
}

TEST(RoomProgram, ServesWithTheShippedSeedsKeysAndStopsOnTerm) {
    auto server = window_test::ChildProcess::start({kProgram, "--port", "0"}, {});
    ASSERT_TRUE(server);
    // This line comes first for two reasons: it gives the port the system chose, and it shows that
    // the server is ready for the login.
    const auto first = server->read_line(30s);
    ASSERT_TRUE(first);
    const std::string prefix = "listening on 127.0.0.1:";
    // rfind with position 0 tests only the start of the string, so this is a prefix check. What
    // follows the prefix is the port number.
    ASSERT_EQ(first->rfind(prefix, 0), 0u) << *first;
    const int port = std::stoi(first->substr(prefix.size()));
    const auto keys = standin::room::read_keys(std::string(VEXMOOR_BUILD_DIR) + "/seed/seed.json");
    ASSERT_TRUE(keys.keys);
    LineClient a(port);
    EXPECT_EQ(a.login("AAA111", keys.keys->key, keys.keys->secret), 0);
    ::kill(server->pid(), SIGTERM);
    // An exit code of 0 shows that the program handles the signal and ends by itself; the default
    // action of SIGTERM would kill it.
    EXPECT_EQ(server->wait_exit(10s), 0);
}

}  // namespace
}  // namespace standin_test
