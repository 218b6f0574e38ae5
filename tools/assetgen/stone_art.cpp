// Made things that walk or stand watch: golems, colossi, statues, empty armour, and walls,
// towers, stones and tombs with eyes.
#include <cmath>

#include "tools/assetgen/humanoid_body.hpp"
#include "tools/assetgen/sdf_shapes.hpp"

namespace assetgen::art {

namespace {

// What the sitter's motifs and colour make of the stone. It is worked out once per drawing, so
// that legs, walls and towers agree in colour and finish.
struct Hewn {
    Color stone;
    Finish finish = Finish::matte;
    bool cracked = false;
    bool mossy = false;
    bool riveted = false;
};

// The motifs are tried in a fixed order and the first match wins, so a sitter with both iron and
// rust is drawn as iron. The colour tints come afterwards and change only the stone's colour,
// never its finish.
Hewn hewn_of(const Sitter& s, const Materials& m) {
    Hewn h;
    h.stone = m.stone;
    if (s.has(Motif::iron)) {
        h.stone = rgb(0x7a828e);
        h.finish = Finish::metal;
        h.riveted = true;
    } else if (s.has(Motif::rust)) {
        h.stone = rgb(0x9a5a3a);
        h.finish = Finish::metal;
        h.riveted = true;
    } else if (s.has(Motif::crystal)) {
        h.stone = mix(rgb(0xc0e8f8), s.palette.light, 0.3F);
        h.finish = Finish::glossy;
        h.cracked = true;
    } else if (s.has(Motif::stone) && s.subject.word == "Colossus") {
        // Plain stone keeps the colour and matte finish it started with; here only the cracks are
        // added.
        h.cracked = true;
    }
    if (s.colour == "purple") {
        // The tint is mixed into whatever the motif chose, so purple iron is still metal and still
        // has its rivets.
        h.stone = mix(h.stone, rgb(0x6a5a78), 0.4F);
    }
    if (s.colour == "yellow") {
        h.stone = mix(h.stone, rgb(0xe8dcc0), 0.5F);
    }
    // Moss stands outside the chain above, so it can grow on any of the materials.
    h.mossy = s.has(Motif::leaf) || s.colour == "green";
    return h;
}

// The line zigzags downwards from (x, y) and thins towards its end. With len = 8 it passes 2.4 to
// the right at 3.2 down, 0.8 to the left at 5.6 down, and ends 1.6 to the right at 8 down.
void crack(Figure& f, float x, float y, float len, const Color& c) {
    f.mark(
        f.chain({{x, y}, {x + len * 0.3F, y + len * 0.4F}, {x - len * 0.1F, y + len * 0.7F}, {x + len * 0.2F, y + len}},
                0.4F, 0.25F),
        c);
}

}  // namespace

// Statues and living armour borrow the humanoid body and return early. The others are built here
// from blocks standing on y = 0, with k as the scale, and later parts cover the joints of earlier
// ones.
Drawn draw_golem(Figure& f, const Sitter& s, const Materials& m, Dice& d) {
    const Kind kind = s.subject.kind;
    const Hewn h = hewn_of(s, m);
    if (kind == Kind::statue || kind == Kind::living_armour) {
        // On the shared body: a statue all of stone on its plinth, or armour with nothing inside.
        Body b;
        b.look.garb = Garb::armour;
        b.look.hat = Hat::great_helm;
        b.look.main = kind == Kind::statue ? Gear::sword : Gear::hammer;
        b.look.off = kind == Kind::statue ? Gear::shield : Gear::tower_shield;
        b.look.bulk = kind == Kind::living_armour ? 1.3F : 1.0F;
        b.look.plume = kind == Kind::living_armour;
        b.glowing_eyes = true;
        // The materials arrive as a const reference, so the recolouring is done on a copy that
        // only draw_body sees. The glow is left alone in it.
        Materials mm = m;
        if (kind == Kind::statue) {
            // Steel, cloth, leather, gold, trim and wood all become shades of one stone. The small
            // steps between them keep belt, cloak and blade apart, which a single flat colour
            // would not.
            mm.steel = h.stone;
            mm.cloth = darker(h.stone, 0.1F);
            mm.cloth2 = darker(h.stone, 0.2F);
            mm.leather = darker(h.stone, 0.25F);
            mm.gold = lighter(h.stone, 0.15F);
            mm.trim = lighter(h.stone, 0.3F);
            mm.wood = darker(h.stone, 0.15F);
            // Face and hands need this as well, or they would not follow the stone colour given to
            // the clothes.
            b.skin_set = true;
            b.skin = h.stone;
            b.look.cape = false;
            b.look.headgear = Gear::none;
            // This replaces the great helm set for both kinds above, so it has to come after that
            // line.
            b.look.hat = Hat::helm;
            b.wings = Wings::feathered;
            // The plinth is added before the body, so the feet stand in front of it.
            f.add(f.box(0.0F, -1.5F, 30.0F, 5.0F, 0.8F), darker(h.stone, 0.2F));
        } else {
            mm.steel = darker(m.steel, 0.25F);
        }
        // The head's place is known only once draw_body returns, and the slit and eyes below are
        // measured from it. They also have to lie over the helmet, so they cannot be drawn sooner.
        const Drawn out = draw_body(f, b, s, mm, d);
        if (kind == Kind::living_armour) {
            // Dark inside the gaps.
            f.mark(f.box(out.head.x + 3.0F, out.head.y, 9.0F, 1.8F, 0.5F), rgb(0x060408));
            f.eyes({out.head.x + 1.5F, out.head.y}, {out.head.x + 5.5F, out.head.y}, 1.0F, true, m.glow);
        }
        return out;
    }
    const bool colossus = kind == Kind::colossus;
    // A colossus has the same build at 1.15 times the size: the top goes from -40 to -46 and the
    // middle from -24 to -27.6.
    const float k = colossus ? 1.15F : 1.0F;
    const float stride = d.range(-1.5F, 2.0F);
    const Color far = darker(h.stone, 0.25F);
    // Legs, the trunk, arms of stacked blocks, a small head; a glowing core.
    for (const float side : {-1.0F, 1.0F}) {
        const Color c = side < 0 ? far : h.stone;
        // The stride is multiplied by side, so it widens or narrows the stance evenly. At its
        // lowest, -1.5, the legs stand at -4.5 and 4.5 and with a width of 8 still leave a gap of
        // 1 between them.
        f.add(f.box(side * 6.0F * k + stride * side, -6.0F * k, 8.0F * k, 12.0F * k, 2.0F), c, h.finish);
    }
    const float top = -40.0F * k;
    const float mid = -24.0F * k;
    f.add(
        f.poly({{-14.0F * k, top + 4.0F}, {14.0F * k, top + 4.0F}, {11.0F * k, -10.0F * k}, {-11.0F * k, -10.0F * k}}),
        h.stone, h.finish);
    // Multiplying by side sends one arm down as the other goes up. At the full 4 the lower fist
    // ends at y = -2 in the smaller build, still clear of the ground.
    const float arm_raise = d.range(-4.0F, 4.0F);
    for (const float side : {-1.0F, 1.0F}) {
        const Color c = side < 0 ? far : h.stone;
        // The shoulder takes no part in the raise, so it stays fixed to the trunk while the two
        // blocks below it move as a pair.
        f.add(f.box(side * 17.0F * k, top + 8.0F * k, 10.0F * k, 10.0F * k, 2.5F), c, h.finish);
        f.add(f.box(side * 18.0F * k, mid + 4.0F * k + arm_raise * side, 8.5F * k, 11.0F * k, 2.0F), c, h.finish);
        f.add(f.box(side * 18.5F * k, mid + 14.0F * k + arm_raise * side, 10.0F * k, 8.0F * k, 3.0F), c, h.finish);
    }
    // The head sits a little to the right of the trunk's middle, and slit, eyes, moss and halo are
    // all measured from this point.
    const Point head{1.5F, top - 2.0F * k};
    f.add(f.box(head.x, head.y, 11.0F * k, 10.0F * k, 2.5F), h.stone, h.finish);
    f.mark(f.box(head.x + 1.0F, head.y, 8.0F * k, 2.2F * k, 0.8F), rgb(0x100810));
    f.eyes({head.x - 1.5F * k, head.y}, {head.x + 3.5F * k, head.y}, 1.2F * k, true, m.glow);
    const Point core{0.0F, mid};
    f.shine(core.x, core.y, 8.0F * k, with_alpha(m.glow, 0.6F));
    // The core is a polygon whose number of sides starts at 4 and grows with the roll. The soft
    // light is put down first so that the hard shape lies on top.
    f.mark(f.poly(regular_polygon(core, 3.5F * k, 4 + d.pick(3), 0.0F)), m.glow, Finish::glow);
    if (h.riveted) {
        for (int i = 0; i < 4; ++i) {
            // The rivets are spaced 6.5k apart from -10k, which for k = 1 gives -10, -3.5, 3 and
            // 9.5 along the top edge of the trunk.
            f.mark(f.circle(-10.0F * k + static_cast<float>(i) * 6.5F * k, top + 7.0F, 0.9F), lighter(h.stone, 0.4F));
        }
        f.mark(f.capsule(-11.0F * k, top + 9.0F, 11.0F * k, top + 9.0F, 0.4F), darker(h.stone, 0.4F));
    }
    // A colossus is cracked whatever it is made of; smaller golems only when hewn_of says so.
    if (h.cracked || kind == Kind::colossus) {
        crack(f, -7.0F * k, top + 8.0F, 8.0F, darker(h.stone, 0.5F));
        crack(f, 6.0F * k, mid + 3.0F, 7.0F, darker(h.stone, 0.5F));
    }
    if (h.mossy) {
        // The patches lie on upward-facing edges, one on the trunk's left shoulder and one on the
        // top of the head, whose block reaches 5k above its centre.
        f.mark(f.ellipse(-6.0F * k, top + 4.5F, 6.0F * k, 1.8F), rgb(0x5a9a40));
        f.mark(f.ellipse(head.x, head.y - 5.0F * k, 4.0F * k, 1.2F), rgb(0x5a9a40));
    }
    // The word is tested here and not the kind: the kind settles the size above, the word these
    // extra details.
    if (s.has(Motif::stone) && s.subject.word == "Colossus" && s.colour == "purple") {
        // Crumbling: stones falling from it.
        for (int i = 0; i < 3; ++i) {
            f.add(
                f.poly(regular_polygon({d.range(-20.0F, 20.0F), d.range(-14.0F, -4.0F)}, 2.0F, 5, d.range(0.0F, 1.0F))),
                far);
        }
    }
    if (s.has(Gear::shield)) {
        // The shield hangs over the arm on the darker side, so it is added after the arm blocks.
        // Its centre follows k but its size does not.
        f.add(f.box(-16.0F * k, mid + 8.0F * k, 14.0F, 18.0F, 2.0F), darker(h.stone, 0.1F), h.finish);
        f.mark(f.poly(star_polygon({-16.0F * k, mid + 8.0F * k}, 4.0F, 2.0F, 4, 0.0F)), m.glow);
    }
    if (s.subject.word == "Colossus" && s.cost >= 10) {
        // The Colossus: gilded, crowned with a halo of runes.
        f.shine(head.x, head.y, 16.0F, with_alpha(rgb(0xfff0a0), 0.4F));
        // The shape is already built when stroke gets it, so the line width is passed through
        // f.frame().len and not as a plain number.
        f.mark(stroke(f.circle(head.x, head.y - 2.0F, 9.0F), f.frame().len(0.8F)), rgb(0xfff0a0));
    }
    Drawn out;
    out.head = head;
    // Half the width of the head block, which is 11k.
    out.head_r = 5.5F * k;
    return out;
}

// Each kind is built from the ground line y = 0 upwards, with dark openings and glowing details
// laid over the stone last. No dice are rolled, so the result depends on the sitter and the
// materials alone.
Drawn draw_structure(Figure& f, const Sitter& s, const Materials& m, Dice& d) {
    const Kind kind = s.subject.kind;
    const Hewn h = hewn_of(s, m);
    const Color far = darker(h.stone, 0.2F);
    const Color seam = darker(h.stone, 0.45F);
    Drawn out;
    // Most of these have no head to report; the fortress is the one case that switches this back
    // on, and it sets the position too.
    out.has_head = false;
    switch (kind) {
        case Kind::wall: {
            const float w = 36.0F;
            const float top = -28.0F;
            std::vector<Point> pts{{-w / 2.0F, 0.0F}, {-w / 2.0F, top}};
            // Each fifth of the wall, 7.2 wide, holds one raised tooth and one gap. The first
            // tooth runs from -18 to -14.9 and the gap, 4 lower, from there to -10.8.
            for (int i = 0; i < 5; ++i) {
                const float x = -w / 2.0F + static_cast<float>(i) * w / 5.0F;
                pts.push_back({x + w / 10.0F - 0.5F, top});
                pts.push_back({x + w / 10.0F - 0.5F, top + 4.0F});
                pts.push_back({x + w / 5.0F, top + 4.0F});
                pts.push_back({x + w / 5.0F, top});
            }
            pts.push_back({w / 2.0F, 0.0F});
            f.add(f.poly(pts), h.stone, h.finish);
            for (int row = 0; row < 5; ++row) {
                const float y = top + 8.0F + static_cast<float>(row) * 5.0F;
                f.mark(f.capsule(-w / 2.0F + 1.0F, y, w / 2.0F - 1.0F, y, 0.35F), seam);
                for (int i = 0; i < 5; ++i) {
                    // Even rows put their upright joints at -14.4, -7.2, 0 and so on, odd rows at
                    // -10.8, -3.6, 3.6. The shift of half a brick, 3.6, is what makes the courses
                    // look bonded.
                    const float x = -w / 2.0F + (static_cast<float>(i) + (row % 2 == 0 ? 0.5F : 1.0F)) * w / 5.0F;
                    f.mark(f.capsule(x, y, x, y + 5.0F, 0.35F), seam);
                }
            }
            if (s.subject.word == "Rampart") {
                // A rampart's tower rises from its middle.
                f.add(f.box(0.0F, top - 4.0F, 14.0F, 12.0F, 0.5F), lighter(h.stone, 0.06F), h.finish);
                for (const float x : {-5.0F, 0.0F, 5.0F}) {
                    // The teeth reach down to top - 9 and the tower up to top - 10, so they
                    // overlap by 1 and leave no slit between.
                    f.add(f.box(x, top - 11.0F, 3.5F, 4.0F, 0.3F), lighter(h.stone, 0.06F), h.finish);
                }
                f.mark(f.box(0.0F, top - 4.0F, 3.0F, 5.0F, 1.2F), rgb(0x100810));
            }
            // This looks for the word anywhere in the full name, with the same capital letter,
            // unlike the other tests, which go by the subject's word or a motif.
            if (s.name.find("Crumbling") != std::string::npos) {
                // Crumbling: a broken corner and rubble.
                f.mark(f.poly({{w / 2.0F - 8.0F, top + 4.0F}, {w / 2.0F, top + 4.0F}, {w / 2.0F, top + 12.0F}}),
                       rgb(0x000000, 0.35F));
            }
            f.mark(f.box(1.0F, top + 14.0F, 14.0F, 5.0F, 1.0F), rgb(0x100810));
            // The eyes at -2.5 and 4.5 are centred on x = 1, the middle of the slit. Moving one
            // means moving the other.
            f.eyes({-2.5F, top + 14.0F}, {4.5F, top + 14.0F}, 1.5F, true, m.glow);
            if (h.mossy || s.has(Motif::leaf)) {
                f.mark(f.ellipse(-8.0F, top + 2.0F, 8.0F, 2.0F), rgb(0x5a9a40));
                f.mark(f.ellipse(10.0F, -3.0F, 6.0F, 2.5F), rgb(0x5a9a40));
            }
            break;
        }
        case Kind::fortress: {
            const bool bastion = s.subject.word == "Bastion";
            const float w = bastion ? 30.0F : 36.0F;
            f.add(f.box(0.0F, -14.0F, w, 28.0F, 1.0F), h.stone, h.finish);
            for (const float side : {-1.0F, 1.0F}) {
                const float x = side * (w / 2.0F);
                // The towers are centred on the keep's two edges, so half of each stands outside
                // and they follow when a bastion narrows the keep from 36 to 30.
                f.add(f.box(x, -20.0F, 11.0F, 40.0F, 1.0F), side < 0 ? far : h.stone, h.finish);
                // The roof is 14 wide on a tower of 11, which leaves eaves of 1.5 on either side,
                // and its foot at -40 meets the tower's top.
                f.add(f.poly({{x - 7.0F, -40.0F}, {x, -50.0F}, {x + 7.0F, -40.0F}}), m.cloth);
                f.mark(f.box(x, -28.0F, 2.0F, 4.0F, 1.0F), rgb(0xfff0a0), Finish::glow);
            }
            for (int i = 0; i < 4; ++i) {
                // Dividing by 3 spreads four teeth from end to end: for a width of 36 they stand
                // at -13, -4.33, 4.33 and 13.
                f.add(f.box(-w / 2.0F + 5.0F + static_cast<float>(i) * (w - 10.0F) / 3.0F, -29.0F, 4.0F, 4.0F, 0.5F),
                      h.stone, h.finish);
            }
            // The circle's diameter equals the width of the box and its centre lies on the box's
            // top edge, so the two join into a round arch.
            f.add(united(f.box(0.0F, -6.0F, 10.0F, 12.0F, 0.5F), f.circle(0.0F, -12.0F, 5.0F)), rgb(0x3a2414));
            f.mark(f.capsule(0.0F, -16.0F, 0.0F, 0.0F, 0.4F), rgb(0x1a0e08));
            if (s.has(Motif::holy) || s.colour == "yellow") {
                f.shine(0.0F, -22.0F, 22.0F, rgb(0xfff4c0, 0.4F));
                f.add(f.capsule(0.0F, -36.0F, 0.0F, -52.0F, 0.6F), m.wood);
                f.add(f.poly({{0.5F, -52.0F}, {9.0F, -49.0F}, {0.5F, -46.0F}}), m.trim);
            }
            // The point lies above the keep's top edge at -28, between the two towers, as the
            // nearest thing to a head.
            out.has_head = true;
            out.head = {0.0F, -34.0F};
            out.head_r = 8.0F;
            break;
        }
        case Kind::monolith: {
            const bool pillar = s.subject.word == "Pillar";
            const bool keystone = s.subject.word == "Keystone";
            if (pillar) {
                f.add(f.box(0.0F, -2.0F, 20.0F, 4.0F, 0.8F), far, h.finish);
                // The shaft reaches from -40 to -4, meeting the base below and running slightly
                // into the capital that is added over it.
                f.add(f.box(0.0F, -22.0F, 12.0F, 36.0F, 0.8F), h.stone, h.finish);
                for (const float x : {-3.0F, 0.0F, 3.0F}) {
                    f.mark(f.capsule(x, -38.0F, x, -6.0F, 0.4F), seam);
                }
                f.add(f.box(0.0F, -42.0F, 20.0F, 5.0F, 1.5F), far, h.finish);
            } else if (keystone) {
                // The outline goes up the left side, over the arch and down the right, then back
                // around the opening, which is 18 wide and 14 high. Keeping the opening in the
                // same outline lets the background show through it.
                f.add(f.poly({{-18.0F, 0.0F},
                              {-18.0F, -16.0F},
                              {-12.0F, -30.0F},
                              {12.0F, -30.0F},
                              {18.0F, -16.0F},
                              {18.0F, 0.0F},
                              {9.0F, 0.0F},
                              {9.0F, -14.0F},
                              {-9.0F, -14.0F},
                              {-9.0F, 0.0F}}),
                      h.stone, h.finish);
                f.add(f.poly({{-6.0F, -38.0F}, {6.0F, -38.0F}, {4.0F, -26.0F}, {-4.0F, -26.0F}}),
                      lighter(h.stone, 0.1F), h.finish);
            } else {
                f.add(f.poly({{-9.0F, 0.0F}, {-11.0F, -40.0F}, {-4.0F, -48.0F}, {9.0F, -44.0F}, {10.0F, 0.0F}}),
                      h.stone, h.finish);
            }
            // Runes that glow.
            const float y0 = keystone ? -34.0F : -34.0F;
            for (int i = 0; i < 3; ++i) {
                // The runes stand at y = -34, -25 and -16 on the middle line, so all three shapes
                // above must have stone there. The star gains a point each time: 3, 4, then 5.
                const float y = y0 + static_cast<float>(i) * 9.0F;
                f.shine(0.0F, y, 4.0F, with_alpha(m.glow, 0.5F));
                f.mark(f.poly(star_polygon({0.0F, y}, 2.6F, 1.0F, 3 + i, 0.0F)), m.glow, Finish::glow);
            }
            if (s.has(Motif::curse)) {
                // Ring and bar are centred on the middle rune at -25, striking it out. The echo
                // rings below share that centre.
                f.mark(stroke(f.circle(0.0F, -25.0F, 7.0F), f.frame().len(1.0F)), rgb(0xff4040));
                f.mark(f.capsule(-5.0F, -20.0F, 5.0F, -30.0F, 0.5F), rgb(0xff4040));
            }
            if (s.has(Motif::echo)) {
                for (int i = 0; i < 2; ++i) {
                    f.mark(stroke(f.circle(0.0F, -25.0F, 14.0F + static_cast<float>(i) * 5.0F), f.frame().len(0.6F)),
                           with_alpha(m.glow, 0.5F));
                }
            }
            if (h.mossy) {
                f.mark(f.ellipse(-3.0F, -2.0F, 9.0F, 2.5F), rgb(0x5a9a40));
            }
            break;
        }
        case Kind::gravestone: {
            f.add(f.box(0.0F, -2.0F, 28.0F, 4.0F, 1.0F), rgb(0x3a2a30));
            // The circle of radius 10 sits on the top edge of a slab 20 wide, which gives the
            // stone its round head without a step at the sides.
            f.add(united(f.box(0.0F, -15.0F, 20.0F, 24.0F, 1.0F), f.circle(0.0F, -27.0F, 10.0F)), h.stone, h.finish);
            f.mark(f.box(0.0F, -26.0F, 2.0F, 10.0F, 0.3F), seam);
            f.mark(f.box(0.0F, -28.0F, 8.0F, 2.0F, 0.3F), seam);
            crack(f, 4.0F, -34.0F, 12.0F, seam);
            f.eyes({-4.0F, -14.0F}, {4.0F, -14.0F}, 1.4F, true, m.glow);
            for (const float side : {-1.0F, 1.0F}) {
                // Hands from the earth.
                const float x = side * 12.0F;
                f.add(f.limb(x, 0.0F, 1.8F, x + side * 2.0F, -7.0F, 1.5F), rgb(0x90a880));
                for (int i = 0; i < 3; ++i) {
                    // The wrist is 2 outwards from x and the fingertips 1, 2 and 3 outwards, so
                    // the fingers spread evenly about it. On the right that means a wrist at 14
                    // and tips at 13, 14 and 15.
                    f.add(f.limb(x + side * 2.0F, -7.0F, 0.6F, x + side * (2.0F + static_cast<float>(i) - 1.0F), -10.5F,
                                 0.3F),
                          rgb(0x90a880));
                }
            }
            break;
        }
        case Kind::mausoleum: {
            f.add(f.box(0.0F, -2.0F, 38.0F, 4.0F, 0.5F), far);
            f.add(f.box(0.0F, -16.0F, 32.0F, 24.0F, 0.5F), h.stone, h.finish);
            // The roof is 4 wider than the walls on both sides and starts at -28, exactly where
            // they end.
            f.add(f.poly({{-20.0F, -28.0F}, {0.0F, -42.0F}, {20.0F, -28.0F}}), far, h.finish);
            for (const float x : {-12.0F, 12.0F}) {
                f.add(f.box(x, -16.0F, 4.0F, 24.0F, 0.5F), lighter(h.stone, 0.1F), h.finish);
            }
            // The glow is laid before the doorway, so the dark opening covers its middle and the
            // light seems to leak out around the edges.
            f.shine(0.0F, -12.0F, 12.0F, with_alpha(m.glow, 0.5F));
            f.add(united(f.box(0.0F, -10.0F, 12.0F, 16.0F, 0.5F), f.circle(0.0F, -18.0F, 6.0F)), rgb(0x100818));
            f.eyes({-2.5F, -15.0F}, {2.5F, -15.0F}, 1.3F, true, m.glow);
            f.mark(f.poly(star_polygon({0.0F, -35.0F}, 2.5F, 1.0F, 5, 0.0F)), m.glow);
            break;
        }
        // Any kind without a case of its own ends up here and is drawn as a fountain.
        default: {  // fount
            f.add(f.ellipse(0.0F, -5.0F, 18.0F, 5.0F), h.stone, h.finish);
            f.add(f.box(0.0F, -12.0F, 32.0F, 10.0F, 3.0F), h.stone, h.finish);
            f.mark(f.ellipse(0.0F, -16.0F, 13.0F, 2.5F), lighter(m.glow, 0.2F), Finish::glossy);
            f.add(f.box(0.0F, -22.0F, 5.0F, 12.0F, 1.0F), far, h.finish);
            f.add(f.ellipse(0.0F, -28.0F, 9.0F, 2.5F), h.stone, h.finish);
            f.shine(0.0F, -36.0F, 10.0F, with_alpha(m.glow, 0.5F));
            for (const float side : {-1.0F, 1.0F}) {
                // The side jets rise from the upper bowl at -30 to a peak at -40 and fall to x =
                // 12 at y = -17. The water's surface reaches 13 from the middle, so they land
                // inside it.
                f.mark(f.chain({{0.0F, -30.0F}, {side * 4.0F, -40.0F}, {side * 9.0F, -36.0F}, {side * 12.0F, -17.0F}},
                               1.2F, 0.6F),
                       with_alpha(lighter(m.glow, 0.4F), 0.85F));
            }
            f.mark(f.capsule(0.0F, -30.0F, 0.0F, -44.0F, 1.4F), with_alpha(lighter(m.glow, 0.5F), 0.9F));
            if (s.has(Motif::echo)) {
                for (int i = 0; i < 2; ++i) {
                    // The ripples grow faster in width than in height, 17 by 4 and then 21 by 5,
                    // which keeps them lying flat around the basin.
                    f.mark(stroke(f.ellipse(0.0F, -16.0F, 17.0F + static_cast<float>(i) * 4.0F,
                                            4.0F + static_cast<float>(i)),
                                  f.frame().len(0.5F)),
                           with_alpha(m.glow, 0.5F));
                }
            }
            break;
        }
    }
    (void)d;
    return out;
}

}  // namespace assetgen::art
