// Swapping a picture by name keeps the image's anchoring and, unless told otherwise, its scale.
#include "app/G_d.hpp"
#include "app/S_d.hpp"
#include "platform/asset_manager.hpp"
#include "platform/image.hpp"

#include <gtest/gtest.h>

namespace {

// Replaces a 20 by 10 picture with a 60 by 40 one through image_change and checks pivot, scale and
// bounds afterwards. The fixture puts both textures in a manager held by the static G_d, so the
// tests can name manager and picture by string, and TearDown has to empty that slot again.
class ImageChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto am = std::make_shared<platform::AssetManager>("asset_manager_1");
        am->add_texture("small", platform::Texture::from_source(platform::TextureSource::solid(20, 10, {})));
        am->add_texture("big", platform::Texture::from_source(platform::TextureSource::solid(60, 40, {})));
        app::G_d::set_asset_manager_1(am);
    }
    void TearDown() override { app::G_d::set_asset_manager_1(nullptr); }
};

TEST_F(ImageChangeTest, CentredImageStaysCentredAtTheNewSize) {
    auto img = platform::Image::make(app::G_d::asset_manager_1()->get_texture("small"));
    img->set_pivot(10, 5);
    img->set_position(100, 100);
    img->set_scale(0.5);
    // The pivot sat in the middle of the old picture, 10 of 20 by 5 of 10, so it must move to 30
    // of 60 by 20 of 40.
    app::S_d::image_change(img, "asset_manager_1", "big");
    EXPECT_DOUBLE_EQ(img->pivot_x(), 30);
    EXPECT_DOUBLE_EQ(img->pivot_y(), 20);
    EXPECT_DOUBLE_EQ(img->scale_x(), 0.5);
    auto b = img->bounds();
    EXPECT_DOUBLE_EQ(b.x + b.width / 2, 100);
    EXPECT_DOUBLE_EQ(b.y + b.height / 2, 100);
    EXPECT_DOUBLE_EQ(b.width, 30);
}

TEST_F(ImageChangeTest, TopLeftAnchoredImageKeepsItsCornerAndTakesGivenScale) {
    auto img = platform::Image::make(app::G_d::asset_manager_1()->get_texture("small"));
    img->set_pivot(0, 5);
    img->set_position(7, 9);
    // Each axis is anchored by itself: x sits on the edge and stays 0, y sits in the middle and
    // goes from 5 to 20. The given scales make the size 60 * 2 by 40 * 3.
    app::S_d::image_change(img, "asset_manager_1", "big", 2, 3);
    EXPECT_DOUBLE_EQ(img->pivot_x(), 0);
    EXPECT_DOUBLE_EQ(img->pivot_y(), 20);
    EXPECT_DOUBLE_EQ(img->bounds().x, 7);
    EXPECT_DOUBLE_EQ(img->width(), 120);
    EXPECT_DOUBLE_EQ(img->height(), 120);
}

TEST_F(ImageChangeTest, UnknownPictureOrManagerLeavesTheImageAsItWas) {
    auto tex = app::G_d::asset_manager_1()->get_texture("small");
    auto img = platform::Image::make(tex);
    app::S_d::image_change(img, "asset_manager_1", "nothing");
    app::S_d::image_change(img, "asset_manager_9", "big");
    EXPECT_EQ(img->texture(), tex);
    EXPECT_DOUBLE_EQ(img->width(), 20);
}

}  // namespace
