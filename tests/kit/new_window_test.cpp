// The tiled window frame: tile choice, overlap, the 0.8 scale and the centred pivot.
#include "kit/New_window.hpp"

#include "kit/pictures.hpp"
#include "kit_fixture.hpp"

namespace {

using kit::New_window;

// Tile pictures stand in under both prefixes, so that the windows have something to tile. The
// expected sizes below rest on these pictures being 50 px square and laid 49 px apart, each
// overlapping its neighbour by 1 px.
class NewWindowTest : public kit_test::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        for (const char* prefix : {"com_window_", "scroll_back_"})
            for (int c = 0; c < 3; ++c)
                for (int r = 0; r < 3; ++r)
                    add_picture("asset_manager_1", std::string(prefix) + char('0' + c) + "_" + char('0' + r), 50, 50);
    }
};

TEST_F(NewWindowTest, SizesOnTheDesignScreen) {
    struct Case {
        int w, h;
        int columns, rows;
        double width, height;
    };
    // A side holds as many whole 50 px tiles as fit, and n tiles span 49n + 1 px before scaling.
    // For 550 by 800 that is 11 and 16 tiles, 540 by 785 px, and 432 by 628 at 0.8. With no
    // columns the height is 0 too, although 6 rows are still counted.
    const Case cases[] = {
        {550, 800, 11, 16, 432, 628},  // the most common window
        {549, 100, 10, 2, 0.8 * 491, 0.8 * 99},
        {50, 50, 1, 1, 40, 40},
        {49, 300, 0, 6, 0, 0},  // no columns: no tiles at all
        {-100, 300, 0, 6, 0, 0},
    };
    for (const auto& c : cases) {
        auto w = std::make_shared<New_window>(c.w, c.h);
        EXPECT_EQ(w->columns(), c.columns) << c.w;
        EXPECT_EQ(w->rows(), c.rows) << c.h;
        EXPECT_NEAR(w->frame()->width(), c.width, 1e-9) << c.w << "x" << c.h;
        EXPECT_NEAR(w->frame()->height(), c.height, 1e-9) << c.w << "x" << c.h;
        // Centred on its position.
        EXPECT_NEAR(w->pivot_x(), c.width / 2, 1e-9);
        EXPECT_NEAR(w->pivot_y(), c.height / 2, 1e-9);
    }
    auto w = std::make_shared<New_window>(550, 800);
    w->set_position(240, 400);
    platform::Rect b = w->bounds();
    // The pivot is half of 432 by 628, so the top left corner lies 216 and 314 px before the
    // position, at (24, 86).
    EXPECT_NEAR(b.x, 240 - 216, 1e-9);
    EXPECT_NEAR(b.y, 400 - 314, 1e-9);
}

TEST_F(NewWindowTest, TileMarksAndPlaces) {
    // The arguments are column, column count, row and row count. The first index gives mark 0 even
    // when it is also the last, the last gives 2, and those between give 1.
    EXPECT_EQ(kit::window_tile_name("com_window_", 0, 1, 0, 1), "com_window_0_0");
    EXPECT_EQ(kit::window_tile_name("com_window_", 1, 2, 0, 3), "com_window_2_0");
    EXPECT_EQ(kit::window_tile_name("com_window_", 1, 3, 2, 3), "com_window_1_2");

    auto w = std::make_shared<New_window>(100, 150, "asset_manager_1", false, "scroll_back_");
    auto tiles = drawn(*w->frame());
    ASSERT_EQ(tiles.size(), 6u);
    std::vector<std::string> keys;
    for (auto& t : tiles) keys.push_back(t.key);
    // Tiles are drawn column by column, and two columns use only the outer marks 0 and 2.
    EXPECT_EQ(keys, (std::vector<std::string>{"scroll_back_0_0", "scroll_back_0_1", "scroll_back_0_2",
                                              "scroll_back_2_0", "scroll_back_2_1", "scroll_back_2_2"}));
    // Column 1, row 2: 49 px steps, at the 0.8 scale.
    EXPECT_NEAR(tiles[5].x, 0.8 * 49, 1e-4);
    EXPECT_NEAR(tiles[5].y, 0.8 * 98, 1e-4);
    EXPECT_NEAR(tiles[5].width, 40, 1e-4);
}

TEST_F(NewWindowTest, ResetKeepsOnlyTheFrameAndDestroyKeepsNothing) {
    auto w = std::make_shared<New_window>(550, 800);
    w->add_child(kit::picture("asset_manager_1", "com_window_0_0"));
    w->add_child(std::make_shared<platform::Container>());
    w->reset();
    ASSERT_EQ(w->num_children(), 1);
    // The frame is itself a child of the window, so a reset has to spare it while dropping the two
    // added above.
    EXPECT_EQ(w->child_at(0), w->frame().get());
    w->destroy();
    EXPECT_EQ(w->num_children(), 0);
}

}  // namespace
