/*
 * Chooses a room and works out a rated match's numbers from values passed in, keeping nothing
 * between calls. decide_match splits each room's name, drops the rooms that do not suit, scores
 * the rest through match_score and holds the lowest score against battle_wall. Text from a room
 * name passes number_of first and is cut to int by trunc_int, so a malformed name costs that room
 * its place and stops nothing else.
 */
#include "shell/online_match.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace shell::online {

namespace {

// int(x) as the rules write it: toward zero, and within int's range (a number from a room name or a
// reply can be anything).
int trunc_int(double x) {
    // Converting NaN or a double beyond int's range is undefined, so these cases are answered
    // before the cast; NaN counts as 0.
    if (std::isnan(x)) return 0;
    if (x >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (x <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(x);
}

// The smallest int has no positive counterpart, and trunc_int can return it, so it becomes the
// largest int here.
int abs_int(int v) {
    return v == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : std::abs(v);
}

// A decimal number as a room name writes it; nothing for anything else.
std::optional<double> number_of(const std::string& text) {
    if (text.empty() || text.size() > 32) return std::nullopt;
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it cannot use, so "1500x" is caught by comparing the
    // end; it also reads "inf" and "nan", which the finite test refuses.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

int match_code(double match_ver) {
    return trunc_int(match_ver * 1000);
}

std::string room_name(const std::string& connect_type, int version_code, const std::string& platform,
                      const std::string& rate_or_password, const std::string& player_id, std::int64_t now_ms) {
    // match_score and decide_match read these fields by index, so their order is fixed:
    // "rateO1055OdesktopO1500OabcO1700000000000" has the rating at 3, the maker at 4 and the time
    // at 5.
    return connect_type + "O" + std::to_string(version_code) + "O" + platform + "O" + rate_or_password + "O" +
           player_id + "O" + std::to_string(now_ms);
}

std::optional<std::array<std::string, 6>> split_room_name(const std::string& name) {
    std::array<std::string, 6> out;
    std::size_t field = 0, start = 0;
    // One step past the last character closes the final field, which no "O" follows.
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i < name.size() && name[i] != 'O') continue;
        // A seventh field is refused before it could be written past the array.
        if (field >= out.size()) return std::nullopt;
        out[field++] = name.substr(start, i - start);
        start = i + 1;
    }
    if (field != out.size()) return std::nullopt;
    return out;
}

double match_divisor(const nlohmann::json& hour_value) {
    double v = 0;
    if (hour_value.is_number()) v = hour_value.get<double>();
    if (!std::isfinite(v)) v = 0;
    return std::max(v + 5.0, 1.0);
}

std::optional<int> match_score(const std::array<std::string, 6>& f, const Searcher& s) {
    const auto made = number_of(f[5]);
    const auto rate = number_of(f[3]);
    if (!made || !rate) return std::nullopt;
    // The maker's clock may run ahead of this one; the absolute value makes the gap count the same
    // in either direction.
    const int age = abs_int(trunc_int((s.now_ms - *made) / 1000));
    const int wait = abs_int(trunc_int((s.now_ms - s.connect_time_ms) / 1000));
    const int difference = abs_int(trunc_int(s.own_rate - double(trunc_int(*rate))));
    // Waiting makes a distant rating acceptable. With a difference of 300, an age of 20 s, a wait
    // of 10 s and an hour value of 5, the bonus is 30 x 30 / 10 = 90 and the score 210, above a
    // wall of 200; at 30 s and 20 s the bonus is 150 and the score 150.
    const int bonus = trunc_int((double(age) + double(wait)) * 30 / match_divisor(s.hour_value));
    return trunc_int(double(difference) - double(bonus));
}

bool league_met(const nlohmann::json& league, const std::string& password, const std::string& opponent) {
    if (!league.is_array()) return false;
    for (const auto& entry : league) {
        // An entry is the password followed by opponents' IDs. The search goes on after a matching
        // entry without the opponent, so several entries for one password all count.
        if (!entry.is_array() || entry.empty() || entry[0] != password) continue;
        for (std::size_t i = 1; i < entry.size(); ++i)
            if (entry[i].is_string() && entry[i].get_ref<const std::string&>() == opponent) return true;
    }
    return false;
}

MatchChoice decide_match(const std::vector<std::string>& first_ids, const std::vector<platform::RealtimeRoom>& second,
                         const Searcher& s) {
    MatchChoice choice;
    // No rooms in the second result leaves the defaults: create a room, with a score of 1000.
    if (second.empty()) return choice;
    const bool friend_match = s.connect_type == "friend";
    std::optional<std::string> best;
    for (const auto& room : second) {
        if (std::find(first_ids.begin(), first_ids.end(), room.id) == first_ids.end()) continue;
        const auto fields = split_room_name(room.name);
        if (!fields) continue;
        const auto& f = *fields;
        const auto version = number_of(f[1]);
        if (!version || *version != double(s.version_code) || f[0] != s.connect_type) continue;
        if (friend_match) {
            if (f[3] != s.battle_password) continue;
            if (s.battle_password.starts_with("match") && league_met(s.league, s.battle_password, f[4])) continue;
            // Nothing ends the loop here, so among several suitable rooms the last one is taken.
            // The score of 0 stands for a full match and gets past the wall below.
            best = room.id;
            choice.best_score = 0;
        } else {
            if (f[4] == s.before_opponent) continue;
            const auto score = match_score(f, s);
            if (!score) continue;
            // On equal scores the earlier room stays, and a score of 1000 or more never replaces
            // the starting value.
            if (*score < choice.best_score) {
                choice.best_score = *score;
                best = room.id;
            }
        }
    }
    // With no suitable room the score is still 1000, so under the default wall of 200 a room is
    // created, just as when every score is above the wall. A new search is reached only with a
    // wall of 1000 or more.
    if (choice.best_score > s.battle_wall) {
        choice.decision = Decision::create_room;
    } else if (best) {
        choice.decision = Decision::join_room;
        choice.room = *best;
    } else {
        choice.decision = Decision::research;
    }
    return choice;
}

int rate_stake(double own_rate, double opponent_rate) {
    // Truncation leaves the stake at 16 until the ratings are 200 apart: 1500 against 1700 gives
    // 15, and 1700 against 1500 gives 17.
    const int stake = 16 + trunc_int((own_rate - opponent_rate) * 0.005);
    return stake < 12 ? 12 : stake > 20 ? 20 : stake;
}

SeatSeed seat_and_seed(double r) {
    // Written as a negation so that NaN, which fails every comparison, also becomes 0.
    if (!(r >= 0)) r = 0;
    // The largest double below 1 still gives seat 1 and seed 9999, while 1 itself would give 2 and
    // 10000. A draw of 0.75 gives seat 1 and seed 7500.
    if (r >= 1) r = std::nextafter(1.0, 0.0);
    return {trunc_int(r * 2), trunc_int(r * 10000)};
}

}  // namespace shell::online
