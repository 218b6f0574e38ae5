// The CPU against the CPU through the real scene and engine: each of the twelve opponents' level-5
// decks against the next opponent's. Every battle ends within the turn cap, the battle refuses no
// record, no request is left waiting, and replaying the log gives the same digests record by record.
#include "tools/drivers/battle_driver.hpp"
#include "world_suite.hpp"

#include "app/S_d.hpp"

#include <gtest/gtest.h>

namespace {

class CpuBattleTest : public WorldSuite {};

TEST_P(CpuBattleTest, PlaysToTheEndAndReplaysRecordForRecord) {
    const int opponent = GetParam();
    drivers::BattleSetup setup;
    setup.seed = 1000 + opponent * 37;
    setup.opponents = {drivers::CpuOpponent{opponent, 5}, drivers::CpuOpponent{(opponent + 1) % 12, 5}};
    setup.local = opponent % 2;
    drivers::BattleDriver driver(*world_);
    drivers::CpuAgent a, b;
    const auto live = driver.run(setup, a, b);
    ASSERT_TRUE(live.ended) << live.stopped << " after " << live.turns << " turns";
    EXPECT_EQ(live.refused, 0);
    EXPECT_EQ(a.refused() + b.refused(), 0);
    EXPECT_FALSE(live.unanswered);
    EXPECT_GE(live.losing_seat, -1);
    EXPECT_FALSE(a.requests().empty());
    EXPECT_FALSE(b.requests().empty());

    drivers::LogAgent replay0(live.log), replay1(live.log);
    const auto again = driver.run(setup, replay0, replay1);
    EXPECT_TRUE(again.ended);
    EXPECT_EQ(again.log, live.log);
    EXPECT_EQ(again.digests, live.digests);
    EXPECT_EQ(again.losing_seat, live.losing_seat);
}

INSTANTIATE_TEST_SUITE_P(TwelveOpponents, CpuBattleTest, ::testing::Range(0, 12));

}  // namespace
