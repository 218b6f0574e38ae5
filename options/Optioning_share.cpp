// The share window: the banner from the game server, the tweet sheet and the social network's share,
// each paying a one-time reward of 30 crystals.
#include "options/Optioning.hpp"

#include "app/S_d.hpp"
#include "kit/juggler.hpp"
#include "kit/pictures.hpp"
#include "kit/while_alive.hpp"
#include "options/layout.hpp"

namespace options {

using app::S_d;
using nlohmann::json;

namespace {

constexpr int k_share_reward = 30;
// Indexes into the saved "archive" list. end_share reads 0 there as not yet paid and writes 1 with
// the reward, so the tweet and the social share need separate entries to be paid separately.
constexpr std::size_t k_tweet_paid = 11;
constexpr std::size_t k_social_paid = 12;

}  // namespace

std::string Tweet_sheet::tweet_text(bool english, const OptionLinks& links) {
    return english ? "Download here! " + links.download + "\n" + links.link_english
                   : "ココからダウンロード! " + links.download + "\n" + links.link_japanese;
}

bool Tweet_sheet::check() const {
    return S_d::plathome() != "desktop" && scene_.title.sharing().tweet_sheet_available();
}

void Tweet_sheet::tweet() {
    Optioning& scene = scene_;
    // The outcome may come after the scene has gone, so the callback holds only a weak pointer. It
    // touches the scene reference only when the lock succeeds and the scene is not disposed, and
    // the locked pointer keeps the scene alive through tweet_end.
    const std::weak_ptr<platform::DisplayObject> alive = scene.shared_from_this();
    scene.title.sharing().tweet(tweet_text(S_d::english(), scene.title.option_links()),
                                [&scene, alive](platform::ShareOutcome outcome) {
                                    if (auto a = alive.lock(); a && !a->disposed())
                                        scene.tweet_end(outcome == platform::ShareOutcome::finished);
                                });
}

// The old window slides out first, and the new contents are built only in `loaded`, once the
// picture's fate is known. That callback also runs with a null picture when no path is saved, so
// the window comes in either way.
void Optioning::open_share() {
    mode = "twitter";
    // Entry 0 is taken as the picture's path. text_of gives empty text for an entry that is
    // neither text nor number, and that takes the same route as an empty list.
    const json banner = saved_list("twitter");
    const std::string path = !banner.empty() ? text_of(banner[0]) : "";
    slide(Slide::out_only, "");
    start_connecting();
    const auto loaded = [this](std::shared_ptr<platform::TextureSource> picture) {
        // load_ok and image_loader have to be set before make_twitter, which chooses between the
        // banner and the cannot-connect texts by them.
        load_ok = picture != nullptr;
        image_loader = picture ? platform::Image::make(platform::Texture::from_source(picture)) : nullptr;
        make_twitter();
        slide(Slide::in_only, "twitter");
        stop_connecting();
    };
    if (path.empty()) {
        S_d::add_trace("options: no share banner saved");
        loaded(nullptr);
        return;
    }
    load_picture(path, loaded);
}

void Optioning::make_twitter() {
    auto w = s_window("twitter");
    // The loop runs over a copy because removing a child changes the window's own list. The frame
    // stays and the rest is rebuilt, so opening the window again leaves no doubles.
    for (const auto& child : std::vector<platform::DisplayObjectPtr>(w->children()))
        if (child != w->frame()) child->remove_from_parent(true);
    const double mid = w->frame()->width() / 2;
    auto area = std::make_shared<kit::New_window>(k_picture_area, 400, k_menu, false, "scroll_back2_");
    area->set_position(mid, 90 + area->frame()->height() / 2);
    area->set_touchable(false);
    w->add_child(area);
    add_title(*w, "b_share");
    if (load_ok && image_loader) {
        // The scale comes before the position because width() and height() give the scaled size: a
        // banner 500 wide becomes 405 and starts 202.5 left of the middle.
        image_loader->set_scale_x(0.81);
        image_loader->set_scale_y(0.807);
        // Centres the banner in the area with a margin of 8 at top and bottom. For a frame 320
        // high and a banner 200 high, y is 98 + (320 - 16 - 200) / 2 = 150, which leaves 60 on
        // either side.
        image_loader->set_position(mid - image_loader->width() / 2,
                                   98 + (area->frame()->height() - 16 - image_loader->height()) / 2);
        image_loader->set_touchable(false);
        w->add_child(image_loader);
    } else {
        add_picture(*w, "t_cannot_connect", mid, 220, k_text_scale);
        add_picture(*w, "t_cannot_connect_1", mid, 252, k_text_scale);
    }
    auto tweet = add_button(*w, "tweet", "w_share_twitter", mid - 90, 460, 0.6);
    auto social = add_button(*w, "facebook", "w_share_facebook", mid + 90, 460, 0.6);
    // Nothing turns them back while the scene lives; on the desktop both stay dark.
    if (!tweet_sheet->check()) tweet->to_dark();
    // The same three conditions are tested again in social_share, so a change to one list belongs
    // in the other too.
    if (S_d::plathome() == "desktop" || !title.sharing().social_supported() || S_d::facebook()) social->to_dark();
    add_button(*w, "close_twitter", "w_close", mid, k_close_y, 0.6);
}

void Optioning::tweet_end(bool finished) {
    end_share(finished ? tweet_comp : tweet_error, k_tweet_paid);
}

void Optioning::facebook_end() {
    end_share(tweet_comp, k_social_paid);
}

void Optioning::end_share(const platform::ImagePtr& message, std::size_t paid_flag) {
    // 1. The message stays on the top window until the next tap in the scene.
    s_window("top")->add_child(message);
    // 3. The once-only reward.
    json archive = saved_list("archive");
    // An archive too short to hold the flag pays nothing and stays as it is. An entry that int_of
    // cannot read counts as 0 and so as unpaid.
    if (archive.size() > paid_flag && int_of(archive[paid_flag]).value_or(0) == 0) {
        archive[paid_flag] = 1;
        S_d::change_apple(k_share_reward);
        S_d::save_data({{"archive", archive}});
        // The counter is set from the saved "apple" value, not by adding the reward to what it
        // shows, so this has to follow change_apple.
        number_apple->set_number(std::int32_t(saved_int("apple")));
        S_d::set_sound_stock("present");
    }
    // 2 and 4: the top window comes in from the right; the lock holds until it rests.
    S_d::set_exe(true);
    mode = "top";
    slide(Slide::forward, "top");
}

// Each way out gives the lock back: at once when sharing cannot run, with the dialog's outcome, or
// when the sign-in ends without success.
void Optioning::social_share() {
    platform::Sharing& sharing = title.sharing();
    if (S_d::facebook() || S_d::plathome() == "desktop" || !sharing.social_supported()) {
        release_lock();
        return;
    }
    const OptionLinks& links = title.option_links();
    const bool ios = S_d::plathome() == "ios";
    const std::string app_id = S_d::english() ? (ios ? links.social_app_english_ios : links.social_app_english)
                                              : (ios ? links.social_app_japanese_ios : links.social_app_japanese);
    const std::string page = S_d::english() ? links.social_page_english : links.social_page_japanese;
    // Shared by both closures below, so whichever runs first settles the attempt. It lives on the
    // heap because sign-in events may come after this method has returned.
    auto handled = std::make_shared<bool>(false);
    const auto signed_in = guarded([this, page, handled] {
        // 4. One dialog per attempt, however many events the platform sends.
        if (*handled) return;
        *handled = true;
        S_d::set_facebook(true);
        title.sharing().social_share("", "", page, kit::while_alive(alive_, [this](platform::ShareOutcome outcome) {
                                         // The lock is released before facebook_end because
                                         // end_share sets it again for the slide. The other order
                                         // would let taps through while the top window is still
                                         // moving.
                                         release_lock();
                                         if (outcome == platform::ShareOutcome::finished) facebook_end();
                                     }));
    });
    const auto gave_up = guarded([this, handled] {
        if (*handled) return;
        *handled = true;
        S_d::set_facebook(true);
        release_lock();
    });
    // The handler is in place before the sign-in starts, so an event sent straight away still
    // finds it.
    sharing.social_init(app_id, [signed_in, gave_up](platform::SignInEvent event) {
        if (event == platform::SignInEvent::signed_in)
            signed_in();
        else
            gave_up();
    });
    // Already signed in: no event may come, so the share goes on at once.
    if (sharing.social_signed_in())
        signed_in();
    else
        sharing.social_sign_in({"public_profile"});
}

}  // namespace options
