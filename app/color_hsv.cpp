/*
 * Converts colours between hue, saturation and value, separate channels and packed words, without
 * shared state. Both hue conversions work internally at half scale, 1536 hue steps and 255 as full
 * saturation or value, and return truncated integers, so a round trip can lose a little.
 */
#include "app/color_hsv.hpp"

#include <algorithm>

namespace app {
namespace {

constexpr int k_hue_circle = 3072;

int to_channel(double c) {
    const auto t = static_cast<int>(c);  // toward zero
    // The falling ramps can start one too high: at H = 256 red is 512 - 256 = 256.
    return t > 255 ? 255 : t;
}

}  // namespace

std::array<int, 3> ColorHSV::HSVtoRGB(int h, int s, int v) {
    // 3072 is the circle's start again; other hues off the circle wrap the same way
    // rather than falling outside every sector.
    h %= k_hue_circle;
    // The remainder keeps the sign of h, so -1 stays -1 and becomes 3071 here.
    if (h < 0) h += k_hue_circle;
    const double H = h / 2.0, S = s / 2.0, V = v / 2.0;

    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(H / 256.0)) {
        case 0:
            r = 255;
            g = H;
            b = 0;
            break;
        case 1:
            r = 512 - H;
            g = 255;
            b = 0;
            break;
        case 2:
            r = 0;
            g = 255;
            b = H - 512;
            break;
        case 3:
            r = 0;
            g = 1024 - H;
            b = 255;
            break;
        case 4:
            r = H - 1024;
            g = 0;
            b = 255;
            break;
        default:
            r = 255;
            g = 0;
            b = 1536 - H;
            break;
    }
    // Toward white by the missing saturation, then scaled by the value; kept in this
    // order so the truncation lands where the glow's colours expect it.
    auto shade = [&](double c) { return to_channel((c + (255 - c) * (255 - S) / 255) * V / 255); };
    // With s = 255 and v = 510, a channel of 0 becomes 127.5 and is cut to 127.
    return {shade(r), shade(g), shade(b)};
}

std::array<int, 3> ColorHSV::RGBtoHSV(int r, int g, int b) {
    const int M = std::max(r, std::max(g, b));
    const int m = std::min(r, std::min(g, b));
    const int d = M - m;
    double H = 0, S = 0;
    const double V = M;
    // Greys keep hue and saturation 0; this also avoids dividing by zero, for black too.
    if (d != 0) {
        S = d * 255.0 / M;
        if (M == r) {
            H = (g - b) * 255.0 / d;
        } else if (M == g) {
            H = (b - r) * 255.0 / d + 512;
        } else {
            H = (r - g) * 255.0 / d + 1024;
        }
    }
    // Reds leaning to blue come out negative: (255, 0, 128) gives -128, then 1408, returned as
    // 2816.
    if (H < 0) H += 1536;
    return {static_cast<int>(2 * H), static_cast<int>(2 * S), static_cast<int>(2 * V)};
}

std::int32_t ColorHSV::RGBtoHex(int r, int g, int b) {
    // Channels must lie in 0 to 255, as nothing is masked and extra bits would run into the
    // neighbouring channel.
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) |
                                     static_cast<std::uint32_t>(b));
}

std::int32_t ColorHSV::ARGBtoHex(int a, int r, int g, int b) {
    // A negative alpha from HextoARGB packs back to the same top byte.
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(a) << 24) |
                                     static_cast<std::uint32_t>(RGBtoHex(r, g, b)));
}

std::array<int, 3> ColorHSV::HextoRGB(std::int32_t word) {
    return {(word >> 16) & 255, (word >> 8) & 255, word & 255};
}

std::array<int, 4> ColorHSV::HextoARGB(std::int32_t word) {
    return {word >> 24, (word >> 16) & 255, (word >> 8) & 255, word & 255};
}

}  // namespace app
