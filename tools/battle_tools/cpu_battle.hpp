#pragma once
// A plain CPU battle for programs that drive the battle scene themselves (the window test, the
// screenshots): both seats play monsters without skills, the local player sits at seat 0 and opens.
#include "battle/B_d.hpp"

#include <memory>
#include <string>
#include <vector>

namespace battle {
class Battle;
}

namespace battle_tools {

// Monsters with no skill and no soul that cost at most max_cost: the first turn's one mana pays
// for any of them, and summoning one asks nothing more of the player.
std::vector<int> plain_monsters(int max_cost);
// S_d and B_d for a CPU battle in which both seats play 25 cards taken in turn from the list.
void set_up_cpu_battle(const std::vector<int>& cards, const std::string& local_name = "Window",
                       const std::string& cpu_name = "CPU");
// The local seat may act and nothing runs.
bool local_turn_open();
// The board and what pointed into it taken down after the scene has gone.
void clear_board();
// The scene disposed and taken off the stage, then the board (clear_board).
void end_scene(std::shared_ptr<battle::Battle>& scene);

}  // namespace battle_tools
