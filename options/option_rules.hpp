#pragma once
// The options screen's rules apart from its display: the glossary search, the ranking's competition
// ranks, the replay id tests and request type, the name cut, the replay button's label and the reading of
// the few saved and replied values the screen shows.
#include "app/tables.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace options {

// ---------------------------------------------------------------- glossary
// The scrolling text for a search over the glossary rows in their order. A row matches when its reading
// (column 1) holds the search text, compared exactly, or the search is empty. The Japanese build lists
// rows whose term does not begin with "e" as "【term】", a break, the explanation and two breaks; the
// English build lists the rows whose term begins with "e" as "[term]" (without the "e"), a break, the
// explanation with its first "@" made a comma and its first "_" a break, and one break. The line end
// the table reader leaves on the last column is not part of the explanation.
std::string glossary_text(const app::Table& rows, std::string_view search, bool english);

// ---------------------------------------------------------------- ranking
// Competition ranks of rates in the server's order: the first row is 1; a row whose rate equals the
// row before's shares its rank, any other takes its position (900, 800, 800, 700 give 1, 2, 2, 4).
std::vector<int> competition_ranks(const std::vector<std::int64_t>& rates);
// A rate as the reply gives it: a number, or a text of digits ("0" stays a text in the reply reader).
// Nullopt for anything else.
std::optional<std::int64_t> rate_value(const nlohmann::json& value);

// ---------------------------------------------------------------- replays
// The watch button is usable: exactly 5 characters, or 17 or more, beginning with "r", "f" or "k".
bool watch_enabled(std::string_view id);
// The watch tap's own test: exactly 5 characters, or 11 or more, beginning with "r", "f" or "k".
bool watch_valid(std::string_view id);
// The request's type field: "rate_battle", "free_battle" or "friend_battle" (any other letter).
std::string replay_type(std::string_view id);
// The characters the id field takes.
inline constexpr std::string_view k_replay_id_characters =
    "0123456789_QWERTYUIOPASDFGHJKLZXCVBNMqwertyuiopasdfghjklzxcvbnm";
inline constexpr int k_replay_id_limit = 17;

// One saved replay entry [kind, id, result word, opponent, date], read leniently: a field of another
// type reads as empty text.
struct ReplayEntry {
    std::string kind;
    std::string id;
    std::string result;
    std::string opponent;
    std::string date;
    // The battle's record never reached the server (a failed upload): there is nothing to fetch.
    bool local = false;
};
ReplayEntry read_replay_entry(const nlohmann::json& entry);
// "<match word> <date>\nvs <opponent>\nID:<id>", the match word of the build.
std::string replay_label(const ReplayEntry& entry, bool english);
// The result picture of a result word: "replay_win", "replay_lose" or "replay_draw".
std::string replay_picture(std::string_view result);

// ---------------------------------------------------------------- name
inline constexpr int k_name_limit = 8;
// The name to save: a text of 8 characters keeps its first 7.
std::string cut_name(std::string_view text);

// ---------------------------------------------------------------- saved values
// Leniently read save values: a missing or mistyped key gives the fallback.
std::int64_t saved_int(std::string_view key, std::int64_t fallback = 0);
std::string saved_text(std::string_view key);
bool saved_bool(std::string_view key, bool fallback);
nlohmann::json saved_list(std::string_view key);
// A number, or a text of one, as a 32-bit integer; nullopt otherwise.
std::optional<int> int_of(const nlohmann::json& value);
// A text as it stands, a number written in its shortest form.
std::string text_of(const nlohmann::json& value);

}  // namespace options
