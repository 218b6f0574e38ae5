#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/canvas.hpp"
#include "tools/assetgen/text.hpp"

namespace assetgen {

// The game's colour scheme: one palette per jewel colour, plus the neutral grey. Colour words
// are those of the card table ("yellow", "blue", "red", "green", "purple", "grey"); the jewel
// keys ("topaz", "sapphire", ...) name the same palettes.
struct Palette {
    Color light;
    Color base;
    Color dark;
    Color deep;    // the darkest shade, for backgrounds
    Color accent;  // a contrasting highlight
};
const Palette& palette(const std::string& colour_or_jewel);
const std::vector<std::string>& colour_words();  // in the game's order: yellow, blue, red, green, purple, grey

// The shared look of frames and controls.
namespace look {
inline Color gold_light() {
    return rgb(0xfbe7a8);
}
inline Color gold() {
    return rgb(0xe2b45a);
}
inline Color gold_dark() {
    return rgb(0x8a5a1e);
}
inline Color ink() {
    return rgb(0x1a1230);
}
inline Color night() {
    return rgb(0x221a3e);
}
inline Color night_light() {
    return rgb(0x3a2c62);
}
inline Color parchment() {
    return rgb(0xf6ecd2);
}
}  // namespace look

std::vector<Point> regular_polygon(Point centre, float radius, int sides, float rotation);
std::vector<Point> star_polygon(Point centre, float outer, float inner, int points, float rotation);
std::vector<Point> translated(std::vector<Point> points, float dx, float dy);

// A raised rounded panel: drop shadow, rim, gradient body and a soft gloss on the upper half.
void glossy_panel(Canvas& canvas, float x, float y, float w, float h, float radius, const Color& rim, const Color& top,
                  const Color& bottom, float gloss = 0.4F);
// A flat framed panel in the window style: dark body, thin gold rim.
void framed_panel(Canvas& canvas, float x, float y, float w, float h, float radius, const Color& body_top,
                  const Color& body_bottom, const Color& rim);
// A soft round glow fading to nothing at radius.
void glow(Canvas& canvas, Point centre, float radius, const Color& colour);
// A faceted gem seen from the front, its facets lit from the top left.
void gem_shape(Canvas& canvas, Point centre, float radius, int sides, const Palette& p);

// Draws text with its box centred on (cx, cy).
void draw_text_centred(Canvas& canvas, FontSet& fonts, const std::string& utf8, const TextStyle& style, float cx,
                       float cy);
void draw_centred(Canvas& canvas, const Canvas& picture, float cx, float cy, float alpha = 1.0F);

// Scales a picture by a factor with box filtering (down) or bilinear sampling (up).
Canvas resized(const Canvas& src, int width, int height);
Canvas flipped_horizontally(const Canvas& src);

// Multiplies the colour of every pixel (alpha kept): for tinted copies of one drawing.
Canvas tinted(const Canvas& src, const Color& tint);

}  // namespace assetgen
