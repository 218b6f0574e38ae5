// The rewarded video: the tile's state, the reward table, the next reward's time, failures, the
// service started here or at login, stray events, a second visit, and a service that never answers.
#include "shop_fixture.hpp"

namespace {

using namespace shop_test;
using Event = platform::RewardedVideo::Event;

// The tests play the video service by hand through video_ and its fire(), then read the outcome
// from the saved data, the window's images and two flags. suspended() is true while a video holds
// the loop; exe() is true from the tap on the tile until the outcome is known.
class ShopVideo : public ShopTest {
protected:
    // The base set-up may skip the test, and a skip there only returns from the base, so it is
    // checked again before the saved data is touched. The stock of 4 is a value the start of a
    // video must visibly clear.
    void SetUp() override {
        ShopTest::SetUp();
        if (IsSkipped()) return;
        set_saved("reward_check", true);
        set_saved("reward_second", 1000000);
        set_saved("video_stock", 4);
    }
    // Opens the shop and the video window; the video starts once the window is in.
    collection::Shopping& start_video() {
        // The tap alone must raise exe(); the half second afterwards lets the window come in, and
        // only then is the video asked for. Events fired before this returns could come too early.
        auto& shop = open_shop();
        tap(buy_button("get_apple"));
        EXPECT_TRUE(app::S_d::exe());
        seconds(0.5);
        return shop;
    }
    bool shown(collection::Shopping& shop, const char* name) { return shop.s_image(name)->visible(); }
};

TEST_F(ShopVideo, TileLightsFromTheRewardAndTheService) {
    struct Case {
        bool started, ready, reward, lit;
    };
    // The tile is lit when a reward is due and the service is either not started yet or has a
    // video ready. So the fourth row, started but with nothing ready, is dark, while the first row
    // is lit with no video at all.
    for (Case c : {Case{false, false, true, true},
                   {false, false, false, false},
                   {true, true, true, true},
                   {true, false, true, false},
                   {true, true, false, false}}) {
        app::S_d::set_video_ads(c.started);
        video_->ready = c.ready;
        set_saved("reward_check", c.reward);
        open_shop();
        EXPECT_EQ(buy_button("get_apple").dark(), !c.lit) << c.started << c.ready << c.reward;
    }
}

TEST_F(ShopVideo, AWatchedVideoRewardsByTheTableAndMovesTheNextRewardThreeHours) {
    struct Case {
        double u;
        int crystals;
        const char* line;
    };
    // The draws sit on both sides of each limit, which belongs to the lower reward: 0.93 still
    // gives 3 and 0.9301 gives 5; 0.98 still gives 5 and 0.9801 gives 7.
    for (Case c : {Case{0.5, 3, "video_5_0"},
                   {0.93, 3, "video_5_0"},
                   {0.9301, 5, "video_5_1"},
                   {0.98, 5, "video_5_1"},
                   {0.9801, 7, "video_5_2"}}) {
        // The pass before has used up the reward, moved its time and started the service. Without
        // these resets the tile would be dark and the fetch on this visit would not be tested.
        set_saved("apple", 10);
        set_saved("reward_check", true);
        set_saved("reward_second", 1000000);
        app::S_d::set_video_ads(false);
        auto& shop = start_video();
        // Not started at login: started and fetched here; the fetched video is shown as soon as it is there.
        EXPECT_EQ(video_->publisher, app::S_d::video_publisher_id());
        EXPECT_TRUE(app::S_d::video_ads());
        EXPECT_EQ(saved_int("video_stock"), 0);
        video_->fire(Event::available);
        EXPECT_EQ(video_->shows, 1);
        EXPECT_TRUE(app_->suspended());
        // The draw must be queued before the completed event, because the reward is drawn while
        // that event is handled.
        random_->push(c.u);
        video_->fire(Event::completed);
        EXPECT_FALSE(app_->suspended());
        EXPECT_EQ(saved_int("apple"), 10 + c.crystals) << c.u;
        EXPECT_EQ(shop.number_apple->number(), 10 + c.crystals);
        EXPECT_TRUE(shown(shop, c.line)) << c.u;
        EXPECT_TRUE(shown(shop, "video_7"));
        EXPECT_FALSE(shown(shop, "video_3"));
        // The three hours are added to the saved time: 1000000 + 10800 = 1010800.
        EXPECT_EQ(saved_int("reward_second"), 1000000 + 3 * 3600);
        EXPECT_FALSE(app::S_d::load_data("reward_check").value().get<bool>());
        EXPECT_FALSE(app::S_d::exe());
        EXPECT_EQ(app::S_d::sound_stock(), "present");
        EXPECT_TRUE(buy_button("get_apple").dark());
        EXPECT_TRUE(shop.s_button("video_ryokai")->visible());
        // The fake's count of shows runs on over the passes, and the next one expects exactly 1
        // again.
        video_->shows = 0;
    }
}

TEST_F(ShopVideo, ClosedEarlyOrFailedGivesNothingAndKeepsTheRewardTime) {
    for (Event failure : {Event::closed, Event::show_failed}) {
        set_saved("apple", 10);
        set_saved("reward_check", true);
        // Started and ready together take the direct path: the video is shown without waiting for
        // an available event.
        app::S_d::set_video_ads(true);
        video_->ready = true;
        auto& shop = start_video();
        EXPECT_EQ(video_->shows, 1);  // started at login: shown at once
        EXPECT_TRUE(app_->suspended());
        video_->fire(Event::shown);
        video_->fire(failure);
        EXPECT_FALSE(app_->suspended());
        EXPECT_EQ(saved_int("apple"), 10);
        // A failure leaves the next reward's time alone but still clears reward_check, so the tile
        // stays dark until something sets that flag again.
        EXPECT_EQ(saved_int("reward_second"), 1000000);
        EXPECT_FALSE(app::S_d::load_data("reward_check").value().get<bool>());
        EXPECT_TRUE(shown(shop, "video_3"));
        EXPECT_TRUE(shown(shop, "video_4"));
        EXPECT_FALSE(shown(shop, "video_7"));
        EXPECT_FALSE(app::S_d::exe());
        EXPECT_TRUE(buy_button("get_apple").dark());
        // The window closes on its OK.
        tap(button("video_ryokai"));
        seconds(0.35);
        // A window without a parent has left the scene; the third of a second covers its way out.
        EXPECT_EQ(shop.s_window("video")->parent(), nullptr);
        EXPECT_FALSE(app::S_d::exe());
        video_->shows = 0;
    }
}

TEST_F(ShopVideo, FetchFailureShowsTheErrorAndStrayEventsChangeNothing) {
    set_saved("apple", 10);
    auto& shop = start_video();
    video_->fire(Event::fetch_failed);
    EXPECT_TRUE(shown(shop, "video_3"));
    EXPECT_FALSE(app::S_d::exe());
    // Events after the outcome: no video shown, no reward.
    video_->fire(Event::available);
    video_->fire(Event::completed);
    EXPECT_EQ(video_->shows, 0);
    EXPECT_EQ(saved_int("apple"), 10);
    // The listener is dropped with the outcome, which is why the late completed event could not
    // add crystals to the 10.
    EXPECT_FALSE(video_->has_listener());
}

// Guards against a listener left over from the first visit: if one completed event were credited
// twice, the count would end at 9 and not at 6.
TEST_F(ShopVideo, OneVideoOnASecondVisitCreditsOneReward) {
    set_saved("apple", 0);
    start_video();
    video_->fire(Event::available);
    video_->fire(Event::completed);
    EXPECT_EQ(saved_int("apple"), 3);
    // Back on a later visit (a login re-enabled the reward), the service already started.
    set_saved("reward_check", true);
    // The first visit started the service, so the tile now needs a ready video to be lit.
    video_->ready = true;
    start_video();
    video_->fire(Event::shown);
    video_->fire(Event::completed);
    EXPECT_EQ(saved_int("apple"), 6);
}

TEST_F(ShopVideo, LeavingTheShopReleasesTheVideoAndTheLoop) {
    app::S_d::set_video_ads(true);
    video_->ready = true;
    auto& shop = start_video();
    EXPECT_TRUE(app_->suspended());
    // Leaving in the middle of a video must wake the loop itself, since with the listener gone no
    // later event could do it.
    shop.dispose();
    EXPECT_FALSE(app_->suspended());
    EXPECT_FALSE(video_->has_listener());
}

TEST_F(ShopVideo, AServiceThatNeverAnswersCountsAsFailedAfterAMinute) {
    app::S_d::set_video_ads(true);
    video_->ready = true;
    auto& shop = start_video();
    ASSERT_TRUE(app_->suspended());
    // The game's clock stands still; the loop's clock counts the minute.
    const auto frozen = app_->clock().frame_count();
    // The wait is still on after 59.9 seconds; 0.2 more brings it to 60.1, past the minute. A
    // limit counted in the game's frames would never run out here, as the frame count is frozen.
    seconds(59.9);
    EXPECT_EQ(app_->clock().frame_count(), frozen);
    EXPECT_TRUE(app::S_d::exe());
    seconds(0.2);
    EXPECT_FALSE(app_->suspended());
    EXPECT_FALSE(app::S_d::exe());
    EXPECT_TRUE(shown(shop, "video_3"));
    EXPECT_TRUE(trace_has("did not answer"));
    EXPECT_EQ(saved_int("reward_second"), 1000000);
}

TEST_F(ShopVideo, AVideoOnShowHasNoTimeLimit) {
    // Both ways to a video are tried: shown at once by a started service, and shown after a fetch.
    for (bool started : {true, false}) {
        set_saved("apple", 0);
        set_saved("reward_check", true);
        app::S_d::set_video_ads(started);
        video_->ready = started;
        auto& shop = start_video();
        if (!started) video_->fire(Event::available);
        video_->fire(Event::shown);
        // Twice the limit for an answer. The shown event has ended that wait, so the loop stays
        // suspended until the video completes.
        seconds(120);  // a long video, watched to the end
        EXPECT_TRUE(app_->suspended()) << started;
        EXPECT_TRUE(app::S_d::exe());
        EXPECT_FALSE(shown(shop, "video_3"));
        video_->fire(Event::completed);
        EXPECT_EQ(saved_int("apple"), 3) << started;
        EXPECT_FALSE(app::S_d::exe());
        video_->shows = 0;
    }
}

}  // namespace
