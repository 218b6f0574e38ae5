#pragma once
// What the shop reads of the save and of the card table, tolerant of a damaged save: a missing or
// malformed value reads as nothing (0, "", no cards).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace collection {

std::int64_t saved_number(std::string_view key);
std::string saved_text(std::string_view key);
// The saved `card` counts by card number.
std::vector<int> saved_counts();
// A card's rarity (card table column 15), -1 for a number outside the table.
int card_rarity(int card_number);
// The crystal price of one copy of the card (by its rarity), 0 for a card not on sale.
int card_crystal_price(int card_number);

}  // namespace collection
