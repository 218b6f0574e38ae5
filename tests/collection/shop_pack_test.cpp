// A pack opened in the scene: payment and credit before the reveal, the grid, uncovering only
// once the OK is in, holding an uncovered card, the sales closing mid-reveal, and a table that
// cannot fill a pack.
#include "shop_fixture.hpp"

#include "collection/pack_draw.hpp"

#include <numeric>
#include <set>

namespace {

using namespace shop_test;

class ShopPack : public ShopTest {
protected:
    collection::Shopping& buy(const char* button_name) {
        auto& shop = open_shop();
        tap(buy_button(button_name));
        seconds(0.5);
        tap(button("confirm_ok"));
        return shop;
    }
    static int total(const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), 0); }
};

TEST_F(ShopPack, GoldPackIsPaidAndCreditedBeforeTheFirstCardTurns) {
    set_saved("money", 150);
    random_->push(0.5);  // no prize
    random_->push(0.5);  // an ordinary pack
    auto& shop = buy("pack_with_gold");
    EXPECT_EQ(app::S_d::sound_stock(), "buying");
    EXPECT_EQ(saved_int("money"), 50);
    EXPECT_EQ(total(saved_cards()), 9);
    EXPECT_EQ(shop.number_money->number(), 50);
    // 50 gold left: the gold pack is dark at once, while the cards are on show.
    EXPECT_TRUE(buy_button("pack_with_gold").dark());
    ASSERT_EQ(shop.card_A.size(), 9u);
    EXPECT_EQ(shop.rare, 30 + 0);
    EXPECT_TRUE(app::S_d::exe());

    // The grid: every slot once, each card flying to its column.
    seconds(1.85);
    EXPECT_FALSE(app::S_d::exe());
    std::set<int> slots;
    for (const auto& card : shop.card_A) {
        slots.insert(card->set_number);
        EXPECT_DOUBLE_EQ(card->x(), card->shop_x());
        EXPECT_DOUBLE_EQ(card->x(), 100 + 140 * (card->set_number % 3));
        EXPECT_DOUBLE_EQ(card->y(), 150 + 175 * (card->set_number / 3));
    }
    EXPECT_EQ(slots.size(), 9u);
    EXPECT_DOUBLE_EQ(shop.s_button<platform::DisplayObject>("card_ryokai")->alpha(), 1);
}

TEST_F(ShopPack, NothingUncoversBeforeTheOkIsIn) {
    set_saved("apple", 10);
    auto& shop = buy("pack_with_apple");
    EXPECT_EQ(saved_int("apple"), 0);
    seconds(1.6);  // every card has arrived, the OK is still fading in
    drag({{100, 150}, {240, 150}, {380, 150}});
    for (const auto& card : shop.card_A) EXPECT_FALSE(card->revealed());
    seconds(0.3);
    // A finger drawn across the grid uncovers every card it passes, each once.
    drag({{100, 150},
          {240, 150},
          {380, 150},
          {380, 325},
          {240, 325},
          {100, 325},
          {100, 500},
          {240, 500},
          {380, 500},
          {100, 150}});
    for (const auto& card : shop.card_A) EXPECT_TRUE(card->revealed());
    seconds(1);
    for (const auto& card : shop.card_A) EXPECT_TRUE(card->touchable());
}

TEST_F(ShopPack, PrizeGoldWaitsForTheOkOnTheCounter) {
    set_saved("money", 100);
    random_->push(0.995);  // card 299
    random_->push(0.5);
    auto& shop = buy("pack_with_gold");
    EXPECT_EQ(saved_int("money"), 500);
    EXPECT_EQ(shop.number_money->number(), 0);
    EXPECT_EQ(shop.rare, 100 + 30 + 0);
    EXPECT_EQ(std::count(shop.maisu_array.begin(), shop.maisu_array.end(), 299), 1);
    EXPECT_EQ(saved_cards()[299], 0);
    seconds(1.9);
    tap(*shop.s_button<platform::DisplayObject>("card_ryokai"));
    EXPECT_EQ(shop.number_money->number(), 500);
}

TEST_F(ShopPack, HoldingAnUncoveredCardEnlargesIt) {
    set_saved("money", 100);
    auto& shop = buy("pack_with_gold");
    seconds(1.9);
    drag({{100, 500}, {240, 500}, {240, 150}});
    seconds(1.1);
    // Slot 6 (bottom left) opens high, slot 1 low; a short tap opens nothing.
    tap_at({100, 500});
    EXPECT_FALSE(shop.samune_flag);
    struct Case {
        platform::Point at;
        double y;
    };
    for (Case c : {Case{{100, 500}, 200}, {{240, 150}, 560}}) {
        app_->pointer_down(c.at.x, c.at.y);
        seconds(0.2);
        ASSERT_TRUE(shop.samune_flag);
        EXPECT_TRUE(app::S_d::exe());
        seconds(0.5);
        EXPECT_DOUBLE_EQ(shop.samune->x(), 110);
        EXPECT_DOUBLE_EQ(shop.samune->y(), c.y);
        app_->pointer_up(c.at.x, c.at.y);
        frames(1);
        EXPECT_FALSE(shop.samune_flag);
        EXPECT_FALSE(app::S_d::exe());
    }
}

TEST_F(ShopPack, LastMissingCardThroughAPackClosesTheSalesAtOnce) {
    own_every_card(2);
    std::vector<int> cards = saved_cards();
    const auto catalogue = collection::pack_catalogue();
    const int missing = catalogue.whole[0][0];
    cards[std::size_t(missing)] = 1;
    set_saved("card", cards);
    set_saved("apple", 10);
    auto& shop = buy("pack_with_apple");
    // The crystal pack draws the one incomplete card of rarity 0 on every rarity-0 place.
    EXPECT_GE(std::count(shop.maisu_array.begin(), shop.maisu_array.end(), missing), 1);
    for (const char* name : {"pack_with_gold", "pack_with_apple", "go_single"}) EXPECT_TRUE(buy_button(name).dark());
    EXPECT_TRUE(shows(*shop.s_window("pack"), "t_all_card"));
}

TEST_F(ShopPack, TableWithoutARarityRefusesBeforeTakingTheGold) {
    struct Restore {
        app::Table shipped = app::S_d::card_data();
        ~Restore() { app::S_d::set_card_data(shipped); }
    } restore;
    app::Table broken = restore.shipped;
    for (auto& row : broken)
        if (row.i(15) == 2) row.cells[15] = -1;
    set_saved("money", 100);
    auto& shop = open_shop();
    app::S_d::set_card_data(broken);
    tap(buy_button("pack_with_gold"));
    seconds(0.5);
    tap(button("confirm_ok"));
    seconds(0.5);
    EXPECT_TRUE(trace_has("buy_pack refused"));
    EXPECT_EQ(saved_int("money"), 100);
    EXPECT_TRUE(shop.card_A.empty());
    EXPECT_FALSE(app::S_d::exe());
    EXPECT_EQ(shop.s_window("confirm")->parent(), nullptr);
}

}  // namespace
