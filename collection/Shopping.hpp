#pragma once
// The shop scene: packs of nine cards for gold or crystals (the pack view and its reveal), single
// cards for crystals (the single-card view), crystal packs from the store and free crystals for
// a rewarded video. The menu hub makes it on its shop tab and disposes it on another tab.
//
// Its concerns live apart: Shopping.cpp builds the screen, Shopping_touch.cpp runs the buttons,
// Shopping_confirm.cpp the confirmation and filter windows, Shopping_pack.cpp the pack's reveal,
// Shopping_single.cpp the single-card pages, Shopping_kakin.cpp the store's results and
// Shopping_video.cpp the video.
#include "collection/Buy_button.hpp"
#include "collection/Card_each_shopping.hpp"
#include "collection/Kakin.hpp"
#include "collection/Shopping_list.hpp"

#include "kit/Card.hpp"
#include "kit/Mozi.hpp"
#include "kit/New_Sprite.hpp"
#include "kit/New_button.hpp"
#include "kit/New_window.hpp"
#include "kit/Pixels.hpp"
#include "kit/Slash_number.hpp"
#include "kit/juggler.hpp"
#include "platform/clock.hpp"
#include "platform/render_texture.hpp"
#include "platform/rewarded_video.hpp"
#include "platform/touch.hpp"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace collection {

// A price button of the crystal store: it carries the pack kind (1 to 4) that it buys.
class CrystalPriceButton final : public kit::New_button {
public:
    CrystalPriceButton(int kind, std::string label) : New_button(std::move(label)), kind(kind) {}
    const int kind;
};

class Shopping : public kit::New_Sprite {
public:
    // Builds the screen and the list, checks the sales, registers with the store purchase and
    // reports the screen.
    Shopping();
    ~Shopping() override;
    void dispose() override;
    // Callbacks that may outlive the scene hold this and do nothing once the scene is gone.
    std::weak_ptr<Shopping*> life() const { return token_; }

    // ---------------------------------------------------------------- screen
    std::string mode = "pack";
    kit::Registry<Buy_button> buy_button_A;
    std::shared_ptr<Buy_button> s_buy_button(std::string_view name) const { return buy_button_A.find(name); }
    // The nine cards of the pack on show, empty otherwise; the menu hub stops their sparkles.
    std::vector<kit::CardPtr> card_A;
    kit::PixelsPtr connecting;
    // The one handler of every button.
    void touch_event(platform::TouchEvent& e);
    // The gold and crystal counters from the save.
    void show_saved_amounts();

    // ---------------------------------------------------------------- confirmation and filter
    Filter limit_A = all_shown;
    Filter selecting_check = all_shown;
    int checking = -1;
    void make_confirm();
    void check_touch(platform::TouchEvent& e);

    // ---------------------------------------------------------------- packs
    void buy_pack();
    void pack_touch(platform::TouchEvent& e);
    void card_event_2(platform::TouchEvent& e);
    void make_samune_2(int slot, int card_number);
    void all_card_check();
    std::vector<int> maisu_array;
    int rare = 0;
    std::vector<int> new_A;
    int layout = 0;

    // ---------------------------------------------------------------- single cards
    std::vector<int> card_array;
    int first = -1;
    int now_page = 0;
    int max_page = 0;
    std::vector<Card_each_shoppingPtr> card_each_A;
    kit::CardPtr samune;
    bool samune_flag = false;
    bool before_touch = false;
    void make_card_list();
    void make_page();
    bool check_limited(int position) const;
    void page_move(int direction);
    void touch_page(platform::TouchEvent& e);
    void card_event(platform::TouchEvent& e);
    void make_samune(int slot, int card_number);

    // ---------------------------------------------------------------- crystal packs
    void kakin_server();
    // Shows what the store's answer came to (Kakin settles it; nothing is credited here).
    void kakin(Settlement outcome, int kind = 0);

    // ---------------------------------------------------------------- video
    void video_start();
    // "start", "error" or "end".
    void video(const std::string& outcome);
    // Seconds the service may leave a request unanswered before the video counts as failed.
    static constexpr double k_video_answer_seconds = 60;

private:
    // f(Shopping&, args...) while the scene lives and is not disposed; nothing afterwards.
    template <class F>
    auto guarded(F f) {
        return [t = std::weak_ptr<Shopping*>(token_), f = std::move(f)](auto&&... args) {
            if (auto p = t.lock(); p && *p && !(*p)->disposed()) f(**p, args...);
        };
    }
    // A call after a delay on the kit's clock, dropped with the scene.
    template <class F>
    void later(double seconds, F f) {
        kit::juggler().delayed_call(seconds, guarded(std::move(f)), this);
    }
    std::shared_ptr<Shopping*> token_ = std::make_shared<Shopping*>(this);

    // Shopping.cpp
    void make_window();
    void make_top_bar();
    void make_pack_window();
    void make_corner_windows();
    void make_store_window();
    void make_video_window();
    void make_confirm_window();
    void make_filter_window();
    void make_single_view();
    platform::ImagePtr text_picture(const std::string& key, double scale, double x, double y,
                                    platform::Container& into);
    void hang_button(const platform::DisplayObjectPtr& button);

    // Shopping_touch.cpp
    void run_step(const std::string& name, platform::DisplayObject& button);
    void open_popup(const std::shared_ptr<kit::New_window>& window, double from_x, double from_y);
    void close_popup();
    void to_single();
    void to_pack();
    void rebuild_back();
    void close_reveal();
    void crystal_pack_test();
    void put_veil(platform::Container& layer, double alpha, double seconds);

    // Shopping_confirm.cpp
    void open_pack_confirm(int pack);
    void open_confirm();
    void confirm_ok();
    void close_confirm();
    void open_filter();
    void filter_default(platform::DisplayObject& button);
    void filter_ok();
    void set_mark(int entry, double alpha);

    // Shopping_pack.cpp
    void lay_out_pack();

    // Shopping_single.cpp
    // The hold that enlarges a card: its begin schedules open(slot, card) 0.2 s later, a move of
    // more than 15 px either way cancels it.
    void hold(platform::TouchEvent& e, void (Shopping::*open)(int, int), int slot, int card_number);
    // The enlarged card, from half size at `from` to full size at `to`, locking the scene meanwhile.
    void open_zoom(int card_number, platform::Point from, platform::Point to);
    void end_zoom();

    // Shopping_video.cpp
    void show_video();
    void release_video();
    void arm_video_watchdog();
    void disarm_video_watchdog();
    void video_event(platform::RewardedVideo::Event event);

    // Children other parts reach.
    std::shared_ptr<kit::New_Sprite> back_;
    std::shared_ptr<kit::New_Sprite> single_;
    std::shared_ptr<kit::New_Sprite> front_;
    std::shared_ptr<platform::Container> card_layer_;
    std::shared_ptr<kit::Slash_number> card_page_;
    platform::ImagePtr black_back_;
    platform::ImagePtr snapshot_;
    std::shared_ptr<platform::RenderTexture> page_texture_;
    std::shared_ptr<kit::New_button> card_ryokai_;
    std::shared_ptr<kit::Mozi> name_;

    // The held tile's or pack card's enlargement waiting to open.
    platform::DelayedCallId zoom_call_{};
    platform::Point touch_start_{};
    int pack_listener_ = 0;

    // The video this scene started: its listener, and the time limit on its answer.
    platform::RewardedVideo::ListenerId video_listener_ = 0;
    platform::DelayedCallId video_watchdog_{};
    platform::Clock* video_watchdog_clock_ = nullptr;
    bool video_suspended_ = false;
};

using ShoppingPtr = std::shared_ptr<Shopping>;

}  // namespace collection
