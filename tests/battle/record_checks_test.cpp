// What may run while the engine waits for a choice, who may answer it, that a record of this
// client is checked before the peer sees it, and where a broken peer's battle stops.
#include "flow_fixture.hpp"

#include "battle/battle_upload.hpp"

namespace {

using battle::B_d;
using battle::Record;
using battle::RecordKind;
using nlohmann::json;

class RecordChecksTest : public battle_test::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        first_save();
        app::S_d::set_domain("");
    }
    // An online battle on the peer's turn, with the engine waiting for the peer's hand choice.
    void peer_choosing() {
        start_local_turn(true);
        local(battle::turn_end_record());
        ASSERT_TRUE(run_until([] { return B_d::taiki(); }, 300));
        B_d::mut_stock().push_front(battle::WorkRecord{8, 1, false, battle::make_args({1, -2, 0, 0}), 1});
        engine_waits(RecordKind::hand_choice, 1);
    }
    int peer_card() const { return B_d::hand_A[1].front()->total_card_number; }
};

TEST_F(RecordChecksTest, WhileAChoiceIsOpenOnlyItsAnswerMayRun) {
    peer_choosing();
    auto& b = *battle_;
    const int id = peer_card();
    struct Case {
        const char* what;
        Record record;
        bool allowed;
    };
    const Case cases[] = {
        {"its answer", battle::hand_choice_record(1, id), true},
        {"its answer by the time limit", battle::hand_choice_record(1, -1), true},
        {"a summon", battle::summon_record(1, id, 0), false},
        {"a turn end", battle::turn_end_record(), false},
        {"an effect target in a hand choice", battle::effect_target_record(0, 0, 1), false},
    };
    for (const auto& c : cases) EXPECT_EQ(b.record_allowed(c.record), c.allowed) << c.what;
    engine_->waiting = battle::OpenChoice{RecordKind::effect_target, 1};
    EXPECT_TRUE(b.record_allowed(battle::effect_target_record(0, 0, 1)));
    EXPECT_FALSE(b.record_allowed(battle::hand_choice_record(1, id))) << "a hand card in a target choice";
    engine_->waiting.reset();
    EXPECT_FALSE(b.record_allowed(battle::effect_target_record(0, 0, 1))) << "no choice is open";
}

TEST_F(RecordChecksTest, APeersActionDuringItsOpenChoiceEndsTheBattleAndChangesNothing) {
    peer_choosing();
    const auto hand = B_d::hand_A[1].size();
    const auto stock = B_d::stock().size();
    peer(battle::summon_record(1, peer_card(), 0));
    EXPECT_TRUE(B_d::end());
    EXPECT_EQ(engine_->loser, 1);
    EXPECT_EQ(B_d::hand_A[1].size(), hand);
    EXPECT_EQ(B_d::stock().size(), stock) << "the waiting ability was not touched";
    EXPECT_EQ(std::count(engine_->calls.begin(), engine_->calls.end(), "play 6"), 0);
}

TEST_F(RecordChecksTest, OnlyTheChooserAnswersAChoice) {
    peer_choosing();
    // This client answering the peer's choice (a stray local record) is refused before it is sent.
    const auto sent = shell_.sent.size();
    local(battle::hand_choice_record(1, peer_card()));
    for (std::size_t i = sent; i < shell_.sent.size(); ++i)
        EXPECT_NE(shell_.sent[i], std::optional<Record>(battle::hand_choice_record(1, peer_card())));
    EXPECT_FALSE(B_d::end());
}

TEST_F(RecordChecksTest, ALocalRecordIsCheckedBeforeItIsSent) {
    start_local_turn(true);
    const auto sent = shell_.sent.size();
    local(battle::summon_record(0, 999, 0));  // no such card
    ASSERT_EQ(shell_.sent.size(), sent + 1);
    EXPECT_EQ(shell_.sent.back(), std::optional<Record>(battle::turn_end_record()))
        << "the peer gets what ran in its place";
    EXPECT_EQ(B_d::phase().back(), std::optional<Record>(battle::turn_end_record()));
}

TEST_F(RecordChecksTest, ABrokenPeersBattleStopsAfterTheRecordsThatRan) {
    start_local_turn(true);
    local(battle::turn_end_record());
    ASSERT_TRUE(run_until([] { return B_d::taiki(); }, 300));
    const std::size_t stopped = B_d::phase().size();
    B_d::set_taiki(false);
    B_d::mut_phase().push_back(battle::summon_record(1, 999, 0));
    B_d::mut_phase().push_back(battle::turn_end_record());  // already in the log behind it
    battle_->execute_message();
    ASSERT_TRUE(B_d::end());
    ASSERT_EQ(B_d::phase().size(), stopped + 1);
    EXPECT_EQ(B_d::phase().back(), std::optional<Record>(battle::disconnect_loss_record(1)));
    // The battle ended before the record went in: the upload holds neither it nor what never ran.
    ASSERT_TRUE(battle_->battle_post());
    std::string phase;
    for (const auto& [k, v] : *battle_->battle_post())
        if (k == "phase") phase = v;
    const json log = json::parse(phase);
    EXPECT_EQ(log.size(), stopped) << log.dump();
    EXPECT_EQ(log.back(), json::array({2, 0, 0, 0, 0}));
}

}  // namespace
