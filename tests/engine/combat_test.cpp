// The attack: its triggers and their order, the strike-back decided at the wind-up, the knock-back,
// the player's spent attack, and an exchange that is skipped.
#include "engine_fixture.hpp"

#include "engine/board_access.hpp"

#include <cmath>

namespace engine_test {
namespace {

using battle::make_args;
using engine::record;

class CombatTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        use_tables({{1, card_row("monster", 1, 0, {}, 1, 10)}, {2, card_row("monster", 1, 0, {}, 0, 10)}},
                   {{337, {1337, 37}}, {338, {1338, 38}}});
        B_d::set_now_turn(0);
    }
    static std::vector<std::array<int, 2>> stock_id_seat() {
        std::vector<std::array<int, 2>> v;
        for (const auto& r : B_d::stock()) v.push_back({r.ability, r.seat});
        return v;
    }
};

TEST_F(CombatTest, HeadOnTriggersRunAttackerFirstLastSkillFirst) {
    put_monster(1, 0, 0, {117, 337});
    put_monster(1, 1, 2, {338, 117, 221});
    ability_->attack_1(0, 0, 2);
    EXPECT_EQ(stock_id_seat(), (std::vector<std::array<int, 2>>{{1337, 0}, {92, 0}, {177, 1}, {92, 1}, {1338, 1}}));
    for (const auto& r : B_d::stock()) EXPECT_FALSE(r.has_source_piece());
    EXPECT_EQ(B_d::now_attack(), (std::vector<int>{0, 0, 1, 2}));
    EXPECT_TRUE(B_d::blocker_power());
}

TEST_F(CombatTest, TriggersThatNeedTheirConditions) {
    struct Case {
        const char* name;
        int attacker;  // 3: the player
        int target;
        std::vector<std::array<int, 2>> expected;
    };
    const std::vector<Case> cases{
        {"from the middle on a side cell: no 38, no 117", 1, 2, {{177, 1}}},
        {"a player attacker: no 177", 3, 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear_cells();
        B_d::mut_stock().clear();
        if (c.attacker < 3) put_monster(2, 0, c.attacker, {117});
        hero(0)->attack = 2;
        put_monster(2, 1, c.target, {338, 117, 221});
        ability_->attack_1(0, c.attacker, c.target);
        EXPECT_EQ(stock_id_seat(), c.expected);
        EXPECT_FALSE(B_d::blocker_power());  // the target has no attack
    }
}

TEST_F(CombatTest, OneWayBlowKnocksTheTargetBack) {
    const std::vector<std::pair<int, int>> cases{{1, 9}, {6, 29}, {7, 30}};
    for (auto [attack, distance] : cases) {
        SCOPED_TRACE(attack);
        clear_cells();
        auto a = put_monster(1, 0, 1);
        auto t = put_monster(2, 1, 0);
        // Printed so: an idle engine rebuilds the current attack from the printed one.
        a->attack_default = attack;
        a->attack = attack;
        const auto home = engine::place_of(1, 0);
        t->set_position(home.x, home.y);
        ability_->attack_1(0, 1, 0);
        B_d::mut_stock().clear();
        ability_->attack_2(0, 1, 0);
        seconds(0.56);
        EXPECT_NEAR(std::hypot(t->x() - home.x, t->y() - home.y), distance, 0.6);
        EXPECT_EQ(t->damage, attack);
        EXPECT_EQ(a->damage, 0);
        seconds(1);
        EXPECT_NEAR(t->x(), home.x, 1e-6);
        EXPECT_NEAR(t->y(), home.y, 1e-6);
    }
}

TEST_F(CombatTest, PlayerSpendsItsAttackInAnExchange) {
    hero(0)->attack = 3;
    auto m = put_monster(1, 1, 1);
    m->attack = 2;
    ability_->attack_1(0, 3, 1);
    B_d::mut_stock().clear();
    ability_->attack_2(0, 3, 1);
    seconds(0.45);
    EXPECT_EQ(hero(0)->attack, 0);
    EXPECT_EQ(hero(0)->before_attack, 3);
    seconds(0.3);
    EXPECT_EQ(m->damage, 3);
    EXPECT_EQ(hero(0)->damage, 2);
}

TEST_F(CombatTest, CounterBlowReadsTheAttackWhenItLands) {
    auto a = put_monster(1, 0, 0);
    auto t = put_monster(1, 1, 2);
    t->attack = 2;
    ability_->attack_1(0, 0, 2);
    B_d::mut_stock().clear();
    t->attack = 0;  // an attack trigger lowered it: still an exchange, of 0
    ability_->attack_2(0, 0, 2);
    seconds(0.75);
    EXPECT_TRUE(B_d::blocker_power());
    EXPECT_EQ(a->damage, 0);
    EXPECT_EQ(t->damage, 1);
}

TEST_F(CombatTest, SkippedExchangeStillSettlesDamageTime) {
    put_monster(1, 0, 0);
    put_monster(1, 1, 2);
    ability_->set_step_observer([](const engine::Ability::Call& c) {
        if (c.id == 4 && c.step == 1) B_d::field_A[0][0] = nullptr;
    });
    engine::Ability::push(record(4, 0, make_args({0, 0, 1, 2})));
    ASSERT_TRUE(run_stack());
    EXPECT_EQ(B_d::damage_time(), 0);
    EXPECT_EQ(engine::monster_at(1, 2)->damage, 0);
}

// An attack trigger that runs a damage batch of its own (a monster that hurts itself as it attacks)
// spends a unit of the attack's count before the exchange: the attack's end leaves the count at 0,
// not below, or no player could be defeated until the next batch.
TEST_F(CombatTest, ABatchAtTheAttacksStartLeavesTheCountAtZero) {
    use_tables({{1, card_row("monster", 1, 0, {}, 1, 10)}}, {{339, {240, 37}}});
    put_monster(1, 0, 0, {339});
    std::vector<int> ran;
    ability_->set_step_observer([&ran](const engine::Ability::Call& c) { ran.push_back(c.id); });
    engine::Ability::push(record(4, 0, make_args({0, 0, 1, 3})));
    ASSERT_TRUE(run_stack());
    EXPECT_EQ(std::count(ran.begin(), ran.end(), battle::step::after_damage), 2)
        << "the trigger's batch and the blow's";
    EXPECT_EQ(B_d::damage_time(), 0);
    EXPECT_EQ(hero(1)->damage, 4) << "the blow carried the trigger's +3";
}

TEST_F(CombatTest, AnExchangeMakesBothEntriesAndSpendsAPlayersAttack) {
    struct Case {
        const char* name;
        int attacker, target;                     // 3: the player
        std::vector<std::array<int, 5>> entries;  // amount, seat, place, type, source (-1 a player)
        int attacker_attack_after, target_attack_after;
    };
    // The monster on seat 0 cell 0 is piece 1, the one on seat 1 cell 1 piece 2.
    const std::vector<Case> cases{
        {"a monster on a monster", 0, 1, {{4, 1, 1, 0, 1}, {2, 0, 0, 0, 2}}, 4, 2},
        {"a player on a monster", 3, 1, {{3, 1, 1, 2, -1}, {2, 0, 3, 0, 2}}, 0, 2},
        {"a monster on a player that strikes back", 0, 3, {{4, 1, 3, 0, 1}, {5, 0, 0, 2, -1}}, 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear_cells();
        B_d::set_total_field_number(1);
        put_monster(1, 0, 0)->attack = 4;
        put_monster(1, 1, 1)->attack = 2;
        hero(0)->attack = 3;
        hero(1)->attack = 5;
        ability_->damage_array.clear();
        ability_->attack_1(0, c.attacker, c.target);
        B_d::mut_stock().clear();
        ASSERT_TRUE(B_d::blocker_power());
        ability_->attack_2(0, c.attacker, c.target);
        seconds(0.45);  // the blows have landed; the batch runs at 0.6 s
        std::vector<std::array<int, 5>> made;
        for (const auto& e : ability_->damage_array)
            made.push_back({e.amount, e.seat, e.place, e.type, e.source_piece.value_or(-9)});
        EXPECT_EQ(made, c.entries);
        EXPECT_EQ(B_d::piece_at(0, c.attacker)->attack, c.attacker_attack_after);
        EXPECT_EQ(B_d::piece_at(1, c.target)->attack, c.target_attack_after);
        seconds(1);
    }
}

}  // namespace
}  // namespace engine_test
