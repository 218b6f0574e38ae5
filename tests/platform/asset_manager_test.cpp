// Atlases: regions and trimmed frames, prefix listing in name order, runtime sub-regions.
#include "platform/asset_manager.hpp"
#include "platform/clock.hpp"
#include "platform/image.hpp"

#include <gtest/gtest.h>

namespace {

using namespace platform;

const char* k_atlas = R"(<TextureAtlas imagePath="sheet.png">
  <SubTexture name="b_2" x="10" y="0" width="10" height="10"/>
  <SubTexture name="b_1" x="0" y="0" width="10" height="10"/>
  <SubTexture name="a" x="20" y="0" width="6" height="4" frameX="-2" frameY="-3" frameWidth="10" frameHeight="10"/>
  <SubTexture name="wide" x="60" y="0" width="100" height="10"/>
</TextureAtlas>)";

TEST(Atlas, RegionsFramesAndOverflowingRegionsAreCut) {
    auto src = TextureSource::solid(64, 16, {});
    std::map<std::string, TexturePtr> out;
    ASSERT_TRUE(parse_atlas(k_atlas, src, out));
    ASSERT_EQ(out.size(), 4u);
    EXPECT_DOUBLE_EQ(out["a"]->width(), 10);  // the untrimmed frame
    EXPECT_DOUBLE_EQ(out["a"]->region().width, 6);
    EXPECT_DOUBLE_EQ(out["wide"]->region().width, 4);  // cut to the picture
    std::string err;
    EXPECT_FALSE(parse_atlas("<nonsense", src, out, &err));
    EXPECT_FALSE(err.empty());
}

TEST(Atlas, TrimmedPictureDrawsInsideItsFrame) {
    auto src = TextureSource::solid(64, 16, {});
    std::map<std::string, TexturePtr> out;
    ASSERT_TRUE(parse_atlas(k_atlas, src, out));
    auto img = Image::make(out["a"]);
    EXPECT_DOUBLE_EQ(img->width(), 10);
    RenderSupport rs;
    img->render(rs, Matrix{}, 1);
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_FLOAT_EQ(rs.quads()[0].x[0], 2);
    EXPECT_FLOAT_EQ(rs.quads()[0].y[0], 3);
    EXPECT_FLOAT_EQ(rs.quads()[0].x[3], 8);
}

TEST(AssetManager, PrefixListingIsInNameOrderAndSubRegionsAreAdded) {
    AssetManager am("asset_manager_2");
    auto src = TextureSource::solid(64, 16, {});
    std::map<std::string, TexturePtr> out;
    ASSERT_TRUE(parse_atlas(k_atlas, src, out));
    for (auto& [k, v] : out) am.add_texture(k, v);
    auto names = am.get_texture_names("b_");
    EXPECT_EQ(names, (std::vector<std::string>{"b_1", "b_2"}));
    EXPECT_EQ(am.get_textures("b_").size(), 2u);
    EXPECT_TRUE(am.has_texture("a"));
    EXPECT_FALSE(am.has_texture("c"));
    EXPECT_EQ(am.get_texture("c"), nullptr);

    auto part = Texture::sub(am.get_texture("b_2"), {2, 2, 5, 5});
    am.add_texture("b_2_part", part);
    EXPECT_DOUBLE_EQ(am.get_texture("b_2_part")->region().x, 12);
    // A sub-region reaching outside its parent is cut and framed at the asked size.
    auto over = Texture::sub(am.get_texture("b_1"), {8, 8, 5, 5});
    EXPECT_DOUBLE_EQ(over->region().width, 2);
    EXPECT_DOUBLE_EQ(over->width(), 5);
}

TEST(AssetManager, MissingFilesAreErrorsNotCrashes) {
    AssetManager am;
    std::string err;
    EXPECT_FALSE(am.load_atlas("/nonexistent/x.xml", &err));
    EXPECT_FALSE(err.empty());
    am.enqueue("/nonexistent/y.xml");
    am.enqueue("/nonexistent/z.bin");
    while (am.load_next()) {
    }
    EXPECT_EQ(am.errors().size(), 2u);
}

// The shared managers belong to whoever holds them; a load still queued on the clock must not
// outlive the one it loads into.
TEST(AssetManager, QueuedLoadOfADroppedManagerStopsQuietly) {
    Clock clock;
    auto am = std::make_shared<AssetManager>();
    for (const char* p : {"/nonexistent/a.xml", "/nonexistent/b.xml", "/nonexistent/c.xml"}) am->enqueue(p);
    std::vector<double> ratios;
    am->load_queue(clock, [&](double r) { ratios.push_back(r); });
    clock.advance_frame();
    ASSERT_EQ(ratios.size(), 1u);
    am.reset();
    clock.advance_frame();
    clock.advance_frame();
    EXPECT_EQ(ratios.size(), 1u);
    EXPECT_EQ(clock.frame_handler_count(), 0u);
}

}  // namespace
