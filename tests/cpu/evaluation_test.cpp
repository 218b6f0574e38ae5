// Position evaluation: the worked worths of monsters, players and counters, stored as integers.
#include "tests/cpu/cpu_fixture.hpp"

#include "cpu/skills.hpp"

namespace cpu_test {
namespace {

// The CPU sits at seat 0 in these tests, so that seat's terms count in its favour and a monster or
// player at seat 1 comes out with the opposite sign.
class EvaluationTest : public CpuTest {
protected:
    EvaluationTest() {
        setup_.player = 0;
        skill(cpu::skill::taunt).percent = 10;
    }
    // A place with its attack and health as the recomputation left them.
    static Place shown(int attack, int health, int damage, std::initializer_list<int> skills = {}) {
        // term() runs no recomputation first, so attack and health are filled in by hand. Health
        // is the full figure: shown(3, 4, 1) has 3 left and starts from base_worth(3, 3).
        Place p = monster(attack, health, skills);
        p.attack = attack;
        p.health = health;
        p.damage = damage;
        return p;
    }
    // The worth of the one term the trace names for that place.
    int term(int seat, int place) {
        cpu::EvalTrace trace;
        model().field_value(board(), &trace);
        // The first match wins, and 0 also stands for a place without a term. Place 3 is the
        // player; seat -1 with place -1 carries draws and bonuses.
        for (const auto& t : trace)
            if (t.seat == seat && t.place == place) return t.worth;
        return 0;
    }
};

TEST_F(EvaluationTest, BaseWorthInDoublePrecision) {
    EXPECT_EQ(cpu::base_worth(3, 3), 49);
    EXPECT_EQ(cpu::base_worth(2, -1), 6) << "the root of 0";
    EXPECT_EQ(cpu::base_worth(2, -2), 0) << "the root of a negative number: the whole base is 0";
    EXPECT_EQ(cpu::base_worth(9, -1), 26) << "9 x 0.3 lies just below 2.7";
    EXPECT_EQ(cpu::base_worth(2, 3), 40);
}

TEST_F(EvaluationTest, AMonstersWorthBySkillPlaceAndSeat) {
    board().at(0, 0) = shown(3, 4, 1, {cpu::skill::taunt});
    // The base of 49 plus taunt's 10 percent is 53.9, cut to 53.
    EXPECT_EQ(term(0, 0), 53);
    board().at(0, 0) = {};
    board().at(0, 1) = shown(3, 4, 1, {cpu::skill::taunt});
    EXPECT_EQ(term(0, 1), 55);
    board().at(1, 1) = shown(3, 4, 1, {cpu::skill::taunt});
    EXPECT_EQ(term(1, 1), -71);
}

TEST_F(EvaluationTest, RepeatedKeywordsAndArmourCountOnce) {
    skill(cpu::skill::armor).percent = 50;
    skill(cpu::skill::di_armor).percent = 100;
    skill(77).flat = -20;
    // Percentages add up before they are applied, and order matters: 10 then 11 gives 49 x 2.5 =
    // 122.5, cut to 122, while 11 then 10 gives 49 x 2 = 98, because the later 10 adds nothing.
    struct Case {
        std::initializer_list<int> skills;
        int worth;
    };
    // Base worth of a 3/3 undamaged monster: 49.
    for (const Case& c :
         {Case{{2, 2}, 53}, Case{{11, 10}, 98}, Case{{10, 11}, 122}, Case{{10, 10}, 73}, Case{{77}, 29}}) {
        board().at(0, 0) = shown(3, 3, 0, c.skills);
        EXPECT_EQ(term(0, 0), c.worth);
    }
}

TEST_F(EvaluationTest, OneFreeOwnCellIsPaidDuringASearch) {
    // Cells 0 and 2 are both free, yet one payment is expected, at the lower cell.
    board().at(0, 1) = shown(1, 1, 0);
    auto& m = model();
    m.sapphire_worth = 25;
    cpu::EvalTrace trace;
    m.field_value(board(), &trace);
    int paid = 0;
    for (const auto& t : trace)
        if (t.what == "free own cell") {
            paid += t.worth;
            EXPECT_EQ(t.place, 0);
        }
    EXPECT_EQ(paid, 25);
    m.sapphire_worth = 0;
    trace.clear();
    m.field_value(board(), &trace);
    for (const auto& t : trace) EXPECT_NE(t.what, "free own cell");
}

TEST_F(EvaluationTest, ThePlayersLifeAttackAndReach) {
    board().at(0, 3) = hero(30, 5);
    board().at(1, 0) = shown(1, 3, 0);
    board().at(1, 2) = shown(1, 8, 1);
    EXPECT_EQ(term(0, 3), 30 * 6 + 30) << "reach: the weakest enemy's 3 life";
    board().at(1, 0) = {};
    board().at(1, 2) = {};
    EXPECT_EQ(term(0, 3), 30 * 6 + 50);
    board().at(0, 3) = hero(30, 0);
    EXPECT_EQ(term(0, 3), 30 * 6);
    board().at(1, 3) = hero(30, 2, 31);
    // Life is 30 - 31 = -1, so the million for a dead player applies, and the whole sum is negated
    // for the other seat. Its attack counts 20 a point, against 10 for the CPU's own.
    EXPECT_EQ(term(1, 3), -(-1 * 6 + 2 * 20 - 1000000));
    board().at(0, 3) = hero(30, 3, 30);
    EXPECT_EQ(term(0, 3), 0 + 30 - 1000000);
}

TEST_F(EvaluationTest, DrawsAndBonuses) {
    req_.hand[0] = {1, 2, 3, 4};  // the draw worth: 100 / 8 = 12
    board().draw = {2, 1};
    board().bonus = {7, 3};
    EXPECT_EQ(term(-1, -1), 2 * 12 - 15 + 7 - 3);
    req_.deck_length = {0, 0};
    // Empty decks cost the CPU's side 100 and give back 50 for the other, so the sum drops from 13
    // to -37.
    EXPECT_EQ(term(-1, -1), 2 * 12 - 15 - 100 + 50 + 7 - 3);
}

TEST_F(EvaluationTest, EveryCallCountsOneEvaluation) {
    auto& m = model();
    const Board b = board();
    for (int i = 0; i < 3; ++i) m.field_value(b);
    EXPECT_EQ(m.ai_count, 3);
}

TEST_F(EvaluationTest, OneMonstersWorthForTheChoices) {
    board().at(0, 0) = shown(2, 3, 0);
    EXPECT_EQ(model().monster_value(board(), 0, 0), 40);
    board().at(0, 0).skill.push(cpu::skill::taunt);
    board().at(0, 0).skill.push(cpu::skill::taunt);
    EXPECT_EQ(model().monster_value(board(), 0, 0), 48) << "no once-only rule here: 40 + 4 + 4";
    board().at(0, 0).dying = true;
    EXPECT_EQ(model().monster_value(board(), 0, 0), 0);
}

}  // namespace
}  // namespace cpu_test
