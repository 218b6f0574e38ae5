// Frame cost: advancing the clock and drawing a tree of 2,000 images through the headless renderer
// (ours), and the same frames through SDL's software renderer for comparison.
#include "platform/application.hpp"
#include "platform/image.hpp"
#include "platform/sdl_renderer.hpp"
#include "platform/soft_renderer.hpp"
#include "platform/tween.hpp"

#include <SDL.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

void build_tree(platform::Application& app, int count, bool moving, bool rotated = true) {
    auto sheet = platform::TextureSource::solid(256, 256, platform::Color{200, 120, 60, 255});
    auto whole = platform::Texture::from_source(sheet);
    for (int i = 0; i < count; ++i) {
        auto tex = platform::Texture::sub(whole, {double(i % 8) * 32, double(i / 8 % 8) * 32, 32, 32});
        auto img = platform::Image::make(tex);
        img->set_position((i * 37) % 460, (i * 53) % 780);
        if (rotated) img->set_rotation((i % 7) * 0.1);
        img->set_alpha(0.5 + (i % 5) * 0.1);
        app.stage().add_child(img);
        if (moving) {
            auto t = app.clock().tween(img, 2.0, "easeInOut");
            t->move_to(img->y(), img->x());
            t->repeat_count(0);
            t->reverse(true);
        }
    }
}

void BM_Frame2000Images(benchmark::State& state) {
    platform::AppConfig cfg;
    cfg.mode = platform::RenderMode::software;
    platform::Application app(cfg);
    if (!app.open()) {
        state.SkipWithError("no renderer");
        return;
    }
    build_tree(app, 2000, state.range(0) & 1, state.range(0) & 2);
    for (auto _ : state) {
        app.step();
        app.render_now();
    }
    state.counters["ms_per_frame"] = benchmark::Counter(double(state.iterations()) / 1000.0,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Arg bit 0: images move; bit 1: images are rotated.
BENCHMARK(BM_Frame2000Images)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The same frames drawn by SDL's software renderer (what headless screenshots used before).
void BM_Frame2000ImagesSdl(benchmark::State& state) {
    platform::AppConfig cfg;
    cfg.mode = platform::RenderMode::software;
    platform::Application app(cfg);
    std::string err;
    std::unique_ptr<platform::SdlRenderer> sdl;
    if (app.open(&err)) sdl = platform::SdlRenderer::offscreen(cfg.screen_width, cfg.screen_height, &err);
    if (!sdl) {
        state.SkipWithError(err.c_str());
        return;
    }
    build_tree(app, 2000, state.range(0) & 1, state.range(0) & 2);
    platform::RenderSupport support;
    for (auto _ : state) {
        app.step();
        // As Application::render_now collects the frame, but into the SDL backend.
        support.clear();
        support.current_clip = app.stage().viewport();
        app.stage().render(support, app.stage().stage_to_screen(), 1.0);
        support.current_clip.reset();
        app.native_root().render(support, platform::Matrix{}, 1.0);
        sdl->draw(support, platform::Color{0, 0, 0, 255});
    }
}
BENCHMARK(BM_Frame2000ImagesSdl)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// Drawing alone, without the tree: 2,000 quads of 32x32 with alpha, upright or rotated (first arg
// bit 0), nearest or bilinear (bit 1), on a 480x800 frame, in bands over 1 or 4 threads (second arg).
void BM_SoftDraw2000Quads(benchmark::State& state) {
    auto sheet = platform::TextureSource::solid(256, 256, platform::Color{200, 120, 60, 255});
    platform::RenderSupport support;
    for (int i = 0; i < 2000; ++i) {
        platform::Matrix m;
        const double angle = (state.range(0) & 1) ? (i % 7) * 0.1 : 0.0;
        m.a = std::cos(angle);
        m.b = std::sin(angle);
        m.c = -std::sin(angle);
        m.d = std::cos(angle);
        m.tx = (i * 37) % 460;
        m.ty = (i * 53) % 780;
        const platform::Rect uv{(i % 8) / 8.0, (i / 8 % 8) / 8.0, 1 / 8.0, 1 / 8.0};
        support.push(platform::RenderSupport::make_quad(
            m, {0, 0, 32, 32}, sheet.get(), uv, platform::Color{255, 255, 255, std::uint8_t(128 + (i % 5) * 25)},
            platform::BlendMode::normal, state.range(0) & 2));
    }
    platform::SoftRenderer renderer(480, 800, int(state.range(1)));
    for (auto _ : state) renderer.draw(support, platform::Color{0, 0, 0, 255});
}
BENCHMARK(BM_SoftDraw2000Quads)->ArgsProduct({{0, 1, 2, 3}, {1, 4}})->Unit(benchmark::kMillisecond)->UseRealTime();

// A frame shaped like a battle: an opaque full-screen board, 30 cards lying on it, a fanned hand
// of 8 turned cards, 2 cards in flight at fractional positions, 4 translucent panels and 300 text
// glyphs with soft edges.
void BM_SoftBattleLikeFrame(benchmark::State& state) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1024, 1024, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x) {
            auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = std::uint8_t(x), p[1] = std::uint8_t(y), p[2] = std::uint8_t(x ^ y), p[3] = 255;
            const int cx = x - 500, cy = y - 0;  // card at (500, 0, 90, 126): transparent rounded corners
            if (cx >= 0 && cx < 90 && cy >= 0 && cy < 126) {
                const int dx = std::min(cx, 89 - cx), dy = std::min(cy, 125 - cy);
                if (dx < 6 && dy < 6 && (6 - dx) * (6 - dx) + (6 - dy) * (6 - dy) > 36) p[3] = 0;
            }
            if (x >= 600 && y >= 0 && x < 600 + 12 * 16 && y < 16 * 8) p[3] = std::uint8_t((x * 37 + y * 91) % 256);
        }
    auto atlas = std::make_shared<platform::TextureSource>(s);
    auto uv = [](double x, double y, double w, double h) {
        return platform::Rect{x / 1024, y / 1024, w / 1024, h / 1024};
    };
    const platform::Color white{255, 255, 255, 255};
    platform::RenderSupport list;
    auto put = [&](platform::Matrix m, platform::Rect local, platform::Rect r, platform::Color c, bool smooth) {
        list.push(platform::RenderSupport::make_quad(m, local, atlas.get(), r, c, platform::BlendMode::normal, smooth));
    };
    auto at = [](double x, double y) { return platform::Matrix{1, 0, 0, 1, x, y}; };
    put(at(0, 0), {0, 0, 480, 800}, uv(0, 0, 480, 800), white, true);
    for (int i = 0; i < 30; ++i)
        put(at(10 + (i % 5) * 94, 150 + (i / 5) * 80), {0, 0, 90, 126}, uv(500, 0, 90, 126), white, true);
    for (int i = 0; i < 8; ++i) {
        const double a = (i - 3.5) * 0.12, co = std::cos(a), si = std::sin(a);
        put(platform::Matrix{co * 1.1, si * 1.1, -si * 1.1, co * 1.1, 40.0 + i * 50, 640 + std::abs(i - 3.5) * 6},
            {0, 0, 90, 126}, uv(500, 0, 90, 126), white, true);
    }
    for (int i = 0; i < 2; ++i) put(at(200.37 + i * 60, 420.61), {0, 0, 90, 126}, uv(500, 0, 90, 126), white, true);
    for (int i = 0; i < 4; ++i)
        list.push(platform::RenderSupport::make_quad(at(0, 20 + i * 180), {0, 0, 480, 60}, nullptr, {},
                                                     platform::Color{0, 0, 0, 150}, platform::BlendMode::normal, true));
    for (int i = 0; i < 300; ++i)
        put(at(12 + (i % 38) * 12, 30 + (i / 38) * 90), {0, 0, 12, 16},
            uv(600 + (i % 16) * 12, (i / 16 % 8) * 16, 12, 16), platform::Color{255, 240, 200, 255}, true);
    platform::SoftRenderer renderer(480, 800);
    for (auto _ : state) renderer.draw(list, platform::Color{0, 0, 0, 255});
}
BENCHMARK(BM_SoftBattleLikeFrame)->Unit(benchmark::kMillisecond);

// Update alone (the rules' share of a frame), without drawing.
void BM_Update2000Tweens(benchmark::State& state) {
    platform::AppConfig cfg;
    cfg.mode = platform::RenderMode::null;
    platform::Application app(cfg);
    app.open();
    build_tree(app, 2000, true);
    for (auto _ : state) app.step();
}
BENCHMARK(BM_Update2000Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
