#pragma once
// The rows the operator authors: news, presents and the present stock, the share banner, the daily puzzles,
// and the version row (matchmaking table, realtime keys, season, newest versions). Read from one JSON file
// at start; its folder also holds the pictures that news rows and the banner name.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace standin {

// One reply row: an object whose members are all texts, as the game's reply reader expects.
using ReplyRow = nlohmann::json;

struct SeedRow {
    std::int64_t id = 0;
    ReplyRow row;
};

struct SeedPuzzle {
    std::int64_t id = 0;
    std::string from;  // "YYYY-MM-DD": the first day it is handed out; empty for always
    ReplyRow row;
};

struct SeedBanner {
    std::string start_date, end_date;  // "YYYY-MM-DD", empty for open
    ReplyRow row;
};

struct Seed {
    std::filesystem::path folder;   // pictures are served from here
    std::vector<SeedRow> news;      // ascending id
    std::vector<SeedRow> presents;  // the presents and the present stock, ascending id
    std::vector<SeedBanner> twitter;
    std::vector<SeedPuzzle> puzzles;
    ReplyRow version;
    std::int64_t season = 1;
};

struct SeedResult {
    std::optional<Seed> seed;
    std::string error;               // why the file was refused
    std::vector<std::string> notes;  // what the operator should know (a missing picture)
};

SeedResult load_seed(const std::filesystem::path& file);
SeedResult parse_seed(const nlohmann::json& j, const std::filesystem::path& folder);

// A picture path as rows name it (no ".jpg"): letters, digits, "_", "-" and "/" between non-empty parts.
bool is_picture_path(std::string_view path);

}  // namespace standin
