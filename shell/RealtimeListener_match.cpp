// The realtime listener of the online match: connect, search, room and chat results, the peer's
// messages and the user-left notices, acted on by the connection state.
#include "shell/RealtimeListener_match.hpp"

#include "app/S_d.hpp"
#include "app/sfmt.hpp"
#include "battle/Battle.hpp"
#include "kit/juggler.hpp"
#include "platform/random_source.hpp"
#include "shell/Title_online.hpp"
#include "shell/log_append.hpp"
#include "shell/online_battle_calls.hpp"
#include "shell/online_match.hpp"
#include "shell/online_states.hpp"
#include "shell/peer_message.hpp"

namespace shell {

using app::S_d;
using battle::B_d;
using nlohmann::json;
namespace rt = platform::realtime;

namespace {

using online::trace;

std::string own_id() {
    const auto v = S_d::load_data("id");
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

json saved(const char* key, json fallback) {
    const auto v = S_d::load_data(key);
    return v ? *v : fallback;
}

// The chosen deck slot: [jewel, counts, name].
json chosen_slot() {
    const json decks = saved("deck", json::array());
    const json number = saved("deck_number", 0);
    const int n = number.is_number_integer() ? number.get<int>() : 0;
    if (!decks.is_array() || n < 0 || std::size_t(n) >= decks.size() || !decks[std::size_t(n)].is_array())
        return json::array({-1, json::array(), ""});
    return decks[std::size_t(n)];
}

int slot_jewel(const json& slot) {
    return slot.size() > 0 && slot[0].is_number_integer() ? slot[0].get<int>() : -1;
}

battle::IntList slot_counts(const json& slot) {
    battle::IntList counts(S_d::card_data().size(), 0);
    if (slot.size() > 1 && slot[1].is_array())
        for (std::size_t i = 0; i < slot[1].size() && i < counts.size(); ++i)
            if (slot[1][i].is_number_integer()) counts[i] = slot[1][i].get<int>();
    return counts;
}

int battle_times() {
    const json counts = saved(("battle_" + S_d::connect_type()).c_str(), json::array({0, 0}));
    return counts.is_array() && !counts.empty() && counts[0].is_number_integer() ? counts[0].get<int>() : 0;
}

}  // namespace

// ------------------------------------------------------------------------------------------ connection

void RealtimeListener_match::on_connect_done(int code) {
    title.connecting = false;
    switch (online::connect_action(S_d::battle_mode(), code == rt::ok)) {
        case online::ConnectAction::start_search:
            S_d::set_battle_mode(online::searching);
            title.searching_room();
            break;
        case online::ConnectAction::rejoin:
            trace("reconnect: connected, joining " + S_d::room_id());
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
        if (B_d::end()) return;
        B_d::set_net_disconnect(true);
        B_d::disconnect(false);
        title.battle_reconnect_start();
    } else if (online::before_agreement(state) && state != online::idle) {
        title.network_error();
    } else if (online::agreed(state)) {
        title.hub().drop_online_battle();
        title.network_error();
    }
}

// ------------------------------------------------------------------------------------------ zone

void RealtimeListener_match::on_create_room_done(int code, const platform::RealtimeRoom& room) {
    if (S_d::battle_mode() != online::searching) return;
    if (code != rt::ok || room.id.empty()) {
        // The service would not make the room (its limits): back to searching.
        trace("the own room could not be made (" + std::to_string(code) + "): searching again");
        title.researching_room();
        return;
    }
    S_d::set_room_id(room.id);
    S_d::set_host(true);
    auto* c = title.realtime_client();
    c->update_room_properties(room.id, {{"player_1", own_id()}, {"player_2", "no"}});
    c->join_room(room.id);
    c->subscribe_room(room.id);
}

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
    const std::vector<std::string> first = std::move(search_1st_array);
    search_1st = true;
    search_1st_array.clear();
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
    switch (online::join_action(state, ok, room == S_d::room_id())) {
        case online::JoinAction::research:
            title.researching_room();
            break;
        case online::JoinAction::enter_room:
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
            if (auto* b = title.shown_battle()) lose_by_disconnection(*b);
            break;
        case online::JoinAction::own_room:
        case online::JoinAction::ignore:
            break;
    }
}

void RealtimeListener_match::on_subscribe_room_done(int code, const std::string& room) {
    const int state = S_d::battle_mode();
    if (state == online::in_battle) {
        if (code != rt::ok) {
            title.battle_reconnect_add();
            return;
        }
        B_d::set_net_disconnect(false);
        B_d::reconnect(false);
        title.send({{"type", "reconnect"}});
        title.battle_response_add();
        return;
    }
    if (state != online::searching || room != S_d::room_id()) return;
    if (code != rt::ok) {
        title.researching_room();
        return;
    }
    S_d::set_battle_mode(online::subscribed);
    trace("subscribed to " + room);
    if (S_d::host()) {
        title.cancel_ok();
        S_d::set_exe(false);
        title.host_waiting();
        return;
    }
    S_d::set_battle_mode(online::joiner_checking);
    S_d::set_exe(true);
    title.send({{"type", "exist_check"}});
    title.checking_opponent();
}

// ------------------------------------------------------------------------------------------ notices

void RealtimeListener_match::on_user_joined_room(const std::string& room, const std::string& user) {
    trace("user " + user + " joined room " + room);
}

// The room went away under a player who had not yet agreed the seats (its maker gave it up): search
// again, as when the other player leaves.
void RealtimeListener_match::on_room_deleted(const std::string& room) {
    const int state = S_d::battle_mode();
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
    switch (online::left_action(state, B_d::end())) {
        case online::LeftAction::research:
            trace("player_leave");
            title.remove_checking_opponent();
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
            B_d::set_net_disconnect_enemy(true);
            kit::juggler().delayed_call(
                1.5,
                [] {
                    if (!B_d::end() && B_d::total_sprite && B_d::net_disconnect_enemy()) B_d::disconnect(true);
                },
                &title);
            break;
        case online::LeftAction::ignore:
            break;
    }
}

void RealtimeListener_match::on_chat_received(const std::string& room, const std::string& sender,
                                              const std::string& text) {
    const int state = S_d::battle_mode();
    if (state <= online::searching) return;
    // The room echoes every chat to its sender too.
    if (sender == own_id()) return;
    const json m = json::parse(text, nullptr, false);
    if (!m.is_object() || !m.contains("type") || !m["type"].is_string()) return;
    const std::string type = m["type"].get<std::string>();
    if (!online::known_type(type) || !online::message_accepted(type, state)) return;

    online::PeerContext ctx;
    ctx.room_id = S_d::room_id();
    if (state == online::in_battle || online::agreed(state)) {
        ctx.peer_id = B_d::player_id(1 - B_d::player());
        ctx.battle_seed = B_d::seed();
    }
    ctx.card_data = &S_d::card_data();
    ctx.gem_data = &S_d::gem_data();
    const online::PeerCheck check = online::check_peer_message(m, sender, room, ctx);
    if (check.stale) {
        trace("dropped " + type + " from " + sender + ": " + check.why);
        return;
    }
    if (!check.ok) {
        trace("refused " + type + " from " + sender + ": " + check.why);
        // A sender who is not the opponent is only turned away; the opponent's broken message ends what
        // it belongs to.
        if (room != S_d::room_id() || (!ctx.peer_id.empty() && sender != ctx.peer_id)) return;
        if (state == online::in_battle) {
            title.broken_peer(type + ": " + check.why);
        } else if (online::agreed(state)) {
            title.abandon_match("the opponent sent a broken " + type);
        } else {
            title.remove_checking_opponent();
            title.realtime_client()->leave_room(S_d::room_id());
            title.realtime_client()->delete_room(S_d::room_id());
            title.researching_room();
        }
        return;
    }
    receive(m, sender);
}

// ------------------------------------------------------------------------------------------ the protocol

void RealtimeListener_match::receive(const json& m, const std::string& sender) {
    const int state = S_d::battle_mode();
    const std::string type = m["type"].get<std::string>();
    battle::Battle* shown = title.shown_battle();

    if (type == "exist_check") {
        if (state == online::host_checked) {
            // A repeat: the answer may have been lost.
            title.send({{"type", "exist_check_back"}});
            return;
        }
        S_d::set_battle_mode(online::host_checked);
        S_d::set_exe(true);
        title.send({{"type", "exist_check_back"}});
        title.checking_opponent();
    } else if (type == "exist_check_back") {
        S_d::set_battle_mode(online::joiner_ready);
        title.remove_checking_opponent();
        const double r = B_d::general_random().next_double();
        S_d::set_random_make(r);
        const online::SeatSeed draw = online::seat_and_seed(r);
        B_d::set_player(draw.player);
        B_d::set_seed(draw.seed);
        json out{{"type", "game_ready"}, {"player", draw.player}, {"seed", draw.seed}};
        title.own_profile(out);
        title.send(out);
        title.handshake_progress();
    } else if (type == "game_ready") {
        if (state == online::host_agreed) {
            if (!title.last_profile_reply.is_null()) title.send(title.last_profile_reply);
            return;
        }
        S_d::set_battle_mode(online::host_agreed);
        title.remove_checking_opponent();
        B_d::set_player(1 - online::int_of(m, "player"));
        B_d::set_seed(online::int_of(m, "seed"));
        json out{{"type", "game_ready_return"}};
        title.own_profile(out);
        title.last_profile_reply = out;
        title.send(out);
        set_battle_data(m);
        title.waiting_opponent();
        if (auto* popup = title.hub().online_popup()) popup->found_opponent();
        title.handshake_progress();
    } else if (type == "game_ready_return") {
        S_d::set_battle_mode(online::joiner_agreed);
        title.remove_checking_opponent();
        set_battle_data(m);
        title.waiting_opponent();
        if (auto* popup = title.hub().online_popup()) popup->found_opponent();
        title.handshake_progress();
    } else if (type == "ready") {
        if (state == online::in_battle) {
            title.answer_ready();
            return;
        }
        S_d::set_battle_mode(online::in_battle);
        title.start_net_battle();
    } else if (type == "marigan") {
        title.peer_battle_seen = true;
        const auto entry = battle::entry_from_json(m["array"]);
        const battle::IntList list = entry && *entry ? **entry : battle::IntList{};
        if (auto* b = title.hub().online_battle()) {
            if (!b->marigan_peer_list(list)) {
                // The peer sent its list again: it is still waiting for ours.
                title.resend_last_marigan();
            }
        } else {
            trace("a mulligan list came before the battle scene: dropped, the peer sends it again");
        }
    } else if (type == "execution") {
        title.peer_battle_seen = true;
        receive_execution(m);
    } else if (type == "emotion") {
        if (shown) shown->got_emotion(online::int_of(m, "num"));
    } else if (type == "resend") {
        title.send_records_from(online::int_of(m, "from"));
    } else if (type == "reconnect") {
        B_d::set_net_disconnect_enemy(false);
        B_d::reconnect(true);
        title.send({{"type", "reconnect_back"}});
        if (shown) {
            shown->reconnect_execute();
            shown->reconnect_marigan_execute();
        }
    } else if (type == "reconnect_back") {
        title.battle_response_remove();
        if (shown) {
            shown->reconnect_execute();
            shown->reconnect_marigan_execute();
        }
    } else if (type == "surrender") {
        if (B_d::end()) return;
        B_d::mut_surrender()[std::size_t(1 - B_d::player())] = true;
        if (shown && shown->ability) shown->ability->surrender();
        B_d::set_finish_type("surrender");
    }
    (void)sender;
}

void RealtimeListener_match::receive_execution(const json& m) {
    B_d::reconnect(true);
    const battle::Log tail = online::phase_of(m);
    if (tail.size() <= 2) return;
    const int length = online::int_of(m, "length");
    battle::IntList caught = tail.back() ? *tail.back() : battle::IntList{};
    caught.push_back(length);
    caught.push_back(int(B_d::phase().size()));
    caught.push_back(B_d::taiki() ? 1 : 0);
    B_d::set_network_catch(caught);
    const int peer = 1 - B_d::player();
    B_d::set_time_use(peer, online::time_use_after(B_d::time_use(peer), online::int_of(m, "time")));

    // The peer's battle is over: its log closes with the ending it made, which never runs here.
    if (tail.back() && battle::is_ending_record(*tail.back())) {
        peer_ended(*tail.back());
        return;
    }
    const online::AppendPlan plan = online::plan_append(B_d::phase(), length, tail, B_d::player());
    switch (plan.kind) {
        case online::AppendPlan::up_to_date:
            return;
        case online::AppendPlan::too_early:
            trace("records came before the local mulligan was decided: they come again");
            return;
        case online::AppendPlan::gap:
            title.ask_for_records(plan.from);
            return;
        case online::AppendPlan::append:
            break;
    }
    battle::Battle* made = title.hub().online_battle();
    if (plan.peer_marigan && made) made->marigan_peer_list(*plan.peer_marigan);
    auto& log = B_d::mut_phase();
    if (log.size() < 2) {
        trace("records came before the mulligan lists were in place: they come again");
        return;
    }
    for (const auto& r : plan.records) log.push_back(r);
    title.records_arrived();
    if (B_d::taiki())
        if (auto* shown = title.shown_battle()) shown->execute_message();
}

// A disconnection's ending decides this battle the same way, else both sides would win: one by the other's
// absence, the other by the first one's leaving the room afterwards. The peer can name this side the loser
// only while this side is away from it or back without its answer yet: a claim made while this side
// stayed is a lie, and the peer's own.
void RealtimeListener_match::peer_ended(const battle::Record& ending) {
    if (ending[0] != battle::RecordKind::disconnect_loss || B_d::end()) return;
    auto* shown = title.shown_battle();
    if (!shown) return;
    const int losing = ending[1];
    if (losing != B_d::player()) {
        trace("the peer's battle ended with its own disconnection");
        win_by_disconnection(*shown);
        return;
    }
    if (!B_d::net_disconnect() && !title.awaiting_reconnect_answer()) {
        title.broken_peer("it names this side lost by a disconnection while this side stayed");
        return;
    }
    trace("the peer's battle ended with this side away");
    lose_by_disconnection(*shown);
}

void RealtimeListener_match::set_battle_data(const json& m) {
    S_d::set_random(std::make_shared<app::Sfmt>(B_d::seed()));
    const int own = B_d::player(), peer = 1 - own;
    const json slot = chosen_slot();
    B_d::set_moto_deck(own, slot_counts(slot));
    const json chara = saved("chara", 0);
    B_d::set_character(own, chara.is_number_integer() ? chara.get<int>() : 0);
    B_d::set_gem(own, slot_jewel(slot));
    B_d::set_moto_gem(own, slot_jewel(slot));
    const json name = saved("player_name", "");
    B_d::set_name(own, name.is_string() ? name.get<std::string>() : std::string());
    const json rate = saved("rate", 1500);
    B_d::set_rate(own, rate.is_number() ? int(std::clamp(rate.get<double>(), -1e9, 1e9)) : 1500);
    B_d::set_player_id(own, own_id());
    B_d::set_battle_times(own, battle_times());
    B_d::set_device(own, S_d::device());

    B_d::set_moto_deck(peer, S_d::string_to_deck(m["deck"].get<std::string>()));
    B_d::mut_moto_deck()[std::size_t(peer)].resize(S_d::card_data().size(), 0);
    B_d::set_character(peer, online::int_of(m, "chara"));
    B_d::set_gem(peer, online::int_of(m, "gem"));
    B_d::set_moto_gem(peer, online::int_of(m, "gem"));
    B_d::set_name(peer, m["name"].get<std::string>());
    B_d::set_rate(peer, int(m["rate"].get<double>()));
    B_d::set_player_id(peer, m["player_id"].get<std::string>());
    B_d::set_battle_times(peer, online::int_of(m, "battle_times"));
    B_d::set_device(peer, m["device"].get<std::string>());

    title.previous_opponent = S_d::before_opponent();
    S_d::set_before_opponent(m["player_id"].get<std::string>());
    title.making_game();
}

}  // namespace shell
