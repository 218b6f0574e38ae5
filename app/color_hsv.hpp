#pragma once
// Colour conversion on the card glow's own scales: hue 0 to 3071 in six sectors of
// 512, saturation and value 0 to 510; channels 0 to 255.
#include <array>
#include <cstdint>

namespace app {

class ColorHSV {
public:
    static std::array<int, 3> HSVtoRGB(int h, int s, int v);
    static std::array<int, 3> RGBtoHSV(int r, int g, int b);
    static std::int32_t RGBtoHex(int r, int g, int b);
    static std::int32_t ARGBtoHex(int a, int r, int g, int b);
    static std::array<int, 3> HextoRGB(std::int32_t word);
    // Alpha comes back by an arithmetic shift: 128 and above read negative.
    static std::array<int, 4> HextoARGB(std::int32_t word);
};

}  // namespace app
