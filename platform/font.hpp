#pragma once
// The registry of embedded fonts: a font name (looked up without regard to case) names a
// file and a face inside it. Opened faces are cached per file, face, pixel size, bold and
// outline, so a face never has its style switched back and forth (SDL_ttf drops its glyph
// cache on every switch). Works without a window: only the font library is brought up.
//
// A name that is not registered, or whose file will not open, is drawn in another
// registered font; each such name is reported once through the log hook.
#include "platform/clock.hpp"  // LogHook

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

struct _TTF_Font;

namespace platform {

enum class FontStatus {
    ok,           // the font asked for
    fallback,     // another registered font stands in
    unavailable,  // no registered font opens: nothing can be drawn
};

struct FontFace {
    std::string file;
    int index = 0;  // face inside a collection (.ttc); 0 for a plain font file
};

class FontRegistry {
public:
    FontRegistry();
    ~FontRegistry();
    FontRegistry(const FontRegistry&) = delete;
    FontRegistry& operator=(const FontRegistry&) = delete;

    // Later registrations of a name replace earlier ones (faces already open stay cached).
    void register_font(std::string_view name, std::string file, int index = 0);
    // The game's four fonts in <asset_dir>/font/. Returns how many of their files exist.
    int register_default_fonts(const std::string& asset_dir);
    bool has(std::string_view name) const;
    const FontFace* face(std::string_view name) const;
    // Registered names, lower case, in registration order.
    const std::vector<std::string>& names() const { return order_; }

    // The face for `name` at `pixel_size`, or another registered face when that one cannot
    // be had (status says which); null only when no registered font opens. An empty name
    // asks for the first registered font and is never reported. Owned by the registry.
    _TTF_Font* open(std::string_view name, int pixel_size, bool bold = false, int outline = 0,
                    FontStatus* status = nullptr);

    void set_log_hook(LogHook hook) { log_ = std::move(hook); }
    // Names reported as missing so far, lower case.
    const std::set<std::string>& reported() const { return reported_; }
    std::size_t open_faces() const { return cache_.size(); }

private:
    using CacheKey = std::tuple<std::string, int, int, bool, int>;  // file, face, size, bold, outline
    _TTF_Font* open_face(const FontFace& face, int pixel_size, bool bold, int outline);
    void report(const std::string& name, std::string_view why);

    bool ttf_up_ = false;
    std::map<std::string, FontFace> faces_;  // by lower-case name
    std::vector<std::string> order_;
    std::map<CacheKey, _TTF_Font*> cache_;
    std::set<CacheKey> failed_;  // faces that would not open: not retried every frame
    std::set<std::string> reported_;
    LogHook log_;
};

}  // namespace platform
