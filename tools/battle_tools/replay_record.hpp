#pragma once
// A stored battle as the game server hands it back (the "battle.php" fields, as a JSON object of
// texts or of the values they stand for), read with every field checked, and put into the battle
// state as the menu hub starts a replay of it.
#include "battle/B_d.hpp"
#include "battle/action_record.hpp"

#include <array>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace battle_tools {

struct ReplayRecord {
    std::string type;  // "rate", "free" or "friend"
    std::string name;  // the replay id
    battle::Log log;
    int win = 0;  // the winning seat, 2 for a draw
    int seed = 0;
    std::string finish_type;
    std::array<std::string, 2> id, player_name;
    std::array<int, 2> chara{}, jewel{}, rate{};
    std::array<battle::IntList, 2> deck;
};

// The record, or nullopt with the field at fault and why.
std::optional<ReplayRecord> read_replay_record(const nlohmann::json& fields, std::string* why);
// The "battle.php" post as that JSON object.
nlohmann::json fields_json(const std::vector<std::pair<std::string, std::string>>& fields);

// B_d and S_d as the menu hub's battle start leaves them for a replay, watched from seat 1 when
// its ID is own_id, else from seat 0.
void set_up_replay(const ReplayRecord& record, const std::string& own_id = "");

}  // namespace battle_tools
