#pragma once
// The catalogue order of the cards: every screen that lists cards (the deck editor, the shop, the deck
// tiles) shows them grouped by colour (yellow, blue, red, green, purple, grey), monsters before spells,
// then by ascending cost, cards without soul before soul cards. Decks and the collection stay indexed
// by card number; the order is for display only.
#include "app/tables.hpp"

#include <vector>

namespace collection {

// The sort key of one card row: colour base (yellow 0, blue 1000, red 2000, green 3000, purple 4000,
// grey 5000, any other colour 0) + 500 for a spell + 10 x cost + 1 for a soul card.
int catalogue_key(const app::Row& row);

// The card numbers (indices into the table) in catalogue order. Cards with equal keys keep their
// table order, so the order is the same on every run.
std::vector<int> catalogue_order(const app::Table& card_data);

// Fills card_data_sort (copies of the rows in catalogue order) and card_data_number (column 14, the
// card's own number, of each sorted row) of S_d from its card_data. The menu hub calls it once at its
// start; anything that reads the two lists runs after it.
void card_sort();

}  // namespace collection
