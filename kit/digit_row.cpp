#include "kit/digit_row.hpp"

#include "kit/pictures.hpp"

#include "app/S_d.hpp"

#include <algorithm>

namespace kit {

std::vector<int> decimal_digits(std::int64_t magnitude) {
    if (magnitude < 0) magnitude = -magnitude;
    std::vector<int> digits;
    do {
        digits.push_back(int(magnitude % 10));
        magnitude /= 10;
    } while (magnitude > 0);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

int digit_row_width(int count, int digit_width, int gap) {
    return count <= 0 ? 0 : count * digit_width + (count - 1) * gap;
}

std::vector<LaidDigit> lay_digits(platform::MeshBatch& batch, std::string_view manager, std::string_view key_prefix,
                                  std::int64_t magnitude, int first_x, int y, int step) {
    std::vector<LaidDigit> laid;
    int x = first_x;
    for (int d : decimal_digits(magnitude)) {
        auto image = picture(manager, std::string(key_prefix) + char('0' + d));
        image->set_position(x, y);
        batch.add(*image);
        laid.push_back({image, x});
        x += step;
    }
    return laid;
}

platform::ImagePtr lay_minus(platform::MeshBatch& batch, std::string_view manager, std::string_view key_prefix,
                             double first_x, int digit_y) {
    auto texture = find_texture(manager, std::string(key_prefix) + "minus");
    if (!texture) {
        app::S_d::add_trace("no minus sign " + std::string(key_prefix) + "minus: the magnitude is shown alone");
        return nullptr;
    }
    auto image = platform::Image::make(texture);
    image->set_position(first_x - 15, digit_y - 2);
    batch.add(*image);
    return image;
}

}  // namespace kit
