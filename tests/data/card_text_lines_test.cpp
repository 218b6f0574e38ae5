// Every Japanese skill text of the table broken into lines as a card's text box and its zoom break them,
// at many widths: the line-start and line-end rules hold, no katakana word, number or number with its unit
// is split where the word would fit a line, and no paragraph ends in one character left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/line_rules.hpp"
#include "platform/text_layout.hpp"
#include "platform/utf8.hpp"
#include "tests/data/shipped_tables.hpp"

namespace data_test {
namespace {

using platform::CharKind;
using platform::Utf8Char;

// Narrow characters 10 wide, wide ones 20: the box's width in characters is what matters here.
int fixed_measure(std::string_view s) {
    int w = 0;
    for (const Utf8Char& c : platform::decode_utf8(s)) w += platform::is_wide_char(c.code) ? 20 : 10;
    return w;
}

// The width of the unbreakable run (katakana word, number) that the characters at i - 1 and i belong to.
int run_width(const std::vector<Utf8Char>& chars, std::size_t i) {
    auto same = [&](std::size_t k) {
        const CharKind a = platform::char_kind(chars[k - 1].code), b = platform::char_kind(chars[k].code);
        return a == b && (a == CharKind::katakana || a == CharKind::digit);
    };
    std::size_t from = i - 1, to = i + 1;
    while (from > 0 && same(from)) --from;
    while (to < chars.size() && same(to)) ++to;
    int w = 0;
    for (std::size_t k = from; k < to; ++k) w += platform::is_wide_char(chars[k].code) ? 20 : 10;
    return w;
}

TEST(CardTextLines, EveryJapaneseSkillTextBreaksBetweenWordsAndKeepsTheLineRules) {
    int paragraphs = 0;
    for (const app::Row& skill : shipped().skill_data) {
        const std::string text(without_cr(skill.s(0)));
        if (text.empty() || text.front() == '#') continue;
        // "_" breaks a text into paragraphs; each wraps on its own.
        std::size_t from = 0;
        while (from <= text.size()) {
            const std::size_t to = std::min(text.find('_', from), text.size());
            const std::string paragraph = text.substr(from, to - from);
            from = to + 1;
            if (paragraph.empty()) continue;
            ++paragraphs;
            const std::vector<Utf8Char> chars = platform::decode_utf8(paragraph);
            for (int width = 140; width <= 300; width += 20) {
                SCOPED_TRACE(paragraph + " at " + std::to_string(width));
                const auto lines = platform::break_lines(paragraph, width, fixed_measure);
                std::string joined;
                for (const platform::LineSpan& l : lines) {
                    const std::string line = paragraph.substr(l.begin, l.end - l.begin);
                    joined += line;
                    const auto cs = platform::decode_utf8(line);
                    ASSERT_FALSE(cs.empty());
                    EXPECT_LE(fixed_measure(line), width) << line;
                    EXPECT_FALSE(platform::no_line_start(cs.front().code)) << line;
                    EXPECT_FALSE(platform::no_line_end(cs.back().code)) << line;
                    if (l.end == paragraph.size()) continue;
                    // The wrap after this line, between characters k - 1 and k.
                    std::size_t k = 0;
                    while (chars[k].offset < l.end) ++k;
                    const CharKind a = platform::char_kind(chars[k - 1].code), b = platform::char_kind(chars[k].code);
                    const std::string at =
                        paragraph.substr(chars[k - 1].offset, chars[k].offset + chars[k].length - chars[k - 1].offset);
                    if (run_width(chars, k) <= width)
                        EXPECT_FALSE(a == b && (a == CharKind::katakana || a == CharKind::digit))
                            << "a word split at " << at;
                    EXPECT_FALSE(a == CharKind::digit && (b == CharKind::ideograph || b == CharKind::katakana))
                        << "a number split from its unit at " << at;
                    EXPECT_FALSE(a == CharKind::sign && b == CharKind::digit)
                        << "a sign split from its number at " << at;
                }
                EXPECT_EQ(joined, paragraph) << "nothing lost at the wraps";
                // A paragraph of two lines or more does not end in one character with its punctuation.
                if (lines.size() >= 2) {
                    const std::string last =
                        paragraph.substr(lines.back().begin, lines.back().end - lines.back().begin);
                    int letters = 0;
                    for (const Utf8Char& c : platform::decode_utf8(last))
                        if (!platform::no_line_start(c.code)) ++letters;
                    EXPECT_GE(letters, 2) << "\"" << last << "\" alone on the last line";
                }
            }
        }
    }
    EXPECT_GT(paragraphs, 300);
}

}  // namespace
}  // namespace data_test
