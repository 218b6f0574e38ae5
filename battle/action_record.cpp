/*
 * Checks action records and turns the log into JSON and back. Reading goes from log_from_json()
 * through entry_from_json() to field_from_json(), and the first bad number stops the whole read
 * with a reason. The readers test just the list form and the number range, since a mulligan list
 * is a Record too and has no fixed length. record_shape_ok() is a separate step for entries meant
 * as actions.
 */
#include "battle/action_record.hpp"

#include <cmath>
#include <limits>

namespace battle {

namespace {

// Returns false in every case, so a check can refuse and give its reason in one statement. A null
// why drops the text.
bool fail(std::string* why, const std::string& text) {
    if (why) *why = text;
    return false;
}

constexpr std::int32_t k_field_min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t k_field_max = std::numeric_limits<std::int32_t>::max();

// One record field. Every range is checked in the number's own type before it is converted: a real
// or an unsigned integer beyond int64 would otherwise convert to garbage (or wrap to -1, a seat).
bool field_from_json(const nlohmann::json& v, std::int32_t& out, std::string* why) {
    const std::string beyond = "entry holds a number beyond 32 bits";
    // Must come before the signed test, because is_number_integer() is true for unsigned values as
    // well. Read as int64, 18446744073709551615 would become -1 and pass the range check.
    if (v.is_number_unsigned()) {
        const std::uint64_t n = v.get<std::uint64_t>();
        if (n > std::uint64_t(k_field_max)) return fail(why, beyond);
        out = std::int32_t(n);
    } else if (v.is_number_integer()) {
        const std::int64_t n = v.get<std::int64_t>();
        if (n < k_field_min || n > k_field_max) return fail(why, beyond);
        out = std::int32_t(n);
    } else if (v.is_number_float()) {
        // JSON from some peers writes whole numbers as 3.0; anything else is not a record field.
        const double d = v.get<double>();
        if (std::isnan(d)) return fail(why, "entry holds a non-number");
        // Written as a negated "inside" test and placed before the cast, since converting a real
        // outside the target's range is undefined. Infinity is refused here too.
        if (!(d >= k_field_min && d <= k_field_max)) return fail(why, beyond);
        if (d != std::trunc(d)) return fail(why, "entry holds a fraction");
        out = std::int32_t(d);
    } else {
        return fail(why, "entry holds a non-number");
    }
    return true;
}

}  // namespace

// Checks length before content: once the switch has passed, r holds at least two fields and r[1]
// can be read. Numbers between the known kinds, such as 8 or 11, are refused as unknown.
bool record_shape_ok(const Record& r, std::string* why) {
    if (r.empty()) return fail(why, "empty record");
    const int kind = r[0];
    switch (kind) {
        case summon:
        case turn_end:
        case move:
        case attack:
        case force:
        case effect_target:
        case spell:
        case hand_choice:
        case awakening:
            if (r.size() != 5) return fail(why, "kind " + std::to_string(kind) + " needs 5 fields");
            break;
        case disconnect_loss:
        case surrender_end:
            if (r.size() != 2) return fail(why, "kind " + std::to_string(kind) + " needs 2 fields");
            break;
        default:
            return fail(why, "unknown kind " + std::to_string(kind));
    }
    // The turn end and the effect target do not read their seat field.
    if (kind == turn_end || kind == effect_target) return true;
    const int seat = r[1];
    if (seat == 0 || seat == 1) return true;
    if (kind == surrender_end && seat == -1) return true;
    return fail(why, "seat " + std::to_string(seat) + " in a record of kind " + std::to_string(kind));
}

// A missing entry becomes null and an empty list becomes [], so the two stay distinct on the way
// back.
nlohmann::json entry_to_json(const LogEntry& entry) {
    if (!entry) return nullptr;
    return nlohmann::json(*entry);
}

nlohmann::json log_to_json(const Log& log) {
    auto out = nlohmann::json::array();
    for (const auto& e : log) out.push_back(entry_to_json(e));
    return out;
}

// The result has two layers: an outer nullopt means the value was refused, while an outer value
// holding an empty LogEntry means a valid null placeholder. Callers must test the outer one first.
std::optional<LogEntry> entry_from_json(const nlohmann::json& value, std::string* why) {
    if (value.is_null()) return LogEntry{};
    if (!value.is_array()) {
        fail(why, "entry is not a list");
        return std::nullopt;
    }
    Record r;
    r.reserve(value.size());
    for (const auto& v : value) {
        std::int32_t field = 0;
        if (!field_from_json(v, field, why)) return std::nullopt;
        r.push_back(field);
    }
    return LogEntry{std::move(r)};
}

std::optional<Log> log_from_json(const nlohmann::json& value, std::string* why) {
    if (!value.is_array()) {
        fail(why, "log is not a list");
        return std::nullopt;
    }
    Log log;
    log.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // The reason is collected locally so that the entry's index can be put before it, as in
        // "entry 4: entry holds a fraction".
        std::string reason;
        auto e = entry_from_json(value[i], &reason);
        if (!e) {
            fail(why, "entry " + std::to_string(i) + ": " + reason);
            return std::nullopt;
        }
        log.push_back(std::move(*e));
    }
    return log;
}

}  // namespace battle
