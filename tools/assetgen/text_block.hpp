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

// Cuts text into lines whose ink is no wider than max_width at the font's size, with the game's
// line breaker (platform/text_layout.hpp). Existing breaks stay.
std::vector<std::string> wrap_text(FontSet& fonts, const std::string& font, int size,
                                   const std::vector<std::string>& lines, int max_width);

// The advance of one line, and the width of its ink: the advance less the blank its last letter
// leaves on its right. A line may end in the empty half of a "、" or "。" (or beside a full-width
// colon) that would not fit, since a picture cut to its ink keeps nothing of that blank.
int text_width(FontSet& fonts, const std::string& font, int size, const std::string& utf8);
int ink_width(FontSet& fonts, const std::string& font, int size, const std::string& utf8);

}  // namespace assetgen
