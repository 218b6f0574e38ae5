/*
 * Paints the pictures of the title and loading screens: the night landscape, the logo, two button
 * skins, a lamp in two states, a repeating ground and the tiles of a window frame. Each painter
 * builds its canvas from back to front with solid or gradient fills, so later shapes cover earlier
 * ones. Two local helpers supply the outline of a hill range and the layered look of a button.
 * Nothing is kept between calls.
 */
#include <algorithm>
#include <cmath>

#include "tools/assetgen/atlas.hpp"
#include "tools/assetgen/pictures.hpp"

namespace assetgen {

namespace {

// A rolling skyline: the region below a sum of two sines, closed along the bottom edge.
std::vector<Point> hills(float base, float amplitude, float wavelength, float phase, int width, int height) {
    std::vector<Point> points;
    // The loop includes x = width, so the outline reaches the right edge only if width is a
    // multiple of 8, as 480 is. The two sines together stray at most 1.45 times the amplitude from
    // base.
    for (int x = 0; x <= width; x += 8) {
        const float fx = static_cast<float>(x);
        const float y = base - amplitude * std::sin(fx / wavelength + phase) -
                        amplitude * 0.45F * std::sin(fx / (wavelength * 0.37F) + phase * 2.1F);
        points.push_back({fx, y});
    }
    // The corners follow in this order, right and then left, because the samples end at the right;
    // swapped, the outline would cross itself.
    points.push_back({static_cast<float>(width), static_cast<float>(height)});
    points.push_back({0.0F, static_cast<float>(height)});
    return points;
}

Canvas rounded_skin(int width, int height, float radius, const Color& rim, const Color& top, const Color& bottom) {
    Canvas out(width, height);
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    // The layers end at different heights to give the button depth. At height 80 the shadow
    // reaches 80, the rim 77 and the face 74, so a strip of shadow shows below the rim. The inner
    // radii shrink by 3 and 6, so radius has to be above 6; the callers pass 22 and 26.
    fill_sdf(out, rounded_rect_sdf(0.0F, 2.0F, w, h - 2.0F, radius), solid(rgb(0x000000, 0.35F)));
    fill_sdf(out, rounded_rect_sdf(0.0F, 0.0F, w, h - 3.0F, radius), solid(rim));
    fill_sdf(out, rounded_rect_sdf(3.0F, 3.0F, w - 6.0F, h - 9.0F, radius - 3.0F),
             vertical_gradient(3.0F, top, h - 6.0F, bottom));
    // Gloss over the upper half, fading downward.
    fill_sdf(out, rounded_rect_sdf(7.0F, 5.0F, w - 14.0F, (h - 9.0F) * 0.45F, radius - 6.0F),
             vertical_gradient(5.0F, rgb(0xffffff, 0.45F), 5.0F + (h - 9.0F) * 0.45F, rgb(0xffffff, 0.05F)));
    return out;
}

}  // namespace

Canvas paint_title_background(const PaintContext&) {
    constexpr int width = 480;
    constexpr int height = 800;
    Canvas out(width, height);
    const Paint sky = [](float, float y) {
        // Both halves use the same colour at y = 460, so no band shows where they meet. The second
        // reaches its last colour at 660 and std::min holds it from there down.
        if (y < 460.0F) {
            return mix(rgb(0x0c0d2a), rgb(0x35205a), y / 460.0F);
        }
        return mix(rgb(0x35205a), rgb(0x9a5468), std::min((y - 460.0F) / 200.0F, 1.0F));
    };
    fill_rect(out, 0, 0, width, height, sky);

    for (int cy = 0; cy < 560; cy += 14) {
        for (int cx = 0; cx < width; cx += 14) {
            const auto ux = static_cast<std::uint32_t>(cx);
            const auto uy = static_cast<std::uint32_t>(cy);
            if (hash_noise(ux, uy, 51) < 0.16F) {
                const Point p{static_cast<float>(cx) + hash_noise(ux, uy, 52) * 14.0F,
                              static_cast<float>(cy) + hash_noise(ux, uy, 53) * 14.0F};
                // The last row of cells starts at 546 and a star moves at most 14 down, so p.y
                // stays within 560 and fade does not drop below about 0.07.
                const float fade = 1.0F - p.y / 600.0F;
                fill_sdf(out, circle_sdf(p, 0.5F + 0.9F * hash_noise(ux, uy, 54)),
                         solid(rgb(0xfff6e0, fade * (0.3F + 0.7F * hash_noise(ux, uy, 55)))));
            }
        }
    }

    const Point moon{352.0F, 176.0F};
    // The glow goes first and the opaque disc over it, which also hides the stars behind the moon;
    // the two spots come last.
    fill_sdf(out, circle_sdf(moon, 110.0F), radial_gradient(moon, 110.0F, rgb(0xffe9b8, 0.35F), rgb(0xffe9b8, 0.0F)));
    fill_sdf(out, circle_sdf(moon, 40.0F),
             radial_gradient({moon.x - 10.0F, moon.y - 10.0F}, 52.0F, rgb(0xfffbea), rgb(0xf0d9a0)));
    fill_sdf(out, circle_sdf({moon.x + 12.0F, moon.y + 8.0F}, 7.0F), solid(rgb(0xd9bf86, 0.5F)));
    fill_sdf(out, circle_sdf({moon.x - 14.0F, moon.y + 14.0F}, 4.0F), solid(rgb(0xd9bf86, 0.45F)));

    fill_polygon(out, hills(600.0F, 22.0F, 70.0F, 0.4F, width, height), solid(rgb(0x3a2450)));
    // The haze has to lie between the far and the middle hills. Its box ends at 700, and the
    // middle range rises to at least y = 660 + 1.45 * 16, about 683, everywhere, so that range
    // hides the lower edge.
    fill_rect(out, 0, 560, width, 140, vertical_gradient(560.0F, rgb(0xc88aa0, 0.0F), 640.0F, rgb(0xc88aa0, 0.22F)));
    fill_polygon(out, hills(660.0F, 16.0F, 95.0F, 2.2F, width, height), solid(rgb(0x231636)));
    fill_polygon(out, hills(720.0F, 12.0F, 55.0F, 4.0F, width, height),
                 vertical_gradient(700.0F, rgb(0x160d22), 800.0F, rgb(0x0a0610)));
    return out;
}

Canvas paint_title_logo(const PaintContext& context) {
    const TitleLook look{112, 30.0F, rgb(0xfff6c8), 140.0F, rgb(0xd98a22), 5, rgb(0x2a1206), 7, rgb(0x000000, 0.5F)};
    return fit_to_ink(render_text(context.fonts, "Vexmoor", title_style(look)), 8);
}

Canvas paint_button_skin(const PaintContext&) {
    return rounded_skin(240, 80, 22.0F, rgb(0x4a2a10), rgb(0xf7cf6a), rgb(0xc2721a));
}

Canvas paint_data_move_skin(const PaintContext&) {
    return rounded_skin(280, 110, 26.0F, rgb(0x103a40), rgb(0x56c2b4), rgb(0x1d5f6e));
}

// Both states share the canvas size, the disc of radius 12 and the rim, so switching between them
// does not shift the lamp. The glow's radius of 19.5 stays inside the 40-pixel canvas.
Canvas paint_lamp(const PaintContext&, bool lit) {
    Canvas out(40, 40);
    const Point c{20.0F, 20.0F};
    if (lit) {
        fill_sdf(out, circle_sdf(c, 19.5F), radial_gradient(c, 20.0F, rgb(0xffe27a, 0.7F), rgb(0xffe27a, 0.0F)));
        fill_sdf(out, circle_sdf(c, 12.0F), radial_gradient({17.0F, 17.0F}, 14.0F, rgb(0xfffbe0), rgb(0xf2a01e)));
    } else {
        fill_sdf(out, circle_sdf(c, 12.0F), radial_gradient({17.0F, 17.0F}, 14.0F, rgb(0x77748a), rgb(0x2c2a38)));
    }
    fill_sdf(out, stroke(circle_sdf(c, 12.0F), 1.5F), solid(rgb(0x1a1424, 0.8F)));
    return out;
}

Canvas paint_loading_ground(const PaintContext&) {
    // Drawn mirrored in alternate columns and rows, so only the inner motif needs no seam.
    constexpr int size = 100;
    Canvas out(size, size);
    fill_rect(out, 0, 0, size, size, linear_gradient({0.0F, 0.0F}, rgb(0x2a1c48), {100.0F, 100.0F}, rgb(0x150f28)));
    const std::vector<Point> diamond{{50.0F, 12.0F}, {88.0F, 50.0F}, {50.0F, 88.0F}, {12.0F, 50.0F}};
    fill_polygon(out, diamond, solid(rgb(0x3b2a62, 0.9F)));
    const std::vector<Point> core{{50.0F, 30.0F}, {70.0F, 50.0F}, {50.0F, 70.0F}, {30.0F, 50.0F}};
    fill_polygon(out, core, solid(rgb(0x4d3a7e, 0.9F)));
    // Only a quarter of this disc falls on the canvas; where four mirrored copies meet at this
    // corner, the quarters join into a full one. The diamonds stop 12 pixels short of the edges.
    fill_sdf(out, circle_sdf({0.0F, 0.0F}, 10.0F), solid(rgb(0xc9a45a, 0.35F)));
    return out;
}

Canvas paint_title_window_tile(const PaintContext&, int column, int row) {
    // The frame is painted whole at three tiles square and cut, so corners and edges meet.
    constexpr int tile = 50;
    // Each call paints all 150 by 150 pixels again and returns one piece. Column and row run from
    // 0 to 2: column 2, row 0 is the top right corner, from x = 100 and y = 0.
    Canvas whole(tile * 3, tile * 3);
    const auto side = static_cast<float>(tile * 3);
    fill_sdf(whole, rounded_rect_sdf(1.0F, 1.0F, side - 2.0F, side - 2.0F, 20.0F), solid(rgb(0x1e1636, 0.94F)));
    fill_sdf(whole, rounded_rect_sdf(9.0F, 9.0F, side - 18.0F, side - 18.0F, 13.0F),
             vertical_gradient(0.0F, rgb(0x3a2c62, 0.96F), side, rgb(0x241a40, 0.96F)));
    fill_sdf(whole, stroke(rounded_rect_sdf(4.0F, 4.0F, side - 8.0F, side - 8.0F, 17.0F), 3.0F),
             vertical_gradient(0.0F, rgb(0xf1d38c), side, rgb(0xb98a3e)));
    fill_sdf(whole, stroke(rounded_rect_sdf(10.5F, 10.5F, side - 21.0F, side - 21.0F, 11.0F), 1.0F),
             solid(rgb(0xf1d38c, 0.35F)));
    return crop(whole, column * tile, row * tile, tile, tile);
}

}  // namespace assetgen
