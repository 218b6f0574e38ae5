#pragma once
// The single-card sale's list, apart from its tiles: which catalogue positions are listed, the
// filter test, and the walk that finds a page's first card.
#include "collection/deck_rules.hpp"

#include "app/tables.hpp"

#include <array>
#include <vector>

namespace collection {

// The shop's filter is the deck editor's (deck_rules.hpp): 14 toggles of colour and cost.
inline constexpr int k_tiles_per_page = 8;

// One entry per catalogue position: the owned count (0 or 1) of a listed card, else -1. A card
// is listed when it passes the filter, is on sale and the player owns fewer than 2 copies.
std::vector<int> single_card_array(const std::vector<int>& card_data_number, const app::Table& card_data,
                                   const std::vector<int>& owned, const Filter& filter);

struct SinglePages {
    int first = -1;  // the first listed position
    int listed = 0;
    int max_page = 0;  // ceil(listed / 8)
};
SinglePages single_pages(const std::vector<int>& card_array);

// The page turn: from `first`, one position at a time in the direction, the eighth listed
// position reached; `first` itself when there is none.
int turn_first(const std::vector<int>& card_array, int first, int direction);

// The positions the eight tiles show from `first` (-1 for a tile past the last listed card).
std::array<int, k_tiles_per_page> page_positions(const std::vector<int>& card_array, int first);

}  // namespace collection
