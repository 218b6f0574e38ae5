#pragma once
// Catalogue abilities that the engine's own steps queue by a fixed id, for skills recognised by
// their number (the skill's ability column names the same id, but these fire through the skill).
namespace engine::ability_id {

inline constexpr int acts_again = 60;           // skill 62: combat damage to a monster on its turn
inline constexpr int silenced_shout = 86;       // skill 144: in place of a Shout from the hand
inline constexpr int head_on_disarm = 92;       // skill 117: a head-on fight
inline constexpr int make_doll = 94;            // skill 119: the monster it damaged in combat
inline constexpr int return_on_strong = 102;    // skill 127: a monster of printed attack 5+ entered
inline constexpr int double_strike = 105;       // skill 130: after it dealt combat damage
inline constexpr int heal_own_player = 109;     // skill 136: after it damaged a player in combat
inline constexpr int charge_bonus = 158;        // skill 199: it attacks a player
inline constexpr int thorns = 177;              // skill 221: a monster attacked it
inline constexpr int lose_skills = 181;         // skill 225: it took 4 or more at once
inline constexpr int draw_on_player_hit = 187;  // skill 231: after it damaged a player in combat

}  // namespace engine::ability_id
