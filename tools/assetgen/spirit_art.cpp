// The bodiless and the shapeless: ghosts, wraiths and shades, elementals of each element, and
// slimes, maws and bog-things.
#include <cmath>

#include "tools/assetgen/art_paint.hpp"
#include "tools/assetgen/sdf_shapes.hpp"

namespace assetgen::art {

namespace {

// A sheet that hangs from a rounded top and ends in waves or tatters, centred on (0, 0).
std::vector<Point> sheet(float w, float top, float bottom, int waves, float ragged, float sway) {
    // The outline is one loop: left shoulder, over the dome, down the right side, then back along
    // the hem to the left. y grows downwards, so a smaller number is higher up. The hem divides by
    // twice the wave count, so waves must be at least 1.
    std::vector<Point> pts;
    for (int i = 0; i <= 12; ++i) {
        // The angle runs from pi to two pi, where the sine is zero or negative, so the arc bulges
        // upwards. It starts at (-w, top + w), peaks at (0, top) when i is 6 and ends at (w, top +
        // w).
        const float a = pi + pi * static_cast<float>(i) / 12.0F;
        pts.push_back({w * std::cos(a), top + w + w * std::sin(a)});
    }
    pts.push_back({w * 1.05F, bottom - 4.0F});
    // An even number of steps, counted inclusively, makes both ends of the hem hanging points.
    // With bottom 14 and ragged 3 the even points hang down to 17 and the odd ones are drawn up to
    // 12.8.
    for (int i = 0; i <= waves * 2; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(waves * 2);
        // The sway grows with t, so the right corner stays put and the left one takes the full
        // shift. That gives the hem a drift to one side instead of moving the whole sheet.
        const float x = w * 1.05F - t * w * 2.1F + sway * t;
        pts.push_back({x, bottom + (i % 2 == 0 ? ragged : -ragged * 0.4F)});
    }
    // The left corner needs the same full sway as the last hem point, or the outline would kink
    // sharply where the two meet.
    pts.push_back({-w * 1.05F + sway, bottom - 4.0F});
    return pts;
}

// All offsets are fractions of r, so one face fits bodies of different sizes: with r = 7 the eyes
// sit 3.15 either side of c and the wail opens 4.55 below it. It must be called after the body it
// sits on has been added. Only mood 0 and mood 1 are told apart; other values give anger.
void face(Figure& f, Point c, float r, const Color& glow, int mood) {
    f.eyes({c.x - r * 0.45F, c.y}, {c.x + r * 0.45F, c.y}, r * 0.22F, true, glow);
    switch (mood) {
        case 0:  // a wail
            f.mark(f.ellipse(c.x, c.y + r * 0.65F, r * 0.2F, r * 0.32F), rgb(0x140a20, 0.9F));
            break;
        case 1:  // a grin
            // The box takes off the top of the ellipse. The ellipse reaches from 0.15r to 0.75r
            // below c and the box covers down to 0.475r, which leaves a bowl with a flat upper
            // edge.
            f.mark(cut(f.ellipse(c.x, c.y + r * 0.45F, r * 0.5F, r * 0.3F),
                       f.box(c.x, c.y + r * 0.25F, r * 1.2F, r * 0.45F, 0.0F)),
                   rgb(0x140a20, 0.9F));
            break;
        default:  // anger
            // The outer end of the brow is at -0.45r and the inner end at -0.2r, so the brows
            // slope down towards the nose. Swapping the two heights would turn the frown into a
            // worried look.
            f.mark(f.capsule(c.x - r * 0.75F, c.y - r * 0.45F, c.x - r * 0.2F, c.y - r * 0.2F, r * 0.07F),
                   rgb(0x140a20));
            f.mark(f.capsule(c.x + r * 0.75F, c.y - r * 0.45F, c.x + r * 0.2F, c.y - r * 0.2F, r * 0.07F),
                   rgb(0x140a20));
            f.mark(f.capsule(c.x - r * 0.3F, c.y + r * 0.6F, c.x + r * 0.3F, c.y + r * 0.6F, r * 0.07F), rgb(0x140a20));
            break;
    }
}

// There is no default label, so a compiler that checks switches over enums can point out a newly
// added element that has no colour here.
Color element_colour(Element e) {
    switch (e) {
        case Element::fire:
            return rgb(0xff7a20);
        case Element::water:
            return rgb(0x4aa0e8);
        case Element::earth:
            return rgb(0x9a7a50);
        case Element::air:
            return rgb(0xc8f0e8);
        case Element::light:
            return rgb(0xfff0a0);
        case Element::shadow:
            return rgb(0x4a2a6a);
        case Element::storm:
            return rgb(0x8a96b0);
        case Element::poison:
            return rgb(0x8ac040);
        case Element::frost:
            return rgb(0xc8f0ff);
    }
    // Reached only by a value that matches none of the cases; white then stands in as a neutral
    // colour.
    return rgb(0xffffff);
}

}  // namespace

// Kinds with a body of their own draw it and return early; what falls through to the end is drawn
// as a ghost or a banshee. Each path has to set out.head and out.head_r itself, because the centre
// and size of the head differ from body to body.
Drawn draw_spirit(Figure& f, const Sitter& s, const Materials& m, Dice& d) {
    const Kind kind = s.subject.kind;
    Drawn out;
    out.hovering = true;
    // Sway and mood are rolled before the kind is looked at, so a wisp or a wraith uses up the
    // mood roll without needing it. Moving these lines into a branch would change which rolls the
    // later details receive.
    const float sway = d.range(-5.0F, 5.0F);
    const int mood = d.pick(3);
    if (kind == Kind::wisp) {
        const Color c = m.glow;
        // The halo goes down first so that the body and its bright heart lie over it.
        f.shine(0.0F, 0.0F, 16.0F, with_alpha(c, 0.6F));
        // The drop and its tail are united into one shape, so they share a single edge with no
        // seam between them. Only the middle joint takes the sway, which puts it between -9 and 1
        // while the root and the tip stay fixed.
        f.add(united(f.circle(0.0F, 0.0F, 6.0F),
                     f.chain({{0.0F, 2.0F}, {-4.0F + sway, 9.0F}, {2.0F, 15.0F}}, 4.0F, 0.5F)),
              lighter(c, 0.3F), Finish::glow);
        f.mark(f.circle(-1.5F, -1.5F, 3.0F), rgb(0xffffff, 0.85F));
        f.eyes({-2.0F, 0.0F}, {2.0F, 0.0F}, 0.9F, false, c);
        out.head = {0.0F, 0.0F};
        out.head_r = 6.0F;
        return out;
    }
    if (kind == Kind::djinn) {
        // Only the exact colour "red" gives the ember skin; any other colour gives the blue one.
        const Color skin = s.colour == "red" ? rgb(0xe86a40) : rgb(0x60a8e0);
        // The smoke tail is added before the trunk, whose lower edge at y = 5 then covers the
        // tail's root at y = 4.
        f.add(f.chain({{0.0F, 4.0F}, {-5.0F + sway, 12.0F}, {2.0F, 18.0F}, {8.0F, 22.0F}}, 7.0F, 1.0F),
              lighter(skin, 0.3F));
        f.add(f.poly({{-9.0F, -14.0F}, {9.0F, -14.0F}, {6.0F, 5.0F}, {-6.0F, 5.0F}}), skin);
        for (const float side : {-1.0F, 1.0F}) {
            // Each arm goes out to an elbow at 12 and comes back to 3 from the middle, so the two
            // forearms nearly meet and read as folded over the chest.
            f.add(f.chain({{side * 8.0F, -12.0F}, {side * 12.0F, -6.0F}, {side * 3.0F, -4.0F}}, 3.0F, 2.5F), skin);
            f.add(f.circle(side * 11.5F, -8.0F, 1.8F), m.gold, Finish::metal);
        }
        f.add(f.circle(0.5F, -20.0F, 6.5F), skin);
        f.add(f.ellipse(0.0F, -25.0F, 7.5F, 3.5F), m.cloth);
        f.add(f.circle(0.0F, -28.0F, 2.0F), m.glow, Finish::glow);
        f.eyes({-1.5F, -20.0F}, {2.5F, -20.0F}, 0.9F, true, rgb(0xfff4b0));
        f.add(f.poly({{-2.0F, -16.0F}, {3.0F, -16.0F}, {0.5F, -11.0F}}), rgb(0x2a1a14));
        if (s.has(Motif::fire)) {
            for (int i = 0; i < 3; ++i) {
                // The flames stand at x = -12, 0 and 12, in a row beneath the trunk.
                draw_flame(f, -12.0F + static_cast<float>(i) * 12.0F, 12.0F, 8.0F, rgb(0xff8a20), rgb(0xfff0a0));
            }
        }
        out.head = {0.5F, -20.0F};
        out.head_r = 6.5F;
        return out;
    }
    if (kind == Kind::wraith || kind == Kind::shade) {
        // A hooded shape of rags or of smoke, with only its eyes to see.
        const bool shade = kind == Kind::shade;
        // A shade keeps a fixed near-black, while a wraith's cloak takes 0.4 of the palette's dark
        // tone.
        const Color cloak = shade ? rgb(0x181020) : mix(rgb(0x3a3448), s.palette.dark, 0.4F);
        const float w = shade ? 10.0F : 11.0F;
        // From cost 6 the figure grows by a fifth, but only in width and upwards: the hem stays at
        // 16. A wraith's top goes from -24 to -28.8 and its half-width from 11 to 13.2. Anything
        // placed on the hood has to use the same factor or it slides off.
        const float big = s.cost >= 6 ? 1.2F : 1.0F;
        f.add(f.poly(sheet(w * big, -24.0F * big, 16.0F, 5, 3.5F, sway)), cloak);
        f.add(f.poly({{-w * big, -12.0F}, {-w * big - 6.0F, 2.0F}, {-w * big + 2.0F, -2.0F}}), cloak);
        f.add(f.poly({{w * big, -12.0F}, {w * big + 6.0F, 2.0F}, {w * big - 2.0F, -2.0F}}), cloak);
        // The dark hollow sits right of the middle at x = 1.5 and the eyes at -0.5 and 3.5 are
        // centred on it, which turns the hood slightly to one side. It has to come after the cloak
        // and before the eyes.
        f.mark(f.ellipse(1.5F, -13.0F * big, 6.0F, 6.5F), rgb(0x06040a));
        f.eyes({-0.5F, -13.0F * big}, {3.5F, -13.0F * big}, 1.3F, true, shade ? rgb(0xff4040) : m.glow);
        if (!shade) {
            for (const float side : {-1.0F, 1.0F}) {
                const Point hand{side * (w * big + 5.0F), 1.0F};
                for (int i = 0; i < 3; ++i) {
                    // The three fingers end at -1.6, 0 and 1.6 from the hand, so the middle one
                    // hangs straight. Multiplying by side mirrors the fan for the other hand.
                    f.add(f.limb(hand.x, hand.y, 0.7F, hand.x + side * (static_cast<float>(i) - 1.0F) * 1.6F,
                                 hand.y + 4.0F, 0.25F),
                          m.bone);
                }
            }
        }
        if (shade) {
            for (int i = 0; i < 4; ++i) {
                // The puffs spread over the unscaled half-width, so on a larger shade they keep to
                // the inner part of the cloak.
                const float x = d.range(-w, w);
                f.mark(f.circle(x, d.range(-18.0F, 12.0F), d.range(1.0F, 2.4F)), rgb(0x000000, 0.5F));
            }
        }
        out.head = {1.0F, -16.0F * big};
        out.head_r = 8.0F * big;
        return out;
    }
    // Ghosts and banshees: a pale sheet with arms; a banshee's hair streams behind her cry.
    const bool banshee = kind == Kind::banshee;
    const Color pale = mix(rgb(0xe8f0ff), s.palette.light, 0.35F);
    if (banshee) {
        // The hair is laid down before the sheet, so the sheet covers its root and only the
        // streaming part shows at the left.
        f.add(f.chain({{0.0F, -20.0F}, {-10.0F, -18.0F}, {-17.0F + sway * 0.5F, -10.0F}, {-20.0F, 0.0F}}, 7.0F, 2.0F),
              mix(rgb(0xd8d0e8), s.palette.base, 0.3F));
    }
    f.add(f.poly(sheet(10.0F, -22.0F, 14.0F, 3 + d.pick(2), 3.0F, sway)), pale);
    // A smaller, half-transparent copy of the sheet makes a lit inner fold. It takes 0.6 of the
    // sway so that its hem leans the same way as the outer one but stays inside it.
    f.mark(f.poly(sheet(6.0F, -16.0F, 12.0F, 3, 1.5F, sway * 0.6F)), with_alpha(lighter(pale, 0.5F), 0.5F));
    // One roll serves both arms, which keeps them level with each other. Negative values lift: at
    // -6 the hands end at y = -16, at 2 they end at y = -8.
    const float arm_lift = d.range(-6.0F, 2.0F);
    for (const float side : {-1.0F, 1.0F}) {
        f.add(f.chain({{side * 8.0F, -6.0F}, {side * 14.0F, -6.0F + arm_lift}, {side * 17.0F, -10.0F + arm_lift}}, 3.0F,
                      1.6F),
              pale);
    }
    // A banshee is given the wail whatever mood was rolled; the roll counts for ghosts alone.
    face(f, {0.5F, -12.0F}, 7.0F, banshee ? rgb(0xc0f0ff) : m.glow, banshee ? 0 : mood);
    if (s.has(Motif::soul) && s.subject.word == "Ghost") {
        // A penitent's chain or a martyr's halo.
        if (s.has(Gear::halo) || s.colour == "purple") {
            // Either condition leads to the same picture: a slack chain across the sheet with a
            // dark iron block at its right end.
            f.mark(f.chain({{-9.0F, 4.0F}, {-4.0F, 8.0F}, {3.0F, 7.0F}, {9.0F, 3.0F}}, 0.8F, 0.8F), m.steel);
            f.add(f.box(10.0F, 6.0F, 5.0F, 5.0F, 1.0F), darker(m.steel, 0.3F), Finish::metal);
        }
    }
    out.head = {0.5F, -14.0F};
    out.head_r = 9.0F;
    return out;
}

// Each element has its own body, painted back to front. The factor k shrinks the smallest sitters,
// and a shape that should shrink with the rest must apply it to its positions as well as its
// sizes.
Drawn draw_elemental(Figure& f, const Sitter& s, const Materials& m, Dice& d) {
    // Miasma is tested first because it is drawn as poison whatever element_of would return for
    // the sitter.
    const Element e = s.subject.kind == Kind::miasma ? Element::poison : element_of(s);
    const Color c = element_colour(e);
    const bool small = s.cost <= 1;
    const float k = small ? 0.6F : 1.0F;
    const float sway = d.range(-3.0F, 3.0F);
    Drawn out;
    out.hovering = true;
    // These are the values for a head near the top of the body; a case whose head sits elsewhere
    // overrides them, as earth does.
    out.head = {0.0F, -12.0F * k};
    out.head_r = 8.0F * k;
    switch (e) {
        case Element::fire: {
            f.shine(0.0F, -4.0F, 26.0F * k, rgb(0xff6010, 0.5F));
            // The sway is added on the left and taken off on the right, so the side flames close
            // in or spread together. Even at k = 0.6 with a sway of 3 they stand at -2.4 and 2.4
            // and do not cross.
            draw_flame(f, -9.0F * k + sway, 8.0F, 20.0F * k, rgb(0xe04810), rgb(0xff9a30));
            draw_flame(f, 9.0F * k - sway, 8.0F, 18.0F * k, rgb(0xe04810), rgb(0xff9a30));
            // The tall middle flame comes last of the three and covers the inner halves of the
            // other two, giving one fire with three tips.
            draw_flame(f, 0.0F, 14.0F * k, 38.0F * k, rgb(0xff7a20), rgb(0xffd060));
            // The arms use unscaled coordinates, so they are left out for a small fire.
            if (!small) {
                for (const float side : {-1.0F, 1.0F}) {
                    f.add(f.chain({{side * 6.0F, -6.0F}, {side * 13.0F, -10.0F}, {side * 16.0F, -18.0F}}, 3.0F, 1.0F),
                          rgb(0xff8a20), Finish::glow);
                }
            }
            face(f, {0.0F, -8.0F * k}, 6.0F * k, rgb(0xfff8c0), 2);
            break;
        }
        case Element::water: {
            f.add(f.poly(sheet(10.0F * k, -24.0F * k, 12.0F * k, 4, 2.0F, sway)), c, Finish::glossy);
            // The chain starts at the top of the sheet and curls over to the left, turning the
            // dome into a breaking crest.
            f.add(f.chain({{0.0F, -24.0F * k}, {-4.0F, -30.0F * k}, {-10.0F, -29.0F * k}, {-12.0F, -24.0F * k}},
                          3.0F * k, 1.0F),
                  lighter(c, 0.2F), Finish::glossy);
            for (const float side : {-1.0F, 1.0F}) {
                f.add(
                    f.chain({{side * 8.0F * k, -8.0F * k}, {side * 15.0F * k, -4.0F * k}, {side * 17.0F * k, 2.0F * k}},
                            3.0F * k, 2.2F * k),
                    c, Finish::glossy);
            }
            for (int i = 0; i < 5; ++i) {
                // The bubbles' positions shrink with k but their radii do not, so they stay large
                // enough to be seen on a small body.
                f.mark(f.circle(d.range(-8.0F, 8.0F) * k, d.range(-16.0F, 8.0F) * k, d.range(0.6F, 1.4F)),
                       rgb(0xffffff, 0.6F));
            }
            face(f, {0.5F, -12.0F * k}, 6.0F * k, rgb(0xe8ffff), 1);
            break;
        }
        case Element::earth: {
            const Color rock = mix(c, s.palette.base, 0.15F);
            for (int i = 0; i < 6; ++i) {
                // Six stones stand 60 degrees apart on an ellipse, each shifted by up to 0.2
                // radians, about 11 degrees. That is too little for two neighbours to change
                // places, so the ring stays closed but looks irregular.
                const float a = static_cast<float>(i) * pi / 3.0F + d.range(-0.2F, 0.2F);
                f.add(f.poly(regular_polygon({std::cos(a) * 11.0F * k, -4.0F * k + std::sin(a) * 9.0F * k},
                                             d.range(5.0F, 7.0F) * k, 5, d.range(0.0F, 1.0F))),
                      darker(rock, d.range(0.0F, 0.2F)));
            }
            // The trunk and head are added after the ring so that they cover the stones' inner
            // edges.
            f.add(f.poly(regular_polygon({0.0F, -6.0F * k}, 11.0F * k, 7, 0.2F)), rock);
            f.add(f.poly(regular_polygon({1.0F, -19.0F * k}, 7.0F * k, 6, 0.4F)), rock);
            f.mark(f.ellipse(-3.0F, -24.0F * k, 5.0F * k, 1.8F * k), rgb(0x5a9a40));
            f.mark(f.capsule(-4.0F * k, -4.0F * k, 3.0F * k, -8.0F * k, 0.4F), darker(rock, 0.4F));
            f.eyes({-1.5F * k, -19.0F * k}, {3.5F * k, -19.0F * k}, 1.2F * k, true, rgb(0xc0ff80));
            // The head of rock sits higher than the default and slightly to the right. Only the
            // centre is replaced; the radius of 8k set above still holds.
            out.head = {1.0F, -19.0F * k};
            break;
        }
        case Element::storm:
        case Element::air: {
            const Color cloud = e == Element::storm ? rgb(0x6a7488) : rgb(0xd0e8f0);
            for (int i = 0; i < 5; ++i) {
                const float a = static_cast<float>(i) * 2.0F * pi / 5.0F;
                // Five puffs 72 degrees apart form a flattened ring, and the lighter one added
                // next fills the hole in its middle.
                f.add(f.circle(std::cos(a) * 8.0F * k, -10.0F * k + std::sin(a) * 5.0F * k, 6.5F * k), cloud);
            }
            f.add(f.circle(0.0F, -10.0F * k, 8.0F * k), lighter(cloud, 0.1F));
            // The word "Spark" earns the bolts without being a storm, so a spark of air has them
            // under a pale cloud and keeps the blue eyes.
            if (e == Element::storm || s.subject.word == "Spark") {
                for (const float side : {-1.0F, 1.0F}) {
                    const float x = side * 6.0F * k;
                    // For the right side at full size the outline runs (6, -2), (11, 6), (8, 6),
                    // (12, 15), (5, 4), (8, 4). The short steps back at 6 and 4 make the notch of
                    // the zigzag.
                    f.add(f.poly({{x, -2.0F * k},
                                  {x + side * 5.0F * k, 6.0F * k},
                                  {x + side * 2.0F * k, 6.0F * k},
                                  {x + side * 6.0F * k, 15.0F * k},
                                  {x - side * 1.0F * k, 4.0F * k},
                                  {x + side * 2.0F * k, 4.0F * k}}),
                          rgb(0xfff070), Finish::glow);
                }
                f.shine(0.0F, 4.0F, 14.0F * k, rgb(0xfff070, 0.4F));
            } else {
                for (int i = 0; i < 3; ++i) {
                    const float y = 2.0F + static_cast<float>(i) * 4.0F;
                    // The lines shorten as they go down, from -10..8 to -7..6 to -4..4, so the
                    // wind tapers to a point like a small whirl.
                    f.mark(f.capsule(-10.0F + static_cast<float>(i) * 3.0F, y, 8.0F - static_cast<float>(i) * 2.0F, y,
                                     0.8F),
                           rgb(0xffffff, 0.7F));
                }
            }
            face(f, {0.5F, -10.0F * k}, 6.0F * k, e == Element::storm ? rgb(0xfff070) : rgb(0x80e0ff), 2);
            break;
        }
        case Element::light:
        case Element::frost: {
            const Color core = e == Element::light ? rgb(0xfff4c0) : rgb(0xd8f4ff);
            f.shine(0.0F, -8.0F, 24.0F * k, with_alpha(core, 0.55F));
            for (int i = 0; i < 6; ++i) {
                const float a = static_cast<float>(i) * pi / 3.0F;
                // Each spike has its base at radius 6k and its tip at 17k. The core added
                // afterwards has radius 7k and so hides the bases; a smaller core would show gaps
                // between the spikes.
                f.add(f.poly({{std::cos(a - 0.25F) * 6.0F * k, -8.0F + std::sin(a - 0.25F) * 6.0F * k},
                              {std::cos(a) * 17.0F * k, -8.0F + std::sin(a) * 17.0F * k},
                              {std::cos(a + 0.25F) * 6.0F * k, -8.0F + std::sin(a + 0.25F) * 6.0F * k}}),
                      lighter(core, 0.2F), Finish::glossy);
            }
            f.add(f.circle(0.0F, -8.0F, 7.0F * k), core, Finish::glow);
            // The eyes take the palette's base colour, as a pale glow would be lost on the bright
            // core.
            face(f, {0.0F, -8.0F}, 5.0F * k, s.palette.base, 1);
            break;
        }
        case Element::shadow:
        case Element::poison: {
            const Color gas = e == Element::poison ? mix(c, rgb(0x8a50a0), 0.3F) : c;
            for (int i = 0; i < 5; ++i) {
                const float x = -12.0F + static_cast<float>(i) * 6.0F;
                // The tendrils fan out, the outermost going from x = 6 at the root to 14.4 at the
                // tip. Their roots at y = 0 lie above the cloud's hem, so the sheet added next
                // hides them.
                f.add(f.chain({{x * 0.5F, 0.0F}, {x + sway, 8.0F}, {x * 1.2F, 15.0F}}, 3.5F, 0.8F), darker(gas, 0.15F));
            }
            f.add(f.poly(sheet(11.0F, -22.0F, 6.0F, 4, 2.5F, sway)), gas);
            for (int i = 0; i < 3; ++i) {
                f.add(f.circle(d.range(-10.0F, 10.0F), d.range(-22.0F, -4.0F), d.range(2.0F, 4.0F)),
                      lighter(gas, 0.1F));
            }
            if (e == Element::poison) {
                // A skull in the cloud.
                f.add(f.circle(0.0F, -12.0F, 5.5F), rgb(0xe8ecd0));
                f.add(f.box(0.0F, -6.5F, 5.0F, 3.0F, 1.0F), rgb(0xe8ecd0));
                f.mark(f.circle(-2.0F, -12.0F, 1.5F), rgb(0x1a1410));
                f.mark(f.circle(2.0F, -12.0F, 1.5F), rgb(0x1a1410));
            } else {
                for (int i = 0; i < 3; ++i) {
                    // Values in braces are evaluated from left to right, so x is always rolled
                    // before y.
                    const Point p{d.range(-8.0F, 8.0F), d.range(-18.0F, -2.0F)};
                    // Passing the same point twice puts both eyes in one place, which leaves a
                    // single stray eye in the dark.
                    f.eyes(p, p, 1.0F, true, rgb(0xff60ff));
                }
                face(f, {0.0F, -12.0F}, 6.0F, rgb(0xff80ff), 2);
            }
            break;
        }
    }
    // This goes by the word and the motif and not by the element, so it stands outside the switch.
    // The pane goes down first and the flame over it.
    if (s.subject.word == "Flame" && s.has(Motif::crystal)) {
        // A flame in a mirror: its twin reflected in a pane beside it.
        f.mark(f.box(-17.0F, -8.0F, 8.0F, 22.0F, 1.5F), rgb(0xd8f4ff, 0.35F), Finish::glossy);
        draw_flame(f, -17.0F, 2.0F, 14.0F, rgb(0xff9a50), rgb(0xfff0c0));
    }
    return out;
}

// The squash of 0.9 to 1.1 varies the height alone, so bodies of one kind differ in how flat they
// look while keeping their width.
Drawn draw_slime(Figure& f, const Sitter& s, const Materials& m, Dice& d) {
    const Kind kind = s.subject.kind;
    const Color body = kind == Kind::bog ? rgb(0x5a6a34) : mix(s.palette.base, s.palette.light, 0.25F);
    const float squash = d.range(0.9F, 1.1F);
    Drawn out;
    if (kind == Kind::maw) {
        // All mouth: a round thing that eats what its name says.
        const float r = 15.0F;
        f.add(f.ellipse(0.0F, -r, r * 1.1F, r * squash), body);
        f.add(f.ellipse(3.0F, -r + 3.0F, r * 0.75F, r * 0.5F), rgb(0x3a0a18));
        for (int i = 0; i < 7; ++i) {
            // The teeth run from -3.5 to 9.7 in steps of 2.2, centred on the mouth at x = 3. The
            // upper row points down to y = -12 and the lower row up to -8.5, leaving a gap of 3.5
            // between the tips.
            const float x = -6.5F + static_cast<float>(i) * 2.2F + 3.0F;
            f.mark(f.poly({{x - 1.0F, -r - 3.5F + 3.0F}, {x, -r + 0.0F + 3.0F}, {x + 1.0F, -r - 3.5F + 3.0F}}),
                   rgb(0xf8f4e8));
            f.mark(f.poly({{x - 1.0F, -r + 10.0F}, {x, -r + 6.5F}, {x + 1.0F, -r + 10.0F}}), rgb(0xf8f4e8));
        }
        f.mark(f.ellipse(3.0F, -r + 7.0F, 4.0F, 2.0F), rgb(0xd04060));
        f.eyes({-5.0F, -r - 8.0F}, {2.0F, -r - 9.0F}, 2.0F, false, m.glow);
        // What it eats flies in: pages of spells, or a doll's arm.
        if (s.has(Gear::book)) {
            for (int i = 0; i < 3; ++i) {
                // The pages step down and to the right, (14, -23), (17, -17), (20, -11), and each
                // is tilted 0.3 further than the last, so they seem to tumble.
                const Point p{14.0F + static_cast<float>(i) * 3.0F, -r - 8.0F + static_cast<float>(i) * 6.0F};
                f.add(f.box(p.x, p.y, 5.0F, 6.0F, 0.5F, 0.3F * static_cast<float>(i)), rgb(0xf4ecd8));
                f.mark(f.poly(star_polygon(p, 1.5F, 0.6F, 4, 0.0F)), m.glow);
            }
        } else {
            f.add(f.capsule(14.0F, -r - 2.0F, 20.0F, -r - 8.0F, 1.4F), rgb(0xf6ece6));
            f.add(f.circle(20.5F, -r - 8.5F, 1.8F), rgb(0xf6ece6));
        }
        out.head = {0.0F, -r - 6.0F};
        out.head_r = r * 0.8F;
        return out;
    }
    if (kind == Kind::bog) {
        // Mound and head are united before painting, so no edge shows at the neck. Only the mound
        // is squashed, which lets the eyes and mouth keep fixed places on the head.
        f.add(united(f.ellipse(0.0F, -9.0F, 17.0F, 10.0F * squash), f.ellipse(2.0F, -20.0F, 10.0F, 9.0F)), body);
        for (int i = 0; i < 5; ++i) {
            const float x = d.range(-14.0F, 12.0F);
            f.mark(f.ellipse(x, d.range(-22.0F, -6.0F), d.range(2.0F, 4.0F), 1.4F), rgb(0x4a8a30, 0.9F));
        }
        for (int i = 0; i < 3; ++i) {
            const float x = -6.0F + static_cast<float>(i) * 5.0F;
            f.add(f.capsule(x, -26.0F, x + d.range(-2.0F, 2.0F), -34.0F, 0.6F), rgb(0x6a8a30));
        }
        f.add(f.ellipse(-6.0F, -35.0F, 1.2F, 3.0F), rgb(0x6a4a20));
        f.eyes({-1.0F, -20.0F}, {6.0F, -20.0F}, 1.8F, true, rgb(0xffe040));
        f.mark(f.ellipse(3.0F, -13.0F, 5.0F, 1.6F), rgb(0x201808));
        for (const float side : {-1.0F, 1.0F}) {
            f.add(f.chain({{side * 14.0F, -12.0F}, {side * 20.0F, -10.0F}, {side * 21.0F, -3.0F}}, 3.0F, 2.0F), body);
        }
        out.head = {2.0F, -20.0F};
        out.head_r = 9.0F;
        return out;
    }
    // A slime: a glossy drop with a face.
    const float h = 22.0F * squash;
    // Both ellipses touch the ground at y = 0, the wide one forming the foot and the tall one the
    // dome. The dome's top is at -1.2h, about -26.4 for the middle height of 22.
    f.add(united(f.ellipse(0.0F, -8.0F, 15.0F, 8.0F), f.ellipse(0.0F, -h * 0.6F, 10.0F, h * 0.6F)),
          with_alpha(body, 0.95F), Finish::glossy);
    f.mark(f.ellipse(-5.0F, -h * 0.85F, 2.5F, 4.0F, -0.3F), rgb(0xffffff, 0.6F));
    // Eyes, mouth and highlight are placed by h, so they rise and sink with the squashed body.
    f.eyes({-3.5F, -h * 0.55F}, {4.0F, -h * 0.55F}, 2.2F, false, m.glow);
    f.mark(f.capsule(-2.0F, -h * 0.3F, 2.5F, -h * 0.3F, 0.6F), m.ink);
    if (s.subject.word == "Ooze") {
        // A mimic: what it copies sits half-formed on its top.
        f.add(united(f.circle(2.0F, -h - 3.0F, 4.5F), f.box(2.5F, -h - 1.5F, 8.0F, 3.5F, 1.5F)), m.steel,
              Finish::metal);
        f.mark(f.box(4.0F, -h - 3.0F, 5.0F, 1.0F, 0.3F), rgb(0x100810));
        for (int i = 0; i < 3; ++i) {
            f.mark(f.circle(-12.0F + static_cast<float>(i) * 12.0F, -2.0F, 1.6F),
                   with_alpha(lighter(body, 0.3F), 0.9F));
        }
    }
    // The head is the dome itself, so its centre and its radius of 10 match the upper ellipse.
    out.head = {0.0F, -h * 0.6F};
    out.head_r = 10.0F;
    return out;
}

}  // namespace assetgen::art
