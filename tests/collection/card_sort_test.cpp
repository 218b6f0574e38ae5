// The catalogue order over the shipped card table and over hand-made rows.
#include "card_rows.hpp"

#include "app/S_d.hpp"
#include "collection/card_sort.hpp"
#include "tests/support/headless_world.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

using collection_test::card_table;
using collection_test::CardSpec;

// Checks the order in which the catalogue lists cards: by a numeric key, with ties left in table
// order. The shipped table must be loaded before card_sort fills the sorted rows and their card
// numbers, two lists that run in step. The other tests use hand-made rows to pin the key's
// arithmetic and the order of ties.
TEST(CardSort, ShippedCatalogueIsAPermutationWithKeysNonDecreasing) {
    test_support::load_shipped_tables();
    collection::card_sort();
    const app::Table& cards = app::S_d::card_data();
    const app::Table& sorted = app::S_d::card_data_sort();
    const std::vector<int>& numbers = app::S_d::card_data_number();
    ASSERT_EQ(sorted.size(), cards.size());
    ASSERT_EQ(numbers.size(), cards.size());

    std::vector<int> seen = numbers;
    std::sort(seen.begin(), seen.end());
    std::vector<int> all(cards.size());
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(seen, all) << "every card number once";

    for (std::size_t k = 0; k < sorted.size(); ++k) {
        EXPECT_EQ(sorted[k].i(14), numbers[k]);
        EXPECT_EQ(sorted[k].s(0), cards[std::size_t(numbers[k])].s(0)) << "position " << k << " holds its card's row";
        if (k > 0) {
            EXPECT_LE(collection::catalogue_key(sorted[k - 1]), collection::catalogue_key(sorted[k])) << k;
        }
    }
    EXPECT_EQ(sorted.front().s(1), "yellow");
    EXPECT_EQ(sorted.back().s(1), "grey");
}

// The expected keys add 1000 per colour step, 500 for a spell, 10 per cost and 1 for a soul card
// whatever its soul amount: purple, spell, cost 1, soul 2 gives 4000 + 500 + 10 + 1 = 4511.
TEST(CardSort, KeysOrderColourThenSpellThenCostThenSoul) {
    struct Case {
        CardSpec card;
        int key;
    };
    const Case cases[] = {
        {{"yellow", "monster", 0, 0}, 0},   {{"blue", "monster", 3, 0}, 1030}, {{"red", "spell", 2, 0}, 2520},
        {{"green", "monster", 4, 1}, 3041}, {{"purple", "spell", 1, 2}, 4511}, {{"grey", "monster", 10, 0}, 5100},
        {{"pink", "monster", 2, 0}, 20},  // an unknown colour sorts with yellow
    };
    for (const Case& c : cases)
        EXPECT_EQ(collection::catalogue_key(collection_test::card_row(c.card, 0)), c.key) << c.card.colour;
}

// Cards 2, 3 and 5 share key 2010 and must stay in that order, between the yellow spell at 510 and
// the red card of cost 3 at 2030.
TEST(CardSort, EqualKeysKeepTableOrder) {
    const app::Table t = card_table({{"grey"}, {"red", "monster", 3}, {"red"}, {"red"}, {"yellow", "spell"}, {"red"}});
    EXPECT_EQ(collection::catalogue_order(t), (std::vector<int>{4, 2, 3, 5, 1, 0}));
}

}  // namespace
