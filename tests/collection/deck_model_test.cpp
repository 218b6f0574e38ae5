// The working copy on a small hand-made catalogue: greying, adding and removing, the jewel switch,
// clearing and the mana curve; and a property over the shipped tables: taps on tiles that are not
// greyed keep a legal deck legal.
#include "card_rows.hpp"

#include "app/S_d.hpp"
#include "collection/card_sort.hpp"
#include "collection/deck_model.hpp"
#include "tests/support/headless_world.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using collection::AddBlock;
using collection::DeckModel;
using collection::DeckSlot;
using collection_test::CardSpec;

// A catalogue built from hand-made rows the way the menu hub builds the shipped one.
struct Catalogue {
    // cards stays in card-number order, while rows and numbers run in catalogue order and in step:
    // rows[p] is the row of card numbers[p].
    explicit Catalogue(const std::vector<CardSpec>& specs) : cards(collection_test::card_table(specs)) {
        numbers = collection::catalogue_order(cards);
        for (int n : numbers) rows.push_back(cards[std::size_t(n)]);
    }
    // Turns a card number into its catalogue position, the index the model's methods and lists
    // take. Yellow card 4 has the lowest key and sits at position 0. A number not in the table
    // would give the list's size, which is past the last valid position.
    int position(int card) const { return int(std::find(numbers.begin(), numbers.end(), card) - numbers.begin()); }
    app::Table cards, rows;
    std::vector<int> numbers;
    app::Table gems = collection_test::gem_table();
};

// 0 red, 1 red soul, 2 blue, 3 blue soul, 4 yellow, 5 grey, 6 grey soul, 7 hidden red, 8 green soul
const std::vector<CardSpec> k_cards = {
    {"red", "monster", 1},     {"red", "monster", 3, 1},     {"blue", "spell", 2},
    {"blue", "monster", 4, 2}, {"yellow", "monster", 2},     {"grey", "monster", 0},
    {"grey", "monster", 9, 1}, {"red", "monster", 2, 0, -1}, {"green", "monster", 5, 1},
};

class DeckModelTest : public ::testing::Test {
protected:
    // Builds a model on slot 0 of eight, the other seven being empty decks without a jewel. owned
    // and the slot's counts are indexed by card number, while the model's own lists are indexed by
    // catalogue position.
    DeckModel model(const std::vector<int>& owned, const DeckSlot& slot) {
        std::vector<DeckSlot> decks(8, DeckSlot{-1, std::vector<int>(k_cards.size(), 0), ""});
        decks[0] = slot;
        return DeckModel(cat.rows, cat.numbers, owned, decks, 0, cat.gems);
    }
    AddBlock block(const DeckModel& m, int card) { return m.add_block(cat.position(card)); }
    Catalogue cat{k_cards};
};

// The slot lists red card 0 before blue card 2, but the model works in catalogue order, and
// working_slot has to turn that back into counts by card number. The hidden card reads -1 outside
// the deck although two are owned.
TEST_F(DeckModelTest, LoadsASlotInCatalogueOrder) {
    DeckModel m = model({2, 2, 2, 2, 2, 2, 2, 2, 2}, {2, {1, 0, 2, 0, 0, 0, 0, 0, 0}, "mine"});
    EXPECT_EQ(m.now_gem, 2);
    EXPECT_EQ(m.deck_maisu, 3);
    EXPECT_EQ(m.up_count, 2);
    EXPECT_EQ(m.color_A, (std::vector<std::string>{"blue", "red"})) << "blue comes first in the catalogue";
    EXPECT_EQ(m.deck_maisu_A[std::size_t(cat.position(2))], 2);
    EXPECT_EQ(m.book_maisu_A[std::size_t(cat.position(0))], 1);
    EXPECT_EQ(m.book_maisu_A[std::size_t(cat.position(7))], -1) << "hidden";
    EXPECT_EQ(m.working_slot(), (DeckSlot{2, {1, 0, 2, 0, 0, 0, 0, 0, 0}, "mine"}));
    EXPECT_FALSE(m.listed_in_collection(cat.position(7), true)) << "a hidden card is never listed";
}

TEST_F(DeckModelTest, GreyingFollowsTheDeck) {
    // 23 copies of one card is over the copy limit but under 25 cards, so the block reported is
    // copy_limit and not deck_full.
    DeckModel m = model({3, 2, 2, 2, 2, 30, 2, 2, 2}, {-1, {0, 0, 0, 0, 0, 23, 0, 0, 0}, ""});
    EXPECT_EQ(m.deck_maisu, 23) << "a slot that breaks the rules loads as saved";
    EXPECT_EQ(block(m, 5), AddBlock::copy_limit);
    m = model({3, 2, 2, 2, 2, 30, 2, 2, 2}, {-1, {2, 0, 0, 0, 0, 0, 0, 0, 0}, ""});
    EXPECT_EQ(block(m, 0), AddBlock::copy_limit) << "two copies, a third owned";
    EXPECT_EQ(block(m, 1), AddBlock::none) << "no jewel, no soul card yet";
    // With no jewel, the first coloured soul card in the deck fixes the colour for later ones, so
    // this red one shuts out blue soul card 3 while blue card 2 without soul can still go in.
    ASSERT_TRUE(m.add(cat.position(1)));
    EXPECT_EQ(block(m, 3), AddBlock::soul_colour) << "without a jewel: the red soul cards decide";
    EXPECT_EQ(block(m, 2), AddBlock::none) << "blue without soul stays addable";
    ASSERT_TRUE(m.add(cat.position(2)));
    EXPECT_EQ(block(m, 4), AddBlock::third_colour);
    EXPECT_EQ(block(m, 5), AddBlock::none) << "grey never";
    EXPECT_EQ(block(m, 6), AddBlock::none) << "grey soul cards neither";
    EXPECT_FALSE(m.add(cat.position(4))) << "the model refuses what the screen greys";
    // Two copies of card 0 plus one each of cards 1 and 2 make 4; the refused yellow card must
    // leave the count alone.
    EXPECT_EQ(m.deck_maisu, 4);
}

TEST_F(DeckModelTest, TheTwentyFifthCardGreysEverythingAndARemovalFreesIt) {
    // 2 red and 22 grey cards make 24, so a single add fills the deck.
    DeckModel m = model({2, 2, 2, 2, 2, 30, 2, 2, 2}, {2, {2, 0, 0, 0, 0, 22, 0, 0, 0}, ""});
    ASSERT_TRUE(m.add(cat.position(1)));
    EXPECT_TRUE(m.complete());
    // Card 5 is also far over its copy limit here, yet deck_full is reported: a full deck takes
    // precedence over the other reasons.
    for (int c : {1, 2, 5, 6}) EXPECT_EQ(block(m, c), AddBlock::deck_full) << c;
    ASSERT_TRUE(m.remove(cat.position(0)));
    EXPECT_FALSE(m.complete());
    EXPECT_EQ(block(m, 0), AddBlock::none);
    EXPECT_EQ(block(m, 6), AddBlock::none);
    EXPECT_EQ(block(m, 1), AddBlock::none);
    EXPECT_EQ(block(m, 3), AddBlock::soul_colour) << "the ruby takes red soul cards only";
}

TEST_F(DeckModelTest, AJewelSwitchTakesOutSoulCardsOfOtherColoursWhole) {
    // 2 + 2 + 1 + 1 + 2 = 8 cards under the ruby. Going to the sapphire takes out both copies of
    // red soul card 1 and leaves 6.
    DeckModel m = model({2, 2, 2, 2, 2, 2, 2, 2, 2}, {2, {2, 2, 1, 0, 0, 1, 2, 0, 0}, ""});
    // The return value tells whether the switch took cards out, not whether the jewel changed.
    EXPECT_TRUE(m.change_gem(1));
    EXPECT_EQ(m.now_gem, 1);
    EXPECT_EQ(m.deck_maisu_A[std::size_t(cat.position(1))], 0) << "red soul cards out";
    EXPECT_EQ(m.book_maisu_A[std::size_t(cat.position(1))], 2);
    EXPECT_EQ(m.deck_maisu_A[std::size_t(cat.position(0))], 2) << "red cards without soul stay";
    EXPECT_EQ(m.deck_maisu_A[std::size_t(cat.position(6))], 2) << "grey soul cards stay";
    EXPECT_EQ(m.deck_maisu, 6);
    EXPECT_EQ(m.color_A, (std::vector<std::string>{"blue", "red"}));
    EXPECT_FALSE(m.change_gem(3)) << "no blue soul card to take out";
    m.clear();
    EXPECT_EQ(m.now_gem, -1);
    EXPECT_EQ(m.deck_maisu, 0);
    EXPECT_TRUE(m.color_A.empty());
    EXPECT_EQ(m.book_maisu_A[std::size_t(cat.position(1))], 2);
    // Clearing returns the deck's copies to the outside counts, but a hidden card keeps its -1
    // mark and does not become a real count.
    EXPECT_EQ(m.book_maisu_A[std::size_t(cat.position(7))], -1);
    EXPECT_EQ(m.saved_slot(0).counts[0], 2) << "a clear saves nothing";
}

TEST_F(DeckModelTest, FilterAndKinds) {
    // An empty counts list is accepted and loads as an empty deck.
    DeckModel m = model({1, 0, 2, 0, 1, 1, 0, 1, 0}, {-1, {}, ""});
    EXPECT_EQ(m.card_count(), 4) << "owned and listed: the hidden one is no kind";
    m.limit_A.fill(true);
    // Switching off just the first six filters, with the rest left on, is enough to list nothing,
    // even with show_all set.
    for (int i = 0; i < 6; ++i) m.limit_A[std::size_t(i)] = false;
    EXPECT_EQ(m.card_count(), 0);
    for (std::size_t p = 0; p < m.size(); ++p) EXPECT_FALSE(m.listed_in_collection(int(p), true));
    m.limit_A = collection::all_shown;
    EXPECT_TRUE(m.listed_in_collection(cat.position(1), true)) << "show_all lists unowned cards";
    EXPECT_FALSE(m.listed_in_collection(cat.position(1), false));
    EXPECT_EQ(block(m, 1), AddBlock::none_left) << "... shown 0/0 and greyed";
}

TEST(ManaCurve, BarsFromTheWorkingCounts) {
    // 0 cost 3, 1 cost 0, 2 cost 9, 3 soul cost 2, 4 spell, 5 doll
    const std::vector<CardSpec> cards = {{"red", "monster", 3}, {"red", "monster", 0},
                                         {"red", "monster", 9}, {"red", "monster", 4, 2},
                                         {"red", "spell", 1},   {"red", "monster", 2, 0, 0, true}};
    Catalogue cat(cards);
    std::vector<DeckSlot> decks(8);
    // Nine copies break the copy limit on purpose: a slot loads as saved, and the bars need counts
    // large enough to reach their cap.
    decks[0] = {-1, {9, 1, 1, 2, 1, 1}, ""};
    DeckModel m(cat.rows, cat.numbers, {9, 9, 9, 9, 9, 9}, decks, 0, cat.gems);
    const auto v = m.mana_curve();
    // Entry 0 counts costs 0 and 1 together (card 1 and the spell), entry 2 the nine cards of cost
    // 3, and entry 7 takes in cost 9. Entry 8 is 9 + 1 + 1 = 11, the copies that are neither soul
    // card, spell nor doll. Entry 9 sums soul over copies, 2 x 2 = 4.
    EXPECT_EQ(v, (std::array<int, 10>{2, 1, 9, 2, 0, 0, 0, 1, 11, 4}));
    EXPECT_EQ(collection::mana_bar_height(2, 9), 7) << "9 of cost 3: a full bar";
    EXPECT_EQ(collection::mana_bar_height(0, 2), 2);
    // Bar 8 grows by one step for two cards, rounded up, so 12 gives 6, 13 gives 7 and a single
    // card still shows.
    EXPECT_EQ(collection::mana_bar_height(8, 13), 7);
    EXPECT_EQ(collection::mana_bar_height(8, 12), 6);
    EXPECT_EQ(collection::mana_bar_height(8, 1), 1);
    EXPECT_EQ(collection::mana_bar_height(9, 4), 2) << "two copies of soul cost 2";
    EXPECT_EQ(collection::mana_bar_height(9, 0), 0);
}

// The deck rules as a player would state them.
::testing::AssertionResult legal(const DeckModel& m, const app::Table& gems) {
    if (m.deck_maisu > collection::deck_maisu_limit) return ::testing::AssertionFailure() << m.deck_maisu << " cards";
    std::vector<std::string> colours;
    std::string soul;
    for (std::size_t p = 0; p < m.size(); ++p) {
        const int c = m.deck_maisu_A[p];
        if (c == 0) continue;
        const app::Row& card = m.row(int(p));
        if (c > collection::same_card_limit) return ::testing::AssertionFailure() << c << " copies at " << p;
        if (c > m.sort_card[p]) return ::testing::AssertionFailure() << "more than owned at " << p;
        if (collection::is_hidden(card)) return ::testing::AssertionFailure() << "hidden card at " << p;
        // Grey cards skip only the colour and soul rules; the copy, ownership and hidden checks
        // above have already applied to them.
        if (collection::is_grey(card)) continue;
        if (std::find(colours.begin(), colours.end(), card.s(1)) == colours.end()) colours.push_back(card.s(1));
        if (collection::is_soul_card(card)) {
            // With a jewel the wanted colour is the jewel's, from column 2 of its row. Without one
            // it is the colour of the first soul card met, still empty at that card, which
            // therefore passes.
            const std::string want = m.now_gem >= 0 ? gems[std::size_t(m.now_gem)].s(2) : soul;
            if (!want.empty() && card.s(1) != want) return ::testing::AssertionFailure() << "soul card at " << p;
            if (soul.empty()) soul = card.s(1);
        }
    }
    if (colours.size() > 2) return ::testing::AssertionFailure() << colours.size() << " colours";
    // This has to come before the loop below, which indexes book_maisu_A by the model's size.
    if (m.book_maisu_A.size() != m.size()) return ::testing::AssertionFailure() << "lists out of step";
    // A card's copies outside the deck must be those owned less those in it. Hidden cards are left
    // out because they hold -1 instead of a count.
    for (std::size_t p = 0; p < m.size(); ++p)
        if (!collection::is_hidden(m.row(int(p))) && m.book_maisu_A[p] != m.sort_card[p] - m.deck_maisu_A[p])
            return ::testing::AssertionFailure() << "outside count at " << p;
    return ::testing::AssertionSuccess();
}

TEST(DeckModelProperty, TapsOnTilesThatAreNotGreyedKeepALegalDeckLegal) {
    test_support::load_shipped_tables();
    collection::card_sort();
    const app::Table& cards = app::S_d::card_data();
    // The seed is fixed and the draws use plain remainders, not library distributions, so a
    // failing run and step can be repeated.
    std::mt19937 rng(20240611);
    for (int run = 0; run < 60; ++run) {
        std::vector<int> owned(cards.size());
        for (auto& o : owned) o = int(rng() % 4);
        std::vector<DeckSlot> decks(8, DeckSlot{-1, std::vector<int>(cards.size(), 0), ""});
        // A legal start: the ruby starter, owned.
        for (int c : {73, 250, 195, 249, 59, 226, 123, 5, 7, 9, 340, 100}) {
            decks[0].counts[std::size_t(c)] = 2;
            // Raises the random holding of 0 to 3 copies where needed, since a deck with more
            // copies than owned would fail legal before the first step.
            owned[std::size_t(c)] = std::max(owned[std::size_t(c)], 2);
        }
        decks[0].counts[29] = 1;
        owned[29] = std::max(owned[29], 1);
        // Draws -1 to 4: no jewel, or one of five. The starter is 12 x 2 + 1 = 25 cards, a full
        // deck, and drops to 24 when the jewel does not suit card 29.
        decks[0].jewel = int(rng() % 6) - 1;
        if (decks[0].jewel != 2 && decks[0].jewel != -1) decks[0].counts[29] = 0;  // its soul card is red
        DeckModel m(app::S_d::card_data_sort(), app::S_d::card_data_number(), owned, decks, 0, app::S_d::gem_data());
        ASSERT_TRUE(legal(m, app::S_d::gem_data())) << "start of run " << run;
        const bool show_all = rng() % 2;
        for (int step = 0; step < 150; ++step) {
            const int p = int(rng() % m.size());
            const int roll = int(rng() % 100);
            // Of 100 rolls, 55 try an add, 35 a removal, 8 a jewel switch and 2 a clear. Adds
            // outweigh removals, so decks tend to fill up and meet the limits.
            if (roll < 55) {
                // A tap on a collection tile: only listed and not greyed tiles take it.
                if (m.listed_in_collection(p, show_all) && m.add_block(p) == AddBlock::none) {
                    ASSERT_TRUE(m.add(p));
                }
            } else if (roll < 90) {
                if (m.listed_in_deck(p)) {
                    ASSERT_TRUE(m.remove(p));
                }
            } else if (roll < 98) {
                // The result is ignored because a switch may or may not take cards out; the deck
                // must be legal in both cases.
                m.change_gem(int(rng() % 6) - 1);
            } else {
                m.clear();
            }
            ASSERT_TRUE(legal(m, app::S_d::gem_data())) << "run " << run << " step " << step;
        }
        // The slot, saved by card number and read back, is the same working copy.
        decks[0] = m.working_slot();
        // The slot holds only the jewel, the counts and the name, so the outside counts must be
        // worked out again from the same owned list.
        DeckModel again(app::S_d::card_data_sort(), app::S_d::card_data_number(), owned, decks, 0,
                        app::S_d::gem_data());
        EXPECT_EQ(again.deck_maisu_A, m.deck_maisu_A);
        EXPECT_EQ(again.now_gem, m.now_gem);
        EXPECT_EQ(again.book_maisu_A, m.book_maisu_A);
        EXPECT_EQ(again.deck_maisu, m.deck_maisu);
    }
}

}  // namespace
