// The panes' arithmetic: fills, page numbers, page turns, swipes and where an added card goes.
#include "collection/deck_pages.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

using collection::AddMove;
using collection::no_card;
using collection::Tiles;

Tiles tiles_of(std::initializer_list<int> cards) {
    Tiles t;
    t.fill(no_card);
    int i = 0;
    for (int c : cards) t[std::size_t(i++)] = c;
    return t;
}

TEST(DeckPages, PageNumbers) {
    struct Case {
        int total, before, per_page;
        std::array<int, 2> shown;
    };
    const Case cases[] = {
        {20, 3, 8, {2, 4}},  // 3 before the page, 17 from it on
        {20, 0, 8, {1, 3}},  {16, 8, 8, {2, 2}},
        {9, 8, 8, {2, 2}},   {0, 0, 8, {0, 0}},  // a pane with rows that lists nothing
        {0, 0, 16, {0, 0}},                      // the empty deck at border 2... or any
        {37, 0, 0, {37, 0}},                     // no rows: the listed cards over 0
        {0, 0, 0, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(collection::page_numbers(c.total, c.before, c.per_page), c.shown)
            << c.total << " " << c.before << " " << c.per_page;
}

TEST(DeckPages, FillTakesListedCardsFromTheFirst) {
    auto even = [](int p) { return p % 2 == 0; };
    EXPECT_EQ(collection::fill_tiles(3, 10, even), tiles_of({4, 6, 8}));
    EXPECT_EQ(collection::fill_tiles(no_card, 10, even), tiles_of({}));
    const Tiles full = collection::fill_tiles(0, 100, even);
    EXPECT_EQ(full[15], 30);
}

TEST(DeckPages, TurnsLandOnWholePagesAndNeverReadPastTheEnds) {
    std::set<int> listed{2, 3, 5, 8, 9, 10, 12, 20, 21};
    auto in = [&](int p) { return listed.count(p) > 0; };
    EXPECT_EQ(collection::turn_target(2, 1, 4, 30, in, 2), 9);
    EXPECT_EQ(collection::turn_target(2, 2, 4, 30, in, 2), 21);
    EXPECT_EQ(collection::turn_target(9, 100, 4, 30, in, 2), 9) << "fewer cards left: unchanged";
    EXPECT_EQ(collection::turn_target(21, -2, 4, 30, in, 2), 2);
    EXPECT_EQ(collection::turn_target(12, -1, 4, 30, in, 2), 5);
    EXPECT_EQ(collection::turn_target(8, -1, 4, 30, in, 2), 2) << "the start first: the first listed card";
    // From the empty deck pane (999) the turn back counts from the catalogue's end.
    EXPECT_EQ(collection::turn_target(no_card, -1, 4, 30, in, 2), 10);
    EXPECT_EQ(collection::turn_target(no_card, 1, 4, 30, in, 2), no_card);
    EXPECT_EQ(collection::turn_target(5, 1, 0, 30, in, 2), 5) << "a pane without rows";
}

TEST(DeckPages, SwipeThresholds) {
    struct Case {
        int dx, dy, pages, rows;
    };
    const Case cases[] = {
        {50, 0, 0, 0},    {-51, 0, 1, 0}, {299, 0, 1, 0}, {-300, 0, 2, 0},  {549, 0, 2, 0},
        {550, 0, 3, 0},   {0, 50, 0, 0},  {0, 51, 0, 1},  {0, -189, 0, -1}, {0, 190, 0, 2},
        {0, 330, 0, 3},   {80, 80, 1, 1},  // a tie goes to the pages (the caller tries pages first)
        {60, -61, 0, -1},                  // the larger axis decides
    };
    for (const Case& c : cases) {
        const auto s = collection::read_swipe(c.dx, c.dy);
        EXPECT_EQ(s.pages, c.pages) << c.dx << "," << c.dy;
        EXPECT_EQ(s.rows, c.rows) << c.dx << "," << c.dy;
    }
}

TEST(DeckPages, TurnsAndBorderMovesAreClamped) {
    const auto one = collection::read_swipe(-100, 0), long_left = collection::read_swipe(-400, 0);
    const auto right = collection::read_swipe(100, 0), long_right = collection::read_swipe(400, 0);
    EXPECT_EQ(collection::page_turn(one, -100, {1, 3}), 1);
    EXPECT_EQ(collection::page_turn(long_left, -400, {1, 3}), 2) << "to the last page";
    EXPECT_EQ(collection::page_turn(one, -100, {3, 3}), 0) << "forward on the last page";
    EXPECT_EQ(collection::page_turn(right, 100, {1, 3}), 0) << "back on the first page";
    EXPECT_EQ(collection::page_turn(long_right, 400, {3, 3}), -2) << "to the first page";
    EXPECT_EQ(collection::page_turn(one, -100, {0, 0}), 0) << "an empty pane: left does nothing";
    EXPECT_EQ(collection::page_turn(right, 100, {0, 0}), 1) << "... right plays the slide of an empty page";

    EXPECT_EQ(collection::border_rows(2, 3), 1) << "border 3, two rows down";
    EXPECT_EQ(collection::border_rows(-1, 0), 0);
    EXPECT_EQ(collection::border_rows(-3, 2), -2);
    EXPECT_EQ(collection::border_rows(1, 2), 1);
}

TEST(DeckPages, WhereAnAddedCardGoes) {
    struct Case {
        Tiles before;
        int card, up_count, per_page, up_first;
        AddMove move;
        int slot;
    };
    const Case cases[] = {
        {tiles_of({3, 7, 9}), 7, 3, 8, 3, AddMove::onto_tile, 1},
        {tiles_of({3, 7, 9, 10}), 10, 4, 2, 3, AddMove::beyond_tile, 3},
        // a new first card while the deck with it fits the page: tile 0, the others move on
        {tiles_of({3, 7, 9}), 1, 4, 8, 3, AddMove::insert_visible, 0},
        // ... when it holds exactly a page, the page stays (and is now page 2 of 2)
        {tiles_of({3, 4, 5, 6, 7, 8, 9, 10}), 1, 8, 8, 3, AddMove::before_page, -1},
        {tiles_of({3, 7, 9}), 8, 4, 8, 3, AddMove::insert_visible, 2},
        {tiles_of({3, 7, 9}), 12, 4, 8, 3, AddMove::insert_visible, 3},
        {tiles_of({3, 7, 9}), 8, 4, 2, 3, AddMove::insert_beyond, 2},
        {tiles_of({}), 40, 1, 8, no_card, AddMove::insert_visible, 0},  // the first card of an empty deck
        {tiles_of({}), 40, 1, 0, no_card, AddMove::insert_beyond, 0},   // ... with the deck pane closed
        {tiles_of({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}), 30, 17, 16, 0, AddMove::none, -1},
    };
    for (const Case& c : cases) {
        const auto placed = collection::place_added(c.before, c.card, c.up_count, c.per_page, c.up_first);
        EXPECT_EQ(placed.move, c.move) << "card " << c.card;
        EXPECT_EQ(placed.slot, c.slot) << "card " << c.card;
    }
}

}  // namespace
