// The plan search: what it tries, what it leaves out, and which plan of equal worth it keeps.
#include "tests/cpu/cpu_fixture.hpp"

#include "cpu/skills.hpp"

namespace cpu_test {
namespace {

using cpu::Plan;
using cpu::PlanStep;

// Tests fill the board first and then search it. Seat 1 is the CPU and seat 0 the other side;
// places 0 to 2 are cells and place 3 is the player. opponent_ is read directly only after
// search() or opponent() has run.
class SearchTest : public CpuTest {
protected:
    // Searches the received board and gives the plan it keeps.
    Plan search(bool monster_available = false) {
        auto& o = opponent();
        // simulation leaves its result in the opponent: the plan in max_value_A and its worth in
        // max_value. A test that compares two runs has to copy both before the second.
        o.simulation(nullptr, cpu::PlayKind::none, -1, -1, std::nullopt, 0, monster_available);
        return o.max_value_A;
    }
};

TEST_F(SearchTest, NothingToDoGivesTheWorthOfEndingTheTurn) {
    board().at(1, 0) = monster(0, 3);
    board().at(0, 1) = monster(2, 2);
    auto& o = opponent();
    // The expected worth is worked out by hand on a copy, in the order turn end, buffs, value. The
    // CPU's only monster has attack 0, so ending the turn is the best it can do.
    cpu::Board end = o.default_field();
    o.model().turn_end_effect(end);
    o.model().buff_update(end, true);
    const int worth = o.model().field_value(end);
    o.simulation(nullptr);
    EXPECT_TRUE(o.max_value_A.empty());
    EXPECT_EQ(o.max_value, worth);
}

TEST_F(SearchTest, TheWeakestAttackerSitsOutOnlyPastNineAttackOptions) {
    // Nine: the other seat holds cells 1 and 2; the CPU's cells 0 and 1 and its armed player attack.
    board().at(0, 1) = monster(1, 5);
    board().at(0, 2) = monster(1, 5);
    board().at(1, 0) = monster(3, 5);
    board().at(1, 1) = monster(2, 5);
    board().at(1, 3) = hero(30, 4);
    search();
    EXPECT_EQ(opponent_->banned_place, -1);
    // Ten: the other seat holds cells 0 and 2; the CPU attacks from every place. Equal attacks: the
    // lower place sits out.
    board().at(0, 1) = {};
    board().at(0, 0) = monster(1, 5);
    board().at(1, 2) = monster(2, 5);
    Plan plan = search();
    // The attacks are 3, 2, 2 and 4, so places 1 and 2 tie for weakest. Place 1 was the weakest in
    // the first board too, but there banned_place stayed -1, which means that nobody sits out.
    EXPECT_EQ(opponent_->banned_place, 1);
    for (int i = 0; i < plan.n; ++i) EXPECT_NE(plan.step[std::size_t(i)].place, 1);
}

TEST_F(SearchTest, AnAttackOnAnArmedPlayerIsCode4) {
    board().at(1, 1) = monster(3, 3);
    // The same blow at the player is written with two codes: attack 1 on the other player gives
    // code 4, attack 0 gives code 3.
    for (auto [attack, code] : {std::pair{1, 4}, {0, 3}}) {
        board().at(0, 3) = hero(30, attack);
        const Plan plan = search();
        ASSERT_FALSE(plan.empty());
        EXPECT_EQ(plan.step[0], (PlanStep{1, code}));
    }
}

// This is the attack 0 board of the test above, where the blow at the player is taken. The
// invincible skill is the one difference, and it leaves the blow without any gain.
TEST_F(SearchTest, AStepWorthNoMoreThanEndingTheTurnIsNotTaken) {
    board().at(1, 1) = monster(3, 3);
    board().at(0, 3) = hero(30, 0);
    board().at(0, 3).skill.push(cpu::skill::invincible);
    EXPECT_TRUE(search().empty());
}

TEST_F(SearchTest, AMonsterActsOnceUnlessIts62HitAMonster) {
    board().at(0, 1) = monster(0, 20, {cpu::skill::taunt});
    // Skill 62 is all that differs between the first two searches. Four blows of 2 make 8 damage
    // against 20 health, so it is not the target's death that ends the plan.
    board().at(1, 1) = monster(2, 9, {62});
    Plan plan = search();
    ASSERT_EQ(plan.n, 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(plan.step[std::size_t(i)], (PlanStep{1, 1}));
    board().at(1, 1) = monster(2, 9);
    EXPECT_EQ(search().n, 1);
    // With both monsters gone only the two players are left, so the single step must be the
    // player's own attack.
    board().at(1, 1) = {};
    board().at(0, 1) = {};
    board().at(1, 3) = hero(30, 2);
    board().at(0, 3) = hero(30, 0, 28);
    EXPECT_EQ(search().n, 1) << "the player attacks once";
}

TEST_F(SearchTest, MovesOnlyWithAMoveGrantOnTheBoard) {
    skill(400).move_grant = 3;
    board().at(1, 1) = monster(0, 3, {250});
    EXPECT_TRUE(search().empty());
    board().at(1, 1).skill.push(400);
    const Plan plan = search();
    ASSERT_EQ(plan.n, 1);
    EXPECT_EQ(plan.step[0], (PlanStep{1, 5}));
    // A second Opponent built from the same setup_ and req_ has no earlier run behind it. Equal
    // worth shows that the result comes from the board and not from the searches before.
    EXPECT_EQ(opponent_->max_value, [&] {
        cpu::Opponent o(setup_, req_);
        o.simulation(nullptr);
        return o.max_value;
    }());
}

TEST_F(SearchTest, AMoveCostsOneWhereAnAttackCostsNothing) {
    // Grant 2 on the CPU's own side lets its monsters move; a move that changes nothing loses to
    // ending the turn by the one point of its price.
    skill(400).move_grant = 2;
    board().at(1, 1) = monster(0, 3, {400});
    EXPECT_TRUE(search().empty());
}

TEST_F(SearchTest, ALateSpellIsPartOfEveryEvaluation) {
    req_.now_turn = 5;  // spell 331 adds 50
    board().at(1, 1) = monster(2, 3);
    board().at(0, 1) = monster(0, 9);
    auto& o = opponent();
    o.simulation(nullptr);
    // Both results are copied because the next run replaces them. The spell adds the same 50 to
    // every plan, so the worth rises while the chosen plan stays the same.
    const int without = o.max_value;
    const Plan plan = o.max_value_A;
    o.simulation(nullptr, cpu::PlayKind::spell, -1, 331);
    EXPECT_EQ(o.max_value, without + 50);
    EXPECT_EQ(o.max_value_A, plan);
}

TEST_F(SearchTest, TheFacingDefendersSkills) {
    auto& m = model();
    struct Case {
        int from;
        int skill;
        int health_buff, attacker_default;
    };
    // Cells face each other mirrored: the CPU's cell 2 faces the other seat's cell 0, and cell 1
    // faces cell 1. The defender stands in cell 0, so both skills answer a blow from 2 and ignore
    // one from 1.
    for (const Case& c : {Case{2, 200, 3, 4}, Case{1, 200, 0, 4}, Case{2, 117, 0, 0}, Case{1, 117, 0, 4}}) {
        board() = empty_board();
        board().at(1, c.from) = monster(4, 9);
        board().at(0, 0) = monster(0, 9, {c.skill});
        m.buff_update(board());
        m.attack_step(board(), c.from, 0);
        EXPECT_EQ(board().at(0, 0).last_buff[1], c.health_buff) << c.skill << " from " << c.from;
        EXPECT_EQ(board().at(1, c.from).attack_default, c.attacker_default) << c.skill << " from " << c.from;
    }
    board() = empty_board();
    board().at(1, 1) = monster(4, 9);
    // The defenders have attack 0, so no counter blow mixes into the numbers: the 1 damage comes
    // from the 206 holder in cell 2, which is not the one attacked.
    board().at(0, 0) = monster(0, 9, {221});
    board().at(0, 2) = monster(0, 9, {206});
    m.buff_update(board());
    m.attack_step(board(), 1, 0);
    EXPECT_EQ(board().at(1, 1).last_buff[0], -1) << "221 from any cell";
    EXPECT_EQ(board().at(1, 1).damage, 1) << "every other 206 holder";
    board().at(1, 3) = hero(30, 3);
    m.attack_step(board(), 3, 3);
    EXPECT_EQ(board().at(1, 3).damage, 1) << "also on the CPU's player";
    EXPECT_EQ(board().at(1, 3).attack, 0);
    EXPECT_EQ(board().at(0, 3).damage, 3);
}

TEST_F(SearchTest, TheCounterBlowAndThePlayersOwnBlow) {
    board().at(1, 0) = monster(3, 5);
    board().at(0, 1) = monster(2, 5);
    board().at(0, 3) = hero(30, 2);
    auto& m = model();
    m.buff_update(board());
    m.attack_step(board(), 0, 1);
    EXPECT_EQ(board().at(0, 1).damage, 3);
    EXPECT_EQ(board().at(1, 0).damage, 2);
    EXPECT_EQ(board().at(1, 0).action_count, 1);
    board().at(1, 3) = hero(30, 4);
    // Damage goes both ways, 4 to the defender and 2 back. Striking back uses up the defender's
    // attack, which falls from 2 to 0.
    m.attack_step(board(), 3, 4);
    EXPECT_EQ(board().at(0, 3).damage, 4);
    EXPECT_EQ(board().at(1, 3).damage, 2) << "the armed player strikes back";
    EXPECT_EQ(board().at(0, 3).attack, 0);
}

TEST_F(SearchTest, ThePriceOfLeavingACell) {
    struct Case {
        bool available;
        std::initializer_list<int> skills;
        int facing_to, bonus;
    };
    // The mover leaves cell 1 for cell 0: Ef is the other seat's cell 1 (attack 4), Ed its cell 2.
    for (const Case& c : {Case{false, {}, -1, -12}, Case{false, {}, 1, -6}, Case{true, {}, -1, 0},
                          Case{false, {cpu::skill::taunt}, -1, 0}}) {
        board() = empty_board();
        board().at(1, 1) = monster(1, 9, c.skills);
        board().at(0, 1) = monster(4, 9);
        // A facing_to of -1 leaves cell 2 empty. A monster there already faces the mover's new
        // cell, and with attack 1 it halves the price from -12 to -6.
        if (c.facing_to >= 0) board().at(0, 2) = monster(c.facing_to, 9);
        auto& m = model();
        m.monster_available = c.available;
        m.buff_update(board());
        m.move_step(board(), 1, 0);
        EXPECT_EQ(board().bonus[1], c.bonus);
        EXPECT_FALSE(board().at(1, 0).empty);
    }
    board() = empty_board();
    board().at(1, 1) = monster(1, 9);
    // The board is that of the first case except for the facing attack, 40 instead of 4.
    board().at(0, 1) = monster(40, 9);
    model().buff_update(board());
    model_->move_step(board(), 1, 0);
    EXPECT_EQ(board().bonus[1], -100) << "the facing attack would kill the player";
}

TEST_F(SearchTest, ThePlanIsSentAttacksOnMonstersAndMovesFirst) {
    Plan plan;
    // The steps go in as the exact reverse of the expected order, so a plan returned unsorted
    // fails. plus() gives back the longer plan, hence the assignment.
    for (PlanStep s : {PlanStep{2, 3}, PlanStep{1, 4}, PlanStep{0, 1}}) plan = plan.plus(s);
    const Plan sorted = cpu::Opponent::to_player_attack_sort(plan);
    ASSERT_EQ(sorted.n, 3);
    EXPECT_EQ(sorted.step[0], (PlanStep{0, 1}));
    EXPECT_EQ(sorted.step[1], (PlanStep{1, 4}));
    EXPECT_EQ(sorted.step[2], (PlanStep{2, 3}));
}

}  // namespace
}  // namespace cpu_test
