// The display tree: transforms, bounds, sizes, hit tests, child management and touch routing.
#include "platform/application.hpp"
#include "platform/image.hpp"
#include "platform/mesh_batch.hpp"
#include "platform/stage.hpp"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using namespace platform;

constexpr double kPi = std::numbers::pi;

QuadPtr quad(double w, double h) {
    return Quad::make(w, h);
}

// Compares the four fields one by one with a small tolerance, since rotations and divisions leave
// rounding errors. The checks don't stop the test, so one bad rectangle reports each field that is
// off.
void expect_rect(const Rect& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, 1e-9);
    EXPECT_NEAR(r.y, y, 1e-9);
    EXPECT_NEAR(r.width, w, 1e-9);
    EXPECT_NEAR(r.height, h, 1e-9);
}

TEST(Transform, PivotScaleRotationAndSkewCompose) {
    // One transform and one point sent through it: "in" is in the quad's own space, "out" in its
    // parent's. The angles rot, kx and ky are in radians.
    struct Case {
        const char* what;
        double x, y, px, py, sx, sy, rot, kx, ky;
        Point in, out;
    };
    // The pivot is the local point that lands on the position, and scaling works outwards from it.
    // In "scale about pivot" the point (11, 1) lies (1, 1) from the pivot (10, 0); scaled by (2,
    // 3) and placed at (0, 0) it gives (2, 3). In the mirror row x becomes 100 - 10 = 90.
    const Case cases[] = {
        {"move", 10, 20, 0, 0, 1, 1, 0, 0, 0, {1, 2}, {11, 22}},
        {"pivot", 10, 20, 5, 5, 1, 1, 0, 0, 0, {5, 5}, {10, 20}},
        {"scale about pivot", 0, 0, 10, 0, 2, 3, 0, 0, 0, {11, 1}, {2, 3}},
        {"negative scale mirrors", 100, 0, 0, 0, -1, 1, 0, 0, 0, {10, 0}, {90, 0}},
        {"quarter turn", 0, 0, 0, 0, 1, 1, kPi / 2, 0, 0, {10, 0}, {0, 10}},
        // Skew turns an axis (the y axis for skewX) rather than shearing it.
        {"skew x", 0, 0, 0, 0, 1, 1, 0, kPi / 4, 0, {0, 10}, {-10 * std::sin(kPi / 4), 10 * std::cos(kPi / 4)}},
        {"skew y", 0, 0, 0, 0, 1, 1, 0, 0, kPi / 2, {10, 0}, {0, 10}},
    };
    for (const auto& c : cases) {
        // A fresh quad for each row, so no setting carries over from the row before.
        auto q = quad(1, 1);
        q->set_position(c.x, c.y);
        q->set_pivot(c.px, c.py);
        q->set_scale_x(c.sx);
        q->set_scale_y(c.sy);
        q->set_rotation(c.rot);
        q->set_skew_x(c.kx);
        q->set_skew_y(c.ky);
        Point p = q->transformation_matrix().apply(c.in);
        EXPECT_NEAR(p.x, c.out.x, 1e-9) << c.what;
        EXPECT_NEAR(p.y, c.out.y, 1e-9) << c.what;
    }
}

TEST(Transform, NestedSpacesRoundTrip) {
    auto root = std::make_shared<Container>();
    auto mid = std::make_shared<Container>();
    auto leaf = quad(10, 10);
    root->add_child(mid);
    mid->add_child(leaf);
    mid->set_position(100, 50);
    mid->set_scale(2);
    // Scale and rotation on the middle level make the order of composition matter: an inverse that
    // undid the steps in the wrong order would not return to (1, 2).
    mid->set_rotation(0.3);
    leaf->set_position(7, -3);
    Point g = leaf->local_to_global({1, 2});
    Point back = leaf->global_to_local(g);
    EXPECT_NEAR(back.x, 1, 1e-9);
    EXPECT_NEAR(back.y, 2, 1e-9);
    // A point in leaf space expressed in mid's space is just the leaf's own transform.
    Point in_mid = leaf->transformation_matrix_to(mid.get()).apply({0, 0});
    // The leaf has a position but no pivot, scale or rotation, so its origin lands exactly on that
    // position. The move, scale and rotation of mid must not enter, because the walk up the tree
    // stops at mid.
    EXPECT_NEAR(in_mid.x, 7, 1e-9);
    EXPECT_NEAR(in_mid.y, -3, 1e-9);
}

TEST(Bounds, ContainersUniteChildrenAndWidthSettingScales) {
    auto c = std::make_shared<Container>();
    auto a = quad(10, 20);
    auto b = quad(10, 10);
    b->set_position(30, -5);
    c->add_child(a);
    c->add_child(b);
    // The first quad covers x 0 to 10 and y 0 to 20, the second x 30 to 40 and y -5 to 5. Together
    // they span x 0 to 40 and y -5 to 20, hence a height of 25.
    expect_rect(c->bounds(), 0, -5, 40, 25);
    // Setting a width changes the scale and not the children: 80 over the unscaled 40 gives 2.
    c->set_width(80);
    EXPECT_DOUBLE_EQ(c->scale_x(), 2);
    EXPECT_DOUBLE_EQ(c->width(), 80);
    // Rotated a quarter turn, width in the parent's space is the old height.
    a->set_rotation(kPi / 2);
    // The container's own scale of 2 doesn't show here, as a child's width is measured in its
    // parent's space, below that scale.
    EXPECT_NEAR(a->width(), 20, 1e-9);
    // An empty container has no size but keeps its place.
    auto e = std::make_shared<Container>();
    e->set_position(3, 4);
    expect_rect(e->bounds(), 3, 4, 0, 0);
}

TEST(Bounds, NegativeScaleAndImagesKeepTheirSizeOnTextureSwap) {
    auto small = Texture::from_source(TextureSource::solid(8, 4, {}));
    auto big = Texture::from_source(TextureSource::solid(32, 16, {}));
    auto img = Image::make(small);
    img->set_scale_y(-1);
    img->set_y(100);
    // Mirrored about its top edge at y = 100, the picture of height 4 reaches upwards and covers
    // 96 to 100. The bounds still report a positive height, with y at the smaller end.
    expect_rect(img->bounds(), 0, 96, 8, 4);
    // Swapping the texture leaves the quad at the size it was made with; only readjust_size takes
    // the 32 of the new texture.
    img->set_texture(big);
    EXPECT_DOUBLE_EQ(img->local_width(), 8);
    img->readjust_size();
    EXPECT_DOUBLE_EQ(img->local_width(), 32);
}

TEST(HitTest, TopmostVisibleTouchableLeafWinsAndTransparencyStillHits) {
    auto root = std::make_shared<Container>();
    auto under = quad(100, 100);
    auto over = quad(50, 50);
    over->set_color(Color{255, 255, 255, 0});  // fully transparent: still hit
    // Later children lie on top, so the order of these two calls decides who wins. The point (10,
    // 10) is in both quads, (70, 70) only in the larger one, and (170, 70) in neither.
    root->add_child(under);
    root->add_child(over);
    EXPECT_EQ(root->hit_test({10, 10}), over.get());
    EXPECT_EQ(root->hit_test({70, 70}), under.get());
    EXPECT_EQ(root->hit_test({170, 70}), nullptr);
    // An untouchable or invisible object doesn't block the point: the search goes on to what lies
    // beneath it.
    over->set_touchable(false);
    EXPECT_EQ(root->hit_test({10, 10}), under.get());
    over->set_touchable(true);
    over->set_visible(false);
    EXPECT_EQ(root->hit_test({10, 10}), under.get());
    // On a container the flag shuts off the whole subtree, even though the quad under the point is
    // still touchable itself.
    root->set_touchable(false);
    EXPECT_EQ(root->hit_test({70, 70}), nullptr);
}

TEST(Children, ReAddMovesOnTopRemoveKeepsAliveDisposeClearsSubtree) {
    auto root = std::make_shared<Container>();
    auto a = quad(1, 1), b = quad(1, 1), c = quad(1, 1);
    a->set_name("a");
    root->add_child(a);
    root->add_child(b);
    root->add_child(c);
    // The order goes from a, b, c to b, c, a. The child is moved and not entered twice, so the
    // count stays at 3.
    root->add_child(a);  // already here: moves to the top
    EXPECT_EQ(root->child_at(2), a.get());
    EXPECT_EQ(root->num_children(), 3);
    // The same holds for adding at an index: c moves from the middle to the bottom, giving c, b,
    // a.
    root->add_child_at(c, 0);
    EXPECT_EQ(root->child_at(0), c.get());
    EXPECT_EQ(root->child_by_name("a"), a.get());

    auto other = std::make_shared<Container>();
    other->add_child(b);  // moving to another parent leaves the first one
    EXPECT_EQ(root->num_children(), 2);
    EXPECT_EQ(b->parent(), other.get());

    std::weak_ptr<DisplayObject> wa = a;
    // The returned pointer shares ownership. Once the local one is reset it is what keeps the
    // object alive, and the weak pointer shows whether that worked.
    auto kept = root->remove_child(a.get());
    a.reset();
    EXPECT_FALSE(wa.expired());  // removed, not destroyed
    EXPECT_EQ(kept->parent(), nullptr);
    EXPECT_FALSE(kept->disposed());

    auto sub = std::make_shared<Container>();
    auto leaf = quad(1, 1);
    sub->add_child(leaf);
    root->add_child(sub);
    // Passing true disposes the container and everything in it. The local pointers keep both
    // objects in memory, so their state can still be read afterwards.
    sub->remove_from_parent(true);
    EXPECT_TRUE(sub->disposed());
    EXPECT_TRUE(leaf->disposed());
    EXPECT_EQ(sub->num_children(), 0);
    EXPECT_EQ(leaf->parent(), nullptr);
}

TEST(Children, ParentDestroyedFirstLeavesNoDanglingParent) {
    auto leaf = quad(1, 1);
    {
        // The parent dies at the end of this block while the leaf lives on, so its destructor has
        // to clear the leaf's link to it.
        auto parent = std::make_shared<Container>();
        parent->add_child(leaf);
    }
    EXPECT_EQ(leaf->parent(), nullptr);
}

TEST(Viewport, ShowAllFitsAndCentres) {
    // The smaller ratio sets the scale: 1080 / 480 = 2.25 against 1920 / 800 = 2.4. The height
    // becomes 800 * 2.25 = 1800, and the spare 120 is split into 60 above and 60 below.
    expect_rect(show_all_viewport(1080, 1920, 480, 800), 0, 60, 1080, 1800);
    expect_rect(show_all_viewport(480, 800, 480, 800), 0, 0, 480, 800);
    // Here the height is the limit: 2048 / 800 = 2.56, the width is 1228.8, and half of the spare
    // 307.2 goes to each side.
    expect_rect(show_all_viewport(1536, 2048, 480, 800), 153.6, 0, 1228.8, 2048);
    Stage s;
    s.set_viewport(show_all_viewport(1080, 1920, 480, 800));
    // The viewport's origin comes off first, then the scale: 540 / 2.25 = 240 and (960 - 60) /
    // 2.25 = 400.
    Point p = s.screen_to_stage({540, 960});
    EXPECT_NEAR(p.x, 240, 1e-9);
    EXPECT_NEAR(p.y, 400, 1e-9);
}

// A window the player resizes: the stage is drawn show-all in the new size, the spare bands stay clear,
// and a click lands where the stage is drawn. Wider, then taller, then back.
TEST(Viewport, AResizedScreenDrawsTheStageShowAllAndReadsTouchesThroughIt) {
    AppConfig cfg;
    cfg.mode = RenderMode::software;
    Application app(cfg);
    std::string error;
    ASSERT_TRUE(app.open(&error)) << error;
    auto back = quad(480, 800);
    back->set_color(Color::rgb(0x3060c0));
    app.stage().add_child(back);
    std::vector<Point> touched;
    back->add_touch_listener([&](TouchEvent& e) {
        // Only the start of a touch is kept, so each press and release below adds exactly one
        // point.
        if (e.phase == TouchPhase::began) touched.push_back(e.global);
    });
    int resizes = 0;
    app.on_resize = [&] { ++resizes; };
    struct Case {
        int w, h;
        Rect viewport;
        Point band;  // a device pixel outside the stage
    };
    // At 960x800 the scale is 1 and 240 pixels stay free on each side; at 960x2400 it is 2, with
    // 400 free above and below. At 480x800 the stage fills the screen, so a negative band marks
    // that there is none to test.
    const Case cases[] = {
        {960, 800, {240, 0, 480, 800}, {100, 400}},
        {960, 2400, {0, 400, 960, 1600}, {480, 200}},
        {480, 800, {0, 0, 480, 800}, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        app.resize_screen(c.w, c.h);
        EXPECT_EQ(app.screen_width(), c.w);
        expect_rect(app.stage().viewport(), c.viewport.x, c.viewport.y, c.viewport.width, c.viewport.height);
        app.render_now();
        // This has to stop the test on a mismatch, because blue_at uses the case's width as the
        // row length when it indexes the pixels.
        ASSERT_EQ(app.renderer()->output_width(), c.w);
        const auto px = app.renderer()->read_pixels();
        auto blue_at = [&](Point p) {
            // Pixels lie row by row with four bytes each; the first three are compared with the
            // quad's colour.
            const std::size_t i = (std::size_t(p.y) * std::size_t(c.w) + std::size_t(p.x)) * 4;
            return px[i] == 0x30 && px[i + 1] == 0x60 && px[i + 2] == 0xc0;
        };
        EXPECT_TRUE(blue_at({c.w / 2.0, c.h / 2.0})) << "the stage in the middle";
        if (c.band.x >= 0) EXPECT_FALSE(blue_at(c.band)) << "nothing of the stage in the band";
        // The device point a quarter into the drawn stage is stage point (120, 200).
        touched.clear();
        // In the tall case this is (240, 800) on the device, and (240 - 0) / 2 = 120, (800 - 400)
        // / 2 = 200 on the stage.
        app.pointer_down(c.viewport.x + c.viewport.width / 4, c.viewport.y + c.viewport.height / 4);
        app.pointer_up(c.viewport.x + c.viewport.width / 4, c.viewport.y + c.viewport.height / 4);
        ASSERT_EQ(touched.size(), 1u);
        EXPECT_NEAR(touched[0].x, 120, 1e-9);
        EXPECT_NEAR(touched[0].y, 200, 1e-9);
    }
    EXPECT_EQ(resizes, 3);
    app.resize_screen(480, 800);
    EXPECT_EQ(resizes, 3) << "the same size is no resize";
}

struct TouchLog {
    std::vector<std::string> lines;
};

TEST(Touch, BubblesFromTargetAndKeepsTheTargetItBeganOn) {
    auto stage = std::make_shared<Stage>();
    auto panel = std::make_shared<Container>();
    auto button = quad(50, 50);
    auto other = quad(50, 50);
    other->set_x(100);
    panel->add_child(button);
    panel->add_child(other);
    stage->add_child(panel);
    TouchLog log;
    // Builds a listener that writes its owner's name and the phase. The log is held by reference,
    // so all listeners write to one list and their order can be compared.
    auto record = [&](const char* who) {
        return [&log, who](TouchEvent& e) {
            const char* ph = e.phase == TouchPhase::began ? "began" : e.phase == TouchPhase::moved ? "moved" : "ended";
            log.lines.push_back(std::string(who) + ":" + ph);
        };
    };
    button->add_touch_listener(record("button"));
    panel->add_touch_listener(record("panel"));
    stage->touch_began(0, {10, 10});
    // This point lies on the other quad, which covers x 100 to 150. The target is chosen when the
    // touch begins and is not looked up again.
    stage->touch_moved(0, {120, 10});  // dragged over another object: still the button's touch
    stage->touch_ended(0, {120, 10});
    std::vector<std::string> want = {"button:began", "panel:began",  "button:moved",
                                     "panel:moved",  "button:ended", "panel:ended"};
    EXPECT_EQ(log.lines, want);

    // A handler that stops the event keeps it from the parent; one that disposes its
    // object mid-touch ends the touch without harm.
    log.lines.clear();
    other->add_touch_listener([&](TouchEvent& e) {
        e.stop();
        // The listener removes the object it is running on. The test's own pointer keeps that
        // object alive until the handler returns.
        if (e.phase == TouchPhase::began) other->remove_from_parent(true);
    });
    stage->touch_began(1, {110, 10});
    stage->touch_ended(1, {110, 10});
    // The panel still has its listener from above, so an empty log shows that neither phase
    // reached it.
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(panel->num_children(), 1);
}

TEST(MeshBatch, CopiesQuadsTintsAndMovesAsOne) {
    auto tex = Texture::from_source(TextureSource::solid(4, 4, {}));
    auto a = Image::make(tex);
    auto b = Image::make(tex);
    b->set_x(10);
    auto batch = std::make_shared<MeshBatch>();
    batch->add(*a);
    batch->add(*b);
    auto nested = std::make_shared<MeshBatch>();
    nested->add(*batch);
    EXPECT_EQ(nested->num_quads(), 2u);
    // The second image starts at x = 10 and is 4 wide, so the copied quads reach to 14.
    expect_rect(nested->bounds(), 0, 0, 14, 4);
    nested->set_color(Color::rgb(0x808080));
    nested->set_position(100, 0);
    RenderSupport out;
    nested->render(out, Matrix{}, 0.5);
    ASSERT_EQ(out.size(), 2u);
    // Batch position and the quad's place within it add up: 100 + 10.
    EXPECT_FLOAT_EQ(out.quads()[1].x[0], 110);
    EXPECT_EQ(out.quads()[0].color[0].r, 128);
    // The alpha of 0.5 gives 127.5, rounded to 128. Red stays at the tint's 0x80 = 128, so alpha
    // is not multiplied into the colour here.
    EXPECT_EQ(out.quads()[0].color[0].a, 128);
}

}  // namespace
