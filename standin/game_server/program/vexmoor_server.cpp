// vexmoor-server: the local stand-in for the hosted game server.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/settings.hpp"
#include "standin/game_server/config.hpp"
#include "standin/game_server/server.hpp"
#include "standin/game_server/sqlite_storage.hpp"
#include "standin/support/program.hpp"
#include "standin/support/realtime_credential.hpp"

// Settings, scrambler and seed are all checked before the port is bound, and the database is
// opened last. Bad input ends the program with 2, a failed bind or an exception while serving with
// 1.
int main(int argc, char** argv) {
    using namespace standin;
    const support::LogLine log_line = support::program_log("vexmoor-server");
    const OptionsResult parsed = parse_options(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto code = support::ends_program(parsed, options_help, log_line)) return *code;
    ProgramOptions options = *parsed.options;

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

    const std::filesystem::path seed_file =
        options.seed.empty() ? support::beside_program("seed/seed.json") : options.seed;
    SeedResult seed = load_seed(seed_file);
    if (!seed.seed) {
        log_line(seed.error);
        return 2;
    }
    for (const std::string& note : seed.notes) log_line(note);
    // This stands outside the try block below, but the conversion cannot fail: parse_seed refuses
    // a version row whose secret is not a text.
    std::string realtime_secret = seed.seed->version["secret"].get<std::string>();
    if (!support::read_realtime_secret_file(options.realtime_secret_file, realtime_secret, log_line)) return 2;
    // The value must be back in the version row before the seed is moved into Endpoints.
    seed.seed->version["secret"] = realtime_secret;

    const std::filesystem::path db = options.database.empty()
                                         ? std::filesystem::path(app::default_data_dir()) / "game_server.sqlite"
                                         : options.database;
    const support::StopSignals stop_signals;

    // The address first: a program that cannot serve must not leave a new database file behind.
    options.server.log = log_line;
    HttpFront front(options.server);
    const int port = support::bind_or_log(front, options.server.address, options.server.port, log_line);
    if (port == 0) return 1;
    try {
        // The routes keep a reference to `endpoints`, and `front` outlives this block, so no
        // request may be handled once the block is left.
        SqliteStorage storage(db);
        Endpoints endpoints(storage, std::move(*seed.seed), scrambler, std::chrono::system_clock::now, options.limits);
        front.handle_with(game_routes(endpoints));
        // Printed once the routes are in place, with the port the bind returned. std::endl
        // flushes, so a program reading this through a pipe learns the address at once.
        std::cout << "listening on http://" << options.server.address << ":" << port << "/" << std::endl;
        log_line("database " + db.string() + ", seed " + seed_file.string());
        stop_signals.serve(front);
    } catch (const std::exception& e) {
        log_line(e.what());
        return 1;
    }
    return 0;
}
