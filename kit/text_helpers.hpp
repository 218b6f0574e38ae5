#pragma once
// The kit's text helpers for the few menus that typeset at run time: a text format with its
// alignment, the glossary's scrolling-text format, and a multi-line field in the embedded fonts.
#include "platform/text_field.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace kit {

struct New_textformat : platform::TextFormat {
    New_textformat(std::string_view font, double size, double leading = 0,
                   platform::HAlign align = platform::HAlign::left, std::uint32_t color = 0x000000);
};

struct Custom_text_format : platform::TextFormat {
    Custom_text_format(std::string_view font, double size, double leading = 0, std::uint32_t color = 0x000000);
};

class New_textfield : public platform::TextField {
public:
    // The embedded fonts are the only fonts there are, so the flag is kept for the callers' sake.
    New_textfield(const platform::TextFormat& format, std::string_view text, bool embed_fonts, double width,
                  double height);
};

using New_textfieldPtr = std::shared_ptr<New_textfield>;

// The line that shows the player's ID, in the build's words ("YourID: " or "あなたのID:").
std::string id_line(bool english, std::string_view id);

}  // namespace kit
