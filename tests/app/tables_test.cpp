/*
 * Checks how table text becomes typed rows, from single fields through line rules to the full
 * start step. Most tests load a CSV fixture by table id: the id gives the file name and the
 * format, and parse_table turns the text into rows whose columns have a fixed kind. Tests of the
 * line rules pass their text and format directly instead. Column numbers in the expectations refer
 * to the parsed row, which for cards is one less than in the file because the id is dropped. Two
 * later steps, sorting the glossary and appending CPU names, work on parsed tables.
 */
#include "app/tables.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace app {
namespace {

std::string fixture_path(std::string_view name) {
    return std::string(VEXMOOR_TEST_DIR) + "/fixtures/" + std::string(name) + ".csv";
}

// Empty when the fixture does not exist, as a missing table reads at start.
std::string read_fixture(std::string_view name) {
    // Binary mode keeps the carriage returns on every platform. Many expectations depend on them,
    // since the last field of a line holds its CR.
    std::ifstream in(fixture_path(name), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

Table parse_fixture(TableId id) {
    return parse_table(read_fixture(table_file_name(id)), table_format(id));
}

using Flags = FlagGroups;
// Short names that keep the nested flag lists below readable.
constexpr bool T = true;
constexpr bool F = false;

// ---- field readers ----

TEST(TableFields, IntegerReading) {
    // The whole field must be a number apart from surrounding white space, so "12abc" gives 0 and
    // not 12. Fractions are cut toward zero, which turns -0.9 into 0.
    struct Case {
        const char* text;
        int want;
    };
    const Case cases[] = {
        {"3.7", 3},
        {"-2.5", -2},
        {"-0.9", 0},
        {"", 0},
        {"   ", 0},
        {"abc", 0},
        {"12abc", 0},
        {" 42 ", 42},
        {"7\r", 7},
        {"\t-8\r", -8},
        {"+5", 5},
        {"+-5", 0},
        {"1e3", 1000},
        {"inf", 0},
        {"nan", 0},
        {"1e400", 0},
        // Beyond 32 bits the value wraps instead of being undefined.
        {"99999999999", 1215752191},
    };
    for (const Case& c : cases) EXPECT_EQ(read_table_int(c.text), c.want) << '"' << c.text << '"';
}

TEST(TableFields, IntegerListReading) {
    // The dot separates entries and is no decimal point, so "1.5" is two numbers. Each piece
    // follows the integer rules, with 0 for an empty or unreadable one; an empty field thus gives
    // {0} and not an empty list.
    struct Case {
        const char* text;
        std::vector<int> want;
    };
    const Case cases[] = {
        {"1.5", {1, 5}},     {"", {0}},         {"7", {7}},          {"3.4\r", {3, 4}},
        {"1..2", {1, 0, 2}}, {"-1.x", {-1, 0}}, {" 2 . 3 ", {2, 3}},
    };
    for (const Case& c : cases) EXPECT_EQ(read_table_list(c.text), c.want) << '"' << c.text << '"';
}

TEST(TableFields, FlagGroupReading) {
    // Pieces fill three groups of six in order. In the first case the seventh piece opens the
    // second group and the third stays empty. An empty text still counts as one piece, which is
    // false.
    struct Case {
        const char* text;
        Flags want;
    };
    const Case cases[] = {
        {"1.0.0.0.0.0.1", {{T, F, F, F, F, F}, {T}, {}}},
        {"", {{F}, {}, {}}},
        {"1", {{T}, {}, {}}},
        // Only an exact "1" is true.
        {"1.2.true. 1", {{T, F, F, F}, {}, {}}},
        {"0.0.0.0.0.0.0.0.0.0.0.0.1.1.1.1.1.1", {{F, F, F, F, F, F}, {F, F, F, F, F, F}, {T, T, T, T, T, T}}},
        // A 19th piece lies outside the format and is dropped rather than opening a fourth group.
        {"1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1", {{T, T, T, T, T, T}, {T, T, T, T, T, T}, {T, T, T, T, T, T}}},
    };
    for (const Case& c : cases) EXPECT_EQ(read_table_flags(c.text), c.want) << '"' << c.text << '"';
}

// ---- line rules ----

TEST(TableLines, SkipsHeadEmptyAndCommaLedLinesAndKeepsTheLastFieldsCr) {
    TableFormat format{"test", 2, false, ',', {1}};
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows: the c of "caption" would become part of \xBF.
    const std::string text =
        "\xEF\xBB\xBF"
        "caption,1\r\n"  // head lines count the first line even with its mark
        "note\r\n"
        "a,12\r\n"
        "\r\n"
        "\n"
        ",spare,row\r\n"
        "b,3.7,tail\r\n"
        "\"q,uoted\",1\r\n"
        "c";
    Table t = parse_table(text, format);
    // Two head lines, two empty lines and the line starting with a comma give no row. The last
    // line does, although no line end follows it.
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].s(0), "a");
    EXPECT_EQ(t[0].i(1), 12);  // "12\r": the integer read ignores the CR
    EXPECT_EQ(t[1].i(1), 3);
    EXPECT_EQ(t[1].s(2), "tail\r");  // texts keep it
    // No quoting: the quote is text and the comma still splits.
    ASSERT_EQ(t[2].size(), 3u);
    EXPECT_EQ(t[2].s(0), "\"q");
    EXPECT_EQ(t[2].i(1), 0);  // "uoted\"" is no number
    EXPECT_EQ(t[2].s(2), "1\r");
    // A row is as long as its line, with no padding for absent columns.
    EXPECT_EQ(t[3].size(), 1u);
    EXPECT_EQ(t[3].s(0), "c");
}

TEST(TableLines, ByteOrderMarkOnlyAtTheVeryStart) {
    TableFormat format{"test"};
    Table t = parse_table(
        "\xEF\xBB\xBF"
        "a\r\n\xEF\xBB\xBF"
        "b\r\n",
        format);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].s(0), "a\r");
    EXPECT_EQ(t[1].s(0),
              "\xEF\xBB\xBF"
              "b\r");
}

// The comma in "b,c" is ordinary text in this table, so a comma split would give the first row one
// field too many.
TEST(TableLines, BattleDataSplitsAtSemicolonsOnly) {
    Table t = parse_fixture(TableId::battle);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].to_json(), nlohmann::json({"a", "b,c", "d\r"}));
    EXPECT_EQ(t[1].to_json(), nlohmann::json({"e", "f\r"}));
}

// ---- the tables' own conversions ----

TEST(CardTable, ColumnsAfterTheDroppedId) {
    Table cards = parse_fixture(TableId::card);
    ASSERT_EQ(cards.size(), 3u);  // head lines, the empty line and the spare row give none

    const Row& slime = cards[0];
    EXPECT_EQ(slime.s(0), "スライム");  // the mark before the first head line is gone, the id too
    EXPECT_EQ(slime.s(2), "monster");
    EXPECT_EQ(slime.i(3), 2);
    EXPECT_EQ(slime.list(6), (std::vector<int>{3, 5}));
    EXPECT_TRUE(slime.b(9));
    EXPECT_EQ(slime.i(12), -6);
    EXPECT_TRUE(slime.list(13).empty());  // empty linked-card field: no linked card
    EXPECT_EQ(slime.i(20), 7);
    EXPECT_EQ(slime.size(), 21u);

    EXPECT_FALSE(cards[1].b(9));
    EXPECT_TRUE(cards[1].list(13).empty());  // "0.4": led by card 0, so none

    const Row& dragon = cards[2];
    EXPECT_EQ(dragon.i(3), 3);   // 3.7
    EXPECT_EQ(dragon.i(5), -2);  // -2.5
    EXPECT_FALSE(dragon.b(9));   // "2" is not 1
    EXPECT_EQ(dragon.list(13), (std::vector<int>{5, 7}));
    EXPECT_EQ(dragon.i(16), 0);  // an unread column, still an integer one: "memo" reads as 0
}

TEST(SkillTable, EmptyAbilityIsZero) {
    Table skills = parse_fixture(TableId::skill);
    ASSERT_EQ(skills.size(), 2u);
    EXPECT_EQ(skills[0].s(4), "w");
    EXPECT_EQ(skills[1].i(1), 0);
    EXPECT_EQ(skills[1].i(3), 1);
    EXPECT_EQ(skills[1].s(4), "Charge");
    EXPECT_EQ(skills[1].i(9), 0);
}

TEST(TutorialTable, FlagGroupsListsAndFileOrder) {
    Table steps = parse_fixture(TableId::tutorial);
    ASSERT_EQ(steps.size(), 2u);
    const Row& first = steps[0];  // id 5 in the file, step 0 by place
    EXPECT_EQ(first.s(0), "ようこそ");
    EXPECT_EQ(first.list(3), (std::vector<int>{240, 400}));
    EXPECT_EQ(first.i(4), 500);
    EXPECT_EQ(first.flags(6), (Flags{{T, F, F, F, F, F}, {T}, {}}));
    EXPECT_EQ(first.flags(10), (Flags{{F}, {}, {}}));
    // Round brackets are needed to build three groups of six true flags, the most that the format
    // holds.
    EXPECT_EQ(first.flags(11), (Flags(3, std::vector<bool>(6, true))));
    EXPECT_EQ(first.list(12), (std::vector<int>{1, 0, 5, 0, 1}));
    EXPECT_EQ(first.s(13), "Welcome\r");
    EXPECT_EQ(steps[1].list(3), (std::vector<int>{10, 20, 1}));
    EXPECT_EQ(steps[1].list(8), (std::vector<int>{0}));
    EXPECT_EQ(steps[1].i(9), 3);
}

TEST(GemTable, TrailingLinesGiveExactlyFiveJewels) {
    Table gems = parse_fixture(TableId::gem);
    // Lines after the last jewel must add no rows, or code that counts gems by table size would
    // find too many.
    ASSERT_EQ(gems.size(), 5u);
    EXPECT_EQ(gems[0].s(1), "topaz");
    EXPECT_EQ(gems[4].s(1), "amethyst");
    EXPECT_EQ(gems[4].list(3), (std::vector<int>{9, 10}));
    EXPECT_EQ(gems[4].list(4), (std::vector<int>{2, 3}));
    EXPECT_EQ(gems[4].i(6), 24);
}

TEST(CaptionTable, RowWithoutJapaneseTextIsDropped) {
    Table words = parse_fixture(TableId::word);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].s(1), "w_yes");
    EXPECT_EQ(words[0].list(2), (std::vector<int>{1, 2}));
    EXPECT_EQ(words[1].s(1), "w_no");
    EXPECT_EQ(words[1].list(2), (std::vector<int>{0}));
    EXPECT_EQ(words[1].s(4), "w_no\r");
}

TEST(FaceTable, BannedWordKeepsItsCr) {
    Table faces = parse_fixture(TableId::face);
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].i(0), 10);
    EXPECT_EQ(faces[0].i(1), -4);
    // Code that compares against this text must allow for the CR at its end.
    EXPECT_EQ(faces[0].s(2), "badword\r");
}

TEST(CpuTable, IntegerAndListRanges) {
    Table cpus = parse_fixture(TableId::cpu);
    ASSERT_EQ(cpus.size(), 2u);
    const Row& luna = cpus[0];
    EXPECT_EQ(luna.s(0), "ルナ");
    EXPECT_EQ(luna.i(1), 2);
    EXPECT_EQ(luna.s(2), "Luna");
    EXPECT_EQ(luna.i(3), 4);
    EXPECT_EQ(luna.list(4), (std::vector<int>{1, 2}));
    EXPECT_EQ(luna.list(8), (std::vector<int>{6}));
    EXPECT_EQ(luna.i(14), 100);
    // Column 18 is the last plain integer before the lists begin at 19.
    EXPECT_EQ(luna.i(18), 500);
    EXPECT_EQ(luna.list(19), (std::vector<int>{1, 1, 2}));
    // The CR is dropped here because the list reader ignores white space around each number, while
    // text columns keep it.
    EXPECT_EQ(luna.list(23), (std::vector<int>{5, 6}));  // "5.6\r"
}

// ---- glossary order and the CPU caption rows ----

TEST(Glossary, SortsByUtf16CodeUnitsOfTheReading) {
    Table glossary = parse_fixture(TableId::yougosyu);
    sort_glossary(glossary);
    std::vector<std::string> readings;
    for (const Row& row : glossary) readings.push_back(row.s(1));
    // Latin before kana; U+2000B (surrogates D840 DC0B) before U+FF21, the reverse of code point order.
    EXPECT_EQ(readings, (std::vector<std::string>{"attack", "mana", "こうげき", "𠀋", "Ａ"}));
    EXPECT_EQ(glossary[0].s(0), "eAttack");
}

// Code units are compared one by one, and a text that is the start of another is the smaller.
// Equal texts are not less, as a sort's ordering requires. U+1F600 begins with the surrogate D83D,
// which is below FFFD although the code point is higher.
TEST(Glossary, Utf16Comparison) {
    EXPECT_TRUE(utf16_less("A", "a"));
    EXPECT_TRUE(utf16_less("ab", "abc"));
    EXPECT_FALSE(utf16_less("abc", "abc"));
    EXPECT_TRUE(utf16_less("\xF0\x9F\x98\x80", "\xEF\xBF\xBD"));  // U+1F600 against U+FFFD
    // A malformed byte compares as U+FFFD instead of reading past the text.
    EXPECT_FALSE(utf16_less("\xE3\x81", "\xEF\xBF\xBD"));
    // The two stray bytes yield at most two U+FFFD units, so two of them followed by "!" make the
    // greater text.
    EXPECT_TRUE(utf16_less("\xE3\x81", "\xEF\xBF\xBD\xEF\xBF\xBD!"));
}

TEST(Glossary, EqualReadingsKeepTheirFileOrder) {
    // x and y share the reading k, so their order depends on the sort being stable; z moves ahead
    // with its reading a.
    Table glossary = parse_table("x,k,1\r\ny,k,2\r\nz,a,3\r\n", table_format(TableId::yougosyu));
    sort_glossary(glossary);
    ASSERT_EQ(glossary.size(), 3u);
    EXPECT_EQ(glossary[0].s(0), "z");
    EXPECT_EQ(glossary[1].s(0), "x");
    EXPECT_EQ(glossary[2].s(0), "y");
}

// Each CPU adds a row of name, numbered key and the list [20] behind the existing captions. The
// number in the key is the CPU's place in its table.
TEST(CpuNameRows, OneCaptionRowPerCpuRow) {
    Table words = parse_fixture(TableId::word);
    append_cpu_name_rows(words, parse_fixture(TableId::cpu));
    ASSERT_EQ(words.size(), 4u);
    EXPECT_EQ(words[2].to_json(), nlohmann::json::parse(R"(["ルナ", "w_cpu_name_0", [20]])"));
    EXPECT_EQ(words[3].to_json(), nlohmann::json::parse(R"(["ソル", "w_cpu_name_1", [20]])"));
}

// ---- the whole start step ----

TEST(ParseAllTables, ReadsInStartOrderSortsAndAppends) {
    std::vector<std::string> asked;
    // The reader passed in also records each name, which makes the order of the requests visible
    // to the test.
    Tables t = parse_all_tables([&](std::string_view name) {
        asked.emplace_back(name);
        return read_fixture(name);
    });
    EXPECT_EQ(asked,
              (std::vector<std::string>{"C_card_data", "C_skill_data", "C_tutorial_data", "C_gem_data", "C_word_data",
                                        "C_big_word_data", "C_battle_message_data", "C_text_data", "C_face_data",
                                        "C_crypt_data", "C_battle_data", "C_cpu_data", "C_yougosyu_data"}));
    EXPECT_EQ(t.card_data.size(), 3u);
    EXPECT_EQ(t.gem_data.size(), 5u);
    EXPECT_TRUE(t.crypt_data.empty());  // no fixture: an empty text gives no rows
    // Two captions from the file and two appended CPU names, so the append step ran as part of the
    // parse.
    ASSERT_EQ(t.word_data.size(), 4u);
    EXPECT_EQ(t.word_data.back().s(1), "w_cpu_name_1");
    // The sort ran too: the smallest reading comes first.
    EXPECT_EQ(t.yougosyu_data.front().s(1), "attack");
}

// ---- rows ----

TEST(TableRow, AccessorsOfMissingOrOtherKindColumnsGiveEmptyValues) {
    // One cell of each kind. Asking for another kind or for a column past the end gives 0, an
    // empty value or false instead of throwing, so a wrong column number shows up as an empty
    // value and not as an error.
    Row row{{Cell{std::string("text")}, Cell{5}, Cell{std::vector<int>{1, 2}}, Cell{true}, Cell{Flags{{T}, {}, {}}}}};
    EXPECT_EQ(row.i(0), 0);
    EXPECT_EQ(row.s(1), "");
    EXPECT_TRUE(row.list(0).empty());
    EXPECT_FALSE(row.b(1));
    EXPECT_TRUE(row.flags(2).empty());
    EXPECT_EQ(row.i(99), 0);
    EXPECT_EQ(row.s(99), "");
    EXPECT_TRUE(row.list(99).empty());
    EXPECT_FALSE(row.b(99));
    EXPECT_TRUE(row.flags(99).empty());
    // JSON keeps each cell's kind, including the empty flag groups.
    EXPECT_EQ(row.to_json(), nlohmann::json::parse(R"(["text", 5, [1, 2], true, [[true], [], []]])"));
}

TEST(TableFormats, NamesAndKindsAsShipped) {
    EXPECT_EQ(table_file_name(TableId::card), "C_card_data");
    EXPECT_EQ(table_file_name(TableId::yougosyu), "C_yougosyu_data");
    // Columns 18 and 19 are checked on both sides of the change from integer to list, where a
    // range that is off by one would show.
    const TableFormat& cpu = table_format(TableId::cpu);
    EXPECT_EQ(cpu.kind(9), ColumnKind::integer);
    EXPECT_EQ(cpu.kind(18), ColumnKind::integer);
    EXPECT_EQ(cpu.kind(19), ColumnKind::integer_list);
    EXPECT_EQ(cpu.kind(2), ColumnKind::text);
    EXPECT_EQ(table_format(TableId::card).kind(9), ColumnKind::boolean);
    EXPECT_EQ(table_format(TableId::battle).separator, ';');
}

}  // namespace
}  // namespace app
