// The label of the title screen and the menus' text helpers, in the embedded fonts.
#include "kit/New_label.hpp"
#include "kit/particle_descriptions.hpp"
#include "kit/text_helpers.hpp"

#include "kit_fixture.hpp"

#include "platform/particles.hpp"

#include <cstdlib>

namespace {

// The font registry is shared through G_d, so each test swaps in its own and hands the earlier one
// back afterwards.
class TextTest : public kit_test::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // Saved before set_fonts replaces it, or TearDown would have nothing to restore.
        saved_fonts_ = app::G_d::fonts();
        const char* dir = std::getenv("VEXMOOR_ASSET_DIR");
        auto fonts = std::make_shared<platform::FontRegistry>();
        // An unset variable ends the test here, before a null path can reach the registry. The
        // registry is installed even when it stays empty, and has_fonts_ tells the tests which
        // case they are in.
        has_fonts_ = dir && fonts->register_default_fonts(dir) > 0;
        app::G_d::set_fonts(fonts);
    }
    void TearDown() override {
        app::G_d::set_fonts(saved_fonts_);
        KitTest::TearDown();
    }
    std::shared_ptr<platform::FontRegistry> saved_fonts_;
    bool has_fonts_ = false;
};

TEST_F(TextTest, LabelIsWhiteWithABlackOutline) {
    auto f = kit::label_format("apple_font", 20);
    EXPECT_EQ(f.font, "apple_font");
    EXPECT_EQ(f.size, 20);
    EXPECT_EQ(f.color, platform::Color::rgb(0xFFFFFF));
    EXPECT_GT(f.outline, 0);
    EXPECT_EQ(f.outline_color, platform::Color::rgb(0x000000));
    // The format checks above need no glyphs and run everywhere; measuring and drawing the label
    // does, so only that part is skipped.
    if (!has_fonts_) GTEST_SKIP() << "no generated fonts";
    auto id = std::make_shared<kit::New_label>("ID:AB12CD", "apple_font", 20);
    EXPECT_EQ(id->font_status(), platform::FontStatus::ok);
    EXPECT_EQ(id->num_lines(), 1);
    EXPECT_GT(id->width(), 40);
    EXPECT_FALSE(drawn(*id).empty());
}

TEST_F(TextTest, HelpersCarryTheirFormat) {
    kit::New_textformat f("yasashisa", 18, 4, platform::HAlign::center);
    EXPECT_EQ(f.font, "yasashisa");
    EXPECT_EQ(f.leading, 4);
    EXPECT_EQ(f.align, platform::HAlign::center);
    kit::Custom_text_format g("logo", 22, -2);
    EXPECT_EQ(g.size, 22);
    EXPECT_EQ(g.leading, -2);
    auto field = std::make_shared<kit::New_textfield>(f, "1. A\n2. B", true, 200, 300);
    EXPECT_DOUBLE_EQ(field->box_width(), 200);
    EXPECT_EQ(field->format(), f);
    // The two lines come from the newline in the text, as both items are far too short to wrap in
    // a 200 px box.
    EXPECT_EQ(field->num_lines(), 2);
}

TEST(ParticleDescriptions, TheSparkleAlwaysHasADescription) {
    // Looked up before any directory is loaded, so this is the description that needs no generated
    // files. Loading has to stay last in the test, because the same name then answers with the
    // generated one.
    auto own = kit::particle_description("P_hikari");
    ASSERT_TRUE(own.has_value());
    auto config = platform::parse_particle_config(*own);
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->texture, "hikari");
    // An unknown name gives an empty optional and not some default effect.
    EXPECT_FALSE(kit::particle_description("P_none").has_value());
    // The generated descriptions, when the build has them, take its place.
    const char* dir = std::getenv("VEXMOOR_ASSET_DIR");
    if (dir && kit::load_particle_descriptions(dir) > 0) {
        auto generated = kit::particle_description("P_hikari");
        ASSERT_TRUE(generated.has_value());
        EXPECT_TRUE(platform::parse_particle_config(*generated).has_value());
    }
}

}  // namespace
