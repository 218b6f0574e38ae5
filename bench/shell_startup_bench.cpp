// Start-up of the game's front door, headless, in one process: from the root scene's construction to the
// title screen (the tables parsed, the title atlases and sounds loaded, the splash's wait run as fast as
// frames go), and on to the hub after a login at a loopback game server and the four loading stages.
#include "app/G_d.hpp"
#include "app/S_d.hpp"
#include "app/embedded_files.hpp"
#include "app/save_store.hpp"
#include "app/tables.hpp"
#include "kit/juggler.hpp"
#include "platform/application.hpp"
#include "platform/font.hpp"
#include "platform/http.hpp"
#include "shell/Title.hpp"
#include "shell/Top.hpp"
#include "shell/save_setup.hpp"

#include "bench/loopback_login.hpp"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

const std::string k_assets = std::string(VEXMOOR_BUILD_DIR) + "/asset";

struct World {
    std::unique_ptr<platform::Application> app;
    std::shared_ptr<shell::Top> top;

    explicit World(const std::filesystem::path& save_dir) {
        app::S_d::bind_display_thread();
        // A fresh run's flags.
        app::S_d::set_none_save(false);
        app::S_d::set_exe(false);
        platform::AppConfig cfg;
        cfg.mode = platform::RenderMode::null;
        app = std::make_unique<platform::Application>(cfg);
        app->open();
        kit::bind_juggler(&app->clock());
        // What the game module does before the root scene: the tables and the fonts.
        app::S_d::set_tables(
            app::parse_all_tables([](std::string_view n) { return std::string(app::embedded_file(n)); }));
        auto fonts = std::make_shared<platform::FontRegistry>();
        fonts->register_default_fonts(k_assets);
        app::G_d::set_fonts(fonts);
        app::save_store::set_data_dir(save_dir);
        shell::ShellOptions o;
        o.asset_dir = k_assets;
        o.sound = false;
        top = std::make_shared<shell::Top>(*app, o);
        app->stage().add_child(top);
    }
    ~World() {
        top->remove_from_parent();
        top->dispose();
        top.reset();
        app::G_d::set_asset_manager(nullptr);
        app::G_d::set_asset_manager_1(nullptr);
        app::G_d::set_asset_manager_2(nullptr);
        app::G_d::set_fonts(nullptr);
        kit::bind_juggler(nullptr);
        app.reset();
        app::save_store::close();
    }
    // Frames as fast as they go (a reply on its way arrives between them), for at most 10 s.
    template <class Done>
    bool run_until(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            if (done()) return true;
            app->step();
        }
        return done();
    }
};

std::filesystem::path fresh_dir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void BM_StartupToTitleScreen(benchmark::State& state) {
    const auto dir = fresh_dir("vexmoor_bench_title_");
    app::S_d::set_domain("http://127.0.0.1:1/");
    for (auto _ : state) {
        World w(dir);
        if (!w.run_until([&] { return w.top->title_shown(); })) state.SkipWithError("no title screen");
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartupToTitleScreen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartupThroughLoginToHub(benchmark::State& state) {
    bench::LoopbackLogin server;
    app::S_d::set_domain(server.address());
    const auto dir = fresh_dir("vexmoor_bench_hub_");
    for (auto _ : state) {
        app::S_d::set_save_place("0");
        app::save_store::set_data_dir(dir);
        shell::write_first_save("AB12CD", "Moor", true);
        World w(dir);
        bool ok = w.run_until([&] { return w.top->tap_enabled(); });
        w.app->pointer_down(240, 300);
        w.app->pointer_up(240, 300);
        ok = ok && w.run_until([&] { return w.top->hub() && !w.top->top_sprite && !w.top->loading_sprite; });
        if (!ok) {
            const std::string why = std::string("the hub was not reached: tap ") +
                                    (w.top->tap_enabled() ? "on" : "off") + ", hub " +
                                    (w.top->hub() ? "made" : "none") + ", " + w.top->load_failure();
            state.SkipWithError(why.c_str());
            break;
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartupThroughLoginToHub)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
