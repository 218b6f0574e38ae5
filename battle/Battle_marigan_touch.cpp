// The mulligan's gestures: a local hand card dragged above the hand line is sent back for the
// deck's top card, one released below it only changes the hand's order; and the decide button,
// which is the turn-end button wearing its mulligan face (the next button in a replay).
#include "battle/Battle.hpp"

#include "app/S_d.hpp"
#include "battle/board.hpp"
#include "battle/flow_helpers.hpp"
#include "battle/hand_drag.hpp"
#include "kit/Card.hpp"
#include "kit/while_alive.hpp"
#include "platform/touch.hpp"

#include <cstdint>

namespace battle {

using app::S_d;

namespace {

constexpr std::uint32_t k_selectable_green = 0x00FF00;

}  // namespace

void Battle::marigan_selectable() {
    for (const auto& card : B_d::hand_A[std::size_t(B_d::player())])
        if (card) card->start(k_selectable_green);
}

void Battle::marigan_listen(const CardPtr& card) {
    if (!card) return;
    std::erase_if(marigan_touch_ids_, [&](const auto& entry) {
        auto held = entry.first.lock();
        if (held == card) card->remove_touch_listener(entry.second);
        return !held || held == card;
    });
    listen_card(card, true, false);
    const int id = card->add_touch_listener(
        kit::while_alive(alive_, [this, weak = std::weak_ptr<kit::Card>(card)](platform::TouchEvent& e) {
            if (auto c = weak.lock()) marigan_hand_touch(c, e);
        }));
    marigan_touch_ids_.emplace_back(card, id);
}

void Battle::marigan_unlisten() {
    for (const auto& [weak, id] : marigan_touch_ids_)
        if (auto card = weak.lock()) card->remove_touch_listener(id);
    marigan_touch_ids_.clear();
}

void Battle::marigan_lay_out() {
    const int local = B_d::player();
    ability->make_hand(local);
    if (B_d::now_phase() != 0) return;
    for (const auto& card : B_d::hand_A[std::size_t(local)]) marigan_listen(card);
}

void Battle::marigan_hand_touch(const CardPtr& card, platform::TouchEvent& e) {
    if (!card || S_d::exe()) return;
    const int seat = card->player;
    if (e.phase == platform::TouchPhase::began) {
        flow::sound("card");
        B_d::set_pick(card->total_card_number);
        B_d::set_pick_player(seat);
        remove_selectable();
        marigan_lay_out();
        hand_drag::lift(card, e.global.x, e.global.y);
        return;
    }
    if (B_d::pick() == 0 || B_d::pick() != card->total_card_number) return;

    if (e.phase == platform::TouchPhase::moved) {
        const bool in_hand = hand_drag::follow(card, e);
        if (S_d::tutorial()) return;
        if (in_hand && B_d::now_message == prompt::change_this) {
            B_d::message_change(prompt::choose_to_change);
            card->end();
        } else if (!in_hand && B_d::now_message == prompt::choose_to_change) {
            B_d::message_change(prompt::change_this);
            card->start_use();
        }
        return;
    }

    const int id = B_d::pick();
    if (card->y() < hand_drag::k_hand_line && !S_d::tutorial()) {
        remove_selectable();
        S_d::set_exe(true);
        const auto returned = B_d::marigan_cards().size();
        marigan_change(id);
        if (B_d::marigan_cards().size() > returned) {
            B_d::marigan_message(B_d::marigan_rest() > 0 ? B_d::marigan_rest() : -1);
            B_d::message_change(prompt::clear);
            B_d::set_pick(0);
            B_d::set_pick_player(-1);
            return;
        }
        // The exchange was refused (traced there): the card goes back like a reorder.
    }
    auto& hand = B_d::hand_A[std::size_t(seat)];
    if (hand.size() > 1) hand_replace(hand_drag::reorder_place(card, seat), seat);
    B_d::set_pick(0);
    B_d::set_pick_player(-1);
    if (!S_d::tutorial() && !S_d::exe()) {
        // A release exactly on the line comes back from "change that card?".
        if (B_d::now_message == prompt::change_this) B_d::message_change(prompt::choose_to_change);
        remove_selectable();
        marigan_selectable();
        B_d::turn_selectable_start();
    }
    marigan_lay_out();
}

void Battle::marigan_end_touch(platform::TouchEvent& e) {
    if (e.phase != platform::TouchPhase::ended || S_d::exe() || B_d::end()) return;
    if (!turn_end_area_hit(int(e.global.x), int(e.global.y))) return;
    B_d::turn_end_switch();
    if (S_d::replay())
        marigan_draw_card_replay_2();
    else
        marigan_decide();
}

// The handler sits on the button itself, below the layer that carries the turn-end handler: a
// touch reaches it first, so in a replay the turn-end handler sees the lock this one has set.
void Battle::attach_marigan_decide_handler() {
    detach_marigan_decide_handler();
    auto button = board::mesh("turn_end");
    if (!button) {
        flow::trace("the decide button is missing");
        return;
    }
    marigan_button_ = button;
    marigan_button_id_ =
        button->add_touch_listener(kit::while_alive(alive_, [this](platform::TouchEvent& e) { marigan_end_touch(e); }));
}

void Battle::detach_marigan_decide_handler() {
    if (auto button = marigan_button_.lock()) button->remove_touch_listener(marigan_button_id_);
    marigan_button_.reset();
    marigan_button_id_ = 0;
}

}  // namespace battle
