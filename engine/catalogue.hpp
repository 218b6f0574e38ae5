#pragma once
// The ability catalogue: the cases of the monster abilities (20 to 313), spells (400 to 448), Forces
// (500 to 542) and statuses (600 to 606). Each answers whether it has a case for the call's id; the
// engine continues the stack itself for an id without one, so a table that names a missing ability
// never freezes a battle.
#include "engine/Ability.hpp"

namespace engine::catalogue {

// A step of the ability (the call is not in its check form).
bool run(Ability& ability, Ability::Call& call);
// The check form: fills call.result and changes nothing.
bool check(Ability& ability, Ability::Call& call);
// A static aura (timing 4 or 5) run inside the recomputation: changes only the values being rebuilt.
bool aura(Ability& ability, Ability::Call& call);

}  // namespace engine::catalogue
