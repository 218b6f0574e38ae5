/*
 * Paints character portraits from a number and a mood, with no stored pictures. The number alone
 * fixes colours, hair and horns, and the mood changes only eyes, brows and mouth, so a character
 * stays recognisable in each mood. The square portrait is built in layers from background to
 * frame, each covering part of those before it. The round version paints the calm square one
 * first, then crops, shrinks and masks it.
 */
#include "tools/assetgen/faces.hpp"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/sdf_shapes.hpp"
#include "tools/assetgen/shapes.hpp"

namespace assetgen {

namespace {

constexpr float pi = 3.14159265358979F;

// Filled by position in the code below, so the order of these fields matters. Two neighbours of
// the same type could be swapped without any complaint from the compiler.
struct Look {
    Color skin;
    Color hair;
    Color cloth;
    Color eyes;
    Color back;
    int hair_style;
    bool horns;
};

Look character_look(int c) {
    // The salt gives each feature its own noise value for the same character. Reusing a salt would
    // tie two features together, and changing one would give existing characters a different look.
    const auto h = [c](std::uint32_t salt) { return hash_noise(static_cast<std::uint32_t>(c), salt, 4242); };
    static const std::vector<std::uint32_t> skins{0xf6d6b8, 0xeec3a0, 0xd8a27a, 0xb07850, 0xf8e0cc, 0xc8d8f0};
    static const std::vector<std::uint32_t> hairs{0x2a1a14, 0x6a3a1a, 0xe8c060, 0xc83a2a, 0x3a4ab0,
                                                  0xe8e8f0, 0x4a8a3a, 0x8a3ab0, 0x202030};
    static const std::vector<std::uint32_t> cloths{0x3a4ab0, 0xb03a3a, 0x3a8a4a, 0x8a3ab0,
                                                   0xc89a30, 0x505060, 0x2a6a8a};
    static const std::vector<std::uint32_t> eyes{0x3a6ad8, 0x3a9a4a, 0x8a4a1a, 0xc83a3a, 0x9a3ac8, 0x202020};
    const auto pick = [&](const std::vector<std::uint32_t>& v, std::uint32_t salt) {
        // With six entries a noise value of 0.7 picks index 4. The remainder catches a value of
        // exactly 1, which would otherwise point one past the end. Adding or removing an entry
        // shifts the picks for that feature.
        return rgb(v[static_cast<std::size_t>(h(salt) * static_cast<float>(v.size())) % v.size()]);
    };
    Look look{pick(skins, 1), pick(hairs, 2),  pick(cloths, 3),
              pick(eyes, 4),  pick(cloths, 5), static_cast<int>(h(6) * 4.0F) % 4,
              h(7) < 0.18F};
    // This replaces the whole look, so the picks above have no effect on this character.
    if (c == 8) {  // the guide of the tutorial: a friendly, clearly drawn face
        look = Look{rgb(0xf8dcc0), rgb(0xe8a040), rgb(0x3a7ac8), rgb(0x2a6ad8), rgb(0x6ab0e8), 1, false};
    }
    return look;
}

}  // namespace

Canvas paint_face(const PaintContext&, int character, Mood mood) {
    constexpr float size = 172.0F;
    Canvas out(172, 172);
    const Look l = character_look(character);
    // Portrait ground.
    fill_sdf(out, rounded_rect_sdf(0.0F, 0.0F, size, size, 18.0F),
             radial_gradient({86.0F, 60.0F}, 130.0F, mix(l.back, rgb(0xffffff), 0.35F), scaled(l.back, 0.45F)));
    const Color outline = rgb(0x1a0c10);
    // Shoulders and collar.
    const Sdf body = ellipse_sdf({86.0F, 178.0F}, 70.0F, 44.0F);
    // The outline method used throughout: a dark copy grown by 2 pixels goes down first, then the
    // coloured shape covers all but its rim. Swapping the two calls would hide the colour.
    fill_sdf(out, grown(body, 2.0F), solid(outline));
    fill_sdf(out, body, vertical_gradient(134.0F, mix(l.cloth, rgb(0xffffff), 0.2F), 172.0F, scaled(l.cloth, 0.6F)));
    fill_sdf(out, polygon_sdf({{70.0F, 138.0F}, {86.0F, 160.0F}, {102.0F, 138.0F}}),
             solid(mix(l.skin, rgb(0x000000), 0.1F)));
    // Hair behind the head.
    if (l.hair_style == 1 || l.hair_style == 3) {
        fill_sdf(out, grown(rounded_rect_sdf(40.0F, 50.0F, 92.0F, 96.0F, 40.0F), 2.0F), solid(outline));
        fill_sdf(out, rounded_rect_sdf(40.0F, 50.0F, 92.0F, 96.0F, 40.0F), solid(scaled(l.hair, 0.8F)));
    }
    // Head.
    const Sdf head = ellipse_sdf({86.0F, 82.0F}, 40.0F, 46.0F);
    fill_sdf(out, grown(head, 2.0F), solid(outline));
    fill_sdf(out, head,
             radial_gradient({76.0F, 70.0F}, 60.0F, mix(l.skin, rgb(0xffffff), 0.2F), scaled(l.skin, 0.85F)));
    // Fringe.
    std::vector<Point> fringe{{44.0F, 78.0F},  {46.0F, 50.0F},  {64.0F, 34.0F}, {90.0F, 30.0F},
                              {114.0F, 38.0F}, {128.0F, 56.0F}, {128.0F, 80.0F}};
    // Between 4 and 7, since the style runs from 0 to 3, so the division by tufts below never
    // meets 0.
    const int tufts = 4 + l.hair_style;
    for (int i = tufts; i >= 0; --i) {
        const float t = static_cast<float>(i) / static_cast<float>(tufts);
        fringe.push_back({128.0F - 84.0F * t,
                          62.0F + 8.0F * std::sin(t * pi * static_cast<float>(tufts)) + (i % 2 == 0 ? 0.0F : 8.0F)});
    }
    const Sdf hair = polygon_sdf(fringe);
    fill_sdf(out, grown(hair, 2.0F), solid(outline));
    fill_sdf(out, hair,
             linear_gradient({60.0F, 30.0F}, mix(l.hair, rgb(0xffffff), 0.3F), {110.0F, 80.0F}, scaled(l.hair, 0.7F)));
    fill_sdf(out, capsule_sdf({70.0F, 42.0F}, {92.0F, 38.0F}, 2.5F), solid(rgb(0xffffff, 0.35F)));
    if (l.horns) {
        // Side mirrors the horn about x 86, the middle of the face. Horns come after the hair, so
        // their bases lie over it.
        for (const float side : {-1.0F, 1.0F}) {
            const std::vector<Point> horn{
                {86.0F + side * 26.0F, 42.0F}, {86.0F + side * 44.0F, 14.0F}, {86.0F + side * 38.0F, 48.0F}};
            fill_sdf(out, grown(polygon_sdf(horn), 1.5F), solid(outline));
            fill_sdf(out, polygon_sdf(horn), solid(rgb(0xf0e8d8)));
        }
    }
    // Eyes, brows and mouth by mood.
    for (const float side : {-1.0F, 1.0F}) {
        const Point e{86.0F + side * 16.0F, 88.0F};
        if (mood == Mood::happy) {
            // The rectangle cuts off all but the top cap of the circle, and the stroke around that
            // cap reads as an eye closed in a smile.
            fill_sdf(out,
                     stroke(cut(circle_sdf({e.x, e.y + 4.0F}, 7.0F),
                                rounded_rect_sdf(e.x - 9.0F, e.y + 3.0F, 18.0F, 12.0F, 0.0F)),
                            2.6F),
                     solid(outline));
        } else if (mood == Mood::hurt) {
            // This stroke and the next slope opposite ways and cross at e. Side merely swaps which
            // is laid first, so both eyes become the same X.
            fill_sdf(
                out,
                capsule_sdf({e.x - 7.0F, e.y - 3.0F * side * -1.0F}, {e.x + 7.0F, e.y + 3.0F * side * -1.0F}, 2.0F),
                solid(outline));
            fill_sdf(
                out,
                capsule_sdf({e.x - 7.0F, e.y + 3.0F * side * -1.0F}, {e.x + 7.0F, e.y - 3.0F * side * -1.0F}, 2.0F),
                solid(outline));
        } else {
            // White, iris, pupil and highlight must go down in this order, as each lies inside or
            // over the last. The outline comes at the end to tidy the edge.
            fill_sdf(out, ellipse_sdf(e, 6.5F, 8.5F), solid(rgb(0xffffff)));
            fill_sdf(out, ellipse_sdf({e.x, e.y + 1.0F}, 4.5F, 6.5F), solid(l.eyes));
            fill_sdf(out, circle_sdf({e.x, e.y + 1.5F}, 2.2F), solid(rgb(0x0c0810)));
            fill_sdf(out, circle_sdf({e.x - 1.8F, e.y - 2.5F}, 1.6F), solid(rgb(0xffffff)));
            fill_sdf(out, stroke(ellipse_sdf(e, 6.5F, 8.5F), 1.2F), solid(outline));
        }
        const float brow = mood == Mood::hurt ? 5.0F * side : 0.0F;
        // When hurt, each brow's inner end rises to y 71 and its outer end drops to 77, which
        // gives a pained slant. In the other moods it lies level at 74.
        fill_sdf(out,
                 capsule_sdf({e.x - 7.0F, 74.0F - brow * 0.0F + (mood == Mood::hurt ? -side * 3.0F : 0.0F)},
                             {e.x + 7.0F, 74.0F + (mood == Mood::hurt ? side * 3.0F : 0.0F)}, 1.6F),
                 solid(scaled(l.hair, 0.5F)));
    }
    if (mood == Mood::happy) {
        // Removing the half of the circle above y 106 leaves an open, smiling mouth that reaches
        // down to 117.
        fill_sdf(out, cut(circle_sdf({86.0F, 106.0F}, 11.0F), rounded_rect_sdf(70.0F, 90.0F, 32.0F, 16.0F, 0.0F)),
                 solid(rgb(0x8a2020)));
        fill_sdf(
            out,
            stroke(cut(circle_sdf({86.0F, 106.0F}, 11.0F), rounded_rect_sdf(70.0F, 90.0F, 32.0F, 16.0F, 0.0F)), 1.5F),
            solid(outline));
        for (const float side : {-1.0F, 1.0F}) {
            fill_sdf(out, ellipse_sdf({86.0F + side * 28.0F, 102.0F}, 7.0F, 4.0F), solid(rgb(0xff7080, 0.45F)));
        }
    } else if (mood == Mood::hurt) {
        fill_sdf(out, ellipse_sdf({86.0F, 112.0F}, 7.0F, 9.0F), solid(rgb(0x5a1010)));
        fill_sdf(out, stroke(ellipse_sdf({86.0F, 112.0F}, 7.0F, 9.0F), 1.5F), solid(outline));
        // A drop of sweat by the temple: a disc joined with a triangle whose point is at y 58.
        fill_sdf(
            out,
            united(circle_sdf({122.0F, 72.0F}, 5.0F), polygon_sdf({{117.5F, 70.0F}, {122.0F, 58.0F}, {126.5F, 70.0F}})),
            solid(rgb(0x9ad8ff, 0.9F)));
    } else {
        fill_sdf(out, capsule_sdf({79.0F, 110.0F}, {93.0F, 110.0F}, 1.8F), solid(outline));
    }
    // Laid last so that it runs over the shoulders too, and inset by 1 pixel to keep the stroke
    // within the canvas.
    fill_sdf(out, stroke(rounded_rect_sdf(1.0F, 1.0F, size - 2.0F, size - 2.0F, 17.0F), 2.0F),
             solid(rgb(0x000000, 0.45F)));
    return out;
}

Canvas paint_face_circle(const PaintContext& context, int character) {
    const Canvas face = paint_face(context, character, Mood::calm);
    Canvas out(120, 120);
    // Takes 14 pixels off each side, which removes the square portrait's frame. The 116 pixels
    // that remain sit at an offset of 2 in the canvas of 120, hence the + 2 below.
    const Canvas small = resized(crop(face, 14, 14, 144, 144), 116, 116);
    const Sdf disc = circle_sdf({60.0F, 60.0F}, 57.0F);
    for (int y = 0; y < 116; ++y) {
        for (int x = 0; x < 116; ++x) {
            // The distance is taken at the pixel's centre and is negative inside the disc. Half a
            // pixel inside gives full coverage, on the edge 0.5 and half a pixel outside 0, so the
            // rim is smooth.
            const float coverage =
                std::clamp(0.5F - disc(static_cast<float>(x + 2) + 0.5F, static_cast<float>(y + 2) + 0.5F), 0.0F, 1.0F);
            const Pixel& p = small.at(x, y);
            if (coverage > 0.0F && p.a > 0) {
                out.blend(x + 2, y + 2, Color{p.r / 255.0F, p.g / 255.0F, p.b / 255.0F, p.a / 255.0F}, coverage);
            }
        }
    }
    // Drawn after the picture so that it covers the disc's soft edge at radius 57.
    fill_sdf(out, ring_sdf({60.0F, 60.0F}, 57.5F, 3.0F), solid(rgb(0x1a0c10, 0.8F)));
    return out;
}

}  // namespace assetgen
