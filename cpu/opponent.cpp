#include "cpu/opponent.hpp"

namespace cpu {

Opponent::Opponent(const Setup& setup, const Request& request)
    : setup_(setup), req_(request), model_(setup, request), default_field_(request.field) {
    model_.buff_update(default_field_);
}

ReplyRecord Opponent::execute() {
    return {2, 0, 0, 0, 0};
}

ReplyRecord Opponent::effect_execute() {
    // No candidate: the engine keeps its own first one.
    return {6, setup_.player, 0, -1, 0};
}

}  // namespace cpu
