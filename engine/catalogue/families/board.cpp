/*
 * Builds the step functions that change which monster stands in which cell. Each checks the board
 * first, then either pushes an entry into an engine array and calls the method that works it off,
 * or calls change_monster or move directly. As cells can change between steps, each step reads the
 * board again, and a chosen move follows its monster by piece id.
 */
#include "engine/catalogue/families/board.hpp"

namespace engine::catalogue {

using battle::B_d;

void summon_into(const Step& s, int card, int seat, int cell, std::vector<std::int32_t> extra) {
    // Adds the entry only; the caller still has to run summon_monster.
    s.engine().summon_array.push_back({card, seat, cell, false, std::move(extra), std::nullopt});
}

Run transform(Transform p) {
    return [p](const Step& s) {
        const int seat = s.own_seat(), cell = s.own_cell();
        if (s.step() == 0) {
            // args 3: the cell it left (a surge).
            if (B_d::piece_at(seat, s.second_place()) || B_d::check_mana(seat) < p.mana) return s.end();
            s.open(Opening::light_12);
            B_d::use_mana(seat, p.mana);
            B_d::change_mana();
            return;
        }
        // The mana is already spent by now, and a piece that has left is not replaced.
        if (!s.self()) return s.end();
        s.engine().change_monster(seat, cell, Ability::choose_random(p.pool));
    };
}

Run token_summon(TokenSummon p) {
    return [p](const Step& s) {
        const auto at = p.cell(s);
        // Tested at both steps, so a cell taken during the opening ends the ability. The seat and
        // the range 0 to 2 come first, so piece_at is asked only about a real cell.
        const bool free = battle::valid_seat(at[0]) && at[1] >= 0 && at[1] <= 2 && !B_d::piece_at(at[0], at[1]);
        if (!free) return s.end();
        if (s.step() == 0) return s.open(p.opening);
        s.engine().summon_array.push_back({p.card(s), at[0], at[1], false, {}, std::nullopt});
        s.engine().summon_monster();
    };
}

Run chosen_return(ChosenReturn p) {
    return on_chosen({.target_class = p.target_class, .effect = p.effect, .hue = p.hue},
                     [p](const Step& s, const battle::Monster_spritePtr& target) {
                         // The entry names the piece by its id, not its cell.
                         s.engine().bounce_array.push_back({target->total_field_number, p.cost_skills});
                         s.engine().bounce();
                     });
}

Run chosen_move(ChosenMove p) {
    return [p](const Step& s) {
        auto& kept = s.engine().effect_array;
        // Finds the monster by the id kept at step 3, wherever it stands now; the result is empty
        // if it has left the board.
        auto moved = [&s] { return s.engine().detect_monster_position(s.arg(4, -1)); };
        switch (s.step()) {
            case 0:
                if (p.ask_first) return s.choose(Target::other_can_step_aside);
                return Ability::check_target(false, Target::other_can_step_aside, s.own_place()).count == 0
                           ? s.end()
                           : s.open(Opening::cip);
            case 1:
                return s.choose_then(Target::other_can_step_aside, s.own_place(), 2);
            case 2: {
                if (!s.second()) return s.end();
                const std::array<int, 2> at{s.second_seat(), s.second_place()};
                // The next choice puts the destination in args 2-3, where the monster's own place
                // was. For a monster at seat 0, cell 1 going to cell 2, this keeps {0, 1} and step
                // 4 reads 2 from second_place.
                kept = {{at[0], at[1]}};
                return s.choose_then(Target::empty_cell_beside_self, at, 3);
            }
            case 3: {
                if (kept.empty() || kept.front().size() < 2) return s.end();
                const int seat = kept.front()[0], cell = kept.front()[1];
                auto m = monster_at(seat, cell);
                if (!m) return s.end();
                s.set_arg(4, m->total_field_number);
                s.next(4);
                return s.show("buff", seat, cell);
            }
            case 4: {
                const auto at = moved();
                // A move stays in one row, so it ends if the monster is no longer on the
                // destination's seat.
                if (!at || (*at)[0] != s.second_seat()) return s.end();
                // Queued before the move, so the hit waits until the move's triggers have run.
                if (p.hit_after) s.next(5);
                return s.engine().move((*at)[0], (*at)[1], s.second_place());
            }
            case 5: {
                const auto at = moved();
                if (!at) return s.end();
                s.next(6);
                s.hit(1, (*at)[0], (*at)[1]);
                return s.show("explosion", (*at)[0], (*at)[1]);
            }
            default:
                return s.damage();
        }
    };
}

}  // namespace engine::catalogue
