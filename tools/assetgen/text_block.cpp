/*
 * Measures, wraps and stacks lines of text. wrap_text cuts lines by the width of their ink, and
 * render_lines draws each line as a picture of its own before stacking them; both work on lists of
 * lines such as table_lines returns.
 */
#include "tools/assetgen/text_block.hpp"

#include "platform/text_layout.hpp"
#include "platform/utf8.hpp"

#include <SDL_ttf.h>

#include <algorithm>

namespace assetgen {

std::vector<std::string> table_lines(const std::string& text) {
    std::vector<std::string> lines(1);
    // Going byte by byte is enough, as UTF-8 never uses an ASCII byte inside a longer character.
    // There is at least one line even for empty text, and "a__b" gives three, the middle one
    // empty.
    for (const char c : text) {
        if (c == '_') {
            lines.emplace_back();
        } else if (c == '@') {
            lines.back() += ',';
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

int text_width(FontSet& fonts, const std::string& font, int size, const std::string& utf8) {
    int w = 0;
    int h = 0;
    if (utf8.empty()) {
        return 0;
    }
    TTF_SizeUTF8(fonts.get(font, size), utf8.c_str(), &w, &h);
    return w;
}

Canvas render_lines(FontSet& fonts, const std::vector<std::string>& lines, const TextStyle& style, Align align,
                    int line_gap) {
    std::vector<Canvas> rendered;
    int width = 1;
    for (const std::string& line : lines) {
        // A blank stands in for an empty line so that it keeps the height of a line of text.
        rendered.push_back(render_text(fonts, line.empty() ? " " : line, style));
        width = std::max(width, rendered.back().width());
    }
    if (rendered.empty()) {
        return Canvas(1, 1);
    }
    // Neighbouring lines share their outline margins: pictures 40 high with outline 3 and no gap
    // step by 34, so three of them need 34 * 2 + 40 = 108.
    const int step = rendered.front().height() + line_gap - 2 * style.outline;
    const int height = step * static_cast<int>(rendered.size() - 1) + rendered.back().height();
    Canvas out(width, std::max(height, 1));
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        const int x = align == Align::centre ? (width - rendered[i].width()) / 2 : 0;
        draw(out, rendered[i], x, static_cast<int>(i) * step);
    }
    return out;
}

int ink_width(FontSet& fonts, const std::string& font, int size, const std::string& utf8) {
    const int advance_width = text_width(fonts, font, size, utf8);
    if (utf8.empty()) {
        return 0;
    }
    int min_x = 0;
    int max_x = 0;
    int min_y = 0;
    int max_y = 0;
    int advance = 0;
    const char32_t last = platform::decode_utf8(utf8).back().code;
    if (TTF_GlyphMetrics32(fonts.get(font, size), static_cast<Uint32>(last), &min_x, &max_x, &min_y, &max_y,
                           &advance) != 0) {
        return advance_width;
    }
    // Takes off the last letter's advance and puts back its right ink edge: for two letters that
    // advance 32 each, the last with ink up to 12, that is 64 - 32 + 12 = 44.
    return advance_width - advance + max_x;
}

std::vector<std::string> wrap_text(FontSet& fonts, const std::string& font, int size,
                                   const std::vector<std::string>& lines, int max_width) {
    const platform::MeasureText measure = [&](std::string_view piece) {
        return ink_width(fonts, font, size, std::string(piece));
    };
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        const std::vector<platform::LineSpan> spans = platform::break_lines(line, max_width, measure);
        if (spans.empty()) {
            out.emplace_back();  // an empty line of the table stays a line of the picture
        }
        for (const platform::LineSpan& span : spans) {
            out.push_back(line.substr(span.begin, span.end - span.begin));
        }
    }
    return out;
}

}  // namespace assetgen
