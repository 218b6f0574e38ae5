#pragma once
// The families that change a piece's numbers: statuses on itself, on a chosen target, on the
// trigger's piece or on an area; a rewrite of a chosen monster; a static aura; a player's attack.
// Each is told once beside its parameter struct; a row names it with what it differs in.
#include "engine/catalogue/families/common.hpp"

namespace engine::catalogue {

// Self buff (member 27): step 0 the condition and the opening; step 1 the status on its own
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
// Self buff at once: the light and the status (members 70 to 73, 83, 103, 133).
Run self_status(Status status);

// Target buff (member 22): the target choice of its class; step 2 a recomputation, "buff" on the
// target and the status on it. on_trigger_piece (member 33): no choice; step 0 the light, step 1 the
// same on the piece at args 2-3 (gone: the ability ends).
struct TargetBuff {
    Status status;
    Target target_class = Target::other_monster;
    bool on_trigger_piece = false;
};
Run target_buff(TargetBuff p);

// Target buff on the trigger's piece (member 177): the opening; step 1 a recomputation, the effect
// on the piece at args 2-3 and the status on it (gone: the ability ends).
struct TriggerPieceStatus {
    Status status;
    std::string_view effect = "buff";
    Opening opening = Opening::light;
};
Run trigger_piece_status(TriggerPieceStatus p);

// Stat rewrite (member 76): choose, show "buff" or "debuff" on the target, then a recomputation
// and the change (or, on_trigger_piece, the light and the piece at args 2-3: member 92, one step
// earlier).
struct Rewrite {
    Target target_class = Target::another_monster;
    bool on_trigger_piece = false;
    ShownOf shown;
    std::function<void(const battle::Monster_spritePtr&)> change;
};
Run rewrite(Rewrite p);

// Area stat change (member 84): step 0 ends when the set is empty, else the opening; step 1 queues
// a recomputation and gives each monster of the set, taken again, in its order, the status (or the
// timed skill [skill, status.turns]) and the effect (the first with the continuation).
struct AreaStatus {
    Status status;
    PlacesOf places;
    Opening opening = Opening::cip;
    std::string_view effect = "buff";
    int skill = 0;
};
Run area_status(AreaStatus p);

// Static aura (member 29): no steps; run inside every recomputation after the numbers are rebuilt,
// it changes this recomputation's numbers only (rows set aura, not run).
// "Every other monster of its seat: attack + amount" (members 67 and 122).
Run other_allies_attack(int amount);

// Player attack (member 53): step 0 the opening; step 1 a recomputation, the player's attack
// (not rebuilt by recomputation; spent when that player fights) and "buff" on that player.
struct PlayerAttack {
    int amount = 2;
    bool other_seat = false;
    Opening opening = Opening::death_light;
};
Run player_attack(PlayerAttack p);

// Player attack (member 160): the opening; step 1 a recomputation and its player's attack; "buff" on
// the player, or at once.
struct OwnPlayerAttack {
    int amount = 2;
    Opening opening = Opening::light;
    bool shown = true;
};
Run own_player_attack(OwnPlayerAttack p);

}  // namespace engine::catalogue
