/*
 * Takes a login reply from raw variables to updated save data and the next screen to show.
 * check_reply decodes and validates into a Checked without writing, and only if it gives no reason
 * for refusal does handle_login_reply start saving. The steps then run in a fixed order, since
 * later ones read what earlier ones saved: the first save or a restore comes before the lists, and
 * the day comparison before the new day is stored. A reply that marks the client unusable or lacks
 * the player ends before any of this.
 */
#include "shell/login_reply.hpp"

#include "app/S_d.hpp"
#include "app/account_token.hpp"
#include "shell/login_lists.hpp"
#include "shell/reply_values.hpp"
#include "shell/save_setup.hpp"

namespace shell {

using nlohmann::json;

namespace {

constexpr std::size_t k_match_hours = 24;
constexpr std::int32_t k_season_rate = 1500;

// Members that stay texts however they read: IDs, names, free texts, the realtime keys.
const std::vector<std::string_view> k_text_members = {"player", "text",       "title",    "url", "tag",   "month",
                                                      "day",    "start_date", "end_date", "api", "secret"};

// The decoded reply as the handler needs it. The other members may be relied on only while why is
// empty.
struct Checked {
    json player_row = json::object();
    bool has_player = false;
    std::int64_t today = 0;
    std::int64_t reward_time = 0;
    json version_row = json::object();
    LoginListRows lists;
    std::string why;
};

// Writes why only on an error and does not clear it on success. Callers test it before decoding
// the next variable, so that the first reason is the one reported.
json rows_of(const app::ReplyVariables& reply, const char* name, std::string& why) {
    if (!reply.count(name)) return json::array();  // a list the server left out brings no rows
    app::ReplyTable t = app::network_data(reply, name, k_text_members);
    if (!t.ok()) why = std::string(name) + ": " + t.error;
    return t.rows;
}

// Needed only when god is 1: the restore dereferences each of these ten members without another
// test.
std::string check_restore(const json& row) {
    for (const char* list : {"card", "win_cpu", "battle_rate", "battle_free", "battle_friend", "archive"})
        if (!row.contains(list) || !int_list_value(row[list])) return std::string("restore: ") + list + " is no list";
    for (const char* n : {"present_id", "apple", "money", "rate"})
        if (!row.contains(n) || !int_value(row[n])) return std::string("restore: ") + n + " is no number";
    return {};
}

Checked check_reply(const app::ReplyVariables& reply, const LoginContext& c) {
    Checked k;
    // The player row (a known player needs one).
    const json player = rows_of(reply, "player", k.why);
    if (!k.why.empty()) return k;
    // A first login skips this block and keeps player_row as an empty object, though a malformed
    // player variable has already been refused above.
    if (!c.first_come) {
        if (player.empty() || !player[0].is_object()) {
            k.why = "the reply has no player row";
            return k;
        }
        k.player_row = player[0];
        for (const char* flag : {"ban", "trans", "god"})
            if (is_set(k.player_row, flag) && !int_value(k.player_row[flag])) {
                k.why = std::string("the player's ") + flag + " is no number";
                return k;
            }
        // A missing god reads as 0, and then the restore members need not be there.
        if (int_value(k.player_row.value("god", json(0))).value_or(0) == 1) {
            k.why = check_restore(k.player_row);
            if (!k.why.empty()) return k;
        }
    }
    // The server's time.
    auto times = reply.find("times");
    if (times == reply.end()) {
        k.why = "the reply has no times";
        return k;
    }
    // The same text is read twice, as a day number for daily matters and as a finer time for the
    // reward. Both readings must succeed.
    auto today = app::S_d::time_make_t(times->second);
    auto reward = app::S_d::time_make_for_reward(times->second);
    if (!today || !reward) {
        // Cuts the quoted text to 40 characters so that a long bad value cannot flood the message.
        k.why = "the reply's times is no date: " + times->second.substr(0, 40);
        return k;
    }
    k.today = *today;
    k.reward_time = *reward;
    // The version row.
    const json version = rows_of(reply, "version", k.why);
    if (!k.why.empty()) return k;
    if (version.empty() || !version[0].is_object()) {
        k.why = "the reply has no version row";
        return k;
    }
    k.version_row = version[0];
    const json& v = k.version_row;
    // One value for each hour of the day; any other length is refused.
    if (!v.contains("battle_match") || !v["battle_match"].is_array() || v["battle_match"].size() != k_match_hours) {
        k.why = "the version row's battle_match is not 24 values";
        return k;
    }
    for (const json& e : v["battle_match"])
        if (!number_value(e)) {
            k.why = "the version row's battle_match holds a value that is no number";
            return k;
        }
    if (!v.contains("battle_wall") || !number_value(v["battle_wall"])) {
        k.why = "the version row's battle_wall is no number";
        return k;
    }
    if (is_set(v, "season") && !int_value(v["season"])) {
        k.why = "the version row's season is no number";
        return k;
    }
    // The lists.
    k.lists.present = rows_of(reply, "present", k.why);
    // Each list is decoded only while no reason has been found, so an earlier error is not
    // overwritten by a later one.
    if (k.why.empty()) k.lists.news = rows_of(reply, "news", k.why);
    if (k.why.empty()) k.lists.twitter = rows_of(reply, "twitter", k.why);
    if (k.why.empty()) k.lists.tumemasu = rows_of(reply, "tumemasu", k.why);
    if (k.why.empty()) k.why = check_login_lists(k.lists, c.card_count);
    return k;
}

// The server knows the account: `player` is there and not empty (a malformed one counts as there, and
// the check then refuses it).
bool has_player(const app::ReplyVariables& reply) {
    // A missing variable, the text no_result and a well-formed but empty table all mean that the
    // account is unknown.
    auto it = reply.find("player");
    if (it == reply.end() || it->second == "no_result") return false;
    const app::ReplyTable t = app::network_data(it->second);
    return !t.ok() || !t.rows.empty();
}

std::int32_t flag(const json& row, const char* name) {
    return row.contains(name) ? int_value(row[name]).value_or(0) : 0;
}

// Dereferences each number untested, so it may be given only a list whose entries check_reply has
// tested.
json number_list(const json& list) {
    json out = json::array();
    for (const json& e : list) out.push_back(*number_value(e));
    return out;
}

}  // namespace

std::string newest_version_key(bool english, const std::string& plathome) {
    const bool ios = plathome == "ios";
    if (english) return ios ? "ios_english" : "android_english";
    return ios ? "ios" : "android";
}

LoginResult handle_login_reply(const app::ReplyVariables& reply, const LoginContext& c) {
    using app::S_d;
    LoginResult result;
    // 1.
    if (auto can_not = reply.find("can_not"); can_not != reply.end() && can_not->second == "yes") {
        result.next = LoginNext::unusable;
        return result;
    }
    // 2.
    if (!has_player(reply)) {
        // Nothing has been saved at this point. An unknown account at a first login means trying
        // again, while an existing save carries on with what it has.
        result.next = c.first_come ? LoginNext::retry : LoginNext::start_2;
        return result;
    }
    // From here on every refusal comes before the first write; once saving starts, the result is
    // no longer failed.
    const Checked k = check_reply(reply, c);
    if (!k.why.empty()) {
        result.next = LoginNext::failed;
        result.why = k.why;
        return result;
    }

    // 3. The account's device token comes with a registration, and once with the first login of a save
    // from before tokens; a reply without one leaves the saved one.
    const auto token = reply.find(app::k_token_field);
    // A token in the wrong form is treated like a missing one, so it cannot replace the saved
    // token.
    const std::string new_token =
        token != reply.end() && app::is_account_token(token->second) ? token->second : std::string();
    if (c.first_come) {
        write_first_save(c.now_id, c.typed_name, c.english, new_token);
    } else {
        if (!new_token.empty()) S_d::save_data({{app::k_token_field, new_token}});
        apply_missing_defaults(c.version, 1.001);
        const json& row = k.player_row;
        // Either flag set to 1 bans, and a reply with neither lifts an earlier ban, since the
        // value is written at each later login.
        S_d::save_data({{"ban", flag(row, "ban") == 1 || flag(row, "trans") == 1}});
        // The restore precedes step 7, which reads present_id and archive back from the save, and
        // step 8, which may still replace the restored rate.
        if (flag(row, "god") == 1) {
            app::SavePairs restore;
            for (const char* list : {"card", "win_cpu", "battle_rate", "battle_free", "battle_friend", "archive"})
                restore.emplace_back(list, *int_list_value(row[list]));
            for (const char* n : {"present_id", "apple", "money", "rate"}) restore.emplace_back(n, *int_value(row[n]));
            S_d::save_data(restore);
        }
    }
    // 4.
    auto now_ver = S_d::load_data("now_ver");
    // A saved version that is missing or unreadable also counts as changed. Resetting
    // update_cancel lets step 9 offer an update again after a version change.
    if (!now_ver || number_value(*now_ver) != c.version)
        S_d::save_data({{"league", json::array()}, {"now_ver", c.version}, {"update_cancel", false}});
    // 5.
    if (k.reward_time > saved_number("reward_second", 0))
        S_d::save_data({{"reward_check", true}, {"reward_second", k.reward_time}});
    // Follows the server's time at every login, whereas reward_second above moves only forward.
    S_d::save_data({{"server_second", k.reward_time}});
    // 6.
    const bool first_of_day = k.today - std::int64_t(saved_number("time", 0)) >= 1;
    if (first_of_day) S_d::save_data({{"friend_id", json::array()}, {"first_win", true}});
    S_d::save_data({{"time", k.today}});
    // 7.
    LoginListContext lists;
    lists.english = c.english;
    // A first login uses the ID just registered; otherwise it is the saved one. Rows addressed to
    // a player are matched against it.
    lists.player_id = c.first_come ? c.now_id : saved_text("id");
    lists.new_player = c.first_come;
    lists.first_of_day = first_of_day;
    lists.today = k.today;
    result.add_card = apply_login_lists(k.lists, lists);
    // 8.
    const json& v = k.version_row;
    S_d::save_data(
        {{"battle_match", number_list(v["battle_match"])}, {"battle_wall", *number_value(v["battle_wall"])}});
    // These two go to setters and not through save_data. A reply without them sets them to empty
    // texts, replacing earlier values.
    S_d::set_realtime_api(v.contains("api") ? text_value(v["api"]).value_or("") : "");
    S_d::set_realtime_secret(v.contains("secret") ? text_value(v["secret"]).value_or("") : "");
    if (is_set(v, "season")) {
        const std::int32_t season = *int_value(v["season"]);
        // Only a higher season resets the rating to 1500, so logging in again during the same
        // season keeps it. Coming after the lists, the reset also overrides a rate row applied
        // there.
        if (season > saved_int("season", 0)) S_d::save_data({{"season", season}, {"rate", k_season_rate}});
    }
    // 9.
    result.next = LoginNext::start_2;
    // An update once declined stays declined until step 4 clears the mark. A newest version equal
    // to the running one offers nothing: 1.2 against 1.1 does, 1.1 against 1.1 does not.
    if (!saved_bool("update_cancel", false)) {
        const std::string key = newest_version_key(c.english, c.plathome);
        if (v.contains(key))
            if (auto newest = number_value(v[key]); newest && *newest > c.version) result.next = LoginNext::update;
    }
    return result;
}

}  // namespace shell
