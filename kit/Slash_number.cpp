#include "kit/Slash_number.hpp"

#include "kit/digit_row.hpp"
#include "kit/pictures.hpp"

#include <cmath>

namespace kit {

namespace {
constexpr int k_digit_width = 34;
constexpr int k_gap = -5;
constexpr int k_digit_y = -20;
constexpr const char* k_prefix = "number_white_";
}  // namespace

Slash_number::Slash_number(std::string atlas, int offset) : atlas_(std::move(atlas)), offset_(offset) {
    set_touchable(false);
}

void Slash_number::lay_number(std::int32_t value, double centre) {
    const std::int64_t magnitude = value < 0 ? -std::int64_t(value) : value;
    const int width = digit_row_width(int(decimal_digits(magnitude).size()), k_digit_width, k_gap);
    const int first_x = int(std::trunc(-width / 2.0 + centre));
    lay_digits(*this, atlas_, k_prefix, magnitude, first_x, k_digit_y, k_digit_width + k_gap);
    if (value < 0) lay_minus(*this, atlas_, k_prefix, first_x, k_digit_y);
}

void Slash_number::set_number(std::int32_t first, std::int32_t second) {
    if (first == first_ && second == second_) return;
    clear();
    first_ = first;
    second_ = second;
    lay_number(first, -offset_);
    lay_number(second, offset_);
    auto slash = picture(atlas_, "number_slash");
    slash->set_position(-slash->local_width() / 2, k_digit_y);
    add(*slash);
}

}  // namespace kit
