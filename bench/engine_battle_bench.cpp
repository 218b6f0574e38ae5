// The rules engine against the clock: a scripted battle of the shipped cards, both seats played by
// the headless script, every frame stepped and drawn through the null renderer. The figure that
// matters is simulated battle seconds per wall second (the aim: 1,000 or more).
#include "engine/digest.hpp"
#include "engine/headless_battle.hpp"

#include "app/G_d.hpp"
#include "app/S_d.hpp"
#include "app/embedded_files.hpp"
#include "app/save_store.hpp"
#include "app/tables.hpp"
#include "battle/B_d.hpp"
#include "kit/juggler.hpp"
#include "platform/application.hpp"
#include "platform/asset_manager.hpp"
#include "platform/random_source.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

struct World {
    platform::Application app;
    std::shared_ptr<platform::AssetManager> effects = std::make_shared<platform::AssetManager>("asset_manager");
    std::shared_ptr<platform::AssetManager> menu = std::make_shared<platform::AssetManager>("asset_manager_1");
    std::shared_ptr<platform::AssetManager> board = std::make_shared<platform::AssetManager>("asset_manager_2");

    static platform::AppConfig config() {
        platform::AppConfig cfg;
        cfg.mode = platform::RenderMode::null;
        return cfg;
    }

    World() : app(config()) {
        app.open();
        kit::bind_juggler(&app.clock());
        if (app::S_d::card_data().empty())
            app::S_d::set_tables(
                app::parse_all_tables([](std::string_view n) { return std::string(app::embedded_file(n)); }));
        // The generated atlases give the effect clips their real lengths; without them every clip is
        // one frame long and the figure below is not comparable.
        const std::string images = std::string(VEXMOOR_BUILD_DIR) + "/asset/image/";
        effects->load_atlas(images + "effect.xml");
        board->load_atlas(images + "tex_2.xml");
        app::G_d::set_asset_manager(effects);
        app::G_d::set_asset_manager_1(menu);
        app::G_d::set_asset_manager_2(board);
        const auto dir = std::filesystem::temp_directory_path() / "vexmoor_engine_bench";
        std::filesystem::create_directories(dir);
        app::save_store::set_data_dir(dir);
        battle::B_d::set_general_random(std::make_shared<platform::SeededRandomSource>(5));
    }
    ~World() {
        kit::bind_juggler(nullptr);
        app::G_d::set_asset_manager(nullptr);
        app::G_d::set_asset_manager_1(nullptr);
        app::G_d::set_asset_manager_2(nullptr);
    }
};

engine::HeadlessBattle::Setup setup(int seed) {
    engine::HeadlessBattle::Setup s;
    s.seed = seed;
    const int ruby[] = {5, 7, 9, 29, 59, 73, 100, 123, 195, 226, 249, 250, 340};
    for (int i = 0; i < 25; ++i) s.decks[0].push_back(ruby[i % 13]);
    const auto& cards = app::S_d::card_data();
    for (std::size_t n = 349; n < cards.size() && s.decks[1].size() < 25; ++n)
        if (cards[n].s(2) == "monster" && cards[n].i(5) == 0) s.decks[1].push_back(int(n));
    s.gems = {2, 3};
    return s;
}

// Arg: turns per battle (a battle that ends earlier stops there).
void BM_ScriptedBattle(benchmark::State& state) {
    World world;
    std::uint64_t frames = 0, steps = 0;
    int seed = 1;
    for (auto _ : state) {
        world.app.clock().purge();
        engine::HeadlessBattle battle(setup(seed++), [&world] {
            world.app.step();
            world.app.render_now();
        });
        for (int t = 0; t < state.range(0) && battle.play_turn(); ++t) {
        }
        frames += battle.frames_run();
        steps += battle.ability().steps_run();
        benchmark::DoNotOptimize(engine::rule_digest(&battle.ability()));
    }
    const double simulated = double(frames) * 0.02;
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["steps_per_s"] = benchmark::Counter(double(steps), benchmark::Counter::kIsRate);
    state.counters["sim_s_per_battle"] = benchmark::Counter(simulated / double(state.iterations()));
}
BENCHMARK(BM_ScriptedBattle)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
