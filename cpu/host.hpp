#pragma once
// The CPU opponent's host: takes the battle's messages one at a time and answers every request
// with exactly one action record. Both the worker (on the background thread, over the two
// channels) and the developer mode's in-thread host use one Host; neither shares anything with
// the battle but the messages.
//
// Messages (JSON lists):
//   set-up          [0, CPU seat, jewel kind, skill table rows, card table rows, battle]
//   action request  [1, field data, other data, awakening flag, jewel targets, playable cards,
//                    hand card numbers, monster costs, [battle, request]]
//   target request  [2, the seven items above, [ability id, source place], [battle, request]]
// The last value of each, [battle, request], is the sender's tag; the reply carries it back:
//   reply           [kind, seat, a, b, c, [battle, request]] (+ a note when the request was refused)
// so that the battle can tell the answer to its outstanding request from a late one.
#include "cpu/request.hpp"
#include "cpu/setup.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace cpu {

using ReplyRecord = std::array<int, 5>;

struct Tag {
    std::int64_t battle = 0;
    std::int64_t request = 0;
    bool operator==(const Tag&) const = default;
};

struct Reply {
    ReplyRecord record{2, 0, 0, 0, 0};
    std::optional<Tag> tag;
    std::string note;  // why the request was refused (the record is then the time limit's)
};
nlohmann::json reply_to_json(const Reply& reply);

// What the last request cost, for benchmarks and the developer mode's trace.
struct RequestStats {
    int evaluations = 0;
    bool refused = false;
};

// The CPU's turn is never longer than this many actions: the answer after that is the turn end, so
// that a model that disagrees with the engine can never loop a battle.
inline constexpr int k_actions_per_turn = 60;

class Host {
public:
    // Handles one message: a reply for a request, nothing for a set-up (or a message of no known kind).
    std::optional<Reply> receive(const nlohmann::json& message);

    bool has_setup() const { return setup_.has_value(); }
    const Setup* setup() const { return setup_ ? &*setup_ : nullptr; }
    const RequestStats& last_stats() const { return stats_; }
    // Lines about refused messages since the last call (the worker has no trace of its own).
    std::string take_notes();

private:
    void take_setup(const nlohmann::json& message);
    void refuse_setup(const std::string& why);
    Reply answer(const nlohmann::json& message, int kind);

    std::optional<Setup> setup_;
    std::string setup_refusal_;
    std::int64_t battle_ = 0;
    // Actions answered in the current turn, by the turn counter they were asked in.
    int counted_turn_ = -1;
    int actions_in_turn_ = 0;
    RequestStats stats_;
    std::string notes_;
};

// The worker's loop over its two channels, as functions so that the host stays free of threads:
// receive waits for the next message (none once the channel closes); send passes a reply back.
void worker_main(const std::function<std::optional<nlohmann::json>()>& receive,
                 const std::function<void(nlohmann::json)>& send);

}  // namespace cpu
