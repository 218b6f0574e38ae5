// Render textures (pixels drawn in software and composited over what is there) and the hue
// filter (colour matrix, cached turned copies, filters inherited down the tree).
#include "platform/render_texture.hpp"
#include "platform/hue_filter.hpp"
#include "platform/image.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <memory>

namespace platform {
namespace {

Color pixel(const TextureSource& s, int x, int y) {
    const auto* p = static_cast<const std::uint8_t*>(s.surface()->pixels) + y * s.surface()->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

void expect_near(Color got, Color want, int tolerance = 1) {
    EXPECT_LE(std::abs(got.r - want.r), tolerance) << "r " << int(got.r) << " vs " << int(want.r);
    EXPECT_LE(std::abs(got.g - want.g), tolerance) << "g " << int(got.g) << " vs " << int(want.g);
    EXPECT_LE(std::abs(got.b - want.b), tolerance) << "b " << int(got.b) << " vs " << int(want.b);
    EXPECT_LE(std::abs(got.a - want.a), tolerance) << "a " << int(got.a) << " vs " << int(want.a);
}

std::shared_ptr<Quad> quad(double x, double y, double w, double h, Color c) {
    auto q = std::make_shared<Quad>(w, h, c);
    q->set_position(x, y);
    return q;
}

// 16x4, the left half red and the right half green. The checks below read pixels away from the
// seam and the edges: SDL's software triangles sample a texture slightly stretched (by one
// texel over its width), which a seam pixel would show.
TexturePtr red_green() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_Rect right{8, 0, 8, 4};
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    return Texture::from_source(std::make_shared<TextureSource>(s));
}

// ---------------------------------------------------------------------------------------------
// Render textures

TEST(RenderTexture, DrawsObjectsWhereTheirTransformPutsThemAndKeepsEarlierDrawings) {
    auto rt = RenderTexture::make(20, 10);
    const auto& src = *rt->source();
    const auto v0 = src.version();
    ASSERT_TRUE(rt->draw(*quad(0, 0, 10, 10, {255, 0, 0, 255}))) << rt->last_error();
    ASSERT_TRUE(rt->draw(*quad(10, 0, 10, 10, {0, 0, 255, 255})));
    EXPECT_GT(src.version(), v0);  // window backends upload again
    expect_near(pixel(src, 3, 5), {255, 0, 0, 255}, 0);
    expect_near(pixel(src, 15, 5), {0, 0, 255, 255}, 0);
    EXPECT_DOUBLE_EQ(rt->width(), 20);
    EXPECT_DOUBLE_EQ(rt->height(), 10);
}

TEST(RenderTexture, CompositesStraightAlphaOverWhatIsThere) {
    auto rt = RenderTexture::make(20, 10);
    rt->draw(*quad(0, 0, 10, 10, {255, 0, 0, 255}));
    auto half_blue = quad(0, 0, 20, 10, {0, 0, 255, 128});
    rt->draw(*half_blue);
    const auto& src = *rt->source();
    // Over opaque red: mixed, opaque.
    expect_near(pixel(src, 5, 5), {127, 0, 128, 255}, 2);
    // Over nothing: the colour keeps its strength and only the coverage is partial.
    expect_near(pixel(src, 15, 5), {0, 0, 255, 128}, 2);
    // Drawing alpha multiplies in, and an additive quad adds light.
    rt->clear();
    rt->draw(*quad(0, 0, 20, 10, {200, 0, 0, 255}), nullptr, 0.5);
    expect_near(pixel(src, 5, 5), {200, 0, 0, 128}, 2);
    rt->clear({0, 0, 100, 255});
    auto glow = quad(0, 0, 20, 10, {0, 100, 0, 255});
    glow->set_blend_mode(BlendMode::add);
    rt->draw(*glow);
    expect_near(pixel(src, 5, 5), {0, 100, 100, 255}, 1);
}

TEST(RenderTexture, AGivenMatrixReplacesTheObjectsTransform) {
    auto rt = RenderTexture::make(32, 4);
    auto img = Image::make(red_green());
    img->set_position(100, 100);  // off the picture: the matrix decides
    img->set_scale(3);
    Matrix mirrored{-1, 0, 0, 1, 16, 0};  // scale -1 about the picture's width, as a tiled backdrop does
    ASSERT_TRUE(rt->draw(*img, &mirrored));
    const auto& src = *rt->source();
    expect_near(pixel(src, 2, 2), {0, 255, 0, 255}, 0);
    expect_near(pixel(src, 13, 2), {255, 0, 0, 255}, 0);
    expect_near(pixel(src, 20, 2), {0, 0, 0, 0}, 0);
    // The object itself is untouched.
    EXPECT_DOUBLE_EQ(img->x(), 100);
    EXPECT_DOUBLE_EQ(img->scale_x(), 3);
}

TEST(RenderTexture, BundleDrawsOncePerBundleAndClearFills) {
    auto rt = RenderTexture::make(8, 8);
    const auto& src = *rt->source();
    rt->clear({10, 20, 30, 255});
    expect_near(pixel(src, 7, 7), {10, 20, 30, 255}, 0);
    std::uint64_t inside = 0;
    ASSERT_TRUE(rt->bundle([&] {
        for (int i = 0; i < 4; ++i) rt->draw(*quad(i * 2, 0, 2, 8, {255, 255, 255, 255}));
        inside = src.version();
        expect_near(pixel(src, 1, 1), {10, 20, 30, 255}, 0);  // not yet drawn
    }));
    EXPECT_GT(src.version(), inside);
    for (int x = 0; x < 8; ++x) expect_near(pixel(src, x, 4), {255, 255, 255, 255}, 0);
}

TEST(RenderTexture, IsATextureThatImagesShowAndThatCanBeDrawnIntoAnother) {
    auto first = RenderTexture::make(16, 4);
    first->draw(*Image::make(red_green()));
    auto second = RenderTexture::make(16, 4);
    ASSERT_TRUE(second->draw(*Image::make(first)));
    expect_near(pixel(*second->source(), 2, 2), {255, 0, 0, 255}, 0);
    expect_near(pixel(*second->source(), 13, 2), {0, 255, 0, 255}, 0);
}

// ---------------------------------------------------------------------------------------------
// Hue filter

TEST(HueFilter, TurnsColoursOnTheFrameworkScaleAndKeepsGreys) {
    const struct {
        double hue;
        Color in, out;
    } cases[] = {
        {0.0, {255, 0, 0, 255}, {255, 0, 0, 255}},
        // A quarter turn: red goes to a dark green under the luminance-keeping matrix.
        {0.5, {255, 0, 0, 255}, {0, 113, 0, 255}},
        // Half a turn: red's opposite, cyan.
        {1.0, {255, 0, 0, 255}, {0, 152, 152, 255}},
        {-1.0, {255, 0, 0, 255}, {0, 152, 152, 255}},
        {0.5, {0, 0, 255, 128}, {255, 0, 58, 128}},
        {0.5, {100, 100, 100, 7}, {100, 100, 100, 7}},
        {1.2, {200, 200, 200, 255}, {200, 200, 200, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hue);
        expect_near(rotate_hue(c.in, c.hue), c.out);
    }
    // Past 1 the turn goes on round the wheel rather than stopping at half a turn.
    EXPECT_NE(rotate_hue({255, 0, 0, 255}, 1.2), rotate_hue({255, 0, 0, 255}, 1.0));
}

TEST(HueFilter, AnImageWithTheFilterDrawsTurnedPixels) {
    auto img = Image::make(Texture::from_source(TextureSource::solid(4, 4, {255, 0, 0, 255})));
    img->set_filter(HueFilter::make(0.5));
    auto rt = RenderTexture::make(4, 4);
    ASSERT_TRUE(rt->draw(*img));
    expect_near(pixel(*rt->source(), 2, 2), {0, 113, 0, 255});
    // The original picture is untouched.
    expect_near(pixel(*img->texture()->source(), 2, 2), {255, 0, 0, 255}, 0);
}

TEST(HueFilter, AppliesToImagesBelowAndOnlyToTheTextureRegionDrawn) {
    // An atlas of two regions: the filter turns only the one the image shows.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_Rect right{2, 0, 2, 2};
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    auto atlas = std::make_shared<TextureSource>(s);
    auto left = std::make_shared<Texture>(atlas, Rect{0, 0, 2, 2});

    auto cache = std::make_shared<HueCache>();
    auto layer = std::make_shared<Container>();
    layer->set_filter(std::make_shared<HueFilter>(1.0, cache));
    auto img = Image::make(left);
    layer->add_child(img);

    RenderSupport out;
    layer->render(out, Matrix{}, 1.0);
    ASSERT_EQ(out.size(), 1u);
    const TextureSource* drawn = out.quads()[0].source;
    ASSERT_NE(drawn, atlas.get());
    EXPECT_EQ(drawn->width(), 2);
    expect_near(pixel(*drawn, 0, 0), {0, 152, 152, 255});
    EXPECT_EQ(out.quads()[0].u[3], 1.0f);

    // The same picture again comes from the cache; changed pixels make a new copy.
    out.clear();
    layer->render(out, Matrix{}, 1.0);
    EXPECT_EQ(out.quads()[0].source, drawn);
    EXPECT_EQ(cache->size(), 1u);
    SDL_FillRect(atlas->surface(), nullptr, SDL_MapRGBA(atlas->surface()->format, 0, 255, 0, 255));
    atlas->touch();
    out.clear();
    layer->render(out, Matrix{}, 1.0);
    expect_near(pixel(*out.quads()[0].source, 0, 0), rotate_hue({0, 255, 0, 255}, 1.0));

    // A hue of 0 draws the picture itself.
    img->set_filter(HueFilter::make(0));
    out.clear();
    layer->render(out, Matrix{}, 1.0);
    EXPECT_EQ(out.quads()[0].source, atlas.get());
}

// A region no picture has (as a damaged atlas or a sub-region of garbage would give) turns no
// pixel outside the picture; the sanitizer sees every conversion of its edges.
TEST(HueFilter, RegionsOutsideThePictureTurnOnlyItsOwnPixels) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    auto atlas = TextureSource::solid(8, 4, {255, 0, 0, 255});
    for (const Rect& region :
         {Rect{nan, 0, 4, 4}, Rect{0, nan, 4, 4}, Rect{1e20, 0, 4, 4}, Rect{-1e20, 0, 4, 4}, Rect{0, 1e300, 4, 4},
          Rect{inf, -inf, 4, 4}, Rect{0, 0, inf, inf}, Rect{0, 0, nan, nan}, Rect{-3e9, -3e9, 6e9, 6e9}}) {
        auto cache = std::make_shared<HueCache>();
        HueFilter filter(0.5, cache);
        const FilteredPicture turned = filter.apply(Texture(atlas, region));
        if (!turned.source) continue;
        EXPECT_LE(turned.source->width(), atlas->width()) << region.x << "," << region.y;
        EXPECT_LE(turned.source->height(), atlas->height()) << region.x << "," << region.y;
    }
}

TEST(HueFilter, EvictionFromTheSharedCacheLeavesPicturesInUseAlive) {
    auto cache = std::make_shared<HueCache>(64);  // room for one 4x4 copy
    auto a = Image::make(Texture::from_source(TextureSource::solid(4, 4, {255, 0, 0, 255})));
    auto b = Image::make(Texture::from_source(TextureSource::solid(4, 4, {0, 255, 0, 255})));
    a->set_filter(std::make_shared<HueFilter>(0.5, cache));
    b->set_filter(std::make_shared<HueFilter>(0.5, cache));
    RenderSupport out;
    a->render(out, Matrix{}, 1.0);
    b->render(out, Matrix{}, 1.0);  // evicts a's copy from the cache
    EXPECT_EQ(cache->size(), 1u);
    EXPECT_LE(cache->bytes(), 64u);
    // a's quad still points at a live picture (the sanitizers would object otherwise).
    expect_near(pixel(*out.quads()[0].source, 1, 1), {0, 113, 0, 255});
}

}  // namespace
}  // namespace platform
