#include "battle/Damage_number.hpp"

#include "battle/board_image.hpp"
#include "battle/motion.hpp"
#include "kit/digit_row.hpp"

#include <cstdlib>
#include <string>

namespace battle {

namespace {
constexpr int k_digit_width = 34;
constexpr int k_digit_gap = -10;
}  // namespace

Damage_number::Damage_number() {
    set_touchable(false);
    set_alpha(0);
}

void Damage_number::damage(int amount, bool heal) {
    clear();
    stop_tweens(this);
    shown_ = heal ? -amount : amount;
    // A heal arrives negative; what is shown is its size. A stray sign from the caller must not
    // draw a digit set that has no picture for it.
    const std::int64_t magnitude = std::llabs(std::int64_t(shown_));

    auto back = board_picture(heal ? "heal" : "damage");
    back->set_scale(1.5);
    add(*back);

    auto sign = board_picture(heal ? "number_white_plus" : "number_white_minus");
    sign->set_pivot(0, 0);
    const int digits = int(kit::decimal_digits(magnitude).size());
    const double s = sign->local_width();
    const double total = kit::digit_row_width(digits, k_digit_width, k_digit_gap) + s - 2;
    sign->set_position(-(total / 2), -22);
    add(*sign);
    double x = -(total / 2) + s - 2;
    for (int d : kit::decimal_digits(magnitude)) {
        auto digit = board_picture("number_white_" + std::to_string(d));
        digit->set_pivot(0, 0);
        digit->set_position(x, -20);
        add(*digit);
        x += k_digit_width + k_digit_gap;
    }

    set_scale(0);
    set_alpha(1);
    auto self = shared_from_this();
    tween(self, 0.4, "easeOutBack")->scale_to(0.8);
    tween(self, 0.18, "easeOut")->fade_to(0).delay(1);
}

}  // namespace battle
