// Cards leaving and entering the decks: drawing (with the deck-out rule), milling, dealing the
// opening hands and returning cards and pieces to a deck.
#include "engine/Ability.hpp"
#include "engine/board_access.hpp"
#include "engine/random_draw.hpp"

#include "app/S_d.hpp"
#include "battle/motion.hpp"
#include "kit/Card.hpp"

#include <algorithm>
#include <numbers>

namespace engine {

using battle::B_d;
using battle::make_args;
using battle::tween;

namespace {

constexpr double k_pi = std::numbers::pi;

// Ends a drawn card's time in temp, where it is held while it is in neither the deck nor the hand.
void take_from_temp(const battle::CardPtr& card) {
    auto& t = B_d::temp;
    t.erase(std::remove(t.begin(), t.end(), card), t.end());
}

}  // namespace

// Swaps each position with one drawn from the whole deck, so a deck of 30 makes 30 calls to
// rule_draw. An empty deck makes none.
void Ability::shuffle(int seat) {
    if (!battle::valid_seat(seat)) return;
    auto& deck = B_d::mut_deck()[std::size_t(seat)];
    const int n = int(deck.size());
    for (int i = 0; i < n; ++i) {
        const int j = rule_draw(n);
        std::swap(deck[std::size_t(i)], deck[std::size_t(j)]);
    }
}

void Ability::deck_out_loss(int seat) {
    if (replay_ending()) return;
    finish(seat);
}

// Draws one card per step and queues itself for the rest. With count 3, one card in the deck and
// two in the hand, the first step draws that card, and the other two draws each cost a random
// discard, leaving one card. If the hand is also empty when a draw fails, the seat loses and the
// queue is not continued from here.
void Ability::draw_card(int seat, int count) {
    if (!battle::valid_seat(seat)) {
        next_play();
        return;
    }
    const int owner = B_d::turn_owner();
    auto& deck = B_d::mut_deck()[std::size_t(seat)];
    if (deck.empty()) {
        if (!B_d::hand_A[std::size_t(seat)].empty()) {
            // Every card that cannot be drawn costs a random hand card instead.
            if (count >= 2) push(record(step::draw, seat, make_args({seat, count - 1, 0, -1}), 0));
            // Pushed after the remaining draw, so the discard resolves before the next draw tests
            // the hand again. The -1 in slot 3 asks for a random card.
            push(record(step::discard, seat, make_args({seat, 0, 0, -1}), 0));
            B_d::board_message(banner::deck_out_penalty, owner);
            next_play();
        } else {
            deck_out_loss(seat);
        }
        return;
    }

    queue_sound("draw");
    auto card = new_battle_card(deck.front(), seat, true);
    card->set_position(deck_x(seat), deck_y(seat));
    card->set_scale(0.4);
    put_on("hand", card);
    deck.erase(deck.begin());
    B_d::deck_rest_change();
    card->add_spin();
    if (!is_local(seat)) card->set_rotation(k_pi);
    // The card has left the deck but joins the hand only a second later; temp holds it in between.
    B_d::temp.insert(B_d::temp.begin(), card);
    B_d::set_draw_wait(true);

    // Pushed before the remaining draw, so that draw comes out of the queue ahead of this
    // recompute.
    push(record(step::recompute, seat, make_args({seat, count - 1, 0, -1}), 0));
    if (count >= 2) push(record(step::draw, seat, make_args({seat, count - 1, 0, -1}), 0));

    if (is_local(seat) || shows_all()) {
        const double dx = is_local(seat) ? -70 : 70;
        const double dy = is_local(seat) ? 70 : -70;
        tween(card, 0.8, "easeOut")->move_to(card->x() + dx, card->y() + dy).animate("skewY", 0);
        tween(card, 0.5)->delay(0.3).scale_to(0.8);
    } else {
        tween(card, 0.8)->move_to(card->x(), card->y() - 50);
    }
    // The queue continues only after the card is in the hand, so the next step can already count
    // or discard it.
    after(1.0, [this, card, seat] {
        take_from_temp(card);
        B_d::hand_A[std::size_t(seat)].push_back(card);
        make_hand(seat);
        next_play();
    });

    // Triggers are collected at once, while the card is still in flight, and only for the seat
    // that draws.
    collect_board(stock_1st, timing::own_draw, [seat](int s) { return s == seat; });
    merge_stock();
}

// Removes cards from the top without the deck-out rule: asking for 5 from a deck of 3 removes 3
// and nothing more happens. An invalid seat skips the removal, but the recompute and the
// continuation still run.
void Ability::deck_p_break(int seat, int count) {
    const int owner = B_d::turn_owner();
    if (battle::valid_seat(seat)) {
        auto& deck = B_d::mut_deck()[std::size_t(seat)];
        count = std::clamp(count, 0, int(deck.size()));
        deck.erase(deck.begin(), deck.begin() + count);
        B_d::deck_rest_change(seat);
    }
    push(record(step::recompute, owner, make_args({owner, 0, 0, -1}), 0));
    if (effect_) {
        if (is_local(seat))
            effect_->make("card_break", 450, 550);
        else
            effect_->make("card_break", 30, 180);
    }
    after(0.6, [this] { next_play(); });
}

// Puts the cards into the hand immediately, unlike draw_card, and a short deck simply deals fewer
// with no penalty. With marigan set it never calls next_play, so the caller has to carry on by
// itself.
void Ability::cards_from_deck(int seat, int count, bool marigan) {
    guarded([&] {
        if (!battle::valid_seat(seat)) {
            if (!marigan) next_play();
            return;
        }
        B_d::set_draw_wait(true);
        queue_sound("card_sureru_dai");
        auto& deck = B_d::mut_deck()[std::size_t(seat)];
        count = std::clamp(count, 0, int(deck.size()));
        auto& hand = B_d::hand_A[std::size_t(seat)];
        for (int i = 0; i < count; ++i) {
            auto card = new_battle_card(deck.front(), seat, true);
            card->set_position(deck_x(seat), deck_y(seat));
            card->set_scale(0.4);
            put_on("hand", card);
            deck.erase(deck.begin());
            hand.push_back(card);
            card->add_spin();
            if (is_local(seat) || shows_all()) tween(card, 0.5)->animate("skewY", 0);
        }
        make_hand(seat);
        // make_hand has just taken the spin off every card, so it is put back for the flight. The
        // second make_hand, 0.8 later, removes it again.
        for (const auto& c : hand)
            if (c) c->add_spin();
        if (marigan) return;
        after(0.8, [this, seat] {
            make_hand(seat);
            B_d::deck_rest_change();
            next_play();
        });
    });
}

// A deck_seat of -1 sends the card to the deck of the piece's own player. The fade and the card's
// flight start together, and deck_back continues the queue, so this method calls next_play only
// when the cell is empty.
void Ability::deck_bounce(int seat, int cell, int deck_seat) {
    auto m = monster_at(seat, cell);
    if (!m) {
        next_play();
        return;
    }
    queue_sound("back");
    bat_.listen_piece(m, false, false);
    tween(m, 0.3)->fade_to(0).on_complete([m, seat, cell] {
        m->remove_from_parent(true);
        // Something else may have taken the cell during the fade, so it is cleared only if it
        // still holds this piece.
        if (B_d::piece_at(seat, cell) == m) B_d::field_A[std::size_t(seat)][std::size_t(cell)] = nullptr;
    });
    const auto p = place_of(seat, cell);
    deck_back(m->card_number, deck_seat == -1 ? m->player : deck_seat, p.x, p.y);
}

// The card shown is only a picture and takes no instance id; the deck stores just the card number,
// so changes made to the piece are not carried over.
void Ability::deck_back(int card_number, int deck_seat, double x, double y) {
    if (!battle::valid_seat(deck_seat)) {
        next_play();
        return;
    }
    auto card = std::make_shared<kit::Card>(card_number, 1, false, deck_seat);
    card->set_position(x, y);
    card->set_rotation(is_local(deck_seat) ? 0 : k_pi);
    card->set_scale(0.67);
    card->set_alpha(0);
    put_on("deck", card);
    card->add_spin();
    tween(card, 0.3)->fade_to(1).scale_to(0.5);
    tween(card, 0.5)->delay(0.3).animate("skewY", k_pi).scale_to(0.4);
    tween(card, 1.0, "easeOut")->delay(0.3).move_to(deck_x(deck_seat), deck_y(deck_seat));
    after(0.8, [] { queue_sound("card_sureru_dai"); });
    // The flight ends at 0.3 + 1.0 = 1.3. Only then does the number enter the deck, followed by a
    // shuffle, so its place at the bottom is not kept.
    after(1.3, [this, card, card_number, deck_seat] {
        card->remove_spin();
        card->remove_from_parent(true);
        B_d::mut_deck()[std::size_t(deck_seat)].push_back(card_number);
        shuffle(deck_seat);
        B_d::deck_rest_change();
        push(record(step::recompute, 0, nullptr, 0));
        after(0.2, [this] { next_play(); });
    });
}

}  // namespace engine
