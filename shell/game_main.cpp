// The game as its executable runs it (see game_main.hpp).
#include "shell/game_main.hpp"

#include "app/Main.hpp"
#include "app/S_d.hpp"
#include "app/cpu_worker.hpp"
#include "app/settings.hpp"
#include "kit/display_loop.hpp"
#include "kit/juggler.hpp"
#include "kit/particle_descriptions.hpp"
#include "platform/application.hpp"
#include "platform/font.hpp"
#include "platform/rewarded_video.hpp"
#include "platform/store_billing.hpp"
#include "platform/store_sheet.hpp"
#include "shell/Top.hpp"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace shell {

namespace {

// The /proc link names the running binary whatever the working directory is. When it cannot be
// read, argv0 is resolved against the current directory instead.
std::string executable_dir(const char* argv0) {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) p = std::filesystem::absolute(argv0);
    return p.parent_path().string();
}

}  // namespace

// Returns 0 after printing help, 2 for a bad command line, 1 when the application cannot open, and
// otherwise what the frame loop returns. A settings file that fails to read is only reported, and
// the start goes on.
int run_game(int argc, char** argv, const GameStarted& started) {
    app::Settings settings;
    // Skips the program name, so argc must be at least 1.
    std::vector<std::string> args(argv + 1, argv + argc);
    auto file = app::read_settings_file(app::default_settings_path(), settings);
    if (!file.ok) std::fprintf(stderr, "vexmoor: %s (ignored)\n", file.error.c_str());
    // Parsed after the file and into the same settings object, so that an option given here
    // replaces the file's value.
    auto cli = app::parse_command_line(args, settings);
    if (cli.help) {
        std::fputs(app::settings_help().c_str(), stdout);
        return 0;
    }
    if (!cli.ok) {
        std::fprintf(stderr, "vexmoor: %s\n\n%s", cli.error.c_str(), app::settings_help().c_str());
        return 2;
    }
    // The configured directory comes first, then the environment variable, then "asset" beside the
    // executable. A variable that is set but empty counts as unset.
    if (settings.asset_dir.empty()) {
        const char* env = std::getenv("VEXMOOR_ASSET_DIR");
        settings.asset_dir = env && *env ? std::string(env) : executable_dir(argv[0]) + "/asset";
    }

    platform::AppConfig config;
    config.screen_width = settings.screen_width;
    config.screen_height = settings.screen_height;
    config.frames = settings.frames;
    config.screenshot = settings.screenshot;
    // A headless run draws nothing unless a screenshot is wanted; that needs real pixels and so
    // takes the software renderer.
    if (settings.headless)
        config.mode = settings.screenshot.empty() ? platform::RenderMode::null : platform::RenderMode::software;

    platform::Application application(config);
    std::string error;
    if (!application.open(&error)) {
        std::fprintf(stderr, "vexmoor: %s\n", error.c_str());
        return 1;
    }

    // These go into static state that is not tied to an object here, so they are set before the
    // game module is created and initialised.
    app::S_d::set_english(settings.english);
    app::S_d::set_domain(settings.domain);
    app::save_store::set_data_dir(settings.data_dir.empty() ? app::default_data_dir() : settings.data_dir);

    // The kit's animations run on the application's one clock.
    kit::bind_juggler(&application.clock());
    kit::bind_display_loop(&application);
    kit::load_particle_descriptions(settings.asset_dir);
    // The desktop edition's stand-ins for the phone store and the ad service: no payment, no ad. The
    // sandbox store asks on its own sheet, in the build's language, before it completes a purchase.
    auto store = std::make_shared<platform::StandinStore>(
        platform::store_standin_mode(settings.store).value_or(platform::StoreStandinMode::sandbox),
        application.main_queue());
    // The sheet gets a font registry of its own, filled from the asset directory, which therefore
    // has to be settled by now.
    auto sheet_fonts = std::make_shared<platform::FontRegistry>();
    sheet_fonts->register_default_fonts(settings.asset_dir);
    store->set_sheet(std::make_shared<platform::StoreSheet>(application.stage_ptr(), sheet_fonts, !settings.english));
    app::S_d::set_store_billing(store);
    // A video setting that names no known mode falls back to none, while the store above falls
    // back to sandbox.
    app::S_d::set_rewarded_video(std::make_shared<platform::StandinVideo>(
        platform::video_standin_mode(settings.video).value_or(platform::VideoStandinMode::none),
        application.main_queue()));
    app::S_d::set_video_publisher_id(settings.video_publisher);

    app::MainOptions options;
    options.asset_dir = settings.asset_dir;
    options.worker_module = settings.worker_module;
    options.config_text = settings.config_text;
    options.load_worker = app::load_worker_module;
    // Captures settings and application by reference, so it may run only while this function's
    // locals exist.
    options.make_root = [&]() {
        shell::ShellOptions shell_options;
        shell_options.asset_dir = settings.asset_dir;
        shell_options.sound = settings.sound;
        shell_options.realtime = settings.realtime;
        shell_options.probe = settings.probe;
        return std::make_shared<shell::Top>(application, std::move(shell_options));
    };
    auto main_module = std::make_shared<app::Main>(application, options);
    application.native_root().add_child(main_module);
    main_module->init();
    // The watcher is told after init and before the first frame of the loop. If the game is not a
    // Top, the call is skipped.
    if (started) {
        if (auto top = std::dynamic_pointer_cast<Top>(main_module->game())) started(application, *top);
    }

    int rc = application.run();
    main_module.reset();
    // The services answer through the application's queue: they go before it does.
    app::S_d::set_kakin(nullptr);
    app::S_d::set_store_billing(nullptr);
    app::S_d::set_rewarded_video(nullptr);
    // The kit was handed plain pointers to the local application and its clock. They are cleared
    // here because both are destroyed when this function returns.
    kit::bind_display_loop(nullptr);
    kit::bind_juggler(nullptr);
    return rc;
}

}  // namespace shell
