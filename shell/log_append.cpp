#include "shell/log_append.hpp"

#include <algorithm>
#include <limits>

namespace shell::online {

AppendPlan plan_append(const battle::Log& log, int length, const battle::Log& tail, int local_seat) {
    AppendPlan plan;
    const int have = int(log.size());
    plan.missing = length - have;
    if (plan.missing <= 0) return plan;
    const int local = local_seat & 1;
    // Until the local list is in the log, the records have no place: the mulligan comes first.
    if (have <= local || !log[std::size_t(local)]) {
        plan.kind = AppendPlan::too_early;
        return plan;
    }
    const int start = length - int(tail.size());  // the log index of the tail's first entry
    const int first_record = std::max(have, 2);
    if (first_record < start) {
        plan.kind = AppendPlan::gap;
        plan.from = have;
        return plan;
    }
    const int peer = 1 - local;
    const bool peer_known = have > peer && log[std::size_t(peer)];
    if (!peer_known && start <= peer && peer < length && tail[std::size_t(peer - start)])
        plan.peer_marigan = *tail[std::size_t(peer - start)];
    // The records go after both lists: without the peer's, there is no place for them yet.
    if (have < 2 && !peer_known && !plan.peer_marigan) {
        plan.kind = AppendPlan::too_early;
        return plan;
    }
    for (int at = first_record; at < length; ++at) plan.records.push_back(tail[std::size_t(at - start)]);
    plan.kind = AppendPlan::append;
    return plan;
}

int time_use_after(int used, int message_time) {
    const long long sum = static_cast<long long>(used) + message_time;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace shell::online
