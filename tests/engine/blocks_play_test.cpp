// Playing a card from the hand: which monsters on the board react (and with what), in what order
// everything runs, and the one-use cost reduction that a play consumes.
#include "engine_fixture.hpp"

#include <algorithm>

namespace engine_test {
namespace {

using battle::make_args;
using engine::record;

constexpr int N = -99;  // a null argument

class PlayCardTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Skill 35x reacts at timing 5x; 246 and 247 are the dear-card reactions by number.
        use_tables({{1, card_row("monster", 1, 0, {}, 1, 5)}, {3, card_row("spell", 2, 0, {440}, 0, 0)}},
                   {{350, {1350, 50}},
                    {351, {1351, 51}},
                    {352, {1352, 52}},
                    {353, {1353, 53}},
                    {354, {1354, 54}},
                    {246, {1246, 0}},
                    {247, {1247, 0}},
                    {440, {1600, 0}}});
    }
    // Steps of the catalogue range that ran, in order (the engine's own steps left out).
    std::vector<Ran> catalogue_steps() const {
        std::vector<Ran> out;
        std::copy_if(ran_.begin(), ran_.end(), std::back_inserter(out), [](const Ran& r) { return r.id >= 1000; });
        return out;
    }
};

TEST_F(PlayCardTest, TheBoardReactsByTimingAndCostInScanOrderAfterTheCardResolves) {
    struct Case {
        const char* name;
        int card, seat, paid;
        std::vector<Ran> expected;  // the card's own resolution (if a spell) and then the reactions
    };
    const std::vector<Case> cases{
        {"a dear monster of seat 1: 246 of both seats, 50 of all, never 51",
         1,
         1,
         5,
         {{1246, 1, 0, {1, 2, 1, 1, 246}},
          {1350, 1, 0, {1, 2, N, N, 350}},
          {1352, 1, 0, {1, 2, 1, 1, 352}},
          {1350, 0, 0, {0, 0, N, N, 350}},
          {1246, 0, 0, {0, 0, 1, 1, 246}},
          {1352, 0, 0, {0, 0, 1, 1, 352}}}},
        {"a cheap monster: no 246",
         1,
         1,
         3,
         {{1350, 1, 0, {1, 2, N, N, 350}},
          {1352, 1, 0, {1, 2, 1, 1, 352}},
          {1350, 0, 0, {0, 0, N, N, 350}},
          {1352, 0, 0, {0, 0, 1, 1, 352}}}},
        {"a spell of seat 0: 53 of its own side, 51 of the other, 54 and 52 of all",
         3,
         0,
         4,
         {{1600, 0, 0, {3, 0, 1, 2}},
          {1247, 0, 0, {0, 0, 0, 3, 247}},
          {1352, 0, 0, {0, 0, 0, 3, 352}},
          {1353, 0, 0, {0, 0, N, N, 353}},
          {1354, 0, 0, {0, 0, N, N, 354}},
          {1351, 1, 0, {1, 2, N, 3, 351}},
          {1352, 1, 0, {1, 2, 0, 3, 352}},
          {1354, 1, 0, {1, 2, N, N, 354}},
          {1247, 1, 0, {1, 2, 0, 3, 247}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ran_.clear();
        clear_cells();
        B_d::set_now_turn(c.seat);  // the player plays on its own turn: its side is scanned first
        put_monster(1, 0, 0, {351, 350, 246, 247, 352, 353, 354});
        put_monster(1, 1, 2, {246, 350, 351, 352, 353, 354, 247});
        B_d::set_now_card_cost(c.paid);
        const bool monster = c.card == 1;
        engine::Ability::push(record(6, c.seat, monster ? make_args({c.card, 1, 0, 0}) : make_args({c.card, 0, 1, 2})));
        ASSERT_TRUE(run_stack());
        EXPECT_EQ(catalogue_steps(), c.expected);
        if (monster) {
            // The summon (engine step 2) runs before any reaction, and puts the card on the chosen cell.
            const auto summon = std::find_if(ran_.begin(), ran_.end(), [](const Ran& r) { return r.id == 2; });
            const auto first_reaction =
                std::find_if(ran_.begin(), ran_.end(), [](const Ran& r) { return r.id >= 1000; });
            EXPECT_LT(summon - ran_.begin(), first_reaction - ran_.begin());
            ASSERT_TRUE(engine::monster_at(c.seat, 1));
            EXPECT_EQ(engine::monster_at(c.seat, 1)->card_number, 1);
        }
    }
}

TEST_F(PlayCardTest, APlayConsumesOneUseOfTheLatestCostReduction) {
    struct Case {
        const char* name;
        std::vector<battle::SkillGrant> before, after;
        bool recomputed_first;
    };
    const std::vector<Case> cases{
        {"two reductions: the later goes", {{52, 0, 1}, {52, 1, 1}}, {{52, 0, 1}}, true},
        {"a use is left", {{52, 0, 2}}, {{52, 0, 1}}, true},
        {"other grants are not touched", {{30, 0}, {52, 0, 1}, {31, 100}}, {{30, 0}, {31, 100}}, true},
        {"no reduction: nothing consumed, no recomputation first", {{30, 0}}, {{30, 0}}, false},
    };
    B_d::set_now_turn(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ran_.clear();
        B_d::field_A[0][1] = nullptr;
        hero(0)->enchant_skill = c.before;
        engine::Ability::push(record(6, 0, make_args({1, 1, 0, 0})));
        ASSERT_TRUE(run_stack());
        EXPECT_EQ(hero(0)->enchant_skill, c.after);
        ASSERT_GE(ran_.size(), 2u);
        EXPECT_EQ(ran_[1].id, c.recomputed_first ? -1 : 2);
    }
}

}  // namespace
}  // namespace engine_test
