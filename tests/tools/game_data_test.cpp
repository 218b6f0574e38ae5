/*
 * Checks how the game's CSV tables become GameData, and what is then derived from it. The first
 * two tests load a folder of tables, one filled with the fixture rows and one that does not exist,
 * and look at the fields and defaults that result. The others build GameData by hand, without
 * files, to test the wording of a card's effect text and the choice of atlas for each caption. The
 * tests share no state, so each can run alone.
 */
#include "tools/assetgen/game_data.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/tools/fixture_tables.hpp"
#include "tests/tools/temp_folder.hpp"
#include "tools/assetgen/card_art.hpp"
#include "tools/assetgen/key_lists.hpp"

namespace assetgen {
namespace {

bool has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

TEST(GameData, ReadsTheTablesByTheirOwnRules) {
    const assetgen_test::TempFolder folder("game_data");
    assetgen_test::write_fixture_tables(folder.path());
    const GameData data = load_game_data(folder.path());
    EXPECT_TRUE(data.missing_tables.empty());
    ASSERT_EQ(data.cards.size(), 3U);  // head lines passed over, the id column dropped
    EXPECT_EQ(data.cards[0].name_ja, "見習い剣士");
    EXPECT_EQ(data.cards[0].name_en, "Sword Novice");
    // The skills cell holds ids separated by dots: "1.2" becomes skills 1 and 2.
    EXPECT_EQ(data.cards[0].skills, (std::vector<int>{1, 2}));
    EXPECT_TRUE(data.cards[0].monster);
    EXPECT_FALSE(data.cards[1].monster);
    // The art number has its own column and need not equal the card's id: this spell is card 1
    // with art 7.
    EXPECT_EQ(data.cards[1].art, 7);
    EXPECT_TRUE(data.cards[2].doll);
    EXPECT_TRUE(data.cards[2].skills.empty()) << "skill 0 is the empty skill";
    EXPECT_EQ(data.cards[2].art_x, 6);
    EXPECT_EQ(data.cards[2].art_y, 4);
    ASSERT_EQ(data.skills.size(), 4U);
    // Skill 1 is the fixture row with 1 in its text_class column; the sentences have 0 there.
    EXPECT_TRUE(data.skills[1].keyword);
    // Last fields lose the line's CR; a row with an empty first field is no row.
    EXPECT_EQ(data.captions.at("w_close").english, "Close");
    EXPECT_EQ(data.captions.at("w_close").groups, "2");
    EXPECT_EQ(data.captions.count("w_dropped"), 0U);
    EXPECT_EQ(data.messages.at("32").english, "reconnecting");
    // One word picture per opponent, as the start-up adds them.
    EXPECT_EQ(data.captions.at("w_cpu_name_1").japanese, "ミナ");
    EXPECT_EQ(data.captions.at("w_cpu_name_1").english, "Mina");
    EXPECT_EQ(data.gem_keys, default_gem_keys());
    EXPECT_GE(data.character_count(), 13);
}

// A folder that is not there is no error: the tables are listed as missing, the cards stay empty
// and the gem keys fall back to the built-in ones.
TEST(GameData, MissingTablesAreNamedAndLeaveDefaults) {
    const GameData data = load_game_data("/nonexistent/tables");
    EXPECT_TRUE(has(data.missing_tables, "C_card_data.csv"));
    EXPECT_TRUE(has(data.missing_tables, "C_word_data.csv"));
    EXPECT_TRUE(data.cards.empty());
    EXPECT_EQ(data.gem_keys, default_gem_keys());
}

// Skills are found by index, so the list has 30 slots to reach id 20, and the slots not filled
// here stay blank. Skill 6 has "w" as its English text, which counts as having none.
GameData skill_fixture() {
    GameData data;
    data.skills.resize(30);
    data.skills[1] = {"速攻", "Haste", true};
    data.skills[2] = {"挑発", "Taunt", true};
    data.skills[3] = {"貫通", "Pierce", true};
    data.skills[4] = {"飛行", "Flying", true};
    data.skills[20] = {"病", "Sick", true};
    data.skills[5] = {"１ダメージ_２枚引く", "Deal 1@ then draw 2", false};
    data.skills[6] = {"何もしない", "w", false};
    return data;
}

TEST(CardText, KeywordsLeadAndSentencesFollow) {
    const GameData data = skill_fixture();
    struct Case {
        const char* what;
        std::vector<int> skills;
        Language language;
        std::string want;
    };
    // In these texts an underscore marks a line break: with four keywords the break follows the
    // third one's comma. The case {5, 1} shows that keywords lead even when the card lists the
    // sentence first. In the last case, 0 is a blank slot and 99 lies beyond the 30 slots.
    const std::vector<Case> cases{
        {"a repeated keyword is listed once", {1, 1, 2}, Language::english, "Haste, Taunt"},
        {"but 20 as often as it occurs", {20, 20}, Language::english, "Sick, Sick"},
        {"three English keywords to a line", {1, 2, 3, 4}, Language::english, "Haste, Taunt, Pierce,_Flying"},
        {"Japanese keywords joined", {1, 2}, Language::japanese, "速攻、挑発"},
        {"sentences after the keywords", {5, 1}, Language::english, "Haste_Deal 1@ then draw 2"},
        {"no English text is no text", {6}, Language::english, ""},
        {"unknown skills are skipped", {0, 99}, Language::japanese, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CardInfo card;
        card.skills = c.skills;
        EXPECT_EQ(card_effect_text(data, card, c.language), c.want);
    }
}

TEST(CaptionPlacement, GroupsSendKeysToTheirScreens) {
    GameData data;
    const auto add = [&](const std::string& key, const std::string& groups) {
        // The map and the order list are filled together, so every key in the order has a caption
        // to look up.
        data.captions[key] = {"字", "word", groups};
        data.caption_order.push_back(key);
    };
    add("w_title_only", "1");
    add("t_title_text", "1");
    add("w_everywhere", "2");
    add("w_in_battle", "3");
    add("t_menu_text", "5");
    add("w_two_groups", "3.4");
    data.messages["7"] = {"移動", "Move", ""};
    data.message_order.push_back("7");
    const CaptionPlacement placed = place_captions(data);
    // Both captions are in group 1; the w_ or t_ prefix decides between the word atlas and the
    // text atlas.
    EXPECT_TRUE(has(placed.word_3, "w_title_only"));
    EXPECT_TRUE(has(placed.text_3, "t_title_text"));
    EXPECT_FALSE(has(placed.tex_1, "w_title_only"));
    for (const auto* atlas : {&placed.word_3, &placed.tex_1, &placed.tex_2}) {
        EXPECT_TRUE(has(*atlas, "w_everywhere"));
    }
    EXPECT_TRUE(has(placed.tex_2, "w_in_battle"));
    EXPECT_FALSE(has(placed.tex_1, "w_in_battle"));
    EXPECT_TRUE(has(placed.tex_1, "t_menu_text"));
    // Groups are separated by dots like skill ids, so "3.4" counts as group 3 as well and reaches
    // the battle atlas.
    EXPECT_TRUE(has(placed.tex_2, "w_two_groups"));
    EXPECT_TRUE(has(placed.tex_2, "message_7"));
    EXPECT_TRUE(has(placed.tex_2, "message_46")) << "the battle's own messages are there without a table";
    // Keys the screens draw are placed even when no table has them yet.
    EXPECT_TRUE(has(placed.word_3, "w_tap_start"));
    EXPECT_TRUE(has(placed.tex_1, "w_money_4"));
    EXPECT_TRUE(has(placed.tex_2, "w_byo"));
}

}  // namespace
}  // namespace assetgen
