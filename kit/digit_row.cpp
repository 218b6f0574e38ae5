/*
 * Splits a number into decimal digits and sets one picture for each along a row. Width and layout
 * both work from the magnitude, so a sign never shifts the digits; it is added afterwards, to the
 * left. Centring only works out a left edge and hands it to lay_number, which does the drawing for
 * both entry points.
 */
#include "kit/digit_row.hpp"

#include "kit/pictures.hpp"

#include "app/S_d.hpp"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

std::int64_t magnitude_of(std::int64_t value) {
    return value < 0 ? -value : value;
}

platform::ImagePtr lay_minus(platform::MeshBatch& batch, std::string_view manager, std::string_view key_prefix,
                             double first_x, int digit_y) {
    auto texture = find_texture(manager, std::string(key_prefix) + "minus");
    if (!texture) {
        // A missing sign is traced and answered with null, and the digits already laid stay as
        // they are.
        app::S_d::add_trace("no minus sign " + std::string(key_prefix) + "minus: the magnitude is shown alone");
        return nullptr;
    }
    auto image = platform::Image::make(texture);
    image->set_position(first_x - 15, digit_y - 2);
    batch.add(*image);
    return image;
}

}  // namespace

std::vector<int> decimal_digits(std::int64_t magnitude) {
    magnitude = magnitude_of(magnitude);
    std::vector<int> digits;
    // The body runs once even for 0, which would otherwise give an empty row.
    do {
        digits.push_back(int(magnitude % 10));
        magnitude /= 10;
    } while (magnitude > 0);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

int digit_row_width(int count, int digit_width, int gap) {
    // Gaps stand only between digits: three at width 34 and gap -2 take 102 - 4 = 98 px.
    return count <= 0 ? 0 : count * digit_width + (count - 1) * gap;
}

int number_row_width(std::int64_t value, const DigitMetrics& m) {
    return digit_row_width(int(decimal_digits(value).size()), m.width, m.gap);
}

LaidNumber lay_number(platform::MeshBatch& batch, std::string_view manager, std::string_view key_prefix,
                      std::int64_t value, double first_x, const DigitMetrics& m) {
    LaidNumber laid;
    int x = int(std::trunc(first_x));
    for (int d : decimal_digits(value)) {
        auto image = picture(manager, std::string(key_prefix) + char('0' + d));
        image->set_position(x, m.y);
        batch.add(*image);
        laid.digits.push_back({image, x});
        x += m.step();
    }
    if (value < 0) laid.minus = lay_minus(batch, manager, key_prefix, first_x, m.y);
    return laid;
}

LaidNumber lay_centred_number(platform::MeshBatch& batch, std::string_view manager, std::string_view key_prefix,
                              std::int64_t value, double centre_x, const DigitMetrics& m) {
    // Dividing by 2.0 keeps the half pixel until lay_number truncates towards zero: a 63 px row
    // centred on 0 starts at -31.
    return lay_number(batch, manager, key_prefix, value, centre_x - number_row_width(value, m) / 2.0, m);
}

}  // namespace kit
