#include "tools/assetgen/generate.hpp"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <fstream>
#include <iterator>
#include <set>

#include "tests/tools/temp_folder.hpp"
#include "tools/assetgen/png.hpp"

namespace assetgen {
namespace {

namespace fs = std::filesystem;

std::string bytes_of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> files_under(const fs::path& root) {
  std::set<std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) {
      out.insert(fs::relative(entry.path(), root).string());
    }
  }
  return out;
}

std::set<std::string> atlas_keys(const fs::path& xml) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(xml.c_str())) << xml;
  std::set<std::string> keys;
  for (const pugi::xml_node sub : doc.child("TextureAtlas").children("SubTexture")) {
    keys.insert(sub.attribute("name").value());
  }
  return keys;
}

// One full generation is shared by the tests below; it paints everything once.
class Generated : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    folder_ = new assetgen_test::TempFolder("generated");
    GenerateOptions english;
    english.out = folder_->path() / "asset";
    first_ = new Outcome(generate(make_manifest(), english));
    GenerateOptions japanese;
    japanese.out = folder_->path() / "asset_ja";
    japanese.language = Language::japanese;
    japanese.localized_only = true;
    japanese_ = new Outcome(generate(make_manifest(), japanese));
  }
  static void TearDownTestSuite() {
    delete first_;
    delete japanese_;
    delete folder_;
  }
  static fs::path root() { return folder_->path() / "asset"; }
  static fs::path root_ja() { return folder_->path() / "asset_ja"; }

  static assetgen_test::TempFolder* folder_;
  static Outcome* first_;
  static Outcome* japanese_;
};

assetgen_test::TempFolder* Generated::folder_ = nullptr;
Outcome* Generated::first_ = nullptr;
Outcome* Generated::japanese_ = nullptr;

TEST_F(Generated, WritesTheFilesTheLoaderExpects) {
  ASSERT_TRUE(first_->ok()) << first_->error;
  const std::set<std::string> files = files_under(root());
  for (const char* name : {"font/Yasashisa.ttc", "font/Logo.ttc", "font/Apple_font.ttf", "font/Font_number.ttf",
                           "embed/I_renga.png", "embed/I_quorrin.png", "embed/I_test.png", "image/top.png",
                           "image/top.xml", "image/word_3.png", "image/word_3.xml", "image/text_3.png",
                           "image/text_3.xml"}) {
    EXPECT_EQ(files.count(name), 1U) << name;
  }
  EXPECT_EQ(bytes_of(root() / "font/Logo.ttc"), bytes_of("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"));
}

TEST_F(Generated, EveryManifestKeyIsInItsAtlasWithinPageLimits) {
  ASSERT_TRUE(first_->ok()) << first_->error;
  for (const AtlasEntry& atlas : make_manifest().atlases) {
    SCOPED_TRACE(atlas.name);
    std::set<std::string> want;
    for (const PictureEntry& picture : atlas.pictures) {
      want.insert(picture.key);
    }
    EXPECT_EQ(want.size(), atlas.pictures.size()) << "a key is listed twice";
    EXPECT_EQ(atlas_keys(root() / "image" / (atlas.name + ".xml")), want);
    const Canvas page = read_png(root() / "image" / (atlas.name + ".png"));
    EXPECT_GT(page.width(), 0);
    EXPECT_LE(page.width(), 2048);
    EXPECT_LE(page.height(), 2048);
  }
}

TEST_F(Generated, EmbeddedPicturesHaveTheirShapes) {
  ASSERT_TRUE(first_->ok()) << first_->error;
  const Canvas bricks = read_png(root() / "embed/I_renga.png");
  const Canvas splash = read_png(root() / "embed/I_quorrin.png");
  const Canvas share = read_png(root() / "embed/I_test.png");
  EXPECT_EQ(share.width(), 240);
  EXPECT_EQ(share.height(), 240);
  EXPECT_EQ(splash.width(), 400);
  EXPECT_EQ(splash.height(), 120);
  ASSERT_FALSE(bricks.empty());
  for (const Canvas* opaque : {&bricks, &share}) {
    for (const Pixel& p : opaque->pixels()) {
      ASSERT_EQ(p.a, 255);
    }
  }
  EXPECT_EQ(splash.at(0, 0).a, 0); // drawn on clear ground, over whatever the screen shows
  EXPECT_EQ(splash.at(399, 119).a, 0);
}

TEST_F(Generated, JapaneseTreeHoldsOnlyTheTextAtlasesInItsOwnWords) {
  ASSERT_TRUE(japanese_->ok()) << japanese_->error;
  EXPECT_EQ(files_under(root_ja()),
            (std::set<std::string>{"image/text_3.png", "image/text_3.xml", "image/word_3.png", "image/word_3.xml"}));
  EXPECT_EQ(atlas_keys(root_ja() / "image/word_3.xml"), atlas_keys(root() / "image/word_3.xml"));
  EXPECT_NE(bytes_of(root_ja() / "image/word_3.png"), bytes_of(root() / "image/word_3.png"));
}

TEST_F(Generated, SecondRunIsByteIdentical) {
  ASSERT_TRUE(first_->ok()) << first_->error;
  const assetgen_test::TempFolder again("generated_again");
  GenerateOptions options;
  options.out = again.path();
  ASSERT_TRUE(generate(make_manifest(), options).ok());
  const std::set<std::string> files = files_under(root());
  ASSERT_EQ(files_under(again.path()), files);
  for (const std::string& file : files) {
    EXPECT_TRUE(bytes_of(root() / file) == bytes_of(again.path() / file)) << file;
  }
}

TEST(Generate, MissingFontIsReportedNotThrown) {
  Manifest manifest = make_manifest();
  manifest.fonts[1].source_path = "/nonexistent/font.ttc";
  const assetgen_test::TempFolder folder("missing_font");
  GenerateOptions options;
  options.out = folder.path();
  const Outcome outcome = generate(manifest, options);
  EXPECT_FALSE(outcome.ok());
  EXPECT_NE(outcome.error.find("/nonexistent/font.ttc"), std::string::npos) << outcome.error;
}

} // namespace
} // namespace assetgen
