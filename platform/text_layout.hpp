#pragma once
// Line breaking for the text fields and the generated text pictures, apart from fonts so that
// the rules can be checked with any measure. Explicit breaks ("\n", "\r\n", "\r") always end a
// line. When a width is given, a line also ends before it would grow wider: after the spaces of
// Latin text, and in Japanese where the line-start and line-end rules allow it (line_rules.hpp),
// by preference between phrases (after punctuation, before the word that follows a particle), then
// between words; never inside a katakana word, a number, or between a number and its unit, and a
// word too long for a line of its own is cut inside. One wide character is never left alone on a
// paragraph's last line when the line before can give it company.
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace platform {

// Bytes [begin, end) of one line, without the break that ends it. Wrapped lines also leave
// out the spaces at the wrap (those at its end, and those the next line would start with).
struct LineSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    friend bool operator==(const LineSpan&, const LineSpan&) = default;
};

// Width of a piece of one line, in whatever unit max_width uses.
using MeasureText = std::function<int(std::string_view)>;

// Lines of `text`; max_width <= 0 wraps only at explicit breaks. Empty text has no lines.
std::vector<LineSpan> break_lines(std::string_view text, int max_width, const MeasureText& measure);

bool is_wide_char(char32_t c);
// The kinds of letters the Japanese breaks are read from. The long-vowel mark is katakana; full-width
// digits and letters are digits and letters.
enum class CharKind { letter, digit, sign, hiragana, katakana, ideograph, other };
CharKind char_kind(char32_t c);
// Spaces that Latin wrapping breaks after (the ideographic space is wide instead).
bool is_wrap_space(char32_t c);

}  // namespace platform
