// The login reply written into the save in its order: the unusable account, a taken ID, moderation, the
// server's restore, the version reset, the day's first login, the reward time, the season and the update
// check; and replies that cannot be taken, which change nothing.
#include "shell/login_reply.hpp"

#include "save_fixture.hpp"
#include "shell/save_setup.hpp"

namespace {

using namespace shell;
using nlohmann::json;

// The day check and the reward time are both read from this one text, through time_make_t and
// time_make_for_reward.
constexpr const char* k_times = "2024-05-01T10:20:30";

// A complete reply that the login accepts, with "no_result" standing for a list without rows.
// Tests change or erase single entries, so whatever differs in the outcome comes from that change.
// The matchmaking table has 24 entries and ends in 9, which lets a test see that its last place
// arrived.
app::ReplyVariables reply(const std::string& player = R"([{"ban":"0"}])") {
    return {{"player", player},
            {"times", k_times},
            {"present", "no_result"},
            {"news", "no_result"},
            {"twitter", "no_result"},
            {"tumemasu", "no_result"},
            {"version", R"([{"battle_match":"[1,2,3,4,5,4,3,2,1,0,1,2,0,0,0,0,0,0,0,0,0,0,0,9]","battle_wall":"250",)"
                        R"("api":"0123","secret":"true","season":"1","android":"1","android_english":"1",)"
                        R"("ios":"1","ios_english":"1"}])"}};
}

class LoginReply : public shell_test::SaveFixture {
protected:
    // The context of a player who already has a save. The app version equals the now_ver that
    // registered() writes, so by default no version reset takes place.
    LoginContext known() {
        LoginContext c;
        c.version = 1.05;
        c.english = true;
        c.card_count = app::S_d::card_data().size();
        return c;
    }
    // A new player's ID and typed name exist only in this context until the reply is accepted; the
    // first save is then written from them.
    LoginContext fresh() {
        LoginContext c = known();
        c.first_come = true;
        c.now_id = "QW12ER";
        c.typed_name = "Heath";
        return c;
    }
    // A player who registered yesterday and logged in then.
    void registered() {
        write_first_save("AB12CD", "Moor", true);
        // Each value is chosen to make a change visible. The saved day lies one before the
        // reply's, first_win is closed and friend_id is filled, so a day's first login has
        // something to reset, while now_ver matches the running app.
        app::S_d::save_data({{"now_ver", 1.05},
                             {"update_cancel", false},
                             {"time", *app::S_d::time_make("2024-04-30")},
                             {"first_win", false},
                             {"friend_id", json::array({"ZZ99ZZ"})}});
    }
    std::int64_t today() const { return *app::S_d::time_make_t(k_times); }
};

TEST_F(LoginReply, AnUnusableAccountSavesNothingNotEvenANewPlayersFirstSave) {
    auto r = reply();
    r["can_not"] = "yes";
    EXPECT_EQ(handle_login_reply(r, fresh()).next, LoginNext::unusable);
    // This has to come before registered(), which writes a save of its own and would make the
    // check meaningless.
    EXPECT_FALSE(app::save_store::has_save());
    registered();
    const std::string before = slots();
    EXPECT_EQ(handle_login_reply(r, known()).next, LoginNext::unusable);
    EXPECT_EQ(slots(), before);
}

TEST_F(LoginReply, ATakenIdAsksAgainAndAKnownPlayerWithoutPlayerGoesOnUnchanged) {
    // Three forms of having no player row: the entry missing, the "no_result" text and an empty
    // list. No attempt may write a save, so one folder serves all three rounds.
    for (const char* none : {"", "no_result", "[]"}) {
        auto r = reply(none);
        if (std::string(none).empty()) r.erase("player");
        EXPECT_EQ(handle_login_reply(r, fresh()).next, LoginNext::retry) << none;
        EXPECT_FALSE(app::save_store::has_save());
    }
    registered();
    const std::string before = slots();
    auto r = reply();
    r.erase("player");
    // The rest of the reply is good, with a valid time and version, yet nothing of it is taken:
    // even the saved day stays at 30 April.
    EXPECT_EQ(handle_login_reply(r, known()).next, LoginNext::start_2);
    EXPECT_EQ(slots(), before);
}

TEST_F(LoginReply, ANewPlayersReplyWritesTheFirstSaveAndTheSteps) {
    // An empty object still counts as a player row, so the ID is accepted. The flags missing from
    // it are read as not set, which gives ban false.
    const LoginResult r = handle_login_reply(reply("[{}]"), fresh());
    ASSERT_EQ(r.next, LoginNext::start_2) << r.why;
    EXPECT_EQ(saved("id"), "QW12ER");
    EXPECT_EQ(saved("player_name"), "Heath");
    EXPECT_EQ(saved("ban"), false);
    EXPECT_EQ(saved("rate"), 1500);
    // The starter collection is sized by the card table, so the expected value follows the table
    // when cards are added.
    EXPECT_EQ(saved("card"), json(starter_collection(app::S_d::card_data().size())));
    EXPECT_EQ(saved("deck")[0][2], "1st deck");
    EXPECT_EQ(saved("now_ver"), 1.05);
    EXPECT_EQ(saved("update_cancel"), false);
    EXPECT_EQ(saved("time"), today());
    EXPECT_EQ(saved("first_win"), true);
    EXPECT_EQ(saved("battle_wall"), 250);
    EXPECT_EQ(saved("battle_match")[23], 9);
    EXPECT_EQ(saved("present_id"), 0);
    EXPECT_EQ(saved("news_id"), 0);
    // The realtime keys stay texts, however they read.
    EXPECT_EQ(app::S_d::realtime_api(), "0123");
    EXPECT_EQ(app::S_d::realtime_secret(), "true");
}

TEST_F(LoginReply, TheDeviceTokenOfTheReplyIsKeptAndOnlyAWellFormedOne) {
    // Both are 64 characters long and use only digits and the small letters a to f.
    const std::string token(64, 'c'), other = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
    auto r = reply("[{}]");
    r["token"] = token;
    ASSERT_EQ(handle_login_reply(r, fresh()).next, LoginNext::start_2);
    EXPECT_EQ(saved("token"), token);
    // A reply without one, or with something that is no token, leaves the saved one.
    for (const char* kept : {"", "not a token", "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC"}) {
        auto k = reply();
        if (*kept) k["token"] = kept;
        ASSERT_EQ(handle_login_reply(k, known()).next, LoginNext::start_2) << kept;
        EXPECT_EQ(saved("token"), token) << kept;
    }
    // A save from before tokens takes the one its first login hands out.
    auto claim = reply();
    // The save still holds the token from above, so this also shows that a well-formed new one
    // replaces it.
    claim["token"] = other;
    ASSERT_EQ(handle_login_reply(claim, known()).next, LoginNext::start_2);
    EXPECT_EQ(saved("token"), other);
}

TEST_F(LoginReply, BanOrTransSetsBanAtEveryLogin) {
    // The save is shared by all rows, so the third also shows that a login can lift a ban set by
    // the second. The last row gives the flag as a number instead of a text, and both forms count.
    const std::pair<const char*, bool> cases[] = {{R"([{"ban":"1"}])", true},
                                                  {R"([{"trans":"1"}])", true},
                                                  {R"([{"ban":"0","trans":"0"}])", false},
                                                  {R"([{}])", false},
                                                  {R"([{"ban":1,"trans":"0"}])", true}};
    registered();
    for (const auto& [row, ban] : cases) {
        ASSERT_EQ(handle_login_reply(reply(row), known()).next, LoginNext::start_2) << row;
        EXPECT_EQ(saved("ban"), ban) << row;
    }
}

TEST_F(LoginReply, AServerRestoreSetsTheRowsValuesThenRatePresentsAndTheSeasonApply) {
    const std::string god =
        R"([{"god":"1","card":"[2,2,2]","win_cpu":"[5,1,0,0,0,0,0,0,0,0,0,0]","battle_rate":"[3,1]",)"
        R"("battle_free":"[0,0]","battle_friend":"[1,1]","present_id":"40","archive":"[0,0,0,1]",)"
        R"("apple":"70","money":"0","rate":"1700"}])";
    registered();
    // The order shows in the sums. The restore sets the rate to 1700 and the presents add 10 and
    // 5, giving 1715; applied the other way round, it would end at 1700. present_id likewise goes
    // to 40 first and then to 42.
    auto r = reply(god);
    r["present"] = R"([{"id":"41","english":"1","rate":"10","player":"AB12CD"},)"
                   R"({"id":"42","english":"1","rate":"5","player":"[\"AB12CD\"]"}])";
    ASSERT_EQ(handle_login_reply(r, known()).next, LoginNext::start_2);
    EXPECT_EQ(saved("card"), json::parse("[2,2,2]"));
    EXPECT_EQ(saved("win_cpu")[0], 5);
    EXPECT_EQ(saved("apple"), 70);
    EXPECT_EQ(saved("money"), 0);  // "0" arrives as text and is still a number
    EXPECT_EQ(saved("rate"), 1715);
    EXPECT_EQ(saved("present_id"), 42);

    // With a new season on top, the rate ends at 1500.
    r["version"] = reply()["version"];
    // The 12 is the length of the text being replaced, quotes included, and has to change with it.
    r["version"].replace(r["version"].find("\"season\":\"1\""), 12, "\"season\":\"2\"");
    // The same reply restores 1700 and adds 15 again. The season differs from the saved 1 and is
    // handled after both, so 1500 is what remains.
    ASSERT_EQ(handle_login_reply(r, known()).next, LoginNext::start_2);
    EXPECT_EQ(saved("season"), 2);
    EXPECT_EQ(saved("rate"), 1500);
}

TEST_F(LoginReply, AnAppUpdateEmptiesTheLeagueAndOffersTheUpdateAgain) {
    registered();
    // update_cancel starts as true so that the version reset further down has something to clear.
    app::S_d::save_data({{"league", json::parse(R"([["match1","XY12ZZ"]])")}, {"update_cancel", true}});
    ASSERT_EQ(handle_login_reply(reply(), known()).next, LoginNext::start_2);
    EXPECT_EQ(saved("league").size(), 1u);  // same version: kept

    app::S_d::save_data({{"now_ver", 1.0}});
    auto r = reply();
    // The 21 is the length of the replaced text. The entry now asks for 1.1, above the running
    // 1.05, which calls for an update.
    r["version"].replace(r["version"].find("\"android_english\":\"1\""), 21, "\"android_english\":\"1.1\"");
    // The saved 1.0 differs from the running 1.05, so the reset clears update_cancel before the
    // update check reads it. In the other order the earlier "Later" would still suppress the
    // prompt.
    EXPECT_EQ(handle_login_reply(r, known()).next, LoginNext::update);
    EXPECT_EQ(saved("league"), json::array());
    EXPECT_EQ(saved("now_ver"), 1.05);
    EXPECT_EQ(saved("update_cancel"), false);
    // "Later" chosen: no prompt until the next update.
    app::S_d::save_data({{"update_cancel", true}});
    EXPECT_EQ(handle_login_reply(r, known()).next, LoginNext::start_2);
    // The Japanese build reads its own entry.
    LoginContext ja = known();
    ja.english = false;
    // Cleared again so that the build's own entry alone decides: it still says 1, which is below
    // 1.05, and no update is offered.
    app::S_d::save_data({{"update_cancel", false}});
    EXPECT_EQ(handle_login_reply(r, ja).next, LoginNext::start_2);
}

TEST_F(LoginReply, TheFirstLoginOfADayOpensTheFirstWinOnce) {
    registered();
    // The saved day is 30 April and the reply's is 1 May, so this counts as a first login.
    ASSERT_EQ(handle_login_reply(reply(), known()).next, LoginNext::start_2);
    EXPECT_EQ(saved("first_win"), true);
    EXPECT_EQ(saved("friend_id"), json::array());
    EXPECT_EQ(saved("time"), today());
    // The day's first win is taken and a room battle played; a second login that day changes neither.
    app::S_d::save_data({{"first_win", false}, {"friend_id", json::array({"ZZ99ZZ"})}});
    // The reply carries the same time as before, and the day saved by the first login now equals
    // it.
    ASSERT_EQ(handle_login_reply(reply(), known()).next, LoginNext::start_2);
    EXPECT_EQ(saved("first_win"), false);
    EXPECT_EQ(saved("friend_id"), json::array({"ZZ99ZZ"}));
}

TEST_F(LoginReply, TheRewardOpensOnlyWhenTheServerTimeIsStrictlyLater) {
    registered();
    const std::int64_t at = *app::S_d::time_make_for_reward(k_times);
    // The saved time is set equal to the server's, the boundary case: equal is not later, so the
    // reward stays closed. server_second is written even then.
    app::S_d::save_data({{"reward_check", false}, {"reward_second", at}});
    ASSERT_EQ(handle_login_reply(reply(), known()).next, LoginNext::start_2);
    EXPECT_EQ(saved("reward_check"), false);
    EXPECT_EQ(saved("server_second"), at);
    app::S_d::save_data({{"reward_second", at - 60}});
    ASSERT_EQ(handle_login_reply(reply(), known()).next, LoginNext::start_2);
    EXPECT_EQ(saved("reward_check"), true);
    // Opening the reward also moves reward_second up to the server's time; it does not stay at the
    // earlier value.
    EXPECT_EQ(saved("reward_second"), at);
}

TEST_F(LoginReply, ARepliesThatCannotBeTakenFailWithoutWritingAnything) {
    registered();
    const std::string before = slots();
    // Each case starts again from a good reply and spoils one thing, so the failure can be put
    // down to that. The list keeps a copy, which leaves r free for the next case.
    std::vector<std::pair<const char*, app::ReplyVariables>> cases;
    auto r = reply();
    r.erase("times");
    cases.emplace_back("no times", r);
    r = reply();
    r["times"] = "yesterday";
    cases.emplace_back("times that is no date", r);
    r = reply();
    r.erase("version");
    cases.emplace_back("no version", r);
    r = reply();
    r["version"] = "no_result";
    cases.emplace_back("no version row", r);
    r = reply();
    r["version"] = R"([{"battle_match":"[1,2,3]","battle_wall":"200"}])";
    cases.emplace_back("a short matchmaking table", r);
    r = reply();
    // The table has its full 24 entries here, so the missing battle_wall is the reason for the
    // failure.
    r["version"] = R"([{"battle_match":"[1,2,3,4,5,4,3,2,1,0,1,2,0,0,0,0,0,0,0,0,0,0,0,0]"}])";
    cases.emplace_back("no battle_wall", r);
    r = reply(R"([{"ban":"x"}])");
    cases.emplace_back("a flag that is no number", r);
    r = reply(R"([{"god":"1","card":"[1,"}])");
    cases.emplace_back("a broken list in the player row", r);
    // A row with god set to 1 has to bring all the restored values. The card list alone is well
    // formed but not enough.
    r = reply(R"([{"god":"1","card":"[1]"}])");
    cases.emplace_back("a restore without its values", r);
    r = reply("[5]");
    cases.emplace_back("a player row that is no object", r);
    r = reply();
    r["present"] = R"([{"id":"3","english":"1","start_date":"someday"}])";
    cases.emplace_back("a present dated with no date", r);
    r = reply();
    r["present"] = R"([{"english":"1","apple":"5"}])";
    cases.emplace_back("a present without id", r);
    r = reply();
    // The card number lies beyond the card table. The row names this player, so it is not simply
    // skipped as a present for others.
    r["present"] = R"([{"id":"3","english":"1","card":"99999","player":"AB12CD"}])";
    cases.emplace_back("a card present of no card", r);
    r = reply();
    r["news"] = "<html>";
    cases.emplace_back("news that is no JSON", r);
    r = reply();
    r["tumemasu"] =
        R"([{"id":"3","hand":"[1]","field":"x","life":"5","mana":"1","soul":"0","juwel":"2","skill":"[]"}])";
    cases.emplace_back("a puzzle with a broken board", r);
    for (const auto& [what, bad] : cases) {
        // Some of these faults sit in lists handled late in a login, so the whole reply has to be
        // checked before the first value is written, or the snapshot would differ.
        const LoginResult result = handle_login_reply(bad, known());
        EXPECT_EQ(result.next, LoginNext::failed) << what;
        EXPECT_FALSE(result.why.empty()) << what;
        EXPECT_EQ(slots(), before) << what;
    }
    // A new player's reply of that kind leaves no save behind.
    app::save_store::close();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    r = reply();
    r.erase("version");
    EXPECT_EQ(handle_login_reply(r, fresh()).next, LoginNext::failed);
    EXPECT_FALSE(app::save_store::has_save());
}

TEST_F(LoginReply, IdsAndNamesThatLookLikeNumbersStayTexts) {
    // An ID of the alphabet that reads as a number (123E45 is 1.23e47).
    write_first_save("123E45", "Moor", true);
    auto r = reply();
    // Read as numbers, the text 0012 would turn into 12 and the player column into 1.23e47, which
    // would no longer match the saved ID. The id and apple columns do become the numbers 7 and 5.
    r["present"] = R"([{"id":"7","english":"1","text":"0012","apple":"5","player":"123E45"}])";
    r["news"] = R"([{"id":"3","english":"1","player":"123E45","month":"5","day":"1","title":"1e3","text":"news/3"}])";
    ASSERT_EQ(handle_login_reply(r, known()).next, LoginNext::start_2);
    EXPECT_EQ(saved("present"), json::parse(R"([[7,"0012",5]])"));
    EXPECT_EQ(saved("news")[0][3], "1e3");
    EXPECT_EQ(saved("news")[0][4], "news/3");
}

}  // namespace
