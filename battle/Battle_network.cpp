// The lockstep gateway: online, a record made here goes to the peer before it runs, and waits
// while either side's connection is down; in every other battle it runs at once.
#include "battle/Battle.hpp"

#include "app/S_d.hpp"
#include "battle/Field_sprite.hpp"
#include "battle/flow_helpers.hpp"
#include "battle/motion.hpp"

namespace battle {

using app::S_d;

void Battle::submit(Record record) {
    B_d::mut_phase().push_back(std::move(record));
    network_message();
}

void Battle::network_message(bool start) {
    flow::stop_status_pulse();
    status_tween = false;
    if (start) {
        title.ready();
        return;
    }
    // Checked before it goes anywhere: the peer then never gets a record this client would refuse.
    if (!settle_local_record()) return;
    if (!flow::online()) {
        execute_message();
        return;
    }
    if (!B_d::net_disconnect() && !B_d::net_disconnect_enemy()) {
        title.send_records(B_d::phase(), B_d::phase().size());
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
    title.send_records(B_d::phase(), B_d::phase().size());
}

void Battle::broken_peer(const std::string& why, bool marigan_list) {
    flow::trace("the peer sent what the rules refuse, the battle ends: " + why);
    if (B_d::end()) return;
    const int peer = 1 - B_d::player();
    // The refused list never ran: the log keeps no exchange for the peer.
    if (marigan_list && B_d::phase().size() > std::size_t(peer)) B_d::mut_phase()[std::size_t(peer)] = IntList{};
    B_d::message_change(prompt::replay_timed_out);
    game_end_remove();
    // The battle ends first (its result takes the records that ran); the ending record then
    // follows the last of them.
    ability->finish(peer);
    close_log(disconnect_loss_record(peer));
}

}  // namespace battle
