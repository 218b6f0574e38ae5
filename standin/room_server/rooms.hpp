#pragma once
// The room server's state and rules, apart from its sockets: users (one per connection, by name), rooms of
// at most two members with text properties, subscriptions, chat and the notices they cause. Single-threaded:
// the server calls it from its one network thread, tests call it directly. What goes out to a connection
// goes through the Sink; the protocol itself is in docs/room_server.md.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace standin::room {

using SessionId = std::uint64_t;
using Clock = std::chrono::steady_clock;
using nlohmann::json;

struct Limits {
    std::size_t max_users_per_room = 2;
    // Rooms one user has made and that still stand. A connection holds one user for its life, so this
    // bounds each connection too.
    std::size_t rooms_made_per_user = 4;
    // Rooms made from one source address (an IPv6 one by its /64) that still stand: user names cost
    // nothing, and empty rooms stand for their lifetime, so without it one host could fill the table.
    std::size_t rooms_made_per_address = 64;
    // Rooms one connection is a member of at once.
    std::size_t rooms_joined_per_user = 4;
    std::size_t max_rooms = 20000;
    std::size_t max_search_results = 100;
    std::size_t max_name_bytes = 200;
    std::size_t max_properties = 8;
    std::size_t max_property_key_bytes = 32;
    std::size_t max_property_value_bytes = 200;
    // A room nobody is in is removed after this long (a maker that crashed never deletes its room).
    std::chrono::seconds empty_room_lifetime{120};
};

// What goes out to the connections. A sink may call Rooms::closed() from send() (a connection that stops
// reading is dropped at once): the rooms drop that session only once the operation in hand is over, so
// nothing it walks is freed under it.
class Sink {
public:
    virtual ~Sink() = default;
    virtual void send(SessionId to, const json& message) = 0;
    // The same message to several connections (a chat to its room): serialised once.
    virtual void send_all(const std::vector<SessionId>& to, const json& message) {
        for (SessionId s : to) send(s, message);
    }
    // Says goodbye with the reason and closes the connection once what is queued has gone. The rooms have
    // already forgotten the session.
    virtual void close(SessionId session, const std::string& reason) = 0;
};

class Rooms {
public:
    // `key` and `secret`: the service's key and the secret only the two stand-ins hold. A connect proves
    // either with the secret itself under the bare key, or with a player's own credential (the key with an
    // expiry, standin/support/realtime_credential.hpp) under which only that player's name connects.
    Rooms(
        std::string key, std::string secret, Limits limits, Sink& sink,
        std::function<Clock::time_point()> now = [] { return Clock::now(); });

    // A new connection from `address` (what the per-address cap counts by): it is sent its challenge.
    void opened(SessionId session, const std::string& nonce, std::string address = {});
    // One request line, already parsed (or null when the line was no JSON); every request gets one reply.
    void request(SessionId session, const json& message);
    // The connection is gone: the user leaves its rooms, whose other members hear that it dropped. Called
    // while the rooms are sending (from the sink), it takes effect when the operation in hand ends.
    void closed(SessionId session);
    // Removes rooms that have stood empty for longer than their lifetime.
    void sweep();

    std::size_t room_count() const { return rooms_.size(); }
    std::size_t session_count() const { return sessions_.size(); }
    // The connected user's name, empty when the session has none (or is unknown).
    std::string user_of(SessionId session) const;
    // Everything the rooms hold (sessions, users, rooms with their members, subscribers and properties),
    // so that a test can tell whether a request changed anything.
    json snapshot() const;

private:
    struct Session {
        std::string nonce;
        std::string address;
        std::string user;
        std::set<std::uint64_t> joined;
        std::set<std::uint64_t> subscribed;
    };
    struct Room {
        std::string name;
        std::size_t max_users = 2;
        std::map<std::string, std::string> properties;
        std::vector<SessionId> members;  // in joining order
        std::set<SessionId> subscribers;
        std::string maker;
        std::string maker_address;
        // Users that were ever members: they may set its properties after leaving (the joiner names itself
        // in them), and rejoin it as anyone may while there is room.
        std::set<std::string> ever_joined;
        Clock::time_point empty_since;
    };

    json reply(const json& message, int code) const;
    void handle(SessionId sid, const json& message);
    int connect(SessionId sid, Session& s, const json& m);
    // The secret a connect under `key` as `user` must prove; empty for a foreign or expired key, which no
    // proof passes.
    std::string secret_for(const std::string& key, const std::string& user) const;
    int create(Session& s, const json& m, json& out);
    int join(SessionId sid, Session& s, const json& m, json& out);
    int subscribe(SessionId sid, Session& s, const json& m, json& out);
    int leave(SessionId sid, Session& s, const json& m, json& out);
    int remove(SessionId sid, Session& s, const json& m, json& out);
    int set_properties(Session& s, const json& m, json& out);
    int search(const json& m, bool by_users, json& out) const;
    int chat(SessionId sid, Session& s, const json& m);
    // The room a request names, or null; `id` gets its number and the reply `out` the name as it was asked.
    Room* find_room(const json& m, std::uint64_t& id, json& out);
    bool properties_ok(const json& props) const;
    json room_entry(std::uint64_t id, const Room& r) const;
    // Takes the session out of the room and tells those still subscribed.
    void leave_room(SessionId sid, Session& s, std::uint64_t id, bool dropped);
    void leave_all(SessionId sid, Session& s, bool dropped);
    void notify(const Room& r, SessionId except, const json& message);
    // Takes the session out of every room and the user table at once; internal callers only.
    void drop(SessionId sid);
    // Runs one operation with closes from the sink held back, then carries those out.
    template <class Operation>
    void guarded(Operation&& operation);
    std::map<std::uint64_t, Room>::iterator erase_room(std::map<std::uint64_t, Room>::iterator it);

    std::string key_;
    std::string secret_;
    Limits limits_;
    Sink& sink_;
    std::function<Clock::time_point()> now_;
    std::unordered_map<SessionId, Session> sessions_;
    std::unordered_map<std::string, SessionId> by_user_;
    // Ordered by id, that is by age: searches list the oldest rooms first.
    std::map<std::uint64_t, Room> rooms_;
    std::uint64_t next_room_ = 1;
    // Standing rooms by maker and by the maker's address.
    std::unordered_map<std::string, std::size_t> made_by_user_, made_by_address_;
    bool busy_ = false;
    std::vector<SessionId> closing_;
};

}  // namespace standin::room
