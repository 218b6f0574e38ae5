// The CPU pop-up of the battle set-up screen: the opponent's tile, its levels with their arrows, and the
// perks of the shown level, which slide in as the level changes.
#include "shell/Battling.hpp"

#include "app/S_d.hpp"
#include "battle/start.hpp"
#include "kit/New_window.hpp"
#include "kit/juggler.hpp"
#include "kit/pictures.hpp"
#include "platform/tween.hpp"
#include "shell/Battling_layout.hpp"
#include "shell/guard.hpp"
#include "shell/motion.hpp"
#include "shell/reply_values.hpp"

#include <algorithm>

namespace shell {

using app::S_d;
using battling_layout::k_atlas;

namespace {

constexpr int k_max_level = 5;
constexpr double k_slide = 30;
constexpr double k_perk_gap = 20;

// An entry that is missing or not a number, or a negative n, counts as 0, which leaves just level
// 1 open.
int beaten(int n) {
    const nlohmann::json w = saved_list("win_cpu");
    return n >= 0 && std::size_t(n) < w.size() ? int_value(w[std::size_t(n)]).value_or(0) : 0;
}

// The highest level open against CPU n.
int highest_open(int n) {
    // Nothing beaten gives 1, level 3 beaten gives 4, and level 5 beaten stays at 5 instead of 6.
    return std::min(beaten(n) + 1, k_max_level);
}

platform::ImagePtr piece(const std::string& key, double x, double y, double scale) {
    auto image = kit::picture(k_atlas, key, true);
    kit::setting(*image, x, y, scale, scale);
    image->set_touchable(false);
    return image;
}

}  // namespace

// Runs with the input lock held. Without a deck no_deck_blink gives the lock back; otherwise it
// stays until the window has unfolded, 0.6 seconds on, so that a second tap cannot open it again
// meanwhile.
void Battling::cpu_tile(int n) {
    if (no_deck_) {
        no_deck_blink("cpu");
        return;
    }
    choose_cpu(n);
    auto w = s_window("cpu_battle");
    black_back_->set_alpha(0);
    back_->add_child(black_back_);
    w->set_scale_y(0);
    w->set_alpha(1);
    back_->add_child(w);
    clock().tween(black_back_, 0.2)->fade_to(0.5);
    clock().tween(w, 0.4, "easeOut")->animate("scaleY", 1).delay(0.2).on_complete(guarded(alive_, [this] {
        release();
    }));
}

// Fills the window afresh for CPU n at its highest open level. cpu_before_ becomes the visible
// panel and change_switch_ records that as true, so the first lv_change brings in cpu_after_.
void Battling::choose_cpu(int n) {
    now_cpu_ = n;
    // An earlier level change leaves one panel 30 to the side, so its tweens are dropped before x
    // goes back to 0.
    for (const auto& panel : {cpu_before_, cpu_after_}) {
        clock().remove_tweens(panel.get());
        panel->remove_children();
        panel->set_x(0);
    }
    cpu_before_->set_alpha(1);
    cpu_after_->set_alpha(0);
    change_switch_ = true;
    auto w = s_window("cpu_battle");
    w->reset();
    const double mid = w->frame()->width() / 2;
    auto panel = kit::picture(k_atlas, "white_rect");
    panel->set_position(18, 62);
    panel->set_width(w->frame()->width() - 36);
    panel->set_height(300);
    panel->set_alpha(0.4);
    panel->set_touchable(false);
    w->add_child(panel);
    for (const char* name : {"cpu_kettei", "cpu_cancel"}) {
        auto b = s_button(name);
        b->set_alpha(1);
        b->to_normal();
        w->add_child(b);
    }
    auto tile = std::make_shared<Cpu_button>(n, saved_list("win_cpu"));
    tile->set_name("cpu_battle_tile");
    tile->set_touchable(false);
    kit::setting(*tile, mid, 118, 0.55, 0.55);
    w->add_child(tile);
    w->add_child(piece("w_lv", mid, 212, 0.45));
    w->add_child(piece("t_fight_this_cpu", mid, 35, 0.55));
    auto down = s_button<Level_button>("lv_down"), up = s_button<Level_button>("lv_up");
    w->add_child(down);
    w->add_child(up);
    w->add_child(cpu_before_);
    w->add_child(cpu_after_);
    now_lv_ = highest_open(n);
    // Handed over at once, and again at each level change, since start_battle itself passes on
    // neither CPU nor level.
    battle::choose_cpu(n, now_lv_);
    down->set_alpha(now_lv_ == 1 ? 0 : 1);
    // The window opens at the highest open level, so there is nothing to go up to yet.
    up->set_alpha(0);
    fill_panel(*cpu_before_, now_lv_);
}

void Battling::fill_panel(platform::Container& panel, int level) {
    panel.remove_children();
    const double mid = s_window("cpu_battle")->frame()->width() / 2;
    panel.add_child(piece("w_" + std::to_string(level), mid, 252, 0.6));
    const app::Table& rows = S_d::cpu_data();
    const int n = now_cpu_;
    // Without a table row for this CPU the level picture still stands, with no perks under it.
    if (n < 0 || std::size_t(n) >= rows.size()) return;
    // An empty list reads as a lone 0: no perk.
    std::size_t shown = 0;
    // Levels 1 to 5 read fields 4 to 8 of the row.
    for (int code : rows[std::size_t(n)].list(std::size_t(3 + level))) {
        if (code <= 0) continue;
        // Skipped codes do not raise shown, so the codes 4, 0, 7 give lines at 300 and 320 with no
        // gap.
        auto line = piece("t_cpu_skill_" + std::to_string(code), mid, 300 + k_perk_gap * double(shown++), 0.5);
        line->set_name("perk_" + std::to_string(code));
        panel.add_child(line);
    }
}

// The two panels trade places on each call. Going up, the new one comes in from the right while
// the old one leaves to the left; going down mirrors this. The caller holds the input lock for the
// 0.4 seconds of the slide.
void Battling::lv_change(bool up) {
    change_switch_ = !change_switch_;
    auto next = change_switch_ ? cpu_before_ : cpu_after_;
    auto last = change_switch_ ? cpu_after_ : cpu_before_;
    clock().remove_tweens(next.get());
    clock().remove_tweens(last.get());
    next->remove_children();
    s_window("cpu_battle")->add_child(next);
    next->set_alpha(0);
    now_lv_ = std::clamp(now_lv_ + (up ? 1 : -1), 1, k_max_level);
    battle::choose_cpu(now_cpu_, now_lv_);
    next->set_x(up ? k_slide : -k_slide);
    clock().tween(next, 0.4, "easeOut")->animate("x", 0).fade_to(1);
    clock().tween(last, 0.4, "easeOut")->animate("x", up ? -k_slide : k_slide).fade_to(0);
    fill_panel(*next, now_lv_);
    arrows_after_change();
}

void Battling::arrows_after_change() {
    bool down_shown = true, up_shown = true;
    // Level 1 is reached here by stepping down from 2, so a higher level is open and the up arrow
    // stays.
    if (now_lv_ == 1)
        down_shown = false;
    else if (now_lv_ == k_max_level || now_lv_ == highest_open(now_cpu_))
        up_shown = false;
    for (const auto& [arrow, shown] : {std::pair{s_button<Level_button>("lv_down"), down_shown},
                                       std::pair{s_button<Level_button>("lv_up"), up_shown}}) {
        // An arrow already in the wanted state is left alone. A hidden one stays in the window,
        // and touch_event drops its taps because its alpha is 0.
        if ((arrow->alpha() > 0) == shown) continue;
        clock().remove_tweens(arrow.get());
        clock().tween(arrow, 0.4)->fade_to(shown ? 1 : 0);
    }
}

}  // namespace shell
