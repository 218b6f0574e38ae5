/*
 * Turns one stored battle from JSON into a ReplayRecord and then loads such a record into the
 * battle's shared state. Reading goes through a Reader that checks each member's type and range
 * and keeps the first problem, then through the log, whose entries are checked one by one. Nothing
 * shared is touched while reading, so a refused row leaves the battle as it was. set_up_replay
 * does no checks of its own and relies on a record that read_replay_record returned.
 */
#include "battle/replay_record.hpp"

#include "app/S_d.hpp"
#include "app/sfmt.hpp"
#include "platform/utf8.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace battle {

using app::S_d;
using nlohmann::json;

namespace {

// Takes an integer, a whole float or a text that is a number to its last character: 3.0 gives 3
// and "12" gives 12, while 3.5, "12a" and an empty text give nothing.
std::optional<std::int64_t> integer(const json& v) {
    if (v.is_number_integer()) return v.get<std::int64_t>();
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // The bound keeps the value well within what a double holds exactly and what the 64-bit
        // cast can take.
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 1e15) return std::int64_t(d);
        return std::nullopt;
    }
    if (v.is_string()) {
        // The reply reader leaves "0" a text.
        const std::string& s = v.get_ref<const std::string&>();
        std::int64_t n = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
        if (!s.empty() && ec == std::errc() && end == s.data() + s.size()) return n;
    }
    return std::nullopt;
}

std::optional<json> list(const json& v) {
    if (v.is_array()) return v;
    if (v.is_string()) {
        // Parsing with exceptions off turns a malformed text into a discarded value, which is no
        // array and so falls through to the empty result.
        json parsed = json::parse(v.get_ref<const std::string&>(), nullptr, false);
        if (parsed.is_array()) return parsed;
    }
    return std::nullopt;
}

// Holds the row by reference, so the row must outlive the reader.
struct Reader {
    const json& row;
    std::string problem;

    bool fail(const std::string& what) {
        // Keeps the first problem, so a later failure can't hide the cause.
        if (problem.empty()) problem = what;
        return false;
    }
    const json* member(const char* key) {
        // A null member counts as missing. contains is asked first because a const json object
        // must not be indexed with a key it lacks.
        if (!row.contains(key) || row[key].is_null()) {
            fail(std::string("no ") + key);
            return nullptr;
        }
        return &row[key];
    }
    bool number(const char* key, std::int64_t low, std::int64_t high, int& out) {
        const json* v = member(key);
        if (!v) return false;
        const auto n = integer(*v);
        // The range is tested on the 64-bit value, before the cast to int could cut it.
        if (!n || *n < low || *n > high)
            return fail(std::string(key) + " is not a number from " + std::to_string(low) + " to " +
                        std::to_string(high));
        out = int(*n);
        return true;
    }
    bool text(const char* key, std::size_t limit, std::string& out) {
        const json* v = member(key);
        if (!v) return false;
        if (v->is_string())
            out = v->get<std::string>();
        else if (const auto n = integer(*v))
            out = std::to_string(*n);  // a reader that made a number of it; the record's own texts never are
        else
            return fail(std::string(key) + " is not a text");
        // Counts characters, not bytes, so a 16-character name in a multi-byte script still fits a
        // limit of 16.
        const std::size_t length = platform::count_code_points(out);
        if (length == 0 || length > limit)
            return fail(std::string(key) + " is empty or longer than " + std::to_string(limit) + " characters");
        return true;
    }
    bool deck(const char* key, std::size_t card_count, IntList& out) {
        const json* v = member(key);
        if (!v) return false;
        const auto l = list(*v);
        if (!l || l->size() > card_count) return fail(std::string(key) + " is not a list of card counts");
        // The position is the card number and the value its copies; starting from zeros fills up a
        // shorter list. Twelve cards at 2 and one at 1 make the required 25.
        out.assign(card_count, 0);
        int total = 0;
        for (std::size_t i = 0; i < l->size(); ++i) {
            const auto n = integer((*l)[i]);
            if (!n || *n < 0 || *n > 2) return fail(std::string(key) + " holds a count that is not 0, 1 or 2");
            out[i] = int(*n);
            total += int(*n);
        }
        if (total != 25) return fail(std::string(key) + " holds " + std::to_string(total) + " cards, not 25");
        return true;
    }
};

}  // namespace

std::optional<ReplayRecord> read_replay_record(const json& row, std::size_t card_count, std::string* why) {
    const auto refuse = [&](const std::string& what) -> std::optional<ReplayRecord> {
        if (why) *why = what;
        return std::nullopt;
    };
    if (!row.is_object()) return refuse("the row is not an object");
    Reader r{row, {}};
    ReplayRecord out;
    constexpr std::int64_t k_low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t k_high = std::numeric_limits<std::int32_t>::max();
    // The && chain stops at the first failure, so later members are not read.
    bool ok = r.number("seed", 0, k_replay_seeds - 1, out.seed) && r.number("win", 0, 2, out.win) &&
              r.text("name", 5 + 12, out.name);
    // text() has already refused an empty name, so front() has a character to read.
    if (ok && out.name.front() != 'r' && out.name.front() != 'f' && out.name.front() != 'k')
        ok = r.fail("name is no replay id");
    for (int seat = 0; ok && seat < 2; ++seat) {
        // Gives keys such as "p0_deck" and "p1_rate".
        const std::string p = "p" + std::to_string(seat) + "_";
        const auto s = std::size_t(seat);
        ok = r.deck((p + "deck").c_str(), card_count, out.decks[s]) &&
             r.number((p + "chara").c_str(), 0, k_replay_avatars - 1, out.chara[s]) &&
             r.number((p + "jewel").c_str(), 0, 4, out.jewel[s]) &&
             r.text((p + "name").c_str(), k_replay_name_limit, out.names[s]) &&
             r.text((p + "id").c_str(), 32, out.ids[s]) && r.number((p + "rate").c_str(), k_low, k_high, out.rates[s]);
    }
    if (!ok) return refuse(r.problem);

    const json* phase = r.member("phase");
    const auto log_json = phase ? list(*phase) : std::nullopt;
    if (!log_json) return refuse("phase is not a list");
    std::string log_why;
    auto log = log_from_json(*log_json, &log_why);
    if (!log) return refuse("phase: " + log_why);
    if (log->size() < 2 || !(*log)[0] || !(*log)[1]) return refuse("phase lacks the two mulligan lists");
    // Starts at 2 because the first two entries are the mulligan lists, which are not tested as
    // action records.
    for (std::size_t i = 2; i < log->size(); ++i) {
        std::string shape;
        if (!(*log)[i]) return refuse("phase entry " + std::to_string(i) + " is empty");
        if (!record_shape_ok(*(*log)[i], &shape)) return refuse("phase entry " + std::to_string(i) + ": " + shape);
    }
    out.phase = std::move(*log);
    return out;
}

void set_up_replay(const ReplayRecord& r, const std::string& own_id) {
    S_d::set_debug(false);
    S_d::set_ai(false);
    S_d::set_marigan(true);
    B_d::set_no_draw(true);
    B_d::set_seed(r.seed);
    // A new generator started from the stored seed gives the same sequence at each viewing,
    // whatever was drawn before.
    S_d::set_random(std::make_shared<app::Sfmt>(r.seed));
    B_d::set_player(r.ids[1] == own_id ? 1 : 0);
    B_d::set_moto_deck(r.decks);
    B_d::set_character(r.chara);
    B_d::set_gem(r.jewel);
    B_d::set_name(r.names);
    B_d::set_rate(r.rates);
    B_d::set_phase(r.phase);
    B_d::set_replay_win(r.win);
    // Of the three letters the reader accepts, only 'r' means a rated match; 'f' and 'k' both
    // become "free".
    S_d::set_connect_type(r.name.front() == 'r' ? "rate" : "free");
}

}  // namespace battle
