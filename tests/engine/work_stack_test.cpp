// The work stack: what next_play takes, drops and rewrites, the merge of the trigger buffers, the
// engine's own steps and the continuation loop.
#include "engine_fixture.hpp"

namespace engine_test {
namespace {

using battle::make_args;
using battle::WorkRecord;
using engine::record;
using engine::trigger_record;
using std::nullopt;

constexpr int N = -99;  // a null argument as Ran shows it

class WorkStackTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Skill 300 answers nothing by itself; its ability 1300 has no case, so it only shows in the
        // run order. Card 1 is a plain 1/3, card 2 carries 300.
        use_tables({{1, card_row("monster", 1, 0, {}, 1, 3)}, {2, card_row("monster", 1, 0, {300}, 1, 3)}},
                   {{300, {1300, 0}}, {301, {1301, 6}}, {302, {1302, 0}}});
    }

    battle::Monster_spritePtr holder(int seat, int cell) { return put_monster(2, seat, cell); }
};

TEST_F(WorkStackTest, TriggerOfALivePieceRunsFromWhereItStandsNow) {
    auto m = holder(0, 0);
    engine::Ability::push(
        trigger_record(1300, 0, make_args({0, 0, nullopt, nullopt, 300}), m->total_field_number, 300));
    // The piece changed sides before its turn on the stack: it fires for its new owner, from its new cell.
    B_d::field_A[0][0] = nullptr;
    B_d::field_A[1][2] = m;
    m->player = 1;
    ASSERT_TRUE(run_stack());
    ASSERT_EQ(ran_.size(), 1u);
    EXPECT_EQ(ran_[0], (Ran{1300, 1, 0, {1, 2, N, N, 300}}));
}

TEST_F(WorkStackTest, TriggersOfGonePiecesAndSkillsAreDropped) {
    auto dies = holder(0, 0);
    auto forgets = holder(0, 1);
    auto target = put_monster(1, 1, 0);
    auto survivor = holder(1, 1);
    const int gone_target = 999;
    engine::Ability::push(
        trigger_record(1300, 0, make_args({0, 0, nullopt, nullopt, 300}), dies->total_field_number, 300));
    engine::Ability::push(
        trigger_record(1300, 0, make_args({0, 1, nullopt, nullopt, 300}), forgets->total_field_number, 300));
    engine::Ability::push(trigger_record(1300, 1, make_args({1, 1, nullopt, nullopt, 300}),
                                         survivor->total_field_number, 300, gone_target));
    engine::Ability::push(trigger_record(1300, 1, make_args({1, 1, nullopt, nullopt, 300}),
                                         survivor->total_field_number, 300, target->total_field_number));
    B_d::field_A[0][0] = nullptr;
    forgets->skill.clear();  // a granted skill that an aura no longer gives: alive, but without it
    ASSERT_TRUE(run_stack());
    // Only the record whose source and target still stand runs, with the target's place written in.
    ASSERT_EQ(ran_.size(), 1u);
    EXPECT_EQ(ran_[0], (Ran{1300, 1, 0, {1, 1, 1, 0, 300}}));
    EXPECT_EQ(scene_.idle, 1);
}

TEST_F(WorkStackTest, HandCardRecordsNeedTheirCard) {
    auto card = put_hand(1, 0);
    auto bound = [](int id) {
        WorkRecord r = record(1300, 0, make_args({0, 0, nullopt, nullopt}), 0);
        r.hand_card = id;
        return r;
    };
    engine::Ability::push(bound(card->total_card_number + 50));
    engine::Ability::push(bound(card->total_card_number));
    ASSERT_TRUE(run_stack());
    ASSERT_EQ(ran_.size(), 1u);
    EXPECT_EQ(ran_[0].args[1], card->total_card_number);
}

TEST_F(WorkStackTest, MergePutsFirstBufferThenSecondThenOlderWork) {
    engine::Ability::push(record(1305, 0, nullptr));
    ability_->stock_1st = {record(1301, 0, nullptr), record(1302, 0, nullptr)};
    ability_->stock_2nd = {record(1303, 0, nullptr), record(1304, 0, nullptr)};
    ability_->merge_stock();
    EXPECT_EQ(stock_ids(), (std::vector<int>{1301, 1302, 1303, 1304, 1305}));
    EXPECT_TRUE(ability_->stock_1st.empty());
    EXPECT_TRUE(ability_->stock_2nd.empty());
}

TEST_F(WorkStackTest, RecomputeAndDrawRecordsRunAsStepZeroWhateverTheirStep) {
    B_d::mut_deck()[0] = {1, 1, 1};
    engine::Ability::push(record(1, 0, make_args({0, 1, 0, 0}), 3));
    engine::Ability::push(record(-1, 0, make_args({0, 1, 0, 0}), 4));
    ASSERT_TRUE(run_stack());
    EXPECT_EQ(B_d::hand_A[0].size(), 1u);
    EXPECT_EQ(B_d::deck(0).size(), 2u);
}

TEST_F(WorkStackTest, AnAbilityWithoutACaseContinuesTheStack) {
    engine::Ability::push(record(-1, 0, nullptr));
    engine::Ability::push(record(777, 0, make_args({0, 0, 0, 0}), 2));
    ASSERT_TRUE(run_stack());
    EXPECT_EQ(ran_ids(), (std::vector<int>{777, -1}));
}

TEST_F(WorkStackTest, AStackRecordIsNeverACheckQuestion) {
    WorkRecord r = record(-1, 0, nullptr);
    r.check = true;
    engine::Ability::push(r);
    EXPECT_TRUE(run_stack());
}

TEST_F(WorkStackTest, LongRunsOfSilentStepsLoopInsteadOfNesting) {
    for (int i = 0; i < 20000; ++i) engine::Ability::push(record(777, 0, nullptr));
    EXPECT_TRUE(run_stack(1));
    EXPECT_EQ(ran_.size(), 20000u);
}

TEST_F(WorkStackTest, NothingRunsOnceTheBattleHasEnded) {
    engine::Ability::push(record(777, 0, nullptr));
    B_d::set_end(true);
    B_d::set_same_time_effect(false);
    effect_->make("explosion", 100, 100, 2, true);
    frames(40);
    EXPECT_TRUE(ran_.empty());
    EXPECT_EQ(scene_.idle, 0);
    EXPECT_EQ(B_d::stock().size(), 1u);
}

TEST_F(WorkStackTest, ReplayEndClosesTheReplayAtTheNextPop) {
    engine::Ability::push(record(777, 0, nullptr));
    B_d::set_replay_end(true);
    ability_->next_play();
    EXPECT_EQ(scene_.game_ends, (std::vector<int>{1}));
    EXPECT_TRUE(ran_.empty());
}

TEST_F(WorkStackTest, TurnDrawCountsSkill92OnThePlayer) {
    B_d::mut_deck()[0] = {1, 1, 1, 1, 1};
    hero(0)->default_skill = {92, 92};
    hero(0)->skill = {92, 92};
    engine::Ability::push(record(9, 0, make_args({0, 0, 0, 0})));
    ASSERT_TRUE(run_stack());
    EXPECT_EQ(B_d::hand_A[0].size(), 3u);
    EXPECT_EQ(B_d::deck(0).size(), 2u);
}

TEST_F(WorkStackTest, MillTakesTenHundredOrNothing) {
    struct Case {
        int kind;
        std::size_t left;
    };
    for (const Case c : {Case{2, 30}, Case{1, 20}, Case{0, 0}}) {
        B_d::mut_deck()[1] = battle::IntList(30, 1);
        engine::Ability::push(record(11, 1, make_args({1, 0, 0, c.kind})));
        ASSERT_TRUE(run_stack());
        EXPECT_EQ(B_d::deck(1).size(), c.left) << "kind " << c.kind;
    }
}

TEST_F(WorkStackTest, CountdownTicksAtOwnTurnStartsAndFiresAfterARecomputation) {
    auto m = put_monster(1, 0, 1, {19, 301});
    auto turn = [&](int now_turn) {
        B_d::set_now_turn(now_turn);
        B_d::set_no_draw(true);
        ran_.clear();
        ASSERT_TRUE(run([&] { ability_->turn_start(); }));
    };
    turn(0);
    EXPECT_EQ(m->default_skill, (std::vector<int>{301, 18}));
    turn(1);  // the opponent's turn: nothing counts
    EXPECT_EQ(m->default_skill, (std::vector<int>{301, 18}));
    turn(2);
    EXPECT_EQ(m->default_skill, (std::vector<int>{301, 17}));
    turn(4);
    EXPECT_EQ(m->default_skill, (std::vector<int>{301}));
    // The countdown's own steps, its recomputation, and only then the ended countdown's ability.
    const auto ids = ran_ids();
    ASSERT_GE(ids.size(), 3u);
    EXPECT_EQ((std::vector<int>(ids.end() - 3, ids.end())), (std::vector<int>{10, -1, 1301}));
}

TEST_F(WorkStackTest, CountdownOfAPieceThatLostItIsDropped) {
    auto m = put_monster(1, 0, 1, {19});
    engine::Ability::push(trigger_record(10, 0, make_args({0, 1, nullopt, nullopt, 19}), m->total_field_number, 19));
    engine::Ability::push(record(-1, 0, nullptr));
    // Lost before the record's turn: the recomputation that runs first no longer lists it.
    m->default_skill.clear();
    ASSERT_TRUE(run_stack());
    EXPECT_EQ(ran_ids(), (std::vector<int>{-1}));
}

TEST_F(WorkStackTest, AttackStepsCountDamageTime) {
    put_monster(1, 0, 0);
    put_monster(1, 1, 2);
    engine::Ability::push(record(4, 0, make_args({0, 0, 1, 2})));
    ASSERT_TRUE(run_stack());
    // +2 at the wind-up, -1 at the end step, -1 at the damage batch's own record.
    EXPECT_EQ(B_d::damage_time(), 0);
    EXPECT_EQ(engine::monster_at(1, 2)->damage, 1);
    EXPECT_EQ(engine::monster_at(0, 0)->damage, 1);
}

}  // namespace
}  // namespace engine_test
