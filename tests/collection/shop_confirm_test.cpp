// The confirmation's contents in both builds, and the filter window's gestures, default and OK.
#include "shop_fixture.hpp"

namespace {

using namespace shop_test;

// The toggles' centres on the stage with the window open.
platform::Point colour(int i) {
    return {82.0 + 65 * i, 277};
}
platform::Point cost(int j) {
    return {80.0 + 46 * j, 360};
}

class ShopFilter : public ShopTest {
protected:
    collection::Shopping& open_filter() {
        auto& shop = open_shop();
        tap(buy_button("go_single"));
        seconds(1.6);
        tap(button("siborikomi"));
        seconds(0.25);
        EXPECT_FALSE(app::S_d::exe());
        return shop;
    }
};

TEST_F(ShopFilter, ADragTakesItsDirectionFromTheFirstToggle) {
    auto& shop = open_filter();
    // Hide blue first; then a drag from yellow over all six hides every shown one, and blue stays hidden.
    tap_at(colour(1));
    EXPECT_FALSE(shop.selecting_check[1]);
    EXPECT_DOUBLE_EQ(shop.s_image("limit_color_1")->alpha(), 0.8);
    drag({colour(0), colour(1), colour(2), colour(3), colour(4), colour(5)});
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(shop.selecting_check[std::size_t(i)]) << i;
    // A drag that begins between toggles, then reaches a hidden one: it shows, and keeps showing.
    drag({{60, 320}, cost(0), colour(2), colour(3), colour(4)});
    EXPECT_FALSE(shop.selecting_check[6]);  // the first toggle reached was a shown cost: it hides
    EXPECT_FALSE(shop.selecting_check[2]);  // and the hidden colours stay hidden
    drag({{60, 320}, colour(2), colour(3), cost(0)});
    EXPECT_TRUE(shop.selecting_check[2]);
    EXPECT_TRUE(shop.selecting_check[3]);
    EXPECT_TRUE(shop.selecting_check[6]);  // a showing drag shows the hidden cost too
    // Back and forth inside one toggle flips it once.
    drag({cost(3), {cost(3).x + 8, 360}, {cost(3).x - 8, 360}, cost(3)});
    EXPECT_FALSE(shop.selecting_check[9]);
    // The applied filter is untouched until OK.
    for (bool on : shop.limit_A) EXPECT_TRUE(on);
}

TEST_F(ShopFilter, DefaultClearsTheMarksAndOnlyOkRebuildsTheList) {
    auto& shop = open_filter();
    for (int i = 0; i < 6; ++i) tap_at(colour(i));
    tap(button("siborikomi_ok"));
    seconds(0.25);
    EXPECT_FALSE(app::S_d::exe());
    EXPECT_EQ(shop.max_page, 0);  // every colour excluded: nothing listed
    EXPECT_EQ(shop.s_window("siborikomi")->parent(), nullptr);

    tap(button("siborikomi"));
    seconds(0.25);
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(shop.s_image("limit_color_" + std::to_string(i))->alpha(), 1);
    tap(button("siborikomi_default"));
    EXPECT_TRUE(app::S_d::exe());
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(shop.s_image("limit_color_" + std::to_string(i))->alpha(), 0);
    EXPECT_EQ(shop.max_page, 0);
    seconds(0.42);
    EXPECT_FALSE(app::S_d::exe());
    tap(button("siborikomi_ok"));
    EXPECT_GT(shop.max_page, 0);
    seconds(0.25);
    // OK without a change still rebuilds, from page 1.
    shop.page_move(1);
    seconds(0.6);
    ASSERT_EQ(shop.now_page, 2);
    tap(button("siborikomi"));
    seconds(0.25);
    tap(button("siborikomi_ok"));
    EXPECT_EQ(shop.now_page, 1);
}

class ShopConfirmEnglish : public ShopTest {
    bool english() const override { return true; }
};

TEST_F(ShopTest, JapaneseConfirmationsHaveTheirSecondLine) {
    set_saved("money", 100);
    auto& shop = open_shop();
    tap(buy_button("pack_with_gold"));
    auto window = shop.s_window("confirm");
    EXPECT_TRUE(shows(*window, "b_confirm"));
    EXPECT_TRUE(shows(*window, "t_buy_pack_4"));
    EXPECT_TRUE(shows(*window, "t_pack_confirm"));
    shop.confirm_type = 1;
    shop.confirm_number = 20;
    shop.make_confirm();
    EXPECT_TRUE(shows(*window, "card_name_20"));
    EXPECT_TRUE(shows(*window, "t_confirm_buy"));
    EXPECT_TRUE(shows(*window, "t_yorosi"));
}

TEST_F(ShopConfirmEnglish, EnglishConfirmationsHaveNoThirdLine) {
    set_saved("apple", 10);
    auto& shop = open_shop();
    tap(buy_button("pack_with_apple"));
    auto window = shop.s_window("confirm");
    EXPECT_TRUE(shows(*window, "t_buy_pack_5"));
    EXPECT_FALSE(shows(*window, "t_pack_confirm"));
    shop.confirm_type = 1;
    shop.confirm_number = 20;
    shop.make_confirm();
    EXPECT_TRUE(shows(*window, "card_name_20"));
    EXPECT_TRUE(shows(*window, "t_confirm_buy"));
    EXPECT_FALSE(shows(*window, "t_yorosi"));
}

}  // namespace
