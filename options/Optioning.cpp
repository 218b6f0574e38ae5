// The options screen's frame: construction and layout, the one touch handler with its tap test and input
// lock, and the window slides.
#include "options/Optioning.hpp"

#include "app/Google_analytics.hpp"
#include "app/S_d.hpp"
#include "kit/New_label.hpp"
#include "kit/juggler.hpp"
#include "kit/pictures.hpp"
#include "kit/status_bar.hpp"
#include "kit/text_helpers.hpp"
#include "options/layout.hpp"
#include "platform/touch.hpp"
#include "platform/tween.hpp"

#include <sstream>

namespace options {

using app::S_d;

namespace {

constexpr double k_tap_seconds = 0.15;
// A squared distance, compared with distance2 so that no root is needed. The tests use
// greater-than, so a move of (10, 10) gives 100 + 100 = 200 and still counts as a tap, while (12,
// 8) gives 208 and does not.
constexpr double k_tap_distance2 = 200;

double distance2(platform::Point a, platform::Point b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// The stream drops trailing zeros: 2.0 becomes "ver 2" and 1.25 becomes "ver 1.25".
std::string version_text(double version) {
    std::ostringstream out;
    out << "ver " << version;
    return out.str();
}

}  // namespace

// The background goes in first so that it lies under the window layer. The top window is put in
// place directly, without a slide, and make_window has to run before that because s_window looks
// windows up by name.
Optioning::Optioning(kit::Registry<kit::Menu_button> menu_button_A, Hub& hub)
    : title(hub), menu_button_A_2(std::move(menu_button_A)) {
    set_name("option");
    auto background = kit::picture(k_menu, "option_background");
    background->set_touchable(false);
    add_child(background);
    back_ = std::make_shared<platform::Container>();
    back_->set_name("back");
    sprite_A.push_back(back_);
    add_child(back_);
    make_header();
    make_window();
    mode = "top";
    shown_ = s_window("top");
    back_->add_child(shown_);
    if (auto analytics = S_d::analytics(); analytics && analytics->tracker()) analytics->screen("Optioning");
    tweet_sheet = std::make_unique<Tweet_sheet>(*this);
}

Optioning::~Optioning() {
    *alive_ = false;
}

// The flag falls first, so a guarded callback that fires during the rest of the teardown does
// nothing. Delayed calls are found by the owner given in release_later, the slides by their
// window. The connecting line belongs to the hub, so a request still waiting has to stop it here.
void Optioning::dispose() {
    *alive_ = false;
    kit::juggler().remove_delayed_calls_to(this);
    for (const auto& w : window_A) kit::juggler().remove_tweens(w.get());
    if (waiting_) stop_connecting();
    New_Sprite::dispose();
}

// The wrapper holds only a weak pointer to the flag, so it can outlive the scene and f may capture
// the bare this. Both tests matter: the flag can be gone, or still held somewhere while already
// false.
std::function<void()> Optioning::guarded(std::function<void()> f) {
    return [alive = std::weak_ptr<bool>(alive_), f = std::move(f)] {
        if (auto a = alive.lock(); a && *a) f();
    };
}

void Optioning::destroy() {
    if (scroll_text) scroll_text->remove_from_parent();
}

// ---------------------------------------------------------------- layout

void Optioning::make_header() {
    mozi = kit::add_status_bar(*this, saved_text("player_name"), saved_int("rate"), std::int32_t(saved_int("money")),
                               std::int32_t(saved_int("apple")));
}

void Optioning::refresh_header() {
    mozi->reset(kit::status_name(saved_text("player_name"), saved_int("rate")));
}

// Registers the window without displaying it; it enters back_ when its turn comes. The name
// doubles as a value of mode, by which finish_window looks the window up.
kit::New_windowPtr Optioning::make_named_window(const std::string& name, int width, int height) {
    auto w = std::make_shared<kit::New_window>(width, height);
    w->set_name(name);
    w->set_position(k_rest.x, k_rest.y);
    window_A.push_back(w);
    return w;
}

platform::ImagePtr Optioning::add_picture(platform::Container& window, const std::string& key, double x, double y,
                                          double scale) {
    auto image = kit::picture(k_menu, key, true);
    kit::setting(*image, x, y, scale, scale);
    image->set_name(key);
    image->set_touchable(false);
    window.add_child(image);
    image_A.push_back(image);
    return image;
}

platform::ImagePtr Optioning::add_title(kit::New_window& window, const std::string& key) {
    return add_picture(window, key, window.frame()->width() / 2, k_title_y, k_title_scale);
}

kit::New_buttonPtr Optioning::add_button(platform::Container& window, const std::string& name, const std::string& label,
                                         double x, double y, double scale, const std::string& second) {
    auto button = std::make_shared<kit::New_button>(label, k_menu, second);
    button->set_name(name);
    kit::setting(*button, x, y, scale, scale);
    window.add_child(button);
    button_A.push_back(button);
    listen(button);
    return button;
}

// The scale at this moment becomes the rest scale that pulse returns to, so a control has to be
// scaled before it is passed in. The listener holds the control weakly: the control keeps the
// listener, and a strong pointer would close a cycle.
void Optioning::listen(const std::shared_ptr<platform::DisplayObject>& control) {
    rest_scale_[control.get()] = control->scale_x();
    std::weak_ptr<platform::DisplayObject> weak = control;
    control->add_touch_listener([this, weak](platform::TouchEvent& e) {
        if (auto c = weak.lock()) touch_event(*c, e);
    });
}

void Optioning::make_window() {
    make_top_window();
    make_sound_window();
    make_glossary_window();
    // The name is also part of the controls' names: "news" gives the title b_news and the button
    // close_news, which branch sends to close_window because it contains "close".
    for (const std::string name : {"news", "present"}) {
        auto w = make_named_window(name, k_list_width, k_list_height);
        add_title(*w, "b_" + name);
        add_button(*w, "close_" + name, "w_close", w->frame()->width() / 2, k_close_y, 0.6);
    }
    make_named_window("syosai", k_picture_window_width, k_list_height);
    make_avatar_window();
    make_name_window();
    make_other_window();
    make_named_window("twitter", k_picture_window_width, k_list_height);
    make_ranking_window();
    make_replay_window();
}

void Optioning::make_top_window() {
    auto top = make_named_window("top", k_top_width, k_top_height);
    add_title(*top, "b_option");
    const double w = top->frame()->width();
    const char* entries[] = {"sound", "yougosyu", "news",    "present", "chara",
                             "name",  "twitter",  "ranking", "replay",  "rule_etc"};
    for (int i = 0; i < 10; ++i) {
        auto button = std::make_shared<Option_button>(entries[i]);
        // Even entries stand left, odd ones right, two to a row: "name" at i = 5 lands right of
        // the middle in row 5 / 2 = 2.
        kit::setting(*button, i % 2 == 0 ? w / 2 - k_entry_dx : w / 2 + k_entry_dx, k_entry_top + (i / 2) * k_entry_dy);
        top->add_child(button);
        o_button_A.push_back(button);
        listen(button);
    }
    if (saved_list("present").empty()) s_o_button("present")->light_or_dark(true);

    auto ver = std::make_shared<kit::New_label>(version_text(S_d::version()), "yasashisa", 15);
    ver->set_position(k_info_margin, k_info_y);
    ver->set_touchable(false);
    top->add_child(ver);
    auto id = std::make_shared<kit::New_label>(kit::id_line(S_d::english(), saved_text("id")), "yasashisa", 15);
    id->set_position(w - k_info_margin - id->width(), k_info_y);
    id->set_touchable(false);
    top->add_child(id);

    // The two messages are only prepared here and get no parent yet; tap takes them off the
    // display again.
    tweet_comp = kit::picture(k_menu, "t_tweet_comp", true);
    tweet_error = kit::picture(k_menu, "t_tweet_error", true);
    for (const auto& m : {tweet_comp, tweet_error}) {
        kit::setting(*m, w / 2, k_message_y, k_text_scale, k_text_scale);
        m->set_touchable(false);
    }
}

// ---------------------------------------------------------------- touches

void Optioning::touch_event(platform::DisplayObject& control, platform::TouchEvent& e) {
    // 1.
    if (S_d::exe()) return;
    auto& clock = kit::juggler();
    const double now = clock.elapsed_seconds();
    switch (e.phase) {
        case platform::TouchPhase::began:
            // 2.
            touch_time = now;
            S_d::set_touch_point(e.global);
            if (auto* replay = dynamic_cast<Replay_button*>(&control)) start_lock_timer(*replay);
            return;
        case platform::TouchPhase::moved:
            // 3.
            if (distance2(e.global, S_d::touch_point()) > k_tap_distance2) clock.remove_tweens(&control);
            return;
        case platform::TouchPhase::ended:
            // 4. A touch held 0.15 s or longer is never a tap (and leaves a replay's lock timer running).
            if (now - touch_time >= k_tap_seconds - platform::k_time_epsilon) return;
            // The tweens go before the distance test, so a quick swipe drops them too without
            // becoming a tap. After a real tap, pulse starts with no older tween pulling at the
            // control.
            clock.remove_tweens(&control);
            if (distance2(e.global, S_d::touch_point()) > k_tap_distance2) return;
            tap(control);
            return;
    }
}

void Optioning::pulse(platform::DisplayObject& control) {
    const auto it = rest_scale_.find(&control);
    const double rest = it != rest_scale_.end() ? it->second : control.scale_x();
    control.set_scale(rest);
    auto self = control.shared_from_this();
    auto back = std::make_shared<platform::Tween>(self, 0.2, platform::easing::ease_out);
    back->scale_to(rest);
    kit::juggler().tween(self, 0.2, "easeOut")->scale_to(rest * 0.9).next_tween(back);
}

// The lock is taken before branch runs, so each path out of branch must release it, at once or
// when its slide or request ends. The sound is set first, which lets name_ok put "save" in its
// place.
void Optioning::tap(platform::DisplayObject& control) {
    S_d::set_sound_stock("switch");
    pulse(control);
    S_d::set_exe(true);
    if (tweet_comp) tweet_comp->remove_from_parent();
    if (tweet_error) tweet_error->remove_from_parent();
    branch(control.name(), control);
}

void Optioning::release_lock() {
    S_d::set_exe(false);
}

// The call is registered under this scene, which is how dispose finds and removes it.
void Optioning::release_later(double seconds) {
    kit::juggler().delayed_call(seconds, guarded([] { S_d::set_exe(false); }), this);
}

// Older tweens are removed first, so a second blink starts again from alpha 0 instead of running
// against the first. With reverse on, the four passes go up, down, up, down and leave the picture
// invisible.
void Optioning::blink(const platform::ImagePtr& image, double seconds, const char* easing) {
    if (!image) return;
    auto& clock = kit::juggler();
    clock.remove_tweens(image.get());
    image->set_alpha(0);
    image->set_visible(true);
    clock.tween(image, seconds, easing)->fade_to(1).reverse(true).repeat_count(4);
}

void Optioning::branch(const std::string& name, platform::DisplayObject& control) {
    // Reads the digits after a prefix, so "syosai_3" gives 3. Text without leading digits gives 0,
    // which is also a valid index.
    const auto number_after = [&](std::string_view prefix) { return std::atoi(name.c_str() + prefix.size()); };
    if (name == "sound") {
        mode = "sound";
        open_sound();
    } else if (name == "yougosyu") {
        mode = "yougosyu";
        open_glossary();
    } else if (name == "news") {
        mode = "news";
        open_news();
    } else if (name == "present") {
        mode = "present";
        open_presents();
    } else if (name == "chara") {
        mode = "chara";
        slide(Slide::forward, "chara");
    } else if (name == "name") {
        mode = "name";
        open_name();
    } else if (name == "rule_etc") {
        mode = "other";
        slide(Slide::forward, "other");
    } else if (name == "twitter") {
        open_share();
    } else if (name == "ranking") {
        make_ranking();
    } else if (name == "replay") {
        mode = "replay";
        slide(Slide::forward, "replay");
    } else if (name == "bgm" || name == "se") {
        sound_switch(name);
    } else if (name == "other_rule" || name == "update" || name == "other_league") {
        open_link(name);
    } else if (name == "close_syosai") {
        // This name has to be tested before the general "close" test below, which would lead to
        // the top window instead of back to the news list.
        mode = "news";
        slide(Slide::back, "news");
    } else if (name == "name_kettei") {
        name_ok();
    } else if (name.find("close") != std::string::npos) {
        close_window();
    } else if (name.rfind("syosai_", 0) == 0) {
        news_details(number_after("syosai_"));
    } else if (name.rfind("uketoru_", 0) == 0) {
        accept_present(number_after("uketoru_"));
    } else if (name.rfind("chara_", 0) == 0) {
        choose_avatar(number_after("chara_"));
    } else if (name == "tweet") {
        tweet_sheet->tweet();
    } else if (name == "facebook") {
        social_share();
    } else if (name == "watch") {
        watch_replay();
    } else if (auto* replay = dynamic_cast<Replay_button*>(&control)) {
        // Replay buttons are told by their type, after the tests by name have failed.
        replay_tap(*replay);
    } else {
        // The lock is already held here; without the release an unknown control would leave the
        // whole screen dead to touches.
        S_d::add_trace("options: no branch for control " + name);
        release_lock();
    }
}

// ---------------------------------------------------------------- slides

void Optioning::slide(Slide kind, const std::string& incoming) {
    auto& clock = kit::juggler();
    // With in_only the window shown so far is not animated; it leaves back_ when finish_window
    // empties the layer.
    auto out = kind == Slide::in_only ? nullptr : shown_;
    if (out) {
        clock.remove_tweens(out.get());
        // Forward sends the old window left and brings the new one from the right; back mirrors
        // both. So going back, the old one ends at k_rest.x + k_travel and the new one starts at
        // k_rest.x - k_travel.
        const double dx = kind == Slide::back ? k_travel : -k_travel;
        clock.tween(out, k_slide_seconds, "easeOut")->move_to(k_rest.x + dx, k_rest.y);
        clock.tween(out, 0.2, "easeOut")->fade_to(0);
    }
    shown_ = nullptr;
    // Nothing completes after out_only: finish_window is not called and the lock stays held, so
    // the caller has to bring in a window or release the lock later.
    if (kind == Slide::out_only) return;
    auto in = s_window(incoming);
    if (!in) {
        // A missing window must still end the slide, or the lock would stay; finish_window then
        // falls back to the window of mode.
        S_d::add_trace("options: no window " + incoming);
        finish_window();
        return;
    }
    clock.remove_tweens(in.get());
    in->set_position(k_rest.x + (kind == Slide::back ? -k_travel : k_travel), k_rest.y);
    in->set_alpha(0);
    back_->add_child(in);
    shown_ = in;
    clock.tween(in, k_slide_seconds, "easeOut")->move_to(k_rest.x, k_rest.y).fade_to(1).on_complete(guarded([this] {
        finish_window();
    }));
}

void Optioning::finish_window() {
    release_lock();
    // The loop runs over a copy, which keeps the children alive and the iteration independent of
    // changes to the layer. Tweens go before the windows do, so a fade or move cut short cannot
    // shift a window afterwards.
    for (const auto& child : std::vector<platform::DisplayObjectPtr>(back_->children()))
        kit::juggler().remove_tweens(child.get());
    back_->remove_children();
    // The window is chosen by mode, not by what slid in, so mode must be set before slide is
    // called. Position and alpha are set outright because a slide may have been cut off halfway.
    if (auto w = s_window(mode)) {
        w->set_position(k_rest.x, k_rest.y);
        w->set_alpha(1);
        back_->add_child(w);
        shown_ = w;
    }
}

void Optioning::close_window() {
    // All tests of mode must come before it is set to "top" below. The present entry is updated
    // here because accepting presents may have emptied the saved list since the screen was built.
    if (mode == "present" || mode == "news") remove_list();
    if (mode == "present" && saved_list("present").empty()) s_o_button("present")->light_or_dark(true);
    if (mode == "yougosyu") {
        text_input->set_text("");
        if (scroll_text) scroll_text->remove_from_parent();
    }
    mode = "top";
    slide(Slide::back, "top");
}

void Optioning::start_connecting() {
    // Set even when the hub has no line to show, since waiting() and dispose rely on the flag
    // alone.
    waiting_ = true;
    if (auto line = title.connecting_line()) line->start();
}

void Optioning::stop_connecting() {
    waiting_ = false;
    if (auto line = title.connecting_line()) line->stop();
}

}  // namespace options
