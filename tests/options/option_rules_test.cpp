// The options screen's rules apart from its display: the glossary search, the competition ranks, the
// replay id tests, the name cut, the replay label and the banned words.
#include "options/option_rules.hpp"
#include "app/banned_words.hpp"

#include <gtest/gtest.h>

namespace {

using app::Row;
using app::Table;
using options::competition_ranks;
using options::glossary_text;

Row glossary_row(std::string term, std::string reading, std::string explanation) {
    Row r;
    r.cells = {std::move(term), std::move(reading), std::move(explanation)};
    return r;
}

// A leading e marks a row of the English build and is not shown. The explanations carry the marks
// that glossary_text resolves: _ for a line break, @ for a comma, and the CR left at the end of a
// table line.
Table glossary() {
    return {glossary_row("eTaunt", "taunt", "Enemies attack it first@ if they can_Then the rest@ in order.\r"),
            glossary_row("eHaste", "haste", "It can attack at once.\r"),
            glossary_row("挑発", "ちょうはつ", "敵は先にこれを攻撃する。\r"),
            glossary_row("速攻", "そっこう", "すぐに攻撃できる。\r")};
}

TEST(Glossary, AnEmptySearchListsEveryRowOfTheBuild) {
    // Of the two @ in the first row only the first becomes a comma. English entries follow each
    // other directly; Japanese ones have their own brackets and a blank line after each.
    EXPECT_EQ(glossary_text(glossary(), "", true),
              "[Taunt]\nEnemies attack it first, if they can\nThen the rest@ in order.\n"
              "[Haste]\nIt can attack at once.\n");
    EXPECT_EQ(glossary_text(glossary(), "", false),
              "【挑発】\n敵は先にこれを攻撃する。\n\n【速攻】\nすぐに攻撃できる。\n\n");
}

TEST(Glossary, TheReadingIsSearchedExactlyAndANoMatchGivesNothing) {
    // The search matches inside a reading: "ast" is found in "haste".
    EXPECT_EQ(glossary_text(glossary(), "ast", true), "[Haste]\nIt can attack at once.\n");
    EXPECT_EQ(glossary_text(glossary(), "Haste", true), "") << "case counts, and the term is not searched";
    EXPECT_EQ(glossary_text(glossary(), "そっ", false), "【速攻】\nすぐに攻撃できる。\n\n");
    EXPECT_EQ(glossary_text(glossary(), "zzz", true), "");
    EXPECT_EQ(glossary_text(glossary(), "taunt", false), "") << "English rows stay out of the Japanese build";
}

TEST(Ranking, EqualRatesShareARankAndTheNextTakesItsPosition) {
    struct Case {
        std::vector<std::int64_t> rates;
        std::vector<int> ranks;
    };
    // A rank is one more than the number of higher rates: in 900, 800, 800, 700 the last has three
    // above it and gets 4. Each list here runs from the highest rate down.
    const Case cases[] = {
        {{900, 800, 800, 700}, {1, 2, 2, 4}},      {{1600, 1600, 1600, 1500}, {1, 1, 1, 4}}, {{1500}, {1}}, {{}, {}},
        {{10, 9, 9, 9, 8, 8}, {1, 2, 2, 2, 5, 5}},
    };
    for (const auto& c : cases) EXPECT_EQ(competition_ranks(c.rates), c.ranks);
}

TEST(Ranking, RatesAreNumbersOrTextsOfDigits) {
    using nlohmann::json;
    EXPECT_EQ(options::rate_value(json(1500)), 1500);
    // A whole number held as floating point passes, while 12.5 is refused and not rounded. A text
    // must be a number to its last character, so "12a" gives nothing and not 12.
    EXPECT_EQ(options::rate_value(json(1500.0)), 1500);
    EXPECT_EQ(options::rate_value(json("0")), 0) << "the reply reader leaves 0 a text";
    EXPECT_EQ(options::rate_value(json("-12")), -12);
    EXPECT_EQ(options::rate_value(json("12a")), std::nullopt);
    EXPECT_EQ(options::rate_value(json(12.5)), std::nullopt);
    EXPECT_EQ(options::rate_value(json()), std::nullopt);
}

TEST(ReplayId, TheWatchButtonAndTheTapTestTheirLengths) {
    struct Case {
        const char* id;
        bool enabled;
        bool valid;
        const char* type;
    };
    // Both tests want a small r, f or k first. Of the lengths tried, the button takes 5 and 17,
    // the tap takes 5, 11, 13, 16 and 17, and both refuse 4, 6 and 10. The type follows the first
    // letter, so an id refused for its length still has one, and another letter or an empty id
    // falls to friend_battle.
    const Case cases[] = {
        {"r2dEe", true, true, "rate_battle"},
        {"f2dEe", true, true, "free_battle"},
        {"k2dEe", true, true, "friend_battle"},
        {"x2dEe", false, false, "friend_battle"},
        {"R2dEe", false, false, "friend_battle"},
        {"r2dE", false, false, "rate_battle"},
        {"r2dEe1", false, false, "rate_battle"},
        {"r2dEe12345", false, false, "rate_battle"},
        {"r2dEe123456", false, true, "rate_battle"},
        {"r2dEe12345678", false, true, "rate_battle"},
        {"k2dEe12345678901", false, true, "friend_battle"},
        {"k2dEe123456789012", true, true, "friend_battle"},
        {"", false, false, "friend_battle"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(options::watch_enabled(c.id), c.enabled) << c.id;
        EXPECT_EQ(options::watch_valid(c.id), c.valid) << c.id;
        EXPECT_EQ(options::replay_type(c.id), c.type) << c.id;
    }
}

TEST(ReplayLabel, TheMatchWordDateOpponentAndIdInThreeLines) {
    // The saved order is kind, id, result, opponent, date; the label leaves the result out, which
    // replay_picture turns into a picture name.
    const auto e =
        options::read_replay_entry(nlohmann::json::parse(R"(["friend", "k2dEe", "引分", "007", "3/7 9:05"])"));
    EXPECT_EQ(options::replay_label(e, true), "Room 3/7 9:05\nvs 007\nID:k2dEe");
    EXPECT_EQ(options::replay_label(e, false), "フレンド戦 3/7 9:05\nvs 007\nID:k2dEe");
    EXPECT_EQ(options::replay_picture("勝利"), "replay_win");
    EXPECT_EQ(options::replay_picture("敗北"), "replay_lose");
    EXPECT_EQ(options::replay_picture("引分"), "replay_draw");
    // A damaged entry reads as empty texts, never throws.
    const auto broken = options::read_replay_entry(nlohmann::json::parse(R"(["rate", 5])"));
    // The number in the id's place is read as its text, and a place past the end of the list gives
    // an empty text.
    EXPECT_EQ(broken.id, "5");
    EXPECT_EQ(broken.opponent, "");
}

TEST(Name, EightCharactersAreSavedAsTheirFirstSeven) {
    EXPECT_EQ(options::cut_name("abcdefgh"), "abcdefg");
    // Characters are counted, not bytes: each of these kana takes three bytes in UTF-8, so the cut
    // leaves 21 bytes and not 7.
    EXPECT_EQ(options::cut_name("あいうえおかきく"), "あいうえおかき");
    EXPECT_EQ(options::cut_name("abcdefg"), "abcdefg");
    EXPECT_EQ(options::cut_name("a"), "a");
}

TEST(BannedWords, LineEndsComeOffAndAnEmptyWordBansNothing) {
    const auto row = [](std::string word) {
        Row r;
        r.cells = {0, 0, std::move(word)};
        return r;
    };
    EXPECT_EQ(app::banned_word(row("fool\r")), "fool");
    EXPECT_EQ(app::banned_word(row("fool")), "fool") << "a last line without its CR keeps every letter";
    // The second and third rows are empty once the CR is off. Every text contains the empty text,
    // so if they were not passed over even "Alice" would be refused.
    const Table table = {row("fool\r"), row("\r"), row(""), row("knave")};
    EXPECT_TRUE(app::has_banned_word("tomfoolery", table));
    EXPECT_TRUE(app::has_banned_word("abcknave", table)) << "a word ending in the eighth character";
    EXPECT_FALSE(app::has_banned_word("Alice", table));
    EXPECT_FALSE(app::has_banned_word("Fool", table)) << "compared exactly";
}

}  // namespace
