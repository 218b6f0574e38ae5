#include "engine/headless_battle.hpp"

#include "app/S_d.hpp"
#include "app/sfmt.hpp"
#include "kit/Card.hpp"
#include "kit/card_face.hpp"
#include "kit/juggler.hpp"

#include <algorithm>

namespace engine {

using battle::B_d;
using battle::make_args;

HeadlessBattle::HeadlessBattle(const Setup& setup, std::function<void()> frame) : frame_(std::move(frame)) {
    if (!frame_) frame_ = [] { kit::juggler().advance_frame(); };
    app::S_d::set_random(std::make_shared<app::Sfmt>(setup.seed));
    app::S_d::set_ai(true);
    app::S_d::set_replay(false);
    app::S_d::set_debug(false);
    app::S_d::set_tutorial(false);
    app::S_d::set_tumemasu(false);
    B_d::reset();
    B_d::set_player(0);
    B_d::set_seed(setup.seed);
    B_d::set_character({0, 1});
    B_d::set_gem(setup.gems);
    B_d::set_deck(setup.decks);
    B_d::init();
    effect_ = std::make_shared<Effect>();
    if (B_d::total_sprite) B_d::total_sprite->add_child(effect_);
    ability_ = std::make_unique<Ability>(*this, effect_);
    for (int seat = 0; seat < 2; ++seat) ability_->shuffle(seat);

    // The opening hands, without a mulligan; then the log's two mulligan entries, both empty.
    for (int seat = 0; seat < 2; ++seat) ability_->cards_from_deck(seat, setup.first_hand, true);
    for (int i = 0; i < 60; ++i) {
        frame_();
        ++frames_;
    }
    B_d::mut_phase() = {battle::Record{}, battle::Record{}};
    B_d::set_now_phase(2);
}

HeadlessBattle::~HeadlessBattle() {
    ability_.reset();
    if (effect_) effect_->remove_from_parent(true);
    effect_.reset();
    B_d::dispose_board();
    B_d::mut_stock().clear();
    B_d::set_next_function(nullptr);
}

void HeadlessBattle::after_use_ability() {
    if (auto next = B_d::next_function()) {
        B_d::set_next_function(nullptr);
        next();
        return;
    }
    ++idle_;
}

void HeadlessBattle::effect_select(const SelectArray&, const battle::ArgsPtr&, bool) {
    pending_ = Pending::target;
}
void HeadlessBattle::card_select() {
    pending_ = Pending::card;
}
void HeadlessBattle::ai_select() {
    pending_ = Pending::target;
}

void HeadlessBattle::use_card_2(bool) {
    if (!B_d::temp.empty()) B_d::temp.erase(B_d::temp.begin());
}

bool HeadlessBattle::settle(int max_frames) {
    const int start = idle_;
    for (int i = 0; i < max_frames && idle_ == start && !B_d::end(); ++i) {
        if (pending_ != Pending::none) {
            if (pending_ == Pending::card && !B_d::stock().empty()) {
                const auto& front = B_d::stock().front();
                set_arg(front.args, 2, front.seat);
                set_arg(front.args, 3, -1);
            }
            pending_ = Pending::none;
            ability_->next_play();
            continue;
        }
        frame_();
        ++frames_;
    }
    return idle_ != start && !B_d::end();
}

bool HeadlessBattle::act(const std::function<void()>& call) {
    const int start = idle_;
    call();
    if (idle_ != start) return !B_d::end();
    return settle();
}

void HeadlessBattle::log(battle::Record record) {
    B_d::mut_phase().push_back(std::move(record));
    B_d::set_now_phase(int(B_d::phase().size()));
}

void HeadlessBattle::begin_turn() {
    if (first_turn_) {
        first_turn_ = false;
    } else {
        const int ended = B_d::turn_owner();
        if (B_d::add_turn(ended) > 0)
            B_d::set_add_turn(ended, B_d::add_turn(ended) - 1);
        else
            B_d::set_now_turn(B_d::now_turn() + 1);
    }
    const int owner = B_d::turn_owner();
    B_d::turn_start_mana_change(owner);
    B_d::set_gem_used_time(owner, 0);
    for (auto& d : B_d::mut_destroyed_monster()) d.age -= 1;
    for (auto& p : B_d::mut_play_card_num()) p.age -= 1;
}

void HeadlessBattle::summons(int seat) {
    while (!B_d::end()) {
        const auto& hand = B_d::hand_A[std::size_t(seat)];
        int cell = -1;
        for (int c = 0; c < 3 && cell < 0; ++c)
            if (!B_d::piece_at(seat, c)) cell = c;
        if (cell < 0) return;
        battle::CardPtr pick;
        for (const auto& card : hand)
            if (card && card->type == "monster" && card->cost <= B_d::check_mana(seat) &&
                card->soul <= B_d::soul_now(seat)) {
                pick = card;
                break;
            }
        if (!pick) return;
        log(battle::summon_record(seat, pick->total_card_number, cell));
        B_d::use_mana(seat, pick->cost);
        B_d::set_soul_now(seat, B_d::soul_now(seat) - pick->soul);
        B_d::set_now_card_cost(pick->cost);
        auto& h = B_d::hand_A[std::size_t(seat)];
        h.erase(std::find(h.begin(), h.end(), pick));
        pick->remove_from_parent(true);
        const int number = pick->card_number;
        B_d::set_next_function([this, seat, number, cell] {
            ability_->play(6, seat, false, make_args({number, cell, 0, 0}));
        });
        if (!act([&] { ability_->status_check(); })) return;
    }
}

void HeadlessBattle::use_force(int seat) {
    // The jewel's level-0 Force once a turn, on the first place it offers, when the mana allows.
    const int id = 500 + 10 * B_d::gem(seat);
    const int cost = 2;
    if (B_d::gem_used_time(seat) != 0 || B_d::check_mana(seat) < cost) return;
    const auto answer = ability_->play(id, seat, true);
    if (answer.check == 2) return;
    int ts = -1, tp = -1;
    for (int i = 0; i < 2 && ts < 0; ++i)
        for (int p = 0; p < 4 && ts < 0; ++p)
            if (answer.select_array.places[std::size_t(i)][std::size_t(p)]) {
                ts = i;
                tp = p;
            }
    if (answer.check == 1 && ts < 0) return;
    B_d::set_gem_used_time(seat, 1);
    B_d::use_mana(seat, cost);
    log(battle::force_record(seat, answer.check == 0 ? 0 : 3, ts, tp));
    act([&] { ability_->play(id, seat, false, make_args({seat, answer.check == 0 ? 0 : 3, ts, tp}), 0); });
}

void HeadlessBattle::step_aside(int seat) {
    // A monster that has stood a turn in cell 0 takes the middle cell when it is free.
    auto m = monster_at(seat, 0);
    if (!m || B_d::piece_at(seat, 1) || m->turn_count == 0 || m->action_count != 0) return;
    m->action_count += 1;
    log(battle::move_record(seat, 0, 1));
    act([&] { ability_->play(3, seat, false, make_args({seat, 0, seat, 1})); });
}

void HeadlessBattle::attacks(int seat) {
    for (int cell = 0; cell < 3 && !B_d::end(); ++cell) {
        auto m = monster_at(seat, cell);
        if (!m || m->action_count != 0 || m->attack <= 0 || m->has_skill(5)) continue;
        if (m->turn_count == 0 && !m->has_skill(1)) continue;
        const int facing = 2 - cell;
        const int target = B_d::piece_at(1 - seat, facing) ? facing : battle::k_hero_place;
        m->action_count += 1;
        log(battle::attack_record(seat, cell, target));
        if (!act([&] { ability_->play(4, seat, false, make_args({seat, cell, 1 - seat, target})); })) return;
    }
}

void HeadlessBattle::end_turn(int seat) {
    log(battle::turn_end_record());
    if (!act([&] { ability_->turn_end(); })) return;
    while (!B_d::end() && int(B_d::hand_A[std::size_t(seat)].size()) > B_d::hand_limit(seat)) {
        Ability::push(record(8, seat, make_args({seat, 1, 1, 1})));
        if (!act([&] { ability_->next_play(); })) return;
    }
    act([&] { ability_->turn_end_2(); });
}

bool HeadlessBattle::play_turn() {
    if (B_d::end()) return false;
    begin_turn();
    const int seat = B_d::turn_owner();
    if (!act([&] { ability_->turn_start(); })) return false;
    summons(seat);
    if (!B_d::end()) use_force(seat);
    if (!B_d::end()) step_aside(seat);
    if (!B_d::end()) attacks(seat);
    if (!B_d::end()) end_turn(seat);
    ++turns_;
    return !B_d::end();
}

}  // namespace engine
