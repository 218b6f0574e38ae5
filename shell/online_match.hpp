#pragma once
// The matchmaking arithmetic of online play, apart from the service and the screens: the room name, the
// match score and the choice among the rooms two searches returned, the rated match's stake, and the
// seat and seed that one draw gives. Plain values in, plain values out.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/realtime_client.hpp"

namespace shell::online {

// The matchmaking version as rooms carry it: int(match_ver x 1000).
int match_code(double match_ver);

// The six fields joined by "O": match type, version code, platform, rating or room password, maker's
// ID, creation time in milliseconds. None of the game's IDs, platforms or passwords holds a capital O.
std::string room_name(const std::string& connect_type, int version_code, const std::string& platform,
                      const std::string& rate_or_password, const std::string& player_id, std::int64_t now_ms);
// The fields of a room's name; nothing when it does not have exactly six.
std::optional<std::array<std::string, 6>> split_room_name(const std::string& name);

// What the choice among rooms reads of this player.
struct Searcher {
    std::string connect_type;  // "rate", "free" or "friend"
    int version_code = 1055;
    std::string battle_password;  // room matches
    std::string before_opponent;  // rate and free skip rooms this player made
    nlohmann::json league = nlohmann::json::array();
    double own_rate = 1500;
    double now_ms = 0;
    double connect_time_ms = 0;
    // The entry of battle_match for the current local hour (from the login reply: outside input).
    nlohmann::json hour_value = 5;
    int battle_wall = 200;
};

// battle_match's hour value + 5, fraction and all (a table value of 2.5 divides by 7.5). A value that is
// no finite number counts as 0; the sum is never below 1, so a table entry of -5 (or less) cannot divide
// by zero or turn the waiting bonus into a penalty.
double match_divisor(const nlohmann::json& hour_value);
// The rate and free score of a room by its name's fields, or nothing when a field is no number.
std::optional<int> match_score(const std::array<std::string, 6>& fields, const Searcher& s);
// Whether the league entry of this password names that opponent (room matches under "match..." passwords).
bool league_met(const nlohmann::json& league, const std::string& password, const std::string& opponent);

enum class Decision { create_room, join_room, research };
struct MatchChoice {
    Decision decision = Decision::create_room;
    std::string room;  // join_room: the room to join
    int best_score = 1000;
};
// The second result of a search pair decides, among the rooms the first one also returned.
MatchChoice decide_match(const std::vector<std::string>& first_ids, const std::vector<platform::RealtimeRoom>& second,
                         const Searcher& s);

// The rating a rated match stakes at its start: 16 + int((own - opponent) x 0.005), within 12 to 20.
int rate_stake(double own_rate, double opponent_rate);

// The joiner's one draw r in [0, 1): seat int(r x 2), seed int(r x 10000). A draw outside [0, 1) is
// brought inside it first, so the seat is always 0 or 1 and the seed 0 to 9999.
struct SeatSeed {
    int player = 0;
    int seed = 0;
};
SeatSeed seat_and_seed(double r);

}  // namespace shell::online
