/*
 * Turns small parameter structs into the step functions that ability rows run. Each factory copies
 * its struct into a lambda, which is called again for each step and uses s.step() to pick its
 * part. The lambda keeps nothing between calls: what must last is in the call or on the board, so
 * later steps look their piece up again and end if it is gone. A step that needs a successor names
 * it with s.next before it shows the effect that resumes the stack.
 */
#include "engine/catalogue/families.hpp"

#include "battle/B_d.hpp"

namespace engine::catalogue {

using battle::B_d;

bool facing_occupied(const Step& s) {
    return s.facing() != nullptr;
}

std::array<int, 2> own_place(const Step& s) {
    return s.own_place();
}

std::array<int, 2> own_player_place(const Step& s) {
    return {s.seat(), battle::k_hero_place};
}

Run self_buff(SelfBuff p) {
    return [p](const Step& s) {
        switch (s.step()) {
            case 0:
                // An unset condition counts as met.
                if (p.condition && !p.condition(s)) return s.end();
                return s.open(p.opening);
            case 1:
                if (!s.self()) return s.end();
                if (p.shown == Shown::buff_step_first) {
                    s.next(2);
                    return s.show("buff", s.own_seat(), s.own_cell());
                }
                // The status goes on before the at_once test, so both remaining forms get it;
                // at_once without recompute_at_once leaves the numbers to a later recomputation.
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

Run target_buff(TargetBuff p) {
    return [p](const Step& s) {
        // This form has no choice to wait for, so it acts at step 1, while the chosen form acts at
        // step 2.
        if (p.on_trigger_piece) {
            if (s.step() == 0) return s.open(Opening::light);
            auto target = s.second();
            if (!target) return s.end();
            Step::enchant(target, p.status);
            s.recompute();
            return s.show("buff", s.second_seat(), s.second_place());
        }
        if (s.step() < 2) return s.choose(p.target_class);
        auto target = s.second();
        if (!target) return s.end();
        // The recomputation is queued, not run here, so the status appended below is already in
        // place when it runs.
        s.recompute();
        s.show("buff", s.second_seat(), s.second_place());
        Step::enchant(target, p.status);
    };
}

Run self_keyword(SelfKeyword p) {
    return [p](const Step& s) {
        auto m = s.self();
        if (s.step() == 0) {
            // One comparison serves both directions. Adding (remove false) ends when the keyword
            // is held, since true != false; removing ends when it is not held, since false !=
            // true.
            if (Step::holds_own(m, p.keyword) != p.remove) return s.end();
            return s.open(Opening::light);
        }
        // Tested again because the piece or its keywords may have changed since the light opened.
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
        // Looked up ahead of the step test, so a subject that left after step 0 ends the ability
        // at step 1 too.
        auto subject = monster_at(seat, cell);
        if (!subject) return s.end();
        if (s.step() == 0) {
            // Only step 0 tests this; a keyword gained before step 1 does not stop the grant.
            if (s.engine().check_skill(seat, cell, p.keyword)) return s.end();
            return s.open(Opening::light);
        }
        s.recompute();
        Step::grant(subject, p.keyword, p.turns);
        s.show("buff", seat, cell);
    };
}

Run chosen_damage(ChosenDamage p) {
    return [p](const Step& s) {
        if (s.step() < 2) return s.choose(p.target_class);
        // Guards steps 2 and 3 alike: a target that goes away during the explosion takes no hit.
        if (!s.second_piece()) return s.end();
        if (s.step() == 2) {
            s.next(3);
            return s.show("explosion", s.second_seat(), s.second_place());
        }
        s.hit(p.amount, s.second_seat(), s.second_place());
        s.damage();
    };
}

Run fixed_damage(FixedDamage p) {
    return [p](const Step& s) {
        // where is called at every step, step 0 included, so it must always be set; a place that
        // depends on the board is read afresh each time.
        const auto at = p.where(s);
        auto apply = [&] {
            // Read when the entry is made, so amount_of sees the board after the explosion, not
            // the one at the opening.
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
                // The place must hold a piece both before the explosion and, below, before the
                // entry is made.
                if (!B_d::piece_at(at[0], at[1])) return s.end();
                if (!p.explosion_step) return apply();
                s.next(2);
                return s.show(p.heal ? "buff" : "explosion", at[0], at[1]);
            default:
                if (!B_d::piece_at(at[0], at[1])) return s.end();
                return apply();
        }
    };
}

Run area_damage(AreaDamage p) {
    return [p](const Step& s) {
        if (s.step() == 0) return s.open(p.opening);
        // The entries were all added at step 1, so one batch settles the whole area together.
        if (s.step() >= 2) return s.damage();
        const PlaceList places = p.places(s);
        if (places.empty()) return s.end();
        // Must be a place of the set: only the matching place calls s.show, and without that call
        // nothing resumes the stack for step 2. With three places and no carrier, the first gets
        // s.show and the other two play_effect.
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
    return [p](const Step& s) {
        if (s.step() < 2) return s.choose(p.target_class);
        auto target = s.second();
        if (!target) return s.end();
        if (s.step() == 2) {
            s.next(3);
            return s.show("explosion", s.second_seat(), s.second_place());
        }
        // Only marks the monster; it stays on the board until the recomputation hands it on.
        target->dead = true;
        s.recompute();
        s.end();
    };
}

Run draw(Draw p) {
    return [p](const Step& s) {
        if (s.step() == 0) return s.open(p.opening);
        // draw_card resumes the stack itself, so this path does not call s.end, while the queued
        // draw below needs it.
        if (p.direct) return s.engine().draw_card(s.seat(), p.cards);
        s.queue_draw(s.seat(), p.cards);
        s.end();
    };
}

Run hand_discard() {
    return [](const Step& s) {
        // The seat is tested first because it indexes hand_A.
        if (!battle::valid_seat(s.seat()) || B_d::hand_A[std::size_t(s.seat())].empty()) return s.end();
        Step::queue(record(step::discard, s.seat(), battle::make_args({s.own_seat(), s.own_cell(), 0, -1})));
        s.show("cip", s.own_seat(), s.own_cell());
    };
}

Run transform(Transform p) {
    return [p](const Step& s) {
        const int seat = s.own_seat(), cell = s.own_cell();
        if (s.step() == 0) {
            // args 3: the cell it left (a surge).
            if (B_d::piece_at(seat, s.second_place()) || B_d::check_mana(seat) < p.mana) return s.end();
            s.open(Opening::light_12);
            // Paid before step 1, so a piece that is gone by then ends the ability with the mana
            // spent. With a cost of 3, a seat holding 2 never gets here and one holding 3 does.
            B_d::use_mana(seat, p.mana);
            B_d::change_mana();
            return;
        }
        if (!s.self()) return s.end();
        s.engine().change_monster(seat, cell, Ability::choose_random(p.pool));
    };
}

Run player_attack(PlayerAttack p) {
    return [p](const Step& s) {
        if (s.step() == 0) return s.open(p.opening);
        const int seat = p.other_seat ? s.other() : s.seat();
        auto player = player_at(seat);
        if (!player) return s.end();
        s.recompute();
        // A direct addition, not a status, so runs before the player's next fight add up: two runs
        // of 2 give 4.
        player->attack += p.amount;
        s.show("buff", seat, battle::k_hero_place);
    };
}

}  // namespace engine::catalogue
