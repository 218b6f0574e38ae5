// Mana, soul, jewel and deck counters: the mana rules, which both peers and a replay run alike,
// and the pips, costs, deck pictures, turn-end button and used pile that show them.
#include "battle/B_d.hpp"

#include "app/S_d.hpp"
#include "battle/Gem_sprite.hpp"
#include "battle/board.hpp"
#include "battle/motion.hpp"
#include "kit/Card.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace battle {

namespace {

using app::S_d;

// Builds the names the board pictures are looked up by: prefix "mana_case_", seat 0, k 3 gives
// "mana_case_0_3". Pips, slots and soul marks are counted from 1, so k is also the value at which
// that picture first shows.
std::string seat_key(std::string_view prefix, int seat, int k) {
    return std::string(prefix) + std::to_string(seat) + "_" + std::to_string(k);
}

// What a seat's pips can show: 0 to the pip count. A value outside is a fault upstream; it is
// drawn cut to the range and left in the trace rather than indexing a pip that does not exist.
int shown_range(int value, int top, std::string_view what, int seat) {
    if (value >= 0 && value <= top) return value;
    S_d::add_trace("B_d: " + std::string(what) + " of seat " + std::to_string(seat) + " is " + std::to_string(value) +
                   ", shown as " + std::to_string(std::clamp(value, 0, top)));
    return std::clamp(value, 0, top);
}

// The callback holds the picture weakly, so a waiting tween does not keep it alive, and a picture
// already gone is skipped.
void hide_when_done(platform::Tween& t, const Board_imagePtr& image) {
    t.on_complete([w = std::weak_ptr(image)] {
        if (auto i = w.lock()) i->set_visible(false);
    });
}

// Brings the slot pictures from the last drawn capacity to the present one. Capacity is ordinary
// maximum plus static mana, so a change that leaves the sum alone has no slot to add or remove.
void change_slots(int seat) {
    const std::size_t s = std::size_t(seat);
    const int old = B_d::mana_max_before[s] + B_d::mana_static_before_1[s];
    const int now = shown_range(B_d::mana_max(seat) + B_d::static_mana(seat), B_d::k_mana_slots, "mana capacity", seat);
    if (old == now) return;
    for (int k = old + 1; k <= now; ++k) {
        auto slot = board::image(seat_key("mana_case_", seat, k));
        if (!slot) continue;
        stop_tweens(slot.get());
        slot->set_visible(true);
        slot->set_alpha(0);
        // Each further slot takes longer to appear: from 4 to 6, slot 5 fades in over 0.15 seconds
        // and slot 6 over 0.3.
        tween(slot, 0.15 * (k - old))->fade_to(1);
    }
    for (int k = old; k > now; --k) {
        auto slot = board::image(seat_key("mana_case_", seat, k));
        if (!slot) continue;
        stop_tweens(slot.get());
        const double seconds = 0.15 * (old - k);
        // The topmost slot has k equal to old and so a time of 0: it is hidden at once, without a
        // tween. Going from 5 to 3, slot 5 vanishes immediately and slot 4 fades over 0.15
        // seconds.
        if (seconds <= 0) {
            slot->set_alpha(0);
            slot->set_visible(false);
            continue;
        }
        auto t = tween(slot, seconds);
        t->fade_to(0);
        hide_when_done(*t, slot);
    }
    B_d::mana_max_before[s] = B_d::mana_max(seat);
    B_d::mana_static_before_1[s] = B_d::static_mana(seat);
}

// Does for the pips what change_slots does for their slots, but counts what the seat can pay now.
// It compares with its own copy of the static mana, mana_static_before_2, because change_slots has
// already moved mana_static_before_1 on by the time this runs.
void change_pips(int seat) {
    const std::size_t s = std::size_t(seat);
    const int old = B_d::mana_now_before[s] + B_d::mana_static_before_2[s];
    const int now = shown_range(B_d::check_mana(seat), B_d::k_mana_slots, "payable mana", seat);
    if (old == now) return;
    // Never 0 after the return above, so the divisions by d below are sound. Dividing by it fits
    // any change into the same half second of staggered starts.
    const int d = std::abs(now - old);
    // Static mana takes the lowest pips. With 2 static and 3 ordinary, pips 1 and 2 show "mana_1"
    // and pips 3 to 5 show "mana". Pictures are set before the growing starts, so a new pip
    // appears with the right one.
    for (int k = 1; k <= now; ++k)
        if (auto pip = board::image(seat_key("mana_", seat, k)))
            swap_picture(*pip, k <= B_d::static_mana(seat) ? "mana_1" : "mana");
    for (int k = old + 1; k <= now; ++k) {
        auto pip = board::image(seat_key("mana_", seat, k));
        if (!pip) continue;
        stop_tweens(pip.get());
        pip->set_visible(true);
        pip->set_scale(0);
        // From 2 to 4 pips, d is 2: pip 3 starts after 0.25 seconds and pip 4 after 0.5.
        tween(pip, 0.2)->scale_to(pip->default_scale).delay((0.5 / d) * (k - old));
    }
    for (int k = old; k > now; --k) {
        auto pip = board::image(seat_key("mana_", seat, k));
        if (!pip) continue;
        stop_tweens(pip.get());
        auto t = tween(pip, 0.2);
        // Pips leave from the top down, the first without delay: from 4 to 2, pip 4 shrinks at
        // once and pip 3 after 0.25 seconds.
        t->scale_to(0).delay((0.5 / d) * (old - k));
        hide_when_done(*t, pip);
    }
    B_d::mana_now_before[s] = B_d::mana_now(seat);
    B_d::mana_static_before_2[s] = B_d::static_mana(seat);
}

}  // namespace

// Looks up the cost the data table gives for the seat's gem at its present level. A bad seat, or a
// kind or level outside the table, gives 0 instead of reading past a list. change_gem_cost uses
// the result as the base to colour against.
int B_d::table_gem_cost(int seat) {
    if (!valid_seat(seat)) return 0;
    const auto& gems = S_d::gem_data();
    const int kind = gem(seat);
    if (kind < 0 || std::size_t(kind) >= gems.size()) return 0;
    const auto& costs = gems[std::size_t(kind)].list(4);
    const int level = gem_level(seat);
    if (level < 0 || std::size_t(level) >= costs.size()) return 0;
    return costs[std::size_t(level)];
}

// The whole amount a seat can pay: ordinary and static mana together. change_pips draws this same
// sum, so what is shown and what is payable agree.
int B_d::check_mana(int seat) {
    if (!valid_seat(seat)) {
        detail::refuse_seat("check_mana", seat);
        return 0;
    }
    return mana_now(seat) + static_mana(seat);
}

// Takes the payment from ordinary mana first and from static mana only for the remainder. With 3
// ordinary and 2 static, paying 4 leaves 0 and 1. Only the numbers change here; the pips follow
// when change_mana runs. A negative amount is refused, since it would otherwise add mana.
void B_d::use_mana(int seat, int amount) {
    S_d::assert_display_thread();
    if (!valid_seat(seat) || amount < 0) {
        S_d::add_trace("B_d: use_mana refused seat " + std::to_string(seat) + " amount " + std::to_string(amount));
        return;
    }
    auto& now = _mana_now[std::size_t(seat)];
    auto& extra = _static_mana[std::size_t(seat)];
    if (now >= amount) {
        now -= amount;
        return;
    }
    // Must come before now is cleared: the remainder is worked out from what ordinary mana still
    // held.
    extra -= amount - now;
    now = 0;
    // Callers test check_mana first; a payment beyond it takes what there is, never below 0.
    if (extra < 0) {
        S_d::add_trace("B_d: seat " + std::to_string(seat) + " paid " + std::to_string(amount) + " beyond its mana");
        extra = 0;
    }
}

// Grows the seat's maximum by one, refills ordinary mana to it and redraws. Unspent ordinary mana
// is overwritten, not added to the refill, while static mana carries over as far as it fits.
void B_d::turn_start_mana_change(int seat) {
    S_d::assert_display_thread();
    if (!valid_seat(seat)) {
        detail::refuse_seat("turn_start_mana_change", seat);
        return;
    }
    const std::size_t s = std::size_t(seat);
    // The limit is 10 plus the seat's extra: with an extra of 1 the maximum can still grow from 10
    // to 11. At the limit it stays put, and the refill below happens all the same.
    if (_mana_max[s] < 10 + _extra_mana[s]) ++_mana_max[s];
    // Comes after the growth, because the new maximum may need a slot that static mana held.
    // Static mana gives way, down to 0 at the lowest.
    if (_mana_max[s] + _static_mana[s] > k_mana_slots) _static_mana[s] = std::max(0, k_mana_slots - _mana_max[s]);
    _mana_now[s] = _mana_max[s];
    change_mana();
}

// Brings the display of both seats up to date with the mana values. It works from differences to
// the last drawn state, so calling it again with nothing changed starts no tween.
void B_d::change_mana() {
    for (int seat = 0; seat < 2; ++seat) change_slots(seat);
    for (int seat = 0; seat < 2; ++seat) change_pips(seat);
}

void B_d::change_soul() {
    for (int seat = 0; seat < 2; ++seat) {
        const std::size_t s = std::size_t(seat);
        // Soul is a rule value with three marks: a value outside is brought back and traced.
        const int now = shown_range(_soul_now[s], k_soul_marks, "soul", seat);
        // Unlike the mana display, this writes the cut value back into the rule state, so later
        // soul changes start from a value within range.
        _soul_now[s] = now;
        const int old = soul_before[s];
        if (old == now) continue;
        for (int k = old + 1; k <= now; ++k) {
            auto mark = board::image(seat_key("soul_", seat, k));
            if (!mark) continue;
            stop_tweens(mark.get());
            // A gained mark starts at scale 2 and transparent, then settles onto the board at its
            // own default size.
            mark->set_scale(2);
            mark->set_alpha(0);
            tween(mark, 0.4, "easeOutBack")->fade_to(1).scale_to(mark->default_scale);
        }
        for (int k = old; k > now; --k) {
            auto mark = board::image(seat_key("soul_", seat, k));
            if (!mark) continue;
            stop_tweens(mark.get());
            // A lost mark swells and fades out. It stays on the board at alpha 0, and the end of
            // the tween sets its scale to 0.
            tween(mark, 0.4, "easeOut")->scale_to(3).fade_to(0).on_complete([w = std::weak_ptr(mark)] {
                if (auto m = w.lock()) m->set_scale(0);
            });
        }
        soul_before[s] = now;
    }
}

// Shows the cost in force, coloured against the table: with a table cost of 3, a cost of 2 is
// green, 4 is red and 3 is white. Nothing is stored; the caller supplies the cost.
void B_d::change_gem_cost(int seat, int cost) {
    if (!valid_seat(seat)) return;
    auto gem = gem_A[std::size_t(seat)];
    if (!gem || !gem->mana_cost) return;
    const int table = table_gem_cost(seat);
    const char* color = table > cost ? "green" : table < cost ? "red" : "white";
    gem->mana_cost->set_number(cost, color, true);
}

// Shades the gem by fading its black() picture to 0.4. The dark flag makes repeated calls
// harmless: a second one returns before it can restart the fade. gem_to_light undoes it under the
// same flag.
void B_d::gem_to_dark(int seat) {
    if (!valid_seat(seat) || !gem_A[std::size_t(seat)]) return;
    auto& gem = *gem_A[std::size_t(seat)];
    if (gem.dark) return;
    gem.dark = true;
    stop_tweens(gem.black().get());
    tween(gem.black(), 0.3)->fade_to(0.4);
}

void B_d::gem_to_light(int seat) {
    if (!valid_seat(seat) || !gem_A[std::size_t(seat)]) return;
    auto& gem = *gem_A[std::size_t(seat)];
    if (!gem.dark) return;
    gem.dark = false;
    // Stops a darkening still under way, so that two fades do not pull on the same alpha.
    stop_tweens(gem.black().get());
    tween(gem.black(), 0.3)->fade_to(0);
}

// Updates the deck picture of both seats, whichever is passed; seat only chooses where the puff
// plays. An invalid seat therefore still refreshes the pictures but shows no puff.
void B_d::deck_rest_change(int seat) {
    for (int s = 0; s < 2; ++s) {
        auto picture = board::image("deck_" + std::to_string(s));
        if (!picture) continue;
        const std::size_t left = _deck[std::size_t(s)].size();
        // Picture by cards left: 21 or more gives card_back_3, 7 to 20 card_back_2, 1 to 6
        // card_back_1, and an empty deck card_back_4.
        const char* key = left > 20   ? "card_back_3"
                          : left >= 7 ? "card_back_2"
                          : left >= 1 ? "card_back_1"
                                      : "card_back_4";
        swap_picture(*picture, key);
    }
    if (!valid_seat(seat)) return;
    auto picture = board::image("deck_" + std::to_string(seat));
    auto layer = board::layer("deck");
    if (!picture || !layer) return;
    auto puff = board_picture("card_back_3");
    puff->set_position(picture->x(), picture->y());
    puff->set_scale(0.6);
    // The puff lies over the deck while it plays, so it must not take touches meant for what is
    // beneath.
    puff->set_touchable(false);
    layer->add_child(puff);
    tween(puff, 0.1)->scale_to(1).fade_to(0).on_complete([w = std::weak_ptr(puff)] {
        if (auto p = w.lock()) p->remove_from_parent(true);
    });
}

// Shows briefly how many cards the seat's deck still holds. The number is set before the bubble
// fades in.
void B_d::deck_check(int seat) {
    if (!valid_seat(seat)) return;
    auto bubble = board::sprite("deck_nokori_" + std::to_string(seat));
    if (!bubble) return;
    if (auto number = board::right_number("deck_maisu_" + std::to_string(seat)))
        number->set_number(std::int32_t(_deck[std::size_t(seat)].size()));
    // Clears both fades of an earlier call; its delayed fade-out would otherwise cut the new
    // showing short.
    stop_tweens(bubble.get());
    bubble->set_alpha(0);
    tween(bubble, 0.3)->fade_to(1);
    // Both tweens are set up together: fading in ends at 0.3 seconds, fading out runs from 1.2 to
    // 1.4.
    tween(bubble, 0.2)->fade_to(0).delay(1.2);
}

// Draws the face of the turn-end button for the present mode. The button is created and registered
// once; later calls find it by name, clear it and draw anew, so its place, scale and tint carry
// over.
void B_d::make_switch(bool marigan) {
    if (!total_sprite) return;
    auto button = board::mesh("turn_end");
    if (!button) {
        button = std::make_shared<platform::MeshBatch>();
        button->set_name("turn_end");
        total_sprite->button_A.push_back(button);
        total_sprite->mesh_A.push_back(button);
        button->set_position(turn_end_place_A[0], turn_end_place_A[1]);
        button->set_scale(0.4);
        if (auto layer = board::layer("turn_end")) layer->add_child(button);
    }
    button->clear();
    auto draw = [&](std::string_view key, double y = 0, double scale = 1) {
        auto image = board_picture(key);
        image->set_position(0, y);
        image->set_scale(scale);
        button->add(*image);
    };
    draw("turn_end_waku");
    auto widen = board_picture("white_rect");
    widen->set_width(200);
    widen->set_height(200);
    // Almost invisible, but it stretches the button's drawn area to 200 by 200, beyond the frame
    // and words if they are smaller.
    widen->set_alpha(0.01);
    button->add(*widen);
    const bool english = S_d::english();
    if (marigan) {
        if (S_d::replay())
            draw("w_next", 0, english ? 1.2 : 1);
        else if (S_d::tumemasu())
            draw("w_giveup");
        else if (english)
            draw("w_kettei", 0, 1.2);
        else {
            // "決定" is every dialog's OK word at full size: on this small face it matches the line above it.
            draw("w_card", -20);
            const double card_height = board_picture("w_card")->height();
            const double kettei_height = board_picture("w_kettei")->height();
            // Only ever shrinks: with w_card 40 high and w_kettei 60, the scale is about 0.67; a
            // w_kettei of 40 or less keeps its size.
            draw("w_kettei", 20, kettei_height > card_height ? card_height / kettei_height : 1);
        }
    } else if (S_d::replay()) {
        draw("w_replay_end", 0, 0.8);
    } else if (english) {
        draw("w_turn", 0, 1);
        draw("w_end", 0, 0);
    } else {
        draw("w_turn", -20);
        draw("w_end", 20);
    }
}

// Greys the button or restores its colour, and nothing more: touch handling is not changed here.
// An unchanged tint is not set again.
void B_d::turn_end_usable(bool usable) {
    auto button = board::mesh("turn_end");
    if (!button) return;
    const auto tint = usable ? platform::Color{} : platform::Color::rgb(0x808080);
    if (button->color() != tint) button->set_color(tint);
}

void B_d::turn_end_switch() {
    auto button = board::mesh("turn_end");
    if (!button) return;
    stop_tweens(button.get());
    // Back to the resting scale first, so a press during the previous animation does not start
    // from a half-shrunk button.
    button->set_scale(0.4);
    legs(button, 0.3, 2, "easeOut")->scale_to(0.35);
}

// First half of playing a card from temp: the front card lights up, shrinks and fades. It stays in
// temp, where card_used picks it up.
void B_d::card_use() {
    if (temp.empty() || !temp[0]) {
        S_d::add_trace("B_d: card_use with no card in flight");
        return;
    }
    auto& card = temp[0];
    if (card->light()) tween(card->light(), 0.1)->fade_to(1);
    tween(card, 0.2)->fade_to(0).scale_to(0.8);
}

// Second half: moves the front card of temp onto the used pile, where it grows into view. The card
// leaves temp and joins used_A in the same call, so it is never in both lists afterwards.
void B_d::card_used() {
    auto layer = board::layer("used");
    auto pile = layer ? layer->s_sprite("used_cards") : nullptr;
    if (temp.empty() || !temp[0] || !pile) {
        S_d::add_trace("B_d: card_used with no card in flight");
        return;
    }
    // A handle of its own, not a reference as in card_use: the erase below removes the element it
    // came from.
    auto card = temp[0];
    // The fade from card_use may still be running and would drag the alpha set next back towards
    // 0.
    stop_tweens(card.get());
    card->set_alpha(1);
    card->set_scale(0);
    card->set_rotation(0);
    card->set_position(43, 359);
    card->set_touchable(true);
    if (card->light()) {
        stop_tweens(card->light().get());
        card->light()->set_alpha(0);
    }
    tween(card, 0.2, "easeOut")->scale_to(0.35);
    pile->add_child(card);
    temp.erase(temp.begin());
    used_A.push_back(card);
    const std::size_t n = used_A.size();
    // Only the two newest cards stay visible, so the previous one still shows while the new one
    // grows from nothing. With 3 cards, index 0 gets alpha 0 and indexes 1 and 2 get 1.
    for (std::size_t i = 0; i < n; ++i) used_A[i]->set_alpha(i + 2 >= n ? 1 : 0);
}

// Takes the newest card back off the used pile.
void B_d::samune_erace() {
    if (used_A.empty()) {
        S_d::add_trace("B_d: samune_erace on an empty pile");
        return;
    }
    auto card = used_A.back();
    used_A.pop_back();
    stop_tweens(card.get());
    card->remove_from_parent(true);
    // Needed when cards come off in a row: of 4 cards the lower two are hidden, so the second
    // removal uncovers one at alpha 0.
    if (!used_A.empty()) used_A.back()->set_alpha(1);
}

}  // namespace battle
