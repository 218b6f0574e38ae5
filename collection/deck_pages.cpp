/*
 * Works out what a pane of card tiles shows and how swipes and added cards change it. A predicate
 * tells which positions are listed, so the same paging serves any listing. Swipe distances become
 * steps, steps become a page turn clamped to the ends, and the turn becomes a new first position.
 */
#include "collection/deck_pages.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace collection {

Tiles fill_tiles(int first, int size, const Listed& listed) {
    Tiles tiles;
    tiles.fill(no_card);
    if (first == no_card) return tiles;
    int t = 0;
    for (int p = std::max(first, 0); p < size && t < pane_tiles; ++p)
        if (listed(p)) tiles[std::size_t(t++)] = p;
    return tiles;
}

int count_listed(int from, int to, const Listed& listed) {
    int n = 0;
    for (int p = std::max(from, 0); p < to; ++p)
        if (listed(p)) ++n;
    return n;
}

std::array<int, 2> page_numbers(int total, int before, int per_page) {
    if (per_page <= 0) return {total, 0};
    if (total == 0) return {0, 0};
    auto ceil_div = [per_page](int a) { return a <= 0 ? 0 : (a + per_page - 1) / per_page; };
    // The parts before and after the first tile are rounded up separately, since a pane may start
    // mid-page. With 20 cards, 3 before and 8 per page, this is page 2 of 1 + 3 = 4.
    return {ceil_div(before) + 1, ceil_div(before) + ceil_div(total - before)};
}

int turn_target(int first, int n, int per_page, int size, const Listed& listed, int fallback) {
    const int steps = std::abs(n) * per_page;
    if (steps == 0) return first;
    // Where the pane shows nothing the turn starts from the end; it never reads past either end.
    const int from = first < 0 ? 0 : std::min(first, size);
    int seen = 0;
    if (n > 0) {
        for (int p = from + 1; p < size; ++p)
            if (listed(p) && ++seen == steps) return p;
        // Too few listed cards ahead means no turn at all, while a backward turn that runs out
        // uses the caller's fallback.
        return first;
    }
    for (int p = from - 1; p >= 0; --p)
        if (listed(p) && ++seen == steps) return p;
    return fallback;
}

SwipeSteps read_swipe(int dx, int dy) {
    // A mainly vertical drag turns no page.
    if (std::abs(dx) < std::abs(dy)) dx = 0;
    SwipeSteps s;
    const int ax = std::abs(dx), ay = std::abs(dy);
    // A drag of 51 to 299 is one step, 300 is two.
    if (ax > 50) s.pages = int(std::floor((ax - 50) / 250.0 + 1));
    if (ay > 50) s.rows = int(std::floor((ay - 50) / 140.0 + 1)) * (dy > 0 ? 1 : -1);
    return s;
}

int page_turn(const SwipeSteps& swipe, int dx, const std::array<int, 2>& pages) {
    if (swipe.pages <= 0) return 0;
    // Two or more steps mean a jump to the end: on page 3 of 7, 100 is cut to 4. A drag to the
    // left goes forward.
    int n = swipe.pages == 1 ? 1 : 100;
    if (dx > 0) n = -n;
    const int page = pages[0], count = pages[1];
    if (n > 0 && page + n >= count) n = count - page;
    if (n < 0 && page + n <= 1) n = 1 - page;
    return n;
}

int border_rows(int rows, int border) {
    // The border stays within 0 to 4: from 3, a move of 2 becomes 1.
    if (border + rows < 0) return -border;
    if (border + rows > 4) return 4 - border;
    return rows;
}

AddPlacement place_added(const Tiles& before, int card, int up_count, int per_page, int up_first) {
    for (int j = 0; j < pane_tiles; ++j)
        if (before[std::size_t(j)] == card) return {j < per_page ? AddMove::onto_tile : AddMove::beyond_tile, j};
    int slot = -1;
    if ((up_count < per_page && before[0] > card) || before[0] == no_card) {
        slot = 0;
    } else {
        // The new card belongs between two neighbouring tiles: for tiles 4, 9, 12 and card 10 the
        // slot is 2.
        for (int k = 0; k < pane_tiles - 1; ++k)
            if (before[std::size_t(k)] < card && before[std::size_t(k) + 1] > card) {
                slot = k + 1;
                break;
            }
    }
    if (slot < 0) return {card < up_first ? AddMove::before_page : AddMove::none, -1};
    return {slot < per_page ? AddMove::insert_visible : AddMove::insert_beyond, slot};
}

}  // namespace collection
