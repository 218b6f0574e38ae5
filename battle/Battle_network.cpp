// The lockstep gateway: online, a record made here goes to the peer before it runs, and waits
// while either side's connection is down; in every other battle it runs at once.
#include "battle/Battle.hpp"

#include "app/S_d.hpp"
#include "battle/Field_sprite.hpp"
#include "battle/flow_helpers.hpp"
#include "battle/motion.hpp"

namespace battle {

using app::S_d;

void Battle::network_message(bool start) {
    flow::stop_status_pulse();
    status_tween = false;
    if (start) {
        title.execution(true);
        return;
    }
    if (!flow::online()) {
        execute_message();
        return;
    }
    if (!B_d::net_disconnect() && !B_d::net_disconnect_enemy()) {
        title.execution();
        execute_message();
        return;
    }
    if (B_d::net_disconnect_enemy()) B_d::disconnect(true);
    B_d::set_wait_reconnect(true);
    S_d::set_exe(true);
    B_d::set_effect_exe(false);
    B_d::set_selecting_exe(false);
    B_d::message_change(prompt::clear);
    B_d::set_taiki(false);
    remove_selectable();
}

void Battle::reconnect_execute() {
    if (B_d::wait_reconnect()) {
        B_d::set_wait_reconnect(false);
        execute_message();
    }
    title.execution();
}

void Battle::broken_peer(const std::string& why) {
    flow::trace("the peer sent a record the rules refuse, the battle ends: " + why);
    if (B_d::end()) return;
    // The refused record never ran: it leaves the log, and the ending takes its place.
    auto& log = B_d::mut_phase();
    const int at = B_d::now_phase() - 1;
    if (at >= 2 && std::size_t(at) < log.size()) {
        log.erase(log.begin() + at);
        B_d::set_now_phase(at);
    }
    const int peer = 1 - B_d::player();
    log.push_back(disconnect_loss_record(peer));
    B_d::message_change(prompt::replay_timed_out);
    game_end_remove();
    if (ability) ability->finish(peer);
}

}  // namespace battle
