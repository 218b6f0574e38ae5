/*
 * Turns the JSON fields of a stored battle into a ReplayRecord and writes such a record into the
 * static S_d and B_d state. The field readers build on value_of and hand back nullopt with the
 * field named in why, so a caller gets a whole record or none. The card table must be loaded
 * first, because its size bounds the deck lists on reading and sets their length in set_up_replay.
 * set_up_replay does no range checks of its own and relies on those made while reading.
 */
#include "tools/battle_tools/replay_record.hpp"

#include "app/S_d.hpp"
#include "battle/B_d.hpp"

#include <limits>

namespace battle_tools {

using app::S_d;
using battle::B_d;
using nlohmann::json;

namespace {

// The server keeps every field as text; a record written by hand may hold the values themselves.
std::optional<json> value_of(const json& fields, const std::string& key, bool structured, std::string* why) {
    if (!fields.contains(key)) {
        if (why) *why = key + ": missing";
        return std::nullopt;
    }
    // The const operator[] needs a key that exists, which the check above ensures.
    const json& v = fields[key];
    // Without structured, a player name "123" stays a text; with it, the text "42" is parsed to
    // the number 42, and a value that is already a number passes through.
    if (!v.is_string() || !structured) return v;
    json parsed = json::parse(v.get<std::string>(), nullptr, false);
    if (parsed.is_discarded()) {
        if (why) *why = key + ": not JSON";
        return std::nullopt;
    }
    return parsed;
}

std::optional<int> int_field(const json& fields, const std::string& key, int lo, int hi, std::string* why) {
    auto v = value_of(fields, key, true, why);
    if (!v) return std::nullopt;
    // Compared in 64 bits before narrowing, so 3000000000 is refused rather than cut to fit an
    // int. A value written 3.0 is a float to the parser and is refused too.
    if (!v->is_number_integer() || v->get<std::int64_t>() < lo || v->get<std::int64_t>() > hi) {
        if (why) *why = key + ": not an integer from " + std::to_string(lo) + " to " + std::to_string(hi);
        return std::nullopt;
    }
    return int(v->get<std::int64_t>());
}

std::optional<std::string> text_field(const json& fields, const std::string& key, std::string* why) {
    auto v = value_of(fields, key, false, why);
    if (!v) return std::nullopt;
    if (!v->is_string()) {
        if (why) *why = key + ": not a text";
        return std::nullopt;
    }
    return v->get<std::string>();
}

}  // namespace

std::optional<ReplayRecord> read_replay_record(const json& fields, std::string* why) {
    if (!fields.is_object()) {
        if (why) *why = "the record is not a JSON object";
        return std::nullopt;
    }
    ReplayRecord r;
    auto type = text_field(fields, "type", why);
    if (!type) return std::nullopt;
    if (*type != "rate" && *type != "free" && *type != "friend") {
        if (why) *why = "type: not rate, free or friend";
        return std::nullopt;
    }
    r.type = *type;
    auto name = text_field(fields, "name", why);
    if (!name) return std::nullopt;
    r.name = *name;
    auto log = value_of(fields, "phase", true, why);
    if (!log) return std::nullopt;
    std::string log_why;
    auto parsed = battle::log_from_json(*log, &log_why);
    if (!parsed) {
        if (why) *why = "phase: " + log_why;
        return std::nullopt;
    }
    if (parsed->size() < 2) {
        if (why) *why = "phase: fewer than the two mulligan lists";
        return std::nullopt;
    }
    r.log = std::move(*parsed);
    const int cards = int(S_d::card_data().size());
    auto win = int_field(fields, "win", 0, 2, why);
    auto seed = int_field(fields, "seed", 0, 9999, why);
    // Both fields are read before either is tested, so when both are bad why holds the message
    // about the seed.
    if (!win || !seed) return std::nullopt;
    r.win = *win;
    r.seed = *seed;
    auto finish = text_field(fields, "finish_type", why);
    if (!finish) return std::nullopt;
    r.finish_type = *finish;
    for (int s = 0; s < 2; ++s) {
        const std::string p = "p" + std::to_string(s) + "_";
        auto id = text_field(fields, p + "id", why);
        auto player = text_field(fields, p + "name", why);
        auto chara = int_field(fields, p + "chara", 0, 999, why);
        auto jewel = int_field(fields, p + "jewel", 0, 4, why);
        auto rate =
            int_field(fields, p + "rate", std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), why);
        if (!id || !player || !chara || !jewel || !rate) return std::nullopt;
        auto deck = value_of(fields, p + "deck", true, why);
        if (!deck) return std::nullopt;
        battle::IntList counts;
        // A list shorter than the card table is accepted; set_up_replay fills the missing counts
        // with zeros.
        bool ok = deck->is_array() && int(deck->size()) <= cards;
        // When the shape is wrong the loop runs over an empty array instead of the value. After
        // the first bad count ok stays false and nothing more is pushed.
        for (const auto& c : ok ? *deck : json::array()) {
            if (!c.is_number_integer() || c.get<std::int64_t>() < 0 || c.get<std::int64_t>() > 99) ok = false;
            if (ok) counts.push_back(int(c.get<std::int64_t>()));
        }
        if (!ok) {
            if (why) *why = p + "deck: not a list of card counts of this card table";
            return std::nullopt;
        }
        r.id[std::size_t(s)] = *id;
        r.player_name[std::size_t(s)] = *player;
        r.chara[std::size_t(s)] = *chara;
        r.jewel[std::size_t(s)] = *jewel;
        r.rate[std::size_t(s)] = *rate;
        r.deck[std::size_t(s)] = std::move(counts);
    }
    return r;
}

// Values stay texts, the form value_of parses later. A key given twice keeps its last value.
json fields_json(const std::vector<std::pair<std::string, std::string>>& fields) {
    json out = json::object();
    for (const auto& [k, v] : fields) out[k] = v;
    return out;
}

void set_up_replay(const ReplayRecord& r, const std::string& own_id) {
    S_d::set_replay(true);
    S_d::set_ai(false);
    S_d::set_tutorial(false);
    S_d::set_tumemasu(false);
    S_d::set_debug(false);
    // Only the first letter of the name decides: "r12" gives "rate", while "f12" or an empty name
    // gives "free". The record's type is not consulted.
    S_d::set_connect_type(!r.name.empty() && r.name[0] == 'r' ? "rate" : "free");
    B_d::reset();
    // An empty own_id means seat 0 even if the stored ID of seat 1 is empty as well.
    B_d::set_player(!own_id.empty() && r.id[1] == own_id ? 1 : 0);
    B_d::set_seed(r.seed);
    for (int s = 0; s < 2; ++s) {
        const auto i = std::size_t(s);
        // The padding is done on a copy, so the record stays as it was read.
        battle::IntList counts = r.deck[i];
        counts.resize(S_d::card_data().size(), 0);
        B_d::set_moto_deck(s, counts);
        B_d::set_character(s, r.chara[i]);
        B_d::set_gem(s, r.jewel[i]);
        B_d::set_moto_gem(s, r.jewel[i]);
        B_d::set_name(s, r.player_name[i]);
        B_d::set_rate(s, r.rate[i]);
        B_d::set_player_id(s, r.id[i]);
    }
    // The whole log is in place before the scene starts, where a live battle appends its records
    // as they are played.
    B_d::mut_phase() = r.log;
    B_d::set_replay_win(r.win);
    B_d::set_no_draw(true);
}

}  // namespace battle_tools
