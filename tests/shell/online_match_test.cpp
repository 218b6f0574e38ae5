// Two game processes play a whole rated match through the real room server on loopback, the CPU
// answering for each one's own seat: plainly, through a relay that loses and repeats battle messages,
// and with one side's connection cut for 10 s in the middle. Both sides must end the same battle:
// the same rule digest, the same log, the same loser, each with the other seat and the same seed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "standin/room_server/server.hpp"
#include "tests/support/online_match.hpp"
#include "tests/support/online_relay.hpp"

namespace shell_test {
namespace {

using namespace std::chrono_literals;
using online_support::PeerRun;
using online_support::Relay;

class OnlineMatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        standin::room::ServerOptions o;
        o.port = 0;
        server_ = std::make_unique<standin::room::RoomServer>(online_support::k_realtime_key,
                                                              online_support::k_realtime_secret, o);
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

}  // namespace
}  // namespace shell_test
