// Cards entering and leaving the hands: added cards, discards, pieces returned to the hand, and
// the fan in which a hand is laid out.
#include "engine/Ability.hpp"
#include "engine/board_access.hpp"
#include "engine/random_draw.hpp"

#include "app/S_d.hpp"
#include "battle/motion.hpp"
#include "kit/Card.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace engine {

using battle::B_d;
using battle::make_args;
using battle::tween;

namespace {

constexpr double k_pi = std::numbers::pi;

}  // namespace

// Handles one queued card per call and calls itself again after 0.7 until both queues are empty.
// Three cards take about 2.1. Only the call that finds nothing left queues the recompute and
// continues the engine's queue.
void Ability::add_card() {
    const int owner = B_d::turn_owner();
    auto& queues = B_d::mut_add_card_A();
    int seat = -1;
    for (int i = 0; i < 2 && seat < 0; ++i)
        if (!queues[std::size_t(stocking(i))].empty()) seat = stocking(i);
    if (seat < 0) {
        push(record(step::recompute, owner, make_args({owner, 0, 0, -1}), 0));
        next_play();
        return;
    }
    // Copied, because pop_front destroys the element.
    const battle::AddCardEntry entry = queues[std::size_t(seat)].front();
    queues[std::size_t(seat)].pop_front();

    const bool face_down = !is_local(seat) && !app::S_d::replay();
    queue_sound("back");
    B_d::set_draw_wait(true);
    auto card = new_battle_card(entry.card_number, seat, face_down);
    if (is_local(seat))
        card->set_position(350, 550);
    else
        card->set_position(130, 180);
    card->set_scale(0.5);
    put_on("hand", card);
    if (entry.skills)
        card->cost_change_default.insert(card->cost_change_default.end(), entry.skills->begin(), entry.skills->end());
    if (!is_local(seat)) card->set_rotation(k_pi);
    card->add();
    after(0.7, [this, card, seat] {
        B_d::hand_A[std::size_t(seat)].push_back(card);
        make_hand(seat);
        add_card();
    });
}

// Draws an index first and applies it to the sorted ids, so the order of the hand has no
// influence. For ids 15, 9 and 12, a draw of 1 gives 12. An empty hand or an invalid seat returns
// -1 without using a draw.
int Ability::make_random(int seat) {
    if (!battle::valid_seat(seat) || B_d::hand_A[std::size_t(seat)].empty()) return -1;
    const auto& hand = B_d::hand_A[std::size_t(seat)];
    const int i = rule_draw(int(hand.size()));
    std::vector<int> ids;
    for (const auto& c : hand) ids.push_back(c ? c->total_card_number : 0);
    std::sort(ids.begin(), ids.end());
    return ids[std::size_t(i)];
}

// Finds the card by instance id, with -1 asking for a random one. The card leaves the hand at
// once, while discard_2 finishes the step 1.3 later and continues the queue after another 0.4.
void Ability::discard(int seat, int card_id) {
    if (!battle::valid_seat(seat)) {
        next_play();
        return;
    }
    if (is_local(seat)) {
        B_d::set_selecting(true);
        bat_.hand_touch_release();
    }
    auto& hand = B_d::hand_A[std::size_t(seat)];
    auto find = [&hand](int id) {
        return std::find_if(hand.begin(), hand.end(),
                            [id](const battle::CardPtr& c) { return c && c->total_card_number == id; });
    };
    auto it = card_id == -1 ? hand.end() : find(card_id);
    if (card_id != -1 && it == hand.end()) {
        // The choice was answered with a card that was not offered: the default answer (the one
        // a run-out timer gives) is taken instead, which every client draws alike.
        app::S_d::add_trace("Ability: discard of card " + std::to_string(card_id) + " not in hand " +
                            std::to_string(seat) + ", a random card instead");
        card_id = -1;
    }
    // For an empty hand make_random gives -1 and the search ends at hand.end(), which the next
    // test catches.
    if (card_id == -1) it = find(make_random(seat));
    if (it == hand.end()) {
        app::S_d::add_trace("Ability: discard from an empty hand " + std::to_string(seat));
        B_d::set_selecting(false);
        next_play();
        return;
    }
    // Copied before the erase, which invalidates the iterator and drops the hand's reference.
    auto card = *it;
    hand.erase(it);
    // discard_2 takes no arguments and reads the card from here. The field holds one card, so the
    // next discard must not start before discard_2 has run.
    discarding_ = card;
    B_d::temp.insert(B_d::temp.begin(), card);
    card->add_spin();
    bat_.listen_card(card, false, false);
    // Stops an earlier fan movement from pulling against the discard animation below.
    battle::stop_tweens(card.get());
    put_on("now_using", card);
    // Runs after the erase, so the remaining cards close the gap and the discarded one stays on
    // its new layer.
    make_hand(seat);

    double rotation = 0;
    double y = card->y();
    if (is_local(seat)) {
        // A card already raised above 620 moves a little, one still in the fan a lot: from 600 to
        // 570, but from 700 to 470. The opponent's side mirrors this around 120.
        y -= card->y() < 620 ? 30 : 230;
    } else {
        rotation = B_d::adjest_radian(k_pi, *card);
        y += card->y() > 120 ? 30 : 230;
    }
    tween(card, 0.5, "easeIn")->scale_to(0.7).animate("skewY", 0).animate("rotation", rotation).animate("y", y);
    after(0.9, [this, card] {
        if (effect_) effect_->make("card_break", card->x(), card->y());
        tween(card, 0.4)->fade_to(0);
    });
    after(1.3, [this] { discard_2(); });
}

// The extra discard of discard_one_more is taken at random from the turn owner's hand, and only if
// that hand still holds a card. The recompute is pushed after it and so runs before it.
void Ability::discard_2() {
    const int owner = B_d::turn_owner();
    auto card = discarding_;
    discarding_ = nullptr;
    if (card) {
        card->remove_spin();
        if (std::count(card->skill.begin(), card->skill.end(), skill::discard_one_more) > 0 &&
            !B_d::hand_A[std::size_t(owner)].empty())
            push(record(step::discard, owner, make_args({owner, 0, 0, -1}), 0));
    }
    bat_.use_card_2(true);
    B_d::set_selecting(false);
    push(record(step::recompute, owner, nullptr, 0));
    after(0.4, [this] { next_play(); });
}

// Places the cards on a circle of radius 1000 around x 240, centred on the seat's angle h. A card
// being dragged is left out of the count, so the others close up around its gap.
void Ability::make_hand(int seat) {
    if (!battle::valid_seat(seat)) return;
    const auto& hand = B_d::hand_A[std::size_t(seat)];
    const int n = int(hand.size());
    const bool dragging = B_d::pick() != 0 && is_local(seat);
    const int m = dragging ? n - 1 : n;
    if (m <= 0) return;

    const double c = B_d::hand_place_A[std::size_t(seat)][0];
    const double h = B_d::hand_place_A[std::size_t(seat)][1];
    // Up to five cards stand 4.5 degrees apart. More cards share a fixed arc of 18 degrees: seven
    // stand 3 degrees apart, starting 9 before h. Five cards also span 18, so the arc does not
    // jump at the sixth.
    const double s = m <= 5 ? k_pi / 40 : k_pi / 10 / (m - 1);
    const double a0 = m <= 5 ? h - s * (m - 1) / 2 : h - k_pi / 20;
    double f = 0;
    if (!is_local(seat) && !(app::S_d::debug() && !app::S_d::ai())) f = k_pi;
    if (app::S_d::replay()) f = 0;
    const bool can_drag = B_d::now_phase() != 0 || app::S_d::debug() || app::S_d::tumemasu();

    // Slots are counted apart from the hand index, since the dragged card takes none. The walk
    // goes backwards and each card is put on top of the layer, so the first card of the hand ends
    // up uppermost.
    int k = m - 1;
    for (int i = n - 1; i >= 0; --i) {
        const auto& card = hand[std::size_t(i)];
        if (!card) continue;
        if (is_local(seat) || shows_all()) bat_.listen_card(card, true, can_drag);
        card->remove_spin();
        put_on("hand", card);
        if (dragging && card->total_card_number == B_d::pick()) continue;
        const double theta = a0 + s * k;
        const double x = std::trunc(1000 * std::sin(theta) + 240);
        const double y = std::trunc(c - 1000 * std::cos(theta));
        // At theta = h this gives -h, and a card one step of 4.5 degrees away leans 6.75 degrees
        // further.
        const double rotation = B_d::adjest_radian(1.5 * (theta - 5 * h / 3), *card);
        battle::stop_tweens(card.get());
        tween(card, 1.0, "easeOut")->move_to(x, y).scale_to(0.5).animate("skewY", f).animate("rotation", rotation);
        --k;
    }
}

// Pieces are looked up by id, and those no longer on the board are skipped. Each one becomes a new
// card, with a new instance id, in the hand of the seat whose field it stood on, and receives the
// entry's cost skills.
void Ability::bounce() {
    std::set<int> seats;
    for (const auto& entry : bounce_array) {
        const auto at = detect_monster_position(entry.piece_id);
        if (!at) continue;
        const int seat = (*at)[0], cell = (*at)[1];
        auto m = monster_at(seat, cell);
        bat_.listen_piece(m, false, false);
        tween(m, 0.3)->fade_to(0).on_complete([m, seat, cell] {
            m->remove_from_parent(true);
            if (B_d::piece_at(seat, cell) == m) B_d::field_A[std::size_t(seat)][std::size_t(cell)] = nullptr;
        });
        const auto p = place_of(seat, cell);
        auto card = new_battle_card(m->card_number, seat, false);
        card->set_position(p.x, p.y + (is_local(seat) ? 25 : -25));
        card->set_rotation(p.rotation);
        card->set_scale(0.67);
        card->set_alpha(0);
        card->cost_change_default.insert(card->cost_change_default.end(), entry.cost_skills.begin(),
                                         entry.cost_skills.end());
        put_on("hand", card);
        B_d::hand_A[std::size_t(seat)].push_back(card);
        // The card is created face up, so one going to a hidden hand is turned over as it fades
        // in.
        if (!is_local(seat) && !shows_all()) {
            card->add_spin();
            tween(card, 0.3)->delay(0.3).animate("skewY", k_pi);
        }
        tween(card, 0.3)->fade_to(1).scale_to(0.5);
        seats.insert(seat);
    }
    // Emptied here so that a later bounce does not handle the same entries again; the timers below
    // use their own copy of the seats.
    bounce_array.clear();
    push(record(step::recompute, 0, nullptr, 0));
    if (seats.empty()) {
        next_play();
        return;
    }
    after(0.7, [this, seats] {
        for (int s : seats) make_hand(s);
    });
    // Later than the 0.7 of the fan, so the hands are laid out before the next step starts.
    after(0.9, [this] { next_play(); });
}

}  // namespace engine
