#pragma once
// A request of the battle, read from its message: the snapshot (field data, other data, the
// awakening flag, the jewel's targets, the playable hand cards, both hands, the monster costs) and,
// for a target request, the pending effect. The message is outside input: a value of the wrong
// shape refuses the whole request with the reason, and nothing is guessed.
#include "cpu/board.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace cpu {

struct Target {
    int seat = 0;
    int place = 0;
    bool operator==(const Target&) const = default;
};

// A card of the CPU's hand that it may play now.
struct HandEntry {
    int id = 0;  // card instance id
    bool monster = true;
    int cost = 0;  // live cost
    int card = 0;  // card number
    // A spell: null (no target needed) or the list of targets, empty when it cannot be cast now.
    bool targeted = false;
    std::vector<Target> targets;
};

struct MonsterCost {
    int card = 0;
    int cost = 0;
    int soul = 0;
};

enum class RequestKind { action = 1, target = 2 };

struct Request {
    RequestKind kind = RequestKind::action;
    Board field;  // as received (attack and health of cells not rebuilt yet)
    std::array<int, 2> mana{}, soul{}, gem_level{}, deck_length{}, gem_cost{}, static_mana{};
    std::array<bool, 2> gem_available{};
    int now_turn = 0;
    std::array<int, 2> sapphire_monster{14, 15};  // the doll card by jewel level
    bool awake_enable = false;
    std::vector<Target> gem_enable;
    std::vector<HandEntry> hand_enable;
    std::array<std::vector<int>, 2> hand;  // card numbers per seat
    std::vector<MonsterCost> monster_cost;
    std::array<int, 2> now_effect{-1, -1};  // target request: [ability id, source place]
};

// A place record of sixteen values, and for the turn owner's monsters a seventeenth: whether the
// battle's rules let that monster attack now.
std::optional<Place> read_place(const nlohmann::json& record, std::string* why = nullptr);
nlohmann::json place_to_json(const Place& place);
// Field data: the four records of each seat, then the draw and the bonus counter pairs.
std::optional<Board> read_field(const nlohmann::json& field, std::string* why = nullptr);
nlohmann::json field_to_json(const Board& board);

// An action request (kind 1, eight values) or a target request (kind 2, nine values); values after
// those are left to the caller (the host reads its tag there).
std::optional<Request> read_request(const nlohmann::json& message, std::string* why = nullptr);

}  // namespace cpu
