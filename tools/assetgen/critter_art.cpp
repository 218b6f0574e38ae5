// Small squat creatures of bank and shore: toads, tortoises and crabs.
#include <cmath>

#include "tools/assetgen/art_paint.hpp"
#include "tools/assetgen/sdf_shapes.hpp"

namespace assetgen::art {

// Coordinates are the figure's own units, with y growing downwards and the ground near 0, so feet
// end just above 0 and the eyes sit at about -20. Shapes are laid from back to front. The legs
// stay planted, while the body, spots, eyes and mouth all take the same lean and so move as one
// piece.
Drawn draw_toad(Figure& f, const Sitter& s, const Materials& m, Dice& d) {
    Color skin = mix(rgb(0x7a8a3a), rgb(0x6a7a48), d.next());
    if (s.has(Motif::frost)) {
        // The mix above has already used its roll, so a frost toad reaches the lean with the same
        // number of rolls spent as any other toad.
        skin = rgb(0x9ac0d8);
    }
    skin = mix(skin, s.palette.base, 0.15F);
    const Color belly = lighter(skin, 0.45F);
    // One flag drives both the half-closed lids and the two Z marks. The frost motif switches it
    // off, even for the plain toad.
    const bool drowsy = s.subject.word == "Toad" && !s.has(Motif::frost);
    const float lean = d.range(-1.0F, 1.0F);
    // Folded hind leg behind, the squat body, the head on top.
    f.add(f.ellipse(-8.0F, -5.5F, 6.5F, 5.0F), darker(skin, 0.2F));
    f.add(f.ellipse(-5.0F, -1.5F, 7.0F, 1.8F), darker(skin, 0.2F));
    f.add(united(f.ellipse(0.0F, -9.5F + lean, 12.0F, 8.5F), f.ellipse(5.0F, -15.0F + lean, 8.0F, 6.0F)), skin);
    f.mark(f.ellipse(3.0F, -6.0F + lean, 8.0F, 3.5F), with_alpha(belly, 0.8F));
    for (int i = 0; i < 6; ++i) {
        f.mark(f.circle(d.range(-9.0F, 5.0F), d.range(-15.0F, -9.0F) + lean, d.range(0.8F, 1.4F)), darker(skin, 0.3F));
    }
    // The near hind leg repeats the far one in plain skin colour and goes on after the body, so it
    // overlaps the flank instead of hiding behind it.
    f.add(f.ellipse(-7.0F, -5.0F, 5.5F, 4.5F), skin);
    f.add(f.ellipse(-3.0F, -1.2F, 6.0F, 1.6F), skin);
    // Forelegs.
    for (const float x : {6.0F, 10.0F}) {
        f.add(f.limb(x, -6.0F, 1.8F, x + 1.5F, -1.0F, 1.4F), x > 8.0F ? skin : darker(skin, 0.15F));
        f.add(f.ellipse(x + 2.0F, -0.8F, 2.2F, 0.9F), x > 8.0F ? skin : darker(skin, 0.15F));
    }
    // Bulging eyes on the top of the head, a wide mouth.
    for (const float x : {2.5F, 8.5F}) {
        f.add(f.circle(x, -20.0F + lean, 3.2F), skin);
        f.mark(f.circle(x + 0.3F, -20.3F + lean, 2.2F), rgb(0xf0d040));
        if (drowsy) {
            // The lid is a disc 0.1 larger than the yellow iris, so no bright rim shows around it.
            // The box takes away its lower part and leaves the rest of the iris visible, and the
            // ink line then marks the lid's edge.
            f.mark(cut(f.circle(x + 0.3F, -20.3F + lean, 2.3F), f.box(x + 0.3F, -18.0F + lean, 6.0F, 2.6F, 0.0F)),
                   darker(skin, 0.1F));
            f.mark(f.capsule(x - 1.8F, -19.4F + lean, x + 2.3F, -19.4F + lean, 0.35F), m.ink);
        } else {
            f.mark(f.box(x + 0.4F, -20.3F + lean, 2.8F, 1.0F, 0.4F), rgb(0x101008));
        }
    }
    f.mark(f.chain({{0.0F, -12.0F + lean}, {6.0F, -11.0F + lean}, {12.5F, -13.5F + lean}}, 0.45F, 0.45F), m.ink);
    if (drowsy) {
        for (int i = 0; i < 2; ++i) {
            // Two Z shapes climb to the right and grow. The second has x 18, y -31 and k 1.4, so
            // its strokes are 3.5 units wide against 2.5 for the first.
            const float x = 14.0F + static_cast<float>(i) * 4.0F;
            const float y = -26.0F - static_cast<float>(i) * 5.0F;
            const float k = 1.0F + static_cast<float>(i) * 0.4F;
            f.mark(f.chain({{x, y}, {x + 2.5F * k, y}, {x, y + 2.5F * k}, {x + 2.5F * k, y + 2.5F * k}}, 0.4F, 0.4F),
                   rgb(0xffffff, 0.9F));
        }
    }
    if (s.has(Motif::frost)) {
        // Three icicles at x -6, -1 and 4 hang from the belly, with their points at 1.5, just
        // below the ground line.
        for (int i = 0; i < 3; ++i) {
            const float x = -6.0F + static_cast<float>(i) * 5.0F;
            f.add(f.poly({{x - 1.0F, -2.5F}, {x, 1.5F}, {x + 1.0F, -2.5F}}), rgb(0xe0f8ff), Finish::glossy);
        }
    }
    Drawn out;
    out.head = {5.5F, -17.0F};
    out.head_r = 6.0F;
    return out;
}

// The subject's word picks one of three builds, and the rest is shared. The roll for lift raises
// the shell, its plates and its spikes or moss together, while the feet stay where they are.
Drawn draw_tortoise(Figure& f, const Sitter& s, const Materials& m, Dice& d) {
    const bool snapper = s.subject.word == "Snapper";
    const bool spiked = snapper || s.subject.word == "Shellback";
    Color skin = mix(rgb(0x8a9a5a), rgb(0x7a8a60), d.next());
    Color shell = spiked ? rgb(0x5a5238) : rgb(0x8a6a3a);
    shell = mix(shell, s.palette.base, 0.2F);
    skin = mix(skin, s.palette.base, 0.1F);
    const float lift = d.range(0.0F, 2.0F);
    // A snapper reaches far out with its jaws; a shellback keeps its head in, under a high shell.
    const bool shellback = s.subject.word == "Shellback";
    const float dome = shellback ? 14.0F : (snapper ? 8.5F : 11.0F);
    // Far legs, the head on its neck, the shell, near legs.
    for (const float x : {-9.0F, 7.0F}) {
        f.add(f.limb(x, -5.0F, 2.6F, x - 0.5F, -0.8F, 2.2F), darker(skin, 0.2F));
    }
    // Only the plain build moves its head with lift, at twice the rate: a lift of 1.5 puts it at y
    // -13. The neck, jaws and eye are all placed from this point, and so is the head position
    // returned at the end.
    const Point h =
        snapper ? Point{21.0F, -6.0F} : (shellback ? Point{14.5F, -7.0F} : Point{16.0F, -10.0F - lift * 2.0F});
    f.add(f.limb(8.0F, -7.0F, 3.0F, h.x - 2.0F, h.y + 0.5F, 2.4F), skin);
    f.add(united(f.ellipse(h.x, h.y, 4.2F, 3.4F), f.ellipse(h.x + 3.0F, h.y + 0.6F, 2.4F, 2.0F)), skin);
    if (snapper) {
        f.add(f.poly({{h.x + 3.0F, h.y + 0.5F}, {h.x + 7.0F, h.y + 1.2F}, {h.x + 5.5F, h.y + 3.2F}}), rgb(0xd8c898));
        f.mark(f.poly({{h.x + 1.0F, h.y + 1.2F}, {h.x + 6.5F, h.y + 1.6F}, {h.x + 1.5F, h.y + 2.4F}}), rgb(0x601818));
    }
    f.mark(f.circle(h.x + 0.8F, h.y - 1.2F, 0.9F), rgb(0x141010));
    f.mark(f.circle(h.x + 0.6F, h.y - 1.5F, 0.35F), rgb(0xffffff));
    // The box moves with lift as well, so the flat underside keeps its place relative to the dome.
    // The shell is laid over the neck and far legs to hide where they join the body.
    f.add(cut(f.ellipse(0.0F, -8.0F - lift, 14.0F, dome), f.box(0.0F, 0.0F + 6.0F - lift, 40.0F, 12.0F, 0.0F)), shell);
    f.add(f.ellipse(0.0F, -6.5F - lift, 14.8F, 2.0F), darker(shell, 0.15F));
    // The plates.
    const Color seam = darker(shell, 0.45F);
    f.mark(f.poly(regular_polygon({0.0F, -13.0F - lift}, 4.2F, 6, 0.0F)), lighter(shell, 0.15F));
    // Stroke works on a finished shape, so its width goes through the frame's len first, unlike
    // the sizes passed to the figure's own shape calls.
    f.mark(stroke(f.poly(regular_polygon({0.0F, -13.0F - lift}, 4.2F, 6, 0.0F)), f.frame().len(0.6F)), seam);
    for (const float x : {-8.0F, 8.0F}) {
        f.mark(stroke(f.poly(regular_polygon({x, -10.5F - lift}, 3.6F, 6, 0.0F)), f.frame().len(0.6F)), seam);
    }
    if (spiked) {
        for (int i = 0; i < 5; ++i) {
            // The five angles run from 27 to 153 degrees, evenly spaced about the top, and the
            // minus before the cosine starts them at the left.
            const float a = pi * (0.15F + 0.7F * static_cast<float>(i) / 4.0F);
            // Roots sit 1.5 units inside the dome's height so that no gap shows under a spike. On
            // a shellback the middle root is at -20.5 - lift, the tip at -24 - lift and the dome's
            // top at -22 - lift.
            const Point p{-std::cos(a) * 12.0F, -8.0F - lift - std::sin(a) * (dome - 1.5F)};
            f.add(f.poly({{p.x - 1.8F, p.y + 1.0F},
                          {p.x - std::cos(a) * 3.5F, p.y - std::sin(a) * 3.5F},
                          {p.x + 1.8F, p.y + 1.0F}}),
                  darker(shell, 0.3F));
        }
    } else if (s.has(Motif::leaf) || s.subject.word == "Tortoise") {
        // Moss and a sprig on an old shell.
        f.mark(f.ellipse(-4.0F, -17.0F - lift, 5.0F, 1.8F), rgb(0x5a9a40, 0.9F));
        f.add(f.capsule(-3.0F, -18.0F - lift, -2.0F, -22.0F - lift, 0.5F), rgb(0x4a8a30));
        f.add(f.ellipse(-0.6F, -22.5F - lift, 2.0F, 1.0F, -0.5F), rgb(0x6ac048));
    }
    for (const float x : {-7.0F, 9.0F}) {
        f.add(f.limb(x, -5.0F, 2.8F, x + 0.5F, -0.8F, 2.4F), skin);
    }
    f.add(f.limb(-14.0F, -6.0F, 1.4F, -17.5F, -4.5F, 0.5F), skin);
    Drawn out;
    out.head = {h.x, h.y - 1.0F};
    out.head_r = 4.0F;
    return out;
}

// Everything but the hermit's shell and the feet is placed from by, the height of the body's
// centre, so changing that one value moves body, eyes and claws together.
Drawn draw_crab(Figure& f, const Sitter& s, const Materials& m, Dice& d) {
    const bool hermit = s.subject.word == "Hermit Crab";
    Color shell = s.colour == "blue" ? rgb(0x4a80c8) : rgb(0xd85a34);
    shell = mix(shell, s.palette.base, 0.15F);
    const Color far = darker(shell, 0.25F);
    const float raise = d.range(0.0F, 4.0F);
    const float by = hermit ? -8.0F : -9.0F;
    if (hermit) {
        // The borrowed spiral shell it carries.
        const Color spiral = mix(rgb(0xe8d0a8), s.palette.light, 0.2F);
        f.add(f.ellipse(-3.0F, -16.0F, 11.0F, 10.0F), spiral);
        f.mark(stroke(f.circle(-3.5F, -16.5F, 6.0F), f.frame().len(0.8F)), darker(spiral, 0.35F));
        f.mark(stroke(f.circle(-4.0F, -17.0F, 2.8F), f.frame().len(0.8F)), darker(spiral, 0.35F));
        f.add(f.poly({{-10.0F, -25.0F}, {-5.0F, -31.0F}, {-1.0F, -25.0F}}), spiral);
    }
    // Legs on both sides.
    for (int i = 0; i < 3; ++i) {
        // Each pass lays a left leg in the far shade and a right leg in the full colour. Knees
        // rise above the roots, and the feet land at y 0, from -14 to -7 on the left and from 3 to
        // 10 on the right.
        const float x = -7.0F + static_cast<float>(i) * 3.5F;
        f.add(f.chain({{x, by + 2.0F}, {x - 4.0F, by - 1.0F}, {x - 7.0F, 0.0F}}, 1.1F, 0.5F), far);
        f.add(f.chain({{x + 3.0F, by + 2.0F}, {x + 7.0F, by - 1.0F}, {x + 10.0F, 0.0F}}, 1.1F, 0.5F), shell);
    }
    // Laid after the legs so that it covers their roots.
    f.add(f.ellipse(0.0F, by, hermit ? 8.0F : 10.5F, hermit ? 5.0F : 6.0F), shell);
    if (!hermit) {
        for (int i = 0; i < 3; ++i) {
            f.mark(f.circle(-4.0F + static_cast<float>(i) * 4.0F, by - 2.0F, 0.9F), lighter(shell, 0.3F));
        }
    }
    // Eyes on stalks.
    for (const float x : {2.0F, 6.0F}) {
        f.add(f.capsule(x, by - 4.0F, x + 0.5F, by - 9.0F, 0.6F), shell);
        f.add(f.circle(x + 0.5F, by - 9.5F, 1.4F), rgb(0x181010));
        f.mark(f.circle(x + 0.1F, by - 9.9F, 0.5F), rgb(0xffffff));
    }
    // Two claws held up.
    for (const float side : {-1.0F, 1.0F}) {
        // The shoulder ignores raise while the elbow and claw follow it, so the arm stretches
        // upwards from a fixed joint. The shared shift of 3 puts the shoulders at x -4 and 10.
        const Point shoulder{side * 7.0F + 3.0F, by - 2.0F};
        const Point elbow{side * 12.0F + 3.0F, by - 6.0F - raise};
        const Point claw{side * 12.0F + 5.0F, by - 13.0F - raise};
        const Color c = side < 0 ? far : shell;
        f.add(f.chain({shoulder, elbow, claw}, 1.6F, 1.8F), c);
        f.add(f.ellipse(claw.x, claw.y - 1.0F, 3.8F, 3.0F, 0.3F), c);
        // The finger offsets are not multiplied by side, so both claws open the same way, to the
        // right.
        f.add(f.poly({{claw.x - 0.5F, claw.y - 2.5F}, {claw.x + 1.0F, claw.y - 8.0F}, {claw.x + 3.0F, claw.y - 2.0F}}),
              c);
        f.mark(f.poly({{claw.x + 1.5F, claw.y - 2.0F}, {claw.x + 4.5F, claw.y - 5.5F}, {claw.x + 3.5F, claw.y - 1.0F}}),
               darker(c, 0.3F));
    }
    (void)m;
    Drawn out;
    // This lies midway between the two eye stalks, at the height where they rise from the body.
    out.head = {4.0F, by - 6.0F};
    out.head_r = 4.0F;
    return out;
}

}  // namespace assetgen::art
