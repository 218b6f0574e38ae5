// The settlement of a finished battle: the replay's name, the stakes, the ratings of both peers,
// the daily allowance, the rewards with their lines, the milestones, the CPU ladder and the stored
// replay list, on a real save store.
#include "battle/results.hpp"
#include "battle/B_d.hpp"

#include "app/S_d.hpp"
#include "app/save_store.hpp"
#include "tests/support/headless_world.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

using app::S_d;
using battle::B_d;
using nlohmann::json;
namespace results = battle::results;

// Settles battles against a save store on disk and compares what was saved with the lines shown to
// the player. S_d and B_d are shared state, so SetUp puts each test at the same start: a new save,
// a rated match between two people, English texts. A test then changes the match kind or the saved
// values, calls settle() and reads the store back.
class ResultsTest : public ::testing::Test {
protected:
    // The tables are loaded once for the suite; the CPU rewards read their gold and names from
    // them.
    static void SetUpTestSuite() { test_support::load_shipped_tables(); }
    void SetUp() override {
        dir_ = test_support::own_save_dir("results_test");
        // A first save has to exist before a test saves over single keys or reads them back. Its
        // ID is the one given to seat 0 below.
        app::save_store::write_first_save(
            app::first_save_values({.id = "Qa3kT9", .player_name = "Alice", .starter = {1}, .english = true}));
        S_d::set_english(true);
        S_d::set_ai(false);
        S_d::set_tutorial(false);
        S_d::set_tumemasu(false);
        S_d::set_connect_type("rate");
        B_d::reset();
        // These IDs together with seed 4821 give the replay name "r2dEe", which the stored replay
        // list is checked against.
        B_d::set_player_id({"Qa3kT9", "m2Pd7b"});
        B_d::set_name({"Alice", "Bob"});
        B_d::set_seed(4821);
    }
    void TearDown() override {
        // The store is closed before its directory goes, so nothing is still open in the files
        // being removed.
        app::save_store::close();
        // With an error code passed in, a failed removal doesn't throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        // These two flags outlive the fixture, so they are set back for suites that run later in
        // the same process.
        S_d::set_english(false);
        S_d::set_ai(true);
    }

    // Dereferences the loaded value directly, so the key must already be in the save; a value that
    // is no number makes get throw.
    static int saved(const char* key) { return S_d::load_data(key)->get<int>(); }
    static json saved_json(const char* key) { return *S_d::load_data(key); }

    // The battle settled on the seat's client as the game does: online half, then the rewards.
    static results::Settlement settle(int losing_seat, int me) {
        B_d::set_player(me);
        results::Settlement s;
        // A fixed time, so the stored date can be compared. tm_mon counts from 0, so month 2 with
        // day 7 is written as "3/7 9:05".
        std::tm now{};
        now.tm_mon = 2;
        now.tm_mday = 7;
        now.tm_hour = 9;
        now.tm_min = 5;
        const results::Outcome o{losing_seat, me};
        if (!S_d::ai()) results::settle_online(o, now, s);
        results::settle_rewards(o, s);
        return s;
    }

    std::filesystem::path dir_;
};

TEST_F(ResultsTest, ReplayIdsOfTheWorkedExamples) {
    // The first letter follows the match kind: r for "rate", k for "friend", f for "free". The
    // other four come from the IDs and the seed.
    EXPECT_EQ(results::replay_id("rate", "Qa3kT9", "m2Pd7b", 4821), "r2dEe");
    EXPECT_EQ(results::replay_id("rate", "1111ab", "1111cd", 0), "r1111");
    EXPECT_EQ(results::replay_id("friend", "1111ab", "1111cd", 0), "k1111");
    EXPECT_EQ(results::replay_id("free", "1111ab", "1111cd", 0), "f1111");
    // A character outside the alphabet counts as its first character; a short ID as if padded so.
    EXPECT_EQ(results::replay_id("rate", "0000", "", 0), "r1111");
}

TEST_F(ResultsTest, StakesGrowByOnePerFull200PointsBetween12And20) {
    struct Case {
        int own, other, stake;
    };
    // An even match stakes 16, and each full 200 points of difference moves it by one, up for the
    // higher rated. 1699 against 1500 is 199 apart and stays at 16; 1800 against 1500 is 300
    // apart, one full step, so 17. A gap of 1000 would give 21 or 11 and is held at 20 or 12.
    for (const Case c : {Case{1500, 1700, 15}, Case{1700, 1500, 17}, Case{1699, 1500, 16}, Case{1500, 1699, 16},
                         Case{1500, 1800, 15}, Case{1800, 1500, 17}, Case{2500, 1500, 20}, Case{1500, 2500, 12}})
        EXPECT_EQ(results::stake(c.own, c.other), c.stake) << c.own << " vs " << c.other;
}

TEST_F(ResultsTest, TheWinnerGainsExactlyWhatTheLoserLosesAndADrawChangesNothing) {
    // B_d keeps the ratings from before the battle, while the save already lacks the stake. The
    // settlement needs both to tell what to give back.
    B_d::set_rate({1500, 1700});
    // Each peer paid its own stake at the start: seat 0 15, seat 1 17.
    app::save_store::save_data({{"rate", 1485}});
    // The winner gets its own stake back and the loser's on top: 1485 + 15 + 17 = 1517.
    auto won = settle(1, 0);
    EXPECT_EQ(saved("rate"), 1517);
    EXPECT_EQ(won.lines.at(0), "* Your rate +17");
    EXPECT_EQ(won.rate_after[0], 1517);
    EXPECT_EQ(won.rate_after[1], 1683);
    app::save_store::save_data({{"rate", 1683}});
    // The same store now plays the part of seat 1's client. Its stake of 17 was paid at the start,
    // so the saved 1683 is already the final rating and a loss must not take it twice.
    auto lost = settle(1, 1);
    EXPECT_EQ(saved("rate"), 1683);
    EXPECT_EQ(lost.lines.at(0), "* Your rate -17");
    EXPECT_EQ(won.rate_after[0] + won.rate_after[1], 1500 + 1700) << "the sum of the ratings stays";

    for (int me : {0, 1}) {
        // In a draw each client only gets its own stake back: 1485 + 15 = 1500 and 1683 + 17 =
        // 1700.
        app::save_store::save_data({{"rate", me == 0 ? 1485 : 1683}});
        auto drawn = settle(-1, me);
        EXPECT_EQ(saved("rate"), me == 0 ? 1500 : 1700);
        EXPECT_EQ(drawn.rate_after[0], 1500);
        EXPECT_EQ(drawn.rate_after[1], 1700);
        EXPECT_EQ(drawn.result_word, results::k_draw_word);
        EXPECT_EQ(drawn.lines.at(0), "* Your rate did not change.");
        // Both clients settle the same draw, so exactly one of them may upload it.
        EXPECT_EQ(results::Outcome({-1, me}).uploads(), me == 0) << "seat 0 uploads a draw";
    }
}

TEST_F(ResultsTest, TheFifthRoomBattleOfADayEarnsNoBonusButTheDailyWinAndMilestonesStillCount) {
    S_d::set_connect_type("friend");
    // Four opponents on the list mean the day's allowance is gone before this battle. first_win
    // set to true means the daily win bonus is still to be had.
    app::save_store::save_data({{"friend_id", json::array({"a", "b", "c", "d"})}, {"first_win", true}});
    const int gold = saved("money");
    auto s = settle(1, 0);
    EXPECT_TRUE(s.allowance_used);
    EXPECT_EQ(s.lines, (std::vector<std::string>{"* You can't take bonus at room match today.", "* Daily win bonus 30G",
                                                 "* Room match 1st win bonus 100G"}));
    // 30 for the daily win and 100 for the first room win; the 10 for beating a player is
    // withheld.
    EXPECT_EQ(saved("money"), gold + 130);
    EXPECT_EQ(saved_json("friend_id").size(), 4u) << "the list is not extended once used up";

    // Lost with the allowance used up: no battle bonus, however long the battle went.
    B_d::set_now_turn(40);
    EXPECT_TRUE(settle(0, 0).lines.empty());

    // The fourth of a day still pays, and its opponent joins the list (also on a loss).
    app::save_store::save_data({{"friend_id", json::array({"a", "b", "c"})}});
    B_d::set_now_turn(0);
    // Three names are on the list, so this battle is the fourth and still within the allowance.
    auto fourth = settle(1, 0);
    EXPECT_FALSE(fourth.allowance_used);
    EXPECT_EQ(fourth.lines.at(0), "* Win bonus against player 10G");
    // The name added is the opponent's ID, seat 1's here, and it goes to the end of the list.
    EXPECT_EQ(saved_json("friend_id").back(), "m2Pd7b");
}

// Slot 1 of the archive holds the last free match milestone paid. The next one pays only when the
// slot holds the milestone before it, so 10 wins need a recorded 1, and 30 wins a recorded 10.
TEST_F(ResultsTest, MilestonesFollowTheirChainAndABrokenChainPaysNothing) {
    S_d::set_connect_type("free");
    struct Case {
        int wins_before, archive_before, gold, archive_after;
        const char* line;
    };
    // A gold of 110 is the usual 10 for a win plus 100 for the milestone. With 9 wins and nothing
    // recorded, the tenth win pays 10 and leaves the slot at 0.
    const Case cases[] = {
        {0, 0, 110, 1, "* Free match 1st win bonus 100G"},
        {9, 1, 110, 10, "* Free match 10th win bonus 100G"},
        {9, 0, 10, 0, nullptr},  // the 10th win with the 1st never recorded
        {29, 10, 110, 30, "* Free match 30th win bonus 100G"},
        {49, 30, 110, 50, "* Free match 50th win bonus 100G"},
        {99, 50, 110, 100, "* Free match 100th win bonus 100G"},
        {100, 100, 10, 100, nullptr},
    };
    for (const auto& c : cases) {
        // Names the case in a failure message by its wins, since all cases share the checks below.
        SCOPED_TRACE(c.wins_before);
        json archive(std::vector<int>(35, 0));
        archive[1] = c.archive_before;
        // The first value of battle_free is only kept above the wins; the second is the win count
        // that the milestones are read from. first_win is off so that the daily 30 doesn't mix
        // into the sums.
        app::save_store::save_data({{"archive", archive},
                                    {"battle_free", json::array({c.wins_before + 3, c.wins_before})},
                                    {"first_win", false}});
        const int gold = saved("money");
        auto s = settle(1, 0);
        EXPECT_EQ(saved("money") - gold, c.gold);
        EXPECT_EQ(saved_json("archive")[1], c.archive_after);
        EXPECT_EQ(saved_json("battle_free")[1], c.wins_before + 1);
        // The win bonus line is there in every case, and a milestone adds the second.
        EXPECT_EQ(s.lines.size(), c.line ? 2u : 1u);
        if (c.line) {
            EXPECT_EQ(s.lines.back(), c.line);
        }
    }
}

TEST_F(ResultsTest, ACpusFirstWinAtALevelPaysItsGoldOnceAndLevelOneUnlocksTheNext) {
    S_d::set_ai(true);
    S_d::set_connect_type("cpu");
    // Columns of the opponent's row used here: 2 is the name shown in the lines, 14 the gold for
    // the first win at level 1.
    const auto& row = S_d::cpu_data()[3];
    B_d::set_now_cpu(3);
    B_d::set_now_lv(1);
    // The first settlement below spends this flag, so the later ones in this test have no daily
    // line to count.
    app::save_store::save_data({{"first_win", true}});
    const int gold = saved("money");
    auto s = settle(1, 0);
    EXPECT_EQ(saved("money") - gold, 30 + row.i(14));
    // The whole list is compared, so the order counts too: daily bonus, gold, avatar, then the
    // next opponent, who is the following row of the table.
    EXPECT_EQ(s.lines, (std::vector<std::string>{
                           "* Daily win bonus 30G",
                           "* Win bonus against level 1 " + row.s(2) + " " + std::to_string(row.i(14)) + "G",
                           "* You can use " + row.s(2) + "'s avatar now.",
                           "* You can fight with " + S_d::cpu_data()[4].s(2) + " now.",
                       }));
    EXPECT_EQ(saved_json("win_cpu")[3], 1);

    // The same level again: no gold, no line; nor a level below the one recorded.
    EXPECT_TRUE(settle(1, 0).lines.empty());
    B_d::set_now_lv(2);
    auto second = settle(1, 0);
    ASSERT_EQ(second.lines.size(), 1u) << "level 2 unlocks nothing";
    // win_cpu keeps the highest level beaten for each opponent, and a win pays only when it is
    // above that.
    EXPECT_EQ(saved_json("win_cpu")[3], 2);

    // The last opponent's first win names no next one; a lost CPU battle settles nothing.
    B_d::set_now_cpu(11);
    B_d::set_now_lv(1);
    // The two lines are the gold and the avatar; no row follows this opponent, so the line about a
    // new one is left out.
    EXPECT_EQ(settle(1, 0).lines.size(), 2u);
    EXPECT_TRUE(settle(0, 0).lines.empty());
}

TEST_F(ResultsTest, TheTutorialPaysEvenWhenLostAndThePuzzleOnlyItsFirstClear) {
    S_d::set_ai(true);
    S_d::set_tutorial(true);
    const int gold = saved("money");
    // Seat 0 is both the loser and the player here, and the reward still comes. The ai flag keeps
    // the online half out of it.
    auto lost = settle(0, 0);
    EXPECT_EQ(lost.lines, (std::vector<std::string>{"* Complete tutorial 300G"}));
    EXPECT_EQ(saved("money"), gold + 300);
    EXPECT_EQ(saved_json("archive")[3], 1);
    // The tutorial flag has to fall before the puzzle part, or the settlements below would still
    // count as a tutorial.
    S_d::set_tutorial(false);

    S_d::set_tumemasu(true);
    app::save_store::save_data({{"first_win", true}});
    EXPECT_EQ(settle(1, 0).lines, (std::vector<std::string>{"* Complete Dodozizoz 100G"}))
        << "no daily win bonus in the puzzle";
    EXPECT_TRUE(settle(1, 0).lines.empty()) << "the second clear";
    // Both rewards together, 300 and 100, counted from the gold at the start of the test; the
    // second clear added nothing.
    EXPECT_EQ(saved("money"), gold + 400);
    S_d::set_tumemasu(false);
}

TEST_F(ResultsTest, LinesInTheJapaneseBuild) {
    S_d::set_english(false);
    B_d::set_rate({1500, 1700});
    // The saved rating lacks the stake of 15 and the daily win is still open, so one win brings
    // all four kinds of line at once.
    app::save_store::save_data({{"rate", 1485}, {"first_win", true}});
    auto s = settle(1, 0);
    EXPECT_EQ(s.lines, (std::vector<std::string>{"・レートが +17 変化しました", "・対人戦勝利ボーナス　10G",
                                                 "・デイリーウィンボーナス　30G", "・ランク戦初勝利ボーナス　100G"}));
    EXPECT_EQ(s.result_word, "勝利");
    // The lines are joined by line breaks with none after the last.
    EXPECT_EQ(results::result_text(s), s.lines[0] + "\n" + s.lines[1] + "\n" + s.lines[2] + "\n" + s.lines[3]);
}

TEST_F(ResultsTest, ThePanelSaysSoWhenNothingWasGranted) {
    const results::Outcome lost{0, 0}, won{1, 0}, draw{-1, 0};
    for (bool english : {true, false}) {
        S_d::set_english(english);
        results::Settlement none;
        // A set drops equal texts, so a size of 3 proves that the three outcomes read differently.
        std::set<std::string> texts;
        for (const auto& o : {lost, won, draw}) {
            const std::string text = results::shown_text(none, o);
            EXPECT_FALSE(text.empty());
            texts.insert(text);
        }
        EXPECT_EQ(texts.size(), 3u) << "a loss, a win and a draw each say their own";
        results::Settlement some;
        some.lines = {"a", "b"};
        // Once there is a line to show, the outcome no longer matters and the fallback sentence is
        // not added.
        EXPECT_EQ(results::shown_text(some, lost), "a\nb");
    }
}

TEST_F(ResultsTest, TheStoredReplayListKeepsLockedEntries) {
    // An entry is kind, ID, result word, opponent and date. The list of locked entries names the
    // ID, the second of these.
    auto entry = [](int n) { return json::array({"rate", "r" + std::to_string(n), "勝利", "Bob", "1/1 0:00"}); };
    json list = json::array();
    for (int n = 9; n >= 0; --n) list.push_back(entry(n));  // newest first: r9 ... r0
    json all_locked = json::array();
    for (int n = 0; n < 10; ++n) all_locked.push_back("r" + std::to_string(n));
    EXPECT_EQ(results::store_replay_entry(list, entry(10), all_locked), list) << "all ten locked";

    // The list is full at ten, so one entry must go. The search starts at the oldest and passes
    // over the locked r0 and r1. r9 to r3 then move one place down, into 1 to 7, while r1 and r0
    // stay at 8 and 9.
    const json after = results::store_replay_entry(list, entry(10), json::array({"r0", "r1"}));
    ASSERT_EQ(after.size(), 10u);
    EXPECT_EQ(after[0], entry(10));
    EXPECT_EQ(after[8], entry(1)) << "the oldest unlocked entry, r2, made room";
    EXPECT_EQ(after[9], entry(0));

    // Below ten entries nothing is dropped; the new one is simply put in front.
    EXPECT_EQ(results::store_replay_entry(json::array({entry(1)}), entry(2), json::array()),
              json::array({entry(2), entry(1)}));

    // On the battle's end the entry carries the kind, id, word, opponent and date.
    auto s = settle(1, 0);
    // The result word is stored in Japanese even though this test runs with English texts.
    EXPECT_EQ(saved_json("replay")[0], json::array({"rate", "r2dEe", "勝利", "Bob", "3/7 9:05"}));
    EXPECT_TRUE(s.replay_stored);
}

TEST_F(ResultsTest, DatesHaveTwoDigitMinutesAndPlainNumbersElsewhere) {
    std::tm t{};
    t.tm_mon = 11;
    t.tm_mday = 31;
    t.tm_hour = 23;
    t.tm_min = 0;
    // tm_mon 11 is written as 12, because the structure counts months from 0; the day of the month
    // counts from 1 and is used as it is.
    EXPECT_EQ(results::date_text(t), "12/31 23:00");
    t.tm_mon = 0;
    t.tm_mday = 1;
    t.tm_hour = 0;
    t.tm_min = 7;
    EXPECT_EQ(results::date_text(t), "1/1 0:07");
}

}  // namespace
