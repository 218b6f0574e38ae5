// The battle's side of the CPU protocol: the set-up message, tagged requests, the replies the
// scene takes and those it drops or refuses, the developer mode's in-thread host, and a round trip
// through the real worker thread.
#include "flow_fixture.hpp"

#include "app/cpu_worker.hpp"
#include "platform/worker.hpp"

#include <chrono>
#include <thread>

namespace {

using battle::B_d;
using battle::Record;
using nlohmann::json;

// Runs CPU battles with the test holding both ends of the protocol: to_child_ carries what the
// scene sends and to_main_ carries the replies. Apart from the round trip, no test starts a
// worker, so a test reads each request itself and writes the answer by hand. The channels sit in
// S_d before a battle is made, because making one already sends the set-up message.
class CpuHostTest : public battle_test::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        to_child_ = std::make_shared<platform::Channel>();
        to_main_ = std::make_shared<platform::Channel>();
        app::S_d::set_toChild(to_child_);
        app::S_d::set_toMain(to_main_);
        app::S_d::set_for_trace({});
    }
    void TearDown() override {
        // The worker goes first, while the battle and both channels it was built on still exist.
        worker_.reset();
        FlowTest::TearDown();
        // S_d is static and outlives the test, so the channels and the debug flag are put back
        // here for whichever test runs next.
        app::S_d::set_toChild(nullptr);
        app::S_d::set_toMain(nullptr);
        app::S_d::set_debug(false);
    }

    // A CPU battle with the scene's own CPU host, opened into the local seat's first turn.
    battle::Battle& open() {
        auto& b = make();
        b.marigan_draw_card();
        EXPECT_TRUE(run_until([] { return B_d_open(); }));
        // Deciding without any exchange keeps the dealt hand and leads straight into the local
        // seat's first turn.
        b.marigan_decide();
        EXPECT_TRUE(run_until([] { return local_ready(); }));
        return b;
    }

    // The next message the scene sent the worker, skipping none.
    std::optional<json> sent() { return to_child_->try_receive(); }

    // Ends the local turn and waits for the CPU's action request.
    json cpu_turn_request() {
        local(battle::turn_end_record());
        std::optional<json> m;
        // Each poll stores the message and tests it at once, so the first one found is returned. A
        // caller must have taken the set-up message before, or it would be mistaken for the
        // request.
        EXPECT_TRUE(run_until([&] { return (m = sent()).has_value(); }, 600));
        return m.value_or(json());
    }

    // Hands a reply to the scene as the worker's channel would, between frames.
    void reply(const json& message) {
        // Sending alone only places the message in the channel; draining the queue makes the scene
        // handle it before the caller's next check.
        to_main_->send(message);
        shell_.queue.drain();
    }

    static bool traced(const std::string& text) {
        // Searches the whole trace since it was last emptied, so a loop that expects a fresh line
        // has to clear the trace after each pass.
        for (const auto& line : app::S_d::for_trace())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::shared_ptr<platform::Channel> to_child_, to_main_;
    std::unique_ptr<platform::Worker> worker_;
};

TEST_F(CpuHostTest, TheSetUpMessageComesFirstWithTheBattlesNumber) {
    auto& b = make();
    auto setup = sent();
    ASSERT_TRUE(setup);
    ASSERT_EQ(setup->size(), 6u);
    // The first element tells the kinds of message apart: 0 here, 1 for an action request and 2
    // for a target request in the tests below.
    EXPECT_EQ((*setup)[0], 0);
    EXPECT_EQ((*setup)[1], 1);
    EXPECT_EQ((*setup)[2], B_d::gem(1));
    EXPECT_EQ((*setup)[3].size(), app::S_d::skill_data().size());
    EXPECT_EQ((*setup)[4].size(), app::S_d::card_data().size());
    EXPECT_EQ(b.cpu_seat(), 1);
    const auto first = (*setup)[5];
    b.dispose();
    make();
    // The next message must already be the second battle's set-up, so this also shows that
    // disposing the first battle sent nothing.
    EXPECT_GT(sent().value()[5], first) << "every battle gets a new number";
}

TEST_F(CpuHostTest, OnlyTheReplyToTheWaitingRequestRuns) {
    auto& b = open();
    sent();  // the set-up
    const json request = cpu_turn_request();
    ASSERT_EQ(request.size(), 9u);
    EXPECT_EQ(request[0], 1);
    // The tag is a pair, battle number then request number, and a reply must bring it back
    // unchanged as its sixth element.
    const json tag = request[8];
    EXPECT_TRUE(b.cpu_waiting());
    const std::size_t logged = B_d::phase().size();

    // These replies hold a valid turn end, so the tag alone decides. The second and third each
    // lower one half of the pair by 1, which shows that both halves are compared.
    reply(json::array({2, 0, 0, 0, 0}));
    reply(json::array({2, 0, 0, 0, 0, json::array({tag[0], tag[1].get<int>() - 1})}));
    reply(json::array({2, 0, 0, 0, 0, json::array({tag[0].get<int>() - 1, tag[1]})}));
    EXPECT_EQ(B_d::phase().size(), logged) << "untagged, earlier request, earlier battle";
    EXPECT_TRUE(traced("CPU reply dropped"));

    // An element after the tag is a note for the trace and does not become part of the record.
    reply(json::array({2, 0, 0, 0, 0, tag, "CPU: a note"}));
    EXPECT_EQ(B_d::phase().size(), logged + 1);
    EXPECT_TRUE(traced("CPU: a note"));
    EXPECT_FALSE(b.cpu_waiting());
    reply(json::array({2, 0, 0, 0, 0, tag}));
    EXPECT_EQ(B_d::phase().size(), logged + 1) << "a second answer to the same request";
    EXPECT_TRUE(run_until([] { return local_ready(); }, 600));
}

TEST_F(CpuHostTest, AReplyThatIsNoAnswerBecomesTheTimeLimitsRecord) {
    open();
    sent();
    // The four replies carry the right tag and so get past that check; it is the record that
    // fails. The second, for one, has a text where a number belongs.
    for (const json& bad : {json::parse("[6, 1, 0, 0, 0]"), json::parse("[1, 1, \"x\", 0, 2]"),
                            json::parse("[1, 7, 3, 0, 2]"), json::parse("[8, 1, 0, 0, 0]")}) {
        const json request = cpu_turn_request();
        const std::size_t logged = B_d::phase().size();
        json r = bad;
        r.push_back(request[8]);
        reply(r);
        ASSERT_EQ(B_d::phase().size(), logged + 1) << bad;
        // The refused answer is replaced by a turn end, so the CPU's turn finishes and the next
        // pass can ask for a new request.
        EXPECT_EQ(B_d::phase().back(), std::optional<Record>(battle::turn_end_record())) << bad;
        EXPECT_TRUE(traced("CPU reply refused")) << bad;
        ASSERT_TRUE(run_until([] { return local_ready(); }, 600));
        // Without this the next pass would find the line of this one and prove nothing.
        app::S_d::set_for_trace({});
    }
}

TEST_F(CpuHostTest, ARequestWhileAnotherWaitsIsRefused) {
    auto& b = open();
    sent();
    // This request stays unanswered on purpose, so the battle is still waiting when the second one
    // is tried.
    cpu_turn_request();
    b.ai_select();
    EXPECT_FALSE(sent()) << "nothing more was sent";
    EXPECT_TRUE(traced("CPU target request refused"));
}

TEST_F(CpuHostTest, ATargetRequestWithoutAnswerKeepsTheEnginesOwnTarget) {
    auto& b = open();
    sent();
    auto args = battle::make_args({1, 0, 0, 2});
    // The work record shares args with the test, so what the reply does to the pending target can
    // be read from args afterwards.
    B_d::mut_stock().push_front(battle::WorkRecord{20, 1, false, args, 2});
    engine_waits(battle::RecordKind::effect_target, 1);
    b.ai_select();
    auto request = sent();
    ASSERT_TRUE(request);
    EXPECT_EQ((*request)[0], 2);
    EXPECT_EQ((*request)[8], json::array({20, 0}));
    ASSERT_TRUE(b.record_allowed(battle::effect_target_record(1, -1, 0))) << "seat -1: keep";
    // The tag is at index 9 here, not 8, because a target request has the pair of ability and
    // source place before it.
    reply(json::array({9, 1, 0, 0, 0, (*request)[9]}));
    EXPECT_EQ(B_d::phase().back(), std::optional<Record>(battle::effect_target_record(1, -1, 0)));
    EXPECT_EQ((*args)[2], 0);
    EXPECT_EQ((*args)[3], 2) << "the engine's target stands";
}

TEST_F(CpuHostTest, TheCpusFormOfAForceWithoutTargetPassesTheRecordCheck) {
    auto& b = open();
    const int force = battle::Battle::force_ability(0);
    B_d::set_gem_cost(0, 1);
    // Check 0 with no places means that the Force needs no target.
    engine_->answers[force] = battle::CheckAnswer{{}, 0};
    // Two ways of writing "no target" pass: 0, -1, -1 and 3, 0, -1. Changing one number of the
    // second, to 3, 1, -1 or 3, 0, 2, is refused.
    EXPECT_TRUE(b.record_allowed(battle::force_record(0, 0, -1, -1)));
    EXPECT_TRUE(b.record_allowed(battle::force_record(0, 3, 0, -1))) << "the CPU's amethyst";
    EXPECT_FALSE(b.record_allowed(battle::force_record(0, 3, 1, -1)));
    EXPECT_FALSE(b.record_allowed(battle::force_record(0, 3, 0, 2)));
}

TEST_F(CpuHostTest, TheDeveloperModesHostAnswersInTheDisplayThread) {
    // Must be set before open(), since the set-up message would otherwise go out while the battle
    // is made.
    app::S_d::set_debug(true);
    auto& b = open();
    EXPECT_FALSE(sent()) << "nothing goes to the worker";
    local(battle::turn_end_record());
    EXPECT_TRUE(run_until([] { return B_d::now_turn() == 2 && local_ready(); }, 3000));
    // Every CPU record of the turn was answered inside its request, and each one ran.
    bool cpu_acted = false;
    // Entries 0 and 1 are the mulligan lists and entry 2 is the local turn end, so the CPU's
    // records start at 3. Element 1 of a record is its seat.
    for (std::size_t i = 3; i < B_d::phase().size(); ++i) cpu_acted = cpu_acted || (*B_d::phase()[i])[1] == 1;
    EXPECT_TRUE(cpu_acted);
    EXPECT_EQ(B_d::phase().back(), std::optional<Record>(battle::turn_end_record()));
    EXPECT_FALSE(b.cpu_waiting());
    EXPECT_EQ(b.refused_records(), 0);
    EXPECT_FALSE(sent());
}

TEST_F(CpuHostTest, ARoundTripThroughTheWorkerThread) {
    // From here on the worker reads to_child_, so this test must not call sent(), which would take
    // messages away from it.
    worker_ = std::make_unique<platform::Worker>(to_child_, to_main_, app::cpu_worker_body());
    ASSERT_TRUE(worker_->start());
    auto& b = open();
    for (int turn = 1; turn <= 3 && !B_d::end(); ++turn) {
        local(battle::turn_end_record());
        // The replies arrive on the main queue between frames; the fixture's hub drains it. While a
        // request waits, the test waits in real time for the worker (no frames pass meanwhile).
        ASSERT_TRUE(run_until(
            [&] {
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                shell_.queue.drain();
                while (b.cpu_waiting() && std::chrono::steady_clock::now() < deadline) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    shell_.queue.drain();
                }
                // Turns count from 0 and alternate between the seats, so after the local seat's
                // first turn end and the CPU's reply the number is 2, then 4, then 6.
                return B_d::end() || (B_d::now_turn() == 2 * turn && local_ready());
            },
            6000))
            << "turn " << turn;
    }
    EXPECT_FALSE(b.cpu_waiting());
    EXPECT_EQ(b.refused_records(), 0);
    EXPECT_FALSE(traced("refused"));
    EXPECT_FALSE(traced("dropped"));
    int cpu_records = 0;
    for (std::size_t i = 2; i < B_d::phase().size(); ++i) cpu_records += (*B_d::phase()[i])[1] == 1;
    EXPECT_GE(cpu_records, 1);
}

}  // namespace
