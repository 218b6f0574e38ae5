// Playback of a stored battle: the replay's controls (automatic play, stop, leave) and the rule by
// which it steps from one record to the next, on its own or on the player's tap.
#include "battle/Battle.hpp"

#include "app/S_d.hpp"
#include "battle/board.hpp"
#include "battle/flow_helpers.hpp"
#include "kit/while_alive.hpp"
#include "platform/touch.hpp"

namespace battle {

using app::S_d;

namespace {

bool record_waits() {
    return B_d::phase().size() > std::size_t(std::max(0, B_d::now_phase()));
}

// Automatic play's two buttons stand at one spot; one of them shows.
void show_auto_button(bool running) {
    auto start = board::image("replay_auto");
    auto stop = board::image("replay_auto_stop");
    auto layer = board::layer("now_using");
    if (!start || !stop || !layer) return;
    const auto& on = running ? stop : start;
    const auto& off = running ? start : stop;
    off->remove_from_parent();
    if (!on->parent()) layer->add_child(on);
}

}  // namespace

void Battle::attach_replay_handler() {
    for (const char* name : {"replay_auto", "replay_auto_stop", "replay_end"}) {
        auto button = board::image(name);
        if (!button) continue;
        button->remove_touch_listeners();
        button->add_touch_listener(
            kit::while_alive(alive_, [this, name](platform::TouchEvent& e) { replay_touch(name, e); }));
    }
}

void Battle::replay_touch(const std::string& name, platform::TouchEvent& e) {
    if (e.phase != platform::TouchPhase::ended) return;
    flow::sound("switch");
    if (name == "replay_end") {
        // A step under way ends the replay at the engine's next step; otherwise it ends now.
        if (S_d::exe() && !B_d::end() && !replay_stopped_) {
            B_d::set_replay_end(true);
            return;
        }
        title.battle_end();
        return;
    }
    if (name == "replay_auto_stop") {
        B_d::set_replay_auto(false);
        show_auto_button(false);
        return;
    }
    if (B_d::end() || replay_stopped_) return;
    const bool mulligan = B_d::now_phase() == 0;
    // A log used up before a decision has nothing to play on.
    if (!mulligan && !record_waits()) return;
    if (!S_d::exe()) {
        if (mulligan) {
            marigan_draw_card_replay_2();
        } else {
            S_d::set_exe(true);
            execute_message();
        }
    }
    B_d::set_replay_auto(true);
    show_auto_button(true);
}

void Battle::next_replay() {
    if (B_d::replay_end()) {
        game_end(1);
        return;
    }
    if (B_d::end()) return;
    if (!record_waits()) {
        // The log is used up and nothing decided the battle (a battle won by disconnection): it
        // rests here; only leaving is left.
        B_d::set_replay_auto(false);
        show_auto_button(false);
        S_d::set_exe(false);
        return;
    }
    if (B_d::replay_auto()) {
        execute_message();
        return;
    }
    S_d::set_exe(false);
    B_d::turn_selectable_start(true);
}

void Battle::stop_replay(const std::string& why) {
    flow::trace("replay stops: " + why);
    replay_stopped_ = true;
    B_d::set_replay_auto(false);
    show_auto_button(false);
    // The end-of-replay controls: the next button's end face, blinking, and the input free.
    B_d::make_switch(false);
    B_d::turn_selectable_start(true);
    S_d::set_exe(false);
}

}  // namespace battle
