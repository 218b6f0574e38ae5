#include "battle/hand_drag.hpp"

#include "battle/B_d.hpp"
#include "battle/board.hpp"
#include "battle/motion.hpp"
#include "kit/Card.hpp"
#include "platform/touch.hpp"

#include <cmath>

namespace battle::hand_drag {

namespace {

constexpr double k_lean_per_pixel = 0.004;  // radians of skew per pixel of sideways step

}  // namespace

void lift(const CardPtr& card, double finger_x, double finger_y) {
    if (!card) return;
    if (auto layer = board::layer("hand")) {
        if (card->parent() == layer.get())
            layer->set_child_index(card.get(), layer->num_children() - 1);
        else
            layer->add_child(card);
    }
    stop_tweens(card.get());
    tween(card, 0.5, "easeOut")->move_to(finger_x, finger_y - k_lift).scale_to(0.75).animate("rotation", 0);
}

bool follow(const CardPtr& card, const platform::TouchEvent& e) {
    const double step_x = std::trunc(e.global.x - e.previous_global.x);
    const double step_y = std::trunc(e.global.y - e.previous_global.y);
    // The lag behind the point above the finger as it was before this step; a tenth of it is
    // made up per move, so the card catches up while the finger keeps moving.
    const double lag_x = std::trunc((card->x() - e.previous_global.x) / 10);
    const double lag_y = std::trunc((card->y() - (e.previous_global.y - k_lift)) / 10);
    stop_tweens(card.get());
    card->set_position(card->x() + step_x - lag_x, card->y() + step_y - lag_y);
    card->set_skew_x(k_lean_per_pixel * step_x);
    const bool in_hand = card->y() > k_hand_line;
    tween(card, 0.3, "easeOut")->scale_to(in_hand ? 0.75 : 0.5).animate("rotation", 0).animate("skewX", 0);
    return in_hand;
}

int reorder_place(const CardPtr& card, int seat) {
    int place = 0;
    for (const auto& other : B_d::hand_A[std::size_t(seat & 1)]) {
        if (other == card) continue;
        if (other && other->x() > card->x()) break;
        ++place;
    }
    return place;
}

}  // namespace battle::hand_drag
