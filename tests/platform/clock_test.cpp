// The animation clock: frame order, re-entrant changes from callbacks, delayed calls,
// frame handlers and tween chains.
#include "platform/clock.hpp"
#include "platform/tween.hpp"
#include "tests/platform/fake_target.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

using testing::FakeTarget;

// Records each advance under its name.
class Probe final : public Animatable {
public:
    // Keeps a reference to the log, not a copy, so the vector has to outlive the probe.
    Probe(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void advance_time(double) override {
        // Logged before the hook runs, so an advance that removes or destroys something is still
        // on record.
        log_.push_back(name_);
        if (on_advance) on_advance();
    }
    bool is_finished() const override { return finished; }

    Callback on_advance;
    // Asked through is_finished(); set by a test to make the clock drop the probe.
    bool finished = false;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class ClockTest : public ::testing::Test {
protected:
    ClockTest() {
        // The line is a view, which may not outlive the call, so it is copied into a string.
        clock.set_log_hook([this](std::string_view line) { logged.emplace_back(line); });
    }
    // Puts the probe on the clock and returns a second owner. Tests that want the clock to be the
    // last owner have to reset the one they get.
    std::shared_ptr<Probe> probe(const std::string& name) {
        auto p = std::make_shared<Probe>(name, order);
        clock.add(p);
        return p;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) clock.advance_frame();
    }

    Clock clock;
    std::vector<std::string> order;
    std::vector<std::string> logged;
    std::shared_ptr<FakeTarget> a = std::make_shared<FakeTarget>();
    std::shared_ptr<FakeTarget> b = std::make_shared<FakeTarget>();
};

TEST_F(ClockTest, FrameRunsHandlersThenObjectsInArrivalOrder) {
    probe("object 1");
    clock.add_frame_handler([this] { order.push_back("handler 1"); });
    probe("object 2");
    clock.add_frame_handler([this] { order.push_back("handler 2"); });
    clock.advance_frame();
    EXPECT_EQ(order, (std::vector<std::string>{"handler 1", "handler 2", "object 1", "object 2"}));

    // With the frame above this makes 50 frames of 0.02 s, one second. The tolerance leaves room
    // for rounding.
    frames(49);
    EXPECT_EQ(clock.frame_count(), 50u);
    EXPECT_NEAR(clock.elapsed_seconds(), 1.0, 1e-12);
    order.clear();
    clock.advance_time(0.5);  // objects only, no frame counted
    EXPECT_EQ(order, (std::vector<std::string>{"object 1", "object 2"}));
    EXPECT_EQ(clock.frame_count(), 50u);
}

TEST_F(ClockTest, TweenConvenienceRunsAndLeavesWhenDone) {
    auto tween = clock.tween(a, 0.1, "easeOut");
    tween->move_to(100, 50);
    EXPECT_TRUE(clock.contains(tween.get()));
    EXPECT_TRUE(clock.contains_tweens(a.get()));
    // 0.1 s is 5 frames. After 4 of them a linear tween would stand at 80, so a value above that
    // shows the easing at work.
    frames(4);
    EXPECT_GT((*a)["x"], 80.0);
    EXPECT_LT((*a)["x"], 100.0);
    clock.advance_frame();
    EXPECT_EQ((*a)["x"], 100.0);
    EXPECT_FALSE(clock.contains(tween.get()));
    EXPECT_EQ(clock.object_count(), 0u);
    EXPECT_TRUE(logged.empty());
}

TEST_F(ClockTest, UnknownEasingRunsLinearAndIsLogged) {
    clock.tween(a, 0.1, "wobble")->animate("x", 10);
    // The complaint comes when the tween is made, before any frame has run.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("wobble"), std::string::npos);
    frames(2);
    // Two of five frames on a straight line: 0.4 * 10 = 4.
    EXPECT_DOUBLE_EQ((*a)["x"], 4.0);
}

TEST_F(ClockTest, CustomCurveRegisteredOnTheClock) {
    ASSERT_TRUE(clock.easings().register_easing("half", [](double t) { return t * 0.5; }));
    clock.tween(a, 0.1, "half")->animate("x", 10);
    frames(5);
    // This curve ends at 0.5, and the tween finishes on what the curve gives, 10 * 0.5, not on the
    // named end value.
    EXPECT_DOUBLE_EQ((*a)["x"], 5.0);
    EXPECT_TRUE(logged.empty());
}

TEST_F(ClockTest, RemoveTweensTakesEveryTweenOfThatTargetOnly) {
    clock.tween(a, 1.0)->animate("x", 10);
    clock.tween(a, 1.0)->animate("alpha", 0);  // a timing tween on the same object
    auto other = clock.tween(b, 1.0);
    other->animate("x", 10);
    // Owned by the same target, but a delayed call is not a tween, so stopping the target's tweens
    // must leave it waiting.
    const DelayedCallId call = clock.delayed_call(
        1.0, [] {}, a.get());
    clock.remove_tweens(a.get());
    EXPECT_FALSE(clock.contains_tweens(a.get()));
    EXPECT_TRUE(clock.contains_tweens(b.get()));
    EXPECT_TRUE(clock.contains_delayed_call(call));  // calls are cancelled by their own means
    frames(1);
    EXPECT_EQ((*a)["x"], 0.0);
    EXPECT_GT((*b)["x"], 0.0);
    clock.remove_tweens(nullptr);  // harmless
}

// Stopping by target finds a target's tweens however they came on the clock, and none once they have left it.
TEST_F(ClockTest, RemoveTweensFindsTweensMovedOverChainedOrLeftBehind) {
    auto moved = std::make_shared<Tween>(a, 1.0);
    moved->animate("x", 10);
    Clock other;
    other.add(moved);
    // An object runs on one clock at a time: adding it here takes it off the other, whose lookup
    // by target has to forget it too.
    clock.add(moved);
    EXPECT_FALSE(other.contains_tweens(a.get()));
    auto first = clock.tween(b, 0.02);
    // next_tween with an argument sets the follower and returns the first tween; without one it
    // returns the follower, so the animate here belongs to the chained tween on the target a.
    first->next_tween(std::make_shared<Tween>(a, 1.0)).next_tween()->animate("y", 10);
    // 0.02 s is a single frame, so the first tween ends in it and its follower joins the clock on
    // its own, without a call to add().
    frames(1);
    EXPECT_FALSE(clock.contains_tweens(b.get())) << "the first of the chain has ended";
    clock.remove_tweens(a.get());
    EXPECT_FALSE(clock.contains_tweens(a.get()));
    // Read after the stop: the tween has already run one frame, so the value to hold is not 0.
    const double x = (*a)["x"];
    frames(10);
    EXPECT_EQ((*a)["x"], x) << "the tween moved over was stopped";
    EXPECT_EQ((*a)["y"], 0.0) << "the chained tween was stopped too";
    // Moves the tween between the clocks again, then removes it, to see that no trace by target is
    // left and that a later add is found once more.
    other.add(moved);
    clock.add(moved);
    clock.remove(moved.get());
    EXPECT_FALSE(clock.contains_tweens(a.get()));
    other.add(moved);
    EXPECT_TRUE(other.contains_tweens(a.get()));
}

TEST_F(ClockTest, RemovalFromAnotherTweensCallbackTakesEffectAtOnce) {
    // b's tween comes first and, on its first update, stops everything on a.
    clock.tween(b, 1.0)->animate("x", 10).on_update([this] { clock.remove_tweens(a.get()); });
    bool completed = false;
    clock.tween(a, 0.02)->animate("x", 10).on_complete([&] { completed = true; });
    clock.advance_frame();
    EXPECT_EQ((*a)["x"], 0.0);
    EXPECT_FALSE(completed);
    // What is left is b's own tween. The other would have finished in this very frame, so its
    // removal had to count before its turn came.
    EXPECT_EQ(clock.object_count(), 1u);
}

TEST_F(ClockTest, TweenStoppedByItsOwnCallbackDoesNotComplete) {
    std::vector<std::string> log;
    // Lasts one frame, so its update and its completion fall into the same advance, and the
    // removal in between has to stop the second.
    clock.tween(a, 0.02)
        ->animate("x", 10)
        .on_update([&] {
            log.push_back("update");
            clock.remove_tweens(a.get());
        })
        .on_complete([&] { log.push_back("complete"); });
    frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"update"}));
}

TEST_F(ClockTest, CompletingTweenIsOffTheClockInItsCompletion) {
    // Starts as true, so the test also fails when the completion does not run at all.
    bool seen = true;
    auto tween = clock.tween(a, 0.04);
    Tween* raw = tween.get();
    // The tween leaves the clock before its callback is called, so code in a completion can ask
    // whether the target is idle and get the right answer.
    tween->animate("x", 1).on_complete([&] { seen = clock.contains_tweens(a.get()) || clock.contains(raw); });
    frames(2);
    EXPECT_FALSE(seen);
}

TEST_F(ClockTest, ObjectsAddedDuringAFrameStartOnTheNext) {
    // From a frame handler, before any object has run this frame...
    bool added = false;
    // Handlers run ahead of objects, so a tween added here could still get its turn in the same
    // frame; it has to wait for the next one.
    clock.add_frame_handler([&] {
        if (added) return;
        added = true;
        clock.tween(a, 0.1)->animate("x", 10);
    });
    clock.advance_frame();
    EXPECT_EQ((*a)["x"], 0.0);
    clock.advance_frame();
    // One frame of five: 0.02 / 0.1 * 10 = 2. A frame too many would show as 4.
    EXPECT_DOUBLE_EQ((*a)["x"], 2.0);

    // ...and from an object's callback.
    clock.tween(b, 0.02)->on_complete([this] { clock.tween(b, 0.1)->animate("y", 10); });
    clock.advance_frame();
    EXPECT_EQ((*b)["y"], 0.0);
    clock.advance_frame();
    EXPECT_DOUBLE_EQ((*b)["y"], 2.0);
}

TEST_F(ClockTest, ObjectRemovedLaterInTheListIsNotAdvancedThatFrame) {
    auto first = probe("first");
    auto second = probe("second");
    // The removal destroys the second probe, since the clock holds its last reference, so the
    // pointer is set to null and not used again on the next frame. Changing the captured copy is
    // what mutable is for.
    first->on_advance = [this, raw = static_cast<Probe*>(second.get())]() mutable {
        if (raw != nullptr) clock.remove(raw);
        raw = nullptr;
    };
    second.reset();  // the clock holds the last reference
    clock.advance_frame();
    clock.advance_frame();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "first"}));
}

TEST_F(ClockTest, ObjectsThatFinishOrRemoveThemselvesAreDropped) {
    auto done = probe("done");
    // Finished from the start, yet it appears once in the log: the clock asks after advancing, not
    // before.
    done->finished = true;
    auto self = probe("self");
    Probe* raw = self.get();
    // Runs inside the probe's own advance, so the clock has to hold the object until that call has
    // returned.
    self->on_advance = [this, raw] { clock.remove(raw); };
    self.reset();  // only the clock owns it now: it must survive its own removal
    done.reset();
    clock.advance_frame();
    clock.advance_frame();
    EXPECT_EQ(order, (std::vector<std::string>{"done", "self"}));
    EXPECT_EQ(clock.object_count(), 0u);
}

TEST_F(ClockTest, NextTweenJoinsWhenTheFirstCompletes) {
    auto second = std::make_shared<Tween>(a, 0.04);
    // Same target and property as the first tween, going back to 0, so its result depends on when
    // it reads its starting value.
    second->animate("x", 0);
    std::vector<std::string> log;
    // The follower is already on the clock when this completion runs, so the callback can find it
    // or remove it.
    clock.tween(a, 0.04)->animate("x", 10).next_tween(second).on_complete(
        [&] { log.push_back(clock.contains(second.get()) ? "next queued" : "next missing"); });
    second->on_start([&] { log.push_back("next starts at " + std::to_string(static_cast<int>((*a)["x"]))); });
    frames(2);
    EXPECT_EQ((*a)["x"], 10.0);
    frames(1);
    // Half of the way from 10 to 0. Had the start been read when the tween was made, x would have
    // been 0 all along.
    EXPECT_DOUBLE_EQ((*a)["x"], 5.0);  // started from where the first one ended
    frames(1);
    EXPECT_EQ((*a)["x"], 0.0);
    EXPECT_EQ(log, (std::vector<std::string>{"next queued", "next starts at 10"}));
    EXPECT_EQ(clock.object_count(), 0u);
}

TEST_F(ClockTest, DelayedCallsFireOnTheirFrameAndCanBeCancelled) {
    std::vector<std::string> log;
    clock.delayed_call(0.1, [&] { log.push_back("0.1 s at " + std::to_string(clock.frame_count())); });
    // A delay of 0 does not call back at once; it waits for the next frame. It was made second but
    // is heard first, since 0.1 s is frame 5.
    clock.delayed_call(0.0, [&] { log.push_back("now at " + std::to_string(clock.frame_count())); });
    const DelayedCallId cancelled = clock.delayed_call(0.04, [&] { log.push_back("cancelled"); });
    // Only its address matters, as the owner under which the call can be cancelled.
    int owner_tag = 0;
    clock.delayed_call(
        0.04, [&] { log.push_back("owned"); }, &owner_tag);
    EXPECT_TRUE(clock.remove_delayed_call(cancelled));
    // The id is spent after the first removal, and the return value says so.
    EXPECT_FALSE(clock.remove_delayed_call(cancelled));
    clock.remove_delayed_calls_to(&owner_tag);
    frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"now at 1", "0.1 s at 5"}));
    EXPECT_EQ(clock.object_count(), 0u);
}

TEST_F(ClockTest, RepeatingCallRunsItsCountOrUntilItCancelsItself) {
    std::vector<std::uint64_t> fired;
    clock.repeat_call(
        0.04, [&] { fired.push_back(clock.frame_count()); }, 3);
    frames(10);
    // 0.04 s is two frames, and the count of 3 includes the first call.
    EXPECT_EQ(fired, (std::vector<std::uint64_t>{2, 4, 6}));

    int calls = 0;
    // Declared before it is assigned, because the callback captures it by reference and needs the
    // id that repeat_call returns only afterwards. The 0 passed as count means no end.
    DelayedCallId endless;
    endless = clock.repeat_call(
        0.02,
        [&] {
            if (++calls == 3) clock.remove_delayed_call(endless);
        },
        0);
    frames(10);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(clock.contains_delayed_call(endless));
}

TEST_F(ClockTest, FrameHandlerRemovals) {
    int self_calls = 0;
    FrameHandlerId self;
    self = clock.add_frame_handler([&] {
        ++self_calls;
        // Removes itself while it is running and still gets true, as it counts as present until
        // then.
        EXPECT_TRUE(clock.remove_frame_handler(self));
    });
    // A handler that removes a later one keeps it from running in this very frame.
    int later_calls = 0;
    FrameHandlerId later;
    // Captured by reference, so it sees the id assigned on the next line. On later frames the
    // handler is already gone and the call has nothing to do.
    clock.add_frame_handler([&] { clock.remove_frame_handler(later); });
    later = clock.add_frame_handler([&] { ++later_calls; });
    frames(3);
    EXPECT_EQ(self_calls, 1);
    EXPECT_EQ(later_calls, 0);
    EXPECT_FALSE(clock.has_frame_handler(self));
    // Only the removing handler is left.
    EXPECT_EQ(clock.frame_handler_count(), 1u);
    // A default id belongs to no handler, so it can stand for "none".
    EXPECT_FALSE(clock.remove_frame_handler(FrameHandlerId{}));
}

TEST_F(ClockTest, HandlerAddedDuringAFrameRunsFromTheNext) {
    std::vector<std::uint64_t> ran;
    bool added = false;
    clock.add_frame_handler([&] {
        if (added) return;
        added = true;
        clock.add_frame_handler([&] { ran.push_back(clock.frame_count()); });
    });
    frames(3);
    // Added in frame 1, so the first run is in frame 2, the same rule as for objects.
    EXPECT_EQ(ran, (std::vector<std::uint64_t>{2, 3}));
}

TEST_F(ClockTest, PurgeInsideAFrameStopsEveryObjectButKeepsHandlers) {
    probe("object");
    clock.tween(a, 1.0)->animate("x", 10);
    int handler_calls = 0;
    clock.add_frame_handler([&] {
        ++handler_calls;
        // Handlers run first, so the objects are gone before their turn: the probe logs nothing
        // and x stays at 0. The handler itself survives and runs in the second frame as well.
        clock.purge();
    });
    frames(2);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ((*a)["x"], 0.0);
    EXPECT_EQ(clock.object_count(), 0u);
    EXPECT_EQ(handler_calls, 2);
}

TEST_F(ClockTest, NestedAdvanceIsRefused) {
    clock.add_frame_handler([this] {
        // Advancing from inside an advance would run objects while the clock is still going
        // through them. Both calls return without effect and leave one log line each.
        clock.advance_frame();
        clock.advance_time(1.0);
    });
    clock.advance_frame();
    EXPECT_EQ(clock.frame_count(), 1u);
    EXPECT_EQ(logged.size(), 2u);
}

TEST_F(ClockTest, ObjectRunsOnOneClockAndOutlivesIt) {
    auto tween = std::make_shared<Tween>(a, 0.1);
    tween->animate("x", 10);
    {
        Clock other;
        other.add(tween);
        // True because the tween is new to this clock, although another one had it; adding it
        // again to the same clock gives false.
        ASSERT_TRUE(clock.add(tween));
        EXPECT_FALSE(other.contains(tween.get()));
        EXPECT_FALSE(clock.add(tween));
    }
    clock.remove(tween.get());
    {
        Clock short_lived;
        // This clock dies with the tween still on it, so the tween must not be left with a link to
        // it.
        short_lived.add(tween);
    }
    tween->advance_time(0.1);  // its clock is gone: completion must not reach it
    EXPECT_TRUE(tween->is_complete());
    EXPECT_EQ((*a)["x"], 10.0);
}

TEST_F(ClockTest, SameFramesGiveBitIdenticalResults) {
    auto run = [] {
        Clock c;
        auto t = std::make_shared<FakeTarget>();
        // 0.37 s and 0.07 s are not whole numbers of 0.02 s frames, so cycles end inside a frame
        // and rounding gets its chance to differ between runs.
        c.tween(t, 0.37, "easeOutBack")->move_to(321.5, -12.25).repeat_count(5).reverse(true).delay(0.07);
        c.tween(t, 0.9, "easeInOut")->fade_to(0.2).repeat_count(0).reverse(true).repeat_delay(0.1);
        std::vector<double> trace;
        // 300 frames are 6 s. The first tween is done after 0.07 + 5 * 0.37 = 1.92 s, while the
        // second repeats without end.
        for (int i = 0; i < 300; ++i) {
            c.advance_frame();
            trace.insert(trace.end(), {(*t)["x"], (*t)["y"], (*t)["alpha"]});
        }
        return trace;
    };
    const std::vector<double> first = run();
    // Plain equality of doubles: replays need the same bits, not nearly the same values.
    EXPECT_EQ(first, run());
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

using testing::FakeTarget;

// One schedule of waits that report (delays, repeats with reverse, chains, calls made from callbacks),
// put on a clock; every report notes the frame it came on.
struct Schedule {
    // Frame number and text of each report in the order heard, so comparing two lists checks both
    // time and order.
    std::vector<std::pair<std::uint64_t, std::string>> heard;
    std::shared_ptr<FakeTarget> target = std::make_shared<FakeTarget>();
    std::shared_ptr<FakeTarget> quiet = std::make_shared<FakeTarget>();
    std::shared_ptr<FakeTarget> silent = std::make_shared<FakeTarget>();

    void put_on(Clock& clock) {
        // Makes a callback that notes the given text. The text is copied into it, since it is
        // called long after this function has returned, while the clock and the schedule are held
        // by reference and must outlive the callbacks.
        const auto note = [this, &clock](std::string what) {
            return [this, &clock, what] { heard.emplace_back(clock.frame_count(), what); };
        };
        clock.delayed_call(0.15, note("call 0.15"));
        clock.delayed_call(1.3, note("call 1.3"));
        clock.repeat_call(0.4, note("every 0.4"), 3);
        clock.tween(target, 0.5, "easeOut")->move_to(100, 50).delay(0.07).on_complete(note("moved"));
        clock.tween(target, 0.3)
            ->scale_to(2)
            .repeat_count(3)
            .reverse(true)
            .on_repeat(note("leg"))
            .on_complete(note("legs done"));
        auto second = std::make_shared<Tween>(target, 0.2);
        second->fade_to(0.25).on_complete(note("chained"));
        // The first tween carries no callback, yet the moment it ends can be heard through its
        // follower, so a clock that skips ahead may not ignore it.
        clock.tween(quiet, 0.1)->animate("y", 3).next_tween(second);
        // A call made late, from another's callback, starts from that frame.
        clock.delayed_call(0.6, [this, &clock, note] {
            heard.emplace_back(clock.frame_count(), "late start");
            clock.delayed_call(0.33, note("late call"));
        });
        // Reports nothing: nobody can tell when it ends, only where.
        clock.tween(silent, 0.9)->move_to(7, 9).repeat_count(5).reverse(true);
        // A count of 0 repeats without end, so on the steady clock this tween stays for good.
        clock.tween(silent, 0.5)->animate("alpha", 0).repeat_count(0).reverse(true);
    }
};

TEST(InstantClock, WaitsEndOnTheFramesAndInTheOrderOfAFrameByFrameClock) {
    Clock steady, instant;
    instant.set_instant(true);
    Schedule a, b;
    a.put_on(steady);
    b.put_on(instant);
    int steady_advances = 0, instant_advances = 0, handler_runs = 0;
    instant.add_frame_handler([&] { ++handler_runs; });
    // The limit of 1000 turns a tween that does not end into a failed check instead of a hanging
    // test.
    while (steady.object_count() > 1 && steady_advances < 1000) {  // the endless one stays
        steady.advance_frame();
        ++steady_advances;
    }
    // Waits for 0 and not 1: the instant clock drops even the endless tween once nothing is left
    // to report.
    while (instant.object_count() > 0 && instant_advances < 1000) {
        instant.advance_frame();
        ++instant_advances;
    }
    EXPECT_EQ(b.heard, a.heard);
    // Nothing after the last report can be told apart: the instant clock stops on its frame.
    ASSERT_FALSE(b.heard.empty());
    // The call at 1.3 s is the last report, about frame 65, so skipped frames still count in
    // frame_count().
    EXPECT_EQ(instant.frame_count(), b.heard.back().first);
    // The steady clock runs until the silent tween has done 5 * 0.9 = 4.5 s, about 225 frames, so
    // the other has to manage with fewer than 75 advances.
    EXPECT_LT(instant_advances, steady_advances / 3);
    EXPECT_EQ(handler_runs, instant_advances) << "frame handlers run once per advance";
    // The ends are the frame-by-frame ends.
    for (const char* p : {"x", "y", "scaleX", "alpha"}) EXPECT_DOUBLE_EQ((*b.target)[p], (*a.target)[p]) << p;
    EXPECT_DOUBLE_EQ((*b.quiet)["y"], (*a.quiet)["y"]);
    EXPECT_DOUBLE_EQ((*b.silent)["x"], (*a.silent)["x"]);
    // Five legs there and back end on the outward one, so the tween stops at its target of 9 and
    // not at its start.
    EXPECT_DOUBLE_EQ((*b.silent)["y"], 9);
    EXPECT_DOUBLE_EQ((*b.silent)["alpha"], 1) << "an endless tween that reports nothing just stops";
}

TEST(InstantClock, TweensWriteOnlyTheEndsOfTheirCycles) {
    Clock clock;
    clock.set_instant(true);
    auto target = std::make_shared<FakeTarget>();
    bool done = false;
    clock.tween(target, 1.0)->move_to(10, 0).repeat_count(2).reverse(true).on_complete([&] { done = true; });
    while (!done) clock.advance_frame();
    // Two cycles of 1 s are 100 frames of 0.02 s, although far fewer advances are needed to get
    // there.
    EXPECT_EQ(clock.frame_count(), 100u);
    // The second cycle runs in reverse, so x ends where it began.
    EXPECT_DOUBLE_EQ((*target)["x"], 0);
    // Counting writes shows that no values in between are set: two properties times two cycle
    // ends.
    EXPECT_EQ(target->writes, 4) << "x and y at the end of each of the two cycles";
}

}  // namespace
}  // namespace platform
