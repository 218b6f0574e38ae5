/*
 * Supplies the conditions, places, board lists and the choose-show-apply sequence from which the
 * ability families are put together. A Run is called again for each step and keeps nothing between
 * calls, so places and targets are looked up afresh from the step's arguments and the board.
 * on_chosen and on_chosen_piece handle the choice at steps 0 and 1, show the effect at step 2 and
 * change the target at step 3.
 */
#include "engine/catalogue/families/common.hpp"

#include "engine/board_access.hpp"
#include "engine/random_draw.hpp"

#include <algorithm>

namespace engine::catalogue {

using battle::B_d;
using battle::k_hero_place;

// ---------------------------------------------------------------- conditions

Run when(Test condition, Run run) {
    return [condition = std::move(condition), run = std::move(run)](const Step& s) {
        // The test is made at step 0 only: an ability that has started runs on even if the
        // condition turns false while its opening plays.
        if (s.step() == 0 && !condition(s)) return s.end();
        run(s);
    };
}

bool facing_occupied(const Step& s) {
    return s.facing() != nullptr;
}

bool own_player_damaged(const Step& s) {
    auto p = player_at(s.seat());
    return p && p->damage > 0;
}

bool self_damaged(const Step& s) {
    auto m = s.self();
    return m && m->damage > 0;
}

bool holds(const battle::Monster_sprite& m, int skill) {
    // The first element of a grant is its skill number; empty grants are skipped before e[0] is
    // read.
    return std::find(m.default_skill.begin(), m.default_skill.end(), skill) != m.default_skill.end() ||
           std::any_of(m.enchant_skill.begin(), m.enchant_skill.end(),
                       [skill](const battle::SkillGrant& e) { return !e.empty() && e[0] == skill; });
}

// ---------------------------------------------------------------- places and lists

std::array<int, 2> own_place(const Step& s) {
    return s.own_place();
}

std::array<int, 2> own_player_place(const Step& s) {
    return {s.seat(), k_hero_place};
}

std::array<int, 2> second_place(const Step& s) {
    return {s.second_seat(), s.second_place()};
}

std::array<int, 2> facing_place(const Step& s) {
    // The two rows face each other mirrored: from seat 0 cell 0 the facing place is seat 1 cell 2,
    // while cell 1 faces cell 1.
    return {1 - s.own_seat(), 2 - s.own_cell()};
}

std::array<int, 2> other_player_place(const Step& s) {
    return {s.other(), k_hero_place};
}

std::vector<int> empty_cells(int seat) {
    std::vector<int> out;
    if (!battle::valid_seat(seat)) return out;
    for (int cell = 0; cell < 3; ++cell)
        if (!B_d::piece_at(seat, cell)) out.push_back(cell);
    return out;
}

std::vector<int> occupied_cells(int seat, int but) {
    std::vector<int> out;
    for (int cell = 0; cell < 3; ++cell)
        if (cell != but && monster_at(seat, cell)) out.push_back(cell);
    return out;
}

PlaceList board_monsters(const MonsterTest& ok) {
    PlaceList out;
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

bool draw_target(const Step& s, Target listing_class) {
    const auto found = Ability::check_target(false, listing_class).effect_array;
    // Tested before rule_draw, so an empty list neither uses up a draw nor touches args 2 and 3.
    if (found.empty()) return false;
    const auto& pick = found[std::size_t(rule_draw(int(found.size())))];
    s.set_arg(2, pick[0]);
    s.set_arg(3, pick[1]);
    return true;
}

// ---------------------------------------------------------------- showing

void show_each(const Step& s, std::string_view effect, const PlaceList& places) {
    if (places.empty()) return s.end();
    // Only the first place carries the continuation. The rest are merely played, so the step is
    // resumed once however many places are shown.
    s.show(effect, places.front()[0], places.front()[1]);
    for (std::size_t i = 1; i < places.size(); ++i) s.play_effect(effect, places[i][0], places[i][1]);
}

std::string_view shown_buff(const battle::Monster_sprite&) {
    return "buff";
}

std::string_view shown_debuff(const battle::Monster_sprite&) {
    return "debuff";
}

// ---------------------------------------------------------------- choose, show, apply

void show_then_apply(const Step& s, const Chosen& p, const OnMonster& apply) {
    // Looked up at both steps, because the target may leave the board while the effect plays.
    auto target = s.second();
    if (!target) return s.end();
    if (s.step() == 2) {
        // The next step is queued before the effect is shown, since the effect's continuation is
        // what resumes the stack.
        s.next(3);
        return s.show(p.shown ? p.shown(*target) : p.effect, s.second_seat(), s.second_place());
    }
    apply(s, target);
}

Run on_chosen(Chosen p, OnMonster apply) {
    return [p = std::move(p), apply = std::move(apply)](const Step& s) {
        if (s.step() < 2) return s.choose(p.target_class, p.hue);
        show_then_apply(s, p, apply);
    };
}

Run on_chosen_piece(Chosen p, OnPiece apply) {
    return [p = std::move(p), apply = std::move(apply)](const Step& s) {
        if (s.step() < 2) return s.choose(p.target_class, p.hue);
        auto target = s.second_piece();
        if (!target) return s.end();
        if (s.step() == 2) {
            s.next(3);
            // The shown callback is not consulted here: it takes a monster, and this target may be
            // a player.
            return s.show(p.effect, s.second_seat(), s.second_place());
        }
        apply(s, target);
    };
}

}  // namespace engine::catalogue
