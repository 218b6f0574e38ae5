#include "platform/text_layout.hpp"

#include "platform/line_rules.hpp"
#include "platform/utf8.hpp"

#include <array>
#include <limits>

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

CharKind char_kind(char32_t c) {
    if ((c >= '0' && c <= '9') || (c >= 0xFF10 && c <= 0xFF19)) return CharKind::digit;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xFF21 && c <= 0xFF3A) ||
        (c >= 0xFF41 && c <= 0xFF5A) || (c >= 0xC0 && c <= 0x24F))
        return CharKind::letter;
    if (c == 0x30FC || c == 0xFF70) return CharKind::katakana;  // the long-vowel mark belongs to its word
    if (c >= 0x3041 && c <= 0x309F) return CharKind::hiragana;
    if ((c >= 0x30A1 && c <= 0x30FA) || (c >= 0x30FD && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) ||
        (c >= 0xFF66 && c <= 0xFF9F))
        return CharKind::katakana;
    if (c == 0x3005 || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
        (c >= 0x20000 && c <= 0x3FFFD))
        return CharKind::ideograph;
    if (c == '+' || c == '-' || c == 0xFF0B || c == 0xFF0D || c == 0x2212 || c == 0xB1) return CharKind::sign;
    return CharKind::other;
}

namespace {

// What a break between two characters costs, from a phrase's end (free) to the inside of a word
// (never, while the line has another place). Japanese has no spaces, so its phrases are read from the
// kinds of letters: a run of kana after its word, a number with its unit, a katakana word.
enum Break : int { phrase_end = 0, before_word = 1, word_join = 2, in_compound = 3, before_ending = 4, never = 5 };

// Share of the line's width a break of each class is worth: a later break of a worse class wins
// only when it fills the line by more than that.
constexpr std::array<double, 5> k_break_penalty = {0, 0.1, 0.3, 0.5, 0.75};

bool ends_phrase(char32_t c) {
    switch (c) {
        case U'、':
        case U'。':
        case U'，':
        case U'．':
        case U'！':
        case U'？':
        case U'」':
        case U'』':
        case U'）':
        case U'】':
        case U'：':
        case U'・':
        case U'\u3000':
            return true;
        default:
            return false;
    }
}

Break break_class(char32_t before, char32_t after) {
    // Spaces hang at the end of the line they follow, the ideographic one too.
    if (is_wrap_space(after) || after == U'\u3000') return never;
    if (is_wrap_space(before)) return phrase_end;
    if (!line_rules_allow_break(before, after)) return never;
    if (!is_wide_char(before) && !is_wide_char(after)) return never;  // inside a Latin word
    if (ends_phrase(before)) return phrase_end;
    const CharKind a = char_kind(before), b = char_kind(after);
    // A word, a number or a sign with its number never splits, nor a number from its unit.
    if (a == b && (a == CharKind::katakana || a == CharKind::digit || a == CharKind::letter)) return never;
    if (a == CharKind::sign && b == CharKind::digit) return never;
    if (a == CharKind::digit && (b == CharKind::ideograph || b == CharKind::katakana || b == CharKind::letter))
        return never;
    // Kana that follow a word are its ending or its particle, and a sign opens the number the word
    // takes: they stay with it. A run of kana is one particle as often as not.
    if (b == CharKind::hiragana || b == CharKind::sign) return before_ending;
    // After the particle, a new phrase begins.
    if (a == CharKind::hiragana) return before_word;
    if (no_line_end(after)) return before_word;
    if (a == CharKind::ideograph && b == CharKind::ideograph) return in_compound;
    return word_join;
}

// A line of one wide character, and maybe the punctuation that may not start a line after it, left
// alone at a paragraph's end.
bool lone_last_line(const std::vector<Utf8Char>& chars, std::size_t a, std::size_t b) {
    int letters = 0;
    for (std::size_t i = a; i < b; ++i) {
        const char32_t c = chars[i].code;
        if (is_wrap_space(c)) continue;
        if (!is_wide_char(c)) return false;
        if (char_kind(c) == CharKind::other && no_line_start(c)) continue;
        ++letters;
    }
    return letters <= 1;
}

struct Cut {
    std::size_t from, to;  // characters [from, to)
};

class ParagraphWrapper {
public:
    ParagraphWrapper(std::string_view text, const std::vector<Utf8Char>& chars, int max_width,
                     const MeasureText& measure)
        : text_(text), chars_(chars), max_width_(max_width), measure_(measure) {}

    // Lines of chars[p0, p1), which holds no explicit break.
    std::vector<Cut> wrap(std::size_t p0, std::size_t p1) const {
        std::vector<Cut> lines;
        std::size_t start = p0;
        while (start < p1) {
            const std::size_t cut = next_cut(start, p1, p1);
            lines.push_back({start, cut});
            start = skip_spaces(cut, p1);
        }
        mend_lone_last_line(lines, p1);
        return lines;
    }

private:
    std::size_t byte_at(std::size_t i) const { return i < chars_.size() ? chars_[i].offset : text_.size(); }
    int width(std::size_t a, std::size_t b) const {
        while (b > a && is_wrap_space(chars_[b - 1].code)) --b;
        if (b <= a) return 0;
        const std::size_t from = byte_at(a), to = chars_[b - 1].offset + chars_[b - 1].length;
        return measure_(text_.substr(from, to - from));
    }
    std::size_t skip_spaces(std::size_t i, std::size_t p1) const {
        while (i < p1 && is_wrap_space(chars_[i].code)) ++i;
        return i;
    }

    // Where the line from `start` ends: the whole rest when it fits, else the break that leaves the
    // least unused room for its class, else a cut inside that keeps the line rules where it can.
    // Breaks at or after `limit` are not taken.
    std::size_t next_cut(std::size_t start, std::size_t p1, std::size_t limit) const {
        double best_cost = std::numeric_limits<double>::max();
        std::size_t best = start;
        for (std::size_t i = start + 1; i <= p1; ++i) {
            const int w = width(start, i);
            if (w > max_width_ && i > start + 1) {
                if (best > start) return best;
                return hard_cut(start, i - 1);
            }
            if (i == p1) return limit == p1 ? p1 : (best > start ? best : p1);
            if (i >= limit) continue;
            const Break c = break_class(chars_[i - 1].code, chars_[i].code);
            if (c == never) continue;
            const double cost = k_break_penalty[c] * max_width_ + (max_width_ - w);
            if (cost <= best_cost) {
                best_cost = cost;
                best = i;
            }
        }
        return best > start ? best : p1;
    }

    // No place to break: cut inside, but not where the line rules forbid it, unless the whole run is
    // one unbreakable piece. [start, fit) is what still fits.
    std::size_t hard_cut(std::size_t start, std::size_t fit) const {
        std::size_t cut = fit;
        while (cut > start + 1 && !line_rules_allow_break(chars_[cut - 1].code, chars_[cut].code)) --cut;
        if (!line_rules_allow_break(chars_[cut - 1].code, chars_[cut].code)) cut = fit;
        return cut;
    }

    // One character alone on the last line reads as a fault: the line before gives up its last phrase
    // to it, when what results still fits.
    void mend_lone_last_line(std::vector<Cut>& lines, std::size_t p1) const {
        if (lines.size() < 2 || !lone_last_line(chars_, lines.back().from, p1)) return;
        Cut& before = lines[lines.size() - 2];
        const std::size_t cut = next_cut(before.from, p1, before.to);
        if (cut <= before.from || cut >= before.to) return;
        // Not when that leaves the line before alone in its turn, or the last line too wide.
        if (lone_last_line(chars_, before.from, cut) || width(skip_spaces(cut, p1), p1) > max_width_) return;
        before.to = cut;
        lines.back().from = skip_spaces(cut, p1);
    }

    std::string_view text_;
    const std::vector<Utf8Char>& chars_;
    int max_width_;
    const MeasureText& measure_;
};

}  // namespace

std::vector<LineSpan> break_lines(std::string_view text, int max_width, const MeasureText& measure) {
    std::vector<LineSpan> out;
    if (text.empty()) return out;
    const std::vector<Utf8Char> chars = decode_utf8(text);
    const ParagraphWrapper wrapper(text, chars, max_width, measure);
    auto byte_at = [&](std::size_t i) { return i < chars.size() ? chars[i].offset : text.size(); };
    std::size_t p0 = 0;
    for (std::size_t i = 0; i <= chars.size(); ++i) {
        const bool end = i == chars.size();
        if (!end && chars[i].code != '\n' && chars[i].code != '\r') continue;
        if (max_width > 0 && i > p0) {
            for (const Cut& line : wrapper.wrap(p0, i)) {
                std::size_t b = line.to;
                while (b > line.from && is_wrap_space(chars[b - 1].code)) --b;
                out.push_back({byte_at(line.from),
                               b > line.from ? chars[b - 1].offset + chars[b - 1].length : byte_at(line.from)});
            }
        } else {
            out.push_back({byte_at(p0), end ? text.size() : chars[i].offset});
        }
        if (end) break;
        if (chars[i].code == '\r' && i + 1 < chars.size() && chars[i + 1].code == '\n') ++i;
        p0 = i + 1;
    }
    return out;
}

}  // namespace platform
