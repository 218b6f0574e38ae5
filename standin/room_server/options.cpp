#include "standin/room_server/options.hpp"

#include <charconv>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace standin::room {
namespace {

std::optional<long> read_number(const std::string& s, long min, long max) {
    long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < min || v > max) return std::nullopt;
    return v;
}

}  // namespace

std::string options_help() {
    return "Usage: vexmoor-rooms [options]\n"
           "The local stand-in for the realtime room service: rooms of two, their properties, searches and\n"
           "chat, one JSON object per line over TCP (docs/room_server.md).\n"
           "  --help             show this help\n"
           "  --address HOST     address to listen on (default 127.0.0.1)\n"
           "  --port N           port to listen on, 0 for any free one (default 8471)\n"
           "  --seed PATH        the game server's seed, whose version row holds the realtime key and secret\n"
           "                     (default seed/seed.json beside the program)\n"
           "  --idle SECONDS     close connections silent for this long (default 60)\n"
           "The address it serves is printed on the first line of its output.\n";
}

OptionsResult parse_options(const std::vector<std::string>& args) {
    ProgramOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        std::optional<std::string> v;
        std::optional<long> n;
        if (a == "--help" || a == "-h") {
            o.help = true;
            return {o, ""};
        } else if (a == "--address") {
            if (!(v = value()) || v->empty()) return {std::nullopt, "--address takes a host"};
            o.server.address = *v;
        } else if (a == "--port") {
            if (!(v = value()) || !(n = read_number(*v, 0, 65535))) return {std::nullopt, "--port takes 0 to 65535"};
            o.server.port = static_cast<int>(*n);
        } else if (a == "--seed") {
            if (!(v = value()) || v->empty()) return {std::nullopt, "--seed takes a file"};
            o.seed = *v;
        } else if (a == "--idle") {
            if (!(v = value()) || !(n = read_number(*v, 1, 86400))) return {std::nullopt, "--idle takes 1 to 86400"};
            o.server.idle = std::chrono::seconds(*n);
        } else {
            return {std::nullopt, "unknown option " + a + " (--help lists them)"};
        }
    }
    return {o, ""};
}

KeysResult read_keys(const std::filesystem::path& seed_file) {
    std::ifstream in(seed_file, std::ios::binary);
    if (!in) return {std::nullopt, "cannot read the seed " + seed_file.string()};
    std::ostringstream text;
    text << in.rdbuf();
    const nlohmann::json seed = nlohmann::json::parse(text.str(), nullptr, false);
    if (!seed.is_object() || !seed.contains("version") || !seed["version"].is_object())
        return {std::nullopt, "the seed " + seed_file.string() + " has no version row"};
    const auto& v = seed["version"];
    for (const char* name : {"api", "secret"}) {
        if (!v.contains(name) || !v[name].is_string() || v[name].get_ref<const std::string&>().empty())
            return {std::nullopt, std::string("the seed's version row has no text \"") + name + "\""};
    }
    return {Keys{v["api"].get<std::string>(), v["secret"].get<std::string>()}, ""};
}

}  // namespace standin::room
