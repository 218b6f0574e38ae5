#include "kit/Right_number.hpp"

#include "kit/digit_row.hpp"

namespace kit {

namespace {
constexpr int k_digit_width = 34;
constexpr int k_digit_y = -20;
}  // namespace

Right_number::Right_number(std::int32_t number, std::string atlas, int gap) : atlas_(std::move(atlas)), gap_(gap) {
    set_touchable(false);
    set_number(number);
}

void Right_number::set_number(std::int32_t number, const std::string& color) {
    if (number == number_ && color == n_color_) return;
    clear();
    number_ = number;
    n_color_ = color;
    const std::int64_t magnitude = number < 0 ? -std::int64_t(number) : number;
    const std::string prefix = "number_" + color + "_";
    const int count = int(decimal_digits(magnitude).size());
    const int first_x = -digit_row_width(count, k_digit_width, gap_);
    lay_digits(*this, atlas_, prefix, magnitude, first_x, k_digit_y, k_digit_width + gap_);
    // Nobody shows a negative amount here; should one come, its sign goes in front of the row.
    if (number < 0) lay_minus(*this, atlas_, prefix, first_x, k_digit_y);
}

}  // namespace kit
