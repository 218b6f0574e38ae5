// The place a monster stands in: each colour has its own (dawn's walls, the sea at night, a
// volcano, the forest, a graveyard, the moor), and the adjectives of a name add their weather
// and things (embers, snow, fog, graves, crystals...). Kept darker and softer than the figure.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/art_paint.hpp"
#include "tools/assetgen/sdf_shapes.hpp"

namespace assetgen::art {

namespace {

// Holds the five base colours that the sky, far and ground painters share. setting_of fills it by
// position, so the order of these fields has to match its brace lists: a swapped pair would still
// compile and only show in the picture.
struct Setting {
    Color sky_top;
    Color horizon;
    Color far;
    Color ground_top;
    Color ground_bottom;
};

// Matches the colour name exactly; a name that is not listed gets the last, grey set. Such a name
// also gets the moor in draw_far, but not the cloud streaks or ground tufts, because those test
// for "grey" itself.
Setting setting_of(const std::string& colour) {
    if (colour == "yellow") {
        return {rgb(0x6a4414), rgb(0xf4c878), rgb(0x9a7038), rgb(0x6a4a22), rgb(0x34220e)};
    }
    if (colour == "blue") {
        return {rgb(0x0a1434), rgb(0x4a7cc0), rgb(0x1c3c78), rgb(0x1c2c50), rgb(0x0a1226)};
    }
    if (colour == "red") {
        return {rgb(0x280808), rgb(0xe8703a), rgb(0x4a1410), rgb(0x3a1410), rgb(0x180606)};
    }
    if (colour == "green") {
        return {rgb(0x0c2814), rgb(0x9ad080), rgb(0x285a2a), rgb(0x2e5a22), rgb(0x10260c)};
    }
    if (colour == "purple") {
        return {rgb(0x160626), rgb(0x9058a8), rgb(0x301640), rgb(0x2a1634), rgb(0x100616)};
    }
    return {rgb(0x343a44), rgb(0xc0c6cc), rgb(0x687078), rgb(0x4c4854), rgb(0x201e26)};
}

// A wavy line across the picture: the top of hills, waves or a tree line.
std::vector<Point> ridge(float x0, float x1, float base, float height, float waves, float phase, float bottom) {
    // Gives a closed outline: 25 points along the top, then the two bottom corners from right to
    // left. Picture y grows downwards, so the height is subtracted from the base.
    std::vector<Point> pts;
    const int n = 24;
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        const float x = x0 + (x1 - x0) * t;
        // The first sine makes the given number of waves and keeps within 0 to height above the
        // base; the second, about 2.5 times as quick, breaks up the regularity by up to 0.3 of the
        // height either way. With base 50 and height 6 the line stays between 42.2 and 51.8, so a
        // shape that must meet it without a gap has to reach 0.3 of the height below the base.
        const float y = base - height * (0.5F + 0.5F * std::sin(t * waves * 2.0F * pi + phase)) -
                        height * 0.3F * std::sin(t * waves * 5.1F * pi + phase * 1.7F);
        pts.push_back({x, y});
    }
    pts.push_back({x1, bottom});
    pts.push_back({x0, bottom});
    return pts;
}

// Scatters n small white dots over a box given by its top left corner and size. The callers take h
// from the horizon minus a margin, which keeps the dots in the sky: 44 to 52 less 8 leaves 36 to
// 44 for the night motif.
void stars(Canvas& out, Dice& d, float x0, float y0, float w, float h, int n) {
    for (int i = 0; i < n; ++i) {
        const Point p{x0 + d.range(0.0F, w), y0 + d.range(0.0F, h)};
        fill_sdf(out, circle_sdf(p, d.range(0.35F, 0.8F)), solid(rgb(0xffffff, d.range(0.35F, 0.8F))));
    }
}

// Paints from back to front: a halo 2.6 times the radius, the disc, then one darker spot to the
// lower left. For r = 8 the halo reaches 20.8 and the spot has a radius of 1.76; its offset and
// size are shares of r, so it stays inside the disc at every size.
void moon(Canvas& out, Point c, float r, const Color& colour) {
    glow(out, c, r * 2.6F, with_alpha(colour, 0.35F));
    fill_sdf(out, circle_sdf(c, r), solid(colour));
    fill_sdf(out, circle_sdf({c.x - r * 0.3F, c.y + r * 0.2F}, r * 0.22F),
             solid(with_alpha(darker(colour, 0.2F), 0.6F)));
}

// The base is the y of the foot, and the stone rises from there. A cross has bars 2 units thick
// whatever its height, with the crossbar at three quarters of it.
void tombstone(Canvas& out, float x, float base, float h, const Color& c, bool cross) {
    if (cross) {
        fill_sdf(out, rounded_rect_sdf(x - 1.0F, base - h, 2.0F, h, 0.5F), solid(c));
        fill_sdf(out, rounded_rect_sdf(x - h * 0.3F, base - h * 0.75F, h * 0.6F, 2.0F, 0.5F), solid(c));
        return;
    }
    // Slab and round top are joined into one shape before filling, so a translucent colour, such
    // as the grave motif's, covers their overlap once. For h = 10 the slab is 6.4 wide and 7 high,
    // and the circle lifts the top to 10.2 above the foot.
    fill_sdf(out,
             united(rounded_rect_sdf(x - h * 0.32F, base - h * 0.7F, h * 0.64F, h * 0.7F, 0.5F),
                    circle_sdf({x, base - h * 0.7F}, h * 0.32F)),
             solid(c));
}

// Draws the silhouettes at the horizon for one colour. It runs after the sky and before the
// ground, so the sun, moon or stars of paint_backdrop end up behind these shapes, and the ground
// covers their lower parts.
void draw_far(Canvas& out, const Setting& st, const Sitter& s, Dice& d, float wx, float wy, float horizon) {
    // The ridges run 4 units past both sides of the window and 10 below it, which keeps their
    // straight closing edges out of view.
    const float x0 = wx - 4.0F;
    const float x1 = wx + window_w + 4.0F;
    const float bottom = wy + window_h + 10.0F;
    const Color far = st.far;
    const std::string& colour = s.colour;
    if (colour == "yellow") {
        // The walls and towers of a city at dawn.
        fill_polygon(out, ridge(x0, x1, horizon - 2.0F, 3.0F, 1.0F, d.range(0.0F, 6.0F), bottom), solid(far));
        const int towers = 3 + d.pick(2);
        for (int i = 0; i < towers; ++i) {
            const float x = wx + d.range(4.0F, window_w - 4.0F);
            const float h = d.range(9.0F, 17.0F);
            const float w = d.range(4.0F, 6.5F);
            // The tower's foot is set 4 units below the horizon, while the ridge in front of the
            // sky dips to 1.1 above it at the lowest, so no sky shows under a tower even after the
            // casts cut the size to whole pixels. The roof's overhang of 1 unit on each side
            // covers the same rounding of the body's left edge.
            fill_rect(out, static_cast<int>(x - w / 2.0F), static_cast<int>(horizon - h), static_cast<int>(w),
                      static_cast<int>(h + 4.0F), solid(far));
            fill_polygon(out,
                         {{x - w / 2.0F - 1.0F, horizon - h}, {x, horizon - h - w}, {x + w / 2.0F + 1.0F, horizon - h}},
                         solid(darker(far, 0.1F)));
        }
    } else if (colour == "blue") {
        // The sea under the moon.
        fill_polygon(out, ridge(x0, x1, horizon, 1.5F, 3.0F, d.range(0.0F, 6.0F), bottom), solid(far));
        for (int i = 0; i < 4; ++i) {
            const float y = horizon + 3.0F + static_cast<float>(i) * 3.5F;
            // The start stops 14 units short of the right side because a streak can be 14 long;
            // its end point therefore stays within the window.
            const float x = wx + d.range(0.0F, window_w - 14.0F);
            fill_sdf(out, capsule_sdf({x, y}, {x + d.range(6.0F, 14.0F), y}, 0.5F),
                     solid(with_alpha(lighter(far, 0.4F), 0.5F)));
        }
    } else if (colour == "red") {
        // Jagged peaks with fire at their tops.
        std::vector<Point> peaks{{x0, bottom}, {x0, horizon}};
        // Each turn adds a peak 6 to 18 above the horizon and a dip 0 to 5 above it, moving on by
        // 10 to 22 units. The last pair may pass x1, and the outline then folds back to x1, which
        // already lies outside the window.
        float x = x0;
        while (x < x1) {
            x += d.range(6.0F, 13.0F);
            peaks.push_back({x, horizon - d.range(6.0F, 18.0F)});
            x += d.range(4.0F, 9.0F);
            peaks.push_back({x, horizon - d.range(0.0F, 5.0F)});
        }
        peaks.push_back({x1, horizon});
        peaks.push_back({x1, bottom});
        fill_polygon(out, peaks, solid(far));
        // The glow's height of 14 lies within the peaks' range of 6 to 18, but its x is drawn on
        // its own and not taken from the peaks. It is painted after them, so it lights the rock as
        // well as the sky.
        const Point vent{wx + d.range(10.0F, window_w - 10.0F), horizon - 14.0F};
        glow(out, vent, 12.0F, rgb(0xff7020, 0.45F));
    } else if (colour == "green") {
        // A tree line, with taller trunks at the sides.
        for (int i = 0; i < 9; ++i) {
            // Nine crowns at a fixed spacing of 11 span 88 units from x0. The count does not
            // follow window_w, so a wider window would need more of them.
            const float cx = x0 + static_cast<float>(i) * 11.0F + d.range(-2.0F, 2.0F);
            const float r = d.range(6.0F, 10.0F);
            fill_sdf(out, circle_sdf({cx, horizon - r * 0.6F}, r), solid(far));
        }
        // Neighbouring crowns can stand up to 15 apart with radii as small as 6, which leaves
        // gaps; this strip, starting 3 above the horizon, closes them at the foot.
        fill_rect(out, static_cast<int>(x0), static_cast<int>(horizon - 3.0F), static_cast<int>(x1 - x0), 20,
                  solid(far));
        // These two trees are darker than the tree line, which makes them look nearer. Their
        // crowns sit 4 units below the window's top with a radius of 11, so they spill over its
        // upper edge.
        for (const float side : {wx + 4.0F, wx + window_w - 6.0F}) {
            fill_sdf(out, rounded_rect_sdf(side - 2.5F, wy, 5.0F, horizon - wy + 6.0F, 1.0F),
                     solid(darker(far, 0.35F)));
            fill_sdf(out, circle_sdf({side, wy + 4.0F}, 11.0F), solid(darker(far, 0.3F)));
        }
    } else if (colour == "purple") {
        // A hill of graves under a great moon, a bare tree.
        moon(out, {wx + d.range(14.0F, window_w - 14.0F), wy + d.range(12.0F, 18.0F)}, 8.0F, rgb(0xf0e0ff));
        fill_polygon(out, ridge(x0, x1, horizon, 6.0F, 0.7F, d.range(0.0F, 6.0F), bottom), solid(far));
        for (int i = 0; i < 4; ++i) {
            // The stones stand in slots 20 apart with a shift of up to 3, so their centres stay at
            // least 14 from each other.
            tombstone(out, wx + 6.0F + static_cast<float>(i) * 20.0F + d.range(-3.0F, 3.0F), horizon + 1.0F,
                      d.range(6.0F, 9.0F), darker(far, 0.25F), d.chance(0.4F));
        }
        // The tree stands 8 units in from one side or the other. The trunk leans 1 unit to the
        // right over its 22 of height, and both branches start on that slope: at 12 above the
        // horizon the trunk is about 0.6 to the right, and the branch begins at 0.5. Moving the
        // trunk's ends means moving the branches too.
        const float tx = wx + (d.chance(0.5F) ? 8.0F : window_w - 8.0F);
        fill_sdf(out, capsule_sdf({tx, horizon + 2.0F}, {tx + 1.0F, horizon - 20.0F}, 1.4F), solid(darker(far, 0.3F)));
        fill_sdf(out, capsule_sdf({tx + 0.5F, horizon - 12.0F}, {tx + 7.0F, horizon - 19.0F}, 0.7F),
                 solid(darker(far, 0.3F)));
        fill_sdf(out, capsule_sdf({tx + 0.8F, horizon - 16.0F}, {tx - 5.0F, horizon - 23.0F}, 0.6F),
                 solid(darker(far, 0.3F)));
    } else {
        // Rolling moor with a standing stone.
        fill_polygon(out, ridge(x0, x1, horizon - 2.0F, 7.0F, 0.8F, d.range(0.0F, 6.0F), bottom),
                     solid(lighter(far, 0.12F)));
        fill_polygon(out, ridge(x0, x1, horizon + 2.0F, 5.0F, 1.3F, d.range(0.0F, 6.0F), bottom), solid(far));
        const float sx = wx + d.range(6.0F, window_w - 10.0F);
        fill_sdf(out, rounded_rect_sdf(sx, horizon - 10.0F, 4.0F, 12.0F, 1.5F), solid(darker(far, 0.25F)));
    }
}

// Paints the strip the figure stands on over the foot of the far scenery. Yellow gets paving
// lines, green grass blades, grey heather dots and red glowing cracks; every other colour keeps
// the plain gradient.
void ground(Canvas& out, const Setting& st, const Sitter& s, Dice& d, float wx, float wy, float top) {
    const float bottom = wy + window_h + 8.0F;
    // The edge is nearly flat, between about 0.6 above and 1.4 below top, and the fill goes 8
    // units past the window's lower side.
    fill_polygon(out, ridge(wx - 4.0F, wx + window_w + 4.0F, top + 1.0F, 1.2F, 1.5F, d.range(0.0F, 6.0F), bottom),
                 vertical_gradient(top, st.ground_top, bottom, st.ground_bottom));
    const Color line = with_alpha(darker(st.ground_top, 0.35F), 0.6F);
    if (s.colour == "yellow") {
        for (int i = 0; i < 5; ++i) {
            const float y = top + 3.0F + static_cast<float>(i) * 2.5F;
            fill_sdf(out, capsule_sdf({wx, y}, {wx + window_w, y}, 0.3F), solid(with_alpha(line, 0.3F)));
        }
    } else if (s.colour == "green" || s.colour == "grey") {
        const Color tuft = s.colour == "green" ? rgb(0x4a8a30, 0.8F) : rgb(0x8a6a98, 0.7F);
        for (int i = 0; i < 14; ++i) {
            const Point p{wx + d.range(0.0F, window_w), top + d.range(1.0F, 10.0F)};
            if (s.colour == "green") {
                fill_polygon(out, {{p.x - 1.2F, p.y}, {p.x, p.y - 2.5F}, {p.x + 1.2F, p.y}}, solid(tuft));
            } else {
                fill_sdf(out, circle_sdf(p, 0.8F), solid(tuft));
            }
        }
    } else if (s.colour == "red") {
        for (int i = 0; i < 3; ++i) {
            const float x = wx + d.range(0.0F, window_w);
            const float y = top + d.range(3.0F, 9.0F);
            fill_sdf(out, capsule_sdf({x, y}, {x + d.range(5.0F, 10.0F), y + d.range(-1.5F, 1.5F)}, 0.6F),
                     solid(rgb(0xff8030, 0.8F)));
        }
    }
}

// Paints in the order of the subject's list, so a later motif covers an earlier one, and an entry
// listed twice would be painted twice. It runs after the ground, which means that hills and stones
// here lie over the ground too. Several cases do nothing for a colour whose own scenery already
// shows the same thing.
void motifs(Canvas& out, const Sitter& s, Dice& d, float wx, float wy, float horizon) {
    const float w = window_w;
    const float h = window_h;
    for (const Motif m : s.subject.motifs) {
        switch (m) {
            case Motif::holy: {
                const Point c{wx + w / 2.0F, wy - 6.0F};
                for (int i = 0; i < 7; ++i) {
                    // The angle is measured from straight down, so sine gives x and cosine gives
                    // y. The seven beams start between -0.7 and 0.68 radians. Each is 0.07 wide
                    // and shifts by up to 0.05, so at a spacing of 0.23 at least 0.06 stays open
                    // between neighbours and the translucent beams do not overlap.
                    const float a = -0.7F + static_cast<float>(i) * 0.23F + d.range(-0.05F, 0.05F);
                    const Point tip{c.x + std::sin(a) * 110.0F, c.y + std::cos(a) * 110.0F};
                    const Point tip2{c.x + std::sin(a + 0.07F) * 110.0F, c.y + std::cos(a + 0.07F) * 110.0F};
                    fill_polygon(out, {c, tip, tip2}, solid(rgb(0xfff4c0, 0.12F)));
                }
                break;
            }
            case Motif::grave:
                // Purple already has its row of stones from draw_far. Elsewhere the stones are
                // translucent black, which darkens whatever backdrop colour lies behind them.
                if (s.colour != "purple") {
                    for (int i = 0; i < 3; ++i) {
                        tombstone(out, wx + 8.0F + static_cast<float>(i) * 30.0F + d.range(-4.0F, 4.0F), horizon + 2.0F,
                                  d.range(5.0F, 8.0F), rgb(0x000000, 0.35F), d.chance(0.5F));
                    }
                }
                break;
            case Motif::moor:
                if (s.colour != "grey") {
                    // The hill is filled down to the window's bottom over the painted ground; at
                    // an alpha of 0.55 the ground still shows through, tinted.
                    fill_polygon(
                        out, ridge(wx - 4.0F, wx + w + 4.0F, horizon + 1.0F, 5.0F, 0.9F, d.range(0.0F, 6.0F), wy + h),
                        solid(rgb(0x4a4858, 0.55F)));
                }
                break;
            case Motif::stone: {
                for (int i = 0; i < 2; ++i) {
                    // One stone goes near each side, which leaves the middle free for the figure.
                    const float x = wx + (i == 0 ? d.range(2.0F, 16.0F) : d.range(w - 18.0F, w - 4.0F));
                    fill_sdf(out, rounded_rect_sdf(x, horizon - 12.0F, 5.0F, 15.0F, 1.5F), solid(rgb(0x302c30, 0.6F)));
                }
                break;
            }
            case Motif::storm: {
                fill_sdf(out, ellipse_sdf({wx + w * 0.3F, wy + 6.0F}, 22.0F, 7.0F), solid(rgb(0x202428, 0.5F)));
                fill_sdf(out, ellipse_sdf({wx + w * 0.75F, wy + 4.0F}, 20.0F, 6.0F), solid(rgb(0x202428, 0.5F)));
                const float x = wx + d.range(10.0F, w - 10.0F);
                // The bolt is one outline that runs down its left side to the tip at 28 and back
                // up the right. It starts at 8, within the clouds' height, and is painted after
                // them.
                fill_polygon(out,
                             {{x, wy + 8.0F},
                              {x - 4.0F, wy + 18.0F},
                              {x - 1.0F, wy + 18.0F},
                              {x - 5.0F, wy + 28.0F},
                              {x + 3.0F, wy + 15.0F},
                              {x, wy + 15.0F},
                              {x + 3.0F, wy + 8.0F}},
                             solid(rgb(0xfff8c0, 0.75F)));
                break;
            }
            case Motif::blood:
                // The red moon appears on purple and red alone; for the other colours this motif
                // paints nothing and takes no draw from the dice.
                if (s.colour == "purple" || s.colour == "red") {
                    moon(out, {wx + (d.chance(0.5F) ? 14.0F : w - 14.0F), wy + 12.0F}, 5.0F, rgb(0xe03030));
                }
                break;
            case Motif::night:
                stars(out, d, wx, wy, w, horizon - wy - 8.0F, 14);
                break;
            case Motif::abyss:
                for (int i = 0; i < 3; ++i) {
                    fill_sdf(out, ring_sdf({wx + w / 2.0F, wy + h * 0.42F}, 14.0F + static_cast<float>(i) * 9.0F, 2.5F),
                             solid(rgb(0x000000, 0.22F)));
                }
                break;
            case Motif::echo:
                for (int i = 0; i < 3; ++i) {
                    // The rings grow by 8 and fade by 0.05 each: radii 16, 24 and 32 with alphas
                    // 0.2, 0.15 and 0.1. A fifth ring would already have an alpha of 0.
                    fill_sdf(out, ring_sdf({wx + w / 2.0F, wy + h * 0.45F}, 16.0F + static_cast<float>(i) * 8.0F, 1.0F),
                             solid(rgb(0xffffff, 0.2F - static_cast<float>(i) * 0.05F)));
                }
                break;
            case Motif::curse:
                fill_sdf(out, ring_sdf({wx + w / 2.0F, wy + ground_y}, 24.0F, 1.0F), solid(rgb(0xc060ff, 0.45F)));
                // Six stars stand 60 degrees apart on an ellipse 24 wide and 5 high from its
                // centre, so they seem to lie flat on the ground: the first is at (24, 0), the
                // second at about (12, 4.3).
                for (int i = 0; i < 6; ++i) {
                    const float a = static_cast<float>(i) * pi / 3.0F;
                    const Point p{wx + w / 2.0F + std::cos(a) * 24.0F, wy + ground_y + std::sin(a) * 5.0F};
                    fill_polygon(out, star_polygon(p, 1.8F, 0.7F, 4, 0.0F), solid(rgb(0xe0a0ff, 0.7F)));
                }
                break;
            case Motif::water:
                if (s.colour != "blue") {
                    fill_polygon(
                        out,
                        ridge(wx - 4.0F, wx + w + 4.0F, wy + h - 5.0F, 1.5F, 3.0F, d.range(0.0F, 6.0F), wy + h + 8.0F),
                        solid(rgb(0x3a78c0, 0.55F)));
                }
                break;
            case Motif::crystal:
                for (int i = 0; i < 2; ++i) {
                    const float x = wx + (i == 0 ? 7.0F : w - 7.0F);
                    const float y = wy + h - 4.0F;
                    // The crystals take their tint from the sitter's own palette and not from the
                    // setting, so they match the figure.
                    const Color c = with_alpha(lighter(s.palette.light, 0.4F), 0.7F);
                    fill_polygon(out, {{x - 3.0F, y}, {x - 1.0F, y - 12.0F}, {x + 1.0F, y - 14.0F}, {x + 3.0F, y}},
                                 solid(c));
                    fill_polygon(out, {{x + 2.0F, y}, {x + 5.0F, y - 7.0F}, {x + 6.0F, y}}, solid(c));
                }
                break;
            case Motif::thorn:
                for (const float side : {0.0F, 1.0F}) {
                    const float x = wx + side * w;
                    // The direction turns both vines towards the middle. Every step goes 2 in and
                    // 4 up with a sine wobble, so the seventh point ends about 11.4 in from the
                    // side and 24 above the bottom.
                    const float dir = side == 0.0F ? 1.0F : -1.0F;
                    std::vector<Point> vine;
                    for (int i = 0; i <= 6; ++i) {
                        vine.push_back(
                            {x + dir * (static_cast<float>(i) * 2.0F + std::sin(static_cast<float>(i)) * 2.0F),
                             wy + h - static_cast<float>(i) * 4.0F});
                    }
                    // Seven points give six segments, each with a thorn at its lower end that
                    // points into the window.
                    for (std::size_t i = 0; i + 1 < vine.size(); ++i) {
                        fill_sdf(out, capsule_sdf(vine[i], vine[i + 1], 1.0F), solid(rgb(0x2a3a18, 0.9F)));
                        fill_polygon(out,
                                     {{vine[i].x, vine[i].y},
                                      {vine[i].x + dir * 2.5F, vine[i].y - 2.0F},
                                      {vine[i].x + 0.5F, vine[i].y - 1.2F}},
                                     solid(rgb(0x2a3a18, 0.9F)));
                    }
                }
                break;
            case Motif::gold:
                for (int i = 0; i < 5; ++i) {
                    // The coins are kept between 2 below the ground line and 2 above the window's
                    // bottom, so they lie on the ground and not in the air.
                    const Point p{wx + d.range(4.0F, w - 4.0F), wy + d.range(ground_y + 2.0F, h - 2.0F)};
                    fill_sdf(out, ellipse_sdf(p, 2.0F, 1.0F), solid(rgb(0xf0c040)));
                    fill_sdf(out, ellipse_sdf({p.x - 0.5F, p.y - 0.3F}, 0.8F, 0.35F), solid(rgb(0xfff4b0)));
                }
                break;
            case Motif::mud:
                for (int i = 0; i < 4; ++i) {
                    const float x = wx + d.range(2.0F, w - 2.0F);
                    const float y = wy + d.range(ground_y - 2.0F, h - 2.0F);
                    fill_sdf(out, capsule_sdf({x, y}, {x + d.range(-1.0F, 1.0F), y - d.range(6.0F, 11.0F)}, 0.5F),
                             solid(rgb(0x3a4a20, 0.9F)));
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace

// Paints from back to front: sky, sun or moon, far scenery, ground, then motifs. The order makes
// the layering, and the horizon drawn here is handed on so that sky, scenery and motifs agree on
// it. The same dice go through every step, so an added draw can change everything painted after
// it.
void paint_backdrop(Canvas& out, const Sitter& s, Dice& d, float wx, float wy) {
    Setting st = setting_of(s.colour);
    // The setting is a local copy, tinted before anything is painted so that sky, scenery and
    // ground all see the change. With both motifs, fire warms the horizon that frost has already
    // paled. Red is left out because its horizon is orange to begin with.
    if (s.has(Motif::frost)) {
        st.horizon = mix(st.horizon, rgb(0xd8f0ff), 0.5F);
        st.ground_top = mix(st.ground_top, rgb(0xc8e0f0), 0.6F);
        st.ground_bottom = mix(st.ground_bottom, rgb(0x5878a0), 0.5F);
    }
    if (s.has(Motif::fire) && s.colour != "red") {
        st.horizon = mix(st.horizon, rgb(0xff9040), 0.45F);
    }
    const float horizon = wy + d.range(44.0F, 52.0F);
    fill_rect(out, 0, 0, out.width(), out.height(), vertical_gradient(wy, st.sky_top, horizon, st.horizon));
    if (s.colour == "yellow") {
        // The rising sun behind.
        const Point sun{wx + d.range(28.0F, 52.0F), horizon - 6.0F};
        glow(out, sun, 34.0F, rgb(0xfff4c0, 0.6F));
        fill_sdf(out, circle_sdf(sun, 7.0F), solid(rgb(0xfff8e0, 0.9F)));
    } else if (s.colour == "blue") {
        stars(out, d, wx, wy, window_w, horizon - wy - 6.0F, 12);
        moon(out, {wx + d.range(10.0F, window_w - 10.0F), wy + d.range(9.0F, 16.0F)}, 5.0F, rgb(0xe8f4ff));
    } else if (s.colour == "grey") {
        for (int i = 0; i < 3; ++i) {
            const float y = wy + 8.0F + static_cast<float>(i) * 10.0F + d.range(-2.0F, 2.0F);
            fill_sdf(out, ellipse_sdf({wx + d.range(0.0F, window_w), y}, d.range(16.0F, 28.0F), 3.0F),
                     solid(rgb(0xe0e4ea, 0.25F)));
        }
    }
    draw_far(out, st, s, d, wx, wy, horizon);
    ground(out, st, s, d, wx, wy, wy + ground_y - 7.0F);
    motifs(out, s, d, wx, wy, horizon);
}

// Adds the small things that float before the scene. Its tests are independent, so several effects
// can stack. They use has(), so a motif listed twice still paints once here, unlike in motifs().
void paint_foreground(Canvas& out, const Sitter& s, Dice& d, float wx, float wy) {
    // Scatters n dots with radii from r0 to r1, between y0 and y1 measured from the window's top.
    // The halo, three times the dot's radius, goes down first so that the dot stays crisp on it.
    const auto speck = [&](const Color& c, float r0, float r1, int n, float y0, float y1, bool glowing) {
        for (int i = 0; i < n; ++i) {
            const Point p{wx + d.range(0.0F, window_w), wy + d.range(y0, y1)};
            const float r = d.range(r0, r1);
            if (glowing) {
                glow(out, p, r * 3.0F, with_alpha(c, 0.35F));
            }
            fill_sdf(out, circle_sdf(p, r), solid(c));
        }
    };
    if (s.has(Motif::fire) || s.colour == "red") {
        // Embers come with the colour red or with the fire motif, 5 for the colour alone and 10
        // with the motif; a red sitter with fire gets 10, not 15.
        speck(rgb(0xffb040, 0.9F), 0.4F, 0.9F, s.has(Motif::fire) ? 10 : 5, 4.0F, window_h - 6.0F, true);
    }
    if (s.has(Motif::frost)) {
        for (int i = 0; i < 12; ++i) {
            const Point p{wx + d.range(0.0F, window_w), wy + d.range(0.0F, window_h)};
            fill_polygon(out, star_polygon(p, d.range(0.9F, 1.6F), 0.4F, 6, 0.0F), solid(rgb(0xffffff, 0.85F)));
        }
    }
    if (s.has(Motif::mist)) {
        for (int i = 0; i < 3; ++i) {
            // The three bands lie at 0.78, 0.87 and 0.96 of the window's height, so the haze
            // gathers low.
            const float y = wy + window_h * (0.78F + 0.09F * static_cast<float>(i)) + d.range(-1.5F, 1.5F);
            fill_sdf(out, ellipse_sdf({wx + d.range(10.0F, window_w - 10.0F), y}, d.range(30.0F, 44.0F), 3.0F),
                     solid(rgb(0xe8eef4, 0.22F)));
        }
    }
    if (s.has(Motif::soul)) {
        speck(rgb(0xb0f4ff, 0.85F), 0.8F, 1.4F, 5, 6.0F, window_h - 14.0F, true);
    }
    if (s.colour == "green" || s.has(Motif::leaf)) {
        speck(rgb(0xe8ffb0, 0.7F), 0.4F, 0.7F, 5, 6.0F, window_h - 10.0F, true);
    }
    if (s.has(Motif::holy) || s.colour == "yellow") {
        // These motes stop 20 units above the window's bottom, higher than the other specks, which
        // keeps them in the upper light.
        speck(rgb(0xfff8d0, 0.75F), 0.4F, 0.7F, 4, 4.0F, window_h - 20.0F, true);
    }
}

}  // namespace assetgen::art
