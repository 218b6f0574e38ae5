// The disconnect counter of an online battle and its two endings: a loss when the local connection
// stays lost, a win when the opponent stays away. The shell watches the connection and reconnects;
// the scene counts, frame by frame, and ends.
#include "battle/Battle.hpp"

#include "app/S_d.hpp"
#include "battle/flow_helpers.hpp"

namespace battle {

using app::S_d;

namespace {

constexpr int k_win_beyond = 1000;

}  // namespace

int next_disconnect_count(int count, bool lost, bool away, bool active, bool drift) {
    if (lost) {
        if (active) return count - 1;
        // In the background the count moves in steps of ten, first cut toward zero onto a multiple
        // of ten, so that it stands on every multiple of 100, where the shell tries again.
        if (count % 10 != 0) return count / 10 * 10;
        return count - 10;
    }
    if (away) return count + (active ? 1 : 10);
    if (!drift) return count;
    return count > 0 ? count - 1 : count < 0 ? count + 1 : 0;
}

bool Battle::disconnect_step(bool drift) {
    B_d::set_net_disconnect_count(next_disconnect_count(B_d::net_disconnect_count(), B_d::net_disconnect(),
                                                        B_d::net_disconnect_enemy(), B_d::active(), drift));
    if (B_d::net_disconnect_count() <= k_win_beyond) return false;
    disconnect_win();
    return true;
}

void Battle::disconnect_lose() {
    if (B_d::end()) return;
    game_end_remove();
    B_d::message_change(prompt::lost_by_time_out, true);
    ability->finish(B_d::player());
    close_log(disconnect_loss_record(B_d::player()));
}

void Battle::disconnect_win() {
    if (B_d::end()) return;
    game_end_remove();
    B_d::message_change(prompt::won_by_time_out, true);
    B_d::set_finish_type("disconnect");
    const int peer = 1 - B_d::player();
    ability->finish(peer);
    close_log(disconnect_loss_record(peer));
}

void Battle::close_log(Record ending) {
    // The battle stopped after the records that ran: what came in later never ran, and the ending
    // follows the last record that did.
    auto& log = B_d::mut_phase();
    const std::size_t keep =
        std::max<std::size_t>(std::size_t(std::max(0, B_d::now_phase())), std::min<std::size_t>(log.size(), 2));
    if (log.size() > keep) {
        flow::trace(std::to_string(log.size() - keep) + " record(s) that never ran leave the log");
        log.resize(keep);
    }
    log.push_back(std::move(ending));
}

}  // namespace battle
