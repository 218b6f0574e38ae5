// Things with wings: birds, bats and dragons of every size.
#include <cmath>

#include "tools/assetgen/art_paint.hpp"
#include "tools/assetgen/sdf_shapes.hpp"

namespace assetgen::art {

namespace {

// A membrane wing from the shoulder: spars fan out to the tips, the skin scallops between them.
void membrane_wing(Figure& f, Point shoulder, float span, float lift, float spread, const Color& skin,
                   const Color& bone, bool far) {
    // Negative y is up. The wing reaches towards negative x, as the span is subtracted from x
    // throughout, so a wing on the other side has to be built by the caller. Lift moves only the
    // elbow, but the tips are measured from the elbow, so the whole outer wing rises with it.
    const Point elbow{shoulder.x - span * 0.25F, shoulder.y - span * 0.55F * lift};
    std::vector<Point> tips;
    for (int i = 0; i < 4; ++i) {
        // The angles start at -0.2 and grow more negative, and subtracting their sine hangs each
        // tip lower than the one before, while the shrinking factors shorten the later spars. With
        // span 22 and spread 0.9, the first tip lies about 18.3 out and 3.9 below the elbow, the
        // last about 5.5 out and 12.0 below.
        const float a = -0.2F - spread * static_cast<float>(i) * 0.35F;
        tips.push_back({elbow.x - span * std::cos(a) * (0.85F - static_cast<float>(i) * 0.08F),
                        elbow.y - span * std::sin(a) * (0.9F - static_cast<float>(i) * 0.1F)});
    }
    // The outline runs shoulder, elbow, tips from the outermost inwards, then a last point behind
    // and below the shoulder. Points must stay in that order or the polygon crosses itself.
    std::vector<Point> skin_pts{shoulder, elbow};
    for (std::size_t i = 0; i < tips.size(); ++i) {
        skin_pts.push_back(tips[i]);
        if (i + 1 < tips.size()) {
            // The scallop between two spars sags towards the body.
            skin_pts.push_back({(tips[i].x + tips[i + 1].x) / 2.0F * 0.8F + elbow.x * 0.2F,
                                (tips[i].y + tips[i + 1].y) / 2.0F * 0.8F + elbow.y * 0.2F + span * 0.08F});
        }
    }
    // This point closes the trailing edge under the shoulder, so the membrane meets the body along
    // a stretch and not at a single corner.
    skin_pts.push_back({shoulder.x - span * 0.2F, shoulder.y + span * 0.15F});
    f.add(f.poly(skin_pts), far ? darker(skin, 0.2F) : skin);
    f.add(f.capsule(shoulder.x, shoulder.y, elbow.x, elbow.y, 1.1F), far ? darker(bone, 0.2F) : bone);
    for (const Point& t : tips) {
        f.mark(f.capsule(elbow.x, elbow.y, t.x, t.y, 0.45F), darker(bone, far ? 0.35F : 0.15F));
    }
}

// The order of the tests is the priority: crystal wins over stone, and both win over the
// soot-black case. Just the last path draws from the dice, so the early returns leave the caller's
// later random values where they would otherwise be one draw further on.
Color dragon_scale(const Sitter& s, Dice& d) {
    if (s.has(Motif::crystal)) {
        return mix(rgb(0xc8f0ff), s.palette.light, 0.3F);
    }
    if (s.has(Motif::stone)) {
        return rgb(0x8a7868);
    }
    if (s.subject.word == "Drake" && s.has(Motif::fire) && s.cost >= 6) {
        return rgb(0x4a4048);  // soot-black
    }
    const Color base = s.palette.base;
    // For a grey sitter the shifted hue is blended half and half with a fixed grey. For other
    // colours it is blended with the unshifted base, which halves the effect of the shift and
    // keeps the scales close to the palette.
    return mix(hue_shift(base, d.range(-0.04F, 0.04F)), s.colour == "grey" ? rgb(0x7a8090) : base, 0.5F);
}

}  // namespace

// Each kind is a self-contained branch that paints back to front and returns its own head position
// and radius, in the same coordinates as the shapes. Perched and standing birds have their feet
// near y = 0. The kinds draw different amounts from the dice: one value for the raven and the
// heron, none for the owl or the vulture.
Drawn draw_bird(Figure& f, const Sitter& s, const Materials& m, Dice& d) {
    const Kind kind = s.subject.kind;
    Drawn out;
    if (kind == Kind::raven) {
        // In flight: wings raised, tail fanned.
        const Color feather = mix(rgb(0x262838), s.palette.dark, 0.3F);
        // Drawn once before the loop so that both wings are raised equally. It acts through (1 -
        // t), so it lifts the inner feathers and leaves the outer tip alone: at beat 0.4 the first
        // upper point goes from y = -18 to -21.2, while the last stays at -8.
        const float beat = d.range(0.0F, 0.4F);
        for (const float side : {-1.0F, 1.0F}) {
            std::vector<Point> wing{{side * 3.0F, -2.0F}};
            for (int i = 0; i < 5; ++i) {
                const float t = static_cast<float>(i) / 4.0F;
                // Each step adds an upper point and then a lower one slightly nearer the body, so
                // the outline zigzags outwards and reads as separate feathers.
                wing.push_back({side * (6.0F + t * 18.0F), -10.0F - (1.0F - t) * 8.0F * (1.0F + beat) + t * 2.0F});
                wing.push_back({side * (5.0F + t * 17.0F), -4.0F - (1.0F - t) * 4.0F + t * 3.0F});
            }
            wing.push_back({side * 3.0F, 3.0F});
            f.add(f.poly(wing), side < 0 ? darker(feather, 0.2F) : feather);
        }
        f.add(f.poly({{-3.0F, 6.0F}, {-6.5F, 15.0F}, {0.0F, 13.0F}, {6.5F, 15.0F}, {3.0F, 6.0F}}),
              darker(feather, 0.1F));
        f.add(f.ellipse(0.0F, 1.0F, 5.0F, 8.0F), feather);
        f.add(f.circle(2.5F, -8.0F, 4.5F), feather);
        f.add(f.poly({{5.5F, -9.0F}, {12.0F, -7.0F}, {5.5F, -5.5F}}), rgb(0x3a3438));
        // The same point is given for both eyes because the head is in profile; the vulture and
        // the larger dragons do this too.
        f.eyes({4.2F, -9.0F}, {4.2F, -9.0F}, 0.9F, s.colour == "purple", m.glow);
        out.head = {2.5F, -8.0F};
        out.head_r = 4.5F;
        // The raven's body is centred around y = 0 with no feet on the ground, unlike the other
        // birds here, so it is flagged as hovering.
        out.hovering = true;
        return out;
    }
    if (kind == Kind::owl) {
        const Color feather = mix(rgb(0x9a7a58), s.palette.base, 0.2F);
        // The perch goes in first, centred close to y = 0, so that the claws added at the end grip
        // it from the front.
        f.add(f.capsule(-16.0F, 0.0F, 16.0F, -1.0F, 2.0F), m.wood);
        f.add(f.ellipse(0.0F, -11.0F, 8.5F, 10.0F), feather);
        f.mark(f.ellipse(1.0F, -8.0F, 5.0F, 6.5F), lighter(feather, 0.4F));
        for (int i = 0; i < 3; ++i) {
            const float y = -11.0F + static_cast<float>(i) * 3.0F;
            f.mark(f.poly({{0.0F, y}, {1.0F, y + 1.5F}, {2.0F, y}}), darker(feather, 0.3F));
        }
        f.add(f.ellipse(-7.0F, -10.0F, 3.5F, 8.0F, 0.2F), darker(feather, 0.15F));
        f.add(f.ellipse(7.0F, -10.0F, 3.5F, 8.0F, -0.2F), darker(feather, 0.15F));
        const Point h{0.5F, -25.0F};
        // The ear tufts are joined to the skull before filling, so head and ears are a single
        // shape in one colour. Their points are offsets from h, so moving h carries the ears, eyes
        // and beak along.
        f.add(united(f.ellipse(h.x, h.y, 8.5F, 7.5F),
                     united(f.poly({{h.x - 8.0F, h.y - 3.0F}, {h.x - 7.0F, h.y - 11.0F}, {h.x - 3.0F, h.y - 6.0F}}),
                            f.poly({{h.x + 8.0F, h.y - 3.0F}, {h.x + 7.0F, h.y - 11.0F}, {h.x + 3.0F, h.y - 6.0F}}))),
              feather);
        // Each eye is stacked from the largest disc to the smallest: pale surround, yellow iris,
        // pupil, highlight. Reversing the order would bury the smaller ones. The highlight is
        // shifted the same way in both eyes, so the light seems to come from one side.
        for (const float dx : {-3.6F, 3.6F}) {
            f.mark(f.circle(h.x + dx, h.y, 3.6F), lighter(feather, 0.5F));
            f.mark(f.circle(h.x + dx, h.y, 2.4F), rgb(0xf8c030));
            f.mark(f.circle(h.x + dx, h.y, 1.4F), rgb(0x140c08));
            f.mark(f.circle(h.x + dx - 0.5F, h.y - 0.6F, 0.5F), rgb(0xffffff));
        }
        f.add(f.poly({{h.x - 1.2F, h.y + 2.0F}, {h.x, h.y + 5.0F}, {h.x + 1.2F, h.y + 2.0F}}), rgb(0xe0b040));
        for (const float dx : {-2.5F, 2.5F}) {
            f.add(f.capsule(dx, -1.5F, dx + 0.5F, 0.5F, 1.0F), rgb(0xe0b040));
        }
        out.head = h;
        out.head_r = 7.5F;
        return out;
    }
    if (kind == Kind::heron) {
        const Color feather = mix(rgb(0xdce0e8), s.palette.light, 0.2F);
        // The bend moves just the second point of the neck. Both ends stay fixed, which lets the
        // head, beak and eye below use constant coordinates.
        const float neck_bend = d.range(-1.5F, 1.5F);
        // The legs come before the body, which then covers their upper ends.
        f.add(f.capsule(-1.0F, -14.0F, -2.5F, 0.0F, 0.7F), rgb(0xd8a040));
        f.add(f.capsule(2.0F, -14.0F, 3.0F, 0.0F, 0.7F), rgb(0xd8a040));
        f.add(f.poly({{-14.0F, -21.0F}, {-4.0F, -25.0F}, {6.0F, -22.0F}, {4.0F, -15.0F}, {-4.0F, -14.0F}}), feather);
        f.add(f.poly({{-12.0F, -22.0F}, {-20.0F, -18.0F}, {-9.0F, -17.0F}}), darker(feather, 0.15F));
        f.add(f.chain({{4.0F, -21.0F}, {9.0F + neck_bend, -27.0F}, {5.0F, -33.0F}, {8.0F, -39.0F}}, 2.2F, 1.8F),
              feather);
        f.add(f.circle(9.0F, -40.5F, 2.8F), feather);
        f.add(f.poly({{10.5F, -41.5F}, {21.0F, -39.0F}, {10.5F, -39.0F}}), rgb(0xe0a030));
        f.mark(f.capsule(7.0F, -42.0F, 3.0F, -41.0F, 0.5F), rgb(0x303440));
        f.mark(f.circle(9.8F, -41.0F, 0.7F), rgb(0x141010));
        if (s.has(Gear::egg) || s.has(Motif::leaf)) {
            // Its nest.
            f.add(f.ellipse(-4.0F, -1.5F, 9.0F, 2.5F), m.wood);
        }
        out.head = {9.0F, -40.5F};
        out.head_r = 3.0F;
        return out;
    }
    // A vulture hunched on a bone, its bare head on a ruff.
    const Color feather = mix(rgb(0x3a3030), s.palette.dark, 0.3F);
    // This last case has no test of its own, so any kind not matched above is also drawn as the
    // vulture.
    f.add(f.capsule(-12.0F, -1.5F, 10.0F, -1.5F, 1.6F), m.bone);
    f.add(f.circle(-13.0F, -2.5F, 2.2F), m.bone);
    f.add(f.circle(11.0F, -2.5F, 2.2F), m.bone);
    f.add(f.poly({{-16.0F, -18.0F}, {-8.0F, -28.0F}, {6.0F, -25.0F}, {8.0F, -10.0F}, {-2.0F, -3.0F}, {-14.0F, -6.0F}}),
          feather);
    f.add(f.poly({{-18.0F, -24.0F}, {-10.0F, -30.0F}, {-4.0F, -22.0F}, {-14.0F, -12.0F}}), darker(feather, 0.2F));
    f.add(f.ellipse(5.0F, -24.0F, 5.5F, 3.0F), rgb(0xe8e0d8));
    // The bare neck is added after the ruff, so it rises out of it, and the head then covers the
    // neck's upper end.
    f.add(f.limb(5.0F, -25.0F, 2.0F, 9.0F, -31.0F, 1.6F), rgb(0xd89a90));
    f.add(f.circle(10.0F, -32.5F, 3.0F), rgb(0xd89a90));
    f.add(f.poly({{12.0F, -33.5F}, {16.5F, -31.0F}, {13.5F, -29.5F}, {12.0F, -31.0F}}), rgb(0xe8d8b0));
    f.eyes({10.8F, -33.5F}, {10.8F, -33.5F}, 0.8F, s.colour == "purple", m.glow);
    for (const float x : {-2.0F, 2.0F}) {
        f.add(f.capsule(x, -4.0F, x + 0.5F, -1.5F, 0.9F), rgb(0xb8a078));
    }
    out.head = {10.0F, -32.5F};
    out.head_r = 3.0F;
    return out;
}

Drawn draw_bat(Figure& f, const Sitter& s, const Materials& m, Dice& d) {
    const Color fur = mix(rgb(0x3a2a44), s.palette.dark, 0.4F);
    const Color skin = mix(rgb(0x5a3a6a), s.palette.base, 0.3F);
    // One lift serves both wings. The near wing below must use the same value, or the two elbows
    // would sit at different heights.
    const float lift = d.range(0.7F, 1.2F);
    membrane_wing(f, {-3.0F, -2.0F}, 22.0F, lift, 0.9F, skin, fur, true);
    // The near wing is the mirror of the far one.
    {
        const Point shoulder{3.0F, -2.0F};
        // The span of 22 and the spread of 0.9 are repeated here from the membrane_wing call, with
        // the x signs turned round; change them in both places. At lift 1.0 this elbow is at (8.5,
        // -14.1) and the far one at (-8.5, -14.1).
        const Point elbow{shoulder.x + 22.0F * 0.25F, shoulder.y - 22.0F * 0.55F * lift};
        std::vector<Point> pts{shoulder, elbow};
        for (int i = 0; i < 4; ++i) {
            const float a = -0.2F - 0.9F * static_cast<float>(i) * 0.35F;
            const Point tip{elbow.x + 22.0F * std::cos(a) * (0.85F - static_cast<float>(i) * 0.08F),
                            elbow.y - 22.0F * std::sin(a) * (0.9F - static_cast<float>(i) * 0.1F)};
            pts.push_back(tip);
            f.mark(f.capsule(elbow.x, elbow.y, tip.x, tip.y, 0.45F), darker(fur, 0.1F));
        }
        pts.push_back({shoulder.x + 4.0F, shoulder.y + 3.0F});
        f.add(f.poly(pts), skin);
        f.add(f.capsule(shoulder.x, shoulder.y, elbow.x, elbow.y, 1.1F), fur);
    }
    // The body follows the wings so that it hides both shoulder joints, and the head then overlaps
    // the top of the body.
    f.add(f.ellipse(0.0F, 2.0F, 5.5F, 7.0F), fur);
    const Point h{0.0F, -7.0F};
    f.add(united(f.circle(h.x, h.y, 5.0F),
                 united(f.poly({{h.x - 4.5F, h.y - 2.0F}, {h.x - 4.0F, h.y - 10.0F}, {h.x - 1.0F, h.y - 4.0F}}),
                        f.poly({{h.x + 4.5F, h.y - 2.0F}, {h.x + 4.0F, h.y - 10.0F}, {h.x + 1.0F, h.y - 4.0F}}))),
          fur);
    // The bat faces the viewer, so here the two eyes get separate points, mirrored about the
    // middle of the head.
    f.eyes({h.x - 1.8F, h.y - 0.5F}, {h.x + 1.8F, h.y - 0.5F}, 1.1F, true, m.glow);
    f.mark(f.poly({{h.x - 1.5F, h.y + 2.5F}, {h.x - 0.9F, h.y + 4.2F}, {h.x - 0.3F, h.y + 2.5F}}), rgb(0xffffff));
    f.mark(f.poly({{h.x + 0.3F, h.y + 2.5F}, {h.x + 0.9F, h.y + 4.2F}, {h.x + 1.5F, h.y + 2.5F}}), rgb(0xffffff));
    if (s.colour == "purple" || s.subject.word == "Bat") {
        // Mana drips from it.
        f.shine(0.0F, 12.0F, 5.0F, with_alpha(m.glow, 0.6F));
        f.mark(f.poly(star_polygon({0.0F, 12.0F}, 2.4F, 1.0F, 4, 0.0F)), lighter(m.glow, 0.5F));
    }
    Drawn out;
    out.head = h;
    out.head_r = 5.0F;
    out.hovering = true;
    return out;
}

// Hatchlings are painted and returned early. The other kinds share one body plan facing positive
// x, built in numbered layers from the far side to the near side, with proportions chosen by kind.
// Random values are taken from the dice as the layers go, so adding, removing or moving a draw
// changes everything random after it.
Drawn draw_dragon(Figure& f, const Sitter& s, const Materials& m, Dice& d) {
    const Kind kind = s.subject.kind;
    const Color scale = dragon_scale(s, d);
    const Color belly = mix(scale, rgb(0xf0e0b0), 0.5F);
    const Color far = darker(scale, 0.25F);
    const Color horn = rgb(0xf0e6d0);
    const bool crystal = s.has(Motif::crystal);
    const bool sea = s.has(Motif::water);
    const Finish finish = crystal ? Finish::glossy : Finish::matte;
    Drawn out;
    if (kind == Kind::hatchling) {
        // A baby head and claws out of a broken egg.
        const Color shell = rgb(0xf0e8d4);
        // The whole egg goes in first, then the hatchling, then the broken front of the shell, so
        // the animal sits inside it. Moving the head after the front piece would put it outside
        // the egg.
        f.add(f.ellipse(0.0F, -10.0F, 11.0F, 10.0F), shell);
        f.add(f.chain({{-6.0F, -14.0F}, {-9.0F, -12.0F}, {-11.0F, -15.0F}}, 1.6F, 0.6F), scale);
        f.add(f.circle(1.0F, -20.0F, 7.0F), scale, finish);
        f.add(f.ellipse(7.0F, -18.5F, 4.0F, 3.0F), scale, finish);
        f.eyes({1.8F, -21.5F}, {5.8F, -21.5F}, 1.6F, false, m.glow);
        for (const float x : {-3.0F, 1.5F}) {
            f.add(f.poly({{x - 1.0F, -26.0F}, {x - 2.0F, -30.0F}, {x + 1.0F, -26.5F}}), horn);
        }
        // The zigzag top edge, between y = -17 and -13, is the break in the shell. It covers the
        // lower part of the head circle, which reaches down to -13.
        f.add(f.poly({{-11.0F, -13.0F},
                      {-7.0F, -17.0F},
                      {-3.0F, -13.0F},
                      {1.0F, -17.0F},
                      {5.0F, -13.0F},
                      {9.0F, -17.0F},
                      {11.0F, -12.0F},
                      {11.0F, -4.0F},
                      {-11.0F, -4.0F}}),
              shell);
        f.mark(f.circle(-4.0F, -7.0F, 1.0F), rgb(0xc8b890));
        f.mark(f.circle(4.0F, -9.0F, 1.3F), rgb(0xc8b890));
        // The claws come after the front shell because they hook over its edge.
        for (const float x : {-5.0F, 5.0F}) {
            f.add(f.circle(x, -14.0F, 2.0F), scale, finish);
        }
        out.head = {1.0F, -21.0F};
        out.head_r = 6.0F;
        return out;
    }
    const bool whelp = kind == Kind::whelp;
    const bool wyvern = kind == Kind::wyvern;
    // A kind that is none of these three takes the smaller neck and wings of the wyvern but keeps
    // four legs, since the leg tests ask only about the wyvern.
    const bool great = kind == Kind::dragon;
    // Whelps are big-headed and small; great dragons long-necked; wyverns stand on two legs.
    const float k = whelp ? 0.75F : 1.0F;
    const float by = whelp ? -12.0F : -15.0F;
    const float brx = 11.0F * k;
    const float bry = 7.0F * k;
    const Point shoulder{4.0F * k, by - 4.0F * k};
    // Inside braces the draws are evaluated left to right, so x is always rolled before y. The
    // whelp's head is fixed and uses no dice. A great dragon's head lands between y = -38 and -34,
    // that of the others between -32 and -28.
    Point head = whelp ? Point{12.0F, -24.0F}
                       : Point{16.0F + d.range(-1.0F, 1.0F), (great ? -36.0F : -30.0F) + d.range(-2.0F, 2.0F)};
    // The adjective's pose: a sniper's head low and forward along its aim, a raging one's high.
    if (s.subject.pose == Pose::crouch) {
        // The pose is applied before any shape is built, so the neck, throat bars, horns and flame
        // all follow the moved head. From a nominal (16, -36), crouching gives (21, -26) and
        // rearing (14, -41).
        head = {head.x + 5.0F, head.y + 10.0F};
    } else if (s.subject.pose == Pose::rear) {
        head = {head.x - 2.0F, head.y - 5.0F};
    }
    const float head_r = whelp ? 6.2F : 5.0F;
    // 1. The far wing and the tail.
    if (!sea) {
        // The far wing is longer and lifted higher than the near one added in step 4, so it shows
        // behind it. For a great dragon its elbow rises 11.9 to 15.8 above the shoulder, against
        // 6.6 to 9.9 for the near wing.
        const float wing = whelp ? 13.0F : (great ? 24.0F : 20.0F);
        membrane_wing(f, {shoulder.x + 3.0F, shoulder.y - 1.0F}, wing, d.range(0.9F, 1.2F), 0.8F, far,
                      darker(far, 0.2F), true);
    }
    // The lift is added to the outer two points only, so the tail swings while its root stays on
    // the body.
    const float tail_lift = d.range(-3.0F, 3.0F);
    std::vector<Point> tail{{-brx * 0.8F, by},
                            {-brx - 6.0F, by + 4.0F},
                            {-brx - 12.0F, by + 6.0F + tail_lift},
                            {-brx - 17.0F, by + 2.0F + tail_lift}};
    if (wyvern) {
        tail.push_back({-brx - 20.0F, by - 4.0F});
    }
    f.add(f.chain(tail, 4.0F * k, 1.0F), scale, finish);
    // Read after the wyvern's extra point is appended, so the barb sits on the real end of the
    // tail. With no lift that is (-28, -13) for a great dragon and (-31, -19) for a wyvern.
    const Point tip = tail.back();
    f.add(f.poly({{tip.x + 1.0F, tip.y - 1.0F}, {tip.x - 4.0F, tip.y - 4.0F}, {tip.x - 2.0F, tip.y + 2.5F}}), far);
    // 2. Far legs, the body, the neck.
    if (!wyvern) {
        // Skipped for the wyvern, as is the near foreleg in step 4; the far and near hind legs
        // remain as its two.
        f.add(f.chain({{shoulder.x, by + 2.0F}, {shoulder.x + 2.0F, by + 7.0F}, {shoulder.x + 3.0F, -1.0F}}, 2.2F * k,
                      1.8F * k),
              far);
    }
    f.add(f.chain({{-brx * 0.5F, by + 2.0F}, {-brx * 0.5F - 3.0F, by + 7.0F}, {-brx * 0.5F - 1.0F, -1.0F}}, 3.0F * k,
                  2.0F * k),
          far);
    const Sdf body = f.ellipse(0.0F, by, brx, bry);
    // The neck starts inside the body ellipse and is united with it, so both are filled as one
    // shape without a seam at the shoulder.
    const Sdf neck = f.chain({{shoulder.x, shoulder.y + 1.0F},
                              {shoulder.x + 5.0F, (shoulder.y + head.y) / 2.0F},
                              {head.x - 2.0F, head.y + 2.0F}},
                             4.0F * k, 2.8F * k);
    f.add(united(body, neck), scale, finish);
    f.mark(f.ellipse(1.0F, by + bry * 0.45F, brx * 0.75F, bry * 0.4F), with_alpha(belly, 0.9F));
    for (int i = 0; i < 4; ++i) {
        const float t = static_cast<float>(i) / 3.0F;
        // The offsets cancel at the far end: for t = 1 the bar lies at (head.x, head.y + 3), just
        // under the head, and for t = 0 at 5 right of and 3 below the shoulder. The bars therefore
        // follow the neck in any pose.
        const Point p{shoulder.x + 3.0F + t * (head.x - shoulder.x - 5.0F) + 2.0F,
                      shoulder.y + 3.0F + t * (head.y - shoulder.y)};
        f.mark(f.capsule(p.x - 1.5F, p.y + 0.5F, p.x + 1.0F, p.y - 0.5F, 0.5F), darker(belly, 0.2F));
    }
    // Spines along the back.
    for (int i = 0; i < 5; ++i) {
        const float x = -brx * 0.8F + static_cast<float>(i) * brx * 0.35F;
        // The sine makes the row follow the curve of the back: with bry = 7 the spines start 5.25
        // above the body's centre and peak near 6.6 at the third. Each base reaches 1.5 lower, to
        // root it in the body.
        const float y = by - bry * (0.75F + 0.2F * std::sin(static_cast<float>(i) * 0.7F));
        f.add(f.poly({{x - 1.5F * k, y + 1.5F}, {x - 0.5F, y - 3.5F * k}, {x + 1.5F * k, y + 1.5F}}),
              crystal ? lighter(scale, 0.3F) : far, finish);
    }
    if (s.has(Motif::stone)) {
        for (int i = 0; i < 4; ++i) {
            f.mark(f.poly(regular_polygon({d.range(-brx * 0.6F, brx * 0.5F), by + d.range(-bry * 0.5F, 0.0F)}, 1.8F, 5,
                                          d.range(0.0F, 1.0F))),
                   darker(scale, 0.3F));
        }
    }
    // The same test as in dragon_scale, which picks the dark scales these embers belong to; change
    // the two together.
    if (s.subject.word == "Drake" && s.has(Motif::fire) && s.cost >= 6) {
        // Soot-black scales with embers glowing through the cracks.
        for (int i = 0; i < 4; ++i) {
            const float x = d.range(-brx * 0.6F, brx * 0.5F);
            const float y = by + d.range(-bry * 0.4F, bry * 0.2F);
            f.mark(f.capsule(x, y, x + d.range(-2.0F, 2.0F), y + 2.5F, 0.45F), rgb(0xff8020));
        }
    }
    // 3. The head: horns, eye, jaw; fire in its mouth when the name burns.
    const float hr = head_r;
    // This far horn precedes the skull, which covers its root. The near horn follows the skull and
    // so stands in front. Everything on the head is measured in multiples of hr, so the whelp's
    // larger head keeps its features in proportion.
    f.add(f.chain({{head.x - hr * 0.5F, head.y - hr * 0.5F},
                   {head.x - hr * 1.3F, head.y - hr * 1.1F},
                   {head.x - hr * 2.0F, head.y - hr * 1.0F}},
                  hr * 0.3F, hr * 0.08F),
          horn);
    const Sdf skull = united(f.ellipse(head.x, head.y, hr, hr * 0.8F),
                             f.box(head.x + hr * 1.1F, head.y + hr * 0.25F, hr * 2.0F, hr * 0.9F, hr * 0.4F));
    f.add(skull, scale, finish);
    f.mark(f.capsule(head.x + hr * 0.4F, head.y + hr * 0.55F, head.x + hr * 2.0F, head.y + hr * 0.5F, 0.4F),
           darker(scale, 0.5F));
    f.mark(f.circle(head.x + hr * 1.85F, head.y - hr * 0.05F, 0.6F), darker(scale, 0.6F));
    f.add(f.chain({{head.x - hr * 0.1F, head.y - hr * 0.6F},
                   {head.x - hr * 0.9F, head.y - hr * 1.4F},
                   {head.x - hr * 1.1F, head.y - hr * 2.1F}},
                  hr * 0.26F, hr * 0.06F),
          horn);
    if (sea) {
        f.add(f.poly({{head.x - hr * 0.8F, head.y},
                      {head.x - hr * 2.2F, head.y - hr * 0.5F},
                      {head.x - hr * 1.6F, head.y + hr * 0.8F}}),
              lighter(m.glow, 0.2F));
    }
    // The whelp's eye is larger both in proportion and in size: 6.2 * 0.28 is about 1.7, against
    // 5.0 * 0.18 = 0.9 for the others.
    if (whelp) {
        f.eyes({head.x + hr * 0.2F, head.y - hr * 0.15F}, {head.x + hr * 0.2F, head.y - hr * 0.15F}, hr * 0.28F, false,
               m.glow);
    } else {
        f.eyes({head.x + hr * 0.25F, head.y - hr * 0.25F}, {head.x + hr * 0.25F, head.y - hr * 0.25F}, hr * 0.18F, true,
               rgb(0xffd040));
    }
    // The roll comes last in the condition, so it is made only for a fiery dragon that is not a
    // whelp; others use no dice here.
    if (s.has(Motif::fire) && !whelp && d.chance(0.6F)) {
        const Point mouth{head.x + hr * 2.2F, head.y + hr * 0.5F};
        // Halo, flame and pale core are layered in that order, all placed from the mouth. For a
        // head at (16, -36) the mouth is at (27, -33.5) and the flame reaches x = 38.
        f.shine(mouth.x + 4.0F, mouth.y, 8.0F, rgb(0xff8020, 0.6F));
        f.add(f.poly({{mouth.x - 1.0F, mouth.y - 0.5F},
                      {mouth.x + 9.0F, mouth.y - 4.0F},
                      {mouth.x + 11.0F, mouth.y + 2.0F},
                      {mouth.x + 7.0F, mouth.y + 4.0F}}),
              rgb(0xff8a20), Finish::glow);
        f.mark(f.poly({{mouth.x, mouth.y}, {mouth.x + 7.0F, mouth.y - 1.5F}, {mouth.x + 6.0F, mouth.y + 1.8F}}),
               rgb(0xfff0a0));
    }
    // 4. The near legs (the wyvern's two), the near wing folded forward.
    if (!wyvern) {
        f.add(f.chain({{shoulder.x + 1.0F, by + 2.0F}, {shoulder.x + 4.0F, by + 7.0F}, {shoulder.x + 6.0F, -1.0F}},
                      2.4F * k, 1.9F * k),
              scale, finish);
        f.add(f.ellipse(shoulder.x + 7.0F, -1.0F, 2.8F * k, 1.3F), scale, finish);
    }
    // The near hind leg belongs to every kind that gets this far. Its foot is set forward of the
    // ankle, towards the side the head faces.
    f.add(f.chain({{-brx * 0.3F, by + 1.0F}, {-brx * 0.3F - 2.0F, by + 8.0F}, {-brx * 0.3F + 1.0F, -1.0F}}, 3.4F * k,
                  2.2F * k),
          scale, finish);
    f.add(f.ellipse(-brx * 0.3F + 2.5F, -1.0F, 3.2F * k, 1.4F), scale, finish);
    if (sea) {
        // A sea drake's fins in place of wings.
        f.add(f.poly({{shoulder.x - 2.0F, by - 3.0F},
                      {shoulder.x - 10.0F, by - 12.0F},
                      {shoulder.x - 12.0F, by - 4.0F},
                      {shoulder.x - 6.0F, by + 1.0F}}),
              lighter(m.glow, 0.1F));
    } else {
        const float wing = whelp ? 11.0F : (great ? 20.0F : 16.0F);
        membrane_wing(f, {shoulder.x - 1.0F, shoulder.y}, wing, d.range(0.6F, 0.9F), 0.7F, scale, darker(scale, 0.15F),
                      false);
    }
    // Coming last, the nest and eggs lie in front of the feet, which also rest at about y = -1.
    if (s.has(Gear::egg)) {
        // A nest of eggs beneath it.
        f.add(f.ellipse(-2.0F, -1.0F, 14.0F, 2.5F), m.wood);
        for (const float x : {-7.0F, -1.0F, 5.0F}) {
            f.add(f.ellipse(x, -3.0F, 2.4F, 3.0F), rgb(0xf0e8d4), Finish::glossy);
        }
    }
    // The reported centre is nudged forward and up from the skull's centre, and it includes the
    // pose shift made earlier.
    out.head = {head.x + hr * 0.2F, head.y - hr * 0.3F};
    out.head_r = hr;
    return out;
}

}  // namespace assetgen::art
