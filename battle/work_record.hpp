#pragma once
// One entry of the card-effect engine's work stack (`stock` of B_d): ability id, seat, check flag,
// argument list, step, and the optional source piece, source skill, target piece and hand card
// that must still exist when the record is taken.
//
// The argument list is shared: a step pushes its continuation with the very list it was given,
// so a choice written into it (target or hand card) is seen by every later step of the ability.
#include "battle/step_ids.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace battle {

// An argument is an integer or null (a trigger without a second place, for instance).
using Arg = std::optional<std::int32_t>;
using Args = std::vector<Arg>;
using ArgsPtr = std::shared_ptr<Args>;

inline ArgsPtr make_args(std::initializer_list<Arg> values) {
    return std::make_shared<Args>(values);
}

struct WorkRecord {
    std::int32_t ability = 0;
    std::int32_t seat = 0;
    bool check = false;  // always false on the stack
    ArgsPtr args;        // null: the record has no argument list
    std::int32_t step = 0;
    std::optional<std::int32_t> source_piece;  // 0 or absent: none
    std::optional<std::int32_t> source_skill;
    std::optional<std::int32_t> target_piece;
    std::optional<std::int32_t> hand_card;  // read only when source_piece is empty

    bool has_source_piece() const { return source_piece && *source_piece != 0; }
};

}  // namespace battle
