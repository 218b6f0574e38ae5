/*
 * Pins down three text formats: reply tables in JSON, dates turned into day numbers or seconds,
 * and deck counts with runs of zeros shortened. The reply and date readers report bad input
 * through an error or an empty optional, while the deck decoder gives counts for any text here and
 * limits their number. The date tests change the time zone of the whole process, so they go
 * through a fixture that restores it. Most other cases are tables of input and expected value, to
 * which a new reading can be added as one line.
 */
#include "app/codecs.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace app {
namespace {

using nlohmann::json;

// ---- network_data ----------------------------------------------------------

TEST(NetworkData, NoResultAndEmptyListGiveNoRows) {
    // A reply without rows is a success, whether it is the bare word or an empty list; callers can
    // tell it from a failure by ok().
    for (const char* text : {"no_result", "[]"}) {
        const ReplyTable t = network_data(text);
        EXPECT_TRUE(t.ok()) << text;
        EXPECT_TRUE(t.rows.is_array() && t.rows.empty()) << text;
    }
}

// Row members arrive as strings and take their type from their text. Numbers become doubles, lists
// are parsed, true and false become booleans, and the rest stays text; a JSON null stays null.
TEST(NetworkData, RowMembersAreReadByKind) {
    const ReplyTable t = network_data(R"([{"a":"12","b":"0","c":"[1,2]","d":"true","e":"abc","f":null}])");
    ASSERT_TRUE(t.ok()) << t.error;
    ASSERT_EQ(t.rows.size(), 1U);
    const json& row = t.rows[0];
    EXPECT_EQ(row["a"], json(12.0));
    // The comparison above would also pass for an integer 12, as the JSON library compares numbers
    // by value, so the stored type is checked separately.
    EXPECT_TRUE(row["a"].is_number_float());
    EXPECT_EQ(row["b"], json("0"));
    EXPECT_EQ(row["c"], json::parse("[1,2]"));
    EXPECT_EQ(row["d"], json(true));
    EXPECT_EQ(row["e"], json("abc"));
    EXPECT_TRUE(row["f"].is_null());
}

// The text of one member and the JSON value it must turn into.
struct MemberCase {
    std::string text;
    json expected;
};
void PrintTo(const MemberCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class NetworkDataMember : public ::testing::TestWithParam<MemberCase> {};

TEST_P(NetworkDataMember, DecodesOneMember) {
    // Going through dump() escapes tabs, line breaks and quotes, so the member reaches the parser
    // as valid JSON and comes out with exactly the text of the case.
    const json reply = json::array({json{{"m", GetParam().text}}});
    const ReplyTable t = network_data(reply.dump());
    ASSERT_TRUE(t.ok()) << t.error;
    EXPECT_EQ(t.rows[0]["m"], GetParam().expected) << "member " << GetParam().text;
}

// A text becomes a number only if all of it, apart from surrounding blanks, is a finite decimal
// other than zero. So " 7 " is 7.0, while "0.0", "-0", "12abc" and "1e999", which is too large for
// a double, keep their text. Hexadecimal and "Infinity" stay text too, though strtod would read
// them. Only lower-case true and false are booleans.
INSTANTIATE_TEST_SUITE_P(Readings, NetworkDataMember,
                         ::testing::Values(MemberCase{"1e3", 1000.0}, MemberCase{" 7 ", 7.0},
                                           MemberCase{"\t-2.5\n", -2.5}, MemberCase{"+4", 4.0}, MemberCase{".5", 0.5},
                                           MemberCase{"3.", 3.0}, MemberCase{"", ""}, MemberCase{"   ", "   "},
                                           MemberCase{"0.0", "0.0"}, MemberCase{"-0", "-0"}, MemberCase{"false", false},
                                           MemberCase{"True", "True"}, MemberCase{"12abc", "12abc"},
                                           MemberCase{"1e", "1e"}, MemberCase{"0x10", "0x10"},
                                           MemberCase{"Infinity", "Infinity"}, MemberCase{"1e999", "1e999"},
                                           MemberCase{"[]", json::array()},
                                           MemberCase{"[[1,\"a\"],null]", json::parse("[[1,\"a\"],null]")},
                                           MemberCase{"2017-03-05", "2017-03-05"}));

TEST(NetworkData, EveryRowIsDecoded) {
    const ReplyTable t = network_data(R"([{"id":"3"},{"id":"4","x":"no"}])");
    ASSERT_TRUE(t.ok());
    EXPECT_EQ(t.rows[0]["id"], json(3.0));
    EXPECT_EQ(t.rows[1]["id"], json(4.0));
    EXPECT_EQ(t.rows[1]["x"], json("no"));
}

// One bad member refuses the whole reply: in the last text the first row is sound, yet no rows may
// come back. A caller therefore never works on half a table.
TEST(NetworkData, RefusesWhatIsNotAJsonList) {
    const std::vector<std::string> bad = {"",
                                          "<html>500</html>",
                                          "[{\"a\":\"1\"}",
                                          "{\"a\":\"1\"}",
                                          "\"no\"",
                                          R"([{"a":"[1,2"}])",
                                          R"([{"a":"1"},{"b":"[oops]"}])"};
    for (const auto& text : bad) {
        const ReplyTable t = network_data(text);
        EXPECT_FALSE(t.ok()) << text;
        EXPECT_FALSE(t.error.empty()) << text;
        EXPECT_TRUE(t.rows.is_array() && t.rows.empty()) << text;
    }
}

TEST(NetworkData, ReadsTheNamedVariableOfAReply) {
    const ReplyVariables reply = {{"player", R"([{"rate":"1500"}])"}, {"news", "no_result"}};
    const ReplyTable player = network_data(reply, "player");
    ASSERT_TRUE(player.ok());
    EXPECT_EQ(player.rows[0]["rate"], json(1500.0));
    EXPECT_TRUE(network_data(reply, "news").ok());
    // A variable absent from the reply is an error, unlike "no_result", which is a valid empty
    // table.
    EXPECT_FALSE(network_data(reply, "present").ok());
}

// The second argument names members that must not turn into numbers or booleans. Without it the ID
// "12E4" would become 120000 and the name "0012" would become 12. Bracketed text is still parsed
// as a list for a named member, and "seed", which is not named, is still read as a number.
TEST(NetworkData, TextMembersKeepTheirTextsButStillReadLists) {
    const ReplyTable t =
        network_data(R"([{"p1_id":"12E4","p1_name":"0012","text":"true","player":"[\"AB12CD\"]","seed":"42"}])",
                     {"p1_id", "p1_name", "text", "player"});
    ASSERT_TRUE(t.ok()) << t.error;
    const json& row = t.rows[0];
    EXPECT_EQ(row["p1_id"], json("12E4"));
    EXPECT_EQ(row["p1_name"], json("0012"));
    EXPECT_EQ(row["text"], json("true"));
    EXPECT_EQ(row["player"], json::array({"AB12CD"}));
    EXPECT_EQ(row["seed"], json(42.0));
}

// ---- dates -----------------------------------------------------------------

// Pins the process's time zone for one test and puts the old one back.
class LocalZone : public ::testing::Test {
protected:
    // tzset makes the C library take up the changed variable. In these POSIX zone texts the number
    // is what must be added to local time to get UTC, so JST-9 lies nine hours east and EST5 five
    // hours west.
    void use_zone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
    void SetUp() override {
        const char* old = std::getenv("TZ");
        had_zone_ = old != nullptr;
        // The text is copied because a later setenv may invalidate the pointer from getenv. The
        // flag keeps a variable that was unset apart from one that was set but empty.
        if (old) old_zone_ = old;
    }
    // Runs even when an ASSERT ends the test early, so a pinned zone does not leak into the next
    // test.
    void TearDown() override {
        if (had_zone_) {
            setenv("TZ", old_zone_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    bool had_zone_ = false;
    std::string old_zone_;
};

// The result is local midnight as UTC seconds, divided by 86400 and rounded down. Midnight UTC is
// day 17230 exactly; in JST it comes nine hours earlier, at 17229.625, and in EST five hours
// later, at about 17230.2.
TEST_F(LocalZone, DayNumberIsLocalMidnight) {
    use_zone("UTC0");
    EXPECT_EQ(time_make("2017-03-05"), 17230);
    use_zone("JST-9");  // east of UTC: one less
    EXPECT_EQ(time_make("2017-03-05"), 17229);
    use_zone("EST5");
    EXPECT_EQ(time_make("2017-03-05"), 17230);
}

// The time of day must not affect the day, and months and days may lack their leading zero. Each
// zone is compared with its own result, since the day number itself depends on the zone.
TEST_F(LocalZone, AllDateFormsGiveTheSameDay) {
    for (const char* zone : {"UTC0", "JST-9", "PST8PDT,M3.2.0,M11.1.0"}) {
        use_zone(zone);
        const auto day = time_make("2017-03-05");
        ASSERT_TRUE(day.has_value()) << zone;
        EXPECT_EQ(time_make("2017-03-05 12:34:56"), day) << zone;
        EXPECT_EQ(time_make_t("2017-03-05T12:34:56"), day) << zone;
        EXPECT_EQ(time_make_t("2017-03-05"), day) << zone;
        EXPECT_EQ(time_make("2017-3-5"), day) << zone;
        EXPECT_EQ(time_make("2017-03-06"), *day + 1) << zone;
        EXPECT_EQ(time_make("2017-03-12"), *day + 7) << zone;  // across the spring change in PST8PDT
    }
}

TEST_F(LocalZone, RewardSecondsIgnoreSeconds) {
    use_zone("UTC0");
    // This is 17230 * 86400 + 12 * 3600 + 34 * 60; the 56 seconds are dropped.
    EXPECT_EQ(time_make_for_reward("2017-03-05T12:34:56"), 1488717240);
    use_zone("JST-9");
    const auto base = time_make_for_reward("2017-03-05T12:34:56");
    ASSERT_TRUE(base.has_value());
    EXPECT_EQ(*base, 1488717240 - 9 * 3600);
    EXPECT_EQ(time_make_for_reward("2017-03-05T12:34:00"), base);
    EXPECT_EQ(time_make_for_reward("2017-03-05T12:34"), base);
    EXPECT_EQ(time_make_for_reward("2017-03-05T12:35:00"), *base + 60);
}

// The readers differ in what they demand. time_make_t refuses a space before the time, and
// time_make_for_reward needs the T, the hour and the minute, so a date alone is valid for
// time_make_t but not for it.
TEST_F(LocalZone, MalformedDatesAreRefused) {
    use_zone("UTC0");
    for (const char* text : {"", "20170305", "2017-03", "2017-03-05X12:00", "2017-0x-05", "abcd-ef-gh", "2017--05",
                             "99999999999-01-01", "999999999-01-01"})
        EXPECT_EQ(time_make(text), std::nullopt) << text;
    EXPECT_EQ(time_make_t("2017-03-05 12:34:56"), std::nullopt);
    for (const char* text : {"2017-03-05", "2017-03-05T", "2017-03-05T12", "2017-03-05Tab:cd", "2017-03-05 12:34",
                             "999999999-01-01T00:00"})
        EXPECT_EQ(time_make_for_reward(text), std::nullopt) << text;
}

// ---- deck strings ----------------------------------------------------------

struct DeckCase {
    std::vector<int> counts;
    std::string text;
};
void PrintTo(const DeckCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class DeckString : public ::testing::TestWithParam<DeckCase> {};

TEST_P(DeckString, EncodesAndDecodes) {
    EXPECT_EQ(deck_to_string(GetParam().counts), GetParam().text);
    // The limit of 1000 is above the size of every case, so it cuts nothing here.
    EXPECT_EQ(string_to_deck(GetParam().text, 1000), GetParam().counts);
}

// A run of four or more zeros is written as R, its length and T; shorter runs stay digits, as R3T
// would save nothing over 000. So 1, four zeros, 2 and three zeros give "1R4T2000".
INSTANTIATE_TEST_SUITE_P(Runs, DeckString,
                         ::testing::Values(DeckCase{{1, 0, 0, 0, 0, 2, 0, 0, 0}, "1R4T2000"},
                                           DeckCase{std::vector<int>(11, 0), "R11T"}, DeckCase{{0, 0, 0}, "000"},
                                           DeckCase{{0, 0, 0, 0}, "R4T"}, DeckCase{{}, ""},
                                           DeckCase{{3, 0, 9, 0, 0, 0, 0, 0, 1}, "309R5T1"}));

// A text to decode, the most counts it may yield and the counts expected.
struct DecodeCase {
    std::string text;
    std::size_t card_count;
    std::vector<int> counts;
};
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" cap " << c.card_count;
}

class DeckDecode : public ::testing::TestWithParam<DecodeCase> {};

// The decoder has no failure result: anything it cannot read as a digit or a complete marker
// counts as 0 and still takes up a position.
TEST_P(DeckDecode, DecodesPeerText) {
    EXPECT_EQ(string_to_deck(GetParam().text, GetParam().card_count), GetParam().counts) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(PeerTexts, DeckDecode,
                         ::testing::Values(DecodeCase{"R4T0", 100, {0, 0, 0, 0, 0}},      // marker then digit zeros
                                           DecodeCase{"R5", 100, {0, 5}},                 // no closing T: R counts 0
                                           DecodeCase{"RxT1", 100, {0, 0, 0, 1}},         // letters count 0
                                           DecodeCase{"RT2", 100, {0, 0, 2}},             // a marker needs a number
                                           DecodeCase{"R2R3T", 100, {0, 2, 0, 0, 0}},     // the first R is no marker
                                           DecodeCase{"12R999T", 6, {1, 2, 0, 0, 0, 0}},  // capped at the table size
                                           DecodeCase{"123456789", 4, {1, 2, 3, 4}}));

// The last marker is 2^64 + 1, which would wrap round to a run of 1 in unchecked 64-bit arithmetic
// and give 2 counts instead of 300.
TEST(DeckDecode, HugeRunMarkersAreCappedAtTheTableSize) {
    for (const char* text : {"R999999999T", "R99999999999999999999999999999T", "1R18446744073709551617T"}) {
        const auto counts = string_to_deck(text, 300);
        EXPECT_EQ(counts.size(), 300U) << text;
        // The capacity shows that a run is limited before it is written out, not expanded first
        // and cut afterwards.
        EXPECT_LT(counts.capacity(), 1000U) << text;
    }
    EXPECT_EQ(string_to_deck(std::string(100000, '1'), 300).size(), 300U);
    EXPECT_TRUE(string_to_deck("R5T", 0).empty());
}

TEST(DeckString, RoundTripsRandomCounts) {
    std::mt19937 engine(12345);
    std::uniform_int_distribution<int> length(0, 400);
    std::uniform_int_distribution<int> count(0, 9);
    std::bernoulli_distribution zero(0.7);  // favour the runs the marker is for
    for (int trial = 0; trial < 300; ++trial) {
        std::vector<int> counts(static_cast<std::size_t>(length(engine)));
        for (int& c : counts) c = zero(engine) ? 0 : count(engine);
        // The limit equals the exact number of counts, so a decoder that stops one short would
        // fail. The fixed seed lets a failing trial be found again by its number.
        ASSERT_EQ(string_to_deck(deck_to_string(counts), counts.size()), counts) << trial;
    }
}

}  // namespace
}  // namespace app
