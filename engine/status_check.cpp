// Board recomputation: every piece's current attack, health and skills rebuilt from its printed
// values, its own skills and its enchantments, the static auras run over them, and then everything
// that depends on the board settled: deaths, defeat, hand costs, hand limits, the Force's cost and
// uses.
#include "engine/Ability.hpp"

#include "app/S_d.hpp"
#include "kit/Card.hpp"

#include <algorithm>

namespace engine {

using battle::B_d;
using battle::Field_sprite;

namespace {

// Every entry's turns minus 1, from the last entry to the first; below 0 it goes.
template <class List, class Turns>
void count_down(List& list, Turns turns) {
    for (std::size_t i = list.size(); i-- > 0;) {
        int& t = turns(list[i]);
        t -= 1;
        if (t < 0) list.erase(list.begin() + std::ptrdiff_t(i));
    }
}

void count_down_skills(std::vector<battle::SkillGrant>& list) {
    for (std::size_t i = list.size(); i-- > 0;) {
        auto& e = list[i];
        if (e.size() < 2) e.resize(2, 0);
        e[1] -= 1;
        if (e[1] < 0) list.erase(list.begin() + std::ptrdiff_t(i));
    }
}

void append_granted(Field_sprite& p) {
    for (const auto& e : p.enchant_skill)
        if (!e.empty()) p.skill.push_back(e[0]);
}

struct NotedAura {
    int piece_id;
    int ability;
    int seat;
    int cell;
};

}  // namespace

void Ability::status_check(bool end) {
    guarded([&] {
        B_d::change_mana();
        B_d::change_soul();
        const int owner = B_d::turn_owner();

        // Phase 0: reset.
        for (int seat = 0; seat < 2; ++seat) {
            for (int cell = 0; cell < 3; ++cell)
                if (auto m = monster_at(seat, cell)) {
                    m->before_attack = m->attack;
                    m->before_health = m->remaining();
                    m->skill = m->default_skill;
                }
            if (auto p = player_at(seat)) p->skill = p->default_skill;
        }

        // Phase 1: enchantments.
        for (int seat = 0; seat < 2; ++seat) {
            for (int place = 0; place < 4; ++place) {
                auto piece = B_d::piece_at(seat, place);
                if (!piece) continue;
                if (end && piece->player == owner) {
                    auto& list = piece->enchant_skill;
                    list.erase(
                        std::remove_if(list.begin(), list.end(),
                                       [](const battle::SkillGrant& e) { return !e.empty() && e[0] == skill::palsy; }),
                        list.end());
                }
                if (place < 3) {
                    if (end) {
                        count_down(piece->enchant_status, [](battle::StatusChange& e) -> int& { return e.turns; });
                        count_down_skills(piece->enchant_skill);
                    }
                    piece->attack = piece->attack_default;
                    piece->health = piece->health_default;
                    for (const auto& e : piece->enchant_status) {
                        piece->attack += e.attack;
                        piece->health += e.health;
                    }
                    append_granted(*piece);
                } else {
                    if (end) count_down_skills(piece->enchant_skill);
                    append_granted(*piece);
                }
            }
        }

        // Phase 2: the first-pass auras, noted now and run first in phase 3, oldest piece first.
        std::vector<NotedAura> noted;
        for_each_monster([&](int seat, int cell, const battle::Monster_spritePtr& m) {
            for (int s : m->skill)
                if (timing_of_skill(s) == timing::aura_first)
                    noted.push_back({m->total_field_number, ability_of_skill(s), seat, cell});
        });
        std::stable_sort(noted.begin(), noted.end(),
                         [](const NotedAura& a, const NotedAura& b) { return a.piece_id < b.piece_id; });

        // Phase 3: auras. An aura may append skills to pieces, so the lists are read as they grow.
        for (const auto& a : noted) run_aura(a.ability, a.seat, a.cell);
        for_each_monster([&](int seat, int cell, const battle::Monster_spritePtr& m) {
            for (std::size_t i = 0; i < m->skill.size(); ++i) {
                const int s = m->skill[i];
                if (timing_of_skill(s) == timing::aura) run_aura(ability_of_skill(s), seat, cell);
                if (monster_at(seat, cell) != m) break;
            }
            if (m->attack < 0) m->attack = 0;
        });

        // Phase 4: results.
        bool changed = false;
        std::array<bool, 2> defeated{false, false};
        for (int seat = 0; seat < 2; ++seat) {
            for (int cell = 0; cell < 3; ++cell) {
                auto m = monster_at(seat, cell);
                if (!m) continue;
                if (m->attack != m->before_attack || m->remaining() != m->before_health) changed = true;
                if ((m->remaining() <= 0 || m->dead) && B_d::damage_time() <= 0)
                    death_array.push_back(m->total_field_number);
                if (end) {
                    m->turn_count += 1;
                    m->action_count = 0;
                }
            }
            if (auto p = player_at(seat)) {
                if (p->remaining() != p->before_health) changed = true;
                if (p->remaining() <= 0 && B_d::damage_time() == 0) defeated[std::size_t(seat)] = true;
            }
        }
        for (int seat = 0; seat < 2; ++seat)
            for (int place = 0; place < 4; ++place)
                if (auto piece = B_d::piece_at(seat, place)) piece->change_status();

        // Hand costs.
        for (int seat = 0; seat < 2; ++seat) {
            auto p = player_at(seat);
            for (const auto& card : B_d::hand_A[std::size_t(seat)]) {
                if (!card) continue;
                card->cost_change = p ? p->skill : std::vector<int>{};
                card->cost_change.insert(card->cost_change.end(), card->cost_change_default.begin(),
                                         card->cost_change_default.end());
                card->change_status();
            }
        }

        for (int seat = 0; seat < 2; ++seat) {
            auto p = player_at(seat);
            const std::vector<int> none;
            const auto& skills = p ? p->skill : none;
            // Hand limit.
            B_d::set_hand_limit(seat, B_d::hand_limit_default() -
                                          3 * int(std::count(skills.begin(), skills.end(), skill::hand_limit_down)));
            // Force cost.
            int cost = B_d::table_gem_cost(seat);
            for (int s : skills) {
                if (s == skill::force_cost_down_1) cost -= 1;
                if (s == skill::force_cost_down_2 || s == skill::force_cost_down_2b) cost -= 2;
                if (s == skill::force_free) cost -= 100;
                if (s == skill::force_cost_up_2) cost += 2;
                if (s == skill::force_discount) cost -= 2;
            }
            cost = std::max(cost, 0);
            B_d::change_gem_cost(seat, cost);
            B_d::set_gem_cost(seat, cost);
        }

        // Force uses.
        for (int seat = 0; seat < 2; ++seat) {
            int max = 1;
            for (int place = 0; place < 4; ++place)
                if (auto piece = B_d::piece_at(seat, place); piece && piece->has_skill(skill::force_twice)) max = 2;
            B_d::set_gem_use_max(seat, max);
            if (max > B_d::gem_used_time(seat)) {
                B_d::set_gem_available(seat, true);
                B_d::gem_to_light(seat);
            } else {
                B_d::set_gem_available(seat, false);
                B_d::gem_to_dark(seat);
            }
        }

        settled_inputs_ = number_inputs();

        // Defeat.
        if (defeated[0] || defeated[1]) {
            if (replay_ending()) return;
            finish(defeated[0] && defeated[1] ? -1 : (defeated[0] ? 0 : 1));
            return;
        }
        settle(changed);
    });
}

std::uint64_t Ability::number_inputs() {
    // Every value a recomputation reads to rebuild attack, health and skills, mixed a whole value at a time
    // (xor, a multiply by an odd number, a shift that carries high bits down): each step is one to one in the
    // running value, so two boards whose inputs differ in one value never give the same number. It is compared
    // only with its own earlier result, never stored.
    std::uint64_t h = 1469598103934665603ULL;
    const auto mix = [&h](std::int64_t v) {
        h = (h ^ std::uint64_t(v)) * 0x9E3779B97F4A7C15ULL;
        h ^= h >> 29;
    };
    for (int seat = 0; seat < 2; ++seat)
        for (int place = 0; place < 4; ++place) {
            const auto& piece = B_d::field_A[std::size_t(seat)][std::size_t(place)];
            mix(piece ? piece->total_field_number : -1);
            if (!piece) continue;
            mix(piece->attack_default);
            mix(piece->health_default);
            mix(std::int64_t(piece->enchant_status.size()));
            for (const auto& e : piece->enchant_status) {
                mix(e.attack);
                mix(e.health);
                mix(e.turns);
            }
            mix(std::int64_t(piece->enchant_skill.size()));
            for (const auto& e : piece->enchant_skill) {
                mix(std::int64_t(e.size()));
                for (int v : e) mix(v);
            }
            mix(std::int64_t(piece->default_skill.size()));
            for (int v : piece->default_skill) mix(v);
        }
    return h;
}

bool Ability::replay_ending() {
    if (!app::S_d::replay()) return false;
    const auto& log = B_d::phase();
    const std::size_t at = std::size_t(std::max(0, B_d::now_phase() + 1));
    if (at >= log.size() || !log[at] || log[at]->size() < 2) return false;
    const auto& entry = *log[at];
    const int seat = entry[1];
    // A stored log comes from outside: an ending that names no seat of this battle is not followed.
    if (seat < -1 || seat > 1) {
        app::S_d::add_trace("Ability: stored ending with seat " + std::to_string(seat) + " refused");
        return false;
    }
    // A surrender record holds the seat of the client that stored it, the winner (-1: both
    // surrendered, seat 0 lost), as the record executor reads it; other records name the loser.
    B_d::message_change(entry[0] == battle::disconnect_loss ? prompt::replay_timed_out : prompt::replay_surrendered);
    if (entry[0] == battle::surrender_end)
        finish(seat == -1 ? 0 : 1 - seat);
    else
        finish(seat);
    return true;
}

void Ability::settle(bool changed) {
    if (!death_array.empty() || !vanish_array.empty()) {
        after(0.3, [this] { death(); });
    } else if (changed) {
        after(0.3, [this] { next_play(); });
    } else {
        next_play();
    }
}

void Ability::overlap_check(int seat, int cell) {
    auto m = monster_at(seat, cell);
    if (!m) return;
    auto& list = m->default_skill;
    auto has = [&list](int s) { return std::find(list.begin(), list.end(), s) != list.end(); };
    auto blank = [&list](std::initializer_list<int> skills) {
        for (int& s : list)
            if (std::find(skills.begin(), skills.end(), s) != skills.end()) s = 0;
    };
    // One copy of the strongest of a family remains, appended at the end.
    auto strongest = [&](int top, int mid, int low) {
        if (has(top)) {
            blank({top, mid, low});
            list.push_back(top);
        } else if (has(mid)) {
            blank({mid, low});
            list.push_back(mid);
        } else if (has(low)) {
            blank({low});
            list.push_back(low);
        }
    };
    strongest(skill::super_armor, skill::heavy_armor, skill::armor);
    strongest(skill::mana_leak_3, skill::mana_leak_2, skill::mana_leak);
    if (has(skill::heavy_illness) && has(skill::illness)) {
        *std::find(list.begin(), list.end(), skill::heavy_illness) = 0;
        *std::find(list.begin(), list.end(), skill::illness) = 0;
        list.push_back(skill::dire_illness);
    }
    if (std::count(list.begin(), list.end(), skill::illness) > 1) {
        blank({skill::illness});
        list.push_back(skill::heavy_illness);
    }
}

std::optional<std::array<int, 2>> Ability::detect_monster_position(int piece_id) const {
    return cell_of(piece_id);
}

bool Ability::detect_skill(int skill) const {
    for (int seat = 0; seat < 2; ++seat)
        for (int cell = 0; cell < 3; ++cell)
            if (auto m = monster_at(seat, cell); m && m->has_skill(skill)) return true;
    return false;
}

std::vector<int> Ability::detect_skill_position(int skill) const {
    for (int i = 0; i < 2; ++i) {
        const int seat = stocking(i);
        for (int cell = 0; cell < 3; ++cell)
            if (auto m = monster_at(seat, cell); m && m->has_skill(skill)) return {seat, cell};
    }
    return {};
}

}  // namespace engine
