/*
 * Turns the command line into ProgramOptions and works out the scrambler's key and marker.
 * command_line describes the options once, and both options_help and parse_options hand that
 * function to the support helpers, so the help and the parsing share one description.
 * configured_scrambler is independent of them: its caller passes the overrides in as a map.
 */
#include "standin/game_server/config.hpp"

#include "app/embedded_files.hpp"
#include "app/tables.hpp"
#include "standin/support/realtime_credential.hpp"

namespace standin {
namespace {

// These must match the rows the game reads in shell/server_keys.cpp, or the two sides would
// scramble and read with different texts.
constexpr int kKeyRow = 7;
constexpr int kMarkerRow = 13;

// The handlers hold a reference to o and write into it, so o must outlive the returned line. The
// defaults quoted in the help text are taken from o while the line is built, before a handler has
// changed it.
support::CommandLine command_line(ProgramOptions& o) {
    support::CommandLine line(
        "Usage: vexmoor-server [options]\n"
        "The local stand-in for the game server: every endpoint the game posts to, on one SQLite file.\n");
    line.listen(o.server.address, o.server.port)
        .text("--db", "PATH", "a file", "the database file (default game_server.sqlite in the game's data folder)",
              [&o](const std::string& v) { o.database = v; })
        .text("--seed", "PATH", "a file",
              "the operator's rows: news, presents, banner, puzzles, versions\n"
              "(default seed/seed.json beside the program; pictures are served from its folder)",
              [&o](const std::string& v) { o.seed = v; })
        .text("--settings", "PATH", "a file",
              "the game's settings file, for the scrambler key and marker it may override\n"
              "(default the game's own settings file)",
              [&o](const std::string& v) { o.settings = v; })
        .number("--threads", "N", 1, 1024, "request threads (default " + std::to_string(o.server.threads) + ")",
                [&o](long v) { o.server.threads = static_cast<std::size_t>(v); })
        .number("--registrations", "N", 0, 1000000,
                "new accounts one address may make an hour, 0 for no limit (default " +
                    std::to_string(o.limits.registrations_per_hour) + ")",
                [&o](long v) { o.limits.registrations_per_hour = static_cast<int>(v); })
        .number("--per-address", "N", 1, 100000,
                "open connections one address may hold (default " + std::to_string(o.server.per_address) + ")",
                [&o](long v) { o.server.per_address = static_cast<std::size_t>(v); });
    support::realtime_secret_option(line, o.realtime_secret_file);
    return line;
}

}  // namespace

Scrambler configured_scrambler(const std::map<int, std::string>& config_text) {
    const app::Table crypt = app::parse_table(app::embedded_file(app::table_file_name(app::TableId::crypt)),
                                              app::table_format(app::TableId::crypt));
    auto row = [&](int r) {
        // An override wins row by row: a map holding only row 13 changes the marker and leaves the
        // key to the table.
        if (auto it = config_text.find(r); it != config_text.end()) return it->second;
        // A row the table lacks gives an empty text, and with an empty key or marker
        // Scrambler::read refuses every field.
        return static_cast<std::size_t>(r) < crypt.size() ? crypt[r].s(1) : std::string();
    };
    return Scrambler{row(kKeyRow), row(kMarkerRow)};
}

std::string options_help() {
    return support::help_of(command_line);
}

OptionsResult parse_options(const std::vector<std::string>& args) {
    return support::read_options(args, command_line);
}

}  // namespace standin
