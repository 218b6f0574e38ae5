// Playing a card from the hand, and the attack's wind-up and exchange of blows in their plain form:
// the attack triggers, the fighters' turning and the knock-back come with the combat rules.
#include "engine/Ability.hpp"
#include "engine/board_access.hpp"

#include "app/S_d.hpp"
#include "battle/motion.hpp"
#include "kit/card_face.hpp"

#include <algorithm>

namespace engine {

using battle::B_d;
using battle::make_args;
using std::nullopt;

void Ability::play_card_from_hand(int seat, const ArgsPtr& args) {
    const int c = arg(args, 0);
    const auto row = kit::card_row_values(c);
    const bool monster = row.type == "monster";
    const bool spell = row.type == "spell";
    const int paid = B_d::now_card_cost();
    for (int i = 0; i < 2; ++i) {
        const int hs = stocking(i);
        for (int cell = 0; cell < 3; ++cell) {
            auto m = monster_at(hs, cell);
            if (!m) continue;
            const int id = m->total_field_number;
            for (int s : m->skill) {
                const int timing = timing_of_skill(s);
                const int ability = ability_of_skill(s);
                auto rec = [&](battle::Arg a, battle::Arg b) {
                    stock_2nd.push_back(trigger_record(ability, hs, make_args({hs, cell, a, b, s}), id, s));
                };
                if (timing == 50 && monster) rec(nullopt, nullopt);
                if (timing == 51 && spell && hs != seat) rec(nullopt, c);
                if (timing == 53 && spell && hs == seat) rec(nullopt, nullopt);
                if (timing == 54 && spell) rec(nullopt, nullopt);
                if (timing == 52) rec(seat, c);
                if (s == 246 && monster && paid >= 4) rec(seat, c);
                if (s == 247 && spell && paid >= 4) rec(seat, c);
            }
        }
    }
    merge_stock();

    bool consumed = false;
    if (auto p = player_at(seat)) {
        auto& granted = p->enchant_skill;
        for (std::size_t i = granted.size(); i-- > 0;) {
            auto& e = granted[i];
            if (e.empty() || e[0] != 52) continue;
            if (e.size() < 3) e.resize(3, 0);
            e[2] -= 1;
            if (e[2] <= 0) granted.erase(granted.begin() + std::ptrdiff_t(i));
            consumed = true;
            break;
        }
    }
    if (monster) {
        summon_array.push_back({c, seat, arg(args, 1), true, {}, nullopt});
        push(record(2, seat, nullptr, 0));
    } else if (spell) {
        push(record(ability_of_skill(row.skill.empty() ? 0 : row.skill.front()), seat, args, 0));
    }
    if (consumed) push(record(-1, seat, args, 0));
    next_play();
}

void Ability::attack_1(int seat, int attacker, int target) {
    B_d::set_now_attack({seat, attacker, 1 - seat, target});
    auto t = B_d::piece_at(1 - seat, target);
    B_d::set_blocker_power(t && t->attack > 0);
    after(0.1, [this] { next_play(); });
}

void Ability::attack_2(int seat, int attacker, int target) {
    auto a = B_d::piece_at(seat, attacker);
    auto t = B_d::piece_at(1 - seat, target);
    if (!a || !t) {
        // A fighter that left the board between wind-up and blow: there is no exchange.
        next_play();
        return;
    }
    const int a_id = attacker < 3 ? a->total_field_number : -1;
    const int t_id = target < 3 ? t->total_field_number : -1;
    const int a_type = attacker < 3 ? 0 : 2;
    const int t_type = target < 3 ? 0 : 2;
    const bool both = B_d::blocker_power();
    auto spend = [a, t, attacker, target] {
        for (auto [piece, place] : {std::pair{a, attacker}, std::pair{t, target}})
            if (place == 3) {
                piece->before_attack = piece->attack;
                piece->attack = 0;
            }
    };
    after(0.4, [this, a, t, seat, attacker, target, a_id, t_id, a_type, t_type, both, spend] {
        damage_array.push_back({a->attack, 1 - seat, target, a_type, a_id});
        if (both) damage_array.push_back({t->attack, seat, attacker, t_type, t_id});
        spend();
        if (both)
            after(0.2, [this] { damage(); });
        else
            damage();
    });
}

}  // namespace engine
