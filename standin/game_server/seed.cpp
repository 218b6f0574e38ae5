/*
 * Reads the seed file and checks it row by row before the server uses any of it. load_seed parses
 * the JSON and parse_seed walks its lists; for each row reply_row makes the copy of texts for the
 * game, while the helpers check the types and ranges in the original row. The first fault throws a
 * Refusal, which parse_seed turns into the result's error, so a seed is handed out whole or not at
 * all. Missing pictures only add notes.
 */
#include "standin/game_server/seed.hpp"

#include <algorithm>
#include <fstream>
#include <set>

#include "standin/game_server/fields.hpp"

namespace standin {
namespace {

using nlohmann::json;

// Not derived from std::exception, so a handler for that type does not catch it. The helpers that
// refuse must run inside parse_seed's try block.
struct Refusal {
    std::string why;
};

[[noreturn]] void refuse(const std::string& where, const std::string& why) {
    throw Refusal{where + ": " + why};
}

// A member as the reply carries it: numbers in decimal, lists and objects as compact JSON.
std::string as_text(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    // dump() would write true or false here. A list such as [1, 2] becomes "[1,2]", without
    // blanks.
    if (v.is_boolean()) return v.get<bool>() ? "1" : "0";
    return v.dump();
}

// Looks at the shape only: digits and dashes in their places, with no check of month or day
// ranges.
bool is_date(const std::string& s) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// A date, optionally followed by a blank and a time, as the game's present dates read.
bool is_date_time(const std::string& s) {
    // "2024-05-01" and "2024-05-01 12:00" pass; "2024-05-01 " with nothing after the blank has
    // size 11 and fails. What follows the blank is not examined.
    return is_date(s.substr(0, 10)) && (s.size() == 10 || (s.size() > 11 && s[10] == ' '));
}

// The reference points into `row`, so it is good only as long as that JSON value lives.
const json& member(const json& row, const char* name, const std::string& where) {
    if (!row.contains(name)) refuse(where, std::string("needs \"") + name + "\"");
    return row.at(name);
}

// Takes a JSON integer or a text that read_integer accepts; a fraction such as 3.0 leaves `n`
// empty and is refused. Many callers ignore the result and call this only for the check.
std::int64_t integer(const json& row, const char* name, const std::string& where, std::int64_t min, std::int64_t max) {
    const json& v = member(row, name, where);
    std::optional<std::int64_t> n;
    if (v.is_number_integer()) n = v.get<std::int64_t>();
    if (v.is_string()) n = read_integer(v.get<std::string>(), min, max);
    if (!n || *n < min || *n > max)
        refuse(where, std::string("\"") + name + "\" must be an integer from " + std::to_string(min) + " to " +
                          std::to_string(max));
    return *n;
}

std::string text(const json& row, const char* name, const std::string& where) {
    const json& v = member(row, name, where);
    if (!v.is_string()) refuse(where, std::string("\"") + name + "\" must be a text");
    return v.get<std::string>();
}

// Copies the row's members as texts, refusing members the game does not read (a typo would silently vanish).
ReplyRow reply_row(const json& row, const std::set<std::string>& allowed, const std::string& where) {
    // Called before a row's other checks, so those can rely on having an object.
    if (!row.is_object()) refuse(where, "must be an object");
    ReplyRow out = json::object();
    for (const auto& [k, v] : row.items()) {
        if (!allowed.count(k)) refuse(where, "has no member \"" + k + "\"");
        if (v.is_null()) continue;
        out[k] = as_text(v);
    }
    return out;
}

void check_language(const json& row, const std::string& where) {
    integer(row, "english", where, 0, 1);
}

void check_player(const json& row, const std::string& where) {
    if (!row.contains("player")) return;
    const json& p = row.at("player");
    auto ok = [](const json& id) { return id.is_string() && is_player_id(id.get<std::string>()); };
    // One ID as a text, or a list in which each entry is an ID; an empty list passes too.
    if (p.is_string() ? !is_player_id(p.get<std::string>()) : !(p.is_array() && std::all_of(p.begin(), p.end(), ok)))
        refuse(where, "\"player\" must be an ID or a list of IDs");
}

void check_picture(const std::string& path, const std::filesystem::path& folder, const std::string& where,
                   std::vector<std::string>& notes) {
    if (!is_picture_path(path)) refuse(where, "the picture path \"" + path + "\" is not a plain relative path");
    // The error code keeps a folder that cannot be read from throwing; it counts as a missing
    // picture, which is noted but does not refuse the seed.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(folder / (path + ".jpg"), ec))
        notes.push_back(where + ": no picture " + path + ".jpg in " + folder.string());
}

const json& list(const json& j, const char* name) {
    // A missing list reads as an empty one. It is static because the function returns a reference,
    // which must not point to a local value.
    static const json empty = json::array();
    if (!j.contains(name)) return empty;
    if (!j.at(name).is_array()) refuse(name, "must be a list");
    return j.at(name);
}

}  // namespace

// `part` counts the characters since the last slash. In "news/n1" it reaches 4, restarts and ends
// at 2, so the path passes; "/news", "news//n1" and "news/" each meet a slash or the end with it
// at 0. Dots are refused, so ".." cannot occur and the ".jpg" is left to the callers to add.
bool is_picture_path(std::string_view path) {
    if (path.empty() || path.size() > 200) return false;
    std::size_t part = 0;
    for (char c : path) {
        if (c == '/') {
            if (part == 0) return false;
            part = 0;
            continue;
        }
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!plain) return false;
        ++part;
    }
    return part > 0;
}

SeedResult parse_seed(const json& j, const std::filesystem::path& folder) {
    SeedResult result;
    try {
        if (!j.is_object()) refuse("seed", "must be a JSON object");
        // Filled locally and moved into the result after the last check, so a refusal leaves
        // result.seed empty. Notes gathered up to then remain.
        Seed seed;
        seed.folder = folder;
        // Cleared between the kinds of rows: a news row and a puzzle may both have id 7, two news
        // rows may not.
        std::set<std::int64_t> ids;

        for (std::size_t i = 0; i < list(j, "news").size(); ++i) {
            const json& r = list(j, "news")[i];
            const std::string where = "news " + std::to_string(i);
            SeedRow row;
            // `row.row` now holds texts, so the checks below read `r`, where the JSON types are
            // still visible. A new member must be added to this list, or rows that carry it are
            // refused.
            row.row = reply_row(r, {"id", "english", "player", "month", "day", "title", "text"}, where);
            row.id = integer(r, "id", where, 1, 1'000'000'000);
            if (!ids.insert(row.id).second) refuse(where, "repeats the news id " + std::to_string(row.id));
            check_language(r, where);
            check_player(r, where);
            integer(r, "month", where, 1, 12);
            integer(r, "day", where, 1, 31);
            text(r, "title", where);
            check_picture(text(r, "text", where), folder, where, result.notes);
            seed.news.push_back(std::move(row));
        }

        // Presents and the stock share one id sequence: the game keeps one running maximum for both.
        ids.clear();
        // Both lists end up in seed.presents, where only the date members still tell a stock
        // present from a plain one.
        for (const char* kind : {"presents", "present_stock"}) {
            const bool stock = std::string(kind) == "present_stock";
            for (std::size_t i = 0; i < list(j, kind).size(); ++i) {
                const json& r = list(j, kind)[i];
                const std::string where = std::string(kind) + " " + std::to_string(i);
                SeedRow row;
                row.row = reply_row(
                    r, {"id", "english", "text", "apple", "player", "card", "rate", "start_date", "end_date", "days"},
                    where);
                row.id = integer(r, "id", where, 1, 1'000'000'000);
                if (!ids.insert(row.id).second) refuse(where, "repeats the present id " + std::to_string(row.id));
                check_language(r, where);
                check_player(r, where);
                text(r, "text", where);
                integer(r, "apple", where, 0, 100'000);
                if (r.contains("card")) integer(r, "card", where, 0, 100'000);
                if (r.contains("rate")) integer(r, "rate", where, -100'000, 100'000);
                for (const char* d : {"start_date", "end_date"})
                    if (r.contains(d) && !is_date_time(text(r, d, where)))
                        refuse(where, std::string("\"") + d + "\" must read YYYY-MM-DD");
                if (r.contains("days")) integer(r, "days", where, 1, 100'000);
                const bool dated = r.contains("start_date") || r.contains("end_date") || r.contains("days");
                // Each list must hold its own kind: a row under "presents" with days = 30 is
                // refused, and so is a stock row with none of the three date members.
                if (stock != dated)
                    refuse(where, stock ? "a stock present needs start_date, end_date or days"
                                        : "a dated present belongs in present_stock");
                seed.presents.push_back(std::move(row));
            }
        }
        // The file may list rows in any order. Ids are unique by now, so the unstable sort still
        // gives one definite result: present 5 and stock 3 come out as 3, 5.
        std::sort(seed.presents.begin(), seed.presents.end(), [](auto& a, auto& b) { return a.id < b.id; });
        std::sort(seed.news.begin(), seed.news.end(), [](auto& a, auto& b) { return a.id < b.id; });

        for (std::size_t i = 0; i < list(j, "twitter").size(); ++i) {
            const json& r = list(j, "twitter")[i];
            const std::string where = "twitter " + std::to_string(i);
            SeedBanner banner;
            banner.row = reply_row(r, {"english", "url", "start_date", "end_date", "tag"}, where);
            check_language(r, where);
            check_picture(text(r, "url", where), folder, where, result.notes);
            banner.start_date = text(r, "start_date", where);
            banner.end_date = text(r, "end_date", where);
            text(r, "tag", where);
            // Both dates are required and must be bare dates; the time that a present's date may
            // carry is refused here.
            if (!is_date(banner.start_date) || !is_date(banner.end_date))
                refuse(where, "its dates must read YYYY-MM-DD");
            seed.twitter.push_back(std::move(banner));
        }

        ids.clear();
        for (std::size_t i = 0; i < list(j, "tumemasu").size(); ++i) {
            const json& r = list(j, "tumemasu")[i];
            const std::string where = "tumemasu " + std::to_string(i);
            SeedPuzzle puzzle;
            ReplyRow row =
                reply_row(r, {"id", "from", "hand", "field", "life", "mana", "soul", "juwel", "skill"}, where);
            puzzle.id = integer(r, "id", where, 1, 1'000'000'000);
            if (!ids.insert(puzzle.id).second) refuse(where, "repeats the puzzle id " + std::to_string(puzzle.id));
            if (r.contains("from")) {
                puzzle.from = text(r, "from", where);
                if (!is_date(puzzle.from)) refuse(where, "\"from\" must read YYYY-MM-DD");
                // The date stays in puzzle.from for the server's use and is taken out of the row
                // that goes to the game.
                row.erase("from");
            }
            // as_text makes the list [1,2] and the text "[1,2]" look alike, so the original member
            // must also prove to be an array.
            for (const char* l : {"hand", "field", "skill"})
                if (!is_integer_list(row.value(l, std::string()), 0, 64) || !member(r, l, where).is_array())
                    refuse(where, std::string("\"") + l + "\" must be a list of integers");
            if (member(r, "field", where).size() != 6) refuse(where, "\"field\" must hold six cells");
            integer(r, "life", where, 1, 99);
            integer(r, "mana", where, 0, 99);
            integer(r, "soul", where, 0, 3);
            integer(r, "juwel", where, 0, 4);
            puzzle.row = std::move(row);
            seed.puzzles.push_back(std::move(puzzle));
        }

        if (!j.contains("version")) refuse("seed", "needs the \"version\" row");
        const json& v = j.at("version");
        seed.version = reply_row(v,
                                 {"battle_match", "battle_wall", "api", "secret", "season", "android",
                                  "android_english", "ios", "ios_english"},
                                 "version");
        // As with the puzzle lists, the copied text is tested for its integers and the original
        // for being a real array.
        if (!member(v, "battle_match", "version").is_array() ||
            !is_integer_list(seed.version.value("battle_match", std::string()), 24))
            refuse("version", "\"battle_match\" must be 24 integers, one per hour");
        integer(v, "battle_wall", "version", 0, 1'000'000);
        seed.season = integer(v, "season", "version", 1, 1'000'000);
        for (const char* t : {"api", "secret"}) text(v, t, "version");
        // Any JSON number will do, fractions included: 1.2 goes out as the text "1.2".
        for (const char* n : {"android", "android_english", "ios", "ios_english"})
            if (!member(v, n, "version").is_number()) refuse("version", std::string("\"") + n + "\" must be a number");
        result.seed = std::move(seed);
    } catch (const Refusal& r) {
        // Refusals come from the checks above, json::exception from the library, for instance on a
        // conversion it cannot make. Other exceptions pass through to the caller.
        result.error = r.why;
    } catch (const json::exception& e) {
        result.error = e.what();
    }
    return result;
}

SeedResult load_seed(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return {std::nullopt, "cannot read the seed file " + file.string(), {}};
    // With exceptions switched off, broken JSON comes back as a discarded value, which has to be
    // tested before use.
    const json j = json::parse(in, nullptr, false);
    if (j.is_discarded()) return {std::nullopt, file.string() + " is not JSON", {}};
    SeedResult r = parse_seed(j, file.parent_path());
    if (!r.error.empty()) r.error = file.string() + ": " + r.error;
    return r;
}

}  // namespace standin
