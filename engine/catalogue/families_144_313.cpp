/*
 * Builds abilities that give keywords or statuses, summon, return or move monsters, hand out cards
 * and deal hits, with the board lists and effect helpers they share. Each Run is called once per
 * step and finds its way by the step number, so whatever must outlast a step is kept in the step's
 * arguments or in engine state such as effect_array and damage_time. Summon, bounce and card
 * entries are appended first and then worked through by the matching engine call.
 */
#include "engine/catalogue/families_144_313.hpp"

#include "engine/board_access.hpp"
#include "engine/random_draw.hpp"

#include <algorithm>

namespace engine::catalogue {

using battle::B_d;
using battle::k_hero_place;

// ---------------------------------------------------------------- places and lists

PlaceList board_monsters(const MonsterTest& ok) {
    PlaceList out;
    // The order is fixed, seat 0 before seat 1 and cells ascending, so callers that show or draw
    // from the list get the same order on every run.
    for (int seat = 0; seat < 2; ++seat)
        for (int cell = 0; cell < 3; ++cell)
            if (auto m = monster_at(seat, cell); m && ok(seat, cell, *m)) out.push_back({seat, cell});
    return out;
}

PlaceList others(const Step& s) {
    const int own_seat = s.own_seat(), own_cell = s.own_cell();
    return board_monsters(
        [&](int seat, int cell, const battle::Monster_sprite&) { return !(seat == own_seat && cell == own_cell); });
}

std::vector<int> occupied_cells(int seat, int but) {
    std::vector<int> out;
    for (int cell = 0; cell < 3; ++cell)
        if (cell != but && monster_at(seat, cell)) out.push_back(cell);
    return out;
}

std::array<int, 2> facing_place(const Step& s) {
    // Both coordinates are mirrored: seat 1 cell 0 faces seat 0 cell 2.
    return {1 - s.own_seat(), 2 - s.own_cell()};
}

std::array<int, 2> other_player_place(const Step& s) {
    return {s.other(), k_hero_place};
}

// ---------------------------------------------------------------- showing

void show_each(const Step& s, std::string_view effect, const PlaceList& places) {
    if (places.empty()) return s.end();
    s.show(effect, places.front()[0], places.front()[1]);
    for (std::size_t i = 1; i < places.size(); ++i) s.play_effect(effect, places[i][0], places[i][1]);
}

void show_at(const Step& s, std::string_view effect, double x, double y) {
    if (auto layer = s.engine().effect()) {
        layer->make(effect, x, y, 2, true);
        return;
    }
    // Without an effect layer the step still has to go on. The first call sets the flag and ends
    // the step; further calls return while the flag is set, so several effects shown together end
    // it once.
    if (B_d::same_time_effect()) return;
    B_d::set_same_time_effect(true);
    s.end();
}

// ---------------------------------------------------------------- families

Run chosen_keyword(ChosenKeyword p) {
    return [p](const Step& s) {
        if (s.step() < 2) return s.choose(p.target_class);
        auto target = s.second();
        if (!target) return s.end();
        if (s.step() == 2) {
            s.next(3);
            return s.show(p.effect, s.second_seat(), s.second_place());
        }
        // Taunt is skipped when the target has it of its own; other keywords are appended
        // regardless.
        if (p.keyword != battle::skill::taunt || !Step::holds_own(target, p.keyword))
            Step::add_keyword(target, p.keyword);
        if (p.overlap) s.engine().overlap_check(s.second_seat(), s.second_place());
        s.recompute();
        s.end();
    };
}

Run trigger_piece_status(TriggerPieceStatus p) {
    return [p](const Step& s) {
        if (s.step() == 0) return s.open(p.opening);
        auto target = s.second();
        // The opening plays without looking at the target; a piece that has gone by this step ends
        // the ability with nothing changed.
        if (!target) return s.end();
        s.recompute();
        s.show(p.effect, s.second_seat(), s.second_place());
        Step::enchant(target, p.status);
    };
}

Run token_summon(TokenSummon p) {
    return [p](const Step& s) {
        const auto at = p.cell(s);
        // The seat and cell ranges are tested before the board is read, so p.cell can answer with
        // a cell such as -1 to call the summon off.
        const bool free = battle::valid_seat(at[0]) && at[1] >= 0 && at[1] <= 2 && !B_d::piece_at(at[0], at[1]);
        if (!free) return s.end();
        if (s.step() == 0) return s.open(p.opening);
        // p.card is called only here, after the cell has proved free again, while p.cell is called
        // at both steps and its latest answer is used.
        s.engine().summon_array.push_back({p.card(s), at[0], at[1], false, {}, std::nullopt});
        s.engine().summon_monster();
    };
}

void give_card(int seat, int card_number, std::vector<std::int32_t> cost_skills) {
    if (!battle::valid_seat(seat)) return;
    battle::AddCardEntry entry{card_number, std::nullopt};
    // An empty list leaves skills as nullopt instead of storing an empty vector.
    if (!cost_skills.empty()) entry.skills = std::move(cost_skills);
    B_d::mut_add_card_A()[std::size_t(seat)].push_back(std::move(entry));
}

Run add_cards(AddCards p) {
    return [p](const Step& s) {
        if (s.step() == 0) return s.open(p.opening);
        // The entries are made when this step runs, not when the ability is built, so they can
        // depend on the board after the opening.
        p.entries(s);
        s.engine().add_card();
    };
}

Run chosen_hit(ChosenHit p) {
    return [p](const Step& s) {
        switch (s.step()) {
            case 0:
                // The same class and origin are searched here and at step 1; with no candidate the
                // ability ends before its light is shown.
                if (Ability::check_target(false, p.target_class, s.own_place()).count == 0) return s.end();
                return s.open(Opening::light_12);
            case 1:
                return s.choose_then(p.target_class, s.own_place(), 2);
            case 2:
                if (!s.second()) return s.end();
                s.next(3);
                return s.show("explosion", s.second_seat(), s.second_place());
            default:
                if (!s.second()) return s.end();
                s.hit(p.amount, s.second_seat(), s.second_place());
                return s.damage();
        }
    };
}

Run chosen_return(ChosenReturn p) {
    return [p](const Step& s) {
        if (s.step() < 2) return s.choose(p.target_class, p.hue);
        auto target = s.second();
        if (!target) return s.end();
        if (s.step() == 2) {
            s.next(3);
            return s.show(p.effect, s.second_seat(), s.second_place());
        }
        // The monster is named by its field number, not by its place, and the cost skills travel
        // with the entry.
        s.engine().bounce_array.push_back({target->total_field_number, p.cost_skills});
        s.engine().bounce();
    };
}

Run own_player_attack(OwnPlayerAttack p) {
    return [p](const Step& s) {
        if (s.step() == 0) return s.open(p.opening);
        auto player = player_at(s.seat());
        if (!player) return s.end();
        s.recompute();
        player->attack += p.amount;
        // Just one of end() and show() is called, since either of them carries the stack on.
        if (!p.shown) return s.end();
        s.show("buff", s.seat(), k_hero_place);
    };
}

Run chosen_move(ChosenMove p) {
    return [p](const Step& s) {
        auto& kept = s.engine().effect_array;
        // Finds the moving monster by the field number kept in args 4; the result is empty when it
        // is not found, and callers must test for that.
        auto moved = [&s] { return s.engine().detect_monster_position(s.arg(4, -1)); };
        switch (s.step()) {
            case 0:
                if (p.ask_first) return s.choose(13);
                return Ability::check_target(false, 13, s.own_place()).count == 0 ? s.end() : s.open(Opening::cip);
            case 1:
                return s.choose_then(13, s.own_place(), 2);
            case 2: {
                if (!s.second()) return s.end();
                const std::array<int, 2> at{s.second_seat(), s.second_place()};
                // The next choice puts the destination into second_seat and second_place, so the
                // monster's own place is saved in effect_array first.
                kept = {{at[0], at[1]}};
                return s.choose_then(10, at, 3);
            }
            case 3: {
                if (kept.empty() || kept.front().size() < 2) return s.end();
                const int seat = kept.front()[0], cell = kept.front()[1];
                auto m = monster_at(seat, cell);
                if (!m) return s.end();
                // From here the monster is followed by number, because its place stops being right
                // once it moves.
                s.set_arg(4, m->total_field_number);
                s.next(4);
                return s.show("buff", seat, cell);
            }
            case 4: {
                const auto at = moved();
                // A move stays within one seat: the destination must be on the side where the
                // monster stands now, and only its cell is passed on.
                if (!at || (*at)[0] != s.second_seat()) return s.end();
                if (p.hit_after) s.next(5);
                return s.engine().move((*at)[0], (*at)[1], s.second_place());
            }
            case 5: {
                // Looked up again after the move, so the hit and the explosion land on the new
                // cell.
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

Run repeated_hits(RepeatedHits p) {
    constexpr std::size_t k_base = 5;  // the count found at step 0
    return [p](const Step& s) {
        const int seat = s.own_seat(), cell = s.own_cell();
        switch (s.step()) {
            case 0: {
                if (Ability::around_effect(seat, cell).empty()) return s.end();
                const int base = std::max(0, B_d::damage_time());
                s.set_arg(k_base, base);
                // The count is raised above what was found, never set outright: from 0 with 2 hits
                // it becomes 2, from 1 it becomes 3, and step 1 goes on only while it is above the
                // kept base.
                B_d::set_damage_time(base + p.hits);
                return s.open(p.opening);
            }
            case 1: {
                const int base = s.arg(k_base);
                if (B_d::damage_time() <= base) return s.end();
                const auto living = Ability::around_effect(seat, cell, true);
                if (living.empty()) {
                    // Hits without a target are cancelled by going back to the base, which leaves
                    // an outer count as it was.
                    B_d::set_damage_time(base);
                    s.recompute();
                    return s.end();
                }
                const auto& [at_seat, at_cell] = living[std::size_t(rule_draw(int(living.size())))];
                s.hit(p.amount, at_seat, at_cell);
                // Queued in reverse: step 2 runs first and settles the damage, so the next pass of
                // step 1 draws among the neighbours still living.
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
