#pragma once
// The options screen: a header with the player's name, rating, gold and crystals, a top window of ten
// entries, and one window at a time for the chosen entry, slid in and out sideways. Every control reports
// to one touch handler under the one input lock; each branch releases the lock when its slide, animation
// or request ends. The hub builds the scene when the option tab opens (and again after a replay started
// here), calls destroy before it disposes it, and starts the replays it asks for.
#include "app/codecs.hpp"
#include "kit/Mozi.hpp"
#include "kit/New_Sprite.hpp"
#include "options/Hub.hpp"
#include "options/buttons.hpp"
#include "options/reply_rows.hpp"
#include "options/scroll_text.hpp"
#include "platform/http.hpp"
#include "platform/render_texture.hpp"
#include "platform/scroll_container.hpp"
#include "platform/text_input.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
struct TouchEvent;
}

namespace options {

class Optioning;

// The tweet sheet of the share window.
class Tweet_sheet {
public:
    explicit Tweet_sheet(Optioning& scene) : scene_(scene) {}

    // The tweet of the build: the download link and the build's link page.
    static std::string tweet_text(bool english, const OptionLinks& links);
    // Opens the platform's sheet; its report ends in tweet_end of the scene.
    void tweet();
    bool check() const;

private:
    Optioning& scene_;
};

class Optioning : public kit::New_Sprite {
public:
    Optioning(kit::Registry<kit::Menu_button> menu_button_A, Hub& title);
    ~Optioning() override;

    // Takes the glossary's scrolling text off the display (the hub calls it before the disposal).
    void destroy();
    Option_buttonPtr s_o_button(std::string_view name) const { return o_button_A.find(name); }
    Chara_buttonPtr s_chara_button(std::string_view name) const { return chara_button_A.find(name); }
    Replay_buttonPtr s_replay_button(std::string_view name) const { return replay_button_A.find(name); }

    // ---------------------------------------------------------------- the touch handler
    void touch_event(platform::DisplayObject& control, platform::TouchEvent& e);

    // ---------------------------------------------------------------- sharing, ranking, replays
    void tweet_end(bool finished);
    void facebook_end();
    void make_twitter();
    void make_ranking();
    void ranking_complete(const app::ReplyVariables& reply);
    void ranking_error();
    void replay_check();
    void watch_replay();
    void replay_complete(const app::ReplyVariables& reply);
    void replay_error();

    // ---------------------------------------------------------------- state
    // The window shown: "top", "sound", "yougosyu", "news", "syosai", "present", "chara", "name", "other",
    // "twitter", "ranking", "replay".
    std::string mode = "top";
    Hub& title;
    kit::Registry<kit::Menu_button> menu_button_A_2;
    kit::Registry<Option_button> o_button_A;
    kit::Registry<Chara_button> chara_button_A;
    kit::Registry<Replay_button> replay_button_A;
    platform::TextInputPtr text_input;
    platform::TextInputPtr text_input_name;
    platform::TextInputPtr text_input_id;
    std::shared_ptr<Scroll_text> scroll_text;
    platform::ScrollContainerPtr scroll_container;
    std::vector<platform::ContainerPtr> scroll_A;
    std::vector<kit::New_buttonPtr> scroll_button_A;
    kit::MoziPtr mozi;
    int now_syosai = 0;
    bool load_ok = false;
    platform::ImagePtr image_loader;
    std::unique_ptr<Tweet_sheet> tweet_sheet;
    platform::ImagePtr tweet_comp;
    platform::ImagePtr tweet_error;
    // The ranking's three text columns, drawn into one picture.
    platform::RenderTexturePtr ranking_picture;

    // The window layer and the window resting in it.
    const platform::ContainerPtr& window_layer() const { return back_; }
    // Whether a request or picture load of this scene waits for its answer.
    bool waiting() const { return waiting_; }

    void dispose() override;

private:
    enum class Slide { forward, back, out_only, in_only };

    // Construction (Optioning.cpp).
    void make_header();
    void make_window();
    void make_top_window();
    void listen(const std::shared_ptr<platform::DisplayObject>& control);
    kit::New_buttonPtr add_button(platform::Container& window, const std::string& name, const std::string& label,
                                  double x, double y, double scale = 0.6, const std::string& second = "");
    platform::ImagePtr add_picture(platform::Container& window, const std::string& key, double x, double y,
                                   double scale = 1);
    platform::ImagePtr add_title(kit::New_window& window, const std::string& key);
    kit::New_windowPtr make_named_window(const std::string& name, int width, int height);
    // Branches of the touch handler.
    void tap(platform::DisplayObject& control);
    void branch(const std::string& name, platform::DisplayObject& control);
    void pulse(platform::DisplayObject& control);
    void blink(const platform::ImagePtr& image, double seconds, const char* easing);
    void release_lock();
    void release_later(double seconds);
    // Slides and their end.
    void slide(Slide kind, const std::string& incoming);
    void finish_window();
    void close_window();
    void start_connecting();
    void stop_connecting();
    // Entries (Optioning_entries.cpp).
    void make_sound_window();
    void open_sound();
    void sound_switch(const std::string& which);
    void make_glossary_window();
    void open_glossary();
    void search();
    void make_avatar_window();
    void choose_avatar(int n);
    void make_name_window();
    void open_name();
    void name_ok();
    // Shows, while the field holds a name of eight characters, that the eighth will not be kept.
    void show_name_cut();
    void make_other_window();
    void open_link(const std::string& name);
    void refresh_header();
    // Lists (Optioning_lists.cpp).
    void open_news();
    void open_presents();
    void build_list(const std::string& window_name, int rows,
                    const std::function<void(platform::Container& row, int index)>& fill);
    // The details or accept button at the right of a list row.
    void add_row_button(platform::Container& row, const std::string& label, const std::string& name, double y,
                        double scale);
    void remove_list();
    void news_details(int index);
    void picture_loaded(std::shared_ptr<platform::TextureSource> picture);
    void fill_details();
    void accept_present(int index);
    void uketori_end(int index);
    void refresh_badges();
    // Sharing, ranking and replays (Optioning_share.cpp, Optioning_ranking.cpp, Optioning_replay.cpp).
    void open_share();
    void share_picture_loaded(std::shared_ptr<platform::TextureSource> picture);
    void social_share();
    // The end of a share: the message on the top window, the reward once, and the slide back to the top.
    void end_share(const platform::ImagePtr& message, std::size_t paid_flag);
    void make_ranking_window();
    void fill_ranking(const RankingBoard& rows);
    void make_replay_window();
    void replay_tap(Replay_button& button);
    void toggle_lock(Replay_button& button);
    void start_lock_timer(Replay_button& button);
    void load_picture(const std::string& path, std::function<void(std::shared_ptr<platform::TextureSource>)> done);

    // Late answers (replies, picture loads, tweens) do nothing once the scene is gone.
    std::function<void()> guarded(std::function<void()> f);

    platform::ContainerPtr back_;
    platform::ContainerPtr shown_;
    bool waiting_ = false;
    std::map<const platform::DisplayObject*, double> rest_scale_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

using OptioningPtr = std::shared_ptr<Optioning>;

}  // namespace options
