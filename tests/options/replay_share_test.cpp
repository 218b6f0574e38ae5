// The replay list's locks and the watch button, and the share buttons with their one-time rewards.
#include "tests/options/options_fixture.hpp"

#include "platform/utf8.hpp"

namespace options_test {
namespace {

// Saved rows or a share setup go into S_d first, then the scene is built from them and driven with
// timed touches. The outcome is read from the scene's objects, from the values saved through S_d
// and from the lock S_d::exe(). The share tests answer for the platform themselves: the fake hub
// keeps the callback it was given and the test fires it, so the state between the tap and the
// answer can be checked too. The waits between touches let slides and timers finish before the
// next step.
class OptionsReplays : public OptionsTest {
protected:
    // The index becomes the second letter of the id, so row 0 is "rAbcd", row 3 "rDbcd" and row 9
    // "rJbcd". With all_locked false, "rDbcd" alone goes into the lock list, which gives a test
    // one locked row with unlocked ones around it.
    void ten_replays(bool all_locked) {
        json list = json::array(), locked = json::array();
        for (int i = 0; i < 10; ++i) {
            const std::string id = "r" + std::string(1, char('A' + i)) + "bcd";
            list.push_back({"rate", id, i % 2 ? "敗北" : "勝利", "Bob", "3/7 9:0" + std::to_string(i)});
            if (all_locked || i == 3) locked.push_back(id);
        }
        S_d::save_data({{"replay", list}, {"replay_save", locked}});
    }
};

TEST_F(OptionsReplays, TenSavedReplaysShowWithTheirLocks) {
    ten_replays(true);
    build();
    tap("replay");
    ASSERT_EQ(scene().replay_button_A.size(), 10u);
    for (const auto& b : scene().replay_button_A) {
        EXPECT_TRUE(b->locking) << b->id;
        EXPECT_TRUE(b->key_mark()->visible()) << b->id;
        EXPECT_TRUE(b->is_on_stage()) << b->id;
    }
    EXPECT_EQ(scene().s_replay_button("replay_0")->id, "rAbcd") << "newest first";
    EXPECT_EQ(scene().s_replay_button("replay_9")->id, "rJbcd");
}

// Row 3 starts out locked, so the first toggle removes its id and must leave an empty array in the
// save. The empty field and the free lock S_d::exe() show that the press was not also taken as a
// tap.
TEST_F(OptionsReplays, APressOfAFifthOfASecondTogglesTheLockWithoutFillingTheField) {
    ten_replays(false);
    build();
    tap("replay");
    auto button = scene().s_replay_button("replay_3");
    ASSERT_TRUE(button->locking);
    touch_at(centre_of(*button), 10);  // released after 0.2 s
    EXPECT_TRUE(button->locking) << "the release between 0.15 s and the toggle keeps the timer";
    // The touch has ended, so nothing but the running timer can toggle the lock during this wait.
    seconds(0.2);
    EXPECT_FALSE(button->locking) << "toggled at 0.3 s";
    EXPECT_FALSE(button->key_mark()->visible());
    EXPECT_EQ(S_d::load_data("replay_save"), json::array());
    EXPECT_EQ(scene().text_input_id->text(), "");
    EXPECT_FALSE(S_d::exe());
    // Held on past the toggle, the lock comes back; still no tap.
    touch_at(centre_of(*button), 20);
    EXPECT_TRUE(button->locking);
    EXPECT_EQ(S_d::load_data("replay_save"), json::array({"rDbcd"}));
    EXPECT_EQ(scene().text_input_id->text(), "");
}

// Row 5 is 'A' + 5, hence "rFbcd". The id reaches the field without starting a fetch, which is why
// S_d::exe() stays false.
TEST_F(OptionsReplays, AQuickTapFillsTheFieldAndAMovedPressNeitherTapsNorLocks) {
    ten_replays(false);
    build();
    tap("replay");
    auto button = scene().s_replay_button("replay_5");
    EXPECT_TRUE(scene().s_button("watch")->touchable()) << "built usable";
    touch_at(centre_of(*button));
    seconds(0.5);
    EXPECT_EQ(scene().text_input_id->text(), "rFbcd");
    EXPECT_FALSE(button->locking);
    EXPECT_DOUBLE_EQ(button->scale_x(), 1);
    EXPECT_FALSE(S_d::exe());
    EXPECT_TRUE(scene().s_button("watch")->touchable());
    const platform::Point at = centre_of(*button);
    // A move of 20 pixels is 400 squared pixels, twice the 200 that scene_test.cpp shows as still
    // being a tap. The wait afterwards is longer than the 0.3 s toggle time, so a timer left
    // running would show.
    touch_at(at, 5, {at.x, at.y + 20});
    seconds(0.5);
    EXPECT_FALSE(button->locking) << "a move cancels the timer";
}

// The optional sixth element "local" marks such a row; a row of five elements is fetchable.
// Tapping the marked row shows the message replay_5 and leaves the field empty, while its
// neighbour fills the field as usual.
TEST_F(OptionsReplays, AReplayThatNeverReachedTheServerIsNotOfferedForFetching) {
    S_d::save_data({{"replay", json::array({json::array({"rate", "rLocl", "勝利", "Bob", "3/7 9:05", "local"}),
                                            json::array({"free", "rSent", "敗北", "Ann", "3/6 8:15"})})}});
    build();
    tap("replay");
    auto local = scene().s_replay_button("replay_0");
    auto sent = scene().s_replay_button("replay_1");
    EXPECT_TRUE(local->local);
    EXPECT_LT(local->alpha(), 1);
    EXPECT_FALSE(sent->local);
    touch_at(centre_of(*local));
    seconds(0.3);
    EXPECT_EQ(scene().text_input_id->text(), "") << "nothing to fetch";
    EXPECT_GT(scene().s_image("replay_5")->alpha(), 0) << "the player is told why";
    EXPECT_FALSE(S_d::exe());
    // Lets the message run on before the second row is touched.
    seconds(1);
    touch_at(centre_of(*sent));
    seconds(0.5);
    EXPECT_EQ(scene().text_input_id->text(), "rSent");
}

// The characters '-', '!' and the space are dropped, so eight typed characters leave five, a
// length that lights the button. One more makes six and darkens it. Sixteen more would make 22,
// but the field stops at 17, and that length lights it again.
TEST_F(OptionsReplays, TheFieldTakesOnlyIdCharactersAndTheButtonFollowsIt) {
    build();
    tap("replay");
    auto& field = *scene().text_input_id;
    field.insert_text("r2-d!E e");
    EXPECT_EQ(field.text(), "r2dEe");
    EXPECT_TRUE(scene().s_button("watch")->touchable());
    field.insert_text("x");
    EXPECT_FALSE(scene().s_button("watch")->touchable());
    field.insert_text("0123456789abcdef");
    EXPECT_EQ(platform::count_code_points(field.text()), 17u) << "at most 17";
    EXPECT_TRUE(scene().s_button("watch")->touchable());
}

// Puts the platform on iOS and the apples at 0, so a reward reads directly as the new balance.
// Both must be set before build(), and after the base SetUp(), whose skip or fatal failure ends
// this one early.
class OptionsShare : public OptionsTest {
protected:
    void SetUp() override {
        OptionsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        S_d::set_plathome("ios");
        S_d::save_data({{"apple", 0}});
    }
    // Returns a copy of one archive element. The loaded value is dereferenced without a check, so
    // an archive must already be in the save.
    json archive_entry(std::size_t i) { return (*S_d::load_data("archive"))[i]; }
    // Opening holds the lock for a time not known beforehand, so frames are run until it is
    // released and then another 0.6 s for the window to settle. Without this the next tap could
    // fall on a locked screen.
    void open_share() {
        tap("twitter", 0);
        ASSERT_TRUE(frames_until([&] { return !S_d::exe(); }));
        seconds(0.6);
    }
};

// The outcome is cancelled on purpose: 30 apples and archive entry 11 are granted all the same,
// though the message shown is the error one. The second tweet finishes properly and shows the
// success message, yet the balance stays at 30 because the reward was already given.
TEST_F(OptionsShare, TheFirstTweetPaysWhateverItReportsAndLaterOnesPayNothing) {
    build();
    open_share();
    ASSERT_TRUE(scene().s_button("tweet")->touchable());
    tap("tweet", 0.1);
    ASSERT_EQ(hub().share.tweets.size(), 1u);
    EXPECT_EQ(hub().share.tweets[0],
              "Download here! " + hub().option_links().download + "\n" + hub().option_links().link_english);
    EXPECT_TRUE(S_d::exe()) << "the lock holds until the sheet reports";
    hub().share.tweet_done(platform::ShareOutcome::cancelled);
    EXPECT_EQ(S_d::load_data("apple"), json(30));
    EXPECT_EQ(archive_entry(11), json(1));
    EXPECT_EQ(S_d::sound_stock(), "present");
    EXPECT_EQ(scene().mode, "top");
    seconds(0.6);
    EXPECT_FALSE(S_d::exe());
    EXPECT_TRUE(scene().tweet_error->is_on_stage());
    EXPECT_EQ(scene().number_apple->number(), 30);
    // The next tap in the scene takes the message away.
    open_share();
    EXPECT_FALSE(scene().tweet_error->is_on_stage());
    tap("tweet", 0.1);
    hub().share.tweet_done(platform::ShareOutcome::finished);
    seconds(0.6);
    EXPECT_TRUE(scene().tweet_comp->is_on_stage());
    EXPECT_EQ(S_d::load_data("apple"), json(30)) << "paid once";
}

// The try passes through two callbacks in order: the sign-in listener first, then share_done,
// which is set once the player is signed in. The reward has its own archive entry, 12, apart from
// the tweet's 11.
TEST_F(OptionsShare, TheSocialSharePaysOnlyWhenFinishedAndCanBeTriedOncePerRun) {
    build();
    open_share();
    tap("facebook", 0.1);
    ASSERT_EQ(hub().share.app_ids, std::vector<std::string>{hub().option_links().social_app_english_ios});
    EXPECT_EQ(hub().share.sign_ins, 1);
    hub().share.listener(platform::SignInEvent::signed_in);
    // Set before the share has reported, so it records that a try was made, not that it succeeded.
    EXPECT_TRUE(S_d::facebook());
    ASSERT_TRUE(hub().share.share_done);
    hub().share.share_done(platform::ShareOutcome::finished);
    EXPECT_EQ(S_d::load_data("apple"), json(30));
    EXPECT_EQ(archive_entry(12), json(1));
    seconds(0.6);
    EXPECT_FALSE(S_d::exe());
    EXPECT_TRUE(scene().tweet_comp->is_on_stage());
    // Built again in the same run, the button is dark.
    open_share();
    EXPECT_FALSE(scene().s_button("facebook")->touchable());
}

// The cancel frees the lock at once and stays in the share window, with the try counted as used. A
// sign-in event arriving later must not open a share, so share_done has to stay unset.
TEST_F(OptionsShare, ACancelledSignInEndsTheTryWithoutPay) {
    build();
    open_share();
    tap("facebook", 0.1);
    hub().share.listener(platform::SignInEvent::cancelled);
    EXPECT_TRUE(S_d::facebook());
    EXPECT_FALSE(S_d::exe());
    EXPECT_EQ(S_d::load_data("apple"), json(0));
    EXPECT_EQ(scene().mode, "twitter");
    hub().share.listener(platform::SignInEvent::signed_in);
    EXPECT_FALSE(hub().share.share_done) << "one attempt, however many events come";
}

TEST_F(OptionsShare, AnAlreadySignedInPlayerSharesAtOnce) {
    // The hub is replaced before build(), so the player already counts as signed in when the
    // button is tapped. That skips the listener step and goes straight to share_done.
    hub_ = std::make_unique<FakeHub>(*app_, "http://127.0.0.1:9/");
    hub_->share.signed_in = true;
    build();
    open_share();
    tap("facebook", 0.1);
    EXPECT_EQ(hub().share.sign_ins, 0);
    ASSERT_TRUE(hub().share.share_done);
    // Unlike the tweet, a cancelled share here frees the lock without paying.
    hub().share.share_done(platform::ShareOutcome::cancelled);
    EXPECT_FALSE(S_d::exe());
    EXPECT_EQ(S_d::load_data("apple"), json(0));
}

TEST_F(OptionsShare, OnTheDesktopBothButtonsAreDark) {
    // Overrides the iOS setting from SetUp() and comes before build(), so the scene is created for
    // the desktop.
    S_d::set_plathome("desktop");
    build();
    open_share();
    EXPECT_FALSE(scene().s_button("tweet")->touchable());
    EXPECT_FALSE(scene().s_button("facebook")->touchable());
}

}  // namespace
}  // namespace options_test
