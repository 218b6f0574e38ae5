#pragma once
// The families that change what stands where: a monster turned into another, a token summoned, a
// chosen monster moved aside or returned to its hand. Each is told once beside its parameter struct;
// a row names it with what it differs in.
#include "engine/catalogue/families/common.hpp"

#include <cstdint>

namespace engine::catalogue {

// A summon entry not from the hand (no Shout, no resonance) for summon_monster.
void summon_into(const Step& s, int card, int seat, int cell, std::vector<std::int32_t> extra = {});

// Transform (member 47): step 0 the condition (the cell it left still empty, the mana at hand)
// and light 1.2, and the mana is paid at once; step 1 change_monster of its own cell into a card of
// the pool, drawn when step 1 runs (one draw), which resumes after the pulse.
struct Transform {
    int mana = 3;
    Pool pool = Pool::elemental;
};
Run transform(Transform p);

// Token summon (member 193, with its cell fixed): step 0 the cell (none, or taken, ends) and the
// opening; step 1 the summon entry, tested again, and summon_monster. The card is read at step 1
// (a pool is drawn there).
struct TokenSummon {
    AmountOf card;
    PlaceOf cell;  // [seat, cell]
    Opening opening = Opening::death_light;
};
Run token_summon(TokenSummon p);

// Return to hand of a chosen monster (member 236): choose, show the effect on it, then it goes to
// its controller's hand with the cost skills.
struct ChosenReturn {
    Target target_class = Target::enemy_attack_3_down;
    std::string_view effect = "debuff";
    double hue = 0.5;
    std::vector<std::int32_t> cost_skills;
};
Run chosen_return(ChosenReturn p);

// Move (members 252, 275): another monster with an empty cell beside it in its row
// (other_can_step_aside) is chosen, then its destination (empty_cell_beside_self around it; its
// place is kept in effect_array across that choice); "buff" on it, its piece id kept in args 4; the
// move, whose triggers run first; with hit_after, 1 where it stands now if it is still on the board.
// ask_first: step 0 is the target choice (252); else a search and the opening "cip" (275).
struct ChosenMove {
    bool ask_first = true;
    bool hit_after = true;
};
Run chosen_move(ChosenMove p);

}  // namespace engine::catalogue
