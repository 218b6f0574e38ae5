// One batch of damage and healing: every entry of the queue is adjusted by the keywords of its
// target and its source, carries out what the source's skills add (kills, splash, pierce, palsy),
// raises the reactions of every piece that cares, and shows its amount; only then do all amounts
// land together, so that every test within the batch reads the board as it stood at its start.
#include "engine/Ability.hpp"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace engine {

using battle::B_d;
using battle::make_args;
using std::nullopt;

namespace {

using Grid = std::array<std::array<int, 4>, 2>;

int& at(Grid& g, int seat, int place) {
    return g[std::size_t(seat)][std::size_t(place)];
}

struct Reaction {
    int seat;
    int place;
    WorkRecord record;
};

// The monster on a cell whose piece id is that one.
std::optional<std::array<int, 2>> cell_of(int piece_id) {
    for (int seat = 0; seat < 2; ++seat)
        for (int cell = 0; cell < 3; ++cell)
            if (auto m = monster_at(seat, cell); m && m->total_field_number == piece_id) return std::array{seat, cell};
    return nullopt;
}

int skill_count_on_cells(int skill) {
    int n = 0;
    for (int seat = 0; seat < 2; ++seat)
        for (int cell = 0; cell < 3; ++cell)
            if (auto m = monster_at(seat, cell)) n += int(std::count(m->skill.begin(), m->skill.end(), skill));
    return n;
}

}  // namespace

void Ability::damage() {
    Grid total{}, health_before{}, damage_before{}, healed{};
    for (int seat = 0; seat < 2; ++seat)
        for (int place = 0; place < 4; ++place)
            if (auto p = B_d::piece_at(seat, place)) {
                at(health_before, seat, place) = p->health;
                at(damage_before, seat, place) = p->damage;
            }
    const int owner = B_d::turn_owner();
    std::vector<Reaction> reactions;

    // A reaction of the piece at (seat, place), dropped at its turn if that piece or skill is gone.
    auto react = [&](int ability, int seat, int place, int piece_id, int skill, battle::Arg c, battle::Arg d,
                     bool with_skill) {
        auto args = with_skill ? make_args({seat, place, c, d, skill}) : make_args({seat, place, c, d});
        reactions.push_back({seat, place, trigger_record(ability, seat, std::move(args), piece_id, skill)});
    };
    // Every skill of that timing on the monsters that pass, seat 0 first, cells 0 to 2.
    auto react_board = [&](int timing, const std::function<bool(int seat, int cell)>& ok) {
        for (int seat = 0; seat < 2; ++seat)
            for (int cell = 0; cell < 3; ++cell) {
                auto m = monster_at(seat, cell);
                if (!m || !ok(seat, cell)) continue;
                for (int s : m->skill)
                    if (timing_of_skill(s) == timing)
                        react(ability_of_skill(s), seat, cell, m->total_field_number, s, nullopt, nullopt, true);
            }
    };

    // Splash and pierce append to the queue while it is resolved; they are taken in their turn.
    for (std::size_t qi = 0; qi < damage_array.size(); ++qi) {
        const DamageEntry e = damage_array[qi];
        if (!battle::valid_seat(e.seat) || e.place < 0 || e.place > 3) continue;
        auto target = B_d::piece_at(e.seat, e.place);
        if (!target) continue;
        auto target_monster = e.place < 3 ? monster_at(e.seat, e.place) : nullptr;
        const bool on_cell = e.place < 3;

        battle::Monster_spritePtr source;
        int source_seat = -1, source_cell = -1;
        if (e.source_piece && *e.source_piece >= 0)
            if (auto c = cell_of(*e.source_piece)) {
                source_seat = (*c)[0];
                source_cell = (*c)[1];
                source = monster_at(source_seat, source_cell);
            }
        const bool heal = e.is_heal();
        const bool blow = e.type == 0 || e.type == 2;

        int amount = e.amount;
        if (!heal && amount > 0) {
            amount += 2 * skill_count_on_cells(170);
            if (target->has_skill(9)) amount = 0;
            if (target->has_skill(361) && (e.type == 2 || e.type == 3)) amount = 0;
            if (amount >= 5 && target->has_skill(132)) amount = 0;
            if (blow && target->has_skill(23)) amount = 0;
            if (blow && source && source->has_skill(23)) amount = 0;
            int armour = 0;
            if (target->has_skill(12))
                armour = 3;
            else if (target->has_skill(11))
                armour = 2;
            else if (target->has_skill(10))
                armour = 1;
            if (armour > 0) {
                amount -= armour;
                target->add_shield();
            }
            amount = std::max(amount, 0);
        } else if (heal) {
            amount = -std::abs(amount);
            // The cap reads the damage of the batch's start, less what earlier heals of this batch
            // already took: two heals of one piece must not lift it above its health.
            const int cap = at(damage_before, e.seat, e.place) - at(healed, e.seat, e.place);
            if (-amount > cap) amount = -cap;
            at(healed, e.seat, e.place) -= amount;
        } else {
            amount = 0;
        }

        if (!heal && amount > 0 && source && target_monster) {
            if (source->has_skill(163)) target_monster->dead = true;
            if (source->has_skill(239) && source_seat == owner && e.type == 0 && e.amount > 1) {
                const int splash = e.amount / 2;
                const std::vector<int> lanes = e.place == 1 ? std::vector<int>{0, 2} : std::vector<int>{1};
                for (int cell : lanes)
                    if (B_d::piece_at(e.seat, cell)) damage_array.push_back({splash, e.seat, cell, 1, nullopt});
            }
            if (source->has_skill(8) && source_seat == owner) {
                const int room = std::max(0, at(health_before, e.seat, e.place) - at(damage_before, e.seat, e.place));
                const int excess = amount - room;
                if (excess > 0) {
                    amount = room;
                    damage_array.push_back({excess, e.seat, 3, 0, nullopt});
                }
            }
            const int sid = source->total_field_number;
            if (source->has_skill(62) && source_seat == owner)
                react(60, source_seat, source_cell, sid, 62, nullopt, nullopt, false);
            if (source->has_skill(119)) react(94, source_seat, source_cell, sid, 119, e.seat, e.place, false);
        }
        if (!heal && amount > 0 && source) {
            const int sid = source->total_field_number;
            if (source->has_skill(101)) target->enchant_skill.push_back({5, 100});
            if (source->has_skill(321) && on_cell)
                react(ability_of_skill(321), source_seat, source_cell, sid, 321, e.seat, e.place, false);
            if (source->has_skill(130) && e.type == 0 && source != target)
                react(105, source_seat, source_cell, sid, 130, e.seat, e.place, false);
            if (!on_cell) {
                if (source->has_skill(136)) react(109, source_seat, source_cell, sid, 136, nullopt, amount, false);
                if (source->has_skill(231)) react(187, source_seat, source_cell, sid, 231, nullopt, amount, false);
            }
        }
        if (!heal && amount > 0) {
            const int tid = target->total_field_number;
            for (int s : target->skill) {
                if (timing_of_skill(s) == 30)
                    react(ability_of_skill(s), e.seat, e.place, tid, s, nullopt, nullopt, true);
                if (s == 284 && target_monster && blow) target_monster->dead = true;
                if (s == 225 && amount >= 4) react(181, e.seat, e.place, tid, 225, nullopt, nullopt, true);
            }
            if (on_cell) {
                react_board(31, [&](int seat, int cell) { return !(seat == e.seat && cell == e.place); });
                if (e.seat != owner)
                    react_board(34, [&](int seat, int cell) { return seat == e.seat && cell != e.place; });
            } else {
                react_board(33, [&](int seat, int) { return seat == e.seat; });
            }
            if (const auto attack = B_d::now_attack(); attack.size() >= 4) {
                const int ability = ability_of_skill(206);
                for (int seat = 0; seat < 2; ++seat)
                    for (int cell = 0; cell < 3; ++cell) {
                        auto m = monster_at(seat, cell);
                        if (!m || seat == attack[0] || cell == attack[3]) continue;
                        for (int s : m->skill)
                            if (s == 206)
                                react(ability, seat, cell, m->total_field_number, 206, attack[0], attack[1], true);
                    }
                B_d::mut_now_attack().clear();
            }
        }
        if (heal && amount < 0 && on_cell) react_board(32, [](int, int) { return true; });

        if (target->damage_text) target->damage_text->damage(amount, heal);
        at(total, e.seat, e.place) += amount;
    }
    damage_array.clear();

    push(record(-3, 0, nullptr, 0));
    // Pushed at the front one after another, so the list runs backwards: the turn owner's pieces
    // first, cell 0 to 2, then the other seat's.
    std::stable_sort(reactions.begin(), reactions.end(), [owner](const Reaction& a, const Reaction& b) {
        if (a.seat != b.seat) return owner == 0 ? a.seat > b.seat : a.seat < b.seat;
        return a.place > b.place;
    });
    for (auto& r : reactions) push(std::move(r.record));

    for (int seat = 0; seat < 2; ++seat)
        for (int place = 0; place < 4; ++place)
            if (auto p = B_d::piece_at(seat, place)) {
                p->damage += at(total, seat, place);
                p->change_status();
            }
    after(0.6, [this] { next_play(); });
}

}  // namespace engine
