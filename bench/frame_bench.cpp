// Frame cost: advancing the clock and drawing a tree of 2,000 images through the software renderer.
#include "platform/application.hpp"
#include "platform/image.hpp"
#include "platform/sdl_renderer.hpp"
#include "platform/tween.hpp"

#include <benchmark/benchmark.h>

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
    state.counters["ms_per_frame"] =
        benchmark::Counter(double(state.iterations()) / 1000.0, benchmark::Counter::kIsRate |
                                                                   benchmark::Counter::kInvert);
}
// Arg bit 0: images move; bit 1: images are rotated.
BENCHMARK(BM_Frame2000Images)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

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
