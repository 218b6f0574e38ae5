// Two game processes play a whole rated match through the real room server on loopback, the CPU
// answering for each one's own seat: plainly, through a relay that loses and repeats battle messages,
// and with one side's connection cut for 10 s in the middle. Both sides must end the same battle:
// the same rule digest, the same log, the same loser, each with the other seat and the same seed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "standin/room_server/server.hpp"
#include "tests/shell/online_relay.hpp"
#include "tests/window/child_process.hpp"

namespace shell_test {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using window_test::ChildProcess;

const std::string kPeer = std::string(VEXMOOR_BUILD_DIR) + "/online_peer";

struct Peer {
    std::optional<ChildProcess> process;
    std::vector<std::string> lines;
    std::optional<json> result;
    std::optional<int> exit_code;
    bool has(const std::string& line) const {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
};

class OnlineMatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        standin::room::ServerOptions o;
        o.port = 0;
        server_ = std::make_unique<standin::room::RoomServer>("test-key", "test-secret", o);
        ASSERT_TRUE(server_->start());
    }
    void TearDown() override { server_.reset(); }

    Peer start(const std::string& id, int port, int deck_seed, std::optional<int> probe = std::nullopt) {
        Peer p;
        std::vector<std::string> args = {kPeer,
                                         "--realtime",
                                         "127.0.0.1:" + std::to_string(port),
                                         "--id",
                                         id,
                                         "--name",
                                         id.substr(0, 5),
                                         "--deck-seed",
                                         std::to_string(deck_seed),
                                         "--random-seed",
                                         std::to_string(deck_seed * 7 + 1),
                                         "--limit",
                                         "400"};
        if (probe) {
            args.push_back("--probe");
            args.push_back("127.0.0.1:" + std::to_string(*probe));
        }
        std::vector<std::pair<std::string, std::string>> env = {{"VEXMOOR_REALTIME_KEY", "test-key"},
                                                                {"VEXMOOR_REALTIME_SECRET", "test-secret"}};
        // VEXMOOR_TRACE=1 on the test shows the processes' traces as they go.
        if (std::getenv("VEXMOOR_TRACE")) env.emplace_back("VEXMOOR_TRACE", "1");
        p.process = ChildProcess::start(args, env, 1, false);
        EXPECT_TRUE(p.process);
        return p;
    }

    // Reads both until each has printed its result or ended; on_line sees every line as it comes.
    void play(Peer& a, Peer& b, const std::function<void(Peer&, const std::string&)>& on_line = nullptr) {
        const auto until = std::chrono::steady_clock::now() + 420s;
        while (std::chrono::steady_clock::now() < until && (!done(a) || !done(b))) {
            for (Peer* p : {&a, &b}) {
                if (done(*p)) continue;
                auto line = p->process->read_line(50ms);
                if (!line) {
                    if (auto code = p->process->wait_exit(0ms)) p->exit_code = code;
                    continue;
                }
                p->lines.push_back(*line);
                if (line->rfind("RESULT ", 0) == 0) p->result = json::parse(line->substr(7));
                if (on_line) on_line(*p, *line);
            }
        }
        for (Peer* p : {&a, &b}) {
            if (!p->exit_code) p->exit_code = p->process->wait_exit(20s);
            EXPECT_EQ(p->exit_code, 0);
        }
        if (::testing::Test::HasFailure() || !a.result || !b.result)
            for (Peer* p : {&a, &b}) {
                std::string all;
                for (const auto& l : p->lines) all += l + "\n";
                ADD_FAILURE() << "the output of one process:\n" << all;
            }
    }
    static bool done(const Peer& p) { return p.result.has_value() || p.exit_code.has_value(); }

    static void same_battle(const Peer& a, const Peer& b) {
        ASSERT_TRUE(a.result) << "no result from the first process";
        ASSERT_TRUE(b.result) << "no result from the second process";
        const json& x = *a.result;
        const json& y = *b.result;
        EXPECT_EQ(x["digest"], y["digest"]);
        EXPECT_EQ(x["log"], y["log"]);
        EXPECT_EQ(x["losing"], y["losing"]);
        EXPECT_EQ(x["seed"], y["seed"]);
        EXPECT_EQ(x["player"].get<int>() + y["player"].get<int>(), 1);
        EXPECT_GE(x["losing"].get<int>(), -1);
        EXPECT_GT(x["turns"].get<int>(), 2);
        // Equal ratings stake 16 each at the start of a rated match; the winner takes both stakes, a draw
        // gives each its own back.
        const int losing = x["losing"].get<int>();
        for (const json* r : {&x, &y}) {
            const int seat = (*r)["player"].get<int>();
            const int expected = losing == seat ? 1500 - 16 : losing == 1 - seat ? 1500 + 16 : 1500;
            EXPECT_EQ((*r)["rate"], expected) << "seat " << seat << ", losing seat " << losing;
        }
    }

    std::unique_ptr<standin::room::RoomServer> server_;
};

TEST_F(OnlineMatchTest, TwoProcessesPlayARatedMatchToTheSameEnd) {
    Peer a = start("AAA111", server_->port(), 3);
    Peer b = start("BBB222", server_->port(), 4);
    play(a, b);
    same_battle(a, b);
    ASSERT_TRUE(a.result);
    EXPECT_EQ((*a.result)["finish"], "normal");
}

TEST_F(OnlineMatchTest, ALossyRelayLosesAndRepeatsBattleMessages) {
    Relay::Loss loss;
    loss.on = true;
    loss.seed = 11;
    Relay relay(server_->port(), loss);
    Peer a = start("AAA111", relay.port(), 5);
    Peer b = start("BBB222", server_->port(), 6);
    play(a, b);
    same_battle(a, b);
    EXPECT_GT(relay.dropped(), 10);
    EXPECT_GT(relay.duplicated(), 3);
}

TEST_F(OnlineMatchTest, ACutOfTenSecondsInTheMiddleIsReconnected) {
    Relay relay(server_->port(), {});
    // The cut side's network monitor probes the relay too: the cut is a lost network.
    Peer a = start("AAA111", relay.port(), 7, relay.port());
    Peer b = start("BBB222", server_->port(), 8);
    bool cut = false;
    play(a, b, [&](Peer& p, const std::string& line) {
        if (!cut && &p == &a && line == "TURN 4") {
            cut = true;
            relay.cut(10s);
        }
    });
    ASSERT_TRUE(cut);
    same_battle(a, b);
    ASSERT_TRUE(a.result);
    // Nobody won by the other's absence: the battle went on to its normal end.
    EXPECT_EQ((*a.result)["finish"], "normal");
    EXPECT_TRUE(a.has("NET lost"));
    EXPECT_TRUE(a.has("NET back"));
}

}  // namespace
}  // namespace shell_test
