/*
 * Paints the interface pictures, each on a fresh canvas built up from back to front and returned
 * by value. paint_ui looks its key up in a table of painters, then tries a few prefixes whose rest
 * selects a variant, and at last falls back to a plain plate. Many painters call small shared
 * builders for panels, bars, arrows, banners and bubbles, so a change to a builder shows in
 * several pictures. Window tiles, icons, jewels, curve bars and stamps have entry points of their
 * own. Nothing is kept between calls but constant tables.
 */
#include "tools/assetgen/ui_art.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "tools/assetgen/atlas.hpp"
#include "tools/assetgen/card_art.hpp"
#include "tools/assetgen/sdf_shapes.hpp"
#include "tools/assetgen/shapes.hpp"
#include "tools/assetgen/text_block.hpp"

namespace assetgen {

namespace {

constexpr float pi = 3.14159265358979F;

Canvas gold_button(int w, int h, float radius) {
    Canvas out(w, h);
    glossy_panel(out, 0.0F, 0.0F, static_cast<float>(w), static_cast<float>(h), radius, rgb(0x4a2a10), rgb(0xf7cf6a),
                 rgb(0xc2721a));
    return out;
}

// Takes the palette's deep, light and dark tones in the places where gold_button passes its fixed
// colours, so the two kinds of button differ in colour and not in build.
Canvas coloured_button(int w, int h, float radius, const Palette& p) {
    Canvas out(w, h);
    glossy_panel(out, 0.0F, 0.0F, static_cast<float>(w), static_cast<float>(h), radius, p.deep, p.light, p.dark);
    return out;
}

// alpha goes into the two body colours but not into the gold of the frame, so a lower value thins
// the plate while its frame keeps its own strength. The default already lets a little of what lies
// beneath show through.
Canvas dark_plate(int w, int h, float radius, float alpha = 0.92F) {
    Canvas out(w, h);
    framed_panel(out, 0.0F, 0.0F, static_cast<float>(w), static_cast<float>(h), radius, rgb(0x3a2c62, alpha),
                 rgb(0x1e1636, alpha), look::gold());
    return out;
}

// The trim takes fixed rows: two light and one dark at the top, one dark and two gold at the
// bottom. These six rows cover the gradient, which runs over the full height, so a bar must be
// clearly taller than 6 to show any of it.
Canvas bar(int w, int h, const Color& top, const Color& bottom) {
    Canvas out(w, h);
    fill_rect(out, 0, 0, w, h, vertical_gradient(0.0F, top, static_cast<float>(h), bottom));
    fill_rect(out, 0, 0, w, 2, solid(look::gold_light()));
    fill_rect(out, 0, 2, w, 1, solid(look::gold_dark()));
    fill_rect(out, 0, h - 3, w, 1, solid(look::gold_dark()));
    fill_rect(out, 0, h - 2, w, 2, solid(look::gold()));
    return out;
}

Canvas full_screen(const Color& top, const Color& bottom, bool pattern) {
    Canvas out(480, 800);
    fill_rect(out, 0, 0, 480, 800, vertical_gradient(0.0F, top, 800.0F, bottom));
    if (pattern) {
        // Two families of diagonals, each repeating every 40 px. Where x + y is 60 the remainder
        // is 20, u is 0 and the point gets the full 0.05 of white; once both u and v reach 1
        // nothing of the line is left.
        const Paint weave = [](float x, float y) {
            const float u = std::abs(std::fmod(x + y, 40.0F) - 20.0F);
            // The added 800 keeps the argument from going negative, where fmod would return a
            // negative remainder and break the pattern. At (0, 30) it gives 770, remainder 10 and
            // v = 10, whereas -30 would give 50. Being a multiple of 40, it does not shift the
            // lines.
            const float v = std::abs(std::fmod(x - y + 800.0F, 40.0F) - 20.0F);
            return rgb(0xffffff, std::clamp(1.0F - std::min(u, v), 0.0F, 1.0F) * 0.05F);
        };
        fill_rect(out, 0, 0, 480, 800, weave);
        glow(out, {240.0F, 300.0F}, 300.0F, rgb(0xb070ff, 0.18F));
    }
    return out;
}

Canvas ground_tile(int w, int h, const Color& a, const Color& b, std::uint32_t seed) {
    // Tiles are drawn mirrored in alternate rows and columns, so the pattern needs no seam.
    Canvas out(w, h);
    const Paint stone = [=](float x, float y) {
        // The coarse and the fine noise use different seeds so that their shapes do not coincide.
        // The weights 0.6 and 0.4 add up to 1, so n stays within value_noise's own range when it
        // reaches mix.
        const float n =
            value_noise(x, y, 12.0F, 64, 64, seed) * 0.6F + value_noise(x, y, 4.0F, 256, 256, seed + 1) * 0.4F;
        return mix(a, b, n);
    };
    fill_rect(out, 0, 0, w, h, stone);
    // Both rings are centred on the lower right corner, where four mirrored tiles meet, so each
    // tile holds a quarter and together they close into circles. For a tile 98 wide the radii are
    // 78.4 and 53.9; both stay below the tile's width, so no ring is cut off at the far edges.
    fill_sdf(out,
             stroke(circle_sdf({static_cast<float>(w), static_cast<float>(h)}, static_cast<float>(w) * 0.8F), 1.5F),
             solid(rgb(0xe2b45a, 0.12F)));
    fill_sdf(out,
             stroke(circle_sdf({static_cast<float>(w), static_cast<float>(h)}, static_cast<float>(w) * 0.55F), 1.0F),
             solid(rgb(0xe2b45a, 0.10F)));
    return out;
}

// Layers a shadow, a dark rim, the lit face, a highlight and last the symbol. The symbol is given
// the centre and the button's half size and has to scale itself down to the face: for size 84 that
// half is 42, the rim circle 40 and the face 37.
Canvas round_button(int size, const Palette& p, const std::function<void(Canvas&, Point, float)>& symbol) {
    Canvas out(size, size);
    const float c = static_cast<float>(size) / 2.0F;
    // Moved down by 2 and made 2 smaller than the half size, the shadow ends exactly at the
    // canvas's lower edge: c + 2 + (c - 2) = size.
    fill_sdf(out, circle_sdf({c, c + 2.0F}, c - 2.0F), solid(rgb(0x000000, 0.4F)));
    fill_sdf(out, circle_sdf({c, c}, c - 2.0F), solid(p.deep));
    // The gradient's centre lies above and to the left of the button's, so the face looks lit from
    // that side; the pale ellipse that follows adds the shine on its upper half.
    fill_sdf(out, circle_sdf({c, c}, c - 5.0F),
             radial_gradient({c - c * 0.3F, c - c * 0.4F}, c * 1.4F, p.light, p.dark));
    fill_sdf(out, ellipse_sdf({c, c - c * 0.4F}, c * 0.6F, c * 0.3F), solid(rgb(0xffffff, 0.25F)));
    symbol(out, {c, c}, c);
    return out;
}

// Pictograms, drawn white with a dark edge into a circle of radius r about c.
void pictogram(Canvas& out, const std::string& name, Point c, float r) {
    const Color ink = rgb(0xffffff);
    const Color edge = rgb(0x140c1c, 0.85F);
    // The parts of one shape are united before they come here: the edge is grown from the whole
    // outline, so no dark line crosses a join. Separate calls do the reverse, as the later edge
    // falls on the earlier shape and sets the two apart. The 2 px of the edge do not scale with k.
    const auto put = [&](const Sdf& s) {
        fill_sdf(out, grown(s, 2.0F), solid(edge));
        fill_sdf(out, s, solid(ink));
    };
    // Shapes are laid out in units for a radius of 40 and scaled by k. paint_icon's 84 px button
    // passes 42 * 0.78 = 32.76, so k is about 0.82 and a distance of 20 units becomes some 16 px.
    const float k = r / 40.0F;
    const auto P = [&](float x, float y) { return Point{c.x + x * k, c.y + y * k}; };
    // Several names may share one picture, and names are compared whole. One that matches no
    // branch gets the star at the end instead of an error, so a misspelt name still yields a
    // picture.
    if (name == "battle" || name == "rate" || name == "battle_rate") {
        put(united(capsule_sdf(P(-18, 18), P(18, -18), 4.0F * k), capsule_sdf(P(18, 18), P(-18, -18), 4.0F * k)));
        put(united(capsule_sdf(P(-20, 8), P(-8, 20), 3.0F * k), capsule_sdf(P(20, 8), P(8, 20), 3.0F * k)));
    } else if (name == "deck_make" || name == "deck" || name == "cards") {
        put(rotated(rounded_rect_sdf(c.x - 14 * k, c.y - 18 * k, 24 * k, 34 * k, 3 * k), c, -0.3F));
        // Drawn second, this card's dark edge runs over the first card and keeps the two white
        // shapes apart. The cards turn in opposite directions around the same centre, which fans
        // them out.
        put(rotated(rounded_rect_sdf(c.x - 8 * k, c.y - 16 * k, 24 * k, 34 * k, 3 * k), c, 0.25F));
    } else if (name == "shop" || name == "buy") {
        put(united(rounded_rect_sdf(c.x - 18 * k, c.y - 6 * k, 36 * k, 26 * k, 4 * k),
                   ring_sdf(P(0, -8), 10.0F * k, 4.0F * k)));
    } else if (name == "option" || name == "setting") {
        std::vector<Point> gear;
        for (int i = 0; i < 32; ++i) {
            const float a = 2.0F * pi * static_cast<float>(i) / 32.0F;
            // i / 2 groups the points in pairs, alternately at 22 and 16 units: points 0 and 1 are
            // out, 2 and 3 in, 4 and 5 out again. The 32 points therefore make eight teeth with
            // flat tops.
            const float rr = ((i / 2) % 2 == 0 ? 22.0F : 16.0F) * k;
            // Angle 0 points up and the angle grows clockwise, because y runs downwards on the
            // canvas.
            gear.push_back({c.x + rr * std::sin(a), c.y - rr * std::cos(a)});
        }
        // As the hole is cut before the shape goes to put, the dark edge lines the hole as well as
        // the teeth.
        put(cut(polygon_sdf(gear), circle_sdf(c, 7.0F * k)));
    } else if (name == "player" || name == "chara" || name == "chara_1" || name == "chara_2" || name == "free" ||
               name == "battle_free") {
        put(united(circle_sdf(P(0, -10), 10.0F * k), ellipse_sdf(P(0, 18), 18.0F * k, 12.0F * k)));
    } else if (name == "friend" || name == "battle_friend" || name == "chara_3" || name == "chara_4") {
        put(united(circle_sdf(P(-10, -8), 8.0F * k), ellipse_sdf(P(-10, 16), 13.0F * k, 10.0F * k)));
        put(united(circle_sdf(P(11, -8), 8.0F * k), ellipse_sdf(P(11, 16), 13.0F * k, 10.0F * k)));
    } else if (name == "money" || name == "gold") {
        // The coin has colours of its own, so it does not go through put. The dark disc of 20
        // under the one of 18 gives the rim, which here scales with k.
        fill_sdf(out, circle_sdf(c, 20.0F * k), solid(edge));
        fill_sdf(out, circle_sdf(c, 18.0F * k), radial_gradient(P(-6, -6), 24.0F * k, rgb(0xfff4b0), rgb(0xd0901a)));
        fill_sdf(out, ring_sdf(c, 12.0F * k, 2.0F * k), solid(rgb(0xa06a10)));
    } else if (name == "apple" || name == "crystal") {
        const std::vector<Point> gem{P(0, -22), P(16, -6), P(0, 22), P(-16, -6)};
        fill_sdf(out, grown(polygon_sdf(gem), 2.0F), solid(edge));
        fill_polygon(out, gem, linear_gradient(P(-16, -22), rgb(0xe0f8ff), P(16, 22), rgb(0x2a8af0)));
        // Half-clear white over the right half of the crystal's top makes that part look like a
        // cut facet. Two of its corners are taken from gem, so they have to move along with it.
        fill_polygon(out, {P(0, -22), P(16, -6), P(0, -6)}, solid(rgb(0xffffff, 0.5F)));
    } else if (name == "sound") {
        put(united(rounded_rect_sdf(c.x - 18 * k, c.y - 7 * k, 10 * k, 14 * k, 1.0F),
                   polygon_sdf({P(-10, -7), P(4, -18), P(4, 18), P(-10, 7)})));
        // The disc of radius 16 about (4, 0) loses everything left of x = 8 (-30 + 38) before it
        // is stroked, so the sound wave stays to the right of the cone, which ends at x = 4.
        put(stroke(
            cut(circle_sdf(P(4, 0), 16.0F * k), rounded_rect_sdf(c.x - 30 * k, c.y - 30 * k, 38 * k, 60 * k, 0.0F)),
            3.0F * k));
    } else if (name == "yougosyu" || name == "rule" || name == "book") {
        put(rounded_rect_sdf(c.x - 20 * k, c.y - 16 * k, 19 * k, 32 * k, 2 * k));
        // The pages leave a gap from -1 to 1 unit. The dark edges of both spread into it, which
        // draws the spine of the book.
        put(rounded_rect_sdf(c.x + 1 * k, c.y - 16 * k, 19 * k, 32 * k, 2 * k));
    } else if (name == "news" || name == "mail") {
        put(rounded_rect_sdf(c.x - 20 * k, c.y - 14 * k, 40 * k, 28 * k, 3 * k));
        fill_polygon(out, {P(-18, -12), P(0, 4), P(18, -12)}, solid(rgb(0x140c1c, 0.6F)));
    } else if (name == "present") {
        put(rounded_rect_sdf(c.x - 18 * k, c.y - 8 * k, 36 * k, 28 * k, 2 * k));
        // The ribbon is set in whole pixels, cut down from the scaled values. It goes on after the
        // box and before the bow, so that it covers the one and lies under the other.
        fill_rect(out, static_cast<int>(c.x - 3 * k), static_cast<int>(c.y - 8 * k), static_cast<int>(6 * k),
                  static_cast<int>(28 * k), solid(rgb(0xe03a4a)));
        put(united(ellipse_sdf(P(-8, -14), 8.0F * k, 5.0F * k), ellipse_sdf(P(8, -14), 8.0F * k, 5.0F * k)));
    } else if (name == "name") {
        put(rotated(rounded_rect_sdf(c.x - 5 * k, c.y - 22 * k, 10 * k, 38 * k, 2 * k), c, 0.7F));
    } else if (name == "twitter" || name == "share") {
        put(united(united(circle_sdf(P(12, -14), 6.0F * k), circle_sdf(P(-12, 0), 6.0F * k)),
                   circle_sdf(P(12, 14), 6.0F * k)));
        put(united(capsule_sdf(P(12, -14), P(-12, 0), 2.2F * k), capsule_sdf(P(-12, 0), P(12, 14), 2.2F * k)));
    } else if (name == "facebook") {
        put(united(rounded_rect_sdf(c.x - 4 * k, c.y - 14 * k, 9 * k, 36 * k, 2 * k),
                   united(rounded_rect_sdf(c.x - 12 * k, c.y - 2 * k, 22 * k, 7 * k, 1.0F),
                          capsule_sdf(P(0, -14), P(12, -18), 4.0F * k))));
    } else if (name == "ranking" || name == "league") {
        put(united(polygon_sdf({P(-16, -16), P(16, -16), P(10, 6), P(-10, 6)}),
                   rounded_rect_sdf(c.x - 10 * k, c.y + 12 * k, 20 * k, 6 * k, 1.0F)));
        put(capsule_sdf(P(0, 6), P(0, 12), 3.0F * k));
    } else if (name == "replay") {
        put(polygon_sdf({P(-12, -18), P(18, 0), P(-12, 18)}));
    } else if (name == "other" || name == "rule_etc") {
        for (const float x : {-14.0F, 0.0F, 14.0F}) {
            put(circle_sdf(P(x, 0), 5.0F * k));
        }
    } else if (name == "update") {
        put(united(polygon_sdf({P(0, -20), P(16, -2), P(-16, -2)}),
                   rounded_rect_sdf(c.x - 6 * k, c.y - 4 * k, 12 * k, 22 * k, 1.0F)));
    } else if (name == "close") {
        put(united(capsule_sdf(P(-14, -14), P(14, 14), 4.0F * k), capsule_sdf(P(14, -14), P(-14, 14), 4.0F * k)));
    } else if (name == "key") {
        put(united(ring_sdf(P(-10, -6), 9.0F * k, 5.0F * k), capsule_sdf(P(-2, 2), P(18, 18), 3.0F * k)));
        put(capsule_sdf(P(12, 12), P(16, 6), 2.5F * k));
    } else if (name == "cpu" || name == "battle_cpu") {
        put(rounded_rect_sdf(c.x - 16 * k, c.y - 14 * k, 32 * k, 28 * k, 6 * k));
        // The eyes go straight onto the white head without an edge of their own. They have to
        // follow its put, which would otherwise paint over them.
        fill_sdf(out, circle_sdf(P(-7, -2), 4.0F * k), solid(rgb(0x40c0ff)));
        fill_sdf(out, circle_sdf(P(7, -2), 4.0F * k), solid(rgb(0x40c0ff)));
        put(capsule_sdf(P(0, -14), P(0, -22), 2.0F * k));
    } else if (name == "online" || name == "battle_online") {
        put(stroke(circle_sdf(c, 18.0F * k), 3.0F * k));
        put(stroke(ellipse_sdf(c, 8.0F * k, 18.0F * k), 2.5F * k));
        put(capsule_sdf(P(-18, 0), P(18, 0), 1.5F * k));
    } else {
        put(polygon_sdf(star_polygon(c, 20.0F * k, 9.0F * k, 5, 0.0F)));
    }
}

// Names are listed here independently of pictogram's groups, so one that pictogram knows need not
// appear: deck_make is purple, while deck takes the muted violet at the end, as does any name not
// found. A new icon needs an entry in both places unless the star and this default are wanted.
Palette icon_palette(const std::string& name) {
    if (name == "money" || name == "gold" || name == "ranking" || name == "league" || name == "present") {
        return palette("yellow");
    }
    if (name == "apple" || name == "crystal" || name == "sound" || name == "twitter" || name == "facebook" ||
        name == "share") {
        return palette("blue");
    }
    if (name == "battle" || name == "rate" || name == "battle_rate" || name == "close") {
        return palette("red");
    }
    if (name == "friend" || name == "battle_friend" || name == "news" || name == "update" || name == "replay") {
        return palette("green");
    }
    if (name == "deck_make" || name == "yougosyu" || name == "chara" || name == "name") {
        return palette("purple");
    }
    return Palette{rgb(0x9a8ac8), rgb(0x5a4a8a), rgb(0x2a2050), rgb(0x120c24), rgb(0xffffff)};
}

Canvas arrow_picture(int w, int h, bool up, const Palette& p) {
    Canvas out(w, h);
    const float W = static_cast<float>(w);
    const float H = static_cast<float>(h);
    // Seven corners, going round from the tip. They keep 3 px from the canvas border because the
    // dark edge grows the shape by 2. Pointing down, an 80 by 100 picture has its tip at y 97, its
    // shoulders at 45 and a shaft from x 25.6 to 54.4.
    std::vector<Point> arrow =
        up ? std::vector<Point>{{W / 2, 3},         {W - 3, H * 0.55F},     {W * 0.68F, H * 0.55F}, {W * 0.68F, H - 3},
                                {W * 0.32F, H - 3}, {W * 0.32F, H * 0.55F}, {3, H * 0.55F}}
           : std::vector<Point>{{W / 2, H - 3}, {W - 3, H * 0.45F},     {W * 0.68F, H * 0.45F}, {W * 0.68F, 3},
                                {W * 0.32F, 3}, {W * 0.32F, H * 0.45F}, {3, H * 0.45F}};
    fill_sdf(out, grown(polygon_sdf(arrow), 2.0F), solid(rgb(0x140c1c)));
    fill_sdf(out, polygon_sdf(arrow), linear_gradient({0, 0}, p.light, {W, H}, p.dark));
    return out;
}

Canvas side_arrow(int w, int h, bool right, const Palette& p) {
    Canvas out(w, h);
    const float W = static_cast<float>(w);
    const float H = static_cast<float>(h);
    // The 4 px margin leaves room for the 3 px edge. Only the triangle is mirrored: the gradient
    // runs from the same corner for both directions, so a left arrow is lit from the same side as
    // a right one.
    std::vector<Point> tri = right ? std::vector<Point>{{4, 4}, {W - 4, H / 2}, {4, H - 4}}
                                   : std::vector<Point>{{W - 4, 4}, {4, H / 2}, {W - 4, H - 4}};
    fill_sdf(out, grown(polygon_sdf(tri), 3.0F), solid(rgb(0x140c1c)));
    fill_sdf(out, polygon_sdf(tri), linear_gradient({0, 0}, p.light, {W, H}, p.dark));
    return out;
}

// The CPU pop-up's level arrow: the arrow above, and below it the plate its word ("up", "down") is
// printed on at half size, wide enough for the word.
Canvas level_arrow(bool right, const Palette& p) {
    Canvas out(150, 114);
    const Canvas arrow = side_arrow(70, 72, right, p);
    // An arrow 70 wide at x 40 leaves 40 px on each side of the 150, and its 72 px of height end 2
    // px above the plate, which starts at 74.
    draw(out, arrow, 40, 0);
    glossy_panel(out, 3, 74, 144, 38, 12, rgb(0x140c1c), p.light, p.dark, 0.3F);
    return out;
}

// The word a picture shows in the build's language.
std::string in_language(const PaintContext& context, const char* english, const char* japanese) {
    // Any language other than English gets the Japanese word.
    return context.language == Language::english ? english : japanese;
}

// The ribbon tails come first and reach in to 15 percent of the width, while the panel begins at 8
// percent, so their inner ends vanish under it. The text's size and gradient follow from the
// height, and then the size is reduced until the text fits the width.
Canvas banner(const PaintContext& context, const std::string& text, const Palette& p, int w, int h) {
    Canvas out(w, h);
    const float W = static_cast<float>(w);
    const float H = static_cast<float>(h);
    fill_polygon(out,
                 {{0, H * 0.2F}, {W * 0.08F, H * 0.5F}, {0, H * 0.8F}, {W * 0.15F, H * 0.8F}, {W * 0.15F, H * 0.2F}},
                 solid(p.dark));
    fill_polygon(out,
                 {{W, H * 0.2F}, {W * 0.92F, H * 0.5F}, {W, H * 0.8F}, {W * 0.85F, H * 0.8F}, {W * 0.85F, H * 0.2F}},
                 solid(p.dark));
    glossy_panel(out, W * 0.08F, H * 0.08F, W * 0.84F, H * 0.84F, H * 0.2F, p.deep, p.light, p.base, 0.35F);
    // The look is filled in by position: size, the two gradient heights with their colours, then
    // outline and shadow. Changing the order of TitleLook's fields would change what these values
    // mean, here and in the other lists of this kind.
    TextStyle style = title_style(
        {static_cast<int>(H * 0.55F), H * 0.2F, rgb(0xffffff), H * 0.8F, p.accent, 4, p.deep, 3, rgb(0x000000, 0.5F)});
    // The text stays on the panel, clear of its rounded ends: a long one is set smaller.
    const int room = static_cast<int>(W * 0.84F - H * 0.4F) - 2 * style.outline;
    // The room is the panel's width less a corner radius and the outline on each side: a 420 by
    // 120 banner has 304 - 8 = 296 px for a text that starts at size 66. At size 8 the loop stops,
    // even if the text is still wider than the room.
    while (style.size > 8 && text_width(context.fonts, style.font, style.size, text) > room) {
        --style.size;
    }
    draw_text_centred(out, context.fonts, text, style, W / 2.0F, H / 2.0F);
    return out;
}

// The crystal is a diamond about (22, 22). An empty pip returns before the palette is used, so the
// colour passed along with empty has no effect on it.
Canvas mana_pip(const Palette& p, bool empty) {
    Canvas out(44, 44);
    const std::vector<Point> crystal{{22, 3}, {38, 22}, {22, 41}, {6, 22}};
    if (empty) {
        fill_sdf(out, grown(polygon_sdf(crystal), 1.0F), solid(rgb(0x0a0814, 0.8F)));
        fill_sdf(out, polygon_sdf(crystal), solid(rgb(0x2a2440, 0.85F)));
        fill_sdf(out, stroke(polygon_sdf(crystal), 1.5F), solid(rgb(0x8a80b0, 0.7F)));
        return out;
    }
    glow(out, {22, 22}, 22.0F, Color{p.light.r, p.light.g, p.light.b, 0.5F});
    fill_sdf(out, grown(polygon_sdf(crystal), 1.5F), solid(p.deep));
    fill_polygon(out, crystal, linear_gradient({6, 3}, p.accent, {38, 41}, p.dark));
    // Light on the upper right facet and shade on the lower right one break the flat diamond into
    // planes. They use crystal's own corners and its centre, so they have to change along with it.
    fill_polygon(out, {{22, 3}, {38, 22}, {22, 22}}, solid(rgb(0xffffff, 0.45F)));
    fill_polygon(out, {{22, 22}, {38, 22}, {22, 41}}, solid(rgb(0x000000, 0.18F)));
    return out;
}

Canvas tick_box(bool on) {
    Canvas out(48, 48);
    fill_sdf(out, rounded_rect_sdf(3, 3, 42, 42, 8), solid(rgb(0x140c1c)));
    fill_sdf(out, rounded_rect_sdf(6, 6, 36, 36, 6), vertical_gradient(6, rgb(0xfbf4e0), 42, rgb(0xd8c8a0)));
    if (on) {
        // The two strokes share the point (21, 33), where their round ends form the corner of the
        // tick. United before growing, they get one dark edge without a seam at that corner.
        const Sdf tick = united(capsule_sdf({13, 24}, {21, 33}, 3.5F), capsule_sdf({21, 33}, {37, 12}, 3.5F));
        fill_sdf(out, grown(tick, 1.5F), solid(rgb(0x0c2a0c)));
        fill_sdf(out, tick, solid(rgb(0x3ad23a)));
    }
    return out;
}

// colour is used as a palette name, and grey alone gets a stone of 4 instead of 6. The shadow lies
// 1 px lower than the gold disc of the same size, so only a thin crescent of it shows. The deep
// disc of 24 leaves a gold rim 3 px wide.
Canvas chip(const std::string& colour) {
    Canvas out(60, 60);
    fill_sdf(out, circle_sdf({30, 31}, 27), solid(rgb(0x000000, 0.4F)));
    fill_sdf(out, circle_sdf({30, 30}, 27), solid(look::gold_dark()));
    fill_sdf(out, circle_sdf({30, 30}, 24), solid(palette(colour).deep));
    gem_shape(out, {30, 30}, 18, colour == "grey" ? 4 : 6, palette(colour));
    return out;
}

Canvas bubble(int w, int h, bool tail_left) {
    Canvas out(w, h);
    const float W = static_cast<float>(w);
    const float H = static_cast<float>(h);
    // The tail starts inside the body so that the union leaves no gap. At 110 by 80 the body ends
    // at y 3 + 60 = 63, while the tail's base is at 56 and its tip at 77.
    const Sdf body = united(
        rounded_rect_sdf(3, 3, W - 6, H * 0.75F, H * 0.2F),
        polygon_sdf(tail_left ? std::vector<Point>{{W * 0.2F, H * 0.7F}, {W * 0.15F, H - 3}, {W * 0.42F, H * 0.7F}}
                              : std::vector<Point>{{W * 0.58F, H * 0.7F}, {W * 0.85F, H - 3}, {W * 0.8F, H * 0.7F}}));
    fill_sdf(out, grown(body, 2.0F), solid(rgb(0x2a1a3a)));
    fill_sdf(out, body, vertical_gradient(0, rgb(0xffffff), H, rgb(0xe8e0f0)));
    return out;
}

// n counts from 1. Numbers out of range are held to the first or last colour and get the default
// branch's sign: 0 gives the first colour with the eye, and 9 the sixth colour with the eye, just
// as 6 does.
Canvas status_icon(int n) {
    Canvas out(28, 28);
    static const std::vector<std::uint32_t> colours{0x9090a0, 0xf0d030, 0x80a0d0, 0xb040c0, 0x60c060, 0x50a0a0};
    const Color base = rgb(colours[static_cast<std::size_t>(std::clamp(n - 1, 0, 5))]);
    fill_sdf(out, circle_sdf({14, 14}, 13), solid(rgb(0x140c1c)));
    fill_sdf(out, circle_sdf({14, 14}, 11),
             radial_gradient({10, 10}, 16, mix(base, rgb(0xffffff), 0.4F), scaled(base, 0.6F)));
    const Color ink = rgb(0xffffff);
    switch (n) {
        case 1:  // summoning sickness: "z"
            fill_sdf(out,
                     united(united(capsule_sdf({9, 9}, {19, 9}, 1.6F), capsule_sdf({19, 9}, {9, 19}, 1.6F)),
                            capsule_sdf({9, 19}, {19, 19}, 1.6F)),
                     solid(ink));
            break;
        case 2:  // palsy: a bolt
            fill_polygon(out, {{16, 5}, {8, 15}, {13, 15}, {11, 23}, {20, 12}, {15, 12}}, solid(ink));
            break;
        case 3:  // armour: a shield
            fill_polygon(out, {{7, 8}, {14, 5}, {21, 8}, {20, 16}, {14, 23}, {8, 16}}, solid(ink));
            break;
        case 4:  // a blessing on the hero: a star
            fill_polygon(out, star_polygon({14, 14.5F}, 9, 4, 5, 0), solid(ink));
            break;
        case 5:  // illness: a skull-like drop
            fill_sdf(out, united(circle_sdf({14, 12}, 6), rounded_rect_sdf(10, 14, 8, 7, 2)), solid(ink));
            fill_sdf(out, circle_sdf({12, 12}, 1.6F), solid(rgb(0x140c1c)));
            fill_sdf(out, circle_sdf({16, 12}, 1.6F), solid(rgb(0x140c1c)));
            break;
        default:  // camouflage: an eye struck through
            fill_sdf(out, ellipse_sdf({14, 14}, 9, 5), solid(ink));
            fill_sdf(out, circle_sdf({14, 14}, 2.5F), solid(rgb(0x140c1c)));
            fill_sdf(out, capsule_sdf({7, 21}, {21, 7}, 1.5F), solid(rgb(0x140c1c)));
            break;
    }
    return out;
}

Canvas burst(int w, int h, const Palette& p, int points) {
    Canvas out(w, h);
    const Point c{static_cast<float>(w) / 2.0F, static_cast<float>(h) / 2.0F};
    // The smaller half size decides, so the star stays round on an oblong canvas. 72 by 60 gives
    // 30 - 2 = 28 for the points and 19.6 for the notches, and the 2 px edge takes the points back
    // out to the border.
    const float r = std::min(c.x, c.y) - 2.0F;
    const auto shape = star_polygon(c, r, r * 0.7F, points, 0.2F);
    fill_sdf(out, grown(polygon_sdf(shape), 2.0F), solid(p.deep));
    fill_sdf(out, polygon_sdf(shape), radial_gradient(c, r, p.light, p.base));
    return out;
}

// A picture of one colour, but for a transparent margin of inset_x and inset_y on each side
// (the rules of the ranking table are thin lines in a box a little larger).
Canvas flat(int w, int h, const Color& colour, int inset_x = 0, int inset_y = 0) {
    Canvas c(w, h);
    fill_rect(c, inset_x, inset_y, w - 2 * inset_x, h - 2 * inset_y, solid(colour));
    return c;
}

// A card pack: a glossy wrapper with a gold star and bands.
Canvas pack_picture(const Palette& p) {
    Canvas c(120, 160);
    glossy_panel(c, 6, 4, 108, 152, 12, p.deep, p.light, p.dark, 0.3F);
    fill_polygon(c, star_polygon({60, 78}, 34, 14, 8, 0), solid(look::gold_light()));
    // Each band lies 16 px inside its end of the wrapper, which spans y 4 to 156, and both keep
    // clear of the star, whose points reach from y 44 to 112.
    fill_rect(c, 6, 20, 108, 6, solid(look::gold()));
    fill_rect(c, 6, 134, 108, 6, solid(look::gold()));
    return c;
}

// A result word on its banner, in the build's language.
// A saved replay's button: a dark panel with the result in a coloured tab at its left, the rest left
// free for the three lines of text the options screen writes over it.
Canvas result_badge(const PaintContext& context, const std::string& word, const Palette& p) {
    constexpr int w = 250;
    constexpr int h = 86;
    Canvas out = dark_plate(w, h, 16.0F);
    // The tab covers x 6 to 68, which is why the word is centred on 37 further down; the two have
    // to move together.
    glossy_panel(out, 6, 6, 62, h - 12, 12, p.deep, p.light, p.base, 0.35F);
    TextStyle style = title_style({20, 20, rgb(0xffffff), 60, p.accent, 3, p.deep, 2, rgb(0x000000, 0.5F)});
    // A width of 54 plus the outline of 3 on both sides makes 60 of the tab's 62 px. As in banner,
    // size 8 ends the search, and a word still too long would run over the tab.
    while (style.size > 8 && text_width(context.fonts, style.font, style.size, word) > 54) {
        --style.size;
    }
    draw_text_centred(out, context.fonts, word, style, 37.0F, h / 2.0F);
    return out;
}

using UiPainter = std::function<Canvas(const PaintContext&)>;

// The table is built on the first call and then shared. Its painters capture nothing, so language
// and fonts come from the context of each call, and a picture is painted anew every time. Keys
// must be unique: of two equal ones in the list the map would keep one and drop the other without
// an error.
const std::map<std::string, UiPainter>& ui_painters() {
    static const std::map<std::string, UiPainter> painters{
        // Screens and covers.
        {"battle_background",
         [](const PaintContext&) { return ground_tile(98, 178, rgb(0x2a2040), rgb(0x161024), 301); }},
        {"com_change_ground_2", [](const PaintContext&) { return full_screen(rgb(0x201640), rgb(0x0c0818), true); }},
        // The shop lays 5 by 5 of these, 100 px apart across and 180 px down.
        {"shop_background",
         [](const PaintContext&) { return ground_tile(100, 180, rgb(0x3a2418), rgb(0x1a1012), 307); }},
        {"option_background", [](const PaintContext&) { return full_screen(rgb(0x182a3a), rgb(0x0a1018), true); }},
        {"black_back", [](const PaintContext&) { return flat(480, 800, rgb(0x000000)); }},
        {"white_rect", [](const PaintContext&) { return flat(100, 100, rgb(0xffffff)); }},
        // Controls.
        {"button", [](const PaintContext&) { return gold_button(138, 130, 24.0F); }},
        {"long_button", [](const PaintContext&) { return dark_plate(250, 96, 20.0F); }},
        {"battle_change", [](const PaintContext&) { return coloured_button(300, 150, 26.0F, palette("purple")); }},
        {"pack_gold", [](const PaintContext&) { return coloured_button(300, 150, 26.0F, palette("yellow")); }},
        {"pack_apple", [](const PaintContext&) { return coloured_button(300, 150, 26.0F, palette("blue")); }},
        {"pack_black",
         [](const PaintContext&) {
             Canvas c(300, 150);
             // The black is see-through and has the width and corner radius of the buttons
             // pack_gold and pack_apple. It ends 3 px above the canvas's lower edge.
             fill_sdf(c, rounded_rect_sdf(0, 0, 300, 147, 26), solid(rgb(0x000000, 0.6F)));
             return c;
         }},
        {"menu_bar", [](const PaintContext&) { return bar(122, 132, rgb(0x3a2c62), rgb(0x140e26)); }},
        {"menu_button",
         [](const PaintContext&) {
             Canvas c(130, 130);
             framed_panel(c, 5, 5, 120, 120, 22, rgb(0x4a3a7a), rgb(0x241a44), look::gold());
             return c;
         }},
        {"menu_button_1",
         [](const PaintContext&) {
             Canvas c(130, 130);
             // On the same 130 px canvas menu_button's panel runs from 5 to 125 and this light
             // from 2 to 128, so laid over it at the same place it reaches 3 px beyond on each
             // side. Both ends of the gradient are see-through, the outer one more so.
             fill_sdf(c, rounded_rect_sdf(2, 2, 126, 126, 24),
                      radial_gradient({65, 50}, 90, rgb(0xfff0b0, 0.7F), rgb(0xffb040, 0.25F)));
             fill_sdf(c, stroke(rounded_rect_sdf(4, 4, 122, 122, 22), 3.0F), solid(rgb(0xfff4c0)));
             return c;
         }},
        {"present_on", [](const PaintContext&) { return burst(44, 44, palette("red"), 10); }},
        {"news_on", [](const PaintContext&) { return burst(44, 44, palette("green"), 10); }},
        {"name_plate", [](const PaintContext&) { return dark_plate(200, 48, 12.0F); }},
        {"name_plate_1", [](const PaintContext&) { return coloured_button(200, 48, 12.0F, palette("red")); }},
        {"name_back",
         [](const PaintContext&) {
             Canvas c(300, 56);
             // The dark box shows only as a 3 px rim around the pale one. name1_back repeats this
             // geometry with a gold rim, so a change of size belongs in both.
             fill_sdf(c, rounded_rect_sdf(0, 0, 300, 56, 10), solid(rgb(0x140c1c)));
             fill_sdf(c, rounded_rect_sdf(3, 3, 294, 50, 8), vertical_gradient(0, rgb(0xe8e0d0), 56, rgb(0xffffff)));
             return c;
         }},
        {"deck_back",
         [](const PaintContext&) {
             Canvas c(200, 110);
             // Only the frame is drawn, and the inside stays clear. deck_back_color uses the same
             // box and the same radius of 14, so that its halves line up with this frame.
             fill_sdf(c, stroke(rounded_rect_sdf(3, 3, 194, 104, 14), 5.0F),
                      vertical_gradient(0, look::gold_light(), 110, look::gold_dark()));
             return c;
         }},
        {"deck_back_color",
         [](const PaintContext&) {
             // One half of a deck tile; the tile lays a second copy turned half a turn.
             Canvas c(200, 110);
             // The slanting cut goes from (120, -10) to (80, 120) and passes through (100, 55),
             // the centre of the tile. Only because of that does the copy turned by half a turn
             // meet this half along the same line; moving one end alone would open a gap or an
             // overlap.
             fill_sdf(c,
                      cut(rounded_rect_sdf(3, 3, 194, 104, 14),
                          polygon_sdf({{120, -10}, {210, -10}, {210, 120}, {80, 120}})),
                      vertical_gradient(0, rgb(0xffffff), 110, rgb(0xb0b0b0)));
             return c;
         }},
        {"gem_back",
         [](const PaintContext&) {
             Canvas c(140, 140);
             // The shadow sits 3 px lower than the gold disc and ends at 73 + 66 = 139, which
             // still fits the 140 px canvas. The dark disc of 58 then leaves 8 px of gold as the
             // rim.
             fill_sdf(c, circle_sdf({70, 73}, 66), solid(rgb(0x000000, 0.4F)));
             fill_sdf(c, circle_sdf({70, 70}, 66), vertical_gradient(4, look::gold_light(), 136, look::gold_dark()));
             fill_sdf(c, circle_sdf({70, 70}, 58), radial_gradient({70, 60}, 70, rgb(0x3a2c62), rgb(0x0c0818)));
             fill_sdf(c, ring_sdf({70, 70}, 50, 1.5F), solid(rgb(0xe2b45a, 0.5F)));
             return c;
         }},
        {"gem_back_white",
         [](const PaintContext&) {
             Canvas c(110, 110);
             fill_sdf(c, circle_sdf({55, 55}, 53), solid(rgb(0xffffff)));
             return c;
         }},
        {"lv_down", [](const PaintContext&) { return level_arrow(false, palette("blue")); }},
        {"lv_up", [](const PaintContext&) { return level_arrow(true, palette("red")); }},
        {"yazirusi", [](const PaintContext&) { return side_arrow(60, 70, true, palette("yellow")); }},
        {"check_on", [](const PaintContext&) { return tick_box(true); }},
        {"check_off", [](const PaintContext&) { return tick_box(false); }},
        {"maru",
         [](const PaintContext&) {
             Canvas c(60, 60);
             // At the same radius the dark ring of 9 is wider than the red one of 6, so it shows
             // as an edge both inside and outside.
             fill_sdf(c, ring_sdf({30, 30}, 22, 9), solid(rgb(0x140c1c)));
             fill_sdf(c, ring_sdf({30, 30}, 22, 6), solid(rgb(0xf04a3a)));
             return c;
         }},
        {"batu",
         [](const PaintContext&) {
             Canvas c(60, 60);
             // The strokes are united first so that the dark edge follows the outline of the whole
             // cross.
             const Sdf x = united(capsule_sdf({12, 12}, {48, 48}, 5), capsule_sdf({48, 12}, {12, 48}, 5));
             fill_sdf(c, grown(x, 2.0F), solid(rgb(0x140c1c)));
             fill_sdf(c, x, solid(rgb(0x3a8af0)));
             return c;
         }},
        {"limit_mana", [](const PaintContext&) { return mana_pip(palette("blue"), false); }},
        {"mini_minus",
         [](const PaintContext&) {
             Canvas c(24, 24);
             fill_sdf(c, circle_sdf({12, 12}, 11), solid(rgb(0x140c1c)));
             fill_sdf(c, circle_sdf({12, 12}, 9), solid(rgb(0xf04a3a)));
             fill_sdf(c, capsule_sdf({7, 12}, {17, 12}, 2), solid(rgb(0xffffff)));
             return c;
         }},
        {"mini_plus",
         [](const PaintContext&) {
             Canvas c(24, 24);
             fill_sdf(c, circle_sdf({12, 12}, 11), solid(rgb(0x140c1c)));
             fill_sdf(c, circle_sdf({12, 12}, 9), solid(rgb(0x3ad23a)));
             // The same disc as mini_minus in another colour, with a second bar across the first;
             // both run 5 px either way from the centre at (12, 12).
             fill_sdf(c, united(capsule_sdf({7, 12}, {17, 12}, 2), capsule_sdf({12, 7}, {12, 17}, 2)),
                      solid(rgb(0xffffff)));
             return c;
         }},
        {"mana_curve_back", [](const PaintContext&) { return dark_plate(200, 60, 8.0F); }},
        // The editor tutorial's example of a curve: few cheap cards, most in the middle, few dear ones.
        {"mana_curve_sample",
         [](const PaintContext&) {
             Canvas c = dark_plate(200, 60, 8.0F, 0.6F);
             // Each unit is 6 px, and the bars stand on y 50: the tallest, 6, is 36 px high and
             // starts at y 14. Columns are 22 px apart from x 16, so the eighth covers 170 to 184,
             // within the base line that ends at 190.
             const int heights[] = {2, 5, 6, 4, 3, 2, 1, 1};
             const Palette& p = palette("blue");
             for (int i = 0; i < 8; ++i) {
                 const int h = 6 * heights[i];
                 const float x = 16.0F + 22.0F * static_cast<float>(i);
                 // The gradient is placed in canvas coordinates, so it moves along with x and each
                 // bar gets the full change from light to dark.
                 fill_rect(c, static_cast<int>(x), 50 - h, 14, h,
                           linear_gradient({x, 0}, p.light, {x + 14, 0}, p.dark));
             }
             fill_rect(c, 10, 50, 180, 2, solid(rgb(0xe2b45a, 0.8F)));
             return c;
         }},
        // The deck editor's mana-curve panel, drawn at half size: eight cost columns 35 px apart and
        // two soul columns, over the base line the bars stand on (y 88 here, 44 on screen).
        {"mana_curve_1",
         [](const PaintContext&) {
             Canvas c = dark_plate(396, 126, 14.0F, 0.85F);
             // Nine thin lines bound the eight columns, the first at x 13 and the last at 13 + 35
             // * 8 = 293. The stronger line at 300 parts them from the soul columns.
             for (int i = 0; i <= 8; ++i) fill_rect(c, 13 + 35 * i, 6, 1, 82, solid(rgb(0xe2b45a, 0.18F)));
             fill_rect(c, 300, 6, 2, 112, solid(rgb(0xe2b45a, 0.5F)));
             fill_rect(c, 12, 88, 372, 2, solid(rgb(0xe2b45a, 0.7F)));
             return c;
         }},
        {"mana_curve_number",
         [](const PaintContext& context) {
             // The cost labels 1 to 8 for the bars, 43.75 px apart (17.5 px at the panel's 0.4).
             Canvas c(350, 40);
             TextStyle style;
             style.font = "Font_number";
             style.size = 30;
             style.outline = 3;
             // On the panel, shown at half size, the 35 px columns are 17.5 px apart, the same as
             // these labels at 0.4. Label 8 is centred at 17.5 + 43.75 * 7 = 323.75. Changing one
             // spacing or scale without the other would move the numbers off their bars.
             for (int i = 0; i < 8; ++i)
                 draw_text_centred(c, context.fonts, std::to_string(i + 1), style, 17.5F + 43.75F * float(i), 20.0F);
             return c;
         }},
        {"maisu_back", [](const PaintContext&) { return dark_plate(130, 56, 16.0F); }},
        {"apple_back", [](const PaintContext&) { return dark_plate(170, 48, 14.0F); }},
        {"money_back", [](const PaintContext&) { return dark_plate(170, 48, 14.0F); }},
        {"buy_back", [](const PaintContext&) { return dark_plate(440, 300, 20.0F); }},
        {"single_back", [](const PaintContext&) { return dark_plate(440, 408, 20.0F, 0.85F); }},
        {"single_bar", [](const PaintContext&) { return bar(480, 44, rgb(0x4a3a7a), rgb(0x1e1636)); }},
        {"com_bar", [](const PaintContext&) { return bar(480, 60, rgb(0x3a2c62), rgb(0x140e26)); }},
        {"deck_bar", [](const PaintContext&) { return bar(480, 60, rgb(0x3a2c62), rgb(0x140e26)); }},
        {"back_window", [](const PaintContext&) { return dark_plate(440, 600, 24.0F); }},
        {"color_naka",
         [](const PaintContext&) {
             Canvas c(60, 60);
             fill_sdf(c, circle_sdf({30, 30}, 24), solid(rgb(0xffffff)));
             return c;
         }},
        {"color_waku",
         [](const PaintContext&) {
             Canvas c(60, 60);
             // With the same canvas and centre as color_naka, the ring at radius 26 runs around
             // that white disc of 24.
             fill_sdf(c, ring_sdf({30, 30}, 26, 4), vertical_gradient(0, look::gold_light(), 60, look::gold_dark()));
             return c;
         }},
        {"how_to_deck",
         [](const PaintContext& c) {
             const bool english = c.language == Language::english;
             // Full-width digits, as the help lines around it write them.
             return banner(c, english ? "25 cards + 1 jewel" : "カード２５枚＋ジュエル１個", palette("purple"), 400,
                           90);
         }},
        {"crown_1", [](const PaintContext&) { return burst(50, 50, palette("yellow"), 5); }},
        {"crown_2", [](const PaintContext&) { return burst(50, 50, palette("grey"), 5); }},
        {"crown_3", [](const PaintContext&) { return burst(50, 50, palette("red"), 5); }},
        {"ranking_tate_0", [](const PaintContext&) { return flat(4, 300, rgb(0xe2b45a, 0.7F), 1, 0); }},
        {"ranking_yoko_0", [](const PaintContext&) { return flat(400, 4, rgb(0xe2b45a, 0.7F), 0, 1); }},
        {"ranking_yoko_1", [](const PaintContext&) { return flat(400, 4, rgb(0xffffff, 0.3F), 0, 1); }},
        {"tv",
         [](const PaintContext&) {
             Canvas c(90, 76);
             glossy_panel(c, 4, 8, 82, 62, 10, rgb(0x140c1c), rgb(0x4a4a60), rgb(0x202030), 0.2F);
             fill_sdf(c, rounded_rect_sdf(12, 16, 66, 42, 6), vertical_gradient(16, rgb(0x80d0ff), 58, rgb(0x2a6ad8)));
             fill_polygon(c, {{38, 26}, {56, 37}, {38, 48}}, solid(rgb(0xffffff)));
             return c;
         }},
        // The shop's view buttons: a small card (shown at 1.4) and a small pack.
        {"single", [](const PaintContext& c) { return resized(paint_card_part(c, "card_back"), 47, 66); }},
        {"pack", [](const PaintContext&) { return resized(pack_picture(palette("red")), 66, 88); }},
        // The pack window's five packs, each in its frame.
        {"pack_1", [](const PaintContext&) { return pack_picture(palette("red")); }},
        {"pack_2", [](const PaintContext&) { return pack_picture(palette("blue")); }},
        {"pack_3", [](const PaintContext&) { return pack_picture(palette("green")); }},
        {"pack_4", [](const PaintContext&) { return pack_picture(palette("purple")); }},
        {"pack_5", [](const PaintContext&) { return pack_picture(palette("yellow")); }},
        {"waku",
         [](const PaintContext&) {
             // The canvas is 20 px larger each way than pack_picture's 120 by 160, which leaves 10
             // px for the frame around a centred pack. The inside stays clear.
             Canvas c(140, 180);
             fill_sdf(c, stroke(rounded_rect_sdf(4, 4, 132, 172, 16), 6.0F),
                      vertical_gradient(0, look::gold_light(), 180, look::gold_dark()));
             fill_sdf(c, stroke(rounded_rect_sdf(9, 9, 122, 162, 12), 1.5F), solid(rgb(0x2a1406, 0.7F)));
             return c;
         }},
        // The deck editor's toast, under a text picture at half size; low enough that the toast, at 0.9
        // from y 660, ends above the menu bar at 695.
        {"comment",
         [](const PaintContext&) {
             // At 0.9 the 38 px come to 34.2 and end at 694.2; one more pixel of height would end
             // at 695.1 and reach into the menu bar.
             Canvas c(420, 38);
             framed_panel(c, 2, 2, 416, 34, 14, look::night_light(), look::night(), look::gold());
             return c;
         }},
        // The options: the unread mark of a news row, the avatar frame and the replay results.
        {"new",
         [](const PaintContext& c) { return banner(c, in_language(c, "NEW", "新着"), palette("red"), 120, 52); }},
        {"taizi",
         [](const PaintContext&) {
             Canvas c(132, 132);
             fill_sdf(c, ring_sdf({66, 66}, 60, 7), vertical_gradient(0, look::gold_light(), 132, look::gold_dark()));
             fill_sdf(c, ring_sdf({66, 66}, 56, 1.5F), solid(rgb(0x2a1406, 0.8F)));
             return c;
         }},
        {"replay_win",
         [](const PaintContext& c) { return result_badge(c, in_language(c, "WIN", "勝利"), palette("yellow")); }},
        {"replay_lose",
         [](const PaintContext& c) { return result_badge(c, in_language(c, "LOSE", "敗北"), palette("blue")); }},
        {"replay_draw",
         [](const PaintContext& c) { return result_badge(c, in_language(c, "DRAW", "引分"), palette("grey")); }},
        {"tumemasu", [](const PaintContext&) { return coloured_button(150, 150, 30.0F, palette("red")); }},
        {"emotion_bikkuri", [](const PaintContext& c) { return paint_stamp(c, "bikkuri"); }},
        // Board.
        {"mana", [](const PaintContext&) { return mana_pip(palette("blue"), false); }},
        {"mana_1", [](const PaintContext&) { return mana_pip(palette("yellow"), false); }},
        {"mana_case", [](const PaintContext&) { return mana_pip(palette("grey"), true); }},
        // The turn-end button is a batch at 0.4 centred on (435, 360): its face of 200 x 120 shows as 80 x 48,
        // whole inside the screen's right edge; the rest of the picture is the room its touch area takes.
        {"turn_end_waku",
         [](const PaintContext&) {
             Canvas c(250, 150);
             // At 0.4 the whole 250 px picture spans x 385 to 485 and passes the screen's edge at
             // 480, but the face, 25 px in from each side, spans 395 to 475. In the same way 15 px
             // are left above and below it.
             glossy_panel(c, 25, 15, 200, 120, 34, rgb(0x2a1406), rgb(0xf7cf6a), rgb(0xb0601a));
             fill_sdf(c, stroke(rounded_rect_sdf(34, 23, 182, 104, 27), 3.0F), solid(rgb(0xfff4c0, 0.6F)));
             return c;
         }},
        // Its highlight, shown at 1.15 over the button: a ring just outside the face.
        {"turn_end_waku_2",
         [](const PaintContext&) {
             Canvas c(78, 50);
             // The ring's box of 72 by 44 becomes 82.8 by 50.6 at 1.15, against the face's 80 by
             // 48 on screen, which puts it a little over 1 px outside on each side.
             fill_sdf(c, stroke(rounded_rect_sdf(3, 3, 72, 44, 15), 2.2F), solid(rgb(0xffffff)));
             return c;
         }},
        {"deck_nokori", [](const PaintContext&) { return bubble(110, 80, false); }},
        // The place of the used pile left of the board, a card's size at the pile's scale: a recessed slot with
        // a gilt edge and a faint card emblem, so that the empty pile reads as a place for cards.
        {"used_slot",
         [](const PaintContext&) {
             Canvas c(72, 98);
             fill_sdf(c, rounded_rect_sdf(1, 1, 70, 96, 8),
                      vertical_gradient(0, rgb(0x120a1c, 0.75F), 98, rgb(0x2a1c3a, 0.75F)));
             fill_sdf(c, stroke(rounded_rect_sdf(2, 2, 68, 94, 7), 1.6F),
                      vertical_gradient(0, look::gold_light(), 98, look::gold_dark()));
             fill_sdf(c, stroke(rounded_rect_sdf(8, 8, 56, 82, 5), 1.0F), solid(rgb(0xf1d38c, 0.35F)));
             // The emblem is centred on (36, 49), the middle of the 72 by 98 slot, and has to move
             // if the slot's size changes.
             fill_sdf(c, polygon_sdf({{36, 32}, {50, 49}, {36, 66}, {22, 49}}), solid(rgb(0xf1d38c, 0.3F)));
             return c;
         }},
        {"arrow", [](const PaintContext&) { return arrow_picture(80, 100, false, palette("red")); }},
        {"replay_auto",
         [](const PaintContext&) {
             // r arrives as 45, half of 90, and 0.8 of it makes 36, so k in pictogram is 0.9 and
             // the triangle stays inside the face of radius 40.
             return round_button(90, palette("green"),
                                 [](Canvas& c, Point p, float r) { pictogram(c, "replay", p, r * 0.8F); });
         }},
        {"replay_auto_stop",
         [](const PaintContext&) {
             return round_button(90, palette("yellow"), [](Canvas& c, Point p, float r) {
                 // The bars mirror each other about the centre, from -0.35 r to -0.1 r and from
                 // 0.1 r to 0.35 r. With r = 45 each is 11.25 px wide and the gap between them is
                 // 9.
                 fill_sdf(c, rounded_rect_sdf(p.x - r * 0.35F, p.y - r * 0.4F, r * 0.25F, r * 0.8F, 2),
                          solid(rgb(0xffffff)));
                 fill_sdf(c, rounded_rect_sdf(p.x + r * 0.1F, p.y - r * 0.4F, r * 0.25F, r * 0.8F, 2),
                          solid(rgb(0xffffff)));
             });
         }},
        {"replay_end",
         [](const PaintContext&) {
             return round_button(90, palette("red"),
                                 [](Canvas& c, Point p, float r) { pictogram(c, "close", p, r * 0.8F); });
         }},
        {"emotion_hukidasi", [](const PaintContext&) { return bubble(120, 110, true); }},
        {"emotion_waku",
         [](const PaintContext&) {
             Canvas c(96, 96);
             glossy_panel(c, 3, 3, 90, 90, 22, rgb(0x140c1c), rgb(0x6a5aa8), rgb(0x2a2050), 0.3F);
             return c;
         }},
        {"yubi",
         [](const PaintContext&) {
             Canvas c(90, 120);
             // The finger, the palm and the two side pieces form one union, so that the 3 px edge
             // goes round the whole hand and not between its parts.
             const Sdf hand = united(united(capsule_sdf({45, 10}, {45, 60}, 10), rounded_rect_sdf(22, 50, 46, 56, 16)),
                                     united(capsule_sdf({26, 58}, {26, 72}, 8), capsule_sdf({64, 58}, {64, 76}, 8)));
             fill_sdf(c, grown(hand, 3.0F), solid(rgb(0x2a1a10)));
             fill_sdf(c, hand, linear_gradient({20, 0}, rgb(0xfff0e0), {70, 110}, rgb(0xe0b090)));
             fill_sdf(c, ellipse_sdf({45, 14}, 6, 5), solid(rgb(0xffffff, 0.7F)));
             return c;
         }},
        {"field_back",
         [](const PaintContext&) {
             Canvas c(110, 110);
             fill_sdf(c, rounded_rect_sdf(3, 3, 104, 104, 14),
                      radial_gradient({55, 45}, 80, rgb(0x3a2c62), rgb(0x0c0818)));
             return c;
         }},
        {"field_back_taunt",
         [](const PaintContext&) {
             Canvas c(128, 128);
             const auto shield = polygon_sdf({{64, 2}, {124, 20}, {118, 84}, {64, 126}, {10, 84}, {4, 20}});
             // Both strokes follow the same outline, so the narrow dark one runs along the middle
             // of the broad pale band and splits it in two. The inside stays clear.
             fill_sdf(c, stroke(shield, 8.0F), vertical_gradient(0, rgb(0xe0e8f8), 128, rgb(0x6a7a9a)));
             fill_sdf(c, stroke(shield, 2.5F), solid(rgb(0x1a2030)));
             return c;
         }},
        {"field_waku",
         [](const PaintContext&) {
             Canvas c(140, 140);
             fill_sdf(c, stroke(rounded_rect_sdf(4, 4, 132, 132, 18), 8.0F),
                      vertical_gradient(0, look::gold_light(), 140, look::gold_dark()));
             fill_sdf(c, stroke(rounded_rect_sdf(10, 10, 120, 120, 12), 1.5F), solid(rgb(0x2a1406, 0.7F)));
             return c;
         }},
        {"spawn_soul", [](const PaintContext& c) { return resized(paint_card_part(c, "soul"), 30, 30); }},
        // The hero's frame around its face (86 px at half size), small enough that the reconnecting mark
        // in the gap above each hero (y 492 and 229) stays clear of it.
        {"icon_waku",
         [](const PaintContext&) {
             Canvas c(100, 100);
             fill_sdf(c, rounded_rect_sdf(1, 3, 98, 96, 16), solid(rgb(0x000000, 0.45F)));
             // The gold box ends at y 97, over a shadow that lies 2 px lower and ends at 99. The
             // dark opening of 88 leaves 1 px on each side of the 86 px face.
             fill_sdf(c, rounded_rect_sdf(1, 1, 98, 96, 16),
                      vertical_gradient(0, look::gold_light(), 100, look::gold_dark()));
             fill_sdf(c, rounded_rect_sdf(6, 6, 88, 88, 11), solid(rgb(0x120a1c)));
             return c;
         }},
        {"shield",
         [](const PaintContext&) {
             Canvas c(120, 120);
             // The gradient goes from nearly clear in the middle to dense at the rim, so whatever
             // lies beneath stays visible through the centre of the disc.
             fill_sdf(c, circle_sdf({60, 60}, 56),
                      radial_gradient({60, 60}, 58, rgb(0x9ad8ff, 0.1F), rgb(0xd8f4ff, 0.75F)));
             fill_sdf(c, ring_sdf({60, 60}, 55, 3), solid(rgb(0xffffff, 0.9F)));
             return c;
         }},
        {"heal", [](const PaintContext&) { return burst(72, 60, palette("green"), 8); }},
        {"damage", [](const PaintContext&) { return burst(72, 60, palette("red"), 9); }},
        {"tutorial", [](const PaintContext&) { return dark_plate(470, 160, 22.0F, 0.94F); }},
        {"co_bar", [](const PaintContext&) { return bar(70, 60, rgb(0xf6ecd2), rgb(0xc8b488)); }},
        {"taizi_mawari",
         [](const PaintContext&) {
             Canvas c(160, 160);
             glow(c, {80, 80}, 80, rgb(0xffd890, 0.45F));
             fill_sdf(c, ring_sdf({80, 80}, 66, 10), vertical_gradient(0, look::gold_light(), 160, look::gold_dark()));
             fill_sdf(c, ring_sdf({80, 80}, 60, 2), solid(rgb(0x2a1406)));
             return c;
         }},
        {"vs",
         [](const PaintContext& c) {
             const TitleLook look{80, 10, rgb(0xfff4c4), 90, rgb(0xe04a2a), 5, rgb(0x1a0806), 4, rgb(0x000000, 0.5F)};
             return fit_to_ink(render_text(c.fonts, "VS", title_style(look)), 4);
         }},
        // The result banners say what the replay list's results say: the loss in two pieces, the second
        // of which swings down.
        {"youwin",
         [](const PaintContext& c) {
             return banner(c, in_language(c, "YOU WIN", "勝利"), palette("yellow"), 420, 120);
         }},
        {"youlose",
         [](const PaintContext& c) { return banner(c, in_language(c, "YOU", "敗"), palette("blue"), 230, 120); }},
        {"youlose_1",
         [](const PaintContext& c) { return banner(c, in_language(c, "LOSE", "北"), palette("blue"), 250, 120); }},
        {"draw",
         [](const PaintContext& c) { return banner(c, in_language(c, "DRAW", "引分"), palette("grey"), 380, 120); }},
        {"message_board",
         [](const PaintContext&) {
             Canvas c(300, 80);
             const Paint band = [](float x, float y) {
                 // edge is the distance to the nearer side over 60: at x 30 it is 0.5, and from 60
                 // on the clamp holds it at 1. Both colours have the same red, so only the alpha
                 // grows and the band fades out without changing hue.
                 const float edge = std::min(x, 300.0F - x) / 60.0F;
                 return mix(rgb(0x3a0c10, 0.0F), rgb(0x3a0c10, 0.88F), std::clamp(edge, 0.0F, 1.0F));
             };
             fill_rect(c, 0, 6, 300, 68, band);
             // The two gold lines cover the first and last 2 rows of the band, which spans y 6 to
             // 74. They run the full width, even where the band itself has faded away.
             fill_rect(c, 0, 6, 300, 2, solid(rgb(0xe2b45a, 0.8F)));
             fill_rect(c, 0, 72, 300, 2, solid(rgb(0xe2b45a, 0.8F)));
             return c;
         }},
        {"loading_str",
         [](const PaintContext& c) {
             // The list stops after the outline colour, so shadow_dy stays 0 and the shadow colour
             // clear, and render_text draws no shadow.
             const TitleLook look{40, 4, rgb(0xffffff), 48, rgb(0xffd27a), 3, look::ink()};
             return fit_to_ink(render_text(c.fonts, in_language(c, "NOW LOADING", "読み込み中"), title_style(look)), 3);
         }},
        {"name1_back",
         [](const PaintContext&) {
             Canvas c(300, 56);
             fill_sdf(c, rounded_rect_sdf(0, 0, 300, 56, 10), solid(rgb(0xc9a45a)));
             fill_sdf(c, rounded_rect_sdf(3, 3, 294, 50, 8), vertical_gradient(0, rgb(0xe8e0d0), 56, rgb(0xffffff)));
             return c;
         }},
    };
    return painters;
}

}  // namespace

// The table comes first because some of its keys also begin with a prefix tested below: limit_mana
// would otherwise become a chip and battle_background a mode tile. A key that nothing matches is
// not an error but gets the plain plate at the end, so a missing painter shows only in the
// picture.
Canvas paint_ui(const PaintContext& context, const std::string& key) {
    const auto& painters = ui_painters();
    if (const auto found = painters.find(key); found != painters.end()) {
        return found->second(context);
    }
    if (key.rfind("limit_", 0) == 0) {
        // What follows "limit_" is handed to chip as the name of a palette.
        return chip(key.substr(6));
    }
    if (key.rfind("status_", 0) == 0) {
        // 7 skips "status_". atoi gives 0 when no digits follow, which status_icon turns into the
        // eye on the first colour.
        return status_icon(std::atoi(key.c_str() + 7));
    }
    if (key.rfind("sell_apple_", 0) == 0) {
        // 11 skips "sell_apple_". The clamp allows 1 to 4, so a rest without digits counts as 1.
        const int n = std::clamp(std::atoi(key.c_str() + 11), 1, 4);
        Canvas out(130, 100);
        glow(out, {65, 55}, 50, rgb(0x9ad8ff, 0.4F));
        // One crystal more than n, in a zigzag centred on x 65: n = 1 gives two at x 55 and 75, n
        // = 4 gives five from 25 to 105, whose 40 px canvases still fit the 130. Every second one
        // sits 14 px higher, and later ones lie over earlier ones.
        for (int i = 0; i < n + 1; ++i) {
            const float x = 65.0F + (static_cast<float>(i) - static_cast<float>(n) / 2.0F) * 20.0F;
            const float y = 62.0F - static_cast<float>(i % 2) * 14.0F;
            Canvas gem(40, 50);
            pictogram(gem, "apple", {20, 25}, 24.0F);
            draw_centred(out, gem, x, y);
        }
        return out;
    }
    if (key.rfind("battle_", 0) == 0) {
        // The battle set-up's mode tiles and tab switches.
        const std::string kind = key.substr(7);
        // Any other kind, cpu and online included, is purple. Those two differ from the rest in
        // size, 220 by 80 against 400 by 110.
        const Palette& p = kind == "rate"     ? palette("red")
                           : kind == "free"   ? palette("blue")
                           : kind == "friend" ? palette("green")
                                              : palette("purple");
        return kind == "cpu" || kind == "online" ? coloured_button(220, 80, 20.0F, p)
                                                 : coloured_button(400, 110, 24.0F, p);
    }
    return dark_plate(160, 60, 12.0F);
}

// column and row have to be 0, 1 or 2, counted from the top left, as the frame is only 150 px
// square. An inset and its corner radius add up to at most 22 (9 + 13), so the curves stay inside
// the 50 px corner tiles and the edge tiles hold straight pieces that can be repeated. A new frame
// style has to keep that sum below 50.
Canvas paint_window_tile(const PaintContext&, const std::string& prefix, int column, int row) {
    // The frame is painted whole at three tiles square and cut, so corners and edges meet.
    constexpr int tile = 50;
    Canvas whole(tile * 3, tile * 3);
    const auto side = static_cast<float>(tile * 3);
    // Inside the rim every fill is opaque and flat: neighbouring tiles overlap by a pixel (a see-through
    // fill drawn twice there shows the seams as lines), and the middle tiles repeat, so a gradient would
    // come back as bands.
    if (prefix == "scroll_back_") {
        // The dark box shows as a rim from 1 to 6 px. Inset plus radius is 17 for both boxes (1 +
        // 16 and 6 + 11), so their corners share a centre and the rim keeps its width round the
        // curve.
        fill_sdf(whole, rounded_rect_sdf(1, 1, side - 2, side - 2, 16), solid(rgb(0x2a1c10)));
        fill_sdf(whole, rounded_rect_sdf(6, 6, side - 12, side - 12, 11), solid(rgb(0xeee1c1)));
        fill_sdf(whole, stroke(rounded_rect_sdf(9.5F, 9.5F, side - 19, side - 19, 8), 1.0F),
                 solid(rgb(0x8a5a1e, 0.6F)));
    } else if (prefix == "scroll_back2_") {
        fill_sdf(whole, rounded_rect_sdf(1, 1, side - 2, side - 2, 14), solid(rgb(0x140e26)));
        fill_sdf(whole, stroke(rounded_rect_sdf(3, 3, side - 6, side - 6, 12), 2.0F), solid(rgb(0xe2b45a, 0.8F)));
    } else {
        // A prefix matching neither case above gets this frame. Its insets and radii add up to
        // between 21 and 22 in each of the four shapes, which keeps the corners nearly concentric;
        // a change to one inset needs its radius changed the other way.
        fill_sdf(whole, rounded_rect_sdf(1, 1, side - 2, side - 2, 20), solid(rgb(0x1e1636)));
        fill_sdf(whole, rounded_rect_sdf(9, 9, side - 18, side - 18, 13), solid(rgb(0x2f2351)));
        fill_sdf(whole, stroke(rounded_rect_sdf(4, 4, side - 8, side - 8, 17), 3.0F),
                 vertical_gradient(0, rgb(0xf1d38c), side, rgb(0xb98a3e)));
        fill_sdf(whole, stroke(rounded_rect_sdf(10.5F, 10.5F, side - 21, side - 21, 11), 1.0F),
                 solid(rgb(0xf1d38c, 0.35F)));
    }
    return crop(whole, column * tile, row * tile, tile, tile);
}

Canvas paint_icon(const PaintContext&, const std::string& name) {
    // Three names get the smaller button. The pictogram's radius is 0.78 of the half size, about
    // 25 px on the small one and 33 on the large, inside faces of 27 and 37. The lambda refers to
    // name, which holds because round_button calls it before returning.
    const int size = name == "apple" || name == "money" || name == "player" ? 64 : 84;
    return round_button(size, icon_palette(name),
                        [&](Canvas& c, Point p, float r) { pictogram(c, name, p, r * 0.78F); });
}

// The key picks both the palette and the number handed to gem_shape, 6 for a key not in the list.
// Awake and asleep share the 200 px canvas and the centre, so one can replace the other in place:
// awake has a stronger glow, rays, a larger stone and a gold ring.
Canvas paint_jewel(const PaintContext&, const std::string& key, bool awake) {
    Canvas out(200, 200);
    const Palette& p = palette(key);
    static const std::map<std::string, int> sides{
        {"topaz", 6}, {"sapphire", 8}, {"ruby", 5}, {"emerald", 4}, {"amethyst", 7}};
    const int n = sides.count(key) != 0 ? sides.at(key) : 6;
    if (awake) {
        glow(out, {100, 100}, 100, Color{p.light.r, p.light.g, p.light.b, 0.7F});
        // Twelve rays, 30 degrees apart, are slim triangles from radius 30 to a tip at 98. Their
        // broad ends vanish under the stone of 72 that is drawn afterwards, and 98 keeps the tips
        // inside the 200 px canvas.
        for (int i = 0; i < 12; ++i) {
            const float a = static_cast<float>(i) * pi / 6.0F;
            fill_polygon(out,
                         {{100 + 30 * std::sin(a - 0.08F), 100 - 30 * std::cos(a - 0.08F)},
                          {100 + 98 * std::sin(a), 100 - 98 * std::cos(a)},
                          {100 + 30 * std::sin(a + 0.08F), 100 - 30 * std::cos(a + 0.08F)}},
                         solid(Color{p.accent.r, p.accent.g, p.accent.b, 0.55F}));
        }
    } else {
        glow(out, {100, 100}, 90, Color{p.light.r, p.light.g, p.light.b, 0.35F});
    }
    gem_shape(out, {100, 100}, awake ? 72.0F : 66.0F, n, p);
    if (awake) {
        // Drawn last, so that the ring at 84 passes over the rays.
        fill_sdf(out, ring_sdf({100, 100}, 84, 4), solid(look::gold_light()));
    }
    return out;
}

Canvas paint_curve_bar(const PaintContext&, const std::string& colour, int height) {
    // Each unit is 12 px, and the height is held to 1 to 7: 0 still gives a bar of 12 px, and 9
    // one of 84.
    const int h = 12 * std::clamp(height, 1, 7);
    Canvas out(28, h);
    const Palette& p = palette(colour);
    fill_rect(out, 0, 0, 28, h, solid(p.deep));
    // The fill starts 2 px down and reaches the bottom, so the deep edge shows at the top and the
    // sides but not at the foot.
    fill_rect(out, 2, 2, 24, h - 2, linear_gradient({2, 0}, p.light, {26, 0}, p.dark));
    // Height 3 gives 36 px with lines at 12 and 24. None falls on the end of the bar, and a bar of
    // one unit has none.
    for (int y = 12; y < h; y += 12) {
        fill_rect(out, 2, y, 24, 1, solid(rgb(0x000000, 0.25F)));
    }
    return out;
}

Canvas paint_stamp(const PaintContext& context, const std::string& name) {
    Canvas out(80, 80);
    const Point c{40, 40};
    // The branches call this before anything else, because its two discs cover the middle of the
    // canvas and would hide features drawn earlier. The dark disc of 34 leaves a 3 px rim around
    // the coloured one of 31.
    const auto face = [&](const Color& base) {
        fill_sdf(out, circle_sdf(c, 34), solid(rgb(0x2a1406)));
        fill_sdf(out, circle_sdf(c, 31), radial_gradient({32, 30}, 44, mix(base, rgb(0xffffff), 0.5F), base));
    };
    const Color ink = rgb(0x2a1406);
    if (name == "laugh") {
        face(rgb(0xffc830));
        // The rectangle starts at y 36, the circle's centre, and takes away the lower half, so the
        // stroke leaves an arched, closed eye.
        fill_sdf(out, stroke(cut(circle_sdf({29, 36}, 6), rounded_rect_sdf(20, 36, 20, 10, 0)), 2.5F), solid(ink));
        fill_sdf(out, stroke(cut(circle_sdf({51, 36}, 6), rounded_rect_sdf(42, 36, 20, 10, 0)), 2.5F), solid(ink));
        // Here the rectangle ends at the circle's centre, y 48, so the lower half remains as an
        // open, laughing mouth.
        fill_sdf(out, cut(circle_sdf({40, 48}, 14), rounded_rect_sdf(20, 30, 40, 18, 0)), solid(rgb(0x8a2020)));
    } else if (name == "sad") {
        face(rgb(0x80b0ff));
        fill_sdf(out, circle_sdf({29, 36}, 3.5F), solid(ink));
        fill_sdf(out, circle_sdf({51, 36}, 3.5F), solid(ink));
        // Everything below y 56 goes from the circle about (40, 62), which leaves the cap from 51
        // to 56; its arch turns the corners of the mouth down.
        fill_sdf(out, stroke(cut(circle_sdf({40, 62}, 11), rounded_rect_sdf(20, 56, 40, 30, 0)), 2.5F), solid(ink));
        fill_sdf(out, united(circle_sdf({54, 50}, 4), polygon_sdf({{50.5F, 48}, {54, 40}, {57.5F, 48}})),
                 solid(rgb(0xd8f4ff)));
    } else if (name == "hatena" || name == "bikkuri") {
        // The two names share one build and differ only in the face's colour and in the sign,
        // which is real text and so needs the fonts of the context.
        face(name == "hatena" ? rgb(0x60d080) : rgb(0xff6050));
        TextStyle s;
        s.font = "Logo";
        s.size = 54;
        s.fill = solid(rgb(0xffffff));
        s.outline = 3;
        s.outline_color = ink;
        draw_text_centred(out, context.fonts, name == "hatena" ? "?" : "!", s, 40, 40);
    } else {
        // kinsi (mute the opponent's stamps) and kaizyo (unmute): a bubble, struck through or not.
        face(name == "kinsi" ? rgb(0xa0a0b0) : rgb(0x60d080));
        fill_sdf(out, rounded_rect_sdf(22, 26, 36, 24, 8), solid(rgb(0xffffff)));
        fill_polygon(out, {{28, 48}, {26, 58}, {36, 48}}, solid(rgb(0xffffff)));
        if (name == "kinsi") {
            // The ring and the bar come after the bubble so that they lie over it; the bar is
            // centred on c, like the ring. Any name not tested above gets the same bubble without
            // them, on the green face.
            fill_sdf(out, ring_sdf(c, 26, 5), solid(rgb(0xe02a2a)));
            fill_sdf(out, capsule_sdf({22, 58}, {58, 22}, 3), solid(rgb(0xe02a2a)));
        }
    }
    return out;
}

}  // namespace assetgen
