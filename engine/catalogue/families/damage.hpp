#pragma once
// The families that deal damage or destroy: a chosen target, a fixed place, an area, a chosen
// destruction, a hit chosen after its own light, and repeated hits among the neighbours. Each is told
// once beside its parameter struct; a row names it with what it differs in.
#include "engine/catalogue/families/common.hpp"

namespace engine::catalogue {

// Chosen damage (member 20): choose, show "explosion", the damage entry and the damage batch; the
// target may be a player.
struct ChosenDamage {
    int amount = 1;
    Target target_class = Target::other_place;
};
Run chosen_damage(ChosenDamage p);

// Fixed damage (member 37): step 0 the condition and the opening; step 1 queues step 2 behind
// "explosion" on the place ("buff" for a heal); step 2 the entry and the damage batch. Without the
// explosion step (member 30) step 1 appends and runs the batch at once. A heal's amount may depend
// on the board when step 2 runs (member 48).
struct FixedDamage {
    int amount = 0;
    PlaceOf where = own_place;
    Opening opening = Opening::light;
    Test condition;
    bool explosion_step = true;
    bool heal = false;
    AmountOf amount_of;  // when set, read at step 2 instead of amount
    int type = k_ability_damage;
};
Run fixed_damage(FixedDamage p);

// Area damage (member 44): step 0 the opening; step 1 queues step 2 and, for each place of the
// set in its order, a damage entry and "explosion" there, one of them with the continuation (the
// place carrier picks; by default the first); step 2 the damage batch. An empty set ends.
struct AreaDamage {
    int amount = 1;
    PlacesOf places;
    Opening opening = Opening::light;
    PlaceOf carrier;  // the place whose explosion resumes the stack; unset: the first
};
Run area_damage(AreaDamage p);

// Destroy (member 32): choose, show "explosion", then the target is marked dead and a
// recomputation queued, which hands it to the death step.
struct Destroy {
    Target target_class = Target::damage_4_up;
};
Run destroy(Destroy p);

// Chosen hit without its own question first (member 204): step 0 ends when the class has no
// candidate, else light 1.2; step 1 the search and the choice; step 2 "explosion" on the target;
// step 3 the damage.
struct ChosenHit {
    int amount = 2;
    Target target_class = Target::other_monster;
};
Run chosen_hit(ChosenHit p);

// Repeated hits (members 259, 296): step 0 the opening (no neighbour ends) and the hold on deaths;
// step 1 a hit on one living neighbour drawn at random, then step 2 the damage and step 1 again,
// until the hits are spent or no living neighbour is left. The hold raises damage_time by the
// number of hits above what it finds (kept in args 5), so an outer count is never lowered and the
// deaths are settled with the last hit only when no outer count holds them.
struct RepeatedHits {
    int amount = 2;
    int hits = 2;
    Opening opening = Opening::death_light;
};
Run repeated_hits(RepeatedHits p);

}  // namespace engine::catalogue
