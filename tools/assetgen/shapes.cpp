/*
 * Provides the shared drawing kit: palettes, polygon outlines, layered panels, glows and gems,
 * centred placement and whole-picture operations. The painters work straight on the canvas passed
 * in and lay their shapes from back to front, so the order of the fills decides what stays
 * visible. The outline functions only compute points and leave the filling to their callers.
 * Resizing, flipping and tinting leave their source alone and return a new canvas.
 */
#include "tools/assetgen/shapes.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace assetgen {

namespace {
constexpr float pi = 3.14159265358979F;
}  // namespace

const std::vector<std::string>& colour_words() {
    static const std::vector<std::string> words{"yellow", "blue", "red", "green", "purple", "grey"};
    return words;
}

// A jewel name is first turned into its colour word, so both share one table, and an unknown name
// falls back to grey instead of failing. The tables are static, so the returned reference stays
// valid after the call.
const Palette& palette(const std::string& name) {
    static const std::map<std::string, Palette> palettes{
        {"yellow", {rgb(0xffeaa0), rgb(0xf0b030), rgb(0x9a6410), rgb(0x3a2608), rgb(0xfff6d8)}},
        {"blue", {rgb(0xa8c8ff), rgb(0x4a6ad8), rgb(0x24307a), rgb(0x0c1230), rgb(0xd8f0ff)}},
        {"red", {rgb(0xffb0a0), rgb(0xe05040), rgb(0x8a1e18), rgb(0x300a08), rgb(0xffe0b0)}},
        {"green", {rgb(0xb8f0a0), rgb(0x40b040), rgb(0x1a6420), rgb(0x08240c), rgb(0xeaffc8)}},
        {"purple", {rgb(0xf0b0f0), rgb(0xb040c0), rgb(0x5a1870), rgb(0x200828), rgb(0xffd8ff)}},
        {"grey", {rgb(0xe8e8e8), rgb(0xa0a0a8), rgb(0x54545e), rgb(0x1c1c22), rgb(0xffffff)}},
    };
    static const std::map<std::string, std::string> jewels{
        {"topaz", "yellow"}, {"sapphire", "blue"}, {"ruby", "red"}, {"emerald", "green"}, {"amethyst", "purple"}};
    if (const auto j = jewels.find(name); j != jewels.end()) {
        return palettes.at(j->second);
    }
    if (const auto p = palettes.find(name); p != palettes.end()) {
        return p->second;
    }
    return palettes.at("grey");
}

// Angles start at the top and run clockwise on screen, since y grows downward: four sides of
// radius 10 around the origin give (0, -10), (10, 0), (0, 10) and (-10, 0).
std::vector<Point> regular_polygon(Point c, float radius, int sides, float rotation) {
    std::vector<Point> out;
    for (int i = 0; i < sides; ++i) {
        const float a = rotation + 2.0F * pi * static_cast<float>(i) / static_cast<float>(sides);
        out.push_back({c.x + radius * std::sin(a), c.y - radius * std::cos(a)});
    }
    return out;
}

std::vector<Point> star_polygon(Point c, float outer, float inner, int points, float rotation) {
    std::vector<Point> out;
    // Each point takes two corners, even ones on the outer radius and odd ones on the inner: 5
    // points give 10 corners, 36 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        const float a = rotation + pi * static_cast<float>(i) / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        out.push_back({c.x + r * std::sin(a), c.y - r * std::cos(a)});
    }
    return out;
}

std::vector<Point> translated(std::vector<Point> points, float dx, float dy) {
    for (Point& p : points) {
        p.x += dx;
        p.y += dy;
    }
    return points;
}

void glossy_panel(Canvas& canvas, float x, float y, float w, float h, float radius, const Color& rim, const Color& top,
                  const Color& bottom, float gloss) {
    // The shadow ends at y + h and the rim at y + h - 3, so 3 pixels of shadow show below while
    // the whole panel stays within h.
    fill_sdf(canvas, rounded_rect_sdf(x, y + 2.0F, w, h - 2.0F, radius), solid(rgb(0x000000, 0.35F)));
    fill_sdf(canvas, rounded_rect_sdf(x, y, w, h - 3.0F, radius), solid(rim));
    // The rim takes 4% of the shorter side but at least 2 pixels: a 200 by 100 panel gets 4, a 90
    // by 30 one gets 2.
    const float inset = std::max(2.0F, std::min(w, h) * 0.04F);
    fill_sdf(canvas, rounded_rect_sdf(x + inset, y + inset, w - 2 * inset, h - 3.0F - 2 * inset, radius - inset),
             vertical_gradient(y + inset, top, y + h - inset, bottom));
    if (gloss > 0.0F) {
        const float gh = (h - 3.0F - 2 * inset) * 0.45F;
        fill_sdf(canvas, rounded_rect_sdf(x + 2 * inset, y + inset + 1.0F, w - 4 * inset, gh, radius - 2 * inset),
                 vertical_gradient(y + inset, rgb(0xffffff, gloss), y + inset + gh, rgb(0xffffff, 0.03F)));
    }
}

void framed_panel(Canvas& canvas, float x, float y, float w, float h, float radius, const Color& body_top,
                  const Color& body_bottom, const Color& rim) {
    fill_sdf(canvas, rounded_rect_sdf(x, y, w, h, radius), solid(scaled(rim, 0.35F)));
    fill_sdf(canvas, rounded_rect_sdf(x + 3.0F, y + 3.0F, w - 6.0F, h - 6.0F, std::max(radius - 3.0F, 1.0F)),
             vertical_gradient(y, body_top, y + h, body_bottom));
    // The rim goes on last so that the body cannot cover it. Its outline runs 2 pixels in, between
    // the dark edge and the body, which starts 3 pixels in.
    fill_sdf(canvas,
             stroke(rounded_rect_sdf(x + 2.0F, y + 2.0F, w - 4.0F, h - 4.0F, std::max(radius - 2.0F, 1.0F)), 2.0F),
             vertical_gradient(y, mix(rim, rgb(0xffffff), 0.35F), y + h, scaled(rim, 0.7F)));
}

void glow(Canvas& canvas, Point centre, float radius, const Color& colour) {
    // The outer colour keeps the same red, green and blue with alpha 0, so the fade changes
    // opacity without drifting toward another hue.
    Color clear = colour;
    clear.a = 0.0F;
    fill_sdf(canvas, circle_sdf(centre, radius), radial_gradient(centre, radius, colour, clear));
}

// The number of sides must be positive, since corner 0 is read and indexes are taken modulo sides.
// The full dark outline goes under the facets, so their soft shared edges show dark and not the
// background.
void gem_shape(Canvas& canvas, Point c, float r, int sides, const Palette& p) {
    const std::vector<Point> outer = regular_polygon(c, r, sides, 0.0F);
    const std::vector<Point> inner = regular_polygon(c, r * 0.55F, sides, 0.0F);
    fill_polygon(canvas, translated(outer, 0.0F, r * 0.06F), solid(rgb(0x000000, 0.35F)));
    fill_polygon(canvas, outer, solid(p.dark));
    // Facets: each band between the outer and inner outline takes a shade by its direction to the light.
    for (int i = 0; i < sides; ++i) {
        const int j = (i + 1) % sides;
        const float mid = 2.0F * pi * (static_cast<float>(i) + 0.5F) / static_cast<float>(sides);
        // mid runs clockwise from the top, and the shifted cosine peaks at the upper left. With 4
        // sides, facet 3 has mid 1.75 pi and light 1, while facet 1 has mid 0.75 pi and light 0.
        const float light = 0.5F + 0.5F * std::cos(mid + pi * 0.25F);
        fill_polygon(canvas, {outer[i], outer[j], inner[j], inner[i]}, solid(mix(p.dark, p.light, light)));
    }
    fill_polygon(canvas, inner,
                 linear_gradient({c.x - r * 0.5F, c.y - r * 0.5F}, p.light, {c.x + r * 0.5F, c.y + r * 0.5F}, p.base));
    fill_polygon(canvas, {inner[0], inner[1 % sides], c}, solid(rgb(0xffffff, 0.35F)));
    fill_sdf(canvas, circle_sdf({c.x - r * 0.22F, c.y - r * 0.3F}, r * 0.09F), solid(rgb(0xffffff, 0.85F)));
}

void draw_centred(Canvas& canvas, const Canvas& picture, float cx, float cy, float alpha) {
    draw(canvas, picture, static_cast<int>(std::lround(cx - static_cast<float>(picture.width()) / 2.0F)),
         static_cast<int>(std::lround(cy - static_cast<float>(picture.height()) / 2.0F)), alpha);
}

void draw_text_centred(Canvas& canvas, FontSet& fonts, const std::string& utf8, const TextStyle& style, float cx,
                       float cy) {
    const Canvas text = render_text(fonts, utf8, style);
    // Centre the ink, not the line box: fonts leave more room above letters than below.
    int min_y = text.height();
    int max_y = -1;
    for (int y = 0; y < text.height(); ++y) {
        for (int x = 0; x < text.width(); ++x) {
            if (text.at(x, y).a > 0) {
                min_y = std::min(min_y, y);
                max_y = std::max(max_y, y);
                break;
            }
        }
    }
    // max_y is still -1 when nothing is inked, and the middle of the box is used. The + 1 counts
    // the last row's full height: ink in rows 4 to 9 covers 4 to 10, with its middle at 7.
    const float ink_mid =
        max_y < 0 ? static_cast<float>(text.height()) / 2.0F : static_cast<float>(min_y + max_y + 1) / 2.0F;
    draw(canvas, text, static_cast<int>(std::lround(cx - static_cast<float>(text.width()) / 2.0F)),
         static_cast<int>(std::lround(cy - ink_mid)));
}

Canvas resized(const Canvas& src, int width, int height) {
    Canvas out(width, height);
    if (src.empty() || width <= 0 || height <= 0) {
        return out;
    }
    const float sx = static_cast<float>(src.width()) / static_cast<float>(width);
    const float sy = static_cast<float>(src.height()) / static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Average the source area this pixel covers (at least one source pixel), premultiplied.
            const float x0 = static_cast<float>(x) * sx;
            const float y0 = static_cast<float>(y) * sy;
            const int ix0 = static_cast<int>(x0);
            const int iy0 = static_cast<int>(y0);
            // The area is rounded outward to whole source pixels that all count alike: going from
            // 3 pixels to 2 averages pixels 0 and 1, then 1 and 2. Going from 2 to 4 finds one
            // source pixel per target, so each is repeated.
            const int ix1 = std::max(ix0 + 1, static_cast<int>(std::ceil(x0 + sx)));
            const int iy1 = std::max(iy0 + 1, static_cast<int>(std::ceil(y0 + sy)));
            float r = 0;
            float g = 0;
            float b = 0;
            float a = 0;
            int n = 0;
            for (int yy = iy0; yy < std::min(iy1, src.height()); ++yy) {
                for (int xx = ix0; xx < std::min(ix1, src.width()); ++xx) {
                    const Pixel& p = src.at(xx, yy);
                    const float pa = static_cast<float>(p.a) / 255.0F;
                    r += static_cast<float>(p.r) * pa;
                    g += static_cast<float>(p.g) * pa;
                    b += static_cast<float>(p.b) * pa;
                    a += pa;
                    ++n;
                }
            }
            // Keeps the divisions below from meeting a zero; the target pixel stays as the new
            // canvas made it.
            if (n == 0 || a <= 0.0F) {
                continue;
            }
            // Dividing by a undoes the weighting, so clear pixels add no colour, while alpha is
            // averaged over all n: an opaque red pixel beside a clear one gives pure red with
            // alpha 128.
            out.at(x, y) =
                Pixel{static_cast<std::uint8_t>(std::lround(r / a)), static_cast<std::uint8_t>(std::lround(g / a)),
                      static_cast<std::uint8_t>(std::lround(b / a)),
                      static_cast<std::uint8_t>(std::lround(a / static_cast<float>(n) * 255.0F))};
        }
    }
    return out;
}

Canvas flipped_horizontally(const Canvas& src) {
    Canvas out(src.width(), src.height());
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            out.at(src.width() - 1 - x, y) = src.at(x, y);
        }
    }
    return out;
}

// The tint's red, green and blue must lie within 0 to 1, since the products are stored as bytes:
// 200 at 0.5 becomes 100. Its own alpha is not used.
Canvas tinted(const Canvas& src, const Color& tint) {
    Canvas out = src;
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            Pixel& p = out.at(x, y);
            p.r = static_cast<std::uint8_t>(std::lround(static_cast<float>(p.r) * tint.r));
            p.g = static_cast<std::uint8_t>(std::lround(static_cast<float>(p.g) * tint.g));
            p.b = static_cast<std::uint8_t>(std::lround(static_cast<float>(p.b) * tint.b));
        }
    }
    return out;
}

}  // namespace assetgen
