/*
 * Builds the step functions that change the numbers of monsters and players, through statuses,
 * timed skills or direct changes to the piece. The step functions open with a light or a target
 * choice, then look the piece up again, change it and usually queue a recomputation so the new
 * numbers show. self_status is a preset of self_buff, and rewrite hands its target choice to
 * on_chosen. other_allies_attack stands apart as an aura: it has no steps and runs inside the
 * recomputation itself.
 */
#include "engine/catalogue/families/buffs.hpp"

namespace engine::catalogue {

using battle::B_d;
using battle::k_hero_place;

Run self_buff(SelfBuff p) {
    return [p](const Step& s) {
        switch (s.step()) {
            case 0:
                if (p.condition && !p.condition(s)) return s.end();
                return s.open(p.opening);
            case 1:
                // The piece may have left during the opening; then no status is given.
                if (!s.self()) return s.end();
                if (p.shown == Shown::buff_step_first) {
                    s.next(2);
                    return s.show("buff", s.own_seat(), s.own_cell());
                }
                Step::enchant(s.self(), p.status);
                if (p.shown == Shown::at_once) {
                    if (p.recompute_at_once) s.recompute();
                    return s.end();
                }
                s.recompute();
                return s.show("buff", s.own_seat(), s.own_cell());
            default:
                // buff_step_first's step 2.
                Step::enchant(s.self(), p.status);
                s.recompute();
                return s.end();
        }
    };
}

Run self_status(Status status) {
    // Leaves recompute_at_once false and the condition unset, so it always opens and does not
    // rebuild the numbers itself.
    return self_buff({.status = status, .shown = Shown::at_once});
}

Run target_buff(TargetBuff p) {
    return [p](const Step& s) {
        if (p.on_trigger_piece) {
            if (s.step() == 0) return s.open(Opening::light);
            auto target = s.second();
            if (!target) return s.end();
            Step::enchant(target, p.status);
            s.recompute();
            return s.show("buff", s.second_seat(), s.second_place());
        }
        // Steps 0 and 1 belong to the target choice, so the buff itself starts at step 2.
        if (s.step() < 2) return s.choose(p.target_class);
        auto target = s.second();
        if (!target) return s.end();
        s.recompute();
        s.show("buff", s.second_seat(), s.second_place());
        Step::enchant(target, p.status);
    };
}

Run trigger_piece_status(TriggerPieceStatus p) {
    return [p](const Step& s) {
        if (s.step() == 0) return s.open(p.opening);
        auto target = s.second();
        if (!target) return s.end();
        s.recompute();
        s.show(p.effect, s.second_seat(), s.second_place());
        Step::enchant(target, p.status);
    };
}

Run rewrite(Rewrite p) {
    const auto change = [p](const Step& s, const battle::Monster_spritePtr& target) {
        s.recompute();
        // change has no default and is called untested, so each row must set it; an empty
        // std::function would throw.
        p.change(target);
        s.end();
    };
    // Both routes end in the same change; only the way to the target differs.
    if (!p.on_trigger_piece) return on_chosen({.target_class = p.target_class, .shown = p.shown}, change);
    return [p, change](const Step& s) {
        if (s.step() == 0) return s.open(Opening::light);
        auto target = s.second();
        if (!target) return s.end();
        if (s.step() == 1) {
            s.next(2);
            return s.show(p.shown(*target), s.second_seat(), s.second_place());
        }
        change(s, target);
    };
}

Run area_status(AreaStatus p) {
    return [p](const Step& s) {
        // Read at both steps: an empty set ends before any light, and step 1 acts on the monsters
        // that match then, not on those seen at step 0.
        const PlaceList places = p.places(s);
        if (places.empty()) return s.end();
        if (s.step() == 0) return s.open(p.opening);
        s.recompute();
        bool first = true;
        for (const auto& [seat, cell] : places) {
            // With a skill set, only turns is used from the status; the rest of it is ignored.
            if (p.skill != 0)
                Step::grant(monster_at(seat, cell), p.skill, p.status.turns);
            else
                Step::enchant(monster_at(seat, cell), p.status);
            // Just one effect may resume the stack, so the first place gets s.show and the others
            // play_effect.
            if (first)
                s.show(p.effect, seat, cell);
            else
                s.play_effect(p.effect, seat, cell);
            first = false;
        }
    };
}

Run other_allies_attack(int amount) {
    return [amount](const Step& s) {
        for (int cell = 0; cell < 3; ++cell)
            if (auto m = monster_at(s.own_seat(), cell); m && cell != s.own_cell()) m->attack += amount;
    };
}

Run player_attack(PlayerAttack p) {
    return [p](const Step& s) {
        if (s.step() == 0) return s.open(p.opening);
        const int seat = p.other_seat ? s.other() : s.seat();
        auto player = player_at(seat);
        if (!player) return s.end();
        s.recompute();
        // Recomputation does not rebuild this value, so the addition stays until the player
        // fights.
        player->attack += p.amount;
        s.show("buff", seat, k_hero_place);
    };
}

Run own_player_attack(OwnPlayerAttack p) {
    return [p](const Step& s) {
        if (s.step() == 0) return s.open(p.opening);
        auto player = player_at(s.seat());
        if (!player) return s.end();
        s.recompute();
        player->attack += p.amount;
        // Without the effect nothing else would resume the stack, so the ability ends here itself.
        if (!p.shown) return s.end();
        s.show("buff", s.seat(), k_hero_place);
    };
}

}  // namespace engine::catalogue
