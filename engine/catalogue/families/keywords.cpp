/*
 * Builds the abilities that add or remove a keyword on the acting monster, on a trigger's monster
 * or on a chosen one. Each change is paired with a queued recomputation.
 */
#include "engine/catalogue/families/keywords.hpp"

namespace engine::catalogue {

Run self_keyword(SelfKeyword p) {
    return [p](const Step& s) {
        auto m = s.self();
        if (s.step() == 0) {
            // One comparison serves both forms: adding ends when the keyword is there already,
            // removing ends when it is not.
            if (Step::holds_own(m, p.keyword) != p.remove) return s.end();
            return s.open(Opening::light);
        }
        if (!m || Step::holds_own(m, p.keyword) != p.remove) return s.end();
        s.recompute();
        if (p.remove)
            Step::remove_keyword(m, p.keyword);
        else
            Step::add_keyword(m, p.keyword);
        s.wait(0.3);
    };
}

Run target_keyword(TargetKeyword p) {
    return [p](const Step& s) {
        const int seat = s.own_seat(), cell = s.second_place();
        auto subject = monster_at(seat, cell);
        // Tested before the step is looked at, so a subject that leaves during the light also ends
        // the ability.
        if (!subject) return s.end();
        if (s.step() == 0) {
            if (s.engine().check_skill(seat, cell, p.keyword)) return s.end();
            return s.open(Opening::light);
        }
        s.recompute();
        Step::grant(subject, p.keyword, p.turns);
        s.show("buff", seat, cell);
    };
}

Run chosen_keyword(ChosenKeyword p) {
    return on_chosen({.target_class = p.target_class, .effect = p.effect},
                     [p](const Step& s, const battle::Monster_spritePtr& target) {
                         // Only Taunt is kept from being added twice; other keywords gain another
                         // copy.
                         if (p.keyword != battle::skill::taunt || !Step::holds_own(target, p.keyword))
                             Step::add_keyword(target, p.keyword);
                         if (p.overlap) s.engine().overlap_check(s.second_seat(), s.second_place());
                         s.recompute();
                         s.end();
                     });
}

}  // namespace engine::catalogue
