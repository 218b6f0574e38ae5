#pragma once
// The check every peer message passes before anything acts on it: its room and sender, its type, and
// each field of its type in kind and range (seat, seed, jewel, stamp, avatar, the deck against the card
// table and the deck rules, the shapes of the log entries, length and time). A message that fails is
// refused whole with the reason; online, the hub then ends the battle as a broken peer.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/tables.hpp"
#include "battle/action_record.hpp"

namespace shell::online {

inline constexpr int max_log_length = 10000;
inline constexpr int max_turn_time = 5000;  // frames; a turn allows 2500
inline constexpr int max_name_chars = 7;
inline constexpr int max_avatar = 12;
inline constexpr int max_marigan_cards = 3;

struct PeerContext {
    std::string room_id;  // the match's room
    std::string peer_id;  // the peer's ID once the hand-shake has named it, else ""
    const app::Table* card_data = nullptr;
    const app::Table* gem_data = nullptr;
    // The battle's seed once the seats are agreed: a battle message that names another seed was made
    // for another battle (an earlier match of the same two players) and is dropped, not acted on.
    std::optional<int> battle_seed;
};

struct PeerCheck {
    bool ok = false;
    std::string type;
    std::string why;
    // Refused as a message of another battle: no fault of this battle's peer.
    bool stale = false;
};

// The battle messages (mulligan list, records, surrender) carry the battle's seed: the room and the seed
// name the battle a message was made for. A message without it is taken as the current battle's.
bool battle_message(std::string_view type);

// m: the parsed chat text; sender and room: as the service delivered it. The own echoes are dropped
// before this (they are no fault).
PeerCheck check_peer_message(const nlohmann::json& m, const std::string& sender, const std::string& room,
                             const PeerContext& ctx);

// The "execution" message's log tail in the battle's form; only for a message that passed the check.
battle::Log phase_of(const nlohmann::json& m);
// A whole number field of a checked message (missing: the fallback).
int int_of(const nlohmann::json& m, const char* name, int fallback = 0);

}  // namespace shell::online
