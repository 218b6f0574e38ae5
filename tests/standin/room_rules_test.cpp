// The room server's rules without sockets: a recording sink stands for the connections.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/realtime_wire.hpp"
#include "standin/room_server/rooms.hpp"

namespace standin_test {
namespace {

using namespace standin::room;
namespace rt = platform::realtime;

// Drives a Rooms object with JSON requests and checks both the replies and the events that reach
// other sessions, which land together in one list per session. A test opens and connects sessions
// with user, sends requests through call, and builds on make_room and enter. Reading through take
// or events empties the list, so the order of reads decides what a later check can still see. Time
// stands still until a test moves the fixture's clock and calls sweep. Two tests make their own
// Rooms, one to drop a session in the middle of a send, the other for different limits.
struct RecordingSink : Sink {
    std::map<SessionId, std::vector<json>> sent;
    // Holds the last reason for each session. Recording a close tells the rooms nothing: a test
    // that wants a connection to end calls closed on the rooms itself.
    std::map<SessionId, std::string> closed;
    // Called before each message is recorded, as a connection's output would take it.
    std::function<void(SessionId)> on_send;
    void send(SessionId to, const json& m) override {
        // Calling an empty std::function throws, so tests that set no hook must skip this. The
        // hook runs before the push: a session dropped in it has not yet had the message recorded.
        if (on_send) on_send(to);
        sent[to].push_back(m);
    }
    void close(SessionId s, const std::string& reason) override { closed[s] = reason; }
    // The messages since the last take, and forgets them.
    std::vector<json> take(SessionId s) {
        std::vector<json> out;
        out.swap(sent[s]);
        return out;
    }
    // Drains the whole list, not just the matching messages. Asking for "chat" and then for
    // "user_left" without a request in between finds nothing the second time, so check one kind
    // per read.
    std::vector<json> events(SessionId s, const std::string& ev) {
        std::vector<json> out;
        for (const json& m : take(s))
            if (m.value("ev", "") == ev) out.push_back(m);
        return out;
    }
};

class RoomRules : public ::testing::Test {
protected:
    // The rooms get a reference to the sink and a clock that reads now_ through this. Both members
    // must stay declared before rooms_, so that they are built first and destroyed last.
    RoomRules() : rooms_("key", "secret", limits(), sink_, [this] { return now_; }) {}
    // Small caps that a few requests reach. One user's third room fails on the user's cap of two;
    // once an address has three rooms, a user with only one is refused as well.
    static Limits limits() {
        Limits l;
        l.rooms_made_per_user = 2;
        l.rooms_joined_per_user = 2;
        l.rooms_made_per_address = 3;
        return l;
    }
    // Opens a session and connects it as user.
    SessionId user(const std::string& name, const std::string& address = "10.0.0.1") {
        // The nonce follows from the session number, so session 1 proves itself over "nonce1".
        // Tests that pick their own number, such as 50, call opened directly.
        const SessionId s = next_++;
        rooms_.opened(s, "nonce" + std::to_string(s), address);
        EXPECT_EQ(call(s, {{"op", "connect"},
                           {"user", name},
                           {"key", "key"},
                           {"proof", rt::connect_proof("secret", "nonce" + std::to_string(s), name)}})["code"],
                  rt::ok);
        // Throws away the hello and the connect reply, so a test starts with an empty list for
        // this session.
        sink_.take(s);
        return s;
    }
    // One request; its reply (the last message whose "re" names the op).
    json call(SessionId s, json m) {
        // The number rises across all sessions of the fixture, so an earlier reply still in a list
        // cannot be taken for this one. The request is passed by value to let the id be written
        // into it.
        m["id"] = ++request_;
        rooms_.request(s, m);
        const auto& list = sink_.sent[s];
        // Searches from the end because events caused by the same request may sit beside the
        // reply. "re" is tested first: events lack it, and indexing a const json object by a
        // missing key is undefined.
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (it->contains("re") && (*it)["id"] == request_) return *it;
        // ADD_FAILURE does not return. The empty object lets the caller go on: its ["code"] gives
        // null, which equals no number, so the caller's own check fails too.
        ADD_FAILURE() << "no reply to " << m.dump();
        return json::object();
    }
    // Makes the room but does not enter it: the maker counts as a user of the room only after
    // enter. The room holds two, so a third join is refused.
    std::string make_room(SessionId s, const std::string& name = "rateO1055OdesktopO1500OabcO1") {
        const json r = call(s, {{"op", "create"}, {"name", name}, {"max_users", 2}});
        EXPECT_EQ(r["code"], rt::ok) << r.dump();
        return r.value("room", "");
    }
    // Join must come before subscribe, which is refused to a session that is not in the room. The
    // closing take also discards older events of this session, while those sent to the others stay
    // in their lists.
    void enter(SessionId s, const std::string& room) {
        EXPECT_EQ(call(s, {{"op", "join"}, {"room", room}})["code"], rt::ok);
        EXPECT_EQ(call(s, {{"op", "subscribe"}, {"room", room}})["code"], rt::ok);
        sink_.take(s);
    }

    RecordingSink sink_;
    Clock::time_point now_{};
    Rooms rooms_;
    SessionId next_ = 1;
    std::uint64_t request_ = 0;
};

TEST_F(RoomRules, ConnectNeedsTheKeyAndAProofOfTheSecret) {
    const SessionId s = 50;
    rooms_.opened(s, "n1");
    // opened sends the challenge at once, before any request. at(0) throws if nothing was sent,
    // where [0] would be undefined.
    ASSERT_EQ(sink_.sent[s].at(0), (json{{"ev", "hello"}, {"nonce", "n1"}}));
    EXPECT_EQ(call(s, {{"op", "create"}, {"name", "x"}, {"max_users", 2}})["code"], rt::not_connected);
    // One valid proof serves the whole test. The refused attempts below change the key, the proof
    // or the user name.
    const std::string good = rt::connect_proof("secret", "n1", "ABC123");
    EXPECT_EQ(call(s, {{"op", "connect"}, {"user", "ABC123"}, {"key", "other"}, {"proof", good}})["code"],
              rt::auth_failed);
    // A proof made for another challenge or another user proves nothing.
    EXPECT_EQ(call(s, {{"op", "connect"},
                       {"user", "ABC123"},
                       {"key", "key"},
                       {"proof", rt::connect_proof("secret", "n2", "ABC123")}})["code"],
              rt::auth_failed);
    EXPECT_EQ(call(s, {{"op", "connect"}, {"user", "ABC124"}, {"key", "key"}, {"proof", good}})["code"],
              rt::auth_failed);
    // This proof does not fit the name either, so bad_request instead of auth_failed shows that
    // the form of the name is judged first.
    EXPECT_EQ(call(s, {{"op", "connect"}, {"user", "bad name!"}, {"key", "key"}, {"proof", good}})["code"],
              rt::bad_request);
    // The same nonce still works after four refused attempts: a failed connect neither ends the
    // session nor uses up its challenge.
    EXPECT_EQ(call(s, {{"op", "connect"}, {"user", "ABC123"}, {"key", "key"}, {"proof", good}})["code"], rt::ok);
    EXPECT_EQ(rooms_.user_of(s), "ABC123");
    // One user per connection.
    EXPECT_EQ(call(s, {{"op", "connect"}, {"user", "ABC123"}, {"key", "key"}, {"proof", good}})["code"],
              rt::bad_request);
}

TEST_F(RoomRules, MalformedRequestsAreRefusedAndChangeNothing) {
    const SessionId a = user("A");
    // Covers wrong JSON types, an unknown op, sizes outside the range, an overlong name, a
    // property value that is not a string and an empty property search. The last text holds a lone
    // 0xC3, which in UTF-8 needs one more byte.
    for (const json& m : {json(nullptr), json::array({1, 2}), json{{"op", 5}}, json{{"op", "frobnicate"}},
                          json{{"op", "create"}, {"name", 7}, {"max_users", 2}},
                          json{{"op", "create"}, {"name", "x"}, {"max_users", 3}},
                          json{{"op", "create"}, {"name", "x"}, {"max_users", -1}},
                          json{{"op", "create"}, {"name", std::string(500, 'x')}, {"max_users", 2}},
                          json{{"op", "create"}, {"name", "x"}, {"max_users", 2}, {"properties", {{"k", 1}}}},
                          json{{"op", "search_users"}, {"min", "1"}, {"max", 1}},
                          json{{"op", "search_properties"}, {"properties", json::object()}},
                          json{{"op", "join"}, {"room", "12abc"}}, json{{"op", "chat"}, {"text", "\xC3"}}}) {
        // Goes round call, which writes an id into the request: on a JSON array that would throw
        // before the rooms saw it.
        rooms_.request(a, m);
        ASSERT_FALSE(sink_.sent[a].empty());
        EXPECT_NE(sink_.sent[a].back()["code"], rt::ok) << m.dump();
    }
    EXPECT_EQ(rooms_.room_count(), 0u);
}

TEST_F(RoomRules, TwoPlayersMeetSearchAndChat) {
    const SessionId host = user("HOST01"), joiner = user("JOIN01");
    const std::string room = make_room(host);
    // The maker may set properties before it has joined its own room; a user who neither made nor
    // joined it may not.
    EXPECT_EQ(
        call(host,
             {{"op", "set_properties"}, {"room", room}, {"set", {{"player_1", "HOST01"}, {"player_2", "no"}}}})["code"],
        rt::ok);
    enter(host, room);

    // Both searches find the waiting room; the joiner's properties take it out of the second.
    json r = call(joiner, {{"op", "search_users"}, {"min", 1}, {"max", 1}});
    ASSERT_EQ(r["rooms"].size(), 1u);
    EXPECT_EQ(r["rooms"][0]["room"], room);
    EXPECT_EQ(r["rooms"][0]["name"], "rateO1055OdesktopO1500OabcO1");
    r = call(joiner, {{"op", "search_properties"}, {"properties", {{"player_2", "no"}}}});
    ASSERT_EQ(r["rooms"].size(), 1u);
    EXPECT_EQ(call(joiner, {{"op", "join"}, {"room", room}})["room"], room);
    // The event comes with the join itself, before the joiner has subscribed.
    EXPECT_EQ(sink_.events(host, "user_joined").size(), 1u);
    call(joiner, {{"op", "set_properties"}, {"room", room}, {"set", {{"player_2", "JOIN01"}}}});
    EXPECT_EQ(call(joiner, {{"op", "search_properties"}, {"properties", {{"player_2", "no"}}}})["rooms"].size(), 0u);
    // The room now has two users, outside the range 1 to 1, so the search by count drops it as
    // well.
    EXPECT_EQ(call(joiner, {{"op", "search_users"}, {"min", 1}, {"max", 1}})["rooms"].size(), 0u);
    EXPECT_EQ(call(joiner, {{"op", "subscribe"}, {"room", room}})["code"], rt::ok);
    sink_.take(joiner);

    // A chat reaches every member, the sender too, with the sender's name as the server knows it.
    EXPECT_EQ(call(joiner, {{"op", "chat"}, {"text", "{\"type\":\"exist_check\"}"}, {"user", "HOST01"}})["code"],
              rt::ok);
    for (SessionId s : {host, joiner}) {
        auto chats = sink_.events(s, "chat");
        ASSERT_EQ(chats.size(), 1u);
        // The request claimed to be from HOST01, so this shows that a "user" field in a chat
        // request is ignored. The request named no room either: the sender's subscription decides
        // where it goes.
        EXPECT_EQ(chats[0]["user"], "JOIN01");
        EXPECT_EQ(chats[0]["room"], room);
        EXPECT_EQ(chats[0]["text"], "{\"type\":\"exist_check\"}");
    }
    // A third player finds the room full.
    const SessionId third = user("THIRD1");
    EXPECT_EQ(call(third, {{"op", "join"}, {"room", room}})["code"], rt::room_full);
    EXPECT_EQ(call(third, {{"op", "subscribe"}, {"room", room}})["code"], rt::not_allowed);
}

TEST_F(RoomRules, ChatTextsCountCharactersNotBytes) {
    const SessionId a = user("A");
    const std::string room = make_room(a);
    enter(a, room);
    std::string jp;
    // Each of these characters takes three bytes in UTF-8, so the text has 512 characters in 1536
    // bytes and is accepted. One more character is too many, and so are 513 single-byte ones.
    for (int i = 0; i < 512; ++i) jp += "あ";
    EXPECT_EQ(call(a, {{"op", "chat"}, {"text", jp}})["code"], rt::ok);
    EXPECT_EQ(call(a, {{"op", "chat"}, {"text", jp + "x"}})["code"], rt::too_long);
    EXPECT_EQ(call(a, {{"op", "chat"}, {"text", std::string(513, 'x')}})["code"], rt::too_long);
    // Without a subscription there is nobody to tell.
    const SessionId b = user("B");
    EXPECT_EQ(call(b, {{"op", "chat"}, {"text", "hi"}})["code"], rt::not_allowed);
}

TEST_F(RoomRules, LeavingAndDroppingTellTheOthersButNotTheLeaver) {
    const SessionId a = user("A"), b = user("B");
    const std::string room = make_room(a);
    enter(a, room);
    enter(b, room);
    EXPECT_EQ(call(b, {{"op", "leave"}, {"room", room}})["code"], rt::ok);
    auto left = sink_.events(a, "user_left");
    ASSERT_EQ(left.size(), 1u);
    // Compares the whole object, so an extra or a missing field fails too.
    EXPECT_EQ(left[0], (json{{"ev", "user_left"}, {"room", room}, {"user", "B"}, {"dropped", false}}));
    EXPECT_TRUE(sink_.events(b, "user_left").empty());

    enter(b, room);
    // Stands for a broken connection: unlike a leave request it ends the session, and the others
    // see "dropped" as true.
    rooms_.closed(b);
    left = sink_.events(a, "user_left");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]["dropped"], true);
    // The room outlives a dropped member: it can come back.
    EXPECT_EQ(rooms_.room_count(), 1u);
}

TEST_F(RoomRules, TheSameUserOnANewConnectionReplacesTheOld) {
    const SessionId a = user("A"), b = user("B");
    const std::string room = make_room(a);
    enter(a, room);
    enter(b, room);
    const SessionId b2 = user("B");
    // The test never calls closed for the old session: the second connect alone makes the rooms
    // close it, tell the others and forget its user.
    EXPECT_EQ(sink_.closed[b], "replaced");
    EXPECT_EQ(sink_.events(a, "user_left").size(), 1u);
    EXPECT_EQ(rooms_.user_of(b), "");
    // Back in the room it never deleted.
    EXPECT_EQ(call(b2, {{"op", "join"}, {"room", room}})["code"], rt::ok);
    EXPECT_EQ(call(b2, {{"op", "subscribe"}, {"room", room}})["code"], rt::ok);
}

TEST_F(RoomRules, OnlyTheMakerDeletesAndMembersSetProperties) {
    const SessionId maker = user("M"), member = user("J"), stranger = user("S");
    const std::string room = make_room(maker);
    enter(maker, room);
    EXPECT_EQ(call(stranger, {{"op", "set_properties"}, {"room", room}, {"set", {{"player_2", "S"}}}})["code"],
              rt::not_allowed);
    EXPECT_EQ(call(stranger, {{"op", "delete"}, {"room", room}})["code"], rt::not_allowed);
    enter(member, room);
    EXPECT_EQ(call(member, {{"op", "set_properties"}, {"room", room}, {"set", {{"player_2", "J"}}}})["code"], rt::ok);
    EXPECT_EQ(call(member, {{"op", "leave"}, {"room", room}})["code"], rt::ok);
    // Clears the events so far, so that the check for "room_deleted" below covers only the refused
    // delete.
    sink_.take(maker);
    // A member, present or former, cannot take the waiting player's room away; it may come back to it.
    const json before = rooms_.snapshot();
    // Comparing snapshots before and after shows that the refusal left the state as it was, which
    // the reply code alone would not.
    EXPECT_EQ(call(member, {{"op", "delete"}, {"room", room}})["code"], rt::not_allowed);
    EXPECT_EQ(rooms_.snapshot(), before);
    EXPECT_TRUE(sink_.events(maker, "room_deleted").empty());
    EXPECT_EQ(call(member, {{"op", "join"}, {"room", room}})["code"], rt::ok);
    // The member has to be subscribed again to hear the deletion that follows.
    EXPECT_EQ(call(member, {{"op", "subscribe"}, {"room", room}})["code"], rt::ok);
    EXPECT_EQ(call(member, {{"op", "delete"}, {"room", room}})["code"], rt::not_allowed);

    EXPECT_EQ(call(maker, {{"op", "delete"}, {"room", room}})["code"], rt::ok);
    EXPECT_EQ(sink_.events(member, "room_deleted").size(), 1u);
    EXPECT_EQ(rooms_.room_count(), 0u);
    // The subscription went with the room, so the member has nowhere to chat. The maker's second
    // delete gets no_room, as there is no longer a room whose maker could be checked.
    EXPECT_EQ(call(member, {{"op", "chat"}, {"text", "x"}})["code"], rt::not_allowed);
    EXPECT_EQ(call(maker, {{"op", "delete"}, {"room", room}})["code"], rt::no_room);
}

TEST_F(RoomRules, LimitsPerUserAndEmptyRoomsExpire) {
    const SessionId a = user("A");
    const std::string r1 = make_room(a), r2 = make_room(a);
    // The address has only two of its three rooms here, so it is the user's own cap that refuses.
    EXPECT_EQ(call(a, {{"op", "create"}, {"name", "third"}, {"max_users", 2}})["code"], rt::limit_reached);
    const SessionId b = user("B");
    const std::string r3 = make_room(b);
    enter(a, r1);
    enter(a, r2);
    // A is in r1 and r2, its full two, so a third join fails although r3 has places free.
    EXPECT_EQ(call(a, {{"op", "join"}, {"room", r3}})["code"], rt::limit_reached);

    // r3 never had anyone in it; r1 and r2 are occupied.
    now_ += std::chrono::seconds(121);
    rooms_.sweep();
    EXPECT_EQ(rooms_.room_count(), 2u);
    // Emptying the room starts its waiting time. After 60 seconds r1 stays although it was made
    // 181 seconds ago; after 61 more it has been empty for 121 and goes. r2 stays because A is
    // still in it.
    call(a, {{"op", "leave"}, {"room", r1}});
    now_ += std::chrono::seconds(60);
    rooms_.sweep();
    EXPECT_EQ(rooms_.room_count(), 2u);
    now_ += std::chrono::seconds(61);
    rooms_.sweep();
    EXPECT_EQ(rooms_.room_count(), 1u);
    // A room made room for another.
    EXPECT_EQ(call(a, {{"op", "create"}, {"name", "again"}, {"max_users", 2}})["code"], rt::ok);
}

TEST_F(RoomRules, ThrowawayNamesFromOneAddressCannotFillTheTable) {
    // Each name stays within its own cap; the address runs out at three standing rooms.
    const SessionId a = user("T1"), b = user("T2"), c = user("T3");
    const std::string r1 = make_room(a);
    make_room(a);
    make_room(b);
    const json before = rooms_.snapshot();
    // B has made one room of its two and C none, so both refusals come from the address, which
    // stands at three.
    EXPECT_EQ(call(b, {{"op", "create"}, {"name", "x"}, {"max_users", 2}})["code"], rt::limit_reached);
    EXPECT_EQ(call(c, {{"op", "create"}, {"name", "x"}, {"max_users", 2}})["code"], rt::limit_reached);
    EXPECT_EQ(rooms_.snapshot(), before);
    // Another host is not held up by it.
    const SessionId honest = user("H1", "10.0.0.2");
    make_room(honest);
    // The address's count falls as its rooms go, by deletion or by expiry.
    EXPECT_EQ(call(a, {{"op", "delete"}, {"room", r1}})["code"], rt::ok);
    // The deletion took the address from three to two, so C's room just fits and brings it back to
    // three.
    make_room(c);
    now_ += std::chrono::seconds(121);
    rooms_.sweep();
    EXPECT_EQ(rooms_.room_count(), 0u);
    // Nobody entered a room, so all of them expired. Three new ones from the same address succeed
    // only if its count went back to zero.
    for (SessionId s : {a, b, c}) make_room(s);
}

// What a connection's output does when the client stops reading: the server drops the session from inside
// send(), while the rooms may be walking that session's subscriptions or a room's subscribers. The full
// session is in two rooms with the other, so that something is left to walk after the first send.
TEST_F(RoomRules, ASessionDroppedFromInsideASendGoesOnceTheRequestIsOver) {
    struct Case {
        const char* what;
        // Who makes the request that fills the output: 0 the full session itself, 1 the other member.
        int asker;
        json request;
    };
    const Case cases[] = {
        {"its own chat, echoed to it in each of its two rooms", 0, {{"op", "chat"}, {"text", "x"}}},
        {"the other member's chat", 1, {{"op", "chat"}, {"text", "x"}}},
        {"the maker deleting a room it hears", 1, {{"op", "delete"}, {"room", "first"}}},
        {"the other member leaving", 1, {{"op", "leave"}, {"room", "first"}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case gets its own sink and rooms, so a session dropped in one case cannot affect
        // the next.
        RecordingSink sink;
        Rooms rooms("key", "secret", limits(), sink);
        auto connect = [&](SessionId s, const std::string& name) {
            rooms.opened(s, "n", "10.0.0." + std::to_string(s));
            rooms.request(s, {{"op", "connect"},
                              {"id", 1},
                              {"user", name},
                              {"key", "key"},
                              {"proof", rt::connect_proof("secret", "n", name)}});
        };
        connect(1, "FULL01");
        connect(2, "OTHER1");
        std::vector<std::string> ids;
        // Two rooms made by OTHER1 and joined by both sessions use up exactly the caps of two made
        // and two joined.
        for (int i = 0; i < 2; ++i) {
            rooms.request(2, {{"op", "create"}, {"id", 2}, {"name", "r"}, {"max_users", 2}});
            ids.push_back(sink.sent[2].back()["room"]);
            for (SessionId s : {1, 2})
                for (const char* op : {"join", "subscribe"})
                    rooms.request(s, {{"op", op}, {"id", 3}, {"room", ids[i]}});
        }
        int dropped_inside = 0;
        // Set only after the setup, so that the first send to session 1 within the tested request
        // triggers the drop. The counter keeps later sends from dropping it again.
        sink.on_send = [&](SessionId to) {
            if (to != 1 || dropped_inside) return;
            ++dropped_inside;
            rooms.closed(1);
            // Nothing is gone yet: the request in hand may still be using it.
            EXPECT_EQ(rooms.user_of(1), "FULL01");
        };
        json request = k.request;
        // The table is written before any room exists, so "first" is replaced here by the real id.
        if (request.contains("room")) request["room"] = ids[0];
        request["id"] = 9;
        sink.sent.clear();
        rooms.request(k.asker == 0 ? 1 : 2, request);
        // Without this check a case in which session 1 was never sent anything would not be told
        // apart from a failed cleanup.
        EXPECT_EQ(dropped_inside, 1);
        EXPECT_EQ(rooms.user_of(1), "");
        EXPECT_EQ(rooms.session_count(), 1u);
        // The other member hears the drop in the rooms it is still in; nothing of the session is left.
        const json state = rooms.snapshot();
        for (const auto& [id, r] : state["rooms"].items())
            for (const char* list : {"members", "subscribers"})
                for (const auto& s : r[list]) EXPECT_EQ(s, 2) << id << " " << list;
        bool heard_drop = false;
        // Even when the request deletes or leaves the first room, the second is still shared, so
        // at least one such event must come. "dropped" is read only on "user_left" messages, as a
        // missing key must not be indexed on const json.
        for (const json& m : sink.sent[2])
            heard_drop = heard_drop || (m.value("ev", "") == "user_left" && m["dropped"]);
        EXPECT_TRUE(heard_drop) << json(sink.sent[2]).dump();
    }
}

TEST_F(RoomRules, SearchesListTheOldestRoomsFirstWithinTheCap) {
    // Five rooms against a cap of three results; the higher cap per user lets one session make
    // them all.
    Limits l;
    l.max_search_results = 3;
    l.rooms_made_per_user = 10;
    Rooms rooms("key", "secret", l, sink_);
    rooms.opened(99, "n");
    rooms.request(99, {{"op", "connect"},
                       {"id", 1},
                       {"user", "A"},
                       {"key", "key"},
                       {"proof", rt::connect_proof("secret", "n", "A")}});
    for (int i = 0; i < 5; ++i)
        rooms.request(99, {{"op", "create"}, {"id", 2 + i}, {"name", "r" + std::to_string(i)}, {"max_users", 2}});
    // A range of 0 to 0 matches all five rooms, since nobody has joined them. r0, r1 and r2 are
    // returned, while r3 and r4 fall past the cap.
    rooms.request(99, {{"op", "search_users"}, {"id", 10}, {"min", 0}, {"max", 0}});
    const json r = sink_.sent[99].back();
    ASSERT_EQ(r["rooms"].size(), 3u);
    EXPECT_EQ(r["rooms"][0]["name"], "r0");
    EXPECT_EQ(r["rooms"][2]["name"], "r2");
}

}  // namespace
}  // namespace standin_test
