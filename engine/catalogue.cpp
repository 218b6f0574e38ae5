#include "engine/catalogue.hpp"

namespace engine::catalogue {

// The catalogue's cases come with the abilities themselves; until an id has one, the engine treats it
// as an ability with nothing to do.
bool run(Ability&, Ability::Call&) { return false; }
bool check(Ability&, Ability::Call&) { return false; }
bool aura(Ability&, Ability::Call&) { return false; }

}  // namespace engine::catalogue
