// Deaths, exiles and soul, and the battle's end: dying monsters raise their own and their
// neighbours' death triggers and leave with their record and their side's soul; exiled ones simply
// vanish. The end freezes the battle and hands over to the scene.
#include "engine/Ability.hpp"
#include "engine/board_access.hpp"

#include "app/S_d.hpp"
#include "app/SoundManagerS.hpp"
#include "app/tables.hpp"
#include "battle/motion.hpp"
#include "kit/juggler.hpp"
#include "kit/particle_descriptions.hpp"
#include "kit/pictures.hpp"
#include "platform/particles.hpp"
#include "platform/random_source.hpp"

#include <algorithm>
#include <set>

namespace engine {

using battle::B_d;
using battle::make_args;
using std::nullopt;

void Ability::death() {
    // A survivor with skill 262 turns every pending death of this call into an exile.
    {
        const std::set<int> queued_death(death_array.begin(), death_array.end());
        const std::set<int> queued_vanish(vanish_array.begin(), vanish_array.end());
        bool keeper = false;
        for (int seat = 0; seat < 2 && !keeper; ++seat)
            for (int cell = 0; cell < 3 && !keeper; ++cell)
                if (auto m = monster_at(seat, cell)) {
                    const int id = m->total_field_number;
                    keeper = !queued_death.count(id) && !queued_vanish.count(id) && m->has_skill(skill::exile_keeper);
                }
        if (keeper) {
            vanish_array.insert(vanish_array.end(), death_array.begin(), death_array.end());
            death_array.clear();
        }
    }
    const std::set<int> dying(death_array.begin(), death_array.end());
    const std::set<int> vanishing(vanish_array.begin(), vanish_array.end());
    auto& destroying = B_d::mut_now_destroying();
    destroying.insert(destroying.end(), death_array.begin(), death_array.end());

    struct Dying {
        int seat, cell;
        bool doll;
        int card;
    };
    std::vector<Dying> dead;
    for_each_monster_in_turn_order([&](int seat, int cell, const battle::Monster_spritePtr& m) {
        if (dying.count(m->total_field_number)) dead.push_back({seat, cell, m->doll, m->card_number});
    });
    const auto& cards = app::S_d::card_data();
    auto catalogue_of = [&cards](int card) {
        return card >= 0 && std::size_t(card) < cards.size() && cards[std::size_t(card)].size() > 14
                   ? cards[std::size_t(card)].i(14)
                   : 0;
    };

    for_each_monster_in_turn_order([&](int seat, int cell, const battle::Monster_spritePtr& m) {
        const int id = m->total_field_number;
        if (dying.count(id))
            for (int s : m->skill)
                if (timing_of_skill(s) == timing::died)
                    stock_1st.push_back(
                        record(ability_of_skill(s), seat, make_args({seat, cell, nullopt, m->card_number}), 0));
        for (int s : m->skill) {
            const int when = timing_of_skill(s);
            for (const auto& d : dead) {
                const bool self = d.seat == seat && d.cell == cell;
                bool fires = false;
                if (when == timing::ally_died) fires = !self && d.seat == seat;
                if (when == timing::other_died) fires = !self;
                if (when == timing::enemy_died) fires = d.seat != seat;
                if (when == timing::non_doll_died) fires = !self && !d.doll;
                if (s == skill::decoy_watcher && seat != B_d::turn_owner() && catalogue_of(d.card) == 35) fires = true;
                if (fires)
                    stock_2nd.push_back(
                        trigger_record(ability_of_skill(s), seat, make_args({seat, cell, nullopt, nullopt, s}), id, s));
            }
        }
    });
    merge_stock();
    push(record(step::recompute, 0, nullptr, 0));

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
                if (effect_) {
                    const auto at = place_of(seat, cell);
                    effect_->make("bakuha", at.x, at.y, 1);
                }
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
        for (int seat : {0, 1})
            if (type == -1 || type == seat) defeat_blast(seat);
        // The four blasts sound once for the whole ending, however many players fall.
        const std::array<std::pair<double, double>, 4> blasts{{{0.05, 0.2}, {0.07, 0.3}, {0.12, 0.4}, {0.17, 0.8}}};
        for (const auto& blast : blasts) {
            const double volume = blast.second;
            battle::after(blast.first, [volume] { play_sound("explosion", volume); });
        }
        // The result sound is the scene's, like the blasts: it plays out whatever becomes of the engine.
        if (type != -1 && !is_local(type))
            battle::after(0.9, [] { play_sound("win", 0.7); });
        else
            battle::after(1.4, [] { play_sound("lose", 1.4); });

        if (app::S_d::replay()) {
            bat_.replay_decided(type);
            B_d::turn_selectable_start(true);
            B_d::make_switch(false);
            B_d::message_change(type == -1 ? prompt::replay_draw : prompt::replay_win);
            app::S_d::set_exe(false);
            return;
        }
        bat_.game_end_remove();
        bat_.game_end(type);
    });
}

void Ability::defeat_blast(int seat) {
    const auto p = place_of(seat, battle::k_hero_place);
    if (effect_) {
        effect_->make_delay(0.3, "explosion", p.x, p.y, 4);
        // Where the small blasts land is cosmetic: the general generator, never the shared one.
        for (double at : {0.05, 0.1, 0.15}) {
            const double dx = (B_d::general_random().next_double() * 2 - 1) * 30;
            const double dy = (B_d::general_random().next_double() * 2 - 1) * 30;
            effect_->make_delay(at, "explosion", p.x + dx, p.y + dy, 2);
        }
    }
    auto layer = board_layer("field");
    if (!layer) return;
    std::string error;
    auto config = platform::parse_particle_config(kit::particle_description("P_kemuri").value_or(""), &error);
    if (!config) {
        app::S_d::add_trace("P_kemuri: " + error);
        return;
    }
    auto smoke =
        platform::ParticleSystem::make(*config, kit::texture_of("asset_manager", "kemuri"), std::uint64_t(seat) + 1);
    smoke->set_position(p.x, p.y);
    smoke->set_scale(2);
    smoke->set_alpha(0.5);
    layer->add_child(smoke);
    kit::juggler().add(smoke);
    smoke->start(100);
}

void Ability::surrender() {
    // A surrender that comes after the end (the peer's message arriving late, a second tap) would
    // append a record to a log already stored and hand out the results twice.
    if (B_d::end()) {
        app::S_d::add_trace("Ability: surrender after the battle's end ignored");
        return;
    }
    guarded([&] {
        bat_.game_end_remove();
        B_d::set_end(true);
        after(0.5, [this] { surrender_2(); });
    });
}

void Ability::surrender_2() {
    const int local = B_d::player();
    // finish sets end again; the stack has been stopped since the surrender began. The record goes
    // in first so that the log the results store holds it.
    if (B_d::surrender(0) && B_d::surrender(1)) {
        // Both gave up: seat 0 loses, and a replay of the log reads [14, -1] the same way.
        B_d::message_change(prompt::both_surrendered, true);
        B_d::mut_phase().push_back(battle::Record{battle::surrender_end, -1});
        finish(0);
        return;
    }
    const bool local_gave_up = B_d::surrender(local);
    B_d::message_change(local_gave_up ? prompt::you_surrendered : prompt::opponent_surrendered, true);
    B_d::mut_phase().push_back(battle::Record{battle::surrender_end, local});
    finish(local_gave_up ? local : 1 - local);
}

}  // namespace engine
