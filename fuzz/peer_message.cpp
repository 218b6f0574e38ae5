// A peer's message as the online match receives it: the chat text the room delivered, from the
// opponent in the match's room (or, by the first bytes, from a stranger or another room), taken in one
// of the connection states against a local log of one of several shapes. The first byte picks the
// state, the local seat and how far the local log has come; the second the sender and what the local
// log already holds; the rest is the text. A "deck" of "~" is replaced by a deck that keeps the deck
// rules, so that inputs reach past the deck check.
//
// A refused message names its reason and leaves the local log as it was. An accepted one holds only
// what the receiver reads without further checks: seat 0 or 1, seed, jewel, stamp and avatar in range,
// texts where texts are read, cards of the card table, a log tail of the announced length with records
// of a known shape; and what it adds to the local log is appends only, without a hole.
#include "shell/peer_message.hpp"
#include "app/S_d.hpp"
#include "app/codecs.hpp"
#include "app/embedded_files.hpp"
#include "app/tables.hpp"
#include "collection/deck_rules.hpp"
#include "fuzz/support/check.hpp"
#include "shell/log_append.hpp"
#include "shell/online_states.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using nlohmann::json;
namespace online = shell::online;

namespace {

constexpr const char* k_room = "12";
constexpr const char* k_peer = "PEER01";
constexpr int k_battle_seed = 1234;
std::string g_deck;  // a deck string that keeps the deck rules

constexpr int k_states[8] = {online::searching,       online::subscribed,   online::host_checked,  online::host_agreed,
                             online::joiner_checking, online::joiner_ready, online::joiner_agreed, online::in_battle};

// The first open card again and again, as the deck editor allows it, every card owned twice.
std::string rule_keeping_deck() {
    const auto& cards = app::S_d::card_data();
    const auto& gems = app::S_d::gem_data();
    const int jewel = 2;
    std::vector<int> counts(cards.size(), 0);
    while (collection::deck_total(counts) < collection::deck_maisu_limit) {
        collection::DeckFacts facts;
        facts.total = collection::deck_total(counts);
        facts.colours = collection::color_count(counts, cards);
        facts.jewel_colour = collection::jewel_colour(jewel, gems);
        facts.soul_reference = collection::soul_reference(counts, cards);
        std::size_t n = 0;
        for (; n < cards.size(); ++n) {
            const int outside = collection::is_hidden(cards[n]) ? -1 : collection::same_card_limit - counts[n];
            if (collection::add_block(cards[n], counts[n], outside, facts) == collection::AddBlock::none) break;
        }
        if (n == cards.size()) break;
        ++counts[n];
    }
    collection::DeckSlot slot{.jewel = jewel, .counts = counts};
    FUZZ_CHECK(collection::deck_fault(slot, counts, cards, gems) == collection::DeckFault::none);
    return app::deck_to_string(counts);
}

// A local log of `have` entries: the mulligan lists (each there or still a null placeholder while the
// log is short; both there once records follow), then turn ends.
battle::Log local_log(int have, int seat, bool own_known, bool peer_known) {
    battle::Log log;
    for (int i = 0; i < have; ++i) {
        if (i >= 2) {
            log.push_back(battle::turn_end_record());
        } else if (i == seat) {
            log.push_back(own_known || have > 2 ? battle::LogEntry(battle::Record{3, 7}) : std::nullopt);
        } else {
            log.push_back(peer_known || have > 2 ? battle::LogEntry(battle::Record{11}) : std::nullopt);
        }
    }
    return log;
}

bool is_text(const json& m, const char* name) {
    return m.contains(name) && m[name].is_string();
}

void check_profile(const json& m) {
    for (const char* name : {"device", "name", "player_id", "deck"}) FUZZ_CHECK(is_text(m, name), "%s", name);
    FUZZ_CHECK(m["player_id"].get<std::string>() == k_peer);
    FUZZ_CHECK(m.contains("rate") && m["rate"].is_number() && std::isfinite(m["rate"].get<double>()));
    const double rate = m["rate"].get<double>();
    FUZZ_CHECK(rate >= -2147483648.0 && rate <= 2147483647.0);
    const int gem = online::int_of(m, "gem", -1), chara = online::int_of(m, "chara", -1);
    FUZZ_CHECK(gem >= 0 && gem <= 4 && chara >= 0 && chara <= online::max_avatar, "gem %d chara %d", gem, chara);
    FUZZ_CHECK(online::int_of(m, "battle_times", -1) >= 0);
    const auto deck = app::string_to_deck(m["deck"].get<std::string>(), app::S_d::card_data().size());
    for (int c : deck) FUZZ_CHECK(c >= 0 && c <= collection::same_card_limit);
}

void check_cards(const battle::Record& list) {
    FUZZ_CHECK(list.size() <= std::size_t(online::max_marigan_cards));
    for (int c : list) FUZZ_CHECK(c >= 0 && std::size_t(c) < app::S_d::card_data().size());
}

// What the receiver does with an accepted "execution": the plan, then the peer's mulligan list through
// the mulligan's own path and the records at the end.
void take_execution(const json& m, battle::Log log, int seat) {
    const int length = online::int_of(m, "length", -1);
    FUZZ_CHECK(length >= 1 && length <= online::max_log_length);
    const int time = online::int_of(m, "time", 0);
    FUZZ_CHECK(time >= 0 && time <= online::max_turn_time);
    const battle::Log tail = online::phase_of(m);
    FUZZ_CHECK(tail.size() == std::size_t(std::min(length, 5)));
    for (std::size_t i = 0; i < tail.size(); ++i) {
        const int at = length - int(tail.size()) + int(i);
        if (at < 2)
            FUZZ_CHECK(!tail[i] || tail[i]->size() <= std::size_t(online::max_marigan_cards));
        else
            FUZZ_CHECK(tail[i] && battle::record_shape_ok(*tail[i]), "record %d", at);
        // An ending closes a log: nothing follows it.
        if (at >= 2 && tail[i] && battle::is_ending_record(*tail[i]))
            FUZZ_CHECK(i + 1 == tail.size(), "an ending at %d before the log's end", at);
    }

    const battle::Log before = log;
    const online::AppendPlan plan = online::plan_append(log, length, tail, seat);
    const int peer = 1 - seat;
    switch (plan.kind) {
        case online::AppendPlan::up_to_date:
            FUZZ_CHECK(length <= int(log.size()));
            return;
        case online::AppendPlan::too_early:
            return;
        case online::AppendPlan::gap:
            FUZZ_CHECK(plan.from == int(log.size()) && plan.from < length);
            return;
        case online::AppendPlan::append:
            break;
    }
    if (plan.peer_marigan) {
        check_cards(*plan.peer_marigan);
        log.resize(std::max<std::size_t>(log.size(), 2));
        FUZZ_CHECK(!log[std::size_t(peer)], "the peer's known list would be replaced");
        log[std::size_t(peer)] = *plan.peer_marigan;
    }
    FUZZ_CHECK(log.size() >= 2, "records planned before the mulligan lists have a place");
    for (const auto& r : plan.records) log.push_back(r);
    // Appends only: what was there stays, the own list above all; the log ends at the peer's length.
    FUZZ_CHECK(int(log.size()) == length, "the log has %zu entries after a message of %d", log.size(), length);
    for (std::size_t i = 0; i < before.size(); ++i)
        FUZZ_CHECK(before[i] == log[i] || (i == std::size_t(peer) && !before[i]), "entry %zu replaced", i);
    FUZZ_CHECK(log[std::size_t(seat)] ==
               (before.size() > std::size_t(seat) ? before[std::size_t(seat)] : battle::LogEntry{}));
    for (std::size_t i = 2; i < log.size(); ++i) FUZZ_CHECK(log[i] && battle::record_shape_ok(*log[i]));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    app::S_d::set_tables(app::parse_all_tables([](std::string_view n) { return std::string(app::embedded_file(n)); }));
    g_deck = rule_keeping_deck();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int state = k_states[data[0] & 7];
    const int seat = (data[0] >> 3) & 1;
    const int have = (data[0] >> 4) & 7;
    const bool stranger = data[1] & 1, other_room = data[1] & 2, own_known = data[1] & 4, peer_known = data[1] & 8;
    const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);

    // As the listener reads a chat: JSON or nothing, a known type the state takes.
    json m = json::parse(text, nullptr, false);
    if (!m.is_object() || !m.contains("type") || !m["type"].is_string()) return 0;
    if (auto d = m.find("deck"); d != m.end() && d->is_string() && *d == "~") *d = g_deck;
    const std::string type = m["type"].get<std::string>();
    if (!online::known_type(type) || !online::message_accepted(type, state)) return 0;

    online::PeerContext ctx;
    ctx.room_id = k_room;
    if (state == online::in_battle || online::agreed(state)) {
        ctx.peer_id = k_peer;
        if (data[1] & 16) ctx.battle_seed = k_battle_seed;
    }
    ctx.card_data = &app::S_d::card_data();
    ctx.gem_data = &app::S_d::gem_data();
    const std::string sender = stranger ? "STRNGR" : k_peer;
    const std::string room = other_room ? "13" : k_room;
    const battle::Log log = local_log(have, seat, own_known, peer_known);

    const json before = m;
    const online::PeerCheck check = online::check_peer_message(m, sender, room, ctx);
    FUZZ_CHECK(m == before, "the check changed the message");
    FUZZ_CHECK(check.type == type);
    if (!check.ok) {
        FUZZ_CHECK(!check.why.empty(), "a %s refused without a reason", type.c_str());
        return 0;
    }
    FUZZ_CHECK(room == k_room, "a message from another room was taken");
    // A battle message made for another battle is never taken as this one's.
    if (ctx.battle_seed && online::battle_message(type) && m.contains("seed"))
        FUZZ_CHECK(online::int_of(m, "seed", -1) == k_battle_seed, "a message of another battle was taken");
    FUZZ_CHECK(ctx.peer_id.empty() || sender == ctx.peer_id, "a stranger's message was taken");

    if (type == "game_ready") {
        const int player = online::int_of(m, "player", -1), seed = online::int_of(m, "seed", -1);
        FUZZ_CHECK(player == 0 || player == 1, "seat %d", player);
        FUZZ_CHECK(seed >= 0 && seed <= 9999, "seed %d", seed);
        check_profile(m);
    } else if (type == "game_ready_return") {
        check_profile(m);
    } else if (type == "marigan") {
        FUZZ_CHECK(m.contains("array"));
        const auto entry = battle::entry_from_json(m["array"]);
        FUZZ_CHECK(entry && *entry);
        check_cards(**entry);
    } else if (type == "execution") {
        take_execution(m, log, seat);
    } else if (type == "emotion") {
        const int num = online::int_of(m, "num", -1);
        FUZZ_CHECK(num >= 0 && num <= 4, "stamp %d", num);
    } else if (type == "resend") {
        const int from = online::int_of(m, "from", -1);
        FUZZ_CHECK(from >= 0 && from <= online::max_log_length, "from %d", from);
    }
    return 0;
}
