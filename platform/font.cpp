/*
 * Maps font names to files and hands out opened SDL_ttf fonts, which the registry owns until it is
 * destroyed. A request lowers the name, finds its face and opens it through a cache keyed by
 * everything that changes the font; when that fails, the other registered faces are tried in
 * registration order. Failed opens and reported names are remembered too, so a bad font costs one
 * attempt per key and one log line per name until that name is registered again. Nothing opens
 * unless TTF_Init succeeded.
 */
#include "platform/font.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

namespace platform {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which a plain char can give for UTF-8 bytes.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

}  // namespace

FontRegistry::FontRegistry() {
    // SDL_ttf counts its users, so the registry and the application may both bring it up.
    ttf_up_ = TTF_Init() == 0;
    if (!ttf_up_) std::fprintf(stderr, "fonts: TTF_Init failed: %s\n", TTF_GetError());
}

FontRegistry::~FontRegistry() {
    // Fonts must be closed while SDL_ttf is still up, so this comes before TTF_Quit.
    for (auto& [key, font] : cache_) TTF_CloseFont(font);
    if (ttf_up_) TTF_Quit();
}

void FontRegistry::register_font(std::string_view name, std::string file, int index) {
    std::string key = lower(name);
    // A replaced name keeps its place in order_, so the fallback order and the default font do not
    // shift.
    if (!faces_.count(key)) order_.push_back(key);
    faces_[key] = FontFace{std::move(file), index};
    // If the new file fails as well, that is worth a line of its own.
    reported_.erase(key);
}

int FontRegistry::register_default_fonts(const std::string& asset_dir) {
    static const struct {
        const char* name;
        const char* file;
    } k_fonts[] = {
        {"yasashisa", "Yasashisa.ttc"},
        {"logo", "Logo.ttc"},
        {"apple_font", "Apple_font.ttf"},
        {"font_number", "Font_number.ttf"},
    };
    int present = 0;
    for (const auto& f : k_fonts) {
        // Face 0 of the CJK collections is their Japanese face.
        std::string path = (std::filesystem::path(asset_dir) / "font" / f.file).string();
        // With an error_code a missing path counts as false instead of throwing; the font is
        // registered either way.
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) ++present;
        register_font(f.name, std::move(path), 0);
    }
    return present;
}

bool FontRegistry::has(std::string_view name) const {
    return faces_.count(lower(name)) != 0;
}

const FontFace* FontRegistry::face(std::string_view name) const {
    auto it = faces_.find(lower(name));
    return it == faces_.end() ? nullptr : &it->second;
}

_TTF_Font* FontRegistry::open_face(const FontFace& face, int pixel_size, bool bold, int outline) {
    if (!ttf_up_) return nullptr;
    pixel_size = std::max(1, pixel_size);
    outline = std::max(0, outline);
    // Size and outline are clamped before the key is built, so sizes 0 and -3 share the entry of
    // size 1.
    CacheKey key{face.file, face.index, pixel_size, bold, outline};
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    if (failed_.count(key)) return nullptr;
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixel_size, face.index);
    if (!font) {
        failed_.insert(key);
        return nullptr;
    }
    // Light hinting keeps the glyphs close to their outlines at every size (and matches the
    // pictures the asset generator paints with the same faces).
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    cache_.emplace(key, font);
    return font;
}

void FontRegistry::report(const std::string& name, std::string_view why) {
    if (!reported_.insert(name).second) return;
    std::string line = "font \"" + name + "\" " + std::string(why);
    if (log_)
        log_(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

_TTF_Font* FontRegistry::open(std::string_view name, int pixel_size, bool bold, int outline, FontStatus* status) {
    auto set_status = [&](FontStatus s) {
        if (status) *status = s;
    };
    const std::string key = lower(name);
    if (!key.empty()) {
        auto it = faces_.find(key);
        if (it != faces_.end()) {
            if (TTF_Font* f = open_face(it->second, pixel_size, bold, outline)) {
                set_status(FontStatus::ok);
                return f;
            }
            report(key, "cannot be opened from " + it->second.file + "; another font stands in");
        } else {
            report(key, "is not registered; another font stands in");
        }
    }
    for (const std::string& other : order_) {
        // The face asked for has already failed above. An empty key skips nothing, so the first
        // face that opens is the default and counts as ok.
        if (other == key) continue;
        if (TTF_Font* f = open_face(faces_.at(other), pixel_size, bold, outline)) {
            set_status(key.empty() ? FontStatus::ok : FontStatus::fallback);
            return f;
        }
    }
    if (key.empty()) report("", "(default) is not available: no registered font opens");
    set_status(FontStatus::unavailable);
    return nullptr;
}

}  // namespace platform
