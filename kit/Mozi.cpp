/*
 * Decodes UTF-8 text and places one glyph picture per character along a moving pen, all in one
 * batch. Resetting clears the batch and lays it out again from pen position 0.
 */
#include "kit/Mozi.hpp"

#include "kit/pictures.hpp"

#include "app/S_d.hpp"
#include "platform/utf8.hpp"

#include <cmath>

namespace kit {

Mozi::Mozi(std::string_view text, int n, bool centring, std::string prefix)
    : manager_("asset_manager_" + std::to_string(n)) {
    set_touchable(false);
    lay_out(text, "mozi_" + prefix);
    if (centring) {
        platform::Rect r = local_rect();
        set_pivot(r.x + r.width / 2, r.y + r.height / 2);
    }
}

void Mozi::reset(std::string_view text) {
    clear();
    lay_out(text, "mozi_");
}

void Mozi::lay_out(std::string_view text, const std::string& glyph_set) {
    double x = 0;
    for (const auto& ch : platform::decode_utf8(text)) {
        // Both kinds of space only move the pen and need no picture.
        if (ch.code == U' ') {
            x += 6;
            continue;
        }
        if (ch.code == U'\u3000') {
            x += 12;
            continue;
        }
        std::string key = glyph_set;
        platform::append_utf8(key, ch.code);
        auto texture = find_texture(manager_, key);
        if (!texture) texture = find_texture(manager_, glyph_set + "*");
        if (!texture) {
            app::S_d::add_trace("no glyph " + key + " nor its fallback in " + manager_);
            // The pen stays put, so a character without any picture leaves no gap.
            continue;
        }
        auto glyph = platform::Image::make(texture);
        glyph->set_position(x, 1);
        add(*glyph);
        // Neighbours overlap by about two units, in whole steps: a width of 20.5 advances 18.
        x += std::trunc(texture->width() - 2);
    }
    advance_ = x;
}

}  // namespace kit
