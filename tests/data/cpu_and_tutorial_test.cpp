// The CPU opponents' rows and the tutorial script against the rules they are played under.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "tests/data/shipped_tables.hpp"

namespace data_test {
namespace {

using app::Row;
using app::Table;

const Table& cards() {
    return shipped().card_data;
}
const Table& cpus() {
    return shipped().cpu_data;
}

// Levels 1 to 5 read columns 4 to 8. The list is a copy, so taking out the zeros does not touch
// the shared table.
std::vector<int> perks(const Row& cpu, int level) {
    std::vector<int> list = cpu.list(static_cast<size_t>(3 + level));
    list.erase(std::remove(list.begin(), list.end(), 0), list.end());  // an empty field reads as [0]
    return list;
}

// Levels 1 to 5 read columns 19 to 23. The result refers into the shared table and must not
// outlive it.
const std::vector<int>& deck(const Row& cpu, int level) {
    return cpu.list(static_cast<size_t>(18 + level));
}

TEST(DataCpu, TwelveOpponentsAndTheDeveloperRow) {
    // Asserted first because other tests index these rows directly. Row 12 is the developer row,
    // which is why the avatar rule here and the deck and difficulty tests stop before it.
    ASSERT_EQ(cpus().size(), 13u);
    for (size_t n = 0; n < cpus().size(); ++n) {
        const Row& r = cpus()[n];
        EXPECT_FALSE(r.s(0).empty()) << n;
        EXPECT_FALSE(r.s(2).empty()) << n;
        // Column 1 is the jewel kind that deck_fault checks each deck against, so it runs from 0
        // to 4.
        EXPECT_TRUE(r.i(1) >= 0 && r.i(1) <= 4) << n;
        // Beating opponent n unlocks avatar n + 1, which is the opponent's own face on its tile.
        if (n < 12) {
            EXPECT_EQ(r.i(3), static_cast<int>(n) + 1) << n;
        }
    }
}

TEST(DataCpu, EveryDeckIsLegalAndBuiltFromCardsTheModelKnows) {
    size_t copies = 0, modelled = 0;
    for (size_t n = 0; n < 12; ++n) {
        const Row& r = cpus()[n];
        for (int level = 1; level <= 5; ++level) {
            SCOPED_TRACE("opponent " + std::to_string(n) + " level " + std::to_string(level));
            // deck_fault answers in text, and an empty text means a legal deck.
            EXPECT_EQ(deck_fault(deck(r, level), r.i(1)), "");
            for (int c : deck(r, level)) {
                // A number outside the table is skipped before it can index cards(), and it enters
                // neither count.
                if (c < 0 || static_cast<size_t>(c) >= cards().size()) continue;
                ++copies;
                if (cpu_models(cards()[static_cast<size_t>(c)])) ++modelled;
                EXPECT_NE(cards()[static_cast<size_t>(c)].i(20), 1) << "card " << c << " is never offered to the CPU";
            }
        }
    }
    // At least nine tenths, kept in whole numbers: of 300 copies 270 must be modelled, since 270 *
    // 10 = 300 * 9. Copies count, not different cards, so a doubled card weighs twice.
    EXPECT_GE(modelled * 10, copies * 9) << modelled << " of " << copies << " copies are modelled";
}

TEST(DataCpu, DifficultyRisesWithTheLevel) {
    // Opponent 1 at level 1 also sets up the tutorial and the puzzle, which must get no perks.
    EXPECT_TRUE(perks(cpus()[1], 1).empty());
    for (size_t n = 0; n < 12; ++n) {
        const Row& r = cpus()[n];
        SCOPED_TRACE("opponent " + std::to_string(n));
        // Strength is the sum of the rarities in a deck. Negative rarities mark cards that are not
        // sold and count as 0: rarities 2, 0 and -1 give 2, not 1.
        auto strength = [&](int level) {
            int sum = 0;
            for (int c : deck(r, level)) sum += std::max(0, cards()[static_cast<size_t>(c)].i(15));
            return sum;
        };
        for (int level = 1; level <= 5; ++level) {
            for (int code : perks(r, level)) EXPECT_TRUE(code >= 1 && code <= 7) << code;
            EXPECT_GT(r.i(static_cast<size_t>(13 + level)), 0) << "first-win gold of level " << level;
            // Level 1 has no level below it. From level 2 on, column 12 + level is the gold of the
            // level before.
            if (level == 1) continue;
            EXPECT_GE(perks(r, level).size(), perks(r, level - 1).size()) << level;
            EXPECT_GE(strength(level), strength(level - 1)) << level;
            EXPECT_GE(r.i(static_cast<size_t>(13 + level)), r.i(static_cast<size_t>(12 + level))) << level;
        }
        // Neighbouring levels may be equally strong, so the real rise is asked for only between
        // the first and the last.
        EXPECT_GT(strength(5), strength(1));
    }
}

// ---------------------------------------------------------------- tutorial

// The battle scene's fixed decks after the mulligan, and the first hands, which the tutorial never exchanges.
const std::vector<int> player_hand = {290, 291, 294, 295};
const std::vector<int> luke_hand = {287, 287, 288, 288};
const std::vector<int> player_draws = {287, 295, 340, 293, 296, 290, 286, 285, 237, 237};
const std::vector<int> luke_draws = {237, 291, 288, 292, 293, 293, 237, 237, 237, 237};

// Instance id -> [seat, card number]: hands take 1-4 and 5-8 in ascending card number, then one draw a turn,
// Luke first (turn 1), so ids alternate from 9.
std::map<int, std::pair<int, int>> tutorial_ids() {
    std::map<int, std::pair<int, int>> ids;
    int next = 1;
    // Each hand is taken by value, so sorting leaves the constants alone. Equal cards still get an
    // id each: Luke's 287, 287, 288, 288 become 5, 6, 7 and 8.
    for (auto [seat, hand] : {std::pair{0, player_hand}, std::pair{1, luke_hand}}) {
        std::sort(hand.begin(), hand.end());
        for (int c : hand) ids[next++] = {seat, c};
    }
    // Id 9 is Luke's 237, 10 the player's 287, 11 Luke's 291 and so on up to 28. One index walks
    // both lists, so player_draws must not be shorter than luke_draws.
    for (size_t k = 0; k < luke_draws.size(); ++k) {
        ids[next++] = {1, luke_draws[k]};
        ids[next++] = {0, player_draws[k]};
    }
    return ids;
}

int flag_count(const app::FlagGroups& g) {
    int n = 0;
    for (const auto& group : g) n += static_cast<int>(std::count(group.begin(), group.end(), true));
    return n;
}

// A place past the end of its group counts as not set, so callers may ask for all six places of
// any row.
bool flag(const app::FlagGroups& g, int seat, int place) {
    const auto& group = g.at(static_cast<size_t>(seat));
    return static_cast<size_t>(place) < group.size() && group[static_cast<size_t>(place)];
}

// Columns of the tutorial table. The enum is unscoped so that its names serve directly as column
// numbers. The finger's position (8) and the line in Japanese (0) and English (13) are read by
// number further down.
enum TCol {
    face = 1,
    next = 2,
    turn_end = 5,
    targets = 6,
    card_shown = 7,
    only_card = 9,
    drops = 10,
    actors = 11,
    opponent = 12
};
constexpr int no_card = 999;

TEST(DataTutorial, MasksAreSpelledOutAndEachPlayerStepAllowsOneMove) {
    const Table& steps = shipped().tutorial_data;
    auto ids = tutorial_ids();
    ASSERT_GE(steps.size(), 9u);
    for (size_t n = 0; n < steps.size(); ++n) {
        const Row& s = steps[n];
        SCOPED_TRACE("step " + std::to_string(n));
        // An empty mask field reads as [[false], [], []], whose non-empty first row would forbid everything.
        for (int col : {targets, drops, actors}) {
            const auto& g = s.flags(static_cast<size_t>(col));
            ASSERT_EQ(g.size(), 3u);
            for (const auto& group : g) EXPECT_EQ(group.size(), 6u) << "column " << col;
        }
        bool luke_acts = s.list(opponent) != std::vector<int>{0};
        int only = s.i(only_card);
        // 0 and 999 both mean that no card is to be played; real instance ids run from 1 to 28.
        bool plays = only != 0 && only != no_card;
        bool acts = flag_count(s.flags(actors)) > 0;
        bool ends = s.i(turn_end) != 0;
        // While Luke acts, or while the step waits for the next button, the player must have no
        // move to make.
        if (luke_acts || s.i(next) == 1) {
            EXPECT_FALSE(plays || acts || ends);
            continue;
        }
        if (plays) {
            ASSERT_TRUE(ids.count(only)) << only;
            EXPECT_EQ(ids[only].first, 0) << "the player's own card";
            EXPECT_EQ(flag_count(s.flags(drops)), 1);
            // A monster may be dropped only on the player's own side, so the group of seat 1 has
            // to be all false. Spells are left free to aim there.
            if (cards()[static_cast<size_t>(ids[only].second)].s(2) == "monster") {
                for (int place = 0; place < 6; ++place) EXPECT_FALSE(flag(s.flags(drops), 1, place));
            }
        }
        EXPECT_LE(int(plays) + int(acts) + int(ends), 1) << "one taught move at a time";
        // Exactly one piece may act, but it may have several targets to choose from.
        if (acts) {
            EXPECT_EQ(flag_count(s.flags(actors)), 1);
            EXPECT_GE(flag_count(s.flags(targets)), 1);
        }
        int shown = s.i(card_shown);
        EXPECT_TRUE(shown >= 0 && static_cast<size_t>(shown) < cards().size());
    }
}

TEST(DataTutorial, LukesRecordsUseTheIdsHisFixedDeckProduces) {
    const Table& steps = shipped().tutorial_data;
    auto ids = tutorial_ids();
    std::set<int> summoned;
    int player_turn_ends = 0, luke_turn_ends = 0;
    for (size_t n = 0; n < steps.size(); ++n) {
        const Row& s = steps[n];
        SCOPED_TRACE("step " + std::to_string(n));
        if (s.i(turn_end) != 0) {
            ++player_turn_ends;
            // The turn-end button previews the next step: it must be Luke's first action.
            ASSERT_LT(n + 1, steps.size());
            EXPECT_NE(steps[n + 1].list(opponent), std::vector<int>{0});
        }
        std::vector<int> rec = s.list(opponent);
        if (rec == std::vector<int>{0}) continue;
        ASSERT_EQ(rec.size(), 5u);
        // The first number is the kind of record: 1 plays a card, 4 attacks, 2 ends the turn. For
        // 1 the third number is an instance id and the last a cell from 0 to 2; for 4 both are
        // places, where 3 is a player.
        switch (rec[0]) {
            case 1:
                EXPECT_EQ(rec[1], 1);
                ASSERT_TRUE(ids.count(rec[2]));
                // Luke's ids are 5 to 8 and then the odd ones from 9 to 27. An even id above 8
                // would be a card of the player.
                EXPECT_EQ(ids[rec[2]].first, 1) << "Luke plays only his own cards";
                EXPECT_EQ(cards()[static_cast<size_t>(ids[rec[2]].second)].s(2), "monster");
                EXPECT_TRUE(summoned.insert(rec[2]).second) << "card " << rec[2] << " played twice";
                EXPECT_TRUE(rec[4] >= 0 && rec[4] <= 2);
                break;
            case 4:
                EXPECT_EQ(rec[1], 1);
                EXPECT_EQ(rec[3], 0);
                EXPECT_TRUE(rec[2] >= 0 && rec[2] <= 3 && rec[4] >= 0 && rec[4] <= 3);
                break;
            case 2:
                ++luke_turn_ends;
                break;
            default:
                ADD_FAILURE() << "Luke's record kind " << rec[0];
        }
    }
    // Only the totals are compared here; that each player turn end leads straight into Luke's
    // action is checked in the loop.
    EXPECT_EQ(player_turn_ends, luke_turn_ends);
    EXPECT_GT(player_turn_ends, 2);
}

TEST(DataTutorial, NoCardOfTheTutorialChoosesForLukeOrDrawsChance) {
    // Sets, because a card that occurs several times needs checking only once. Chance is forbidden
    // to every card of the tutorial, a choice only to Luke's, since nobody answers for him.
    std::set<int> all(player_draws.begin(), player_draws.end());
    all.insert(player_hand.begin(), player_hand.end());
    std::set<int> lukes(luke_draws.begin(), luke_draws.end());
    lukes.insert(luke_hand.begin(), luke_hand.end());
    lukes.insert(23);  // in his deck before the mulligan
    all.insert(lukes.begin(), lukes.end());
    for (int c : all) {
        for (int s : cards()[static_cast<size_t>(c)].list(6)) {
            int a = shipped().skill_data.at(static_cast<size_t>(s)).i(1);
            EXPECT_FALSE(random_abilities().count(a)) << "card " << c << " skill " << s;
            if (lukes.count(c)) {
                EXPECT_FALSE(choosing_abilities().count(a)) << "card " << c << " skill " << s;
            }
        }
    }
}

// A line that names a side of the board ("the left cell", 「右奥」) names the column the pointing finger
// travels to: the player follows the finger and the words at the same time.
TEST(DataTutorial, TheSideALineNamesIsWhereTheFingerGoes) {
    const Table& steps = shipped().tutorial_data;
    struct Words {
        const char* left;
        const char* middle;
        const char* right;
        size_t column;
    };
    int checked = 0;
    for (size_t n = 0; n < steps.size(); ++n) {
        const Row& s = steps[n];
        const std::vector<int>& to = s.list(8);
        // The field holds x and then y. An empty field reads as a single 0, so the size is tested
        // before to[1] is read.
        if (to.size() < 2 || to[1] < 250 || to[1] > 470) continue;  // not a cell of either row
        // x below 190 is left and above 290 right; 190 and 290 themselves still count as middle.
        const char* column = to[0] < 190 ? "left" : to[0] > 290 ? "right" : "middle";
        for (const Words& w : {Words{"left", "middle", "right", 13}, Words{"左", "中央", "右", 0}}) {
            const std::string line = s.s(w.column);
            SCOPED_TRACE("step " + std::to_string(n) + ": " + line);
            // Each side word found in the line is checked by itself, so a line that names two
            // sides fails whichever column the finger goes to.
            for (const auto& [word, side] : {std::pair{w.left, "left"}, {w.middle, "middle"}, {w.right, "right"}}) {
                if (line.find(word) == std::string::npos) continue;
                EXPECT_STREQ(side, column) << "the finger goes to x " << to[0];
                ++checked;
            }
        }
    }
    // This floor keeps the test from passing when no line names a side. A step that names its side
    // in both languages counts twice.
    EXPECT_GE(checked, 8) << "the script names sides in both languages";
}

TEST(DataTutorial, TheMulliganStepsWaitWhereTheSceneMovesOnByItself) {
    const Table& steps = shipped().tutorial_data;
    // The steps below are indexed directly, so a shorter table must stop the test here.
    ASSERT_GE(steps.size(), 9u);
    for (int n : {0, 1, 2, 3, 5, 6}) EXPECT_EQ(steps[static_cast<size_t>(n)].i(next), 1) << n;
    EXPECT_EQ(steps[4].i(next), 0) << "the exchange opens by itself 1.5 s after the deal";
    EXPECT_EQ(steps[7].i(next), 0) << "the decide button, not the next button, ends the mulligan";
}

}  // namespace
}  // namespace data_test
