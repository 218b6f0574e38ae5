#pragma once
// The families that first occur in monster abilities 60 to 143 and recur in both of their range
// files (monsters_060_099.cpp, monsters_100_143.cpp). Each is told on its parameter struct; what it
// does at each step is in families_060_143.cpp beside its code.
#include "engine/catalogue/families.hpp"

#include <string_view>

namespace engine::catalogue {

using SeatOf = std::function<int(const Step&)>;

// A condition tested before the family's own step 0 (false ends the ability, showing nothing).
Run when(Test condition, Run run);

// Common conditions, places and pieces.
bool own_player_damaged(const Step& s);
bool self_damaged(const Step& s);
std::array<int, 2> second_place(const Step& s);
// The empty cells of a seat, 0 to 2.
std::vector<int> empty_cells(int seat);
// A summon entry not from the hand (no Shout, no resonance) for summon_monster.
void summon_into(const Step& s, int card, int seat, int cell, std::vector<std::int32_t> extra = {});
// Own or granted (default_skill or enchant_skill), as check_skill tests it.
bool holds(const battle::Monster_sprite& m, int skill);

// Self buff at once: the light and the status (members 70 to 73, 83, 103, 133).
Run self_status(Status status);
// What a rewrite shows.
std::string_view shown_buff(const battle::Monster_sprite&);
std::string_view shown_debuff(const battle::Monster_sprite&);

// Add card (member 61): with choose_player, the target choice of class 25 (a player) and at step 2
// the card into the chosen seat's hand; else the opening and at step 1 the card into the hand of
// the seat `to` names. card 0 takes the card number from args 3 (member 138). add_card resumes.
struct AddCard {
    int card = 0;
    bool choose_player = false;
    SeatOf to;
    Opening opening = Opening::light;
};
Run add_card(AddCard p);

// Stat rewrite (member 76): the target choice of its class (or, on_trigger_piece, the light and
// the piece at args 2-3: member 92); then "buff" or "debuff" on the target with the next step
// queued; that step queues a recomputation, makes the change and ends.
struct Rewrite {
    int target_class = 8;
    bool on_trigger_piece = false;
    std::function<std::string_view(const battle::Monster_sprite&)> shown;
    std::function<void(const battle::Monster_spritePtr&)> change;
};
Run rewrite(Rewrite p);

// Area stat change (member 84): step 0 ends when the set is empty, else the opening; step 1 queues
// a recomputation and gives each monster of the set, in its order, the status and "buff" (the
// first with the continuation).
struct AreaStatus {
    Status status;
    PlacesOf places;
    Opening opening = Opening::cip;
};
Run area_status(AreaStatus p);

// The static aura "every other monster of its seat: attack + amount" (members 67 and 122).
Run other_allies_attack(int amount);

}  // namespace engine::catalogue
