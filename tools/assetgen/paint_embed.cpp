/*
 * Paints three pictures entirely in code: a tiling brick wall, a studio emblem with its word mark,
 * and a square share picture. Each painter fills its own canvas from back to front, so the order
 * of the drawing calls decides what covers what. The brick wall is computed pixel by pixel, while
 * the other two stack shapes and rendered text. The scattered detail comes from hash_noise() on
 * pixel, brick or cell coordinates with a different last argument for each use, not from a running
 * random state.
 */
#include <algorithm>
#include <cmath>

#include "tools/assetgen/pictures.hpp"

namespace assetgen {

namespace {

// Places a text picture with its box centred on (cx, cy).
void draw_centred(Canvas& dst, const Canvas& text, float cx, float cy) {
    draw(dst, text, static_cast<int>(std::lround(cx - static_cast<float>(text.width()) / 2.0F)),
         static_cast<int>(std::lround(cy - static_cast<float>(text.height()) / 2.0F)));
}

}  // namespace

Canvas paint_renga(const PaintContext&) {
    // 64 by 32 bricks in running bond; width and height are whole multiples of the bond's
    // period (8 bricks, 2 rows), so the picture tiles in both directions without a seam.
    constexpr int width = 512;
    // Four rows of 32 make two full periods of the bond; an odd number of rows would put two
    // equally shifted rows together at the seam.
    constexpr int height = 128;
    constexpr int brick_w = 64;
    constexpr int brick_h = 32;
    constexpr float joint = 3.0F;
    const Color mortar = rgb(0xb8a78c);
    const Color brick_dark = rgb(0x8e3420);
    const Color brick_warm = rgb(0xc4602e);
    // The shape is local to one 64 by 32 cell and runs from 3 to the cell's right and bottom
    // edges. Each cell therefore carries mortar only on its left and top, and the neighbours
    // supply the other two joints.
    const Sdf brick_shape = rounded_rect_sdf(joint, joint, brick_w - joint, brick_h - joint, 3.0F);

    Canvas out(width, height);
    for (int y = 0; y < height; ++y) {
        const int row = y / brick_h;
        const int shift = (row % 2) * (brick_w / 2);
        for (int x = 0; x < width; ++x) {
            // Adding width keeps the left side of % from going negative. In a shifted row, x = 10
            // gives (10 + 512 - 32) % 512 = 490, which is column 7: the brick cut by the right
            // edge continues at the left edge with the same column number.
            const int xs = (x + width - shift) % width;
            const int column = xs / brick_w;
            const float lx = static_cast<float>(xs % brick_w) + 0.5F;
            const float ly = static_cast<float>(y % brick_h) + 0.5F;
            const float fx = static_cast<float>(x);
            const float fy = static_cast<float>(y);

            const float grain = value_noise(fx, fy, 4.0F, width / 4, height / 4, 11);
            const float speck = hash_noise(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 3);

            const auto id_x = static_cast<std::uint32_t>(column);
            const auto id_y = static_cast<std::uint32_t>(row);
            // Hashing the column and row, not the pixel, gives a whole brick one colour, including
            // the brick that wraps round the seam.
            Color brick = mix(brick_dark, brick_warm, hash_noise(id_x, id_y, 7));
            if (hash_noise(id_x, id_y, 19) < 0.18F) {
                brick = scaled(brick, 0.82F);  // an odd burnt brick breaks the regularity
            }
            float light = 0.86F + 0.2F * grain + 0.08F * (speck - 0.5F);
            // Bevel: the top and left faces catch the light, the bottom and right fall in shade.
            const float top = ly - joint;
            // Top and left are measured from the mortar's edge, bottom and right from the cell's
            // edge, because the brick reaches that far. At ly = 3.5, top is 0.5 and the light
            // rises by 3.5 / 4 * 0.14, about 0.12. Inside the joint top and left turn negative and
            // the light grows further, but coverage hides the brick there.
            const float bottom = static_cast<float>(brick_h) - ly;
            const float left = lx - joint;
            const float right = static_cast<float>(brick_w) - lx;
            if (top < 4.0F) {
                light += (4.0F - top) / 4.0F * 0.14F;
            }
            if (left < 3.0F) {
                light += (3.0F - left) / 3.0F * 0.07F;
            }
            if (bottom < 4.0F) {
                light -= (4.0F - bottom) / 4.0F * 0.2F;
            }
            if (right < 3.0F) {
                light -= (3.0F - right) / 3.0F * 0.1F;
            }
            brick = scaled(brick, light);

            const float d = brick_shape(lx, ly);
            // The distance is negative inside the brick, so coverage goes from 0 to 1 across one
            // pixel. Straight edges lie between pixel centres: at the top, ly = 2.5 gives 0 and ly
            // = 3.5 gives 1, so only the rounded corners are blended.
            const float coverage = std::clamp(0.5F - d, 0.0F, 1.0F);
            // Mortar sits in the shadow of the brick above it.
            const float groove = ly < joint ? 0.85F : 1.0F;
            const Color joint_colour = scaled(mortar, (0.8F + 0.25F * speck) * groove);
            Color c = mix(joint_colour, brick, coverage);
            c.a = 1.0F;
            out.blend(x, y, c);
        }
    }
    return out;
}

Canvas paint_quorrin(const PaintContext& context) {
    constexpr int width = 400;
    constexpr int height = 120;
    Canvas out(width, height);

    // Emblem: a warm disc with a "q" cut from two shapes.
    const Point centre{62.0F, 60.0F};
    fill_sdf(out, circle_sdf(centre, 50.0F), solid(rgb(0xffffff, 0.12F)));
    fill_sdf(out, circle_sdf(centre, 46.0F),
             linear_gradient({24.0F, 18.0F}, rgb(0xffc25a), {100.0F, 104.0F}, rgb(0xe2475a)));
    fill_sdf(out, circle_sdf({centre.x - 10.0F, centre.y - 14.0F}, 22.0F),
             radial_gradient({centre.x - 10.0F, centre.y - 14.0F}, 22.0F, rgb(0xffffff, 0.28F), rgb(0xffffff, 0.0F)));
    const Color ink = rgb(0xfffaf0);
    fill_sdf(out, ring_sdf({57.0F, 55.0F}, 15.0F, 9.0F), solid(ink));
    // The stem's middle, x = 72, lies 15 to the right of the ring's centre, so the stem runs down
    // the ring's right side. Ring, stem and tail have to be moved together.
    fill_sdf(out, rounded_rect_sdf(67.5F, 46.0F, 9.0F, 44.0F, 4.5F), solid(ink));
    fill_sdf(out, rotated(rounded_rect_sdf(72.0F, 84.0F, 16.0F, 7.0F, 3.5F), {72.0F, 87.5F}, -0.5F), solid(ink));

    // Word mark and line, shrunk until they fit beside the emblem.
    const int text_left = 126;
    const int room = width - text_left - 6;
    Canvas word;
    // The room is 400 - 126 - 6 = 268 pixels. The first size that fits is kept; if none does, the
    // word stays at the last size tried, 30.
    for (int size = 68; size >= 30; size -= 2) {
        TextStyle style;
        style.font = "Logo";
        style.size = size;
        style.fill = vertical_gradient(0.0F, rgb(0xffffff), static_cast<float>(size), rgb(0xf3e6d2));
        word = render_text(context.fonts, "quorrin", style);
        if (word.width() <= room) {
            break;
        }
    }
    TextStyle line_style;
    line_style.font = "Logo";
    line_style.size = 15;
    line_style.letter_spacing = 7;
    line_style.fill = solid(rgb(0xffb45a));
    const Canvas line = render_text(context.fonts, "GAMES", line_style);

    // The second line is pulled 10 pixels up into the word's box, so the same 10 appears here and
    // in its y below. With heights of 80 and 20 the block is 90, the word starts at 15 - 4 = 11
    // and the line at 81.
    const int block = word.height() + line.height() - 10;
    const int word_top = (height - block) / 2 - 4;
    draw(out, word, text_left, word_top);
    draw(out, line, text_left + 4, word_top + word.height() - 10);
    return out;
}

Canvas paint_share(const PaintContext& context) {
    constexpr int size = 240;
    Canvas out(size, size);
    fill_rect(out, 0, 0, size, size, radial_gradient({120.0F, 96.0F}, 190.0F, rgb(0x5a3590), rgb(0x120b26)));

    for (int cy = 0; cy < size; cy += 16) {
        for (int cx = 0; cx < size; cx += 16) {
            const auto ux = static_cast<std::uint32_t>(cx);
            const auto uy = static_cast<std::uint32_t>(cy);
            // Each 16-pixel cell holds at most one star, which keeps them from clumping; the hash
            // picks the cell, then the star's place, size and opacity.
            if (hash_noise(ux, uy, 41) < 0.22F) {
                const float px = static_cast<float>(cx) + hash_noise(ux, uy, 42) * 16.0F;
                const float py = static_cast<float>(cy) + hash_noise(ux, uy, 43) * 16.0F;
                fill_sdf(out, circle_sdf({px, py}, 0.6F + hash_noise(ux, uy, 44)),
                         solid(rgb(0xfff4d8, 0.35F + 0.5F * hash_noise(ux, uy, 45))));
            }
        }
    }

    // Two cards fanned behind a jewel: the game in one glance.
    const auto card = [&](Point c, float angle, const Color& top, const Color& bottom) {
        const Sdf outer = rotated(rounded_rect_sdf(c.x - 36.0F, c.y - 50.0F, 72.0F, 100.0F, 8.0F), c, angle);
        const Sdf inner = rotated(rounded_rect_sdf(c.x - 31.0F, c.y - 45.0F, 62.0F, 90.0F, 5.0F), c, angle);
        // The shadow's box is offset by 2 and 4 before turning about the card's centre, so the
        // offset tilts with the card. It must be drawn before the outer shape, which covers most
        // of it.
        fill_sdf(out, rotated(rounded_rect_sdf(c.x - 34.0F, c.y - 46.0F, 72.0F, 100.0F, 8.0F), c, angle),
                 solid(rgb(0x000000, 0.35F)));
        fill_sdf(out, outer, vertical_gradient(c.y - 50.0F, rgb(0xfbeac0), c.y + 50.0F, rgb(0xc99a4e)));
        fill_sdf(out, inner, vertical_gradient(c.y - 45.0F, top, c.y + 45.0F, bottom));
    };
    // The centres lie 32 to either side of x = 120 and the angles mirror each other. The second
    // card is drawn later, so it lies on top where the two overlap.
    card({88.0F, 100.0F}, -0.3F, rgb(0x3f86d0), rgb(0x16335f));
    card({152.0F, 100.0F}, 0.3F, rgb(0xd0503f), rgb(0x5f1a16));

    const Point gem{120.0F, 104.0F};
    fill_sdf(out, circle_sdf(gem, 36.0F), radial_gradient(gem, 36.0F, rgb(0xfff0b0, 0.55F), rgb(0xfff0b0, 0.0F)));
    const std::vector<Point> stone{
        {gem.x, gem.y - 30.0F}, {gem.x + 22.0F, gem.y - 6.0F}, {gem.x, gem.y + 30.0F}, {gem.x - 22.0F, gem.y - 6.0F}};
    fill_polygon(
        out, stone,
        linear_gradient({gem.x - 20.0F, gem.y - 28.0F}, rgb(0x8ff5c8), {gem.x + 20.0F, gem.y + 28.0F}, rgb(0x137a5a)));
    // This facet and the next share the point just above the gem's centre and the right corner: a
    // light one above and a dark one below make the flat kite look cut.
    fill_polygon(out, {{gem.x, gem.y - 30.0F}, {gem.x + 22.0F, gem.y - 6.0F}, {gem.x, gem.y - 2.0F}},
                 solid(rgb(0xffffff, 0.35F)));
    fill_polygon(out, {{gem.x, gem.y - 2.0F}, {gem.x + 22.0F, gem.y - 6.0F}, {gem.x, gem.y + 30.0F}},
                 solid(rgb(0x000000, 0.2F)));

    const TitleLook title{44, 8.0F, rgb(0xfff4c4), 52.0F, rgb(0xe09a32), 3, rgb(0x2a1408), 3, rgb(0x000000, 0.55F)};
    draw_centred(out, render_text(context.fonts, "Vexmoor", title_style(title)), 120.0F, 190.0F);

    fill_sdf(out, stroke(rounded_rect_sdf(5.0F, 5.0F, 230.0F, 230.0F, 14.0F), 3.0F), solid(rgb(0xe6c27a, 0.9F)));
    return out;
}

}  // namespace assetgen
