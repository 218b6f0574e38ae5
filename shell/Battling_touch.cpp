// The battle set-up screen's taps: the one touch handler, and what each control's tap does (the tabs,
// the deck choice, the CPU and online tiles, the pop-ups' closing, the start of a CPU, puzzle or
// tutorial battle through the hub).
#include "shell/Battling.hpp"

#include "app/S_d.hpp"
#include "battle/start.hpp"
#include "kit/New_window.hpp"
#include "kit/juggler.hpp"
#include "kit/pictures.hpp"
#include "kit/tap.hpp"
#include "platform/touch.hpp"
#include "platform/tween.hpp"
#include "shell/Battling_layout.hpp"
#include "shell/Title.hpp"
#include "shell/Title_online.hpp"
#include "shell/guard.hpp"
#include "shell/motion.hpp"

#include <cstdlib>

namespace shell {

using app::S_d;
using namespace battling_layout;

// The listener is stored in the control, so a strong pointer in it would make the control own
// itself. The weak one is locked for the length of each touch.
void Battling::listen(const std::shared_ptr<platform::DisplayObject>& control) {
    std::weak_ptr<platform::DisplayObject> weak = control;
    control->add_touch_listener([this, weak](platform::TouchEvent& e) {
        if (auto c = weak.lock()) touch_event(*c, e);
    });
}

// Turns a press and release into one action. The press stores its point, and the release counts as
// a tap if kit::is_tap accepts the two points. The lock is then taken before act runs, so further
// touches are ignored until something releases it.
void Battling::touch_event(platform::DisplayObject& control, platform::TouchEvent& e) {
    if (S_d::exe()) return;
    if (e.phase == platform::TouchPhase::began) {
        S_d::set_touch_point(e.global);
        return;
    }
    if (e.phase != platform::TouchPhase::ended) return;
    if (!kit::is_tap(S_d::touch_point(), e.global)) return;
    // Level arrows that are faded out stay in their window and must not react.
    if (control.alpha() == 0) return;
    clock().remove_tweens(&control);
    // A default that act may replace, as the deck choice and the battle starts do.
    S_d::set_sound_stock("switch");
    bounce(clock(), control.shared_from_this());
    S_d::set_exe(true);
    act(control.name());
}

// Picks the action by the control's name, with the lock held. Each branch has to release it, now
// or when its animation ends, unless it leaves for a battle or hands over to the online pop-up.
// Unknown names just release it.
void Battling::act(const std::string& name) {
    // Reads the digits behind the prefix: cpu_button_7 gives 7. With no digits there the result is
    // 0.
    const auto number_after = [&](const std::string& prefix) { return std::atoi(name.c_str() + prefix.size()); };
    if (name == "tumemasu") {
        S_d::set_sound_stock("battle_start");
        S_d::set_tumemasu(true);
        S_d::set_ai(true);
        battle::choose_cpu(1, 1);
        title_.battle_start();
    } else if (name == "deck_change_online" || name == "deck_change_cpu") {
        open_deck_choice();
    } else if (name.rfind("deck_button_", 0) == 0) {
        choose_deck(number_after("deck_button_"));
    } else if (name == "battle_rate" || name == "battle_free" || name == "battle_friend") {
        // Cuts the seven characters of the prefix, so battle_rate becomes rate, the kind that open
        // expects.
        online_tile(name.substr(7));
    } else if (online_ && online_->touch(name)) {
    } else if (name == "to_cpu" || name == "to_online") {
        tab_switch(name == "to_cpu" ? "cpu" : "online");
    } else if (name.rfind("cpu_button_", 0) == 0) {
        cpu_tile(number_after("cpu_button_"));
    } else if (name == "cpu_kettei") {
        start_battle();
    } else if (name == "cpu_cancel") {
        close_pop_up(s_window("cpu_battle"), [this] { common_close(); });
    } else if (name == "lv_up" || name == "lv_down") {
        lv_change(name == "lv_up");
        // As long as the slide in lv_change, so a new change cannot begin while the panels still
        // move.
        after(0.4, [this] { release(); });
    } else if (name == "tutorial_0") {
        S_d::set_tutorial(true);
        battle::choose_cpu(1, 1);
        S_d::set_sound_stock("battle_start");
        title_.battle_start();
    } else if (name == "unfinished_ok") {
        close_pop_up(s_window("unfinished"), [this] {
            // Entry 3 still at 0 means the offer has not been answered with tutorial_1, which sets
            // it to 1. tutorial_2 leaves it, so the offer can come again.
            if (archive_at(3) == 0)
                tutorial_offer();
            else
                release();
        });
    } else if (name == "tutorial_1" || name == "tutorial_2") {
        if (name == "tutorial_1") save_archive(3, 1);
        close_pop_up(s_window("tutorial"), [this] { release(); });
    } else {
        release();
    }
}

Title_online* Battling::online() {
    return title_.online();
}

// Three outcomes: no deck blinks its notice, a ban blinks another, and otherwise the pop-up opens
// with the lock still held.
void Battling::online_tile(const std::string& kind) {
    if (no_deck_) {
        no_deck_blink("online");
        return;
    }
    if (!saved_bool("ban", false)) {
        if (online_) online_->open(kind);
        return;
    }
    // Barred from online play: the tiles only blink the notice.
    release();
    // The lock is already off here, so quick taps can arrive during the blink; the old one is
    // dropped before the next begins.
    if (auto ban = s_image("ban")) {
        clock().remove_tweens(ban.get());
        blink(clock(), ban, 0.3, 4, "linear");
    }
}

void Battling::release() {
    S_d::set_exe(false);
}

// Brings the screen back to rest: the layer is emptied of pop-up and dimmer, and the current tab's
// window returns to the centre in full view.
void Battling::common_close() {
    release();
    back_->remove_children();
    auto w = s_window(mode_);
    w->set_position(k_centre_x, k_centre_y);
    w->set_alpha(1);
    back_->add_child(w);
}

// Slides the old tab window from 240 to 40 and the new one from 440 to 240. The lock holds until
// the new one arrives, when common_close clears the old window from the layer.
void Battling::tab_switch(const std::string& to) {
    if (to == "online")
        for (std::size_t i = 0; i < cpu_places_.size(); ++i) {
            // Leaving the CPU tab stops tiles still in motion and puts them at their resting
            // place, size and alpha.
            clock().remove_tweens(cpu_A_[i].get());
            kit::setting(*cpu_A_[i], cpu_places_[i].x, cpu_places_[i].y, k_cpu_tile_scale, k_cpu_tile_scale);
            cpu_A_[i]->set_alpha(cpu_alphas_[i]);
        }
    // Fetched before mode_ changes, because s_window(mode_) names the new window afterwards.
    auto out = s_window(mode_);
    S_d::set_battling_battle_mode(to);
    mode_ = to;
    auto in = s_window(mode_);
    in->set_position(k_centre_x + 200, k_centre_y);
    in->set_alpha(0);
    back_->add_child(in);
    clock().tween(out, 0.5, "easeOut")->animate("x", k_centre_x - 200);
    clock().tween(out, 0.2, "easeOut")->fade_to(0);
    clock().tween(in, 0.5, "easeOut")->animate("x", k_centre_x).fade_to(1).on_complete(guarded(alive_, [this] {
        common_close();
    }));
}

// Fades window and dimmer together, then calls then. The lock is not touched here, so then has to
// see to it.
void Battling::close_pop_up(const std::shared_ptr<platform::DisplayObject>& window, std::function<void()> then) {
    clock().tween(black_back_, 0.4)->fade_to(0);
    clock().tween(window, 0.4)->fade_to(0).on_complete(guarded(alive_, [this, window, then = std::move(then)] {
        black_back_->remove_from_parent();
        window->remove_from_parent();
        // Restored only after removal, so the window does not flash up, and is visible at its next
        // opening.
        window->set_alpha(1);
        then();
    }));
}

// Every tile is drawn again from its slot before the window opens, and slots without a usable deck
// take no taps.
void Battling::open_deck_choice() {
    for (const auto& tile : deck_tiles_) {
        tile->make(tile->slot(), false);
        tile->set_touchable(tile->usable());
    }
    auto w = s_window("deck");
    black_back_->set_alpha(0);
    back_->add_child(black_back_);
    w->set_scale(0);
    w->set_alpha(1);
    back_->add_child(w);
    clock().tween(black_back_, 0.2)->fade_to(0.5);
    clock().tween(w, 0.4, "easeOut")->scale_to(1).delay(0.2).on_complete(guarded(alive_, [this] { release(); }));
}

// Saves the slot and redraws the deck tile of both tabs, so the hidden tab shows the new deck as
// well.
void Battling::choose_deck(int slot) {
    S_d::set_sound_stock("deck");
    S_d::save_data({{"deck_number", slot}});
    for (const char* name : {"deck_change_online", "deck_change_cpu"})
        if (auto tile = s_button<Deck_button_battling>(name)) {
            tile->make(slot, true);
            // act tells controls apart by name, so the tile must carry this one whatever make has
            // set.
            tile->set_name(name);
        }
    close_pop_up(s_window("deck"), [this] { release(); });
}

// Each tab has its own notice picture. The lock lasts until the blink ends, or goes at once when
// there is no picture to blink.
void Battling::no_deck_blink(const std::string& tab) {
    auto none = s_image(tab + "_no_deck");
    if (!none) {
        release();
        return;
    }
    blink(clock(), none, 0.3, 4, "linear", 0, guarded(alive_, [this] { release(); }), 1, 0);
}

void Battling::start_battle() {
    S_d::set_sound_stock("battle_start");
    title_.battle_start();
}

}  // namespace shell
