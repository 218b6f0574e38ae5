// prepare: a fresh generator, the three zoom text fields, and the card atlas's derived regions.
#include "app/G_d.hpp"
#include "app/S_d.hpp"
#include "app/sfmt.hpp"
#include "app/tables.hpp"
#include "platform/asset_manager.hpp"
#include "platform/font.hpp"
#include "platform/text_field.hpp"

#include <gtest/gtest.h>

namespace {

// Three head lines, then id, name, colour, type, cost, en name, soul, skills, atk, hp, doll, art, ox, oy.
const char* k_cards =
    "h\r\nh\r\nh\r\n"
    "0,Alpha,red,monster,1,Alpha,0,0,1,1,0,7,3,4\r\n"
    "1,Beta,red,monster,2,Beta,0,0,2,2,0,99,0,0\r\n"
    "2,Gamma,red,spell,1,Gamma,0,0,0,0,0,5,0,0\r\n";

// Runs prepare on a made-up atlas and card table, then checks the generator, text fields and
// textures it leaves in the static G_d, S_d and asset manager. SetUp cuts monster_7 and
// card_background out of one blank sheet and loads three cards: one with art in the atlas, one
// without, and a spell. Each test picks the language before calling prepare, because the fields'
// font and height depend on it, and TearDown clears the shared state for the next test.
class PrepareTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto am = std::make_shared<platform::AssetManager>("asset_manager_2");
        auto sheet = platform::Texture::from_source(platform::TextureSource::solid(512, 256, {}));
        am->add_texture("tex_2_atlas", sheet);
        am->add_texture("monster_7", platform::Texture::sub(sheet, {100, 0, 120, 100}));
        am->add_texture("card_background", platform::Texture::sub(sheet, {0, 120, 150, 60}));
        app::G_d::set_asset_manager_2(am);
        app::Tables t;
        t.card_data = app::parse_table(k_cards, app::table_format(app::TableId::card));
        app::S_d::set_tables(t);
        // Emptied so that a generator found afterwards can only come from prepare.
        app::S_d::set_random(nullptr);
    }
    void TearDown() override {
        app::G_d::set_asset_manager_2(nullptr);
        app::S_d::set_tables({});
        app::S_d::set_english(false);
    }
};

TEST_F(PrepareTest, MakesGeneratorZoomFieldsAndArtWindows) {
    app::S_d::set_english(true);
    app::S_d::prepare();
    EXPECT_TRUE(app::S_d::random());

    // The three fields share one layout; in English they sit at y 16, in Japanese at 18.
    for (const auto& tf : {app::G_d::text_effect(), app::G_d::text_effect_2(), app::G_d::text2_effect()}) {
        ASSERT_TRUE(tf);
        EXPECT_DOUBLE_EQ(tf->box_width(), 305);
        EXPECT_DOUBLE_EQ(tf->box_height(), 205);
        EXPECT_DOUBLE_EQ(tf->scale_x(), 0.5);
        EXPECT_DOUBLE_EQ(tf->x(), -76);
        EXPECT_DOUBLE_EQ(tf->y(), 16);
        EXPECT_EQ(tf->format().font, "apple_font");
    }

    auto am = app::G_d::asset_manager_2();
    auto framed = am->get_texture("monster_card_7");
    ASSERT_TRUE(framed);
    // The art of card 0 starts at (100, 0) on the sheet and the card's own offsets are 3 and 4, so
    // the window starts at (103, 4). Its region counts from the sheet, not from monster_7.
    EXPECT_DOUBLE_EQ(framed->region().x, 103);
    EXPECT_DOUBLE_EQ(framed->region().y, 4);
    EXPECT_DOUBLE_EQ(framed->width(), 80);
    EXPECT_DOUBLE_EQ(framed->height(), 74);
    // No art in the atlas: the window still exists, at (1, 1) of the sheet.
    auto missing = am->get_texture("monster_card_99");
    ASSERT_TRUE(missing);
    EXPECT_DOUBLE_EQ(missing->region().x, 1);
    EXPECT_DOUBLE_EQ(missing->region().y, 1);
    // Spells get no art window.
    EXPECT_FALSE(am->has_texture("monster_card_5"));
    // A 100 by 28 piece derived from the 150 by 60 card_background. The fixture has no
    // deck_background, so no second texture may appear for it.
    auto strip = am->get_texture("card_background_2");
    ASSERT_TRUE(strip);
    EXPECT_DOUBLE_EQ(strip->width(), 100);
    EXPECT_DOUBLE_EQ(strip->height(), 28);
    EXPECT_FALSE(am->has_texture("deck_background_2"));
}

TEST_F(PrepareTest, JapaneseZoomFieldsUseTheLogoFont) {
    app::S_d::set_english(false);
    app::S_d::prepare();
    EXPECT_EQ(app::G_d::text_effect()->format().font, "logo");
    EXPECT_DOUBLE_EQ(app::G_d::text_effect()->format().size, 24);
    EXPECT_DOUBLE_EQ(app::G_d::text_effect()->y(), 18);
}

}  // namespace
