// The rewarded video: started from the video window, its outcome, the reward and the time of the
// next one. The scene listens to the one video it started; a service that leaves a request (the
// fetch, the show) unanswered for 60 s counts as failed, so the shop is never left locked. A video
// on the screen has no limit: the player may watch it as long as it runs.
#include "collection/Shopping.hpp"
#include "collection/shop_random.hpp"
#include "collection/shop_values.hpp"

#include "app/S_d.hpp"
#include "app/SoundManagerS.hpp"
#include "kit/display_loop.hpp"
#include "kit/juggler.hpp"

#include <cstdint>

namespace collection {

namespace {

constexpr std::int64_t k_reward_interval = 3 * 3600;

void set_skip_unchanged(bool on) {
    if (auto* loop = kit::display_loop()) loop->set_skip_unchanged_frames(on);
}

template <class F>
void with_sounds(F f) {
    if (auto sounds = app::S_d::sound_managers()) {
        try {
            f(*sounds);
        } catch (const app::SoundError& e) {
            app::S_d::add_trace(e.what());
        }
    }
}

// The reward of a draw u in [0, 1): 3 crystals up to 0.93, 5 up to 0.98, else 7.
int video_reward_index(double u) {
    return u > 0.98 ? 2 : u > 0.93 ? 1 : 0;
}

}  // namespace

void Shopping::video_start() {
    // 1.
    app::S_d::save_data({{"video_stock", 0}});
    const auto service = app::S_d::rewarded_video();
    if (!service) {
        app::S_d::add_trace("video: no rewarded-video service");
        video("error");
        return;
    }
    const bool started = app::S_d::video_ads();
    video_listener_ = service->set_listener(guarded([started](Shopping& s, platform::RewardedVideo::Event event) {
        using Event = platform::RewardedVideo::Event;
        const bool answered = s.s_button("video_ryokai")->visible();
        switch (event) {
            case Event::shown:
                // On the screen: the player watches as long as the video runs, no time limit.
                s.disarm_video_watchdog();
                if (started) s.video("start");
                break;
            case Event::available:
                if (!started && !answered) {
                    s.show_video();
                    s.video("start");
                }
                break;
            case Event::fetch_failed:
                if (!started && !answered) s.video("error");
                break;
            case Event::show_failed:
            case Event::closed:
                s.video("error");
                break;
            case Event::completed:
                s.video("end");
                break;
        }
    }));
    arm_video_watchdog();
    if (started) {
        // 2.
        show_video();
    } else {
        // 3.
        service->start(app::S_d::video_publisher_id());
        service->fetch();
        app::S_d::set_video_ads(true);
    }
}

void Shopping::show_video() {
    if (auto service = app::S_d::rewarded_video()) service->show();
    with_sounds([](app::SoundManagerS& s) { s.setGlobalVolume(0); });
    if (app::S_d::skip_frame()) set_skip_unchanged(false);
    if (auto* loop = kit::display_loop()) {
        loop->suspend();
        video_suspended_ = true;
    }
}

void Shopping::arm_video_watchdog() {
    if (video_watchdog_clock_) video_watchdog_clock_->remove_delayed_call(video_watchdog_);
    video_watchdog_clock_ = &kit::loop_clock();
    video_watchdog_ =
        video_watchdog_clock_->delayed_call(k_video_answer_seconds, guarded([](Shopping& s) {
                                                s.video_watchdog_ = {};
                                                app::S_d::add_trace("video: the service did not answer within 60 s");
                                                s.video("error");
                                            }),
                                            this);
}

void Shopping::disarm_video_watchdog() {
    if (video_watchdog_clock_) video_watchdog_clock_->remove_delayed_call(video_watchdog_);
    video_watchdog_ = {};
}

void Shopping::release_video() {
    if (video_listener_)
        if (auto service = app::S_d::rewarded_video()) service->clear_listener(video_listener_);
    video_listener_ = 0;
    disarm_video_watchdog();
    if (video_suspended_) {
        video_suspended_ = false;
        if (auto* loop = kit::display_loop()) loop->resume();
    }
}

void Shopping::video(const std::string& outcome) {
    connecting->stop();
    const std::int64_t next_reward = saved_number("reward_second") + k_reward_interval;
    if (outcome == "start") {
        if (app::S_d::skip_frame()) set_skip_unchanged(false);
        with_sounds([](app::SoundManagerS& s) { s.setGlobalVolume(0); });
        return;
    }
    if (outcome != "error" && outcome != "end") return;
    // 1. (also the end of the handlers and of the time limit: one outcome per video)
    release_video();
    if (outcome == "error") {
        // 2. to 7.
        s_image("video_3")->set_visible(true);
        s_image("video_4")->set_visible(true);
        app::S_d::set_exe(false);
        s_button("video_ryokai")->set_visible(true);
        with_sounds([](app::SoundManagerS& s) {
            if (s.soundIsPlaying("menu")) s.tweenVolume("menu", 1, 1);
        });
        if (app::S_d::skip_frame()) set_skip_unchanged(true);
        s_buy_button("get_apple")->black(true);
        app::S_d::save_data({{"reward_check", false}});
        return;
    }
    // 2. to 9.
    app::S_d::set_sound_stock("present");
    static constexpr int rewards[] = {3, 5, 7};
    const int index = video_reward_index(shop_random().next_double());
    s_image("video_5_" + std::to_string(index))->set_visible(true);
    s_image("video_7")->set_visible(true);
    // The crystals, the next reward's time (5.) and the spent reward (9.) in one save: a crash keeps
    // either the whole reward or none of it, never the crystals with the reward still open.
    app::S_d::save_data(
        {{"apple", app::S_d::apple_after(rewards[index])}, {"reward_second", next_reward}, {"reward_check", false}});
    show_saved_amounts();
    app::S_d::set_exe(false);
    s_button("video_ryokai")->set_visible(true);
    s_buy_button("get_apple")->black(true);
    with_sounds([](app::SoundManagerS& s) {
        s.setGlobalVolume(1);
        if (!s.soundIsPlaying("menu")) return;
        s.setVolume("menu", 0);
        s.tweenVolume("menu", 1, 1);
    });
    all_card_check();
}

}  // namespace collection
