/*
 * Draws quads with SoftRenderer into small frames and checks the bytes it reads back. The expected
 * values come from SDL's software renderer, from arithmetic worked out in the tests, from a
 * drawing in a larger frame, or from an earlier drawing of the same list. Quads come from two
 * builders, one for upright and one for turned rectangles, and go through a helper that draws them
 * with a new renderer. Tests that need a clip, a chosen thread count or a second draw fill their
 * own RenderSupport and set its clip before pushing. Frames mostly start fully transparent, so a
 * non-zero alpha byte marks a covered pixel.
 */
#include "platform/soft_renderer.hpp"

#include "platform/sdl_renderer.hpp"
#include "platform/texture.hpp"
#include "tests/support/edge_reference.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace platform {
namespace {

using Pixels = std::vector<std::uint8_t>;
using Rgba = std::array<int, 4>;

// As a tint this changes nothing: a channel times 255, divided by 255, is the channel again.
constexpr Color k_white{255, 255, 255, 255};
// Alpha 0 matters more than the black: coverage checks take any pixel whose alpha is no longer 0
// as drawn.
constexpr Color k_clear{0, 0, 0, 0};

// Every texel different, so a sample from the wrong place shows.
SDL_Surface* pattern_surface(int w, int h, bool alpha) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are stepped by the surface's pitch, which may be larger than w * 4.
            auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            // 9 and 13 are odd, so wrapping to a byte repeats a value only after 256 columns or
            // rows. Column 29 gives 261, stored as 5, and no other column below 256 gives 5.
            p[0] = std::uint8_t(x * 9);
            p[1] = std::uint8_t(y * 13);
            p[2] = std::uint8_t(x * 31 + y * 17);
            // With alpha, texel (0, 0) is fully transparent and texel (1, 2) gets 3 * 23 = 69.
            // Without it every texel is opaque, so a covered pixel can't be mistaken for an empty
            // one.
            p[3] = alpha ? std::uint8_t((x + y) * 23) : 255;
        }
    // The caller has to dispose of the surface: the tests either hand it to a TextureSource or
    // free it themselves, not both.
    return s;
}

std::shared_ptr<TextureSource> pattern(int w, int h, bool alpha = false) {
    return std::make_shared<TextureSource>(pattern_surface(w, h, alpha));
}

// The position goes into the matrix and the size into the local rectangle. `uv` is in fractions of
// the picture, so {0.25, 0.125, 0.5, 0.5} of a 32x32 sheet is the 16x16 texels from (8, 4). A
// negative width gives a mirrored quad. Smoothing is off by default here but on in turned_quad.
QuadCmd rect_quad(Rect r, const TextureSource* src = nullptr, Rect uv = {0, 0, 1, 1}, Color c = k_white,
                  BlendMode blend = BlendMode::normal, bool smoothing = false) {
    return RenderSupport::make_quad(Matrix{1, 0, 0, 1, r.x, r.y}, {0, 0, r.width, r.height}, src, uv, c, blend,
                                    smoothing);
}

// Rotation by `angle` about the local rectangle's centre, placed with that centre at (cx, cy).
QuadCmd turned_quad(Rect local, double angle, double cx, double cy, const TextureSource* src = nullptr,
                    Rect uv = {0, 0, 1, 1}, Color c = k_white, BlendMode blend = BlendMode::normal,
                    bool smoothing = true) {
    const double co = std::cos(angle), si = std::sin(angle);
    const double lx = local.x + local.width / 2, ly = local.y + local.height / 2;
    // The translation is what is left after turning the local centre, so that the centre lands on
    // (cx, cy). For {0, 0, 70, 40} at angle 0 placed at (60, 60), the centre is (35, 20) and the
    // translation (25, 40), so the quad spans 25 to 95 across and 40 to 80 down.
    const Matrix m{co, si, -si, co, cx - (co * lx - si * ly), cy - (si * lx + co * ly)};
    return RenderSupport::make_quad(m, local, src, uv, c, blend, smoothing);
}

// Each call uses a new renderer, so nothing carries over between cases. The list has no current
// clip; a test that needs one builds its own list.
Pixels draw_soft(const std::vector<QuadCmd>& quads, int w, int h, Color clear = k_clear) {
    RenderSupport list;
    for (const auto& q : quads) list.push(q);
    SoftRenderer r(w, h);
    r.draw(list, clear);
    return r.read_pixels();
}

Rgba at(const Pixels& px, int w, int x, int y) {
    // Pixels are packed four bytes each with no row padding, top row first. In a frame 3 wide,
    // pixel (1, 1) starts at byte (3 + 1) * 4 = 16.
    const std::size_t i = (std::size_t(y) * w + x) * 4;
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

int count_where(const Pixels& px, int channel, bool (*pred)(int)) {
    int n = 0;
    // Starting at the channel's own offset and stepping by 4 visits that channel alone. The
    // predicate is a plain function pointer, so a lambda passed here can't capture anything.
    for (std::size_t i = channel; i < px.size(); i += 4) n += pred(px[i]);
    return n;
}

// SDL's own rectangle copy, the path SDL's software renderer takes for rectangles it recognises.
Pixels sdl_copy(int w, int h, Color clear, SDL_Surface* picture, SDL_Rect src, SDL_Rect dst, Color mod,
                SDL_BlendMode blend) {
    // The software renderer draws straight into this surface, so the surface has to outlive the
    // renderer and is freed after it below.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(r);
    // Without a picture this is a plain fill: `src` is unused, and `mod` is the fill colour
    // instead of a tint.
    if (picture) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, picture);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        // A copy takes its blend mode from the texture, while a fill takes it from the renderer's
        // draw blend mode, so each branch sets its own.
        SDL_SetTextureBlendMode(t, blend);
        SDL_SetTextureColorMod(t, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(t, mod.a);
        SDL_RenderCopy(r, t, &src, &dst);
        SDL_DestroyTexture(t);
    } else {
        SDL_SetRenderDrawBlendMode(r, blend);
        SDL_SetRenderDrawColor(r, mod.r, mod.g, mod.b, mod.a);
        SDL_RenderFillRect(r, &dst);
    }
    Pixels px(std::size_t(w) * h * 4);
    // Reads back as RGBA32 with a pitch of w * 4, the layout of SoftRenderer's pixels, so the two
    // vectors can be compared whole. This has to happen before the renderer is destroyed.
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    return px;
}

// ---- Agreement with SDL's software renderer ----------------------------------------------------

struct UprightCase {
    const char* name;
    Rect rect;
    bool textured;
    bool smoothing;
    // Applies the one clip rectangle fixed in the test, not one chosen per case.
    bool clip;
};

// The test maps 16x16 texels onto each textured rectangle, so {24, 12} is a scale of 1.5 by 0.75.
// The frame is 64x48, so {50, 40, 30, 20} reaches 80 and 60 and is cut on both sides.
const UprightCase k_upright_cases[] = {
    {"untextured", {3, 5, 20, 11}, false, false, false},
    {"untextured past the left and top edges", {-6, -4, 15, 12}, false, false, false},
    {"untextured past the right and bottom edges", {50, 40, 30, 20}, false, false, false},
    {"textured nearest 1:1", {10, 7, 16, 16}, true, false, false},
    {"textured nearest 2x", {10, 7, 32, 32}, true, false, false},
    {"textured nearest 1.5x by 0.75x", {10, 7, 24, 12}, true, false, false},
    {"textured nearest off the frame", {-5, -3, 16, 16}, true, false, false},
    {"textured bilinear 1:1", {10, 7, 16, 16}, true, true, false},
    {"textured nearest, clipped", {10, 7, 16, 16}, true, false, true},
};

// Upright rectangles on whole pixels cover exactly the pixels SDL's software renderer covers.
TEST(SoftRendererSdl, UprightRectanglesCoverWhatSdlCovers) {
    constexpr int w = 64, h = 48;
    // The sheet is opaque, so alpha shows coverage whichever texel a renderer picked.
    auto sheet = pattern(32, 32);
    auto sdl = SdlRenderer::offscreen(w, h);
    ASSERT_TRUE(sdl);
    for (const auto& c : k_upright_cases) {
        RenderSupport list;
        // Rounding position and size separately matters here: rounding the far edge instead, 12.4
        // + 7.2 = 19.6, would give 8 columns and not 7.
        if (c.clip) list.current_clip = Rect{12.4, 8.6, 7.2, 5.4};  // both round the clip to (12, 9, 7, 5)
        // Pushed after the clip is set, because each quad carries the clip that was current when
        // it was added to the list.
        list.push(rect_quad(c.rect, c.textured ? sheet.get() : nullptr, {0.25, 0.125, 0.5, 0.5},
                            Color{200, 100, 50, 255}, BlendMode::normal, c.smoothing));
        SoftRenderer soft(w, h);
        soft.draw(list, k_clear);
        sdl->draw(list, k_clear);
        const Pixels ours = soft.read_pixels(), theirs = sdl->read_pixels();
        ASSERT_EQ(ours.size(), theirs.size());
        int coverage_mismatches = 0;
        // Compares zero against non-zero alpha only. The two renderers may pick different texels
        // for a textured quad, and that must not count as a coverage mismatch.
        for (std::size_t i = 3; i < ours.size(); i += 4) coverage_mismatches += (ours[i] != 0) != (theirs[i] != 0);
        EXPECT_EQ(coverage_mismatches, 0) << c.name;
        // A plain fill involves no sampling, so here the colours have to agree as well. Textured
        // bytes are compared in the next test, through SDL's rectangle copy.
        if (!c.textured) {
            EXPECT_EQ(ours, theirs) << c.name;
        }
    }
}

// Textured and untextured rectangles give SDL's bytes, blending included, wherever SDL copies a
// rectangle as such (SDL_RenderCopy, SDL_RenderFillRect).
TEST(SoftRendererSdl, RectanglesMatchSdlCopiesByteForByte) {
    constexpr int w = 64, h = 48;
    // The patterns are built twice. These two surfaces are for SDL and are freed at the end of the
    // test, while the TextureSources get surfaces of their own, so no surface has two owners.
    SDL_Surface* opaque = pattern_surface(32, 32, false);
    SDL_Surface* translucent = pattern_surface(32, 32, true);
    auto opaque_src = std::make_shared<TextureSource>(pattern_surface(32, 32, false));
    auto translucent_src = std::make_shared<TextureSource>(pattern_surface(32, 32, true));
    struct Case {
        const char* name;
        SDL_Rect dst;
        int picture;  // 0 none, 1 opaque, 2 translucent texels
        Color mod;
        BlendMode blend;
        // Has to name the same equation as `blend`. SDL_BLENDMODE_MOD ignores source alpha while
        // SoftRenderer's multiply takes it into account, so the multiply cases keep both the tint
        // and the texels opaque.
        SDL_BlendMode sdl_blend;
        Color clear;
    } cases[] = {
        {"fill, half alpha",
         {3, 5, 20, 11},
         0,
         {200, 100, 50, 128},
         BlendMode::normal,
         SDL_BLENDMODE_BLEND,
         {10, 20, 30, 255}},
        {"fill over a translucent frame",
         {3, 5, 20, 11},
         0,
         {200, 100, 50, 128},
         BlendMode::normal,
         SDL_BLENDMODE_BLEND,
         {10, 20, 30, 100}},
        {"fill, add", {3, 5, 20, 11}, 0, {200, 100, 50, 128}, BlendMode::add, SDL_BLENDMODE_ADD, {100, 200, 30, 255}},
        {"fill, multiply",
         {3, 5, 20, 11},
         0,
         {200, 100, 50, 255},
         BlendMode::multiply,
         SDL_BLENDMODE_MOD,
         {100, 200, 30, 255}},
        {"copy 1:1", {10, 7, 16, 16}, 1, k_white, BlendMode::normal, SDL_BLENDMODE_BLEND, {0, 0, 0, 255}},
        {"copy 2x", {10, 7, 32, 32}, 1, k_white, BlendMode::normal, SDL_BLENDMODE_BLEND, {0, 0, 0, 255}},
        {"copy off the frame", {-5, -3, 16, 16}, 1, k_white, BlendMode::normal, SDL_BLENDMODE_BLEND, {0, 0, 0, 255}},
        {"copy, alpha",
         {10, 7, 16, 16},
         1,
         {255, 255, 255, 128},
         BlendMode::normal,
         SDL_BLENDMODE_BLEND,
         {10, 200, 30, 255}},
        {"copy, tint",
         {10, 7, 16, 16},
         1,
         {255, 128, 60, 255},
         BlendMode::normal,
         SDL_BLENDMODE_BLEND,
         {10, 200, 30, 255}},
        {"copy translucent texels, tint and alpha",
         {10, 7, 16, 16},
         2,
         {255, 128, 60, 200},
         BlendMode::normal,
         SDL_BLENDMODE_BLEND,
         {10, 200, 30, 255}},
        {"copy, add", {10, 7, 16, 16}, 2, k_white, BlendMode::add, SDL_BLENDMODE_ADD, {10, 200, 30, 255}},
        {"copy, add with alpha",
         {10, 7, 16, 16},
         2,
         {255, 255, 255, 200},
         BlendMode::add,
         SDL_BLENDMODE_ADD,
         {10, 200, 30, 255}},
        {"copy, multiply",
         {10, 7, 16, 16},
         1,
         {255, 128, 60, 255},
         BlendMode::multiply,
         SDL_BLENDMODE_MOD,
         {100, 200, 30, 255}},
    };
    for (const auto& c : cases) {
        SDL_Surface* picture = c.picture == 0 ? nullptr : c.picture == 1 ? opaque : translucent;
        const TextureSource* source = c.picture == 0   ? nullptr
                                      : c.picture == 1 ? opaque_src.get()
                                                       : translucent_src.get();
        // The texel rectangle {8, 4, 16, 16} is the uv {0.25, 0.125, 0.5, 0.5} below times the
        // 32-texel sheet. Change one and the other has to follow.
        const Pixels theirs = sdl_copy(w, h, c.clear, picture, {8, 4, 16, 16}, c.dst, c.mod, c.sdl_blend);
        const Pixels ours = draw_soft({rect_quad({double(c.dst.x), double(c.dst.y), double(c.dst.w), double(c.dst.h)},
                                                 source, {0.25, 0.125, 0.5, 0.5}, c.mod, c.blend)},
                                      w, h, c.clear);
        EXPECT_EQ(ours, theirs) << c.name;
    }
    // The loop only lends these to SDL, which copies their pixels into a texture of its own for
    // each case.
    SDL_FreeSurface(opaque);
    SDL_FreeSurface(translucent);
}

// ---- Blending ----------------------------------------------------------------------------------

// One untextured pixel-sized quad over a known frame colour, against values worked out by hand
// from SDL's equations (integer division by 255, colour scaled by alpha first).
TEST(SoftRendererBlend, KnownPixels) {
    // A single texel, so the result depends on tint and blending and not on where the sample
    // falls.
    auto tex = std::make_shared<TextureSource>([] {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
        auto* p = static_cast<std::uint8_t*>(s->pixels);
        p[0] = 200, p[1] = 100, p[2] = 50, p[3] = 255;
        return s;
    }());
    struct Case {
        const char* name;
        Color frame;
        Color colour;
        bool textured;
        BlendMode blend;
        // Each division rounds down separately, so the order of steps shows in the result. For
        // "normal, half alpha" red is 200 * 128 / 255 = 100 plus 10 * 127 / 255 = 4, giving 104;
        // rounding once at the end would also hide the lost fractions in other cases.
        Rgba expected;
    } cases[] = {
        {"normal, half alpha", {10, 20, 30, 255}, {200, 100, 50, 128}, false, BlendMode::normal, {104, 59, 39, 255}},
        {"normal, opaque", {10, 20, 30, 255}, {200, 100, 50, 255}, false, BlendMode::normal, {200, 100, 50, 255}},
        {"normal, alpha over a clear frame",
         {0, 0, 0, 0},
         {200, 100, 50, 128},
         false,
         BlendMode::normal,
         {100, 50, 25, 128}},
        {"add", {10, 20, 30, 255}, {200, 100, 50, 128}, false, BlendMode::add, {110, 70, 55, 255}},
        {"add saturates and keeps frame alpha",
         {100, 200, 250, 77},
         {255, 255, 255, 255},
         false,
         BlendMode::add,
         {255, 255, 255, 77}},
        {"multiply, opaque", {200, 100, 50, 255}, {128, 64, 255, 255}, false, BlendMode::multiply, {100, 25, 50, 255}},
        {"multiply, half alpha", {200, 100, 50, 255}, {0, 0, 0, 128}, false, BlendMode::multiply, {99, 49, 24, 255}},
        {"screen", {100, 150, 200, 255}, {100, 100, 100, 255}, false, BlendMode::screen, {160, 191, 221, 255}},
        {"texel tinted, then alpha", {0, 0, 0, 255}, {255, 128, 255, 128}, true, BlendMode::normal, {100, 25, 25, 255}},
        {"zero alpha changes nothing", {10, 20, 30, 40}, {200, 100, 50, 0}, false, BlendMode::add, {10, 20, 30, 40}},
    };
    // Screen adds the frame scaled by what the colour leaves: 100 + 100 * 155 / 255 = 160.
    // Multiply at half alpha with black keeps 200 * 127 / 255 = 99. The tinted texel's green goes
    // 100 * 128 / 255 = 50, then 50 * 128 / 255 = 25.
    for (const auto& c : cases) {
        const Pixels px =
            draw_soft({rect_quad({1, 1, 1, 1}, c.textured ? tex.get() : nullptr, {0, 0, 1, 1}, c.colour, c.blend)}, 3,
                      3, c.frame);
        EXPECT_EQ(at(px, 3, 1, 1), c.expected) << c.name;
        // The quad covers just the middle pixel of the 3x3 frame, so the corner must still hold
        // the clear colour, alpha included.
        EXPECT_EQ(at(px, 3, 0, 0), (Rgba{c.frame.r, c.frame.g, c.frame.b, c.frame.a})) << c.name << ": outside";
    }
}

// A multiply picture's transparent texels leave the frame alone (SDL's MOD would blacken them).
TEST(SoftRendererBlend, MultiplyIgnoresTransparentTexels) {
    // SDL zeroes the pixels of a new surface, so every texel is transparent black. At alpha 0 the
    // frame keeps 255 / 255 of its value; multiplying by the texel's colour alone would give 0.
    auto tex = std::make_shared<TextureSource>(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32));
    const Pixels px = draw_soft({rect_quad({0, 0, 4, 4}, tex.get(), {0, 0, 1, 1}, k_white, BlendMode::multiply)}, 4, 4,
                                {90, 80, 70, 255});
    EXPECT_EQ(at(px, 4, 2, 2), (Rgba{90, 80, 70, 255}));
}

// ---- Clipping ----------------------------------------------------------------------------------

TEST(SoftRendererClip, NothingLandsOutsideTheClip) {
    constexpr int w = 40, h = 30;
    const Rect clip{10, 5, 12, 9};
    for (bool turned : {false, true}) {
        RenderSupport list;
        list.current_clip = clip;
        // Both quads have to cover the whole clip or the check below fails for the wrong reason.
        // The turned one reaches 15 from its centre (20, 15) along its own axes. The clip corner
        // (10, 5) is the farthest along them, at 10 * cos 0.4 + 10 * sin 0.4, about 13.1.
        list.push(turned ? turned_quad({0, 0, 30, 30}, 0.4, 20, 15) : rect_quad({2, 1, 30, 25}));
        SoftRenderer r(w, h);
        r.draw(list, k_clear);
        const Pixels px = r.read_pixels();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // A pixel belongs to the clip when its centre does. The clip's edges are whole
                // numbers, so no centre lies on one: column 10 (10.5) is in and column 22 (22.5)
                // is out.
                const bool inside = clip.contains({x + 0.5, y + 0.5});
                // The quad covers the whole clip in both cases, so inside is lit and outside is not.
                EXPECT_EQ(at(px, w, x, y)[3] != 0, inside) << (turned ? "turned " : "upright ") << x << "," << y;
            }
    }
}

TEST(SoftRendererClip, EmptyOrBrokenClipDrawsNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // No width, negative height, a NaN edge, and a clip wholly beyond the 20x20 frame. None may be
    // treated as "no clip", which would light the entire frame.
    for (Rect clip : {Rect{5, 5, 0, 10}, Rect{5, 5, 10, -3}, Rect{nan, 0, 10, 10}, Rect{100, 100, 10, 10}}) {
        RenderSupport list;
        list.current_clip = clip;
        list.push(rect_quad({0, 0, 20, 20}));
        SoftRenderer r(20, 20);
        r.draw(list, k_clear);
        const Pixels px = r.read_pixels();
        EXPECT_EQ(count_where(px, 3, [](int a) { return a != 0; }), 0) << clip.x << "," << clip.width;
    }
}

// ---- Sampling ----------------------------------------------------------------------------------

// Pixels in a buffer of exactly the picture's size with a padded pitch: a tap past either end is
// an out-of-bounds read for the sanitizer, a tap into the padding shows as green.
struct TightPicture {
    // Each row holds w picture pixels and then pad_px green ones. For 4x3 with a padding of 3 the
    // pitch is 28 bytes and the buffer 84.
    TightPicture(int w, int h, int pad_px) : w(w), h(h), pitch((w + pad_px) * 4), bytes(std::size_t(pitch) * h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w + pad_px; ++x) {
                std::uint8_t* p = &bytes[std::size_t(y) * pitch + x * 4];
                if (x < w) {
                    // Red tells the column and blue the row, while green stays 0 so that it can
                    // only come from the padding. The values fit a byte up to 5 columns and 4
                    // rows; a larger picture would wrap and repeat colours less predictably.
                    p[0] = std::uint8_t(40 + 50 * x), p[1] = 0, p[2] = std::uint8_t(40 + 60 * y), p[3] = 255;
                } else {
                    p[0] = 0, p[1] = 255, p[2] = 0, p[3] = 255;
                }
            }
        // SDL uses the buffer in place and copies nothing. The vector must not be resized after
        // this, and a copy of the struct would have a `source` still pointing into the first one's
        // bytes.
        source = std::make_shared<TextureSource>(
            SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), w, h, 32, pitch, SDL_PIXELFORMAT_RGBA32));
    }
    // Members are initialised in declaration order, and `bytes` is sized from `pitch`, so `pitch`
    // has to stay ahead of it.
    int w, h, pitch;
    std::vector<std::uint8_t> bytes;
    std::shared_ptr<TextureSource> source;  // declared last: freed before the bytes
};

TEST(SoftRendererSampling, NeverReadsOutsideTheSourceOrItsRegion) {
    constexpr int w = 120, h = 120;
    // With no padding, a read past the last row's end leaves the buffer. With 3 pixels of it, a
    // tap too far to the right lands on green instead.
    for (int pad : {0, 3}) {
        TightPicture pic(4, 3, pad);
        struct Case {
            const char* name;
            Rect uv;
        } cases[] = {
            {"whole picture", {0, 0, 1, 1}},
            {"uv beyond the picture", {-0.5, -0.5, 2, 2}},
            {"bottom-right texel", {0.75, 2.0 / 3, 0.25, 1.0 / 3}},
            {"top-left texel", {0, 0, 0.25, 1.0 / 3}},
        };
        for (const auto& c : cases) {
            for (bool smoothing : {true, false}) {
                // Magnified upright, mirrored by a negative width (it spans 10 to 60), and turned,
                // so texels are stepped through forwards, backwards and along both axes at once.
                const std::vector<QuadCmd> quads = {
                    rect_quad({3, 4, 57, 41}, pic.source.get(), c.uv, k_white, BlendMode::normal, smoothing),
                    rect_quad({60, 0, -50, 50}, pic.source.get(), c.uv, k_white, BlendMode::normal, smoothing),
                    turned_quad({0, 0, 70, 50}, 0.6, 60, 70, pic.source.get(), c.uv, k_white, BlendMode::normal,
                                smoothing),
                };
                const Pixels px = draw_soft(quads, w, h);
                EXPECT_EQ(count_where(px, 1, [](int g) { return g != 0; }), 0) << c.name << " pad " << pad;
            }
        }
        // A one-texel region magnified is that texel everywhere: no neighbour blends in.
        const Pixels px = draw_soft(
            {turned_quad({0, 0, 80, 60}, 0.3, 60, 60, pic.source.get(), {0.75, 2.0 / 3, 0.25, 1.0 / 3})}, w, h);
        // Texel (3, 2), the bottom-right one: {190, 0, 160, 255}. Its neighbours differ in red or
        // blue, so even a slight blend fails the exact comparison.
        const Rgba texel{40 + 50 * 3, 0, 40 + 60 * 2, 255};
        int lit = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgba p = at(px, w, x, y);
                if (p[3] == 0) continue;
                ++lit;
                ASSERT_EQ(p, texel) << x << "," << y;
            }
        // The quad's area is 80 * 60 = 4800 pixels, all within the frame. Without this check, a
        // renderer that drew nothing would pass the loop above.
        EXPECT_GT(lit, 3000);
    }
}

TEST(SoftRendererSampling, BilinearBlendsNeighboursInsideTheRegion) {
    // Two texels, black then white; magnified 8x the middle is a ramp, the ends stay pure.
    auto tex = std::make_shared<TextureSource>([] {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
        auto* p = static_cast<std::uint8_t*>(s->pixels);
        const std::uint8_t bytes[8] = {0, 0, 0, 255, 255, 255, 255, 255};
        std::memcpy(p, bytes, 8);
        return s;
    }());
    const Pixels px =
        draw_soft({rect_quad({0, 0, 16, 1}, tex.get(), {0, 0, 1, 1}, k_white, BlendMode::normal, true)}, 16, 1);
    EXPECT_EQ(at(px, 16, 0, 0)[0], 0);
    EXPECT_EQ(at(px, 16, 3, 0)[0], 0);
    EXPECT_EQ(at(px, 16, 15, 0)[0], 255);
    // Pixel x samples at (x + 0.5) / 8 - 0.5 texels from the first texel's centre. That is 0.0625
    // at x = 4, where the ramp starts, and 1.0625 at x = 12, where it has reached pure white. At x
    // = 3 it is negative, so the edge texel is used alone.
    for (int x = 4; x < 12; ++x) EXPECT_LT(at(px, 16, x, 0)[0], at(px, 16, x + 1, 0)[0]) << x;
    EXPECT_NEAR(at(px, 16, 8, 0)[0], 143, 2);  // 9/16 of the way: (8.5 - 4) / 8
}

// An unscaled picture off the pixel grid: each pixel blends the four texels around its centre,
// with the region's edge texels standing in for those beyond it. Worked out texel by texel here.
TEST(SoftRendererSampling, UnscaledPictureOffTheGridBlendsFourTexels) {
    // `source` keeps this surface alive, and the texel lambda below reads its pixels directly.
    SDL_Surface* s = pattern_surface(16, 12, true);
    auto source = std::make_shared<TextureSource>(s);
    const int rx = 3, ry = 2, rw = 9, rh = 6;  // the region inside the atlas
    auto texel = [&](int x, int y) {
        // Clamped to the region before the offset is added, so texel(-1, 0) is atlas texel (3, 2)
        // and not its neighbour (2, 2), which lies outside the region.
        x = std::clamp(x, 0, rw - 1) + rx;
        y = std::clamp(y, 0, rh - 1) + ry;
        const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    auto lerp = [](Rgba p, Rgba q, int w) {
        Rgba out;
        // Weights are 256ths and the shift rounds down. A weight of 0 returns p exactly, and q
        // gets at most 255 of 256 parts.
        for (int i = 0; i < 4; ++i) out[i] = (p[i] * (256 - w) + q[i] * w) >> 8;
        return out;
    };
    constexpr int w = 24, h = 16;
    // Quarters and halves are exact in binary, so the 256ths worked out below (64, 128 or 192)
    // carry no rounding error and the bytes can be compared exactly.
    for (const auto& [ox, oy] : {std::pair{0.5, 0.25}, std::pair{0.25, 0.75}, std::pair{0.75, 0.0}}) {
        const double qx = 4 + ox, qy = 3 + oy;
        const Pixels px =
            draw_soft({rect_quad({qx, qy, double(rw), double(rh)}, source.get(),
                                 {rx / 16.0, ry / 12.0, rw / 16.0, rh / 12.0}, k_white, BlendMode::normal, true)},
                      w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Left and top edges count, right and bottom ones don't. With qx = 4.5 the centre
                // of column 4 lies on the left edge and is covered, while that of column 13 lies
                // on the right edge, 13.5, and isn't: 9 columns for 9 texels.
                const bool covered = x + 0.5 >= qx && x + 0.5 < qx + rw && y + 0.5 >= qy && y + 0.5 < qy + rh;
                if (!covered) {
                    ASSERT_EQ(at(px, w, x, y)[3], 0) << x << "," << y;
                    continue;
                }
                // Texel-space sample position, less half a texel for the taps.
                const double su = x + 0.5 - qx - 0.5, sv = y + 0.5 - qy - 0.5;
                // The floor is needed because the first pixel's position can be negative. With qx
                // = 4.5, column 4 gives su = -0.5, so iu = -1 and fx = 128: texels -1 and 0, which
                // both clamp to 0. A plain cast would give iu = 0 and a negative weight.
                const int iu = int(std::floor(su)), iv = int(std::floor(sv));
                const int fx = int((su - iu) * 256), fy = int((sv - iv) * 256);
                // Across first, then down. Each lerp rounds down, so swapping the two directions
                // could change a byte.
                const Rgba sample = lerp(lerp(texel(iu, iv), texel(iu + 1, iv), fx),
                                         lerp(texel(iu, iv + 1), texel(iu + 1, iv + 1), fx), fy);
                // Drawn over a clear frame the colour comes out premultiplied, as SDL blends.
                const Rgba expected{sample[0] * sample[3] / 255, sample[1] * sample[3] / 255,
                                    sample[2] * sample[3] / 255, sample[3]};
                ASSERT_EQ(at(px, w, x, y), expected) << ox << "," << oy << " at " << x << "," << y;
            }
    }
}

// ---- Geometry ----------------------------------------------------------------------------------

TEST(SoftRendererGeometry, TurnedQuadCoversItsArea) {
    constexpr int w = 200, h = 200;
    for (double angle : {0.3, 0.7853981633974483, 1.2, 2.5, -0.9}) {
        const Pixels px = draw_soft({turned_quad({0, 0, 90, 37}, angle, 100.3, 99.6)}, w, h);
        const int lit = count_where(px, 3, [](int a) { return a != 0; });
        // One pixel centre per unit of area is only an average, so the count may be off by 1%,
        // about 33 of 3330.
        EXPECT_NEAR(lit, 90 * 37, 90 * 37 * 0.01) << angle;
        EXPECT_NE(at(px, w, 100, 99)[3], 0) << angle;  // the centre
    }
}

// Quads sharing an edge cover every pixel along it exactly once: split in two, a turned rectangle
// lights the same pixels as whole, none of them twice.
TEST(SoftRendererGeometry, SharedEdgesNeitherOverlapNorGap) {
    constexpr int w = 120, h = 120;
    for (double angle : {0.0, 0.37, 1.1}) {
        // Drawn with add over black, a pixel reads 60 when covered once, 120 when covered twice
        // and 0 in a gap.
        const Color unit{60, 0, 0, 255};
        const Pixels whole = draw_soft({turned_quad({0, 0, 70, 40}, angle, 60, 60, nullptr, {}, unit, BlendMode::add)},
                                       w, h, {0, 0, 0, 255});
        // Same matrix for both halves, so the shared corners are the same floats.
        const QuadCmd left = turned_quad({0, 0, 70, 40}, angle, 60, 60);
        QuadCmd a = left, b = left;
        // Midpoints of the top edge (corners 0 and 1) and of the bottom edge (corners 2 and 3).
        // The same floats go into both halves below; computing them per half could round
        // differently and open a seam.
        const float mx[2] = {(left.x[0] + left.x[1]) / 2, (left.x[2] + left.x[3]) / 2};
        const float my[2] = {(left.y[0] + left.y[1]) / 2, (left.y[2] + left.y[3]) / 2};
        a.x[1] = b.x[0] = mx[0], a.y[1] = b.y[0] = my[0];
        a.x[3] = b.x[2] = mx[1], a.y[3] = b.y[2] = my[1];
        // The halves were copied from a white quad with normal blending, so they need the colour
        // and mode of the whole one.
        for (QuadCmd* q : {&a, &b}) {
            q->color.fill(unit);
            q->blend = BlendMode::add;
        }
        const Pixels halves = draw_soft({a, b}, w, h, {0, 0, 0, 255});
        EXPECT_EQ(count_where(halves, 0, [](int r) { return r > 60; }), 0) << angle;
        // Equality also catches gaps, which the overlap count above can't see.
        EXPECT_EQ(halves, whole) << angle;
    }
}

TEST(SoftRendererGeometry, DegenerateQuadsDrawNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    std::vector<QuadCmd> quads;
    quads.push_back(rect_quad({5, 5, 0, 10}));  // no width
    quads.push_back(rect_quad({5, 5, 10, 0}));  // no height
    quads.push_back(RenderSupport::make_quad(Matrix{1, 1, 1, 1, 3, 3}, {0, 0, 10, 10}, nullptr, {}, k_white,
                                             BlendMode::normal, true));  // collapsed onto a line
    // Starts from a quad that would light the frame, so the one bad corner is the sole reason for
    // it to stay dark.
    QuadCmd broken = rect_quad({2, 2, 10, 10});
    broken.x[1] = nan;
    quads.push_back(broken);
    broken = rect_quad({2, 2, 10, 10});
    broken.y[3] = inf;
    quads.push_back(broken);
    // The corners are beyond the range of a 32-bit integer. The quad spans the frame, yet the test
    // expects it to be dropped, not clamped and drawn.
    quads.push_back(rect_quad({-4e9, -4e9, 8e9, 8e9}));  // corners far beyond any frame
    auto tex = pattern(4, 4);
    quads.push_back(rect_quad({2, 2, 10, 10}, tex.get(), {0, 0, nan, 1}));
    // All of them go into one list over a clear frame, so a single lit pixel from any quad fails
    // the check.
    const Pixels px = draw_soft(quads, 20, 20);
    EXPECT_EQ(count_where(px, 3, [](int a) { return a != 0; }), 0);
}

// Small rotated pictures swept across each edge and corner of the frame in steps of a fraction of
// a pixel, as particles fly off the screen: the frame cuts them and moves none of their pixels.
// Additive blending shows a pixel drawn twice, and the sanitizer a pixel past the buffer. Nearest
// samples read a one-colour picture: a span cut by the frame may start its stepping a rounding
// away, which for a nearest sample can be the neighbouring texel.
TEST(SoftRendererGeometry, RotatedPicturesAcrossTheFrameEdgesDrawOnlyTheirOwnPixels) {
    constexpr int w = 48, h = 40;
    struct Crossing {
        const char* name;
        double x, y;    // a point on the edge
        // Whether positive steps lead into the frame or out of it differs between the entries. It
        // makes no difference, since the sweep runs from -size to +size.
        double dx, dy;  // the way across it
    };
    const Crossing crossings[] = {
        {"left", 0, h / 2.0, 1, 0},   {"right", w, h / 2.0, 1, 0},  {"top", w / 2.0, 0, 0, 1},
        {"bottom", w / 2.0, h, 0, 1}, {"top-left", 0, 0, 1, 1},     {"top-right", w, 0, -1, 1},
        {"bottom-left", 0, h, 1, -1}, {"bottom-right", w, h, 1, 1},
    };
    const auto small = pattern(8, 8, true), large = pattern(24, 24, true);
    const auto plain = TextureSource::solid(8, 8, {200, 120, 40, 160});
    const std::pair<const TextureSource*, bool> sheets[] = {
        {small.get(), true}, {large.get(), true}, {plain.get(), false}};
    for (const Crossing& c : crossings) {
        int drawn = 0;
        for (const auto& [sheet, smoothing] : sheets)
            for (double size : {2.0, 3.0, 5.0, 9.0, 17.0})
                for (double angle : {0.35, 1.0, 2.1, 3.7, 5.2})
                    for (double t = -size; t <= size; t += 0.37) {
                        // Alternates additive and normal blending from one quad to the next, so
                        // both modes meet each edge without doubling the number of drawings.
                        const bool add = drawn % 2 == 0;
                        ++drawn;
                        RenderSupport list;
                        list.push(turned_quad({0, 0, size, size * 0.8}, angle, c.x + c.dx * t, c.y + c.dy * t, sheet,
                                              {0, 0, 1, 1}, {255, 230, 200, 220},
                                              add ? BlendMode::add : BlendMode::normal, smoothing));
                        const test_support::EdgeMismatch m = test_support::compare_with_larger_frame(list, w, h);
                        ASSERT_EQ(m.count, 0) << c.name << ": size " << size << ", angle " << angle << ", " << t
                                              << " across, smoothing " << smoothing << "; first " << m.first;
                    }
        // Guards against a sweep that silently shrinks: the sizes give 197 positions, times 5
        // angles and 3 sheets, or 2955 drawings for each crossing.
        EXPECT_GT(drawn, 1000) << c.name;
    }
}

// ---- Colour and determinism ---------------------------------------------------------------------

TEST(SoftRendererColour, CornerColoursBlendAcrossTheQuad) {
    QuadCmd q = rect_quad({0, 0, 64, 64});
    // Corner order is top left, top right, bottom left, bottom right, as the checks below show.
    q.color = {Color{255, 0, 0, 255}, Color{0, 255, 0, 255}, Color{0, 0, 255, 255}, Color{255, 255, 255, 255}};
    const Pixels px = draw_soft({q}, 64, 64);
    auto near = [](Rgba a, Rgba b) {
        // The tolerance of 8 is needed even at the corners: the first pixel's centre is half a
        // pixel in on both axes, which takes about 2 per axis off a full channel.
        for (int i = 0; i < 4; ++i)
            if (std::abs(a[i] - b[i]) > 8) return false;
        return true;
    };
    EXPECT_TRUE(near(at(px, 64, 0, 0), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(px, 64, 63, 0), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(px, 64, 0, 63), {0, 0, 255, 255}));
    EXPECT_TRUE(near(at(px, 64, 63, 63), {255, 255, 255, 255}));
    // The middle must mix all four corners: red is (255 + 0 + 0 + 255) / 4, about 128. Two
    // triangles with plain interpolation would mix just the two corners on their shared diagonal,
    // giving red near 255 or 0.
    EXPECT_TRUE(near(at(px, 64, 32, 32), {128, 128, 128, 255}));
}

TEST(SoftRendererColour, SameQuadsGiveSameBytesOnAnyNumberOfThreads) {
    auto sheet = pattern(64, 64, true);
    RenderSupport list;
    for (int i = 0; i < 60; ++i) {
        const BlendMode modes[] = {BlendMode::normal, BlendMode::add, BlendMode::multiply, BlendMode::screen};
        // With i up to 59 the channels stay within a byte: red goes down to 196, green up to 187
        // and alpha up to 208.
        const Color c{std::uint8_t(255 - i), std::uint8_t(128 + i), 255, std::uint8_t(90 + i * 2)};
        const Rect uv{(i % 4) / 4.0, (i / 4 % 4) / 4.0, 0.25, 0.25};
        // Every third quad is upright but off the pixel grid, the rest are turned, and the
        // positions overlap. Four blend modes on overlapping quads make the result depend on
        // drawing order, so a band that reordered them would show.
        list.push(i % 3 ? turned_quad({0, 0, 40, 30}, i * 0.21, (i * 37) % 200 + 0.37, (i * 53) % 150 + 0.61,
                                      sheet.get(), uv, c, modes[i % 4], i % 2 == 0)
                        : rect_quad({(i * 29) % 180 + 0.5, (i * 17) % 140 + 0.25, 33, 27}, sheet.get(), uv, c,
                                    modes[i % 4], true));
    }
    SoftRenderer a(220, 170);
    a.draw(list, {20, 30, 40, 255});
    const Pixels first = a.read_pixels();
    // A white frame in between, so that pixels or state left over from another drawing would show
    // up in the repeat.
    a.draw(RenderSupport{}, k_white);
    a.draw(list, {20, 30, 40, 255});
    EXPECT_EQ(a.read_pixels(), first);
    // Bands cut quads at rows of their own choosing: the bytes stay the same.
    for (int threads : {2, 3, 5}) {
        SoftRenderer banded(220, 170, threads);
        banded.draw(list, {20, 30, 40, 255});
        EXPECT_EQ(banded.read_pixels(), first) << threads << " threads";
    }
}

}  // namespace
}  // namespace platform
