// The CPU opponents' levels as the game sets them up, in driven battles: every level's deck is one the
// deck rules let a player field, both seats of a driven battle take their level's perks (the CPU seat
// through the hub's add_skill, the local seat once its hero stands), and each opponent's level 5 beats
// its level 1 over a few seeds, so that a table change that flattens the climb fails here.
#include "tools/drivers/battle_driver.hpp"
#include "world_suite.hpp"

#include "app/S_d.hpp"
#include "battle/B_d.hpp"
#include "battle/Field_sprite.hpp"
#include "battle/cpu_setup.hpp"
#include "collection/deck_rules.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using app::S_d;
using battle::B_d;

class CpuLevels : public WorldSuite {};

TEST_F(CpuLevels, EveryLevelsDeckPassesTheDeckRules) {
    for (int opponent = 0; opponent < 12; ++opponent)
        for (int level = 1; level <= battle::k_cpu_levels; ++level) {
            const battle::CpuLevel l = battle::read_cpu_level(opponent, level);
            const collection::DeckSlot slot{l.gem, l.deck, "cpu"};
            EXPECT_EQ(collection::deck_fault(slot, l.deck, S_d::card_data(), S_d::gem_data()),
                      collection::DeckFault::none)
                << "opponent " << opponent << " level " << level;
        }
}

// What a seat's hero and mana stood at when the seat was first asked to act; the CPU plays on.
class FirstLook final : public drivers::Agent {
public:
    void begin(battle::Battle& scene, int seat) override { cpu_.begin(scene, seat); }
    battle::Record act(battle::Battle& scene, int seat) override {
        if (!looked) {
            looked = true;
            hero_skills = B_d::piece_at(seat, battle::k_hero_place)->default_skill;
            gem_cost = B_d::gem_cost(seat);
            mana_max = B_d::mana_max(seat);
        }
        return cpu_.act(scene, seat);
    }
    battle::Record target(battle::Battle& scene, int seat) override { return cpu_.target(scene, seat); }
    battle::Record hand_card(battle::Battle& scene, int seat) override { return cpu_.hand_card(scene, seat); }

    bool looked = false;
    std::vector<std::int32_t> hero_skills;
    int gem_cost = -1, mana_max = -1;

private:
    drivers::CpuAgent cpu_;
};

TEST_F(CpuLevels, BothSeatsTakeTheirLevelsPerks) {
    // Opponent 2 (emerald) with Force -2, two more mana and +1/+1; opponent 3 (sapphire) with Force -1,
    // one more mana and +1 attack; a code listed twice applies once.
    const app::Table shipped = S_d::cpu_data();
    app::Table table = shipped;
    table[2].cells[8] = std::vector<int>{2, 4, 7, 7};
    table[3].cells[8] = std::vector<int>{5, 3, 1};
    S_d::set_cpu_data(table);
    const int force_cost = S_d::gem_data()[3].list(4)[0];
    ASSERT_EQ(force_cost, S_d::gem_data()[1].list(4)[0]);
    for (int local = 0; local < 2; ++local) {
        SCOPED_TRACE("local seat " + std::to_string(local));
        drivers::BattleSetup setup;
        setup.seed = 77 + local;
        setup.local = local;
        setup.opponents = {drivers::CpuOpponent{2, 5}, drivers::CpuOpponent{3, 5}};
        drivers::BattleDriver driver(*world_);
        FirstLook a, b;
        const auto result = driver.run(setup, a, b);
        EXPECT_TRUE(result.ended) << result.stopped;
        ASSERT_TRUE(a.looked && b.looked);
        EXPECT_EQ(a.hero_skills, (std::vector<std::int32_t>{291, 294}));
        EXPECT_EQ(b.hero_skills, (std::vector<std::int32_t>{290, 292}));
        EXPECT_EQ(a.gem_cost, std::max(0, force_cost - 2));
        EXPECT_EQ(b.gem_cost, force_cost - 1);
        // The turn start adds one to the perks' mana.
        EXPECT_EQ(a.mana_max, 2 + 1);
        EXPECT_EQ(b.mana_max, 1 + 1);
        // The CPU seat's screen name is the hub's.
        EXPECT_EQ(S_d::cpu_string(), local == 0 ? "cpu_3_5" : "cpu_2_5");
    }
    S_d::set_cpu_data(shipped);
}

// Level 5 against level 1 of the same opponent, seats and the local side alternated.
class TopBeatsBottom : public WorldSuite {};

TEST_P(TopBeatsBottom, LevelFiveWinsMostGamesAgainstLevelOne) {
    // Level 5 wins some 96% or more of these games in the ladder benchmark: losing three of eight is
    // then a rare draw, while a flattened climb (about even) loses three or more most of the time.
    constexpr int k_games = 8;
    const int opponent = GetParam();
    drivers::BattleDriver driver(*world_);
    int wins = 0;
    for (int game = 0; game < k_games; ++game) {
        const int top = game % 2;
        drivers::BattleSetup setup;
        setup.seed = 500 + opponent * 31 + game;
        setup.local = (game / 2) % 2;
        setup.opponents[std::size_t(top)] = drivers::CpuOpponent{opponent, 5};
        setup.opponents[std::size_t(1 - top)] = drivers::CpuOpponent{opponent, 1};
        drivers::CpuAgent a, b;
        const auto r = driver.run(setup, a, b);
        ASSERT_TRUE(r.ended) << r.stopped;
        wins += r.losing_seat == 1 - top;
    }
    EXPECT_GE(wins, k_games - 2) << "level 5 of opponent " << opponent << " won " << wins << " of " << k_games;
}

INSTANTIATE_TEST_SUITE_P(TwelveOpponents, TopBeatsBottom, ::testing::Range(0, 12));

}  // namespace
