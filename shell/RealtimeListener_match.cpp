// The realtime listener of the online match: connect, search and room results and the user-left
// notices, acted on by the connection state; the peer's chat texts go to the protocol's receiving side.
#include "shell/RealtimeListener_match.hpp"

#include "app/S_d.hpp"
#include "battle/Battle.hpp"
#include "battle/online.hpp"
#include "battle/view.hpp"
#include "kit/juggler.hpp"
#include "shell/Title_online.hpp"
#include "shell/online_match.hpp"
#include "shell/online_states.hpp"
#include "shell/online_trace.hpp"

namespace shell {

using app::S_d;
using nlohmann::json;
namespace rt = platform::realtime;

namespace {

using online::trace;

// A missing id, or one saved as something other than a string, gives an empty string instead of an
// exception from the json conversion.
std::string own_id() {
    const auto v = S_d::load_data("id");
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

}  // namespace

// ------------------------------------------------------------------------------------------ connection

void RealtimeListener_match::on_connect_done(int code) {
    // The attempt is over whether it succeeded or failed, so the flag goes before the chosen
    // action, which may begin another attempt.
    title.connecting = false;
    switch (online::connect_action(S_d::battle_mode(), code == rt::ok)) {
        case online::ConnectAction::start_search:
            // The state must be searching before the search begins: on_create_room_done and
            // on_matched_rooms_done drop their results in nearly every other state.
            S_d::set_battle_mode(online::searching);
            title.searching_room();
            break;
        case online::ConnectAction::rejoin:
            trace("reconnect: connected, joining " + S_d::room_id());
            // The way back into a battle takes three answers: this connect, then
            // on_join_room_done, which subscribes again, then on_subscribe_room_done, which tells
            // the peer.
            title.realtime_client()->join_room(S_d::room_id());
            break;
        case online::ConnectAction::arm_reconnect:
            trace("reconnect: connect failed (" + std::to_string(code) + "), trying again");
            title.battle_reconnect_add();
            break;
        case online::ConnectAction::network_error:
            trace("connect failed (" + std::to_string(code) + ")");
            title.network_error();
            break;
        case online::ConnectAction::ignore:
            break;
    }
}

void RealtimeListener_match::on_disconnect_done(int code) {
    trace("disconnected (" + std::to_string(code) + ")");
}

// The service dropped the connection while the network monitor may still see the network: in battle it
// is taken as a lost network that has come back (the reconnection runs), before the seats are agreed as
// a network error, after them as a match that cannot go on.
void RealtimeListener_match::on_connection_lost() {
    const int state = S_d::battle_mode();
    trace("the connection to the room service was lost in state " + std::to_string(state));
    if (state == online::in_battle) {
        // Once the battle has ended there is nothing to reconnect for, so the loss passes without
        // a message.
        if (battle::view::ended()) return;
        battle::online::connection_lost();
        title.battle_reconnect_start();
    } else if (online::before_agreement(state) && state != online::idle) {
        // Idle is excluded explicitly: with no match under way, a dropped connection is no error
        // to show the player.
        title.network_error();
    } else if (online::agreed(state)) {
        // The battle scene built for the agreed match is still waiting behind the set-up screen,
        // so it is dropped before the error is reported.
        title.hub().drop_online_battle();
        title.network_error();
    }
}

// ------------------------------------------------------------------------------------------ zone

void RealtimeListener_match::on_create_room_done(int code, const platform::RealtimeRoom& room) {
    // The answer can arrive after the player has cancelled; a room is taken up just while the
    // search is still running.
    if (S_d::battle_mode() != online::searching) return;
    if (code != rt::ok || room.id.empty()) {
        // The service would not make the room (its limits): back to searching.
        trace("the own room could not be made (" + std::to_string(code) + "): searching again");
        title.researching_room();
        return;
    }
    // Id and host flag are stored before the requests below, because their answers are judged by
    // them: on_join_room_done compares the room with the stored id, and on_subscribe_room_done
    // ignores a different room and picks the host's branch by the flag.
    S_d::set_room_id(room.id);
    S_d::set_host(true);
    auto* c = title.realtime_client();
    // "no" stands for a free second seat; the joiner overwrites player_2 with its own id in
    // on_join_room_done.
    c->update_room_properties(room.id, {{"player_1", own_id()}, {"player_2", "no"}});
    c->join_room(room.id);
    c->subscribe_room(room.id);
}

// Room lists are used in pairs. The first answer just stores its ids and flips search_1st; the
// second is judged together with them. With a first answer of a, b and a second of b, c,
// decide_match receives both lists and can tell that b was there both times, while a has gone and
// c is new.
void RealtimeListener_match::on_matched_rooms_done(int code, const std::vector<platform::RealtimeRoom>& rooms) {
    if (search_1st) {
        search_1st = false;
        search_1st_array.clear();
        for (const auto& r : rooms) {
            search_1st_array.push_back(r.id);
            trace("room " + r.id);
        }
        return;
    }
    // The pair is closed before the state is looked at, so even a result that is then ignored
    // leaves the listener ready to take the next list as a first one.
    const std::vector<std::string> first = std::move(search_1st_array);
    search_1st = true;
    search_1st_array.clear();
    // A host already subscribed to its own room uses the same pair of lists to recheck the other
    // rooms while it waits, so this result must not go through the normal search decision.
    if (S_d::battle_mode() == online::subscribed && S_d::host()) {
        title.host_recheck(first, rooms);
        return;
    }
    if (S_d::battle_mode() != online::searching) return;
    const online::MatchChoice choice = online::decide_match(first, rooms, title.searcher());
    switch (choice.decision) {
        case online::Decision::create_room:
            title.make_room();
            break;
        case online::Decision::join_room:
            title.realtime_client()->join_room(choice.room);
            break;
        case online::Decision::research:
            title.researching_room();
            break;
    }
}

// ------------------------------------------------------------------------------------------ room

void RealtimeListener_match::on_join_room_done(int code, const std::string& room) {
    const int state = S_d::battle_mode();
    // A late answer after a cancel, or after the match moved on, starts nothing.
    if (state != online::searching && state != online::in_battle) return;
    const bool ok = code == rt::ok;
    // The last argument tells whether the joined room is the stored one. A host stored its room's
    // id in on_create_room_done, which also requested the subscription, so own_room has nothing
    // left to do here.
    switch (online::join_action(state, ok, room == S_d::room_id())) {
        case online::JoinAction::research:
            title.researching_room();
            break;
        case online::JoinAction::enter_room:
            // A joiner stores the id just now, when the join has succeeded, and before
            // subscribing, since on_subscribe_room_done drops an answer for a room other than the
            // stored one.
            S_d::set_room_id(room);
            S_d::set_host(false);
            title.realtime_client()->update_room_properties(room, {{"player_2", own_id()}});
            title.realtime_client()->subscribe_room(room);
            trace("joined room " + room);
            break;
        case online::JoinAction::subscribe_again:
            title.realtime_client()->subscribe_room(S_d::room_id());
            break;
        case online::JoinAction::lose:
            // The battle scene may be gone by the time the answer arrives, hence the null check.
            if (auto* b = title.shown_battle()) b->disconnect_lose();
            break;
        case online::JoinAction::own_room:
        case online::JoinAction::ignore:
            break;
    }
}

void RealtimeListener_match::on_subscribe_room_done(int code, const std::string& room) {
    const int state = S_d::battle_mode();
    // In battle a subscription is the last step of a reconnection. A failure arms another try, as
    // a failed connect does; a success marks the connection as back, sends "reconnect" to the peer
    // and starts the wait for its response.
    if (state == online::in_battle) {
        if (code != rt::ok) {
            title.battle_reconnect_add();
            return;
        }
        battle::online::connection_back();
        title.send({{"type", "reconnect"}});
        title.battle_response_add();
        return;
    }
    if (state != online::searching || room != S_d::room_id()) return;
    if (code != rt::ok) {
        title.researching_room();
        return;
    }
    // Both players pass through subscribed, but the host alone stays in it, which is the state
    // on_matched_rooms_done needs for host_recheck. The joiner moves on to joiner_checking at
    // once.
    S_d::set_battle_mode(online::subscribed);
    trace("subscribed to " + room);
    if (S_d::host()) {
        title.cancel_ok();
        // The host may wait long for an opponent, so its input lock is released; the joiner's is
        // set below for the check of the opponent.
        S_d::set_exe(false);
        title.host_waiting();
        return;
    }
    S_d::set_battle_mode(online::joiner_checking);
    S_d::set_exe(true);
    // Sent after the subscription has succeeded, as the peer's answer comes back as a chat message
    // of this room.
    title.send({{"type", "exist_check"}});
    title.checking_opponent();
}

// ------------------------------------------------------------------------------------------ notices

void RealtimeListener_match::on_user_joined_room(const std::string& room, const std::string& user) {
    // This notice changes no state; the joiner makes itself known with its exist_check message
    // once it is subscribed.
    trace("user " + user + " joined room " + room);
}

// The room went away under a player who had not yet agreed the seats (its maker gave it up): search
// again, as when the other player leaves.
void RealtimeListener_match::on_room_deleted(const std::string& room) {
    const int state = S_d::battle_mode();
    // A notice about another room is stale, and a running battle does not end because its room was
    // deleted.
    if (room != S_d::room_id() || state == online::idle || state == online::in_battle) return;
    if (online::agreed(state)) {
        title.abandon_match("the room was deleted before the battle began");
    } else if (online::before_agreement(state)) {
        trace("the room was deleted");
        title.remove_checking_opponent();
        title.researching_room();
    }
}

void RealtimeListener_match::on_user_left_room(const std::string& room, const std::string& user) {
    const int state = S_d::battle_mode();
    // The peer has left the room kept after the battle's end: it has ended its battle too.
    if (!room.empty() && room == title.finished_room() && user != own_id()) title.leave_finished_room();
    if (state == online::battle_over || room != S_d::room_id()) return;
    switch (online::left_action(state, battle::view::ended())) {
        case online::LeftAction::research:
            trace("player_leave");
            title.remove_checking_opponent();
            // The abandoned room is left and deleted before the new search, so that it does not
            // linger as a match for someone else.
            title.realtime_client()->leave_room(S_d::room_id());
            title.realtime_client()->delete_room(S_d::room_id());
            title.researching_room();
            break;
        case online::LeftAction::abandon_battle:
            trace("player_leave");
            title.abandon_match("the opponent left before the battle began");
            break;
        case online::LeftAction::opponent_away:
            trace("player_leave");
            // The departure is noted at once but shown 1.5 seconds later. The delayed call is tied
            // to title, so it can be removed by that target.
            battle::online::peer_left();
            kit::juggler().delayed_call(
                1.5, [] { battle::online::show_peer_away(); }, &title);
            break;
        case online::LeftAction::ignore:
            break;
    }
}

void RealtimeListener_match::on_chat_received(const std::string& room, const std::string& sender,
                                              const std::string& text) {
    title.receive_chat(room, sender, text);
}

}  // namespace shell
