#pragma once
// The keywords the CPU's model reads by number. Every other skill and ability the model knows is
// named by its number where its rule stands: the numbers are the tables' keys.
namespace cpu::skill {

inline constexpr int haste = 1;
inline constexpr int taunt = 2;
inline constexpr int immovable = 3;
inline constexpr int palsy = 5;
inline constexpr int camo = 6;
inline constexpr int pierce = 8;
inline constexpr int invincible = 9;
inline constexpr int armor = 10;
inline constexpr int di_armor = 11;
inline constexpr int super_armor = 12;
inline constexpr int illness = 20;
inline constexpr int di_illness = 21;
inline constexpr int tri_illness = 22;

// Timing code of the skills that react to a monster being healed.
inline constexpr int timing_healed = 32;
// Timing codes of the Shout and of the resonance (Shout once awakened).
inline constexpr int timing_shout = 10;
inline constexpr int timing_resonance = 15;

}  // namespace cpu::skill
