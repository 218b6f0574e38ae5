#pragma once
// The families that give or take a keyword: on itself, on the monster that entered, and on a chosen
// target. Each is told once beside its parameter struct; a row names it with what it differs in.
#include "engine/catalogue/families/common.hpp"

namespace engine::catalogue {

// Keyword on self (member 40): step 0 ends if its default_skill already holds the keyword, else
// the light; step 1 a recomputation, the keyword appended (Taunt's frame fades in), 0.3 s. remove
// (member 41): ends unless its default_skill holds it; step 1 takes the first one away.
struct SelfKeyword {
    int keyword = battle::skill::taunt;
    bool remove = false;
};
Run self_keyword(SelfKeyword p);

// Target keyword (member 50): the subject is the monster in cell args 3 of its own seat (for an
// entry trigger, the one that entered); step 0 ends if there is none or it holds the keyword
// (check_skill: own and granted skills), else the light; step 1 a recomputation, the skill
// enchantment on the subject and "buff" on it.
struct TargetKeyword {
    int keyword = battle::skill::haste;
    int turns = k_for_good;
};
Run target_keyword(TargetKeyword p);

// Chosen keyword (member 147): choose, show the member's effect on the target, then the lasting
// keyword in its default_skill (Taunt: only when it lacks one there, with its frame), overlap_check
// where the member says so, a recomputation.
struct ChosenKeyword {
    int keyword = battle::skill::haste;
    std::string_view effect = "buff";
    bool overlap = false;
    Target target_class = Target::another_monster;
};
Run chosen_keyword(ChosenKeyword p);

}  // namespace engine::catalogue
