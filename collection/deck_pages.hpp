#pragma once
// The paging of the deck editor's two card panes, as plain arithmetic over catalogue positions: which
// cards fill a page's 16 tiles, the page numbers, where a page turn lands, how a swipe is read, and
// where a newly added card goes on the deck pane. The screen animates what these decide.
#include <array>
#include <functional>

namespace collection {

inline constexpr int no_card = 999;  // a tile without a card; also the deck pane's "shows nothing"
inline constexpr int pane_tiles = 16;
using Tiles = std::array<int, pane_tiles>;
// Whether the pane lists the card at a catalogue position.
using Listed = std::function<bool(int position)>;

// The listed positions from `first` on, in order, onto tiles 0-15; no_card on the rest. A first of
// no_card fills nothing.
Tiles fill_tiles(int first, int size, const Listed& listed);

// Listed positions in [from, to).
int count_listed(int from, int to, const Listed& listed);

// [page, pages] of a pane with `per_page` tiles a page (0: the pane has no rows), `total` listed cards,
// `before` of them before the page's first card. A pane with rows shows 0/0 when it lists nothing; a
// pane without rows shows total/0.
std::array<int, 2> page_numbers(int total, int before, int per_page);

// The first position after turning n pages from `first`: forward, the (n x per_page)-th listed card
// after it (first itself when there are fewer); back, the (|n| x per_page)-th listed card before it, or
// `fallback` when the catalogue's start comes first. A first of no_card (or beyond the catalogue) is
// read as the catalogue's end.
int turn_target(int first, int n, int per_page, int size, const Listed& listed, int fallback);

// A swipe measured from the touch's start: whole pages (|dx| above 50 px: 1 up to 299 px, 2 or more from
// 300 px) or whole rows (|dy| above 50 px: 1 up to 189 px, then one more every 140 px). The larger axis
// decides; a tie goes to the pages.
struct SwipeSteps {
    int pages = 0;  // 0, or the count of 250-px steps
    int rows = 0;   // signed: positive when the finger moved down
};
SwipeSteps read_swipe(int dx, int dy);
// The turn a page swipe asks for (1 page, or 100 for a long swipe; forward when the finger moved
// left), clamped to the pane's pages ([page, pages]). 0: nothing to do.
int page_turn(const SwipeSteps& swipe, int dx, const std::array<int, 2>& pages);
// The rows a border move asks for, clamped so that the border stays within 0-4.
int border_rows(int rows, int border);

// Where a card added to the deck shows on the deck pane, from the deck tiles as they stood before the
// add. up_count: different cards in the deck with it; per_page: visible deck tiles.
enum class AddMove {
    onto_tile,       // the card is on visible tile `slot`
    beyond_tile,     // on tile `slot`, past the visible ones
    before_page,     // before the page's first card, no room on the page: the page stays
    insert_visible,  // it goes in at visible tile `slot`; the later tiles move one on
    insert_beyond,   // it goes in past the visible tiles
    none,            // after the last tile
};
struct AddPlacement {
    AddMove move = AddMove::none;
    int slot = -1;
};
AddPlacement place_added(const Tiles& before, int card, int up_count, int per_page, int up_first);

}  // namespace collection
