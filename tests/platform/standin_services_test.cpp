// The desktop's stand-ins for the store and the rewarded video: one answer per request, later,
// through the main queue; and the frame loop's suspension under a video.
#include "platform/application.hpp"
#include "platform/image.hpp"
#include "platform/rewarded_video.hpp"
#include "platform/store_billing.hpp"
#include "platform/touch.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace platform;
using Event = RewardedVideo::Event;

const std::vector<std::string> k_products = {"a.crystal_60", "a.crystal_140"};

// Collects what the callbacks deliver. Lists and a counter, unlike plain flags, also reveal an
// answer that came twice.
struct Answers {
    std::vector<StoreResult> purchases;
    std::vector<std::pair<bool, std::optional<StorePurchase>>> consumes;
    int inits = 0;
    bool init_ok = false;
};

// Each mode gets a fresh queue and store. Both requests are made before the first drain, so the
// purchase does not wait for the answer to init, and in fail mode both are refused.
TEST(StandinStore, EveryModeAnswersEachRequestOnceAndLater) {
    struct Case {
        StoreStandinMode mode;
        bool init_ok, paid;
        std::string message;
    };
    // The first entry names Case so that the element type of the list can be deduced; the others
    // may then be bare braces.
    for (const Case& c : {Case{StoreStandinMode::sandbox, true, true, "Success."},
                          {StoreStandinMode::cancel, true, false, "User canceled."},
                          {StoreStandinMode::fail, false, false, "Billing service unavailable on device."},
                          {StoreStandinMode::owned, true, false, std::string(StoreBilling::already_owned_message)}}) {
        MainQueue queue;
        StandinStore store(c.mode, queue);
        Answers a;
        store.init("key", k_products, {"i.crystal_60"}, [&](bool ok, std::string, std::vector<std::string> ids) {
            ++a.inits;
            a.init_ok = ok;
            if (ok) {
                EXPECT_EQ(ids, k_products);
            }
        });
        store.purchase("a.crystal_60", "Payload CONSUMABLE", [&](StoreResult r) { a.purchases.push_back(r); });
        EXPECT_EQ(a.inits, 0);  // never inside the request
        EXPECT_TRUE(a.purchases.empty());
        queue.drain();
        // The second drain would bring out a repeated answer, which the counts below would show.
        queue.drain();
        EXPECT_EQ(a.inits, 1);
        EXPECT_EQ(a.init_ok, c.init_ok);
        // A fatal check, because the lines after it index the first answer.
        ASSERT_EQ(a.purchases.size(), 1u);
        EXPECT_EQ(a.purchases[0].success, c.paid);
        EXPECT_EQ(a.purchases[0].message, c.message);
        if (c.paid) {
            ASSERT_TRUE(a.purchases[0].purchase);
            // The order number starts at 0001 because the store is new for each case.
            EXPECT_EQ(a.purchases[0].purchase->order_id, "SANDBOX.0001");
            EXPECT_EQ(a.purchases[0].purchase->payload, "Payload CONSUMABLE");
            EXPECT_EQ(a.purchases[0].purchase->token.size(), 32u);
        }
    }
}

// In owned mode the products passed to init count as already bought. Requests are answered in the
// order made: the first consumption frees a.crystal_140, the second finds nothing, and the
// purchase then succeeds. An id outside the product list is refused, and a.crystal_60 stays held
// throughout.
TEST(StandinStore, HeldPurchaseIsFreedByItsConsumption) {
    MainQueue queue;
    StandinStore store(StoreStandinMode::owned, queue);
    store.init("key", k_products, {}, [](bool, std::string, std::vector<std::string>) {});
    Answers a;
    store.force_consume("a.crystal_140", [&](bool ok, std::optional<StorePurchase> p) {
        a.consumes.push_back({ok, p});
    });
    store.force_consume("a.crystal_140", [&](bool ok, std::optional<StorePurchase> p) {
        a.consumes.push_back({ok, p});
    });
    store.purchase("a.crystal_140", "x", [&](StoreResult r) { a.purchases.push_back(r); });
    store.purchase("elsewhere", "x", [&](StoreResult r) { a.purchases.push_back(r); });
    // One drain answers all the requests above, init included.
    queue.drain();
    ASSERT_EQ(a.consumes.size(), 2u);
    EXPECT_TRUE(a.consumes[0].first);
    // Checked before the arrow below, since the purchase is optional.
    ASSERT_TRUE(a.consumes[0].second);
    EXPECT_EQ(a.consumes[0].second->product_id, "a.crystal_140");
    EXPECT_FALSE(a.consumes[1].first);  // nothing left to consume
    ASSERT_EQ(a.purchases.size(), 2u);
    EXPECT_TRUE(a.purchases[0].success);
    EXPECT_FALSE(a.purchases[1].success);
    EXPECT_TRUE(store.held().count("a.crystal_60"));
}

TEST(StandinStore, SilentStoreAndAGoneStoreAnswerNothing) {
    MainQueue queue;
    int answers = 0;
    {
        // Both stores live only in this inner scope, so they are gone before the queue is drained.
        // The init request made on the second one must then go unanswered rather than call into a
        // destroyed store.
        StandinStore silent(StoreStandinMode::silent, queue);
        silent.purchase("a.crystal_60", "x", [&](StoreResult) { ++answers; });
        StandinStore gone(StoreStandinMode::sandbox, queue);
        gone.init("key", k_products, {}, [&](bool, std::string, std::vector<std::string>) { ++answers; });
    }
    queue.drain();
    EXPECT_EQ(answers, 0);
    // An unknown mode name gives an empty result, not a default mode.
    EXPECT_FALSE(store_standin_mode("free"));
    EXPECT_EQ(store_standin_mode("owned"), StoreStandinMode::owned);
}

// Takes each mode through start, fetch and show, comparing the exact order of events after each
// drain. Clearing the list between the steps keeps the fetch events out of the show comparison.
TEST(StandinVideo, EveryModeAnswersItsEvents) {
    struct Case {
        VideoStandinMode mode;
        std::vector<Event> after_fetch, after_show;
    };
    for (const Case& c : {Case{VideoStandinMode::none, {Event::fetch_failed}, {Event::show_failed}},
                          {VideoStandinMode::complete, {Event::available}, {Event::shown, Event::completed}},
                          {VideoStandinMode::close, {Event::available}, {Event::shown, Event::closed}},
                          {VideoStandinMode::silent, {}, {}}}) {
        MainQueue queue;
        StandinVideo video(c.mode, queue);
        std::vector<Event> events;
        const auto id = video.set_listener([&](Event e) { events.push_back(e); });
        EXPECT_FALSE(video.available());  // not started
        video.start("publisher");
        video.fetch();
        // As a real service: ready only once the fetch has brought a video, and a shown video is spent.
        const bool brings = c.mode == VideoStandinMode::complete || c.mode == VideoStandinMode::close;
        // Only the modes that bring a video are checked before the drain. Availability changes
        // with the queued answer, not inside fetch itself.
        EXPECT_FALSE(brings && video.available());
        queue.drain();
        EXPECT_EQ(events, c.after_fetch);
        // Silent mode counts as available too, though it sends no events: a caller may show its
        // video and never hear back.
        EXPECT_EQ(video.available(), c.mode != VideoStandinMode::none);
        events.clear();
        video.show();
        // The video is spent as soon as show is called, before its events arrive.
        EXPECT_FALSE(brings && video.available());
        queue.drain();
        EXPECT_EQ(events, c.after_show);
        // A listener taken off hears nothing more; an old id does not take a newer one off.
        const auto newer = video.set_listener([&](Event e) { events.push_back(e); });
        video.clear_listener(id);
        EXPECT_TRUE(video.has_listener());
        video.clear_listener(newer);
        events.clear();
        // The video service still runs here, so the empty list shows that the listener is gone,
        // not that the fetch was never made.
        video.fetch();
        queue.drain();
        EXPECT_TRUE(events.empty());
    }
}

// While suspended, step still drains the main queue and advances the loop clock, but the
// application clock stands still and touches are not delivered. Answers posted to the queue can
// thus arrive during a video without the stage moving on.
TEST(FrameLoop, SuspendedLoopDrainsTheQueueAndCountsOnlyItsOwnClock) {
    AppConfig cfg;
    cfg.mode = RenderMode::null;
    Application app(cfg);
    ASSERT_TRUE(app.open());
    int drained = 0, touched = 0;
    // The quad covers 100 by 100 from the stage origin, so the presses at (10, 10) fall inside it.
    auto target = Quad::make(100, 100);
    app.stage().add_child(target);
    target->add_touch_listener([&](TouchEvent&) { ++touched; });
    app.suspend();
    app.main_queue().post([&] { ++drained; });
    // The posted call runs in the first of these five steps and must not run again in the other
    // four.
    for (int i = 0; i < 5; ++i) app.step();
    app.pointer_down(10, 10);
    EXPECT_EQ(drained, 1);
    EXPECT_EQ(app.clock().frame_count(), 0u);
    EXPECT_EQ(app.loop_clock().frame_count(), 5u);
    EXPECT_EQ(touched, 0);
    // Ends the ignored press before resuming, so that the next pointer_down is a new touch.
    app.pointer_up(10, 10);
    app.resume();
    app.pointer_down(10, 10);
    EXPECT_EQ(touched, 1);
    app.step();
    // Neither clock catches up after the pause: one step adds one frame to each, giving 1 and 6.
    EXPECT_EQ(app.clock().frame_count(), 1u);
    EXPECT_EQ(app.loop_clock().frame_count(), 6u);
}

}  // namespace
