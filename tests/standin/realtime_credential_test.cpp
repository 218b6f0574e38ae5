// A player's own realtime credential, from the game server's login to the room server's connect, over real
// HTTP and real sockets: it connects that player and nobody else, and only until it expires; the two
// programs share the secret it is made with through a setting.
#include <signal.h>

#include <chrono>
#include <fstream>

#include "app/base645.hpp"
#include "app/codecs.hpp"
#include "standin/room_server/options.hpp"
#include "standin/room_server/server.hpp"
#include "standin/support/realtime_credential.hpp"
#include "tests/standin/line_client.hpp"
#include "tests/standin/server_fixture.hpp"
#include "tests/window/child_process.hpp"

namespace standin_test {
namespace {

using namespace std::chrono_literals;
namespace rt = platform::realtime;
using standin::support::player_realtime_credential;
using standin::support::RealtimeCredential;

// The test seed's realtime key and the secret only the two stand-ins hold.
const std::string kApi = "rt-key";
const std::string kShared = "rt-secret";

std::int64_t unix_now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

class RealtimeCredentialTest : public ServerFixture {
protected:
    void SetUp() override {
        // The room server tells expiry by the real clock: the game server's stands at the real time too.
        clock_seconds_ =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now() - test_now()).count();
        ServerFixture::SetUp();
        standin::room::ServerOptions o;
        o.port = 0;
        rooms_ = std::make_unique<standin::room::RoomServer>(kApi, kShared, o);
        ASSERT_TRUE(rooms_->start());
    }
    void TearDown() override {
        rooms_.reset();
        ServerFixture::TearDown();
    }
    // What a registration's login hands the new player, as the game reads it.
    RealtimeCredential registered(const std::string& id) {
        const Answer a = login_new(id);
        EXPECT_TRUE(a.has("player")) << id;
        tokens_[id] = a.var("token");  // for the known player's logins after it
        const json version = a.rows("version");
        if (version.size() != 1) return {};
        return {version[0]["api"].get<std::string>(), version[0]["secret"].get<std::string>()};
    }
    std::unique_ptr<standin::room::RoomServer> rooms_;
};

TEST_F(RealtimeCredentialTest, ALoginsCredentialConnectsItsPlayerAndNobodyElse) {
    const RealtimeCredential victim = registered("Vbt1mA"), attacker = registered("Att4kR");
    EXPECT_NE(victim.secret, kShared);
    EXPECT_NE(victim.secret, attacker.secret);
    EXPECT_EQ(victim.key.rfind(kApi + ".", 0), 0u) << victim.key;
    // A known player's login hands out the same kind of credential.
    const json again = login_known("Vbt1mA").rows("version");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_NE(again[0]["secret"], kShared);

    LineClient host(rooms_->port());
    ASSERT_EQ(host.login("Vbt1mA", victim.key, victim.secret), rt::ok);
    host.send({{"op", "create"}, {"id", 2}, {"name", "rateO1055OdesktopO1500OVbt1mAO1"}, {"max_users", 2}});
    const auto created = host.wait_for("create");
    ASSERT_TRUE(created);
    const std::string room = (*created)["room"];
    host.send({{"op", "join"}, {"id", 3}, {"room", room}});
    host.send({{"op", "subscribe"}, {"id", 4}, {"room", room}});
    ASSERT_EQ((*host.wait_for("subscribe"))["code"], rt::ok);

    // Under the victim's name, with everything the attacker holds: its own credential, the service's public
    // key, a later expiry it wrote itself.
    const std::string later = kApi + "." + std::to_string(unix_now() + 3600 * 24 * 30);
    for (const auto& [key, secret] : {std::pair{attacker.key, attacker.secret}, std::pair{kApi, attacker.secret},
                                      std::pair{later, attacker.secret}, std::pair{victim.key, attacker.secret}}) {
        LineClient impostor(rooms_->port());
        EXPECT_EQ(impostor.login("Vbt1mA", key, secret), rt::auth_failed) << key;
    }
    // The victim was never replaced: its connection serves on, and its room is there.
    host.send({{"op", "ping"}, {"id", 9}});
    const auto pong = host.read();
    ASSERT_TRUE(pong);
    EXPECT_EQ((*pong)["re"], "ping") << pong->dump();

    // As itself the attacker connects, finds the room and may not delete it.
    LineClient own(rooms_->port());
    ASSERT_EQ(own.login("Att4kR", attacker.key, attacker.secret), rt::ok);
    own.send({{"op", "delete"}, {"id", 2}, {"room", room}});
    EXPECT_EQ((*own.wait_for("delete"))["code"], rt::not_allowed);
    own.send({{"op", "search_users"}, {"id", 3}, {"min", 1}, {"max", 1}});
    EXPECT_EQ((*own.wait_for("search_users"))["rooms"].size(), 1u);
}

TEST_F(RealtimeCredentialTest, AnExpiredOrMalformedKeyIsRefused) {
    const auto made = [](std::int64_t expiry) { return player_realtime_credential(kApi, kShared, "Pl4yer", expiry); };
    const RealtimeCredential expired = made(unix_now() - 1), fresh = made(unix_now() + 60);
    const std::string secret = fresh.secret;
    for (const auto& [key, proof_secret] :
         {std::pair{expired.key, expired.secret}, std::pair{kApi + ".", secret}, std::pair{kApi + ".12x", secret},
          std::pair{kApi + ".-5", secret}, std::pair{"other." + fresh.key.substr(kApi.size() + 1), secret},
          std::pair{kApi + "x" + fresh.key.substr(kApi.size()), secret}}) {
        LineClient c(rooms_->port());
        EXPECT_EQ(c.login("Pl4yer", key, proof_secret), rt::auth_failed) << key;
    }
    LineClient c(rooms_->port());
    EXPECT_EQ(c.login("Pl4yer", fresh.key, fresh.secret), rt::ok);
}

// Both programs with the shared secret in a file of its own: the game server's login hands out a credential
// that the room server takes; the seed's secret, which the file replaced, no longer opens anything.
TEST(RealtimeSecretFile, BothProgramsTakeTheSharedSecretFromIt) {
    namespace fs = std::filesystem;
    std::string templ = (fs::path(::testing::TempDir()) / "realtime_secret_XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    const fs::path dir = templ;
    std::ofstream(dir / "secret") << "operator-secret\n";
    const std::vector<std::pair<std::string, std::string>> env = {{"XDG_CONFIG_HOME", (dir / "config").string()},
                                                                  {"XDG_DATA_HOME", (dir / "data").string()}};
    const std::string build = VEXMOOR_BUILD_DIR;
    auto start = [&](std::vector<std::string> args,
                     const std::string& prefix) -> std::pair<std::optional<window_test::ChildProcess>, int> {
        auto p = window_test::ChildProcess::start(args, env);
        if (!p) return {std::nullopt, 0};
        const auto first = p->read_line(30s);
        if (!first || first->rfind(prefix, 0) != 0) return {std::move(p), 0};
        return {std::move(p), std::stoi(first->substr(prefix.size()))};
    };
    const std::string file = (dir / "secret").string();
    auto [game, game_port] = start({build + "/vexmoor-server", "--port", "0", "--db", (dir / "db.sqlite").string(),
                                    "--realtime-secret-file", file},
                                   "listening on http://127.0.0.1:");
    auto [rooms, rooms_port] =
        start({build + "/vexmoor-rooms", "--port", "0", "--realtime-secret-file", file}, "listening on 127.0.0.1:");
    ASSERT_NE(game_port, 0);
    ASSERT_NE(rooms_port, 0);

    const standin::Scrambler scrambler = standin::configured_scrambler();
    platform::SeededRandomSource random(3);
    httplib::Client http("127.0.0.1", game_port);
    const std::string all =
        app::Base645::encrypts("F1reUk 0 -5 -5 pass1234 4711", scrambler.key, scrambler.marker, random);
    const auto res =
        http.Post("/login.php", platform::encode_form({{"all", all}}), "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    std::map<std::string, std::string> vars;
    for (const auto& [k, v] : platform::parse_urlencoded(res->body)) vars[k] = v;
    const app::ReplyTable version = app::network_data(vars, "version");
    ASSERT_TRUE(version.ok() && version.rows.size() == 1) << res->body;
    const std::string key = version.rows[0]["api"], secret = version.rows[0]["secret"];
    const auto expiry = standin::support::realtime_key_expiry(key, "vexmoor-local-realtime");
    ASSERT_TRUE(expiry) << key;
    EXPECT_EQ(secret,
              player_realtime_credential("vexmoor-local-realtime", "operator-secret", "F1reUk", *expiry).secret);

    LineClient player(rooms_port);
    EXPECT_EQ(player.login("F1reUk", key, secret), rt::ok);
    const auto seed = standin::room::read_keys(build + "/seed/seed.json");
    ASSERT_TRUE(seed.keys);
    LineClient old(rooms_port);
    EXPECT_EQ(old.login("F1reUk", seed.keys->key, seed.keys->secret), rt::auth_failed);

    // A file that is not there stops either program at its start.
    for (const std::string& program : {build + "/vexmoor-server", build + "/vexmoor-rooms"}) {
        auto refused = window_test::ChildProcess::start(
            {program, "--port", "0", "--realtime-secret-file", (dir / "absent").string()}, env, 1, true);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->wait_exit(10s), 2) << program;
    }
    for (auto* p : {&game, &rooms}) {
        ::kill((*p)->pid(), SIGTERM);
        EXPECT_EQ((*p)->wait_exit(10s), 0);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace standin_test
