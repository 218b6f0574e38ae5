// Trigger collection at the turn's start and end and at the Force: the scan order, the buffers,
// the skills keyed by number and the hand cards' cost skills.
#include "engine_fixture.hpp"

#include "app/sfmt.hpp"

namespace engine_test {
namespace {

using engine::record;

class TriggersTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        use_tables({{1, card_row("monster", 1, 0, {}, 1, 3)},
                    {6, card_row("monster", 2, 0, {88}, 1, 1)},
                    {7, card_row("monster", 2, 0, {161}, 1, 1)},
                    {8, card_row("spell", 2, 0, {365}, 0, 0)}},
                   {{360, {1360, 60}},
                    {361, {1361, 61}},
                    {362, {1362, 62}},
                    {363, {1363, 63}},
                    {365, {1365, 65}},
                    {370, {1370, 70}},
                    {380, {1380, 63}},
                    {379, {1379, 63}},
                    {381, {1381, 80}},
                    {382, {1382, 35}},
                    {383, {1383, 17}}});
    }

    // What the routine put on the stack, front first, as [id, seat, cell] (the battle is held so
    // that nothing runs).
    template <class F>
    std::vector<std::vector<int>> collected(F routine) {
        B_d::set_end(true);
        routine();
        B_d::set_end(false);
        std::vector<std::vector<int>> out;
        for (const auto& r : B_d::stock()) out.push_back({r.ability, r.seat, engine::arg(r.args, 1)});
        return out;
    }
};

TEST_F(TriggersTest, TurnStartOrderOfTheWorkedExample) {
    B_d::set_now_turn(1);
    B_d::set_no_draw(false);
    put_monster(1, 1, 2, {360});
    put_monster(1, 1, 0, {19});
    put_monster(1, 0, 1, {363});
    B_d::mut_deck()[1] = {1, 1};
    // The timing-63 record is made for the turn owner; the stack rewrites it for its holder.
    EXPECT_EQ(collected([&] { ability_->turn_start(); }),
              (std::vector<std::vector<int>>{{-1, 1, 0}, {10, 1, 0}, {1360, 1, 2}, {1363, 1, 1}, {9, 1, 0}}));
    ASSERT_TRUE(run_stack());
    std::vector<std::vector<int>> order;
    for (const auto& r : ran_)
        if (r.id != -1 && !(r.id == 10 && r.step == 1)) order.push_back({r.id, r.seat});
    EXPECT_EQ(order, (std::vector<std::vector<int>>{{10, 1}, {1360, 1}, {1363, 0}, {9, 1}, {1, 1}}));
    EXPECT_EQ(B_d::hand_A[1].size(), 1u);
}

TEST_F(TriggersTest, TheFirstTurnDrawsNothingButItsTriggersFire) {
    put_monster(1, 0, 0, {360, 360});  // held twice: fires twice
    put_monster(1, 1, 0, {360, 382, 383});
    EXPECT_EQ(collected([&] { ability_->turn_start(); }),
              (std::vector<std::vector<int>>{{-1, 0, 0}, {1360, 0, 0}, {1360, 0, 0}}));
    EXPECT_FALSE(B_d::no_draw());
}

TEST_F(TriggersTest, SeatSkillsLimitEveryTurnStartToOneSeat) {
    auto m = put_monster(1, 1, 0, {379, 380});
    for (int turn : {0, 1, 2}) {
        B_d::mut_stock().clear();
        B_d::set_now_turn(turn);
        B_d::set_no_draw(true);
        const auto got = collected([&] { ability_->turn_start(); });
        ASSERT_EQ(got.size(), 2u) << "turn " << turn;
        EXPECT_EQ(got[1][0], turn % 2 == 0 ? 1379 : 1380) << "turn " << turn;
    }
    (void)m;
}

TEST_F(TriggersTest, TurnEndPiecesOfTheOwnerThenEveryoneThenTheOwnersHand) {
    put_monster(1, 1, 0, {362, 361});
    put_monster(1, 0, 2, {362, 361});
    // Shown in the order 3, 1, 2 on this screen; the rules take them by instance id.
    auto c3 = put_hand(8, 0);
    auto c1 = put_hand(8, 0);
    auto c2 = put_hand(1, 0);
    c3->total_card_number = 30;
    c1->total_card_number = 10;
    c2->total_card_number = 20;
    put_hand(8, 1);  // the other seat's hand never fires at this turn end
    EXPECT_EQ(collected([&] { ability_->turn_end(); }),
              (std::vector<std::vector<int>>{{1362, 0, 2}, {1361, 0, 2}, {1362, 1, 0}, {1365, 0, 10}, {1365, 0, 30}}));
}

TEST_F(TriggersTest, AHandTriggerOfADiscardedCardIsDropped) {
    auto c = put_hand(8, 0);
    B_d::set_end(true);
    ability_->turn_end();
    B_d::set_end(false);
    B_d::hand_A[0].clear();
    ASSERT_TRUE(run_stack());
    EXPECT_TRUE(ran_.empty());
    (void)c;
}

TEST_F(TriggersTest, TurnEnd2PutsTheEndRecomputationInFront) {
    engine::Ability::push(record(1399, 0, nullptr));
    EXPECT_EQ(collected([&] { ability_->turn_end_2(); }), (std::vector<std::vector<int>>{{-2, 0, 0}, {1399, 0, 0}}));
}

TEST_F(TriggersTest, ForceTriggersOfTheOwnerWaitForTheForceItself) {
    put_monster(1, 0, 1, {381});
    put_monster(1, 1, 1, {381});
    ability_->gem_use();
    EXPECT_EQ(stock_ids(), (std::vector<int>{1381}));
    EXPECT_TRUE(ran_.empty());  // nothing continues: the Force's own steps go in front next
}

TEST_F(TriggersTest, Skill88PicksAnotherCardByInstanceIdAndDrawsOnlyWithOne) {
    auto gen = app::S_d::random();
    // Alone: no draw.
    auto lone = put_hand(6, 0);
    const auto index_before = gen->index();
    B_d::set_end(true);
    ability_->turn_start();
    EXPECT_EQ(gen->index(), index_before);
    EXPECT_TRUE(lone->cost_change_default.empty());

    // Three others, shown out of id order: the draw indexes the sorted ids.
    auto a = put_hand(1, 0), b = put_hand(1, 0), c = put_hand(1, 0);
    a->total_card_number = 40;
    b->total_card_number = 20;
    c->total_card_number = 30;
    app::Sfmt copy = *gen;
    const int i = copy.nextInt(3);
    const battle::CardPtr sorted[3] = {b, c, a};
    ability_->turn_start();
    B_d::set_end(false);
    for (const auto& card : {a, b, c})
        EXPECT_EQ(card->cost_change_default, card == sorted[i] ? (std::vector<int>{50, 50}) : (std::vector<int>{}));
    EXPECT_EQ(gen->index(), copy.index());
}

TEST_F(TriggersTest, Skill161GetsCheaperEveryOwnTurnStart) {
    auto card = put_hand(7, 0);
    B_d::set_end(true);
    for (int turn : {0, 1, 2, 4}) {
        B_d::set_now_turn(turn);
        ability_->turn_start();
    }
    EXPECT_EQ(card->cost_change_default, (std::vector<int>{51, 51, 51}));
}

TEST_F(TriggersTest, OwnDrawTriggersRunBeforeTheNextCardOfTheDraw) {
    put_monster(1, 0, 0, {370});
    put_monster(1, 1, 0, {370});
    B_d::mut_deck()[0] = {1, 1};
    engine::Ability::push(record(1, 0, battle::make_args({0, 2, 0, 0})));
    ASSERT_TRUE(run_stack());
    std::vector<int> order;
    for (const auto& r : ran_) order.push_back(r.id);
    EXPECT_EQ(order, (std::vector<int>{1, 1370, 1, 1370, -1, -1}));
}

}  // namespace
}  // namespace engine_test
