// Scrolling containers: bounds, dragging through the stage, the glide on the clock, clipping
// and hit tests limited to the viewport.
#include "platform/clock.hpp"
#include "platform/image.hpp"
#include "platform/scroll_container.hpp"
#include "platform/stage.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace platform {
namespace {

// A stage with a 100x200 list at (50, 100) whose content is 100x500 (rows of 100x50).
struct ListScene {
    ListScene() {
        list = ScrollContainer::make(100, 200, &clock);
        list->set_position(50, 100);
        for (int i = 0; i < 10; ++i) {
            auto row = std::make_shared<Quad>(100, 50);
            row->set_y(i * 50);
            row->set_name("row" + std::to_string(i));
            rows.push_back(row.get());
            list->content().add_child(row);
        }
        stage.add_child(list);
        list->set_on_scroll([this] { ++scroll_events; });
    }

    // A drag from (x, y0) to (x, y1) in `steps` moves, one clock frame per move.
    void drag(double x, double y0, double y1, int steps, bool release = true) {
        stage.touch_began(0, {x, y0});
        for (int i = 1; i <= steps; ++i) {
            stage.touch_moved(0, {x, y0 + (y1 - y0) * i / steps});
            clock.advance_frame();
        }
        if (release) stage.touch_ended(0, {x, y1});
    }

    Clock clock;
    std::shared_ptr<Stage> stage_ptr = std::make_shared<Stage>();  // touches need shared owners
    Stage& stage = *stage_ptr;
    ScrollContainerPtr list;
    std::vector<Quad*> rows;
    int scroll_events = 0;
};

struct ListFixture : ::testing::Test, ListScene {};

TEST_F(ListFixture, ScrollPositionIsClampedToTheContent) {
    EXPECT_DOUBLE_EQ(list->max_scroll_y(), 300);
    EXPECT_DOUBLE_EQ(list->max_scroll_x(), 0);  // the content fits across
    const struct {
        double x, y, want_x, want_y;
    } cases[] = {{0, 120, 0, 120}, {0, 1000, 0, 300}, {0, -40, 0, 0}, {30, 50, 0, 50}};
    for (const auto& c : cases) {
        list->set_scroll(c.x, c.y);
        EXPECT_DOUBLE_EQ(list->scroll_x(), c.want_x);
        EXPECT_DOUBLE_EQ(list->scroll_y(), c.want_y);
        // The content moves with it, so its rows' global places follow.
        EXPECT_DOUBLE_EQ(rows[0]->local_to_global({0, 0}).y, 100 - c.want_y);
    }
    EXPECT_EQ(scroll_events, 4);
    // The container's own size is its viewport, whatever the content.
    EXPECT_DOUBLE_EQ(list->width(), 100);
    EXPECT_DOUBLE_EQ(list->height(), 200);
}

TEST_F(ListFixture, DraggingMovesTheContentWithTheFingerAndStopsAtTheEnds) {
    drag(60, 250, 150, 5, false);
    EXPECT_TRUE(list->is_dragging());
    EXPECT_DOUBLE_EQ(list->scroll_y(), 100);
    // Dragging back past the top holds at 0.
    stage.touch_moved(0, {60, 400});
    EXPECT_DOUBLE_EQ(list->scroll_y(), 0);
    stage.touch_moved(0, {60, -500});
    EXPECT_DOUBLE_EQ(list->scroll_y(), 300);
    stage.touch_ended(0, {60, -500});
    EXPECT_FALSE(list->is_dragging());
}

TEST_F(ListFixture, ADisabledAxisIgnoresTheDrag) {
    list->set_vertical_enabled(false);
    drag(60, 250, 150, 5);
    EXPECT_DOUBLE_EQ(list->scroll_y(), 0);
    EXPECT_EQ(scroll_events, 0);
}

TEST_F(ListFixture, AFlingGlidesOnTheClockAndSlowsToAStop) {
    drag(60, 240, 200, 4);  // 10 px a frame, then let go a frame later
    EXPECT_DOUBLE_EQ(list->scroll_y(), 40);
    ASSERT_TRUE(list->is_gliding());
    std::vector<double> path;
    for (int i = 0; i < 200 && list->is_gliding(); ++i) {
        clock.advance_frame();
        path.push_back(list->scroll_y());
    }
    EXPECT_FALSE(list->is_gliding());
    ASSERT_GT(path.size(), 10u);
    // The release speed is measured over the last three frames: 20 px in 0.06 s.
    EXPECT_NEAR(path[0], 40 + 20.0 / 3, 1e-9);
    for (std::size_t i = 1; i < path.size(); ++i) {
        EXPECT_GE(path[i], path[i - 1]);
        if (i > 1) {
            EXPECT_LE(path[i] - path[i - 1], path[i - 1] - path[i - 2] + 1e-9);  // slowing down
        }
    }
    EXPECT_LT(path.back(), 300);

    // The same gesture gives the same glide.
    ListScene again;
    again.drag(60, 240, 200, 4);
    for (int i = 0; i < 200 && again.list->is_gliding(); ++i) again.clock.advance_frame();
    EXPECT_DOUBLE_EQ(again.list->scroll_y(), path.back());
}

TEST_F(ListFixture, AGlideEndsAtTheBoundAndANewTouchCatchesIt) {
    drag(60, 290, 100, 2);  // very fast
    for (int i = 0; i < 200 && list->is_gliding(); ++i) clock.advance_frame();
    EXPECT_DOUBLE_EQ(list->scroll_y(), 300);

    list->set_scroll(0, 0);
    drag(60, 280, 200, 4);
    ASSERT_TRUE(list->is_gliding());
    clock.advance_frame();
    const double caught = list->scroll_y();
    stage.touch_began(0, {60, 200});
    EXPECT_FALSE(list->is_gliding());
    for (int i = 0; i < 10; ++i) clock.advance_frame();
    EXPECT_DOUBLE_EQ(list->scroll_y(), caught);
    stage.touch_ended(0, {60, 200});  // held still before letting go: no glide
    EXPECT_FALSE(list->is_gliding());
}

TEST_F(ListFixture, HitsStayInsideTheViewport) {
    list->set_scroll(0, 100);  // rows 2 to 5 are in view
    EXPECT_EQ(stage.hit_test({60, 110}), rows[2]);
    EXPECT_EQ(stage.hit_test({60, 290}), rows[5]);
    // Row 6 lies below the viewport: not hit although it is there.
    EXPECT_EQ(stage.hit_test({60, 310}), stage_ptr.get());
    // Inside the viewport where no row is, the list itself takes the touch (so it can scroll).
    rows[3]->set_visible(false);
    EXPECT_EQ(stage.hit_test({60, 160}), list.get());
}

TEST_F(ListFixture, DrawsClippedToTheViewportOnTheDevice) {
    RenderSupport out;
    const Matrix to_device{2, 0, 0, 2, 10, 0};  // a stage shown at twice its size, moved right
    stage.render(out, to_device, 1.0);
    ASSERT_EQ(out.size(), 10u);
    for (const QuadCmd& q : out.quads()) {
        ASSERT_TRUE(q.has_clip);
        EXPECT_DOUBLE_EQ(q.clip.x, 110);
        EXPECT_DOUBLE_EQ(q.clip.y, 200);
        EXPECT_DOUBLE_EQ(q.clip.width, 200);
        EXPECT_DOUBLE_EQ(q.clip.height, 400);
    }
    // Inside an outer clip only the overlap is drawn, and the outer clip comes back after.
    out.clear();
    out.current_clip = Rect{0, 0, 150, 300};
    stage.render(out, to_device, 1.0);
    EXPECT_DOUBLE_EQ(out.quads()[0].clip.width, 40);
    EXPECT_DOUBLE_EQ(out.quads()[0].clip.height, 100);
    ASSERT_TRUE(out.current_clip);
    EXPECT_DOUBLE_EQ(out.current_clip->width, 150);
}

TEST(ScrollContainer, WithoutAClockItDragsButDoesNotGlideAndDisposeIsSafeOnTheClock) {
    auto stage_ptr = std::make_shared<Stage>();
    Stage& stage = *stage_ptr;
    auto list = ScrollContainer::make(100, 100);
    list->content().add_child(std::make_shared<Quad>(100, 400));
    stage.add_child(list);
    stage.touch_began(0, {50, 90});
    stage.touch_moved(0, {50, 10});
    stage.touch_ended(0, {50, 10});
    EXPECT_DOUBLE_EQ(list->scroll_y(), 80);
    EXPECT_FALSE(list->is_gliding());

    // A container that goes while its clock still runs it leaves the clock cleanly.
    Clock clock;
    auto other = ScrollContainer::make(100, 100, &clock);
    other->content().add_child(std::make_shared<Quad>(100, 400));
    stage.add_child(other);
    stage.touch_began(0, {50, 90});
    stage.touch_moved(0, {50, 50});
    clock.advance_frame();
    other->remove_from_parent(true);
    other.reset();
    clock.advance_frame();
    EXPECT_EQ(clock.object_count(), 0u);
}

}  // namespace
}  // namespace platform
