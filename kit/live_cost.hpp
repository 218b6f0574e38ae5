#pragma once
// What a card in a battle hand costs now: its table cost under the cost modifiers in force and
// its own cost skills. The battle state lives above the kit, so the battle hands the counts in
// through a reader that it installs at set-up.
#include <functional>
#include <string>
#include <vector>

namespace kit {

// The parts of the board that the cost skills count, as seen from the holder's seat.
struct CostBoard {
    int monsters_on_board = 0;       // both seats' cells
    int own_hand = 0;                // the holder's hand, this card included
    int other_hand = 0;              // the opponent's hand
    int own_occupied_cells = 0;      // the holder's cells with a monster
    int own_destroyed_non_doll = 0;  // the holder's destroyed monsters that were not dolls
};

struct LiveCostInput {
    int cost_default = 0;
    bool monster = true;           // else a spell
    std::vector<int> cost_change;  // modifiers in force, in order
    std::vector<int> skill;        // the card's own printed skills
    CostBoard board;
};

// Never below 0.
int live_cost(const LiveCostInput& in);
// "blue" dearer than the table cost, "green" cheaper, "white" the same.
std::string cost_color(int cost, int cost_default);

// The battle installs the reader at set-up (and clears it at the end); without one every count is 0.
using CostBoardReader = std::function<CostBoard(int seat)>;
void set_cost_board_reader(CostBoardReader reader);
CostBoard read_cost_board(int seat);

}  // namespace kit
