// The lists a login brings, as the save keeps them: presents of the build's language for this player,
// card and rate presents, the dated stock handed out day by day, news, the share banner and the puzzle.
#include "shell/login_lists.hpp"

#include "save_fixture.hpp"
#include "shell/save_setup.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace {

using namespace shell;
using nlohmann::json;

class LoginLists : public shell_test::SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        write_first_save("AB12CD", "Moor", true);
        // Both running maxima start above zero, so the tests can tell an id that raises them from
        // an older one that does not.
        app::S_d::save_data({{"present_id", 10}, {"news_id", 20}});
    }
    // The names in braces are the columns read back as texts; an id written as "11" ends up in the
    // saved lists as a number.
    static json rows(const char* text) { return app::network_data(text, {"player", "text", "title"}).rows; }
    // The result is dereferenced unchecked, so the date has to be one that time_make can parse.
    static std::int64_t day(const char* date) { return *app::S_d::time_make(date); }
    // Returns the card present noted by the login, or -1 for none. The context repeats the ID and
    // language that SetUp saved, since rows are matched against the context.
    int login(const LoginListRows& r, const char* date = "2024-05-01", bool first_of_day = true) {
        LoginListContext c;
        c.english = true;
        c.player_id = "AB12CD";
        c.first_of_day = first_of_day;
        c.today = day(date);
        return apply_login_lists(r, c);
    }
    // Keeps the saved order, so comparing with this list checks the sorting as well as the
    // contents.
    static std::vector<int> ids(const json& list) {
        std::vector<int> out;
        for (const json& e : list) out.push_back(e[0].get<int>());
        return out;
    }
};

TEST_F(LoginLists, PresentRowsByLanguagePlayerCardAndRate) {
    struct Case {
        const char* what;
        const char* row;
        std::vector<int> presents;  // ids in the saved presents after the login
        int card;                   // the card present noted, -1 for none
        int rate;                   // the saved rate after the login
        int present_id;             // the saved running maximum
    };
    // An apple row without a player goes to everyone, but card and rate rows count only when they
    // name the player. The player column may be one ID, IDs joined by commas, or a JSON list
    // written as text. For the rate row, 1500 + 25 gives 1525. Rows that hand out nothing still
    // raise present_id.
    const Case cases[] = {
        {"a crystal present for everyone", R"({"id":"11","english":"1","text":"hi","apple":"50"})", {11}, -1, 1500, 11},
        {"the other language: no present, but its id counts",
         R"({"id":"12","english":"0","apple":"50"})",
         {},
         -1,
         1500,
         12},
        {"for this player", R"({"id":"13","english":"1","apple":"5","player":"XX11YY,AB12CD"})", {13}, -1, 1500, 13},
        {"for others only", R"({"id":"14","english":"1","apple":"5","player":"XX11YY"})", {}, -1, 1500, 14},
        {"a card present for this player",
         R"({"id":"15","english":"1","card":"30","player":"AB12CD"})",
         {},
         30,
         1500,
         15},
        {"a card present without player", R"({"id":"16","english":"1","card":"30"})", {}, -1, 1500, 16},
        {"a rate present", R"({"id":"17","english":"1","rate":"25","player":"[\"AB12CD\"]"})", {}, -1, 1525, 17},
        {"a rate present without player", R"({"id":"18","english":"1","rate":"25"})", {}, -1, 1500, 18},
        {"an older id keeps the maximum", R"({"id":"3","english":"1","apple":"1"})", {3}, -1, 1500, 10},
    };
    for (const Case& c : cases) {
        // Each case needs the same start. Without this reset the last row, with id 3, would find
        // the maximum at 18 from the row before it instead of 10.
        app::S_d::save_data({{"present", json::array()}, {"present_id", 10}, {"rate", 1500}});
        LoginListRows r;
        r.present = rows((std::string("[") + c.row + "]").c_str());
        EXPECT_EQ(login(r), c.card) << c.what;
        EXPECT_EQ(ids(saved("present")), c.presents) << c.what;
        EXPECT_EQ(saved("rate"), c.rate) << c.what;
        EXPECT_EQ(saved("present_id"), c.present_id) << c.what;
    }
}

TEST_F(LoginLists, TwoCardPresentsGiveTheLastCardAndTwoRatesAddUp) {
    LoginListRows r;
    // The two kinds combine differently: a later card replaces the earlier one, so 31 is returned,
    // while the rates accumulate on the first save's 1500, giving 1500 + 10 + 5 = 1515.
    r.present = rows(R"([{"id":"11","english":"1","card":"30","player":"AB12CD"},
                         {"id":"12","english":"1","card":"31","player":"AB12CD"},
                         {"id":"13","english":"1","rate":"10","player":"AB12CD"},
                         {"id":"14","english":"1","rate":"5","player":"AB12CD"}])");
    EXPECT_EQ(login(r), 31);
    EXPECT_EQ(saved("rate"), 1515);
}

TEST_F(LoginLists, TwelvePresentsKeepTheTenHighestIdsNewestFirst) {
    std::string list = "[";
    // The ids rise from 11 to 22, the reverse of the saved order, so the login has to sort before
    // it cuts the list. Ids 11 and 12 are the ones dropped.
    for (int id = 11; id <= 22; ++id)
        list += std::string(id > 11 ? "," : "") + R"({"id":")" + std::to_string(id) + R"(","english":"1","apple":"1"})";
    LoginListRows r;
    r.present = rows((list + "]").c_str());
    login(r);
    EXPECT_EQ(ids(saved("present")), (std::vector<int>{22, 21, 20, 19, 18, 17, 16, 15, 14, 13}));
}

TEST_F(LoginLists, TheStockHandsOutDayByDayAndLeaves) {
    // Dated rows go to the stock whatever their language or player.
    LoginListRows r;
    // A row with days 3 is handed out on 1, 2 and 3 May, the first login included. A span includes
    // both its end dates. A start without an end goes on indefinitely, and an end at noon on 1 May
    // still allows that day's hand-out.
    r.present = rows(R"([{"id":"11","english":"1","text":"three days","apple":"5","days":"3"},
                         {"id":"12","english":"0","text":"span","apple":"7","start_date":"2024-05-02","end_date":"2024-05-03"},
                         {"id":"13","english":"1","player":"XX11YY","text":"from","apple":"1","start_date":"2024-05-03"},
                         {"id":"14","english":"1","text":"until","apple":"2","end_date":"2024-05-01 12:00"}])");
    struct Day {
        const char* date;
        bool first;
        std::vector<std::string> handed;  // texts handed out that login
    };
    // The second login on 1 May hands out nothing because first_of_day is false. It must not use
    // up a day either, or "three days" would be missing on 3 May.
    const Day days[] = {
        {"2024-05-01", true, {"three days", "until"}},
        {"2024-05-01", false, {}},  // a second login on the same day
        {"2024-05-02", true, {"three days", "span"}},
        {"2024-05-03", true, {"three days", "span", "from"}},
        {"2024-05-04", true, {"from"}},
        {"2024-05-05", true, {"from"}},
    };
    bool first_login = true;
    for (const Day& d : days) {
        // Empties the list so that it holds just what this login hands out; presents from earlier
        // days would otherwise be counted again.
        app::S_d::save_data({{"present", json::array()}});
        LoginListRows today;
        // The rows arrive with the first login alone. From then on the hand-outs can come only
        // from the stock kept in the save.
        if (first_login) today = r;
        first_login = false;
        login(today, d.date, d.first);
        std::vector<std::string> handed;
        for (const json& e : saved("present")) handed.push_back(e[1].get<std::string>());
        // Order is not under test here: all hand-outs share one id, so both sides are sorted
        // before comparing.
        std::sort(handed.begin(), handed.end());
        std::vector<std::string> want = d.handed;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(handed, want) << d.date << (d.first ? "" : " (second login)");
        // Hand-outs carry the highest id seen.
        for (const json& e : saved("present")) EXPECT_EQ(e[0], 14) << d.date;
    }
    // Only the open-ended entry is left.
    ASSERT_EQ(saved("present_stock").size(), 1u);
    EXPECT_EQ(saved("present_stock")[0][0], "from");
}

// The shipped seed's presents as each build takes them: the game server sends every row to both builds,
// so each present must be listed once, in words its build reads, on each of the days it is handed out.
TEST_F(LoginLists, TheShippedSeedListsEachPresentOnceInEachBuild) {
    std::ifstream file(std::string(VEXMOOR_SOURCE_DIR) + "/standin/game_server/seed/seed.json");
    ASSERT_TRUE(file) << "no shipped seed";
    const json seed = json::parse(file);
    LoginListRows r;
    // Both seed lists go into the single present column, as in a real reply. The dates on a row,
    // not the list it came from, decide whether it is stocked.
    for (const char* kind : {"presents", "present_stock"})
        for (const json& row : seed.at(kind)) r.present.push_back(row);
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English build" : "Japanese build");
        // Each build begins with its own first save, because the counts below allow for no stock
        // left over from the build before.
        write_first_save("AB12CD", "Moor", english);
        std::size_t own = 0;
        // Adds up comparisons, each worth 1 or 0. The seed holds english as a number, unlike the
        // quoted values in the hand-written rows above.
        for (const json& row : seed.at("presents")) own += row.at("english") == (english ? 1 : 0);
        // Stocked rows are counted whatever their language, since dated rows enter the stock of
        // both builds.
        const std::size_t stocked = seed.at("present_stock").size();
        const char* dates[] = {"2024-05-01", "2024-05-02", "2024-05-03"};
        for (std::size_t d = 0; d < 3; ++d) {
            LoginListContext c;
            c.english = english;
            c.player_id = "AB12CD";
            c.new_player = d == 0;
            c.first_of_day = true;
            c.today = day(dates[d]);
            app::S_d::save_data({{"present", json::array()}});
            apply_login_lists(d == 0 ? r : LoginListRows{}, c);
            const json list = saved("present");
            // The first day brings the build's own presents plus one hand-out per stocked row. The
            // later days bring the hand-outs alone, so each stocked row in the seed must still be
            // running on 3 May.
            EXPECT_EQ(list.size(), (d == 0 ? own : 0) + stocked) << dates[d];
            for (const json& e : list) {
                const std::string text = e[1].get<std::string>();
                const bool latin = std::any_of(text.begin(), text.end(), [](char ch) { return std::isalpha(ch); });
                // E3 is the first UTF-8 byte of kana. Common kanji start with E4 to E9, so a
                // Japanese text without any kana or Japanese punctuation would fail this check.
                const bool japanese = text.find("\xE3") != std::string::npos;  // kana and CJK punctuation
                EXPECT_TRUE(english ? latin : japanese) << "\"" << text << "\" on " << dates[d];
            }
        }
    }
}

TEST_F(LoginLists, HandOutsSortBeforeAnOrdinaryPresentOfTheSameId) {
    // The stock entry starts with its text and ends with the number of days left. The login hands
    // it out under the highest id seen, here 14, which ties with the ordinary present and puts the
    // order to the test.
    app::S_d::save_data({{"present_stock", json::parse(R"([["stocked",5,0,0,2]])")}});
    LoginListRows r;
    r.present = rows(R"([{"id":"14","english":"1","text":"plain","apple":"1"}])");
    login(r);
    const json p = saved("present");
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0][1], "stocked");
    EXPECT_EQ(p[1][1], "plain");
    // One of the two remaining days is used up, and the entry stays in the stock for the last one.
    EXPECT_EQ(saved("present_stock")[0][4], 1);
}

TEST_F(LoginLists, NewsByLanguageAndPlayerNewestFirst) {
    // The saved entry's last field is false, so it can be told from entries the login adds, which
    // carry true there.
    app::S_d::save_data({{"news", json::parse(R"([[20,"4","1","old","n/20",false]])")}});
    LoginListRows r;
    // Id 21 is the only newer row for this player and language. Ids 22 and 23 are left out of the
    // list but still raise news_id to 23. Id 20 equals the saved maximum and is added all the
    // same, next to the saved entry rather than in its place.
    r.news = rows(R"([{"id":"21","english":"1","month":"5","day":"1","title":"a","text":"n/21"},
                      {"id":"22","english":"0","month":"5","day":"1","title":"b","text":"n/22"},
                      {"id":"23","english":"1","player":"XX11YY","title":"c","text":"n/23"},
                      {"id":"20","english":"1","title":"again","text":"n/20b"}])");
    login(r);
    const json news = saved("news");
    ASSERT_EQ(news.size(), 3u);
    EXPECT_EQ(news[0][4], "n/21");
    EXPECT_EQ(news[0][5], true);
    // Equal ids: the one added later comes first.
    EXPECT_EQ(news[1][4], "n/20b");
    EXPECT_EQ(news[2][4], "n/20");
    EXPECT_EQ(saved("news_id"), 23);
}

TEST_F(LoginLists, TheLastBannerOfTheLanguageWins) {
    LoginListRows r;
    r.twitter = rows(R"([{"english":"1","url":"b/1","start_date":"2024-01-01","end_date":"2024-12-31","tag":"t1"},
                         {"english":"1","url":"b/2","start_date":"2024-01-01","end_date":"2024-12-31","tag":"t2"},
                         {"english":"0","url":"b/3","start_date":"2024-01-01","end_date":"2024-12-31","tag":"t3"}])");
    login(r);
    // The banner is saved as address, start, end and tag. The third row comes last but is of the
    // other language, so the second one wins.
    EXPECT_EQ(saved("twitter"), json::parse(R"(["b/2","2024-01-01","2024-12-31","t2"])"));
    // No row of the language: the banner stays.
    r.twitter = rows(R"([{"english":"0","url":"b/4"}])");
    login(r);
    EXPECT_EQ(saved("twitter")[0], "b/2");
}

TEST_F(LoginLists, ANewPuzzleReplacesTheOldOneAndIsNotClearedYet) {
    json archive = saved("archive");
    // Entry 10 of archive marks the puzzle as cleared. It is set beforehand so that its return to
    // 0 can be seen.
    archive[10] = 1;
    app::S_d::save_data({{"archive", archive}, {"tumemasu_id", 5}});
    // The saved form is a plain list in the order hand, field, life, mana, soul, juwel, skill,
    // with the texts turned into numbers and lists. The id is kept apart in tumemasu_id.
    const char* puzzle =
        R"({"id":"6","hand":"[1,2]","field":"[-1,-1,-1,3,-1,-1]","life":"12","mana":"4","soul":"0","juwel":"2","skill":"[]"})";
    LoginListRows r;
    // The same newer puzzle is sent twice, so it is the number of rows, not the id, that makes the
    // login ignore them.
    r.tumemasu = rows((std::string("[") + puzzle + "," + puzzle + "]").c_str());
    login(r);
    EXPECT_EQ(saved("tumemasu_id"), 5);  // two rows: nothing changes
    r.tumemasu = rows((std::string("[") + puzzle + "]").c_str());
    login(r);
    EXPECT_EQ(saved("tumemasu_id"), 6);
    EXPECT_EQ(saved("tumemasu"), json::parse("[[1,2],[-1,-1,-1,3,-1,-1],12,4,0,2,[]]"));
    EXPECT_EQ(saved("archive")[10], 0);
    // The same puzzle again: not newer.
    archive = saved("archive");
    archive[10] = 1;
    app::S_d::save_data({{"archive", archive}});
    // The saved id is already 6. Were an equal id taken as new, each login would wipe the mark of
    // a puzzle the player has cleared.
    login(r);
    EXPECT_EQ(saved("archive")[10], 1);
}

}  // namespace
