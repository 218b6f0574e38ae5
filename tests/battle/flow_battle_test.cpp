// Whole battles on records: the local seat by calls, the CPU seat from a script, from the first
// hand to a defeat, with the turn machine, the executor and the appliers running for real.
#include "flow_fixture.hpp"

#include "battle/motion.hpp"

namespace {

using battle::B_d;
using battle::Record;
using battle_test::FlowTest;

class BattleRunTest : public FlowTest {
protected:
    // The plain player: summon what it can, then attack the enemy player with every monster.
    Record decide(int seat) {
        for (const auto& card : B_d::hand_A[std::size_t(seat)])
            for (int cell = 0; cell < 3; ++cell) {
                Record r = battle::summon_record(seat, card->total_card_number, cell);
                if (battle_->record_allowed(r)) return r;
            }
        for (int cell = 0; cell < 3; ++cell) {
            Record r = battle::attack_record(seat, cell, battle::k_hero_place);
            if (battle_->record_allowed(r)) return r;
        }
        return battle::turn_end_record();
    }

    // The record list and the digest after each record, to the battle's end.
    std::pair<battle::Log, std::vector<std::string>> run_battle() {
        auto& b = make();
        b.cpu_request = [this](bool) {
            battle::after(0, [this] {
                auto r = decide(1 - B_d::player());
                battle_->toMain_channelMessageHandler(battle_->cpu_reply(r));
            });
        };
        b.load_ready_2();
        EXPECT_TRUE(run_until([] { return B_d::marigan_rest() > 0 && !app::S_d::exe(); }));
        EXPECT_EQ(B_d::hand_A[0].size(), 4u);
        b.marigan_decide();
        std::vector<std::string> digests;
        int seen = B_d::now_phase();
        for (int step = 0; step < 4000 && !B_d::end(); ++step) {
            frames(1);
            if (B_d::now_phase() != seen) {
                seen = B_d::now_phase();
                digests.push_back(digest());
            }
            if (local_ready() && B_d::phase().size() == std::size_t(B_d::now_phase())) {
                if (B_d::selecting_exe())
                    local(battle::hand_choice_record(0, B_d::hand_A[0].back()->total_card_number));
                else
                    local(decide(0));
            }
        }
        digests.push_back(digest());
        return {B_d::phase(), digests};
    }
};

TEST_F(BattleRunTest, AScriptedBattleRunsToADefeatAndRepeatsRecordForRecord) {
    ASSERT_GE(cheap_monsters().size(), 3u);
    auto first = run_battle();
    ASSERT_TRUE(B_d::end());
    EXPECT_NE(engine_->loser, -2);
    const auto loser = engine_->loser;
    EXPECT_FALSE(battle_->each_frame_running());
    // Records 0 and 1 are the mulligan lists, both empty in a CPU battle without exchanges.
    ASSERT_GE(first.first.size(), 10u);
    EXPECT_EQ(first.first[0], std::optional<Record>(Record{}));
    EXPECT_EQ(first.first[1], std::optional<Record>(Record{}));
    // Both seats summoned and attacked on the way.
    int summons[2] = {0, 0}, attacks = 0;
    for (std::size_t i = 2; i < first.first.size(); ++i) {
        const auto& r = *first.first[i];
        if (r[0] == battle::RecordKind::summon) ++summons[r[1]];
        if (r[0] == battle::RecordKind::attack) ++attacks;
    }
    EXPECT_GT(summons[0], 2);
    EXPECT_GT(summons[1], 2);
    EXPECT_GT(attacks, 10);

    TearDown();
    SetUp();
    auto second = run_battle();
    EXPECT_EQ(engine_->loser, loser);
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
}

TEST_F(BattleRunTest, FirstTurnIsSeatZerosWithoutADrawAndSeatOneDrawsAtItsFirst) {
    auto& b = make();
    int requests = 0;
    b.cpu_request = [&requests](bool target) { requests += target ? 100 : 1; };
    b.load_ready_2();
    ASSERT_TRUE(run_until([] { return B_d::marigan_rest() > 0 && !app::S_d::exe(); }));
    b.marigan_decide();
    ASSERT_TRUE(run_until([] { return local_ready(); }));
    EXPECT_EQ(B_d::now_turn(), 0);
    EXPECT_EQ(B_d::hand_A[0].size(), 4u);
    EXPECT_EQ(B_d::mana_max(0), 1);
    // Ids after the agreement: seat 0 holds 1 to 4, seat 1 holds 5 to 8.
    for (int s = 0; s < 2; ++s) {
        std::vector<int> ids;
        for (const auto& c : B_d::hand_A[std::size_t(s)]) ids.push_back(c->total_card_number);
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, (s == 0 ? std::vector<int>{1, 2, 3, 4} : std::vector<int>{5, 6, 7, 8}));
    }
    local(battle::turn_end_record());
    ASSERT_TRUE(run_until([] { return B_d::now_turn() == 1 && B_d::hand_A[1].size() == 5; }, 300));
    EXPECT_EQ(B_d::hand_A[1].back()->total_card_number, 9);
    // After a draw the CPU is asked half a second later than usual.
    frames(20);
    EXPECT_EQ(requests, 0);
    ASSERT_TRUE(run_until([&requests] { return requests == 1; }, 20));
}

}  // namespace
