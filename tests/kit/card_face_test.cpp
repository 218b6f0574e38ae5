// The card face in its three forms: where each part goes, tints, marks and numbers.
#include "kit/Card.hpp"

#include "card_fixture.hpp"
#include "kit/live_cost.hpp"

namespace {

using kit::Card;
using kit_test::Drawn;

class CardFaceTest : public kit_test::CardTest {};

std::shared_ptr<Card> make(int n, int form = 0, bool face_down = false,
                           std::optional<kit::ZoomValues> zoom = std::nullopt) {
    return std::make_shared<Card>(n, form, face_down, 0, std::move(zoom));
}

TEST_F(CardFaceTest, PlainMonsterFaceLayout) {
    auto c = make(1);
    EXPECT_DOUBLE_EQ(c->face()->pivot_x(), 94);
    EXPECT_DOUBLE_EQ(c->face()->pivot_y(), 132);
    auto d = drawn(*c);
    std::vector<std::string> keys;
    for (auto& q : d) keys.push_back(q.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"card_white", "card_main", "monster_101", "doll_card", "back_attack",
                                              "back_health", "number_big_white_2", "number_big_white_3",
                                              "back_mana_cost", "number_big_white_2", "card_effect_1", "card_name_1"}));
    struct Expect {
        int index;
        double x, y, w, h;
    };
    // The Japanese text picture is painted at half size and drawn at 2, its top on an even line
    // (203 - 30 rounds down to 172), so a card shown at half size puts it on whole screen pixels.
    const Expect places[] = {
        {0, 0, 0, 188, 264},   {2, 34, 36, 120, 111},  {3, 30, 32, 30, 30},   {4, -3, 102, 36, 36},
        {5, 129, 102, 36, 36}, {6, 11, 101, 43, 54},   {7, 135, 101, 43, 54}, {8, 126, 5, 36, 36},
        {9, 135, 3, 43, 54},   {10, 18, 172, 150, 60}, {11, 4, 7, 65, 15.6},
    };
    for (const auto& e : places) {
        platform::Point p = face_point(d[e.index]);
        EXPECT_NEAR(p.x, e.x, 1e-3) << d[e.index].key;
        EXPECT_NEAR(p.y, e.y, 1e-3) << d[e.index].key;
        EXPECT_NEAR(d[e.index].width, e.w, 1e-3) << d[e.index].key;
        EXPECT_NEAR(d[e.index].height, e.h, 1e-3) << d[e.index].key;
    }
    EXPECT_EQ(d[0].color, platform::Color::rgb(0xF0B030));
    EXPECT_EQ(d[4].color.to_rgb(), 0x888888u);
    EXPECT_EQ(d[4].alpha, 179);
    // The back and the glows are there but hidden.
    EXPECT_DOUBLE_EQ(c->ura->alpha(), 0);
    EXPECT_EQ(c->s_image("card_back_light"), c->glow());
    EXPECT_EQ(c->s_image("card_light"), c->light());
}

TEST_F(CardFaceTest, ColoursMarksAndPips) {
    EXPECT_EQ(kit::card_tint("red"), 0xF06050u);
    EXPECT_EQ(kit::card_tint("yellow"), 0xF0B030u);
    EXPECT_EQ(kit::card_tint("blue"), 0x5050C0u);
    EXPECT_EQ(kit::card_tint("green"), 0x30B030u);
    EXPECT_EQ(kit::card_tint("purple"), 0xB020B0u);
    EXPECT_EQ(kit::card_tint("grey"), 0xA0A0A0u);
    EXPECT_EQ(drawn(*make(6))[0].color.to_rgb(), 0x000000u);  // "black" is no card colour

    auto dragon = make(3);
    auto pips = drawn_named(*dragon, "soul");
    ASSERT_EQ(pips.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(face_point(pips[i]).x, 4, 1e-3);
        EXPECT_NEAR(face_point(pips[i]).y, 32 + 24 * i, 1e-3);
    }
    EXPECT_EQ(drawn_named(*dragon, "rare_2").size(), 1u);
    EXPECT_TRUE(drawn_named(*make(6), "rare_-1").empty());  // rarity -1: no mark
    EXPECT_TRUE(drawn_named(*make(4), "rare_-2").empty());

    // A spell: its art at half size and no monster parts.
    auto spell = drawn(*make(2));
    EXPECT_EQ(spell[2].key, "spell_7");
    EXPECT_NEAR(spell[2].width, 120, 1e-3);
    for (auto& q : spell) EXPECT_NE(q.key, "back_attack");
    EXPECT_NEAR(face_point(drawn_named(*make(2), "rare_1")[0]).x, 81, 1e-3);
}

TEST_F(CardFaceTest, EnglishNameShrinksToFitAndMovesDown) {
    struct Case {
        double width;
        double y, scale;
    };
    const Case cases[] = {
        {100, 9, 0.7},
        {135 / 0.7, 9, 0.7},  // exactly 135 wide: no shrink
        {250, 7 + 200.0 / 77, 0.7 * 77 / 100},
        {1000, 7 + 200.0 / 19, 0.7 * 19 / 100},
    };
    for (const auto& c : cases) {
        auto p = kit::name_placement(true, c.width);
        EXPECT_DOUBLE_EQ(p.x, 4);
        EXPECT_NEAR(p.y, c.y, 1e-12) << c.width;
        EXPECT_NEAR(p.scale, c.scale, 1e-12) << c.width;
        EXPECT_LE(c.width * p.scale, 135 + 1e-9);
    }
    auto ja = kit::name_placement(false, 250);
    EXPECT_DOUBLE_EQ(ja.scale, 0.65);

    app::S_d::set_english(true);
    auto name = drawn_named(*make(3), "card_name_3");
    ASSERT_EQ(name.size(), 1u);
    EXPECT_NEAR(name[0].width, 250 * 0.539, 1e-3);
    EXPECT_NEAR(face_point(name[0]).y, 7 + 200.0 / 77, 1e-3);
    // The English effect text is larger and centred on the same line.
    auto effect = drawn_named(*make(1), "card_effect_1");
    EXPECT_NEAR(face_point(effect[0]).x, 9, 1e-3);
    EXPECT_NEAR(face_point(effect[0]).y, 203 - 16.5, 1e-3);
    EXPECT_NEAR(effect[0].width, 82.5, 1e-3);
}

TEST_F(CardFaceTest, LongNumbersShrinkIntoTheTwoDigitRoom) {
    auto giant = drawn(*make(4));  // attack 100
    std::vector<Drawn> attack;
    for (auto& q : giant)
        if (q.key.rfind("number_big_", 0) == 0 && face_point(q).x < 94) attack.push_back(q);
    ASSERT_EQ(attack.size(), 3u);
    EXPECT_EQ(attack[0].key, "number_big_white_1");
    EXPECT_EQ(attack[2].key, "number_big_white_0");
    const double left = face_point(attack[0]).x, right = face_point(attack[2]).x + attack[2].width;
    // Centred as the big digits centre a row (the first digit's place is cut toward zero).
    EXPECT_NEAR((left + right) / 2, 32, 0.5);
    EXPECT_LE(right - left, 66 + 1e-3);
}

TEST_F(CardFaceTest, BattleFormShowsTheLiveCostAtTheCostPoint) {
    auto c = make(1, 1);
    ASSERT_NE(c->cost_number, nullptr);
    auto cost = drawn_named(*c, "number_big_white_2");
    // Only one "2" for the cost: the face batch leaves the cost to the renderer, at the same place.
    ASSERT_EQ(cost.size(), 2u);  // attack 2 and the live cost
    EXPECT_NEAR(face_point(cost[1]).x, 135, 1e-3);
    EXPECT_NEAR(face_point(cost[1]).y, 3, 1e-3);

    kit::set_cost_board_reader([](int seat) { return kit::CostBoard{0, seat == 0 ? 4 : 1, 2, 0, 0}; });
    c->cost_change = {24};
    c->change_status();
    EXPECT_EQ(c->cost, 1);
    EXPECT_EQ(c->cost_number->now_color(), "green");
    c->cost_change = {50, 61};  // +1, then -4 for the four cards in seat 0's hand
    c->change_status();
    EXPECT_EQ(c->cost, 0);
    c->player = 1;
    c->change_status();  // seat 1 holds one card
    EXPECT_EQ(c->cost, 2);
    EXPECT_EQ(c->cost_number->now_color(), "white");
    kit::set_cost_board_reader(nullptr);
}

TEST_F(CardFaceTest, ChangingTheCardRedrawsItAndItsCostInWhite) {
    auto c = make(1, 1);
    c->cost_change = {50};
    c->change_status();
    EXPECT_EQ(c->cost_number->now_color(), "blue");  // 3, dearer than the table's 2
    c->cost_change_default = {50, 51};
    c->change_card(3);  // table cost 3: the same digit, which must still turn white
    EXPECT_EQ(c->card_number, 3);
    EXPECT_EQ(c->color, "green");
    EXPECT_EQ(c->cost, 3);
    EXPECT_TRUE(c->cost_change_default.empty());
    EXPECT_EQ(c->cost_number->now_color(), "white");
    EXPECT_EQ(drawn_named(*c, "number_big_blue_3").size(), 0u);
    EXPECT_EQ(drawn_named(*c, "card_name_3").size(), 1u);
}

TEST_F(CardFaceTest, NumbersOutsideTheTableDrawABlankCard) {
    auto c = make(99, 1);
    EXPECT_EQ(c->type, "");
    EXPECT_EQ(c->cost, 0);
    EXPECT_EQ(drawn(*c)[0].color.to_rgb(), 0x000000u);
    c->change_card(-3);
    auto z = make(1234, 2);
    z->set_samune_for_not_battle();
    EXPECT_EQ(z->linked_face(), nullptr);
}

TEST_F(CardFaceTest, FaceDownShowsTheBackUprightUntilTheFlipPassesHalfway) {
    auto c = make(1, 0, true);
    EXPECT_DOUBLE_EQ(c->omote->alpha(), 0);
    EXPECT_DOUBLE_EQ(c->ura->alpha(), 1);
    auto back = drawn(*c);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].key, "card_back");
    EXPECT_NEAR(back[0].x, -94, 1e-3);
    EXPECT_NEAR(back[0].width, 188, 1e-3);
    // The back picture itself is mirrored, so that the turned card shows it the right way round.
    EXPECT_LT(c->ura->child_at(0)->scale_x(), 0);

    c->add_spin();
    clock().tween(c, 0.5, "linear")->animate("skewY", 0);
    bool face_shown_early = false;
    for (int f = 0; f < 25; ++f) {
        frames(1);
        if (c->skew_y() > std::numbers::pi / 2 + 0.2 && c->omote->alpha() > 0) face_shown_early = true;
    }
    EXPECT_FALSE(face_shown_early);
    frames(1);
    EXPECT_DOUBLE_EQ(c->omote->alpha(), 1);
    EXPECT_DOUBLE_EQ(c->ura->alpha(), 0);
    // Exactly on edge: nothing changes.
    c->set_skew_y(std::numbers::pi / 2);
    frames(1);
    EXPECT_DOUBLE_EQ(c->omote->alpha(), 1);
    c->set_skew_y(-2);
    frames(1);
    EXPECT_DOUBLE_EQ(c->omote->alpha(), 0);
    c->remove_spin();
    c->set_skew_y(0);
    frames(1);
    EXPECT_DOUBLE_EQ(c->omote->alpha(), 0);
}

}  // namespace
