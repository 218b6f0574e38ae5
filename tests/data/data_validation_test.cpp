// The shipped tables against the format of the parser and the rules of the engine: cards, skills, jewels,
// configuration, faces and the glossary. CPU decks, the tutorial and the captions have files of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/data/shipped_tables.hpp"

namespace data_test {
namespace {

using app::Row;
using app::Table;
using app::TableId;

// The list of files whose raw bytes are checked. A new table has to be entered here by hand to be
// covered.
const char* const all_stems[] = {"C_card_data",    "C_skill_data",          "C_tutorial_data", "C_gem_data",
                                 "C_word_data",    "C_big_word_data",       "C_text_data",     "C_face_data",
                                 "C_crypt_data",   "C_battle_message_data", "C_battle_data",   "C_cpu_data",
                                 "C_yougosyu_data"};

// Columns of the card table only; the other tables use the same numbers for other things and are
// read by plain number. The enum is unscoped so that its names can be passed as they are.
enum Col {
    name_ja = 0,
    colour = 1,
    kind = 2,
    cost = 3,
    name_en = 4,
    soul = 5,
    skills = 6,
    attack = 7,
    health = 8,
    doll = 9,
    number = 14,
    rarity = 15,
    hint_first = 17,
    hint_awake = 18,
    hint_late = 19,
    cpu_code = 20
};

const Table& cards() {
    return shipped().card_data;
}
const Table& skill_rows() {
    return shipped().skill_data;
}
// A skill's number is its row, and its ability stands in column 1. The two are different
// numberings: skill 13, for example, has ability 600. A skill outside the table throws.
int ability_of(int skill) {
    return skill_rows().at(static_cast<size_t>(skill)).i(1);
}
int timing_of(int skill) {
    return skill_rows().at(static_cast<size_t>(skill)).i(2);
}

TEST(DataFormat, EveryFileIsUtf8WithCrLfLineEndsAndNoByteOrderMark) {
    for (const char* stem : all_stems) {
        SCOPED_TRACE(stem);
        std::string raw = read_data_file(stem);
        ASSERT_FALSE(raw.empty());
        EXPECT_NE(raw.substr(0, 3), "\xEF\xBB\xBF");
        // Guards the substr below, whose start would wrap around for a file of a single byte.
        ASSERT_GE(raw.size(), 2u);
        EXPECT_EQ(raw.substr(raw.size() - 2), "\r\n") << "the last line needs its CR LF too";
        size_t line = 1;
        for (size_t i = 0; i < raw.size(); ++i) {
            // CR and LF are checked from both sides: an LF needs a CR before it and a CR an LF
            // after it. The line number grows only after the check, so the message names the line
            // that the LF closes.
            if (raw[i] == '\n') {
                EXPECT_TRUE(i > 0 && raw[i - 1] == '\r') << "line " << line << " ends in a bare LF";
                ++line;
            } else if (raw[i] == '\r') {
                EXPECT_TRUE(i + 1 < raw.size() && raw[i + 1] == '\n') << "stray CR in line " << line;
            }
        }
    }
}

TEST(DataFormat, HeadLinesAreExactlyThoseThatTheParserSkips) {
    for (TableId id : {TableId::card, TableId::skill, TableId::tutorial, TableId::gem, TableId::cpu}) {
        const app::TableFormat& format = app::table_format(id);
        SCOPED_TRACE(std::string(format.file_name));
        std::string raw = read_data_file(format.file_name);
        std::vector<std::string> lines;
        size_t start = 0;
        // Splits at each LF and drops whatever follows the last one. The CR stays at the end of
        // every line, which does no harm because only the beginnings are compared.
        for (size_t at; (at = raw.find('\n', start)) != std::string::npos; start = at + 1)
            lines.push_back(raw.substr(start, at - start));
        // Strictly more lines than head lines, so that the first data row read below exists.
        ASSERT_GT(lines.size(), format.head_lines);
        for (size_t n = 0; n < format.head_lines; ++n)
            EXPECT_TRUE(lines[n].rfind("id,", 0) == 0 || lines[n].rfind("#,", 0) == 0) << "head line " << n;
        // rfind with position 0 tests only the beginning of the line. One head line too many or
        // too few would move every row, and rows are found by number throughout these tests.
        EXPECT_EQ(lines[format.head_lines].rfind("0,", 0), 0u) << "the first data row must be row 0";
    }
}

TEST(DataFormat, RowsHaveTheirColumnCountsSoNoFieldHidesAComma) {
    struct Case {
        const char* name;
        const Table* table;
        size_t columns;
    };
    const app::Tables& t = shipped();
    // The expected counts of columns. A comma typed inside a text would split it and give the row
    // one column too many, which shifts all fields behind it.
    const Case cases[] = {
        {"card", &t.card_data, 21},         {"skill", &t.skill_data, 10}, {"gem", &t.gem_data, 7},
        {"tutorial", &t.tutorial_data, 14}, {"cpu", &t.cpu_data, 24},     {"battle message", &t.battle_message_data, 4},
        {"face", &t.face_data, 3},          {"config", &t.crypt_data, 3}, {"glossary", &t.yougosyu_data, 3}};
    for (const Case& c : cases)
        for (size_t n = 0; n < c.table->size(); ++n)
            EXPECT_EQ((*c.table)[n].size(), c.columns) << c.name << " row " << n;
    // Caption rows have five columns, except those whose key begins with w_cpu_name_, which are
    // not counted.
    for (const Table* captions : {&t.word_data, &t.big_word_data, &t.text_data})
        for (const Row& row : *captions)
            if (row.s(1).rfind("w_cpu_name_", 0) != 0) {
                EXPECT_EQ(row.size(), 5u) << row.s(1);
            }
}

// ---------------------------------------------------------------- cards

TEST(DataCards, EveryRowIsAWellFormedCard) {
    const std::set<std::string> colours = {"yellow", "blue", "red", "green", "purple", "grey"};
    for (size_t n = 0; n < cards().size(); ++n) {
        const Row& c = cards()[n];
        SCOPED_TRACE("card " + std::to_string(n) + " " + c.s(name_en));
        // Cards refer to each other by row, so an inserted or deleted row would show up here at
        // every card after it.
        EXPECT_EQ(c.i(number), static_cast<int>(n)) << "the printed number is the row number";
        EXPECT_TRUE(colours.count(c.s(colour)));
        EXPECT_TRUE(c.s(kind) == "monster" || c.s(kind) == "spell");
        // Japanese names are measured in characters, because kana and kanji take three bytes each
        // in UTF-8. The English name is measured in bytes, which is the same as letters for plain
        // ASCII.
        size_t ja_limit = c.s(kind) == "monster" ? 7 : 10;
        EXPECT_GE(utf8_length(c.s(name_ja)), 1u);
        EXPECT_LE(utf8_length(c.s(name_ja)), ja_limit) << "the summon call holds 11 letter slots";
        EXPECT_GE(c.s(name_en).size(), 1u);
        EXPECT_LE(c.s(name_en).size(), 23u);
        for (int col : {cost, attack, health}) {
            EXPECT_GE(c.i(col), 0);
            EXPECT_LE(c.i(col), 99) << "the face has room for two digits";
        }
        EXPECT_GE(c.i(soul), 0);
        EXPECT_LE(c.i(soul), 2);
        // A negative rarity keeps a card out of the shop; 0 to 2 are the rarities sold.
        EXPECT_GE(c.i(rarity), -2);
        EXPECT_LE(c.i(rarity), 2);
        EXPECT_GE(c.i(hint_first), -1);
        EXPECT_LE(c.i(hint_first), 3);
        EXPECT_GE(c.i(hint_awake), -1);
        EXPECT_LE(c.i(hint_awake), 3);
        EXPECT_GE(c.i(hint_late), -1);
        EXPECT_LE(c.i(hint_late), 1);
        EXPECT_GE(c.i(cpu_code), 0);
        EXPECT_LE(c.i(cpu_code), 2);
        // A card without a skill lists skill 0, the empty one, so the list itself has at least one
        // entry.
        ASSERT_FALSE(c.list(skills).empty());
        for (int s : c.list(skills)) {
            EXPECT_GE(s, 0);
            EXPECT_LT(static_cast<size_t>(s), skill_rows().size());
        }
        // The cast makes one comparison cover both ends: -1 turns into the largest size_t and
        // fails the bound like a number that is too high.
        for (int linked : c.list(13)) EXPECT_LT(static_cast<size_t>(linked), cards().size());
    }
}

TEST(DataCards, SpellCardNCastsAbilityNPlus100) {
    // Abilities 400 to 448 belong to cards 300 to 348, so ability 426 must be cast by card 326.
    // Numbers without a case are gaps and are passed over.
    for (int a = 400; a <= 448; ++a) {
        if (!ability_has_case(a)) continue;
        const Row& c = cards().at(static_cast<size_t>(a - 100));
        SCOPED_TRACE("spell card " + std::to_string(a - 100));
        EXPECT_EQ(c.s(kind), "spell");
        ASSERT_EQ(c.list(skills).size(), 1u);
        EXPECT_EQ(ability_of(c.list(skills)[0]), a);
    }
    // Any other spell would be priced by the CPU by a number it does not know; only unsold prizes may be spells.
    for (size_t n = 0; n < cards().size(); ++n) {
        const Row& c = cards()[n];
        if (c.s(kind) != "spell") continue;
        // The same rule seen from the cards: a spell either sits in the numbered range with a case
        // behind it, or has a negative rarity.
        bool numbered = n >= 300 && n <= 348 && ability_has_case(static_cast<int>(n) + 100);
        EXPECT_TRUE(numbered || c.i(rarity) < 0) << "spell " << n;
        EXPECT_EQ(c.list(skills).size(), 1u) << "spell " << n;
    }
}

// The printed values of a card, gathered so that a test can check them together.
struct Stats {
    int cost, attack, health;
    bool doll;
};
Stats stats(int n) {
    const Row& c = cards().at(static_cast<size_t>(n));
    return {c.i(cost), c.i(attack), c.i(health), c.b(doll)};
}

TEST(DataCards, CardsThatTheRulesNameHaveTheirProperties) {
    // The sapphire's Force dolls, which the CPU opponent also knows by number.
    EXPECT_EQ(cards()[14].s(colour), "blue");
    EXPECT_EQ(cards()[15].s(colour), "blue");
    auto d14 = stats(14), d15 = stats(15);
    EXPECT_TRUE(d14.cost == 2 && d14.attack == 1 && d14.health == 1 && d14.doll);
    EXPECT_TRUE(d15.cost == 3 && d15.attack == 3 && d15.health == 2 && d15.doll);
    for (int n : {14, 15}) {
        // Only the presence of skill 140 matters here, not its position or what else the doll can
        // do.
        auto sk = cards()[static_cast<size_t>(n)].list(skills);
        EXPECT_NE(std::find(sk.begin(), sk.end(), 140), sk.end()) << n;
    }
    // The Colossus of spell 426, as the CPU model writes it out.
    auto colossus = stats(149);
    EXPECT_EQ(colossus.attack, 12);
    EXPECT_EQ(colossus.health, 12);
    // The whole list is compared, order included, so adding or moving a skill fails too.
    EXPECT_EQ(cards()[149].list(skills), (std::vector<int>{2, 6, 216}));
    // Spell 413 places 258 where the CPU model places 248.
    EXPECT_EQ(cards()[258].s(kind), cards()[248].s(kind));
    // The two cards must agree in kind, cost, attack, health and doll flag. Their skills are not
    // compared.
    for (int col : {cost, attack, health}) EXPECT_EQ(cards()[258].i(col), cards()[248].i(col)) << col;
    EXPECT_EQ(cards()[258].b(doll), cards()[248].b(doll));
    auto warden = stats(248);
    EXPECT_TRUE(warden.attack == 3 && warden.health == 4 && warden.doll);
    auto golem = stats(26);
    EXPECT_TRUE(golem.attack == 3 && golem.health == 5 && golem.doll) << "spell 437's doll";
    auto porcelain = stats(147);
    EXPECT_TRUE(porcelain.attack == 1 && porcelain.health == 2 && porcelain.doll) << "spell 416's doll";
    // The deck editor's tutorial shows a topaz and a sapphire soul card.
    EXPECT_EQ(cards()[108].s(colour), "yellow");
    EXPECT_GT(cards()[108].i(soul), 0);
    EXPECT_EQ(cards()[119].s(colour), "blue");
    EXPECT_GT(cards()[119].i(soul), 0);
    // Prize cards are never sold nor drawn as ordinary cards.
    EXPECT_LT(cards()[298].i(rarity), 0);
    EXPECT_LT(cards()[299].i(rarity), 0);
    // The puzzle's fillers stay out of every pool.
    EXPECT_LT(cards()[0].i(rarity), 0);
    EXPECT_LT(cards()[1].i(rarity), 0);
}

TEST(DataCards, TokensAndCardsOnlyEffectsHandOutAreNeverSold) {
    // Changing one of these numbers means changing the effect that hands out the card as well,
    // since tokens are placed by number.
    const int tokens[] = {26,  28,  31,  35,  75,  76,  95,  102, 103, 104, 105, 106, 110, 121, 127, 128, 137,
                          147, 148, 149, 153, 175, 187, 213, 225, 230, 231, 252, 255, 257, 258, 259, 260, 261};
    for (int n : tokens) {
        // Exactly -1 and not merely negative: -2 is also a valid rarity, but not for a token.
        EXPECT_EQ(cards().at(static_cast<size_t>(n)).i(rarity), -1) << n;
        EXPECT_EQ(cards().at(static_cast<size_t>(n)).s(kind), "monster") << n;
    }
}

TEST(DataCards, EveryRandomPoolAndEveryShopRarityHoldsACard) {
    auto any = [](auto pred) { return std::any_of(cards().begin(), cards().end(), pred); };
    // Shared by the monster pools: a card of rarity 0 or more is one that can be sold, and so
    // drawn. A pool without a single match would leave its draw with nothing to choose from.
    auto sold = [](const Row& c) { return c.i(rarity) >= 0; };
    auto monster = [](const Row& c) { return c.s(kind) == "monster"; };
    EXPECT_TRUE(any([&](const Row& c) { return monster(c) && sold(c) && c.i(cost) == 5; })) << "pool 0";
    EXPECT_TRUE(any([&](const Row& c) { return monster(c) && sold(c) && c.b(doll); })) << "pool 1";
    EXPECT_TRUE(any([&](const Row& c) { return monster(c) && sold(c) && c.i(cost) == 1; })) << "pool 2";
    // The spell pool is narrower than the monster pools: rarity 0 alone counts, not every spell
    // that is sold.
    EXPECT_TRUE(any([&](const Row& c) { return c.s(kind) == "spell" && c.i(rarity) == 0; })) << "pool 4";
    for (int r : {0, 1, 2}) EXPECT_TRUE(any([&](const Row& c) { return c.i(rarity) == r; })) << "rarity " << r;
    // These six are a fixed list of numbers rather than cards found by a property, so it is enough
    // that each of them is still a monster.
    for (int n : {102, 103, 104, 105, 106, 231}) EXPECT_EQ(cards().at(static_cast<size_t>(n)).s(kind), "monster");
}

TEST(DataCards, TheStarterRubyDeckIsLegal) {
    std::vector<int> starter;
    // Twelve cards twice make 24, and the single 29 below completes the deck of 25.
    for (int n : {73, 250, 195, 249, 59, 226, 123, 5, 7, 9, 340, 100}) starter.insert(starter.end(), {n, n});
    starter.push_back(29);
    // Kind 2 is the ruby, counting the jewels from topaz as 0. An empty answer means that the deck
    // breaks no rule.
    EXPECT_EQ(deck_fault(starter, 2), "");
}

// ---------------------------------------------------------------- skills

TEST(DataSkills, SkillZeroIsEmptyAndNoSkillNamesAnAbsentAbility) {
    ASSERT_FALSE(skill_rows().empty());
    // Cards without a skill list number 0, so this row must stay without any effect.
    EXPECT_EQ(ability_of(0), 0);
    EXPECT_EQ(skill_rows()[0].i(5), 0);
    EXPECT_EQ(skill_rows()[0].i(6), 0);
    for (size_t s = 0; s < skill_rows().size(); ++s) {
        int a = ability_of(static_cast<int>(s));
        EXPECT_FALSE(forbidden_abilities().count(a)) << "skill " << s << " names " << a;
        // Besides 0 and the abilities with a case, two ranges are accepted: 500 to 541, which
        // spans the jewels' numbers 500 + 10k and 501 + 10k for k from 0 to 4, and the statuses
        // 600 to 606.
        bool known = a == 0 || ability_has_case(a) || (a >= 500 && a <= 541) || (a >= 600 && a <= 606);
        EXPECT_TRUE(known) << "skill " << s << " names ability " << a;
    }
}

TEST(DataSkills, EveryAbilityWithACaseIsReachableFromSomeCard) {
    // The path runs from cards to their skills and from there to abilities. The set takes each
    // skill once, however many cards print it.
    std::set<int> on_cards;
    for (const Row& c : cards())
        for (int s : c.list(skills)) on_cards.insert(s);
    // Only printed skills count. A skill that an ability hands out (the thorn token's seat skills
    // 379/380 from 141, the oath spell's growth skills 260/261 from 403) reaches play only through
    // that ability; counting it once let ability 37 stand on no card at all.
    std::set<int> reached;
    for (int s : on_cards) reached.insert(ability_of(s));
    for (int a = 20; a <= 448; ++a)
        if (ability_has_case(a)) {
            EXPECT_TRUE(reached.count(a)) << "ability " << a << " is on no card";
        }
    for (int a = 600; a <= 606; ++a) EXPECT_TRUE(reached.count(a)) << "status " << a;
}

TEST(DataSkills, FixedNumbersKeepTheirMeaning) {
    // Skill number and the status it must stand for. The skills jump from 16 to 20 because 17 to
    // 19 belong to the countdown, checked below.
    const std::pair<int, int> keyword_statuses[] = {{13, 600}, {14, 601}, {15, 602}, {16, 603},
                                                    {20, 604}, {21, 605}, {22, 606}};
    for (auto [skill, ability] : keyword_statuses) {
        EXPECT_EQ(ability_of(skill), ability) << skill;
        EXPECT_EQ(timing_of(skill), 60) << skill;
    }
    for (int s : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 23}) EXPECT_EQ(skill_rows()[static_cast<size_t>(s)].i(3), 1) << s;
    for (int s : {17, 18, 19}) EXPECT_FALSE(timing_of(s) == 6) << "the countdown is read by number";
    // The numbers are easily confused here: ability 63 belongs to skill 65, while skill 63 has
    // ability 73.
    EXPECT_EQ(ability_of(63), 73);
    EXPECT_EQ(timing_of(63), 41);
    EXPECT_EQ(ability_of(65), 63);
    EXPECT_EQ(timing_of(65), 10);
    EXPECT_EQ(ability_of(254), 206);
    EXPECT_EQ(timing_of(254), 10);
    EXPECT_EQ(timing_of(379), 63);
    EXPECT_EQ(timing_of(380), 63);
    EXPECT_EQ(ability_of(216), 216);
    EXPECT_EQ(timing_of(216), 20);
}

TEST(DataSkills, SkillsKeyedByNumberNeverAlsoFireThroughTheirTiming) {
    // These skills are run by their own number. If their timing collected them as well, the same
    // effect would happen twice, so only timings 0 and 1 are allowed.
    for (int s : keyed_skills()) {
        int t = timing_of(s);
        EXPECT_TRUE(t == 0 || t == 1) << "skill " << s << " collects with timing " << t;
    }
}

TEST(DataSkills, TimingsSuitTheirAbilities) {
    // Abilities that read the trigger's second place, and the timings that supply one.
    const std::set<int> entry_or_move = {11, 12, 13, 14, 16, 18, 42, 44};
    // From ability to the timings it may have. Ability 214, for example, may run at 20 or 52, but
    // 138 only at 52. Under another timing the ability would ask for a second place that the
    // trigger does not give.
    const std::map<int, std::set<int>> second_place = {
        {33, entry_or_move},  {93, entry_or_move},  {120, entry_or_move}, {164, entry_or_move}, {177, entry_or_move},
        {253, entry_or_move}, {260, entry_or_move}, {288, entry_or_move}, {50, {11, 12, 16}},   {138, {52}},
        {200, {52}},          {214, {20, 52}},      {47, {43}},           {203, {43}},          {285, {43}}};
    // A set, since membership is asked once for each skill in the loop below.
    std::set<int> keyed(keyed_skills().begin(), keyed_skills().end());
    for (size_t s = 0; s < skill_rows().size(); ++s) {
        int a = ability_of(static_cast<int>(s)), t = timing_of(static_cast<int>(s));
        if (a == 0 || a >= 400) continue;
        SCOPED_TRACE("skill " + std::to_string(s) + " ability " + std::to_string(a) + " timing " + std::to_string(t));
        bool by_number = keyed.count(static_cast<int>(s)) > 0;
        // Aura abilities and timings 4 and 5 belong together, and the two checks cover both
        // directions: an aura elsewhere fails, and so does any other ability placed at 4 or 5.
        if (aura_abilities().count(a)) {
            EXPECT_TRUE(t == 4 || t == 5);
        }
        if (t == 4 || t == 5) {
            EXPECT_TRUE(aura_abilities().count(a));
        }
        // The same pairing for death abilities and timing 20.
        if (death_abilities().count(a)) {
            EXPECT_EQ(t, 20);
        }
        if (t == 20) {
            EXPECT_TRUE(death_abilities().count(a));
        }
        // Ability 36 and timing 65 are tied to each other one to one.
        if (a == 36) {
            EXPECT_EQ(t, 65);
        }
        if (t == 65) {
            EXPECT_EQ(a, 36) << "only a hand ability can run from the hand";
        }
        // Skills run by number are exempt, because their timing is not what starts them and says
        // nothing about the places they receive.
        if (auto it = second_place.find(a); it != second_place.end() && !by_number) {
            EXPECT_TRUE(it->second.count(t));
        }
        // A choice owed by the seat that is not on turn cannot be answered online; 210 always asks the turn owner.
        if (choosing_abilities().count(a) && a != 210 && !by_number) {
            EXPECT_TRUE(turn_owner_timing(t));
        }
        if (a >= 600) {
            EXPECT_EQ(t, 60);
        }
    }
}

// A card text says how long an effect lasts and which cells it reaches in both languages alike, and
// every word for a set of cells that the cards use has a glossary entry in both.
TEST(DataSkills, BothLanguagesNameTheSameDurationsAndCells) {
    struct Words {
        const char* en;  // a regular expression on the English text
        const char* ja;  // a part of the Japanese text
    };
    // Each pair is one notion in the two languages. The word boundaries around "beside" keep
    // "besides" from matching, and the last pattern accepts any of four English phrasings for the
    // one Japanese word.
    const Words pairs[] = {{"this turn", "このターン"},
                           {"until the end of next turn", "次のターンの終わりまで"},
                           {"adjacent", "周囲"},
                           {"\\bbeside\\b", "隣"},
                           {"in front of|head-on|front cell|faces an", "正面"}};
    for (const Words& w : pairs) {
        const std::regex en(w.en, std::regex::icase);
        // Starts at 1 because skill 0 is the empty skill and describes nothing.
        for (std::size_t n = 1; n < skill_rows().size(); ++n) {
            const Row& row = skill_rows()[n];
            // Both sides are yes or no, and equality asks that they agree. A text with "adjacent"
            // but without 周囲 fails, and so does the reverse; texts that have neither pass.
            EXPECT_EQ(std::regex_search(row.s(4), en), row.s(0).find(w.ja) != std::string::npos)
                << "skill " << n << ": \"" << row.s(4) << "\" / " << row.s(0) << " on \"" << w.en << "\"";
        }
    }
    // Column 1 is the reading under which a term is listed, so the Japanese term is looked up in
    // hiragana.
    std::set<std::string> terms;
    for (const Row& r : shipped().yougosyu_data) terms.insert(r.s(1));
    EXPECT_TRUE(terms.count("adjacent") && terms.count("しゅうい")) << "the cells one step away in any direction";
}

TEST(DataSkills, CpuColumnsHoldTheirCodes) {
    for (size_t s = 0; s < skill_rows().size(); ++s) {
        const Row& r = skill_rows()[s];
        EXPECT_TRUE(r.i(7) >= 0 && r.i(7) <= 3) << s;
        EXPECT_TRUE(r.i(8) >= 0 && r.i(8) <= 2) << s;
        EXPECT_TRUE(r.i(9) == 0 || r.i(9) == 1) << s;
        int t = r.i(2);
        // Timings 40 to 44 belong to moving, so such a skill must have a code above 0 in column 7;
        // a 0 would mark it as having nothing to do with moves.
        if (t == 40 || t == 41 || t == 42 || t == 43 || t == 44) {
            EXPECT_GT(r.i(7), 0) << "move skill " << s;
        }
        EXPECT_FALSE(r.s(4).empty()) << s;
    }
}

// ---------------------------------------------------------------- jewels, configuration, faces, glossary

TEST(DataJewels, FiveJewelsInKindOrder) {
    const Table& gems = shipped().gem_data;
    ASSERT_EQ(gems.size(), 5u);
    const char* const keys[] = {"topaz", "sapphire", "ruby", "emerald", "amethyst"};
    const char* const colours[] = {"yellow", "blue", "red", "green", "purple"};
    for (int k = 0; k < 5; ++k) {
        const Row& g = gems[static_cast<size_t>(k)];
        // The row number is the jewel's kind, which decks and opponents store as a plain number.
        // Swapping two rows would therefore give every deck of those kinds the wrong jewel.
        EXPECT_EQ(g.s(1), keys[k]);
        EXPECT_EQ(g.s(2), colours[k]);
        // The numbers follow from the kind: the ruby, kind 2, has 520 and 521. All five jewels
        // share the pair 2 and 3 in the next column.
        EXPECT_EQ(g.list(3), (std::vector<int>{500 + 10 * k, 501 + 10 * k}));
        EXPECT_EQ(g.list(4), (std::vector<int>{2, 3}));
    }
}

TEST(DataConfig, EveryRoleRowIsThereInAscii) {
    const Table& rows = shipped().crypt_data;
    ASSERT_EQ(rows.size(), 23u) << "a dropped row would shift every later role";
    for (const Row& r : rows) {
        EXPECT_FALSE(r.s(0).empty());
        // Reading the bytes as unsigned matters: as a signed char a byte above 127 would be
        // negative and pass the comparison.
        for (unsigned char c : r.s(1)) EXPECT_LT(c, 128u);
    }
    for (int n : {7, 10, 11, 12, 13, 14, 15, 17}) EXPECT_FALSE(rows[static_cast<size_t>(n)].s(1).empty()) << n;
    for (int n : {5, 6, 16, 22}) EXPECT_EQ(rows[static_cast<size_t>(n)].s(1).rfind("http", 0), 0u) << n;
    // Rows 3 to 5 hold numbers in column 2. The lower bound may equal the upper but not exceed it,
    // and none of the three may be 0 or above 1000.
    int upper = rows[3].i(2), lower = rows[4].i(2), rare = rows[5].i(2);
    EXPECT_TRUE(lower > 0 && lower <= upper && upper <= 1000);
    EXPECT_TRUE(rare > 0 && rare <= 1000);
}

TEST(DataFaces, EveryCharacterHasOffsetsAndEveryRowABannedWord) {
    const Table& faces = shipped().face_data;
    ASSERT_GE(faces.size(), 13u) << "one row per avatar 0 to 12 first";
    for (size_t n = 0; n < faces.size(); ++n) {
        // The readers drop the field's last character, the CR of the line end: an empty word would ban every name.
        std::string_view word = faces[n].s(2);
        // Must stop the test, since back() on an empty view is undefined.
        ASSERT_FALSE(word.empty());
        EXPECT_EQ(word.back(), '\r') << n;
        EXPECT_FALSE(without_cr(word).empty()) << n;
        // Rows 0 to 12 are the avatars with offsets of their own. Later rows are there for their
        // banned word, so their first two columns keep the fixed values 1 and 0.
        if (n >= 13) {
            EXPECT_TRUE(faces[n].i(0) == 1 && faces[n].i(1) == 0) << n;
        }
    }
}

TEST(DataGlossary, EnglishRowsComeFirstAndExplanationsFitTheirReaders) {
    const Table& rows = shipped().yougosyu_data;  // already sorted by reading
    ASSERT_GE(rows.size(), 38u);
    // True until the first Japanese row and never set back, so an English row that comes after it
    // fails.
    bool in_english = true;
    size_t english = 0;
    for (const Row& r : rows) {
        // A row is English when its first column begins with "e"; an empty first column makes it
        // Japanese.
        bool is_english = !r.s(0).empty() && r.s(0)[0] == 'e';
        if (is_english) {
            EXPECT_TRUE(in_english) << "English row " << r.s(0) << " after a Japanese one";
            ++english;
            std::string_view x = without_cr(r.s(2));
            EXPECT_LE(std::count(x.begin(), x.end(), '@'), 1) << "only the first @ becomes a comma";
            EXPECT_LE(std::count(x.begin(), x.end(), '_'), 1) << "only the first _ becomes a break";
        } else {
            in_english = false;
            std::string_view x = without_cr(r.s(2));
            EXPECT_EQ(x.find_first_of("@_"), std::string_view::npos) << "Japanese text is shown unchanged";
        }
        EXPECT_FALSE(r.s(1).empty());
    }
    EXPECT_GE(english, 16u);
    // At least one Japanese row must remain, or the rule for unchanged text would be tested on
    // nothing.
    EXPECT_LT(english, rows.size());
}

}  // namespace
}  // namespace data_test
