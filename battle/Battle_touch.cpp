// Touch input on the board: a hand card dragged onto a cell or a target, a piece dragged to its
// target, an effect target, the turn-end button, and which handlers each card and piece gets.
// A touch makes a record only for a card, place or lane the current offer holds, and the record
// goes through the lockstep gateway like every other.
#include "battle/Battle.hpp"

#include "app/S_d.hpp"
#include "battle/Field_sprite.hpp"
#include "battle/Gem_sprite.hpp"
#include "battle/board.hpp"
#include "battle/check_codes.hpp"
#include "battle/flow_helpers.hpp"
#include "battle/hand_drag.hpp"
#include "battle/prompt_ids.hpp"
#include "kit/Card.hpp"
#include "platform/touch.hpp"

#include <algorithm>

namespace battle {

using app::S_d;

namespace {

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
    card->add_touch_listener(
        [alive = std::weak_ptr<bool>(alive_), this, weak = std::weak_ptr<kit::Card>(card)](platform::TouchEvent& e) {
            auto a = alive.lock();
            auto c = weak.lock();
            if (a && *a && c) hand_touch(c, e);
        });
}

void Battle::hand_selectable() {
    if (S_d::replay()) return;
    e_A = {};
    e_A_flag = false;
    const int seat = B_d::pick_player();
    auto card = B_d::hand_card(B_d::pick(), seat);
    if (!card) return;
    // The tutorial step that names its one card lets no other be played at all.
    if (const int only = tutorial_only_card(); only != 0 && card->total_card_number != only) return;
    const auto mask = tutorial_mask(10);
    auto allowed = [&mask](int s, int p) { return !mask || (*mask)[std::size_t(s)][std::size_t(p)]; };
    if (!B_d::available(seat) || card->cost > B_d::check_mana(seat) || card->soul > B_d::soul_now(seat)) return;
    if (card->type == "monster") {
        bool any = false;
        for (int c = 0; c < k_cells; ++c)
            if (!B_d::piece_at(seat, c) && allowed(seat, c)) {
                e_A[std::size_t(seat)][std::size_t(c)] = any = true;
                B_d::field_selectable_start(seat, c);
            }
        if (any) B_d::message_change(prompt::choose_summon_cell);
        return;
    }
    if (!ability) return;
    const auto answer = ability->check(spell_ability(card->card_number), seat);
    if (answer.check == check_code::untargeted) {
        e_A_flag = true;
        if (card->y() > hand_drag::k_hand_line) {
            B_d::message_change(prompt::cast_by_swiping);
        } else {
            B_d::message_change(prompt::cast_spell);
            card->start(0x00FFFF, 0.3);
        }
    } else if (answer.check == check_code::targeted) {
        for (int s = 0; s < 2; ++s)
            for (int p = 0; p < 4; ++p)
                if (answer.select_array.places[std::size_t(s)][std::size_t(p)] && allowed(s, p)) {
                    e_A[std::size_t(s)][std::size_t(p)] = true;
                    B_d::field_selectable_start(s, p);
                }
        B_d::message_change(prompt::choose_spell_target);
    } else {
        B_d::message_change(prompt::card_unavailable);
    }
}

namespace {

// The prompt that a held card's crossing of the hand line turns into the other, with the ring
// the card wears over the board: cast, discard, pick.
struct LinePrompt {
    int in_hand;
    int over_board;
    void (kit::Card::*ring)();
};
constexpr LinePrompt k_line_prompts[] = {
    {prompt::cast_by_swiping, prompt::cast_spell, &kit::Card::start_use},
    {prompt::choose_discard, prompt::discard_this, &kit::Card::start_discard},
    {prompt::choose_card, prompt::choose_this_card, &kit::Card::start_selecting},
};

void swap_line_prompt(kit::Card& card, bool now_in_hand) {
    for (const auto& p : k_line_prompts) {
        if (!now_in_hand && B_d::now_message == p.in_hand) {
            B_d::message_change(p.over_board);
            (card.*p.ring)();
            return;
        }
        if (now_in_hand && B_d::now_message == p.over_board) {
            B_d::message_change(p.in_hand);
            card.end();
            return;
        }
    }
}

}  // namespace

std::optional<std::array<int, 2>> Battle::offered_place_under(const kit::Card& card) const {
    const int seat = card.player;
    const int x = int(card.x()), y = int(card.y());
    if (card.type == "monster") {
        for (int c = 0; c < k_cells; ++c)
            if (e_A[std::size_t(seat)][std::size_t(c)] && area_hit(seat, c, x, y)) return std::array{seat, c};
        return std::nullopt;
    }
    if (e_A_flag) return std::nullopt;
    for (int s = 0; s < 2; ++s)
        for (int p = 0; p <= k_hero_place; ++p)
            if (e_A[std::size_t(s)][std::size_t(p)] && area_hit(s, p, x, y)) return std::array{s, p};
    return std::nullopt;
}

void Battle::hand_touch(const CardPtr& card, platform::TouchEvent& e) {
    if (!card || S_d::replay()) return;
    const int seat = card->player;
    if (e.phase == platform::TouchPhase::began) {
        if (B_d::end()) return;
        // The engine is taking cards out of the local hand and has not asked for one.
        if (B_d::turn_owner() == B_d::player() && B_d::selecting() && !B_d::selecting_exe()) return;
        flow::sound("card");
        B_d::set_pick(card->total_card_number);
        B_d::set_pick_player(seat);
        if (!S_d::exe()) {
            remove_selectable();
            hand_selectable();
        }
        if (B_d::selecting_exe()) B_d::hand_selectable_end();
        if (ability) ability->make_hand(seat);
        hand_drag::lift(card, e.global.x, e.global.y);
        return;
    }
    if (B_d::pick() == 0 || B_d::pick() != card->total_card_number) return;
    const bool choice_open = B_d::selecting_exe();
    const bool may_act = !choice_open && B_d::available(seat) && !S_d::exe();

    if (e.phase == platform::TouchPhase::moved) {
        const bool was_in_hand = card->y() > hand_drag::k_hand_line;
        const bool in_hand = hand_drag::follow(card, e);
        if (in_hand != was_in_hand) swap_line_prompt(*card, in_hand);
        if (!may_act || (card->type != "monster" && e_A_flag)) return;
        const auto under = offered_place_under(*card);
        // A card over the place it would be played on wears the cast ring, a monster or a spell.
        if (under && selection != *under) {
            selected((*under)[0], (*under)[1]);
            if (card->type == "monster")
                B_d::message_change(prompt::summon_here);
            else
                B_d::message_change((*under)[1] == k_hero_place ? prompt::target_player : prompt::target_monster);
            card->start_use();
        } else if (!under && selection[0] != -1) {
            selection = {-1, -1};
            B_d::remove_arrow();
            B_d::message_change(card->type == "monster" ? prompt::choose_summon_cell : prompt::choose_spell_target);
            card->end();
        }
        return;
    }

    // Released: where the card is, not the finger, decides.
    const int id = card->total_card_number;
    // The same test as the prompt's while moving: a card standing on the line wears the
    // over-the-board prompt, so its release is over the board too.
    const bool over_board = !(card->y() > hand_drag::k_hand_line);
    std::optional<Record> made;
    if (may_act) {
        if (card->type != "monster" && e_A_flag) {
            if (over_board) made = spell_record(seat, id, 0, 0);
        } else if (const auto under = offered_place_under(*card)) {
            made = card->type == "monster" ? summon_record(seat, id, (*under)[1])
                                           : spell_record(seat, id, (*under)[0], (*under)[1]);
        }
    } else if (choice_open && over_board) {
        made = hand_choice_record(B_d::turn_owner(), id);
    }
    selection = {-1, -1};
    B_d::remove_arrow();
    if (made && record_allowed(*made)) {
        B_d::set_pick(0);
        B_d::set_pick_player(-1);
        if (choice_open) B_d::set_selecting_exe(false);
        remove_selectable();
        flow::sound("decide");
        send(*this, *made);
        return;
    }
    auto& hand = B_d::hand_A[std::size_t(seat & 1)];
    if (over_board)
        hand_replace(0, seat);
    else if (hand.size() > 1)
        hand_replace(hand_drag::reorder_place(card, seat), seat);
    B_d::set_pick(0);
    B_d::set_pick_player(-1);
    card->end();
    if (!S_d::exe()) {
        remove_selectable();
        field_selectable();
    }
    if (choice_open) {
        remove_selectable();
        card_selectable();
    }
    if (ability) ability->make_hand(seat);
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

int Battle::opening_prompt(int seat) const {
    if (acting_place_ != k_hero_place || !e_A[std::size_t(seat)][k_awake_place]) return acting_prompt_;
    // Read from the offer as it stands, not from the touch's start: the attack prompt only while
    // an enemy place is still there to attack.
    const auto& enemy = e_A[std::size_t(1 - seat)];
    return std::any_of(enemy.begin(), enemy.begin() + k_hero_place + 1, [](bool b) { return b; })
               ? prompt::attack_or_awake
               : prompt::can_awake;
}

void Battle::action_touch(int seat, int place, platform::TouchEvent& e) {
    const int x = int(e.global.x), y = int(e.global.y);
    if (S_d::exe() || B_d::end() || !B_d::available(seat)) return;
    if (e.phase == platform::TouchPhase::began) {
        acting_place_ = -1;
        selection = {-1, -1};
        if (place == k_gem_place) {
            if (!e_A[std::size_t(seat)][k_gem_place] || !ability) return;
            const auto answer = ability->check(force_ability(seat), seat);
            if (answer.check != check_code::targeted) return;  // a Force without target is used by the release
            flow::sound("action");
            B_d::set_action_flag(true);
            remove_selectable();
            acting_place_ = place;
            action_selectable(place, answer.select_array);
            acting_prompt_ = B_d::gem(seat) == 1 ? prompt::choose_summon_cell : prompt::choose_effect_target;
            B_d::message_change(acting_prompt_);
            return;
        }
        const bool awake = place == k_hero_place && e_A[std::size_t(seat)][k_awake_place];
        if (!e_A[std::size_t(seat)][std::size_t(place)] && !awake) return;
        const bool may_attack =
            place == k_hero_place ? e_A[std::size_t(seat)][k_hero_place] : action_enable(place).attack;
        flow::sound("action");
        B_d::set_action_flag(true);
        remove_selectable();
        acting_place_ = place;
        if (place == k_hero_place)
            action_selectable(place, std::nullopt, awake, may_attack);
        else
            action_selectable(place);
        if (place != k_hero_place)
            acting_prompt_ = prompt::select_action;
        else if (awake)
            acting_prompt_ = may_attack ? prompt::attack_or_awake : prompt::can_awake;
        else
            acting_prompt_ = prompt::choose_attack_target;
        B_d::message_change(acting_prompt_);
        return;
    }
    if (acting_place_ != -1) {
        // The finger chooses among the offered places, and the own jewel when the awakening is offered.
        std::optional<std::array<int, 2>> under;
        if (e_A[std::size_t(seat)][k_awake_place] && area_hit(seat, k_gem_place, x, y))
            under = std::array{seat, k_gem_place};
        for (int s = 0; s < 2 && !under; ++s)
            for (int p = 0; p < 4 && !under; ++p)
                if (e_A[std::size_t(s)][std::size_t(p)] && area_hit(s, p, x, y)) under = std::array{s, p};
        if (under && selection != *under) {
            const auto [s, p] = *under;
            selected(s, p);
            int shown = prompt::attack_monster;
            if (acting_place_ == k_gem_place)
                shown = B_d::gem(seat) == 1 ? prompt::summon_here
                                            : (p == k_hero_place ? prompt::target_player : prompt::target_monster);
            else if (s == seat)
                shown = p == k_gem_place ? prompt::awake_jewel : prompt::move_here;
            else if (p == k_hero_place)
                shown = prompt::attack_player;
            B_d::message_change(shown);
        } else if (!under && selection[0] != -1) {
            selection = {-1, -1};
            B_d::remove_arrow();
            B_d::message_change(opening_prompt(seat));
        }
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
    const auto choice = selection;
    acting_place_ = -1;
    selection = {-1, -1};
    B_d::set_action_flag(false);
    remove_selectable();
    B_d::message_change(prompt::turn);
    std::optional<Record> made;
    if (choice[0] != -1) {
        const auto [s, p] = choice;
        if (from == k_gem_place)
            made = force_record(seat, k_hero_place, s, p);
        else if (s == seat && p == k_gem_place)
            made = awakening_record(seat);
        else if (s == seat)
            made = move_record(seat, from, p);
        else
            made = attack_record(seat, from, p);
    }
    if (made && record_allowed(*made)) {
        flow::sound("decide");
        send(*this, *made);
        return;
    }
    flow::sound("cancel");
    field_selectable();
}

std::optional<std::array<int, 2>> Battle::effect_target_under(int x, int y) const {
    if (lane_choice_) {
        // Lanes are numbered by seat 0's cells; the screen's columns run left to right.
        for (int col = 0; col < 3; ++col) {
            const int lane = B_d::player() == 0 ? col : 2 - col;
            if (e_A[0][std::size_t(lane)] && line_area_hit(col, x, y)) return std::array{0, lane};
        }
        return std::nullopt;
    }
    for (int s = 0; s < 2; ++s)
        for (int p = 0; p < 4; ++p)
            if (e_A[std::size_t(s)][std::size_t(p)] && area_hit(s, p, x, y)) return std::array{s, p};
    return std::nullopt;
}

void Battle::effect_touch(platform::TouchEvent& e) {
    if (!B_d::effect_exe() || B_d::end()) return;
    const auto under = effect_target_under(int(e.global.x), int(e.global.y));
    if (under && selection != *under) {
        selected((*under)[0], (*under)[1], lane_choice_);
    } else if (!under && selection[0] != -1) {
        selection = {-1, -1};
        B_d::remove_arrow();
    }
    if (e.phase != platform::TouchPhase::ended || B_d::time_up() || !under) return;
    // The time limit makes the choice itself once the turn has run out.
    selection = {-1, -1};
    if (auto layer = board::layer("selectable")) layer->remove_touch_listeners();
    if (auto pieces = board::layer("field")) pieces->set_touchable(true);
    remove_selectable();
    B_d::message_change(prompt::turn);
    flow::sound("decide");
    send(*this, effect_target_record(0, (*under)[0], (*under)[1]));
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

bool Battle::turn_end_answers() const {
    // The input lock holds while a record runs (an attack's animation included): a tap then ends nothing.
    return !S_d::exe() && !B_d::end() && B_d::available(B_d::turn_owner()) && tutorial_turn_end_allowed();
}

void Battle::turn_end_touch(platform::TouchEvent& e) {
    if (e.phase != platform::TouchPhase::ended) return;
    const bool inside = turn_end_area_hit(int(e.global.x), int(e.global.y));
    if (S_d::replay()) {
        // The next button: one stored record per tap, and leaving once the battle is decided. A
        // log used up before a decision runs nothing and keeps the input open.
        if (S_d::exe() || !inside) return;
        const bool waits = B_d::phase().size() > std::size_t(std::max(0, B_d::now_phase()));
        if (!B_d::end() && !replay_stopped_ && !waits) return;
        flow::sound("switch");
        S_d::set_exe(true);
        B_d::turn_end_switch();
        if (B_d::end() || replay_stopped_)
            title.battle_end();
        else
            execute_message();
        return;
    }
    if (!turn_end_answers()) return;
    if (S_d::tumemasu()) {
        // The puzzle's button gives the puzzle up, wherever on it the finger lifts.
        title.battle_end();
        return;
    }
    if (!inside) return;
    // The tutorial shows the next step's line before the turn ends.
    if (S_d::tutorial()) tutorial_move(true, 1);
    B_d::message_change(prompt::turn);
    flow::sound("switch");
    S_d::set_exe(true);
    B_d::turn_end_switch();
    remove_selectable();
    send(*this, turn_end_record());
}

}  // namespace battle
