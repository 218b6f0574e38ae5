#pragma once
// A CPU opponent at one level, from the CPU table: the deck of the level's column, avatar, jewel,
// name, and the level's perks. A battle's start (battle/start.hpp) seats it, for the hub and for the
// battle drivers of tests and benchmarks alike, so that a driven battle is the battle a player meets.
#include "battle/B_d.hpp"

#include <string>

namespace battle {

inline constexpr int k_cpu_levels = 5;

// One opponent at one level.
struct CpuLevel {
    int opponent = 0;
    int level = 1;
    IntList deck;  // copies per card number, as long as the card table
    int character = 0;
    int gem = 0;
    std::string name;  // in the build's language
    // The player skills the level's perks give (290 to 294), in perk-code order, and the mana the
    // perks add to the seat's mana_max.
    IntList perk_skills;
    int mana_bonus = 0;
};

// Opponent (row of the CPU table) at level 1 to 5 (clamped), read from S_d's tables. A row the table
// lacks gives an empty level: no cards, no perks.
CpuLevel read_cpu_level(int opponent, int level);

// The perk skills given to a seat's hero once the board is built: what add_skill does for the CPU
// seat, for a driven battle whose local seat plays a CPU level too.
void give_perk_skills(const CpuLevel& level, int seat);

}  // namespace battle
