// Forces in their check form and their steps, and the status abilities of the turn start.
#include "engine_fixture.hpp"

namespace engine_test {
namespace {

using battle::make_args;
using engine::record;

class ForcesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        use_tables({{1, card_row("monster", 1, 0, {}, 2, 5)}, {2, card_row("monster", 1, 0, {}, 2, 2)}},
                   {{14, {601, 60}}, {20, {604, 60}}});
        B_d::set_now_turn(0);
    }
    bool force(int id, int ts, int tp) {
        return run([&] { ability_->play(id, 0, false, make_args({0, 3, ts, tp}), 0); });
    }
};

TEST_F(ForcesTest, CheckForms) {
    put_monster(1, 0, 0);
    put_monster(1, 0, 1);
    put_monster(1, 0, 2);
    auto sapphire = ability_->play(510, 0, true);
    EXPECT_EQ(sapphire.check, 1);
    // All own cells taken: only the own player.
    EXPECT_EQ(sapphire.select_array.places[0], (std::array<bool, 4>{false, false, false, true}));
    B_d::mut_deck()[0].clear();
    EXPECT_EQ(ability_->play(540, 0, true).check, 2);
    B_d::mut_deck()[0] = {1};
    EXPECT_EQ(ability_->play(541, 0, true).check, 0);
    EXPECT_EQ(ability_->play(520, 0, true).check, 1);
}

TEST_F(ForcesTest, TopazHealsNothingOnAnUndamagedMonster) {
    auto m = put_monster(1, 0, 0);
    ASSERT_TRUE(force(500, 0, 0));
    EXPECT_EQ(m->damage, 0);
    ASSERT_TRUE(m->damage_text);
    EXPECT_EQ(m->damage_text->shown(), 0);
}

TEST_F(ForcesTest, RubyDamageIsModified) {
    struct Case {
        const char* name;
        std::vector<int> skills;
        bool with_170;
        int expected;
    };
    const std::vector<Case> cases{
        {"plain", {}, false, 1}, {"SuperArmor", {12}, false, 0}, {"361", {361}, false, 0}, {"170", {}, true, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int seat = 0; seat < 2; ++seat)
            for (int cell = 0; cell < 3; ++cell) B_d::field_A[std::size_t(seat)][std::size_t(cell)] = nullptr;
        auto m = put_monster(1, 1, 0, c.skills);
        if (c.with_170) put_monster(1, 0, 2, {170});
        ASSERT_TRUE(force(520, 1, 0));
        EXPECT_EQ(m->damage, c.expected);
    }
}

TEST_F(ForcesTest, EmeraldGivesThePlayerAttackThatStays) {
    ASSERT_TRUE(force(531, 0, 3));
    EXPECT_EQ(hero(0)->attack, 2);
}

TEST_F(ForcesTest, TopazLevelOneWeakensAnEnemyForGood) {
    auto m = put_monster(2, 1, 1);
    ASSERT_TRUE(force(501, 1, 1));
    EXPECT_FALSE(engine::monster_at(1, 1)) << "2 health less kills a 2/2";
    (void)m;
}

TEST_F(ForcesTest, ManaLossNeedsTheWholeAmountAndIllnessWeakens) {
    auto m = put_monster(1, 0, 0, {14, 20});
    B_d::mut_mana_now()[0] = 1;
    const int before = B_d::check_mana(0);
    engine::Ability::push(engine::trigger_record(601, 0, make_args({0, 0, std::nullopt, std::nullopt, 14}),
                                                 m->total_field_number, 14));
    engine::Ability::push(engine::trigger_record(604, 0, make_args({0, 0, std::nullopt, std::nullopt, 20}),
                                                 m->total_field_number, 20));
    ASSERT_TRUE(run_stack());
    EXPECT_EQ(B_d::check_mana(0), before);
    EXPECT_EQ(m->attack, 1);
    EXPECT_EQ(m->remaining(), 4);
}

}  // namespace
}  // namespace engine_test
