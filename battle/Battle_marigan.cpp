// The mulligan: both first hands, the local exchanges, and the agreement by which every client
// brings both hands, the card instance ids and both decks to one state before the first turn.
// The peer's exchanges are known only by the card numbers it returned, so the agreement derives
// its hand from the first hand and the top of its deck as this client dealt them.
#include "battle/Battle.hpp"

#include "app/S_d.hpp"
#include "battle/Field_sprite.hpp"
#include "battle/Gem_sprite.hpp"
#include "battle/board.hpp"
#include "battle/flow_helpers.hpp"
#include "battle/motion.hpp"
#include "kit/Card.hpp"
#include "kit/while_alive.hpp"

#include <algorithm>
#include <numbers>

namespace battle {

using app::S_d;

void Battle::renumber_hand(int seat, int n) {
    auto& hand = B_d::hand_A[std::size_t(seat)];
    const int first = std::min<int>(n, int(hand.size()));
    std::vector<std::pair<int, int>> order;  // card number, hand index: ascending number, copies in hand order
    for (int i = 0; i < first; ++i)
        if (hand[std::size_t(i)]) order.emplace_back(hand[std::size_t(i)]->card_number, i);
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [number, index] : order) {
        hand[std::size_t(index)]->total_card_number = B_d::total_card_number();
        B_d::set_total_card_number(B_d::total_card_number() + 1);
    }
}

// The other seat's first n cards after its exchanges: its first hand, then the top k cards of
// the deck it drew them from, less the first occurrence of each returned card number.
IntList Battle::derive_hand(const IntList& first_hand, const IntList& deck_top, const IntList& returned, int n) {
    IntList l = first_hand;
    l.insert(l.end(), deck_top.begin(), deck_top.end());
    for (int c : returned)
        if (auto it = std::find(l.begin(), l.end(), c); it != l.end()) l.erase(it);
    l.resize(std::min<std::size_t>(l.size(), std::size_t(std::max(0, n))));
    return l;
}

namespace {

const IntList* list_of(int seat) {
    const auto& log = B_d::phase();
    if (log.size() <= std::size_t(seat) || !log[std::size_t(seat)]) return nullptr;
    return &*log[std::size_t(seat)];
}

}  // namespace

bool Battle::marigan_list_ok(int seat, const IntList& list, std::string* why) {
    auto fail = [why](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    if (!valid_seat(seat)) return fail("seat out of range");
    const int allowed = B_d::marigan_enable()[std::size_t(seat == B_d::turn_owner() ? 0 : 1)];
    if (list.size() > std::size_t(allowed)) return fail("more than " + std::to_string(allowed) + " exchanges");
    // The live local list was made here, card by card; a replay's stored lists were not.
    if (seat == B_d::player() && !S_d::replay()) return true;
    // Each returned card was in the seat's hand at its exchange: the first hand, then the deck's
    // top cards in the order they came in (a card that came in may be returned again).
    const int n = B_d::first_hand(seat);
    IntList held;
    const auto& hand = B_d::hand_A[std::size_t(seat)];
    for (int i = 0; i < n && std::size_t(i) < hand.size(); ++i)
        if (hand[std::size_t(i)]) held.push_back(hand[std::size_t(i)]->card_number);
    const IntList& deck = B_d::deck(seat);
    for (std::size_t j = 0; j < list.size(); ++j) {
        auto it = std::find(held.begin(), held.end(), list[j]);
        if (it == held.end()) return fail("card " + std::to_string(list[j]) + " could not have been returned");
        if (j >= deck.size()) return fail("the deck ran out at exchange " + std::to_string(j + 1));
        held.erase(it);
        held.push_back(deck[j]);
    }
    return true;
}

void Battle::marigan_decide_2() {
    if (B_d::end()) {
        flow::trace("marigan_decide_2 after the battle's end");
        return;
    }
    marigan_hook_.stop();
    B_d::message_change(prompt::clear);
    B_d::set_total_card_number(1);
    for (int seat = 0; seat < 2; ++seat) {
        const int n = B_d::first_hand(seat);
        if (seat != B_d::player()) {
            IntList returned;
            if (const IntList* list = list_of(seat)) {
                std::string why;
                if (marigan_list_ok(seat, *list, &why)) {
                    returned = *list;
                } else if (flow::online()) {
                    // The peer's hand can no longer be known: playing on would run a board the
                    // peer does not have.
                    broken_peer("mulligan list (" + why + ")", true);
                    return;
                } else {
                    flow::trace("mulligan list of seat " + std::to_string(seat) + " refused (" + why +
                                "), the first hand stays");
                }
            }
            auto& hand = B_d::hand_A[std::size_t(seat)];
            IntList first;
            for (int i = 0; i < n && std::size_t(i) < hand.size(); ++i)
                first.push_back(hand[std::size_t(i)] ? hand[std::size_t(i)]->card_number : 0);
            const auto& deck = B_d::deck(seat);
            const IntList top(deck.begin(), deck.begin() + long(std::min(deck.size(), returned.size())));
            const IntList now = derive_hand(first, top, returned, n);
            for (std::size_t i = 0; i < now.size() && i < hand.size(); ++i)
                if (hand[i] && hand[i]->card_number != now[i]) hand[i]->change_card(now[i]);
        }
        renumber_hand(seat, n);
    }
    deck_make(true);
    B_d::deck_rest_change();
    start_each_frame();
    attach_turn_end_handler();
    attach_deck_handler();
    const int local = B_d::player();
    for (const auto& card : B_d::hand_A[std::size_t(local)])
        if (card) listen_card(card, true, true);
    attach_action_handler(B_d::gem_A[std::size_t(local)]);
    attach_action_handler(B_d::piece_at(local, k_hero_place));
    start_turn(true);
}

void Battle::marigan_draw_card() {
    if (S_d::tutorial() && tutorial_number == 0) {
        // The script's first steps are read before any card is dealt; the stamp opener is its next button.
        tutorial_move();
        return;
    }
    attach_emotion_handler();
    S_d::set_exe(true);
    B_d::set_marigan_rest(0);
    for (int seat = 0; seat < 2; ++seat) ability->cards_from_deck(seat, B_d::first_hand(seat), true);
    B_d::message_change(B_d::player() == 0 ? prompt::you_first : prompt::opponent_first);
    wait(1.5, [this] {
        if (!B_d::end()) marigan_draw_card_2();
    });
}

void Battle::marigan_draw_card_2() {
    const int local = B_d::player();
    if (S_d::tutorial()) {
        if (tutorial_number == 5) {
            for (const auto& card : B_d::hand_A[std::size_t(local)]) marigan_listen(card);
            S_d::set_exe(false);
            tutorial_move();
        } else if (tutorial_number == 7) {
            B_d::turn_selectable_start();
            attach_marigan_decide_handler();
        }
        return;
    }
    for (const auto& card : B_d::hand_A[std::size_t(local)]) marigan_listen(card);
    marigan_selectable();
    B_d::turn_selectable_start();
    if (flow::online()) B_d::time_on();
    B_d::message_change(prompt::choose_to_change);
    // Exchanges are granted by order of play: the mulligan runs before the first turn, owned by seat 0.
    B_d::set_marigan_rest(B_d::marigan_enable()[std::size_t(local == B_d::turn_owner() ? 0 : 1)]);
    B_d::marigan_message(B_d::marigan_rest());
    S_d::set_exe(false);
    attach_marigan_decide_handler();
    marigan_frame_start();
}

void Battle::marigan_frame_start() {
    // A second request keeps the running hook: the handler must not run twice a frame.
    marigan_hook_.start(kit::while_alive(alive_, [this] { marigan_each_frame(); }));
}

void Battle::marigan_each_frame() {
    // Unlike the turn's, the mulligan's counter does not drift back while both are connected.
    if (disconnect_step(false)) return;
    B_d::set_emotion_time(B_d::emotion_time() - 1);
    if (B_d::emotion_time() == 0) B_d::emotion_start();
    if (!flow::online() || S_d::tutorial() || S_d::exe()) return;
    if (B_d::rest_time() > 0) {
        if (B_d::rest_time() % 50 == 0) B_d::set_rest_time_change(true);
        B_d::set_rest_time(B_d::rest_time() - (B_d::active() ? 1 : 5));
        B_d::time_change();
        return;
    }
    marigan_decide();
}

void Battle::marigan_change(int id) {
    const int seat = B_d::player();
    const int index = B_d::detect_hand_card(id, seat);
    auto& deck = B_d::mut_deck()[std::size_t(seat)];
    if (index < 0 || deck.empty()) {
        flow::trace("marigan_change: card " + std::to_string(id) + " cannot be exchanged");
        S_d::set_exe(false);
        return;
    }
    S_d::set_exe(true);
    auto& hand = B_d::hand_A[std::size_t(seat)];
    CardPtr old = hand[std::size_t(index)];
    hand.erase(hand.begin() + index);
    old->remove_touch_listeners();
    std::erase_if(marigan_touch_ids_, [&](const auto& entry) { return entry.first.lock() == old; });
    B_d::used_A.push_back(old);
    if (auto layer = board::layer("used")) layer->add_child(old);
    B_d::mut_marigan_cards().push_back(old->card_number);
    B_d::set_marigan_rest(B_d::marigan_rest() - 1);
    const auto& at = B_d::deck_place_A[std::size_t(seat)];
    stop_tweens(old.get());
    old->add_spin();
    tween(old, 0.5)->scale_to(0.4).animate("skewY", std::numbers::pi);
    tween(old, 1)->move_to(at[0], at[1]);
    wait(0.6, [] { S_d::set_sound_stock("card_sureru_dai"); });
    // The returned card does not go back into the deck: the agreement rebuilds the decks.
    auto card = deck_top_card(seat);
    B_d::used_A.push_back(card);
    wait(1, [this, old, card] {
        if (!B_d::end()) marigan_change_2(old, card);
    });
}

CardPtr Battle::deck_top_card(int seat) {
    auto& deck = B_d::mut_deck()[std::size_t(seat & 1)];
    if (deck.empty()) return nullptr;
    auto card = std::make_shared<kit::Card>(deck.front(), 1, true, seat);
    deck.erase(deck.begin());
    card->total_card_number = B_d::total_card_number();
    B_d::set_total_card_number(B_d::total_card_number() + 1);
    const auto& at = B_d::deck_place_A[std::size_t(seat & 1)];
    card->set_position(at[0], at[1]);
    card->set_scale(0.4);
    return card;
}

void Battle::marigan_change_2(const CardPtr& old, const CardPtr& card) {
    old->remove_spin();
    old->remove_from_parent();
    std::erase(B_d::used_A, old);
    std::erase(B_d::used_A, card);
    const int local = B_d::player();
    B_d::hand_A[std::size_t(local)].push_back(card);
    if (auto layer = board::layer("hand")) layer->add_child(card);
    S_d::set_sound_stock("card_sureru");
    // Toward the middle of the fan; the layout a second later puts it in its place.
    card->add_spin();
    tween(card, 0.8)->move_to(240, B_d::hand_place_A[std::size_t(local)][0] - 1000).animate("skewY", 0);
    tween(card, 0.5)->scale_to(0.7).delay(0.3);
    wait(1, [this, card] {
        card->remove_spin();
        if (B_d::end()) return;
        if (B_d::marigan_rest() <= 0) {
            ability->make_hand(B_d::player());
            marigan_decide();
            return;
        }
        // The layout gives every card, the new one too, its zoom and drag again.
        marigan_lay_out();
        B_d::message_change(prompt::choose_to_change);
        S_d::set_exe(false);
        marigan_selectable();
        B_d::turn_selectable_start();
    });
}

void Battle::marigan_decide() {
    if (B_d::end()) return;
    if (B_d::now_phase() >= 2) {
        flow::trace("marigan_decide: the mulligan is decided already");
        return;
    }
    if (S_d::tutorial()) --tutorial_number;
    B_d::marigan_message(-1);
    B_d::message_change(prompt::clear);
    B_d::make_switch(false);
    B_d::turn_selectable_end();
    B_d::time_off();
    remove_selectable();
    S_d::set_exe(true);
    marigan_unlisten();
    detach_marigan_decide_handler();
    const int local = B_d::player();
    if (B_d::pick() != 0) {
        // A card held when the limit ran out would stay where the finger left it.
        B_d::set_pick(0);
        B_d::set_pick_player(-1);
        ability->make_hand(local);
    }
    auto& log = B_d::mut_phase();
    if (S_d::ai()) {
        log.resize(std::max<std::size_t>(log.size(), 2));
        log[std::size_t(local)] = B_d::marigan_cards();
        log[std::size_t(1 - local)] = IntList{};
        marigan_decide_2();
        B_d::set_now_phase(B_d::now_phase() + 2);
        return;
    }
    if (log.empty()) {
        if (local == 0)
            log.push_back(B_d::marigan_cards());
        else
            log = {std::nullopt, B_d::marigan_cards()};
        B_d::message_change(prompt::opponent_changing);
    } else {
        log.resize(std::max<std::size_t>(log.size(), 2));
        B_d::set_wait_marigan_ok(true);
        log[std::size_t(local)] = B_d::marigan_cards();
    }
    B_d::set_now_phase(B_d::now_phase() + 2);
    if (!B_d::net_disconnect() && !B_d::net_disconnect_enemy()) {
        send_marigan_list();
        if (B_d::wait_marigan_ok()) marigan_decide_2();
    } else if (B_d::net_disconnect_enemy()) {
        B_d::disconnect(true);
    }
}

void Battle::send_marigan_list() {
    // The list goes as a list only while the log stands at the exchange; past it, the peer is sent the log.
    if (B_d::now_phase() == 2)
        title.send_marigan(B_d::marigan_cards());
    else
        title.send_records(B_d::phase(), B_d::phase().size());
}

bool Battle::marigan_peer_list(const IntList& list) {
    const int peer = 1 - B_d::player();
    auto& log = B_d::mut_phase();
    if (log.empty()) {
        if (B_d::player() == 0)
            log = {std::nullopt, list};
        else
            log = {list};
        return true;
    }
    log.resize(std::max<std::size_t>(log.size(), 2));
    if (log[std::size_t(peer)]) {
        flow::trace("a second mulligan list from the peer dropped");
        return false;
    }
    log[std::size_t(peer)] = list;
    if (!B_d::surrender_enable()) marigan_decide_2();
    return true;
}

void Battle::reconnect_marigan_execute() {
    if (B_d::now_phase() == 2) send_marigan_list();
    if (B_d::wait_marigan_ok() && !B_d::surrender_enable()) marigan_decide_2();
}

}  // namespace battle
