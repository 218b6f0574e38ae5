// The tutorial's script: one row of the tutorial table per step, shown one at a time (the guide's
// line and face, the pointing finger, a card shown large, the next button), deciding what the
// player may do at each step and supplying every action of the scripted opponent.
#include "battle/Battle.hpp"

#include "app/S_d.hpp"
#include "battle/Emotion.hpp"
#include "battle/board.hpp"
#include "battle/board_image.hpp"
#include "battle/flow_helpers.hpp"
#include "battle/motion.hpp"
#include "kit/Card.hpp"
#include "kit/text_helpers.hpp"
#include "platform/touch.hpp"

#include <cmath>

namespace battle {

using app::S_d;

namespace {

// Columns of a tutorial step.
constexpr std::size_t k_line = 0, k_face = 1, k_next = 2, k_finger = 3, k_delay = 4, k_card = 7, k_finger_to = 8,
                      k_opponent = 12, k_line_en = 13;
constexpr int k_first_card = 290;

const app::Row* step_row(int n) {
    const auto& rows = S_d::tutorial_data();
    if (n < 0 || std::size_t(n) >= rows.size()) return nullptr;
    return &rows[std::size_t(n)];
}

bool waits_for_next(int n) {
    const auto* row = step_row(n);
    return row && row->i(k_next) == 1;
}

// The first four "_" are line breaks and the first four "@" commas.
std::string step_line(const app::Row& row) {
    std::string text = row.s(S_d::english() ? k_line_en : k_line);
    for (const auto& [from, to] : {std::pair<char, char>{'_', '\n'}, {'@', ','}}) {
        int left = 4;
        for (char& c : text)
            if (c == from && left-- > 0) c = to;
    }
    return text;
}

std::shared_ptr<platform::DisplayObject> next_button() {
    return B_d::emotion_button_A.empty() ? nullptr : B_d::emotion_button_A[0];
}

}  // namespace

void Battle::tutorial_move(bool no_advance, int preview) {
    if (preview == 1) ++tutorial_number;
    const int n = tutorial_number;
    const auto* row = step_row(n);
    if (!row) {
        flow::trace("tutorial step " + std::to_string(n) + " is not in the table");
        if (preview == 1) --tutorial_number;
        return;
    }

    tutorial_shown_ = n;
    // The line: the fields take the steps in turn.
    const auto& shown = tutorial_text_[std::size_t(n & 1)];
    const auto& other = tutorial_text_[std::size_t((n + 1) & 1)];
    if (shown && other) {
        shown->set_text(step_line(*row));
        stop_tweens(shown.get());
        stop_tweens(other.get());
        tween(shown, 0.3)->fade_to(1);
        tween(other, 0.05)->fade_to(0);
    }

    show_finger(row->list(k_finger), row->list(k_finger_to));

    // The face: laughing for any value but 0.
    if (warai_) {
        const bool laugh = row->i(k_face) != 0;
        if (laugh && warai_->alpha() < 1) {
            stop_tweens(warai_.get());
            tween(warai_, 0.3)->fade_to(1);
        } else if (!laugh && warai_->alpha() > 0) {
            stop_tweens(warai_.get());
            tween(warai_, 0.3)->fade_to(0);
        }
    }

    show_tutorial_card(row->i(k_card));
    show_next_button(n, *row);

    if (preview == 1) --tutorial_number;
    if (!no_advance) ++tutorial_number;
}

void Battle::show_finger(const IntList& at, const IntList& to) {
    auto finger = board::image("yubi");
    if (!finger) return;
    ++finger_loop_;
    stop_tweens(finger.get());
    if (at.size() < 2) {
        tween(finger, 0.5)->fade_to(0);
        return;
    }
    const double x = at[0], y = at[1];
    if (to.size() >= 2) {
        const double tx = to[0], ty = to[1];
        const int distance = int(std::hypot(tx - x, ty - y));
        const double travel = distance / 600.0 + 0.5;
        // Appear, travel, rest, again, until the next step stops it.
        std::shared_ptr<std::function<void()>> loop = std::make_shared<std::function<void()>>();
        *loop = [this, finger, x, y, tx, ty, travel, generation = finger_loop_, weak = std::weak_ptr(loop)] {
            if (generation != finger_loop_) return;
            finger->set_position(x, y);
            finger->set_alpha(0);
            tween(finger, 0.2)->fade_to(1);
            tween(finger, travel, "easeInOut")->move_to(tx, ty).delay(0.4).on_complete([this, weak] {
                if (auto next = weak.lock()) wait(0.2, [next] { (*next)(); });
            });
        };
        finger_loop_call_ = loop;
        (*loop)();
        return;
    }
    finger->set_position(x, y);
    finger->set_alpha(0);
    tween(finger, 0.5)->fade_to(1);
    const bool small = at.size() >= 3;
    legs(finger, small ? 0.6 : 0.3, 200)->animate("y", y + (small ? 10 : 20));
}

void Battle::hide_finger() {
    auto finger = board::image("yubi");
    if (!finger) return;
    ++finger_loop_;
    stop_tweens(finger.get());
    finger->set_alpha(0);
}

void Battle::show_tutorial_card(int number) {
    auto layer = board::layer("emotion");
    if (!layer) return;
    if (number == 0) {
        if (tutorial_card_) tutorial_card_->remove_from_parent();
        if (tutorial_card_back_) tutorial_card_back_->remove_from_parent();
        return;
    }
    if (!tutorial_card_) {
        // The first card shown is always the first card of the player's deck.
        tutorial_card_ = std::make_shared<kit::Card>(k_first_card, 1, false, B_d::player());
        tutorial_card_->set_position(240, 350);
        tutorial_card_->set_scale(0.8);
        tutorial_card_->set_touchable(false);
        tutorial_card_back_ = board_picture("samune_back");
        tutorial_card_back_->set_position(240, 350);
        tutorial_card_back_->set_scale(2);
        tutorial_card_back_->set_touchable(false);
    } else if (tutorial_card_->card_number != number) {
        tutorial_card_->change_card(number);
    }
    layer->add_child_at(tutorial_card_, 0);
    layer->add_child_at(tutorial_card_back_, 0);
}

void Battle::show_next_button(int n, const app::Row& row) {
    auto button = next_button();
    if (!button) return;
    if (tutorial_touch_id_) button->remove_touch_listener(tutorial_touch_id_);
    tutorial_touch_id_ = 0;
    stop_tweens(button.get());
    button->set_scale(0.8);
    button->set_pivot(30, 30);
    button->set_position(460, 780);
    // The opponent's steps are read, never pressed on: a press would open the board in its turn.
    // Its steps are those that hold its record; a preview shows one while the turn is still ours.
    const bool opponents_step = row.list(k_opponent).size() == 5 || B_d::turn_owner() != B_d::player();
    if (row.i(k_next) == 1 && opponents_step)
        flow::trace("tutorial step " + std::to_string(n) + " of the opponent's asks for the next button");
    if (row.i(k_next) != 1 || opponents_step) {
        tween(button, 0.3)->fade_to(0);
        return;
    }
    // Pressable once it has faded in; it pulses while it waits.
    auto ready = [this, generation = ++next_button_shows_, b = std::weak_ptr(button)] {
        auto at = b.lock();
        if (!at || generation != next_button_shows_) return;
        tutorial_touch_id_ =
            at->add_touch_listener([alive = std::weak_ptr<bool>(alive_), this](platform::TouchEvent& e) {
                auto a = alive.lock();
                if (a && *a) tutorial_touch(e);
            });
        legs(at, 1, 200)->scale_to(0.7);
    };
    const double delay = std::max(0, row.i(k_delay)) / 1000.0;
    if (n > 1 && waits_for_next(n - 1)) {
        tween(button, 0.5)->fade_to(0);
        wait(0.5 + 0.1 + delay, [button, ready] {
            stop_tweens(button.get());
            tween(button, 0.5)->fade_to(1).on_complete(ready);
        });
    } else if (n > 1) {
        tween(button, 0.5)->fade_to(1).delay(delay).on_complete(ready);
    } else {
        tween(button, 0.5)->fade_to(1).on_complete(ready);
    }
}

void Battle::tutorial_touch(platform::TouchEvent& e) {
    if (e.phase != platform::TouchPhase::ended || B_d::end()) return;
    // In the opponent's turn the script runs by itself.
    if (B_d::turn_owner() != B_d::player()) return;
    flow::sound("pi");
    // The press is taken: a second one before the next step shows does nothing.
    if (auto button = next_button(); button && tutorial_touch_id_) button->remove_touch_listener(tutorial_touch_id_);
    tutorial_touch_id_ = 0;
    if (tutorial_number == 4) marigan_draw_card();
    if (tutorial_number == 7) marigan_draw_card_2();
    if (tutorial_number > 7) {
        ++tutorial_number;
        tutorial_move(true);
        if (!waits_for_next(tutorial_number)) {
            S_d::set_exe(false);
            field_selectable();
        }
        return;
    }
    tutorial_move();
}

void Battle::tutorial_choice() {
    if (B_d::end()) return;
    ++tutorial_number;
    const auto* row = step_row(tutorial_number);
    if (B_d::turn_owner() != B_d::player()) {
        // The opponent plays one step per action; its line shows while it acts.
        Record record = row ? row->list(k_opponent) : Record{};
        if (record.size() != 5) {
            flow::trace("tutorial step " + std::to_string(tutorial_number) + " holds no record of the opponent's");
            record = turn_end_record();
        }
        if (row) tutorial_move(true);
        B_d::mut_phase().push_back(std::move(record));
        network_message();
        return;
    }
    if (!row) {
        // Past the script the battle goes on as a plain one.
        S_d::set_exe(false);
        field_selectable();
        return;
    }
    tutorial_move(true);
    if (!waits_for_next(tutorial_number)) {
        S_d::set_exe(false);
        field_selectable();
    }
}

}  // namespace battle
