#include "tools/assetgen/text_block.hpp"

#include "platform/line_rules.hpp"

#include <SDL_ttf.h>

#include <algorithm>

namespace assetgen {

std::vector<std::string> table_lines(const std::string& text) {
    std::vector<std::string> lines(1);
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
        rendered.push_back(render_text(fonts, line.empty() ? " " : line, style));
        width = std::max(width, rendered.back().width());
    }
    if (rendered.empty()) {
        return Canvas(1, 1);
    }
    const int step = rendered.front().height() + line_gap - 2 * style.outline;
    const int height = step * static_cast<int>(rendered.size() - 1) + rendered.back().height();
    Canvas out(width, std::max(height, 1));
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        const int x = align == Align::centre ? (width - rendered[i].width()) / 2 : 0;
        draw(out, rendered[i], x, static_cast<int>(i) * step);
    }
    return out;
}

namespace {

bool is_wide(const std::string& cp) {
    return static_cast<unsigned char>(cp[0]) >= 0xE0;
}

// The code point of one UTF-8 sequence as split_code_points gives it.
char32_t code_of(const std::string& cp) {
    const auto b = [&](std::size_t i) { return char32_t(static_cast<unsigned char>(cp[i])); };
    if (cp.empty()) return 0;
    if (b(0) < 0x80 || cp.size() < 2) return b(0);
    if (b(0) < 0xE0) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    if (b(0) < 0xF0 || cp.size() < 4) return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
}

// The last code point of a line being built.
std::string last_code_point(const std::string& text) {
    std::size_t i = text.size();
    while (i > 0 && (static_cast<unsigned char>(text[i - 1]) & 0xC0) == 0x80) --i;
    return i > 0 ? text.substr(i - 1) : text;
}

}  // namespace

std::vector<std::string> wrap_text(FontSet& fonts, const std::string& font, int size,
                                   const std::vector<std::string>& lines, int max_width) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        const std::vector<std::string> cps = split_code_points(line);
        std::string current;
        std::size_t i = 0;
        while (i < cps.size()) {
            // The next unit: a whole word of narrow letters, or one wide character.
            std::string unit;
            if (is_wide(cps[i])) {
                unit = cps[i++];
            } else {
                while (i < cps.size() && !is_wide(cps[i]) && cps[i] != " ") {
                    unit += cps[i++];
                }
                if (unit.empty()) {
                    unit = cps[i++];  // a blank
                }
            }
            const std::string trial = current + unit;
            if (!current.empty() && text_width(fonts, font, size, trial) > max_width) {
                // What may not start a line takes the character before it down with it, and an
                // opening bracket goes down with what it opens, so no line grows past the width.
                std::string carried = unit == " " ? "" : unit;
                for (;;) {
                    const std::string last = last_code_point(current);
                    if (last.size() >= current.size()) {
                        break;
                    }
                    const bool head_refused = !carried.empty() && platform::no_line_start(code_of(carried));
                    if (!head_refused && !platform::no_line_end(code_of(last))) {
                        break;
                    }
                    carried = last + carried;
                    current.resize(current.size() - last.size());
                }
                while (!current.empty() && current.back() == ' ') {
                    current.pop_back();
                }
                out.push_back(current);
                current = carried;
            } else {
                current = trial;
            }
        }
        out.push_back(current);
    }
    return out;
}

}  // namespace assetgen
