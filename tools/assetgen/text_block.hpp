#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/text.hpp"

namespace assetgen {

enum class Align { left, centre };

// The tables' text conventions: "_" is a line break and "@" a comma.
std::vector<std::string> table_lines(const std::string& text);

// Several lines of one style stacked at the font's line height plus line_gap.
Canvas render_lines(FontSet& fonts, const std::vector<std::string>& lines, const TextStyle& style, Align align,
                    int line_gap = 0);

// Cuts text into lines no wider than max_width at the font's size, as the game's text fields do
// (platform/text_layout.hpp). Existing breaks stay.
std::vector<std::string> wrap_text(FontSet& fonts, const std::string& font, int size,
                                   const std::vector<std::string>& lines, int max_width);

int text_width(FontSet& fonts, const std::string& font, int size, const std::string& utf8);

}  // namespace assetgen
