/*
 * Paints one humanoid figure as a stack of distance-field shapes, laid down from back to front so
 * that later shapes lie over earlier ones. draw_body is the way in: it adjusts the palette, fixes
 * the proportions, then lays down back items, off arm, legs, torso, head, shield, weapon, main arm
 * and loose effects in that order. The helpers share one Figure to draw on, one set of Proportions
 * for placing parts and one Dice. Since the Dice is passed along, adding, removing or moving a
 * roll changes what later parts receive. The head position and radius go back to the caller in
 * Drawn.
 */
#include "tools/assetgen/humanoid_body.hpp"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/sdf_shapes.hpp"

namespace assetgen::art {

namespace {

// Where the body's joints are, in figure coordinates (feet at y 0, facing +x).
struct Proportions {
    // These defaults are the person build. Heights are negative because y grows downward and the
    // ground is 0; the head and shoulder values are measured from the body's centre line, so
    // shoulder_w and waist_w are half-widths.
    Point head{0.6F, -38.5F};
    float head_r = 7.6F;
    float shoulder_y = -31.0F;
    float shoulder_w = 8.0F;
    float waist_y = -17.0F;
    float waist_w = 6.2F;
    float hip_y = -15.0F;
    float leg_r = 2.7F;
    float arm_r = 2.5F;
    float hand_r = 2.3F;
    float stance = 4.0F;
};

// Starts from the person defaults, lets the build replace some of them, then applies bulk, a
// stance roll and the hunch in that order. Because the adjustments come last, they act on every
// build alike, including the ones that replace few values.
Proportions proportions(const Body& b, Dice& d) {
    Proportions p;
    switch (b.build) {
        case Build::person:
            break;
        case Build::small:
            p.head = {1.2F, -28.5F};
            p.head_r = 9.6F;
            p.shoulder_y = -19.5F;
            p.shoulder_w = 6.0F;
            p.waist_y = -9.0F;
            p.waist_w = 5.4F;
            p.hip_y = -8.0F;
            p.leg_r = 2.5F;
            p.arm_r = 2.2F;
            p.hand_r = 2.1F;
            p.stance = 4.5F;
            break;
        case Build::hulking:
            p.head = {3.5F, -43.0F};
            p.head_r = 6.6F;
            p.shoulder_y = -37.0F;
            p.shoulder_w = 14.0F;
            p.waist_y = -16.0F;
            p.waist_w = 9.5F;
            p.hip_y = -13.0F;
            p.leg_r = 4.6F;
            p.arm_r = 4.6F;
            p.hand_r = 4.6F;
            p.stance = 7.0F;
            break;
        case Build::slender:
            // Slender narrows the trunk and limbs but keeps the person's heights, head position
            // and stance, so it stands as tall as a person.
            p.head_r = 7.8F;
            p.shoulder_w = 6.6F;
            p.waist_w = 4.8F;
            p.leg_r = 2.1F;
            p.arm_r = 2.0F;
            p.hand_r = 1.9F;
            break;
        case Build::gaunt:
            // Gaunt stoops through the head alone: it goes from 0.6 to 3.0 forward and from -38.5
            // to -36.5 in height, while the shoulders stay at -31.
            p.head = {3.0F, -36.5F};
            p.shoulder_w = 7.0F;
            p.waist_w = 4.6F;
            p.leg_r = 1.9F;
            p.arm_r = 1.8F;
            p.hand_r = 2.1F;
            break;
    }
    // Bulk widens the trunk in full but the limbs by its square root, so heavy figures don't get
    // balloon limbs. With bulk 1.44 a person's shoulder half-width goes from 8 to 11.52 (times
    // 1.44) and the leg radius from 2.7 to 3.24 (times 1.2). Head and hand radii are left alone.
    // Bulk must not be negative, or the square root gives NaN.
    const float bulk = b.look.bulk;
    p.shoulder_w *= bulk;
    p.waist_w *= bulk;
    p.leg_r *= std::sqrt(bulk);
    p.arm_r *= std::sqrt(bulk);
    // One roll is taken here whatever the build, before any other part of the figure rolls. A
    // person's feet end up between 3.0 and 5.5 from the centre line.
    p.stance += d.range(-1.0F, 1.5F);
    // The waist and hips keep their height, so a hunch also shortens the trunk: a person's
    // shoulder-to-waist distance drops from 14 to 12. The head sinks one unit more than the
    // shoulders and so sits deeper between them.
    if (b.look.hunched) {
        p.head.x += 3.0F;
        p.head.y += 3.0F;
        p.shoulder_y += 2.0F;
    }
    return p;
}

// A polygon with its corners rounded by r (the outline grows by r; the points are pulled in).
Sdf rounded(const Figure& f, const std::vector<Point>& pts, float r) {
    // The centre is the plain average of the corners, not the centre of area. Adding a corner
    // along a straight edge therefore shifts it, and with it the direction in which the other
    // corners are pulled.
    Point c{0.0F, 0.0F};
    for (const Point& p : pts) {
        c.x += p.x / static_cast<float>(pts.size());
        c.y += p.y / static_cast<float>(pts.size());
    }
    std::vector<Point> in;
    for (const Point& p : pts) {
        const float dx = p.x - c.x;
        const float dy = p.y - c.y;
        // The floor on the length keeps a corner that lies exactly on the centre from dividing by
        // zero; its dx and dy are zero, so it stays where it is.
        const float l = std::max(std::sqrt(dx * dx + dy * dy), 1e-3F);
        // Moves the corner r toward the centre. With the centre at 0,0 a corner at 3,4 has length
        // 5, so r = 1 puts it at 2.4,3.2. Keep r below the distance of the nearest corner, or that
        // corner crosses to the far side and the polygon folds over.
        in.push_back({p.x - dx / l * r, p.y - dy / l * r});
    }
    // The points are in figure units while growing works on frame distances, hence the conversion
    // of r. Corners land back on their old distance from the centre, but sides bulge a little: a
    // square reaching 10 with r = 1.4 is pulled in to 9.01 and grown to 10.41.
    return grown(f.poly(in), f.frame().len(r));
}

// The pose of one arm: where the hand ends, how the held thing is turned, and how far the elbow
// leaves the straight line. main_hold and off_hold fill it in, arm uses the hand and bend, and
// draw_gear gets the hand and turn.
struct Hold {
    Point hand;
    // Radians from upright, positive leaning toward +x, the way the figure faces. So 0 points
    // straight up and pi / 2 points level ahead; the skull on a staff is placed by the same
    // convention.
    float turn = 0.0F;
    float bend = 1.0F;  // the elbow's push outward and down
};

// Long-shafted things carried close to vertical. The lance is left out because main_hold levels it
// at a turn of 1.15 instead.
bool upright(Gear g) {
    return g == Gear::spear || g == Gear::trident || g == Gear::staff || g == Gear::crosier || g == Gear::banner ||
           g == Gear::scythe;
}

// Things short or heavy enough to be brandished. main_hold gives them one of three poses, and
// off_hold uses the same list to lean a second weapon backward, so an addition here affects both
// hands.
bool swung(Gear g) {
    return g == Gear::sword || g == Gear::greatsword || g == Gear::axe || g == Gear::hammer || g == Gear::club ||
           g == Gear::dagger || g == Gear::torch || g == Gear::sceptre || g == Gear::wand || g == Gear::shovel;
}

// Picks the pose by the first matching test. Upright gear takes one roll and swung gear takes two,
// a pose and a small change of angle; the rest take none. Gear::none matches no test and gets the
// open-hand pose at the end.
Hold main_hold(Gear g, const Proportions& p, bool hulking, Dice& d) {
    // How far the hand sits in front of the centre line, with bulk already in the shoulder width.
    // A person of bulk 1 has a reach of 12, which puts a spear hand at x 13.5 and y -22.
    const float reach = p.shoulder_w + (hulking ? 6.0F : 4.0F);
    const float sy = p.shoulder_y;
    if (upright(g)) {
        return {{reach + 1.5F, sy + 9.0F}, d.range(0.02F, 0.16F), 1.0F};
    }
    if (g == Gear::lance) {
        return {{reach + 1.0F, sy + 8.0F}, 1.15F, 1.0F};
    }
    if (g == Gear::bow) {
        return {{reach + 5.5F, sy + 4.0F}, 0.0F, 0.3F};
    }
    if (g == Gear::gun) {
        // About 1.49 radians, slightly short of level, so the barrel points ahead and a touch
        // upward.
        return {{reach + 2.0F, sy + 7.0F}, pi / 2.0F - 0.08F, 0.6F};
    }
    if (g == Gear::sling) {
        // The hand goes above the shoulder, and the negative bend puts the elbow on the opposite
        // side of the arm from the one a positive bend gives.
        return {{reach - 1.0F, sy - 9.0F}, -0.5F, -0.6F};
    }
    if (g == Gear::horn) {
        // The horn is placed from the head rather than the shoulder, so it stays at the mouth when
        // a build or a hunch moves the head. For a person the hand lands at 9.2,-35.5.
        return {{p.head.x + p.head_r + 1.0F, p.head.y + 3.0F}, 1.35F, 0.4F};
    }
    if (g == Gear::lute) {
        // Using a fraction of the shoulder width, without the reach, brings the hand back across
        // the chest: x is 2.4 for shoulders of 8.
        return {{p.shoulder_w * 0.3F, sy + 11.0F}, 0.95F, 0.8F};
    }
    if (g == Gear::whip) {
        return {{reach + 2.0F, sy + 5.0F}, 0.6F, 0.5F};
    }
    if (swung(g)) {
        switch (d.pick(3)) {
            case 0:  // raised over the head
                return {{reach - 2.0F, sy - 7.0F}, -0.25F + d.range(-0.15F, 0.15F), -0.4F};
            case 1:  // held forward
                return {{reach + 4.0F, sy + 5.0F}, 0.95F + d.range(-0.2F, 0.2F), 0.5F};
            default:  // at the ready, point up
                return {{reach + 1.0F, sy + 11.0F}, 0.3F + d.range(-0.1F, 0.2F), 1.0F};
        }
    }
    if (g == Gear::fists) {
        return {{reach + 3.0F, sy + 4.0F}, 0.0F, 0.5F};
    }
    // Things shown off in an open hand.
    return {{reach + 2.0F, sy + 8.0F}, 0.15F, 0.8F};
}

// The counterpart of main_hold for the far hand, at negative x. It takes no rolls, so the choice
// of off-hand gear doesn't disturb the dice at this step. Gear::none and unlisted gear share the
// last pose.
Hold off_hold(Gear g, const Proportions& p, bool hulking) {
    const float sy = p.shoulder_y;
    if (g == Gear::shield) {
        // Both large shields put the hand in front of the trunk rather than beyond its edge, since
        // draw_body later paints them over the body. A person's hand is then at x -2.8, well
        // inside the shoulder at -8.
        return {{-p.shoulder_w * 0.35F, sy + 10.0F}, 0.0F, 0.6F};
    }
    if (g == Gear::tower_shield) {
        return {{-p.shoulder_w * 0.45F, sy + 13.0F}, 0.0F, 0.6F};
    }
    if (g == Gear::buckler) {
        return {{-p.shoulder_w - 3.0F, sy + 8.0F}, 0.0F, 0.8F};
    }
    if (swung(g) || g == Gear::fists) {
        // The turn of -0.5 leans a second weapon away from the facing side, clear of the trunk and
        // the main weapon. Hulking figures hold it further out.
        return {{-p.shoulder_w - (hulking ? 5.0F : 3.0F), sy + 10.0F}, -0.5F, 0.8F};
    }
    return {{-p.shoulder_w - 3.5F, sy + 9.0F}, -0.15F, 0.8F};
}

// An arm from its shoulder to its hand, the elbow pushed out by bend.
void arm(Figure& f, Point shoulder, Point hand, float r, float bend, const Color& sleeve, const Color& skin,
         float hand_r, bool wide_sleeve, bool claws) {
    // The arm is two tapered limbs meeting at an elbow, which is the midpoint between shoulder and
    // hand moved by up to 2.5 units per unit of bend. At bend 0 the three joints lie on one line.
    const float mx = (shoulder.x + hand.x) / 2.0F;
    const float my = (shoulder.y + hand.y) / 2.0F;
    const float dx = hand.x - shoulder.x;
    const float dy = hand.y - shoulder.y;
    // The lower limit guards the divisions below when the hand sits right on the shoulder.
    const float l = std::max(std::sqrt(dx * dx + dy * dy), 1e-3F);
    // Perpendicular pointing outward and down from the body.
    Point elbow{mx - dy / l * bend * 2.5F, my + std::abs(dx / l) * bend * 2.5F};
    // The far shoulder is the one at negative x, and its sideways shift is mirrored. The height
    // shift needs no mirror, as it is built from an absolute value. A shoulder at exactly 0 counts
    // as the near one.
    if (shoulder.x < 0.0F) {
        elbow.x = mx + dy / l * bend * 2.5F;
    }
    // A robe's sleeve widens toward the hand and the others narrow slightly. With an arm radius of
    // 2.5 the cuff is 3.75 wide for a robe and 2.25 otherwise.
    const float cuff = wide_sleeve ? r * 1.5F : r * 0.9F;
    f.add(united(f.limb(shoulder.x, shoulder.y, r, elbow.x, elbow.y, r * 0.95F),
                 f.limb(elbow.x, elbow.y, r * 0.95F, hand.x, hand.y, cuff)),
          sleeve);
    // The hand follows the sleeve so that it covers the cuff's end instead of disappearing under
    // it.
    f.add(f.circle(hand.x, hand.y, hand_r), skin);
    if (claws) {
        // Claws fan out downward whatever the direction of the arm. The outer tips land about 1.7
        // to either side of the hand, from 3.5 times the sine of 0.5. They start inside the hand
        // so that no gap shows at the root.
        for (const float a : {-0.5F, 0.0F, 0.5F}) {
            f.add(f.limb(hand.x, hand.y + hand_r * 0.6F, 0.6F, hand.x + std::sin(a) * 3.5F, hand.y + hand_r + 2.5F,
                         0.15F),
                  rgb(0xe8e0d0));
        }
    }
}

// Draws one wing, or one side's set of wings, per call. The side is a sign that mirrors every x
// offset from the root, so a new shape only has to be worked out for the +x side. Here front means
// the +x wing, which is also the lighter one; it doesn't mean in front of the body.
void draw_wings(Figure& f, Wings w, const Proportions& p, const Materials& m, const Color& skin, bool front) {
    const float sy = p.shoulder_y + 3.0F;
    const float side = front ? 1.0F : -1.0F;
    const float bx = side * 2.0F;
    switch (w) {
        case Wings::none:
            return;
        case Wings::feathered:
        case Wings::six: {
            const Color feather = w == Wings::six ? lighter(m.glow, 0.55F) : rgb(0xf6f2ea);
            const int rows = w == Wings::six ? 3 : 1;
            for (int r = 0; r < rows; ++r) {
                // Six wings stack three to a side, lifted by -9, 0 and 9, so the rows centre on
                // the shoulder line. A single pair gets a lift of 0.
                const float lift = static_cast<float>(r) * 9.0F - (w == Wings::six ? 9.0F : 0.0F);
                // With six wings the middle row is the longest: the spans are 13, 17 and 13. For a
                // single pair the factor is zero, so the one row keeps the full 17.
                const float span = 17.0F - static_cast<float>(std::abs(r - 1)) * (w == Wings::six ? 4.0F : 0.0F);
                std::vector<Point> pts{{bx, sy + lift}, {bx + side * span * 0.6F, sy - 12.0F + lift}};
                // Walks down the trailing edge adding a feather tip and then a notch, which gives
                // a saw-tooth outline. For a span of 17 the tips go from 17 at the top to 11.05 at
                // the bottom, while each notch sits a fifth of the span further in and 4 lower.
                for (int i = 0; i < 4; ++i) {
                    const float t = static_cast<float>(i) / 3.0F;
                    pts.push_back({bx + side * span * (1.0F - t * 0.35F), sy - 8.0F + lift + t * 14.0F});
                    pts.push_back({bx + side * span * (0.8F - t * 0.35F), sy - 4.0F + lift + t * 14.0F});
                }
                pts.push_back({bx + side * 3.0F, sy + 10.0F + lift});
                // The wing on the far side is darkened so that the pair reads as having depth.
                f.add(f.poly(pts), front ? feather : darker(feather, 0.12F));
            }
            return;
        }
        case Wings::bat: {
            const Color membrane = mix(skin, m.cloth2, 0.45F);
            std::vector<Point> pts{{bx, sy}, {bx + side * 8.0F, sy - 12.0F}, {bx + side * 19.0F, sy - 9.0F}};
            pts.push_back({bx + side * 16.0F, sy - 1.0F});
            pts.push_back({bx + side * 13.0F, sy + 1.5F});
            pts.push_back({bx + side * 10.0F, sy + 3.5F});
            pts.push_back({bx + side * 6.0F, sy + 4.0F});
            pts.push_back({bx + side * 2.0F, sy + 7.0F});
            f.add(f.poly(pts), front ? membrane : darker(membrane, 0.2F));
            // The two struts start from the same point as the wing's upper peak and end near its
            // lower edge. Move that corner of the outline and these must move with it.
            f.mark(f.capsule(bx + side * 8.0F, sy - 12.0F, bx + side * 10.0F, sy + 3.5F, 0.4F),
                   darker(membrane, 0.45F));
            f.mark(f.capsule(bx + side * 8.0F, sy - 12.0F, bx + side * 14.0F, sy + 1.0F, 0.4F),
                   darker(membrane, 0.45F));
            return;
        }
        case Wings::butterfly: {
            const Color wing = with_alpha(lighter(m.glow, 0.35F), 0.85F);
            // The tilt is multiplied by side as well, because mirroring the centre alone would
            // leave both wings leaning the same way.
            f.add(f.ellipse(bx + side * 8.0F, sy - 8.0F, 8.0F, 7.0F, side * -0.3F), front ? wing : darker(wing, 0.15F));
            f.add(f.ellipse(bx + side * 6.0F, sy + 4.0F, 5.0F, 4.5F, side * 0.4F), front ? wing : darker(wing, 0.15F));
            f.mark(f.circle(bx + side * 9.5F, sy - 9.0F, 2.2F), with_alpha(m.cloth, 0.9F));
            f.mark(f.circle(bx + side * 6.5F, sy + 4.5F, 1.4F), with_alpha(m.trim, 0.9F));
            return;
        }
        case Wings::gossamer: {
            const Color film = with_alpha(lighter(m.glow, 0.6F), 0.55F);
            f.mark(f.ellipse(bx + side * 9.0F, sy - 7.0F, 10.0F, 5.0F, side * -0.6F), film, Finish::glossy);
            f.mark(f.ellipse(bx + side * 7.0F, sy + 4.0F, 7.0F, 3.5F, side * 0.5F), film, Finish::glossy);
            // Traces a bright rim on the upper wing. Its ellipse repeats the film's numbers
            // exactly, so change the two together or the rim slides off the wing.
            f.mark(stroke(f.ellipse(bx + side * 9.0F, sy - 7.0F, 10.0F, 5.0F, side * -0.6F), f.frame().len(0.5F)),
                   with_alpha(rgb(0xffffff), 0.7F));
            return;
        }
    }
}

// Called for figures that stand on the ground without a long garment. The garb picks leg colour,
// boot colour and finish together; garbs without a branch keep plain cloth and leather.
void draw_legs(Figure& f, const Body& b, const Proportions& p, const Materials& m, const Color& skin) {
    const Look& l = b.look;
    Color leg = m.cloth2;
    Color boot = m.leather;
    Finish finish = Finish::matte;
    if (l.garb == Garb::armour) {
        leg = m.steel;
        boot = m.steel;
        finish = Finish::metal;
    } else if (l.garb == Garb::chain) {
        leg = mix(m.steel, m.cloth2, 0.4F);
    } else if (l.garb == Garb::bare || l.garb == Garb::loincloth) {
        // A loincloth shows bare legs on any build, but a bare chest does so only on hulking
        // figures; others keep their trousers.
        leg = b.build == Build::hulking || l.garb == Garb::loincloth ? skin : m.cloth2;
    } else if (l.garb == Garb::bones) {
        leg = m.bone;
        boot = m.bone;
    }
    // Bone legs are thinned to 0.6 of the normal radius, 1.62 for a person. draw_body applies the
    // same factor to the arms, so the limbs of a skeleton match.
    const float r = l.garb == Garb::bones ? p.leg_r * 0.6F : p.leg_r;
    // The far leg comes first and is darkened, so the near leg overlaps it wherever the two meet.
    for (const float side : {-1.0F, 1.0F}) {
        const float hx = side * p.waist_w * 0.5F;
        const float fx = side * p.stance;
        f.add(f.limb(hx, p.hip_y, r * 1.1F, fx, -2.5F, r * 0.9F), side < 0 ? darker(leg, 0.1F) : leg, finish);
        // The foot's ellipse is shifted 1.3 toward +x on both legs, so both feet point the way the
        // figure faces. The circle fills the ankle between foot and shin.
        f.add(united(f.ellipse(fx + 1.3F, -1.6F, r * 1.3F, r * 0.85F), f.circle(fx, -2.6F, r * 0.9F)),
              side < 0 ? darker(boot, 0.1F) : boot, finish);
        if (b.doll) {
            // A doll's knee joint goes halfway between the hip and the ankle at -2.5. For a hip at
            // -15 that is y -8.75.
            f.mark(f.circle((hx + fx) / 2.0F, (p.hip_y - 2.5F) / 2.0F, r * 0.55F), darker(leg, 0.35F));
        }
    }
}

// Takes one of three routes. Robes, dresses and cloaks draw a full-length gown and return; bones
// draw ribs and return; the remaining garbs get a fitted chest, details, skirt and belt. Code
// added after the early returns doesn't reach the first two groups. The dice are rolled only for
// armour without a tabard.
void draw_torso(Figure& f, const Body& b, const Proportions& p, const Materials& m, const Color& skin, Dice& d) {
    const Look& l = b.look;
    const float sy = p.shoulder_y;
    const float sw = p.shoulder_w;
    const float wy = p.waist_y;
    const float ww = p.waist_w;
    const std::vector<Point> chest{{-sw, sy}, {sw, sy}, {ww, wy}, {-ww, wy}};
    switch (l.garb) {
        case Garb::robe:
        case Garb::dress:
        case Garb::cloak: {
            // A fairy's short frock ends above its dangling legs; a hovering spirit's robe trails away.
            const bool frock = b.hover && b.build == Build::small;
            // Three hem heights: 7 below the waist for the frock, -6 for a hovering figure whose
            // robe ends in a tail, and -0.8, just off the ground, for one that stands.
            const float hem = frock ? wy + 7.0F : (b.hover ? -6.0F : -0.8F);
            const float flare =
                frock ? 8.5F : (l.garb == Garb::dress ? 13.0F : (l.garb == Garb::cloak ? 12.0F : 11.0F));
            const Color c = l.garb == Garb::cloak ? m.cloth2 : m.cloth;
            // Fitted at the chest, flaring to the hem.
            const float waist = l.garb == Garb::dress ? ww * 0.8F : ww + 0.8F;
            // The points go once around the outline: across the shoulders, down the front, along
            // the hem and up the back. Keep that order, or the edges cross. The waist already
            // includes bulk, while the flare is multiplied by it here.
            std::vector<Point> pts{{-sw, sy}, {sw, sy}, {waist, wy}, {flare * l.bulk, hem}};
            // Replaces the flat hem with a point that hangs 7 lower in the middle. From a hem of
            // -6 the tip ends at y 1.
            if (b.hover && !frock) {
                pts.push_back({4.0F, hem + 3.0F});
                pts.push_back({0.0F, hem + 7.0F});
                pts.push_back({-4.0F, hem + 3.0F});
            } else {
                pts.push_back({0.0F, hem + 0.8F});
            }
            pts.push_back({-flare * l.bulk, hem});
            pts.push_back({-waist, wy});
            f.add(rounded(f, pts, 1.4F), c);
            // Hem band and a front opening.
            f.mark(f.poly({{-flare * l.bulk + 0.8F, hem - 2.2F},
                           {flare * l.bulk - 0.8F, hem - 2.2F},
                           {flare * l.bulk - 0.5F, hem - 0.6F},
                           {-flare * l.bulk + 0.5F, hem - 0.6F}}),
                   l.garb == Garb::cloak ? darker(c, 0.25F) : m.trim);
            // The front opening sits to the right of the centre line because the figure is turned
            // toward +x. A stole recolours the same strip in the trim instead of adding a shape.
            if (l.garb == Garb::robe) {
                f.mark(f.poly({{1.0F, sy + 1.0F}, {3.0F, sy + 1.0F}, {4.5F, hem - 2.0F}, {2.0F, hem - 2.0F}}),
                       l.stole ? m.trim : darker(c, 0.18F));
                f.mark(f.box(0.5F, wy, ww * 2.0F, 2.2F, 0.8F), l.stole ? darker(m.cloth, 0.2F) : m.leather);
            }
            if (l.garb == Garb::dress) {
                f.mark(f.box(0.0F, wy, ww * 1.8F, 2.0F, 0.8F), m.trim);
            }
            if (l.garb == Garb::cloak) {
                f.mark(f.poly({{0.5F, sy + 2.0F}, {2.5F, sy + 2.0F}, {5.0F, hem}, {2.0F, hem}}), darker(c, 0.3F));
            }
            return;
        }
        default:
            break;
    }
    // Garments over a fitted chest, a belt and a short skirt.
    Color chest_colour = m.cloth;
    Finish finish = Finish::matte;
    // Garbs without a branch here, such as rags, motley and apron, keep the plain cloth colour.
    // The sleeve colour in draw_body repeats these choices and has to be changed along with them.
    if (l.garb == Garb::armour) {
        chest_colour = m.steel;
        finish = Finish::metal;
    } else if (l.garb == Garb::chain) {
        chest_colour = mix(m.steel, rgb(0x808890), 0.3F);
    } else if (l.garb == Garb::bare || l.garb == Garb::loincloth) {
        chest_colour = skin;
    } else if (l.garb == Garb::bones) {
        chest_colour = m.bone;
    } else if (l.garb == Garb::coat) {
        chest_colour = m.cloth2;
    }
    if (l.garb == Garb::bones) {
        // A ribcage on a spine.
        f.add(f.capsule(0.0F, sy, 0.0F, p.hip_y, 1.2F), m.bone);
        // The ribs get shorter going down: for shoulders of 8 their half-widths are 8, 7.04, 6.08
        // and 5.12. The dark slit on each one suggests the gap beneath it.
        for (int i = 0; i < 4; ++i) {
            const float y = sy + 2.0F + static_cast<float>(i) * 2.6F;
            const float w = sw * (1.0F - static_cast<float>(i) * 0.12F);
            f.add(f.ellipse(0.0F, y + 0.6F, w, 1.6F), m.bone);
            f.mark(f.ellipse(0.0F, y + 0.8F, w - 1.4F, 0.5F), darker(m.ink, 0.0F));
        }
        f.add(f.ellipse(0.0F, p.hip_y, ww, 2.5F), m.bone);
        return;
    }
    f.add(rounded(f, chest, 1.6F), chest_colour, finish);
    if (l.garb == Garb::armour) {
        f.mark(f.capsule(0.5F, sy + 2.5F, 0.5F, wy - 1.5F, 0.5F), lighter(m.steel, 0.4F));
        // The tabard test comes first, so the roll happens only when no tabard is asked for.
        // Swapping the two would use up a roll for every armoured figure and shift the later ones.
        if (l.tabard || d.chance(0.5F)) {
            f.mark(f.poly({{-ww * 0.55F, sy + 4.0F}, {ww * 0.55F, sy + 4.0F}, {ww * 0.5F, wy}, {-ww * 0.5F, wy}}),
                   m.cloth);
            f.mark(f.box(0.0F, (sy + wy) / 2.0F + 1.0F, 1.4F, 5.0F, 0.3F), m.trim);
            f.mark(f.box(0.0F, (sy + wy) / 2.0F, 4.0F, 1.4F, 0.3F), m.trim);
        }
    }
    // This panel runs 4.5 past the waist, but the belt drawn further down crosses it, so it reads
    // as cloth gathered at the middle.
    if (l.garb == Garb::chain || l.tabard) {
        f.mark(
            f.poly(
                {{-ww * 0.7F, sy + 1.0F}, {ww * 0.7F, sy + 1.0F}, {ww * 0.75F, wy + 4.5F}, {-ww * 0.75F, wy + 4.5F}}),
            m.cloth);
        f.mark(f.poly(star_polygon({0.0F, (sy + wy) / 2.0F}, 2.2F, 1.0F, 4, 0.0F)), m.trim);
    }
    if (l.garb == Garb::bare || l.garb == Garb::loincloth) {
        f.mark(f.capsule(-sw * 0.5F, sy + 4.5F, -0.6F, sy + 5.5F, 0.45F), darker(skin, 0.3F));
        f.mark(f.capsule(0.6F, sy + 5.5F, sw * 0.5F, sy + 4.5F, 0.45F), darker(skin, 0.3F));
        f.mark(f.capsule(0.0F, sy + 8.0F, 0.0F, wy - 1.0F, 0.4F), darker(skin, 0.25F));
    }
    if (l.garb == Garb::motley) {
        // Colours the half on the facing side in the trim, following the chest's own corner points
        // so that the split costume fits any build. The diamond then repeats the trim on the other
        // half.
        f.mark(f.poly({{0.3F, sy}, {sw, sy}, {ww, wy}, {0.3F, wy}}), m.trim);
        f.mark(
            f.poly(
                {{-sw * 0.6F, sy + 3.0F}, {-sw * 0.3F, sy + 6.0F}, {-sw * 0.6F, sy + 9.0F}, {-sw * 0.9F, sy + 6.0F}}),
            m.trim);
    }
    if (l.garb == Garb::coat) {
        f.mark(f.poly({{0.0F, sy}, {3.0F, sy}, {1.5F, wy}, {0.0F, wy}}), m.cloth);
        for (int i = 0; i < 3; ++i) {
            f.mark(f.circle(2.2F, sy + 3.0F + static_cast<float>(i) * 3.5F, 0.7F), m.gold);
        }
    }
    if (l.garb == Garb::apron) {
        // The apron's lower edge is a fixed height above the ground rather than a distance from
        // the waist, so it covers more on builds with a higher waist.
        f.mark(f.poly({{-ww * 0.8F, sy + 4.0F}, {ww * 0.8F, sy + 4.0F}, {ww, -5.0F}, {-ww, -5.0F}}), m.leather);
    }
    // Belt and skirt.
    const float skirt = l.garb == Garb::coat ? -5.0F : (l.garb == Garb::rags ? -8.0F : -10.0F);
    // A bare hulking figure skips the skirt step entirely. Other bare figures enter it but match
    // neither drawing branch, so they too end up with just the belt.
    if (l.garb != Garb::bare || b.build != Build::hulking) {
        const Color sc = l.garb == Garb::armour ? m.steel : (l.garb == Garb::coat ? m.cloth2 : darker(m.cloth, 0.1F));
        std::vector<Point> pts{{-ww, wy - 1.0F}, {ww, wy - 1.0F}, {ww + 2.5F, skirt}};
        if (l.garb == Garb::rags || l.garb == Garb::loincloth) {
            // Rags get a torn edge from five points that alternate down and up while moving from
            // front to back. With the skirt at -8 they lie at -5.5 and -8.5 in turn.
            for (int i = 0; i < 5; ++i) {
                const float t = static_cast<float>(i) / 4.0F;
                pts.push_back({ww + 2.0F - t * (2.0F * ww + 4.0F), skirt + (i % 2 == 0 ? 2.5F : -0.5F)});
            }
        }
        pts.push_back({-ww - 2.5F, skirt});
        if (l.garb == Garb::loincloth) {
            f.add(f.poly({{-ww * 0.5F, wy}, {ww * 0.5F, wy}, {ww * 0.4F, wy + 9.0F}, {-ww * 0.4F, wy + 9.0F}}),
                  m.leather);
        } else if (l.garb != Garb::bare) {
            f.add(rounded(f, pts, 0.8F), sc, l.garb == Garb::armour ? Finish::metal : Finish::matte);
        }
    }
    // The belt follows the skirt and chest so that it hides the seam between them. The buckle is
    // 1.2 off centre toward the facing side.
    f.add(f.box(0.0F, wy, ww * 2.2F, 2.6F, 0.8F), m.leather);
    f.mark(f.box(1.2F, wy, 2.2F, 2.0F, 0.4F), m.gold, Finish::metal);
    // Shoulders: plates for armour, a collar otherwise.
    if (l.garb == Garb::armour) {
        // The plates come after the chest to cover its upper corners. Their width follows bulk as
        // the shoulders do, but their height is fixed.
        for (const float side : {-1.0F, 1.0F}) {
            f.add(f.ellipse(side * sw * 0.95F, sy + 1.2F, 4.2F * l.bulk, 3.4F), m.steel, Finish::metal);
        }
    }
    if (b.doll) {
        f.mark(f.circle(0.0F, wy + 1.0F, 1.0F), darker(chest_colour, 0.4F));
    }
}

// Works from what hangs behind the head to what sits on it: back hair, hood, ears and horns, then
// the head, top hair and features, and last the headwear. Sizes are multiples of the head radius,
// so a face scales with its build. The one roll is for the hair under a witch hat.
void draw_face(Figure& f, const Body& b, const Proportions& p, const Materials& m, const Color& skin, Dice& d) {
    const Look& l = b.look;
    const Point h = p.head;
    const float r = p.head_r;
    // These five draw their own head. When covered is set, the skin disc and the features are
    // skipped, so a hat added to this list must paint the whole head in its own branch, and one
    // left out gets a normal face beneath it.
    const bool covered = l.hat == Hat::great_helm || l.hat == Hat::helm || l.hat == Hat::plague_mask ||
                         l.hat == Hat::skull || l.hat == Hat::capirote;
    // Hair that hangs behind.
    if (l.hat == Hat::long_hair || l.hat == Hat::veil || l.hat == Hat::laurel ||
        (l.hat == Hat::witch_hat && d.chance(0.7F))) {
        const Color hair = l.hat == Hat::veil ? m.cloth2 : m.hair;
        // The same hanging shape serves as long hair or as the back of a veil. It is drawn before
        // the head, so only what reaches past the head's outline shows.
        f.add(f.poly({{h.x - r * 1.05F, h.y - r * 0.2F},
                      {h.x + r * 0.6F, h.y - r * 0.4F},
                      {h.x + r * 0.4F, h.y + r * 1.6F},
                      {h.x - r * 1.3F, h.y + r * 1.7F}}),
              hair);
    }
    if (l.hat == Hat::hood) {
        // The hood's circle is larger than the head and comes first, leaving a rim around the
        // face. The added triangle forms the peak hanging down the back.
        f.add(united(f.circle(h.x - r * 0.1F, h.y - r * 0.05F, r * 1.22F), f.poly({{h.x - r * 1.2F, h.y - r * 0.2F},
                                                                                   {h.x - r * 1.8F, h.y + r * 0.4F},
                                                                                   {h.x - r * 0.6F, h.y + r * 0.9F}})),
              l.shadow_face ? darker(m.cloth2, 0.2F) : m.cloth2);
    }
    if (b.long_ears) {
        // The ears start 0.7 of a radius from the centre, inside the head, so the disc drawn
        // afterward hides the joint. The tips reach twice the radius.
        for (const float side : {-1.0F, 1.0F}) {
            f.add(f.poly({{h.x + side * r * 0.7F, h.y - r * 0.3F},
                          {h.x + side * r * 2.0F, h.y - r * 0.9F},
                          {h.x + side * r * 0.85F, h.y + r * 0.35F}}),
                  side < 0 ? darker(skin, 0.12F) : skin);
        }
    }
    // The horns' roots lie about 0.83 of a radius out, so the head covers them too. Both ears and
    // horns are drawn before the skull's early return, so a skull can have them.
    if (b.horns) {
        for (const float side : {-1.0F, 1.0F}) {
            f.add(f.chain({{h.x + side * r * 0.45F, h.y - r * 0.7F},
                           {h.x + side * r * 0.75F, h.y - r * 1.25F},
                           {h.x + side * r * 0.55F, h.y - r * 1.75F}},
                          r * 0.24F, r * 0.05F),
                  rgb(0xf0e6d0));
        }
    }
    const bool hooded_face = l.hat == Hat::hood && l.shadow_face;
    const Color face = hooded_face ? rgb(0x120a18) : skin;
    // A skull is finished here and returns, so the code for hair, features and headwear never runs
    // for it.
    if (l.hat == Hat::skull) {
        f.add(united(f.circle(h.x, h.y - r * 0.1F, r * 0.95F),
                     f.box(h.x + r * 0.2F, h.y + r * 0.6F, r, r * 0.7F, r * 0.2F)),
              m.bone);
        f.mark(f.circle(h.x - r * 0.05F, h.y, r * 0.27F), rgb(0x140a14));
        f.mark(f.circle(h.x + r * 0.55F, h.y, r * 0.25F), rgb(0x140a14));
        f.mark(f.poly({{h.x + r * 0.25F, h.y + r * 0.25F},
                       {h.x + r * 0.4F, h.y + r * 0.5F},
                       {h.x + r * 0.1F, h.y + r * 0.5F}}),
               rgb(0x140a14));
        // The glowing eyes share the centres of the two sockets and are about half their size,
        // leaving a dark ring around each.
        if (b.glowing_eyes) {
            f.eyes({h.x - r * 0.05F, h.y}, {h.x + r * 0.55F, h.y}, r * 0.13F, true, m.glow);
        }
        return;
    }
    if (!covered) {
        // A shadowed face is a dark disc of 0.8 of the radius, which leaves more of the hood
        // showing around it. Its eyes are added further down, as it gets no other features.
        f.add(f.circle(h.x, h.y, r * (hooded_face ? 0.8F : 1.0F)), face);
    }
    // Hair on top.
    if (l.hat == Hat::hair || l.hat == Hat::long_hair || l.hat == Hat::headband || l.hat == Hat::goggles ||
        l.hat == Hat::cap || l.hat == Hat::feathers || l.hat == Hat::laurel) {
        // The hair is a circle slightly larger than the head with an ellipse cut from its front
        // lower part. What remains is a cap of hair with the face open toward +x.
        f.add(cut(f.circle(h.x - r * 0.08F, h.y - r * 0.12F, r * 1.06F),
                  f.ellipse(h.x + r * 0.45F, h.y + r * 0.42F, r * 0.95F, r * 0.8F)),
              m.hair);
    }
    if (!covered && !hooded_face) {
        // Eyes turned to the way the figure faces, a nose and a mouth.
        const float ey = h.y + r * 0.1F;
        // Both eyes lie on the +x side of the head's centre, which gives the three-quarter view.
        // With a radius of 7.6 they are 0.6 and 4.7 to the right. Glasses and brows are placed
        // from the same two points and follow if these move.
        const Point e1{h.x + r * 0.08F, ey};
        const Point e2{h.x + r * 0.62F, ey};
        // The first match wins, so a blindfold hides doll eyes and glowing eyes, and a doll keeps
        // its button eyes even when glowing ones are set.
        if (l.blindfold) {
            f.mark(f.capsule(h.x - r * 0.8F, ey, h.x + r * 0.95F, ey, r * 0.18F), m.trim);
        } else if (b.doll) {
            for (const Point e : {e1, e2}) {
                f.mark(f.circle(e.x, e.y, r * 0.17F), rgb(0x141018));
                f.mark(f.circle(e.x - r * 0.05F, e.y - r * 0.05F, r * 0.06F), rgb(0xffffff));
            }
            f.mark(f.circle(h.x + r * 0.2F, h.y + r * 0.45F, r * 0.16F), rgb(0xf08090, 0.6F));
        } else if (b.glowing_eyes) {
            f.eyes(e1, e2, r * 0.14F, true, m.glow);
        } else {
            for (const Point e : {e1, e2}) {
                f.mark(f.circle(e.x, e.y, r * 0.13F), rgb(0x1a1018));
                f.mark(f.circle(e.x - r * 0.04F, e.y - r * 0.05F, r * 0.05F), rgb(0xffffff, 0.9F));
            }
        }
        if (b.big_nose) {
            f.add(f.ellipse(h.x + r * 0.85F, h.y + r * 0.32F, r * 0.3F, r * 0.22F), darker(skin, 0.08F));
        }
        // Tusks, an open singing mouth and the plain line exclude one another, in that order of
        // preference.
        if (b.tusks) {
            f.add(f.limb(h.x + r * 0.2F, h.y + r * 0.62F, r * 0.1F, h.x + r * 0.15F, h.y + r * 0.25F, r * 0.03F),
                  rgb(0xf4ecd8));
            f.add(f.limb(h.x + r * 0.7F, h.y + r * 0.62F, r * 0.1F, h.x + r * 0.75F, h.y + r * 0.25F, r * 0.03F),
                  rgb(0xf4ecd8));
        } else if (l.singing) {
            f.mark(f.ellipse(h.x + r * 0.4F, h.y + r * 0.58F, r * 0.16F, r * 0.2F), rgb(0x501820));
        } else {
            f.mark(f.capsule(h.x + r * 0.25F, h.y + r * 0.55F, h.x + r * 0.55F, h.y + r * 0.55F, r * 0.05F),
                   darker(skin, 0.45F));
        }
        // The ends nearest each other are the lower ones, at 0.2 of a radius above the eyes
        // against 0.32 for the outer ends, which makes the brows slope inward.
        if (l.frown) {
            f.mark(f.capsule(e1.x - r * 0.15F, ey - r * 0.32F, e1.x + r * 0.15F, ey - r * 0.2F, r * 0.06F), m.ink);
            f.mark(f.capsule(e2.x + r * 0.15F, ey - r * 0.32F, e2.x - r * 0.15F, ey - r * 0.2F, r * 0.06F), m.ink);
        }
        if (l.glasses) {
            f.mark(stroke(f.circle(e1.x, e1.y, r * 0.22F), f.frame().len(0.5F)), m.gold);
            f.mark(stroke(f.circle(e2.x, e2.y, r * 0.22F), f.frame().len(0.5F)), m.gold);
        }
        // The mask follows the mouth and nose so that it covers them; a beard, if any, is then
        // laid over the mask.
        if (l.mask) {
            f.mark(f.poly({{h.x - r * 0.2F, h.y + r * 0.3F},
                           {h.x + r * 1.0F, h.y + r * 0.3F},
                           {h.x + r * 0.9F, h.y + r * 0.9F},
                           {h.x - r * 0.1F, h.y + r * 0.95F}}),
                   darker(m.cloth2, 0.15F));
        }
        if (l.beard) {
            f.add(f.poly({{h.x - r * 0.35F, h.y + r * 0.35F},
                          {h.x + r * 0.95F, h.y + r * 0.35F},
                          {h.x + r * 0.4F, h.y + r * 1.6F}}),
                  lighter(m.hair, 0.55F));
        }
    }
    if (hooded_face) {
        f.eyes({h.x + r * 0.05F, h.y + r * 0.05F}, {h.x + r * 0.55F, h.y + r * 0.05F}, r * 0.13F, true, m.glow);
    }
    // Headwear.
    const Color metal = m.steel;
    // Hair styles and the hood were handled above and fall to the default here. Each branch sits
    // on the finished face, except those for hats counted as covered, which supply the head
    // themselves.
    switch (l.hat) {
        case Hat::helm:
        case Hat::great_helm: {
            if (l.hat == Hat::helm) {
                f.add(united(f.circle(h.x, h.y, r * 1.04F),
                             f.box(h.x + r * 0.15F, h.y + r * 0.45F, r * 1.9F, r * 1.0F, r * 0.4F)),
                      metal, Finish::metal);
            } else {
                f.add(f.box(h.x + r * 0.05F, h.y + r * 0.05F, r * 2.05F, r * 2.15F, r * 0.35F), metal, Finish::metal);
            }
            // The eye slit, the breathing slot and the two lights behind it are shared by both
            // closed helms. The lights appear whether or not the figure has glowing eyes.
            f.mark(f.box(h.x + r * 0.4F, h.y + r * 0.02F, r * 1.3F, r * 0.24F, r * 0.1F), rgb(0x100810));
            f.mark(f.box(h.x + r * 0.55F, h.y + r * 0.45F, r * 0.2F, r * 0.55F, r * 0.1F), rgb(0x100810));
            f.mark(f.circle(h.x + r * 0.2F, h.y + r * 0.02F, r * 0.08F), with_alpha(m.glow, 0.9F));
            f.mark(f.circle(h.x + r * 0.7F, h.y + r * 0.02F, r * 0.08F), with_alpha(m.glow, 0.9F));
            if (l.plume) {
                f.add(f.chain({{h.x, h.y - r * 0.95F},
                               {h.x - r * 0.6F, h.y - r * 1.55F},
                               {h.x - r * 1.5F, h.y - r * 1.35F},
                               {h.x - r * 1.9F, h.y - r * 0.5F}},
                              r * 0.32F, r * 0.12F),
                      m.cloth);
            } else {
                f.add(f.poly({{h.x - r * 0.12F, h.y - r * 0.9F},
                              {h.x + r * 0.05F, h.y - r * 1.45F},
                              {h.x + r * 0.22F, h.y - r * 0.9F}}),
                      m.gold, Finish::metal);
            }
            break;
        }
        case Hat::winged_helm: {
            // The ellipse cut from the lower front opens the helm over the face, as is done for
            // the hair.
            f.add(cut(f.circle(h.x, h.y - r * 0.05F, r * 1.08F),
                      f.ellipse(h.x + r * 0.5F, h.y + r * 0.55F, r * 0.95F, r * 0.7F)),
                  metal, Finish::metal);
            for (const float side : {-1.0F, 1.0F}) {
                f.add(f.poly({{h.x + side * r * 0.8F, h.y - r * 0.3F},
                              {h.x + side * r * 1.9F, h.y - r * 1.5F},
                              {h.x + side * r * 1.6F, h.y - r * 0.6F},
                              {h.x + side * r * 1.2F, h.y - r * 0.1F}}),
                      rgb(0xf8f4ec));
            }
            break;
        }
        case Hat::kettle_helm: {
            // The cutting box is centred 0.6 of a radius down and is 1.5 high, so it removes what
            // lies below -0.15 and leaves a dome. The brim, centred at -0.1, then hides the
            // straight cut edge.
            f.add(cut(f.circle(h.x, h.y - r * 0.15F, r * 1.02F), f.box(h.x, h.y + r * 0.6F, r * 3.0F, r * 1.5F, 0.0F)),
                  metal, Finish::metal);
            f.add(f.ellipse(h.x, h.y - r * 0.1F, r * 1.55F, r * 0.32F), metal, Finish::metal);
            break;
        }
        case Hat::horned_helm: {
            // Works like the kettle helm with the cut a little lower, at -0.05 of a radius. The
            // nose guard is drawn separately because the box has removed the front.
            f.add(cut(f.circle(h.x, h.y - r * 0.1F, r * 1.05F), f.box(h.x, h.y + r * 0.65F, r * 3.0F, r * 1.4F, 0.0F)),
                  metal, Finish::metal);
            f.mark(f.box(h.x + r * 0.5F, h.y + r * 0.05F, r * 0.22F, r * 0.8F, r * 0.1F), metal);
            for (const float side : {-1.0F, 1.0F}) {
                f.add(f.chain({{h.x + side * r * 0.8F, h.y - r * 0.4F},
                               {h.x + side * r * 1.5F, h.y - r * 0.9F},
                               {h.x + side * r * 1.5F, h.y - r * 1.7F}},
                              r * 0.3F, r * 0.06F),
                      rgb(0xf0e6d0));
            }
            break;
        }
        case Hat::wizard_hat:
        case Hat::witch_hat: {
            const bool witch = l.hat == Hat::witch_hat;
            const float brim = witch ? r * 1.75F : r * 1.45F;
            const Color hat = witch ? darker(m.cloth2, 0.3F) : m.cloth;
            // The cone is a tapering chain whose upper points move backward, further for a witch,
            // so her tip flops over at 1.9 radii behind against 1.3. The brim follows it to hide
            // the cone's round base.
            f.add(f.chain({{h.x, h.y - r * 0.7F},
                           {h.x - r * 0.25F, h.y - r * 1.7F},
                           {h.x - r * (witch ? 1.1F : 0.6F), h.y - r * 2.5F},
                           {h.x - r * (witch ? 1.9F : 1.3F), h.y - r * (witch ? 2.4F : 2.9F)}},
                          r * 0.9F, r * 0.12F),
                  hat);
            f.add(f.ellipse(h.x, h.y - r * 0.65F, brim, r * 0.3F), hat);
            f.mark(f.box(h.x - r * 0.05F, h.y - r * 0.95F, r * 1.6F, r * 0.32F, r * 0.1F), witch ? m.trim : m.gold);
            if (!witch) {
                f.mark(f.poly(star_polygon({h.x - r * 0.3F, h.y - r * 1.75F}, r * 0.32F, r * 0.13F, 5, 0.0F)), m.gold);
            }
            break;
        }
        case Hat::mitre: {
            f.add(f.poly({{h.x - r * 0.75F, h.y - r * 0.55F},
                          {h.x + r * 0.75F, h.y - r * 0.55F},
                          {h.x + r * 0.6F, h.y - r * 1.6F},
                          {h.x, h.y - r * 2.35F},
                          {h.x - r * 0.6F, h.y - r * 1.6F}}),
                  rgb(0xf4f0e6));
            f.mark(f.box(h.x, h.y - r * 1.35F, r * 0.22F, r * 1.3F, 0.0F), m.gold);
            f.mark(f.box(h.x, h.y - r * 1.55F, r * 0.8F, r * 0.22F, 0.0F), m.gold);
            break;
        }
        case Hat::veil: {
            f.add(cut(f.circle(h.x - r * 0.05F, h.y - r * 0.05F, r * 1.18F),
                      f.ellipse(h.x + r * 0.35F, h.y + r * 0.2F, r * 0.78F, r * 0.85F)),
                  m.cloth2);
            // The white band is cut with a slightly larger opening than the cloth around it, so a
            // thin edge of the veil's own colour still frames the face.
            f.mark(cut(f.circle(h.x - r * 0.05F, h.y - r * 0.05F, r * 0.92F),
                       f.ellipse(h.x + r * 0.35F, h.y + r * 0.2F, r * 0.8F, r * 0.9F)),
                   rgb(0xf6f2ea));
            break;
        }
        case Hat::cap: {
            f.add(f.ellipse(h.x - r * 0.1F, h.y - r * 0.75F, r * 1.05F, r * 0.45F, -0.15F), m.cloth);
            f.add(f.ellipse(h.x - r * 1.0F, h.y - r * 1.4F, r * 0.85F, r * 0.18F, -0.7F), lighter(m.glow, 0.4F));
            break;
        }
        case Hat::wide_hat:
        case Hat::plague_mask: {
            // A plague mask counts as covered, so its dark head, beak and lens are drawn here
            // first. After that it shares the wide hat's brim, crown and band, differing only in
            // colour.
            if (l.hat == Hat::plague_mask) {
                f.add(f.circle(h.x, h.y, r * 0.95F), rgb(0x2a2228));
                f.add(f.poly({{h.x + r * 0.4F, h.y - r * 0.05F},
                              {h.x + r * 2.1F, h.y + r * 0.85F},
                              {h.x + r * 0.5F, h.y + r * 0.75F}}),
                      rgb(0xe8dcc0));
                f.mark(f.circle(h.x + r * 0.35F, h.y - r * 0.05F, r * 0.24F), with_alpha(m.glow, 0.9F), Finish::glossy);
            }
            const Color hat = l.hat == Hat::plague_mask ? rgb(0x2a2228) : m.leather;
            f.add(f.ellipse(h.x, h.y - r * 0.55F, r * 1.7F, r * 0.32F), hat);
            f.add(f.box(h.x, h.y - r * 0.95F, r * 1.35F, r * 0.9F, r * 0.3F), hat);
            f.mark(f.box(h.x, h.y - r * 0.72F, r * 1.35F, r * 0.22F, 0.0F), m.cloth);
            break;
        }
        case Hat::jester_hat: {
            // One horn per side, in different colours, each ending in a bell. The band is drawn
            // afterward to cover the place where the two meet.
            for (const float side : {-1.0F, 1.0F}) {
                const Color c = side < 0 ? m.cloth : m.trim;
                f.add(f.chain({{h.x, h.y - r * 0.7F},
                               {h.x + side * r * 0.9F, h.y - r * 1.6F},
                               {h.x + side * r * 1.7F, h.y - r * 1.2F}},
                              r * 0.6F, r * 0.2F),
                      c);
                f.add(f.circle(h.x + side * r * 1.75F, h.y - r * 1.0F, r * 0.28F), m.gold, Finish::metal);
            }
            f.add(f.ellipse(h.x, h.y - r * 0.65F, r * 1.05F, r * 0.35F), m.cloth2);
            break;
        }
        case Hat::headband:
            f.mark(f.box(h.x, h.y - r * 0.45F, r * 2.05F, r * 0.32F, r * 0.1F), m.cloth);
            f.add(f.chain({{h.x - r * 0.95F, h.y - r * 0.45F},
                           {h.x - r * 1.6F, h.y - r * 0.1F},
                           {h.x - r * 2.0F, h.y + r * 0.3F}},
                          r * 0.16F, r * 0.1F),
                  m.cloth);
            break;
        case Hat::goggles:
            f.mark(f.box(h.x, h.y - r * 0.55F, r * 2.05F, r * 0.28F, r * 0.1F), m.leather);
            f.add(f.circle(h.x + r * 0.15F, h.y - r * 0.6F, r * 0.3F), m.gold, Finish::metal);
            f.add(f.circle(h.x + r * 0.75F, h.y - r * 0.6F, r * 0.3F), m.gold, Finish::metal);
            f.mark(f.circle(h.x + r * 0.15F, h.y - r * 0.6F, r * 0.18F), lighter(m.glow, 0.3F), Finish::glossy);
            f.mark(f.circle(h.x + r * 0.75F, h.y - r * 0.6F, r * 0.18F), lighter(m.glow, 0.3F), Finish::glossy);
            break;
        case Hat::feathers:
            // Five feathers fan out at -0.9, -0.45, 0, 0.45 and 0.9 radians from upright. The same
            // angle sets each one's place and its tilt, so they point outward. The band comes last
            // and hides the quills.
            for (int i = 0; i < 5; ++i) {
                const float a = -0.9F + static_cast<float>(i) * 0.45F;
                const Color c = i % 2 == 0 ? m.cloth : m.trim;
                f.add(f.ellipse(h.x - r * 0.2F + std::sin(a) * r * 1.2F, h.y - r * 0.8F - std::cos(a) * r * 0.9F,
                                r * 0.22F, r * 0.7F, a),
                      c);
            }
            f.mark(f.box(h.x, h.y - r * 0.5F, r * 2.05F, r * 0.3F, r * 0.1F), m.trim);
            break;
        case Hat::skullcap:
            // The box cuts away all below half a radius above the centre, leaving a shallow cap on
            // the crown.
            f.add(cut(f.circle(h.x - r * 0.05F, h.y - r * 0.1F, r * 1.03F),
                      f.box(h.x, h.y + r * 0.3F, r * 3.0F, r * 1.6F, 0.0F)),
                  m.cloth2);
            break;
        case Hat::bald:
            f.mark(f.circle(h.x - r * 0.35F, h.y - r * 0.45F, r * 0.25F), rgb(0xffffff, 0.35F));
            break;
        // The hood covers the whole head and rises to 3.1 radii above its centre. The eye holes
        // are dark ellipses with lights in them, not cuts, because no face has been drawn below.
        case Hat::capirote: {
            f.add(f.poly({{h.x - r * 1.1F, h.y + r * 0.9F},
                          {h.x + r * 1.15F, h.y + r * 0.9F},
                          {h.x + r * 0.55F, h.y - r * 0.6F},
                          {h.x - r * 0.1F, h.y - r * 3.1F},
                          {h.x - r * 0.75F, h.y - r * 0.5F}}),
                  m.cloth);
            f.mark(f.ellipse(h.x + r * 0.15F, h.y + r * 0.1F, r * 0.18F, r * 0.26F), rgb(0x100810));
            f.mark(f.ellipse(h.x + r * 0.65F, h.y + r * 0.1F, r * 0.18F, r * 0.26F), rgb(0x100810));
            f.mark(f.circle(h.x + r * 0.15F, h.y + r * 0.1F, r * 0.08F), m.glow);
            f.mark(f.circle(h.x + r * 0.65F, h.y + r * 0.1F, r * 0.08F), m.glow);
            f.mark(f.poly(star_polygon({h.x + r * 0.2F, h.y - r * 1.2F}, r * 0.35F, r * 0.15F, 4, 0.0F)), m.trim);
            break;
        }
        case Hat::laurel:
            for (int i = 0; i < 7; ++i) {
                // Angles run from 1.1 to 1.9 pi, where the sine is negative, and with y growing
                // downward that is the arc over the top of the head. The middle leaf, at 1.5 pi,
                // sits 0.9 of a radius above the centre. Adding pi / 2 lays each leaf along the
                // arc.
                const float a = pi * (1.1F + 0.8F * static_cast<float>(i) / 6.0F);
                f.add(f.ellipse(h.x + std::cos(a) * r * 0.95F, h.y - r * 0.15F + std::sin(a) * r * 0.75F, r * 0.28F,
                                r * 0.16F, a + pi / 2.0F),
                      rgb(0x6ab048));
            }
            f.mark(f.circle(h.x + r * 0.5F, h.y - r * 0.85F, r * 0.18F), rgb(0xf8f0a0));
            break;
        default:
            break;
    }
}

}  // namespace

// Draws the whole figure onto f and returns the head's position and radius and whether it hovers.
// The numbered steps are a painting order, so moving a step changes what hides what. The caller's
// palette isn't changed, as the cloth choice works on a copy.
Drawn draw_body(Figure& f, const Body& b, const Sitter& s, const Materials& base, Dice& d) {
    const Look& l = b.look;
    Materials m = base;
    // New colours are derived from base, not from the copy being edited. That way the dark
    // variant's two cloths both start from the original cloth2, and the order of the assignments
    // doesn't matter.
    switch (l.cloth) {
        case Look::Cloth::colour:
            break;
        case Look::Cloth::white:
            m.trim = mix(base.cloth, base.gold, 0.3F);
            m.cloth = rgb(0xf2eee4);
            break;
        case Look::Cloth::brown:
            m.cloth = rgb(0x8a5a34);
            m.trim = base.cloth;
            break;
        case Look::Cloth::dark:
            m.cloth = mix(base.cloth2, rgb(0x28242c), 0.4F);
            m.cloth2 = mix(base.cloth2, rgb(0x18141c), 0.5F);
            break;
    }
    // This has to come before everything that places a part, and it takes the first roll.
    const Proportions p = proportions(b, d);
    const Color skin = b.skin_set ? b.skin : m.skin;
    const bool hulking = b.build == Build::hulking;
    // Must name the same garbs as the gown branch in draw_torso. A garb in only one of the lists
    // would either get full legs under its gown or be left with shoes alone.
    const bool long_garb = l.garb == Garb::robe || l.garb == Garb::dress || l.garb == Garb::cloak;
    // The joints are set slightly in and down from the corners of the chest so that the arms grow
    // out of the trunk. For a person of bulk 1 they are at 6.5 either side and y -29.25.
    const Point back_shoulder{-p.shoulder_w + p.arm_r * 0.6F, p.shoulder_y + p.arm_r * 0.7F};
    const Point front_shoulder{p.shoulder_w - p.arm_r * 0.6F, p.shoulder_y + p.arm_r * 0.7F};
    // Matches the chest colours in draw_torso garb by garb, with the cloak using cloth2 as its
    // gown does. If they differ, the sleeves stop looking like part of the garment.
    const Color sleeve = l.garb == Garb::armour                                ? m.steel
                         : (l.garb == Garb::bare || l.garb == Garb::loincloth) ? skin
                         : l.garb == Garb::bones                               ? m.bone
                         : l.garb == Garb::chain                               ? mix(m.steel, rgb(0x808890), 0.3F)
                         : l.garb == Garb::cloak || l.garb == Garb::coat       ? m.cloth2
                                                                               : m.cloth;
    const bool wide_sleeve = l.garb == Garb::robe;
    // Thinner arm bones, by the same 0.6 as the legs. The shoulder joints above still use the full
    // radius, so they stay in place.
    const float arm_r = l.garb == Garb::bones ? p.arm_r * 0.6F : p.arm_r;
    const Color hand = l.garb == Garb::armour ? m.steel : (l.garb == Garb::bones ? m.bone : skin);

    // 1. What is behind the body: wings, cape, pack, quiver, tail.
    draw_wings(f, b.wings, p, m, skin, false);
    // Both wings go down before the body, the far one first. The trunk then covers their roots
    // near the centre line.
    draw_wings(f, b.wings, p, m, skin, true);
    if (l.cape) {
        // The cape is painted here, ahead of the torso, so it shows only beyond the body's edge,
        // mostly on the back side. A hovering figure's cape ends 5 units higher.
        const Color cape = l.ermine ? mix(m.cloth, rgb(0xa01830), 0.4F) : darker(m.cloth2, 0.05F);
        f.add(f.poly({{-p.shoulder_w + 1.0F, p.shoulder_y - 0.5F},
                      {p.shoulder_w - 2.0F, p.shoulder_y - 0.5F},
                      {3.0F, b.hover ? -6.0F : -1.0F},
                      {-p.shoulder_w - 7.0F, b.hover ? -5.0F : 0.0F},
                      {-p.shoulder_w - 5.0F, -12.0F}}),
              cape);
        // The fur strip repeats the cape's two hem corners and adds two points about 2 higher. If
        // the cape's hem moves, these must follow.
        if (l.ermine) {
            f.mark(f.poly({{-p.shoulder_w - 7.0F, b.hover ? -5.0F : 0.0F},
                           {3.0F, b.hover ? -6.0F : -1.0F},
                           {2.8F, b.hover ? -8.0F : -3.0F},
                           {-p.shoulder_w - 6.8F, b.hover ? -7.0F : -2.2F}}),
                   rgb(0xf4f0e8));
        }
    }
    if (l.pack) {
        f.add(f.box(-p.shoulder_w - 1.5F, p.shoulder_y + 8.0F, 7.0F, 11.0F, 1.8F), m.leather);
        f.mark(f.box(-p.shoulder_w - 1.5F, p.shoulder_y + 6.0F, 7.0F, 1.4F, 0.4F), darker(m.leather, 0.3F));
    }
    if (l.quiver) {
        f.add(f.box(-p.shoulder_w + 1.0F, p.shoulder_y + 5.0F, 4.0F, 12.0F, 1.2F, -0.45F), m.leather);
        // Three fletchings stand out of the quiver, 1.5 apart, their offsets chosen to lean toward
        // the shoulder side.
        for (const float dx : {-1.0F, 0.5F, 2.0F}) {
            f.add(f.poly({{-p.shoulder_w - 1.5F + dx, p.shoulder_y - 4.0F},
                          {-p.shoulder_w - 0.3F + dx, p.shoulder_y - 7.0F},
                          {-p.shoulder_w + 0.8F + dx, p.shoulder_y - 4.0F}}),
                  m.cloth);
        }
    }
    // The tail curves back and up from the hip, and the triangle is set around the chain's last
    // point at -15 to form the tip.
    if (b.tail) {
        f.add(
            f.chain(
                {{-2.0F, p.hip_y + 1.0F}, {-9.0F, p.hip_y + 3.0F}, {-14.0F, p.hip_y - 2.0F}, {-15.0F, p.hip_y - 8.0F}},
                1.3F, 0.6F),
            skin);
        f.add(f.poly({{-16.5F, p.hip_y - 7.0F}, {-15.0F, p.hip_y - 12.0F}, {-13.0F, p.hip_y - 7.5F}}), skin);
    }
    if (l.choir) {
        // Two more singers behind the first.
        for (const float side : {-1.0F, 1.0F}) {
            // The extra heads stand 11 to either side and 2.5 lower and are slightly smaller and
            // darker, so they read as further away. They come before the main body, which hides
            // their inner edges.
            const Point h{p.head.x + side * 11.0F, p.head.y + 2.5F};
            f.add(f.poly({{h.x - 7.0F, h.y + 5.0F},
                          {h.x + 7.0F, h.y + 5.0F},
                          {h.x + 9.0F, h.y + 20.0F},
                          {h.x - 9.0F, h.y + 20.0F}}),
                  darker(m.cloth, 0.12F));
            f.add(f.circle(h.x, h.y, p.head_r * 0.85F), darker(skin, 0.06F));
            f.add(cut(f.circle(h.x - 0.5F, h.y - 0.8F, p.head_r * 0.9F),
                      f.ellipse(h.x + 2.0F, h.y + 2.5F, p.head_r * 0.8F, p.head_r * 0.7F)),
                  m.hair);
            f.mark(f.circle(h.x + 1.0F, h.y + 0.5F, 0.8F), rgb(0x1a1018));
            f.mark(f.circle(h.x + 4.0F, h.y + 0.5F, 0.8F), rgb(0x1a1018));
            f.mark(f.ellipse(h.x + 2.6F, h.y + 4.0F, 1.0F, 1.3F), rgb(0x501820));
        }
    }
    // The walking staff stands on the ground just past the near shoulder and is painted early, so
    // the near arm and any held gear pass in front of it.
    if (l.walking_staff) {
        const float x = p.shoulder_w + 4.5F;
        f.add(f.capsule(x, p.shoulder_y - 8.0F, x + 1.0F, -0.5F, 1.0F), m.wood);
    }

    // 2. The off arm and what it holds, unless a shield covers it from the front.
    const Point prayer{p.shoulder_w * 0.25F + 1.0F, p.shoulder_y + 8.5F};
    // In prayer both hands meet at one point: this one is 1.2 to the left of it, and the near hand
    // is placed 1.2 to the right in step 5.
    const Hold off = l.praying ? Hold{{prayer.x - 1.2F, prayer.y}, 0.0F, 0.5F} : off_hold(l.off, p, hulking);
    // These two are held back until the body and head are done. A buckler isn't among them, so it
    // is painted right after the off arm and the body may overlap it.
    const bool shield_front = l.off == Gear::shield || l.off == Gear::tower_shield;
    // The far arm is darkened a little, both sleeve and hand, to set it behind the near one.
    arm(f, back_shoulder, off.hand, arm_r, off.bend, darker(sleeve, 0.12F), darker(hand, 0.1F), p.hand_r, wide_sleeve,
        l.claws);
    if (!shield_front && l.off != Gear::none) {
        draw_gear(f, l.off, off.hand, off.turn, m, s, d);
    }

    // 3. Legs, the body and its garments.
    if (b.hover && b.build == Build::small) {
        // Dangling legs for a small hovering figure. They start 4 below the waist and end 13 below
        // it, while the frock's hem is at 7, so the gown drawn next hides the tops and about 6
        // units stay visible.
        for (const float side : {-1.0F, 1.0F}) {
            const float x = side * 2.2F;
            f.add(f.limb(x, p.waist_y + 4.0F, 1.4F, x + side * 1.0F + 1.0F, p.waist_y + 13.0F, 1.1F),
                  side < 0 ? darker(skin, 0.1F) : skin);
            f.add(f.ellipse(x + side * 1.0F + 2.0F, p.waist_y + 13.5F, 1.7F, 1.0F), m.cloth2);
        }
    }
    // Standing figures in ordinary garb get full legs, those in long garments just get shoe tips,
    // and hovering ones get neither from this branch.
    if (!long_garb && !b.hover) {
        draw_legs(f, b, p, m, skin);
    } else if (!b.hover) {
        for (const float side : {-1.0F, 1.0F}) {
            // The shoes are drawn before the gown, which covers their upper part and leaves the
            // toes showing below the hem. Both are shifted 1.5 toward the facing side.
            f.add(f.ellipse(side * 3.5F + 1.5F, -1.2F, 3.0F, 1.7F), m.leather);
        }
    }
    draw_torso(f, b, p, m, skin, d);
    if (l.high_collar) {
        f.add(f.poly({{-p.shoulder_w, p.shoulder_y + 1.0F},
                      {-p.shoulder_w - 2.0F, p.shoulder_y - 9.0F},
                      {-1.0F, p.shoulder_y - 1.0F}}),
              darker(m.cloth2, 0.2F));
    }
    if (l.beads) {
        for (int i = 0; i < 7; ++i) {
            // The angles keep the sine positive, so the beads hang in an arc below the shoulder
            // line, the middle one lowest at 4.5 down. The head drawn next covers any that reach
            // up to the chin.
            const float a = pi * (0.15F + 0.7F * static_cast<float>(i) / 6.0F);
            f.mark(f.circle(p.head.x * 0.5F - std::cos(a) * 5.0F, p.shoulder_y + std::sin(a) * 4.5F, 0.9F), m.wood,
                   Finish::glossy);
        }
    }

    // 4. The head.
    draw_face(f, b, p, m, skin, d);

    // 5. A shield before the body, then the weapon and the arm that holds it.
    if (shield_front) {
        // The shield uses the same hand position as the off arm drawn in step 2, so it covers that
        // hand and part of the trunk.
        draw_gear(f, l.off, off.hand, off.turn, m, s, d);
    }
    // Called even when the main hand is empty, because the skull on a staff below is also placed
    // from this pose. Any rolls it takes come after those of the torso, the head and the off-hand
    // gear.
    const Hold main = main_hold(l.main, p, hulking, d);
    // The weapon goes down before the arm, so that the fingers close over its grip. Fists are left
    // for later because they have to lie on top of the hand.
    if (l.main != Gear::none && l.main != Gear::fists) {
        draw_gear(f, l.main, main.hand, main.turn, m, s, d);
    }
    if (l.praying) {
        arm(f, front_shoulder, {prayer.x + 1.2F, prayer.y}, arm_r, 0.5F, sleeve, hand, p.hand_r, wide_sleeve, false);
        // A tall ellipse over both hands joins them into one pair of folded palms. It has to
        // follow the near arm, or that hand would cover it.
        f.add(f.ellipse(prayer.x, prayer.y - 1.5F, p.hand_r * 0.8F, p.hand_r * 1.5F), hand);
    } else if (l.main == Gear::none) {
        // An open hand held a little forward.
        const Hold rest{{p.shoulder_w + 2.5F, p.shoulder_y + 13.0F}, 0.0F, 0.6F};
        // With nothing to hold, the pose from main_hold is set aside for a lower hand, 13 below
        // the shoulder and 2.5 beyond it.
        arm(f, front_shoulder, rest.hand, arm_r, rest.bend, sleeve, hand, p.hand_r, wide_sleeve, l.claws);
    } else {
        arm(f, front_shoulder, main.hand, arm_r, main.bend, sleeve, hand, p.hand_r, wide_sleeve, l.claws);
    }
    if (l.main == Gear::fists) {
        draw_gear(f, Gear::fists, main.hand, 0.0F, m, s, d);
    }
    if (l.off == Gear::fists) {
        draw_gear(f, Gear::fists, off.hand, 0.0F, m, s, d);
    }
    if (l.skull_staff) {
        // Follows the staff's lean to a point 26 units from the hand. At a turn of 0.1 that is 2.6
        // forward and 25.9 up. y is subtracted because up is negative.
        const Point top{main.hand.x + std::sin(main.turn) * 26.0F, main.hand.y - std::cos(main.turn) * 26.0F};
        f.add(f.circle(top.x, top.y, 3.2F), m.bone);
        f.mark(f.circle(top.x - 0.6F, top.y, 0.8F), m.glow);
        f.mark(f.circle(top.x + 1.4F, top.y, 0.8F), m.glow);
    }

    // 6. What is worn over all or thrown about.
    Drawn out;
    out.head = p.head;
    out.head_r = p.head_r;
    out.hovering = b.hover;
    // Separate from the hat chosen in the look: this is laid over whatever draw_face has put on
    // the head, so a figure can have both.
    if (l.headgear != Gear::none) {
        draw_headgear(f, l.headgear, p.head, p.head_r, m);
    }
    if (l.breathes_fire) {
        // The mouth is worked out from the head's centre and radius, so the flame follows each
        // build and the hunch. The light is laid down before the flame, and the pale core goes on
        // last.
        const Point mouth{p.head.x + p.head_r * 0.9F, p.head.y + p.head_r * 0.5F};
        f.shine(mouth.x + 8.0F, mouth.y - 2.0F, 10.0F, rgb(0xff8020, 0.6F));
        f.add(f.poly({{mouth.x, mouth.y - 1.0F},
                      {mouth.x + 14.0F, mouth.y - 7.0F},
                      {mouth.x + 17.0F, mouth.y},
                      {mouth.x + 12.0F, mouth.y + 5.0F}}),
              rgb(0xff8a20), Finish::glow);
        f.mark(f.poly({{mouth.x + 1.0F, mouth.y - 0.5F},
                       {mouth.x + 11.0F, mouth.y - 3.0F},
                       {mouth.x + 10.0F, mouth.y + 2.0F}}),
               rgb(0xfff0a0));
    }
    if (l.singing) {
        for (int i = 0; i < 3; ++i) {
            // Places three notes rising unevenly ahead of the head: offsets past its edge are 3, 7
            // and 11, and heights are 2, 9 and 6 above its centre. The i % 2 term lifts the middle
            // one.
            const Point n{p.head.x + p.head_r + 3.0F + static_cast<float>(i) * 4.0F,
                          p.head.y - 2.0F - static_cast<float>(i % 2) * 5.0F - static_cast<float>(i) * 2.0F};
            f.add(f.ellipse(n.x, n.y, 1.6F, 1.2F, -0.4F), m.trim);
            f.add(f.capsule(n.x + 1.3F, n.y - 0.3F, n.x + 1.3F, n.y - 5.0F, 0.4F), m.trim);
        }
    }
    if (l.juggles) {
        for (int i = 0; i < 3; ++i) {
            // The balls sit on an arc above the head at -0.9, 0 and 0.9 radians: the middle one is
            // 12 above the head's centre and the outer ones about 9.7, some 10 units to either
            // side.
            const float a = -0.9F + static_cast<float>(i) * 0.9F;
            const Point c{2.0F + std::sin(a) * 13.0F, p.head.y - 6.0F - std::cos(a) * 6.0F};
            const Color ball = i == 1 ? m.trim : (i == 0 ? m.cloth : m.glow);
            f.add(f.circle(c.x, c.y, 2.2F), ball, Finish::glossy);
        }
    }
    if (l.ribbons) {
        // Both ribbons begin close to where the open hands rest, at fixed offsets from the
        // shoulders. They don't follow the hands of an armed pose. The fire motif turns them into
        // flames and adds a light on the near side.
        f.add(f.chain({{p.shoulder_w + 3.0F, p.shoulder_y + 12.0F},
                       {p.shoulder_w + 9.0F, p.shoulder_y + 6.0F},
                       {p.shoulder_w + 7.0F, p.shoulder_y - 3.0F},
                       {p.shoulder_w + 12.0F, p.shoulder_y - 10.0F}},
                      0.9F, 0.5F),
              s.has(Motif::fire) ? rgb(0xff9030) : m.trim);
        f.add(f.chain({{-p.shoulder_w - 3.0F, p.shoulder_y + 10.0F},
                       {-p.shoulder_w - 9.0F, p.shoulder_y + 3.0F},
                       {-p.shoulder_w - 7.0F, p.shoulder_y - 6.0F}},
                      0.9F, 0.5F),
              s.has(Motif::fire) ? rgb(0xffc040) : m.cloth);
        if (s.has(Motif::fire)) {
            f.shine(p.shoulder_w + 10.0F, p.shoulder_y - 6.0F, 8.0F, rgb(0xff8020, 0.5F));
        }
    }
    if (b.doll) {
        // The wind-up key in its back.
        const float x = -p.shoulder_w - 2.0F;
        // The key sits halfway between shoulders and waist, y -24 for a person, just beyond the
        // back edge. The shaft starts at the shoulder's edge, and the two ellipses above and below
        // it form the handle.
        const float y = (p.shoulder_y + p.waist_y) / 2.0F;
        f.add(f.capsule(x + 2.0F, y, x - 1.5F, y, 0.7F), m.gold, Finish::metal);
        f.add(f.ellipse(x - 2.5F, y - 2.2F, 1.3F, 2.4F), m.gold, Finish::metal);
        f.add(f.ellipse(x - 2.5F, y + 2.2F, 1.3F, 2.4F), m.gold, Finish::metal);
    }
    return out;
}

}  // namespace assetgen::art
