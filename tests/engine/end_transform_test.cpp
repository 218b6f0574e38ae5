// The battle's end (draw, a loser, the peer's surrender) and the two transformations of a piece.
#include "engine_fixture.hpp"

namespace engine_test {
namespace {

class EndTransformTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        use_tables({{1, card_row("monster", 1, 0, {}, 1, 5)}, {2, card_row("monster", 2, 1, {}, 4, 6)}}, {});
    }
};

TEST_F(EndTransformTest, FinishHandsTheLoserToTheScene) {
    for (int losing : {-1, 0, 1}) {
        SCOPED_TRACE(losing);
        B_d::set_end(false);
        scene_.game_ends.clear();
        ability_->finish(losing);
        EXPECT_TRUE(B_d::end());
        EXPECT_EQ(scene_.game_ends, (std::vector<int>{losing}));
        seconds(0.4);
        // The blasts land on the losing places only: one big and three small per fallen player.
        EXPECT_EQ(effect_->playing(), losing == -1 ? 8 : 4);
        seconds(2);
    }
}

TEST_F(EndTransformTest, PeersSurrenderMakesThePeerLose) {
    B_d::set_surrender(1, true);
    engine::Ability::push(engine::record(-1, 0, nullptr));
    ability_->surrender();
    seconds(0.6);
    EXPECT_EQ(scene_.game_ends, (std::vector<int>{1}));
    ASSERT_FALSE(B_d::phase().empty());
    // The record carries the local seat, whoever gave up.
    EXPECT_EQ(*B_d::phase().back(), (battle::Record{14, 0}));
    EXPECT_TRUE(ran_.empty());
}

TEST_F(EndTransformTest, ChangeResetsCopyTakesDamageAndEnchantments) {
    auto m = put_monster(1, 0, 0);
    m->damage = 3;
    m->enchant_status.push_back({2, 2, 0});
    auto src = put_monster(2, 1, 1);
    src->damage = 2;
    src->enchant_skill.push_back({9, 1});
    auto c = put_monster(1, 0, 2);
    const bool own_spawn = c->spawn;

    ability_->change_monster(0, 0, 2);
    seconds(0.2);
    EXPECT_EQ(m->card_number, 1);  // not yet: the change comes at the pulse's height
    seconds(0.1);
    EXPECT_EQ(m->card_number, 2);
    EXPECT_EQ(m->damage, 0);
    EXPECT_TRUE(m->enchant_status.empty());
    ability_->copy_monster(0, 2, 1, 1);
    seconds(0.6);
    EXPECT_EQ(c->card_number, 2);
    EXPECT_EQ(c->damage, 2);
    ASSERT_EQ(c->enchant_skill.size(), 1u);
    EXPECT_EQ(c->enchant_skill[0], (battle::SkillGrant{9, 1}));
    EXPECT_EQ(c->spawn, own_spawn);
    // The pulse ends at the normal size.
    EXPECT_NEAR(c->scale_x(), 1, 1e-6);
    EXPECT_NEAR(c->scale_y(), 1, 1e-6);
    EXPECT_EQ(scene_.idle, 2);
}

}  // namespace
}  // namespace engine_test
