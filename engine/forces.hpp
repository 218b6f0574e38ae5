#pragma once
// The jewels' Forces (both levels of the five jewels) and the status abilities that keywords fire
// at their owner's turn start.
#include "engine/Ability.hpp"

namespace engine::forces {

// A step of a Force or a status ability; false for any other id.
bool run(Ability& ability, Ability::Call& call);
// The check form of a Force: fills call.result; false for any other id.
bool check(Ability& ability, Ability::Call& call);

}  // namespace engine::forces
