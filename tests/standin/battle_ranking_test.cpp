// battle.php and set_ranking.php as the battle's end posts them, read back through replay.php and
// ranking.php.
#include "tests/standin/server_fixture.hpp"

namespace standin_test {
namespace {

// The battle post of a rated battle between Qa3kT9 (seat 0, won) and m2Pd7b, seed 4821: replay id r2dEe.
platform::FormFields battle_post(const std::string& name = "r2dEe", const std::string& type = "rate") {
    // The order of the fields matters to the tests: one changes the seed by its index 4, another
    // drops the last field with pop_back. The first letter of the name must also fit the type, r
    // for rate and k for friend, so a caller changes both together.
    return {
        {"type", type},
        {"name", name},
        {"phase", "[[3,7],[1,2],[1,0,5,0,1],[2,0,0,0,0],[4,1,3,0,2],[14,1]]"},
        {"win", "0"},
        {"seed", "4821"},
        {"finish_type", "surrender"},
        {"room", "none"},
        {"p0_id", "Qa3kT9"},
        {"p0_chara", "3"},
        {"p0_deck", "[2,0,1,3,0,0,2]"},
        {"p0_jewel", "2"},
        {"p0_name", "007"},
        {"p0_rate", "1517"},
        {"p1_id", "m2Pd7b"},
        {"p1_chara", "0"},
        {"p1_deck", "[0,2,2,2]"},
        {"p1_jewel", "4"},
        {"p1_name", "ミラ"},
        {"p1_rate", "1683"},
        {"p0_time", "3120"},
        {"p1_time", "2875"},
        {"p0_device", "desktop"},
        {"p1_device", "Pixel 7"},
        {"network_catch", "[[4,1,3,0,2],6,6,1]"},
    };
}

// Each test begins with the two players of battle_post registered, because a post that names an
// unregistered player is refused with 403.
class BattleRankingTest : public ServerFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, since registering players relies on the fixture it
        // prepares.
        ServerFixture::SetUp();
        register_player("Qa3kT9");
        register_player("m2Pd7b");
    }
    // The type asked for here is the posted one with _battle added: a battle posted as "rate" is
    // found under "rate_battle". The request is sent without a player's identity.
    Answer replay(const std::string& id, const std::string& type) {
        return post("/replay.php", {{"id", id}, {"type", type}});
    }
    // Posts one result for two players at once, in the name of the first. Ids, rates and season
    // travel as one scrambled text, such as "Qa3kT9 1517 m2Pd7b 1683 3" before scrambling, while
    // the names are plain fields of their own.
    Answer rank(const std::string& id0, int rate0, const std::string& id1, int rate1, int season = 3,
                const std::string& name0 = "007", const std::string& name1 = "ミラ") {
        return post("/set_ranking.php",
                    as(id0, {{"name_1", name0},
                             {"name_2", name1},
                             {"all", scramble(id0 + " " + std::to_string(rate0) + " " + id1 + " " +
                                              std::to_string(rate1) + " " + std::to_string(season))}}));
    }
};

TEST_F(BattleRankingTest, ALongBattleComesBackWhole) {
    // Some 8,000 records, about 100 KiB of form: the game posts a battle once, so a long one must fit.
    platform::FormFields post_fields = battle_post();
    std::string phase = "[[3,7],[1,2]";
    // Each record brings its own leading comma and so continues the two opening records; i = 41
    // adds ",[4,1,1,0,2]". The finished log has 8,002 records.
    for (int i = 0; i < 8000; ++i) phase += ",[4," + std::to_string(i % 2) + "," + std::to_string(i % 40) + ",0,2]";
    phase += "]";
    // Replacing the value in place keeps the field order and avoids a second phase field.
    for (auto& [k, v] : post_fields)
        if (k == "phase") v = phase;
    // Guards the test itself: with a smaller form it would pass without showing that a long battle
    // fits.
    ASSERT_GT(platform::encode_form(post_fields).size(), 100u * 1024);
    ASSERT_EQ(post("/battle.php", as("Qa3kT9", post_fields)).status, 200);
    const json rows = replay("r2dEe", "rate_battle").raw_rows("replay");
    ASSERT_EQ(rows.size(), 1u);
    // The raw row holds the log as text, so this compares it character for character and a cut or
    // reformatted log fails.
    EXPECT_EQ(rows[0]["phase"], phase);
}

TEST_F(BattleRankingTest, ABattleComesBackFromReplayWithEveryFieldAsPosted) {
    ASSERT_EQ(post("/battle.php", as("Qa3kT9", battle_post())).status, 200);
    const Answer a = replay("r2dEe", "rate_battle");
    ASSERT_EQ(a.status, 200);
    const json raw = a.raw_rows("replay");
    ASSERT_EQ(raw.size(), 1u);
    // Raw rows keep every value as the posted text. Looping over battle_post means a field added
    // there is checked here too.
    for (const auto& [name, value] : battle_post()) EXPECT_EQ(raw[0][name], value) << name;

    // As the game reads it: the log, decks and catch as lists, numbers as numbers.
    const json row = a.rows("replay")[0];
    EXPECT_EQ(row["phase"].size(), 6u);
    EXPECT_EQ(row["p0_deck"], json::parse("[2,0,1,3,0,0,2]"));
    EXPECT_EQ(row["seed"], 4821);
    EXPECT_EQ(row["p1_id"], "m2Pd7b");
    EXPECT_EQ(row["network_catch"].size(), 4u);

    // Another kind of the same name, or an unknown name, is no replay.
    EXPECT_EQ(replay("r2dEe", "free_battle").var("replay"), "no_result");
    EXPECT_EQ(replay("r9999", "rate_battle").var("replay"), "no_result");
    // The whole text has to be taken as a name, which matches nothing. Read as part of a query,
    // its always-true condition would bring back the stored battle.
    EXPECT_EQ(replay("r2dEe' OR '1'='1", "rate_battle").var("replay"), "no_result");
    // A type that does not exist gets the same answer as a name that does not exist.
    EXPECT_EQ(replay("r2dEe", "other").var("replay"), "no_result");
}

TEST_F(BattleRankingTest, TwoBattlesOfOneNameComeBackOldestFirst) {
    // The same two players and seed make the same id; the game plays the last row.
    ASSERT_EQ(post("/battle.php", as("Qa3kT9", battle_post("k1111", "friend"))).status, 200);
    auto second = battle_post("k1111", "friend");
    // With another seed this is a different battle under the same name, so it is stored beside the
    // first and not answered as a duplicate.
    second[4].second = "99";  // seed
    ASSERT_EQ(post("/battle.php", as("Qa3kT9", second)).status, 200);
    const json rows = replay("k1111", "friend_battle").rows("replay");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["seed"], 4821);
    EXPECT_EQ(rows[1]["seed"], 99);
}

// Both peers of one battle may post it (each saw itself win, or a post went twice): the first record of
// the battle stays and the other seat's later post is answered "duplicate", changing nothing.
TEST_F(BattleRankingTest, ASecondPostOfOneBattleIsADuplicateAndTheFirstStays) {
    ASSERT_EQ(post("/battle.php", as("Qa3kT9", battle_post())).var("result"), "ok");
    auto other_side = battle_post();
    // The other seat's view of the same battle: name, seed and players stay equal, only the
    // outcome differs.
    for (auto& [k, v] : other_side) {
        if (k == "win") v = "1";
        if (k == "finish_type") v = "disconnect";
    }
    const Answer again = post("/battle.php", as("m2Pd7b", other_side));
    // A duplicate is still a success by status; only the result variable tells it from a first
    // post.
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(again.var("result"), "duplicate");
    const json rows = replay("r2dEe", "rate_battle").raw_rows("replay");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["win"], "0");
    EXPECT_EQ(rows[0]["finish_type"], "surrender");
    // The replay looks up one name only; the count shows that no second battle was stored
    // anywhere.
    EXPECT_EQ(counts().battles, 1);
}

TEST_F(BattleRankingTest, RefusedBattlesStoreNothing) {
    // Takes the valid post and changes one field, so a refusal can only come from that field. A
    // misspelt field name would leave the post valid, and the status check below would catch it.
    auto with = [](const char* name, const std::string& value) {
        auto post = battle_post();
        for (auto& [k, v] : post)
            if (k == name) v = value;
        return post;
    };
    // Each value sits just outside a rule: "f2dEe" is well formed but its letter does not fit type
    // rate, "r2dEee" is one character too long, and the deck "[1, 2]" is valid JSON that fails for
    // its blank alone.
    const std::pair<const char*, platform::FormFields> cases[] = {
        {"unknown seat 1", with("p1_id", "ZZZZZZ")},
        {"kind letter against type", with("name", "f2dEe")},
        {"name too long", with("name", "r2dEee")},
        {"unknown type", with("type", "ranked")},
        {"log not a list", with("phase", "{\"a\":1}")},
        {"log with a text", with("phase", "[[1,\"x\"]]")},
        {"winner 3", with("win", "3")},
        {"seed not a number", with("seed", "12; DROP TABLE battles")},
        {"unknown finish", with("finish_type", "timeout")},
        {"jewel 5", with("p0_jewel", "5")},
        {"deck with a blank", with("p0_deck", "[1, 2]")},
        {"empty name", with("p1_name", "")},
        {"control character in name", with("p1_name", "a\nb")},
        {"broken UTF-8", with("p0_name", "\xC3")},
        {"catch not a list", with("network_catch", "7")},
    };
    for (const auto& [what, fields] : cases) {
        const Answer a = post("/battle.php", as("Qa3kT9", fields));
        // Only 4xx will do: a 5xx would mean that the server broke on the input instead of
        // refusing it.
        EXPECT_GE(a.status, 400) << what;
        EXPECT_LT(a.status, 500) << what;
    }
    auto missing = battle_post();
    // Drops network_catch, the last field, to show that a missing field is refused as well as a
    // bad one.
    missing.pop_back();
    EXPECT_EQ(post("/battle.php", as("Qa3kT9", missing)).status, 400);
    // A player who is not registered gets 403, which keeps this case apart from the 400 for a
    // malformed post.
    EXPECT_EQ(post("/battle.php", as("Qa3kT9", with("p1_id", "ZZZZZZ"))).status, 403);
    // Covers all 17 posts above: a single one stored before its refusal would show here.
    EXPECT_EQ(counts().battles, 0);
}

TEST_F(BattleRankingTest, RankingOrdersByRateWithTiesInArrivalOrder) {
    register_player("Bb2222");
    register_player("Cd3333");
    // Bob reaches 800 in this post and Cid in the next, so Bob must stand ahead of Cid on the
    // board.
    ASSERT_EQ(rank("Qa3kT9", 900, "m2Pd7b", 800, 3, "Ann", "Bob").status, 200);
    ASSERT_EQ(rank("Bb2222", 800, "Cd3333", 700, 3, "Cid", "Dee").status, 200);
    // Another season's rows stay out of the current season's board.
    ASSERT_EQ(rank("Qa3kT9", 2000, "Bb2222", 100, 2, "Ann", "Cid").status, 200);

    // Season 3 is the current one. If season 2 leaked in, Ann would lead with 2000 instead of 900.
    const Answer a = post("/ranking.php", {});
    ASSERT_EQ(a.status, 200);
    const json rows = a.raw_rows("ranking");
    ASSERT_EQ(rows.size(), 4u);
    const std::pair<const char*, const char*> expected[] = {
        {"Ann", "900"}, {"Bob", "800"}, {"Cid", "800"}, {"Dee", "700"}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[i]["name"], expected[i].first);
        EXPECT_EQ(rows[i]["rate"], expected[i].second);
    }

    // A player's later rating replaces its row, with its name as last posted.
    ASSERT_EQ(rank("m2Pd7b", 950, "Cd3333", 650, 3, "Bobby", "Dee").status, 200);
    // Bobby's 950 now passes Ann's 900. The board still has four rows because the new rates
    // replace those of m2Pd7b and Cd3333 instead of adding to them.
    const json later = post("/ranking.php", {}).raw_rows("ranking");
    EXPECT_EQ(later[0]["name"], "Bobby");
    EXPECT_EQ(later[0]["rate"], "950");
    EXPECT_EQ(later.size(), 4u);
}

TEST_F(BattleRankingTest, RankingIsEmptyAtFirstAndHoldsAtMostTheBoard) {
    // With no rows the variable holds the text "no_result", not an empty list.
    EXPECT_EQ(post("/ranking.php", {}).var("ranking"), "no_result");
    std::vector<std::string> ids;
    for (int i = 0; i < 18; ++i) {
        // Builds 18 different six-character ids from the two digits of i: 13 takes '4' and 'E' and
        // gives "Rk114E".
        const std::string id = std::string("Rk11") + "123456789Q"[i % 10] + "WERTY"[i / 10];
        register_player(id);
        ids.push_back(id);
    }
    // Ranks the players in pairs, from 1000 and 1000 for i = 0 to 1016 and 984 for i = 16, so all
    // 18 have a rating.
    for (int i = 0; i < 18; i += 2) ASSERT_EQ(rank(ids[i], 1000 + i, ids[i + 1], 1000 - i).status, 200);
    // The board must be exactly full, which this test can show only while kRankingRows is at most
    // 18.
    EXPECT_EQ(post("/ranking.php", {}).raw_rows("ranking").size(), standin::kRankingRows);
}

TEST_F(BattleRankingTest, RefusedRankingsChangeNothing) {
    // An unregistered opponent refuses the whole post; the registered first player must not be
    // stored either, as the count at the end confirms.
    EXPECT_EQ(rank("Qa3kT9", 1517, "ZZZZZZ", 1683).status, 403);
    EXPECT_EQ(rank("Qa3kT9", 1517, "m2Pd7b", 1683, 0).status, 400);
    EXPECT_EQ(rank("Qa3kT9", 1517, "m2Pd7b", 1683, 3, "").status, 400);
    // The scrambled text here has three parts instead of five: the second rate and the season are
    // absent.
    EXPECT_EQ(
        post("/set_ranking.php", {{"name_1", "a"}, {"name_2", "b"}, {"all", scramble("Qa3kT9 1517 m2Pd7b")}}).status,
        400);
    EXPECT_EQ(counts().rankings, 0);
}

}  // namespace
}  // namespace standin_test
