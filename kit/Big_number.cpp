#include "kit/Big_number.hpp"

#include "kit/watched.hpp"

namespace kit {

namespace {
constexpr DigitMetrics k_digits{43, -20, -27};
constexpr const char* k_atlas = "asset_manager_2";
}  // namespace

Big_number::Big_number(std::int32_t number, const std::string& color) {
    set_touchable(false);
    set_number(number, color, false);
}

platform::ImagePtr Big_number::image_a(int k) const {
    return k >= 0 && k < r_length() ? laid_.digits[std::size_t(k)].image : nullptr;
}

int Big_number::image_p(int k) const {
    return k >= 0 && k < r_length() ? laid_.digits[std::size_t(k)].x : 0;
}

void Big_number::force_number(std::int32_t number, const std::string& color, bool pop) {
    number_ = number == -1 ? 0 : -1;  // anything but the number asked for
    set_number(number, color, pop);
}

void Big_number::set_number(std::int32_t number, const std::string& color, bool pop) {
    if (number == number_) return;
    clear();
    number_ = number;
    now_color_ = color;
    laid_ = {};
    // The value is kept for whoever reads it; the digits only show.
    if (!watched()) return;
    // Costs never go below 0; a negative one still reads as negative rather than as its magnitude.
    laid_ = lay_centred_number(*this, k_atlas, "number_big_" + color + "_", number, 0, k_digits);
    if (pop) pop_.play(*this, 1.2);
}

}  // namespace kit
