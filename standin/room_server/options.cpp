/*
 * Turns the arguments into ProgramOptions and reads the realtime key and secret from the seed
 * file. One table, built by command_line, serves both the parser and the help text, so an option
 * added there reaches both. Reading the seed reports a failure as a text in the result, with no
 * keys set.
 */
#include "standin/room_server/options.hpp"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "standin/support/realtime_credential.hpp"

namespace standin::room {
namespace {

// The handlers hold a reference to o and write straight into it, so o must outlive the returned
// table.
support::CommandLine command_line(ProgramOptions& o) {
    support::CommandLine line(
        "Usage: vexmoor-rooms [options]\n"
        "The local stand-in for the realtime room service: rooms of two, their properties, searches and\n"
        "chat, one JSON object per line over TCP (docs/room_server.md).\n");
    line.listen(o.server.address, o.server.port)
        .text("--seed", "PATH", "a file",
              "the game server's seed, whose version row holds the realtime key and secret\n"
              "(default seed/seed.json beside the program)",
              [&o](const std::string& v) { o.seed = v; });
    support::realtime_secret_option(line, o.secret_file);
    line.number("--idle", "SECONDS", 1, 86400,
                "close connections silent for this long (default " +
                    std::to_string(std::chrono::duration_cast<std::chrono::seconds>(o.server.idle).count()) + ")",
                [&o](long v) { o.server.idle = std::chrono::seconds(v); });
    return line;
}

}  // namespace

std::string options_help() {
    return support::help_of(command_line);
}

OptionsResult parse_options(const std::vector<std::string>& args) {
    return support::read_options(args, command_line);
}

KeysResult read_keys(const std::filesystem::path& seed_file) {
    std::ifstream in(seed_file, std::ios::binary);
    if (!in) return {std::nullopt, "cannot read the seed " + seed_file.string()};
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a malformed seed parses to a discarded value, which is not an
    // object, so it ends in the same error as a missing version row.
    const nlohmann::json seed = nlohmann::json::parse(text.str(), nullptr, false);
    if (!seed.is_object() || !seed.contains("version") || !seed["version"].is_object())
        return {std::nullopt, "the seed " + seed_file.string() + " has no version row"};
    const auto& v = seed["version"];
    // The first bad field ends the check, so a seed lacking both is reported for api.
    for (const char* name : {"api", "secret"}) {
        if (!v.contains(name) || !v[name].is_string() || v[name].get_ref<const std::string&>().empty())
            return {std::nullopt, std::string("the seed's version row has no text \"") + name + "\""};
    }
    return {Keys{v["api"].get<std::string>(), v["secret"].get<std::string>()}, ""};
}

}  // namespace standin::room
