// Easing curves and the tween timeline, advanced by hand (no clock).
#include "platform/tween.hpp"
#include "platform/easing.hpp"
#include "tests/platform/fake_target.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

using testing::FakeTarget;

// ---- easing ----

struct CurveCase {
    // The three numbers are the curve's values at 0.25, 0.5 and 0.75 of the time.
    const char* name;
    double quarter, half, three_quarters;
};

TEST(Easing, NamedCurvesEndExactlyAndPassTheirMidValues) {
    const CurveCase cases[] = {
        {"linear", 0.25, 0.5, 0.75},
        {"easeIn", 0.015625, 0.125, 0.421875},
        {"easeOut", 0.578125, 0.875, 0.984375},
        {"easeInOut", 0.0625, 0.5, 0.9375},
        {"easeInBack", -0.0641365625, -0.0876975, 0.1825903125},  // swings back first
        {"easeOutBack", 0.8174096875, 1.0876975, 1.0641365625},   // already past the end
        {"easeInOutBack", -0.04384875, 0.5, 1.04384875},          // swings back, then over
    };
    const EasingRegistry registry;
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const EasingLookup lookup = registry.find(c.name);
        ASSERT_TRUE(lookup.known);
        EXPECT_EQ(lookup.curve(0.0), 0.0);
        EXPECT_EQ(lookup.curve(1.0), 1.0);
        EXPECT_NEAR(lookup.curve(0.25), c.quarter, 1e-12);
        EXPECT_NEAR(lookup.curve(0.5), c.half, 1e-12);
        EXPECT_NEAR(lookup.curve(0.75), c.three_quarters, 1e-12);
    }
}

TEST(Easing, UnknownNameFallsBackToLinearAndSaysSo) {
    const EasingRegistry registry;
    const EasingLookup lookup = registry.find("wobble");
    EXPECT_FALSE(lookup.known);
    // The lookup carries a usable curve even for an unknown name, so a caller that ignores the
    // known flag can still call it.
    ASSERT_TRUE(lookup.curve);
    EXPECT_EQ(lookup.curve(0.3), 0.3);
    EXPECT_FALSE(registry.has("wobble"));
}

// A custom curve need not end at 1: the pulse reaches 1 halfway and is back near 0 at the end. An
// empty name or an empty function is refused and leaves nothing registered, while a name already
// in use takes the new curve.
TEST(Easing, CustomCurvesAreFoundByNameAndBadOnesRefused) {
    EasingRegistry registry;
    // A pulse out and back within the duration.
    ASSERT_TRUE(registry.register_easing("pulse", [](double t) { return std::sin(t * 3.141592653589793); }));
    const EasingLookup pulse = registry.find("pulse");
    ASSERT_TRUE(pulse.known);
    EXPECT_NEAR(pulse.curve(0.5), 1.0, 1e-15);

    EXPECT_FALSE(registry.register_easing("", easing::linear));
    EXPECT_FALSE(registry.register_easing("empty", Easing{}));
    EXPECT_FALSE(registry.has("empty"));

    ASSERT_TRUE(registry.register_easing("pulse", easing::ease_in));  // replaces
    // The cubic gives 0.5 cubed, 0.125, where the pulse gave 1, so the lookup finds the
    // replacement.
    EXPECT_EQ(registry.find("pulse").curve(0.5), 0.125);
}

// ---- tween timeline ----

// Advances by whole frames of 0.02 s, returning x after each.
std::vector<double> run_frames(Tween& tween, const FakeTarget& target, int frames) {
    // The result has one entry for each frame, including frames after the tween has completed. A
    // fake target reads 0 for an x that was never set.
    std::vector<double> xs;
    for (int i = 0; i < frames; ++i) {
        tween.advance_time(0.02);
        xs.push_back(target["x"]);
    }
    return xs;
}

TEST(Tween, StartValueIsReadWhenTheDelayEnds) {
    auto target = std::make_shared<FakeTarget>();
    target->values["x"] = 10;
    Tween tween(target, 1.0);
    tween.animate("x", 30).delay(0.5);
    tween.advance_time(0.5);
    // The step ends exactly where the delay does, and nothing has been written yet.
    EXPECT_EQ(target->writes, 0);
    target->values["x"] = 20;  // moved by someone else during the delay
    tween.advance_time(0.5);
    // Halfway from 20 to 30 is 25. A start value read when the tween was made, 10, would have
    // given 20.
    EXPECT_DOUBLE_EQ((*target)["x"], 25.0);
}

TEST(Tween, StepsCarryOverDelaysAndCycleEnds) {
    auto target = std::make_shared<FakeTarget>();
    Tween delayed(target, 1.0);
    delayed.animate("x", 10).delay(0.3);
    delayed.advance_time(0.8);
    // Of the 0.8 s step the delay uses 0.3, and the remaining 0.5 moves x halfway in the same
    // call.
    EXPECT_DOUBLE_EQ((*target)["x"], 5.0);

    auto second = std::make_shared<FakeTarget>();
    int repeats = 0;
    Tween reversing(second, 1.0);
    reversing.animate("x", 10).repeat_count(2).reverse(true).on_repeat([&] { ++repeats; });
    reversing.advance_time(1.25);
    EXPECT_EQ(repeats, 1);
    // The first cycle takes 1.0 s and the 0.25 left over runs backwards from 10, giving 7.5.
    EXPECT_DOUBLE_EQ((*second)["x"], 7.5);
    reversing.advance_time(10.0);  // far past the end: stops at the last cycle's end
    EXPECT_TRUE(reversing.is_complete());
    EXPECT_EQ((*second)["x"], 0.0);
}

struct RepeatCase {
    const char* label;
    bool reverse;
    double repeat_delay;
    std::vector<double> after;  // x after each step of 0.25 s
};

TEST(Tween, RepeatsWithAndWithoutReverse) {
    // The repeat count is the total number of cycles, not the extra ones: the forward row reaches
    // 10 three times, and the thirteenth step only holds it. In the last row the first cycle ends
    // at step 4, steps 5 and 6 use up the 0.5 s delay at 10, and step 7 is a quarter of the way
    // back.
    const RepeatCase cases[] = {
        // Each cycle starts again from the start value read once, at the first update.
        {"forward", false, 0.0, {2.5, 5, 7.5, 10, 2.5, 5, 7.5, 10, 2.5, 5, 7.5, 10, 10}},
        {"reverse", true, 0.0, {2.5, 5, 7.5, 10, 7.5, 5, 2.5, 0, 2.5, 5, 7.5, 10, 10}},
        // The repeat delay holds the end value, then the next cycle runs.
        {"repeat delay", true, 0.5, {2.5, 5, 7.5, 10, 10, 10, 7.5, 5, 2.5, 0, 0, 0, 2.5}},
    };
    for (const RepeatCase& c : cases) {
        SCOPED_TRACE(c.label);
        auto target = std::make_shared<FakeTarget>();
        Tween tween(target, 1.0);
        tween.animate("x", 10).repeat_count(3).reverse(c.reverse).repeat_delay(c.repeat_delay);
        for (std::size_t i = 0; i < c.after.size(); ++i) {
            tween.advance_time(0.25);
            EXPECT_DOUBLE_EQ((*target)["x"], c.after[i]) << "after step " << i + 1;
        }
    }
}

TEST(Tween, EndlessRepeatKeepsRunning) {
    auto target = std::make_shared<FakeTarget>();
    Tween tween(target, 0.1);
    tween.animate("x", 1).repeat_count(0).reverse(true);
    // At five steps to each 0.1 s cycle, rounding errors from adding 0.02 must not build up over
    // 1000 steps, or the last one would land short of the cycle's end.
    for (int i = 0; i < 1000; ++i) tween.advance_time(0.02);
    EXPECT_FALSE(tween.is_complete());
    EXPECT_EQ(tween.repeat_count(), 0);
    EXPECT_EQ((*target)["x"], 0.0);  // 200 cycles: an even number, back at the start
}

TEST(Tween, CallbacksComeInTimelineOrder) {
    auto target = std::make_shared<FakeTarget>();
    std::vector<std::string> log;
    Tween tween(target, 0.04);
    tween.animate("x", 1)
        .repeat_count(2)
        .on_start([&] { log.push_back("start"); })
        .on_update([&] { log.push_back("update " + std::to_string((*target)["x"]).substr(0, 3)); })
        .on_repeat([&] { log.push_back("repeat"); })
        .on_complete([&] { log.push_back("complete"); });
    // Each cycle of 0.04 s takes two frames, so two cycles take four, and the fifth shows that
    // nothing is called after completion. The start is announced once for both cycles, and the
    // last update of a cycle comes before its repeat or complete call.
    run_frames(tween, *target, 5);
    const std::vector<std::string> expected = {"start",      "update 0.5", "update 1.0", "repeat",
                                               "update 0.5", "update 1.0", "complete"};
    EXPECT_EQ(log, expected);
}

TEST(Tween, ZeroDurationCompletesOnTheNextAdvance) {
    auto target = std::make_shared<FakeTarget>();
    std::vector<std::string> log;
    Tween tween(target, 0.0);
    tween.animate("x", 5).on_start([&] { log.push_back("start"); }).on_complete([&] { log.push_back("complete"); });
    // Even with no duration nothing is written when the tween is made; the value changes only when
    // time is advanced.
    EXPECT_EQ((*target)["x"], 0.0);
    tween.advance_time(0.02);
    EXPECT_EQ((*target)["x"], 5.0);
    EXPECT_TRUE(tween.is_complete());
    EXPECT_EQ(log, (std::vector<std::string>{"start", "complete"}));

    // Repeating forever with no length must not spin inside one step: one cycle per step.
    auto other = std::make_shared<FakeTarget>();
    Tween endless(other, 0.0);
    endless.animate("x", 1).repeat_count(0).reverse(true);
    // Each step runs one whole cycle, and reversing makes the end value alternate between 1 and 0.
    EXPECT_EQ(run_frames(endless, *other, 3), (std::vector<double>{1, 0, 1}));
}

TEST(Tween, DurationsCountWholeFrames) {
    // Sums of 0.02 fall an ulp short of some durations (ten frames against 0.2 s); they
    // must still end on the frame the duration names, delays included.
    for (int frames = 1; frames <= 100; ++frames) {
        SCOPED_TRACE(frames);
        const double seconds = frames / 50.0;
        auto target = std::make_shared<FakeTarget>();
        Tween plain(target, seconds);
        // This tween has a delay but no duration, so it tests the end of the delay alone. Neither
        // tween animates a property, which is why they can share a target.
        Tween delayed(target, 0.0);
        delayed.delay(seconds);
        // Starting at 1 leaves one frame to go: neither tween may be complete before that last
        // step, and plain must be complete after it.
        for (int i = 1; i < frames; ++i) {
            plain.advance_time(0.02);
            delayed.advance_time(0.02);
        }
        EXPECT_FALSE(plain.is_complete());
        EXPECT_FALSE(delayed.is_complete());
        plain.advance_time(0.02);
        delayed.advance_time(0.02);
        EXPECT_TRUE(plain.is_complete());
        EXPECT_FALSE(delayed.is_complete());  // its delay ended exactly: it runs next step
        delayed.advance_time(0.02);
        EXPECT_TRUE(delayed.is_complete());
    }
}

TEST(Tween, EndValuesAreWrittenExactly) {
    auto target = std::make_shared<FakeTarget>();
    target->values["alpha"] = 0.1;
    target->values["x"] = 0.3;
    // The curve goes past the end and comes back, yet the values are compared exactly. Computing
    // start + (end - start) can miss the end by a last bit, so the end value itself has to be
    // written. After the reversed cycle the same holds for the start values.
    Tween tween(target, 0.5, easing::ease_out_back);
    tween.fade_to(0.7).animate("x", 0.1).repeat_count(2).reverse(true);
    tween.advance_time(0.5);
    EXPECT_EQ((*target)["alpha"], 0.7);
    EXPECT_EQ((*target)["x"], 0.1);
    tween.advance_time(0.5);
    EXPECT_EQ((*target)["alpha"], 0.1);
    EXPECT_EQ((*target)["x"], 0.3);
}

TEST(Tween, HelpersRoundingAndReplacedEndValues) {
    auto target = std::make_shared<FakeTarget>();
    Tween tween(target, 1.0);
    tween.move_to(10, -10).scale_to(2).fade_to(0).round_to_int(true);
    tween.animate("x", 20);  // replaces the end value of move_to
    EXPECT_EQ(tween.end_value("x"), 20.0);
    // A property that is not being animated gives nullopt, not 0, so it cannot be mistaken for one
    // that ends at 0.
    EXPECT_EQ(tween.end_value("rotation"), std::nullopt);
    tween.advance_time(0.125);
    EXPECT_EQ((*target)["x"], 3.0);   // 2.5 rounds up
    EXPECT_EQ((*target)["y"], -1.0);  // -1.25
    tween.advance_time(0.125);
    // Halves round towards the larger number: 2.5 becomes 3 and -2.5 becomes -2. std::round would
    // give -3, because it rounds halves away from zero.
    EXPECT_EQ((*target)["y"], -2.0);      // -2.5 rounds up too
    EXPECT_EQ((*target)["scaleX"], 1.0);  // 1.25
    EXPECT_EQ((*target)["scaleY"], 1.0);
    EXPECT_EQ((*target)["alpha"], 1.0);  // 0.75
}

TEST(Tween, NullTargetIsATimer) {
    int completed = 0;
    // Without a target the animated property is accepted and never written, but time still runs
    // and the completion call still comes.
    Tween timer(nullptr, 0.1);
    timer.animate("x", 1).on_complete([&] { ++completed; });
    timer.advance_time(0.1);
    EXPECT_EQ(completed, 1);
}

TEST(Tween, SameStepsGiveBitIdenticalValues) {
    auto run = [] {
        auto target = std::make_shared<FakeTarget>();
        Tween a(target, 0.7, easing::ease_in_out_back);
        a.move_to(123.456, -78.9).repeat_count(4).reverse(true).delay(0.13).repeat_delay(0.05);
        std::vector<double> trace;
        // 200 steps cover 4 s. The delay, four cycles and three repeat delays take 0.13 + 2.8 +
        // 0.15 = 3.08 s, so the trace also includes steps after the end.
        for (int i = 0; i < 200; ++i) {
            a.advance_time(0.02);
            trace.push_back((*target)["x"]);
            trace.push_back((*target)["y"]);
        }
        return trace;
    };
    const std::vector<double> first = run();
    const std::vector<double> second = run();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // memcmp compares the bits, so it also catches a 0.0 that became -0.0, which == would
        // treat as equal.
        EXPECT_EQ(std::memcmp(&first[i], &second[i], sizeof(double)), 0) << i;
    }
}

}  // namespace
}  // namespace platform
