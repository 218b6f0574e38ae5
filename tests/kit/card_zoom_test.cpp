// The zoom form: the shared effect texts, the endless two-page cross-fade, the linked card.
#include "kit/Card.hpp"

#include "card_fixture.hpp"

namespace {

using kit::Card;

class CardZoomTest : public kit_test::CardTest {
protected:
    platform::TextField& page1() { return *app::G_d::text_effect(); }
    platform::TextField& page2() { return *app::G_d::text_effect_2(); }
};

TEST_F(CardZoomTest, OnePageShowsWithoutFading) {
    auto z = std::make_shared<Card>(1, 2);
    EXPECT_EQ(page1().text(), "突撃\n\n一行");
    EXPECT_EQ(page1().parent(), z.get());
    EXPECT_EQ(page2().parent(), nullptr);
    EXPECT_FALSE(clock().contains_tweens(&page1()));
    // Tint, frame and art apart, under everything; the art not smoothed.
    auto d = drawn(*z);
    EXPECT_EQ(d[0].key, "card_white");
    EXPECT_NEAR(d[0].x, -94, 1e-3);
    EXPECT_EQ(d[1].key, "card_main");
    EXPECT_EQ(d[2].key, "monster_101");
    EXPECT_FALSE(d[2].smoothing);
    EXPECT_NEAR(face_point(d[2]).x, 34, 1e-3);
    EXPECT_EQ(z->child_at(0)->name(), "");                  // the tint is below the glow
    EXPECT_TRUE(drawn_named(*z, "card_effect_1").empty());  // the zoom composes its text instead
}

TEST_F(CardZoomTest, TwoPagesCrossFadeForeverWithoutOverlapping) {
    auto z = std::make_shared<Card>(3, 2);
    EXPECT_EQ(page1().text(), "突撃、守護\n\n一\n二\n三\n四\n五");
    EXPECT_EQ(page2().text(), "一\n二");
    ASSERT_EQ(page2().parent(), z.get());
    EXPECT_DOUBLE_EQ(page1().alpha(), 1);
    EXPECT_DOUBLE_EQ(page2().alpha(), 0);
    int page1_full = 0, page2_full = 0;
    for (int f = 0; f < 400; ++f) {  // two whole cycles of 4 s
        frames(1);
        const double a1 = page1().alpha(), a2 = page2().alpha();
        EXPECT_LE(a1 + a2, 1 + 1e-9) << "frame " << f;
        page1_full += a1 == 1;
        page2_full += a2 == 1;
        if (f == 99) {
            EXPECT_EQ(a2, 1);  // 2 s: page 2 showing
        }
        if (f == 199) {
            EXPECT_EQ(a1, 1);  // 4 s: page 1 again
        }
    }
    // Each page fully readable for most of its turn.
    EXPECT_GT(page1_full, 120);
    EXPECT_GT(page2_full, 120);
}

TEST_F(CardZoomTest, ZoomValuesShowTheLiveCostAndTheGivenSkillsAndLeaveTheTableAlone) {
    const auto row_before = app::S_d::card_data()[3].to_json();
    kit::ZoomValues v;
    v.cost = kit::ShownNumber{1, "green"};
    v.skills = std::vector<int>{2, 2, 3};
    v.doll = true;
    v.attack = kit::ShownNumber{7, "green"};
    v.health = kit::ShownNumber{4, "red"};
    auto z = std::make_shared<Card>(3, 2, false, 0, v);
    EXPECT_EQ(page1().text(), "守護\n\n一行");
    EXPECT_EQ(drawn_named(*z, "number_big_green_1").size(), 1u);
    EXPECT_EQ(drawn_named(*z, "number_big_green_7").size(), 1u);
    EXPECT_EQ(drawn_named(*z, "number_big_red_4").size(), 1u);
    EXPECT_EQ(drawn_named(*z, "doll_card").size(), 1u);
    EXPECT_EQ(app::S_d::card_data()[3].to_json(), row_before);
    EXPECT_EQ(*v.skills, (std::vector<int>{2, 2, 3}));
    // A hand card's zoom gives cost and skills only: the doll mark still follows the table.
    kit::ZoomValues hand;
    hand.cost = kit::ShownNumber{2, "white"};
    hand.skills = std::vector<int>{3};
    auto slime = std::make_shared<Card>(1, 2, false, 0, hand);
    EXPECT_EQ(drawn_named(*slime, "doll_card").size(), 1u);
}

TEST_F(CardZoomTest, LinkedCardBesideTheZoomOutsideBattle) {
    auto z = std::make_shared<Card>(3, 2);
    z->set_samune_for_not_battle();
    EXPECT_EQ(z->card_number, 5);
    auto backs = drawn_named(*z, "samune_back");
    ASSERT_EQ(backs.size(), 2u);
    ASSERT_NE(z->linked_face(), nullptr);
    EXPECT_DOUBLE_EQ(z->linked_face()->x(), 188);
    EXPECT_EQ(drawn_named(*z, "card_name_5").size(), 1u);
    auto& linked_text = *app::G_d::text2_effect();
    EXPECT_EQ(linked_text.parent(), z.get());
    EXPECT_EQ(linked_text.text(), "一行");
    EXPECT_DOUBLE_EQ(linked_text.x(), 115);
    // The main card's two pages keep fading.
    EXPECT_EQ(page2().text(), "一\n二");
    EXPECT_TRUE(clock().contains_tweens(&page2()));
    // A card without linked cards gets only its backdrop.
    auto plain = std::make_shared<Card>(1, 2);
    plain->set_samune_for_not_battle();
    EXPECT_EQ(drawn_named(*plain, "samune_back").size(), 1u);
    EXPECT_EQ(plain->card_number, 1);
}

TEST_F(CardZoomTest, DisposedZoomHandsTheSharedFieldsBackForTheNextOne) {
    auto first = std::make_shared<Card>(3, 2);
    first->set_samune_for_not_battle();
    first->remove_from_parent();
    first->dispose();
    for (auto* f : {&page1(), &page2(), app::G_d::text2_effect().get()}) {
        EXPECT_FALSE(f->disposed());
        EXPECT_EQ(f->parent(), nullptr);
        EXPECT_FALSE(clock().contains_tweens(f));
    }
    auto next = std::make_shared<Card>(1, 2);
    EXPECT_EQ(page1().parent(), next.get());
    EXPECT_EQ(page1().text(), "突撃\n\n一行");
    EXPECT_DOUBLE_EQ(page1().alpha(), 1);
    // erace stops the fade of a zoom that is about to be replaced.
    auto two = std::make_shared<Card>(3, 2);
    two->erace();
    EXPECT_FALSE(clock().contains_tweens(&page1()));
    // The newer zoom takes the fields over from the older one.
    EXPECT_EQ(page1().parent(), two.get());
    EXPECT_FALSE(next->contains(&page1()));
}

}  // namespace
