#pragma once
// What the battle tells the CPU opponent: the set-up message once per battle, and with every
// request a snapshot of the battle built fresh from B_d (field data, other data, the awakening
// flag, the jewel's targets, the playable hand cards, both hands' card numbers and the monster
// costs). Seats are absolute; cpu is the seat the CPU plays (1 - player in a CPU battle; a test
// driver may ask for either). The two lists that need the rules ask the engine's check form.
#include "battle/Engine.hpp"

#include <nlohmann/json.hpp>

namespace battle {

// [0, cpu seat, its jewel, skill table rows, card table rows, battle number]
nlohmann::json cpu_setup_message(int cpu, long long battle_number);

// One place record of sixteen values (a monster, the hero at place 3, or the empty record); a monster
// of the turn owner adds a seventeenth, the rules' own answer to whether it may attack now.
nlohmann::json make_place_record(int seat, int place);
nlohmann::json make_field_data();
nlohmann::json make_other_data(int cpu);
bool make_awake_enable(int cpu);
nlohmann::json make_gem_enable(int cpu, Engine* ability);
nlohmann::json make_hand_enable(int cpu, Engine* ability);
nlohmann::json make_hand_array();
nlohmann::json make_monster_cost(int cpu);

// An action request [1, the seven items], or a target request [2, the seven items, [ability id,
// source place] of the front work record]; the sender appends its tag.
nlohmann::json cpu_request_message(int cpu, Engine* ability, bool target);

}  // namespace battle
