// vexmoor-server: the local stand-in for the hosted game server.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/settings.hpp"
#include "standin/game_server/config.hpp"
#include "standin/game_server/sqlite_storage.hpp"

namespace {

std::filesystem::path beside_program(const std::filesystem::path& rel) {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? rel : exe.parent_path() / rel;
}

void log_line(const std::string& line) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::cerr << "vexmoor-server: " << line << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace standin;
    const OptionsResult parsed = parse_options(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::cerr << "vexmoor-server: " << parsed.error << "\n";
        return 2;
    }
    ProgramOptions options = *parsed.options;
    if (options.help) {
        std::cout << options_help();
        return 0;
    }

    app::Settings settings;
    const std::string settings_path =
        options.settings.empty() ? app::default_settings_path() : options.settings.string();
    if (const app::ParseResult r = app::read_settings_file(settings_path, settings); !r.ok) {
        log_line(r.error);
        return 2;
    }
    const Scrambler scrambler = configured_scrambler(settings.config_text);
    if (scrambler.key.empty() || scrambler.marker.empty()) {
        log_line("the configuration has no scrambler key (row 7) or marker (row 13)");
        return 2;
    }

    const std::filesystem::path seed_file = options.seed.empty() ? beside_program("seed/seed.json") : options.seed;
    SeedResult seed = load_seed(seed_file);
    if (!seed.seed) {
        log_line(seed.error);
        return 2;
    }
    for (const std::string& note : seed.notes) log_line(note);

    const std::filesystem::path db = options.database.empty()
                                         ? std::filesystem::path(app::default_data_dir()) / "game_server.sqlite"
                                         : options.database;
    // Block the stop signals before any thread starts, so that only the waiter below takes them.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    try {
        SqliteStorage storage(db);
        Endpoints endpoints(storage, std::move(*seed.seed), scrambler);
        options.server.log = log_line;
        GameServer server(endpoints, options.server);
        const int port = server.bind();
        if (port == 0) {
            log_line("cannot listen on " + options.server.address + ":" + std::to_string(options.server.port));
            return 1;
        }
        std::cout << "listening on http://" << options.server.address << ":" << port << "/" << std::endl;
        log_line("database " + db.string() + ", seed " + seed_file.string());
        std::thread waiter([&] {
            int sig = 0;
            sigwait(&stop_signals, &sig);
            server.stop();
        });
        server.run();
        // run() also ends when the listener fails; wake the waiter in that case.
        pthread_kill(waiter.native_handle(), SIGTERM);
        waiter.join();
    } catch (const std::exception& e) {
        log_line(e.what());
        return 1;
    }
    return 0;
}
