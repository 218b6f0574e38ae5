#include "kit/Center_number.hpp"

#include "kit/digit_row.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kit {

namespace {
constexpr int k_digit_width = 34;
constexpr int k_digit_y = -20;
}  // namespace

Center_number::Center_number(std::int32_t number, std::string atlas, int gap) : atlas_(std::move(atlas)), gap_(gap) {
    set_touchable(false);
    set_number(number, "white", false);
}

void Center_number::set_number(std::int32_t number, const std::string& color, bool pop) {
    if (number == signed_ && color == tcolor_) return;
    clear();
    signed_ = number;
    const bool negative = number < 0;
    const std::int64_t magnitude = negative ? -std::int64_t(number) : number;
    number_ = std::int32_t(std::min<std::int64_t>(magnitude, INT32_MAX));
    tcolor_ = color;
    const std::string prefix = "number_" + color + "_";
    const int width = digit_row_width(int(decimal_digits(magnitude).size()), k_digit_width, gap_);
    const int first_x = int(std::trunc(-width / 2.0));
    lay_digits(*this, atlas_, prefix, magnitude, first_x, k_digit_y, k_digit_width + gap_);
    if (negative) lay_minus(*this, atlas_, prefix, -width / 2.0, k_digit_y);
    if (pop) pop_.play(*this, 0.8);
}

}  // namespace kit
