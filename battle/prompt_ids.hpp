#pragma once
// Battle message numbers (message_change of B_d; the battle message table holds their texts) and the
// side banners of board_message.
namespace battle::prompt {

inline constexpr int clear = -1;
inline constexpr int turn = 0;  // "Your turn" / "Opponent's turn" (the puzzle's own on the local turn)
inline constexpr int your_turn = 1;
inline constexpr int opponent_turn = 2;
inline constexpr int choose_to_change = 3;
inline constexpr int choose_discard = 4;
inline constexpr int select_action = 5;
inline constexpr int attack_monster = 6;
inline constexpr int move_here = 7;
inline constexpr int cast_spell = 8;
inline constexpr int cast_by_swiping = 9;
inline constexpr int choose_spell_target = 10;
inline constexpr int choose_summon_cell = 12;
inline constexpr int summon_here = 13;
inline constexpr int choose_effect_target = 14;
inline constexpr int target_monster = 15;
inline constexpr int target_player = 16;
inline constexpr int card_unavailable = 17;
inline constexpr int attack_player = 18;
inline constexpr int opponent_choosing_target = 19;
inline constexpr int choose_attack_target = 20;
inline constexpr int opponent_discarding = 21;
inline constexpr int discard_this = 22;
inline constexpr int change_this = 23;
inline constexpr int opponent_changing = 24;
inline constexpr int opponent_first = 25;
inline constexpr int you_first = 26;
inline constexpr int attack_or_awake = 27;
inline constexpr int can_awake = 28;
inline constexpr int awake_jewel = 29;
inline constexpr int lost_by_time_out = 30;
inline constexpr int won_by_time_out = 31;
inline constexpr int opponent_surrendered = 33;
inline constexpr int you_surrendered = 34;
inline constexpr int both_surrendered = 35;
inline constexpr int choose_card = 43;
inline constexpr int choose_this_card = 44;
inline constexpr int opponent_choosing_card = 45;

// The replay's messages (shown after a player's name).
inline constexpr int replay_turn = 101;
inline constexpr int replay_changing = 102;
inline constexpr int replay_first = 103;
inline constexpr int replay_surrendered = 104;
inline constexpr int replay_timed_out = 105;
inline constexpr int replay_win = 106;
inline constexpr int replay_draw = 107;

}  // namespace battle::prompt

namespace battle::banner {

inline constexpr int hand_limit_over = 1;
inline constexpr int deck_out_penalty = 2;

}  // namespace battle::banner
