/*
 * Builds the abilities that deal damage, heal or destroy. Hits are first appended as entries with
 * hit or heal, and damage() then settles them as one batch, usually a step later so that the
 * explosion is seen first. Abilities with a chosen target hand the choice or the showing to the
 * shared helpers and supply only the final change.
 */
#include "engine/catalogue/families/damage.hpp"

#include "engine/random_draw.hpp"

#include <algorithm>

namespace engine::catalogue {

using battle::B_d;

Run chosen_damage(ChosenDamage p) {
    return on_chosen_piece({.target_class = p.target_class}, [p](const Step& s, const battle::FieldPtr&) {
        s.hit(p.amount, s.second_seat(), s.second_place());
        s.damage();
    });
}

Run fixed_damage(FixedDamage p) {
    return [p](const Step& s) {
        // The place is read again at each step, so the later steps act on what `where` returns at
        // that moment.
        const auto at = p.where(s);
        auto apply = [&] {
            const int amount = p.amount_of ? p.amount_of(s) : p.amount;
            if (p.heal)
                s.heal(amount, at[0], at[1], p.type);
            else
                s.hit(amount, at[0], at[1], p.type);
            s.damage();
        };
        switch (s.step()) {
            case 0:
                if (p.condition && !p.condition(s)) return s.end();
                return s.open(p.opening);
            case 1:
                if (!B_d::piece_at(at[0], at[1])) return s.end();
                if (!p.explosion_step) return apply();
                s.next(2);
                return s.show(p.heal ? "buff" : "explosion", at[0], at[1]);
            default:
                // The piece is tested again because it may have gone while the explosion played.
                if (!B_d::piece_at(at[0], at[1])) return s.end();
                return apply();
        }
    };
}

Run area_damage(AreaDamage p) {
    return [p](const Step& s) {
        if (s.step() == 0) return s.open(p.opening);
        if (s.step() >= 2) return s.damage();
        const PlaceList places = p.places(s);
        if (places.empty()) return s.end();
        // The carrier has to be one of the places in the set: only a match gets show(), and
        // without it nothing in this step would resume the stack.
        const auto carrier = p.carrier ? p.carrier(s) : places.front();
        s.next(2);
        for (const auto& [seat, place] : places) {
            s.hit(p.amount, seat, place);
            if (seat == carrier[0] && place == carrier[1])
                s.show("explosion", seat, place);
            else
                s.play_effect("explosion", seat, place);
        }
    };
}

Run destroy(Destroy p) {
    return on_chosen({.target_class = p.target_class}, [](const Step& s, const battle::Monster_spritePtr& target) {
        target->dead = true;
        s.recompute();
        s.end();
    });
}

Run chosen_hit(ChosenHit p) {
    const Chosen shown{.target_class = p.target_class};
    const OnMonster hit = [p](const Step& s, const battle::Monster_spritePtr&) {
        s.hit(p.amount, s.second_seat(), s.second_place());
        s.damage();
    };
    return [p, shown, hit](const Step& s) {
        switch (s.step()) {
            case 0:
                if (Ability::check_target(false, p.target_class, s.own_place()).count == 0) return s.end();
                return s.open(Opening::light_12);
            case 1:
                // The choice goes on at step 2, the step at which show_then_apply expects to show
                // its effect; its step 3 then runs the hit.
                return s.choose_then(p.target_class, s.own_place(), 2);
            default:
                return show_then_apply(s, shown, hit);
        }
    };
}

Run repeated_hits(RepeatedHits p) {
    constexpr std::size_t k_base = 5;  // the count found at step 0
    return [p](const Step& s) {
        const int seat = s.own_seat(), cell = s.own_cell();
        switch (s.step()) {
            case 0: {
                if (Ability::around_effect(seat, cell).empty()) return s.end();
                // A negative count is taken as 0. With an outer count of 3 and 2 hits, base is 3
                // and the count rises to 5; step 1 stops once it is back at 3.
                const int base = std::max(0, B_d::damage_time());
                s.set_arg(k_base, base);
                B_d::set_damage_time(base + p.hits);
                return s.open(p.opening);
            }
            case 1: {
                const int base = s.arg(k_base);
                if (B_d::damage_time() <= base) return s.end();
                const auto living = Ability::around_effect(seat, cell, true);
                if (living.empty()) {
                    // The hits left over have no target, so their share of the hold is given back
                    // before the recomputation.
                    B_d::set_damage_time(base);
                    s.recompute();
                    return s.end();
                }
                const auto& [at_seat, at_cell] = living[std::size_t(rule_draw(int(living.size())))];
                s.hit(p.amount, at_seat, at_cell);
                // The step queued last runs first: step 2 settles this hit, and only then does
                // step 1 draw the next neighbour.
                s.next(1);
                s.next(2);
                return s.show("explosion", at_seat, at_cell);
            }
            default:
                return s.damage();
        }
    };
}

}  // namespace engine::catalogue
