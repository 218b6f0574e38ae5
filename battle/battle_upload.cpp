/*
 * Turns the finished battle into form fields and posts them. ran_log() picks the entries that took
 * part, battle_fields() writes a given log with the state of both seats, and ranking_fields()
 * packs ids and ratings into one scrambled field. post() sends either set and reports through its
 * callback. Problems are written to the trace and nothing is retried.
 */
#include "battle/battle_upload.hpp"

#include "app/S_d.hpp"
#include "app/account_token.hpp"
#include "app/upload.hpp"
#include "battle/B_d.hpp"

#include <algorithm>

namespace battle::upload {

using app::S_d;
using nlohmann::json;

namespace {

// Tests for a null placeholder first, and asks for the seat field as well, which
// is_ending_record() does not check.
bool ending(const LogEntry& entry) {
    return entry && entry->size() >= 2 && is_ending_record(*entry);
}

std::string seat_key(int seat, const char* name) {
    return "p" + std::to_string(seat) + "_" + name;
}

}  // namespace

// With 7 entries, now_phase 5 and an ending record last, the result is entries 0 and 1, then 2 to
// 4, then 6; entry 5 never ran and is dropped.
Log ran_log() {
    const Log& log = B_d::phase();
    Log out;
    // These two places are filled in every case, so action records start at index 2 even when a
    // mulligan list is missing.
    for (std::size_t seat = 0; seat < 2; ++seat)
        out.push_back(seat < log.size() && log[seat] ? log[seat] : LogEntry(Record{}));
    // A negative phase counts as 0 before the cast, and the log's size caps the result, so the
    // loop stays inside the log.
    const std::size_t ran = std::min(log.size(), std::size_t(std::max(0, B_d::now_phase())));
    for (std::size_t i = 2; i < ran; ++i) out.push_back(log[i]);
    // The engine writes the surrender's record at the end of the log right before the battle ends;
    // records that came in after the battle stopped lie before it and never ran.
    if (!log.empty() && log.size() > ran && ending(log.back())) out.push_back(log.back());
    return out;
}

// The log is written as given, so the caller chooses what is kept; ran_log() gives the entries
// that ran.
platform::FormFields battle_fields(const results::Settlement& s, const Log& log, int winner) {
    // A room is named just for a friend battle that has one; otherwise the field says "none".
    const std::string room =
        S_d::connect_type() == "friend" && !S_d::friend_room().empty() ? S_d::friend_room() : std::string("none");
    platform::FormFields f = {
        {"type", S_d::connect_type()},
        {"name", s.replay_id},
        {"phase", log_to_json(log).dump()},
        {"win", std::to_string(winner)},
        {"seed", std::to_string(B_d::seed())},
        {"finish_type", B_d::finish_type()},
        {"room", room},
    };
    for (int seat = 0; seat < 2; ++seat) {
        f.emplace_back(seat_key(seat, "id"), B_d::player_id(seat));
        f.emplace_back(seat_key(seat, "chara"), std::to_string(B_d::character(seat)));
        f.emplace_back(seat_key(seat, "deck"), json(B_d::moto_deck(seat)).dump());
        f.emplace_back(seat_key(seat, "jewel"), std::to_string(B_d::moto_gem(seat)));
        f.emplace_back(seat_key(seat, "name"), B_d::name(seat));
        f.emplace_back(seat_key(seat, "rate"), std::to_string(s.rate_after[seat]));
        f.emplace_back(seat_key(seat, "time"), std::to_string(B_d::time_use(seat)));
        f.emplace_back(seat_key(seat, "device"), B_d::device(seat));
    }
    f.emplace_back("network_catch", json(B_d::network_catch()).dump());
    return f;
}

std::optional<platform::FormFields> ranking_fields(const results::Settlement& s, platform::RandomSource& random,
                                                   std::optional<int> only_seat) {
    const auto season = S_d::load_data("season");
    const int first = only_seat.value_or(0), second = only_seat.value_or(1);
    // Id and rating of each place, then the season, parted by spaces: "A 1500 B 1480 3". A season
    // that is missing or not an integer is sent as 1.
    const std::string all = B_d::player_id(first) + " " + std::to_string(s.rate_after[first]) + " " +
                            B_d::player_id(second) + " " + std::to_string(s.rate_after[second]) + " " +
                            (season && season->is_number_integer() ? season->dump() : std::string("1"));
    std::string why;
    auto scrambled = app::scrambled_field(all, random, &why);
    // Without the scrambled field there is nothing to send, so the caller must be ready for
    // nullopt.
    if (!scrambled) {
        S_d::add_trace("set_ranking.php not posted: " + why);
        return std::nullopt;
    }
    return platform::FormFields{{"name_1", B_d::name(first)}, {"name_2", B_d::name(second)}, {"all", *scrambled}};
}

void post(const std::string& path, platform::FormFields fields, std::function<void(bool ok)> done) {
    // Captures path and done by reference, so it may be used only before done is moved into the
    // reply callback below.
    auto fail = [&](const std::string& why) {
        S_d::add_trace(path + " not posted: " + why);
        if (done) done(false);
    };
    if (S_d::domain().empty()) return fail("no game server address");
    platform::HttpClient* http = app::UploadService::client();
    if (!http) return fail("no HTTP service");
    // The token goes with the post only, never into the record the battle keeps.
    app::add_token(fields);
    // The callback may run after this function has returned, so it owns its copy of path and takes
    // over done. An empty done is allowed.
    http->post_form(path, std::move(fields), [path, done = std::move(done)](platform::HttpReply reply) {
        if (!reply.ok)
            S_d::add_trace(
                path + " failed: " + (reply.error.empty() ? "status " + std::to_string(reply.status) : reply.error));
        if (done) done(reply.ok);
    });
}

}  // namespace battle::upload
