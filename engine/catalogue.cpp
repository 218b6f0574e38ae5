#include "engine/catalogue.hpp"
#include "engine/forces.hpp"

namespace engine::catalogue {

// The catalogue's cases come with the abilities themselves; until an id has one, the engine treats it
// as an ability with nothing to do.
bool run(Ability& a, Ability::Call& c) {
    return forces::run(a, c);
}
bool check(Ability& a, Ability::Call& c) {
    return forces::check(a, c);
}
bool aura(Ability&, Ability::Call&) {
    return false;
}

}  // namespace engine::catalogue
