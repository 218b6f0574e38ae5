#pragma once
// The battle log and its action records. Every decision of a battle is one record of
// integers [kind, seat, a, b, c] (the ending kinds 13 and 14 carry only [kind, seat]); entries
// 0 and 1 of the log are the two mulligan lists (card numbers), except in a puzzle, whose log
// holds records from entry 0. An entry may be a null placeholder while a peer's mulligan list
// has not arrived.
//
// Records arrive from outside (the peer, a stored replay, the CPU worker), so the JSON readers
// here refuse anything that is not a list of integers of a known shape instead of trusting it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace battle {

using Record = std::vector<std::int32_t>;
// nullopt is the null placeholder of an unknown mulligan list.
using LogEntry = std::optional<Record>;
using Log = std::vector<LogEntry>;

enum RecordKind : std::int32_t {
    summon = 1,
    turn_end = 2,
    move = 3,
    attack = 4,
    force = 5,
    effect_target = 6,
    spell = 7,
    hand_choice = 9,
    awakening = 10,
    disconnect_loss = 13,
    surrender_end = 14,
};

inline Record summon_record(int seat, int card_id, int cell) {
    return {summon, seat, card_id, 0, cell};
}
inline Record turn_end_record() {
    return {turn_end, 0, 0, 0, 0};
}
inline Record move_record(int seat, int from, int to) {
    return {move, seat, from, seat, to};
}
inline Record attack_record(int seat, int from, int target) {
    return {attack, seat, from, 1 - seat, target};
}
inline Record force_record(int seat, int a, int target_seat, int target_place) {
    return {force, seat, a, target_seat, target_place};
}
inline Record effect_target_record(int chooser, int target_seat, int target_place) {
    return {effect_target, chooser, 0, target_seat, target_place};
}
inline Record spell_record(int seat, int card_id, int target_seat, int target_place) {
    return {spell, seat, card_id, target_seat, target_place};
}
inline Record hand_choice_record(int seat, int card_id) {
    return {hand_choice, seat, card_id, 0, 0};
}
inline Record awakening_record(int seat) {
    return {awakening, seat, 3, seat, 4};
}
inline Record disconnect_loss_record(int seat) {
    return {disconnect_loss, seat};
}
inline Record surrender_record(int seat) {
    return {surrender_end, seat};
}
// The two records a battle's log closes with once it is decided.
inline bool is_ending_record(const Record& r) {
    return !r.empty() && (r[0] == disconnect_loss || r[0] == surrender_end);
}

// The shape of an action record: a known kind with five fields (two for 13 and 14), seat 0 or 1
// where the kind names the acting seat (14 also takes -1: both surrendered). The values of the
// other fields are for the executor to judge against the board.
bool record_shape_ok(const Record& record, std::string* why = nullptr);

// JSON, as the log travels to the peer, to the server and back in a replay.
nlohmann::json entry_to_json(const LogEntry& entry);
nlohmann::json log_to_json(const Log& log);
// A list of integers (each fitting 32 bits), or null; anything else is refused with the reason.
std::optional<LogEntry> entry_from_json(const nlohmann::json& value, std::string* why = nullptr);
// The whole log or nothing: one bad entry refuses the lot, so a damaged replay never half-loads.
std::optional<Log> log_from_json(const nlohmann::json& value, std::string* why = nullptr);

}  // namespace battle
