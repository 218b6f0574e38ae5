// Touches on the real board turned into records: a hand card dragged onto an empty cell, and the
// turn-end button.
#include "flow_fixture.hpp"

#include "battle/Gem_sprite.hpp"
#include "platform/touch.hpp"

namespace {

using battle::B_d;
using battle::Record;
using battle_test::FlowTest;

class TouchTest : public FlowTest {
protected:
    static void touch(platform::DisplayObject& target, platform::TouchPhase phase, double x, double y, double px,
                      double py) {
        platform::TouchEvent e;
        e.phase = phase;
        e.global = {x, y};
        e.previous_global = {px, py};
        e.target = &target;
        e.current_target = &target;
        target.dispatch_touch(e);
    }
    static std::pair<double, double> centre(int seat, int place) {
        const auto r = B_d::area_place_A[std::size_t(seat)][std::size_t(place)];
        return {r.left + r.width / 2.0, r.top + r.height / 2.0};
    }
    static kit::Card* playable() {
        for (const auto& c : B_d::hand_A[0])
            if (c->cost <= B_d::check_mana(0) && c->type == "monster") return c.get();
        return nullptr;
    }
};

TEST_F(TouchTest, ADragOfAHandCardToAnEmptyCellSummonsItThere) {
    start_local_turn();
    auto* card = playable();
    ASSERT_TRUE(card);
    const int id = card->total_card_number;
    const auto [x, y] = centre(0, 1);
    touch(*card, platform::TouchPhase::began, 240, 700, 240, 700);
    EXPECT_EQ(B_d::pick(), id);
    touch(*card, platform::TouchPhase::moved, x, y, 240, 700);
    const auto before = B_d::phase().size();
    touch(*card, platform::TouchPhase::ended, x, y, x, y);
    ASSERT_EQ(B_d::phase().size(), before + 1);
    EXPECT_EQ(B_d::phase().back(), std::optional<Record>(battle::summon_record(0, id, 1)));
    EXPECT_EQ(B_d::pick(), 0);
    seconds(1.4);
    ASSERT_TRUE(B_d::piece_at(0, 1));
}

TEST_F(TouchTest, ADropOutsideAnOfferedCellPutsTheCardBackWithoutARecord) {
    start_local_turn();
    auto* card = playable();
    ASSERT_TRUE(card);
    const auto before = B_d::phase().size();
    const auto [x, y] = centre(1, 1);  // the opponent's cell
    touch(*card, platform::TouchPhase::began, 240, 700, 240, 700);
    touch(*card, platform::TouchPhase::ended, x, y, x, y);
    EXPECT_EQ(B_d::phase().size(), before);
    EXPECT_EQ(B_d::pick(), 0);
    EXPECT_TRUE(B_d::hand_card(card->total_card_number, 0));
}

TEST_F(TouchTest, TheTurnEndButtonEndsTheLocalTurnOnlyWhenInputIsOpen) {
    start_local_turn();
    auto button = battle::board::layer("turn_end");
    ASSERT_TRUE(button);
    app::S_d::set_exe(true);
    touch(*button, platform::TouchPhase::ended, 430, 360, 430, 360);
    EXPECT_EQ(B_d::phase().size(), 2u);
    app::S_d::set_exe(false);
    touch(*button, platform::TouchPhase::ended, 100, 100, 100, 100);
    EXPECT_EQ(B_d::phase().size(), 2u) << "outside the button";
    touch(*button, platform::TouchPhase::ended, 430, 360, 430, 360);
    ASSERT_EQ(B_d::phase().size(), 3u);
    EXPECT_EQ(B_d::phase().back(), std::optional<Record>(battle::turn_end_record()));
    ASSERT_TRUE(run_until([] { return B_d::now_turn() == 1; }, 300));
}

TEST_F(TouchTest, ADragFromAMonsterAttacksOrMovesAndFromThePlayerToTheJewelAwakes) {
    auto& b = start_local_turn();
    local(battle::summon_record(0, playable()->total_card_number, 0));
    ASSERT_TRUE(run_until([] { return local_ready(); }, 200));
    auto monster = B_d::piece_at(0, 0);
    ASSERT_TRUE(monster);
    dynamic_cast<battle::Monster_sprite&>(*monster).turn_count = 1;
    b.listen_piece(monster, true, true);  // as the engine's summon does for the local seat
    b.field_selectable();
    ASSERT_TRUE(b.e_A[0][0]);
    auto [mx, my] = centre(0, 0);
    auto [tx, ty] = centre(1, 3);
    touch(*monster, platform::TouchPhase::began, mx, my, mx, my);
    EXPECT_TRUE(b.e_A[1][3]);
    EXPECT_TRUE(b.e_A[0][1]) << "the empty middle cell";
    EXPECT_FALSE(b.e_A[0][2]) << "never side to side";
    touch(*monster, platform::TouchPhase::ended, tx, ty, tx, ty);
    EXPECT_EQ(B_d::phase().back(), std::optional<Record>(battle::attack_record(0, 0, 3)));
    ASSERT_TRUE(run_until([] { return local_ready(); }, 200));
    EXPECT_FALSE(b.e_A[0][0]) << "it has acted";

    B_d::set_soul_now(0, 2);
    B_d::set_gem_cost(0, 0);
    b.field_selectable();
    ASSERT_TRUE(b.e_A[0][5]);
    auto hero = B_d::piece_at(0, 3);
    auto [hx, hy] = centre(0, 3);
    auto [gx, gy] = centre(0, 4);
    touch(*hero, platform::TouchPhase::began, hx, hy, hx, hy);
    touch(*hero, platform::TouchPhase::ended, gx, gy, gx, gy);
    EXPECT_EQ(B_d::phase().back(), std::optional<Record>(battle::awakening_record(0)));
    ASSERT_TRUE(run_until([] { return local_ready(); }, 200));
    EXPECT_EQ(B_d::gem_level(0), 1);
}

TEST_F(TouchTest, AForceWithoutTargetIsUsedOnlyWhenLiftedOnTheJewel) {
    auto& b = start_local_turn();
    engine_->answers[battle::Battle::force_ability(0)] = {{}, 0};
    B_d::set_gem_cost(0, 1);
    b.field_selectable();
    ASSERT_TRUE(b.e_A[0][4]);
    auto gem = B_d::gem_A[0];
    auto [gx, gy] = centre(0, 4);
    const auto before = B_d::phase().size();
    touch(*gem, platform::TouchPhase::began, gx, gy, gx, gy);
    touch(*gem, platform::TouchPhase::ended, 240, 300, gx, gy);
    EXPECT_EQ(B_d::phase().size(), before) << "slid off: nothing";
    touch(*gem, platform::TouchPhase::began, gx, gy, gx, gy);
    touch(*gem, platform::TouchPhase::ended, gx, gy, gx, gy);
    EXPECT_EQ(B_d::phase().back(), std::optional<Record>(battle::force_record(0, 0, -1, -1)));
}

TEST_F(TouchTest, ALaneIsChosenByItsScreenColumnOnEitherSeatsScreen) {
    for (int local : {0, 1}) {
        if (local == 1) {
            TearDown();
            SetUp();
            B_d::set_player(1);
        }
        auto& b = start_local_turn(local == 1);
        auto args = battle::make_args({local, 0, 0, 0});
        B_d::mut_stock().push_front(battle::WorkRecord{50, local, false, args, 0});
        battle::TargetArray lanes;
        lanes.places[0][0] = lanes.places[1][0] = true;  // lane 0 only
        b.effect_select(lanes, args, true);
        auto layer = battle::board::layer("selectable");
        ASSERT_TRUE(layer);
        const int column = local == 0 ? 0 : 2;
        const auto r = B_d::line_place_A[std::size_t(2 - column)];
        touch(*layer, platform::TouchPhase::ended, r.x, r.y - 100, r.x, r.y - 100);
        EXPECT_TRUE(B_d::effect_exe()) << "lane 0 is not under that column on seat " << local << "'s screen";
        const auto c = B_d::line_place_A[std::size_t(column)];
        touch(*layer, platform::TouchPhase::ended, c.x, c.y - 100, c.x, c.y - 100);
        EXPECT_EQ(B_d::phase().back(), std::optional<Record>(battle::effect_target_record(0, 0, 0))) << local;
        EXPECT_EQ(*args, (battle::Args{local, 0, 0, 0}));
    }
}

TEST_F(TouchTest, AHandChoiceIsAnsweredByTheCardTouched) {
    start_local_turn();
    engine_->draw(0, 5);
    local(battle::turn_end_record());
    ASSERT_TRUE(run_until([] { return B_d::selecting_exe(); }, 100));
    auto card = B_d::hand_A[0][2];
    const int id = card->total_card_number;
    touch(*card, platform::TouchPhase::began, 240, 700, 240, 700);
    touch(*card, platform::TouchPhase::ended, 240, 600, 240, 700);
    EXPECT_EQ(B_d::phase().back(), std::optional<Record>(battle::hand_choice_record(0, id)));
    EXPECT_FALSE(B_d::hand_card(id, 0));
}

}  // namespace
