/*
 * Maps a connection state and an outside event to the action to take. Nothing is stored or changed
 * here: the caller passes its current state, carries out the answer and moves the state on itself.
 * before_agreement and agreed group the states, and the action functions use those groups to tell
 * a failed search from a troubled battle.
 */
#include "shell/online_states.hpp"

namespace shell::online {

// The range relies on the numbering: -1 to 2 takes in idle, searching, subscribed and host_checked
// and stops short of host_agreed at 3. A new state numbered within it would count as before
// agreement too.
bool before_agreement(int state) {
    return (state >= idle && state <= host_checked) || state == joiner_checking || state == joiner_ready;
}

bool agreed(int state) {
    return state == host_agreed || state == joiner_agreed;
}

// The comparison is exact, including case. A type added here also needs its line in
// message_accepted, which otherwise refuses it in every state.
bool known_type(std::string_view type) {
    for (std::string_view t : {"exist_check", "exist_check_back", "game_ready", "game_ready_return", "ready", "marigan",
                               "execution", "emotion", "reconnect", "reconnect_back", "surrender", "resend"})
        if (t == type) return true;
    return false;
}

bool message_accepted(std::string_view type, int state) {
    // This also covers idle and battle_over, whose numbers lie below searching.
    if (state <= searching) return false;
    if (type == "exist_check") return state == subscribed || state == host_checked;  // a repeat is answered again
    if (type == "exist_check_back") return state == joiner_checking;
    if (type == "game_ready") return state == host_checked || state == host_agreed;  // a repeat is answered again
    if (type == "game_ready_return") return state == joiner_ready;
    if (type == "ready") return state == host_agreed || state == joiner_agreed || state == in_battle;
    if (type == "marigan" || type == "execution" || type == "emotion" || type == "resend") return state == in_battle;
    if (type == "reconnect" || type == "reconnect_back" || type == "surrender") return state > searching;
    return false;
}

MonitorAction monitor_action(bool first_report, bool available, bool keys_known, int state) {
    // The first report is decided without the state; without the keys even an available network is
    // an error.
    if (first_report) return available && keys_known ? MonitorAction::connect : MonitorAction::network_error;
    if (!available) {
        if (before_agreement(state)) return MonitorAction::network_error;
        if (state == in_battle) return MonitorAction::lose_network;
        // What remains is the agreed states and battle_over, where a lost network changes nothing
        // by itself.
        return MonitorAction::ignore;
    }
    return state == in_battle ? MonitorAction::arm_reconnect : MonitorAction::ignore;
}

ConnectAction connect_action(int state, bool success) {
    // A connect result can arrive after the battle has ended and must not start a search or a
    // rejoin.
    if (state == battle_over) return ConnectAction::ignore;
    if (success) {
        if (state == idle) return ConnectAction::start_search;
        if (state == in_battle) return ConnectAction::rejoin;
        return ConnectAction::ignore;
    }
    if (state == in_battle) return ConnectAction::arm_reconnect;
    return before_agreement(state) ? ConnectAction::network_error : ConnectAction::ignore;
}

JoinAction join_action(int state, bool success, bool already_ours) {
    if (state == battle_over) return JoinAction::ignore;
    // The battle is tested before the plain failure, since a failed join would otherwise start a
    // new search in the middle of a battle.
    if (state == in_battle) return success ? JoinAction::subscribe_again : JoinAction::lose;
    if (!success) return JoinAction::research;
    return already_ours ? JoinAction::own_room : JoinAction::enter_room;
}

LeftAction left_action(int state, bool battle_ended) {
    if (state == battle_over) return LeftAction::ignore;
    if (before_agreement(state)) return LeftAction::research;
    if (agreed(state)) return LeftAction::abandon_battle;
    // Once the battle has its result, the peer's leaving no longer counts as a disconnection.
    if (state == in_battle) return battle_ended ? LeftAction::ignore : LeftAction::opponent_away;
    return LeftAction::ignore;
}

}  // namespace shell::online
