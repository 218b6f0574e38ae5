#pragma once
// The families of monster abilities that recur over ids 20 to 143: each is told once here, on a
// small parameter struct, and a row names its family with the numbers it differs in. What a family
// does at each step is in families.cpp beside its code. Families that first occur further up live
// in their own range files (or a header of their own that those files share).
#include "engine/catalogue/row.hpp"

#include <functional>
#include <vector>

namespace engine::catalogue {

// A condition tested at step 0: false ends the ability without any effect.
using Test = std::function<bool(const Step&)>;
// A place [seat, place] that a step acts on, read when the step runs.
using PlaceOf = std::function<std::array<int, 2>(const Step&)>;
using PlacesOf = std::function<PlaceList(const Step&)>;
using AmountOf = std::function<int(const Step&)>;

// Common conditions and places.
bool facing_occupied(const Step& s);
std::array<int, 2> own_place(const Step& s);
std::array<int, 2> own_player_place(const Step& s);

// 1. Self buff (member 27): step 0 the condition and the opening; step 1 the status on its own
// piece, a recomputation and "buff" on itself. at_once: step 1 appends and ends at once, no effect
// (a recomputation only when asked); buff_step_first: step 1 shows "buff" and queues step 2, which
// appends, recomputes and ends.
enum class Shown { buff, at_once, buff_step_first };
struct SelfBuff {
    Status status;
    Opening opening = Opening::light;
    Shown shown = Shown::buff;
    Test condition;
    bool recompute_at_once = false;
};
Run self_buff(SelfBuff p);

// 2. Target buff (member 22): the target choice of its class; step 2 a recomputation, "buff" on the
// target and the status on it. on_trigger_piece (member 33): no choice; step 0 the light, step 1 the
// same on the piece at args 2-3 (gone: the ability ends).
struct TargetBuff {
    Status status;
    int target_class = 2;
    bool on_trigger_piece = false;
};
Run target_buff(TargetBuff p);

// 3. Keyword on self (member 40): step 0 ends if its default_skill already holds the keyword, else
// the light; step 1 a recomputation, the keyword appended (Taunt's frame fades in), 0.3 s. remove
// (member 41): ends unless its default_skill holds it; step 1 takes the first one away.
struct SelfKeyword {
    int keyword = battle::skill::taunt;
    bool remove = false;
};
Run self_keyword(SelfKeyword p);

// 4. Target keyword (member 50): the subject is the monster in cell args 3 of its own seat (for an
// entry trigger, the one that entered); step 0 ends if there is none or it holds the keyword
// (check_skill: own and granted skills), else the light; step 1 a recomputation, the skill
// enchantment on the subject and "buff" on it.
struct TargetKeyword {
    int keyword = battle::skill::haste;
    int turns = k_for_good;
};
Run target_keyword(TargetKeyword p);

// 5. Chosen damage (member 20): the target choice of its class; step 2 queues step 3 behind
// "explosion" on the target; step 3 the damage entry and the damage batch.
struct ChosenDamage {
    int amount = 1;
    int target_class = 1;
};
Run chosen_damage(ChosenDamage p);

// 6. Fixed damage (member 37): step 0 the condition and the opening; step 1 queues step 2 behind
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

// 7. Area damage (member 44): step 0 the opening; step 1 queues step 2 and, for each place of the
// set in its order, a damage entry and "explosion" there, one of them with the continuation (the
// place carrier picks; by default the first); step 2 the damage batch. An empty set ends.
struct AreaDamage {
    int amount = 1;
    PlacesOf places;
    Opening opening = Opening::light;
    PlaceOf carrier;  // the place whose explosion resumes the stack; unset: the first
};
Run area_damage(AreaDamage p);

// 8. Destroy (member 32): the target choice of its class; step 2 queues step 3 behind "explosion";
// step 3 marks the target dead and queues a recomputation, which hands it to the death step.
struct Destroy {
    int target_class = 38;
};
Run destroy(Destroy p);

// 9. Draw (member 28): step 0 the opening; step 1 queues the draw record for its seat and goes on.
// direct: step 1 runs draw_card itself, which resumes the stack.
struct Draw {
    int cards = 1;
    Opening opening = Opening::light;
    bool direct = false;
};
Run draw(Draw p);

// 10. Hand discard (member 35): step 0 only: with a card in its seat's hand, the engine's discard
// record of a random card and "cip" on itself; with none, the end.
Run hand_discard();

// 11. Transform (member 47): step 0 the condition (the cell it left still empty, the mana at hand)
// and light 1.2, and the mana is paid at once; step 1 change_monster of its own cell into a card of
// the pool, drawn when step 1 runs (one draw), which resumes after the pulse.
struct Transform {
    int mana = 3;
    int pool = 7;
};
Run transform(Transform p);

// 12. Static aura (member 29): no steps; run inside every recomputation after the numbers are
// rebuilt, it changes this recomputation's numbers only (rows set aura, not run).

// 13. Player attack (member 53): step 0 the opening; step 1 a recomputation, the player's attack
// (not rebuilt by recomputation; spent when that player fights) and "buff" on that player.
struct PlayerAttack {
    int amount = 2;
    bool other_seat = false;
    Opening opening = Opening::death_light;
};
Run player_attack(PlayerAttack p);

}  // namespace engine::catalogue
