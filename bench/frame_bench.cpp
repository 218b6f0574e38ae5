// Frame cost: a real battle frame (update and software draw, mean and p99); advancing the clock and drawing
// a tree of 2,000 images through the headless renderer (ours), and the same frames through SDL's software
// renderer for comparison.
#include "battle/B_d.hpp"
#include "battle/Engine.hpp"
#include "battle/Field_sprite.hpp"
#include "battle/action_record.hpp"
#include "battle/board_types.hpp"
#include "kit/juggler.hpp"
#include "kit/particle_descriptions.hpp"
#include "kit/pictures.hpp"
#include "platform/application.hpp"
#include "platform/image.hpp"
#include "platform/particles.hpp"
#include "platform/sdl_renderer.hpp"
#include "platform/soft_renderer.hpp"
#include "platform/tween.hpp"
#include "tools/battle_tools/world.hpp"
#include "tools/drivers/battle_driver.hpp"

#include <SDL.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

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

// A real battle frame, as a player sees it: a battle played by the random agents through the scene and the
// engine, with every atlas, font and particle description the game loads, is stopped on the frame in which a
// spell has begun on a board of at least five monsters while its effect plays. The next second of frames is
// recorded (the update on the clock timed, the draw list collected from the stage), with the smoke of a
// defeated hero lit on the opponent's hero so that particles fly too; the recorded frames are then drawn again
// and again through our software renderer at 480x800, as the headless game draws its screenshots. Reported per
// frame: update and draw, mean and p99, and their sum.
constexpr int k_recorded_frames = 50;  // one second of the battle
constexpr int k_passes = 20;           // each recorded frame drawn this often
constexpr int k_seeds = 400;           // battles tried before the bench gives up

double ms_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double mean_of(const std::vector<double>& v) {
    return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
}

double p99_of(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(double(v.size()) * 0.99))];
}

int monsters_on_board() {
    int n = 0;
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < battle::k_cells; ++c) n += battle::B_d::piece_at(s, c) != nullptr;
    return n;
}

bool spell_begun() {
    const int ran = battle::B_d::now_phase();
    if (ran < 1 || std::size_t(ran) > battle::B_d::phase().size()) return false;
    const auto& r = battle::B_d::phase()[std::size_t(ran - 1)];
    return r && !r->empty() && (*r)[0] == battle::spell;
}

// The smoke the engine lights on a defeated hero, here on the local seat's opponent.
void light_smoke(battle::Battle& scene) {
    auto layer =
        scene.ability ? std::dynamic_pointer_cast<platform::Container>(scene.ability->effect_layer()) : nullptr;
    auto config = platform::parse_particle_config(kit::particle_description("P_kemuri").value_or(""));
    auto hero = battle::B_d::piece_at(1 - battle::B_d::player(), battle::k_hero_place);
    if (!layer || !config || !hero) return;
    auto smoke = platform::ParticleSystem::make(*config, kit::texture_of("asset_manager", "kemuri"), 1);
    smoke->set_position(hero->x(), hero->y());
    smoke->set_scale(2);
    smoke->set_alpha(0.5);
    layer->add_child(smoke);
    kit::juggler().add(smoke);
    smoke->start(100);
}

void BM_RealBattleFrame(benchmark::State& state) {
    const std::string assets = VEXMOOR_BUILD_DIR "/asset";
    drivers::World world;
    std::string why;
    if (!battle_tools::open_world(world.app(), {.asset_dir = assets}, &why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    battle_tools::ScratchSave save("vexmoor_frame_bench");
    drivers::BattleDriver driver(world);
    platform::SoftRenderer renderer(480, 800);
    auto& app = world.app();
    std::vector<double> update, draw, frame;
    int seed = -1, monsters = 0;
    for (auto _ : state) {
        for (int n = 0; n < k_seeds && seed < 0; ++n) {
            drivers::Chooser decks(std::uint64_t(n) * 7919 + 3);
            drivers::BattleSetup setup;
            setup.seed = n;
            setup.decks = {drivers::random_deck(decks), drivers::random_deck(decks)};
            setup.draw_every = 0;
            // The scene lives only inside the run: its text pictures and filtered copies die with it, so
            // the recorded frames are drawn here, while they are still there.
            setup.after_frame = [&](battle::Battle& scene) {
                if (!spell_begun() || monsters_on_board() < 5 || !scene.ability) return false;
                auto layer = std::dynamic_pointer_cast<platform::Container>(scene.ability->effect_layer());
                if (!layer || layer->num_children() == 0) return false;
                seed = n;
                monsters = monsters_on_board();
                light_smoke(scene);
                std::vector<platform::RenderSupport> lists(k_recorded_frames);
                std::vector<double> updates;
                for (auto& list : lists) {
                    const auto start = std::chrono::steady_clock::now();
                    app.step();
                    updates.push_back(ms_since(start));
                    list.current_clip = app.stage().viewport();
                    app.stage().render(list, app.stage().stage_to_screen(), 1.0);
                    list.current_clip.reset();
                }
                for (int pass = 0; pass < k_passes; ++pass)
                    for (std::size_t i = 0; i < lists.size(); ++i) {
                        const auto start = std::chrono::steady_clock::now();
                        renderer.draw(lists[i], platform::Color{0, 0, 0, 255});
                        draw.push_back(ms_since(start));
                        update.push_back(updates[i]);
                        frame.push_back(updates[i] + draw.back());
                    }
                if (const char* shot = std::getenv("VEXMOOR_FRAME_SHOT")) {
                    renderer.draw(lists[10], platform::Color{0, 0, 0, 255});
                    platform::write_png(shot, renderer.read_pixels(), 480, 800);
                }
                return true;
            };
            drivers::RandomAgent a(std::uint64_t(n) * 2 + 1), b(std::uint64_t(n) * 2 + 2);
            driver.run(setup, a, b);
        }
    }
    battle_tools::close_world();
    if (seed < 0) {
        state.SkipWithError("no battle reached a spell on a board of five monsters");
        return;
    }
    state.counters["seed"] = seed;
    state.counters["monsters"] = monsters;
    state.counters["update_mean_ms"] = mean_of(update);
    state.counters["update_p99_ms"] = p99_of(update);
    state.counters["draw_mean_ms"] = mean_of(draw);
    state.counters["draw_p99_ms"] = p99_of(draw);
    state.counters["frame_mean_ms"] = mean_of(frame);
    state.counters["frame_p99_ms"] = p99_of(frame);
}
BENCHMARK(BM_RealBattleFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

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
