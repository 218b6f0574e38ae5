// The matchmaking arithmetic, the connection state table and the log's append rules, as tables.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "shell/log_append.hpp"
#include "shell/online_match.hpp"
#include "shell/online_states.hpp"

namespace shell_test {
namespace {

using namespace shell::online;
using nlohmann::json;
using platform::RealtimeRoom;

// Fixed clock in milliseconds for all the matchmaking cases, so every waiting time and room age
// below is an exact difference rather than a reading of the real time.
constexpr double kNow = 1'700'000'000'000.0;

// Builds a room name as a rival client would advertise it, six fields joined by a capital O:
// name("rate", 1700, "AAA111") gives "rateO1055OandroidO1700OAAA111O1700000000000". A maker id
// used here must not hold a capital O, or the name would split into more than six fields.
std::string name(const std::string& type, int rate, const std::string& maker, double made_ms = kNow,
                 const std::string& version = "1055") {
    // The time goes through an integer because std::to_string on a double would append ".000000"
    // to the last field.
    return type + "O" + version + "OandroidO" + std::to_string(rate) + "O" + maker + "O" +
           std::to_string(static_cast<long long>(made_ms));
}

// Same layout, but the fourth field holds the password where a rated name has the rating. The
// making time is a bare 1, which is harmless here: a password match scores 0 however old the room
// is.
std::string friend_name(const std::string& password, const std::string& maker) {
    return "friendO1055OiosO" + password + "O" + maker + "O1";
}

// A searcher who connected at kNow and has therefore waited 0 s. Tests add waiting by moving
// connect_time_ms back; fields not set here keep the Searcher defaults, which the cases below rely
// on for a wall of 200 and a divisor of 10.
Searcher rated(double own = 1500) {
    Searcher s;
    s.connect_type = "rate";
    s.own_rate = own;
    s.now_ms = kNow;
    s.connect_time_ms = kNow;
    return s;
}

TEST(OnlineMatch, RoomNamesCarrySixFields) {
    const std::string n = room_name("friend", match_code(1.055), "desktop", "abc123", "QW12er", 1700000000123);
    EXPECT_EQ(n, "friendO1055OdesktopOabc123OQW12erO1700000000123");
    const auto f = split_room_name(n);
    ASSERT_TRUE(f);
    EXPECT_EQ((*f)[3], "abc123");
    EXPECT_EQ((*f)[5], "1700000000123");
    // Too few fields, surplus separators at the end and an empty string must all give no value, so
    // that a foreign room name is passed over instead of being read at a wrong index.
    EXPECT_FALSE(split_room_name("rateO1055Oios"));
    EXPECT_FALSE(split_room_name("rateO1055OiosO1500OidO1OO"));
    EXPECT_FALSE(split_room_name(""));
}

// The hour value is added to 5 to give the divisor, and a sum below 1 is raised to 1: -3.5 gives
// 1.5, while -5 and -9 both give 1. Text and null count as 0 and so give 5. At 1e300 the added 5
// is lost in double rounding.
TEST(OnlineMatch, TheDivisorKeepsTheTablesFractionAndNeverReachesZero) {
    struct Case {
        json value;
        double divisor;
    };
    for (const Case& c : {Case{5, 10}, Case{0, 5}, Case{-4, 1}, Case{-3.5, 1.5}, Case{-5, 1}, Case{-9, 1},
                          Case{2.7, 7.7}, Case{2.5, 7.5}, Case{"x", 5}, Case{nullptr, 5}, Case{1e300, 1e300}})
        EXPECT_DOUBLE_EQ(match_divisor(c.value), c.divisor) << c.value.dump();
    // A fractional hour value counts: 2.5 divides 7 s of waiting by 7.5 (a bonus of 28), where a cut
    // value (7) would give 30 and pair a room 229 apart under a wall of 200.
    Searcher s = rated();
    // The waiting bonus is 30 points per second over the divisor: 7 * 30 / 7.5 = 28. The score is
    // then 229 - 28 = 201, one above the wall; a bonus of 30 would make it 199 and let the room
    // in.
    s.hour_value = 2.5;
    s.connect_time_ms = kNow - 7000;
    const auto near = *split_room_name(name("rate", 1729, "AAA111"));
    EXPECT_EQ(match_score(near, s), 229 - 28);
    // With -5 the bonus is the plain waiting time (divisor 1), not a crash.
    s = rated();
    s.hour_value = -5;
    // Four seconds at divisor 1 earn 4 * 30 = 120 points, so a gap of 200 scores 80.
    s.connect_time_ms = kNow - 4000;
    const auto f = *split_room_name(name("rate", 1700, "AAA111"));
    EXPECT_EQ(match_score(f, s), 200 - 120);
}

TEST(OnlineMatch, ScoreAndDecisionAnchors) {
    struct Case {
        const char* what;
        Searcher s;
        // The two searches have different shapes: the second gives ids with room names, the first
        // ids alone. A room has to be in both to be joined, and its name is read from the second.
        std::vector<RealtimeRoom> second;
        std::vector<std::string> first;
        Decision decision;
        std::string room;
    };
    Searcher waited = rated();
    waited.connect_time_ms = kNow - 4000;  // 4 s of own waiting, and the room is 6 s old: 10 s, 30 points
    Searcher wall_high = rated();
    // When no room qualifies, the wall settles what happens next: at the default 200 the searcher
    // opens a room, at 1000 it searches again.
    wall_high.battle_wall = 1000;
    Searcher again = rated();
    // Compared with the maker field of a room, so that two players who have just met are not
    // paired straight away.
    again.before_opponent = "LAST01";
    Searcher free = rated();
    free.connect_type = "free";
    Searcher room_match = rated();
    room_match.connect_type = "friend";
    room_match.battle_password = "match1";
    // Each league entry is a pair of password and opponent already met. The bare string checks
    // that a malformed entry is passed over without disturbing the pairs around it.
    room_match.league = json::array({json::array({"match1", "MET001"}), "stray"});
    Searcher plain_room = room_match;
    plain_room.battle_password = "abc123";
    // The same kind of pair as above under an ordinary password. It must not bar the opponent,
    // since the league list counts for a password like "match1" but not for "abc123".
    plain_room.league = json::array({json::array({"abc123", "MET001"})});

    // Ties go opposite ways by type. Rated rooms at equal score keep the first in the second
    // search's order, even when the first search lists them the other way round; rooms under one
    // password, all scoring 0, go to the last. The two waiting cases bracket the wall: 10 s at
    // divisor 10 earn 30 points, so 230 apart scores exactly 200 and joins, while 231 scores 201
    // and does not.
    const std::vector<Case> cases = {
        {"no room at all", rated(), {}, {}, Decision::create_room, ""},
        {"1700 joins at wall 200", rated(), {{"r1", name("rate", 1700, "AAA111")}}, {"r1"}, Decision::join_room, "r1"},
        {"1701 does not", rated(), {{"r1", name("rate", 1701, "AAA111")}}, {"r1"}, Decision::create_room, ""},
        {"the lower rating side alike",
         rated(),
         {{"r1", name("rate", 1300, "AAA111")}},
         {"r1"},
         Decision::join_room,
         "r1"},
        {"a room only the second search found",
         rated(),
         {{"r1", name("rate", 1500, "AAA111")}},
         {"r9"},
         Decision::create_room,
         ""},
        {"another version",
         rated(),
         {{"r1", name("rate", 1500, "AAA111", kNow, "1054")}},
         {"r1"},
         Decision::create_room,
         ""},
        {"another type", rated(), {{"r1", name("free", 1500, "AAA111")}}, {"r1"}, Decision::create_room, ""},
        {"the free type joins free rooms",
         free,
         {{"r1", name("free", 1500, "AAA111")}},
         {"r1"},
         Decision::join_room,
         "r1"},
        {"a name that is not ours", rated(), {{"r1", "hello"}}, {"r1"}, Decision::create_room, ""},
        {"the last opponent's room", again, {{"r1", name("rate", 1500, "LAST01")}}, {"r1"}, Decision::create_room, ""},
        {"ties: the first listed",
         rated(),
         {{"r1", name("rate", 1600, "AAA111")}, {"r2", name("rate", 1400, "BBB222")}},
         {"r2", "r1"},
         Decision::join_room,
         "r1"},
        {"the lower score wins",
         rated(),
         {{"r1", name("rate", 1650, "AAA111")}, {"r2", name("rate", 1450, "BBB222")}},
         {"r1", "r2"},
         Decision::join_room,
         "r2"},
        {"230 apart after 10 s of waiting (divisor 10)",
         waited,
         {{"r1", name("rate", 1730, "AAA111", kNow - 6000)}},
         {"r1"},
         Decision::join_room,
         "r1"},
        {"231 apart after the same wait",
         waited,
         {{"r1", name("rate", 1731, "AAA111", kNow - 6000)}},
         {"r1"},
         Decision::create_room,
         ""},
        {"wall 1000, nothing qualifies: search again",
         wall_high,
         {{"r1", name("free", 1500, "AAA111")}},
         {"r1"},
         Decision::research,
         ""},
        {"a league pair is not paired again",
         room_match,
         {{"r1", friend_name("match1", "MET001")}},
         {"r1"},
         Decision::create_room,
         ""},
        {"a new face under the league password",
         room_match,
         {{"r1", friend_name("match1", "MET001")}, {"r2", friend_name("match1", "NEW001")}},
         {"r1", "r2"},
         Decision::join_room,
         "r2"},
        {"another password", room_match, {{"r1", friend_name("match2", "NEW001")}}, {"r1"}, Decision::create_room, ""},
        {"a plain password pairs anyone",
         plain_room,
         {{"r1", friend_name("abc123", "MET001")}},
         {"r1"},
         Decision::join_room,
         "r1"},
        {"of two rooms under the password the later",
         plain_room,
         {{"r1", friend_name("abc123", "AAA111")}, {"r2", friend_name("abc123", "BBB222")}},
         {"r1", "r2"},
         Decision::join_room,
         "r2"},
    };
    for (const Case& c : cases) {
        const MatchChoice got = decide_match(c.first, c.second, c.s);
        EXPECT_EQ(got.decision, c.decision) << c.what;
        EXPECT_EQ(got.room, c.room) << c.what;
    }
    // A password match has no rating gap to weigh, so its score is 0 and passes whatever the
    // waiting times are.
    EXPECT_EQ(decide_match({"r1"}, {{"r1", friend_name("abc123", "MET001")}}, plain_room).best_score, 0);
}

TEST(OnlineMatch, StakeSeatAndSeed) {
    struct Stake {
        double own, other;
        int stake;
    };
    // The stake shrinks against a stronger opponent and grows against a weaker one, around 16 for
    // equals. A gap of 190 changes nothing, 200 takes off one point, and 1000 moves it by just 4
    // either way.
    for (const Stake& c : {Stake{1500, 1700, 15}, Stake{1500, 1690, 16}, Stake{2500, 1500, 20}, Stake{1000, 2000, 12},
                           Stake{1500, 1500, 16}})
        EXPECT_EQ(rate_stake(c.own, c.other), c.stake) << c.own << " v " << c.other;
    struct Draw {
        double r;
        int player, seed;
    };
    // The seed is the draw times 10000, held within 0 to 9999: 1.0 would give 10000 and becomes
    // 9999, while a negative draw and NaN become 0. Seat 1 begins at 5000, so 0.4999 and 0.5 fall
    // on either side of the split.
    for (const Draw& c : {Draw{0.4999, 0, 4999}, Draw{0.5, 1, 5000}, Draw{0, 0, 0}, Draw{0.99999, 1, 9999},
                          Draw{1.0, 1, 9999}, Draw{-0.1, 0, 0}, Draw{std::nan(""), 0, 0}}) {
        const SeatSeed s = seat_and_seed(c.r);
        EXPECT_EQ(s.player, c.player) << c.r;
        EXPECT_EQ(s.seed, c.seed) << c.r;
        // The joiner has seat 0 exactly when the seed is below 5000.
        EXPECT_EQ(s.player == 0, s.seed < 5000) << c.r;
    }
}

TEST(OnlineStates, WhichMessagesEachStateTakes) {
    // The column order of the strings below: character i of a row belongs to states[i]. In
    // "ready", the marks at positions 5, 8 and 9 therefore mean states 3, 13 and 20. Adding a
    // state means adding a character to every row at the same position.
    const std::vector<int> states = {-2, -1, 0, 1, 2, 3, 11, 12, 13, 20};
    // The states, in the order above, in which each type is taken.
    const std::vector<std::pair<std::string, std::string>> table = {
        {"exist_check", "...XX....."},    {"exist_check_back", "......X..."},
        {"game_ready", "....XX...."},     {"game_ready_return", ".......X.."},
        {"ready", ".....X..XX"},          {"marigan", ".........X"},
        {"execution", ".........X"},      {"emotion", ".........X"},
        {"resend", ".........X"},         {"reconnect", "...XXXXXXX"},
        {"reconnect_back", "...XXXXXXX"}, {"surrender", "...XXXXXXX"},
        {"hello", ".........."},
    };
    // Each row needs as many characters as there are states, because row[i] is read for every one
    // of them. The unknown type "hello" checks that an unlisted message is refused in every state.
    for (const auto& [type, row] : table)
        for (std::size_t i = 0; i < states.size(); ++i)
            EXPECT_EQ(message_accepted(type, states[i]), row[i] == 'X') << type << " in " << states[i];
}

TEST(OnlineStates, MonitorConnectJoinAndLeftTables) {
    using M = MonitorAction;
    EXPECT_EQ(monitor_action(true, true, true, -1), M::connect);
    EXPECT_EQ(monitor_action(true, true, false, -1), M::network_error);
    EXPECT_EQ(monitor_action(true, false, true, -1), M::network_error);
    // With the first two flags false the state decides: the search and early handshake states
    // report an error, 3, 13 and -2 stay quiet, and a running battle (20) is lost.
    for (int s : {-1, 0, 1, 2, 11, 12}) EXPECT_EQ(monitor_action(false, false, true, s), M::network_error) << s;
    for (int s : {3, 13, -2}) EXPECT_EQ(monitor_action(false, false, true, s), M::ignore) << s;
    EXPECT_EQ(monitor_action(false, false, true, 20), M::lose_network);
    EXPECT_EQ(monitor_action(false, true, true, 20), M::arm_reconnect);
    for (int s : {-1, 0, 3, 13}) EXPECT_EQ(monitor_action(false, true, true, s), M::ignore) << s;

    using C = ConnectAction;
    EXPECT_EQ(connect_action(-2, true), C::ignore);
    EXPECT_EQ(connect_action(-1, true), C::start_search);
    EXPECT_EQ(connect_action(0, true), C::ignore);
    // State 20 is the one in which a connection leads back into a match: success rejoins the room
    // and failure arms another attempt, where the searching states give up with an error.
    EXPECT_EQ(connect_action(20, true), C::rejoin);
    EXPECT_EQ(connect_action(20, false), C::arm_reconnect);
    for (int s : {-1, 0, 1, 2, 11, 12}) EXPECT_EQ(connect_action(s, false), C::network_error) << s;
    EXPECT_EQ(connect_action(13, false), C::ignore);

    using J = JoinAction;
    // State -2 ignores even a successful join. In state 0 a failed join goes back to searching,
    // whereas in 20 it costs the battle.
    EXPECT_EQ(join_action(-2, true, false), J::ignore);
    EXPECT_EQ(join_action(0, false, false), J::research);
    EXPECT_EQ(join_action(0, true, true), J::own_room);
    EXPECT_EQ(join_action(0, true, false), J::enter_room);
    EXPECT_EQ(join_action(20, true, true), J::subscribe_again);
    EXPECT_EQ(join_action(20, false, true), J::lose);

    using L = LeftAction;
    EXPECT_EQ(left_action(-2, false), L::ignore);
    for (int s : {-1, 0, 1, 2, 11, 12}) EXPECT_EQ(left_action(s, false), L::research) << s;
    // Seats agreed but no battle yet: no longer a wait without end.
    EXPECT_EQ(left_action(3, false), L::abandon_battle);
    EXPECT_EQ(left_action(13, false), L::abandon_battle);
    EXPECT_EQ(left_action(20, false), L::opponent_away);
    EXPECT_EQ(left_action(20, true), L::ignore);
}

// A log as the receiver holds it: entries 0 and 1 are the two seats' lists, and play records start
// at entry 2, so log_of(3) has five entries. Record i carries 10 + i in field 2, which lets a test
// tell which records were appended. Without peer_known the peer's entry stays nullopt, which
// differs from the empty but present Record{} of the local seat.
battle::Log log_of(int records, int local_seat = 0, bool peer_known = true) {
    battle::Log log(2);
    log[std::size_t(local_seat)] = battle::Record{};
    if (peer_known) log[std::size_t(1 - local_seat)] = battle::Record{5};
    for (int i = 0; i < records; ++i) log.push_back(battle::Record{1, 0, 10 + i, 0, 1});
    return log;
}

// The sender's view: both lists, then records 10, 11, ...; the tail of the first `length` entries.
battle::Log tail_of(int length) {
    battle::Log whole = {battle::Record{}, battle::Record{5}};
    for (int i = 0; whole.size() < std::size_t(length); ++i) whole.push_back(battle::Record{1, 0, 10 + i, 0, 1});
    // At most five entries are sent. Length 9 starts at entry 4 and carries records 12 to 16;
    // length 4 starts at 0, so it is the whole log with both lists in it.
    const int from = std::max(0, length - 5);
    return battle::Log(whole.begin() + from, whole.begin() + length);
}

TEST(LogAppend, TakesOnlyWhatIsMissingAndNeverTheMulliganEntries) {
    struct Case {
        const char* what;
        battle::Log log;
        int length;
        int local_seat;
        AppendPlan::Kind kind;
        std::vector<int> appended;  // record field 2 of each appended record
        bool peer_list;
        // First entry the receiver lacks, checked for a gap alone.
        int from = 0;
    };
    // Seat 0's list can stand alone at entry 0, but seat 1's sits at entry 1 and needs a nullopt
    // before it to keep its place.
    battle::Log seat0_alone = {battle::Record{}};                    // seat 0 decided, the peer's list not here
    battle::Log seat1_alone = {std::nullopt, battle::Record{7, 8}};  // seat 1 decided, the peer's list not here
    // What is missing is the length minus the entries held. With 4 of 9 held, entries 4 to 8 are
    // missing, exactly what the tail carries. With 3 of 9 held, entry 3 lies before the tail, so
    // nothing is appended and the plan reports a gap from 3.
    const std::vector<Case> cases = {
        {"up to date", log_of(3), 5, 0, AppendPlan::up_to_date, {}, false},
        {"older", log_of(3), 4, 0, AppendPlan::up_to_date, {}, false},
        {"a whole log of 4 adds its 2 records", log_of(0), 4, 0, AppendPlan::append, {10, 11}, false},
        {"2 behind of 9 takes the last 2", log_of(5), 9, 0, AppendPlan::append, {15, 16}, false},
        {"5 behind takes all five", log_of(2), 9, 0, AppendPlan::append, {12, 13, 14, 15, 16}, false},
        {"6 behind is a gap", log_of(1), 9, 0, AppendPlan::gap, {}, false, 3},
        {"seat 0 without the peer's list gets it from a whole log",
         seat0_alone,
         4,
         0,
         AppendPlan::append,
         {10, 11},
         true},
        {"seat 1 alike, at entry 0", seat1_alone, 3, 1, AppendPlan::append, {10}, true},
        {"before the local decision nothing is placed", battle::Log{}, 4, 0, AppendPlan::too_early, {}, false},
        {"seat 1 undecided", battle::Log{battle::Record{5}}, 4, 1, AppendPlan::too_early, {}, false},
    };
    for (const Case& c : cases) {
        const AppendPlan p = plan_append(c.log, c.length, tail_of(c.length), c.local_seat);
        EXPECT_EQ(p.kind, c.kind) << c.what;
        std::vector<int> got;
        // An absent record shows as -1, so it fails the comparison instead of being dereferenced.
        for (const auto& r : p.records) got.push_back(r ? (*r)[2] : -1);
        EXPECT_EQ(got, c.appended) << c.what;
        EXPECT_EQ(p.peer_marigan.has_value(), c.peer_list) << c.what;
        if (c.kind == AppendPlan::gap) {
            EXPECT_EQ(p.from, c.from) << c.what;
        }
    }
    // The sender's own list lands as the peer's; the receiver's entry is never in the plan.
    const AppendPlan p = plan_append({std::nullopt, battle::Record{7, 8}}, 3, tail_of(3), 1);
    EXPECT_EQ(*p.peer_marigan, battle::Record{});
}

TEST(LogAppend, PeerTurnTimeCountsRepeatsButNeverWraps) {
    EXPECT_EQ(time_use_after(0, 120), 120);
    EXPECT_EQ(time_use_after(120, 120), 240);  // a turn end's re-send counts again
    // The plain sum would overflow int, which is undefined behaviour, so the total has to stop at
    // the maximum.
    EXPECT_EQ(time_use_after(std::numeric_limits<int>::max() - 10, 2500), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace shell_test
