// Things that crawl, coil and flutter: serpents, beetles, moths, spiders and larvae.
#include <cmath>

#include "tools/assetgen/art_paint.hpp"
#include "tools/assetgen/sdf_shapes.hpp"

namespace assetgen::art {

// One list of body points carries the whole animal: the belly, the scale marks and the fins all
// read it by index, so adding or moving a point shifts them too. The ground is near y 0 and up is
// negative.
Drawn draw_serpent(Figure& f, const Sitter& s, const Materials& m, Dice& d) {
    const bool viper = s.subject.kind == Kind::viper;
    // A viper can be sea as well: it keeps its own scale colour but still gets the fins and the
    // shine.
    const bool sea = s.has(Motif::water) || s.colour == "blue";
    Color scale = viper ? rgb(0x8a7a3a) : (sea ? rgb(0x3a7ab0) : rgb(0x4a9a4a));
    scale = mix(scale, s.palette.base, 0.3F);
    const Color belly = mix(scale, rgb(0xf0e8c0), 0.55F);
    // 1. Coils on the ground, rising to a raised neck; the body thickens from the tail.
    const float phase = d.range(0.0F, 1.0F);
    std::vector<Point> body;
    body.push_back({-20.0F, -3.0F});
    body.push_back({-12.0F, -2.0F + phase});
    body.push_back({-4.0F, -4.0F});
    body.push_back({4.0F, -2.5F});
    body.push_back({9.0F, -6.0F});
    body.push_back({8.0F, -14.0F});
    body.push_back({4.0F, -21.0F});
    // The head further down is lifted by the same phase * 2, so neck and head move together: the
    // neck ends at -28 and the head sits at -30 for phase 0, at -30 and -32 for phase 1.
    body.push_back({7.0F, -28.0F - phase * 2.0F});
    const float thick = viper ? 3.0F : 4.2F;
    // The far coil behind.
    f.add(f.chain({{-16.0F, -6.0F}, {-8.0F, -9.5F}, {0.0F, -8.0F}, {6.0F, -9.0F}}, thick * 0.6F, thick * 0.9F),
          darker(scale, 0.22F));
    // The width runs from 1.0 at the first point to thick at the last, so the list must go from
    // tail to neck.
    f.add(f.chain(body, 1.0F, thick), scale);
    // The belly stripe leaves out the first two stretches of the tail and is shifted 1.4 to the
    // right, the side the head faces.
    for (std::size_t i = 2; i + 1 < body.size(); ++i) {
        const Point a = body[i];
        const Point b = body[i + 1];
        f.mark(f.capsule(a.x + 1.4F, a.y, b.x + 1.4F, b.y, thick * 0.38F), with_alpha(belly, 0.85F));
    }
    // Marks points 1 to 6, which leaves out the tail tip and the end of the neck under the head.
    for (int i = 0; i < 6; ++i) {
        const Point p = body[static_cast<std::size_t>(1 + i)];
        f.mark(f.poly(regular_polygon({p.x - 0.5F, p.y - 0.8F}, thick * 0.3F, 4, 0.0F)), darker(scale, 0.35F));
    }
    if (sea) {
        // Points 4 to 6 are the rising neck; the fins point left, away from the face.
        for (int i = 0; i < 3; ++i) {
            const Point p = body[static_cast<std::size_t>(4 + i)];
            f.add(f.poly({{p.x - 2.0F, p.y}, {p.x - 7.0F, p.y - 3.0F}, {p.x - 2.0F, p.y - 4.0F}}),
                  lighter(m.glow, 0.1F));
        }
    }
    // 2. The head: a wedge for a viper, a broad hooded head otherwise.
    const Point h{10.0F, -30.0F - phase * 2.0F};
    if (!viper) {
        // The hood goes on before the wedge of the head, so that the head lies over it.
        f.add(f.ellipse(h.x - 3.0F, h.y + 3.0F, 4.5F, 6.0F), darker(scale, 0.1F));
        f.mark(f.ellipse(h.x - 2.5F, h.y + 3.5F, 2.2F, 3.8F), with_alpha(belly, 0.8F));
    }
    f.add(f.poly({{h.x - 4.0F, h.y - 3.0F},
                  {h.x + 4.0F, h.y - 3.5F},
                  {h.x + 8.5F, h.y},
                  {h.x + 4.0F, h.y + 3.0F},
                  {h.x - 4.0F, h.y + 2.5F}}),
          scale);
    const bool glowing = viper || s.has(Motif::curse) || s.colour == "green";
    // Both eyes get the same point because the head is seen from the side.
    f.eyes({h.x + 2.0F, h.y - 1.2F}, {h.x + 2.0F, h.y - 1.2F}, 1.2F, glowing,
           s.colour == "green" ? rgb(0xa0ff60) : rgb(0xffd040));
    f.add(f.chain({{h.x + 8.0F, h.y + 0.5F}, {h.x + 11.0F, h.y + 1.0F}, {h.x + 12.5F, h.y - 0.5F}}, 0.3F, 0.25F),
          rgb(0xe03040));
    // The second prong of the tongue starts at the middle point of the chain above, which makes
    // the fork.
    f.add(f.capsule(h.x + 11.0F, h.y + 1.0F, h.x + 12.5F, h.y + 2.5F, 0.25F), rgb(0xe03040));
    if (viper) {
        f.mark(f.poly({{h.x + 5.0F, h.y + 1.5F}, {h.x + 5.6F, h.y + 4.0F}, {h.x + 6.2F, h.y + 1.5F}}), rgb(0xffffff));
    }
    if (sea) {
        f.shine(0.0F, -4.0F, 14.0F, with_alpha(m.glow, 0.25F));
    }
    Drawn out;
    out.head = {h.x, h.y};
    out.head_r = 4.0F;
    return out;
}

// Moth, spider and larva each have a branch that returns; every other kind falls through to the
// beetle at the end. A new kind therefore needs its branch before that point. Each branch reports
// its own head position and radius, which the caller uses to place and size headgear.
Drawn draw_insect(Figure& f, const Sitter& s, const Materials& m, Dice& d) {
    const Kind kind = s.subject.kind;
    Drawn out;
    if (kind == Kind::moth) {
        const bool fiery = s.has(Motif::fire);
        const Color wing = fiery ? rgb(0xe86a20) : mix(rgb(0xc8b090), s.palette.light, 0.45F);
        const Color eye = fiery ? rgb(0xffe060) : s.palette.base;
        // One number lifts the upper wings by up to 1.2 and tilts them further. The eye spots use
        // the same lift, so they stay on the wing.
        const float beat = d.range(0.0F, 0.3F);
        // The sign of side mirrors both the position and the tilt, so one set of numbers serves
        // both wings.
        for (const float side : {-1.0F, 1.0F}) {
            f.add(f.ellipse(side * 9.0F, -6.0F - beat * 4.0F, 10.0F, 8.0F, side * (0.5F + beat)), wing);
            f.add(f.ellipse(side * 7.0F, 5.0F, 7.0F, 5.5F, side * -0.4F), darker(wing, 0.12F));
            f.mark(f.circle(side * 10.0F, -7.0F - beat * 4.0F, 3.2F), eye);
            f.mark(f.circle(side * 10.0F, -7.0F - beat * 4.0F, 1.6F), rgb(0x201010));
            f.mark(f.circle(side * 7.0F, 5.0F, 1.8F), lighter(wing, 0.4F));
        }
        f.add(f.ellipse(0.0F, 2.0F, 2.8F, 9.0F), rgb(0x5a4a40));
        for (int i = 0; i < 3; ++i) {
            f.mark(
                f.capsule(-2.0F, 2.0F + static_cast<float>(i) * 2.5F, 2.0F, 2.0F + static_cast<float>(i) * 2.5F, 0.4F),
                rgb(0x2a2020));
        }
        f.add(f.circle(0.0F, -7.5F, 3.2F), rgb(0x6a5a4a));
        f.mark(f.circle(-1.3F, -8.0F, 0.9F), rgb(0x141010));
        f.mark(f.circle(1.3F, -8.0F, 0.9F), rgb(0x141010));
        for (const float side : {-1.0F, 1.0F}) {
            f.add(f.chain({{side * 1.0F, -10.0F}, {side * 3.0F, -14.0F}, {side * 6.0F, -16.0F}}, 0.4F, 0.3F),
                  rgb(0x5a4a40));
            for (int i = 0; i < 3; ++i) {
                // The bristles stand at about 0.29, 0.57 and 0.86 of the way from the root to the
                // tip of the feeler, so none sits on either end.
                const float t = static_cast<float>(i + 1) / 3.5F;
                const Point p{side * (1.0F + 5.0F * t), -10.0F - 6.0F * t};
                f.mark(f.capsule(p.x, p.y, p.x + side * 1.2F, p.y + 1.0F, 0.25F), rgb(0x5a4a40));
            }
        }
        if (fiery) {
            for (const float side : {-1.0F, 1.0F}) {
                draw_flame(f, side * 14.0F, -10.0F, 6.0F, rgb(0xffa030), rgb(0xfff4c0));
            }
            f.shine(0.0F, -2.0F, 18.0F, rgb(0xff8020, 0.35F));
        }
        out.head = {0.0F, -8.0F};
        out.head_r = 4.0F;
        // This is known only once the figure is drawn, while its place is chosen earlier from
        // hovers(), so the moth has to be listed there too.
        out.hovering = true;
        return out;
    }
    if (kind == Kind::spider) {
        const Color body = mix(rgb(0x2a2230), s.palette.dark, 0.4F);
        const float crouch = d.range(0.0F, 2.0F);
        // The first pass draws the darker legs reaching left, the second the lighter ones reaching
        // right, so the far legs stay behind the near ones.
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < 4; ++i) {
                const float side = pass == 0 ? -1.0F : 1.0F;
                const float x = 2.0F + static_cast<float>(i) * 1.5F - 3.0F;
                // The reach is uneven, 8, 12.5, 11 and 15.5 for the four legs, so that the feet
                // don't stand in a regular row.
                const float reach = 8.0F + static_cast<float>(i % 2) * 3.0F + static_cast<float>(i) * 1.5F;
                // The crouch lowers just the knee; the foot stays at y -1, so the spider keeps its
                // footing at any crouch.
                f.add(f.chain({{x, -10.0F},
                               {x + side * reach * 0.6F, -19.0F + crouch + static_cast<float>(i)},
                               {x + side * reach, -1.0F}},
                              1.0F, 0.5F),
                      pass == 0 ? darker(body, 0.25F) : body);
            }
        }
        f.add(f.ellipse(-7.0F, -11.0F, 8.0F, 6.5F), body, Finish::glossy);
        f.mark(f.poly({{-9.0F, -15.0F}, {-7.0F, -12.0F}, {-5.0F, -15.0F}, {-7.0F, -9.0F}}), rgb(0xd02030));
        // A stinger curled over the abdomen.
        f.add(f.chain({{-13.0F, -13.0F}, {-16.0F, -19.0F}, {-13.0F, -24.0F}, {-9.0F, -23.0F}}, 1.4F, 0.6F), body);
        f.add(f.poly({{-9.5F, -24.5F}, {-5.5F, -22.5F}, {-9.0F, -21.5F}}), rgb(0xe8e0d0));
        f.add(f.circle(3.0F, -10.0F, 4.5F), body, Finish::glossy);
        // The remainder picks the column and the whole-number half picks the row, giving a block
        // of two by two eyes.
        for (int i = 0; i < 4; ++i) {
            const float x = 3.5F + static_cast<float>(i % 2) * 1.6F;
            const float y = -11.5F + static_cast<float>(i / 2) * 1.7F;
            // The glow comes before the eye so the eye stays crisp on top of it.
            f.shine(x, y, 1.4F, rgb(0xff3030, 0.6F));
            f.mark(f.circle(x, y, 0.6F), rgb(0xff5050));
        }
        f.add(f.limb(6.0F, -8.0F, 0.9F, 7.5F, -5.5F, 0.3F), rgb(0xe8e0d0));
        out.head = {3.0F, -11.0F};
        out.head_r = 4.5F;
        return out;
    }
    if (kind == Kind::larva) {
        const Color skin = mix(rgb(0x9ac848), s.palette.base, 0.25F);
        const float arch = d.range(2.0F, 5.0F);
        for (int i = 0; i < 7; ++i) {
            const float t = static_cast<float>(i) / 6.0F;
            const float x = -16.0F + t * 28.0F;
            // The sine is zero at both ends and 1 in the middle, so the back arches while the ends
            // stay low: with arch 4 the fourth circle lies at -8.5 and the first at -4.5. The last
            // circle is the head, raised by 3.
            const float y = -4.5F - arch * std::sin(t * pi) - (i == 6 ? 3.0F : 0.0F);
            const float r = i == 6 ? 5.0F : 4.0F + 0.4F * std::sin(t * pi);
            f.add(f.circle(x, y, r), i % 2 == 0 ? skin : lighter(skin, 0.12F));
            if (i < 6) {
                f.mark(f.circle(x, y - r * 0.4F, r * 0.35F), rgb(0xf0e070, 0.9F));
                // The legs end at -0.5 whatever the arch, so a higher back gets longer legs.
                f.add(f.capsule(x, y + r * 0.7F, x + 0.5F, -0.5F, 0.7F), darker(skin, 0.3F));
            }
        }
        const Point h{12.0F, -8.5F - arch * std::sin(pi) - 3.0F};
        f.eyes({h.x + 1.0F, h.y - 1.5F}, {h.x + 3.5F, h.y - 1.5F}, 1.1F, false, m.glow);
        f.add(f.chain({{h.x + 1.0F, h.y - 4.5F}, {h.x + 2.0F, h.y - 8.0F}, {h.x + 4.0F, h.y - 9.0F}}, 0.45F, 0.4F),
              darker(skin, 0.3F));
        out.head = h;
        out.head_r = 5.0F;
        return out;
    }
    // A beetle: a domed shell split down its back, a horn on the head.
    const bool jewel = s.has(Motif::crystal);
    // A number is taken from the dice just for the jewel shell; a plain beetle takes none in this
    // function.
    Color shell = jewel ? mix(rgb(0x30c090), rgb(0x4060e0), d.next()) : mix(rgb(0x5a3a28), s.palette.base, 0.2F);
    const Finish finish = jewel ? Finish::glossy : Finish::metal;
    // These are the far legs, drawn before the shell so that it covers their tops. The near legs
    // follow after the shell and the head.
    for (int i = 0; i < 3; ++i) {
        const float x = -6.0F + static_cast<float>(i) * 6.0F;
        f.add(f.chain({{x, -6.0F}, {x + 2.0F, -4.0F}, {x + 4.0F, -0.5F}}, 1.0F, 0.6F), rgb(0x2a2020));
    }
    // The ellipse alone would reach down to 1.5, below the feet; the box takes off its underside
    // so the shell ends flat above the legs.
    f.add(cut(f.ellipse(-1.0F, -8.0F, 12.0F, 9.5F), f.box(0.0F, 2.0F, 30.0F, 8.0F, 0.0F)), shell, finish);
    f.mark(f.capsule(-1.0F, -17.0F, -1.5F, -3.0F, 0.5F), darker(shell, 0.5F));
    if (jewel) {
        f.mark(f.ellipse(-5.0F, -12.0F, 3.0F, 1.6F, -0.5F), rgb(0xffffff, 0.55F));
    }
    f.add(f.ellipse(12.0F, -6.0F, 4.0F, 3.5F), rgb(0x2a2020));
    f.add(f.chain({{13.5F, -8.0F}, {16.0F, -12.0F}, {15.0F, -16.0F}}, 1.3F, 0.4F), rgb(0x2a2020));
    f.mark(f.circle(14.0F, -6.5F, 0.9F), rgb(0xffd040));
    for (int i = 0; i < 3; ++i) {
        const float x = -5.0F + static_cast<float>(i) * 6.0F;
        f.add(f.chain({{x, -3.0F}, {x + 3.0F, -2.0F}, {x + 5.0F, 0.0F}}, 1.1F, 0.6F), rgb(0x3a2a28));
    }
    out.head = {12.0F, -6.0F};
    out.head_r = 4.0F;
    return out;
}

}  // namespace assetgen::art
