#pragma once
// The engine's own step ids: the first argument of play and of a work record for the rule steps
// that are not card abilities (-4 to 11). Card abilities start at 20, spells at 400, Forces at
// 500, statuses at 600.
namespace battle::step {

inline constexpr int puzzle_board = -4;        // the puzzle's opening hand and queued pieces
inline constexpr int after_damage = -3;        // one unit of damage_time consumed, then a recomputation
inline constexpr int turn_end_recompute = -2;  // the end-of-turn recomputation (counts enchantments down)
inline constexpr int recompute = -1;
inline constexpr int none = 0;
inline constexpr int draw = 1;
inline constexpr int summon = 2;  // places what summon_array holds
inline constexpr int move = 3;
inline constexpr int attack = 4;
inline constexpr int death = 5;
inline constexpr int card_play = 6;  // a card from the hand: the summon or the spell, and its triggers
inline constexpr int discard = 7;    // args[3] the card instance id, -1 a random card
inline constexpr int choose_discard = 8;
inline constexpr int turn_draw = 9;
inline constexpr int countdown = 10;
inline constexpr int mill = 11;

inline constexpr int first_engine_step = puzzle_board;
inline constexpr int last_engine_step = mill;
inline constexpr bool is_engine_step(int id) {
    return id >= first_engine_step && id <= last_engine_step;
}

}  // namespace battle::step
