/*
 * Turns UTF-8 text into pictures with SDL_ttf. render_text asks text_mask for a coverage mask of
 * the letters and, when there is an outline, for a second, wider one, and paints shadow, outline
 * and fill from them. text_mask draws the whole string at once or, with letter spacing, one code
 * point at a time. The fonts come from a FontSet, which opens each once and shares it, so an
 * outline set on a font is taken off again after each run.
 */
#include "tools/assetgen/text.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>

namespace assetgen {

// If TTF_Init fails the constructor throws, and since the destructor of an unfinished object does
// not run, TTF_Quit follows only a successful start.
FontSet::FontSet(std::vector<FontSource> sources) : sources_(std::move(sources)) {
    if (TTF_Init() != 0) {
        throw std::runtime_error(std::string("TTF_Init failed: ") + TTF_GetError());
    }
}

FontSet::~FontSet() {
    // Fonts must be closed before TTF_Quit shuts the library down.
    for (auto& [key, font] : open_) {
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

// The FontSet owns the returned font, so callers must not close it, and the pointer ends with the
// set. A failed open throws before the map is touched, so a later call tries again.
TTF_Font* FontSet::get(const std::string& name, int size) {
    const auto key = std::make_pair(name, size);
    if (const auto found = open_.find(key); found != open_.end()) {
        return found->second;
    }
    const auto source =
        std::find_if(sources_.begin(), sources_.end(), [&](const FontSource& s) { return s.name == name; });
    if (source == sources_.end()) {
        throw std::runtime_error("unknown font " + name);
    }
    TTF_Font* font = TTF_OpenFontIndex(source->source_path.c_str(), size, source->face_index);
    if (font == nullptr) {
        throw std::runtime_error("cannot open font " + source->source_path + ": " + TTF_GetError());
    }
    // Light hinting keeps glyph shapes close to the outlines at every size.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    open_.emplace(key, font);
    return font;
}

TextStyle title_style(const TitleLook& look) {
    TextStyle style;
    style.font = "Logo";
    style.size = look.size;
    style.fill = vertical_gradient(look.top_y, look.top, look.bottom_y, look.bottom);
    style.outline = look.outline;
    style.outline_color = look.outline_color;
    style.shadow_dy = look.shadow_dy;
    style.shadow_color = look.shadow_color;
    return style;
}

// Joined together, the entries give back the input, as each byte goes into exactly one of them. E3
// 81 82 becomes one entry of three bytes; E3 81 41 fails the check at its third byte and becomes
// three entries of one.
std::vector<std::string> split_code_points(const std::string& utf8) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t len = 1;
        if (lead >= 0xF0 && lead < 0xF8) {
            len = 4;
        } else if (lead >= 0xE0) {
            len = lead < 0xF0 ? 3 : 1;
        } else if (lead >= 0xC0) {
            len = 2;
        }
        bool whole = i + len <= utf8.size();
        for (std::size_t k = 1; whole && k < len; ++k) {
            whole = (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
        }
        if (!whole) {
            len = 1;
        }
        out.push_back(utf8.substr(i, len));
        i += len;
    }
    return out;
}

namespace {

Canvas surface_alpha(SDL_Surface* surface) {
    Canvas out(surface->w, surface->h);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb == nullptr) {
        throw std::runtime_error(std::string("cannot convert text surface: ") + SDL_GetError());
    }
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are pitch bytes apart, which can be more than four times the width. In ARGB8888 the
        // alpha is the top byte of the 32-bit value, whatever the machine's byte order.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            out.at(x, y) = Pixel{255, 255, 255, static_cast<std::uint8_t>(row[x] >> 24)};
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return out;
}

Canvas render_run(TTF_Font* font, const std::string& utf8, int outline) {
    TTF_SetFontOutline(font, outline);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    // Reset before the error check, so that even after a throw the shared font measures without an
    // outline.
    TTF_SetFontOutline(font, 0);
    if (surface == nullptr) {
        throw std::runtime_error("cannot render text \"" + utf8 + "\": " + TTF_GetError());
    }
    Canvas out = surface_alpha(surface);
    SDL_FreeSurface(surface);
    return out;
}

// Max-combines coverage so overlapping letters do not darken or brighten each other.
void stamp(Canvas& dst, const Canvas& src, int x, int y) {
    for (int sy = 0; sy < src.height(); ++sy) {
        for (int sx = 0; sx < src.width(); ++sx) {
            const int dx = x + sx;
            const int dy = y + sy;
            if (dx >= 0 && dy >= 0 && dx < dst.width() && dy < dst.height()) {
                Pixel& d = dst.at(dx, dy);
                d = Pixel{255, 255, 255, std::max(d.a, src.at(sx, sy).a)};
            }
        }
    }
}

}  // namespace

Canvas text_mask(FontSet& fonts, const std::string& font_name, int size, const std::string& utf8, int outline,
                 int letter_spacing) {
    TTF_Font* font = fonts.get(font_name, size);
    // Empty text is not handed to the renderer; it gets a blank column 1 px wide, as high as an
    // outlined line.
    if (utf8.empty()) {
        return Canvas(1, TTF_FontHeight(font) + 2 * outline);
    }
    if (letter_spacing == 0) {
        return render_run(font, utf8, outline);
    }
    std::vector<Canvas> letters;
    std::vector<int> advances;
    int width = 0;
    int height = 0;
    for (const std::string& letter : split_code_points(utf8)) {
        int w = 0;
        int h = 0;
        TTF_SizeUTF8(font, letter.c_str(), &w, &h);
        letters.push_back(render_run(font, letter, outline));
        // w is measured without the outline, so the pictures of outlined letters can overlap;
        // stamp keeps the stronger coverage there.
        advances.push_back(w + letter_spacing);
        height = std::max(height, letters.back().height());
    }
    for (std::size_t i = 0; i < letters.size(); ++i) {
        // The last letter counts with its whole picture instead of its advance: three letters that
        // advance 22 and have pictures 26 wide need 22 + 22 + 26 = 70.
        width += i + 1 < letters.size() ? advances[i] : letters[i].width();
    }
    Canvas out(std::max(width, 1), height);
    int x = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        stamp(out, letters[i], x, 0);
        x += advances[i];
    }
    return out;
}

Canvas render_text(FontSet& fonts, const std::string& utf8, const TextStyle& style) {
    const Canvas fill = text_mask(fonts, style.font, style.size, utf8, 0, style.letter_spacing);
    const Canvas outline = style.outline > 0
                               ? text_mask(fonts, style.font, style.size, utf8, style.outline, style.letter_spacing)
                               : Canvas();
    const int body_w = outline.empty() ? fill.width() : std::max(outline.width(), fill.width() + 2 * style.outline);
    const int body_h = outline.empty() ? fill.height() : std::max(outline.height(), fill.height() + 2 * style.outline);
    const bool shadowed = style.shadow_color.a > 0.0F && (style.shadow_dx != 0 || style.shadow_dy != 0);
    // Room for the shadow goes on the side it falls on. A shadow_dx of -4 widens the canvas by 4,
    // moves the text to x 4 and puts the shadow at 0; with +4 the text stays at 0 and the shadow
    // lies at 4.
    const int left = shadowed ? std::max(-style.shadow_dx, 0) : 0;
    const int top = shadowed ? std::max(-style.shadow_dy, 0) : 0;
    const int pad_w = shadowed ? std::abs(style.shadow_dx) : 0;
    const int pad_h = shadowed ? std::abs(style.shadow_dy) : 0;
    Canvas out(body_w + pad_w, body_h + pad_h);
    const Canvas& silhouette = outline.empty() ? fill : outline;
    if (shadowed) {
        draw_mask(out, silhouette, left + style.shadow_dx, top + style.shadow_dy, solid(style.shadow_color));
    }
    if (!outline.empty()) {
        draw_mask(out, outline, left, top, solid(style.outline_color));
    }
    // The outline mask reaches style.outline past the letters on each side, so the fill has to
    // move in by that much to sit in its middle.
    draw_mask(out, fill, left + style.outline, top + style.outline, style.fill);
    return out;
}

}  // namespace assetgen
