// vexmoor-rooms: the local stand-in for the hosted realtime room service.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "standin/room_server/options.hpp"
#include "standin/room_server/server.hpp"
#include "standin/support/program.hpp"
#include "standin/support/realtime_credential.hpp"

// Exits with 2 when the seed or the secret file cannot be used, 1 when the address cannot be
// bound, and 0 once serving ends; otherwise an early end has the code that ends_program gives.
int main(int argc, char** argv) {
    using namespace standin::room;
    namespace support = standin::support;
    const support::LogLine log_line = support::program_log("vexmoor-rooms");
    const OptionsResult parsed = parse_options(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto code = support::ends_program(parsed, options_help, log_line)) return *code;
    ProgramOptions options = *parsed.options;

    const std::filesystem::path seed = options.seed.empty() ? support::beside_program("seed/seed.json") : options.seed;
    KeysResult keys = read_keys(seed);
    if (!keys.keys) {
        log_line(keys.error);
        return 2;
    }
    // This may replace the seed's secret in place, so it has to come before the server is built
    // from keys.
    if (!support::read_realtime_secret_file(options.secret_file, keys.keys->secret, log_line)) return 2;

    const support::StopSignals stop_signals;
    options.server.log = log_line;
    RoomServer server(keys.keys->key, keys.keys->secret, options.server);
    const int port = support::bind_or_log(server, options.server.address, options.server.port, log_line);
    if (port == 0) return 1;
    // The port printed is the one bound, and endl flushes it at once for a program reading the
    // output through a pipe.
    std::cout << "listening on " << options.server.address << ":" << port << std::endl;
    stop_signals.serve(server);
    return 0;
}
