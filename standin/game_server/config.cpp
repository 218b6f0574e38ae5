#include "standin/game_server/config.hpp"

#include "app/embedded_files.hpp"
#include "app/tables.hpp"

namespace standin {
namespace {

constexpr int kKeyRow = 7;
constexpr int kMarkerRow = 13;

std::optional<long> read_number(const std::string& s, long min, long max) {
    const auto v = read_integer(s, min, max);
    if (!v) return std::nullopt;
    return static_cast<long>(*v);
}

}  // namespace

Scrambler configured_scrambler(const std::map<int, std::string>& config_text) {
    const app::Table crypt = app::parse_table(app::embedded_file(app::table_file_name(app::TableId::crypt)),
                                              app::table_format(app::TableId::crypt));
    auto row = [&](int r) {
        if (auto it = config_text.find(r); it != config_text.end()) return it->second;
        return static_cast<std::size_t>(r) < crypt.size() ? crypt[r].s(1) : std::string();
    };
    return Scrambler{row(kKeyRow), row(kMarkerRow)};
}

std::string options_help() {
    return "Usage: vexmoor-server [options]\n"
           "The local stand-in for the game server: every endpoint the game posts to, on one SQLite file.\n"
           "  --help             show this help\n"
           "  --address HOST     address to listen on (default 127.0.0.1)\n"
           "  --port N           port to listen on, 0 for any free one (default 8470)\n"
           "  --db PATH          the database file (default game_server.sqlite in the game's data folder)\n"
           "  --seed PATH        the operator's rows: news, presents, banner, puzzles, versions\n"
           "                     (default seed/seed.json beside the program; pictures are served from its folder)\n"
           "  --settings PATH    the game's settings file, for the scrambler key and marker it may override\n"
           "                     (default the game's own settings file)\n"
           "  --threads N        request threads (default 32)\n"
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
        if (a == "--help" || a == "-h") {
            o.help = true;
            return {o, ""};
        }
        std::optional<std::string> v;
        if (a == "--address") {
            if (!(v = value()) || v->empty()) return {std::nullopt, "--address takes a host"};
            o.server.address = *v;
        } else if (a == "--port") {
            std::optional<long> n;
            if (!(v = value()) || !(n = read_number(*v, 0, 65535))) return {std::nullopt, "--port takes 0 to 65535"};
            o.server.port = static_cast<int>(*n);
        } else if (a == "--db") {
            if (!(v = value()) || v->empty()) return {std::nullopt, "--db takes a file"};
            o.database = *v;
        } else if (a == "--seed") {
            if (!(v = value()) || v->empty()) return {std::nullopt, "--seed takes a file"};
            o.seed = *v;
        } else if (a == "--settings") {
            if (!(v = value()) || v->empty()) return {std::nullopt, "--settings takes a file"};
            o.settings = *v;
        } else if (a == "--threads") {
            std::optional<long> n;
            if (!(v = value()) || !(n = read_number(*v, 1, 1024))) return {std::nullopt, "--threads takes 1 to 1024"};
            o.server.threads = static_cast<std::size_t>(*n);
        } else {
            return {std::nullopt, "unknown option " + a + " (--help lists them)"};
        }
    }
    return {o, ""};
}

}  // namespace standin
