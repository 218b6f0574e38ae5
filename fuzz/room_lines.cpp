// The room server's protocol lines as its connections deliver them, without the sockets: the input is
// lines, each for one of four connections (two on each of two addresses). A line's first byte picks the
// connection (its low two bits) and what happens: a request line (the rest of the line, read by the
// server's own line reader), the connection dropping and a new one taking its place (bit 2), or two
// minutes passing and the sweep of empty rooms (bit 3). Bit 6 makes the connection stop reading before
// its request: the next message to it finds its output full, and the sink drops it there and then, as
// the server does, from inside whatever the rooms are doing. A connect whose "proof" is "~" gets the
// proof the realtime secret makes for that connection's challenge, so that inputs reach past the
// handshake; with the "key" "~" too, it connects with a player's own credential made for the user it
// names.
//
// Every request gets exactly one reply, to its own connection (unless that connection was dropped
// meanwhile); a refused one leaves every room, member, subscription and user as it was. Whatever the
// lines do, a room never holds more members than its most (at most two), members and subscribers are
// connected users, no user or address stands behind more rooms than its cap, a chat notice carries at
// most 512 characters and the name the sender connected under, a dropped connection is gone once the
// request ends, and nothing goes to a closed connection.
#include "fuzz/support/check.hpp"
#include "platform/realtime_wire.hpp"
#include "standin/room_server/request_line.hpp"
#include "standin/room_server/rooms.hpp"
#include "standin/support/realtime_credential.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace room = standin::room;
namespace rt = platform::realtime;
using nlohmann::json;

namespace {

constexpr const char* k_key = "key";
constexpr const char* k_secret = "secret";
// 2100-01-01: a player's credential that holds for as long as the fuzzer runs.
constexpr std::int64_t k_expiry = 4102444800;
// The game's client takes no longer line (a search can list a hundred rooms).
constexpr std::size_t k_client_line_bytes = 1 << 20;

struct Sent {
    room::SessionId to;
    json message;
};

class RecordingSink final : public room::Sink {
public:
    void send(room::SessionId to, const json& message) override {
        // The server drops what the rooms still send to a connection it has cut off.
        if (cut.count(to)) return;
        FUZZ_CHECK(open.count(to), "a message to closed connection %llu", static_cast<unsigned long long>(to));
        if (deaf.count(to)) {
            deaf.erase(to);
            open.erase(to);
            cut.insert(to);
            rooms->closed(to);
            return;
        }
        // Only a search's list of rooms can grow long.
        if (message.contains("rooms")) FUZZ_CHECK(message.dump().size() < k_client_line_bytes);
        sent.push_back({to, message});
    }
    void close(room::SessionId session, const std::string& reason) override {
        FUZZ_CHECK(open.erase(session) == 1, "connection %llu closed twice", static_cast<unsigned long long>(session));
        FUZZ_CHECK(!reason.empty());
    }
    std::set<room::SessionId> open;
    // Connections that stopped reading, and those the sink has cut off since the last line began.
    std::set<room::SessionId> deaf, cut;
    room::Rooms* rooms = nullptr;
    std::vector<Sent> sent;
};

// The limits that hold between any two lines.
void check_invariants(const json& state, const room::Limits& limits) {
    const json& sessions = state["sessions"];
    std::map<std::string, std::set<std::string>> joined_by_room;
    for (const auto& [sid, s] : sessions.items()) {
        FUZZ_CHECK(s["joined"].size() <= limits.rooms_joined_per_user);
        for (const auto& id : s["joined"]) joined_by_room[std::to_string(id.get<std::uint64_t>())].insert(sid);
        for (const auto& id : s["subscribed"])
            FUZZ_CHECK(joined_by_room[std::to_string(id.get<std::uint64_t>())].count(sid), "subscribed, not joined");
        if (!s["user"].get<std::string>().empty()) FUZZ_CHECK(state["users"].contains(s["user"].get<std::string>()));
    }
    for (const auto& [user, sid] : state["users"].items())
        FUZZ_CHECK(sessions.contains(std::to_string(sid.get<std::uint64_t>())), "user %s without a session",
                   user.c_str());
    FUZZ_CHECK(state["rooms"].size() <= limits.max_rooms);
    std::map<std::string, std::size_t> made, made_from;
    for (const auto& [id, r] : state["rooms"].items()) {
        const std::size_t max_users = r["max_users"].get<std::size_t>();
        FUZZ_CHECK(max_users >= 1 && max_users <= limits.max_users_per_room && limits.max_users_per_room <= 2);
        FUZZ_CHECK(r["members"].size() <= max_users, "room %s has %zu members", id.c_str(), r["members"].size());
        FUZZ_CHECK(r["properties"].size() <= limits.max_properties);
        std::set<std::string> members;
        for (const auto& sid : r["members"]) {
            const std::string s = std::to_string(sid.get<std::uint64_t>());
            FUZZ_CHECK(members.insert(s).second, "a member twice in room %s", id.c_str());
            FUZZ_CHECK(sessions.contains(s) && !sessions[s]["user"].get<std::string>().empty());
        }
        FUZZ_CHECK(members == joined_by_room[id], "room %s: members and joined rooms disagree", id.c_str());
        for (const auto& sid : r["subscribers"]) FUZZ_CHECK(members.count(std::to_string(sid.get<std::uint64_t>())));
        ++made[r["maker"].get<std::string>()];
        ++made_from[r["maker_address"].get<std::string>()];
    }
    for (const auto& [user, n] : made)
        FUZZ_CHECK(n <= limits.rooms_made_per_user, "%s made %zu rooms", user.c_str(), n);
    for (const auto& [address, n] : made_from)
        FUZZ_CHECK(n <= limits.rooms_made_per_address, "%zu rooms from %s", n, address.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    room::Limits limits;
    // Low enough for a few lines to reach it.
    limits.rooms_made_per_address = 5;
    RecordingSink sink;
    room::Clock::time_point now{};
    room::Rooms rooms(k_key, k_secret, limits, sink, [&now] { return now; });
    sink.rooms = &rooms;

    std::array<room::SessionId, 4> slot{};
    room::SessionId next_session = 1;
    auto open = [&](std::size_t i) {
        slot[i] = next_session++;
        sink.open.insert(slot[i]);
        rooms.opened(slot[i], "nonce" + std::to_string(slot[i]), i < 2 ? "192.0.2.1" : "192.0.2.2");
    };
    for (std::size_t i = 0; i < slot.size(); ++i) open(i);
    // The rooms' state as the last line left it.
    json state = rooms.snapshot();
    auto changed = [&] {
        state = rooms.snapshot();
        check_invariants(state, limits);
    };

    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string line(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty()) continue;
        const std::uint8_t head = std::uint8_t(line[0]);
        const std::size_t i = head & 3;
        line.erase(0, 1);
        if (head & 8) {
            now += std::chrono::seconds(121);
            rooms.sweep();
            changed();
            continue;
        }
        if (head & 4 || !sink.open.count(slot[i])) {
            // The connection broke (or the server closed it): the rooms hear it, a new one comes.
            if (sink.open.erase(slot[i])) rooms.closed(slot[i]);
            sink.deaf.erase(slot[i]);
            open(i);
            changed();
            continue;
        }
        if (head & 64) sink.deaf.insert(slot[i]);
        if (line.size() + 1 > rt::max_line_bytes) {
            sink.open.erase(slot[i]);
            rooms.closed(slot[i]);
            changed();
            continue;
        }
        const std::optional<json> read = room::read_request_line(line);
        if (!read) continue;
        json m = *read;
        if (m.is_object() && m.value("op", json()) == "connect" && m.value("proof", json()) == "~" &&
            m.value("user", json()).is_string()) {
            const std::string user = m["user"].get<std::string>();
            std::string secret = k_secret;
            if (m.value("key", json()) == "~") {
                const auto mine = standin::support::player_realtime_credential(k_key, k_secret, user, k_expiry);
                m["key"] = mine.key;
                secret = mine.secret;
            }
            m["proof"] = rt::connect_proof(secret, "nonce" + std::to_string(slot[i]), user);
        }

        const room::SessionId sid = slot[i];
        const std::string user = rooms.user_of(sid);
        const json before = std::move(state);
        const std::size_t first = sink.sent.size();
        sink.cut.clear();
        rooms.request(sid, m);
        state = rooms.snapshot();
        const json& after = state;
        if (after != before) check_invariants(after, limits);
        for (const room::SessionId gone : sink.cut)
            FUZZ_CHECK(!after["sessions"].contains(std::to_string(gone)), "a connection cut off is still there");

        // One reply, to the asker, naming the operation; the id only when it is a small whole number.
        const json* reply = nullptr;
        for (std::size_t k = first; k < sink.sent.size(); ++k) {
            const Sent& s = sink.sent[k];
            if (!s.message.contains("re")) continue;
            FUZZ_CHECK(s.to == sid && reply == nullptr, "a second reply, or a reply to another connection");
            reply = &s.message;
        }
        if (sink.cut.count(sid)) continue;
        FUZZ_CHECK(reply != nullptr, "a request without a reply");
        FUZZ_CHECK((*reply)["code"].is_number_integer());
        FUZZ_CHECK((*reply)["id"].is_null() || (*reply)["id"].is_number_unsigned());
        const int code = (*reply)["code"].get<int>();
        if (code != rt::ok && sink.cut.empty()) {
            FUZZ_CHECK(after == before, "a refused request (code %d) changed the rooms: %s", code, line.c_str());
            FUZZ_CHECK(sink.sent.size() == first + 1, "a refused request sent notices");
        }
        // Notices: chats within the limit under the sender's own name, to subscribers of the room.
        for (std::size_t k = first; k < sink.sent.size(); ++k) {
            const Sent& s = sink.sent[k];
            if (s.message.value("ev", "") != "chat") continue;
            const std::string& text = s.message["text"].get_ref<const std::string&>();
            const long chars = rt::utf8_length(text);
            FUZZ_CHECK(chars >= 0 && std::size_t(chars) <= rt::max_chat_chars, "a chat of %ld characters", chars);
            FUZZ_CHECK(s.message["user"] == user && !user.empty(), "a chat under another name");
            const auto r = before["rooms"].find(s.message["room"].get<std::string>());
            FUZZ_CHECK(r != before["rooms"].end(), "a chat from a room that is not there");
            bool subscribed = false;
            for (const auto& x : (*r)["subscribers"]) subscribed = subscribed || x.get<std::uint64_t>() == s.to;
            FUZZ_CHECK(subscribed, "a chat to a connection that does not hear the room");
        }
    }
    return 0;
}
