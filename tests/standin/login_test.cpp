// login.php: registration, the ID-taken path, a known player's login with its flags and restore, and the
// lists the login hands out.
#include "standin/support/realtime_credential.hpp"
#include "tests/standin/server_fixture.hpp"

namespace standin_test {
namespace {

using LoginTest = ServerFixture;

TEST_F(LoginTest, RegistrationAnswersWithThePlayerRowAndEveryList) {
    const Answer a = login_new("Qa3kT9");
    ASSERT_EQ(a.status, 200);
    const json player = a.rows("player");
    ASSERT_EQ(player.size(), 1u);
    // The game's reader keeps "0" as a text and compares it as a number.
    EXPECT_EQ(player[0]["ban"], "0");
    EXPECT_EQ(player[0]["trans"], "0");
    EXPECT_EQ(player[0]["god"], "0");
    EXPECT_FALSE(a.has("can_not"));

    // The server's local time, in the form time_make_t reads.
    EXPECT_EQ(a.var("times"), "2024-05-10T12:00:00");
    EXPECT_EQ(app::time_make_t(a.var("times")), app::time_make("2024-05-10"));

    // A new player has seen nothing (-5): every present and news row comes.
    const json presents = a.rows("present");
    ASSERT_EQ(presents.size(), 3u);
    EXPECT_EQ(presents[0]["id"], 1);
    EXPECT_EQ(presents[0]["apple"], 50);
    EXPECT_EQ(presents[0]["text"], "Gift");
    EXPECT_EQ(presents[2]["days"], 3);
    const json news = a.rows("news");
    ASSERT_EQ(news.size(), 2u);
    EXPECT_EQ(news[1]["title"], "二番目");
    EXPECT_EQ(news[1]["english"], "0");
    EXPECT_EQ(news[0]["text"], "news/first");

    // Only the banner whose dates hold today.
    const json twitter = a.rows("twitter");
    ASSERT_EQ(twitter.size(), 1u);
    EXPECT_EQ(twitter[0]["url"], "share/banner");
    EXPECT_EQ(twitter[0]["start_date"], "2024-01-01");

    // Exactly one puzzle row: the newest already due (id 2 starts today; id 3 only in 2030).
    const json puzzle = a.rows("tumemasu");
    ASSERT_EQ(puzzle.size(), 1u);
    EXPECT_EQ(puzzle[0]["id"], 2);
    EXPECT_EQ(puzzle[0]["hand"], json::parse("[9]"));
    EXPECT_EQ(puzzle[0]["field"], json::parse("[-1,-1,-1,-1,-1,-1]"));
    EXPECT_EQ(puzzle[0]["skill"], json::parse("[290]"));
    EXPECT_FALSE(puzzle[0].contains("from"));

    const json version = a.rows("version");
    ASSERT_EQ(version.size(), 1u);
    EXPECT_EQ(version[0]["battle_match"].size(), 24u);
    EXPECT_EQ(version[0]["battle_wall"], 200);
    // The realtime credential is the player's own, good for a week from the login.
    const std::int64_t expiry =
        std::chrono::duration_cast<std::chrono::seconds>(test_now().time_since_epoch()).count() + 7 * 24 * 3600;
    const auto mine = standin::support::player_realtime_credential("rt-key", "rt-secret", "Qa3kT9", expiry);
    EXPECT_EQ(version[0]["api"], "rt-key." + std::to_string(expiry));
    EXPECT_EQ(version[0]["secret"], mine.secret);
    EXPECT_EQ(version[0]["season"], 3);
    EXPECT_DOUBLE_EQ(version[0]["android_english"].get<double>(), 1.25);
    EXPECT_DOUBLE_EQ(version[0]["ios"].get<double>(), 1.1);

    // Every member goes out as a text.
    for (const char* var : {"player", "present", "news", "twitter", "tumemasu", "version"})
        for (const json& row : a.raw_rows(var))
            for (const auto& [k, v] : row.items()) EXPECT_TRUE(v.is_string()) << var << "." << k;
}

TEST_F(LoginTest, ATakenIdAnswersWithoutPlayerAndKeepsTheFirstPassword) {
    register_player("Qa3kT9", "first1");
    const Answer again = login_new("Qa3kT9", "second2");
    EXPECT_EQ(again.status, 200);
    EXPECT_FALSE(again.has("player"));
    EXPECT_TRUE(again.has("times"));
    EXPECT_EQ(counts().accounts, 1);

    // The password is kept only as a salted slow hash; the first one still opens the account.
    const auto account = storage_->find_account("Qa3kT9");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->password_hash.rfind("$argon2id$", 0), 0u);
    EXPECT_EQ(account->password_hash.find("first1"), std::string::npos);
    upload("Qa3kT9", summary());
    EXPECT_TRUE(post("/data_move.php", {{"id", scramble("Qa3kT9 first1")}}).has("zenbu"));
}

TEST_F(LoginTest, AKnownPlayerGetsItsFlagsAndOnlyUnseenRows) {
    register_player("m2Pd7b");
    const Answer a = login_known("m2Pd7b", 4, 1, 2);
    ASSERT_EQ(a.status, 200);
    ASSERT_EQ(a.rows("player").size(), 1u);
    EXPECT_EQ(a.rows("player")[0]["ban"], "0");
    // Rows above the ids the player has seen.
    ASSERT_EQ(a.rows("news").size(), 1u);
    EXPECT_EQ(a.rows("news")[0]["id"], 2);
    ASSERT_EQ(a.rows("present").size(), 1u);
    EXPECT_EQ(a.rows("present")[0]["id"], 3);
    // Nothing left: "no_result", which the game reads as no rows.
    const Answer seen = login_known("m2Pd7b", 5, 2, 3);
    EXPECT_EQ(seen.var("news"), "no_result");
    EXPECT_EQ(seen.var("present"), "no_result");
    EXPECT_TRUE(seen.rows("news").empty());

    ASSERT_TRUE(storage_->set_flags("m2Pd7b", {.ban = true, .trans = true}));
    const json flagged = login_known("m2Pd7b").rows("player")[0];
    EXPECT_EQ(flagged["ban"], 1);
    EXPECT_EQ(flagged["trans"], 1);

    ASSERT_TRUE(storage_->set_flags("m2Pd7b", {.can_not = true}));
    const Answer locked = login_known("m2Pd7b");
    EXPECT_EQ(locked.var("can_not"), "yes");
    EXPECT_FALSE(locked.has("player"));
}

TEST_F(LoginTest, AnUnknownKnownPlayerGetsNoPlayerAndIsNotRegistered) {
    const Answer a = login_known("ZZZZZZ", 7);
    EXPECT_EQ(a.status, 200);
    EXPECT_FALSE(a.has("player"));
    EXPECT_EQ(counts().accounts, 0);
}

TEST_F(LoginTest, UploadThenGodRestoresOnceFromTheLastUpload) {
    register_player("Qa3kT9");
    ASSERT_EQ(upload("Qa3kT9", summary(1500, 10, 1)).status, 200);
    ASSERT_EQ(upload("Qa3kT9", summary(1620, 980, 75, 9)).status, 200);
    // Without god the login carries no save data.
    EXPECT_FALSE(login_known("Qa3kT9").rows("player")[0].contains("card"));

    ASSERT_TRUE(storage_->set_flags("Qa3kT9", {.god = true}));
    const json row = login_known("Qa3kT9").rows("player")[0];
    EXPECT_EQ(row["god"], 1);
    EXPECT_EQ(row["rate"], 1620);
    EXPECT_EQ(row["money"], 980);
    EXPECT_EQ(row["apple"], 75);
    EXPECT_EQ(row["present_id"], 9);
    EXPECT_EQ(row["card"], json::parse("[2,0,1,3]"));
    EXPECT_EQ(row["win_cpu"].size(), 12u);
    EXPECT_EQ(row["battle_rate"], json::parse("[4,2]"));
    EXPECT_EQ(row["battle_free"], json::parse("[1,1]"));
    EXPECT_EQ(row["battle_friend"], json::parse("[0,0]"));
    EXPECT_EQ(row["archive"].size(), 35u);

    // The restore is one-off: the next login would otherwise roll the player back again.
    EXPECT_EQ(login_known("Qa3kT9").rows("player")[0]["god"], "0");
}

TEST_F(LoginTest, GodWithoutAnUploadRestoresNothing) {
    register_player("Qa3kT9");
    ASSERT_TRUE(storage_->set_flags("Qa3kT9", {.god = true}));
    const json row = login_known("Qa3kT9").rows("player")[0];
    EXPECT_EQ(row["god"], "0");
    EXPECT_FALSE(row.contains("card"));
}

}  // namespace
}  // namespace standin_test
