#pragma once
// The connection states of online play (battle_mode of S_d) and what each outside event does in each of
// them: the peer messages a state accepts, the monitor's reports, the connect and join results, a user
// leaving the room. The hub and the realtime listener act on these answers; tests read them as tables.
#include <string_view>

namespace shell::online {

enum State : int {
    battle_over = -2,
    idle = -1,
    searching = 0,
    subscribed = 1,
    host_checked = 2,      // the joiner's "exist_check" answered
    host_agreed = 3,       // seats and seed agreed, the battle scene being made
    joiner_checking = 11,  // "exist_check" sent
    joiner_ready = 12,     // "game_ready" sent
    joiner_agreed = 13,    // seats and seed agreed, the battle scene being made
    in_battle = 20,
};

// Matchmaking before the seats are agreed: a failure here is a network error, a leaving peer a research.
bool before_agreement(int state);
// Seats agreed, the battle scene built or being built.
bool agreed(int state);

// The eleven message types of the protocol, and "resend" (a receiver that found a gap in the log asks
// for the records from an index on).
bool known_type(std::string_view type);
bool message_accepted(std::string_view type, int state);

enum class MonitorAction {
    ignore,
    connect,  // the first report, available, keys known: reset the battle state and connect
    network_error,
    lose_network,   // in battle: the own connection is marked lost
    arm_reconnect,  // in battle: the reconnect check runs
};
MonitorAction monitor_action(bool first_report, bool available, bool keys_known, int state);

enum class ConnectAction { ignore, start_search, rejoin, arm_reconnect, network_error };
ConnectAction connect_action(int state, bool success);

enum class JoinAction { ignore, research, own_room, enter_room, subscribe_again, lose };
// already_ours: the joined room is the one in room_id (the maker's own join).
JoinAction join_action(int state, bool success, bool already_ours);

enum class LeftAction {
    ignore,
    research,        // leave and delete the room, search again
    abandon_battle,  // seats agreed but the battle never started: drop the waiting scene, then research
    opponent_away,   // in battle: the peer's disconnection counts
};
LeftAction left_action(int state, bool battle_ended);

}  // namespace shell::online
