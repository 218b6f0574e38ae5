/*
 * Builds abilities that hand out cards, rewrite or raise stats and act as an aura, along with the
 * small tests and place helpers they use. The stepped ones open or ask first, then look their
 * targets up again and change them with a recomputation queued beside the change. Card and summon
 * entries gather in engine-side lists that a separate engine call works through.
 */
#include "engine/catalogue/families_060_143.hpp"

#include "app/S_d.hpp"
#include "battle/B_d.hpp"

#include <algorithm>

namespace engine::catalogue {

using battle::B_d;

Run when(Test condition, Run run) {
    return [condition = std::move(condition), run = std::move(run)](const Step& s) {
        if (s.step() == 0 && !condition(s)) return s.end();
        run(s);
    };
}

bool own_player_damaged(const Step& s) {
    auto p = player_at(s.seat());
    // A seat without a player piece counts as undamaged.
    return p && p->damage > 0;
}

bool self_damaged(const Step& s) {
    auto m = s.self();
    return m && m->damage > 0;
}

std::array<int, 2> second_place(const Step& s) {
    return {s.second_seat(), s.second_place()};
}

std::vector<int> empty_cells(int seat) {
    std::vector<int> out;
    // An invalid seat gives an empty list, so callers see it as a full row.
    if (!battle::valid_seat(seat)) return out;
    for (int cell = 0; cell < 3; ++cell)
        if (!B_d::piece_at(seat, cell)) out.push_back(cell);
    return out;
}

void summon_into(const Step& s, int card, int seat, int cell, std::vector<std::int32_t> extra) {
    // This only files the entry; the caller has to run summon_monster once its entries are in.
    s.engine().summon_array.push_back({card, seat, cell, false, std::move(extra), std::nullopt});
}

bool holds(const battle::Monster_sprite& m, int skill) {
    return std::find(m.default_skill.begin(), m.default_skill.end(), skill) != m.default_skill.end() ||
           std::any_of(m.enchant_skill.begin(), m.enchant_skill.end(),
                       [skill](const battle::SkillGrant& e) { return !e.empty() && e[0] == skill; });
}

Run self_status(Status status) {
    return self_buff({status, Opening::light, Shown::at_once, nullptr});
}

std::string_view shown_buff(const battle::Monster_sprite&) {
    return "buff";
}

std::string_view shown_debuff(const battle::Monster_sprite&) {
    return "debuff";
}

Run add_card(AddCard p) {
    return [p](const Step& s) {
        int seat = -1;
        if (p.choose_player) {
            if (s.step() < 2) return s.choose(25);
            seat = s.second_seat();
        } else {
            if (s.step() == 0) return s.open(p.opening);
            seat = p.to ? p.to(s) : s.seat();
        }
        const int card = p.card != 0 ? p.card : s.arg(3, -1);
        if (!battle::valid_seat(seat) || card < 0 || std::size_t(card) >= app::S_d::card_data().size()) return s.end();
        B_d::mut_add_card_A()[std::size_t(seat)].push_back({card, std::nullopt});
        s.engine().add_card();
    };
}

Run rewrite(Rewrite p) {
    return [p](const Step& s) {
        // The steps of the chosen form, one later than those of the trigger's piece.
        const int show_step = p.on_trigger_piece ? 1 : 2;
        // With the trigger's piece the steps run 0 light, 1 effect, 2 change; with a choice they
        // run 0 and 1 choice, 2 effect, 3 change.
        if (p.on_trigger_piece && s.step() == 0) return s.open(Opening::light);
        if (!p.on_trigger_piece && s.step() < 2) return s.choose(p.target_class);
        auto target = s.second();
        if (!target) return s.end();
        if (s.step() == show_step) {
            s.next(show_step + 1);
            // The effect is picked from the target as it stands before the change.
            return s.show(p.shown(*target), s.second_seat(), s.second_place());
        }
        s.recompute();
        p.change(target);
        s.end();
    };
}

Run area_status(AreaStatus p) {
    return [p](const Step& s) {
        // The set is read at both steps, so the status goes to the monsters found after the
        // opening, and a set emptied meanwhile ends the ability. Each place must hold a monster,
        // as it is passed straight to enchant.
        const PlaceList places = p.places(s);
        if (places.empty()) return s.end();
        if (s.step() == 0) return s.open(p.opening);
        s.recompute();
        bool first = true;
        for (const auto& [seat, cell] : places) {
            Step::enchant(monster_at(seat, cell), p.status);
            if (first)
                s.show("buff", seat, cell);
            else
                s.play_effect("buff", seat, cell);
            first = false;
        }
    };
}

Run other_allies_attack(int amount) {
    return [amount](const Step& s) {
        // There is no step test and no end() here: each run adds the amount again to the other
        // monsters of the seat.
        for (int cell = 0; cell < 3; ++cell)
            if (auto m = monster_at(s.own_seat(), cell); m && cell != s.own_cell()) m->attack += amount;
    };
}

}  // namespace engine::catalogue
