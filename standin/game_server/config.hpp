#pragma once
// How the program is configured: its command line, and the scrambler key and marker it shares with the game
// (the configuration table's rows 7 and 13, which the game's settings file may override).
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "standin/game_server/endpoints.hpp"
#include "standin/game_server/server.hpp"
#include "standin/support/command_line.hpp"

namespace standin {

// The embedded table's key and marker with the settings' overrides (row number -> text) applied.
Scrambler configured_scrambler(const std::map<int, std::string>& config_text = {});

struct ProgramOptions {
    ServerOptions server;
    EndpointLimits limits;
    std::filesystem::path database;  // empty: game_server.sqlite in the game's data folder
    std::filesystem::path seed;      // empty: seed/seed.json beside the program
    std::filesystem::path settings;  // empty: the game's settings file
    // The shared realtime secret's own file; empty: the seed's version row "secret".
    std::filesystem::path realtime_secret_file;
    bool help = false;
};

using OptionsResult = support::OptionsResult<ProgramOptions>;

OptionsResult parse_options(const std::vector<std::string>& args);
std::string options_help();

}  // namespace standin
