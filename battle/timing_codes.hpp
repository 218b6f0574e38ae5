#pragma once
// Timing codes (column 2 of a skill row): the battle event a skill answers. A code not listed here,
// and an empty column, never fires.
namespace battle::timing {

inline constexpr int keyword = 0;  // read by its skill number
inline constexpr int no_text = 1;
inline constexpr int blessing = 2;    // a player holding one shows the blessing mark
inline constexpr int aura_first = 4;  // static aura, first pass of the recomputation
inline constexpr int aura = 5;        // static aura, second pass
inline constexpr int countdown_end = 6;

inline constexpr int shout = 10;          // entered from the hand
inline constexpr int entered = 11;        // itself entered, whatever put it there
inline constexpr int other_entered = 12;  // another monster entered
inline constexpr int faced = 13;          // a monster appeared in the facing cell
inline constexpr int enemy_entered = 14;
inline constexpr int resonance = 15;     // entered from the hand with the jewel awakened
inline constexpr int ally_entered = 16;  // another monster of its seat entered
inline constexpr int strong_faced = 18;  // a monster of printed attack 4+ appeared in front

inline constexpr int died = 20;
inline constexpr int ally_died = 21;
inline constexpr int other_died = 22;
inline constexpr int enemy_died = 23;
inline constexpr int non_doll_died = 24;

inline constexpr int damaged = 30;
inline constexpr int other_damaged = 31;
inline constexpr int healed = 32;
inline constexpr int own_player_damaged = 33;
inline constexpr int ally_damaged_off_turn = 34;

inline constexpr int attacking = 37;
inline constexpr int blocking = 38;  // attacked from the facing cell

inline constexpr int moved = 40;
inline constexpr int other_moved = 41;
inline constexpr int other_moved_target = 42;  // the record names the moved piece
inline constexpr int surge = 43;               // moved by a move action
inline constexpr int facing_left = 44;

inline constexpr int monster_played = 50;
inline constexpr int enemy_spell_played = 51;
inline constexpr int card_played = 52;
inline constexpr int own_spell_played = 53;
inline constexpr int spell_played = 54;

inline constexpr int own_turn_start = 60;
inline constexpr int own_turn_end = 61;
inline constexpr int turn_end = 62;
inline constexpr int turn_start = 63;
inline constexpr int turn_end_in_hand = 65;
inline constexpr int own_draw = 70;
inline constexpr int force_used = 80;

}  // namespace battle::timing
