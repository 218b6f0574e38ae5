// The replay's mulligan: both first hands face up, then one stored exchange of each seat per
// step of the next button, then the same agreement as the live mulligan. The viewer's hand is
// renumbered as the steps left it; the other seat's is derived from its deck as first shuffled,
// exactly as its own client did, so the records that follow find the ids they name.
#include "battle/Battle.hpp"

#include "app/S_d.hpp"
#include "battle/board.hpp"
#include "battle/flow_helpers.hpp"
#include "battle/motion.hpp"
#include "kit/Card.hpp"

#include <algorithm>
#include <numbers>

namespace battle {

using app::S_d;

namespace {

IntList stored_list(int seat) {
    const auto& log = B_d::phase();
    if (log.size() <= std::size_t(seat) || !log[std::size_t(seat)]) return {};
    return *log[std::size_t(seat)];
}

}  // namespace

void Battle::marigan_draw_card_replay() {
    attach_replay_handler();
    S_d::set_exe(true);
    B_d::set_replay_marigan(0);
    for (int seat = 0; seat < 2; ++seat) ability->cards_from_deck(seat, B_d::first_hand(seat), true);
    for (int seat = 0; seat < 2; ++seat) {
        replay_lists_[std::size_t(seat)] = stored_list(seat);
        std::string why;
        // A stored list is played back only when the seat could have made it.
        if (!marigan_list_ok(seat, replay_lists_[std::size_t(seat)], &why)) {
            flow::trace("replay: mulligan list of seat " + std::to_string(seat) + " refused (" + why +
                        "), shown without exchanges");
            replay_lists_[std::size_t(seat)].clear();
        }
    }
    B_d::make_switch(true);
    attach_marigan_decide_handler();
    wait(1.5, [this] {
        if (!B_d::end()) marigan_draw_card_replay_4();
    });
}

void Battle::marigan_draw_card_replay_4() {
    // Leaving was asked while the exchanges flew.
    if (B_d::replay_end()) {
        game_end(1);
        return;
    }
    if (B_d::replay_auto()) {
        marigan_draw_card_replay_2();
        return;
    }
    S_d::set_exe(false);
    B_d::turn_selectable_start(true);
}

void Battle::marigan_draw_card_replay_2() {
    if (B_d::now_phase() != 0) {
        flow::trace("replay: the mulligan is decided already");
        return;
    }
    B_d::turn_selectable_end();
    B_d::message_change(prompt::replay_changing);
    S_d::set_exe(true);
    const int k = B_d::replay_marigan() + 1;
    B_d::set_replay_marigan(k);
    if (int(replay_lists_[0].size()) < k && int(replay_lists_[1].size()) < k)
        marigan_decide_replay();
    else
        marigan_draw_card_replay_3();
}

void Battle::marigan_draw_card_replay_3() {
    const int k = B_d::replay_marigan();
    for (int seat = 0; seat < 2; ++seat) {
        const auto& list = replay_lists_[std::size_t(seat)];
        if (k < 1 || int(list.size()) < k) continue;
        const int number = list[std::size_t(k - 1)];
        auto& hand = B_d::hand_A[std::size_t(seat)];
        auto& deck = B_d::mut_deck()[std::size_t(seat)];
        const int index = B_d::detect_hand_card_from_card_number(number, seat);
        if (index < 0 || deck.empty()) {
            flow::trace("replay: card " + std::to_string(number) + " of seat " + std::to_string(seat) +
                        " cannot be exchanged");
            continue;
        }
        const bool viewer = seat == B_d::player();
        const double upside = viewer ? 0 : std::numbers::pi;
        const auto& at = B_d::deck_place_A[std::size_t(seat)];

        CardPtr old = hand[std::size_t(index)];
        hand.erase(hand.begin() + index);
        old->remove_touch_listeners();
        stop_tweens(old.get());
        old->add_spin();
        tween(old, 0.5)->scale_to(0.4).animate("skewY", std::numbers::pi).animate("rotation", upside);
        tween(old, 1)->move_to(at[0], at[1]);
        wait(0.6, [] { S_d::set_sound_stock("card_sureru_dai"); });
        wait(1, [old] {
            old->remove_spin();
            old->set_visible(false);
            old->remove_from_parent();
        });

        auto card = deck_top_card(seat);
        card->set_rotation(upside);
        listen_card(card, true, false);
        hand.push_back(card);
        if (auto layer = board::layer("hand")) layer->add_child(card);
        S_d::set_sound_stock("card_sureru");
        card->add_spin();
        tween(card, 0.8)->animate("skewY", 0).delay(1);
        tween(card, 0.5)->scale_to(0.7).delay(1.3);
        wait(2, [card] { card->remove_spin(); });
    }
    wait(2, [this] {
        if (B_d::end()) return;
        ability->make_hand(0);
        ability->make_hand(1);
    });
    wait(3, [this] {
        if (!B_d::end()) marigan_draw_card_replay_4();
    });
}

void Battle::marigan_decide_replay() {
    detach_marigan_decide_handler();
    attach_turn_end_handler();
    B_d::set_now_phase(B_d::now_phase() + 2);
    B_d::set_total_card_number(1);
    for (int seat = 0; seat < 2; ++seat) {
        const int n = B_d::first_hand(seat);
        if (seat != B_d::player()) {
            const IntList& returned = replay_lists_[std::size_t(seat)];
            // Its first hand and the cards its exchanges took, as its deck was first shuffled.
            replay_top_A.resize(std::min(replay_top_A.size(), std::size_t(n) + returned.size()));
            const auto split = replay_top_A.begin() + long(std::min(replay_top_A.size(), std::size_t(n)));
            const IntList now =
                derive_hand(IntList(replay_top_A.begin(), split), IntList(split, replay_top_A.end()), returned, n);
            auto& hand = B_d::hand_A[std::size_t(seat)];
            for (std::size_t i = 0; i < now.size() && i < hand.size(); ++i)
                if (hand[i] && hand[i]->card_number != now[i]) hand[i]->change_card(now[i]);
        }
        renumber_hand(seat, n);
    }
    deck_make(true);
    B_d::deck_rest_change();
    start_turn(true);
}

}  // namespace battle
