#include "platform/text_layout.hpp"

#include "platform/line_rules.hpp"
#include "platform/utf8.hpp"

namespace platform {

bool is_wide_char(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F)        // Hangul leading jamo
           || (c >= 0x2E80 && c <= 0x303F)     // CJK radicals, punctuation, ideographic space
           || (c >= 0x3040 && c <= 0x33FF)     // kana, CJK symbols
           || (c >= 0x3400 && c <= 0x4DBF)     // CJK extension A
           || (c >= 0x4E00 && c <= 0x9FFF)     // CJK ideographs
           || (c >= 0xA960 && c <= 0xA97F)     // Hangul jamo extended
           || (c >= 0xAC00 && c <= 0xD7A3)     // Hangul syllables
           || (c >= 0xF900 && c <= 0xFAFF)     // CJK compatibility ideographs
           || (c >= 0xFE30 && c <= 0xFE4F)     // CJK compatibility forms
           || (c >= 0xFF00 && c <= 0xFFEF)     // full-width and half-width forms
           || (c >= 0x20000 && c <= 0x3FFFD);  // CJK extensions B and beyond
}

bool is_wrap_space(char32_t c) {
    return c == ' ' || c == '\t';
}

namespace {

bool break_allowed(char32_t before, char32_t after) {
    if (is_wrap_space(after)) return false;  // spaces hang at the end of the line they follow
    if (is_wrap_space(before)) return true;
    if (!line_rules_allow_break(before, after)) return false;
    return is_wide_char(before) || is_wide_char(after);
}

// Wraps the paragraph chars[p0, p1) (no explicit breaks inside) into `out`.
void wrap_paragraph(std::string_view text, const std::vector<Utf8Char>& chars, std::size_t p0, std::size_t p1,
                    int max_width, const MeasureText& measure, std::vector<LineSpan>& out) {
    auto byte_at = [&](std::size_t i) { return i < chars.size() ? chars[i].offset : text.size(); };
    auto push_trimmed = [&](std::size_t a, std::size_t b) {
        while (b > a && is_wrap_space(chars[b - 1].code)) --b;
        out.push_back({byte_at(a), b > a ? chars[b - 1].offset + chars[b - 1].length : byte_at(a)});
    };
    std::size_t start = p0;
    for (;;) {
        std::size_t cut = p1;
        std::size_t last_break = p0;  // p0 never is one: no break before the paragraph's start
        for (std::size_t i = start; i < p1; ++i) {
            if (i > start && break_allowed(chars[i - 1].code, chars[i].code)) last_break = i;
            // Spaces never push a line over: they hang and are dropped at the wrap.
            if (is_wrap_space(chars[i].code)) continue;
            const std::size_t a = byte_at(start);
            const std::size_t b = chars[i].offset + chars[i].length;
            if (i > start && measure(text.substr(a, b - a)) > max_width) {
                if (last_break > start) {
                    cut = last_break;
                } else {
                    // No place to wrap: cut inside, but not where the line rules forbid it, unless
                    // the whole run is one unbreakable piece.
                    cut = i;
                    while (cut > start + 1 && !line_rules_allow_break(chars[cut - 1].code, chars[cut].code)) --cut;
                    if (!line_rules_allow_break(chars[cut - 1].code, chars[cut].code)) cut = i;
                }
                break;
            }
        }
        if (cut == p1) {
            push_trimmed(start, p1);
            return;
        }
        push_trimmed(start, cut);
        start = cut;
        while (start < p1 && is_wrap_space(chars[start].code)) ++start;
        if (start == p1) return;
    }
}

}  // namespace

std::vector<LineSpan> break_lines(std::string_view text, int max_width, const MeasureText& measure) {
    std::vector<LineSpan> out;
    if (text.empty()) return out;
    const std::vector<Utf8Char> chars = decode_utf8(text);
    std::size_t p0 = 0;
    for (std::size_t i = 0; i <= chars.size(); ++i) {
        const bool end = i == chars.size();
        if (!end && chars[i].code != '\n' && chars[i].code != '\r') continue;
        if (max_width > 0 && i > p0) {
            wrap_paragraph(text, chars, p0, i, max_width, measure, out);
        } else {
            const std::size_t a = p0 < chars.size() ? chars[p0].offset : text.size();
            const std::size_t b = end ? text.size() : chars[i].offset;
            out.push_back({a, b});
        }
        if (end) break;
        if (chars[i].code == '\r' && i + 1 < chars.size() && chars[i + 1].code == '\n') ++i;
        p0 = i + 1;
    }
    return out;
}

}  // namespace platform
