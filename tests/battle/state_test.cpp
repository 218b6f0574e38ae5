// The battle state's reset and its guards against stray seats, and the log's JSON form.
#include "battle/B_d.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {

using battle::B_d;

// B_d is reached through static calls, so its state outlives a test and the next one starts from
// what is left. Here the fields are filled with values that differ from those expected after the
// reset, so a field the reset forgets shows up as a failed check of its own.
TEST(BattleState, ResetAfterASurrenderedBattleStartsClean) {
    // A battle that ended by surrender and a lost connection, mid-turn.
    B_d::set_phase({battle::LogEntry{battle::IntList{}}, battle::LogEntry{battle::IntList{5}},
                    battle::LogEntry{battle::turn_end_record()}, battle::LogEntry{battle::surrender_record(1)}});
    B_d::set_now_phase(4);
    B_d::set_total_card_number(31);
    B_d::set_total_field_number(9);
    B_d::set_now_turn(7);
    // Both seats differ from the {0, 1} expected later, so a reset that restored just one seat
    // would still fail.
    B_d::set_static_mana({3, 0});
    B_d::set_rest_time(12);
    B_d::set_finish_type("surrender");
    B_d::set_surrender(1, true);
    B_d::set_end(true);
    B_d::set_draw_card(1);
    B_d::set_touching(true);
    B_d::mut_discard_card().push_back(4);
    B_d::mut_stock().push_back(battle::WorkRecord{8, 0, false, battle::make_args({0, 1, 1, 1})});
    // A lambda with an empty body still counts as a set function. The later check therefore tells
    // a cleared callback from one that merely does nothing.
    B_d::set_next_function([] {});
    B_d::set_emotion(false);
    B_d::set_device({"pixel", "iphone"});
    B_d::set_now_cpu(4);  // kept across the reset

    B_d::reset();

    EXPECT_TRUE(B_d::phase().empty());
    EXPECT_EQ(B_d::now_phase(), 0);
    EXPECT_EQ(B_d::total_card_number(), 1);
    EXPECT_EQ(B_d::total_field_number(), 1);
    EXPECT_EQ(B_d::now_turn(), 0);
    EXPECT_EQ(B_d::static_mana(), (battle::PerSeat<int>{0, 1}));
    // The time is held in frames, 50 to the second on the board's timer, so 1000 is a fresh turn
    // of 20 seconds.
    EXPECT_EQ(B_d::rest_time(), 1000);
    EXPECT_EQ(B_d::finish_type(), "normal");
    EXPECT_EQ(B_d::surrender(), (battle::PerSeat<bool>{false, false}));
    EXPECT_FALSE(B_d::end());
    EXPECT_EQ(B_d::draw_card(), -1);
    EXPECT_FALSE(B_d::touching());
    EXPECT_TRUE(B_d::discard_card().empty());
    EXPECT_TRUE(B_d::stock().empty());
    EXPECT_FALSE(B_d::next_function());
    EXPECT_TRUE(B_d::emotion());
    EXPECT_TRUE(B_d::no_draw());
    EXPECT_EQ(B_d::device(0), "none");
    EXPECT_EQ(B_d::player_life(), (battle::PerSeat<int>{30, 30}));
    EXPECT_EQ(B_d::now_cpu(), 4);
    // The reset keeps this value, so it has to be put back by hand or the 4 would leak into later
    // tests.
    B_d::set_now_cpu(0);
}

// Seats 2 and -1 lie just outside the two valid ones. A write there is dropped and noted in the
// trace, while a read answers 0 or null, so neither reaches the per-seat arrays.
TEST(BattleState, AStraySeatIsRefusedNotIndexed) {
    B_d::reset();
    B_d::set_mana_now(2, 9);
    B_d::set_mana_now(-1, 9);
    // The check looks at the newest trace line, which is why the seat -1 call has to come last.
    EXPECT_EQ(app::S_d::for_trace().back(), "B_d: seat -1 refused for mana_now");
    EXPECT_EQ(B_d::mana_now(), (battle::PerSeat<int>{0, 0}));
    EXPECT_EQ(B_d::mana_now(5), 0);
    EXPECT_EQ(B_d::piece_at(2, 0), nullptr);
    EXPECT_EQ(B_d::piece_at(0, 4), nullptr);
}

TEST(ActionRecord, ShapesOfTheKnownKinds) {
    struct Case {
        battle::Record record;
        bool ok;
    };
    // Most accepted rows come from the record builders, so builders and checker must agree on the
    // layout. The refused rows are raw numbers with a wrong length or a wrong value. The empty
    // record has no first number to read, so its length must be checked before its kind.
    const Case cases[] = {
        {battle::summon_record(1, 12, 2), true},
        {battle::turn_end_record(), true},
        {{6, 7, 0, -1, -1}, true},  // the effect target's chooser field is not read
        {battle::hand_choice_record(0, -1), true},
        {battle::surrender_record(-1), true},
        {battle::disconnect_loss_record(0), true},
        {{13, -1}, false},
        {{1, 2, 3, 0, 1}, false},
        {{4, 0, 1, 1}, false},
        {{8, 0, 0, 0, 0}, false},
        {{14, 0, 0, 0, 0}, false},
        {{}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(battle::record_shape_ok(c.record), c.ok) << nlohmann::json(c.record);
}

TEST(ActionRecord, LogJsonRoundTripsAndRefusesDamage) {
    // One entry of each sort: without a value, a plain list, and an action record. The empty one
    // has to be written as null and not skipped, or the entries after it would shift to a lower
    // index.
    battle::Log log{battle::LogEntry{}, battle::LogEntry{battle::IntList{3, 9}},
                    battle::LogEntry{battle::turn_end_record()}};
    const auto j = battle::log_to_json(log);
    EXPECT_EQ(j.dump(), "[null,[3,9],[2,0,0,0,0]]");
    EXPECT_EQ(battle::log_from_json(j), log);
    // A real with no fraction is taken as an integer: 2.0 becomes 2, while 2.5 is refused below.
    EXPECT_EQ(battle::log_from_json(nlohmann::json::parse("[[1,0,2.0,0,1]]"))->at(0),
              (battle::LogEntry{{1, 0, 2, 0, 1}}));

    // Each text breaks a different rule: a string in a number's place, a fraction, a value too
    // wide, an object as the log, and a bare number as an entry. 4294967296 is 2 to the 32nd,
    // which would turn into a harmless-looking 0 if it were cut to 32 bits.
    for (const char* bad : {R"([[1,"0",2,0,1]])", "[[1,0,2.5,0,1]]", "[[1,0,4294967296,0,1]]", R"({"a":1})", "[3]"}) {
        // Declared inside the loop so that the reason from an earlier text cannot satisfy the
        // check for this one.
        std::string why;
        EXPECT_FALSE(battle::log_from_json(nlohmann::json::parse(bad), &why)) << bad;
        EXPECT_FALSE(why.empty());
    }
}

// Numbers a record field cannot hold are refused with the reason before anything converts them:
// reals beyond any integer type, unsigned integers beyond int64 (which would wrap to -1, the
// both-surrendered seat) and anything past 32 bits.
TEST(ActionRecord, EntriesRefuseNumbersBeyond32BitsBeforeConvertingThem) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case {
        nlohmann::json entry;
        const char* why;  // empty: accepted
    };
    // Both limits are tried from either side, as integers and as reals: 2147483647 passes and
    // 2147483648 does not. 4294967295 matters because cut to 32 bits it reads as -1. NaN fails
    // every ordered comparison, so it cannot be judged by range and gets the other message.
    const Case cases[] = {
        {nlohmann::json::parse("[1,0,1e19,0,1]"), "entry holds a number beyond 32 bits"},
        {nlohmann::json::parse("[1,0,-1e19,0,1]"), "entry holds a number beyond 32 bits"},
        {nlohmann::json::parse("[1,0,1e300,0,1]"), "entry holds a number beyond 32 bits"},
        {nlohmann::json::parse("[1,0,2147483648.0,0,1]"), "entry holds a number beyond 32 bits"},
        {nlohmann::json::parse("[1,0,-2147483649.0,0,1]"), "entry holds a number beyond 32 bits"},
        {nlohmann::json::parse("[14,18446744073709551615]"), "entry holds a number beyond 32 bits"},
        {nlohmann::json::parse("[14,9223372036854775808]"), "entry holds a number beyond 32 bits"},
        {nlohmann::json::parse("[14,4294967295]"), "entry holds a number beyond 32 bits"},
        {nlohmann::json::parse("[1,0,2147483648,0,1]"), "entry holds a number beyond 32 bits"},
        {nlohmann::json::parse("[1,0,-2147483649,0,1]"), "entry holds a number beyond 32 bits"},
        {nlohmann::json::parse("[1,0,-9223372036854775808,0,1]"), "entry holds a number beyond 32 bits"},
        // Reals only arrive from JSON as finite numbers; a message built in memory may hold the others.
        {nlohmann::json::array({1, 0, inf, 0, 1}), "entry holds a number beyond 32 bits"},
        {nlohmann::json::array({1, 0, -inf, 0, 1}), "entry holds a number beyond 32 bits"},
        {nlohmann::json::array({1, 0, nan, 0, 1}), "entry holds a non-number"},
        {nlohmann::json::parse("[1,0,2147483647,0,1]"), ""},
        {nlohmann::json::parse("[1,0,-2147483648,0,1]"), ""},
        {nlohmann::json::parse("[1,0,2147483647.0,0,1]"), ""},
        {nlohmann::json::parse("[1,0,-2147483648.0,0,1]"), ""},
    };
    for (const Case& c : cases) {
        std::string why;
        const auto entry = battle::entry_from_json(c.entry, &why);
        EXPECT_EQ(why, c.why) << c.entry.dump();
        // The first character of an empty reason is the terminating zero, so this expects an entry
        // exactly when no reason is expected.
        EXPECT_EQ(entry.has_value(), *c.why == 0) << c.entry.dump();
    }
}

}  // namespace
