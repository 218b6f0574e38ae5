// What one client may ask of the costly and guessable endpoints: password guesses at the data transfer
// back off per account and per address, new accounts are capped per address, password hashing turns
// requests away at once when its queue is full, and replay lookups are paced. Over real HTTP.
#include <atomic>
#include <thread>
#include <vector>

#include "app/S_d.hpp"
#include "tests/standin/server_fixture.hpp"

namespace standin_test {
namespace {

using namespace std::chrono_literals;

class ThrottleTest : public ServerFixture {
protected:
    void restart_with(const standin::EndpointLimits& limits, standin::ServerOptions options = {}) {
        stop_server();
        limits_ = limits;
        start_server(options);
    }
};

TEST_F(ThrottleTest, WrongPasswordsMakeTheAccountWaitLongerEachTime) {
    register_player("Qa3kT9", "moor42");
    ASSERT_EQ(upload("Qa3kT9", summary()).status, 200);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(move("Qa3kT9", "wrong" + std::to_string(i)).var("not_match"), "1") << i;
    // The fourth wrong guess starts a wait of 2 s, the fifth one of 4 s: even the right password waits.
    EXPECT_EQ(move("Qa3kT9", "wrong3").var("not_match"), "1");
    EXPECT_EQ(move("Qa3kT9", "moor42").status, 429);
    clock_seconds_ += 2;
    EXPECT_EQ(move("Qa3kT9", "wrong4").var("not_match"), "1");
    clock_seconds_ += 3;
    EXPECT_EQ(move("Qa3kT9", "moor42").status, 429);
    clock_seconds_ += 1;
    EXPECT_TRUE(move("Qa3kT9", "moor42").has("zenbu"));
    EXPECT_EQ(login_known("Qa3kT9").rows("player")[0]["trans"], 1);
}

TEST_F(ThrottleTest, OneAddressGuessingAtManyAccountsWaitsToo) {
    register_player("Qa3kT9", "moor42");
    ASSERT_EQ(upload("Qa3kT9", summary()).status, 200);
    // Ten misses spread over IDs that do not exist or do not match, none of them three times.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(move("Zz11" + std::to_string(11 + i), "pass1234").var("not_match"), "1");
    EXPECT_EQ(move("Zz1199", "pass1234").var("not_match"), "1");
    EXPECT_EQ(move("Qa3kT9", "moor42").status, 429);
    clock_seconds_ += 2;
    EXPECT_TRUE(move("Qa3kT9", "moor42").has("zenbu"));
}

TEST_F(ThrottleTest, NewAccountsAreCappedPerAddress) {
    standin::EndpointLimits limits;
    limits.registrations_per_hour = 3;
    restart_with(limits);
    for (const char* id : {"Ra1111", "Ra1112", "Ra1113"}) register_player(id);
    // A taken ID costs no hashing and counts for nothing.
    EXPECT_FALSE(login_new("Ra1111").has("player"));
    EXPECT_EQ(login_new("Ra1114").status, 429);
    EXPECT_EQ(counts().accounts, 3);
    clock_seconds_ += 1200;  // a third of an hour: one more
    register_player("Ra1114");
    EXPECT_EQ(login_new("Ra1115").status, 429);
}

TEST_F(ThrottleTest, HashingTurnsRequestsAwayInsteadOfQueueingThem) {
    standin::ServerOptions options;
    options.threads = 16;
    restart_with(limits_, options);
    // 32 clients register without pause: at most a few hash at once, a few wait, the rest hear 503 at once.
    std::atomic<bool> going{true};
    std::atomic<int> busy{0}, made{0};
    std::vector<std::thread> loops;
    for (int t = 0; t < 32; ++t)
        loops.emplace_back([&, t] {
            httplib::Client c("127.0.0.1", server_->port());
            c.set_read_timeout(30, 0);
            platform::SeededRandomSource r(t);
            for (int k = 0; going; ++k) {
                const std::string& a = app::S_d::random_str();
                const std::string id = std::string("H") + a[t] + a[k % 49] + a[(k / 49) % 49] + "KK";
                const std::string body = platform::encode_form(
                    {{"all", app::Base645::encrypts(id + " 0 -5 -5 pass1234 7", key(), marker(), r)}});
                auto res = c.Post("/login.php", body, "application/x-www-form-urlencoded");
                if (res && res->status == 503) {
                    ++busy;
                    std::this_thread::sleep_for(20ms);  // as a client would before it tries again
                }
                if (res && res->status == 200) ++made;
            }
        });
    // Hashing holds at most a few of the workers, so the others stay free for everyone else.
    std::this_thread::sleep_for(300ms);
    for (int k = 0; k < 10; ++k) {
        const auto t0 = std::chrono::steady_clock::now();
        EXPECT_EQ(post("/ranking.php", {}).status, 200);
        EXPECT_LT(std::chrono::steady_clock::now() - t0, 3s) << k;
    }
    going = false;
    for (auto& t : loops) t.join();
    EXPECT_GT(busy.load(), 0);
    EXPECT_GT(made.load(), 0);
    EXPECT_EQ(counts().accounts, made.load());
}

TEST_F(ThrottleTest, ReplayLookupsArePacedPerAddress) {
    standin::EndpointLimits limits;
    limits.replay_burst = 5;
    limits.replays_per_second = 1;
    restart_with(limits);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(post("/replay.php", {{"id", "rAbCd"}, {"type", "rate_battle"}}).status, 200);
    EXPECT_EQ(post("/replay.php", {{"id", "rAbCe"}, {"type", "rate_battle"}}).status, 429);
    clock_seconds_ += 1;
    EXPECT_EQ(post("/replay.php", {{"id", "rAbCe"}, {"type", "rate_battle"}}).status, 200);
}

}  // namespace
}  // namespace standin_test
