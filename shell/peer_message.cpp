/*
 * Decides whether a peer's message may be used. check_peer_message goes from the outside in:
 * object, type, room, sender and battle seed first, then the fields the type carries, and the
 * first failure ends the check with its reason. The helpers return false and put that reason in
 * `why`. int_of and phase_of read values without reporting errors, so they belong after a passed
 * check. Whether the current state accepts the type is not tested here; message_accepted answers
 * that.
 */
#include "shell/peer_message.hpp"

#include <algorithm>
#include <cmath>

#include "app/codecs.hpp"
#include "collection/deck_rules.hpp"
#include "platform/realtime_wire.hpp"
#include "platform/utf8.hpp"
#include "shell/online_states.hpp"

namespace shell::online {

namespace {

PeerCheck refuse(const std::string& type, const std::string& why) {
    return {false, type, why};
}

// A whole number within [lo, hi]; a real with no fraction counts (some writers put 3.0).
bool whole(const nlohmann::json& v, long long lo, long long hi, long long& out) {
    if (v.is_number_integer()) {
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            // Compared as unsigned before the cast, because a value above the signed range would
            // not survive it. This needs a `hi` that is not negative.
            if (u > std::uint64_t(hi)) return false;
            out = static_cast<long long>(u);
        } else {
            out = v.get<std::int64_t>();
        }
    } else if (v.is_number_float()) {
        const double d = v.get<double>();
        // The range is tested on the double, since casting one too large for long long is
        // undefined. 3.0 passes as 3, while 3.5 is refused.
        if (!std::isfinite(d) || d != std::trunc(d) || d < double(lo) || d > double(hi)) return false;
        out = static_cast<long long>(d);
    } else {
        return false;
    }
    return out >= lo && out <= hi;
}

// A missing field and a bad value both fail, each with its own reason; an optional field has to be
// tested for presence by the caller first.
bool int_field(const nlohmann::json& m, const char* name, long long lo, long long hi, std::string& why) {
    long long v = 0;
    auto it = m.find(name);
    if (it == m.end()) {
        why = std::string("no ") + name;
        return false;
    }
    if (!whole(*it, lo, hi, v)) {
        why = std::string(name) + " " + it->dump() + " outside " + std::to_string(lo) + " to " + std::to_string(hi);
        return false;
    }
    return true;
}

bool text_field(const nlohmann::json& m, const char* name, std::size_t min_chars, std::size_t max_chars,
                std::string& why) {
    auto it = m.find(name);
    if (it == m.end() || !it->is_string()) {
        why = std::string(name) + " is no text";
        return false;
    }
    const auto& t = it->get_ref<const std::string&>();
    const long n = platform::realtime::utf8_length(t);
    // The limits count characters, not bytes. A negative length is refused before the cast to an
    // unsigned type.
    if (n < 0 || std::size_t(n) < min_chars || std::size_t(n) > max_chars) {
        why = std::string(name) + " of " + std::to_string(n) + " characters";
        return false;
    }
    // Line breaks and tabs fall under this too, so an accepted text stays on one line.
    for (const auto& c : platform::decode_utf8(t))
        if (c.code < 0x20 || c.code == 0x7F) {
            why = std::string(name) + " holds a control character";
            return false;
        }
    return true;
}

// Only ASCII letters and digits pass, by explicit ranges that do not depend on the locale.
bool id_text(const std::string& id) {
    if (id.empty() || id.size() > 32) return false;
    for (char c : id)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// An empty list passes and a number may repeat; with a card count of 0, any card at all is
// refused.
bool card_list(const battle::Record& list, std::size_t card_count) {
    if (list.size() > std::size_t(max_marigan_cards)) return false;
    for (int n : list)
        if (n < 0 || std::size_t(n) >= card_count) return false;
    return true;
}

// The profile of "game_ready" and "game_ready_return".
bool profile_ok(const nlohmann::json& m, const std::string& sender, const PeerContext& ctx, std::string& why) {
    // The chain stops at the first failing field, so `why` names that one.
    if (!text_field(m, "device", 0, 40, why) || !int_field(m, "gem", 0, 4, why) ||
        !int_field(m, "chara", 0, max_avatar, why) || !text_field(m, "name", 1, max_name_chars, why) ||
        !int_field(m, "battle_times", 0, 1000000000, why))
        return false;
    auto rate = m.find("rate");
    // Presence and type are tested before the value is read, as get on a text would throw.
    // Fractions are allowed, and both 0 and 100000 are within range.
    if (rate == m.end() || !rate->is_number() || !std::isfinite(rate->get<double>()) || rate->get<double>() < 0 ||
        rate->get<double>() > 100000) {
        why = "rate is no rating";
        return false;
    }
    auto id = m.find("player_id");
    if (id == m.end() || !id->is_string() || !id_text(id->get<std::string>())) {
        why = "player_id is no ID";
        return false;
    }
    // The profile speaks for its sender only.
    if (id->get<std::string>() != sender) {
        why = "player_id " + id->get<std::string>() + " is not the sender " + sender;
        return false;
    }
    auto deck = m.find("deck");
    // The length is limited before the string is decoded.
    if (deck == m.end() || !deck->is_string() || deck->get_ref<const std::string&>().size() > 4000) {
        why = "deck is no deck string";
        return false;
    }
    if (!ctx.card_data || !ctx.gem_data) {
        why = "no card table to check the deck against";
        return false;
    }
    collection::DeckSlot slot;
    slot.jewel = int_of(m, "gem");
    slot.counts = app::string_to_deck(deck->get<std::string>(), ctx.card_data->size());
    // The counts get exactly one entry for each card in the table, whatever length the decoding
    // gave.
    slot.counts.resize(ctx.card_data->size(), 0);
    // A peer's collection is not known here: its deck is checked as if it owned every card it holds.
    const auto fault = collection::deck_fault(slot, slot.counts, *ctx.card_data, *ctx.gem_data);
    if (fault != collection::DeckFault::none) {
        why = "the deck breaks the deck rules (" + std::to_string(int(fault)) + ")";
        return false;
    }
    return true;
}

bool execution_ok(const nlohmann::json& m, std::size_t card_count, std::string& why) {
    // `length` is the length of the sender's whole log, while `phase` carries only its tail;
    // `time` may be left out.
    if (!int_field(m, "length", 1, max_log_length, why)) return false;
    if (m.contains("time") && !int_field(m, "time", 0, max_turn_time, why)) return false;
    const int length = int_of(m, "length");
    auto ph = m.find("phase");
    if (ph == m.end() || !ph->is_array()) {
        why = "phase is no list";
        return false;
    }
    // The tail holds the last five entries, or the whole log while it is shorter: a length of 3
    // needs 3 entries, a length of 12 needs 5.
    const std::size_t expected = std::size_t(std::min(length, 5));
    if (ph->size() != expected) {
        why = "phase of " + std::to_string(ph->size()) + " entries for a log of " + std::to_string(length);
        return false;
    }
    std::string reason;
    const auto log = battle::log_from_json(*ph, &reason);
    if (!log) {
        why = "phase: " + reason;
        return false;
    }
    for (std::size_t i = 0; i < log->size(); ++i) {
        // The entry's index in the whole log: for length 12 the five entries stand at 7 to 11, for
        // length 3 the three stand at 0 to 2. The rules below depend on this index, not on the
        // place within the tail.
        const int at = length - int(log->size()) + int(i);
        const auto& e = (*log)[i];
        if (at < 2) {
            // The first two places hold the mulligans and may be null; from index 2 on, a null is
            // refused.
            if (e && !card_list(*e, card_count)) {
                why = "mulligan entry " + std::to_string(at) + " is no list of returned cards";
                return false;
            }
        } else if (!e || !battle::record_shape_ok(*e, &reason)) {
            why = "record " + std::to_string(at) + ": " + (e ? reason : std::string("null"));
            return false;
        } else if (battle::is_ending_record(*e) && at != length - 1) {
            // The ending closes a log: nothing follows it.
            why = "record " + std::to_string(at) + ": an ending before the log's end";
            return false;
        }
    }
    return true;
}

}  // namespace

bool battle_message(std::string_view type) {
    return type == "marigan" || type == "execution" || type == "surrender";
}

// A missing field, a fraction, a text and a number beyond the range all give the fallback, which
// the caller cannot tell from a sent value of the same size.
int int_of(const nlohmann::json& m, const char* name, int fallback) {
    long long v = 0;
    auto it = m.find(name);
    if (it == m.end() || !whole(*it, -2147483647LL, 2147483647LL, v)) return fallback;
    return int(v);
}

PeerCheck check_peer_message(const nlohmann::json& m, const std::string& sender, const std::string& room,
                             const PeerContext& ctx) {
    if (!m.is_object()) return refuse("", "not a JSON object");
    auto t = m.find("type");
    if (t == m.end() || !t->is_string()) return refuse("", "no type");
    const std::string type = t->get<std::string>();
    if (!known_type(type)) return refuse(type, "unknown type");
    if (room != ctx.room_id) return refuse(type, "from room " + room + ", not the match's room " + ctx.room_id);
    // While no opponent is set, a message from any sender in the room goes on to the next checks.
    if (!ctx.peer_id.empty() && sender != ctx.peer_id)
        return refuse(type, "from " + sender + ", not the opponent " + ctx.peer_id);
    // The seed is optional, but one that is present must be in range even when this battle's seed
    // is not known yet. With both known, 4711 against 52 marks the message as stale, which sets it
    // apart from a malformed one.
    if (battle_message(type) && m.contains("seed")) {
        std::string why;
        if (!int_field(m, "seed", 0, 9999, why)) return refuse(type, why);
        if (ctx.battle_seed && int_of(m, "seed") != *ctx.battle_seed) {
            PeerCheck stale = refuse(type, "made for another battle (seed " + std::to_string(int_of(m, "seed")) +
                                               ", this battle's " + std::to_string(*ctx.battle_seed) + ")");
            stale.stale = true;
            return stale;
        }
    }
    // Without a card table the count is 0, so a mulligan that returns any card is refused.
    const std::size_t cards = ctx.card_data ? ctx.card_data->size() : 0;
    std::string why;
    // Types without a branch below, such as "ready" and "reconnect", have no further fields
    // checked and pass. A new type that carries fields needs its own branch, or they go through
    // unread.
    bool ok = true;
    if (type == "game_ready") {
        ok = int_field(m, "player", 0, 1, why) && int_field(m, "seed", 0, 9999, why) && profile_ok(m, sender, ctx, why);
    } else if (type == "game_ready_return") {
        ok = profile_ok(m, sender, ctx, why);
    } else if (type == "marigan") {
        auto a = m.find("array");
        std::string reason;
        const auto e = a == m.end() ? std::nullopt : battle::entry_from_json(*a, &reason);
        // The order matters: `e` is empty when the array is missing or unreadable, `*e` when the
        // entry is null, and only then may the list be read.
        ok = e && *e && card_list(**e, cards);
        if (!ok) why = "array is no list of returned cards";
    } else if (type == "execution") {
        ok = execution_ok(m, cards, why);
    } else if (type == "emotion") {
        ok = int_field(m, "num", 0, 4, why);
    } else if (type == "resend") {
        ok = int_field(m, "from", 0, max_log_length, why);
    }
    if (!ok) return refuse(type, why);
    return {true, type, ""};
}

// A missing phase and an unreadable one both give an empty log, so an empty result alone does not
// tell what was sent.
battle::Log phase_of(const nlohmann::json& m) {
    auto ph = m.find("phase");
    if (ph == m.end()) return {};
    auto log = battle::log_from_json(*ph);
    return log ? *log : battle::Log{};
}

}  // namespace shell::online
