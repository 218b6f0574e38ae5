// Growing things with faces: walking trees, saplings, seeds and pods, sprouts, flowers,
// mushrooms and knots of thorn.
#include <cmath>

#include "tools/assetgen/art_paint.hpp"
#include "tools/assetgen/sdf_shapes.hpp"

namespace assetgen::art {

namespace {

// One dice draw picks a green between two shades, and the sitter's colour word then pulls it part
// of the way toward purple, grey or yellow. Any other word, "green" included, leaves the drawn
// green as it is.
Color leaf_colour(const Sitter& s, Dice& d) {
    Color c = mix(rgb(0x4a9a38), rgb(0x6ab040), d.next());
    if (s.colour == "purple") {
        c = mix(c, rgb(0x7a4a8a), 0.55F);
    } else if (s.colour == "grey") {
        c = mix(c, rgb(0x7a8a6a), 0.5F);
    } else if (s.colour == "yellow") {
        c = mix(c, rgb(0xd8c040), 0.4F);
    }
    return c;
}

// The turn is in radians from upright and leans right when positive, because y grows downward:
// length 8 at turn 1 puts the tip about 6.7 right of the base and 4.3 above it. The blade's half
// length is 0.52 of len, not 0.5, so it runs slightly past the base and overlaps the stem.
void leaf(Figure& f, Point base, float len, float turn, const Color& c) {
    const float s = std::sin(turn);
    const float co = std::cos(turn);
    const Point tip{base.x + s * len, base.y - co * len};
    const Point mid{base.x + s * len * 0.5F, base.y - co * len * 0.5F};
    f.add(f.ellipse(mid.x, mid.y, len * 0.28F, len * 0.52F, turn), c);
    f.mark(f.capsule(base.x, base.y, tip.x * 0.85F + base.x * 0.15F, tip.y * 0.85F + base.y * 0.15F, 0.3F),
           darker(c, 0.3F));
}

// Every offset scales with r, so one face serves a pea and a flower alike: with r 5 the eyes sit 2
// to each side of c and the mouth lies 2.25 below it, running a little further right than left.
void cute_face(Figure& f, Point c, float r, const Materials& m, bool glowing) {
    f.eyes({c.x - r * 0.4F, c.y}, {c.x + r * 0.4F, c.y}, r * 0.2F, glowing, m.glow);
    f.mark(f.capsule(c.x - r * 0.15F, c.y + r * 0.45F, c.x + r * 0.2F, c.y + r * 0.45F, r * 0.06F), m.ink);
}

}  // namespace

// Each case builds its plant upward from ground level at y 0, with height as negative y, then
// reports where the head is and returns by itself. The green and bark draws are taken before the
// switch for every kind, even for those that use neither, so each kind starts its own draws at the
// same point of the dice sequence.
Drawn draw_plant(Figure& f, const Sitter& s, const Materials& m, Dice& d) {
    const Kind kind = s.subject.kind;
    const Color green = leaf_colour(s, d);
    const Color bark = mix(rgb(0x6a4a2a), rgb(0x7a5a38), d.next());
    Drawn out;
    // Sapling, seed, pod and sprout keep this head radius; the other cases overwrite it.
    out.head_r = 6.0F;
    switch (kind) {
        case Kind::treant: {
            const bool mother = s.subject.word == "Mother Tree";
            // The roots stay unscaled because they stand on the ground. Trunk, arms, face and
            // crown take k, so the Mother Tree's trunk ends at -34.5 instead of -30.
            const float k = mother ? 1.15F : 1.0F;
            // Roots for feet, a trunk with a face, branch arms, a crown of leaves.
            for (const float side : {-1.0F, 1.0F}) {
                f.add(f.chain({{side * 3.0F, -8.0F}, {side * 8.0F, -3.0F}, {side * 13.0F, -0.5F}}, 2.6F, 1.0F), bark);
            }
            // One draw serves both arms, and the factor side reverses it: at 4 with k 1 the right
            // elbow sits at -24 and the left at -32, so one arm lifts while the other sinks.
            const float arm = d.range(-4.0F, 4.0F);
            for (const float side : {-1.0F, 1.0F}) {
                f.add(f.chain({{side * 5.0F, -24.0F * k},
                               {side * 12.0F, -28.0F * k + arm * side},
                               {side * 17.0F, -24.0F * k}},
                              2.2F, 1.0F),
                      darker(bark, 0.1F));
                for (int i = 0; i < 3; ++i) {
                    f.add(f.limb(side * 17.0F, -24.0F * k, 0.8F, side * (18.0F + static_cast<float>(i)),
                                 -19.0F * k + static_cast<float>(i) * 0.5F, 0.3F),
                          darker(bark, 0.1F));
                }
            }
            // With k 1 the arms start at x 5, inside the trunk, which reaches about 5.8 to each
            // side at that height, so no gap opens where they join.
            f.add(f.poly({{-7.0F, -2.0F}, {7.0F, -2.0F}, {5.5F, -30.0F * k}, {-5.5F, -30.0F * k}}), bark);
            for (int i = 0; i < 3; ++i) {
                const float x = -3.0F + static_cast<float>(i) * 3.0F;
                f.mark(f.capsule(x, -5.0F, x + 0.5F, -13.0F, 0.35F), darker(bark, 0.35F));
            }
            // Its crown: round clusters, a tall spire of tiers, or drooping willow fronds.
            switch (d.pick(3)) {
                case 0:
                    for (int i = 0; i < 7; ++i) {
                        // Angles from 1.05 to 1.95 pi have a negative sine, so the seven clusters
                        // arch over the trunk from left to right. With k 1 the middle one, i 3,
                        // has its centre at -45.
                        const float a = pi * (1.05F + 0.9F * static_cast<float>(i) / 6.0F);
                        f.add(f.circle(std::cos(a) * 14.0F * k, -36.0F * k + std::sin(a) * 9.0F * k, 8.0F * k),
                              i % 2 == 0 ? green : lighter(green, 0.12F));
                    }
                    f.add(f.circle(0.0F, -38.0F * k, 10.0F * k), lighter(green, 0.06F));
                    break;
                case 1:
                    for (int i = 0; i < 3; ++i) {
                        // The tiers overlap so that the spire has no gaps: with k 1 they span -24
                        // to -38, -32 to -46 and -40 to -54.
                        const float y = -28.0F * k - static_cast<float>(i) * 8.0F * k;
                        const float w = (17.0F - static_cast<float>(i) * 4.5F) * k;
                        f.add(f.poly({{-w, y + 4.0F}, {0.0F, y - 10.0F * k}, {w, y + 4.0F}}),
                              i % 2 == 0 ? green : lighter(green, 0.1F));
                    }
                    break;
                default:
                    f.add(f.ellipse(0.0F, -38.0F * k, 15.0F * k, 9.0F * k), green);
                    for (int i = 0; i < 6; ++i) {
                        const float x = (-13.0F + static_cast<float>(i) * 5.2F) * k;
                        f.add(f.chain({{x, -36.0F * k}, {x * 1.15F, -28.0F * k}, {x * 1.2F, -20.0F * k}}, 1.8F, 0.8F),
                              i % 2 == 0 ? darker(green, 0.1F) : green);
                    }
                    break;
            }
            // These draws come last in the case, so the extra blossoms leave the draws for arms
            // and crown as they were.
            if (mother) {
                for (int i = 0; i < 5; ++i) {
                    f.mark(f.circle(d.range(-16.0F, 16.0F), d.range(-48.0F, -32.0F), 1.8F), rgb(0xf0a0c0));
                }
            }
            f.mark(f.box(0.0F, -21.0F * k, 9.0F, 3.0F, 1.0F), rgb(0x1a0e06));
            f.eyes({-2.2F, -21.0F * k}, {2.2F, -21.0F * k}, 1.1F, true, rgb(0xe8ff80));
            f.mark(f.ellipse(0.5F, -14.5F * k, 2.0F, 2.5F), rgb(0x1a0e06));
            if (s.name.find("Contrary") != std::string::npos) {
                f.mark(f.capsule(-4.0F, -24.5F * k, -0.8F, -23.0F * k, 0.5F), rgb(0x1a0e06));
                f.mark(f.capsule(4.0F, -24.5F * k, 0.8F, -23.0F * k, 0.5F), rgb(0x1a0e06));
            }
            // The beard can use fixed heights because k is 1 here: the word cannot be "Mother
            // Tree" as well.
            if (s.subject.word == "Elder") {
                f.add(f.poly({{-5.0F, -17.0F}, {5.0F, -17.0F}, {0.5F, -7.0F}}), rgb(0x6a9a48));
            }
            // The head reported is the crown, not the face on the trunk at -21 k.
            out.head = {0.0F, -38.0F * k};
            out.head_r = 10.0F * k;
            return out;
        }
        case Kind::sapling: {
            f.add(f.capsule(0.0F, 0.0F, 0.5F, -14.0F, 1.4F), bark);
            leaf(f, {0.5F, -10.0F}, 8.0F, -1.0F, green);
            leaf(f, {0.5F, -10.0F}, 8.0F, 1.0F, green);
            f.shine(0.0F, -24.0F, 14.0F, with_alpha(m.glow, 0.4F));
            // The triangle's lower corners lie inside the circle, so the union gives one drop
            // shape without a visible joint.
            f.add(united(f.circle(0.5F, -22.0F, 8.0F), f.poly({{-3.0F, -28.0F}, {0.5F, -35.0F}, {4.0F, -28.0F}})),
                  lighter(green, 0.15F));
            cute_face(f, {1.0F, -21.0F}, 6.0F, m, false);
            out.head = {0.5F, -22.0F};
            return out;
        }
        case Kind::seed: {
            const bool pod = s.subject.word == "Pod";
            // A pod returns from this branch, so the thorn and soul motifs below affect only other
            // seeds.
            if (pod) {
                f.add(f.capsule(-16.0F, -6.0F, 16.0F, -10.0F, 6.0F), green);
                f.mark(f.capsule(-13.0F, -10.5F, 13.0F, -13.5F, 0.5F), darker(green, 0.3F));
                for (int i = 0; i < 3; ++i) {
                    const float x = -8.0F + static_cast<float>(i) * 8.0F;
                    // The peas climb 1 for every 8 across, the same slope as the pod, which rises
                    // 4 over 32, so the row stays parallel to the shell.
                    const float y = -7.5F - static_cast<float>(i) * 1.0F;
                    f.add(f.circle(x, y, 3.5F), lighter(green, 0.3F));
                    cute_face(f, {x, y}, 3.0F, m, false);
                }
                f.add(f.chain({{16.0F, -10.0F}, {19.0F, -14.0F}, {17.0F, -18.0F}}, 0.8F, 0.4F), darker(green, 0.2F));
                out.head = {0.0F, -12.0F};
                return out;
            }
            const bool thorny = s.has(Motif::thorn);
            const Color husk = s.has(Motif::soul) ? mix(rgb(0x6a3a80), s.palette.base, 0.3F) : rgb(0x9a6a3a);
            f.add(f.ellipse(0.0F, -10.0F, 8.0F, 10.0F), husk);
            if (thorny) {
                for (int i = 0; i < 8; ++i) {
                    const float a = static_cast<float>(i) * pi / 4.0F;
                    // The thorns start half a unit inside the husk's outline, so they stay
                    // attached. Each base runs along the tangent and the tip points outward: at i
                    // 0 the base corners are (7.5, -8.5) and (7.5, -11.5) and the tip is (11.5,
                    // -10).
                    const Point p{std::cos(a) * 7.5F, -10.0F + std::sin(a) * 9.5F};
                    f.add(f.poly({{p.x - std::sin(a) * 1.5F, p.y + std::cos(a) * 1.5F},
                                  {p.x + std::cos(a) * 4.0F, p.y + std::sin(a) * 4.0F},
                                  {p.x + std::sin(a) * 1.5F, p.y - std::cos(a) * 1.5F}}),
                          darker(husk, 0.25F));
                }
            }
            f.mark(f.capsule(0.0F, -19.0F, 0.0F, -2.0F, 0.4F), darker(husk, 0.3F));
            f.add(f.capsule(0.0F, -19.5F, 1.5F, -24.0F, 0.8F), green);
            leaf(f, {1.5F, -24.0F}, 6.0F, 0.9F, green);
            cute_face(f, {0.0F, -10.0F}, 5.5F, m, s.has(Motif::soul));
            if (s.has(Motif::soul)) {
                f.shine(0.0F, -10.0F, 14.0F, with_alpha(m.glow, 0.35F));
            }
            out.head = {0.0F, -12.0F};
            return out;
        }
        case Kind::sprout: {
            f.add(f.ellipse(0.0F, -2.0F, 10.0F, 3.0F), rgb(0x5a3a20));
            f.add(f.capsule(0.0F, -2.0F, 0.0F, -12.0F, 1.2F), green);
            leaf(f, {0.0F, -12.0F}, 10.0F, -0.9F, green);
            leaf(f, {0.0F, -12.0F}, 9.0F, 0.9F, lighter(green, 0.1F));
            f.add(f.circle(0.0F, -6.0F, 4.0F), lighter(green, 0.25F));
            cute_face(f, {0.0F, -6.0F}, 3.5F, m, false);
            out.head = {0.0F, -8.0F};
            return out;
        }
        case Kind::flower: {
            const Color petal = mix(rgb(0xf07090), s.palette.light, 0.3F);
            f.add(f.capsule(0.0F, 0.0F, 0.5F, -22.0F, 1.5F), green);
            leaf(f, {0.5F, -8.0F}, 11.0F, -1.2F, green);
            leaf(f, {0.5F, -12.0F}, 10.0F, 1.1F, green);
            const Point c{0.5F, -30.0F};
            for (int i = 0; i < 8; ++i) {
                const float a = static_cast<float>(i) * pi / 4.0F + d.range(0.0F, 0.3F);
                // The extra quarter turn lays the petal's long axis across its spoke. Petals 9
                // long with centres about 6.3 apart overlap into a ring, and the jitter of at most
                // 0.3 is less than the pi / 4 step, so they keep their order.
                f.add(f.ellipse(c.x + std::cos(a) * 8.0F, c.y + std::sin(a) * 8.0F, 4.5F, 3.0F, a + pi / 2.0F),
                      i % 2 == 0 ? petal : lighter(petal, 0.15F));
            }
            f.add(f.circle(c.x, c.y, 6.0F), rgb(0xf0c040));
            cute_face(f, c, 5.0F, m, false);
            out.head = c;
            out.head_r = 7.0F;
            return out;
        }
        case Kind::mushroom: {
            const Color cap = s.colour == "green" ? rgb(0xd84a3a) : mix(rgb(0xb060c0), s.palette.base, 0.3F);
            f.add(f.box(0.0F, -7.0F, 9.0F, 14.0F, 3.5F), rgb(0xf0e6d0));
            // The box spans -9 to 5 and takes away the bottom of the ellipse, leaving a cap from
            // -24 down to a flat rim at -9, below the stem's top at -14.
            f.add(cut(f.ellipse(0.0F, -14.0F, 14.0F, 10.0F), f.box(0.0F, -2.0F, 40.0F, 14.0F, 0.0F)), cap);
            for (int i = 0; i < 4; ++i) {
                f.mark(f.circle(-8.0F + static_cast<float>(i) * 5.5F, -17.0F - static_cast<float>(i % 2) * 3.0F, 1.7F),
                       rgb(0xf8f4e8));
            }
            cute_face(f, {0.5F, -6.0F}, 4.5F, m, false);
            out.head = {0.0F, -16.0F};
            out.head_r = 10.0F;
            return out;
        }
        default: {  // a knot of thorns
            const Color vine = mix(rgb(0x4a6a28), s.palette.base, 0.2F);
            for (int i = 0; i < 4; ++i) {
                // An ellipse looks the same after a half turn, so loops 0 and 2, and likewise 1
                // and 3, would coincide without the random angle added here.
                const float a = static_cast<float>(i) * pi / 2.0F + d.range(0.0F, 0.5F);
                // stroke works on a finished field, so its width has to be converted through the
                // frame, unlike the sizes handed to f.ellipse.
                f.add(stroke(f.ellipse(0.0F, -12.0F, 11.0F, 6.0F, a), f.frame().len(2.4F)),
                      i % 2 == 0 ? vine : darker(vine, 0.15F));
            }
            for (int i = 0; i < 10; ++i) {
                const float a = static_cast<float>(i) * pi / 5.0F;
                const Point p{std::cos(a) * 10.0F, -12.0F + std::sin(a) * 8.0F};
                f.add(f.poly(
                          {{p.x - 1.0F, p.y}, {p.x + std::cos(a) * 3.5F, p.y + std::sin(a) * 3.5F}, {p.x + 1.0F, p.y}}),
                      darker(vine, 0.3F));
            }
            f.eyes({-2.5F, -12.0F}, {2.5F, -12.0F}, 1.4F, true, rgb(0xe8ff60));
            f.add(f.circle(6.0F, -20.0F, 2.0F), rgb(0xe84a6a));
            out.head = {0.0F, -12.0F};
            out.head_r = 8.0F;
            return out;
        }
    }
}

}  // namespace assetgen::art
