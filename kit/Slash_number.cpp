/*
 * Redraws two centred digit rows and a slash into one batch whenever either value changes.
 */
#include "kit/Slash_number.hpp"

#include "kit/digit_row.hpp"
#include "kit/pictures.hpp"
#include "kit/watched.hpp"

namespace kit {

namespace {
constexpr DigitMetrics k_digits{k_plain_digit_width, -5, k_plain_digit_y};
constexpr const char* k_prefix = "number_white_";
}  // namespace

Slash_number::Slash_number(std::string atlas, int offset) : atlas_(std::move(atlas)), offset_(offset) {
    set_touchable(false);
}

void Slash_number::set_number(std::int32_t first, std::int32_t second) {
    if (first == first_ && second == second_) return;
    clear();
    first_ = first;
    second_ = second;
    // The values are kept for whoever reads them; the digits only show.
    if (!watched()) return;
    // A digit step is 34 - 5 = 29 px, so 12 is 63 px wide and, at offset 50, starts at trunc(-50 -
    // 31.5) = -81.
    lay_centred_number(*this, atlas_, k_prefix, first, -offset_, k_digits);
    lay_centred_number(*this, atlas_, k_prefix, second, offset_, k_digits);
    auto slash = picture(atlas_, "number_slash");
    // Half the slash's own width to the left puts its middle on x 0.
    slash->set_position(-slash->local_width() / 2, k_digits.y);
    add(*slash);
}

}  // namespace kit
