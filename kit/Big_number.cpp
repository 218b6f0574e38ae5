#include "kit/Big_number.hpp"

#include "kit/digit_row.hpp"

#include <cmath>

namespace kit {

namespace {
constexpr int k_digit_width = 43;
constexpr int k_gap = -20;
constexpr int k_digit_y = -27;
constexpr const char* k_atlas = "asset_manager_2";
}  // namespace

Big_number::Big_number(std::int32_t number, const std::string& color) {
    set_touchable(false);
    set_number(number, color, false);
}

platform::ImagePtr Big_number::image_a(int k) const {
    return k >= 0 && k < r_length() ? digits_[k].image : nullptr;
}

int Big_number::image_p(int k) const {
    return k >= 0 && k < r_length() ? digits_[k].x : 0;
}

void Big_number::force_number(std::int32_t number, const std::string& color, bool pop) {
    number_ = number == -1 ? 0 : -1;  // anything but the number asked for
    set_number(number, color, pop);
}

void Big_number::set_number(std::int32_t number, const std::string& color, bool pop) {
    if (number == number_) return;
    clear();
    digits_.clear();
    minus_.reset();
    number_ = number;
    now_color_ = color;
    const std::int64_t magnitude = number < 0 ? -std::int64_t(number) : number;
    const std::string prefix = "number_big_" + color + "_";
    const int width = digit_row_width(int(decimal_digits(magnitude).size()), k_digit_width, k_gap);
    const int first_x = int(std::trunc(-width / 2.0));
    for (auto& d : lay_digits(*this, k_atlas, prefix, magnitude, first_x, k_digit_y, k_digit_width + k_gap))
        digits_.push_back({d.image, d.x});
    // Costs never go below 0; a negative one still reads as negative rather than as its magnitude.
    if (number < 0) minus_ = lay_minus(*this, k_atlas, prefix, -width / 2.0, k_digit_y);
    if (pop) pop_.play(*this, 1.2);
}

}  // namespace kit
