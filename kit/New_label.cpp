/*
 * Fills in one text format, white with a black outline of 2, and passes it with the kit's fonts to
 * the platform label, which does the drawing.
 */
#include "kit/New_label.hpp"

#include "kit/fonts.hpp"

namespace kit {

namespace {
constexpr double k_outline = 2;
}  // namespace

platform::TextFormat label_format(std::string_view font, double size) {
    platform::TextFormat f;
    f.font = std::string(font);
    f.size = size;
    f.color = platform::Color::rgb(0xFFFFFF);
    f.outline = k_outline;
    f.outline_color = platform::Color::rgb(0x000000);
    return f;
}

New_label::New_label(std::string_view text, std::string_view font, double size)
    : platform::Label(kit_fonts(), text, label_format(font, size)) {}

}  // namespace kit
