// The live cost of a hand card under the modifiers in force and its own cost skills.
#include "kit/live_cost.hpp"

#include <gtest/gtest.h>

namespace {

using kit::CostBoard;
using kit::live_cost;
using kit::LiveCostInput;

TEST(LiveCost, EveryModifier) {
    const CostBoard board{3, 4, 6, 2, 5};  // 3 monsters on the board, hands 4 and 6, 2 own cells, 5 lost
    // One row gives the table cost, whether the card is a monster, the modifiers in force and the
    // card's own skills. The last two are separate lists because the same number can count
    // differently in each.
    struct Case {
        const char* what;
        int table;
        bool monster;
        std::vector<int> modifiers, own;
        int expected;
    };
    // As a modifier 61 counts each time it stands: 9 - 4 - 4 = 1. As an own skill it counts once:
    // 9 - 4 = 5. Own 426 takes 3 for each of 2 cells, 9 - 6 = 3, and own 366 takes the hand
    // difference, 9 - (6 - 4) = 7.
    const Case cases[] = {
        {"24 twice", 5, true, {24, 24}, {}, 3},
        {"306 counts once", 5, true, {306, 306}, {}, 3},
        {"52 is three", 1, true, {52}, {}, 0},
        {"50 on a free card", 0, false, {50}, {}, 1},
        {"monster-only modifiers leave a spell alone", 5, false, {24, 146, 93, 60, 333, 304}, {}, 5},
        {"spell-only modifiers leave a monster alone", 5, true, {129, 298}, {}, 5},
        {"monster modifiers", 5, true, {146, 93, 60, 333, 304}, {}, 7},
        {"spell modifiers", 5, false, {129, 298}, {}, 8},
        {"25: every monster on the board", 5, false, {25}, {}, 2},
        {"61: every card in the hand", 9, true, {61, 61}, {}, 1},
        {"106, 59, 51", 5, true, {106, 59, 51}, {}, 4},
        {"own 61 once", 9, true, {}, {61, 61}, 5},
        {"own 357: the lost non-dolls", 9, true, {}, {357}, 4},
        {"own 426: three per own cell", 9, true, {}, {426}, 3},
        {"own 366: the hand difference", 9, true, {}, {366}, 7},
        {"never below 0", 1, true, {60, 60}, {}, 0},
        {"unknown modifiers do nothing", 4, true, {7, 999}, {}, 4},
    };
    for (const auto& c : cases) {
        // The fields are filled by position, so their order here has to match LiveCostInput.
        LiveCostInput in{c.table, c.monster, c.modifiers, c.own, board};
        EXPECT_EQ(live_cost(in), c.expected) << c.what;
    }
    // 366 only when the own hand is the smaller.
    EXPECT_EQ(live_cost({9, true, {}, {366}, CostBoard{0, 6, 4, 0, 0}}), 9);
}

// A first value below the second gives green, one above it blue, and equal values white.
TEST(LiveCost, DigitColour) {
    EXPECT_EQ(kit::cost_color(0, 1), "green");
    EXPECT_EQ(kit::cost_color(1, 0), "blue");
    EXPECT_EQ(kit::cost_color(3, 3), "white");
}

}  // namespace
