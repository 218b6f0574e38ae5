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

// A digit set's measures: D, G and the height the digits stand at.
struct DigitMetrics {
    int width = 0;
    int gap = 0;
    int y = 0;
    int step() const { return width + gap; }
};
// The plain digit set "number_<colour>_" of the menu and battle atlases.
inline constexpr int k_plain_digit_width = 34;
inline constexpr int k_plain_digit_y = -20;

struct LaidDigit {
    platform::ImagePtr image;
    int x = 0;
};

struct LaidNumber {
    std::vector<LaidDigit> digits;
    platform::ImagePtr minus;  // null for a number of 0 or more, or a set without a sign
};

// The width of the row of a value's magnitude.
int number_row_width(std::int64_t value, const DigitMetrics& m);

// Lays a signed value from the set key_prefix + digit: the digits of its magnitude from x
// trunc(first_x) on (x positions are whole pixels), and for a negative value the set's sign
// key_prefix + "minus" 15 px before first_x and 2 px higher. A set without a sign shows the
// magnitude alone, which keeps it readable.
LaidNumber lay_number(platform::MeshBatch& batch, std::string_view manager, std::string_view key_prefix,
                      std::int64_t value, double first_x, const DigitMetrics& m);
// The same row centred on centre_x.
LaidNumber lay_centred_number(platform::MeshBatch& batch, std::string_view manager, std::string_view key_prefix,
                              std::int64_t value, double centre_x, const DigitMetrics& m);

}  // namespace kit
