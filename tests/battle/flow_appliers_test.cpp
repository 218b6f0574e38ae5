// The action appliers: what each pays and counts, and the fixed engine call it ends with.
#include "flow_fixture.hpp"

namespace {

using battle::B_d;
using battle::Record;
using battle_test::FlowTest;

class AppliersTest : public FlowTest {
protected:
    int count(const std::string& call) const {
        return int(std::count(engine_->calls.begin(), engine_->calls.end(), call));
    }
    // A card of the given cost and soul put into the local hand.
    int give_card(int cost, int soul) {
        auto card = std::make_shared<kit::Card>(cheap_monsters()[0], 1, false, 0);
        card->cost = cost;
        card->soul = soul;
        card->total_card_number = 77;
        B_d::hand_A[0].push_back(card);
        return 77;
    }
};

TEST_F(AppliersTest, ASummonPaysCurrentManaFirstThenStaticAndSoulAndPlaysTheCardNumber) {
    start_local_turn();
    B_d::set_mana_now(0, 2);
    B_d::set_static_mana(0, 1);
    B_d::set_soul_now(0, 1);
    const int id = give_card(3, 1);
    local(battle::summon_record(0, id, 2));
    EXPECT_EQ(B_d::mana_now(0), 0);
    EXPECT_EQ(B_d::static_mana(0), 0);
    EXPECT_EQ(B_d::soul_now(0), 0);
    EXPECT_EQ(B_d::now_card_cost(), 3);
    EXPECT_FALSE(B_d::hand_card(id, 0));
    EXPECT_TRUE(engine_->played.empty());
    seconds(1.3);
    ASSERT_EQ(engine_->played.size(), 1u);
    EXPECT_EQ(engine_->played[0], cheap_monsters()[0]) << "the card number, never the instance id";
    EXPECT_TRUE(B_d::piece_at(0, 2));
}

TEST_F(AppliersTest, TheJewelDarkensOnlyWhenItsLastForceUseIsSpent) {
    auto& b = start_local_turn();
    B_d::set_gem_use_max(0, 2);
    B_d::set_gem_cost(0, 1);
    B_d::set_mana_now(0, 5);
    auto hero = B_d::piece_at(0, battle::k_hero_place);
    hero->default_skill = {53, 7, 53};
    const int force = battle::Battle::force_ability(0);
    engine_->answers[force] = {{}, 0};

    local(battle::force_record(0, 0, -1, -1));
    EXPECT_TRUE(B_d::gem_available(0));
    EXPECT_EQ(B_d::mana_now(0), 4);
    EXPECT_EQ(hero->default_skill, (std::vector<int>{7, 53}));
    EXPECT_EQ(count("effect gem_power"), 1);
    seconds(0.9);
    EXPECT_EQ(count("gem_use"), 1);
    EXPECT_EQ(count("play " + std::to_string(force)), 1);
    ASSERT_TRUE(run_until([] { return local_ready(); }, 100));

    // An awakening in between uses no Force.
    B_d::set_soul_now(0, 3);
    local(battle::awakening_record(0));
    EXPECT_EQ(B_d::gem_level(0), 1);
    EXPECT_EQ(B_d::soul_now(0), 1);
    EXPECT_EQ(B_d::gem_used_time(0), 1);
    EXPECT_EQ(hero->default_skill, (std::vector<int>{7}));
    EXPECT_TRUE(B_d::awake());
    ASSERT_TRUE(run_until([] { return local_ready(); }, 200));
    EXPECT_FALSE(b.record_allowed(battle::awakening_record(0))) << "never twice";

    engine_->answers[battle::Battle::force_ability(0)] = {{}, 0};
    local(battle::force_record(0, 0, -1, -1));
    EXPECT_FALSE(B_d::gem_available(0));
    EXPECT_FALSE(b.record_allowed(battle::force_record(0, 0, -1, -1)));
}

TEST_F(AppliersTest, AnAttackByThePlayerCountsNoActionAndOneByAMonsterDoes) {
    auto& b = start_local_turn();
    auto hero = B_d::piece_at(0, battle::k_hero_place);
    hero->attack = 2;
    EXPECT_TRUE(b.record_allowed(battle::attack_record(0, 3, 3)));
    local(battle::attack_record(0, 3, 3));
    EXPECT_EQ(B_d::piece_at(1, 3)->damage, 2);
    EXPECT_EQ(engine_->calls.back(), "play 4");
}

TEST_F(AppliersTest, AnEffectTargetWritesTheWaitingArgumentsUnlessItIsTheDefault) {
    auto& b = start_local_turn();
    auto args = battle::make_args({0, 1, 1, 2});
    B_d::mut_stock().push_front(battle::WorkRecord{50, 0, false, args, 0});
    battle::TargetArray targets;
    targets.places[1][0] = true;
    b.effect_select(targets, args, false);
    EXPECT_TRUE(B_d::effect_exe());
    EXPECT_TRUE(b.e_A[1][0]);
    EXPECT_FALSE(b.e_A[1][1]);
    local(battle::effect_target_record(0, -1, -1));
    EXPECT_FALSE(B_d::effect_exe());
    EXPECT_EQ(*args, (battle::Args{0, 1, 1, 2})) << "the engine's own default target stays";

    B_d::mut_stock().push_front(battle::WorkRecord{50, 0, false, args, 0});
    ASSERT_TRUE(run_until([] { return local_ready(); }, 100));
    local(battle::effect_target_record(0, 1, 0));
    EXPECT_EQ(*args, (battle::Args{0, 1, 1, 0}));
}

TEST_F(AppliersTest, ALaneChoiceWithoutLanesOffersAllThree) {
    auto& b = start_local_turn();
    b.effect_select({}, nullptr, true);
    for (int s = 0; s < 2; ++s) {
        EXPECT_TRUE(b.e_A[std::size_t(s)][0] && b.e_A[std::size_t(s)][1] && b.e_A[std::size_t(s)][2]);
        EXPECT_FALSE(b.e_A[std::size_t(s)][3]);
    }
    EXPECT_TRUE(b.e_A_flag);
}

}  // namespace
