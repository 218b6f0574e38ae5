// Damage batches, deaths and the battle's end in their plain form: amounts land as given (heals
// capped), dying monsters leave with their soul, their record and their own death triggers, and the
// end freezes the battle and hands over to the scene. The keyword and skill rules of each, the
// reactions and the end's explosions come with the full rules.
#include "engine/Ability.hpp"
#include "engine/board_access.hpp"

#include "app/S_d.hpp"
#include "app/SoundManagerS.hpp"

#include <algorithm>
#include <set>

namespace engine {

using battle::B_d;
using battle::make_args;
using std::nullopt;

void Ability::damage() {
    std::array<std::array<int, 4>, 2> total{};
    std::array<std::array<int, 4>, 2> damage_before{};
    for (int seat = 0; seat < 2; ++seat)
        for (int place = 0; place < 4; ++place)
            if (auto p = B_d::piece_at(seat, place)) damage_before[std::size_t(seat)][std::size_t(place)] = p->damage;

    std::vector<DamageEntry> queue;
    queue.swap(damage_array);
    for (const auto& e : queue) {
        auto piece = B_d::piece_at(e.seat, e.place);
        if (!piece) continue;
        int amount = e.amount;
        if (amount > 0) {
            amount = std::max(amount, 0);
            if (!B_d::now_attack().empty()) B_d::mut_now_attack().clear();
        } else if (amount < 0) {
            const int cap = damage_before[std::size_t(e.seat)][std::size_t(e.place)];
            if (-amount > cap) amount = -cap;
        }
        if (piece->damage_text) piece->damage_text->damage(amount, e.amount < 0);
        total[std::size_t(e.seat)][std::size_t(e.place)] += amount;
    }

    push(record(-3, 0, nullptr, 0));
    for (int seat = 0; seat < 2; ++seat)
        for (int place = 0; place < 4; ++place)
            if (auto p = B_d::piece_at(seat, place)) {
                p->damage += total[std::size_t(seat)][std::size_t(place)];
                p->change_status();
            }
    after(0.6, [this] { next_play(); });
}

void Ability::death() {
    const std::set<int> dying(death_array.begin(), death_array.end());
    const std::set<int> vanishing(vanish_array.begin(), vanish_array.end());
    auto& destroying = B_d::mut_now_destroying();
    destroying.insert(destroying.end(), death_array.begin(), death_array.end());

    for (int i = 0; i < 2; ++i) {
        const int seat = stocking(i);
        for (int cell = 0; cell < 3; ++cell) {
            auto m = monster_at(seat, cell);
            if (!m || !dying.count(m->total_field_number)) continue;
            for (int s : m->skill)
                if (timing_of_skill(s) == 20)
                    stock_1st.push_back(record(ability_of_skill(s), seat, make_args({seat, cell, nullopt, m->card_number}), 0));
        }
    }
    merge_stock();
    push(record(-1, 0, nullptr, 0));

    for (int i = 0; i < 2; ++i) {
        const int seat = stocking(i);
        int gained = 0;
        for (int cell = 0; cell < 3; ++cell) {
            auto m = monster_at(seat, cell);
            if (!m) continue;
            const int id = m->total_field_number;
            double delay = 0;
            if (vanishing.count(id)) {
                m->vanish();
                queue_sound("vanish");
                delay = 0.3;
            } else if (dying.count(id)) {
                m->death();
                B_d::set_doll_bakuha(m->doll);
                if (effect_) effect_->make("bakuha", m->x(), m->y(), 1);
                B_d::mut_destroyed_monster().push_back({m->card_number, 0, seat, m->doll});
                if (m->spawn) ++gained;
                delay = 0.11;
            } else {
                continue;
            }
            after(delay, [this, m, seat, cell] {
                bat_.listen_piece(m, false, false);
                m->remove_from_parent(true);
                if (B_d::piece_at(seat, cell) == m) B_d::field_A[std::size_t(seat)][std::size_t(cell)] = nullptr;
            });
        }
        const int soul = B_d::soul_now(seat);
        if (soul + gained >= 4) gained = 3 - soul;
        B_d::set_soul_now(seat, soul + gained);
        if (gained != 0) B_d::change_soul();
    }
    death_array.clear();
    vanish_array.clear();
    after(0.4, [this] { next_play(); });
}

void Ability::finish(int type) {
    guarded([&] {
        B_d::set_end(true);
        bat_.hand_touch_release();
        if (auto sm = app::S_d::sound_managers()) sm->tweenVolume("battle", 0, 1);
        auto p0 = player_at(0), p1 = player_at(1);
        if (type == -1) {
            if (p0) p0->end_face();
            if (p1) p1->end_face();
        } else if (battle::valid_seat(type)) {
            if (auto loser = player_at(type)) loser->end_face();
            if (auto winner = player_at(1 - type)) winner->end_face(true);
        }
        if (effect_)
            for (int seat : {0, 1})
                if (type == -1 || type == seat) {
                    const auto p = place_of(seat, battle::k_hero_place);
                    effect_->make_delay(0.3, "explosion", p.x, p.y, 4);
                }
        if (type != -1 && !is_local(type))
            after(0.9, [] { play_sound("win", 0.7); });
        else
            after(1.4, [] { play_sound("lose", 1.4); });

        if (app::S_d::replay()) {
            B_d::turn_selectable_start(true);
            B_d::make_switch(false);
            B_d::message_change(type == -1 ? 107 : 106);
            app::S_d::set_exe(false);
            return;
        }
        bat_.game_end_remove();
        bat_.game_end(type);
    });
}

void Ability::surrender() {
    guarded([&] {
        bat_.game_end_remove();
        B_d::set_end(true);
        after(0.5, [this] { surrender_2(); });
    });
}

void Ability::surrender_2() {
    const int local = B_d::player();
    const bool local_gave_up = B_d::surrender(local);
    B_d::message_change(local_gave_up ? 34 : 33, true);
    B_d::mut_phase().push_back(battle::Record{battle::surrender_end, local});
    // finish sets end again; the stack has been stopped since the surrender began.
    finish(local_gave_up ? local : 1 - local);
}

}  // namespace engine
