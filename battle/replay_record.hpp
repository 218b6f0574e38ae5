#pragma once
// A stored battle as the game server hands it back from replay.php, read before anything of it reaches
// the battle: both decks, avatars, jewels, names and ratings, the seed, the winner, the replay's name and
// the whole log. A row that is damaged or describes a battle no client could have played (a deck that is
// not 25 cards of at most two copies, a jewel or avatar out of range, a seed beyond the handshake's, a
// log entry of the wrong shape) is refused whole with the reason, so a replay never half-loads.
#include "battle/B_d.hpp"
#include "battle/action_record.hpp"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace battle {

struct ReplayRecord {
    int seed = 0;
    int win = 2;       // the winning seat, 2 for a draw
    std::string name;  // the replay id; its first letter is the match kind
    PerSeat<IntList> decks{};
    PerSeat<int> chara{};
    PerSeat<int> jewel{};
    PerSeat<std::string> names{};
    PerSeat<std::string> ids{};
    PerSeat<int> rates{};
    Log phase;
};

inline constexpr int k_replay_avatars = 13;
inline constexpr int k_replay_seeds = 10000;
inline constexpr int k_replay_name_limit = 16;

// One row, its members as the reply reader left them (numbers, or texts of numbers; lists, or their JSON
// texts; names and IDs as texts). card_count is the card table's length: a deck list may be shorter
// (a card the sender's table lacked counts 0), never longer.
std::optional<ReplayRecord> read_replay_record(const nlohmann::json& row, std::size_t card_count,
                                               std::string* why = nullptr);

// The hub's replay set-up from a record that was read: the flags of a replay, the seed and a fresh
// shared generator, both seats, the log, the winner and the match kind. own_id is the player's ID: a
// player who sat at seat 1 watches from there, anyone else from seat 0.
void set_up_replay(const ReplayRecord& record, const std::string& own_id);

}  // namespace battle
