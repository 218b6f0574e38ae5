// A stored battle from replay.php, read before it reaches the battle: what is taken, what is refused, and
// the hub's replay set-up from it.
#include "battle/replay_record.hpp"

#include "app/S_d.hpp"
#include "app/sfmt.hpp"

#include <gtest/gtest.h>

namespace {

using battle::read_replay_record;
using nlohmann::json;

// The card count given to the reader, and so the length every deck list is padded to.
constexpr std::size_t k_cards = 40;

// A row as the reply reader leaves it: numbers as numbers, lists as lists, names and IDs as texts.
json good_row() {
    // Twelve entries of two copies and one of a single copy make 25 cards in 13 entries, well
    // short of k_cards, so the padding is exercised as well.
    json deck = json::array();
    for (int i = 0; i < 12; ++i) deck.push_back(2);
    deck.push_back(1);
    // Numbers and texts are mixed on purpose: p1_chara and p1_rate are texts that must be read as
    // numbers, while p0_name "007" and p1_id "123456" look like numbers and must stay texts.
    return {{"name", "k2dEe"},   {"seed", 4821},
            {"win", 1},          {"phase", json::parse("[[3],[],[2,0,0,0,0],[14,1]]")},
            {"p0_deck", deck},   {"p1_deck", deck},
            {"p0_chara", 3},     {"p1_chara", "0"},
            {"p0_jewel", 2},     {"p1_jewel", 4},
            {"p0_name", "007"},  {"p1_name", "ミラ"},
            {"p0_id", "Qa3kT9"}, {"p1_id", "123456"},
            {"p0_rate", 1517},   {"p1_rate", "1683"}};
}

TEST(ReplayRecord, AWellFormedRowIsTakenWithItsTextsAsTexts) {
    std::string why;
    const auto r = read_replay_record(good_row(), k_cards, &why);
    ASSERT_TRUE(r) << why;
    EXPECT_EQ(r->seed, 4821);
    EXPECT_EQ(r->win, 1);
    EXPECT_EQ(r->names[0], "007");
    EXPECT_EQ(r->ids[1], "123456");
    EXPECT_EQ(r->chara[1], 0) << "\"0\" stays a text in the reply reader";
    EXPECT_EQ(r->rates[1], 1683);
    EXPECT_EQ(r->decks[0].size(), k_cards) << "a shorter list is padded";
    EXPECT_EQ(r->phase.size(), 4u);
    // The log may come as its JSON text too.
    json as_text = good_row();
    // Both the log and a deck are tried as JSON text here; the reader has to parse them before it
    // checks them.
    as_text["phase"] = "[[3],[],[2,0,0,0,0]]";
    as_text["p0_deck"] = good_row()["p0_deck"].dump();
    EXPECT_TRUE(read_replay_record(as_text, k_cards));
}

TEST(ReplayRecord, DamagedOrImpossibleRowsAreRefusedWithTheirReason) {
    // Builds a good row with one field changed. A discarded value is the sign to erase the key,
    // which gives the case of a missing field.
    const auto with = [](const char* key, json value) {
        json row = good_row();
        if (value.is_discarded())
            row.erase(key);
        else
            row[key] = std::move(value);
        return row;
    };
    // 3 + 11 x 2 + 0 is still 25 cards, so the total is right and the third copy is what is wrong
    // with this deck.
    json three_copies = good_row()["p0_deck"];
    three_copies[0] = 3;
    three_copies[12] = 0;
    // Without the single copy the twelve pairs make 24 cards, one too few.
    json twenty_four = good_row()["p0_deck"];
    twenty_four[12] = 0;
    json too_long = json::array();
    for (std::size_t i = 0; i <= k_cards; ++i) too_long.push_back(i < 13 ? 2 : 0);
    // The first text of each pair is the key that the refusal has to mention. The rows made by the
    // helper differ from the good one in one field; the last is a list instead of an object.
    const std::pair<const char*, json> cases[] = {
        {"seed", with("seed", 10000)},
        {"seed", with("seed", -1)},
        {"seed", with("seed", json(json::value_t::discarded))},
        {"win", with("win", 3)},
        {"name", with("name", "x2dEe")},
        {"name", with("name", "")},
        {"p0_deck", with("p0_deck", three_copies)},
        {"p0_deck", with("p0_deck", twenty_four)},
        {"p0_deck", with("p0_deck", too_long)},
        {"p1_deck", with("p1_deck", "not a list")},
        {"p0_chara", with("p0_chara", 13)},
        {"p1_jewel", with("p1_jewel", 5)},
        {"p0_name", with("p0_name", "")},
        {"p0_name", with("p0_name", std::string(17, 'a'))},
        {"p1_id", with("p1_id", json::array())},
        {"p0_rate", with("p0_rate", 1e12)},
        {"phase", with("phase", json::parse("[[3]]"))},
        {"phase", with("phase", json::parse("[[3],[],[2,0,0]]"))},
        {"phase", with("phase", json::parse("[[3],[],[99,0,0,0,0]]"))},
        {"phase", with("phase", json::parse("[[3],[],null]"))},
        {"phase", with("phase", json::parse("[[3],[\"a\"]]"))},
        {"phase", with("phase", "[[3],")},
        {"row", json::array()},
    };
    for (const auto& [what, row] : cases) {
        // A new text for each row, so that a reason left by the row before can't pass for this
        // one's.
        std::string why;
        EXPECT_FALSE(read_replay_record(row, k_cards, &why)) << what << ": " << row.dump();
        EXPECT_FALSE(why.empty()) << what;
        // The row that is no object has no field to name, so only a non-empty reason is asked of
        // it.
        if (std::string(what) != "row") EXPECT_NE(why.find(what), std::string::npos) << what << ": " << why;
    }
}

TEST(ReplayRecord, TheSetUpSeatsTheOwnPlayerAndNamesTheMatchKind) {
    auto r = read_replay_record(good_row(), k_cards);
    ASSERT_TRUE(r);
    // This ID equals ids[1] of the row, which is what puts the viewer in seat 1.
    battle::set_up_replay(*r, "123456");
    EXPECT_EQ(battle::B_d::player(), 1) << "the player who sat at seat 1 watches from there";
    EXPECT_EQ(app::S_d::connect_type(), "free") << "a room match replays as free";
    EXPECT_EQ(battle::B_d::seed(), 4821);
    EXPECT_EQ(battle::B_d::name(0), "007");
    EXPECT_EQ(battle::B_d::replay_win(), 1);
    EXPECT_FALSE(app::S_d::ai());
    EXPECT_TRUE(battle::B_d::no_draw());
    battle::set_up_replay(*r, "Zz9999");
    EXPECT_EQ(battle::B_d::player(), 0) << "anyone else watches from seat 0";
    // The first letter of the name carries the match kind: k gave "free" above, r gives "rate".
    r->name = "r2dEe";
    battle::set_up_replay(*r, "Zz9999");
    EXPECT_EQ(app::S_d::connect_type(), "rate");
    // The random source is shared by the whole process, so it is cleared for the tests that
    // follow.
    app::S_d::set_random(nullptr);
}

}  // namespace
