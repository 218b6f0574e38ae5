/*
 * Keeps a signed value for comparing and its magnitude for readers, and rebuilds the digits as one
 * centred batch when the value or colour changes.
 */
#include "kit/Center_number.hpp"

#include "kit/digit_row.hpp"
#include "kit/watched.hpp"

#include <algorithm>
#include <cstdint>

namespace kit {

Center_number::Center_number(std::int32_t number, std::string atlas, int gap) : atlas_(std::move(atlas)), gap_(gap) {
    set_touchable(false);
    set_number(number, "white", false);
}

void Center_number::set_number(std::int32_t number, const std::string& color, bool pop) {
    if (number == signed_ && color == tcolor_) return;
    clear();
    signed_ = number;
    // Widened first, since negating the lowest 32-bit value would overflow; -2147483648 is then
    // kept as 2147483647.
    const std::int64_t magnitude = number < 0 ? -std::int64_t(number) : number;
    number_ = std::int32_t(std::min<std::int64_t>(magnitude, INT32_MAX));
    tcolor_ = color;
    // The value is kept for whoever reads it; the digits only show.
    if (!watched()) return;
    const DigitMetrics m{k_plain_digit_width, gap_, k_plain_digit_y};
    lay_centred_number(*this, atlas_, "number_" + color + "_", number, 0, m);
    if (pop) pop_.play(*this, 0.8);
}

}  // namespace kit
