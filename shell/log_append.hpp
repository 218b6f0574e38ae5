#pragma once
// What an "execution" message adds to the local battle log. The message carries the sender's log
// length and its newest entries (the whole log while it holds five or fewer). The receiver takes only
// what it is missing, and only as appends: the entries 0 and 1 (the two mulligan lists) are never
// overwritten, the peer's list found in a whole log goes through the mulligan's own path, and a tail
// that does not reach the local end (more than five missing) is a gap that is asked for, never
// appended with a hole.
#include <optional>

#include "battle/action_record.hpp"

namespace shell::online {

struct AppendPlan {
    enum Kind {
        up_to_date,  // nothing missing: a repeat or an old message
        append,      // `records` go at the end (after any peer list below)
        gap,         // the tail starts after the local end: ask for the entries from `from`
        too_early,   // the local mulligan is not decided yet: nothing can be placed
    };
    Kind kind = up_to_date;
    int missing = 0;
    // The peer's mulligan list, when the local log lacks it and the message's whole log holds it.
    std::optional<battle::Record> peer_marigan;
    battle::Log records;
    int from = 0;
};

// log: the local log; length and tail: the message's; local_seat: the seat this client plays.
AppendPlan plan_append(const battle::Log& log, int length, const battle::Log& tail, int local_seat);

// The peer's turn time after one more "execution" message: repeats count again, but a peer that sends
// on and on stops the count at the largest int instead of wrapping it.
int time_use_after(int used, int message_time);

}  // namespace shell::online
