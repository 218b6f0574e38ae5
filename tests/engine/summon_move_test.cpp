// Summons and moves: entries, piece ids, Shouts and resonances, entry bonuses, the board's
// reactions, and the move triggers with the surge.
#include "engine_fixture.hpp"

namespace engine_test {
namespace {

using battle::make_args;
using engine::record;
using engine::SummonEntry;
using std::nullopt;

class SummonMoveTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        use_tables({{1, card_row("monster", 1, 0, {}, 1, 3)},
                    {2, card_row("monster", 2, 0, {410}, 2, 2)},  // a Shout
                    {3, card_row("monster", 3, 0, {415}, 3, 3)},  // a resonance
                    {4, card_row("monster", 4, 0, {}, 4, 4)},
                    {5, card_row("monster", 5, 0, {127}, 5, 5)},
                    {6, card_row("monster", 2, 0, {144, 410}, 1, 1)},  // holds 144 and a Shout
                    {7, card_row("monster", 3, 0, {}, 3, 3)},
                    {8, card_row("monster", 1, 1, {}, 1, 1, true)},  // a doll that costs soul
                    {9, card_row("monster", 1, 0, {412}, 1, 1)}},    // reacts to other entries
                   {{410, {1410, 10}},
                    {415, {1415, 15}},
                    {411, {1411, 11}},
                    {412, {1412, 12}},
                    {413, {1413, 13}},
                    {414, {1414, 14}},
                    {416, {1416, 16}},
                    {418, {1418, 18}},
                    {440, {1440, 40}},
                    {441, {1441, 41}},
                    {442, {1442, 42}},
                    {443, {1443, 43}},
                    {444, {1444, 44}},
                    {127, {0, 0}},
                    {131, {1131, 0}}});
    }

    // Plays a monster card from seat 0's hand onto a cell, as the scene does after paying.
    bool play_from_hand(int card, int cell, int seat = 0) {
        return run([&] { ability_->play(6, seat, false, make_args({card, cell, 0, 0})); });
    }

    std::vector<int> ids_without_recomputes() const {
        std::vector<int> v;
        for (const auto& r : ran_)
            if (r.id != -1 && r.id != 2 && r.id != 6) v.push_back(r.id);
        return v;
    }
};

TEST_F(SummonMoveTest, AShoutFiresOnlyForACardFromTheHandAfterARecomputation) {
    ASSERT_TRUE(play_from_hand(2, 1));
    // The card play, the summon, then (after the summon's recomputation) the Shout.
    EXPECT_EQ(ran_ids(), (std::vector<int>{6, 2, 1410}));
    ASSERT_EQ(ran_.size(), 3u);
    EXPECT_EQ(ran_[2], (Ran{1410, 0, 0, {0, 1, -99, -99, 410}}));

    ran_.clear();
    ability_->summon_array.push_back({2, 0, 2, false, {}, nullopt});
    ASSERT_TRUE(run([&] { ability_->summon_monster(); }));
    EXPECT_TRUE(ran_.empty());
}

TEST_F(SummonMoveTest, Skill144TurnsEveryShoutIntoAbility86OfTheFirstHolder) {
    B_d::set_now_turn(1);
    put_monster(1, 0, 0, {144});
    auto first = put_monster(1, 1, 2, {144});  // the turn owner's side is scanned first
    ASSERT_TRUE(play_from_hand(2, 0, 1));
    ASSERT_EQ(ids_without_recomputes(), (std::vector<int>{86, 86})) << "its light and its debuff";
    for (const auto& r : ran_) {
        if (r.id == 86) {
            EXPECT_EQ(r.args, (std::vector<int>{1, 2, 1, 0, 144}));
        }
    }
    (void)first;
}

TEST_F(SummonMoveTest, AMonsterHolding144ReplacesItsOwnShout) {
    ASSERT_TRUE(play_from_hand(6, 1));
    EXPECT_EQ(ids_without_recomputes(), (std::vector<int>{86, 86}));
}

TEST_F(SummonMoveTest, AResonanceNeedsTheAwakenedJewel) {
    ASSERT_TRUE(play_from_hand(3, 0));
    EXPECT_EQ(ids_without_recomputes(), (std::vector<int>{}));
    B_d::set_gem_level(0, 1);
    ASSERT_TRUE(play_from_hand(3, 1));
    EXPECT_EQ(ids_without_recomputes(), (std::vector<int>{1415}));
    EXPECT_TRUE(B_d::kyomei());
}

TEST_F(SummonMoveTest, EntriesPlacedTogetherSeeEachOther) {
    put_monster(1, 1, 1, {414, 416});  // seat 1: enemy entries yes, own-seat entries no
    ability_->summon_array = {{9, 0, 0, false, {}, nullopt}, {9, 0, 2, false, {}, nullopt}};
    B_d::set_end(true);
    ability_->summon_monster();
    B_d::set_end(false);
    auto a = engine::monster_at(0, 0), b = engine::monster_at(0, 2);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->total_field_number + 1, b->total_field_number);  // ids in entry order
    // Entry by entry: the other newcomer's timing 12, then seat 1's timing 14 against the entrant.
    std::vector<std::vector<int>> got;
    for (const auto& r : B_d::stock())
        got.push_back({r.ability, engine::arg(r.args, 1), engine::arg(r.args, 3), r.target_piece.value_or(0)});
    EXPECT_EQ(got, (std::vector<std::vector<int>>{{1412, 2, 0, 0},
                                                  {1414, 1, 0, a->total_field_number},
                                                  {1412, 0, 2, 0},
                                                  {1414, 1, 2, b->total_field_number}}));
}

TEST_F(SummonMoveTest, PrintedAttackDecidesTheStrongEntryAndSkill127) {
    put_monster(1, 1, 0, {418, 131});  // faces seat 0's cell 2
    put_monster(1, 1, 1, {127});
    struct Case {
        int card;
        std::vector<int> ids;
    };
    // 418 fires from printed attack 4; 131 only on its own seat; 127 from attack 5, the entrant included.
    // The entrant (seat 0, the turn owner's) is scanned first.
    for (const auto& c : {Case{7, {}}, Case{4, {1418}}, Case{5, {102, 1418, 102}}}) {
        B_d::field_A[0][2] = nullptr;
        B_d::mut_stock().clear();
        ability_->summon_array = {{c.card, 0, 2, false, {}, nullopt}};
        B_d::set_end(true);
        ability_->summon_monster();
        B_d::set_end(false);
        std::vector<int> got;
        for (const auto& r : B_d::stock()) got.push_back(r.ability);
        EXPECT_EQ(got, c.ids) << "card " << c.card;
    }
}

TEST_F(SummonMoveTest, EntryBonusesCountEachPlayerSkillOnce) {
    struct Case {
        std::vector<int> skills;
        int attack, health;
    };
    int cell = 0;
    for (const auto& c : {Case{{257, 257}, 2, 3}, Case{{257, 292}, 3, 3}, Case{{384, 294, 293}, 4, 7}}) {
        hero(0)->skill = c.skills;
        hero(0)->default_skill = c.skills;
        ability_->summon_array = {{1, 0, cell, false, {}, nullopt}};
        ASSERT_TRUE(run([&] { ability_->summon_monster(); }));
        auto m = engine::monster_at(0, cell);
        EXPECT_EQ(m->attack, c.attack);
        EXPECT_EQ(m->health, c.health);
        ++cell;
    }
}

TEST_F(SummonMoveTest, ASummonOntoATakenCellIsRefused) {
    auto there = put_monster(1, 0, 0);
    const int next_id = B_d::total_field_number();
    ability_->summon_array = {{2, 0, 0, false, {}, nullopt}, {2, 3, 0, false, {}, nullopt}};
    ASSERT_TRUE(run([&] { ability_->summon_monster(); }));
    EXPECT_EQ(engine::monster_at(0, 0), there);
    EXPECT_EQ(B_d::total_field_number(), next_id);
}

TEST_F(SummonMoveTest, MoveTriggersFacingTheNewAndTheOldCell) {
    auto moved = put_monster(1, 0, 0, {440, 443});
    put_monster(1, 1, 1, {413});  // faces seat 0's cell 1, where it arrives
    put_monster(1, 1, 2, {444});  // faced seat 0's cell 0, which it left
    put_monster(1, 0, 2, {441, 442});
    // Run as a move action record: the surge fires.
    B_d::mut_phase() = {battle::Record{}, battle::Record{}, battle::Record{3, 0, 0, 0, 1}};
    B_d::set_now_phase(3);
    ASSERT_TRUE(run([&] { ability_->play(3, 0, false, make_args({0, 0, 0, 1})); }));
    EXPECT_EQ(engine::monster_at(0, 1), moved);
    EXPECT_EQ(moved->position_number, 1);
    // The moved piece's own records in its skill order, then the reactions, the recomputation last.
    EXPECT_EQ(ran_ids(), (std::vector<int>{3, 1440, 1443, 1441, 1442, 1413, 1444, -1}));
    for (const auto& r : ran_) {
        if (r.id == 1443) {
            EXPECT_EQ(r.args, (std::vector<int>{0, 1, -99, 0, 443}));  // the surge knows the cell it left
        } else if (r.id == 1413 || r.id == 1444 || r.id == 1442) {
            EXPECT_EQ((std::vector<int>{r.args[2], r.args[3]}), (std::vector<int>{0, 1}));  // the moved piece, now
        }
    }
    EXPECT_TRUE(B_d::yakudo());
}

TEST_F(SummonMoveTest, AMoveOutsideAMoveRecordHasNoSurge) {
    put_monster(1, 0, 0, {443, 440});
    B_d::mut_phase() = {battle::Record{}, battle::Record{}, battle::Record{2, 0, 0, 0, 0}};
    B_d::set_now_phase(3);
    B_d::set_yakudo(false);
    ASSERT_TRUE(run([&] { ability_->play(3, 0, false, make_args({0, 0, 0, 2})); }));
    EXPECT_EQ(ran_ids(), (std::vector<int>{3, 1440, -1}));
    EXPECT_FALSE(B_d::yakudo());
}

TEST_F(SummonMoveTest, AMoveOntoATakenCellIsRefused) {
    auto a = put_monster(1, 0, 0);
    auto b = put_monster(1, 0, 1);
    ASSERT_TRUE(run([&] { ability_->play(3, 0, false, make_args({0, 0, 0, 1})); }));
    EXPECT_EQ(engine::monster_at(0, 0), a);
    EXPECT_EQ(engine::monster_at(0, 1), b);
}

TEST_F(SummonMoveTest, ADyingMonsterGivesSoulUnlessADollOrSoulCostly) {
    B_d::set_soul_now(0, 2);
    for (int cell : {0, 1}) put_monster(1, 0, cell)->damage = 5;
    put_monster(8, 0, 2)->damage = 5;
    ASSERT_TRUE(run([&] { ability_->status_check(); }));
    EXPECT_EQ(B_d::soul_now(0), 3);
    ASSERT_EQ(B_d::destroyed_monster().size(), 3u);
    EXPECT_TRUE(B_d::destroyed_monster()[2].doll);
    for (int cell : {0, 1, 2}) EXPECT_EQ(engine::monster_at(0, cell), nullptr);
}

}  // namespace
}  // namespace engine_test
