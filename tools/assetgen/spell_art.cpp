// A spell's picture: what its effect does (a bolt striking, a book giving cards, a portal
// raising a summoned thing, a skull for death...), drawn large in the colours of the card and
// the element of its name, over a glow and a faint magic circle. Painted at 240 by 222, shown
// at half size.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/art_paint.hpp"
#include "tools/assetgen/card_art.hpp"
#include "tools/assetgen/sdf_shapes.hpp"

namespace assetgen::art {

namespace {

// The canvas size in pixels, while the figure is drawn in its own units, scaled by 2.3 about the
// centre. About 52 units fit on either side and 48 above and below, which is why the drawings keep
// within roughly 46.
constexpr int spell_w = 240;
constexpr int spell_h = 222;
constexpr float spell_scale = 2.3F;

// What the drawing functions share about one card. paint_spell_art fills it in full before it
// draws: the materials, the energy and the core are worked out from the subject and palette, and
// the core is mixed from the energy, so the energy must come first.
struct Spell {
    SpellSubject subject;
    std::string colour;
    Palette palette;
    Materials m;
    Color energy;  // the light of its element
    Color core;    // the light at the heart of it
    bool has(Motif motif) const { return subject.has(motif); }
};

// The order of the tests is the priority when a spell has several motifs: one with both fire and
// holy gets the orange of fire. Soul, abyss and curse share one violet. With none of these motifs
// the card's own colour gives the light.
Color energy_of(const SpellSubject& s, const std::string& colour) {
    if (s.has(Motif::fire)) {
        return rgb(0xff7a20);
    }
    if (s.has(Motif::frost)) {
        return rgb(0x9ae8ff);
    }
    if (s.has(Motif::water)) {
        return rgb(0x4aa8f0);
    }
    if (s.has(Motif::holy)) {
        return rgb(0xffd860);
    }
    if (s.has(Motif::blood)) {
        return rgb(0xe02838);
    }
    if (s.has(Motif::soul) || s.has(Motif::abyss) || s.has(Motif::curse)) {
        return rgb(0xc060ff);
    }
    if (s.has(Motif::leaf)) {
        return rgb(0x80e050);
    }
    return colour_glow(colour);
}

// A hit or flash: a soft halo reaching 1.8 times the radius, a star in the given colour, and a
// smaller white star turned by a further 0.3 so that its points do not line up with the first.
void burst(Figure& f, Point c, float r, const Color& colour, int points, float turn) {
    f.shine(c.x, c.y, r * 1.8F, with_alpha(colour, 0.6F));
    f.mark(f.poly(star_polygon(c, r, r * 0.42F, points, turn)), with_alpha(colour, 0.9F), Finish::glow);
    f.mark(f.poly(star_polygon(c, r * 0.55F, r * 0.25F, points, turn + 0.3F)), with_alpha(rgb(0xffffff), 0.9F));
}

// Three arrowheads stacked along their direction, 6 units apart and fading from 0.9 to 0.5. Y
// grows downward, so for up the rows step to smaller values: from 24 they stand at 24, 18 and 12.
void chevrons(Figure& f, float x, float y, bool up, const Color& c) {
    for (int i = 0; i < 3; ++i) {
        const float yy = y + (up ? -1.0F : 1.0F) * static_cast<float>(i) * 6.0F;
        // The sign of the tip turns the whole arrowhead over, since the inner edge is derived from
        // it too. With a tip of -4 the arms are 1.8 units thick.
        const float tip = up ? -4.0F : 4.0F;
        f.mark(f.poly({{x - 5.0F, yy},
                       {x, yy + tip},
                       {x + 5.0F, yy},
                       {x + 5.0F, yy - tip * 0.45F},
                       {x, yy + tip * 0.55F},
                       {x - 5.0F, yy - tip * 0.45F}}),
               with_alpha(c, 0.9F - static_cast<float>(i) * 0.2F), Finish::glow);
    }
}

// Takes four values from the dice per star: x, y, size and opacity. A changed count therefore
// alters what later calls with the same dice draw.
void sparkles(Figure& f, Dice& d, int n, float x0, float x1, float y0, float y1, const Color& c) {
    for (int i = 0; i < n; ++i) {
        const Point p{d.range(x0, x1), d.range(y0, y1)};
        const float r = d.range(1.2F, 2.6F);
        f.mark(f.poly(star_polygon(p, r, r * 0.3F, 4, 0.0F)), with_alpha(lighter(c, 0.5F), d.range(0.6F, 1.0F)));
    }
}

// Sizes are fractions of r, so the skull scales as a whole. The head circle and the jaw box are
// united into one shape, which leaves no edge between them.
void skull(Figure& f, Point c, float r, const Color& bone, const Color& eye) {
    f.add(united(f.circle(c.x, c.y, r), f.box(c.x, c.y + r * 0.85F, r * 1.1F, r * 0.8F, r * 0.2F)), bone);
    f.eyes({c.x - r * 0.38F, c.y + r * 0.1F}, {c.x + r * 0.38F, c.y + r * 0.1F}, r * 0.22F, true, eye);
    // The sockets, at 0.3 of r, are wider than the eyes at 0.22 and lie over them at 0.6 opacity,
    // so the eye colour glimmers through the dark.
    f.mark(f.circle(c.x - r * 0.38F, c.y + r * 0.1F, r * 0.3F), with_alpha(rgb(0x100814), 0.6F));
    f.mark(f.circle(c.x + r * 0.38F, c.y + r * 0.1F, r * 0.3F), with_alpha(rgb(0x100814), 0.6F));
    f.mark(f.poly({{c.x - r * 0.12F, c.y + r * 0.55F}, {c.x, c.y + r * 0.35F}, {c.x + r * 0.12F, c.y + r * 0.55F}}),
           rgb(0x100814));
    // Four strokes from -0.36 to 0.36 of r part the teeth. They run from 0.9 to 1.2 of r below the
    // centre, inside the jaw.
    for (int i = 0; i < 4; ++i) {
        const float x = c.x - r * 0.36F + static_cast<float>(i) * r * 0.24F;
        f.mark(f.capsule(x, c.y + r * 0.9F, x, c.y + r * 1.2F, r * 0.04F), rgb(0x100814));
    }
}

// Stock, coloured face and star share one centre and one turn, so the card can be tilted as a
// piece.
void card_shape(Figure& f, Point c, float turn, const Spell& sp) {
    f.add(f.box(c.x, c.y, 13.0F, 18.0F, 1.5F, turn), rgb(0xf6f0e2));
    f.mark(f.box(c.x, c.y, 10.0F, 15.0F, 1.0F, turn), sp.palette.base);
    f.mark(f.poly(star_polygon(c, 3.0F, 1.3F, 5, turn)), lighter(sp.energy, 0.5F));
}

// Draws the main subject in figure units: the origin is the middle of the picture, and y grows
// downward. Shapes called later lie over earlier ones, so the order inside a case matters. The
// cases return by themselves and there is no default, so a new agent needs its own case or nothing
// is drawn for it.
void draw_agent(Figure& f, const Spell& sp, Dice& d) {
    const Materials& m = sp.m;
    const Color e = sp.energy;
    const Color core = sp.core;
    switch (sp.subject.agent) {
        case SpellAgent::bolt: {
            const Point head{12.0F, 10.0F};
            // Both kinds of bolt fly from the upper left to the lower right. The icicle's point is
            // at (26, 24), just where family_effect sets the burst of a damage spell, so the two
            // should move together.
            if (sp.has(Motif::frost)) {
                // An icicle, point first.
                f.shine(head.x, head.y, 22.0F, with_alpha(e, 0.5F));
                f.add(f.poly({{-30.0F, -20.0F},
                              {-24.0F, -30.0F},
                              {-4.0F, -14.0F},
                              {head.x + 14.0F, head.y + 14.0F},
                              {-12.0F, -2.0F}}),
                      lighter(e, 0.3F), Finish::glossy);
                f.mark(f.poly({{-24.0F, -26.0F}, {-6.0F, -12.0F}, {head.x + 8.0F, head.y + 8.0F}, {-10.0F, -8.0F}}),
                       rgb(0xffffff, 0.6F));
                // Scattered ice crystals, placed at random along the icicle's path.
                for (int i = 0; i < 6; ++i) {
                    const Point p{d.range(-34.0F, 10.0F), d.range(-30.0F, 8.0F)};
                    f.mark(f.poly(star_polygon(p, 2.5F, 0.8F, 6, 0.0F)), rgb(0xffffff, 0.9F));
                }
            } else {
                f.shine(head.x, head.y, 24.0F, with_alpha(e, 0.6F));
                // Ball and tail are united so that they read as one comet; a smaller copy in the
                // core colour then gives it a hot middle.
                f.add(
                    united(f.circle(head.x, head.y, 10.0F),
                           f.poly({{head.x - 7.0F, head.y - 7.0F}, {-34.0F, -30.0F}, {head.x + 6.0F, head.y - 9.0F}})),
                    e, Finish::glow);
                f.mark(
                    united(f.circle(head.x + 1.0F, head.y + 1.0F, 6.0F),
                           f.poly({{head.x - 3.0F, head.y - 4.0F}, {-22.0F, -22.0F}, {head.x + 4.0F, head.y - 4.0F}})),
                    core);
            }
            return;
        }
        case SpellAgent::meteor: {
            const Point c{8.0F, 8.0F};
            f.shine(c.x, c.y, 30.0F, with_alpha(e, 0.6F));
            // A trail of fire behind the falling rock.
            f.add(f.limb(c.x, c.y, 17.0F, -40.0F, -38.0F, 5.0F), e, Finish::glow);
            f.mark(f.limb(c.x, c.y, 11.0F, -30.0F, -28.0F, 2.0F), core);
            // Nine corners at even angles, with each radius between 13.5 and 18, make the outline
            // uneven, yet the corners stay in order around the centre and the edge cannot cross
            // itself.
            std::vector<Point> rock;
            for (int i = 0; i < 9; ++i) {
                const float a = static_cast<float>(i) * 2.0F * pi / 9.0F;
                const float r = 16.0F + d.range(-2.5F, 2.0F);
                rock.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
            }
            f.add(f.poly(rock), rgb(0x5a4a44));
            for (int i = 0; i < 3; ++i) {
                f.mark(f.circle(c.x + d.range(-6.0F, 6.0F), c.y + d.range(-6.0F, 6.0F), d.range(1.5F, 3.0F)),
                       rgb(0x3a302c));
            }
            // A glowing crack, drawn after the pits so that it stays on top of them.
            f.mark(f.capsule(c.x - 6.0F, c.y + 4.0F, c.x + 4.0F, c.y + 10.0F, 1.0F), rgb(0xff9030));
            return;
        }
        case SpellAgent::breath: {
            // A dragon's head breathing a cone of fire across the picture.
            const Color scale = mix(sp.palette.base, rgb(0x802020), 0.3F);
            f.shine(14.0F, 8.0F, 34.0F, with_alpha(e, 0.55F));
            // The cone begins at x -14, behind the snout, and is added before the head, so the
            // head covers its narrow end and the fire seems to come out of the mouth.
            f.add(f.poly({{-14.0F, -6.0F}, {44.0F, -26.0F}, {40.0F, 6.0F}, {46.0F, 30.0F}, {-12.0F, 4.0F}}), e,
                  Finish::glow);
            f.mark(f.poly({{-12.0F, -3.0F}, {36.0F, -12.0F}, {38.0F, 14.0F}, {-12.0F, 2.0F}}), core);
            // The head, horns, neck and jaw are placed relative to this point, but the fire is
            // not: moving the head alone would part the two.
            const Point h{-28.0F, -8.0F};
            f.add(
                f.chain({{h.x - 4.0F, h.y - 6.0F}, {h.x - 12.0F, h.y - 16.0F}, {h.x - 20.0F, h.y - 17.0F}}, 3.0F, 0.6F),
                rgb(0xf0e6d0));
            f.add(f.limb(h.x - 14.0F, h.y + 24.0F, 8.0F, h.x - 2.0F, h.y + 4.0F, 7.0F), scale);
            f.add(united(f.ellipse(h.x, h.y, 11.0F, 9.0F), f.box(h.x + 12.0F, h.y + 2.0F, 18.0F, 9.0F, 4.0F)), scale);
            f.add(f.poly({{h.x + 2.0F, h.y + 6.0F},
                          {h.x + 20.0F, h.y + 9.0F},
                          {h.x + 18.0F, h.y + 14.0F},
                          {h.x + 2.0F, h.y + 12.0F}}),
                  darker(scale, 0.15F));
            // The same point is passed for both eyes, because the head is seen from the side and
            // shows just one.
            f.eyes({h.x + 3.0F, h.y - 3.0F}, {h.x + 3.0F, h.y - 3.0F}, 1.8F, true, rgb(0xffe040));
            f.add(f.chain({{h.x + 1.0F, h.y - 7.0F}, {h.x - 6.0F, h.y - 16.0F}, {h.x - 9.0F, h.y - 24.0F}}, 2.6F, 0.5F),
                  rgb(0xf0e6d0));
            return;
        }
        case SpellAgent::arrow: {
            // A buff shows three arrows pointing straight up; the other families show one,
            // slanting to the upper right.
            const int n = sp.subject.family == SpellFamily::buff ? 3 : 1;
            for (int i = 0; i < n; ++i) {
                // Centres the row on 0: three arrows stand at -18, 0 and 18, while a single one
                // gets 0.
                const float dx = (static_cast<float>(i) - static_cast<float>(n - 1) / 2.0F) * 18.0F;
                const float turn = n > 1 ? 0.0F : 0.85F;
                // With three arrows the turn is 0, so the shaft runs straight from y 22 to y -28.
                // A single arrow goes from about (-22.5, 30.6) to (22.5, -14.8).
                const Point tail{dx - std::sin(turn) * 30.0F, 28.0F - (n > 1 ? 10.0F : 0.0F) + std::cos(turn) * 4.0F};
                const Point tip{dx + std::sin(turn) * 30.0F, -28.0F + std::cos(turn) * 20.0F * (n > 1 ? 0.0F : 1.0F)};
                f.add(f.capsule(tail.x, tail.y, tip.x, tip.y, 1.6F), m.wood);
                const float ax = tip.x - tail.x;
                const float ay = tip.y - tail.y;
                const float l = std::sqrt(ax * ax + ay * ay);
                // The unit vector along the shaft and the one across it let the head and feathers
                // follow whatever slant was chosen. The length is about 50 or 64 units here, so
                // the division is sound.
                const Point u{ax / l, ay / l};
                const Point nrm{-u.y, u.x};
                f.add(f.poly({{tip.x + u.x * 9.0F, tip.y + u.y * 9.0F},
                              {tip.x + nrm.x * 5.0F, tip.y + nrm.y * 5.0F},
                              {tip.x - nrm.x * 5.0F, tip.y - nrm.y * 5.0F}}),
                      m.steel, Finish::metal);
                // The side mirrors one feather across the shaft.
                for (const float side : {-1.0F, 1.0F}) {
                    f.add(f.poly(
                              {{tail.x + u.x * 2.0F, tail.y + u.y * 2.0F},
                               {tail.x + u.x * 9.0F + nrm.x * side * 5.0F, tail.y + u.y * 9.0F + nrm.y * side * 5.0F},
                               {tail.x + nrm.x * side * 5.0F - u.x * 2.0F, tail.y + nrm.y * side * 5.0F - u.y * 2.0F}}),
                          sp.palette.base);
                }
                f.shine(tip.x, tip.y, 10.0F, with_alpha(e, 0.5F));
            }
            return;
        }
        case SpellAgent::hammer: {
            // The yellow colour counts as holy even when the subject lacks the motif. Holy hammers
            // are gold under shafts of light; others are steel, with something broken beneath.
            const bool holy = sp.has(Motif::holy) || sp.colour == "yellow";
            const Color metal = holy ? lighter(m.gold, 0.2F) : m.steel;
            if (holy) {
                for (int i = 0; i < 5; ++i) {
                    // Five shafts start 10 units apart at the top and close to 0.3 of that spread
                    // at y 20, so the light seems to gather where the hammer falls.
                    const float x = -20.0F + static_cast<float>(i) * 10.0F;
                    f.mark(f.poly({{x - 2.0F, -44.0F},
                                   {x + 2.0F, -44.0F},
                                   {x * 0.3F + 1.0F, 20.0F},
                                   {x * 0.3F - 1.0F, 20.0F}}),
                           with_alpha(lighter(e, 0.5F), 0.45F));
                }
            } else {
                // What it crushes: a doll in pieces.
                f.add(f.circle(-18.0F, 30.0F, 5.0F), rgb(0xf6ece6));
                f.add(f.capsule(14.0F, 34.0F, 22.0F, 30.0F, 2.0F), rgb(0xf6ece6));
                f.add(f.box(0.0F, 36.0F, 18.0F, 6.0F, 2.0F), m.cloth);
            }
            // Handle, head and band share the turn of 0.5; changing it on one alone would take the
            // hammer apart.
            f.add(f.box(8.0F, -30.0F, 5.0F, 34.0F, 1.5F, 0.5F), m.wood);
            f.add(f.box(-4.0F, -2.0F, 34.0F, 18.0F, 3.0F, 0.5F), metal, Finish::metal);
            f.mark(f.box(-4.0F, -2.0F, 6.0F, 18.0F, 1.0F, 0.5F), holy ? rgb(0xffffff, 0.5F) : darker(metal, 0.3F));
            // The hammer brings its own impact, set at the struck end of its head. For this reason
            // family_effect leaves out the usual damage burst.
            burst(f, {-14.0F, 22.0F}, 12.0F, e, 8, 0.2F);
            return;
        }
        case SpellAgent::flames: {
            for (int i = 0; i < 6; ++i) {
                // Six flames 15 units apart from -38 to 37, shifted a little at random so that the
                // row does not look ruled.
                const float x = -38.0F + static_cast<float>(i) * 15.0F + d.range(-2.0F, 2.0F);
                // Every second flame is cut to 0.8 of its height, which keeps the row jagged even
                // when the dice give similar values. The highest possible is 48.
                const float h = d.range(28.0F, 48.0F) * (i % 2 == 0 ? 1.0F : 0.8F);
                f.shine(x, 20.0F, h * 0.7F, with_alpha(e, 0.35F));
                draw_flame(f, x, 38.0F, h, e, lighter(core, 0.2F));
            }
            return;
        }
        case SpellAgent::eruption: {
            f.add(f.poly({{-46.0F, 40.0F}, {-10.0F, 0.0F}, {10.0F, 0.0F}, {46.0F, 40.0F}}), rgb(0x4a2a24));
            f.mark(f.poly({{-10.0F, 0.0F}, {10.0F, 0.0F}, {4.0F, 14.0F}, {-4.0F, 12.0F}, {-6.0F, 22.0F}}), e);
            f.shine(0.0F, -14.0F, 30.0F, with_alpha(e, 0.6F));
            // The flame starts at y 2, a little below the crater's rim at 0, so that no gap shows
            // between them.
            draw_flame(f, 0.0F, 2.0F, 40.0F, e, core);
            for (int i = 0; i < 6; ++i) {
                // Fans the rocks out evenly around straight up, from 0.875 radians on one side to
                // 0.875 on the other.
                const float a = -pi / 2.0F + (static_cast<float>(i) - 2.5F) * 0.35F;
                // Separate draws for the width and the height keep the rocks from lining up on one
                // arc.
                const Point p{std::cos(a) * d.range(26.0F, 40.0F), -10.0F + std::sin(a) * d.range(18.0F, 30.0F)};
                f.add(f.poly(regular_polygon(p, d.range(2.5F, 4.0F), 5, d.range(0.0F, 1.0F))), rgb(0x3a2a28));
                f.shine(p.x, p.y, 5.0F, with_alpha(e, 0.6F));
            }
            return;
        }
        case SpellAgent::fog: {
            const bool ice = sp.has(Motif::frost);
            const Color cloud = ice ? rgb(0xd8f0ff) : mix(rgb(0xe0e8e8), sp.palette.light, 0.3F);
            for (int row = 0; row < 3; ++row) {
                const float y = -18.0F + static_cast<float>(row) * 18.0F;
                for (int i = 0; i < 4; ++i) {
                    // The middle row is shifted by 10 so that its puffs do not stack under those
                    // above. Radii of at least 12 against a spacing of 24 keep the neighbours in a
                    // row touching.
                    const float x = -36.0F + static_cast<float>(i) * 24.0F + (row % 2 == 0 ? 0.0F : 10.0F);
                    f.mark(f.ellipse(x, y, d.range(12.0F, 17.0F), d.range(6.0F, 9.0F)),
                           with_alpha(darker(cloud, static_cast<float>(row) * 0.08F), 0.75F));
                }
            }
            if (ice) {
                for (int i = 0; i < 7; ++i) {
                    const float x = -36.0F + static_cast<float>(i) * 12.0F;
                    // The tops of the icicles stay on one line at y 26 and only their tips vary,
                    // between 36 and 42, so they look hung from the cloud.
                    f.add(f.poly({{x - 3.0F, 26.0F}, {x, 40.0F + d.range(-4.0F, 2.0F)}, {x + 3.0F, 26.0F}}),
                          lighter(e, 0.3F), Finish::glossy);
                }
                sparkles(f, d, 10, -44.0F, 44.0F, -40.0F, 30.0F, rgb(0xffffff));
            } else {
                // Something hidden in it: only its eyes show.
                f.eyes({-4.0F, -2.0F}, {6.0F, -2.0F}, 2.2F, true, e);
            }
            return;
        }
        case SpellAgent::wave: {
            // A breaker curling over: its face, the hollow under its lip, foam on its crest.
            const Color water = mix(rgb(0x3a88d8), sp.palette.base, 0.3F);
            // The outline runs up the back, over the crest, round the lip and down the hollow
            // face. The shadow and the foam below repeat some of these points by value, so a
            // change to the crest or lip has to be made there as well.
            f.add(f.poly({{-46.0F, 40.0F},
                          {-44.0F, 10.0F},
                          {-34.0F, -14.0F},
                          {-18.0F, -32.0F},
                          {2.0F, -40.0F},
                          {20.0F, -38.0F},
                          {32.0F, -28.0F},
                          {34.0F, -16.0F},
                          {26.0F, -10.0F},
                          {22.0F, -20.0F},
                          {12.0F, -24.0F},
                          {2.0F, -18.0F},
                          {-4.0F, -4.0F},
                          {-2.0F, 14.0F},
                          {8.0F, 30.0F},
                          {46.0F, 40.0F}}),
                  water, Finish::glossy);
            // Shares the four points of the lip's underside with the outline, which lets the dark
            // hollow meet the edge without a seam.
            f.mark(
                f.poly(
                    {{2.0F, -18.0F}, {12.0F, -24.0F}, {22.0F, -20.0F}, {26.0F, -10.0F}, {16.0F, -6.0F}, {6.0F, -2.0F}}),
                darker(water, 0.35F));
            f.add(f.chain({{-34.0F, -14.0F},
                           {-18.0F, -32.0F},
                           {2.0F, -40.0F},
                           {20.0F, -38.0F},
                           {32.0F, -28.0F},
                           {34.0F, -16.0F}},
                          2.0F, 3.5F),
                  rgb(0xf0f8ff));
            // Spray thrown off ahead of the lip.
            for (int i = 0; i < 6; ++i) {
                f.mark(f.circle(d.range(20.0F, 42.0F), d.range(-34.0F, -6.0F), d.range(1.0F, 2.5F)), rgb(0xf0f8ff));
            }
            for (int i = 0; i < 3; ++i) {
                const float y = 6.0F + static_cast<float>(i) * 10.0F;
                f.mark(f.capsule(-40.0F + static_cast<float>(i) * 4.0F, y, -12.0F + static_cast<float>(i) * 6.0F,
                                 y - 4.0F, 1.0F),
                       with_alpha(rgb(0xffffff), 0.45F));
            }
            return;
        }
        case SpellAgent::tome: {
            const Color cover = sp.palette.dark;
            // The glow and the cards come before the cover and pages, which then hide whatever
            // lies behind the book.
            f.shine(0.0F, 0.0F, 30.0F, with_alpha(e, 0.5F));
            // Cards rise from its pages.
            for (int i = 0; i < 3; ++i) {
                // Angles of -0.45, 0 and 0.45 set the sideways place, the height and the tilt of a
                // card, so the three spread like a fan with the middle one highest.
                const float a = (static_cast<float>(i) - 1.0F) * 0.45F;
                card_shape(f, {std::sin(a) * 22.0F, -18.0F - std::cos(a) * 10.0F}, a, sp);
            }
            f.add(
                f.poly({{-36.0F, 8.0F}, {0.0F, 14.0F}, {36.0F, 8.0F}, {36.0F, 32.0F}, {0.0F, 38.0F}, {-36.0F, 32.0F}}),
                cover);
            // The two pages mirror each other and leave 4 units of cover between them as the
            // spine.
            f.add(f.poly({{-33.0F, 4.0F}, {-2.0F, 10.0F}, {-2.0F, 32.0F}, {-33.0F, 27.0F}}), rgb(0xf6f0e0));
            f.add(f.poly({{33.0F, 4.0F}, {2.0F, 10.0F}, {2.0F, 32.0F}, {33.0F, 27.0F}}), rgb(0xece4d2));
            for (int i = 0; i < 4; ++i) {
                const float y = 11.0F + static_cast<float>(i) * 4.5F;
                // The written lines slope by 4 units, down toward the spine on both pages, to
                // follow the tilt of the paper.
                f.mark(f.capsule(-29.0F, y - 2.0F, -7.0F, y + 2.0F, 0.6F), with_alpha(cover, 0.6F));
                f.mark(f.capsule(7.0F, y + 2.0F, 29.0F, y - 2.0F, 0.6F), with_alpha(cover, 0.6F));
            }
            // A purple card's book has a pale blue drop on the left page.
            if (sp.colour == "purple") {
                f.mark(f.ellipse(-14.0F, 22.0F, 2.0F, 3.0F), rgb(0x80c0ff, 0.8F));
            }
            return;
        }
        case SpellAgent::beam: {
            // A pillar of light struck down from a ring in the sky.
            f.shine(0.0F, 20.0F, 30.0F, with_alpha(e, 0.6F));
            f.mark(stroke(f.ellipse(0.0F, -36.0F, 18.0F, 5.0F), f.frame().len(2.5F)), lighter(e, 0.4F), Finish::glow);
            // Its top is at y -36, the centre of the ring, so the pillar seems to issue from it,
            // and it widens on the way down from 9 to 14 units either side.
            f.add(f.poly({{-9.0F, -36.0F}, {9.0F, -36.0F}, {14.0F, 26.0F}, {-14.0F, 26.0F}}),
                  with_alpha(lighter(e, 0.35F), 0.9F), Finish::glow);
            f.mark(f.poly({{-3.0F, -36.0F}, {3.0F, -36.0F}, {5.0F, 26.0F}, {-5.0F, 26.0F}}), rgb(0xffffff, 0.9F));
            // Covers the pillar's flat lower edge at y 26.
            burst(f, {0.0F, 28.0F}, 16.0F, e, 10, 0.1F);
            for (const float side : {-1.0F, 1.0F}) {
                f.mark(f.poly({{side * 16.0F, 30.0F}, {side * 34.0F, 18.0F}, {side * 20.0F, 34.0F}}),
                       with_alpha(e, 0.8F), Finish::glow);
            }
            return;
        }
        case SpellAgent::cards: {
            // A fan of cards held up, dealt to whoever draws.
            f.shine(0.0F, -4.0F, 34.0F, with_alpha(e, 0.5F));
            for (int i = 0; i < 5; ++i) {
                const float a = (static_cast<float>(i) - 2.0F) * 0.32F;
                // The cards stand on a shallow arc: the middle one is centred at y -6 and the
                // outer ones, tilted by 0.64, at about -3.2 and 9.6 units to the side.
                const Point c{std::sin(a) * 16.0F, -6.0F - std::cos(a) * 14.0F + 14.0F};
                f.add(f.box(c.x, c.y, 20.0F, 28.0F, 2.0F, a), rgb(0xf6f0e2));
                // Alternating the two shades keeps overlapping cards apart.
                f.mark(f.box(c.x, c.y, 16.0F, 24.0F, 1.5F, a), i % 2 == 0 ? sp.palette.base : sp.palette.dark);
                f.mark(f.poly(star_polygon(c, 4.0F, 1.8F, 5, a)), lighter(e, 0.5F));
            }
            const Color skin = rgb(0xe8c0a0);
            // The palm, thumb and sleeve are added after the cards so that the hand closes in
            // front of them.
            f.add(f.ellipse(0.0F, 28.0F, 11.0F, 9.0F), skin);
            f.add(f.capsule(-8.0F, 24.0F, -13.0F, 16.0F, 3.0F), skin);
            f.add(f.box(0.0F, 40.0F, 16.0F, 10.0F, 3.0F), sp.m.cloth2);
            if (sp.has(Motif::soul)) {
                // A mourner's: a black ribbon and souls rising.
                f.add(f.poly({{-20.0F, -26.0F}, {-8.0F, -34.0F}, {-10.0F, -22.0F}}), rgb(0x1a1420));
                f.add(f.poly({{-20.0F, -26.0F}, {-28.0F, -36.0F}, {-26.0F, -20.0F}}), rgb(0x1a1420));
                for (int i = 0; i < 3; ++i) {
                    const Point p{24.0F + static_cast<float>(i) * 6.0F, -20.0F - static_cast<float>(i) * 8.0F};
                    f.shine(p.x, p.y, 6.0F, with_alpha(rgb(0xa8f0ff), 0.6F));
                    f.mark(f.circle(p.x, p.y, 2.2F), rgb(0xd8f8ff));
                }
            }
            return;
        }
        case SpellAgent::hand: {
            const Color skin = rgb(0xe8c0a0);
            f.add(f.box(-22.0F, 10.0F, 26.0F, 14.0F, 4.0F, -0.1F), m.cloth);
            f.add(f.ellipse(0.0F, 4.0F, 14.0F, 16.0F), skin);
            for (int i = 0; i < 4; ++i) {
                const float y = -10.0F + static_cast<float>(i) * 6.5F;
                // Takes 2 units off for each step away from the second finger: the ends lie at 18,
                // 20, 18 and 16.
                f.add(f.capsule(8.0F, y, 20.0F - static_cast<float>(std::abs(i - 1)) * 2.0F, y - 1.0F, 3.0F), skin);
            }
            f.add(f.capsule(-4.0F, -8.0F, 2.0F, -18.0F, 3.2F), skin);
            // Three arrows leave the hand to the right, spaced 20 units apart, to show the push.
            for (int i = 0; i < 3; ++i) {
                const float y = -20.0F + static_cast<float>(i) * 20.0F;
                f.mark(f.poly({{28.0F, y - 5.0F}, {42.0F, y}, {28.0F, y + 5.0F}}), with_alpha(e, 0.85F), Finish::glow);
                f.mark(f.capsule(24.0F, y, 30.0F, y, 1.5F), with_alpha(e, 0.85F));
            }
            return;
        }
        case SpellAgent::shield: {
            f.shine(0.0F, 0.0F, 40.0F, with_alpha(e, 0.5F));
            // One outline serves both the metal rim and the painted face. Scaling it by 0.82 about
            // the origin leaves a border of about 4.7 units at the sides and 6.5 at the point.
            const auto kite = [&](float k) {
                return f.poly({{-26.0F * k, -30.0F * k},
                               {26.0F * k, -30.0F * k},
                               {24.0F * k, 6.0F * k},
                               {0.0F, 36.0F * k},
                               {-24.0F * k, 6.0F * k}});
            };
            f.add(kite(1.0F), m.gold, Finish::metal);
            f.mark(kite(0.82F), sp.palette.base, Finish::matte);
            f.mark(f.poly(star_polygon({0.0F, -4.0F}, 14.0F, 6.0F, 8, 0.0F)), lighter(e, 0.5F), Finish::glow);
            return;
        }
        case SpellAgent::sword: {
            const bool blood = sp.has(Motif::blood);
            f.shine(0.0F, -6.0F, 34.0F, with_alpha(e, 0.5F));
            f.add(f.poly({{-4.0F, 18.0F}, {4.0F, 18.0F}, {3.5F, -30.0F}, {0.0F, -40.0F}, {-3.5F, -30.0F}}),
                  blood ? rgb(0xd8d8e0) : lighter(m.steel, 0.2F), Finish::metal);
            f.add(f.capsule(-14.0F, 18.0F, 14.0F, 18.0F, 3.0F), m.gold, Finish::metal);
            f.add(f.capsule(0.0F, 20.0F, 0.0F, 32.0F, 2.6F), m.leather);
            f.add(f.circle(0.0F, 35.0F, 3.6F), m.gold, Finish::metal);
            // Blood is tested first, so a spell with that motif gets the drops even if its word is
            // "Arms"; the small shield beside the sword appears only without it.
            if (blood) {
                for (int i = 0; i < 3; ++i) {
                    const float y = -20.0F + static_cast<float>(i) * 10.0F;
                    f.mark(
                        united(f.circle(2.0F, y, 2.0F), f.poly({{0.3F, y - 1.0F}, {2.0F, y - 5.0F}, {3.7F, y - 1.0F}})),
                        rgb(0xc01020));
                }
            } else if (sp.subject.word == "Arms") {
                f.add(f.box(-22.0F, 6.0F, 16.0F, 22.0F, 3.0F), m.cloth);
                f.mark(f.poly(star_polygon({-22.0F, 6.0F}, 5.0F, 2.2F, 6, 0.0F)), m.gold);
            }
            return;
        }
        case SpellAgent::skull: {
            f.shine(0.0F, -2.0F, 34.0F, with_alpha(e, 0.45F));
            for (int i = 0; i < 6; ++i) {
                // Six arms, a sixth of a turn apart, start near the centre and bend on their way
                // out. Being drawn before the skull, they seem to reach from behind it.
                const float a = static_cast<float>(i) * pi / 3.0F + 0.3F;
                f.mark(f.chain({{std::cos(a) * 8.0F, std::sin(a) * 8.0F},
                                {std::cos(a + 0.3F) * 24.0F, std::sin(a + 0.3F) * 22.0F},
                                {std::cos(a + 0.1F) * 40.0F, std::sin(a + 0.1F) * 38.0F}},
                               2.4F, 0.4F),
                       with_alpha(darker(e, 0.4F), 0.7F));
            }
            skull(f, {0.0F, -6.0F}, 20.0F, rgb(0xeee6d4), e);
            return;
        }
        case SpellAgent::scythe: {
            f.add(f.capsule(-26.0F, 38.0F, 18.0F, -30.0F, 2.0F), m.wood);
            f.add(f.poly({{18.0F, -30.0F},
                          {0.0F, -40.0F},
                          {-26.0F, -36.0F},
                          {-40.0F, -22.0F},
                          {-20.0F, -28.0F},
                          {4.0F, -28.0F},
                          {20.0F, -24.0F}}),
                  m.steel, Finish::metal);
            // Three spirits at random places near the blade, each a ball united with a curling
            // tail so that it glows as one shape.
            for (int i = 0; i < 3; ++i) {
                const Point p{d.range(-10.0F, 34.0F), d.range(-8.0F, 30.0F)};
                f.shine(p.x, p.y, 8.0F, with_alpha(e, 0.7F));
                f.add(united(f.circle(p.x, p.y, 4.0F),
                             f.chain({{p.x, p.y + 2.0F}, {p.x - 3.0F, p.y + 7.0F}, {p.x + 1.0F, p.y + 11.0F}}, 3.0F,
                                     0.5F)),
                      lighter(e, 0.4F), Finish::glow);
            }
            return;
        }
        case SpellAgent::chains: {
            // Two chains of seven links cross at the centre. Their turns are opposite, so one runs
            // to the lower right and the other to the lower left.
            for (const float turn : {0.7F, -0.7F}) {
                for (int i = -3; i <= 3; ++i) {
                    const Point c{std::sin(turn) * static_cast<float>(i) * 11.0F,
                                  -std::cos(turn) * static_cast<float>(i) * -11.0F};
                    // Every second link is turned by a right angle, as in a real chain. The test
                    // for even numbers also holds for the negative values of i.
                    f.add(stroke(f.ellipse(c.x, c.y, 6.0F, 3.5F, turn + (i % 2 == 0 ? 0.0F : pi / 2.0F)),
                                 f.frame().len(2.2F)),
                          m.steel, Finish::metal);
                }
            }
            f.add(f.box(0.0F, 6.0F, 14.0F, 12.0F, 2.0F), m.gold, Finish::metal);
            // The box removes what lies below y 0, the top edge of the lock's body, and leaves the
            // upper arc as the shackle.
            f.add(stroke(cut(f.circle(0.0F, -2.0F, 5.0F), f.box(0.0F, 4.0F, 20.0F, 8.0F, 0.0F)), f.frame().len(2.0F)),
                  m.gold, Finish::metal);
            return;
        }
        case SpellAgent::mask: {
            f.shine(0.0F, 0.0F, 36.0F, with_alpha(e, 0.45F));
            for (int i = 0; i < 3; ++i) {
                // Rings at 26, 33 and 40 units, each fainter than the one inside it: 0.5, 0.38 and
                // 0.26.
                f.mark(stroke(f.circle(0.0F, 0.0F, 26.0F + static_cast<float>(i) * 7.0F), f.frame().len(1.2F)),
                       with_alpha(e, 0.5F - static_cast<float>(i) * 0.12F));
            }
            f.add(f.ellipse(0.0F, 0.0F, 20.0F, 26.0F), rgb(0xf8f2ee), Finish::glossy);
            for (const float x : {-8.0F, 8.0F}) {
                // The middle point is lower than the ends, which makes closed lids instead of open
                // eyes.
                f.mark(f.chain({{x - 5.0F, -4.0F}, {x, -1.0F}, {x + 5.0F, -4.0F}}, 1.0F, 1.0F), rgb(0x2a2030));
            }
            f.mark(f.circle(-12.0F, 8.0F, 3.5F), rgb(0xf08090, 0.6F));
            f.mark(f.circle(12.0F, 8.0F, 3.5F), rgb(0xf08090, 0.6F));
            f.mark(f.ellipse(0.0F, 14.0F, 4.0F, 2.0F), rgb(0xd04060));
            f.mark(f.chain({{6.0F, -25.0F}, {3.0F, -16.0F}, {8.0F, -10.0F}, {5.0F, -2.0F}}, 0.8F, 0.5F), rgb(0x6a5a60));
            return;
        }
        case SpellAgent::seal: {
            f.shine(0.0F, 0.0F, 36.0F, with_alpha(e, 0.5F));
            f.add(stroke(f.circle(0.0F, 0.0F, 28.0F), f.frame().len(3.0F)), lighter(e, 0.3F), Finish::glow);
            f.mark(stroke(f.poly(star_polygon({0.0F, 0.0F}, 26.0F, 26.0F, 3, 0.0F)), f.frame().len(2.0F)),
                   lighter(e, 0.3F));
            f.mark(stroke(f.poly(star_polygon({0.0F, 0.0F}, 26.0F, 26.0F, 3, pi)), f.frame().len(2.0F)),
                   lighter(e, 0.3F));
            // Struck through: its skills are gone.
            f.add(f.capsule(-30.0F, -30.0F, 30.0F, 30.0F, 4.0F), rgb(0xe83040));
            f.add(f.capsule(-30.0F, 30.0F, 30.0F, -30.0F, 4.0F), rgb(0xe83040));
            return;
        }
        case SpellAgent::portal: {
            f.shine(0.0F, 22.0F, 40.0F, with_alpha(e, 0.5F));
            f.mark(f.ellipse(0.0F, 28.0F, 38.0F, 10.0F), with_alpha(e, 0.8F), Finish::glow);
            // A smaller dark ellipse over the bright one leaves a glowing rim, so the pool looks
            // like a hole in the ground.
            f.mark(f.ellipse(0.0F, 28.0F, 30.0F, 7.0F), with_alpha(rgb(0x100818), 0.85F));
            for (int i = 0; i < 5; ++i) {
                // The rays rise from across the pool and draw in to 0.6 of their spread at the
                // top.
                const float x = -24.0F + static_cast<float>(i) * 12.0F;
                f.mark(
                    f.poly(
                        {{x - 2.0F, 28.0F}, {x + 2.0F, 28.0F}, {x * 0.6F + 1.0F, -40.0F}, {x * 0.6F - 1.0F, -40.0F}}),
                    with_alpha(lighter(e, 0.4F), 0.35F));
            }
            // The word picks what comes through, by exact match including capitals. A word not
            // listed here gets only sparkles.
            const std::string& w = sp.subject.word;
            if (w == "Fallen") {
                // A skeletal hand reaches up out of it.
                const Color bone = rgb(0xeee6d4);
                f.add(f.limb(0.0F, 30.0F, 4.0F, 2.0F, 4.0F, 3.0F), bone);
                for (int i = 0; i < 4; ++i) {
                    const float x = -6.0F + static_cast<float>(i) * 4.0F;
                    // The finger starts close to the wrist and spreads outward as it rises. Its
                    // tip drops by 3 units for each step from the second finger, which stands
                    // highest at -20.
                    f.add(f.chain({{x * 0.5F + 2.0F, 2.0F},
                                   {x, -10.0F},
                                   {x * 1.1F, -20.0F + static_cast<float>(std::abs(i - 1)) * 3.0F}},
                                  1.6F, 1.0F),
                          bone);
                }
                f.add(f.chain({{4.0F, 4.0F}, {10.0F, -2.0F}, {13.0F, -8.0F}}, 1.6F, 1.0F), bone);
            } else if (w == "Banishing") {
                // A whirlpool that takes what it is given.
                for (int i = 0; i < 4; ++i) {
                    // The loops grow from 8 to 32 as they climb 6 units at a time, forming a
                    // funnel. The cut opens them on alternate sides, so they read as one winding
                    // stream.
                    const float r = 8.0F + static_cast<float>(i) * 8.0F;
                    f.add(stroke(cut(f.ellipse(0.0F, 6.0F - static_cast<float>(i) * 6.0F, r * 1.3F, r * 0.55F),
                                     f.box(r * 0.6F * (i % 2 == 0 ? 1.0F : -1.0F), 0.0F, r * 1.2F, 60.0F, 0.0F)),
                                 f.frame().len(2.4F)),
                          i % 2 == 0 ? lighter(e, 0.2F) : rgb(0xe8f4ff), Finish::glossy);
                }
            } else if (w == "Arrival") {
                // An armoured warden rises.
                f.add(f.box(0.0F, 14.0F, 30.0F, 26.0F, 5.0F), m.steel, Finish::metal);
                f.add(united(f.circle(0.0F, -10.0F, 12.0F), f.box(0.0F, -4.0F, 22.0F, 12.0F, 4.0F)), m.steel,
                      Finish::metal);
                // The slit and the two eyes sit a little to the right of the helmet's middle,
                // which turns the head slightly.
                f.mark(f.box(3.0F, -8.0F, 16.0F, 3.0F, 1.0F), rgb(0x100810));
                f.mark(f.circle(-1.0F, -8.0F, 1.2F), e);
                f.mark(f.circle(6.0F, -8.0F, 1.2F), e);
            } else {
                sparkles(f, d, 8, -20.0F, 20.0F, -30.0F, 20.0F, e);
            }
            return;
        }
        case SpellAgent::sprout: {
            f.shine(0.0F, 10.0F, 30.0F, with_alpha(e, 0.5F));
            f.add(f.ellipse(0.0F, 34.0F, 26.0F, 6.0F), rgb(0x5a3a20));
            f.add(f.chain({{0.0F, 34.0F}, {-2.0F, 10.0F}, {2.0F, -12.0F}}, 3.0F, 2.0F), rgb(0x4a9a30));
            const Color leafc = rgb(0x6ac040);
            f.add(f.ellipse(-12.0F, -4.0F, 12.0F, 6.0F, -0.4F), leafc);
            f.add(f.ellipse(13.0F, -16.0F, 12.0F, 6.0F, 0.5F), leafc);
            f.add(f.ellipse(2.0F, -22.0F, 5.0F, 9.0F), lighter(leafc, 0.1F));
            // A growth spell adds two six-sided gems in the card's light colour to the plant.
            if (sp.subject.family == SpellFamily::growth) {
                f.add(f.poly(regular_polygon({22.0F, 20.0F}, 7.0F, 6, 0.0F)), sp.palette.light, Finish::glossy);
                f.add(f.poly(regular_polygon({-22.0F, 22.0F}, 5.0F, 6, 0.3F)), sp.palette.light, Finish::glossy);
            }
            return;
        }
        case SpellAgent::crystal: {
            f.shine(0.0F, 0.0F, 36.0F, with_alpha(e, 0.55F));
            const Color gem = mix(e, rgb(0xffffff), 0.2F);
            for (int i = 0; i < 5; ++i) {
                const float x = -24.0F + static_cast<float>(i) * 12.0F;
                // The middle crystal is 48 high; the others measure 22, 26, 26 and 22 from left to
                // right.
                const float h = (i == 2 ? 48.0F : 30.0F - static_cast<float>(std::abs(i - 2)) * 4.0F);
                const float turn = (static_cast<float>(i) - 2.0F) * 0.18F;
                // The base stays level at y 30 and only the upper points move sideways, by the
                // sine of the lean times their height, so the crystals open outward from a common
                // ground. The point adds 7 units above the shoulders.
                f.add(f.poly({{x - 5.0F, 30.0F},
                              {x - 5.0F + std::sin(turn) * h, 30.0F - h},
                              {x + std::sin(turn) * (h + 7.0F), 30.0F - h - 7.0F},
                              {x + 5.0F + std::sin(turn) * h, 30.0F - h},
                              {x + 5.0F, 30.0F}}),
                      gem, Finish::glossy);
            }
            return;
        }
        case SpellAgent::hourglass: {
            f.shine(0.0F, 0.0F, 36.0F, with_alpha(e, 0.45F));
            // A wedge between about 11 and 39 degrees above the horizontal is taken out of the
            // circle, and the arrowhead below is set at that gap, so the ring reads as time
            // turning.
            f.mark(stroke(cut(f.circle(0.0F, 0.0F, 36.0F), f.poly({{0.0F, 0.0F}, {50.0F, -40.0F}, {50.0F, -10.0F}})),
                          f.frame().len(3.0F)),
                   lighter(e, 0.3F), Finish::glow);
            f.mark(f.poly({{30.0F, -26.0F}, {40.0F, -12.0F}, {24.0F, -14.0F}}), lighter(e, 0.3F), Finish::glow);
            f.add(f.box(0.0F, -28.0F, 30.0F, 4.0F, 1.5F), m.wood);
            f.add(f.box(0.0F, 28.0F, 30.0F, 4.0F, 1.5F), m.wood);
            f.add(
                f.poly(
                    {{-12.0F, -26.0F}, {12.0F, -26.0F}, {2.0F, 0.0F}, {12.0F, 26.0F}, {-12.0F, 26.0F}, {-2.0F, 0.0F}}),
                rgb(0xd8f0f8, 0.85F), Finish::glossy);
            // Sand in the upper half, a heap in the lower, and a thin stream that starts at the
            // foot of the first and ends on the heap's peak at y 14. Move one and the stream no
            // longer meets it.
            f.mark(f.poly({{-8.0F, -20.0F}, {8.0F, -20.0F}, {1.0F, -2.0F}, {-1.0F, -2.0F}}), rgb(0xe8c870));
            f.mark(f.poly({{-10.0F, 25.0F}, {10.0F, 25.0F}, {0.0F, 14.0F}}), rgb(0xe8c870));
            f.mark(f.capsule(0.0F, -2.0F, 0.0F, 14.0F, 0.6F), rgb(0xe8c870));
            return;
        }
        case SpellAgent::heart: {
            // A control spell makes the heart a puppet: it hangs by three strings from a wooden
            // bar and takes on some of the card's colour.
            const bool control = sp.subject.family == SpellFamily::control;
            const Color red = control ? mix(rgb(0xc02060), sp.palette.base, 0.4F) : rgb(0xf04060);
            f.shine(0.0F, 0.0F, 34.0F, with_alpha(e, 0.5F));
            if (control) {
                for (const float x : {-10.0F, 0.0F, 10.0F}) {
                    f.mark(f.capsule(x * 2.0F, -44.0F, x, -4.0F, 0.6F), rgb(0xf0e8f8, 0.9F));
                }
                f.add(f.box(0.0F, -40.0F, 44.0F, 4.0F, 1.5F), m.wood);
            }
            // Two circles and a triangle joined into one shape. The strings were drawn before it,
            // so their lower ends vanish behind the heart.
            f.add(united(united(f.circle(-9.0F, -4.0F, 11.0F), f.circle(9.0F, -4.0F, 11.0F)),
                         f.poly({{-19.0F, 1.0F}, {19.0F, 1.0F}, {0.0F, 26.0F}})),
                  red, Finish::glossy);
            f.mark(f.ellipse(-10.0F, -8.0F, 4.0F, 2.5F, -0.5F), rgb(0xffffff, 0.6F));
            return;
        }
        case SpellAgent::sun: {
            const Color sun = rgb(0xfff0a0);
            f.shine(0.0F, -8.0F, 44.0F, rgb(0xfff0a0, 0.6F));
            for (int i = 0; i < 12; ++i) {
                // Twelve rays, 30 degrees apart, alternately 40 and 30 long. They start at 18,
                // just clear of the disc of 16, and share its centre at y -8.
                const float a = static_cast<float>(i) * pi / 6.0F;
                f.mark(f.poly({{std::cos(a - 0.08F) * 18.0F, -8.0F + std::sin(a - 0.08F) * 18.0F},
                               {std::cos(a) * (i % 2 == 0 ? 40.0F : 30.0F),
                                -8.0F + std::sin(a) * (i % 2 == 0 ? 40.0F : 30.0F)},
                               {std::cos(a + 0.08F) * 18.0F, -8.0F + std::sin(a + 0.08F) * 18.0F}}),
                       with_alpha(sun, 0.85F), Finish::glow);
            }
            f.add(f.circle(0.0F, -8.0F, 16.0F), sun, Finish::glow);
            // The word is tested before the family, so a healing spell whose word is "Light" shows
            // the feathers and not the hands.
            if (sp.subject.word == "Light") {
                // A soft light falling like a feather.
                f.add(f.ellipse(14.0F, 26.0F, 5.0F, 14.0F, 0.6F), rgb(0xfffaf0));
                f.mark(f.capsule(6.0F, 36.0F, 21.0F, 16.0F, 0.6F), rgb(0xd8ccb0));
                f.add(f.ellipse(-18.0F, 30.0F, 4.0F, 11.0F, -0.4F), rgb(0xfffaf0));
            } else if (sp.subject.family == SpellFamily::heal) {
                // Hands raised to it in prayer.
                const Color skin = rgb(0xf0c8a8);
                f.add(f.poly({{-14.0F, 42.0F}, {-4.0F, 14.0F}, {0.0F, 10.0F}, {0.0F, 42.0F}}), skin);
                f.add(f.poly({{14.0F, 42.0F}, {4.0F, 14.0F}, {0.0F, 10.0F}, {0.0F, 42.0F}}), darker(skin, 0.08F));
                f.add(f.box(0.0F, 40.0F, 34.0F, 8.0F, 3.0F), rgb(0xf0ece0));
            } else {
                f.mark(f.circle(-5.0F, -12.0F, 5.0F), rgb(0xffffff, 0.6F));
            }
            return;
        }
        case SpellAgent::scissors: {
            // Each thread is drawn in two pieces with a gap from y -6 to 4 and a small sideways
            // shift, so it is already cut where the blades cross.
            for (const float x : {-14.0F, 0.0F, 14.0F}) {
                f.mark(f.capsule(x, -44.0F, x * 1.2F, -6.0F, 0.7F), rgb(0xf0f0f0));
                f.mark(f.capsule(x * 1.2F + 2.0F, 4.0F, x * 1.3F, 40.0F, 0.7F), rgb(0xf0f0f0, 0.8F));
            }
            for (const float turn : {0.5F, -0.5F}) {
                f.add(f.box(std::sin(turn) * 8.0F, -std::cos(turn) * 8.0F + 4.0F, 5.0F, 30.0F, 2.0F, turn), m.steel,
                      Finish::metal);
                // The ring lies on the opposite side from its blade, since the two halves cross at
                // the pivot: the blade that leans right has its ring at the lower left.
                const Point ring{-std::sin(turn) * 16.0F, std::cos(turn) * 16.0F + 4.0F};
                f.add(stroke(f.circle(ring.x, ring.y, 6.0F), f.frame().len(2.4F)), sp.palette.base);
            }
            f.add(f.circle(0.0F, 0.0F, 2.4F), m.gold, Finish::metal);
            return;
        }
        case SpellAgent::colossus: {
            // A giant rises from the ground to the shoulders, fists raised.
            f.shine(0.0F, 0.0F, 40.0F, with_alpha(e, 0.5F));
            f.mark(f.ellipse(0.0F, 34.0F, 42.0F, 8.0F), with_alpha(e, 0.8F), Finish::glow);
            const Color stone = lighter(m.gold, 0.1F);
            for (const float side : {-1.0F, 1.0F}) {
                // The arms are mirrored by the sign and come before the body, which then covers
                // their shoulder ends.
                f.add(f.chain({{side * 24.0F, 14.0F}, {side * 36.0F, 0.0F}, {side * 34.0F, -22.0F}}, 7.0F, 6.0F), stone,
                      Finish::metal);
                f.add(f.box(side * 34.0F, -28.0F, 14.0F, 12.0F, 4.0F), stone, Finish::metal);
            }
            f.add(
                f.poly(
                    {{-30.0F, 34.0F}, {-28.0F, 8.0F}, {-16.0F, -2.0F}, {16.0F, -2.0F}, {28.0F, 8.0F}, {30.0F, 34.0F}}),
                stone, Finish::metal);
            f.add(f.box(0.0F, -16.0F, 20.0F, 20.0F, 4.0F), stone, Finish::metal);
            f.mark(f.box(0.0F, -16.0F, 15.0F, 4.0F, 1.0F), rgb(0x100810));
            f.eyes({-4.0F, -16.0F}, {4.0F, -16.0F}, 1.6F, true, rgb(0xfff4b0));
            f.mark(f.poly(star_polygon({0.0F, 14.0F}, 8.0F, 3.5F, 6, 0.0F)), rgb(0xfff4b0), Finish::glow);
            return;
        }
        case SpellAgent::wisp: {
            f.shine(0.0F, -4.0F, 30.0F, with_alpha(e, 0.6F));
            f.mark(stroke(f.circle(0.0F, -2.0F, 26.0F), f.frame().len(1.2F)), with_alpha(e, 0.6F));
            f.add(united(f.circle(0.0F, -8.0F, 12.0F),
                         f.chain({{0.0F, -2.0F}, {-8.0F, 12.0F}, {4.0F, 26.0F}}, 9.0F, 1.0F)),
                  lighter(e, 0.35F), Finish::glow);
            f.mark(f.circle(-3.0F, -11.0F, 5.0F), rgb(0xffffff, 0.85F));
            f.eyes({-4.0F, -7.0F}, {4.0F, -7.0F}, 1.6F, false, e);
            return;
        }
        case SpellAgent::golem: {
            for (int i = 0; i < 3; ++i) {
                const float x = -28.0F + static_cast<float>(i) * 28.0F;
                // The middle golem stands 10 units higher and so looks farther back. Its head,
                // body, eyes and shield are all offsets from this x and y.
                const float y = i == 1 ? -4.0F : 6.0F;
                f.add(f.box(x, y + 16.0F, 20.0F, 20.0F, 3.0F), m.stone);
                f.add(f.box(x, y, 12.0F, 11.0F, 2.5F), m.stone);
                f.eyes({x - 2.5F, y}, {x + 2.5F, y}, 1.3F, true, e);
                f.add(f.box(x - 7.0F, y + 18.0F, 14.0F, 18.0F, 2.0F), darker(m.stone, 0.1F));
                f.mark(f.poly(star_polygon({x - 7.0F, y + 18.0F}, 4.0F, 1.8F, 4, 0.0F)), e);
            }
            return;
        }
        case SpellAgent::mirror: {
            f.add(f.ellipse(-12.0F, 0.0F, 18.0F, 28.0F), m.gold, Finish::metal);
            f.mark(f.ellipse(-12.0F, 0.0F, 14.5F, 24.5F), mix(rgb(0xd8f0ff), sp.palette.light, 0.4F), Finish::glossy);
            // The same small figure twice: once in the glass in the card's colour, and once
            // outside it, to the right, in the pale light of the element. The sign of x tells them
            // apart.
            for (const float x : {-12.0F, 22.0F}) {
                const bool echo = x > 0.0F;
                const Color c = echo ? with_alpha(lighter(e, 0.4F), 0.8F) : sp.palette.base;
                f.add(f.circle(x, -6.0F, 6.0F), c);
                f.add(f.box(x, 10.0F, 12.0F, 16.0F, 4.0F), c);
            }
            sparkles(f, d, 6, 10.0F, 40.0F, -30.0F, 30.0F, e);
            return;
        }
        case SpellAgent::moon: {
            f.shine(0.0F, -6.0F, 42.0F, with_alpha(e, 0.55F));
            f.mark(f.circle(0.0F, -6.0F, 26.0F), lighter(e, 0.5F), Finish::glow);
            // Both discs share a centre, so the dark one, 3 units smaller, leaves an even bright
            // rim: a moon in eclipse.
            f.add(f.circle(0.0F, -6.0F, 23.0F), rgb(0x140a1c));
            f.mark(f.circle(-8.0F, -12.0F, 5.0F), rgb(0x2a1a34));
            for (int i = 0; i < 4; ++i) {
                const Point p{d.range(-40.0F, 40.0F), d.range(20.0F, 40.0F)};
                // A bat from six points around p: two wing tips, two raised shoulders, a dip for
                // the head and a low belly.
                f.add(f.poly({{p.x - 6.0F, p.y},
                              {p.x - 2.0F, p.y - 3.0F},
                              {p.x, p.y - 1.0F},
                              {p.x + 2.0F, p.y - 3.0F},
                              {p.x + 6.0F, p.y},
                              {p.x, p.y + 1.5F}}),
                      rgb(0x140a1c));
            }
            return;
        }
        case SpellAgent::pact: {
            f.shine(0.0F, 0.0F, 34.0F, with_alpha(e, 0.45F));
            // The sheet is tilted by -0.08, and the rolled ends and the lines of writing slant
            // with it by hand-set coordinates, so a new tilt means adjusting those as well.
            f.add(f.box(0.0F, 4.0F, 44.0F, 52.0F, 2.0F, -0.08F), rgb(0xe8dcc0));
            f.add(f.capsule(-24.0F, -22.0F, 20.0F, -26.0F, 4.0F), rgb(0xf0e6cc));
            f.add(f.capsule(-20.0F, 30.0F, 24.0F, 26.0F, 4.0F), rgb(0xf0e6cc));
            for (int i = 0; i < 4; ++i) {
                const float y = -14.0F + static_cast<float>(i) * 7.0F;
                f.mark(f.capsule(-14.0F, y + 1.0F, 12.0F, y, 0.8F), rgb(0x5a4a40));
            }
            f.add(f.circle(8.0F, 18.0F, 7.0F), rgb(0xb01828), Finish::glossy);
            f.mark(f.poly(star_polygon({8.0F, 18.0F}, 4.0F, 1.8F, 5, 0.0F)), rgb(0x600810));
            f.add(f.poly({{-30.0F, 34.0F}, {-6.0F, 6.0F}, {-3.0F, 9.0F}}), m.steel, Finish::metal);
            f.add(f.capsule(-32.0F, 36.0F, -27.0F, 31.0F, 2.2F), m.leather);
            return;
        }
    }
}

// Adds the sign of the spell's family over the subject that draw_agent has put in the same figure.
// It uses the same dice, so what the agent took from them influences what is drawn here.
void family_effect(Figure& f, const Spell& sp, Dice& d) {
    const Color e = sp.energy;
    switch (sp.subject.family) {
        case SpellFamily::damage:
            if (sp.subject.agent != SpellAgent::hammer) {
                burst(f, {26.0F, 24.0F}, 13.0F, e, 8, 0.3F);
            }
            break;
        case SpellFamily::blast:
            for (int i = 0; i < 3; ++i) {
                // Three small hits in a row at -30, 0 and 30, slightly uneven in height, to show
                // that the spell strikes widely.
                burst(f, {-30.0F + static_cast<float>(i) * 30.0F, 30.0F + d.range(-3.0F, 3.0F)}, 8.0F, e, 7, 0.2F);
            }
            break;
        case SpellFamily::heal:
            for (int i = 0; i < 5; ++i) {
                const Point p{d.range(-40.0F, 40.0F), d.range(-36.0F, 30.0F)};
                const float r = d.range(2.0F, 3.5F);
                // Two crossed bars with their proportions swapped make a plus sign, joined so that
                // the overlap is not painted twice in the see-through colour.
                f.mark(united(f.box(p.x, p.y, r * 0.7F, r * 2.2F, 0.5F), f.box(p.x, p.y, r * 2.2F, r * 0.7F, 0.5F)),
                       rgb(0xc8ffb0, 0.9F), Finish::glow);
            }
            sparkles(f, d, 6, -44.0F, 44.0F, -40.0F, 40.0F, e);
            break;
        case SpellFamily::buff:
            chevrons(f, -36.0F, 24.0F, true, e);
            chevrons(f, 36.0F, 24.0F, true, e);
            break;
        case SpellFamily::debuff:
            // The downward arrows have a fixed cold blue, while those of a buff take the light of
            // the element.
            chevrons(f, -36.0F, -24.0F, false, rgb(0x80a0ff));
            chevrons(f, 36.0F, -24.0F, false, rgb(0x80a0ff));
            break;
        case SpellFamily::destroy:
            for (int i = 0; i < 5; ++i) {
                const Point p{d.range(-40.0F, 40.0F), d.range(-40.0F, 40.0F)};
                f.add(f.poly({{p.x, p.y - 3.0F}, {p.x + 2.5F, p.y + 1.0F}, {p.x - 1.5F, p.y + 3.0F}}), darker(e, 0.3F));
            }
            break;
        case SpellFamily::bounce:
            f.add(f.chain({{30.0F, -30.0F}, {42.0F, -10.0F}, {36.0F, 12.0F}, {20.0F, 22.0F}}, 2.0F, 2.0F),
                  lighter(e, 0.3F), Finish::glow);
            f.add(f.poly({{24.0F, 14.0F}, {12.0F, 26.0F}, {26.0F, 30.0F}}), lighter(e, 0.3F), Finish::glow);
            break;
        case SpellFamily::exile:
            for (int i = 0; i < 3; ++i) {
                const float r = 16.0F + static_cast<float>(i) * 11.0F;
                // Three arcs at 16, 27 and 38 units. The box that opens them slides down by 6 each
                // time, so the gaps wander and the rings seem to spin.
                f.mark(stroke(cut(f.circle(0.0F, 0.0F, r),
                                  f.box(r * 0.5F, -r * 0.5F + static_cast<float>(i) * 6.0F, r, r, 0.0F)),
                              f.frame().len(1.5F)),
                       with_alpha(lighter(e, 0.3F), 0.7F));
            }
            break;
        // Nothing is added for this family; the subject stands alone.
        case SpellFamily::move:
            break;
        case SpellFamily::transform:
        case SpellFamily::control:
        case SpellFamily::silence:
        case SpellFamily::stealth:
            sparkles(f, d, 5, -44.0F, 44.0F, -40.0F, 40.0F, e);
            break;
        case SpellFamily::summon:
        case SpellFamily::growth:
        case SpellFamily::draw:
        case SpellFamily::extra_turn:
            sparkles(f, d, 7, -44.0F, 44.0F, -40.0F, 40.0F, e);
            break;
    }
}

}  // namespace

}  // namespace assetgen::art

namespace assetgen {

// Paints from back to front: ground and magic circle straight onto the canvas in pixels, then the
// figure in scaled units, then the darkened edge. A figure only collects its shapes until paint is
// called, so both drawing functions must run before that.
Canvas paint_spell_art(const PaintContext& context, const CardInfo& card) {
    using namespace art;
    Canvas out(spell_w, spell_h);
    Spell sp;
    sp.subject = spell_subject(card, context.data);
    sp.colour = card.colour;
    sp.palette = palette(card.colour);
    // The seed depends on the card's art number alone. The multiplier is odd, so different numbers
    // still give different seeds after the unsigned product wraps. The dice go on through the
    // materials, the circle, the mirroring and the drawing in that order, so an extra draw changes
    // what follows.
    Dice d(static_cast<std::uint32_t>(card.art) * 40503U + 91U);
    // The sitter exists only to ask materials_for for wood, steel, cloth and the like; it carries
    // the colour, palette and motifs of the spell and is not drawn.
    Sitter sitter;
    sitter.colour = card.colour;
    sitter.palette = sp.palette;
    sitter.subject.motifs = sp.subject.motifs;
    sp.m = materials_for(sitter, d);
    sp.energy = energy_of(sp.subject, card.colour);
    // Nearly two thirds white, so the heart of a flame or bolt looks hotter than its edge whatever
    // the element.
    sp.core = mix(sp.energy, rgb(0xffffff), 0.65F);
    const Palette& p = sp.palette;
    const Point c{spell_w / 2.0F, spell_h / 2.0F};
    // 1. The ground of the picture: the colour's depth, the element's light, a magic circle.
    fill_rect(out, 0, 0, spell_w, spell_h, radial_gradient(c, 175.0F, mix(p.dark, sp.energy, 0.25F), p.deep));
    glow(out, c, 110.0F, with_alpha(sp.energy, 0.35F));
    const float turn = d.range(0.0F, pi);
    const Color line = with_alpha(mix(p.light, rgb(0xffffff), 0.4F), 0.3F);
    // The two rings, at 96 and 84 pixels, frame the tick marks, which run from 86 to 94 and so
    // stay between them.
    fill_sdf(out, ring_sdf(c, 96.0F, 2.5F), solid(line));
    fill_sdf(out, ring_sdf(c, 84.0F, 1.2F), solid(line));
    const int ticks = 12 + 4 * d.pick(4);
    for (int i = 0; i < ticks; ++i) {
        // Starts from a random turn and divides the full circle evenly. With sine for x and minus
        // cosine for y, an angle of 0 points to the top and grows clockwise.
        const float a = turn + 2.0F * pi * static_cast<float>(i) / static_cast<float>(ticks);
        fill_sdf(out,
                 capsule_sdf({c.x + 86.0F * std::sin(a), c.y - 86.0F * std::cos(a)},
                             {c.x + 94.0F * std::sin(a), c.y - 94.0F * std::cos(a)}, i % 3 == 0 ? 1.6F : 0.9F),
                 solid(line));
    }
    fill_sdf(out, stroke(polygon_sdf(star_polygon(c, 82.0F, 82.0F * d.range(0.38F, 0.55F), 5 + d.pick(4), turn)), 1.5F),
             solid(with_alpha(line, 0.2F)));
    // 2. What the spell does, drawn large.
    Frame frame;
    // With the origin in the middle of the canvas, the point (0, 0) of the drawing functions falls
    // on pixel (120, 111).
    frame.origin = c;
    frame.scale = spell_scale;
    // The breath and the tome are never flipped. The dice are rolled first in the condition, so a
    // value is used up for these two as well, and moving the tests ahead of it would change the
    // later draws.
    frame.mirrored = d.chance(0.5F) && sp.subject.agent != SpellAgent::breath && sp.subject.agent != SpellAgent::tome;
    Figure figure(frame, rgb(0x140c18));
    draw_agent(figure, sp, d);
    family_effect(figure, sp, d);
    figure.paint(out);
    // 3. A vignette.
    fill_rect(out, 0, 0, spell_w, spell_h, [=](float x, float y) {
        // Distances are measured in half widths and half heights, so the shade follows the oblong
        // shape of the picture. It is 0 at the centre, 0.175 at the middle of an edge, and in the
        // corners the computed 0.675 is held at 0.45.
        const float dx = (x - c.x) / c.x;
        const float dy = (y - c.y) / c.y;
        return rgb(0x000000, std::clamp((dx * dx + dy * dy - 0.65F) * 0.5F, 0.0F, 0.45F));
    });
    return out;
}

}  // namespace assetgen
