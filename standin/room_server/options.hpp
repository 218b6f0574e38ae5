#pragma once
// The room server program's command line, and the realtime key and secret it shares with the game
// server's seed (the version row's "api" and "secret", which the login hands to the game).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "standin/room_server/server.hpp"
#include "standin/support/command_line.hpp"

namespace standin::room {

struct ProgramOptions {
    ServerOptions server;
    std::filesystem::path seed;         // empty: seed/seed.json beside the program
    std::filesystem::path secret_file;  // empty: the seed's secret
    bool help = false;
};

using OptionsResult = support::OptionsResult<ProgramOptions>;

OptionsResult parse_options(const std::vector<std::string>& args);
std::string options_help();

struct Keys {
    std::string key;
    std::string secret;
};
struct KeysResult {
    std::optional<Keys> keys;
    std::string error;
};
// The key and secret of the seed's version row; both must be non-empty texts.
KeysResult read_keys(const std::filesystem::path& seed_file);

}  // namespace standin::room
