// The gestures of the panes and their tiles, the mana-curve panel and the filter's toggle rows.
#include "app/S_d.hpp"
#include "app/SoundManagerS.hpp"
#include "collection/Decking.hpp"
#include "kit/juggler.hpp"
#include "kit/pictures.hpp"
#include "platform/touch.hpp"
#include "platform/tween.hpp"

#include <cmath>
#include <cstdlib>

namespace collection {

using app::S_d;
using platform::TouchPhase;

namespace {
// A release counts as a tap below 0.15 s while the hold fires at 0.2 s, so a touch that ends at
// 0.17 s does neither.
constexpr double k_tap_seconds = 0.15;
constexpr double k_hold_seconds = 0.2;
// Measured on each axis from where the touch began. More than 15 on either axis cancels the hold,
// and a tap needs less than 15 on both, so a drift of exactly 15 keeps the hold alive but is no
// tap.
constexpr double k_tile_drift = 15;
}  // namespace

// ---------------------------------------------------------------- tiles

void Decking::card_event(platform::TouchEvent& e, Card_each_decking& tile) {
    // The release that closes the enlarged card must still come through the input lock.
    if (S_d::exe() && !samune_flag) return;
    auto& clock = kit::juggler();
    switch (e.phase) {
        case TouchPhase::began: {
            touch_time = now();
            touch_point = e.global;
            // Copied now, because the callback runs 0.2 s later and must describe the tile as it
            // was when touched.
            const int slot = tile.set_number, position = tile.card_number;
            const std::string pane = tile.position;
            // A tween of zero length with a delay serves as the hold timer. Its target is this
            // screen, which is why remove_tweens(this) below cancels it.
            clock.tween(std::static_pointer_cast<Decking>(shared_from_this()), 0)
                ->delay(k_hold_seconds)
                .on_complete(guard([this, slot, position, pane] { make_samune(slot, position, pane); }));
            break;
        }
        case TouchPhase::moved:
            if (std::abs(e.global.x - touch_point.x) > k_tile_drift ||
                std::abs(e.global.y - touch_point.y) > k_tile_drift)
                clock.remove_tweens(this);
            break;
        case TouchPhase::ended: {
            clock.remove_tweens(this);
            // The hold has opened the enlarged card. Its tweens go first, since the 0.45 s
            // entrance may still be running, and then the input lock that make_samune took is
            // released.
            if (samune_flag) {
                for (const auto& card : samune) {
                    clock.remove_tweens(card.get());
                    card->remove_from_parent(true);
                }
                samune.clear();
                samune_flag = false;
                S_d::set_exe(false);
            }
            // The release that closes an enlarged card comes after the 0.2 s hold, too late to
            // pass for a tap as well.
            const bool tap = !tile.cant_add && now() - touch_time < k_tap_seconds &&
                             std::abs(e.global.x - touch_point.x) < k_tile_drift &&
                             std::abs(e.global.y - touch_point.y) < k_tile_drift;
            if (!tap || tile.card_number == no_card) break;
            S_d::set_sound_stock("card_sureru");
            if (tile.position == "down")
                add_up(5, tile.set_number);
            else
                add_down(5, tile.set_number);
            // touch_event ignores a release while move_flag is false, so a tap that also reaches
            // the pane is not read as a swipe.
            move_flag = false;
            break;
        }
    }
}

// Sets samune_flag and the input lock together, and the release in card_event clears both. An
// empty slot returns before either is set, or the lock would stay on with no card to close.
void Decking::make_samune(int slot, int position, const std::string& pane) {
    if (position == no_card) return;
    samune_flag = true;
    S_d::set_exe(true);
    const auto& numbers = S_d::card_data_number();
    // position is an index into the card numbers; one out of range shows card 0 instead of reading
    // past the end.
    const int number = position >= 0 && std::size_t(position) < numbers.size() ? numbers[std::size_t(position)] : 0;
    auto card = std::make_shared<kit::Card>(number, 2);
    card->set_samune_for_not_battle();
    card->set_alpha(0);
    card->set_scale(0.5);
    card->set_touchable(false);
    add_child(card);
    samune.push_back(card);
    // 3. Over the tile's centre.
    const bool upper = pane == "up";
    const double grid_y = upper ? up_sprite->y() + 27 : down_sprite->y() + 35;
    // Slots run four to a row, 120 apart and 140 down. Slot 5 is column 1, row 1: x = 10 + 120 +
    // 47 = 177 and y = 1 + 140 + 66 = 207, plus the grid's own y.
    const double x = 10 + 120 * (slot % 4) + 47;
    const double y = 1 + 140 * (slot / 4) + 66 + grid_y;
    card->set_position(x, y);
    // 4. To the half of the screen away from the tile.
    kit::juggler().tween(card, 0.45, "easeInOut")->fade_to(1).scale_to(1).move_to(104, y < 400 ? 550 : 240);
}

// ---------------------------------------------------------------- swipes and the border

void Decking::touch_event(platform::TouchEvent& e, kit::New_Sprite& pane) {
    if (S_d::exe()) return;
    if (e.phase == TouchPhase::began) {
        // 1. (Frame skipping does not exist on the desktop: every frame is drawn.)
        before_x = int(e.global.x);
        before_y = int(e.global.y);
        move_flag = true;
        return;
    }
    if (e.phase != TouchPhase::ended || !move_flag) return;
    move_flag = false;
    const int dx = int(e.global.x) - before_x;
    const int dy = int(e.global.y) - before_y;
    const SwipeSteps steps = read_swipe(dx, dy);
    if (steps.pages > 0) {
        const bool upper = pane.name() == "up";
        if (upper ? border_position == 0 : border_position == 4) return;
        // A mostly vertical stroke passes 0 for its horizontal part: dx = 30 with dy = -80 gives
        // 0, dx = 80 with dy = 30 gives 80.
        const int n = page_turn(steps, std::abs(dx) < std::abs(dy) ? 0 : dx, upper ? up_A : down_A);
        if (n == 0) return;
        if (upper)
            add_up(4, n);
        else
            add_down(4, n);
        return;
    }
    const int r = border_rows(steps.rows, border_position);
    if (r == 0) return;
    const int old = border_position;
    // The ends 0 and 4 are temporary inputs for the two calls that follow. The real new position
    // is stored after both, and the slide starts from there under the input lock.
    border_position = 0;
    add_down(2);
    border_position = 4;
    add_up(2);
    border_position = old + r;
    S_d::set_exe(true);
    kit::juggler()
        .tween(down_sprite, 0.4, "easeOut")
        ->delay(0.1)
        .animate("y", down_sprite->y() + 140.0 * r)
        .on_complete(guard([this] { border_move(); }));
}

// Runs when the slide ends, about 0.5 s after the swipe, and gives back the lock touch_event took.
void Decking::border_move() {
    add_down(3);
    add_up(3);
    S_d::set_exe(false);
}

// ---------------------------------------------------------------- the mana-curve panel

void Decking::mana_touch(platform::TouchEvent& e) {
    if (S_d::exe()) return;
    // The panel keeps its touches from the panes below it.
    e.stop();
    if (e.phase != TouchPhase::moved) return;
    auto curve = s_sprite("mana_curve");
    // Moving by the step since the last event keeps the panel under the finger where it was
    // gripped. The limits below hold x in 0 to 280 and y in 70 to 635.
    double x = curve->x() + e.global.x - e.previous_global.x;
    double y = curve->y() + e.global.y - e.previous_global.y;
    x = std::max(0.0, std::min(x, 280.0));
    y = std::max(70.0, std::min(y, 635.0));
    curve->set_position(x, y);
}

// ---------------------------------------------------------------- the filter's toggles

void Decking::check_touch(platform::TouchEvent& e) {
    if (S_d::exe()) return;
    if (e.phase == TouchPhase::ended) return;
    // A stroke works in one direction. checking is -1 until the first toggle is hit, then 1 if
    // that toggle was on and the stroke switches off, or 0 if it switches on; toggles already in
    // the wanted state are passed over.
    if (e.phase == TouchPhase::began) checking = -1;
    const int x = int(e.global.x), y = int(e.global.y);
    int t = -1;
    // Indexes 0 to 5 are the colour row and 6 to 13 the mana row, with the edges outside. At x =
    // 130, y = 330 the second box, 122 to 172, matches and t is 1.
    for (int i = 0; i < 6 && t < 0; ++i)
        if (x > 57 + 65 * i && x < 107 + 65 * i && y > 312 && y < 362) t = i;
    for (int i = 0; i < 8 && t < 0; ++i)
        if (x > 60 + 46 * i && x < 100 + 46 * i && y > 400 && y < 440) t = 6 + i;
    if (t < 0) return;
    const bool on = selecting_check[std::size_t(t)];
    if (on ? checking == 0 : checking == 1) return;
    if (checking == -1) checking = on ? 1 : 0;
    selecting_check[std::size_t(t)] = !on;
    // The names must match those make_filter_window gives the dark twins: t = 8 becomes
    // limit_mana_2.
    const std::string twin = t < 6 ? "limit_color_" + std::to_string(t) : "limit_mana_" + std::to_string(t - 6);
    if (auto overlay = s_image(twin)) overlay->set_alpha(on ? 0.8 : 0);
    if (auto sound = S_d::sound_managers()) sound->try_play("pi", 0.3);
}

}  // namespace collection
