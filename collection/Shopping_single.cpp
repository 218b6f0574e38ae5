// The single-card sale in the scene: the list and its pages, page turns by swiping, the tiles'
// taps (to the confirmation) and holds (the enlarged card).
#include "collection/Shopping.hpp"
#include "collection/Shopping_layout.hpp"
#include "collection/shop_values.hpp"

#include "app/S_d.hpp"
#include "kit/juggler.hpp"
#include "platform/tween.hpp"

#include <cmath>

namespace collection {

using namespace shop_layout;

namespace {

constexpr double k_swipe = 30;
// Shorter than k_hold_seconds, so a tap and a hold can't overlap: a release between 0.15 and 0.2 s
// does neither.
constexpr double k_tap_seconds = 0.15;
constexpr double k_tap_slack = 15;
constexpr double k_hold_seconds = 0.2;

}  // namespace

// Takes a catalogue position, not a card number, and answers false when either is out of range.
bool Shopping::check_limited(int position) const {
    const auto& numbers = app::S_d::card_data_number();
    const auto& table = app::S_d::card_data();
    if (position < 0 || position >= int(numbers.size())) return false;
    const int card = numbers[std::size_t(position)];
    return card >= 0 && card < int(table.size()) && collection::check_limited(table[std::size_t(card)], limit_A);
}

void Shopping::make_card_list() {
    // 1. and 2.
    card_array = single_card_array(app::S_d::card_data_number(), app::S_d::card_data(), saved_counts(), limit_A);
    const SinglePages pages = single_pages(card_array);
    // An empty list leaves first at -1 and the counter at page 0 of 0, which also rules out page
    // turns.
    first = pages.first;
    now_page = pages.max_page > 0 ? 1 : 0;
    max_page = pages.max_page;
    card_page_->set_number(now_page, max_page);
    make_page();
}

void Shopping::make_page() {
    int apple = 0;
    // A missing or non-numeric amount counts as 0.
    if (const auto v = app::S_d::load_data("apple"); v && v->is_number()) apple = v->get<int>();
    const auto positions = page_positions(card_array, first);
    for (int slot = 0; slot < k_tiles_per_page; ++slot) {
        auto& tile = card_each_A[std::size_t(slot)];
        // Touch is switched off first so that a tile left without a card doesn't react.
        tile->set_touchable(false);
        const int pos = positions[std::size_t(slot)];
        if (pos < 0) {
            tile->set_alpha(0);
            continue;
        }
        tile->set_touchable(true);
        // Has to come before the price test, which reads the tile's card_number.
        tile->make_card(pos);
        tile->set_alpha(1);
        tile->cant_buy = false;
        // single_card_array lists counts of 0 and 1, so a 2 here comes from a purchase made while
        // the list was up.
        if (card_array[std::size_t(pos)] >= 2) {
            tile->to_black(0);
            tile->cant_buy = true;
        } else if (card_crystal_price(tile->card_number) > apple) {
            tile->to_black(1);
            tile->cant_buy = true;
        }
    }
}

void Shopping::touch_page(platform::TouchEvent& e) {
    if (app::S_d::exe()) return;
    if (e.phase == platform::TouchPhase::began) {
        touch_start_ = e.global;
        before_touch = true;
        return;
    }
    // before_touch pairs the release with a start seen while exe was down; a touch begun during an
    // animation turns no page.
    if (e.phase != platform::TouchPhase::ended || !before_touch) return;
    const double dx = e.global.x - touch_start_.x;
    before_touch = false;
    // A finger going from x 300 to 250 gives -50 and turns forward; a move of exactly 30 either
    // way is ignored.
    if (dx < -k_swipe && now_page < max_page)
        page_move(1);
    else if (dx > k_swipe && now_page > 1)
        page_move(-1);
}

void Shopping::page_move(int direction) {
    app::S_d::set_exe(true);
    // 2. The page as it stands, in a picture that slides away.
    page_texture_->clear();
    // Moves front's height 100 to the top of the texture. The picture is then placed at y 100, so
    // it covers the page exactly. It must be drawn before make_page refills the tiles.
    const platform::Matrix shift{1, 0, 0, 1, 0, -k_snapshot_top};
    page_texture_->draw(*card_layer_, &shift);
    if (!snapshot_) snapshot_ = platform::Image::make(page_texture_);
    snapshot_->set_touchable(false);
    snapshot_->set_position(0, k_snapshot_top);
    kit::juggler().remove_tweens(snapshot_.get());
    front_->add_child(snapshot_);
    // Going forward, the old page leaves to -480 while the new one comes in from 480; going back,
    // the signs are reversed.
    kit::juggler().tween(snapshot_, 0.5, "easeOut")->animate("x", -480.0 * direction);
    now_page += direction;
    card_page_->set_number(now_page, max_page);
    first = turn_first(card_array, first, direction);
    make_page();
    card_layer_->set_x(480.0 * direction);
    kit::juggler().tween(card_layer_, 0.5, "easeOut")->animate("x", 0).on_complete(guarded([](Shopping& s) {
        s.snapshot_->remove_from_parent();
        app::S_d::set_exe(false);
    }));
}

void Shopping::card_event(platform::TouchEvent& e) {
    if (app::S_d::exe() && !samune_flag) return;
    auto* tile = dynamic_cast<Card_each_shopping*>(e.current_target);
    if (!tile) return;
    const auto& start = app::S_d::touch_point();
    // 1. and 2.
    if (e.phase != platform::TouchPhase::ended) {
        hold(e, &Shopping::make_samune, tile->set_number, tile->card_number);
        return;
    }
    kit::juggler().remove_delayed_call(zoom_call_);
    // The release that ends a zoom must not go on to be judged as a tap.
    if (samune_flag) {
        end_zoom();
        return;
    }
    const bool quick = kit::juggler().elapsed_seconds() - touch_time < k_tap_seconds;
    const bool still = std::fabs(e.global.x - start.x) < k_tap_slack && std::fabs(e.global.y - start.y) < k_tap_slack;
    if (tile->cant_buy || !quick || !still || app::S_d::exe()) return;
    // Blocks further touches until open_confirm's tween lowers the flag.
    app::S_d::set_exe(true);
    app::S_d::set_sound_stock("switch");
    confirm_type = 1;
    confirm_number = tile->card_number;
    open_confirm();
}

// Shared by the sale's tiles and the pack's cards; `open` is the method that places the zoom for
// that screen. One delayed call is kept at a time, and moving more than 15 pixels along either
// axis drops it.
void Shopping::hold(platform::TouchEvent& e, void (Shopping::*open)(int, int), int slot, int card_number) {
    if (e.phase == platform::TouchPhase::began) {
        touch_time = kit::juggler().elapsed_seconds();
        app::S_d::set_touch_point(e.global);
        kit::juggler().remove_delayed_call(zoom_call_);
        zoom_call_ = kit::juggler().delayed_call(
            k_hold_seconds, guarded([open, slot, card_number](Shopping& s) { (s.*open)(slot, card_number); }), this);
    } else if (e.phase == platform::TouchPhase::moved) {
        const auto& start = app::S_d::touch_point();
        if (std::fabs(e.global.x - start.x) > k_tap_slack || std::fabs(e.global.y - start.y) > k_tap_slack)
            kit::juggler().remove_delayed_call(zoom_call_);
    }
}

void Shopping::end_zoom() {
    // Without this return, a plain release would lower an exe flag raised by something else.
    if (!samune_flag) return;
    if (samune) {
        samune->remove_from_parent(true);
        samune = nullptr;
    }
    samune_flag = false;
    app::S_d::set_exe(false);
}

void Shopping::make_samune(int slot, int card_number) {
    const bool linked = !kit::card_row_values(card_number).linked.empty();
    // Slot 5 is the second tile of the second row, so its zoom starts at (130, 420). A card with
    // linked entries settles further left, at x 146 instead of 240.
    open_zoom(card_number, {10 + 120.0 * (slot % 4), 260 + 160.0 * (slot / 4)}, {linked ? 146.0 : 240.0, 560});
}

void Shopping::open_zoom(int card_number, platform::Point from, platform::Point to) {
    app::S_d::set_exe(true);
    // Both flags go up together: exe stops other touches, and samune_flag marks the release that
    // may still pass.
    samune_flag = true;
    if (samune) samune->remove_from_parent(true);
    samune = std::make_shared<kit::Card>(card_number, 2);
    samune->set_samune_for_not_battle();
    samune->set_touchable(false);
    samune->set_alpha(0);
    samune->set_scale(0.5);
    samune->set_position(from.x, from.y);
    add_child(samune);
    kit::juggler().tween(samune, 0.45, "easeInOut")->fade_to(1).scale_to(1).move_to(to.x, to.y);
}

}  // namespace collection
