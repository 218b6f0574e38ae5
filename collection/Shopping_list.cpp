/*
 * Turns the catalogue into an array with one entry per position and walks that array to form
 * pages. Unlisted positions stay in it as -1, so an index means the same place in the array and in
 * card_data_number. The functions touch no scene state; the caller keeps the array and the page's
 * first position between calls.
 */
#include "collection/Shopping_list.hpp"

namespace collection {

std::vector<int> single_card_array(const std::vector<int>& card_data_number, const app::Table& card_data,
                                   const std::vector<int>& owned, const Filter& filter) {
    std::vector<int> out(card_data_number.size(), -1);
    for (std::size_t pos = 0; pos < card_data_number.size(); ++pos) {
        const int card = card_data_number[pos];
        if (card < 0 || card >= int(card_data.size())) continue;
        const app::Row& row = card_data[std::size_t(card)];
        const int rarity = row.i(15);
        // A card beyond the end of the saved counts is taken as not owned.
        const int count = card < int(owned.size()) ? owned[std::size_t(card)] : 0;
        if (rarity < 0 || rarity > 2 || count >= 2 || !check_limited(row, filter)) continue;
        out[pos] = count;
    }
    return out;
}

SinglePages single_pages(const std::vector<int>& card_array) {
    SinglePages p;
    for (std::size_t pos = 0; pos < card_array.size(); ++pos) {
        if (card_array[pos] < 0) continue;
        if (p.first < 0) p.first = int(pos);
        ++p.listed;
    }
    // Rounds up: 17 listed cards give 24 / 8 = 3 pages, and none give 0.
    p.max_page = (p.listed + k_tiles_per_page - 1) / k_tiles_per_page;
    return p;
}

// With all positions listed, going forward from 0 returns 8 and going back from 8 returns 0.
int turn_first(const std::vector<int>& card_array, int first, int direction) {
    int counted = 0;
    for (int pos = first + direction; pos >= 0 && pos < int(card_array.size()); pos += direction) {
        if (card_array[std::size_t(pos)] < 0) continue;
        if (++counted == k_tiles_per_page) return pos;
    }
    return first;
}

std::array<int, k_tiles_per_page> page_positions(const std::vector<int>& card_array, int first) {
    std::array<int, k_tiles_per_page> out;
    out.fill(-1);
    // A first of -1 means nothing is listed; starting at the end leaves all slots at -1.
    int pos = first < 0 ? int(card_array.size()) : first;
    for (int slot = 0; slot < k_tiles_per_page; ++slot) {
        while (pos < int(card_array.size()) && card_array[std::size_t(pos)] < 0) ++pos;
        if (pos >= int(card_array.size())) break;
        out[std::size_t(slot)] = pos++;
    }
    return out;
}

}  // namespace collection
