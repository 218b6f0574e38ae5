#pragma once
// The layout shared by the digit renderers: a number's decimal digits as pictures, left to
// right, each digit D px wide and the next one D + G px further (G is negative: digits overlap).
#include "platform/image.hpp"
#include "platform/mesh_batch.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// The decimal digits of a magnitude, most significant first (0 gives one digit).
std::vector<int> decimal_digits(std::int64_t magnitude);
// W = L × D + (L − 1) × G.
int digit_row_width(int count, int digit_width, int gap);

struct LaidDigit {
    platform::ImagePtr image;
    int x = 0;
};

// Adds the digit pictures key_prefix + digit to the batch from first_x on, at height y, and
// returns them with their places.
std::vector<LaidDigit> lay_digits(platform::MeshBatch& batch, std::string_view manager, std::string_view key_prefix,
                                  std::int64_t magnitude, int first_x, int y, int step);

// The minus sign of a digit set, key_prefix + "minus", put before a row whose first digit is at
// first_x (the centred renderer's placing, 15 px to the left and 2 px higher). Null when the
// set has no such picture: the row then shows the magnitude alone, which keeps it readable.
platform::ImagePtr lay_minus(platform::MeshBatch& batch, std::string_view manager, std::string_view key_prefix,
                             double first_x, int digit_y);

}  // namespace kit
