// Things come alive: bells, lanterns, coffins, chests, purses, barrels, clocks, mirrors, cards,
// relics, urns, gifts, shards, eggs and idols, most of them with eyes to show they are awake.
#include <cmath>

#include "tools/assetgen/art_paint.hpp"
#include "tools/assetgen/sdf_shapes.hpp"

namespace assetgen::art {

namespace {

// The point c is the middle of the face, not an eye. The eyes sit r to either side and their
// radius follows r, so one number scales the whole face: r = 3 gives eyes 6 apart with a radius of
// 1.35. The colour is the glow material.
void awake(Figure& f, Point c, float r, const Materials& m) {
    f.eyes({c.x - r, c.y}, {c.x + r, c.y}, r * 0.45F, true, m.glow);
}

}  // namespace

// Paints one object into f and tells the caller whether it has a head, and where. Coordinates are
// in figure units with the ground at y = 0 and up as negative y, so a box centred at -8 and 16
// high stands on the ground. Later shapes lie over earlier ones, so the order of calls inside a
// case is part of the picture.
Drawn draw_object(Figure& f, const Sitter& s, const Materials& m, Dice& d) {
    const Kind kind = s.subject.kind;
    Drawn out;
    // Most kinds keep this value. The coffin and the idol set it to true and then fill in head and
    // head_r as well; a new case with a head must set all three.
    out.has_head = false;
    // Rolled before the switch, so every kind uses up one roll even though only the coffin, clock
    // and card read it. Moving it into those cases would shift the later rolls that place the
    // sparkles of the chest, purse and gift box and the spots of the egg.
    const float tilt = d.range(-0.12F, 0.12F);
    switch (kind) {
        case Kind::bell: {
            const bool ruin = s.colour == "purple";
            const Color metal = ruin ? rgb(0x6a5a6a) : m.gold;
            // Scales the bell about the ground point, so the posts still end at y = 0 while a cost
            // of 4 or more lifts the beam from -44 to -52.8. Capsule thicknesses are not
            // multiplied by k.
            const float k = s.cost >= 4 ? 1.2F : 1.0F;
            f.add(f.capsule(-14.0F * k, -44.0F * k, 14.0F * k, -44.0F * k, 1.8F), m.wood);
            // The loop mirrors one post by the sign of side. The posts lean outward, from 13 at
            // the beam to 15 at the ground, before scaling.
            for (const float side : {-1.0F, 1.0F}) {
                f.add(f.capsule(side * 13.0F * k, -44.0F * k, side * 15.0F * k, 0.0F, 1.8F), darker(m.wood, 0.1F));
            }
            f.add(f.poly({{-4.0F * k, -38.0F * k},
                          {4.0F * k, -38.0F * k},
                          {7.0F * k, -28.0F * k},
                          {9.0F * k, -12.0F * k},
                          {12.0F * k, -8.0F * k},
                          {-12.0F * k, -8.0F * k},
                          {-9.0F * k, -12.0F * k},
                          {-7.0F * k, -28.0F * k}}),
                  metal, Finish::metal);
            // The crown knob joins bell and beam. At k = 1 it reaches up to -43, past the beam's
            // lower edge at -42.2; at k = 1.2 the overlap is still 0.6. Thinning the beam or
            // shrinking the knob would leave the bell hanging free.
            f.add(f.circle(0.0F, -40.0F * k, 3.0F * k), metal, Finish::metal);
            f.mark(f.capsule(-8.5F * k, -14.0F * k, 8.5F * k, -14.0F * k, 0.6F), darker(metal, 0.35F));
            // The clapper's top is at -5k - 3k = -8k, exactly the height of the bell's lip, so it
            // hangs just below the opening. Its x of 2 puts it off centre, as if in mid-swing.
            f.add(f.circle(2.0F, -5.0F * k, 3.0F * k), darker(metal, 0.3F), Finish::metal);
            awake(f, {0.0F, -22.0F * k}, 3.0F * k, m);
            if (ruin) {
                f.mark(f.chain({{3.0F, -34.0F * k}, {5.0F, -26.0F * k}, {2.0F, -20.0F * k}, {4.0F, -12.0F * k}}, 0.5F,
                               0.3F),
                       rgb(0x201020));
            }
            // Two sound rings, with radii of 18 by 14 and 23 by 18. The radii ignore k and only
            // the centre moves with the bell. The stroke width goes through frame().len because
            // stroke works on a finished shape and does not convert figure units itself.
            for (int i = 0; i < 2; ++i) {
                f.mark(stroke(f.ellipse(0.0F, -22.0F * k, 18.0F + static_cast<float>(i) * 5.0F,
                                        14.0F + static_cast<float>(i) * 4.0F),
                              f.frame().len(0.6F)),
                       with_alpha(m.glow, 0.4F));
            }
            break;
        }
        case Kind::lantern: {
            f.add(f.capsule(0.0F, -46.0F, 0.0F, -40.0F, 0.7F), m.steel);
            // Cutting a circle of 1.4 out of one of 2.6 leaves a carrying ring 1.2 thick.
            f.add(cut(f.circle(0.0F, -47.0F, 2.6F), f.circle(0.0F, -47.0F, 1.4F)), m.steel, Finish::metal);
            // The halo comes before the housing, so the housing covers its middle and the light
            // shows around the edges.
            f.shine(0.0F, -24.0F, 20.0F, with_alpha(m.glow, 0.55F));
            f.add(f.poly({{-8.0F, -36.0F}, {0.0F, -42.0F}, {8.0F, -36.0F}}), darker(m.steel, 0.3F), Finish::metal);
            f.add(f.box(0.0F, -24.0F, 16.0F, 22.0F, 2.5F), darker(m.steel, 0.4F), Finish::metal);
            // The pane is 4 units smaller than the housing in both directions, which leaves a
            // 2-unit metal frame on every side.
            f.mark(f.box(0.0F, -24.0F, 12.0F, 18.0F, 1.5F), lighter(m.glow, 0.3F), Finish::glow);
            draw_flame(f, 0.0F, -16.0F, 12.0F, m.glow, rgb(0xffffff));
            // The lantern's face is two dark dots on the flame instead of the usual glowing eyes.
            // They must follow draw_flame to stay visible.
            f.mark(f.circle(-2.0F, -22.0F, 1.0F), rgb(0x100818));
            f.mark(f.circle(2.0F, -22.0F, 1.0F), rgb(0x100818));
            f.add(f.box(0.0F, -11.0F, 18.0F, 3.0F, 1.0F), darker(m.steel, 0.3F), Finish::metal);
            break;
        }
        case Kind::coffin: {
            const Color wood = darker(m.wood, 0.3F);
            // k scales the widths only; the heights are fixed.
            const auto shape = [&](float k) {
                return f.poly({{-6.0F * k, 0.0F},
                               {6.0F * k, 0.0F},
                               {11.0F * k, -32.0F},
                               {7.0F * k, -44.0F},
                               {-7.0F * k, -44.0F},
                               {-11.0F * k, -32.0F}});
            };
            // The shape has already been built through the frame, so the pivot and angle must be
            // converted by the frame too. The pivot is the middle of the foot, which keeps the
            // coffin standing on its spot as it leans. Both bars of the cross use the same pivot
            // and angle to stay in place on the lid.
            f.add(rotated(shape(1.0F), f.frame().at(0.0F, 0.0F), f.frame().turn(tilt)), wood);
            f.mark(rotated(f.poly({{-1.0F, -38.0F}, {1.0F, -38.0F}, {1.0F, -12.0F}, {-1.0F, -12.0F}}),
                           f.frame().at(0.0F, 0.0F), f.frame().turn(tilt)),
                   m.gold);
            f.mark(rotated(f.box(0.0F, -32.0F, 10.0F, 2.0F, 0.3F), f.frame().at(0.0F, 0.0F), f.frame().turn(tilt)),
                   m.gold);
            f.mark(f.chain({{-12.0F, -20.0F}, {-4.0F, -24.0F}, {4.0F, -22.0F}, {12.0F, -26.0F}}, 0.9F, 0.9F), m.steel,
                   Finish::metal);
            f.add(f.box(4.0F, -22.0F, 5.0F, 5.0F, 1.0F), darker(m.steel, 0.2F), Finish::metal);
            f.eyes({-3.0F, -36.5F}, {3.0F, -36.5F}, 1.1F, true, m.glow);
            out.has_head = true;
            // The head position is a fixed point that does not follow tilt, like the chain, the
            // lock and the eyes above.
            out.head = {0.0F, -38.0F};
            out.head_r = 7.0F;
            break;
        }
        case Kind::chest:
        case Kind::purse: {
            const Color gold = m.gold;
            if (kind == Kind::chest) {
                // The chest is built from back to front: raised lid, dark inside, glow, coins,
                // then the front box. The box's top edge is at -16 and the lower coins reach
                // -15.6, so the box hides their bottoms and they seem to lie inside.
                f.add(f.poly({{-14.0F, -16.0F}, {-12.0F, -30.0F}, {12.0F, -30.0F}, {14.0F, -16.0F}}), m.wood);
                f.mark(f.poly({{-11.0F, -18.0F}, {-10.0F, -28.0F}, {10.0F, -28.0F}, {11.0F, -18.0F}}), rgb(0x200c08));
                f.shine(0.0F, -18.0F, 14.0F, rgb(0xfff0a0, 0.6F));
                // The coins are 4 apart but 4.8 wide, so neighbours overlap, and every second one
                // sits a unit higher to make an uneven heap.
                for (int i = 0; i < 5; ++i) {
                    f.add(
                        f.ellipse(-8.0F + static_cast<float>(i) * 4.0F, -17.0F - static_cast<float>(i % 2), 2.4F, 1.4F),
                        gold, Finish::metal);
                }
                f.add(f.box(0.0F, -8.0F, 28.0F, 16.0F, 1.5F), m.wood);
                for (const float x : {-9.0F, 9.0F}) {
                    f.mark(f.box(x, -8.0F, 2.5F, 16.0F, 0.3F), gold);
                }
                f.add(f.box(0.0F, -12.0F, 4.0F, 5.0F, 0.8F), gold, Finish::metal);
                f.mark(f.circle(0.0F, -12.0F, 0.8F), rgb(0x201008));
            } else {
                // The neck's base at y = -22 lies inside the round body, whose top is at -24, so
                // the union is one closed sack without a gap.
                f.add(united(f.ellipse(0.0F, -12.0F, 13.0F, 12.0F),
                             f.poly({{-5.0F, -22.0F}, {0.0F, -32.0F}, {5.0F, -22.0F}})),
                      mix(m.leather, rgb(0xb08040), 0.5F));
                f.add(f.ellipse(0.0F, -23.0F, 6.0F, 1.8F), m.cloth);
                f.mark(f.poly(star_polygon({0.0F, -12.0F}, 5.0F, 2.2F, 5, 0.0F)), gold);
                for (int i = 0; i < 4; ++i) {
                    f.add(f.ellipse(12.0F + static_cast<float>(i) * 2.5F, -2.0F - static_cast<float>(i % 2) * 1.5F,
                                    2.4F, 1.3F),
                          gold, Finish::metal);
                }
            }
            // Shared by chest and purse. The braces of the Point guarantee that x is rolled before
            // y; rolling both as plain function arguments would leave that order open.
            for (int i = 0; i < 4; ++i) {
                const Point p{d.range(-16.0F, 16.0F), d.range(-38.0F, -24.0F)};
                f.mark(f.poly(star_polygon(p, 2.0F, 0.7F, 4, 0.0F)), rgb(0xfff8d0));
            }
            break;
        }
        case Kind::barrel: {
            // An exact, case-sensitive match on the subject's word. Any other word gives the plain
            // barrel with a tap.
            const bool keg = s.subject.word == "Keg";
            // The box gives straight sides at 11 and the ellipse bulges to 12 at mid-height. At
            // the hoops the box is the wider of the two, so hoops with a half-width of 11.75 stand
            // out by 0.75.
            f.add(united(f.ellipse(0.0F, -15.0F, 12.0F, 15.0F), f.box(0.0F, -15.0F, 22.0F, 28.0F, 3.0F)), m.wood);
            for (int i = 0; i < 4; ++i) {
                const float x = -7.5F + static_cast<float>(i) * 5.0F;
                f.mark(f.capsule(x, -28.0F, x, -2.0F, 0.35F), darker(m.wood, 0.35F));
            }
            for (const float y : {-24.0F, -6.0F}) {
                f.add(f.box(0.0F, y, 23.5F, 2.6F, 0.8F), darker(m.steel, 0.3F), Finish::metal);
            }
            if (keg) {
                f.add(f.ellipse(0.0F, -29.5F, 10.0F, 2.5F), darker(m.wood, 0.2F));
                f.add(f.chain({{0.0F, -30.0F}, {3.0F, -35.0F}, {7.0F, -36.0F}}, 0.6F, 0.6F), rgb(0x3a3030));
                // The fuse ends at (7, -36), and both the glow and the spark are centred half a
                // unit beyond it. Move the three together.
                f.shine(7.5F, -36.5F, 5.0F, rgb(0xffd040, 0.9F));
                f.mark(f.poly(star_polygon({7.5F, -36.5F}, 3.0F, 1.0F, 5, 0.2F)), rgb(0xfff6c0));
                f.mark(f.poly(star_polygon({0.0F, -15.0F}, 4.5F, 2.0F, 6, 0.0F)), rgb(0xd02020));
            } else {
                f.add(f.box(12.0F, -10.0F, 5.0F, 2.5F, 1.0F), m.gold, Finish::metal);
                f.mark(f.ellipse(-6.0F, -26.0F, 5.0F, 2.0F), rgb(0x5a8a40));
            }
            // Drawn after the keg's red star, which spans the same area and would otherwise cover
            // the eyes.
            f.eyes({-3.0F, -16.0F}, {3.0F, -16.0F}, 1.3F, true, m.glow);
            break;
        }
        case Kind::clock: {
            f.add(f.box(0.0F, -24.0F, 18.0F, 44.0F, 2.0F), darker(m.wood, 0.2F));
            f.add(f.poly({{-11.0F, -44.0F}, {0.0F, -52.0F}, {11.0F, -44.0F}}), darker(m.wood, 0.3F));
            f.add(f.circle(0.0F, -36.0F, 7.5F), m.gold, Finish::metal);
            f.mark(f.circle(0.0F, -36.0F, 6.2F), rgb(0xf4ecd8));
            for (int i = 0; i < 12; ++i) {
                // Steps of 30 degrees, clockwise from twelve. Sine gives x and the cosine is
                // subtracted because up is negative: i = 0 lands at (0, -41) and i = 3 at (5,
                // -36).
                const float a = static_cast<float>(i) * pi / 6.0F;
                f.mark(f.circle(std::sin(a) * 5.0F, -36.0F - std::cos(a) * 5.0F, 0.45F), m.ink);
            }
            // Nearly midnight.
            f.mark(f.capsule(0.0F, -36.0F, -0.8F, -41.0F, 0.5F), m.ink);
            f.mark(f.capsule(0.0F, -36.0F, -1.6F, -39.5F, 0.6F), rgb(0xc02020));
            f.mark(f.box(0.0F, -16.0F, 10.0F, 18.0F, 1.0F), rgb(0x140a08));
            // Here tilt is the pendulum's swing, not a rotation: times 20 it moves the end between
            // x = -0.4 and 4.4. The bob repeats the same expression, so change both, or the rod
            // will miss it.
            f.add(f.capsule(0.0F, -25.0F, 2.0F + tilt * 20.0F, -12.0F, 0.5F), m.gold, Finish::metal);
            f.add(f.circle(2.0F + tilt * 20.0F, -11.0F, 2.5F), m.gold, Finish::metal);
            // Eight points with nearly equal radii read as cog teeth. Both gears are centred
            // outside the case, whose half-width is 9, and overlap its edge.
            f.add(f.poly(star_polygon({-12.0F, -30.0F}, 4.5F, 3.2F, 8, 0.1F)), m.gold, Finish::metal);
            f.add(f.poly(star_polygon({12.0F, -22.0F}, 3.5F, 2.4F, 8, 0.3F)), m.gold, Finish::metal);
            f.eyes({-2.2F, -34.0F}, {2.2F, -34.0F}, 0.9F, true, rgb(0xff4040));
            break;
        }
        case Kind::mirror: {
            f.add(f.box(0.0F, -2.0F, 18.0F, 4.0F, 1.0F), m.gold, Finish::metal);
            f.add(f.ellipse(0.0F, -24.0F, 12.0F, 19.0F), m.gold, Finish::metal);
            // The glass is 2.5 smaller than the gold ellipse in both radii, which leaves an even
            // rim.
            f.mark(f.ellipse(0.0F, -24.0F, 9.5F, 16.5F), mix(rgb(0xd8f0ff), s.palette.light, 0.4F), Finish::glossy);
            f.mark(f.capsule(-5.0F, -32.0F, -1.0F, -38.0F, 1.2F), rgb(0xffffff, 0.8F));
            f.mark(f.capsule(-6.0F, -25.0F, 0.0F, -34.0F, 0.6F), rgb(0xffffff, 0.6F));
            f.add(f.poly(star_polygon({0.0F, -44.0F}, 3.5F, 1.6F, 4, 0.0F)), m.gold, Finish::metal);
            awake(f, {0.0F, -22.0F}, 3.0F, m);
            // Scales of balance in the glass.
            f.mark(f.capsule(-5.0F, -15.0F, 5.0F, -15.0F, 0.4F), darker(s.palette.base, 0.2F));
            f.mark(f.capsule(0.0F, -15.0F, 0.0F, -11.0F, 0.4F), darker(s.palette.base, 0.2F));
            break;
        }
        case Kind::card: {
            // Doubling tilt lets the card lean by up to 0.24 either way. The inner panel must get
            // the same centre and angle, or its border becomes uneven.
            const Sdf card = f.box(0.0F, -24.0F, 24.0F, 34.0F, 2.5F, tilt * 2.0F);
            f.add(card, rgb(0xf4f0e6));
            f.mark(f.box(0.0F, -24.0F, 19.0F, 29.0F, 1.5F, tilt * 2.0F), rgb(0xe4dccc));
            f.mark(f.box(0.0F, -24.0F, 19.0F, 29.0F, 1.5F, tilt * 2.0F), rgb(0xe4dccc));
            // A question on its blank face.
            f.mark(
                stroke(cut(f.circle(0.0F, -28.0F, 4.5F), f.box(-3.0F, -25.0F, 6.0F, 6.0F, 0.0F)), f.frame().len(1.6F)),
                m.ink);
            // The stem continues the hook above, whose lower-left quarter was cut away by the box,
            // and the dot follows below it. The question mark stays upright whatever the card's
            // tilt.
            f.mark(f.capsule(0.5F, -23.5F, 0.5F, -21.0F, 0.8F), m.ink);
            f.mark(f.circle(0.5F, -17.5F, 1.0F), m.ink);
            break;
        }
        case Kind::relic:
        case Kind::vessel: {
            const bool urn = kind == Kind::vessel;
            f.shine(0.0F, -30.0F, 16.0F, with_alpha(m.glow, 0.5F));
            f.add(f.box(0.0F, -2.0F, 14.0F, 4.0F, 1.0F), urn ? m.stone : m.gold, Finish::metal);
            if (urn) {
                f.add(united(f.ellipse(0.0F, -14.0F, 11.0F, 10.0F), f.box(0.0F, -25.0F, 10.0F, 6.0F, 1.0F)),
                      mix(rgb(0xc07a4a), s.palette.base, 0.3F));
                f.mark(f.capsule(-10.0F, -14.0F, 10.0F, -14.0F, 1.0F), m.gold);
                for (const float side : {-1.0F, 1.0F}) {
                    f.add(stroke(f.circle(side * 11.0F, -18.0F, 3.0F), f.frame().len(1.2F)), m.gold, Finish::metal);
                }
                // The four elements rising from its mouth.
                const Color flames[] = {rgb(0xff7a20), rgb(0x4aa0e8), rgb(0x8ac040), rgb(0xe8f0ff)};
                // The loop count must match the size of flames. The flames start at x = -4.5,
                // -1.5, 1.5 and 4.5 with sizes 8, 11, 8 and 11. Their y of -27 is one unit below
                // the neck's top edge at -28, so they rise from within the mouth.
                for (int i = 0; i < 4; ++i) {
                    draw_flame(f, -4.5F + static_cast<float>(i) * 3.0F, -27.0F, 8.0F + static_cast<float>(i % 2) * 3.0F,
                               flames[i], lighter(flames[i], 0.6F));
                }
            } else {
                f.add(f.poly({{-3.0F, -4.0F}, {3.0F, -4.0F}, {2.0F, -16.0F}, {-2.0F, -16.0F}}), m.gold, Finish::metal);
                // The box removes everything above y = -26, turning the ellipse into a bowl with a
                // flat rim. The stem reaches -16 and the bowl's bottom is at -15, so they overlap.
                // The gem comes next and stands in front of the rim.
                f.add(cut(f.ellipse(0.0F, -22.0F, 9.0F, 7.0F), f.box(0.0F, -29.0F, 20.0F, 6.0F, 0.0F)), m.gold,
                      Finish::metal);
                f.add(f.poly(regular_polygon({0.0F, -30.0F}, 5.0F, 6, 0.0F)), m.glow, Finish::glossy);
                f.mark(f.poly({{-1.5F, -32.0F}, {0.0F, -34.0F}, {1.0F, -31.0F}}), rgb(0xffffff, 0.8F));
                for (int i = 0; i < 3; ++i) {
                    f.mark(f.circle(-5.0F + static_cast<float>(i) * 5.0F, -21.0F, 1.1F), rgb(0xd02040), Finish::glossy);
                }
            }
            break;
        }
        case Kind::gift: {
            // The water motif swaps the wrapped box for a clam. The clam rolls no dice of its own.
            if (s.has(Motif::water)) {
                // The sea's gift: a clam with its pearl.
                const Color shell = mix(rgb(0xe8c8d0), s.palette.light, 0.3F);
                f.add(f.ellipse(0.0F, -7.0F, 15.0F, 6.0F), shell);
                f.add(cut(f.ellipse(0.0F, -12.0F, 15.0F, 13.0F), f.box(0.0F, -3.0F, 34.0F, 12.0F, 0.0F)),
                      lighter(shell, 0.1F));
                for (int i = 0; i < 5; ++i) {
                    // The angles run from 1.15 pi to 1.85 pi, where sine is negative, so the ribs
                    // fan upward from the hinge. The middle one, i = 2, is at 1.5 pi and ends at
                    // (0, -21).
                    const float a = pi * (1.15F + 0.7F * static_cast<float>(i) / 4.0F);
                    f.mark(f.capsule(0.0F, -10.0F, std::cos(a) * 13.0F, -10.0F + std::sin(a) * 11.0F, 0.4F),
                           darker(shell, 0.25F));
                }
                f.shine(0.0F, -8.0F, 9.0F, rgb(0xffffff, 0.6F));
                // The pearl comes last so that it lies in front of both shell halves and the glow.
                f.add(f.circle(0.0F, -7.0F, 4.0F), rgb(0xf8f4ff), Finish::glossy);
            } else {
                f.add(f.box(0.0F, -10.0F, 22.0F, 18.0F, 1.5F), m.cloth);
                f.add(f.box(0.0F, -21.0F, 25.0F, 5.0F, 1.2F), lighter(m.cloth, 0.1F));
                f.mark(f.box(0.0F, -12.0F, 4.0F, 22.0F, 0.5F), m.trim);
                for (const float side : {-1.0F, 1.0F}) {
                    // Multiplying the turn by side as well as x makes the two bow loops true
                    // mirror images.
                    f.add(f.ellipse(side * 5.0F, -26.5F, 5.5F, 3.0F, side * 0.5F), m.trim);
                }
                f.add(f.circle(0.0F, -25.0F, 2.0F), darker(m.trim, 0.1F));
                for (int i = 0; i < 5; ++i) {
                    const Point p{d.range(-16.0F, 16.0F), d.range(-36.0F, -6.0F)};
                    f.mark(f.poly(star_polygon(p, 1.8F, 0.6F, 4, 0.0F)), rgb(0xfff8e0));
                }
            }
            break;
        }
        case Kind::shard: {
            f.shine(0.0F, -24.0F, 20.0F, with_alpha(m.glow, 0.6F));
            f.add(f.poly({{0.0F, -44.0F}, {8.0F, -28.0F}, {4.0F, -8.0F}, {-4.0F, -10.0F}, {-8.0F, -30.0F}}),
                  mix(m.glow, s.palette.base, 0.3F), Finish::glossy);
            // The bright facet stops at x = 2 where the crystal reaches 8, so the right side stays
            // darker and gives it depth.
            f.mark(f.poly({{0.0F, -42.0F}, {2.0F, -28.0F}, {0.0F, -10.0F}, {-6.0F, -29.0F}}),
                   with_alpha(lighter(m.glow, 0.5F), 0.7F));
            for (int i = 0; i < 4; ++i) {
                // Four splinters a quarter turn apart on a 14 by 12 ellipse around the crystal.
                // The offset of 0.4 keeps them off the axes; the first lands near (12.9, -19.3).
                // The same angle also turns each splinter.
                const float a = static_cast<float>(i) * pi / 2.0F + 0.4F;
                f.add(f.poly(regular_polygon({std::cos(a) * 14.0F, -24.0F + std::sin(a) * 12.0F}, 2.0F, 4, a)),
                      lighter(m.glow, 0.3F), Finish::glossy);
            }
            break;
        }
        case Kind::egg: {
            const bool rune = s.colour == "grey";
            f.add(f.ellipse(0.0F, -2.0F, 15.0F, 3.0F), m.wood);
            const Color shell = rune ? rgb(0xb0b0b8) : mix(rgb(0xe8e0c8), s.palette.light, 0.35F);
            f.add(f.ellipse(0.0F, -16.0F, 10.0F, 14.0F), shell, Finish::glossy);
            // The ranges keep the spot centres on the shell: the farthest corner, (6, -26), gives
            // 0.36 + 0.51 = 0.87 in the ellipse equation, below 1.
            for (int i = 0; i < 5; ++i) {
                f.mark(f.circle(d.range(-6.0F, 6.0F), d.range(-26.0F, -8.0F), d.range(0.8F, 1.6F)),
                       darker(shell, 0.25F));
            }
            if (rune) {
                f.shine(0.0F, -16.0F, 8.0F, with_alpha(m.glow, 0.5F));
                f.mark(f.poly(star_polygon({0.0F, -16.0F}, 4.0F, 1.6F, 6, 0.0F)), m.glow, Finish::glow);
            } else {
                f.mark(f.chain({{-5.0F, -22.0F}, {-2.0F, -19.0F}, {1.0F, -23.0F}, {4.0F, -20.0F}}, 0.5F, 0.4F), m.ink);
            }
            for (const float x : {-11.0F, 11.0F}) {
                // Multiplying x by 1.2 pushes the twig tips outward on both sides, from 11 to 13.2
                // and from -11 to -13.2.
                f.add(f.capsule(x, -3.0F, x * 1.2F, -7.0F, 1.0F), darker(m.wood, 0.1F));
            }
            break;
        }
        // Catches every kind without a case of its own, so a newly added kind is silently painted
        // as an idol, head included, until it gets one.
        default: {  // idol
            f.add(f.box(0.0F, -3.0F, 18.0F, 6.0F, 1.0F), darker(m.stone, 0.2F));
            const Color wood = mix(m.wood, s.palette.dark, 0.3F);
            f.add(f.poly({{-8.0F, -6.0F}, {8.0F, -6.0F}, {7.0F, -28.0F}, {-7.0F, -28.0F}}), wood);
            f.add(f.circle(0.0F, -32.0F, 8.5F), wood);
            for (const float side : {-1.0F, 1.0F}) {
                f.add(f.poly({{side * 6.0F, -36.0F}, {side * 12.0F, -44.0F}, {side * 4.0F, -39.0F}}), wood);
            }
            f.mark(f.box(0.0F, -32.0F, 11.0F, 3.0F, 1.0F), rgb(0x100810));
            f.eyes({-3.0F, -32.0F}, {3.0F, -32.0F}, 1.2F, true, m.glow);
            f.mark(f.box(0.0F, -25.0F, 7.0F, 2.5F, 0.5F), rgb(0x100810));
            // The teeth must follow the dark mouth box, which would otherwise cover them.
            for (int i = 0; i < 3; ++i) {
                f.mark(f.box(-2.5F + static_cast<float>(i) * 2.5F, -25.0F, 0.8F, 2.5F, 0.2F), rgb(0xf0e8d0));
            }
            f.mark(f.poly(star_polygon({0.0F, -15.0F}, 3.0F, 1.3F, 5, 0.0F)), m.glow);
            f.shine(0.0F, -15.0F, 6.0F, with_alpha(m.glow, 0.4F));
            out.has_head = true;
            // Repeats the centre and radius of the head circle added above; change them together.
            out.head = {0.0F, -32.0F};
            out.head_r = 8.5F;
            break;
        }
    }
    return out;
}

}  // namespace assetgen::art
