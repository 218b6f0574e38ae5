// Touches that make no record: the decks show their counts and the stamp button sends stamps.
// Both work whatever the input lock says, since neither changes the board.
#include "battle/Battle.hpp"

#include "app/S_d.hpp"
#include "battle/Emotion.hpp"
#include "battle/board.hpp"
#include "battle/flow_helpers.hpp"
#include "kit/while_alive.hpp"
#include "platform/touch.hpp"

#include <algorithm>
#include <string>

namespace battle {

using app::S_d;

namespace {

constexpr int k_stamp_cooldown = 500;  // frames
constexpr int k_stamp_limit = 10;      // per battle
constexpr int k_mute_switch = 4;
// The deck on the upper half of the screen is always the opponent's.
constexpr int k_board_middle_y = 400;

// The stamp that the finger left the palette on, -1 for none. The stamps lie in a row of 80 px
// bands from x 160 along the bottom edge; the mute switch sits above the rightmost one.
int picked_stamp(double x, double y) {
    if (y > 725 && x > 160) return std::min(3, int((x - 160) / 80));
    if (x > 390 && y >= 665 && y <= 725) return k_mute_switch;
    return -1;
}

// The tutorial uses the stamp button as its script's next button; replays and puzzles show none.
bool stamps_off() {
    return S_d::tutorial() || S_d::replay() || S_d::tumemasu();
}

}  // namespace

void Battle::attach_deck_handler() {
    auto layer = board::layer("deck");
    if (!layer) return;
    layer->remove_touch_listeners();
    layer->add_touch_listener(kit::while_alive(alive_, [this](platform::TouchEvent& e) { deck_check_touch(e); }));
}

void Battle::deck_check_touch(platform::TouchEvent& e) {
    if (e.phase != platform::TouchPhase::began) return;
    const int x = int(e.global.x), y = int(e.global.y);
    if (!deck_area_hit(x, y)) return;
    const int local = B_d::player();
    B_d::deck_check(y < k_board_middle_y ? 1 - local : local);
}

void Battle::attach_emotion_handler() {
    if (stamps_off() || B_d::emotion_button_A.empty()) return;
    const auto& opener = B_d::emotion_button_A[0];
    opener->remove_touch_listeners();
    opener->add_touch_listener(kit::while_alive(alive_, [this](platform::TouchEvent& e) { emotion_touch(e); }));
}

void Battle::emotion_touch(platform::TouchEvent& e) {
    if (stamps_off()) return;
    if (e.phase == platform::TouchPhase::began) {
        B_d::set_emotion();
        flow::sound("pi");
        return;
    }
    if (e.phase != platform::TouchPhase::ended) return;
    const int n = picked_stamp(e.global.x, e.global.y);
    // The cooldown counts below 0 once it has run out: at exactly 0 the button is only just back.
    if (n < 0 || B_d::emotion_time() >= 0 || B_d::emotion_count() >= k_stamp_limit) {
        B_d::erace_emotion(true);
        return;
    }
    B_d::use_emotion(n);
    B_d::set_emotion_time(k_stamp_cooldown);
    B_d::set_emotion_count(B_d::emotion_count() + 1);
    if (flow::online()) title.send_emotion(n);
    // The frame handler brings the button back when the cooldown runs out.
    B_d::erace_emotion();
}

void Battle::got_emotion(int n) {
    if (n < 0 || n > k_mute_switch) {
        flow::trace("the peer's stamp " + std::to_string(n) + " names no stamp, refused");
        return;
    }
    if (!B_d::emotion()) return;
    // A 4 is the peer's own mute switch: it shows nothing here, it only clears the peer's bubble.
    B_d::use_emotion(n, true);
}

}  // namespace battle
