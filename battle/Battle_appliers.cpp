// The action appliers: each pays what its action costs, keeps the counters the rules read, plays
// the scene's part of it and calls the engine at a fixed point with a fixed argument list, so
// every client that runs the same record changes the battle state alike.
#include "battle/Battle.hpp"

#include "app/S_d.hpp"
#include "battle/Gem_sprite.hpp"
#include "battle/Monster_sprite.hpp"
#include "battle/board.hpp"
#include "battle/flow_helpers.hpp"
#include "battle/motion.hpp"
#include "kit/Card.hpp"
#include "platform/touch.hpp"

#include <algorithm>

namespace battle {

using app::S_d;

namespace {

constexpr int k_force_discount = 53;

void remove_one_discount(int seat) {
    auto hero = B_d::piece_at(seat, k_hero_place);
    if (!hero) return;
    auto& skills = hero->default_skill;
    if (auto it = std::find(skills.begin(), skills.end(), k_force_discount); it != skills.end()) skills.erase(it);
}

// Takes the card out of the hand into the in-flight slot, on the layer of cards in use.
CardPtr take_from_hand(int seat, int id, bool on_top) {
    const int index = B_d::detect_hand_card(id, seat);
    if (index < 0) return nullptr;
    auto& hand = B_d::hand_A[std::size_t(seat)];
    CardPtr card = hand[std::size_t(index)];
    hand.erase(hand.begin() + index);
    B_d::temp.insert(B_d::temp.begin(), card);
    card->remove_touch_listeners();
    if (auto layer = board::layer("now_using")) {
        if (on_top)
            layer->add_child(card);
        else
            layer->add_child_at(card, 0);
    }
    stop_tweens(card.get());
    return card;
}

}  // namespace

void Battle::set_field(int seat, int id, int cell) {
    auto card = B_d::hand_card(id, seat);
    if (!card) {
        flow::trace("set_field: card " + std::to_string(id) + " is not in hand");
        return;
    }
    n_A = {seat, id, cell};
    B_d::use_mana(seat, card->cost);
    B_d::set_soul_now(seat, std::max(0, B_d::soul_now(seat) - card->soul));
    B_d::set_now_card_cost(card->cost);
    B_d::set_next_function([this] { set_field_2(); });
    if (ability) ability->status_check();
}

void Battle::set_field_2() {
    B_d::set_next_function(nullptr);
    const int seat = n_A.at(0), id = n_A.at(1), cell = n_A.at(2);
    auto card = take_from_hand(seat, id, false);
    if (!card) {
        flow::trace("set_field: card " + std::to_string(id) + " left the hand");
        return;
    }
    const int number = card->card_number;
    B_d::using_voice(seat, number);
    wait(0.7, [] { flow::sound("use"); });
    const bool replay = S_d::replay();
    if (B_d::available(seat)) tween(card, 0.1)->scale_to(0.5).animate("skewX", 0).animate("skewY", 0);
    if (seat != B_d::player() && !replay) {
        if (ability) ability->make_hand(seat);
        card->add_spin();
        tween(card, 0.6)->move_to(card->x(), card->y() + 120).animate("skewY", 0);
    } else {
        const double dy = seat == B_d::player() ? -20 : 20;
        const auto& place = B_d::field_card_place_A[std::size_t(seat)][std::size_t(cell)];
        tween(card, 1)->move_to(card->x(), card->y() + dy).animate("rotation", place.rotation);
    }
    wait(1, [this] { use_card(); });
    wait(1.3, [this, card, seat, number, cell] {
        card->remove_spin();
        if (ability) ability->play(6, seat, make_args({number, cell, 0, 0}));
    });
}

void Battle::use_spell(int id, int seat, int place) {
    const int owner = B_d::turn_owner();
    auto card = B_d::hand_card(id, owner);
    if (!card) {
        flow::trace("use_spell: card " + std::to_string(id) + " is not in hand");
        return;
    }
    n_A = {owner, id, seat, place};
    B_d::use_mana(owner, card->cost);
    B_d::set_soul_now(owner, std::max(0, B_d::soul_now(owner) - card->soul));
    B_d::set_now_card_cost(card->cost);
    B_d::set_next_function([this] { use_spell_2(); });
    if (ability) ability->status_check();
}

void Battle::use_spell_2() {
    B_d::set_next_function(nullptr);
    const int owner = n_A.at(0), id = n_A.at(1), seat = n_A.at(2), place = n_A.at(3);
    auto card = take_from_hand(owner, id, true);
    if (!card) {
        flow::trace("use_spell: card " + std::to_string(id) + " left the hand");
        return;
    }
    const int number = card->card_number;
    B_d::using_voice(owner, number);
    wait(0.8, [] { flow::sound("use"); });
    if (B_d::available(owner)) tween(card, 0.1)->scale_to(0.5).animate("skewX", 0).animate("skewY", 0);
    if (owner != B_d::player() && !S_d::replay()) {
        if (ability) ability->make_hand(owner);
        card->add_spin();
        tween(card, 0.6)->move_to(card->x(), card->y() + 120).animate("skewY", 0);
    } else {
        tween(card, 1)->move_to(card->x(), card->y() + (owner == B_d::player() ? -20 : 20));
    }
    wait(1, [this] { use_card(); });
    wait(1.5, [this, card, owner, number, seat, place] {
        card->remove_spin();
        if (ability) ability->play(6, owner, make_args({number, 0, seat, place}));
    });
}

void Battle::move_field(int seat, int from, int to) {
    if (auto* m = dynamic_cast<Monster_sprite*>(B_d::piece_at(seat, from).get())) ++m->action_count;
    if (ability) ability->play(3, seat, make_args({seat, from, seat, to}));
}

void Battle::attack(int seat, int from, int target) {
    if (from != k_hero_place)
        if (auto* m = dynamic_cast<Monster_sprite*>(B_d::piece_at(seat, from).get())) ++m->action_count;
    if (ability) ability->play(4, seat, make_args({seat, from, seat, target}));
}

void Battle::gem_power(int seat, int a, int target_seat, int target_place) {
    B_d::set_gem_used_time(seat, B_d::gem_used_time(seat) + 1);
    if (B_d::gem_used_time(seat) >= B_d::gem_use_max(seat)) {
        B_d::set_gem_available(seat, false);
        B_d::gem_to_dark(seat);
    }
    remove_one_discount(seat);
    B_d::use_mana(seat, B_d::gem_cost(seat));
    if (ability) {
        const auto& at = B_d::gem_place_A[std::size_t(seat)];
        ability->make_effect("gem_power", at[0], at[1], 2, false);
    }
    n_A = {seat, a, target_seat, target_place};
    B_d::set_next_function([this] { gem_power_2(); });
    if (ability) ability->status_check();
}

void Battle::gem_power_2() {
    B_d::set_next_function(nullptr);
    const IntList args = n_A;
    B_d::using_voice(args.at(0), -1);
    wait(0.8, [this, args] {
        if (!ability) return;
        ability->gem_use();
        ability->play(force_ability(args[0]), args[0], make_args({args[0], args[1], args[2], args[3]}));
    });
}

void Battle::gem_awaking(int seat) {
    B_d::set_gem_level(seat, B_d::gem_level(seat) + 1);
    B_d::use_mana(seat, B_d::gem_cost(seat));
    remove_one_discount(seat);
    B_d::change_mana();
    B_d::set_soul_now(seat, std::max(0, B_d::soul_now(seat) - 2));
    B_d::set_awake(true);
    if (ability) {
        const auto& at = B_d::gem_place_A[std::size_t(seat)];
        ability->make_effect("buff", at[0], at[1]);
    }
    if (auto gem = B_d::gem_A[std::size_t(seat)]) gem->awake();
    n_A = {seat};
    B_d::set_next_function([this] {
        B_d::set_next_function(nullptr);
        B_d::using_voice(n_A.empty() ? 0 : n_A[0], -2);
        wait(1.2, [this] {
            if (ability) ability->next_play();
        });
    });
    if (ability) ability->status_check();
}

void Battle::card_select() {
    B_d::set_selecting_exe(true);
    B_d::message_change(B_d::selecting_type() == 0 ? 4 : 43);
    card_selectable();
}

void Battle::card_selected(int seat, int id) {
    auto& stock = B_d::mut_stock();
    if (stock.empty() || !stock.front().args || stock.front().args->size() < 4) {
        flow::trace("card_selected with no hand choice waiting");
        return;
    }
    (*stock.front().args)[2] = seat;
    (*stock.front().args)[3] = id;
    B_d::message_change(-1);
    if (ability) ability->next_play();
}

void Battle::effect_select(const TargetArray& candidates, const ArgsPtr& args, bool lane) {
    e_A = {};
    for (int s = 0; s < 2; ++s)
        for (int p = 0; p < 4; ++p)
            e_A[std::size_t(s)][std::size_t(p)] = candidates.places[std::size_t(s)][std::size_t(p)];
    if (lane) {
        bool any = false;
        for (const auto& row : e_A)
            for (bool f : row) any = any || f;
        if (!any)
            for (auto& row : e_A) row[0] = row[1] = row[2] = true;
        for (auto& row : e_A) row[3] = row[4] = row[5] = false;
    }
    // Row 2 tells a lane choice from a place choice.
    e_A_flag = lane;
    lane_choice_ = lane;
    if (auto layer = board::layer("selectable")) {
        layer->remove_touch_listeners();
        layer->add_touch_listener([alive = std::weak_ptr<bool>(alive_), this](platform::TouchEvent& e) {
            auto a = alive.lock();
            if (a && *a) effect_touch(e);
        });
    }
    if (auto pieces = board::layer("field")) pieces->set_touchable(false);
    std::optional<std::array<int, 2>> actor;
    if (args && args->size() >= 2 && (*args)[0] && (*args)[1]) actor = std::array{int(*(*args)[0]), int(*(*args)[1])};
    effect_selectable(actor, lane);
    B_d::message_change(14);
    selection = {-1, -1};
    B_d::set_effect_exe(true);
}

void Battle::effect_selected(int seat, int place) {
    auto& stock = B_d::mut_stock();
    if (seat != -1) {
        if (stock.empty() || !stock.front().args || stock.front().args->size() < 4) {
            flow::trace("effect_selected with no target choice waiting");
        } else {
            (*stock.front().args)[2] = seat;
            (*stock.front().args)[3] = place;
        }
    }
    selection = {-1, -1};
    B_d::message_change(-1);
    if (ability) ability->next_play();
}

void Battle::use_card() {
    B_d::card_use();
    wait(0.4, [this] { use_card_2(false); });
}

void Battle::use_card_2(bool add) {
    if (B_d::temp.empty() || !B_d::temp[0]) return;
    auto card = B_d::temp[0];
    if (card->player != B_d::player() || add) {
        card->used = true;
        listen_card(card, true, false);
        B_d::card_used();
        return;
    }
    card->remove_from_parent();
    card->dispose();
    B_d::temp.erase(B_d::temp.begin());
}

}  // namespace battle
