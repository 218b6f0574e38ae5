#pragma once
// The CPU opponent's decision for one request, on the board the request carries: the action to
// take next (an action request) or the target of the pending effect (a target request).
#include "cpu/host.hpp"
#include "cpu/model.hpp"

namespace cpu {

class Opponent {
public:
    // The received board is recomputed at once (attack and health rebuilt, the dying marked).
    Opponent(const Setup& setup, const Request& request);

    // The answer to an action request.
    ReplyRecord execute();
    // The answer to a target request.
    ReplyRecord effect_execute();

    int evaluations() const { return model_.ai_count; }
    Model& model() { return model_; }
    const Board& default_field() const { return default_field_; }

private:
    const Setup& setup_;
    const Request& req_;
    Model model_;
    Board default_field_;
};

}  // namespace cpu
