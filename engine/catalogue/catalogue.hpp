#pragma once
// The ability catalogue: the rows of the monster abilities (20 to 313), spells (400 to 448), Forces
// (500 to 542) and statuses (600 to 606), gathered once from the range files (ranges.hpp) into one
// table indexed by id. The engine asks it for a step, a check form or an aura; an id without a row
// answers false, and the engine continues the stack itself, so a table that names a missing ability
// never freezes a battle.
#include "engine/Ability.hpp"
#include "engine/catalogue/ranges.hpp"

#include <string>
#include <vector>

namespace engine::catalogue {

// The row of that id, or null.
const Row* find(int id);
// A step of the ability (the call is not in its check form).
bool run(Ability& ability, Ability::Call& call);
// The check form: fills call.result and changes nothing.
bool check(Ability& ability, Ability::Call& call);
// A static aura (timing 4 or 5) run inside the recomputation: changes only the values being rebuilt.
bool aura(Ability& ability, Ability::Call& call);
// What is wrong with the table: a second row for one id, a row outside its file's range, a row
// that does nothing. Empty when the table is sound.
std::vector<std::string> faults();
// The same for another list of range files.
std::vector<std::string> faults(const std::vector<Range>& list);
// Every id that has a row, ascending.
std::vector<int> ids();

}  // namespace engine::catalogue
