// Board recomputation: enchantment turns, aura order, deaths held back by damage_time, defeat,
// hand limits, the Force's cost and uses, and the keyword stacking rule.
#include "engine_fixture.hpp"

#include "app/sfmt.hpp"

namespace engine_test {
namespace {

using battle::StatusChange;
using engine::record;

class StatusCheckTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // 310 and 311: first-pass auras; 312: a second-pass aura.
        use_tables({{1, card_row("monster", 1, 0, {}, 1, 3)},
                    {3, card_row("monster", 1, 0, {312}, 2, 2)},
                    {4, card_row("monster", 1, 0, {310}, 2, 2)},
                    {5, card_row("monster", 1, 0, {311, 310}, 2, 2)}},
                   {{310, {1310, 4}}, {311, {1311, 4}}, {312, {1312, 5}}});
    }

    // One recomputation, run to its end.
    void recompute(bool end = false) {
        ASSERT_TRUE(run([&] { ability_->status_check(end); }));
    }
};

TEST_F(StatusCheckTest, EnchantmentsLastTheirTurnsAndPalsyEndsWithItsOwnersTurn) {
    auto m = put_monster(1, 0, 0);
    m->enchant_status = {StatusChange{2, 2, 0}, StatusChange{1, 1, 1}};
    m->enchant_skill = {{5, 100}, {2, 1}};
    auto other = put_monster(1, 1, 0);
    other->enchant_skill = {{5, 100}};
    recompute();
    EXPECT_EQ(m->attack, 4);
    EXPECT_EQ(m->health, 6);
    EXPECT_EQ(m->skill, (std::vector<int>{5, 2}));

    recompute(true);  // end of seat 0's turn
    EXPECT_EQ(m->attack, 2);
    EXPECT_EQ(m->health, 4);
    EXPECT_EQ(m->skill, (std::vector<int>{2}));      // Palsy gone with its owner's turn, 100 turns or not
    EXPECT_EQ(other->skill, (std::vector<int>{5}));  // the other seat's stays
    EXPECT_EQ(m->turn_count, 1);

    B_d::set_now_turn(1);
    recompute(true);  // end of the next turn
    EXPECT_EQ(m->attack, 1);
    EXPECT_TRUE(m->skill.empty());
    EXPECT_TRUE(m->enchant_status.empty());
    EXPECT_TRUE(other->skill.empty());
}

TEST_F(StatusCheckTest, FirstPassAurasRunOldestPieceFirstThenSecondPass) {
    put_monster(3, 0, 0);  // id 1: second pass
    put_monster(5, 1, 2);  // id 2: two first-pass auras
    put_monster(4, 0, 2);  // id 3: one first-pass aura
    recompute();
    std::vector<std::vector<int>> auras;
    for (const auto& r : ran_) auras.push_back({r.id, r.seat, r.args[1]});
    EXPECT_EQ(auras, (std::vector<std::vector<int>>{{1311, 1, 2}, {1310, 1, 2}, {1310, 0, 2}, {1312, 0, 0}}));
}

TEST_F(StatusCheckTest, AttackBelowZeroShowsZero) {
    auto m = put_monster(1, 0, 0);
    m->enchant_status = {StatusChange{-3, 0, 100}};
    recompute();
    EXPECT_EQ(m->attack, 0);
}

TEST_F(StatusCheckTest, DeathsWaitForDamageTime) {
    auto m = put_monster(1, 0, 0);
    m->damage = 3;
    B_d::set_damage_time(1);
    recompute();
    EXPECT_EQ(engine::monster_at(0, 0), m);
    B_d::set_damage_time(0);
    recompute();
    EXPECT_EQ(engine::monster_at(0, 0), nullptr);
    ASSERT_EQ(B_d::destroyed_monster().size(), 1u);
    EXPECT_EQ(B_d::soul_now(0), 1);
}

TEST_F(StatusCheckTest, DefeatNeedsDamageTimeExactlyZeroAndBothIsADraw) {
    hero(0)->damage = 30;
    hero(1)->damage = 31;
    B_d::set_damage_time(-1);
    recompute();  // not exactly 0: nobody has lost yet
    EXPECT_TRUE(scene_.game_ends.empty());
    B_d::set_damage_time(0);
    ability_->status_check();
    EXPECT_EQ(scene_.game_ends, (std::vector<int>{-1}));
    EXPECT_TRUE(B_d::end());
}

TEST_F(StatusCheckTest, AReplayEndsAsItsStoredLogSays) {
    app::S_d::set_replay(true);
    B_d::mut_phase() = {battle::Record{}, battle::Record{}, battle::Record{2, 0, 0, 0, 0}, battle::Record{13, 1}};
    B_d::set_now_phase(2);
    hero(0)->damage = 30;
    ability_->status_check();
    EXPECT_TRUE(B_d::end());
    EXPECT_EQ(B_d::now_message, 105);
}

TEST_F(StatusCheckTest, AStoredSurrenderNamesTheWinner) {
    // [14, 1]: the log was stored by seat 1, the winner, whichever player the replay finds beaten.
    app::S_d::set_replay(true);
    B_d::mut_phase() = {battle::Record{}, battle::Record{}, battle::Record{2, 0, 0, 0, 0}, battle::Record{14, 1}};
    B_d::set_now_phase(2);
    hero(1)->damage = 30;
    const double winner_y = hero(1)->y(), loser_y = hero(0)->y();
    ability_->status_check();
    EXPECT_TRUE(B_d::end());
    EXPECT_EQ(B_d::now_message, 104);
    seconds(1.5);
    EXPECT_LT(hero(1)->y(), winner_y) << "seat 1 rises as the winner";
    EXPECT_EQ(hero(0)->y(), loser_y);
}

TEST_F(StatusCheckTest, AStoredEndingNamingNoSeatIsNotFollowed) {
    app::S_d::set_replay(true);
    B_d::mut_phase() = {battle::Record{}, battle::Record{}, battle::Record{2, 0, 0, 0, 0}, battle::Record{13, 7}};
    B_d::set_now_phase(2);
    hero(1)->damage = 30;
    ability_->status_check();
    EXPECT_TRUE(B_d::end());
    EXPECT_EQ(B_d::now_message, 106);  // the replay's own win message for the seat that lost here
}

TEST_F(StatusCheckTest, HandLimitForceCostAndUsesFollowThePlayersSkills) {
    struct Case {
        std::vector<int> skills;
        int limit, cost, uses;
    };
    // The topaz at level 0 costs 2.
    for (const auto& c : {Case{{}, 8, 2, 1}, Case{{137, 137}, 2, 2, 1}, Case{{290, 53}, 8, 0, 1}, Case{{217}, 8, 0, 1},
                          Case{{327, 290}, 8, 3, 1}, Case{{253}, 8, 2, 2}}) {
        hero(0)->default_skill = c.skills;
        recompute();
        EXPECT_EQ(B_d::hand_limit(0), c.limit);
        EXPECT_EQ(B_d::gem_cost(0), c.cost);
        EXPECT_EQ(B_d::gem_use_max(0), c.uses);
        EXPECT_TRUE(B_d::gem_available(0));
    }
    B_d::set_gem_used_time(0, 1);
    hero(0)->default_skill = {};
    recompute();
    EXPECT_FALSE(B_d::gem_available(0));
}

TEST_F(StatusCheckTest, HandCostsTakeThePlayersSkillsThenTheCardsOwn) {
    auto card = put_hand(1, 0);
    card->cost_change_default = {50};
    hero(0)->default_skill = {52};
    hero(0)->enchant_skill = {{59, 0}};
    recompute();
    EXPECT_EQ(card->cost_change, (std::vector<int>{52, 59, 50}));
}

TEST_F(StatusCheckTest, AChangeWaitsBeforeTheStackGoesOn) {
    auto m = put_monster(1, 0, 0);
    recompute();
    // Nothing changed: at once.
    int idle = scene_.idle;
    ability_->status_check();
    EXPECT_EQ(scene_.idle, idle + 1);
    // A change: 0.3 s later.
    m->enchant_status = {StatusChange{1, 0, 100}};
    idle = scene_.idle;
    ability_->status_check();
    frames(14);
    EXPECT_EQ(scene_.idle, idle);
    frames(1);
    EXPECT_EQ(scene_.idle, idle + 1);
}

TEST_F(StatusCheckTest, OverlapKeepsOneCopyOfTheStrongest) {
    struct Case {
        std::vector<int> before, after;
    };
    for (const auto& c :
         {Case{{10, 12, 11}, {0, 0, 0, 12}}, Case{{20, 20, 20}, {0, 0, 0, 21}}, Case{{21, 20, 20}, {0, 0, 20, 22}},
          Case{{13, 3, 14}, {0, 3, 0, 14}}, Case{{20, 1}, {20, 1}}}) {
        auto m = put_monster(1, 0, 0);
        m->default_skill = c.before;
        ability_->overlap_check(0, 0);
        EXPECT_EQ(m->default_skill, c.after);
    }
}

TEST_F(StatusCheckTest, SkillSearchesFollowScanOrder) {
    B_d::set_now_turn(1);
    put_monster(1, 0, 0, {144});
    auto b = put_monster(1, 1, 2, {144});
    EXPECT_TRUE(ability_->detect_skill(144));
    EXPECT_FALSE(ability_->detect_skill(145));
    EXPECT_EQ(ability_->detect_skill_position(144), (std::vector<int>{1, 2}));  // the turn owner's first
    EXPECT_EQ(ability_->detect_monster_position(b->total_field_number), (std::array<int, 2>{1, 2}));
    EXPECT_FALSE(ability_->detect_monster_position(0));  // players have no piece id
}

// A buff given "at once" (no recomputation of its own) would wait for the next recomputation, showing
// and fighting with the number from before it. When the engine goes idle it gets one: the number on the
// board is the rules' own, and an attack ordered next uses what the player reads.
TEST_F(StatusCheckTest, AnIdleEngineLeavesNoNumberWaitingForARecomputation) {
    auto m = put_monster(1, 0, 1);
    recompute();
    ASSERT_EQ(m->attack, 1);
    // Ability 59, vengeance: +1 attack for good, at once.
    engine::Ability::push(record(59, 0, battle::make_args({0, 1, 0, 0, 245}), 0));
    ASSERT_TRUE(run_stack());
    EXPECT_EQ(m->attack, 2);
    EXPECT_EQ(m->attack_text->number(), 2);
    // Idle with nothing changed: no further recomputation runs.
    const std::size_t ran = ran_.size();
    ASSERT_TRUE(run_stack());
    EXPECT_EQ(ran_.size(), ran);
}

}  // namespace
}  // namespace engine_test
