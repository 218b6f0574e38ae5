// The shop screen: the enabled states of its buttons, the one tap test, the lock, the views and
// the closing of a pack reveal.
#include "shop_fixture.hpp"

namespace {

using namespace shop_test;

TEST_F(ShopTest, PackButtonsLightFromTheirPrice) {
    struct Case {
        int money, apple;
        bool gold_dark, apple_dark;
    };
    // The first two rows sit exactly on the prices, 100 gold and 10 crystals, and one below each.
    // The other two mix the balances to show that neither button depends on the other currency.
    for (Case c : {Case{100, 10, false, false}, {99, 9, true, true}, {250, 0, false, true}, {0, 30, true, false}}) {
        set_saved("money", c.money);
        set_saved("apple", c.apple);
        // The shop is opened anew for each row, after the save is written, so the buttons are
        // judged on that row's balances.
        open_shop();
        EXPECT_EQ(buy_button("pack_with_gold").dark(), c.gold_dark) << c.money;
        EXPECT_EQ(buy_button("pack_with_apple").dark(), c.apple_dark) << c.apple;
        EXPECT_EQ(buy_button("pack_with_gold").touchable(), !c.gold_dark);
    }
}

// A release counts as a tap by 11² + 10² = 221 being too far and 10² + 10² = 200 near enough. The
// limit lies between the two, and both axes count together.
TEST_F(ShopTest, TapTestIsTheSquaredDistanceAndNoTime) {
    set_saved("money", 100);
    auto& shop = open_shop();
    frames(1);
    const platform::Point p = centre_of(buy_button("pack_with_gold"));
    // 11 right and 10 down (221): nothing, no sound, no lock.
    tap_at(p, {p.x + 11, p.y + 10});
    EXPECT_FALSE(app::S_d::exe());
    EXPECT_EQ(app::S_d::sound_stock(), "");
    EXPECT_EQ(shop.s_window("confirm")->parent(), nullptr);
    // Held for three seconds, released 10 right and 10 down (200): a tap.
    app_->pointer_down(p.x, p.y);
    // A hold this long is still a tap on a shop button, unlike on a single-card tile, where a hold
    // enlarges the card.
    seconds(3);
    app_->pointer_up(p.x + 10, p.y + 10);
    EXPECT_TRUE(app::S_d::exe());
    EXPECT_EQ(app::S_d::sound_stock(), "switch");
    EXPECT_EQ(shop.s_window("confirm")->parent(), &shop);
    // Type 0 with number 0 stands for the gold pack; a single card is confirmed under type 1 with
    // its card number.
    EXPECT_EQ(shop.confirm_type, 0);
    EXPECT_EQ(shop.confirm_number, 0);
    // The lock holds until the window is in (0.4 s); a tap meanwhile does nothing.
    seconds(0.2);
    tap(button("confirm_cancel"));
    EXPECT_EQ(shop.s_window("confirm")->parent(), &shop);
    // Together with the 0.2 seconds before, this passes the 0.4 at which the lock ends, so the
    // same cancel button now works.
    seconds(0.3);
    EXPECT_FALSE(app::S_d::exe());
    EXPECT_DOUBLE_EQ(shop.s_window("confirm")->scale_x(), 1);
    tap(button("confirm_cancel"));
    seconds(0.45);
    EXPECT_FALSE(app::S_d::exe());
    EXPECT_EQ(shop.s_window("confirm")->parent(), nullptr);
    EXPECT_EQ(shop.s_image("black_back")->parent(), nullptr);
}

TEST_F(ShopTest, CompleteCollectionClosesTheSalesButNotTheStoreOrVideo) {
    own_every_card(2);
    // Both balances are far above the prices, so a dark button can only come from the complete
    // collection.
    set_saved("money", 500);
    set_saved("apple", 50);
    auto& shop = open_shop();
    for (const char* name : {"pack_with_gold", "pack_with_apple", "go_single"}) EXPECT_TRUE(buy_button(name).dark());
    EXPECT_TRUE(shows(*shop.s_window("pack"), "t_all_card"));
    EXPECT_FALSE(shows(*shop.s_window("pack"), "t_buy_pack_1"));
    EXPECT_FALSE(buy_button("buy_apple").dark());
    EXPECT_FALSE(buy_button("get_apple").dark());
    // The store still opens, and closing it keeps the packs dark although crystals are plenty.
    tap(buy_button("buy_apple"));
    seconds(0.6);
    EXPECT_EQ(shop.s_window("buy_apple")->parent(), shop.s_sprite("back").get());
    tap(button("buy_back"));
    seconds(0.4);
    EXPECT_FALSE(app::S_d::exe());
    EXPECT_TRUE(buy_button("pack_with_apple").dark());
}

TEST_F(ShopTest, ViewsSwitchWithTheirLocksAndTheCrystalTestOnReturn) {
    // Half the price of the crystal pack, so its button starts dark and has something to change on
    // the return.
    set_saved("apple", 5);
    auto& shop = open_shop();
    EXPECT_TRUE(buy_button("pack_with_apple").dark());
    tap(buy_button("go_single"));
    EXPECT_EQ(shop.mode, "single");
    // The two waits bracket the length of the change: locked at 1.4 seconds, free by 1.6.
    seconds(1.4);
    EXPECT_TRUE(app::S_d::exe());
    seconds(0.2);
    EXPECT_FALSE(app::S_d::exe());
    auto back = shop.s_sprite("back");
    // Child 0 is drawn first and the last child on top, so the single view must lie beneath the
    // go_get_apple window.
    ASSERT_EQ(back->num_children(), 3);
    EXPECT_EQ(back->child_at(0), shop.s_sprite("single").get());
    EXPECT_EQ(back->child_at(2), shop.s_window("go_get_apple").get());
    EXPECT_DOUBLE_EQ(shop.s_sprite("front")->scale_y(), 1);

    // Crystals come in while the single view is shown.
    set_saved("apple", 12);
    // The save was changed behind the shop's back, so the button can light only if the way back
    // reads the balance again. It is checked before the change has run its time, so that reading
    // belongs to the tap.
    tap(button("go_pack"));
    EXPECT_FALSE(buy_button("pack_with_apple").dark());
    seconds(0.55);
    EXPECT_FALSE(app::S_d::exe());
    EXPECT_EQ(back->child_at(0), shop.s_window("pack").get());
    EXPECT_DOUBLE_EQ(shop.s_window("pack")->x(), 245);
}

TEST_F(ShopTest, ClosingARevealFadesTheCardsAndTakesNothingBack) {
    set_saved("money", 100);
    auto& shop = open_shop();
    tap(buy_button("pack_with_gold"));
    seconds(0.5);
    tap(button("confirm_ok"));
    // The state is taken after the purchase and before the closing, so the comparison at the end
    // concerns the closing alone.
    const std::vector<int> after_pack = saved_cards();
    const int money = saved_int("money");
    ASSERT_EQ(shop.card_A.size(), 9u);
    // The OK must have faded in and the lock be off before the reveal can be closed.
    seconds(1.9);
    ASSERT_FALSE(app::S_d::exe());
    tap(*shop.s_button<platform::DisplayObject>("card_ryokai"));
    EXPECT_TRUE(app::S_d::exe());
    // Closing runs in two steps: the cards are off the stage after 0.3 seconds, while the lock and
    // the list last until the backdrop has gone too.
    seconds(0.3);
    for (const auto& card : shop.card_A) EXPECT_EQ(card->parent(), nullptr);
    seconds(0.3);
    EXPECT_FALSE(app::S_d::exe());
    EXPECT_TRUE(shop.card_A.empty());
    EXPECT_EQ(shop.s_image("black_back")->parent(), nullptr);
    EXPECT_EQ(saved_cards(), after_pack);
    EXPECT_EQ(saved_int("money"), money);
    EXPECT_EQ(shop.number_money->number(), money);
}

TEST_F(ShopTest, DisposingWithAPackOnShowStopsTheSparkles) {
    set_saved("money", 100);
    auto& shop = open_shop();
    // The draws are used up in the order they are pushed, first the prize and then the kind of
    // pack, so both must be in place before the purchase.
    random_->push(0.5);
    random_->push(0.99);  // a rare pack: every card sparkles once uncovered
    tap(buy_button("pack_with_gold"));
    seconds(0.5);
    tap(button("confirm_ok"));
    seconds(2);
    drag({{100, 150}, {240, 150}, {380, 150}});
    seconds(1.2);
    // These copies keep the particle systems at hand after the shop is disposed, when the cards
    // may no longer be asked for them.
    std::vector<platform::ParticleSystemPtr> sparkles;
    for (const auto& card : shop.card_A)
        if (card->ps) sparkles.push_back(card->ps);
    // The drag crossed only the top row, so three of the nine cards are uncovered and sparkle.
    ASSERT_EQ(sparkles.size(), 3u);
    for (const auto& ps : sparkles) EXPECT_TRUE(ps->is_emitting());
    shop.dispose();
    for (const auto& ps : sparkles) EXPECT_FALSE(ps->is_emitting());
}

}  // namespace
