#pragma once
// The opponent of an online match, played by a test on a realtime client of its own: every result it
// gets and every message the other side sends it.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/S_d.hpp"
#include "platform/realtime_client.hpp"
#include "shell/shell_options.hpp"
#include "standin/room_server/server.hpp"
#include "tools/drivers/decks.hpp"

namespace shell_test {

using app::S_d;
using nlohmann::json;

// The opponent, played by the test: a client of its own and everything it hears.
struct Opponent : platform::RealtimeConnectionListener,
                  platform::RealtimeZoneListener,
                  platform::RealtimeRoomListener,
                  platform::RealtimeNotificationListener {
    std::vector<int> connects, joins, subscribes, leaves;
    std::vector<std::vector<platform::RealtimeRoom>> matched;
    std::vector<json> heard;        // the other side's messages
    std::vector<std::string> left;  // the users seen leaving a room
    std::string id;
    void on_connect_done(int c) override { connects.push_back(c); }
    void on_matched_rooms_done(int, const std::vector<platform::RealtimeRoom>& r) override { matched.push_back(r); }
    void on_join_room_done(int c, const std::string&) override { joins.push_back(c); }
    void on_subscribe_room_done(int c, const std::string&) override { subscribes.push_back(c); }
    void on_leave_room_done(int c, const std::string&) override { leaves.push_back(c); }
    void on_chat_received(const std::string&, const std::string& sender, const std::string& text) override {
        if (sender != id) heard.push_back(json::parse(text));
    }
    void on_user_left_room(const std::string&, const std::string& user) override { left.push_back(user); }
    int count(const std::string& type) const {
        int n = 0;
        for (const auto& m : heard) n += m.value("type", "") == type;
        return n;
    }
    const json* last(const std::string& type) const {
        for (auto it = heard.rbegin(); it != heard.rend(); ++it)
            if (it->value("type", "") == type) return &*it;
        return nullptr;
    }
};

// A room server on a free port under the keys the login reply gives, named as the hub's realtime address,
// with the desktop's platform words the matchmaking sends.
inline std::unique_ptr<standin::room::RoomServer> start_rooms(shell::ShellOptions& options) {
    standin::room::ServerOptions o;
    o.port = 0;
    auto rooms = std::make_unique<standin::room::RoomServer>("key", "secret", o);
    if (!rooms->start()) return nullptr;
    options.realtime = "127.0.0.1:" + std::to_string(rooms->port());
    S_d::set_plathome("desktop");
    S_d::set_device("desktop");
    return rooms;
}

// What a match leaves in the session, forgotten before the next test.
inline void forget_match() {
    S_d::set_room_id("");
    S_d::set_before_opponent("");
    S_d::set_friend_room("");
    S_d::set_battle_password("");
}

// The opponent's own client of the room server at `address`, every listener of the opponent registered, its
// connection asked for under the opponent's id (the caller waits for `connects`).
inline std::unique_ptr<platform::RealtimeClient> opponent_client(platform::MainQueue& queue, const std::string& address,
                                                                 const std::shared_ptr<Opponent>& opponent) {
    auto peer = std::make_unique<platform::RealtimeClient>(queue);
    peer->initialize("key", "secret", address);
    peer->add_connection_listener(opponent);
    peer->add_zone_listener(opponent);
    peer->add_room_listener(opponent);
    peer->add_notification_listener(opponent);
    peer->connect(opponent->id);
    return peer;
}

// The joiner's "game_ready": seat 0, seed 1234, a deck drawn under the deck rules from the seed.
inline json peer_profile(int deck_seed = 9) {
    drivers::Chooser chooser{std::uint64_t(deck_seed)};
    const drivers::SeatDeck deck = drivers::random_deck(chooser);
    std::vector<int> counts(S_d::card_data().size(), 0);
    for (int c : deck.cards) ++counts[std::size_t(c)];
    return {{"type", "game_ready"},
            {"player", 0},
            {"seed", 1234},
            {"device", "desktop"},
            {"gem", deck.gem},
            {"chara", 2},
            {"name", "Peer"},
            {"rate", 1500},
            {"player_id", "PEER01"},
            {"battle_times", 0},
            {"deck", S_d::deck_to_string(counts)}};
}

}  // namespace shell_test
