/*
 * Paints held items and headgear onto a Figure by composing Sdf shapes in a fixed order. For a
 * held item, draw_gear builds a Grip from the hand point and the turn, the small helpers convert
 * item coordinates to canvas points, and the shapes go to the figure through add, mark and shine.
 * Items that hang or burn use canvas offsets instead, so that they stay upright while the hand
 * turns. Headgear takes a separate path, draw_headgear, which scales everything from the head's
 * centre and radius. Order matters throughout, because later shapes cover the joints and edges of
 * earlier ones.
 */
#include <cmath>

#include "tools/assetgen/art_paint.hpp"
#include "tools/assetgen/sdf_shapes.hpp"

namespace assetgen::art {

namespace {

// An item's own axes: v runs from the grip to the tip (upright at turn 0), u across, to the
// figure's front. Turns are clockwise, so a positive turn leans the tip forward.
struct Grip {
    // Canvas position of item coordinate (0, 0). Canvas y grows downward, which is why at()
    // subtracts the v part.
    Point hand;
    // Angle in radians, as it goes straight into std::sin and std::cos.
    float turn;
    // Rotates (u, v) about the hand and flips v to canvas direction. With hand (50, 60), at(3, 10)
    // gives (53, 50) at turn 0, and (60, 63) at a quarter turn, where the tip axis points to the
    // right and the u axis points down.
    Point at(float u, float v) const {
        const float s = std::sin(turn);
        const float c = std::cos(turn);
        return {hand.x + u * c + v * s, hand.y + u * s - v * c};
    }
};

// Each input Point is really a (u, v) pair, with x holding u and y holding v. The order of corners
// is kept, so a list that goes round the outline in item space still does so on the canvas.
std::vector<Point> placed(const Grip& g, std::initializer_list<Point> uv) {
    std::vector<Point> out;
    for (const Point& p : uv) {
        out.push_back(g.at(p.x, p.y));
    }
    return out;
}

// A bar of even thickness on the item's centre line, where u is 0. A negative v0 carries it past
// the hand on the side away from the tip, as with the butt of a shaft.
Sdf stick(const Figure& f, const Grip& g, float v0, float v1, float r) {
    const Point a = g.at(0.0F, v0);
    const Point b = g.at(0.0F, v1);
    return f.capsule(a.x, a.y, b.x, b.y, r);
}

// Unlike stick, this can leave the centre line and change thickness. Equal radii with two
// different u values give a crosspiece, which is how the sword guard and the trident's crossbar
// are made.
Sdf cone(const Figure& f, const Grip& g, float u0, float v0, float r0, float u1, float v1, float r1) {
    const Point a = g.at(u0, v0);
    const Point b = g.at(u1, v1);
    return f.limb(a.x, a.y, r0, b.x, b.y, r1);
}

// Only the centre goes through the grip, since a circle looks the same at every turn.
Sdf dot(const Figure& f, const Grip& g, float u, float v, float r) {
    const Point p = g.at(u, v);
    return f.circle(p.x, p.y, r);
}

// Halo, body and highlight all scale from r: a radius of 3 gives a halo of 8.4 and a white spot of
// 1.2. The spot is moved up and left in canvas axes, after the grip is applied, so the light seems
// to come from the same side however the item is turned.
void glow_dot(Figure& f, const Grip& g, float u, float v, float r, const Color& c) {
    const Point p = g.at(u, v);
    f.shine(p.x, p.y, r * 2.8F, with_alpha(c, 0.6F));
    f.add(f.circle(p.x, p.y, r), c, Finish::glow);
    f.mark(f.circle(p.x - r * 0.3F, p.y - r * 0.3F, r * 0.4F), rgb(0xffffff));
}

// The rim is added first and the face marked on it, so the face has to be the smaller shape for a
// metal border to remain. The centre and r place only the emblem or the mirror's streak; they
// don't affect the outline.
void shield_face(Figure& f, const Sdf& rim, const Sdf& face, const Materials& m, const Sitter& s, Point centre, float r,
                 bool mirror) {
    f.add(rim, m.steel, Finish::metal);
    // A mirrored face takes a pale glow colour and one slanting streak, then returns before the
    // cloth and emblem are painted.
    if (mirror) {
        f.mark(face, lighter(m.glow, 0.55F), Finish::glossy);
        f.mark(f.capsule(centre.x - r * 0.5F, centre.y - r * 0.1F, centre.x - r * 0.1F, centre.y - r * 0.5F, r * 0.12F),
               rgb(0xffffff, 0.85F));
        return;
    }
    f.mark(face, m.cloth, Finish::matte);
    // The colour's emblem: a sun for dawn, a cross for the church's grey, a star or a fang elsewhere.
    const Color emblem = m.trim;
    // The colour is matched by exact text, and any name other than the three tested falls through
    // to the cross.
    if (s.colour == "yellow") {
        f.mark(f.poly(star_polygon(centre, r * 0.55F, r * 0.25F, 8, 0.0F)), emblem);
    } else if (s.colour == "purple") {
        // A crescent made from two discs: the second is painted in the face's own cloth colour and
        // hides part of the first. Its far edge lies about 0.5 r from the centre, beyond the first
        // disc's 0.38 r, so the crescent opens at the upper right. If the face colour changes, the
        // second disc must change with it.
        f.mark(f.circle(centre.x, centre.y, r * 0.38F), emblem);
        f.mark(f.circle(centre.x + r * 0.16F, centre.y - r * 0.08F, r * 0.32F), m.cloth);
    } else if (s.colour == "red") {
        // A triangle with its point down, the fang.
        f.mark(f.poly({{centre.x - r * 0.45F, centre.y - r * 0.35F},
                       {centre.x + r * 0.45F, centre.y - r * 0.35F},
                       {centre.x, centre.y + r * 0.55F}}),
               emblem);
    } else {
        // The crossbar sits 0.12 r above the middle of the upright, which leaves the lower arm
        // longer.
        f.mark(f.box(centre.x, centre.y, r * 0.22F, r * 1.0F, 0.2F), emblem);
        f.mark(f.box(centre.x, centre.y - r * 0.12F, r * 0.75F, r * 0.22F, 0.2F), emblem);
    }
}

}  // namespace

// The point (x, y) is the foot of the flame and h its height, so callers place the foot on the
// thing that burns. No turn is taken, which keeps flames upright on a tilted torch or spear. For h
// = 10 the half-width is 4.2, the tip stands 10 above the foot and 0.63 to the right, and the
// inner flame reaches 7.2. The slight lean of the tip keeps the shape from being symmetrical.
void draw_flame(Figure& f, float x, float y, float h, const Color& outer, const Color& inner) {
    const float w = h * 0.42F;
    f.add(united(f.circle(x, y - w * 0.9F, w), f.poly({{x - w, y - w}, {x + w * 0.15F, y - h}, {x + w, y - w}})), outer,
          Finish::glow);
    f.mark(
        united(f.circle(x, y - w * 0.75F, w * 0.55F),
               f.poly({{x - w * 0.55F, y - w * 0.8F}, {x + w * 0.1F, y - h * 0.72F}, {x + w * 0.55F, y - w * 0.8F}})),
        inner);
}

// Each case paints its item and returns. Order inside a case runs roughly from the parts behind to
// the parts in front. The dice are used by the plain shield alone, so a new draw in another case
// would shift the random values that follow for any caller sharing the same Dice.
void draw_gear(Figure& f, Gear gear, Point hand, float turn, const Materials& m, const Sitter& s, Dice& d) {
    const Grip g{hand, turn};
    const bool fiery = s.has(Motif::fire);
    switch (gear) {
        // Worn on the head, so nothing is painted at the hand. These kinds are handled by
        // draw_headgear, which is given the head's centre and radius.
        case Gear::none:
        case Gear::crown:
        case Gear::thorn_crown:
        case Gear::halo:
            return;
        case Gear::sword:
        case Gear::greatsword: {
            // Length up to where the point begins; the tip lies 3 further on, at 25 for a sword
            // and 33 for a greatsword.
            const float len = gear == Gear::greatsword ? 30.0F : 22.0F;
            const float w = gear == Gear::greatsword ? 2.3F : 1.7F;
            const bool holy = s.has(Motif::holy);
            // The blade narrows to 80% of its width at len and then closes to a point. For a
            // greatsword the half-width goes from 2.3 to 1.84 before the tip. A holy sitter's
            // blade swaps steel for a lightened glow colour with the glow finish.
            f.add(f.poly(placed(g, {{-w, 3.0F}, {w, 3.0F}, {w * 0.8F, len}, {0.0F, len + 3.0F}, {-w * 0.8F, len}})),
                  holy ? lighter(m.glow, 0.4F) : m.steel, holy ? Finish::glow : Finish::metal);
            if (fiery) {
                const Point tip = g.at(0.0F, len * 0.8F);
                f.shine(tip.x, tip.y, 8.0F, rgb(0xff8020, 0.55F));
            }
            // The guard has radius 1 around v = 2.6, so it spans 1.6 to 3.6 and covers the blade's
            // flat base at 3. It therefore has to be added after the blade.
            f.add(cone(f, g, -4.2F, 2.6F, 1.0F, 4.2F, 2.6F, 1.0F), m.gold, Finish::metal);
            f.add(stick(f, g, -1.5F, 2.0F, 1.1F), m.leather);
            f.add(dot(f, g, 0.0F, -2.4F, 1.4F), m.gold, Finish::metal);
            return;
        }
        case Gear::axe: {
            f.add(stick(f, g, -4.0F, 21.0F, 1.1F), m.wood);
            // The broad cutting edge lies on the positive u side, towards the figure's front, and
            // the smaller piece added next balances it at the back.
            f.add(f.poly(placed(g, {{0.5F, 12.0F}, {6.5F, 9.5F}, {8.0F, 16.0F}, {6.5F, 22.5F}, {0.5F, 20.0F}})),
                  m.steel, Finish::metal);
            f.add(f.poly(placed(g, {{-0.5F, 14.0F}, {-3.5F, 13.0F}, {-3.5F, 19.0F}, {-0.5F, 18.0F}})), m.steel,
                  Finish::metal);
            return;
        }
        case Gear::hammer: {
            f.add(stick(f, g, -4.0F, 18.0F, 1.1F), m.wood);
            const Point head = g.at(0.0F, 19.0F);
            // Only the centre of the box has been through the grip, so the turn must be passed as
            // well or the head would stay level on a tilted handle. Polygons from placed don't
            // need this, because each corner is already rotated.
            f.add(f.box(head.x, head.y, 11.0F, 6.0F, 1.2F, turn), m.steel, Finish::metal);
            f.mark(f.box(head.x, head.y, 2.0F, 6.0F, 0.5F, turn), m.gold);
            return;
        }
        case Gear::club: {
            f.add(cone(f, g, 0.0F, -3.0F, 1.6F, 0.0F, 21.0F, 4.2F), m.wood);
            // Four studs alternate sides while climbing the club: (2, 10), (-2.5, 13.5), (3, 17)
            // and (-3.5, 20.5) in u and v. The growing offset follows the widening wood and stays
            // inside its edge, which is about 3 at the first stud and 4.1 at the last.
            for (int i = 0; i < 4; ++i) {
                const float v = 10.0F + static_cast<float>(i) * 3.5F;
                const float u = (i % 2 == 0 ? 1.0F : -1.0F) * (2.0F + static_cast<float>(i) * 0.5F);
                f.mark(dot(f, g, u, v, 0.9F), m.steel, Finish::metal);
            }
            return;
        }
        case Gear::spear:
        case Gear::trident: {
            // The shaft runs 16 behind the hand, so the weapon is held partway along. Its front
            // end at 27 lies inside the spearhead, which starts at 25, and leaves no gap at the
            // joint.
            f.add(stick(f, g, -16.0F, 27.0F, 0.95F), m.wood);
            if (gear == Gear::spear) {
                f.add(f.poly(placed(g, {{0.0F, 25.0F}, {2.6F, 29.0F}, {0.0F, 36.0F}, {-2.6F, 29.0F}})), m.steel,
                      Finish::metal);
            } else {
                f.add(cone(f, g, -4.5F, 26.5F, 0.9F, 4.5F, 26.5F, 0.9F), m.gold, Finish::metal);
                // Three prongs rise from the crossbar, one at each end and one in the middle, and
                // thin from 0.9 to 0.3 to look sharp.
                for (const float u : {-4.5F, 0.0F, 4.5F}) {
                    f.add(cone(f, g, u, 26.0F, 0.9F, u, 33.5F, 0.3F), m.gold, Finish::metal);
                }
            }
            if (fiery) {
                const Point tip = g.at(0.0F, 31.0F);
                // The foot is lowered by 2 from v = 31, so at turn 0 the flame runs from 29 to 36
                // above the hand and ends level with the spear's point.
                draw_flame(f, tip.x, tip.y + 2.0F, 7.0F, rgb(0xff8a20), rgb(0xfff0a0));
            }
            return;
        }
        case Gear::lance: {
            f.add(cone(f, g, 0.0F, -6.0F, 1.2F, 0.0F, 6.0F, 1.4F), m.wood);
            // The steel cone starts at 5, just before the wooden grip ends at 6, so the two
            // overlap. The gold hand guard goes on last and covers the wide end.
            f.add(cone(f, g, 0.0F, 5.0F, 3.4F, 0.0F, 34.0F, 0.5F), m.steel, Finish::metal);
            f.add(f.poly(placed(g, {{-4.5F, 4.5F}, {4.5F, 4.5F}, {3.0F, 7.0F}, {-3.0F, 7.0F}})), m.gold, Finish::metal);
            return;
        }
        case Gear::bow: {
            // The limb is listed from one end to the other and bulges towards the front, reaching
            // u = 4 at the hand.
            const std::vector<Point> limb = {g.at(-1.0F, -14.0F), g.at(2.5F, -9.0F), g.at(4.0F, 0.0F), g.at(2.5F, 9.0F),
                                             g.at(-1.0F, 14.0F)};
            // The string joins the limb's first and last points, so it follows if the limb is
            // reshaped. It is painted before the wood, which then covers its ends.
            f.mark(f.capsule(limb.front().x, limb.front().y, limb.back().x, limb.back().y, 0.35F), rgb(0xf0e8d8));
            f.add(f.chain(limb, 0.9F, 0.9F), m.wood);
            // The arrow, nocked and pointing forward.
            const Point a = g.at(-5.0F, 0.0F);
            // The arrow lies along u, at right angles to the bow. The same point is used again for
            // the fire glow near the head.
            const Point b = g.at(11.0F, 0.0F);
            f.mark(f.capsule(a.x, a.y, b.x, b.y, 0.45F), m.wood);
            f.mark(f.poly(placed(g, {{11.0F, -1.6F}, {14.5F, 0.0F}, {11.0F, 1.6F}})), fiery ? rgb(0xffa030) : m.steel);
            if (fiery) {
                f.shine(b.x + 2.0F, b.y, 5.0F, rgb(0xff8020, 0.6F));
            }
            f.mark(f.poly(placed(g, {{-5.5F, -1.6F}, {-2.5F, 0.0F}, {-5.5F, 1.6F}})), m.cloth);
            return;
        }
        case Gear::sling: {
            // The strap leaves the hand, bends round and ends near the stone, which is added
            // afterwards and covers the loose end.
            const std::vector<Point> strap = {g.at(0.0F, 0.0F), g.at(3.0F, 6.0F), g.at(0.0F, 11.0F), g.at(-4.0F, 8.0F)};
            f.mark(f.chain(strap, 0.5F, 0.5F), m.leather);
            f.add(dot(f, g, -4.0F, 8.5F, 2.2F), m.stone);
            return;
        }
        case Gear::gun: {
            f.add(f.poly(placed(g, {{-1.6F, -6.0F}, {1.4F, -7.0F}, {1.6F, 1.0F}, {-1.6F, 1.0F}})), m.wood);
            f.add(stick(f, g, 0.0F, 20.0F, 1.0F), darker(m.steel, 0.35F), Finish::metal);
            f.add(f.poly(placed(g, {{1.0F, 2.0F}, {2.6F, 2.0F}, {2.6F, 4.0F}})), m.gold, Finish::metal);
            // The flash and smoke need both the fire motif and the gun listed among the sitter's
            // own gear; fire alone isn't enough when a gun is drawn. The puffs use canvas offsets,
            // so the smoke rises to the right at any turn.
            if (s.has(Gear::gun) && fiery) {
                const Point muzzle = g.at(0.0F, 22.0F);
                f.shine(muzzle.x, muzzle.y, 7.0F, rgb(0xffc040, 0.8F));
                f.add(f.circle(muzzle.x + 1.0F, muzzle.y - 2.0F, 3.2F), rgb(0x9a9090));
                f.add(f.circle(muzzle.x + 3.5F, muzzle.y - 4.0F, 2.4F), rgb(0xb0a8a8));
            }
            return;
        }
        case Gear::staff: {
            f.add(stick(f, g, -20.0F, 22.0F, 1.0F), m.wood);
            // The forked top runs from v = 21 to 27 and is added before the orb at 26, so the orb
            // seems to sit in it.
            f.add(f.poly(placed(g, {{-2.8F, 21.0F}, {0.0F, 23.0F}, {2.8F, 21.0F}, {2.0F, 27.0F}, {-2.0F, 27.0F}})),
                  m.wood);
            glow_dot(f, g, 0.0F, 26.0F, 3.0F, m.glow);
            return;
        }
        case Gear::wand: {
            f.add(stick(f, g, -1.0F, 9.0F, 0.6F), m.wood);
            const Point tip = g.at(0.0F, 10.5F);
            f.shine(tip.x, tip.y, 6.0F, with_alpha(m.glow, 0.7F));
            // The star's corners are computed around a canvas point instead of going through
            // placed, so the rotation has to be given as an angle. Here it passes through the
            // figure's frame first.
            f.add(f.poly(star_polygon(tip, 3.0F, 1.3F, 5, f.frame().turn(turn))), lighter(m.glow, 0.5F), Finish::glow);
            return;
        }
        case Gear::scythe: {
            f.add(stick(f, g, -18.0F, 24.0F, 1.0F), m.wood);
            // The blade sweeps to negative u, behind the figure, and droops from the top of the
            // shaft to a tip at (-19, 15). The first three corners after the root form one edge
            // and the last two return along the other.
            f.add(f.poly(placed(g, {{0.0F, 21.0F},
                                    {-6.0F, 23.5F},
                                    {-14.0F, 21.0F},
                                    {-19.0F, 15.0F},
                                    {-10.0F, 19.0F},
                                    {-1.0F, 24.5F}})),
                  m.steel, Finish::metal);
            return;
        }
        case Gear::shovel: {
            f.add(stick(f, g, -4.0F, 17.0F, 0.9F), m.wood);
            const Point b = g.at(0.0F, 21.0F);
            // The square blade and its rounded end are united into one shape before being added,
            // so no edge shows between them.
            f.add(united(f.box(b.x, b.y, 6.0F, 7.0F, 1.0F, turn), dot(f, g, 0.0F, 24.5F, 3.0F)), m.steel,
                  Finish::metal);
            return;
        }
        case Gear::dagger: {
            f.add(f.poly(placed(g, {{-1.1F, 2.0F}, {1.1F, 2.0F}, {0.0F, 10.0F}})), m.steel, Finish::metal);
            f.add(cone(f, g, -2.4F, 1.8F, 0.7F, 2.4F, 1.8F, 0.7F), m.gold, Finish::metal);
            f.add(stick(f, g, -1.0F, 1.4F, 0.8F), m.leather);
            return;
        }
        case Gear::whip: {
            f.add(stick(f, g, -1.0F, 4.0F, 0.9F), m.leather);
            // The lash begins at v = 4, where the handle stops, and thins from 0.8 to 0.3 along
            // the chain.
            const std::vector<Point> lash = {g.at(0.0F, 4.0F), g.at(4.0F, 10.0F), g.at(10.0F, 10.0F), g.at(14.0F, 5.0F),
                                             g.at(17.0F, 6.5F)};
            f.add(f.chain(lash, 0.8F, 0.3F), darker(m.leather, 0.2F));
            return;
        }
        case Gear::fists: {
            f.add(dot(f, g, 0.5F, 0.5F, 3.6F), mix(m.cloth, rgb(0xc03020), 0.5F));
            f.mark(dot(f, g, 1.5F, -0.5F, 1.2F), rgb(0xffffff, 0.35F));
            return;
        }
        case Gear::fireball: {
            const Point p = g.at(1.0F, 5.0F);
            f.shine(p.x, p.y, 10.0F, rgb(0xff7010, 0.7F));
            // The flame's foot is 4 below the centre of the glow and its height is 11, so the
            // flame reaches from 4 below to 7 above that centre.
            draw_flame(f, p.x, p.y + 4.0F, 11.0F, rgb(0xff7a18), rgb(0xfff2a0));
            return;
        }
        case Gear::bomb: {
            // The grip places only this centre. Fuse and spark are offset in canvas axes, so the
            // fuse points up and right at every turn.
            const Point p = g.at(1.0F, 4.0F);
            f.add(f.circle(p.x, p.y, 4.2F), rgb(0x2a2830), Finish::glossy);
            // The fuse starts about 4.09 from the centre, just inside the body's radius of 4.2, so
            // it meets the shell without a gap.
            f.add(f.capsule(p.x + 1.5F, p.y - 3.8F, p.x + 3.0F, p.y - 6.0F, 0.7F), m.leather);
            f.shine(p.x + 3.2F, p.y - 6.5F, 3.5F, rgb(0xffd040, 0.9F));
            f.mark(f.poly(star_polygon({p.x + 3.2F, p.y - 6.5F}, 2.2F, 0.8F, 4, 0.3F)), rgb(0xfff6c0));
            return;
        }
        case Gear::rocket: {
            f.add(stick(f, g, -3.0F, 10.0F, 0.5F), m.wood);
            // The tube sits beside the stick at u = 1.5, and the cap and the spark use the same
            // offset. Moving the tube means moving all three.
            f.add(cone(f, g, 1.5F, 6.0F, 1.8F, 1.5F, 14.0F, 1.6F), m.cloth);
            f.add(f.poly(placed(g, {{-0.3F, 14.0F}, {3.3F, 14.0F}, {1.5F, 17.5F}})), m.trim);
            const Point spark = g.at(1.5F, 5.0F);
            f.shine(spark.x, spark.y, 4.0F, rgb(0xffc040, 0.9F));
            return;
        }
        case Gear::torch: {
            f.add(cone(f, g, 0.0F, -3.0F, 0.9F, 0.0F, 8.0F, 1.5F), m.wood);
            const Point top = g.at(0.0F, 8.5F);
            f.shine(top.x, top.y - 3.0F, 9.0F, rgb(0xffa030, 0.55F));
            // The foot is 1 below the glow's anchor point, so the flame sinks into the torch head
            // instead of floating over it.
            draw_flame(f, top.x, top.y + 1.0F, 9.0F, rgb(0xff8a20), rgb(0xfff0a0));
            return;
        }
        case Gear::lantern: {
            // Hangs below the hand.
            f.mark(f.capsule(hand.x, hand.y, hand.x, hand.y + 3.0F, 0.4F), m.steel);
            // Measured from the hand and not through the grip, so the lantern hangs straight down
            // whatever the turn.
            const Point c{hand.x, hand.y + 7.0F};
            f.shine(c.x, c.y, 9.0F, rgb(0xffd060, 0.6F));
            f.add(f.box(c.x, c.y, 5.5F, 7.0F, 1.2F), darker(m.steel, 0.2F), Finish::metal);
            f.mark(f.box(c.x, c.y + 0.3F, 3.6F, 4.8F, 0.8F), rgb(0xffe070), Finish::glow);
            f.add(f.poly({{c.x - 3.4F, c.y - 3.4F}, {c.x, c.y - 5.4F}, {c.x + 3.4F, c.y - 3.4F}}), m.gold,
                  Finish::metal);
            return;
        }
        case Gear::candle: {
            const Point base = g.at(0.0F, 1.0F);
            f.add(f.box(base.x, base.y - 3.0F, 2.6F, 6.0F, 0.8F, turn), rgb(0xf4ecd8));
            f.shine(base.x, base.y - 8.0F, 6.0F, rgb(0xffd060, 0.7F));
            // The flame starts 6 above the base, which is the full height of the wax when the
            // candle is upright.
            draw_flame(f, base.x, base.y - 6.0F, 4.5F, rgb(0xffa030), rgb(0xfff6c0));
            return;
        }
        case Gear::bell: {
            f.add(stick(f, g, 0.0F, 3.0F, 0.8F), m.wood);
            // The corners have negative v, so the bell opens below the hand at turn 0. The clapper
            // is centred at -8.6, a little past the rim at -8, so that it shows.
            f.add(f.poly(placed(
                      g, {{-1.5F, 0.0F}, {1.5F, 0.0F}, {4.0F, -7.0F}, {5.0F, -8.0F}, {-5.0F, -8.0F}, {-4.0F, -7.0F}})),
                  m.gold, Finish::metal);
            f.mark(dot(f, g, 0.0F, -8.6F, 1.1F), darker(m.gold, 0.4F));
            return;
        }
        case Gear::horn: {
            f.add(cone(f, g, 0.0F, 0.0F, 0.8F, 0.0F, 12.0F, 1.6F), m.gold, Finish::metal);
            // The flare begins at 11, inside the tube that ends at 12, and widens from a
            // half-width of 1.6 to 4.5.
            f.add(f.poly(placed(g, {{-1.6F, 11.0F}, {1.6F, 11.0F}, {4.5F, 17.0F}, {-4.5F, 17.0F}})), m.gold,
                  Finish::metal);
            f.mark(f.poly(placed(g, {{-1.2F, 6.0F}, {1.2F, 6.0F}, {3.5F, 3.0F}, {3.5F, 9.0F}})), m.cloth);
            return;
        }
        case Gear::banner: {
            f.add(stick(f, g, -16.0F, 32.0F, 0.9F), m.wood);
            // The middle corner at u = 11 lies inside its neighbours at 13 and cuts the notch of a
            // swallowtail. The cloth starts at 0.6, within the pole's radius of 0.9, so no gap
            // appears along the pole.
            f.add(f.poly(placed(g, {{0.6F, 31.0F}, {13.0F, 30.0F}, {11.0F, 25.5F}, {13.0F, 21.0F}, {0.6F, 20.0F}})),
                  m.cloth);
            const Point c = g.at(6.0F, 25.5F);
            f.mark(f.poly(star_polygon(c, 2.6F, 1.1F, 5, 0.0F)), m.trim);
            f.add(dot(f, g, 0.0F, 33.0F, 1.3F), m.gold, Finish::metal);
            return;
        }
        case Gear::lute: {
            const Point body = g.at(0.0F, 2.0F);
            f.add(stick(f, g, 2.0F, 15.0F, 0.9F), m.wood);
            // The body is added after the neck, which starts at the body's own centre, so the
            // joint is hidden.
            f.add(f.ellipse(body.x, body.y, 4.2F, 5.0F, turn), lighter(m.wood, 0.15F));
            f.mark(f.circle(body.x, body.y - 0.5F, 1.2F), darker(m.wood, 0.5F));
            return;
        }
        case Gear::book: {
            const Point c = g.at(0.0F, 2.5F);
            f.add(f.box(c.x, c.y, 8.0F, 9.5F, 1.0F, turn), m.cloth2);
            // The panel is smaller than the cover and shifted 0.5 to the right, leaving a wider
            // strip on the left like a spine.
            f.mark(f.box(c.x + 0.5F, c.y, 6.4F, 8.2F, 0.6F, turn), mix(m.cloth2, m.trim, 0.35F));
            f.mark(f.poly(star_polygon(c, 1.8F, 0.8F, 4, 0.0F)), m.gold);
            return;
        }
        case Gear::scroll: {
            const Point c = g.at(0.0F, 3.0F);
            f.add(f.box(c.x, c.y + 1.5F, 6.0F, 6.0F, 0.5F, turn), m.bone);
            f.add(f.capsule(c.x - 3.6F, c.y - 1.5F, c.x + 3.6F, c.y - 1.5F, 1.3F), lighter(m.bone, 0.1F));
            f.mark(f.capsule(c.x - 2.0F, c.y + 1.0F, c.x + 2.0F, c.y + 1.0F, 0.35F), m.ink);
            f.mark(f.capsule(c.x - 2.0F, c.y + 3.0F, c.x + 1.0F, c.y + 3.0F, 0.35F), m.ink);
            return;
        }
        case Gear::quill: {
            f.add(f.poly(placed(g, {{0.0F, -1.0F}, {2.2F, 7.0F}, {0.0F, 12.0F}, {-1.0F, 6.0F}})), rgb(0xf4f0e8));
            return;
        }
        case Gear::flask: {
            const Point c = g.at(0.0F, 3.5F);
            f.add(f.box(c.x, c.y - 4.0F, 2.0F, 3.0F, 0.5F, turn), m.bone);
            f.shine(c.x, c.y, 7.0F, with_alpha(m.glow, 0.5F));
            // The round body is added after the neck and covers its lower end.
            f.add(f.circle(c.x, c.y + 0.5F, 3.6F), mix(m.glow, rgb(0xffffff), 0.2F), Finish::glossy);
            return;
        }
        case Gear::orb:
            glow_dot(f, g, 0.0F, 4.0F, 3.6F, m.glow);
            return;
        case Gear::gem: {
            const Point c = g.at(0.0F, 4.0F);
            f.shine(c.x, c.y, 7.0F, with_alpha(m.glow, 0.6F));
            f.add(f.poly(regular_polygon(c, 3.8F, 6, 0.0F)), m.glow, Finish::glossy);
            f.mark(f.poly({{c.x - 1.6F, c.y - 1.8F}, {c.x, c.y - 3.3F}, {c.x + 1.0F, c.y - 1.0F}}),
                   rgb(0xffffff, 0.8F));
            return;
        }
        case Gear::mirror: {
            f.add(stick(f, g, -1.0F, 4.0F, 0.8F), m.gold, Finish::metal);
            const Point c = g.at(0.0F, 8.0F);
            f.add(f.ellipse(c.x, c.y, 3.8F, 4.6F, turn), m.gold, Finish::metal);
            // The glass is 1 smaller than the frame in both directions, which leaves an even gold
            // rim.
            f.mark(f.ellipse(c.x, c.y, 2.8F, 3.6F, turn), lighter(m.glow, 0.6F), Finish::glossy);
            return;
        }
        case Gear::key: {
            f.add(stick(f, g, 0.0F, 14.0F, 0.9F), m.gold, Finish::metal);
            f.add(f.poly(placed(g, {{0.0F, 11.0F}, {3.5F, 11.0F}, {3.5F, 14.0F}, {0.0F, 14.0F}})), m.gold,
                  Finish::metal);
            const Point ring = g.at(0.0F, -1.5F);
            // Cutting the small circle out leaves a real hole, so whatever is behind the key shows
            // through its ring.
            f.add(cut(f.circle(ring.x, ring.y, 2.8F), f.circle(ring.x, ring.y, 1.3F)), m.gold, Finish::metal);
            return;
        }
        case Gear::coins: {
            const Point c = g.at(0.0F, -4.0F);
            // Pouch and gathered neck form one shape. The tie is then marked across the place
            // where the neck widens into the bag.
            f.add(united(f.circle(c.x, c.y, 4.4F),
                         f.poly({{c.x - 1.6F, c.y - 3.0F}, {c.x, c.y - 6.5F}, {c.x + 1.6F, c.y - 3.0F}})),
                  mix(m.leather, rgb(0xc8a060), 0.4F));
            f.mark(f.capsule(c.x - 1.8F, c.y - 3.4F, c.x + 1.8F, c.y - 3.4F, 0.5F), m.gold);
            f.add(f.circle(c.x + 3.8F, c.y + 3.0F, 1.6F), m.gold, Finish::metal);
            f.add(f.circle(c.x + 1.5F, c.y + 3.8F, 1.6F), m.gold, Finish::metal);
            return;
        }
        case Gear::basket: {
            const Point c = g.at(0.0F, -4.0F);
            // The handle is a full ring whose lower part is covered by the basket's body, so the
            // body must come after it. The contents go on last and rest along the upper edge.
            f.add(cut(f.circle(c.x, c.y - 1.0F, 4.6F), f.circle(c.x, c.y - 1.0F, 3.6F)), m.wood);
            f.add(f.poly({{c.x - 5.0F, c.y}, {c.x + 5.0F, c.y}, {c.x + 4.0F, c.y + 5.0F}, {c.x - 4.0F, c.y + 5.0F}}),
                  lighter(m.wood, 0.2F));
            for (const float dx : {-2.5F, 0.0F, 2.5F}) {
                f.add(f.circle(c.x + dx, c.y - 0.6F, 1.4F), mix(m.wood, rgb(0x8a5020), 0.5F));
            }
            return;
        }
        case Gear::flower: {
            f.add(stick(f, g, -1.0F, 9.0F, 0.5F), rgb(0x3a8a30));
            const Point c = g.at(0.0F, 10.5F);
            for (int i = 0; i < 5; ++i) {
                // Petals are 72 degrees apart, starting straight up at i = 0. At 2.2 from the
                // centre, neighbours are about 2.6 apart and overlap with their radius of 1.6, and
                // the gold middle fills the gap of 0.6 that they leave.
                const float a = 2.0F * pi * static_cast<float>(i) / 5.0F;
                f.add(f.circle(c.x + 2.2F * std::sin(a), c.y - 2.2F * std::cos(a), 1.6F), lighter(m.glow, 0.3F));
            }
            f.mark(f.circle(c.x, c.y, 1.3F), m.gold);
            return;
        }
        case Gear::strings: {
            // A small puppet hangs from three strings.
            const Point p{hand.x + 2.0F, hand.y + 14.0F};
            for (const float dx : {-2.5F, 0.0F, 2.5F}) {
                // The strings start close together and spread out: the outer ones leave the bar 1
                // from the hand and end 2.5 from the puppet's middle. They are painted first, so
                // the bar and the head cover their ends.
                f.mark(f.capsule(hand.x + dx * 0.4F, hand.y, p.x + dx, p.y - 4.0F, 0.25F), rgb(0xf0f0f0, 0.85F));
            }
            f.add(f.capsule(hand.x - 3.0F, hand.y, hand.x + 3.0F, hand.y, 0.7F), m.wood);
            f.add(f.circle(p.x, p.y - 3.0F, 2.0F), m.bone);
            f.add(f.box(p.x, p.y + 1.5F, 3.4F, 4.5F, 0.8F), m.cloth2);
            f.add(f.capsule(p.x - 1.0F, p.y + 4.0F, p.x - 1.5F, p.y + 6.5F, 0.6F), m.bone);
            f.add(f.capsule(p.x + 1.0F, p.y + 4.0F, p.x + 1.5F, p.y + 6.5F, 0.6F), m.bone);
            return;
        }
        case Gear::dummy: {
            f.add(stick(f, g, -2.0F, 14.0F, 0.7F), m.wood);
            // One canvas point anchors the arms, body, head and eyes, so the doll stays upright
            // while its stick follows the turn.
            const Point c = g.at(0.0F, 12.0F);
            f.add(f.capsule(c.x - 4.5F, c.y, c.x + 4.5F, c.y, 0.9F), rgb(0xd8b860));
            f.add(f.box(c.x, c.y + 2.5F, 4.0F, 6.0F, 1.2F), rgb(0xd8b860));
            f.add(f.circle(c.x, c.y - 3.5F, 2.6F), rgb(0xe4c878));
            f.mark(f.capsule(c.x - 1.2F, c.y - 3.8F, c.x - 0.4F, c.y - 3.0F, 0.3F), m.ink);
            f.mark(f.capsule(c.x + 0.4F, c.y - 3.8F, c.x + 1.2F, c.y - 3.0F, 0.3F), m.ink);
            return;
        }
        case Gear::egg: {
            const Point c = g.at(0.0F, 3.0F);
            f.add(f.ellipse(c.x, c.y, 3.4F, 4.4F), mix(rgb(0xf4ead0), m.glow, 0.25F), Finish::glossy);
            f.mark(f.circle(c.x - 1.0F, c.y + 1.0F, 0.8F), darker(m.cloth, 0.2F));
            f.mark(f.circle(c.x + 1.2F, c.y - 1.2F, 0.6F), darker(m.cloth, 0.2F));
            return;
        }
        case Gear::crosier: {
            f.add(stick(f, g, -18.0F, 23.0F, 0.95F), m.gold, Finish::metal);
            // The hook starts exactly where the staff ends, at v = 23, then curls over towards the
            // front and back down.
            const std::vector<Point> hook = {g.at(0.0F, 23.0F), g.at(0.5F, 27.5F), g.at(3.5F, 29.5F), g.at(6.0F, 27.0F),
                                             g.at(5.0F, 24.5F)};
            f.add(f.chain(hook, 1.0F, 0.8F), m.gold, Finish::metal);
            return;
        }
        case Gear::sceptre: {
            f.add(stick(f, g, -2.0F, 12.0F, 0.9F), m.gold, Finish::metal);
            glow_dot(f, g, 0.0F, 13.5F, 2.2F, m.glow);
            return;
        }
        case Gear::censer: {
            const Point c{hand.x + 1.0F, hand.y + 9.0F};
            f.mark(f.capsule(hand.x, hand.y, c.x, c.y - 3.0F, 0.35F), m.gold);
            f.add(f.circle(c.x, c.y, 2.8F), m.gold, Finish::metal);
            for (int i = 0; i < 3; ++i) {
                const float k = static_cast<float>(i);
                // Each puff is further up and to the right, larger and fainter than the one
                // before: radii 1.6, 2.1 and 2.6 with opacities 0.55, 0.43 and 0.31.
                f.mark(f.circle(c.x + 2.5F + k * 1.5F, c.y - 3.0F - k * 3.0F, 1.6F + k * 0.5F),
                       rgb(0xe8e0f0, 0.55F - k * 0.12F));
            }
            return;
        }
        case Gear::shield:
        case Gear::tower_shield:
        case Gear::buckler: {
            // Shields are centred on the hand and ignore the turn. A sitter who also has the
            // mirror gets a mirrored face on the kite and tower shields, while the buckler returns
            // before this flag is used.
            const bool mirror = s.has(Gear::mirror);
            const Point c = hand;
            if (gear == Gear::buckler) {
                f.add(f.circle(c.x, c.y, 4.6F), m.steel, Finish::metal);
                f.mark(f.circle(c.x - 0.5F, c.y - 0.5F, 1.4F), m.gold, Finish::metal);
                return;
            }
            if (gear == Gear::tower_shield) {
                shield_face(f, f.box(c.x, c.y, 13.0F, 24.0F, 2.0F), f.box(c.x, c.y, 10.4F, 21.4F, 1.2F), m, s, c, 6.0F,
                            mirror);
                return;
            }
            // Small random variation in size, from 7 to 7.8. This is the one draw from the dice in
            // this function.
            const float r = 7.0F + d.range(0.0F, 0.8F);
            // Scales one outline about the hand, so that rim and face keep the same proportions.
            // With r = 7 the rim is 7 wide to each side and its point is 9.1 below the centre; at
            // 0.78 the face measures about 5.5 and 7.1.
            const auto kite = [&](float k) {
                return f.poly({{c.x - r * k, c.y - r * 0.85F * k},
                               {c.x + r * k, c.y - r * 0.85F * k},
                               {c.x + r * 0.95F * k, c.y + r * 0.2F * k},
                               {c.x, c.y + r * 1.3F * k},
                               {c.x - r * 0.95F * k, c.y + r * 0.2F * k}});
            };
            shield_face(f, kite(1.0F), kite(0.78F), m, s, {c.x, c.y - r * 0.05F}, r, mirror);
            return;
        }
    }
}

// The point h is the head's centre and r its radius. Every size is a fraction of r, so the
// headgear fits a head of any scale.
void draw_headgear(Figure& f, Gear gear, Point h, float r, const Materials& m) {
    switch (gear) {
        case Gear::crown: {
            const float top = h.y - r * 0.75F;
            const float w = r * 0.85F;
            // The outline starts at the lower left, crosses the spikes from left to right and ends
            // at the lower right; closing the polygon draws the flat bottom edge.
            std::vector<Point> pts{{h.x - w, top + r * 0.45F}, {h.x - w, top - r * 0.35F}};
            const int points = 5;
            // Nine points alternate between low and high, starting low. With r = 10 the half-width
            // is 8.5, so the first is a dip 6.8 left of centre and the second a peak 5.1 left of
            // it. This gives four tall inner peaks, and the corners at each side serve as shorter
            // ones.
            for (int i = 0; i < points * 2 - 1; ++i) {
                const float t = static_cast<float>(i + 1) / static_cast<float>(points * 2);
                pts.push_back({h.x - w + 2.0F * w * t, top - (i % 2 == 0 ? r * 0.1F : r * 0.55F)});
            }
            pts.push_back({h.x + w, top - r * 0.35F});
            pts.push_back({h.x + w, top + r * 0.45F});
            f.add(f.poly(pts), m.gold, Finish::metal);
            f.mark(f.circle(h.x, top + r * 0.05F, r * 0.16F), rgb(0xe02040), Finish::glossy);
            f.mark(f.circle(h.x - w * 0.6F, top + r * 0.08F, r * 0.11F), rgb(0x3060e0), Finish::glossy);
            f.mark(f.circle(h.x + w * 0.6F, top + r * 0.08F, r * 0.11F), rgb(0x3060e0), Finish::glossy);
            return;
        }
        case Gear::thorn_crown: {
            const float y = h.y - r * 0.55F;
            f.add(f.ellipse(h.x, y, r * 1.0F, r * 0.3F), rgb(0x5a7a30));
            for (int i = 0; i < 6; ++i) {
                // Six thorns step by 0.36 r from -0.9 r to 0.9 r, so they span the band evenly.
                // Changing the count means changing the step too.
                const float x = h.x - r * 0.9F + static_cast<float>(i) * r * 0.36F;
                f.add(
                    f.poly(
                        {{x - r * 0.1F, y - r * 0.1F}, {x + r * 0.05F, y - r * 0.55F}, {x + r * 0.16F, y - r * 0.1F}}),
                    rgb(0x6a8a38));
            }
            f.mark(f.circle(h.x + r * 0.4F, y, r * 0.14F), rgb(0xff5070));
            return;
        }
        case Gear::halo: {
            const float y = h.y - r * 1.45F;
            f.shine(h.x, y, r * 1.6F, rgb(0xfff0a0, 0.5F));
            // The ring is 0.25 r thick at the sides and 0.16 r at top and bottom, which makes it
            // look tilted. Its lower edge is 1.13 r above the head's centre, just clear of a head
            // of radius r.
            f.mark(cut(f.ellipse(h.x, y, r * 0.95F, r * 0.32F), f.ellipse(h.x, y, r * 0.7F, r * 0.16F)), rgb(0xfff4b0),
                   Finish::glow);
            return;
        }
        // Held items are ignored here, so any Gear value can be passed.
        default:
            return;
    }
}

}  // namespace assetgen::art
