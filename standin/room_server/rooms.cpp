/*
 * Keeps the state of the room service in memory, answers requests from it and sends replies and
 * events through the sink. A session starts at opened with a nonce, proves a user with connect,
 * and only then may use rooms; request passes through guarded to handle, which picks the
 * operation. Sessions and rooms refer to each other by id, so joined and subscribed in a session
 * must change together with members and subscribers in the room. Nothing here takes a lock, so
 * calls must not overlap between threads.
 */
#include "standin/room_server/rooms.hpp"

#include <algorithm>
#include <charconv>

#include "platform/realtime_wire.hpp"
#include "standin/support/realtime_credential.hpp"

namespace standin::room {

namespace rt = platform::realtime;

namespace {

bool text_field(const json& m, const char* name, std::string& out, std::size_t max_bytes) {
    auto it = m.find(name);
    if (it == m.end() || !it->is_string()) return false;
    const auto& s = it->get_ref<const std::string&>();
    if (s.size() > max_bytes || rt::utf8_length(s) < 0) return false;
    out = s;
    return true;
}

// A whole number from 0 to max, as the wire (unsigned) or a C++ caller (signed) writes it.
bool count_field(const json& v, std::uint64_t max, std::uint64_t& out) {
    if (v.is_number_unsigned()) {
        out = v.get<std::uint64_t>();
    } else if (v.is_number_integer() && v.get<std::int64_t>() >= 0) {
        out = std::uint64_t(v.get<std::int64_t>());
    } else {
        return false;
    }
    // out has been written even when the number is too large, so callers may use it only after a
    // true result.
    return out <= max;
}

std::string room_text(std::uint64_t id) {
    return std::to_string(id);
}

}  // namespace

Rooms::Rooms(std::string key, std::string secret, Limits limits, Sink& sink, std::function<Clock::time_point()> now)
    : key_(std::move(key)), secret_(std::move(secret)), limits_(limits), sink_(sink), now_(std::move(now)) {}

// Lets an operation run to its end before lost connections are dropped. While busy_ is set, closed
// only queues the session, so a send that fails midway cannot erase the session, or alter the
// member and subscriber lists, that the operation is still using. The outermost call then drops
// the queued sessions; a nested call just runs, since the outer one will empty the queue.
template <class Operation>
void Rooms::guarded(Operation&& operation) {
    if (busy_) {
        operation();
        return;
    }
    busy_ = true;
    operation();
    // A drop tells others, whose connections may fail in turn: those join the queue.
    for (std::size_t i = 0; i < closing_.size(); ++i) drop(closing_[i]);
    // Cleared only after the loop, which goes by index because a drop may append to the queue
    // while it runs.
    closing_.clear();
    busy_ = false;
}

void Rooms::opened(SessionId session, const std::string& nonce, std::string address) {
    Session& s = sessions_[session];
    s.nonce = nonce;
    s.address = std::move(address);
    guarded([&] { sink_.send(session, json{{"ev", "hello"}, {"nonce", nonce}}); });
}

std::string Rooms::user_of(SessionId session) const {
    auto it = sessions_.find(session);
    return it == sessions_.end() ? std::string() : it->second.user;
}

json Rooms::snapshot() const {
    json sessions = json::object();
    for (const auto& [sid, s] : sessions_)
        sessions[std::to_string(sid)] = {{"nonce", s.nonce},
                                         {"address", s.address},
                                         {"user", s.user},
                                         {"joined", s.joined},
                                         {"subscribed", s.subscribed}};
    json users = json::object();
    for (const auto& [user, sid] : by_user_) users[user] = sid;
    json rooms = json::object();
    for (const auto& [id, r] : rooms_)
        rooms[room_text(id)] = {{"name", r.name},
                                {"max_users", r.max_users},
                                {"properties", r.properties},
                                {"members", r.members},
                                {"subscribers", r.subscribers},
                                {"maker", r.maker},
                                {"maker_address", r.maker_address},
                                {"ever_joined", r.ever_joined},
                                {"empty_since", r.empty_since.time_since_epoch().count()}};
    return {{"sessions", sessions}, {"users", users}, {"rooms", rooms}, {"next_room", next_room_}};
}

json Rooms::reply(const json& message, int code) const {
    json out = json::object();
    out["re"] = message.is_object() && message.contains("op") && message["op"].is_string() ? message["op"] : json("?");
    // Only a small whole number is echoed: the client matches replies to requests by it.
    std::uint64_t id = 0;
    // 2^53 is the bound up to which a double holds every whole number exactly. An id of 7 comes
    // back as 7; "7", -1 or a missing id comes back as null.
    if (message.is_object() && message.contains("id") && count_field(message["id"], std::uint64_t(1) << 53, id))
        out["id"] = id;
    else
        out["id"] = nullptr;
    out["code"] = code;
    return out;
}

void Rooms::request(SessionId sid, const json& m) {
    guarded([&] { handle(sid, m); });
}

void Rooms::handle(SessionId sid, const json& m) {
    auto sit = sessions_.find(sid);
    if (sit == sessions_.end()) return;
    Session& s = sit->second;
    if (!m.is_object() || !m.contains("op") || !m["op"].is_string()) {
        sink_.send(sid, reply(m, rt::bad_request));
        return;
    }
    const std::string& op = m["op"].get_ref<const std::string&>();
    json extra = json::object();
    int code = rt::bad_request;
    // ping and connect come before the user check, so they are the two ops a session can use
    // before it has proved a user.
    if (op == "ping") {
        code = rt::ok;
    } else if (op == "connect") {
        code = connect(sid, s, m);
    } else if (s.user.empty()) {
        code = rt::not_connected;
    } else if (op == "disconnect") {
        // The reply goes out while the session still exists, and the name is freed before the
        // session is erased, because s.user lives in it. If closed is called for this session
        // afterwards, it finds no entry and changes nothing.
        sink_.send(sid, reply(m, rt::ok));
        leave_all(sid, s, false);
        by_user_.erase(s.user);
        sessions_.erase(sit);
        sink_.close(sid, "disconnected");
        return;
    } else if (op == "create") {
        code = create(s, m, extra);
    } else if (op == "join") {
        code = join(sid, s, m, extra);
    } else if (op == "subscribe") {
        code = subscribe(sid, s, m, extra);
    } else if (op == "leave") {
        code = leave(sid, s, m, extra);
    } else if (op == "delete") {
        code = remove(sid, s, m, extra);
    } else if (op == "set_properties") {
        code = set_properties(s, m, extra);
    } else if (op == "search_users") {
        code = search(m, true, extra);
    } else if (op == "search_properties") {
        code = search(m, false, extra);
    } else if (op == "chat") {
        code = chat(sid, s, m);
    }
    json out = reply(m, code);
    // A failed request can carry fields too: find_room puts the asked room into extra before it
    // looks the room up.
    for (auto& [k, v] : extra.items()) out[k] = v;
    sink_.send(sid, out);
}

int Rooms::connect(SessionId sid, Session& s, const json& m) {
    if (!s.user.empty()) return rt::bad_request;
    std::string user, key, proof;
    if (!text_field(m, "user", user, rt::max_user_chars) || !rt::valid_user_name(user)) return rt::bad_request;
    if (!text_field(m, "key", key, 256) || !text_field(m, "proof", proof, 128)) return rt::bad_request;
    const std::string secret = secret_for(key, user);
    if (secret.empty() || !rt::proof_matches(secret, s.nonce, user, proof)) return rt::auth_failed;
    // The same user on a new connection: the old one is taken as dropped (a phone that lost its network
    // comes back before the server noticed).
    if (auto it = by_user_.find(user); it != by_user_.end() && it->second != sid) {
        // Copied out because drop erases the by_user_ entry being read. The drop comes first so
        // that the old session leaves its rooms and frees the name before the new one takes it.
        const SessionId old = it->second;
        drop(old);
        sink_.close(old, "replaced");
    }
    s.user = user;
    by_user_[user] = sid;
    return rt::ok;
}

std::string Rooms::secret_for(const std::string& key, const std::string& user) const {
    // The service's own key goes with the shared secret itself: tools and tests that hold it.
    if (key == key_) return secret_;
    // A player's key carries its expiry; its secret is the one the shared secret makes for this user and
    // that expiry, so a player's credential proves that player and nobody else, and only until then.
    const std::optional<std::int64_t> expiry = support::realtime_key_expiry(key, key_);
    // The expiry is compared with the system clock, not with now_, and the moment itself is
    // already too late: a key expiring at 1000 works at 999 and is refused at 1000.
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    if (!expiry || *expiry <= now) return {};
    return support::player_realtime_credential(key_, secret_, user, *expiry).secret;
}

// The same limits apply to the properties of a new room, to a change and to a search. Values may
// be empty, keys may not.
bool Rooms::properties_ok(const json& props) const {
    if (!props.is_object() || props.size() > limits_.max_properties) return false;
    for (auto& [k, v] : props.items()) {
        if (k.empty() || k.size() > limits_.max_property_key_bytes || rt::utf8_length(k) < 0) return false;
        if (!v.is_string()) return false;
        const auto& t = v.get_ref<const std::string&>();
        if (t.size() > limits_.max_property_value_bytes || rt::utf8_length(t) < 0) return false;
    }
    return true;
}

json Rooms::room_entry(std::uint64_t id, const Room& r) const {
    json props = json::object();
    for (const auto& [k, v] : r.properties) props[k] = v;
    return json{{"room", room_text(id)},
                {"name", r.name},
                {"users", r.members.size()},
                {"max_users", r.max_users},
                {"properties", props}};
}

int Rooms::create(Session& s, const json& m, json& out) {
    std::string name;
    if (!text_field(m, "name", name, limits_.max_name_bytes) || name.empty()) return rt::bad_request;
    auto mu = m.find("max_users");
    std::uint64_t max_users = 0;
    if (mu == m.end() || !count_field(*mu, limits_.max_users_per_room, max_users) || max_users < 1)
        return rt::bad_request;
    json props = m.value("properties", json::object());
    if (!properties_ok(props)) return rt::bad_request;
    std::size_t& by_user = made_by_user_[s.user];
    std::size_t& by_address = made_by_address_[s.address];
    if (rooms_.size() >= limits_.max_rooms || by_user >= limits_.rooms_made_per_user ||
        by_address >= limits_.rooms_made_per_address) {
        // Nothing was made: no counts left behind at zero.
        if (by_user == 0) made_by_user_.erase(s.user);
        if (by_address == 0) made_by_address_.erase(s.address);
        return rt::limit_reached;
    }
    ++by_user;
    ++by_address;
    // Numbers only go up, so the id of an erased room is not given to a later one.
    const std::uint64_t id = next_room_++;
    Room& r = rooms_[id];
    r.name = name;
    r.max_users = std::size_t(max_users);
    for (auto& [k, v] : props.items()) r.properties[k] = v.get<std::string>();
    r.maker = s.user;
    r.maker_address = s.address;
    // The room starts with no members, not even its maker, so its empty time runs from here and
    // sweep can remove it if nobody joins.
    r.empty_since = now_();
    out = room_entry(id, r);
    return rt::ok;
}

// The returned pointer holds until the room is erased. id is set for the caller and may be used
// only when the result is not null.
Rooms::Room* Rooms::find_room(const json& m, std::uint64_t& id, json& out) {
    auto it = m.find("room");
    if (it != m.end()) out["room"] = it->is_string() ? *it : json("");
    if (it == m.end() || !it->is_string()) return nullptr;
    const auto& t = it->get_ref<const std::string&>();
    if (t.empty() || t.size() > 20) return nullptr;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), id);
    // The whole text must be a number that fits: "12x", " 12" and "-1" are refused, while "007"
    // finds room 7.
    if (ec != std::errc() || end != t.data() + t.size()) return nullptr;
    auto rit = rooms_.find(id);
    return rit == rooms_.end() ? nullptr : &rit->second;
}

int Rooms::join(SessionId sid, Session& s, const json& m, json& out) {
    std::uint64_t id = 0;
    Room* r = find_room(m, id, out);
    if (!r) return rt::no_room;
    // Checked before the capacity, so that a member who repeats the join of a full room is told
    // ok; the others hear nothing the second time.
    if (s.joined.count(id)) return rt::ok;
    if (r->members.size() >= r->max_users) return rt::room_full;
    if (s.joined.size() >= limits_.rooms_joined_per_user) return rt::limit_reached;
    r->members.push_back(sid);
    // Names stay in this set after a leave or a lost connection, and set_properties goes by it.
    r->ever_joined.insert(s.user);
    s.joined.insert(id);
    notify(*r, sid, json{{"ev", "user_joined"}, {"room", room_text(id)}, {"user", s.user}});
    return rt::ok;
}

int Rooms::subscribe(SessionId sid, Session& s, const json& m, json& out) {
    std::uint64_t id = 0;
    Room* r = find_room(m, id, out);
    if (!r) return rt::no_room;
    // Only members hear a room: a stranger may not listen in on two players' battle.
    if (!s.joined.count(id)) return rt::not_allowed;
    r->subscribers.insert(sid);
    s.subscribed.insert(id);
    return rt::ok;
}

int Rooms::leave(SessionId sid, Session& s, const json& m, json& out) {
    std::uint64_t id = 0;
    Room* r = find_room(m, id, out);
    if (!r) return rt::no_room;
    if (!s.joined.count(id)) return rt::not_allowed;
    leave_room(sid, s, id, false);
    return rt::ok;
}

int Rooms::remove(SessionId sid, Session& s, const json& m, json& out) {
    std::uint64_t id = 0;
    Room* r = find_room(m, id, out);
    if (!r) return rt::no_room;
    // Only the maker: a joiner or a former one could otherwise empty matchmaking room by room.
    if (r->maker != s.user) return rt::not_allowed;
    // Sent while the room still has its subscribers; the caller learns of it from the reply
    // instead.
    notify(*r, sid, json{{"ev", "room_deleted"}, {"room", room_text(id)}});
    // Subscribers are members as well, so this walk reaches both sets. Without it the sessions
    // would keep a dead id in joined, which counts toward rooms_joined_per_user.
    for (SessionId member : r->members) {
        auto it = sessions_.find(member);
        if (it == sessions_.end()) continue;
        it->second.joined.erase(id);
        it->second.subscribed.erase(id);
    }
    erase_room(rooms_.find(id));
    return rt::ok;
}

int Rooms::set_properties(Session& s, const json& m, json& out) {
    std::uint64_t id = 0;
    Room* r = find_room(m, id, out);
    if (!r) return rt::no_room;
    if (r->maker != s.user && !r->ever_joined.count(s.user)) return rt::not_allowed;
    const json set = m.value("set", json::object());
    const json drop = m.value("remove", json::array());
    if (!properties_ok(set) || !drop.is_array() || drop.size() > limits_.max_properties) return rt::bad_request;
    for (const json& k : drop)
        if (!k.is_string()) return rt::bad_request;
    // The change is made on a copy, so a refused one leaves the room as it was. Removals go first:
    // with a limit of 2, a room holding a and b can remove a and set c in one request, and a key
    // named in both lists ends up set.
    std::map<std::string, std::string> next = r->properties;
    for (const json& k : drop) next.erase(k.get<std::string>());
    for (auto& [k, v] : set.items()) next[k] = v.get<std::string>();
    if (next.size() > limits_.max_properties) return rt::limit_reached;
    r->properties = std::move(next);
    return rt::ok;
}

int Rooms::search(const json& m, bool by_users, json& out) const {
    std::size_t lo = 0, hi = 0;
    json props;
    if (by_users) {
        auto a = m.find("min"), b = m.find("max");
        std::uint64_t x = 0, y = 0;
        if (a == m.end() || b == m.end() || !count_field(*a, 1000, x) || !count_field(*b, 1000, y))
            return rt::bad_request;
        // Both ends count: 1 and 1 finds rooms with exactly one member, 0 and 0 the empty ones. A
        // min above max is accepted and finds nothing.
        lo = std::size_t(x);
        hi = std::size_t(y);
    } else {
        props = m.value("properties", json());
        if (!properties_ok(props) || props.empty()) return rt::bad_request;
    }
    json list = json::array();
    // rooms_ is ordered by id, so the oldest rooms come first and the limit cuts off the newest.
    // Full rooms are listed like the others.
    for (const auto& [id, r] : rooms_) {
        if (list.size() >= limits_.max_search_results) break;
        bool match = true;
        if (by_users) {
            match = r.members.size() >= lo && r.members.size() <= hi;
        } else {
            for (auto& [k, v] : props.items()) {
                auto it = r.properties.find(k);
                if (it == r.properties.end() || it->second != v.get_ref<const std::string&>()) match = false;
            }
        }
        if (match) list.push_back(room_entry(id, r));
    }
    out["rooms"] = std::move(list);
    return rt::ok;
}

int Rooms::chat(SessionId sid, Session& s, const json& m) {
    auto it = m.find("text");
    if (it == m.end() || !it->is_string()) return rt::bad_request;
    const auto& text = it->get_ref<const std::string&>();
    const long chars = rt::utf8_length(text);
    if (chars < 0) return rt::bad_request;
    if (std::size_t(chars) > rt::max_chat_chars) return rt::too_long;
    if (s.subscribed.empty()) return rt::not_allowed;
    for (std::uint64_t id : s.subscribed) {
        auto rit = rooms_.find(id);
        if (rit == rooms_.end()) continue;
        // Every subscriber hears it, the sender too: its echo tells it the chat went round the room.
        const json ev{{"ev", "chat"}, {"room", room_text(id)}, {"user", s.user}, {"text", text}};
        sink_.send_all(std::vector<SessionId>(rit->second.subscribers.begin(), rit->second.subscribers.end()), ev);
    }
    return rt::ok;
}

void Rooms::notify(const Room& r, SessionId except, const json& message) {
    for (SessionId to : r.subscribers)
        if (to != except) sink_.send(to, message);
}

void Rooms::leave_room(SessionId sid, Session& s, std::uint64_t id, bool dropped) {
    s.joined.erase(id);
    s.subscribed.erase(id);
    auto rit = rooms_.find(id);
    if (rit == rooms_.end()) return;
    Room& r = rit->second;
    r.members.erase(std::remove(r.members.begin(), r.members.end(), sid), r.members.end());
    r.subscribers.erase(sid);
    if (r.members.empty()) r.empty_since = now_();
    // By now the session is out of both lists, so those told are the ones who remain. dropped is
    // false for leave and disconnect, true for a lost or replaced connection.
    notify(r, sid, json{{"ev", "user_left"}, {"room", room_text(id)}, {"user", s.user}, {"dropped", dropped}});
}

void Rooms::leave_all(SessionId sid, Session& s, bool dropped) {
    // A copy, because leave_room erases from s.joined and would upset a loop running over it.
    const std::set<std::uint64_t> rooms = s.joined;
    for (std::uint64_t id : rooms) leave_room(sid, s, id, dropped);
}

void Rooms::closed(SessionId sid) {
    if (busy_) {
        closing_.push_back(sid);
        return;
    }
    guarded([&] { drop(sid); });
}

void Rooms::drop(SessionId sid) {
    auto it = sessions_.find(sid);
    // A session can be reported closed after a disconnect or a replacement has already removed it,
    // or be queued twice; then there is nothing left to do.
    if (it == sessions_.end()) return;
    leave_all(sid, it->second, true);
    if (!it->second.user.empty()) {
        auto u = by_user_.find(it->second.user);
        // The name is freed only while it still leads to this session, so that the drop of an old
        // connection cannot take it from a newer one.
        if (u != by_user_.end() && u->second == sid) by_user_.erase(u);
    }
    sessions_.erase(it);
}

void Rooms::sweep() {
    const auto now = now_();
    for (auto it = rooms_.begin(); it != rooms_.end();) {
        // With a lifetime of 60 seconds, a room empty since 100 is kept at 160 and goes at the
        // first sweep after that. Nobody is notified, as an empty room has no subscribers.
        if (it->second.members.empty() && now - it->second.empty_since > limits_.empty_room_lifetime)
            it = erase_room(it);
        else
            ++it;
    }
}

// Both remove and sweep erase rooms through here, so the counts that create checks match the rooms
// that exist. A count of 2 drops to 1; a count of 1 drops to 0 and its entry goes. The result is
// the next room, from which sweep goes on.
std::map<std::uint64_t, Rooms::Room>::iterator Rooms::erase_room(std::map<std::uint64_t, Room>::iterator it) {
    auto uncount = [](std::unordered_map<std::string, std::size_t>& counts, const std::string& key) {
        auto c = counts.find(key);
        if (c != counts.end() && --c->second == 0) counts.erase(c);
    };
    uncount(made_by_user_, it->second.maker);
    uncount(made_by_address_, it->second.maker_address);
    return rooms_.erase(it);
}

}  // namespace standin::room
