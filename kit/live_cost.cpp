/*
 * Adds up the cost modifiers laid on a card, then the deductions of its own skills, and floors the
 * result at zero. The counts come from a board snapshot, which read_cost_board gets from an
 * installed reader, or default-constructs while there is none.
 */
#include "kit/live_cost.hpp"

#include <algorithm>

namespace kit {

namespace {

bool has(const std::vector<int>& list, int n) {
    return std::find(list.begin(), list.end(), n) != list.end();
}

CostBoardReader& reader() {
    static CostBoardReader r;
    return r;
}

// One modifier of cost_change; 306 is counted by the caller, once.
int modifier(int id, bool monster, const CostBoard& b) {
    switch (id) {
        case 24:
        case 146:
        case 93:
            return monster ? -1 : 0;
        case 60:
            return monster ? -2 : 0;
        case 333:
            return monster ? 4 : 0;
        case 304:
            return monster ? 2 : 0;
        case 129:
            return monster ? 0 : 4;
        case 298:
            return monster ? 0 : -1;
        case 25:
            return -b.monsters_on_board;
        case 106:
        case 50:
            return 1;
        case 61:
            return -b.own_hand;
        case 59:
        case 51:
            return -1;
        case 52:
            return -3;
        default:
            return 0;
    }
}

}  // namespace

int live_cost(const LiveCostInput& in) {
    const CostBoard& b = in.board;
    int cost = in.cost_default;
    // Repeated ids add up here, so two of 52 take off 6, while 306 below takes off 2 however often
    // it is listed.
    for (int id : in.cost_change) cost += modifier(id, in.monster, b);
    if (has(in.cost_change, 306)) cost -= 2;
    // The card's own skills, each once.
    if (has(in.skill, 61)) cost -= b.own_hand;
    if (has(in.skill, 357)) cost -= b.own_destroyed_non_doll;
    if (has(in.skill, 426)) cost -= 3 * b.own_occupied_cells;
    // Only a smaller hand counts: 3 against 5 takes off 2, and a larger one never raises the cost.
    if (has(in.skill, 366) && b.own_hand < b.other_hand) cost -= b.other_hand - b.own_hand;
    // The floor comes last, so order does not matter: 2 - 3 + 4 gives 3.
    return std::max(cost, 0);
}

std::string cost_color(int cost, int cost_default) {
    if (cost > cost_default) return "blue";
    if (cost < cost_default) return "green";
    return "white";
}

void set_cost_board_reader(CostBoardReader r) {
    reader() = std::move(r);
}

CostBoard read_cost_board(int seat) {
    return reader() ? reader()(seat) : CostBoard{};
}

}  // namespace kit
