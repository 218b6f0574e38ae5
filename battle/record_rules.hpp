#pragma once
// What every client does with an action record, whoever made it (the local touch, the CPU, the
// peer, a stored replay, a headless battle): the test of the record against the board, and the rule
// half of each applier: what the action pays and counts and the engine call it ends in. The battle
// scene wraps these in its display half (card flights, pulses, pauses); a headless battle calls them
// as they are, so both reach the same board from the same records.
#include "battle/B_d.hpp"
#include "battle/Engine.hpp"
#include "battle/action_record.hpp"

#include <array>
#include <string>

namespace kit {
class Card;
}

namespace battle::rules {

// ---------------------------------------------------------------- legality

struct Actions {
    bool attack = false;
    bool move = false;
};
// What the turn owner's monster in that cell may do now.
Actions action_enable(int cell);
// A tutorial step's place mask by seat and place (6 places: cells, player, jewel, awakening).
using PlaceMask = std::array<std::array<bool, 6>, 2>;
// The other seat's places 0 to 3 that the seat's piece at that place may attack. A mask withholds
// places: a side actor passes a forbidden monster over, while for the middle cell and the player
// the scan over the enemy cells ends at the first forbidden one.
std::array<bool, 4> attack_targets(int seat, int from, const PlaceMask* mask = nullptr);
// A spell's ability number (column 1 of the skill row named by its first skill), -1 for none.
int spell_ability(int card_number);
// The seat's Force ability at its jewel level, -1 for none.
int force_ability(int seat);
// Whether the record may run on the board as it stands; the engine answers the check forms of
// spells and Forces (none: those records are refused).
bool record_allowed(const Record& record, Engine* engine, std::string* why = nullptr);

// ---------------------------------------------------------------- applier halves

// A summon or a spell: pays the card's cost and soul and notes the cost paid (card-play triggers
// and skill 246/247 read it).
void pay_for_card(int seat, const kit::Card& card);
// Takes the card out of the hand into the in-flight slot (temp of B_d); null when it is not there.
CardPtr take_from_hand(int seat, int card_id);
// The engine's card play (step 6) of a monster into a cell, of a spell on its target.
ArgsPtr summon_args(int card_number, int cell);
ArgsPtr spell_args(int card_number, int target_seat, int target_place);
// A move or an attack: the acting monster has acted (a player's attack is not counted).
void count_action(int seat, int place);
ArgsPtr move_args(int seat, int from, int to);
ArgsPtr attack_args(int seat, int from, int target);
// The Force: counts the use, darkens a used-up jewel, spends one Force discount, pays the cost.
void pay_for_force(int seat);
ArgsPtr force_args(int seat, int a, int target_seat, int target_place);
// The awakening: the jewel's level, its cost, one discount and two soul.
void pay_for_awakening(int seat);
// The answer of a choice (an effect target, a hand card) written into positions 2 and 3 of the
// waiting work record's arguments; false (and nothing written) when none waits.
bool answer_choice(int seat, int place);

}  // namespace battle::rules
