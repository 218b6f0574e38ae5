// The single-card sale: the list, pages and their turns, the tile's tap and hold, buying twice,
// and tiles short of crystals.
#include "shop_fixture.hpp"

#include "collection/Shopping_list.hpp"

namespace {

using namespace shop_test;

// Sets up collections with chosen gaps and opens the single view, since the sale lists only cards
// owned fewer than two times.
class ShopSingle : public ShopTest {
protected:
    // Every card on sale owned twice but the first `n` cards on sale of the catalogue, owned `copies`.
    std::vector<int> leave_missing(int n, int copies = 0) {
        own_every_card(2);
        std::vector<int> cards = saved_cards(), missing;
        // The walk goes up the catalogue and stops at n, so the result is in ascending card order.
        // It would be shorter than n if the catalogue ran out first.
        for (std::size_t c = 0; c < cards.size() && int(missing.size()) < n; ++c) {
            const int r = app::S_d::card_data()[c].i(15);
            // Column 15 is the rarity. Only 0 to 2 are on sale, so other cards are passed over and
            // do not use up one of the n places.
            if (r < 0 || r > 2) continue;
            cards[c] = copies;
            missing.push_back(int(c));
        }
        set_saved("card", cards);
        return missing;
    }
    // For tests that need particular cards listed, where leave_missing takes whichever come first.
    void leave_missing_cards(const std::vector<int>& missing) {
        own_every_card(2);
        std::vector<int> cards = saved_cards();
        for (int c : missing) cards[std::size_t(c)] = 0;
        set_saved("card", cards);
    }
    collection::Shopping& open_single() {
        auto& shop = open_shop();
        tap(buy_button("go_single"));
        // Long enough for the change of view to finish and release its lock.
        seconds(1.6);
        return shop;
    }
    int shown_tiles(collection::Shopping& shop) {
        int n = 0;
        // The tiles are kept and reused from page to page, so an empty slot is a tile with alpha
        // 0, not a missing one. The condition adds 1 or 0.
        for (const auto& tile : shop.card_each_A) n += tile->alpha() > 0 && tile->touchable();
        return n;
    }
    static std::pair<int, int> page_counter(collection::Shopping& shop) {
        auto counter = shop.s_mesh<kit::Slash_number>("card_page");
        return {counter->first(), counter->second()};
    }
    // Three points make the touch a real movement. A negative dx draws the finger left, towards
    // the next page.
    void swipe(double dx) { drag({{240, 330}, {240 + dx / 2, 330}, {240 + dx, 330}}); }
};

TEST(ShopList, ListsCardsOnSaleOwnedLessThanTwiceThatPassTheFilter) {
    // There is no fixture here, so the card tables have to be loaded by the test itself.
    test_support::load_shipped_tables();
    const auto& table = app::S_d::card_data();
    std::vector<int> order(table.size());
    // With a reversed order, a place in the list and a card number cannot be mixed up unnoticed:
    // card 0 stands in the last place and the last card in place 0.
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = int(order.size() - 1 - i);  // reversed catalogue
    std::vector<int> owned(table.size(), 0);
    int token = -1, owned_twice = -1, once = -1;
    for (std::size_t n = 0; n < table.size(); ++n) {
        if (table[n].i(15) < 0 && token < 0) token = int(n);
        if (table[n].i(15) == 1 && owned_twice < 0) owned_twice = int(n);
        if (table[n].i(15) == 0 && once < 0) once = int(n);
    }
    owned[std::size_t(owned_twice)] = 2;
    owned[std::size_t(once)] = 1;
    const auto array = collection::single_card_array(order, table, owned, collection::all_shown);
    // Turns a card number into its place in the reversed order. The value there is the number of
    // copies owned, or -1 for a card that is not listed.
    auto at = [&](int card) { return array[order.size() - 1 - std::size_t(card)]; };
    EXPECT_EQ(at(token), -1);
    EXPECT_EQ(at(owned_twice), -1);
    EXPECT_EQ(at(once), 1);
    EXPECT_EQ(at(298), -1);
    // The filter: a card fails on its colour's toggle or on its cost's.
    collection::Filter no_red = collection::all_shown;
    // Toggle 2 is red and toggle 6 is the cheapest cost, up to 1. Switching off one at a time
    // shows that either alone is enough to drop a card.
    no_red[2] = false;
    collection::Filter no_cheap = collection::all_shown;
    no_cheap[6] = false;
    for (std::size_t n = 0; n < table.size(); ++n) {
        EXPECT_EQ(collection::check_limited(table[n], no_red), table[n].s(1) != "red") << n;
        EXPECT_EQ(collection::check_limited(table[n], no_cheap), table[n].i(3) > 1) << n;
    }
}

TEST_F(ShopSingle, SeventeenCardsMakeThreePagesAndSwipesTurnThem) {
    // Eight tiles fit a page, so 17 cards split into 8, 8 and 1.
    leave_missing(17);
    set_saved("apple", 100);
    auto& shop = open_single();
    EXPECT_EQ(shop.max_page, 3);
    EXPECT_EQ(shop.now_page, 1);
    EXPECT_EQ(shown_tiles(shop), 8);
    // Exactly 30 px turns nothing; towards page 0 nothing either.
    swipe(-30);
    swipe(40);
    EXPECT_EQ(shop.now_page, 1);
    EXPECT_FALSE(app::S_d::exe());
    // One pixel past the 30 that turned nothing above, so the limit itself does not count as a
    // swipe.
    swipe(-31);
    EXPECT_EQ(shop.now_page, 2);
    EXPECT_TRUE(app::S_d::exe());
    // A turn holds the lock for about half a second, and a swipe made before that would be lost.
    seconds(0.55);
    EXPECT_FALSE(app::S_d::exe());
    swipe(-60);
    seconds(0.55);
    EXPECT_EQ(shop.now_page, 3);
    EXPECT_EQ(shown_tiles(shop), 1);
    // The last page has one card. The other seven tiles must be hidden, or they would still show
    // cards from page 2.
    for (int slot = 1; slot < 8; ++slot) EXPECT_DOUBLE_EQ(shop.card_each_A[std::size_t(slot)]->alpha(), 0);
    swipe(-60);  // no fourth page
    EXPECT_EQ(shop.now_page, 3);
    swipe(60);
    seconds(0.55);
    swipe(60);
    seconds(0.55);
    EXPECT_EQ(shop.now_page, 1);
    EXPECT_EQ(shown_tiles(shop), 8);
    EXPECT_EQ(page_counter(shop), std::make_pair(1, 3));
}

TEST_F(ShopSingle, NothingListedShowsNoPage) {
    // With nothing missing, every card is owned twice and the list comes out empty.
    leave_missing(0);
    auto& shop = open_shop();
    // Pages count from 1, so 0 of 0 means that there is none, and first is -1 because no place in
    // the list can be shown.
    EXPECT_EQ(shop.max_page, 0);
    EXPECT_EQ(shop.now_page, 0);
    EXPECT_EQ(shop.first, -1);
    EXPECT_EQ(shown_tiles(shop), 0);
    EXPECT_EQ(page_counter(shop), std::make_pair(0, 0));
}

TEST_F(ShopSingle, OnlyAQuickStillTouchIsATap) {
    leave_missing(3);
    set_saved("apple", 100);
    auto& shop = open_single();
    // The card's middle (the tile's price plate hangs below the card).
    const platform::Point tile = centre_of(*shop.card_each_A[0]->card);
    struct Case {
        int frames;
        double dx, dy;
        bool tap;
    };
    // Eight frames are too long and seven are not. The axes are judged apart: 15 on one alone
    // fails, yet 14 on both passes although that is the longer way. The passing row comes last
    // because it opens the window.
    for (Case c : {Case{8, 0, 0, false}, {7, 15, 0, false}, {7, 0, 15, false}, {7, 14, 14, true}}) {
        app_->pointer_down(tile.x, tile.y);
        // One frame is kept back for after the move, so the touch lasts exactly the row's number
        // of frames.
        frames(c.frames - 1);
        app_->pointer_move(tile.x + c.dx, tile.y + c.dy);
        frames(1);
        app_->pointer_up(tile.x + c.dx, tile.y + c.dy);
        frames(1);
        EXPECT_EQ(shop.s_window("confirm")->parent() != nullptr, c.tap) << c.frames << " " << c.dx << " " << c.dy;
    }
    EXPECT_EQ(shop.confirm_type, 1);
    EXPECT_EQ(shop.confirm_number, shop.card_each_A[0]->card_number);
}

TEST_F(ShopSingle, HoldingATileEnlargesItAndOffersNothing) {
    // Card 18 has a linked card; card 19 has none.
    ASSERT_FALSE(kit::card_row_values(18).linked.empty());
    ASSERT_TRUE(kit::card_row_values(19).linked.empty());
    // Only these two cards are listed, but their slots depend on the list's order, so the loop
    // below looks for them.
    leave_missing_cards({18, 19});
    set_saved("apple", 100);
    auto& shop = open_single();
    std::vector<int> slots;
    for (int slot = 0; slot < 8; ++slot)
        if (shop.card_each_A[std::size_t(slot)]->card_number == 18 ||
            shop.card_each_A[std::size_t(slot)]->card_number == 19)
            slots.push_back(slot);
    ASSERT_EQ(slots.size(), 2u);
    for (int slot : slots) {
        const platform::Point p = centre_of(*shop.card_each_A[std::size_t(slot)]);
        app_->pointer_down(p.x, p.y);
        seconds(0.2);
        ASSERT_TRUE(shop.samune_flag);
        seconds(0.5);
        const bool linked = !kit::card_row_values(shop.card_each_A[std::size_t(slot)]->card_number).linked.empty();
        // An enlarged card with a linked card stands left at 146, and one without stands in the
        // middle at 240; the height is the same for both.
        EXPECT_DOUBLE_EQ(shop.samune->x(), linked ? 146 : 240);
        EXPECT_DOUBLE_EQ(shop.samune->y(), 560);
        app_->pointer_up(p.x, p.y);
        frames(1);
        EXPECT_FALSE(shop.samune_flag);
        EXPECT_FALSE(app::S_d::exe());
        // The release ends the enlargement and must not count as a tap as well, or every look at a
        // card would offer to sell it.
        EXPECT_EQ(shop.s_window("confirm")->parent(), nullptr);
    }
}

TEST_F(ShopSingle, ACardBoughtTwiceTurnsDarkOnItsPage) {
    const auto missing = leave_missing(3);
    set_saved("apple", 100);
    auto& shop = open_single();
    auto& tile = *shop.card_each_A[0];
    const int card = tile.card_number;
    // The price goes by rarity: column 15 of the card's row is the index into the price table.
    const int price = app::S_d::card_price()[std::size_t(app::S_d::card_data()[std::size_t(card)].i(15))];
    // Two copies are the most the sale allows, so the second purchase is the one that closes the
    // tile.
    for (int bought = 1; bought <= 2; ++bought) {
        tap(tile);
        // The confirm window must be in and the lock off before its OK can be tapped.
        seconds(0.45);
        ASSERT_FALSE(app::S_d::exe());
        tap(button("confirm_ok"));
        EXPECT_EQ(app::S_d::sound_stock(), "buying");
        EXPECT_EQ(saved_cards()[std::size_t(card)], bought);
        EXPECT_EQ(saved_int("apple"), 100 - bought * price);
        EXPECT_EQ(shop.number_apple->number(), 100 - bought * price);
        seconds(0.45);
        EXPECT_FALSE(app::S_d::exe());
    }
    // Still on its page, dark and refusing taps, until the list is rebuilt.
    EXPECT_EQ(tile.card_number, card);
    EXPECT_TRUE(tile.cant_buy);
    EXPECT_TRUE(shows(tile, "w_already_have"));
    tap(tile);
    EXPECT_EQ(shop.s_window("confirm")->parent(), nullptr);
    EXPECT_EQ(shop.max_page, 1);
}

TEST_F(ShopSingle, TilesShortOfCrystalsLightWhenTheStoreCloses) {
    // Eight cards fill the page exactly, so every tile checked below carries a card and no slot is
    // empty.
    leave_missing(8);
    set_saved("apple", 4);
    auto& shop = open_single();
    for (const auto& tile : shop.card_each_A) {
        EXPECT_TRUE(tile->cant_buy);
        EXPECT_TRUE(shows(*tile, "w_ringo_short"));
    }
    tap(buy_button("buy_apple"));
    seconds(0.6);
    set_saved("apple", 40);
    tap(button("buy_back"));
    // No time passes after the tap, so the tiles are judged again as the store starts to close and
    // not when it has gone.
    for (const auto& tile : shop.card_each_A) EXPECT_FALSE(tile->cant_buy);
}

}  // namespace
