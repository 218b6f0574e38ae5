#pragma once
// The root scene: it sets up the services and the asset managers, loads the title atlases and sounds,
// shows the title screen with registration or login at the game server, the data transfer and the
// update prompt, and at the tap makes the menu hub and loads the rest of the assets behind a loading
// screen with four lamps. It stays the root that holds the hub for the rest of the run.
#include "app/codecs.hpp"
#include "kit/New_Sprite.hpp"
#include "kit/Pixels.hpp"
#include "platform/application.hpp"
#include "platform/http.hpp"
#include "platform/label.hpp"
#include "platform/text_input.hpp"
#include "shell/New_button_top.hpp"
#include "shell/New_window_top.hpp"
#include "shell/guard.hpp"
#include "shell/shell_options.hpp"

namespace platform {
class AssetManager;
}

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace shell {

class Title;

class Top : public kit::New_Sprite {
public:
    Top(platform::Application& app, ShellOptions options);
    ~Top() override;

    // Called by the hub on the second frame after its start: the title screen goes, the loading screen
    // fades out over the hub.
    void erace();

    New_window_topPtr s_window_top(std::string_view name) const { return s_window<New_window_top>(name); }
    New_button_topPtr s_button_sprite(std::string_view name) const { return s_button<New_button_top>(name); }

    // ---------------------------------------------------------------- where the run stands (tests, tools)
    bool title_loaded() const { return title_loaded_; }
    // The title screen is built and its fade-in has begun.
    bool title_shown() const { return top_sprite != nullptr; }
    // The tap on the title screen is taken (a known player after the login step, a new player at once).
    bool tap_enabled() const { return touch_id_ != 0; }
    // The loading screen, the hub, or a refusal that stopped the loading.
    const std::shared_ptr<Title>& hub() const { return title; }
    const std::string& load_failure() const { return load_failure_; }
    int login_attempts() const { return login_attempts_; }

    platform::Application& application() { return app_; }
    const ShellOptions& options() const { return options_; }
    platform::HttpClient& http() { return *http_; }

    // ---------------------------------------------------------------- the fields the Parts name
    std::shared_ptr<Title> title;
    std::shared_ptr<kit::New_Sprite> top_sprite;
    std::shared_ptr<kit::New_Sprite> loading_sprite;
    std::shared_ptr<platform::Quad> black_screen;
    platform::ImagePtr touch_image;
    platform::ImagePtr top_start;
    platform::LabelPtr text_ver;
    platform::LabelPtr text_id;
    kit::PixelsPtr now_connecting;
    // The registration (1, 2) and transfer (3, 4) fields.
    platform::TextInputPtr text_input1, text_input2, text_input3, text_input4;
    bool first_come = false;
    std::string now_id;
    int add_card = -1;
    std::shared_ptr<platform::Container> update_window;

    // The hub's login again, for online play that found no realtime keys (the game server was down at
    // the start): the known player's login once more, its reply taken as at the start (the title steps
    // left out); `done` learns whether the keys are now known. A reply after the root scene is gone is
    // dropped.
    void login_again(std::function<void(bool keys)> done);

    // ---------------------------------------------------------------- steps (public for tests)
    void start_network();
    void login_complete(const app::ReplyVariables& reply);
    void login_error(const std::string& why);
    void start_2();
    void change_1st();
    void change_2nd();
    void data_move_complete(const app::ReplyVariables& reply);
    void data_move_error(const std::string& why);
    void quiet_transfer_messages();

    void dispose() override;

private:
    // Title assets and screen (Top.cpp).
    void load_title();
    void start_1();
    void make_tap_prompt();
    void listen_tap_area();
    void stop_tap_area();
    void listen(const std::shared_ptr<platform::DisplayObject>& control);
    void touch_event(const std::string& name, platform::TouchEvent& e);
    void tap_title();
    void play(const std::string& sound, double volume = 1, int repetitions = 1);
    void pulse(const std::shared_ptr<platform::DisplayObject>& control);
    void blink(const std::shared_ptr<platform::DisplayObject>& image, double seconds, int legs, const char* easing,
               double delay = 0, std::function<void()> done = nullptr);
    platform::ImagePtr text_picture(const std::string& key, double x, double y, double scale, bool hidden = false);
    std::shared_ptr<Title> make_title();
    // Loading (Top_loading.cpp).
    void loading();
    // Queues the files on the manager and loads them; `done` runs when all are in, or, when one is
    // missing or damaged, the loading stops with a message on screen and in the trace.
    void run_stage(const std::shared_ptr<platform::AssetManager>& manager, const std::vector<std::string>& files,
                   std::function<void()> done);
    void show_load_failure(const std::string& what);
    void loading_stage(int stage);
    void light_lamp(int n);
    // Account (Top_account.cpp).
    void make_registration_windows();
    void registration_touch();
    void re_login();
    // The known player's login request, counted in the save.
    std::string known_login_text();
    // The card of a present that the login handed (start_2's step 3).
    void add_present_card();
    void update();
    void update_touch(const std::string& button, platform::TouchEvent& e);
    void cant_use();
    void mail_touch();
    void open_second_window();
    // Transfer (Top_transfer.cpp).
    void make_transfer_windows();
    void transfer_open();
    void transfer_cancel();
    void transfer_ok();
    platform::TextInputPtr make_input(double x, double y, int limit, const std::string& restrict);

    platform::Application& app_;
    ShellOptions options_;
    std::unique_ptr<platform::HttpClient> http_;
    std::shared_ptr<platform::RandomSource> random_;
    bool title_loaded_ = false;
    int touch_id_ = 0;
    std::vector<std::pair<std::weak_ptr<platform::DisplayObject>, int>> listeners_;
    std::string load_failure_;
    int login_attempts_ = 0;
    std::vector<platform::ImagePtr> lamps_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::function<void()> guarded(std::function<void()> f) { return shell::guarded(alive_, std::move(f)); }
    // The black rectangle over the title screen, faded to half dark under a window.
    void dim_screen();
};

}  // namespace shell
