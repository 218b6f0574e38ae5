#pragma once
// The set-up of a battle against a CPU opponent, from the CPU table: the flags of a CPU battle, the
// seat and seed, and the CPU seat as the opponent's row gives it at the chosen level (the deck of
// the level's column, avatar, jewel, name, and the level's perks). The hub sets up every CPU battle
// through it, and the battle drivers of tests and benchmarks do too, so that a driven battle is the
// battle a player meets.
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

// The flags of a CPU battle, the local seat, the seed and a fresh shared generator seeded with it.
void set_up_cpu_battle(int player, int seed);

// The seat's deck, avatar, jewel, name and mana bonus from the level. The CPU seat (the one facing
// B_d::player) also takes the perk skills into add_skill, which the board gives its hero, and the
// screen name "cpu_<opponent>_<level>".
void set_up_cpu_seat(const CpuLevel& level, int seat);

// The perk skills given to a seat's hero once the board is built: what add_skill does for the CPU
// seat, for a driven battle whose local seat plays a CPU level too.
void give_perk_skills(const CpuLevel& level, int seat);

}  // namespace battle
