/*
 * Copies constructor arguments into the base text format and builds the ID line.
 */
#include "kit/text_helpers.hpp"

#include "kit/fonts.hpp"

namespace kit {

New_textformat::New_textformat(std::string_view f, double s, double l, platform::HAlign a, std::uint32_t c) {
    font = std::string(f);
    size = s;
    leading = l;
    align = a;
    color = platform::Color::rgb(c);
}

// Takes no alignment, so the base format's default stands.
Custom_text_format::Custom_text_format(std::string_view f, double s, double l, std::uint32_t c) {
    font = std::string(f);
    size = s;
    leading = l;
    color = platform::Color::rgb(c);
}

// The unnamed flag is ignored; the font always comes from kit_fonts().
New_textfield::New_textfield(const platform::TextFormat& format, std::string_view text, bool, double width,
                             double height)
    : platform::TextField(kit_fonts(), width, height, text, format) {}

// For "42" this gives "YourID: 42" or "あなたのID:42", the latter without a space.
std::string id_line(bool english, std::string_view id) {
    return (english ? "YourID: " : "あなたのID:") + std::string(id);
}

}  // namespace kit
