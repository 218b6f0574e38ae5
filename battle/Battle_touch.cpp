// Touch input on the board: a hand card dragged onto a cell or a target, a piece dragged to its
// target, an effect target, the turn-end button, and which handlers each card and piece gets.
// A touch makes a record only for a card, place or lane the current offer holds, and the record
// goes through the lockstep gateway like every other.
#include "battle/Battle.hpp"

#include "app/S_d.hpp"
#include "battle/Field_sprite.hpp"
#include "battle/Gem_sprite.hpp"
#include "battle/board.hpp"
#include "battle/flow_helpers.hpp"
#include "kit/Card.hpp"
#include "platform/touch.hpp"

namespace battle {

using app::S_d;

namespace {

constexpr int k_hand_line = 620;

void send(Battle& scene, Record r) {
    B_d::mut_phase().push_back(std::move(r));
    scene.network_message();
}

platform::TouchHandler zoom_listener(Battle& scene, const std::shared_ptr<bool>& alive,
                                     const std::shared_ptr<platform::DisplayObject>& target) {
    return [&scene, alive = std::weak_ptr<bool>(alive), weak = std::weak_ptr(target)](platform::TouchEvent& e) {
        auto a = alive.lock();
        auto t = weak.lock();
        if (a && *a && t) scene.samune_touch(t, e);
    };
}

platform::TouchHandler action_listener(Battle& scene, const std::shared_ptr<bool>& alive,
                                       const std::shared_ptr<platform::DisplayObject>& piece) {
    return [&scene, alive = std::weak_ptr<bool>(alive), weak = std::weak_ptr(piece)](platform::TouchEvent& e) {
        auto a = alive.lock();
        auto p = weak.lock();
        if (!a || !*a || !p) return;
        // The place is looked up at each touch: a monster moves between cells.
        const int local = B_d::player();
        int place = -1;
        if (p == std::static_pointer_cast<platform::DisplayObject>(B_d::gem_A[std::size_t(local)])) place = k_gem_place;
        for (int c = 0; c <= k_hero_place && place < 0; ++c)
            if (B_d::piece_at(local, c) == p) place = c;
        if (place >= 0) scene.action_touch(local, place, e);
    };
}

}  // namespace

void Battle::listen_card(const CardPtr& card, bool zoom, bool drag) {
    if (!card) return;
    // Each call states the card's whole set of listeners, so a card that leaves the hand for the
    // pile or the bin stops answering as a hand card.
    card->remove_touch_listeners();
    // The zoom listens first: the hand handler lays the hand out again, which replaces these
    // listeners, and a listener after it would miss the start of the very touch that did so.
    if (zoom) card->add_touch_listener(zoom_listener(*this, alive_, card));
    if (!drag) return;
    card->add_touch_listener([alive = std::weak_ptr<bool>(alive_), this, weak = std::weak_ptr<kit::Card>(card)](
                                 platform::TouchEvent& e) {
        auto a = alive.lock();
        auto c = weak.lock();
        if (a && *a && c) hand_touch(c, e);
    });
}

void Battle::hand_selectable() {
    e_A = {};
    e_A_flag = false;
    const int seat = B_d::pick_player();
    auto card = B_d::hand_card(B_d::pick(), seat);
    if (!card || !B_d::available(seat) || card->cost > B_d::check_mana(seat) || card->soul > B_d::soul_now(seat))
        return;
    if (card->type == "monster") {
        bool any = false;
        for (int c = 0; c < k_cells; ++c)
            if (!B_d::piece_at(seat, c)) {
                e_A[std::size_t(seat)][std::size_t(c)] = any = true;
                B_d::field_selectable_start(seat, c);
            }
        if (any) B_d::message_change(12);
        return;
    }
    if (!ability) return;
    const auto answer = ability->check(spell_ability(card->card_number), seat);
    if (answer.check == 0) {
        e_A_flag = true;
        B_d::message_change(card->y() > k_hand_line ? 9 : 8);
    } else if (answer.check == 1) {
        for (int s = 0; s < 2; ++s)
            for (int p = 0; p < 4; ++p)
                if (answer.select_array.places[std::size_t(s)][std::size_t(p)]) {
                    e_A[std::size_t(s)][std::size_t(p)] = true;
                    B_d::field_selectable_start(s, p);
                }
        B_d::message_change(10);
    } else {
        B_d::message_change(17);
    }
}

void Battle::hand_touch(const CardPtr& card, platform::TouchEvent& e) {
    const int x = int(e.global.x), y = int(e.global.y);
    if (B_d::selecting_exe()) {
        // A hand choice the engine asked for: the card lifted off the hand is the answer.
        if (e.phase != platform::TouchPhase::ended || B_d::end()) return;
        const int owner = B_d::turn_owner();
        if (card->player != owner || !B_d::hand_card(card->total_card_number, owner)) return;
        B_d::set_selecting_exe(false);
        remove_selectable();
        flow::sound("decide");
        send(*this, hand_choice_record(owner, card->total_card_number));
        return;
    }
    if (e.phase == platform::TouchPhase::began) {
        if (S_d::exe() || B_d::end() || !B_d::available(card->player)) return;
        flow::sound("card");
        B_d::set_pick(card->total_card_number);
        B_d::set_pick_player(card->player);
        remove_selectable();
        hand_selectable();
        if (ability) ability->make_hand(card->player);
        card->set_position(x, y - 60);
        return;
    }
    if (B_d::pick() != card->total_card_number) return;
    if (e.phase == platform::TouchPhase::moved) {
        card->set_position(card->x() + (e.global.x - e.previous_global.x), card->y() + (e.global.y - e.previous_global.y));
        return;
    }
    const int seat = card->player;
    const int id = card->total_card_number;
    std::optional<Record> made;
    if (card->type == "monster") {
        for (int c = 0; c < k_cells && !made; ++c)
            if (e_A[std::size_t(seat)][std::size_t(c)] && area_hit(seat, c, x, y)) made = summon_record(seat, id, c);
    } else if (e_A_flag) {
        if (card->y() < k_hand_line) made = spell_record(seat, id, 0, 0);
    } else {
        for (int s = 0; s < 2 && !made; ++s)
            for (int p = 0; p < 4 && !made; ++p)
                if (e_A[std::size_t(s)][std::size_t(p)] && area_hit(s, p, x, y)) made = spell_record(seat, id, s, p);
    }
    B_d::set_pick(0);
    B_d::set_pick_player(-1);
    if (made && record_allowed(*made)) {
        remove_selectable();
        flow::sound("decide");
        send(*this, *made);
        return;
    }
    remove_selectable();
    if (ability) ability->make_hand(seat);
    field_selectable();
}

void Battle::listen_piece(const FieldPtr& piece, bool zoom, bool action) {
    if (!piece) return;
    // As for cards: a piece that dies or changes side is given its whole set of listeners anew.
    piece->remove_touch_listeners();
    if (zoom) piece->add_touch_listener(zoom_listener(*this, alive_, piece));
    if (action) piece->add_touch_listener(action_listener(*this, alive_, piece));
}

void Battle::attach_action_handler(const std::shared_ptr<platform::DisplayObject>& piece) {
    if (!piece) return;
    piece->remove_touch_listeners();
    piece->add_touch_listener(action_listener(*this, alive_, piece));
}

void Battle::action_touch(int seat, int place, platform::TouchEvent& e) {
    const int x = int(e.global.x), y = int(e.global.y);
    if (S_d::exe() || B_d::end() || !B_d::available(seat)) return;
    const int enemy = 1 - seat;
    if (e.phase == platform::TouchPhase::began) {
        acting_place_ = -1;
        if (place == k_gem_place) {
            if (!e_A[std::size_t(seat)][k_gem_place] || !ability) return;
            const auto answer = ability->check(force_ability(seat), seat);
            if (answer.check != 1) return;  // a Force without target is used by the release
            flow::sound("action");
            remove_selectable();
            acting_place_ = place;
            for (int s = 0; s < 2; ++s)
                for (int p = 0; p < 4; ++p)
                    if (answer.select_array.places[std::size_t(s)][std::size_t(p)]) {
                        e_A[std::size_t(s)][std::size_t(p)] = true;
                        B_d::field_selectable_start(s, p, 0x00FF00, 0.3);
                    }
            B_d::message_change(B_d::gem(seat) == 1 ? 12 : 14);
            return;
        }
        const bool awake = place == k_hero_place && e_A[std::size_t(seat)][k_awake_place];
        if (!e_A[std::size_t(seat)][std::size_t(place)] && !awake) return;
        const bool may_attack = place == k_hero_place ? e_A[std::size_t(seat)][k_hero_place] : action_enable(place).attack;
        const bool may_move = place != k_hero_place && action_enable(place).move;
        flow::sound("action");
        remove_selectable();
        acting_place_ = place;
        B_d::field_selectable_start(seat, place, 0x00FFFF, 0.5, 1);
        if (awake) {
            e_A[std::size_t(seat)][k_gem_place] = e_A[std::size_t(seat)][k_awake_place] = true;
            B_d::field_selectable_start(seat, k_gem_place, 0x00FF00, 0.3);
        }
        if (may_attack) {
            const auto targets = attack_targets(seat, place);
            for (int p = 0; p < 4; ++p)
                if (targets[std::size_t(p)] && (p == k_hero_place || B_d::piece_at(enemy, p))) {
                    e_A[std::size_t(enemy)][std::size_t(p)] = true;
                    B_d::field_selectable_start(enemy, p, 0x00FF00, 0.3);
                }
        }
        if (may_move) {
            for (int to : place == 1 ? std::vector<int>{0, 2} : std::vector<int>{1})
                if (!B_d::piece_at(seat, to)) {
                    e_A[std::size_t(seat)][std::size_t(to)] = true;
                    B_d::field_selectable_start(seat, to, 0x00FF00, 0.3);
                }
        }
        return;
    }
    if (e.phase == platform::TouchPhase::moved) return;
    if (acting_place_ == -1) {
        // An untargeted Force: lifted on the jewel it was touched on.
        if (place == k_gem_place && e_A[std::size_t(seat)][k_gem_place] && area_hit(seat, k_gem_place, x, y)) {
            Record r = force_record(seat, 0, -1, -1);
            if (record_allowed(r)) {
                remove_selectable();
                flow::sound("decide");
                send(*this, r);
            }
        }
        return;
    }
    const int from = acting_place_;
    acting_place_ = -1;
    std::optional<Record> made;
    if (from == k_hero_place && e_A[std::size_t(seat)][k_awake_place] && area_hit(seat, k_gem_place, x, y))
        made = awakening_record(seat);
    for (int s = 0; s < 2 && !made; ++s)
        for (int p = 0; p < 4 && !made; ++p) {
            if (!e_A[std::size_t(s)][std::size_t(p)] || !area_hit(s, p, x, y)) continue;
            if (from == k_gem_place) made = force_record(seat, 3, s, p);
            else if (s == seat) made = move_record(seat, from, p);
            else made = attack_record(seat, from, p);
        }
    remove_selectable();
    B_d::message_change(0);
    if (made && record_allowed(*made)) {
        flow::sound("decide");
        send(*this, *made);
        return;
    }
    flow::sound("cancel");
    field_selectable();
}

void Battle::effect_touch(platform::TouchEvent& e) {
    if (!B_d::effect_exe() || B_d::end() || e.phase != platform::TouchPhase::ended) return;
    const int x = int(e.global.x), y = int(e.global.y);
    std::optional<Record> made;
    if (e_A_flag && lane_choice_) {
        // Lanes are numbered by seat 0's cells; the screen's columns run left to right.
        for (int col = 0; col < 3 && !made; ++col) {
            const int lane = B_d::player() == 0 ? col : 2 - col;
            if (e_A[0][std::size_t(lane)] && line_area_hit(col, x, y)) made = effect_target_record(0, 0, lane);
        }
    } else {
        for (int s = 0; s < 2 && !made; ++s)
            for (int p = 0; p < 4 && !made; ++p)
                if (e_A[std::size_t(s)][std::size_t(p)] && area_hit(s, p, x, y)) made = effect_target_record(0, s, p);
    }
    if (!made) return;
    if (auto layer = board::layer("selectable")) layer->remove_touch_listeners();
    if (auto pieces = board::layer("field")) pieces->set_touchable(true);
    remove_selectable();
    flow::sound("decide");
    send(*this, *made);
}

void Battle::attach_turn_end_handler() {
    auto button = board::layer("turn_end");
    if (!button) return;
    button->remove_touch_listeners();
    button->add_touch_listener([alive = std::weak_ptr<bool>(alive_), this](platform::TouchEvent& e) {
        auto a = alive.lock();
        if (a && *a) turn_end_touch(e);
    });
}

void Battle::turn_end_touch(platform::TouchEvent& e) {
    if (e.phase != platform::TouchPhase::ended) return;
    if (!turn_end_area_hit(int(e.global.x), int(e.global.y))) return;
    if (S_d::exe() || B_d::end() || !B_d::available(B_d::turn_owner()) || B_d::pick() != 0) return;
    if (S_d::replay()) {
        next_replay();
        return;
    }
    remove_selectable();
    flow::sound("decide");
    send(*this, turn_end_record());
}

}  // namespace battle
