/*
 * Checks the colour conversions against fixed vectors, in both directions, and the packing of
 * channels into one integer. Hue runs from 0 to 3071 for the full circle, with red at 0, green at
 * 1024 and blue at 2048, while saturation and value run from 0 to 510, twice the channel range.
 */
#include "app/color_hsv.hpp"

#include <gtest/gtest.h>

#include <array>
#include <ostream>

namespace app {
namespace {

// Hue, saturation and value in the scales above, with the red, green and blue they must give.
struct HsvCase {
    int h, s, v;
    std::array<int, 3> rgb;
};
void PrintTo(const HsvCase& c, std::ostream* os) {
    *os << "hsv " << c.h << "," << c.s << "," << c.v;
}

class HsvToRgb : public ::testing::TestWithParam<HsvCase> {};

TEST_P(HsvToRgb, MatchesTheGlowColours) {
    const auto& c = GetParam();
    EXPECT_EQ(ColorHSV::HSVtoRGB(c.h, c.s, c.v), c.rgb) << c.h << "," << c.s << "," << c.v;
}

// For the glow rows at full value, the lowest channel is what the saturation leaves over: (510 -
// 251) / 2, rounded down to 129.
INSTANTIATE_TEST_SUITE_P(
    Vectors, HsvToRgb,
    ::testing::Values(HsvCase{0, 510, 510, {255, 0, 0}}, HsvCase{1024, 510, 510, {0, 255, 0}},
                      HsvCase{2048, 510, 510, {0, 0, 255}}, HsvCase{3072, 510, 510, {255, 0, 0}},  // 3072 is 0 again
                      HsvCase{0, 0, 510, {255, 255, 255}}, HsvCase{512, 510, 510, {255, 255, 0}},  // 256 clamped to 255
                      HsvCase{1536, 510, 510, {0, 255, 255}}, HsvCase{2560, 510, 510, {255, 0, 255}},
                      HsvCase{1000, 510, 0, {0, 0, 0}},
                      // the card glow: saturation 251, value 511 (clamped)
                      HsvCase{20, 251, 511, {255, 134, 129}}, HsvCase{500, 251, 511, {255, 253, 129}},
                      HsvCase{1000, 251, 511, {135, 255, 129}}));

struct RgbCase {
    int r, g, b;
    std::array<int, 3> hsv;
};
void PrintTo(const RgbCase& c, std::ostream* os) {
    *os << "rgb " << c.r << "," << c.g << "," << c.b;
}

class RgbToHsv : public ::testing::TestWithParam<RgbCase> {};

TEST_P(RgbToHsv, GivesDoubledScale) {
    const auto& c = GetParam();
    EXPECT_EQ(ColorHSV::RGBtoHSV(c.r, c.g, c.b), c.hsv) << c.r << "," << c.g << "," << c.b;
}

// Black and white have equal channels, so there is no spread to work a hue from, and it comes back
// as 0. For 255, 0, 1 the hue is about -2, and adding 3072 gives 3070.
INSTANTIATE_TEST_SUITE_P(Vectors, RgbToHsv,
                         ::testing::Values(RgbCase{0, 0, 0, {0, 0, 0}}, RgbCase{255, 0, 0, {0, 510, 510}},
                                           RgbCase{0, 255, 0, {1024, 510, 510}}, RgbCase{0, 0, 255, {2048, 510, 510}},
                                           RgbCase{255, 255, 255, {0, 0, 510}},
                                           RgbCase{255, 0, 1, {3070, 510, 510}},  // negative hue wraps
                                           RgbCase{100, 50, 0, {255, 510, 200}}));

TEST(ColorHSV, PacksAndUnpacksWords) {
    EXPECT_EQ(ColorHSV::RGBtoHex(0x12, 0x34, 0x56), 0x123456);
    EXPECT_EQ(ColorHSV::HextoRGB(0x123456), (std::array<int, 3>{0x12, 0x34, 0x56}));
    // Alpha 255 sets the sign bit, so the packed word is negative and is compared here as
    // unsigned.
    const std::int32_t opaque = ColorHSV::ARGBtoHex(255, 1, 2, 3);
    EXPECT_EQ(static_cast<std::uint32_t>(opaque), 0xFF010203U);
    EXPECT_EQ(ColorHSV::HextoARGB(opaque), (std::array<int, 4>{-1, 1, 2, 3}));  // arithmetic shift
    // 127 is the largest alpha that comes back unchanged; from 128 on the sign bit is set.
    EXPECT_EQ(ColorHSV::HextoARGB(ColorHSV::ARGBtoHex(127, 4, 5, 6)), (std::array<int, 4>{127, 4, 5, 6}));
    // The top byte is ignored, so an opaque word gives the same channels as one without alpha.
    EXPECT_EQ(ColorHSV::HextoRGB(opaque), (std::array<int, 3>{1, 2, 3}));
}

}  // namespace
}  // namespace app
