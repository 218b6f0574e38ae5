// The peer protocol's receiving side: every chat text the room hands over passes the message check
// first; then the hand-shake's replies that settle the seats, the pair of "ready"s, the mulligan list,
// the records with the log's tail, the stamps, the re-send asked for, the reconnect pair and the
// surrender. Title_online_protocol_send.cpp is the other direction of the same messages.
#include "shell/Title_online.hpp"

#include <algorithm>

#include "app/S_d.hpp"
#include "battle/Battle.hpp"
#include "battle/online.hpp"
#include "battle/view.hpp"
#include "shell/log_append.hpp"
#include "shell/online_match.hpp"
#include "shell/online_states.hpp"
#include "shell/online_trace.hpp"
#include "shell/peer_message.hpp"
#include "shell/saved_seat.hpp"

namespace shell {

using app::S_d;
using nlohmann::json;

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

int battle_times() {
    const json counts = saved(("battle_" + S_d::connect_type()).c_str(), json::array({0, 0}));
    return counts.is_array() && !counts.empty() && counts[0].is_number_integer() ? counts[0].get<int>() : 0;
}

// This player as the own save describes it: the seat every battle takes from it, and the rating, ID,
// count of battles of this kind and device.
battle::online::Seat own_seat() {
    battle::online::Seat s;
    static_cast<battle::SeatStart&>(s) = saved_own_seat();
    const json rate = saved("rate", 1500);
    s.rate = rate.is_number() ? int(std::clamp(rate.get<double>(), -1e9, 1e9)) : 1500;
    s.player_id = own_id();
    s.battle_times = battle_times();
    s.device = S_d::device();
    return s;
}

// The peer as its profile in "game_ready" or "game_ready_return" describes it (checked already).
battle::online::Seat peer_seat(const json& m) {
    battle::online::Seat s;
    s.deck = S_d::string_to_deck(m["deck"].get<std::string>());
    s.character = online::int_of(m, "chara");
    s.gem = online::int_of(m, "gem");
    s.name = m["name"].get<std::string>();
    s.rate = int(m["rate"].get<double>());
    s.player_id = m["player_id"].get<std::string>();
    s.battle_times = online::int_of(m, "battle_times");
    s.device = m["device"].get<std::string>();
    return s;
}

}  // namespace

// The own seat as the peer is told of it: the same values this side's battle seats itself with.
void Title_online::own_profile(json& m) const {
    const battle::online::Seat own = own_seat();
    m["device"] = own.device;
    m["gem"] = own.gem;
    m["chara"] = own.character;
    m["name"] = own.name;
    m["rate"] = own.rate;
    m["player_id"] = own.player_id;
    m["battle_times"] = own.battle_times;
    m["deck"] = S_d::deck_to_string(std::vector<int>(own.deck.begin(), own.deck.end()));
}

void Title_online::receive_chat(const std::string& room, const std::string& sender, const std::string& text) {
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
        ctx.peer_id = battle::view::player_id(1 - battle::view::local_seat());
        ctx.battle_seed = battle::view::seed();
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
            broken_peer(type + ": " + check.why);
        } else if (online::agreed(state)) {
            abandon_match("the opponent sent a broken " + type);
        } else {
            remove_checking_opponent();
            client_->leave_room(S_d::room_id());
            client_->delete_room(S_d::room_id());
            researching_room();
        }
        return;
    }
    receive(m);
}

void Title_online::receive(const json& m) {
    const int state = S_d::battle_mode();
    const std::string type = m["type"].get<std::string>();
    battle::Battle* shown = shown_battle();

    if (type == "exist_check") {
        if (state == online::host_checked) {
            // A repeat: the answer may have been lost.
            send({{"type", "exist_check_back"}});
            return;
        }
        S_d::set_battle_mode(online::host_checked);
        S_d::set_exe(true);
        send({{"type", "exist_check_back"}});
        checking_opponent();
    } else if (type == "exist_check_back") {
        S_d::set_battle_mode(online::joiner_ready);
        remove_checking_opponent();
        const double r = battle::online::seat_draw();
        S_d::set_random_make(r);
        const online::SeatSeed draw = online::seat_and_seed(r);
        battle::online::take_seat(draw.player, draw.seed);
        json out{{"type", "game_ready"}, {"player", draw.player}, {"seed", draw.seed}};
        own_profile(out);
        send(out);
        handshake_progress();
    } else if (type == "game_ready") {
        if (state == online::host_agreed) {
            if (!last_profile_reply.is_null()) send(last_profile_reply);
            return;
        }
        S_d::set_battle_mode(online::host_agreed);
        remove_checking_opponent();
        battle::online::take_seat(1 - online::int_of(m, "player"), online::int_of(m, "seed"));
        json out{{"type", "game_ready_return"}};
        own_profile(out);
        last_profile_reply = out;
        send(out);
        set_battle_data(m);
        waiting_opponent();
        if (auto* popup = hub_.online_popup()) popup->found_opponent();
        handshake_progress();
    } else if (type == "game_ready_return") {
        S_d::set_battle_mode(online::joiner_agreed);
        remove_checking_opponent();
        set_battle_data(m);
        waiting_opponent();
        if (auto* popup = hub_.online_popup()) popup->found_opponent();
        handshake_progress();
    } else if (type == "ready") {
        if (state == online::in_battle) {
            answer_ready();
            return;
        }
        S_d::set_battle_mode(online::in_battle);
        start_net_battle();
    } else if (type == "marigan") {
        peer_battle_seen = true;
        const auto entry = battle::entry_from_json(m["array"]);
        const battle::IntList list = entry && *entry ? **entry : battle::IntList{};
        if (auto* b = hub_.online_battle()) {
            if (!b->marigan_peer_list(list)) {
                // The peer sent its list again: it is still waiting for ours.
                resend_last_marigan();
            }
        } else {
            trace("a mulligan list came before the battle scene: dropped, the peer sends it again");
        }
    } else if (type == "execution") {
        peer_battle_seen = true;
        receive_execution(m);
    } else if (type == "emotion") {
        if (shown) shown->got_emotion(online::int_of(m, "num"));
    } else if (type == "resend") {
        send_records_from(online::int_of(m, "from"));
    } else if (type == "reconnect") {
        battle::online::peer_back();
        send({{"type", "reconnect_back"}});
        if (shown) {
            shown->reconnect_execute();
            shown->reconnect_marigan_execute();
        }
    } else if (type == "reconnect_back") {
        battle_response_remove();
        if (shown) {
            shown->reconnect_execute();
            shown->reconnect_marigan_execute();
        }
    } else if (type == "surrender") {
        battle::online::peer_surrendered(shown);
    }
}

void Title_online::receive_execution(const json& m) {
    battle::online::peer_heard();
    const battle::Log tail = online::phase_of(m);
    if (tail.size() <= 2) return;
    const int length = online::int_of(m, "length");
    const int peer = 1 - battle::view::local_seat();
    battle::online::note_peer_records(tail.back() ? *tail.back() : battle::Record{}, length,
                                      online::time_use_after(battle::view::time_used(peer), online::int_of(m, "time")));

    // The peer's battle is over: its log closes with the ending it made, which never runs here.
    if (tail.back() && battle::is_ending_record(*tail.back())) {
        peer_ended(*tail.back());
        return;
    }
    const online::AppendPlan plan = online::plan_append(battle::view::log(), length, tail, battle::view::local_seat());
    switch (plan.kind) {
        case online::AppendPlan::up_to_date:
            return;
        case online::AppendPlan::too_early:
            trace("records came before the local mulligan was decided: they come again");
            return;
        case online::AppendPlan::gap:
            ask_for_records(plan.from);
            return;
        case online::AppendPlan::append:
            break;
    }
    battle::Battle* made = hub_.online_battle();
    if (plan.peer_marigan && made) made->marigan_peer_list(*plan.peer_marigan);
    if (battle::view::log_length() < 2) {
        trace("records came before the mulligan lists were in place: they come again");
        return;
    }
    records_arrived();
    battle::online::append_peer_records(plan.records, shown_battle());
}

// A disconnection's ending decides this battle the same way, else both sides would win: one by the other's
// absence, the other by the first one's leaving the room afterwards. The peer can name this side the loser
// only while this side is away from it or back without its answer yet: a claim made while this side
// stayed is a lie, and the peer's own.
void Title_online::peer_ended(const battle::Record& ending) {
    if (ending[0] != battle::RecordKind::disconnect_loss || battle::view::ended()) return;
    auto* shown = shown_battle();
    if (!shown) return;
    const int losing = ending[1];
    if (losing != battle::view::local_seat()) {
        trace("the peer's battle ended with its own disconnection");
        shown->disconnect_win();
        return;
    }
    if (!battle::view::connection_lost() && !awaiting_reconnect_answer()) {
        broken_peer("it names this side lost by a disconnection while this side stayed");
        return;
    }
    trace("the peer's battle ended with this side away");
    shown->disconnect_lose();
}

void Title_online::set_battle_data(const json& m) {
    battle::online::set_up_seats(own_seat(), peer_seat(m));
    previous_opponent = S_d::before_opponent();
    S_d::set_before_opponent(m["player_id"].get<std::string>());
    making_game();
}

}  // namespace shell
