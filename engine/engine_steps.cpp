// The engine's own steps, ability ids -4 to 11: recomputations, draws, summons, moves, attacks,
// deaths, card play, discards, the turn draw, countdowns and milling.
#include "engine/Ability.hpp"

#include <algorithm>

namespace engine {

using battle::B_d;

void Ability::engine_step(Call& c) {
    const int seat = c.seat;
    const ArgsPtr& args = c.args;
    switch (c.id) {
        case step::puzzle_board:
            // The puzzle's board: the opening hand, then the queued pieces.
            if (c.step == 0) {
                push_call(1);
                cards_from_deck(0, arg(args, 3));
            } else if (c.step == 1) {
                summon_monster();
            } else {
                next_play();
            }
            return;
        // Recomputations and draws run as step 0 whatever step they were pushed with: some callers
        // push them with the step of the ability that pushed them, and a stack that waited on a
        // missing step would stall the battle.
        case step::after_damage:
            B_d::set_damage_time(std::max(0, B_d::damage_time() - 1));
            status_check();
            return;
        case step::turn_end_recompute:
            status_check(true);
            return;
        case step::recompute:
            status_check();
            return;
        case step::draw:
            draw_card(seat, arg(args, 1));
            return;
        case step::summon:
            summon_monster();
            return;
        case step::move:
            move(arg(args, 0), arg(args, 1), arg(args, 3));
            return;
        case step::attack:
            if (c.step == 0) {
                B_d::set_damage_time(B_d::damage_time() + 2);
                push_call(1);
                attack_1(arg(args, 0), arg(args, 1), arg(args, 3));
            } else if (c.step == 1) {
                push_call(2);
                attack_2(arg(args, 0), arg(args, 1), arg(args, 3));
            } else if (c.step == 2) {
                push(record(step::recompute, seat, args, 2));
                // Not below 0: a damage batch at the attack's start (an attacking monster hurting
                // itself) has already spent a unit, and a count below 0 would keep a player at 0 life
                // from being defeated.
                B_d::set_damage_time(std::max(0, B_d::damage_time() - 1));
                next_play();
            } else {
                next_play();
            }
            return;
        case step::death:
            death();
            return;
        case step::card_play:
            play_card_from_hand(seat, args);
            return;
        case step::discard:
            discard(seat, arg(args, 3, -1));
            return;
        case step::choose_discard:
            if (c.step == 0) {
                B_d::set_selecting_type(0);
                selecting_ability(false, std::nullopt, 1);
            } else if (c.step == 1) {
                selecting_ability_2();
            } else {
                next_play();
            }
            return;
        case step::turn_draw: {
            int count = 1;
            if (auto p = player_at(seat))
                count += int(std::count(p->skill.begin(), p->skill.end(), skill::extra_turn_draw));
            push(record(step::draw, seat, battle::make_args({seat, count, 0, 0}), 3));
            next_play();
            return;
        }
        case step::countdown:
            countdown(c);
            return;
        case step::mill: {
            const int kind = arg(args, 3);
            const int count = kind == 0 ? 100 : (kind == 1 ? 10 : 0);
            deck_p_break(seat, count);
            return;
        }
        default:
            // Ids 0 and -4 to 11 without a case of their own: nothing to do.
            next_play();
            return;
    }
}

void Ability::countdown(Call& c) {
    if (c.step == 0) {
        trigger_ability();
        return;
    }
    if (c.step != 1) {
        next_play();
        return;
    }
    if (auto m = monster_at(arg(c.args, 0), arg(c.args, 1))) {
        auto& own = m->default_skill;
        auto take = [&own](int skill) {
            auto it = std::find(own.begin(), own.end(), skill);
            if (it == own.end()) return false;
            own.erase(it);
            return true;
        };
        if (take(skill::countdown_last)) {
            // Pushed one after another at the front, so the last-listed runs first.
            for (std::size_t i = 0; i < m->skill.size(); ++i) {
                const int s = m->skill[i];
                if (timing_of_skill(s) == timing::countdown_end) push(record(ability_of_skill(s), c.seat, c.args, 0));
            }
        } else if (take(skill::countdown_2)) {
            own.push_back(skill::countdown_last);
        } else if (take(skill::countdown_3)) {
            own.push_back(skill::countdown_2);
        }
    }
    push(record(step::recompute, c.seat, battle::make_args({0, 1, 0, 0}), 0));
    next_play();
}

}  // namespace engine
