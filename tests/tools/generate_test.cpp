/*
 * Runs the asset generator on real folders and inspects what it writes: fonts, descriptions,
 * sounds, atlas pages with their XML, and the listing. The Generated tests share one full English
 * run made from the fixture tables, and each first asserts that this run succeeded. They treat its
 * folder as read-only; the test that needs further runs writes them to a folder of its own. The
 * two Generate tests at the end cover absent tables and an absent font, and need no shared run.
 */
#include "tools/assetgen/generate.hpp"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <fstream>
#include <iterator>
#include <set>

#include "tests/tools/fixture_tables.hpp"
#include "tests/tools/temp_folder.hpp"
#include "tools/assetgen/png.hpp"

namespace assetgen {
namespace {

namespace fs = std::filesystem;

// Binary mode and the stream-buffer iterators keep each byte as it is, with no skipping of white
// space. A file that cannot be opened reads as an empty string.
std::string bytes_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Paths are relative to the root, so the listings of two output folders can be compared directly.
// Directories are left out.
std::set<std::string> files_under(const fs::path& root) {
    std::set<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            out.insert(fs::relative(entry.path(), root).string());
        }
    }
    return out;
}

// A file that fails to load is a non-fatal failure and gives an empty set. Being a set, the result
// also hides a name that occurs twice.
std::set<std::string> atlas_keys(const fs::path& xml) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(xml.c_str())) << xml;
    std::set<std::string> keys;
    for (const pugi::xml_node sub : doc.child("TextureAtlas").children("SubTexture")) {
        keys.insert(sub.attribute("name").value());
    }
    return keys;
}

// One full generation from the fixture tables is shared by the tests below.
class Generated : public ::testing::Test {
protected:
    // googletest calls this once before the first test of the suite, since a full generation is
    // too much to repeat for each test. The tables must be written before they are loaded, and the
    // manifest is made from the loaded data.
    static void SetUpTestSuite() {
        folder_ = new assetgen_test::TempFolder("generated");
        assetgen_test::write_fixture_tables(folder_->path() / "data");
        data_ = new GameData(load_game_data(folder_->path() / "data"));
        GenerateOptions english;
        english.out = folder_->path() / "asset";
        summary_ = new GenerateSummary;
        // The only option is left unset, so every part is generated. The outcome is kept rather
        // than asserted here, and each test checks it before reading files.
        first_ = new Outcome(generate(make_manifest(*data_, Language::english), *data_, english, summary_));
    }
    static void TearDownTestSuite() {
        delete first_;
        delete summary_;
        delete data_;
        delete folder_;
    }
    static fs::path root() { return folder_->path() / "asset"; }

    static assetgen_test::TempFolder* folder_;
    static GameData* data_;
    static GenerateSummary* summary_;
    static Outcome* first_;
};

assetgen_test::TempFolder* Generated::folder_ = nullptr;
GameData* Generated::data_ = nullptr;
GenerateSummary* Generated::summary_ = nullptr;
Outcome* Generated::first_ = nullptr;

TEST_F(Generated, WritesTheFilesTheLoaderExpects) {
    ASSERT_TRUE(first_->ok()) << first_->error;
    const std::set<std::string> files = files_under(root());
    for (const char* name :
         {"font/Yasashisa.ttc", "font/Logo.ttc", "font/Apple_font.ttf", "font/Font_number.ttf", "embed/I_renga.png",
          "embed/I_quorrin.png", "embed/I_test.png", "embed/P_hikari.json", "embed/P_kemuri.json", "embed/P_star.json",
          "manifest.txt", "sound/se/attack.wav", "sound/se/switch.wav", "sound/bgm/battle.wav"}) {
        EXPECT_EQ(files.count(name), 1U) << name;
    }
    for (const char* atlas : {"top", "word_3", "text_3", "effect", "tex_1", "tex_2"}) {
        EXPECT_EQ(files.count(std::string("image/") + atlas + ".png"), 1U) << atlas;
        EXPECT_EQ(files.count(std::string("image/") + atlas + ".xml"), 1U) << atlas;
    }
    // The logo font is a byte-for-byte copy of the system's Noto Sans CJK Bold, so that font must
    // be installed at this path for the test to pass.
    EXPECT_EQ(bytes_of(root() / "font/Logo.ttc"), bytes_of("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"));
}

TEST_F(Generated, EveryManifestKeyIsInItsAtlasWithinPageLimits) {
    ASSERT_TRUE(first_->ok()) << first_->error;
    for (const AtlasEntry& atlas : make_manifest(*data_, Language::english).atlases) {
        SCOPED_TRACE(atlas.name);
        std::set<std::string> want;
        for (const PictureEntry& picture : atlas.pictures) {
            want.insert(picture.key);
        }
        // The set merges equal keys, so a smaller size than the list's means a key was listed
        // twice.
        EXPECT_EQ(want.size(), atlas.pictures.size()) << "a key is listed twice";
        // Comparing whole sets fails both for a key without a picture and for a picture that no
        // manifest entry asked for.
        EXPECT_EQ(atlas_keys(root() / "image" / (atlas.name + ".xml")), want);
        const Canvas page = read_png(root() / "image" / (atlas.name + ".png"));
        EXPECT_GT(page.width(), 0);
        EXPECT_LE(page.width(), 4096);
        EXPECT_LE(page.height(), 4096);
    }
}

TEST_F(Generated, CardPicturesFollowTheCardTable) {
    ASSERT_TRUE(first_->ok()) << first_->error;
    const std::set<std::string> keys = atlas_keys(root() / "image/tex_2.xml");
    // Card names and texts are keyed by the card's id, art by the art number: card 1 gives
    // card_name_1 and spell_7. Card 2 has only the empty skill 0, hence no card_effect_2.
    for (const char* key : {"card_name_0", "card_name_1", "card_name_2", "card_effect_0", "card_effect_1", "monster_0",
                            "monster_2", "spell_7", "voice_ジ", "mozi_*", "mozi_black_A", "number_big_green_7",
                            "number_white_minus", "message_1", "message_32", "w_nokori", "w_close"}) {
        EXPECT_EQ(keys.count(key), 1U) << key;
    }
    EXPECT_EQ(keys.count("card_effect_2"), 0U) << "a card without text has no text picture";
    EXPECT_EQ(keys.count("monster_7"), 0U) << "spell art is not monster art";

    // Monster art is stored uncut, and large enough for the 80 by 74 window its card asks for.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((root() / "image/tex_2.xml").c_str()));
    const pugi::xml_node art = doc.child("TextureAtlas").find_child_by_attribute("SubTexture", "name", "monster_2");
    EXPECT_FALSE(art.attribute("frameWidth"));
    // The window starts at the card's art_x and art_y, 6 and 4 for the wooden doll, so the picture
    // must be at least 86 wide and 78 high.
    EXPECT_GE(art.attribute("width").as_int(), 6 + 80);
    EXPECT_GE(art.attribute("height").as_int(), 4 + 74);
}

TEST_F(Generated, CaptionsGoWhereTheirScreensDrawThem) {
    ASSERT_TRUE(first_->ok()) << first_->error;
    const std::set<std::string> title = atlas_keys(root() / "image/word_3.xml");
    const std::set<std::string> menu = atlas_keys(root() / "image/tex_1.xml");
    const std::set<std::string> battle = atlas_keys(root() / "image/tex_2.xml");
    EXPECT_EQ(title.count("w_tap_start"), 1U);
    EXPECT_EQ(menu.count("w_shop"), 1U);
    EXPECT_EQ(battle.count("w_nokori"), 1U);
    // The fixture puts w_close in group 2, the one that goes to the title, menu and battle atlases
    // alike.
    for (const auto* atlas : {&title, &menu, &battle}) {
        EXPECT_EQ(atlas->count("w_close"), 1U) << "the common buttons are everywhere";
    }
    EXPECT_EQ(menu.count("w_dropped"), 0U) << "a caption row without Japanese text is not a row";
    EXPECT_EQ(atlas_keys(root() / "image/text_3.xml").count("t_t1"), 1U);
    // Keys the screens draw that the fixture tables lack still get a picture, and are counted.
    EXPECT_EQ(menu.count("w_kettei"), 1U);
    // Only captions without a table row are counted as missing: w_kettei has none, while w_close
    // comes from the fixture's word table.
    EXPECT_EQ(summary_->missing_captions.count("w_kettei"), 1U);
    EXPECT_EQ(summary_->missing_captions.count("w_close"), 0U);
}

TEST_F(Generated, ListingNamesEveryPictureAndSound) {
    ASSERT_TRUE(first_->ok()) << first_->error;
    const std::string listing = bytes_of(root() / "manifest.txt");
    // The line end is part of the search, so the name must match to its last letter: card_name_10
    // would not pass for card_name_1.
    EXPECT_NE(listing.find("picture tex_2 card_name_1\n"), std::string::npos);
    EXPECT_NE(listing.find("picture effect attack_00\n"), std::string::npos);
    EXPECT_NE(listing.find("sound bgm title\n"), std::string::npos);
    EXPECT_NE(listing.find("sound se card_sureru_dai\n"), std::string::npos);
    EXPECT_NE(listing.find("description embed P_star\n"), std::string::npos);
}

TEST_F(Generated, JapanesePartsAreTheirOwnAndRunsRepeatExactly) {
    ASSERT_TRUE(first_->ok()) << first_->error;
    const assetgen_test::TempFolder again("generated_again");
    const Manifest english = make_manifest(*data_, Language::english);
    // Three separate runs, one part each, go into the same folder. Their files must equal those of
    // the full run, so a part may not depend on which other parts are made with it.
    for (const char* part : {"top", "word_3", "base"}) {
        GenerateOptions options;
        options.out = again.path() / "en";
        options.only = part;
        ASSERT_TRUE(generate(english, *data_, options).ok()) << part;
    }
    for (const char* file : {"image/top.png", "image/top.xml", "image/word_3.png", "image/word_3.xml", "manifest.txt",
                             "embed/I_renga.png"}) {
        // Comparing inside EXPECT_TRUE makes a failure name the file instead of printing the raw
        // bytes of a picture.
        EXPECT_TRUE(bytes_of(root() / file) == bytes_of(again.path() / "en" / file)) << file;
    }

    GenerateOptions japanese;
    japanese.out = again.path() / "ja";
    japanese.language = Language::japanese;
    japanese.localized_only = true;
    japanese.only = "word_3";
    ASSERT_TRUE(generate(make_manifest(*data_, Language::japanese), *data_, japanese).ok());
    // With localized_only and one atlas chosen, the output is exactly that atlas's two files: no
    // fonts, no sounds and no listing.
    EXPECT_EQ(files_under(again.path() / "ja"), (std::set<std::string>{"image/word_3.png", "image/word_3.xml"}));
    // The keys must be the same in both languages, so one key finds its picture in either; only
    // the painted words may differ.
    EXPECT_EQ(atlas_keys(again.path() / "ja/image/word_3.xml"), atlas_keys(root() / "image/word_3.xml"));
    EXPECT_NE(bytes_of(again.path() / "ja/image/word_3.png"), bytes_of(root() / "image/word_3.png"));
}

TEST(Generate, MissingTablesStillGiveEveryPicture) {
    const assetgen_test::TempFolder folder("no_tables");
    const GameData data = load_game_data(folder.path() / "absent");
    // The folder was never created, so each table the loader looks for is reported missing.
    // Generation must still succeed and paint the keys that the screens draw.
    EXPECT_EQ(data.missing_tables.size(), 7U);
    GenerateOptions options;
    options.out = folder.path() / "asset";
    options.only = "word_3";
    GenerateSummary summary;
    ASSERT_TRUE(generate(make_manifest(data, Language::english), data, options, &summary).ok());
    EXPECT_EQ(atlas_keys(options.out / "image/word_3.xml").count("w_kettei"), 1U);
    EXPECT_GT(summary.missing_captions.size(), 5U);
    EXPECT_EQ(summary.missing_captions.count("w_tap_start"), 0U) << "the title's first words are built in";
}

// Only one font path is spoiled, in a manifest that is otherwise complete. The failure must come
// back in the Outcome, with the path in its text, and not as an exception.
TEST(Generate, MissingFontIsReportedNotThrown) {
    const GameData data;
    Manifest manifest = make_manifest(data, Language::english);
    manifest.fonts[1].source_path = "/nonexistent/font.ttc";
    const assetgen_test::TempFolder folder("missing_font");
    GenerateOptions options;
    options.out = folder.path();
    options.only = "base";
    const Outcome outcome = generate(manifest, data, options);
    EXPECT_FALSE(outcome.ok());
    EXPECT_NE(outcome.error.find("/nonexistent/font.ttc"), std::string::npos) << outcome.error;
}

}  // namespace
}  // namespace assetgen
