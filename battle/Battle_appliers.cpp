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
#include "kit/while_alive.hpp"
#include "platform/touch.hpp"

#include <algorithm>

namespace battle {

using app::S_d;

namespace {

// The card goes from the hand into the in-flight slot, on the layer of cards in use.
CardPtr take_from_hand(int seat, int id, bool on_top) {
    // The rules give up the card first; a null result returns before any layer is touched, and
    // both callers test for it and stop there.
    CardPtr card = rules::take_from_hand(seat, id);
    if (!card) return nullptr;
    card->remove_touch_listeners();
    if (auto layer = board::layer("now_using")) {
        // Spells pass true and land above the cards already in the layer; field cards pass false
        // and go in at index 0, beneath them.
        if (on_top)
            layer->add_child(card);
        else
            layer->add_child_at(card, 0);
    }
    // A tween left over from the hand would compete with the scale, skew and position tweens the
    // callers start next.
    stop_tweens(card.get());
    return card;
}

}  // namespace

// Plays a hand card to a field cell in two halves, because the engine has to recompute between
// paying and playing. This half checks the hand, stores the arguments and pays; nothing is paid if
// the card is not there.
void Battle::set_field(int seat, int id, int cell) {
    auto card = B_d::hand_card(id, seat);
    if (!card) {
        flow::trace("set_field: card " + std::to_string(id) + " is not in hand");
        return;
    }
    // The continuation captures only this, so n_A carries the arguments across. set_field_2 reads
    // them by index, so the order here must match.
    n_A = {seat, id, cell};
    rules::pay_for_card(seat, *card);
    // Continues in set_field_2 once the recomputation has run.
    B_d::set_next_function([this] { set_field_2(); });
    ability->status_check();
}

void Battle::set_field_2() {
    // Cleared first, so that a later recomputation does not run this half again.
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
        ability->make_hand(seat);
        card->add_spin();
        tween(card, 0.6)->move_to(card->x(), card->y() + 120).animate("skewY", 0);
    } else {
        // The shift is 20 units, negative in y for the player's own card and positive for the
        // other seat's, while the card turns to the rotation of its target cell.
        const double dy = seat == B_d::player() ? -20 : 20;
        const auto& place = B_d::field_card_place_A[std::size_t(seat)][std::size_t(cell)];
        tween(card, 1)->move_to(card->x(), card->y() + dy).animate("rotation", place.rotation);
    }
    // use_card waits another 0.4 s itself, so use_card_2 falls at 1.4 s, just after the engine
    // call at 1.3 s. That call captures its values instead of reading n_A, which another action
    // may have overwritten by then.
    wait(1, [this] { use_card(); });
    wait(1.3, [this, card, seat, number, cell] {
        card->remove_spin();
        ability->play(step::card_play, seat, rules::summon_args(number, cell));
    });
}

// Same two halves as set_field, but the card comes from the turn owner's hand; seat and place name
// the target. Note that id is the first parameter here and the second in set_field.
void Battle::use_spell(int id, int seat, int place) {
    const int owner = B_d::turn_owner();
    auto card = B_d::hand_card(id, owner);
    if (!card) {
        flow::trace("use_spell: card " + std::to_string(id) + " is not in hand");
        return;
    }
    n_A = {owner, id, seat, place};
    rules::pay_for_card(owner, *card);
    // Continues in use_spell_2 once the recomputation has run.
    B_d::set_next_function([this] { use_spell_2(); });
    ability->status_check();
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
        ability->make_hand(owner);
        card->add_spin();
        tween(card, 0.6)->move_to(card->x(), card->y() + 120).animate("skewY", 0);
    } else {
        tween(card, 1)->move_to(card->x(), card->y() + (owner == B_d::player() ? -20 : 20));
    }
    wait(1, [this] { use_card(); });
    // At 1.5 s this runs after use_card_2 (1 + 0.4 s), which may already have disposed of the
    // card's display; the captured pointer keeps the object itself valid for remove_spin.
    wait(1.5, [this, card, owner, number, seat, place] {
        card->remove_spin();
        ability->play(step::card_play, owner, rules::spell_args(number, seat, place));
    });
}

// Needs no recomputation first, so it has no second half. The action is counted before the engine
// runs, so rules read during the step already see it. Attacks go through the same count_action.
void Battle::move_field(int seat, int from, int to) {
    rules::count_action(seat, from);
    ability->play(step::move, seat, rules::move_args(seat, from, to));
}

void Battle::attack(int seat, int from, int target) {
    rules::count_action(seat, from);
    ability->play(step::attack, seat, rules::attack_args(seat, from, target));
}

void Battle::gem_power(int seat, int a, int target_seat, int target_place) {
    rules::pay_for_force(seat);
    const auto& at = B_d::gem_place_A[std::size_t(seat)];
    ability->make_effect("gem_power", at[0], at[1], 2, false);
    n_A = {seat, a, target_seat, target_place};
    // Continues in gem_power_2 once the recomputation has run.
    B_d::set_next_function([this] { gem_power_2(); });
    ability->status_check();
}

void Battle::gem_power_2() {
    B_d::set_next_function(nullptr);
    // Copied because the delayed call runs 0.8 s later, when n_A may belong to another action.
    const IntList args = n_A;
    B_d::using_voice(args.at(0), -1);
    wait(0.8, [this, args] {
        ability->gem_use();
        ability->play(force_ability(args[0]), args[0], rules::force_args(args[0], args[1], args[2], args[3]));
    });
}

void Battle::gem_awaking(int seat) {
    rules::pay_for_awakening(seat);
    const auto& at = B_d::gem_place_A[std::size_t(seat)];
    ability->make_effect("buff", at[0], at[1]);
    // A seat without a gem sprite skips only the animation; the cost and the continuation still go
    // ahead.
    if (auto gem = B_d::gem_A[std::size_t(seat)]) gem->awake();
    n_A = {seat};
    // Continues here once the recomputation has run: the voice, then the stack after 1.2 s.
    B_d::set_next_function([this] {
        B_d::set_next_function(nullptr);
        B_d::using_voice(n_A.empty() ? 0 : n_A[0], -2);
        wait(1.2, [this] { ability->next_play(); });
    });
    ability->status_check();
}

void Battle::card_select() {
    B_d::set_selecting_exe(true);
    B_d::message_change(B_d::selecting_type() == 0 ? prompt::choose_discard : prompt::choose_card);
    card_selectable();
}

void Battle::card_selected(int seat, int id) {
    // A pick that answers no waiting choice leaves the prompt up and does not advance the stack.
    if (!rules::answer_choice(seat, id)) {
        flow::trace("card_selected with no hand choice waiting");
        return;
    }
    B_d::message_change(prompt::clear);
    ability->next_play();
}

void Battle::effect_select(const TargetArray& candidates, const ArgsPtr& args, bool lane) {
    e_A = {};
    // Only two rows of four are copied; the reset above leaves every other entry false.
    for (int s = 0; s < 2; ++s)
        for (int p = 0; p < 4; ++p)
            e_A[std::size_t(s)][std::size_t(p)] = candidates.places[std::size_t(s)][std::size_t(p)];
    if (lane) {
        bool any = false;
        for (const auto& row : e_A)
            for (bool f : row) any = any || f;
        // With no candidate at all, a lane choice opens columns 0 to 2 in every row, so the player
        // always has something to pick.
        if (!any)
            for (auto& row : e_A) row[0] = row[1] = row[2] = true;
        for (auto& row : e_A) row[3] = row[4] = row[5] = false;
    }
    // Row 2 tells a lane choice from a place choice.
    e_A_flag = lane;
    lane_choice_ = lane;
    if (auto layer = board::layer("selectable")) {
        // Old listeners go first, or a second choice would handle each touch twice.
        layer->remove_touch_listeners();
        layer->add_touch_listener(kit::while_alive(alive_, [this](platform::TouchEvent& e) { effect_touch(e); }));
    }
    if (auto pieces = board::layer("field")) pieces->set_touchable(false);
    std::optional<std::array<int, 2>> actor;
    // The actor is passed on only when both of its first two arguments are present; otherwise it
    // stays empty.
    if (args && args->size() >= 2 && (*args)[0] && (*args)[1]) actor = std::array{int(*(*args)[0]), int(*(*args)[1])};
    effect_selectable(actor, lane);
    B_d::message_change(prompt::choose_effect_target);
    selection = {-1, -1};
    B_d::set_effect_exe(true);
}

void Battle::effect_selected(int seat, int place) {
    // Seat -1 records no answer and simply lets the stack go on.
    if (seat != -1 && !rules::answer_choice(seat, place)) flow::trace("effect_selected with no target choice waiting");
    selection = {-1, -1};
    B_d::message_change(prompt::clear);
    ability->next_play();
}

void Battle::use_card() {
    B_d::card_use();
    wait(0.4, [this] { use_card_2(false); });
}

void Battle::use_card_2(bool add) {
    // Works on the front entry only, and does nothing if there is none.
    if (B_d::temp.empty() || !B_d::temp[0]) return;
    auto card = B_d::temp[0];
    // The other seat's card, or any card when add is true, stays in temp marked as used and gets a
    // listener. The player's own card is taken off the display and dropped from temp.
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
