// Matchmaking and the watch over the connection: the monitor's reports, the search pair and its
// research, the own room, the opponent check, cancel and network errors, and the reconnection in battle.
#include "shell/Title_online.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>

#include "app/S_d.hpp"
#include "battle/Battle.hpp"
#include "battle/online.hpp"
#include "battle/view.hpp"
#include "kit/juggler.hpp"
#include "kit/while_alive.hpp"
#include "shell/RealtimeListener_match.hpp"
#include "shell/online_match.hpp"
#include "shell/online_states.hpp"
#include "shell/online_trace.hpp"
#include "shell/reply_values.hpp"
#include "shell/unfinished_battle.hpp"

namespace shell {

using app::S_d;

namespace {

using online::trace;

double now_ms() {
    return double(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
}

int local_hour() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm.tm_hour;
}

constexpr int k_check_frames = 200;
constexpr int k_research_frames = 200;
// A hand-shake that stalls this long after the seats are agreed (a lost "game_ready_return" or
// "ready") is given up, as a peer that left would be.
constexpr int k_handshake_frames = 500;
constexpr int k_reconnect_ask_frames = 100;
constexpr int k_host_look_frames = 200;

}  // namespace

Title_online::Title_online(OnlineHub& hub, OnlineSettings settings) : hub_(hub), settings_(std::move(settings)) {}

Title_online::~Title_online() {
    *alive_ = false;
    kit::juggler().remove_delayed_calls_to(this);
    // The client's thread is stopped before the listeners it calls go.
    client_.reset();
    monitor_.reset();
}

void Title_online::start() {
    const std::string probe = settings_.probe.empty() ? settings_.realtime : settings_.probe;
    monitor_ = std::make_unique<platform::NetworkMonitor>(probe, hub_.online_queue(), settings_.monitor);
    monitor_->on_status([this](bool available) { net_status_monitor(available); });
    if (S_d::realtime_api().empty() || S_d::realtime_secret().empty()) {
        trace("no realtime keys from the login: online play logs in again first");
        return;
    }
    make_client();
}

void Title_online::make_client() {
    client_ = std::make_unique<platform::RealtimeClient>(hub_.online_queue(), settings_.client);
    client_->initialize(S_d::realtime_api(), S_d::realtime_secret(), settings_.realtime);
    // One listener per role, as the service's client registers them.
    for (int role = 0; role < 5; ++role) listeners_.push_back(std::make_shared<RealtimeListener_match>(*this));
    client_->add_connection_listener(listeners_[0]);
    client_->add_zone_listener(listeners_[1]);
    client_->add_room_listener(listeners_[2]);
    client_->add_notification_listener(listeners_[3]);
    client_->add_chat_listener(listeners_[4]);
}

battle::Battle* Title_online::shown_battle() {
    return hub_.online_battle_shown() ? hub_.online_battle() : nullptr;
}

// ------------------------------------------------------------------------------------------ start, cancel

void Title_online::battle_connection() {
    leave_finished_room();
    forget_match();
    const int request = ++request_;
    if (!client_) {
        // The game server was down at the start, or gave no keys: they come with a login again; only
        // when that fails too is the player told to try again later.
        hub_.login_again(kit::while_alive(alive_, [this, request](bool keys) {
            if (request != request_) return;
            if (keys && !client_) make_client();
            if (!client_) {
                network_error();
                return;
            }
            start_monitor();
        }));
        return;
    }
    start_monitor();
}

void Title_online::start_monitor() {
    monitor_first = true;
    if (!monitor_) {
        network_error();
        return;
    }
    // A monitor still running from an earlier match would not report again: start it afresh.
    monitor_->stop();
    monitor_->start();
}

void Title_online::battle_cancel() {
    ++request_;
    leave_finished_room();
    hub_.report_screen("Battling");
    S_d::set_battle_mode(online::idle);
    if (!S_d::room_id().empty() && client_) {
        client_->leave_room(S_d::room_id());
        client_->delete_room(S_d::room_id());
    }
    S_d::set_room_id("");
    if (client_) client_->disconnect();
    research_hook_.stop();
    check_hook_.stop();
    host_hook_.stop();
    forget_match();
    if (monitor_) monitor_->stop();
    if (hub_.online_battle() && !hub_.online_battle_shown()) hub_.drop_online_battle();
}

void Title_online::forget_match() {
    forget_battle_messages();
    handshake_hook_.stop();
    ios_hook_.stop();
    reconnect_hook_.stop();
    response_hook_.stop();
    last_profile_reply = nullptr;
    game_ready = false;
    game_enemy_ready = false;
    connecting = false;
    last_try_count_ = 1;
}

void Title_online::forget_battle_messages() {
    re_send_hook_.stop();
    gap_hook_.stop();
    last_battle_message_ = nullptr;
    repeats_ = 0;
    re_send = 0;
    ready_frames_ = 0;
    ready_answered_ = 0;
    peer_battle_seen = false;
    gap_from_ = -1;
    gap_frames_ = 0;
}

// ------------------------------------------------------------------------------------------ the monitor

void Title_online::net_status_monitor(bool available) {
    const int state = S_d::battle_mode();
    const bool keys = !S_d::realtime_secret().empty() && client_;
    switch (online::monitor_action(monitor_first, available, keys, state)) {
        case online::MonitorAction::connect:
            monitor_first = false;
            S_d::set_room_id("");
            hub_.online_battle_reset();
            client_->connect(saved_text("id"));
            break;
        case online::MonitorAction::network_error:
            network_error();
            break;
        case online::MonitorAction::lose_network:
            battle::online::connection_lost();
            break;
        case online::MonitorAction::arm_reconnect:
            battle_reconnect_start();
            trace("reconnect");
            break;
        case online::MonitorAction::ignore:
            break;
    }
}

void Title_online::network_error() {
    // Behind the cannot-connect notice nothing searches on: a research would lock the notice's OK, and
    // a host's look would go out for a match the player is about to leave.
    research_hook_.stop();
    host_hook_.stop();
    check_hook_.stop();
    if (monitor_) monitor_->stop();
    if (auto* popup = hub_.online_popup()) popup->network_error();
}

// ------------------------------------------------------------------------------------------ searching

void Title_online::searching_room() {
    hub_.report_screen("Searching_" + S_d::connect_type());
    trace("searching_room " + S_d::connect_type());
    game_enemy_ready = false;
    S_d::set_connect_time(now_ms());
    send_search_pair();
}

void Title_online::send_search_pair() {
    trace("the search pair goes out");
    if (!listeners_.empty()) {
        // A new pair: whatever the zone listener kept of an unfinished one is dropped.
        listeners_[1]->search_1st = true;
        listeners_[1]->search_1st_array.clear();
    }
    client_->get_rooms_in_user_range(1, 1);
    client_->get_rooms_with_properties({{"player_2", "no"}});
}

void Title_online::researching_room() {
    trace("researching_room");
    cancel_ok();
    S_d::set_battle_mode(online::searching);
    S_d::set_exe(false);
    research_count = k_research_frames;
    research_hook_.start([this] {
        if (--research_count > 0) return;
        research_hook_.stop();
        S_d::set_exe(true);
        game_enemy_ready = false;
        send_search_pair();
    });
}

void Title_online::cancel_ok() {
    if (auto* popup = hub_.online_popup()) popup->cancel_ok();
}

void Title_online::make_room() {
    const bool friend_match = S_d::connect_type() == "friend";
    const std::string field3 =
        friend_match ? S_d::battle_password() : std::to_string(static_cast<long long>(saved_number("rate", 1500)));
    own_room_made_ms_ = now_ms();
    const std::string name =
        online::room_name(S_d::connect_type(), online::match_code(S_d::match_ver()), S_d::plathome(), field3,
                          saved_text("id"), static_cast<std::int64_t>(own_room_made_ms_));
    client_->create_room(name, 2);
    trace("make_room");
}

online::Searcher Title_online::searcher() const {
    online::Searcher s;
    s.connect_type = S_d::connect_type();
    s.version_code = online::match_code(S_d::match_ver());
    s.battle_password = S_d::battle_password();
    s.before_opponent = S_d::before_opponent();
    s.league = S_d::load_data("league").value_or(nlohmann::json::array());
    s.own_rate = saved_number("rate", 1500);
    s.now_ms = now_ms();
    s.connect_time_ms = S_d::connect_time();
    const nlohmann::json table = S_d::load_data("battle_match").value_or(nlohmann::json::array());
    const int hour = local_hour();
    s.hour_value = table.is_array() && std::size_t(hour) < table.size() ? table[std::size_t(hour)] : nlohmann::json(0);
    const double wall = saved_number("battle_wall", 200);
    s.battle_wall = int(std::clamp(wall, -1e9, 1e9));
    return s;
}

void Title_online::host_waiting() {
    host_frames_ = k_host_look_frames;
    host_hook_.start([this] {
        if (S_d::battle_mode() != online::subscribed || !S_d::host()) {
            host_hook_.stop();
            return;
        }
        if (--host_frames_ > 0) return;
        host_frames_ = k_host_look_frames;
        send_search_pair();
    });
}

void Title_online::host_recheck(const std::vector<std::string>& first,
                                const std::vector<platform::RealtimeRoom>& rooms) {
    std::vector<platform::RealtimeRoom> others;
    for (const auto& r : rooms)
        if (r.id != S_d::room_id()) others.push_back(r);
    const online::MatchChoice choice = online::decide_match(first, others, searcher());
    if (choice.decision != online::Decision::join_room) return;
    const auto it = std::find_if(others.begin(), others.end(), [&](const auto& r) { return r.id == choice.room; });
    const auto fields = online::split_room_name(it->name);
    const std::string own = saved_text("id");
    const double made = fields ? std::strtod((*fields)[5].c_str(), nullptr) : 0;
    const bool older = fields && (made < own_room_made_ms_ || (made == own_room_made_ms_ && (*fields)[4] < own));
    if (!older) return;
    trace("another player waits in an older room: the own room is given up for it");
    host_hook_.stop();
    client_->leave_room(S_d::room_id());
    client_->delete_room(S_d::room_id());
    S_d::set_host(false);
    S_d::set_battle_mode(online::searching);
    S_d::set_exe(true);
    client_->join_room(choice.room);
}

void Title_online::checking_opponent() {
    // Room matches wait for their friend without limit.
    if (S_d::connect_type() == "friend") return;
    check_count = k_check_frames;
    check_hook_.start([this] {
        if (--check_count >= 0) return;
        check_hook_.stop();
        trace("the opponent did not answer");
        if (!S_d::room_id().empty()) {
            client_->leave_room(S_d::room_id());
            client_->delete_room(S_d::room_id());
        }
        researching_room();
    });
}

void Title_online::remove_checking_opponent() {
    check_hook_.stop();
}

void Title_online::handshake_progress() {
    const int state = S_d::battle_mode();
    if (state != online::joiner_ready && !online::agreed(state)) {
        handshake_hook_.stop();
        return;
    }
    handshake_frames_ = k_handshake_frames;
    handshake_hook_.start([this] {
        if (--handshake_frames_ > 0) return;
        handshake_hook_.stop();
        abandon_match("the hand-shake stalled");
    });
}

void Title_online::abandon_match(const std::string& why) {
    trace("the match is given up: " + why);
    check_hook_.stop();
    forget_match();
    if (!S_d::room_id().empty() && client_) {
        client_->leave_room(S_d::room_id());
        client_->delete_room(S_d::room_id());
    }
    // A swap to the battle under way is called off with it (the hub lifts its cover). Started already,
    // the battle is over for this side: nothing is left unfinished to tell at the next start.
    hub_.drop_online_battle();
    note_battle_ended(S_d::room_id());
    // The battle never happened: the opponent may be met again, and the next battle starts from the
    // start values.
    S_d::set_before_opponent(previous_opponent);
    hub_.online_battle_reset();
    if (auto* popup = hub_.online_popup()) popup->searching_again();
    researching_room();
}

void Title_online::waiting_opponent() {
    if (auto* popup = hub_.online_popup()) popup->waiting_for_opponent();
}

void Title_online::making_game() {
    // A new battle: nothing sent for, or seen of, an earlier one may reach it.
    forget_battle_messages();
    game_ready = false;
    auto build = [this] {
        constructing_ = true;
        hub_.make_online_battle();
        constructing_ = false;
        // The scene reported ready while it was being built: the start waits until it is in place.
        if (game_ready) ready();
    };
    if (S_d::plathome() == "ios" && !battle::view::foreground()) {
        ios_count = 20;
        ios_hook_.start([this, build] {
            if (!battle::view::foreground()) return;
            if (--ios_count > 0) return;
            ios_hook_.stop();
            build();
        });
        return;
    }
    build();
}

// ------------------------------------------------------------------------------------------ reconnection

void Title_online::battle_reconnect_start() {
    last_try_count_ = 1;
    battle_reconnect_add();
}

void Title_online::battle_reconnect_add() {
    reconnect_hook_.start([this] {
        const int count = battle::view::disconnect_count();
        if (count < -1000) {
            reconnect_hook_.stop();
            if (auto* b = shown_battle()) b->disconnect_lose();
            return;
        }
        // A try at each multiple of 100 the counter reaches (in the background it steps by ten, so the
        // tries come ten times as often), one at a time: a new connect would cut the one still under way,
        // and a counter that stands still gets no second try at the same value.
        if (count % 100 == 0 && !connecting && count != last_try_count_) {
            reconnect_hook_.stop();
            connecting = true;
            last_try_count_ = count;
            trace("reconnect: connecting at " + std::to_string(count));
            client_->connect(saved_text("id"));
        }
    });
}

void Title_online::battle_response_add() {
    reconnect_frames_ = k_reconnect_ask_frames;
    response_hook_.start([this] {
        if (battle::view::disconnect_count() > 1000) {
            response_hook_.stop();
            if (auto* b = shown_battle()) b->disconnect_win();
            return;
        }
        // The "reconnect" may itself be lost: it goes again until its answer comes.
        if (--reconnect_frames_ <= 0) {
            reconnect_frames_ = k_reconnect_ask_frames;
            send({{"type", "reconnect"}});
        }
    });
}

void Title_online::battle_response_remove() {
    response_hook_.stop();
}

}  // namespace shell
