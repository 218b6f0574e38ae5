#include "kit/Right_number.hpp"

#include "kit/digit_row.hpp"
#include "kit/watched.hpp"

namespace kit {

Right_number::Right_number(std::int32_t number, std::string atlas, int gap) : atlas_(std::move(atlas)), gap_(gap) {
    set_touchable(false);
    set_number(number);
}

void Right_number::set_number(std::int32_t number, const std::string& color) {
    if (number == number_ && color == n_color_) return;
    clear();
    number_ = number;
    n_color_ = color;
    // The value is kept for whoever reads it; the digits only show.
    if (!watched()) return;
    const DigitMetrics m{k_plain_digit_width, gap_, k_plain_digit_y};
    // Nobody shows a negative amount here; should one come, its sign goes in front of the row.
    lay_number(*this, atlas_, "number_" + color + "_", number, -number_row_width(number, m), m);
}

}  // namespace kit
