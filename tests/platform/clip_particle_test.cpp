// Frame clips and particle systems on the clock: frame timing, frame actions and completion;
// particle determinism, capacity, timed emission and the description loader.
#include "platform/application.hpp"
#include "platform/clock.hpp"
#include "platform/movie_clip.hpp"
#include "platform/particles.hpp"
#include "platform/render_support.hpp"
#include "platform/sdl_renderer.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

// Each picture has its own source and its own shade of red, so frames can be told apart by
// pointer. i * 20 fits a byte up to i = 12.
std::vector<TexturePtr> frames(int n) {
    std::vector<TexturePtr> out;
    for (int i = 0; i < n; ++i)
        out.push_back(Texture::from_source(TextureSource::solid(8, 8, Color{std::uint8_t(i * 20), 0, 0, 255})));
    return out;
}

// ---------------------------------------------------------------------------------------------
// Frame clips

TEST(MovieClip, ShowsEachFrameOnceAndCompletesOnTheLastFrameAt50Fps) {
    Clock clock;
    auto clip = MovieClip::make(frames(5), 50);
    clip->set_loop(false);
    int completions = 0;
    std::vector<int> completed_at;
    clip->set_on_complete([&] {
        ++completions;
        completed_at.push_back(int(clock.frame_count()));
    });
    clock.add(clip);

    // The first entry is the state before the clock has moved, so entry i is the picture after i
    // clock frames.
    std::vector<int> shown{clip->current_frame()};
    std::vector<const Texture*> pictures{clip->texture().get()};
    for (int i = 0; i < 7; ++i) {
        clock.advance_frame();
        shown.push_back(clip->current_frame());
        pictures.push_back(clip->texture().get());
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 4, 4, 4}));
    EXPECT_EQ(completions, 1);
    // A clock frame lasts 0.02 s, one picture at 50 a second. The last picture appears on frame 4
    // and completion waits until its own time is over, on frame 5.
    EXPECT_EQ(completed_at, std::vector<int>{5});
    EXPECT_TRUE(clip->is_complete());
    EXPECT_FALSE(clip->is_playing());
    EXPECT_NE(pictures[0], pictures[1]);
    EXPECT_EQ(pictures[4], pictures[7]);  // the last picture stays
    // The picture swaps keep the clip's size.
    EXPECT_DOUBLE_EQ(clip->width(), 8);
}

TEST(MovieClip, SlowerRateHoldsFramesAndLoopingWrapsWithACompletionPerCycle) {
    Clock clock;
    auto clip = MovieClip::make(frames(3), 25);  // two clock frames per picture
    int completions = 0;
    clip->set_on_complete([&] { ++completions; });
    clock.add(clip);
    std::vector<int> shown;
    for (int i = 0; i < 13; ++i) {
        clock.advance_frame();
        shown.push_back(clip->current_frame());
    }
    // A cycle is 3 pictures of 2 clock frames each, so it wraps on frames 6 and 12, which makes
    // two completions in 13 frames. Picture 0 shows only once at the start because its first half
    // passed before the first entry was taken.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2, 0, 0}));
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(clip->is_playing());
}

TEST(MovieClip, FrameActionsRunOnEnteringTheirFrameIncludingTheFirst) {
    Clock clock;
    auto clip = MovieClip::make(frames(4), 50);
    clip->set_loop(false);
    std::vector<std::string> log;
    clip->set_frame_action(0, [&] { log.push_back("f0@" + std::to_string(clock.frame_count())); });
    clip->set_frame_action(1, [&] { log.push_back("sound@" + std::to_string(clock.frame_count())); });
    clip->set_frame_action(3, [&] { log.push_back("f3@" + std::to_string(clock.frame_count())); });
    clip->set_on_complete([&] { log.push_back("done@" + std::to_string(clock.frame_count())); });
    clock.add(clip);
    for (int i = 0; i < 6; ++i) clock.advance_frame();
    // The first step enters picture 0 and then moves on to picture 1, so both actions report frame
    // 1. Picture 3 is entered on frame 3 and completes on frame 4.
    EXPECT_EQ(log, (std::vector<std::string>{"f0@1", "sound@1", "f3@3", "done@4"}));

    // Replaying after completion starts over, frame actions and all.
    log.clear();
    // The finished clip is still on the clock and is not added again. Six frames have passed, so
    // each report comes 6 later than in the first run.
    clip->play();
    EXPECT_EQ(clip->current_frame(), 0);
    for (int i = 0; i < 6; ++i) clock.advance_frame();
    EXPECT_EQ(log, (std::vector<std::string>{"f0@7", "sound@7", "f3@9", "done@10"}));
}

TEST(MovieClip, CompletionThatDisposesTheClipTakesItOffTheClockAndTheLayer) {
    Clock clock;
    auto layer = std::make_shared<Container>();
    auto clip = MovieClip::make(frames(3), 50);
    clip->set_loop(false);
    MovieClip* raw = clip.get();
    // Captures the raw pointer: a shared_ptr kept in the clip's own callback would make the clip
    // own itself, and it would not be freed.
    raw->set_on_complete([raw] { raw->remove_from_parent(true); });
    layer->add_child(clip);
    clock.add(clip);
    clip.reset();  // the layer and the clock own it now, as in the battle's effect layer
    // Three pictures complete on frame 3. The callback then takes away the last two owners while
    // the clip is still inside its own advance, so the clip has to stay alive until that call
    // returns.
    for (int i = 0; i < 3; ++i) clock.advance_frame();
    EXPECT_EQ(layer->num_children(), 0);
    EXPECT_EQ(clock.object_count(), 0u);
}

TEST(MovieClip, StopRewindsAndPauseHolds) {
    Clock clock;
    auto clip = MovieClip::make(frames(4), 50);
    int first_frame_runs = 0;
    clip->set_frame_action(0, [&] { ++first_frame_runs; });
    clock.add(clip);
    clock.advance_frame();
    clock.advance_frame();
    EXPECT_EQ(clip->current_frame(), 2);
    // The clock keeps running while the clip is paused; the frame that passes must not be made up
    // for on resuming.
    clip->pause();
    clock.advance_frame();
    EXPECT_EQ(clip->current_frame(), 2);
    clip->play();
    clock.advance_frame();
    EXPECT_EQ(clip->current_frame(), 3);
    EXPECT_EQ(first_frame_runs, 1);  // resuming does not re-enter the frame
    // Rewinds at once, without waiting for a clock frame, and the clip stays on the clock so that
    // play() alone starts it again.
    clip->stop();
    EXPECT_EQ(clip->current_frame(), 0);
    clock.advance_frame();
    EXPECT_EQ(clip->current_frame(), 0);
    clip->play();
    clock.advance_frame();
    EXPECT_EQ(clip->current_frame(), 1);
    // After a stop the first picture counts as entered anew, unlike after a pause, so its action
    // runs a second time.
    EXPECT_EQ(first_frame_runs, 2);
}

TEST(MovieClip, ActionThatStopsTheClipEndsTheStep) {
    Clock clock;
    auto clip = MovieClip::make(frames(4), 50);
    MovieClip* raw = clip.get();
    // Runs on clock frame 2, in the middle of the clip's own step. Had the step gone on after the
    // action, it would have overwritten the rewind to 0; the two remaining frames check that the
    // clip stays there.
    raw->set_frame_action(2, [raw] { raw->stop(); });
    clock.add(clip);
    for (int i = 0; i < 4; ++i) clock.advance_frame();
    EXPECT_EQ(clip->current_frame(), 0);
    EXPECT_FALSE(clip->is_playing());
}

// ---------------------------------------------------------------------------------------------
// Particle systems

ParticleConfig sparkle() {
    // Several variances are non-zero, so that the seed has something to decide. No emission rate
    // is set, so it follows from capacity over lifespan: 40 / 0.4 = 100 a second, or 2 a frame.
    ParticleConfig c;
    c.max_particles = 40;
    c.lifespan = 0.4;
    c.lifespan_variance = 0.1;
    c.start_size = 16;
    c.start_size_variance = 6;
    c.end_size = 4;
    c.emit_angle = 270;
    c.emit_angle_variance = 180;
    c.speed = 120;
    c.speed_variance = 40;
    c.gravity_y = 50;
    c.radial_accel = -20;
    c.tangential_accel = 30;
    c.start_color = {1, 0.9, 0.4, 1};
    c.start_color_variance = {0, 0.1, 0.2, 0};
    c.end_color = {1, 1, 1, 0};
    c.start_rotation_variance = 180;
    c.additive = true;
    return c;
}

std::vector<QuadCmd> quads_after(ParticleSystem& ps, int frames) {
    Clock clock;
    // The clock takes shared pointers but the system belongs to the caller, so this one has a
    // deleter that does nothing. The clock and the holder both end with this function, before the
    // caller's object does.
    auto holder = std::shared_ptr<ParticleSystem>(&ps, [](ParticleSystem*) {});
    clock.add(holder);
    ps.start();
    for (int i = 0; i < frames; ++i) clock.advance_frame();
    RenderSupport out;
    ps.render(out, Matrix{}, 1.0);
    return out.quads();
}

bool same_quads(const std::vector<QuadCmd>& a, const std::vector<QuadCmd>& b) {
    // Compared without tolerance, since an equal seed has to repeat the same arithmetic. The
    // texture source is not looked at.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].color != b[i].color || a[i].blend != b[i].blend) return false;
    return true;
}

TEST(ParticleSystem, SameSeedGivesTheSameQuadsAndAnotherSeedOthers) {
    auto tex = Texture::from_source(TextureSource::solid(8, 8, Color{255, 255, 255, 255}));
    ParticleSystem a(sparkle(), tex, 1234), b(sparkle(), tex, 1234), c(sparkle(), tex, 99);
    auto qa = quads_after(a, 30), qb = quads_after(b, 30), qc = quads_after(c, 30);
    // Two empty lists would compare equal, so the test first makes sure that there is something to
    // compare.
    ASSERT_GT(qa.size(), 5u);
    EXPECT_TRUE(same_quads(qa, qb));
    EXPECT_FALSE(same_quads(qa, qc));
    EXPECT_EQ(qa.front().blend, BlendMode::add);
    // A quad carries a plain pointer to the source and does not keep it alive; the texture has to
    // outlive the drawing.
    EXPECT_EQ(qa.front().source, tex->source().get());
}

TEST(ParticleSystem, NeverHoldsMoreThanItsCapacity) {
    ParticleConfig c = sparkle();
    c.max_particles = 10;
    // At 2 seconds a particle lives 100 frames, longer than the 60 run here, so no death makes
    // room and the limit alone holds the count at 10.
    c.lifespan = 2;
    c.lifespan_variance = 0;
    c.emission_rate = 500;  // far more than the capacity allows
    Clock clock;
    // A system without a texture still simulates, which is enough where only counts and times
    // matter.
    auto ps = ParticleSystem::make(c, nullptr, 7);
    clock.add(ps);
    ps->start();
    int most = 0;
    for (int i = 0; i < 60; ++i) {
        clock.advance_frame();
        most = std::max(most, ps->num_particles());
        ASSERT_LE(ps->num_particles(), 10);
    }
    EXPECT_EQ(most, 10);
}

TEST(ParticleSystem, ARateTooHighForItsIntervalToCountStillEndsEachFrameFull) {
    // One interval of these rates vanishes against a frame's time: counting births off one by one never ended.
    for (double rate : {1e106, 1e300}) {
        ParticleConfig c = sparkle();
        c.max_particles = 12;
        // Births lie 1 / rate seconds apart, here 1e-106 and 1e-300. Adding that to a time near
        // 0.02 does not change a double, so a loop that steps by the interval would stand still.
        c.emission_rate = rate;
        Clock clock;
        auto ps = ParticleSystem::make(c, nullptr, 3);
        clock.add(ps);
        ps->start();
        for (int i = 0; i < 3; ++i) clock.advance_frame();
        EXPECT_EQ(ps->num_particles(), 12) << rate;
    }
    ParticleConfig c = sparkle();  // the rate a lifespan far too short for its capacity makes
    // A rate of 0 asks for the derived one: 40 / 1e-300 = 4e301 births a second, huge but still
    // finite in a double.
    c.emission_rate = 0;
    c.lifespan = 1e-300;
    c.lifespan_variance = 0;
    Clock clock;
    auto ps = ParticleSystem::make(c, nullptr, 3);
    clock.add(ps);
    ps->start();
    clock.advance_frame();
    // Whatever is born dies within the same frame, so the frame ends empty instead of full.
    EXPECT_EQ(ps->num_particles(), 0);
}

TEST(ParticleSystem, EmissionRateDefaultsToCapacityOverLifespan) {
    ParticleConfig c;
    c.max_particles = 50;
    c.lifespan = 1;  // 50 a second: one a frame
    Clock clock;
    auto ps = ParticleSystem::make(c, nullptr, 1);
    clock.add(ps);
    ps->start();
    for (int i = 0; i < 10; ++i) clock.advance_frame();
    // 50 a second times 0.02 s is one birth a frame. Ten frames are 0.2 s, well inside the
    // lifespan of 1 s, so none has died yet.
    EXPECT_EQ(ps->num_particles(), 10);
}

TEST(ParticleSystem, TimedEmissionCompletesOnceWhenItsLastParticleDies) {
    ParticleConfig c = sparkle();
    c.lifespan = 0.3;
    c.lifespan_variance = 0;
    c.emission_rate = 50;
    Clock clock;
    auto ps = ParticleSystem::make(c, nullptr, 5);
    std::vector<std::uint64_t> completed;
    // Keeps the frame of each completion, so that both how often and when can be checked.
    ps->set_on_complete([&] { completed.push_back(clock.frame_count()); });
    clock.add(ps);
    ps->start(0.5);
    bool alive_after_emission = false;
    // Runs far past the expected end on frame 39, so a second completion would be caught.
    for (int i = 0; i < 100; ++i) {
        clock.advance_frame();
        // Emission lasts 0.5 s, 25 frames, so frame 26 is the first without births. Particles must
        // still be alive here, or completion could simply follow the end of emission.
        if (clock.frame_count() == 26) alive_after_emission = ps->num_particles() > 0;
    }
    EXPECT_FALSE(ps->is_emitting());
    EXPECT_TRUE(alive_after_emission);
    ASSERT_EQ(completed.size(), 1u);
    // Emission ends with frame 25; the particle born in it lives 15 frames, that one included.
    EXPECT_EQ(completed[0], 39u);
    EXPECT_EQ(ps->num_particles(), 0);
}

TEST(ParticleSystem, EndlessEmissionCompletesOnlyAfterStopAndClearCompletesNothing) {
    ParticleConfig c = sparkle();
    Clock clock;
    auto ps = ParticleSystem::make(c, nullptr, 5);
    int completions = 0;
    ps->set_on_complete([&] { ++completions; });
    clock.add(ps);
    // A negative duration means no end. 200 frames are 4 s, many times the longest life of 0.5 s,
    // so particles have died over and over without a completion.
    ps->start(-1);
    for (int i = 0; i < 200; ++i) clock.advance_frame();
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(ps->is_emitting());
    // Only ends the births; those alive live on. The 50 frames after it are 1 s, twice the longest
    // life, so the last one is gone by then.
    ps->stop();
    for (int i = 0; i < 50; ++i) clock.advance_frame();
    EXPECT_EQ(completions, 1);

    ps->start(-1);
    for (int i = 0; i < 20; ++i) clock.advance_frame();
    // With true the particles are dropped at once. No last particle dies of age, so the callback
    // stays silent and the count below is still 1.
    ps->stop(true);
    EXPECT_EQ(ps->num_particles(), 0);
    for (int i = 0; i < 50; ++i) clock.advance_frame();
    EXPECT_EQ(completions, 1);
}

TEST(ParticleSystem, ParticlesFollowTheEmitterAndLiveInTheSystemsSpace) {
    ParticleConfig c;
    // One long-lived particle without speed stays where it was born, so any shift seen later comes
    // from the system's position.
    c.max_particles = 1;
    c.lifespan = 10;
    c.speed = 0;
    c.start_size = c.end_size = 10;
    Clock clock;
    auto ps = ParticleSystem::make(c, nullptr, 3);
    ps->set_emitter(100, 50);
    clock.add(ps);
    ps->start();
    // The derived rate is 1 / 10 a second, yet one frame is enough: the first birth does not wait
    // for an interval to pass.
    clock.advance_frame();
    // Moved after the birth: the particle goes along, from 100 to 110, because its coordinates are
    // relative to the system.
    ps->set_position(10, 0);
    RenderSupport out;
    ps->render(out, Matrix{}, 1.0);
    ASSERT_EQ(out.size(), 1u);
    // Corners 0 and 3 are opposite, so their mean is the centre, whatever the size.
    EXPECT_NEAR((out.quads()[0].x[0] + out.quads()[0].x[3]) / 2, 110, 1e-6);
    EXPECT_NEAR((out.quads()[0].y[0] + out.quads()[0].y[3]) / 2, 50, 1e-6);
    EXPECT_NEAR(out.quads()[0].x[1] - out.quads()[0].x[0], 10, 1e-6);
    // Asked right at the particle's centre: particles catch no touches, so an effect does not
    // block what lies under it.
    EXPECT_EQ(ps->hit_test({110, 50}), nullptr);
}

TEST(ParticleConfigLoader, ReadsTheDescriptionAndRefusesBadOnes) {
    std::string error;
    auto c = parse_particle_config(R"({
        "texture": "hikari", "max_particles": 30, "lifespan": 1.5, "lifespan_variance": 0.25,
        "start_size": 40, "end_size": 5, "emit_angle": 270, "emit_angle_variance": 30,
        "speed": 80, "gravity_y": -20, "blend": "add", "duration": 2,
        "start_color": {"r": 1, "g": 0.5, "b": 0.25, "a": 0.75}, "end_color": {"a": 0}
    })",
                                   &error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->texture, "hikari");
    EXPECT_EQ(c->max_particles, 30);
    EXPECT_DOUBLE_EQ(c->lifespan_variance, 0.25);
    EXPECT_DOUBLE_EQ(c->gravity_y, -20);
    EXPECT_TRUE(c->additive);
    EXPECT_DOUBLE_EQ(c->duration, 2);
    EXPECT_DOUBLE_EQ(c->start_color.g, 0.5);
    EXPECT_DOUBLE_EQ(c->end_color.r, 1);  // unnamed channels keep their defaults
    EXPECT_DOUBLE_EQ(c->end_color.a, 0);
    // A key left out keeps its default, just as a missing colour channel does.
    EXPECT_DOUBLE_EQ(c->speed_variance, 0);

    // Pairs a bad description with a piece of text its message has to contain, mostly the name of
    // the key at fault, so that whoever wrote the file can find it.
    const struct {
        const char* text;
        const char* why;
    } bad[] = {
        {"{\"lifespan\": 1", "not valid JSON"},    {"[1, 2]", "not a JSON object"},
        {R"({"speed": "fast"})", "\"speed\""},     {R"({"max_particles": -3})", "max_particles"},
        {R"({"blend": "multiply"})", "blend"},     {R"({"start_color": [1, 0, 0]})", "start_color"},
        {R"({"end_color": {"r": "x"}})", "\"r\""}, {R"({"texture": 5})", "texture"},
    };
    for (const auto& b : bad) {
        // Cleared before each parse, or the message of the previous case could pass for this one.
        error.clear();
        EXPECT_FALSE(parse_particle_config(b.text, &error)) << b.text;
        EXPECT_NE(error.find(b.why), std::string::npos) << b.text << " -> " << error;
    }
    error.clear();
    EXPECT_FALSE(load_particle_config("/nonexistent/particles.json", &error));
    EXPECT_FALSE(error.empty());
}

// A burst drawn by the headless software application, kept as a picture for a look.
TEST(ParticleSystem, BurstRendersThroughTheSoftwareApplication) {
    AppConfig cfg;
    cfg.mode = RenderMode::software;
    cfg.screen_width = 240;
    cfg.screen_height = 400;
    cfg.frames = 0;
    Application app(cfg);
    std::string error;
    ASSERT_TRUE(app.open(&error)) << error;

    // A soft round spark.
    SDL_Surface* dot = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(dot, nullptr);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Opacity falls from the centre at (7.5, 7.5) to nothing at radius 8. Pixel (7, 7) is
            // 0.71 away, giving 1 - 0.09 = 0.91 or 232 of 255. A corner is 10.6 away and would
            // come out negative, hence the clamp: converting a negative double to an unsigned byte
            // is undefined.
            double d = std::hypot(x - 7.5, y - 7.5) / 8;
            // Steps by pitch because rows of a surface may be padded. RGBA32 fixes the byte order
            // as red, green, blue, alpha on any machine, so the byte indexes below hold.
            auto* px = static_cast<std::uint8_t*>(dot->pixels) + y * dot->pitch + x * 4;
            px[0] = px[1] = px[2] = 255;
            px[3] = std::uint8_t(std::clamp(1 - d, 0.0, 1.0) * 255);
        }
    // The surface is handed over to the source and is not freed here.
    auto tex = Texture::from_source(std::make_shared<TextureSource>(dot));

    ParticleConfig c = sparkle();
    c.max_particles = 200;
    c.emission_rate = 400;
    c.lifespan = 0.8;
    c.emit_angle_variance = 180;
    auto ps = ParticleSystem::make(c, tex, 2024);
    ps->set_emitter(240, 400);
    app.stage().add_child(ps);
    app.clock().add(ps);
    // 0.3 s at 400 a second makes about 120 births, below the capacity of 200, so the limit does
    // not shape the burst.
    ps->start(0.3);
    for (int i = 0; i < 20; ++i) app.step();
    app.render_now();

    const auto px = app.renderer()->read_pixels();
    // Four bytes a pixel. An assertion rather than an expectation, because the lookups below index
    // the buffer by this size.
    ASSERT_EQ(px.size(), std::size_t(240) * 400 * 4);
    // Looks at the first byte of a pixel only, and the threshold of 40 leaves out faint edges.
    auto lit = [&](int x, int y) { return px[(std::size_t(y) * 240 + x) * 4 + 0] > 40; };
    int lit_count = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 240; ++x) lit_count += lit(x, y);
    EXPECT_GT(lit_count, 500);
    EXPECT_FALSE(lit(2, 2));  // the corners stay dark
    const auto out = (std::filesystem::temp_directory_path() / "vexmoor_particle_burst.png").string();
    EXPECT_TRUE(app.save_screenshot(out, &error)) << error;
}

}  // namespace
}  // namespace platform
