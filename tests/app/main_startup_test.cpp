// The start sequence on a headless screen: letterbox bands, splash size and fade, worker start.
#include "app/Main.hpp"
#include "app/S_d.hpp"
#include "platform/sdl_renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <optional>

namespace {

namespace fs = std::filesystem;

// Starts Main on screens of several sizes and checks what it shows, traces and leaves behind. The
// layout functions letterbox_bands and splash_scale are first tested by number alone.
// StartupFixture then writes two small pictures to a temporary folder, opens an Application, adds
// a Main to its root and calls init; the tests go on from there with step, render_now or
// resize_screen. Results are read from the Main, the pixels and the static S_d, which outlives
// each test, so SetUp sets the flags it needs afresh.
struct BandCase {
    int w, h;
    int tate, yoko;
    bool top_bottom, sides;
};

class LetterboxTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(LetterboxTest, BandsFollowTheScreen) {
    const auto& c = GetParam();
    app::Bands b = app::letterbox_bands(c.w, c.h);
    EXPECT_EQ(b.tate, c.tate);
    // Side bands can only appear when tate is negative, that is when the screen is too wide for
    // the picture, so yoko is compared in that case alone.
    if (c.tate < 0) {
        EXPECT_EQ(b.yoko, c.yoko);
    }
    EXPECT_EQ(b.top_bottom, c.top_bottom);
    EXPECT_EQ(b.sides, c.sides);
}

// The bands are what a centred 3:5 picture leaves free. A 1536 wide screen would need 2560 of
// height, so tate is (2048 - 2560) / 2 = -256; 2048 of height needs only 1228.8 of width, so yoko
// is 307.2 / 2 = 153.6. Fractions are cut towards zero: 542 by 800 gives -51.67 and is listed as
// -51.
INSTANTIATE_TEST_SUITE_P(Screens, LetterboxTest,
                         ::testing::Values(BandCase{1080, 1920, 60, -96, true, false},
                                           BandCase{480, 800, 0, 0, false, false},
                                           BandCase{480, 860, 30, -18, false, false},     // 30 px: not drawn
                                           BandCase{480, 862, 31, -18, true, false},      // 31 px: drawn
                                           BandCase{1536, 2048, -256, 153, false, true},  // 153.6 cut
                                           BandCase{540, 800, -50, 30, false, false},     // 30 px sides: not drawn
                                           BandCase{542, 800, -51, 31, false, true}));    // 31 px: drawn

TEST(Splash, ScaleOnTallAndWideScreens) {
    // Half the screen wide when there are bands above and below...
    EXPECT_DOUBLE_EQ(app::splash_scale(1080, 1920, 400, 120) * 400, 540);
    // ...else a twentieth of the screen high.
    EXPECT_DOUBLE_EQ(app::splash_scale(480, 800, 400, 120) * 120, 40);
    // This screen has side bands only, so the height rule still holds: 2048 / 20 = 102.4.
    EXPECT_NEAR(app::splash_scale(1536, 2048, 400, 120) * 120, 102.4, 1e-9);
}

// A small asset folder with a red brick picture and a white splash.
class StartupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        dir_ = fs::temp_directory_path() / ("vexmoor_startup_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "embed");
        write_png("I_renga", 64, 32, 0xb0, 0x40, 0x30);
        write_png("I_quorrin", 200, 60, 0xff, 0xff, 0xff);
        // With this flag off the splash stays up. The next one is set to true so that a test can
        // see the start sequence turn it off.
        app::S_d::set_remove_quorrin(false);
        app::S_d::set_skip_frame(true);
    }
    // Runs before the fixture's members are destroyed, so app_ is still alive while the thread
    // binding in the static S_d is undone.
    void TearDown() override {
        app::S_d::unbind_display_thread();
        fs::remove_all(dir_);
    }
    void write_png(const std::string& name, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
        // RGBA32 means the byte order red, green, blue, alpha on every machine.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
        ASSERT_EQ(IMG_SavePNG(s, (dir_ / "embed" / (name + ".png")).c_str()), 0);
        SDL_FreeSurface(s);
    }
    // Leaves load_worker unset, so a plain start finds no body for the worker module; a test that
    // wants a worker adds its own to the copy it gets.
    app::MainOptions options() {
        app::MainOptions o;
        o.asset_dir = dir_.string();
        o.worker_module = "cpu_worker";
        return o;
    }
    // Opens a screen of w x h and runs the start sequence on it.
    std::shared_ptr<app::Main> start(int w, int h, platform::RenderMode mode,
                                     std::optional<app::MainOptions> o = std::nullopt) {
        platform::AppConfig cfg;
        cfg.screen_width = w;
        cfg.screen_height = h;
        cfg.mode = mode;
        app_ = std::make_unique<platform::Application>(cfg);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns
        // void.
        EXPECT_TRUE(app_->open());
        auto main = std::make_shared<app::Main>(*app_, o ? *o : options());
        app_->native_root().add_child(main);
        main->init();
        return main;
    }
    fs::path dir_;
    std::unique_ptr<platform::Application> app_;
};

// Rows are stored from the top, four bytes a pixel, and alpha is dropped. In a picture 1080 wide,
// (10, 60) starts at byte (60 * 1080 + 10) * 4 = 259240. The point must lie inside the picture.
std::array<int, 3> pixel(const std::vector<std::uint8_t>& px, int w, int x, int y) {
    std::size_t i = (std::size_t(y) * w + x) * 4;
    return {px[i], px[i + 1], px[i + 2]};
}

TEST_F(StartupFixture, TallScreenGetsBrickBandsAboveAndBelow) {
    auto main = start(1080, 1920, platform::RenderMode::software);
    auto& a = *app_;

    ASSERT_EQ(main->bands().size(), 2u);
    EXPECT_FALSE(app::S_d::skip_frame());
    EXPECT_EQ(app::S_d::default_height(), 1920);
    ASSERT_TRUE(main->quorrin());
    EXPECT_DOUBLE_EQ(main->quorrin()->width(), 540);

    a.render_now();
    auto px = a.renderer()->read_pixels();
    ASSERT_EQ(px.size(), 1080u * 1920 * 4);
    auto brick = std::array<int, 3>{0xb0, 0x40, 0x30};
    auto black = std::array<int, 3>{0, 0, 0};
    // The bands are 60 px high, so the samples sit on both sides of each border: rows 0 to 59 are
    // brick, 60 to 1859 the empty picture area, and 1920 - 60 = 1860 starts the lower band.
    EXPECT_EQ(pixel(px, 1080, 10, 0), brick);
    EXPECT_EQ(pixel(px, 1080, 10, 59), brick);
    EXPECT_EQ(pixel(px, 1080, 10, 60), black);
    EXPECT_EQ(pixel(px, 1080, 10, 1859), black);
    EXPECT_EQ(pixel(px, 1080, 10, 1860), brick);
    EXPECT_EQ(pixel(px, 1080, 1079, 1919), brick);
    // The splash sits in the middle, above everything.
    EXPECT_EQ(pixel(px, 1080, 540, 960), (std::array<int, 3>{255, 255, 255}));
}

TEST_F(StartupFixture, WideScreenGetsSideBands) {
    auto main = start(1536, 2048, platform::RenderMode::software);
    ASSERT_EQ(main->bands().size(), 2u);
    auto l = main->bands()[0]->bounds_in(nullptr);
    auto r = main->bands()[1]->bounds_in(nullptr);
    EXPECT_NEAR(l.x, 0, 1e-6);
    EXPECT_NEAR(l.width, 153, 1e-6);
    EXPECT_NEAR(l.height, 2048, 1e-6);
    EXPECT_NEAR(r.x, 1536 - 153, 1e-6);
    EXPECT_NEAR(r.right(), 1536, 1e-6);
    EXPECT_NEAR(main->quorrin()->height(), 102.4, 1e-9);
}

// A window the player resizes: the bricks follow into the new bands, and go with them.
TEST_F(StartupFixture, TheBandsFollowAResizedWindow) {
    auto main = start(480, 800, platform::RenderMode::software);
    EXPECT_TRUE(main->bands().empty());
    // At 800 high the picture is 480 wide, which leaves (960 - 480) / 2 = 240 on each side and
    // puts the right band at 720.
    app_->resize_screen(960, 800);
    ASSERT_EQ(main->bands().size(), 2u);
    EXPECT_NEAR(main->bands()[0]->bounds_in(nullptr).width, 240, 1e-6);
    EXPECT_NEAR(main->bands()[1]->bounds_in(nullptr).x, 720, 1e-6);
    // The splash stays in the middle, above the bands.
    ASSERT_TRUE(main->quorrin());
    EXPECT_NEAR(main->quorrin()->bounds_in(nullptr).x + main->quorrin()->width() / 2, 480, 1e-6);
    // Children with a higher index are drawn later, so bands added by the resize must still end up
    // below the splash.
    EXPECT_GT(main->child_index(main->quorrin().get()), main->child_index(main->bands()[1].get()));
    app_->render_now();
    const auto px = app_->renderer()->read_pixels();
    EXPECT_EQ(pixel(px, 960, 10, 400), (std::array<int, 3>{0xb0, 0x40, 0x30}));
    EXPECT_EQ(pixel(px, 960, 950, 400), (std::array<int, 3>{0xb0, 0x40, 0x30}));
    app_->resize_screen(480, 800);
    EXPECT_TRUE(main->bands().empty());
    EXPECT_EQ(main->num_children(), 1) << "only the splash";
}

TEST_F(StartupFixture, SplashFadesOnlyOnceTheShellAllowsIt) {
    auto main = start(480, 800, platform::RenderMode::null);
    auto& a = *app_;
    EXPECT_TRUE(main->bands().empty());
    // Twenty frames would take the alpha to 0.6 if the fade did not wait for the flag.
    for (int i = 0; i < 20; ++i) a.step();
    ASSERT_TRUE(main->quorrin());
    EXPECT_DOUBLE_EQ(main->quorrin()->alpha(), 1.0);

    app::S_d::set_remove_quorrin(true);
    int frames = 0;
    // The limit of 200 frames makes a splash that never goes fail the test instead of hanging it.
    while (main->quorrin() && frames < 200) {
        a.step();
        ++frames;
    }
    EXPECT_FALSE(main->quorrin());
    EXPECT_EQ(main->num_children(), 0);
    // 0.02 a frame from 1: about a second.
    EXPECT_GE(frames, 50);
    // One frame of slack, since taking 0.02 from 1 fifty times in floating point may leave a tiny
    // rest above zero.
    EXPECT_LE(frames, 51);
}

TEST_F(StartupFixture, MissingWorkerIsTracedNotSilent) {
    auto main = start(480, 800, platform::RenderMode::null);
    EXPECT_EQ(main->worker(), nullptr);
    bool traced = false;
    for (const auto& line : app::S_d::for_trace()) traced |= line.find("CPU worker") != std::string::npos;
    EXPECT_TRUE(traced);
}

TEST_F(StartupFixture, WorkerGetsBothChannels) {
    auto o = options();
    // Stands in for the worker module with a body that wraps each message as ["echo", message] and
    // ends when receive returns nothing.
    o.load_worker = [](const std::string&) -> platform::WorkerBody {
        return [](platform::Channel& in, platform::Channel& out) {
            while (auto m = in.receive()) out.send(nlohmann::json::array({"echo", *m}));
        };
    };
    auto main = start(480, 800, platform::RenderMode::null, o);
    auto& a = *app_;
    ASSERT_NE(main->worker(), nullptr);
    ASSERT_TRUE(app::S_d::toChild() && app::S_d::toMain());
    nlohmann::json got;
    app::S_d::toMain()->listen(a.main_queue(), [&](const nlohmann::json& m) { got = m; });
    app::S_d::toChild()->send(nlohmann::json::array({1, 2}));
    // A null got means no answer yet. The worker runs beside this thread, so each turn waits a
    // millisecond for it and then steps the app to let the main queue deliver; after 500 turns the
    // test gives up.
    for (int i = 0; i < 500 && got.is_null(); ++i) {
        SDL_Delay(1);
        a.step();
    }
    EXPECT_EQ(got, nlohmann::json::array({"echo", {1, 2}}));
}

TEST_F(StartupFixture, KeysOnlyReachTheTraceAndTheHandlerGoesWithMain) {
    auto main = start(480, 800, platform::RenderMode::null);
    auto& a = *app_;
    ASSERT_TRUE(a.on_key);
    // Returns a copy, so t stays as it was when later keys add lines.
    const auto lines = [] { return app::S_d::for_trace(); };
    a.on_key("Menu");
    auto t = lines();
    ASSERT_GE(t.size(), 2u);
    EXPECT_EQ(t[t.size() - 2], "key down: Menu");
    EXPECT_EQ(t.back(), "menu key");
    a.on_key("AC Back");  // the back key: a trace line and nothing else
    EXPECT_EQ(lines().back(), "key down: AC Back");

    // The root and the test each hold a reference, and both must be dropped before Main is
    // destroyed.
    a.native_root().remove_child(main.get());
    main.reset();
    // Events after the module is gone must not call into it.
    EXPECT_FALSE(a.on_key);
    EXPECT_FALSE(a.on_deactivate);
    EXPECT_FALSE(a.on_activate);
}

}  // namespace

namespace {

TEST(ConfigSettings, ReplaceTheTablesTextColumnByRow) {
    app::Tables t;
    t.crypt_data = app::parse_table("a,key_in_table,0\r\nb,marker,0\r\n", app::table_format(app::TableId::crypt));
    app::S_d::set_tables(t);
    // Keys are row indexes counted from 0. Row 0 has no entry and keeps its text, row 1 gets the
    // new one, and row 9 lies past the two rows and must be passed over.
    app::apply_config_settings({{1, "M2"}, {9, "nothing"}});
    EXPECT_EQ(app::S_d::crypt_data()[0].s(1), "key_in_table");
    EXPECT_EQ(app::S_d::crypt_data()[1].s(1), "M2");
    app::S_d::set_tables({});
}

}  // namespace
