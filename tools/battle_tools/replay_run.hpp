#pragma once
// A stored battle played back headless through the real battle scene and engine, in automatic
// play on the fast clock, with the rule state taken before every record it runs.
#include "battle/replay_record.hpp"
#include "platform/application.hpp"
#include "platform/http.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace battle {
class Battle;
}

namespace battle_tools {

using battle::ReplayRecord;

// The "battle.php" post (its form fields, all texts) as the row the game server hands back for it.
nlohmann::json fields_json(const platform::FormFields& fields);
// A stored row read by the game's own replay reader against the open card table.
std::optional<ReplayRecord> read_stored_replay(const nlohmann::json& row, std::string* why);

struct RecordDigest {
    int index = 0;  // the record's place in the log
    std::uint64_t digest = 0;
    // The readable rule state (engine::rule_dump), kept only while keep_rule_dumps is on.
    std::string dump;
    bool operator==(const RecordDigest& o) const { return index == o.index && digest == o.digest; }
};

// Keeps the readable state beside every digest, to see where two runs part (slow; off by default).
void keep_rule_dumps(bool on);
// The digest of the scene's rule state before the record at that index.
RecordDigest record_digest(const battle::Battle& scene, int index);

struct ReplayOutcome {
    enum class End {
        decided,  // a record or the board decided the battle
        rests,    // the log ran out first (a battle won by disconnection)
        stopped,  // a stored record was refused
        stalled,  // the frame budget ran out
    } end = End::stalled;
    int losing_seat = -2;  // -1 a draw; only when decided
    std::vector<RecordDigest> digests;
    std::uint64_t final_digest = 0;
    std::uint64_t frames = 0;
    std::string why;  // what stopped or stalled it
};

const char* end_name(ReplayOutcome::End end);

// The world (world.hpp) must be open on the application. The replay is watched as a player whose ID
// is own_id would watch it (from seat 1 if that seat is theirs).
ReplayOutcome run_replay(platform::Application& app, const ReplayRecord& record, const std::string& own_id = "",
                         std::uint64_t max_frames = 400000);

// The rule state of the running battle scene's board (engine::rule_digest with the scene's engine).
std::uint64_t scene_digest(const battle::Battle& scene);

}  // namespace battle_tools
