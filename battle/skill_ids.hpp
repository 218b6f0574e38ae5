#pragma once
// Skill numbers (rows of the skill table) that the rules read by number rather than through their
// timing: keywords and statuses, the player's cost and Force skills, and the skills whose event is
// recognised by number. Every other skill acts only through its ability and timing columns.
namespace battle::skill {

// Keywords and statuses.
inline constexpr int haste = 1;
inline constexpr int taunt = 2;
inline constexpr int immovable = 3;
inline constexpr int palsy = 5;
inline constexpr int camouflage = 6;
inline constexpr int mark = 7;
inline constexpr int pierce = 8;
inline constexpr int invincible = 9;
inline constexpr int armor = 10;
inline constexpr int heavy_armor = 11;
inline constexpr int super_armor = 12;
inline constexpr int mana_leak = 13;  // 13 to 15: one, two, three mana
inline constexpr int mana_leak_2 = 14;
inline constexpr int mana_leak_3 = 15;
inline constexpr int soul_eater = 16;
inline constexpr int countdown_last = 17;  // the countdown's last turn: its timing-6 skills fire
inline constexpr int countdown_2 = 18;
inline constexpr int countdown_3 = 19;
inline constexpr int illness = 20;
inline constexpr int heavy_illness = 21;
inline constexpr int dire_illness = 22;
inline constexpr int phantom = 23;  // no combat damage either way
inline constexpr int raider = 64;   // attacks players only
inline constexpr int proud = 95;    // attacks no monster weaker than itself
inline constexpr int paralyzing = 101;
inline constexpr int unbreakable = 132;
inline constexpr int deadly = 163;
inline constexpr int cleave = 239;
inline constexpr int fragile = 284;
inline constexpr int spellproof = 361;

// Cost modifiers of hand cards (the card view applies them) and the player's card skills.
inline constexpr int card_dearer = 50;         // +1
inline constexpr int card_cheaper = 51;        // -1
inline constexpr int next_card_cheaper = 52;   // player enchantment [52, turns, uses]
inline constexpr int force_discount = 53;      // the next Force or awakening costs 2 less
inline constexpr int makes_other_dearer = 88;  // in the hand at turn start: another card +2
inline constexpr int extra_turn_draw = 92;     // on a player: one more card at the turn draw
inline constexpr int hand_limit_down = 137;    // on a player: hand limit 3 lower
inline constexpr int discard_one_more = 140;   // when discarded, the turn owner discards again
inline constexpr int cheaper_each_turn = 161;  // in the hand at each own turn start: -1

// Force cost and uses, on a player (as aura skills).
inline constexpr int force_cost_down_2 = 31;
inline constexpr int force_cost_down_1 = 290;
inline constexpr int force_cost_down_2b = 291;
inline constexpr int force_free = 217;
inline constexpr int force_cost_up_2 = 327;
inline constexpr int force_twice = 253;

// Entry bonuses of a seat's monsters, on its player.
inline constexpr int enter_plus_attack = 257;
inline constexpr int enter_plus_two_two = 384;  // also shown as the blessing mark
inline constexpr int enter_plus_attack_too = 292;
inline constexpr int enter_plus_health = 293;
inline constexpr int enter_plus_one_one = 294;

// Skills whose event is recognised by number (their timing is 0, so they never fire twice).
inline constexpr int acts_again = 62;             // combat damage to a monster on its turn
inline constexpr int decoy_watcher = 108;         // a Decoy dies on the opponent's turn
inline constexpr int head_on = 117;               // fights a monster head-on
inline constexpr int dollmaker = 119;             // monsters it damages in combat
inline constexpr int strong_entry_watcher = 127;  // a monster of printed attack 5+ enters
inline constexpr int double_strike = 130;         // after it deals combat damage
inline constexpr int weak_ally_entry = 131;       // another own monster of printed attack 4 or less enters
inline constexpr int lifelink_player = 136;       // after it damages a player in combat
inline constexpr int shout_silencer = 144;        // Shouts from the hand do nothing while it stands
inline constexpr int all_damage_up = 170;         // every damage +2 while it stands
inline constexpr int player_charge = 199;         // attacks a player
inline constexpr int guardian_strike = 206;       // an enemy attacks another of its side
inline constexpr int thorns = 221;                // attacked by a monster
inline constexpr int breaks_under_four = 225;     // takes 4 or more damage at once
inline constexpr int draw_on_player_hit = 231;    // after it damages a player in combat
inline constexpr int big_monster_played = 246;    // a monster card of paid cost 4+ is played
inline constexpr int big_spell_played = 247;      // a spell of paid cost 4+ is cast
inline constexpr int borrowed_shout = 254;        // its Shout does not count as one for target class 22
inline constexpr int exile_keeper = 262;          // deaths become exiles while it stands
inline constexpr int withering_strike = 321;      // monsters it damages in combat
inline constexpr int first_seat_turns = 379;      // timing 63 only at seat 0's turns
inline constexpr int second_seat_turns = 380;     // timing 63 only at seat 1's turns

}  // namespace battle::skill
