// The root scene's start, the title assets and the title screen with its one touch handler.
#include "shell/Top.hpp"

#include "app/G_d.hpp"
#include "app/Google_analytics.hpp"
#include "app/Notice.hpp"
#include "app/S_d.hpp"
#include "app/SoundManagerS.hpp"
#include "app/asset_paths.hpp"
#include "app/save_store.hpp"
#include "collection/Kakin.hpp"
#include "kit/New_label.hpp"
#include "kit/pictures.hpp"
#include "platform/asset_manager.hpp"
#include "platform/device.hpp"
#include "platform/sound.hpp"
#include "platform/touch.hpp"
#include "platform/tween.hpp"
#include "shell/Title.hpp"
#include "shell/account_rules.hpp"
#include "shell/motion.hpp"
#include "shell/reply_values.hpp"
#include "shell/server_keys.hpp"

namespace shell {

using app::G_d;
using app::S_d;

namespace {
constexpr double k_title_fade = 0.4;
constexpr double k_splash_wait = 1.2;
// Counted in frames, not seconds: the constructor multiplies it by the length of one frame, while
// the fade and the splash wait above are already seconds.
constexpr int k_start_wait_frames = 10;
constexpr int k_prompt_legs = 100;
// The tap area covers the top 700 of the screen's 800 units, so it ends above y 750, where the
// transfer and mail buttons are placed.
constexpr double k_tap_area_height = 700;
}  // namespace

// The constructor only sets up the shared services and this scene's own helpers, then returns. The
// screen comes in steps: load_title after ten frames, its assets, a splash wait of 1.2 seconds,
// then start_1. The services go into S_d and G_d first because those later steps fetch the sound
// and asset managers from there.
Top::Top(platform::Application& app, ShellOptions options) : app_(app), options_(std::move(options)) {
    set_name("top");
    // 1. The services' extension key: row 15 in the English build, else 14 on Android, else 11.
    const std::size_t key_row = S_d::english() ? 15 : S_d::plathome() == "android" ? 14 : 11;
    const std::string key = config_text(key_row);
    // 2. Android keeps its saves under "300"; every other platform under "0".
    S_d::set_save_place(S_d::plathome() == "android" ? "300" : "0");
    S_d::set_notice(std::make_shared<app::Notice>(key));
    S_d::set_analytics(std::make_shared<app::Google_analytics>(key));
    // 4-5. Sharing and device facts are the phones'.
    // 6. The run's one store purchase object.
    collection::Kakin::ensure();
    // 7. The desktop draws every frame.
    random_ = options_.random ? options_.random : std::make_shared<platform::SystemRandomSource>();
    http_ = std::make_unique<platform::HttpClient>(S_d::domain(), app_.main_queue());
    // Pictures come from their decoded copies in the data folder after the first start.
    auto pictures = std::make_shared<platform::PictureCache>(app::save_store::data_dir() / "pictures");
    // The lambda holds the cache by reference, which is fine only because it is called inside this
    // constructor. Each manager is handed the shared pointer itself, so the three share one cache
    // that outlives this scope.
    const auto manager = [&pictures](const char* name) {
        auto made = std::make_shared<platform::AssetManager>(name);
        made->set_picture_cache(pictures);
        return made;
    };
    G_d::set_asset_manager(manager("asset_manager"));
    G_d::set_asset_manager_1(manager("asset_manager_1"));
    G_d::set_asset_manager_2(manager("asset_manager_2"));
    // 9. Only a window is heard; headless runs (and --no-sound) use the silent backend.
    S_d::set_sound_managers(std::make_shared<app::SoundManagerS>(
        platform::make_sound_service(options_.sound && app_.config().mode == platform::RenderMode::window, app_.clock(),
                                     app_.main_queue()),
        app_.clock()));
    S_d::set_version(application_version());
    S_d::set_time();
    // The call is registered under this object, so remove_delayed_calls_to(this) in dispose or the
    // destructor can drop it before load_title runs.
    app_.clock().delayed_call(k_start_wait_frames * platform::k_frame_seconds, guarded([this] { load_title(); }), this);
}

// The flag and the delayed calls are dealt with here as well as in dispose, so a scene destroyed
// without a dispose still drops them. Doing both twice is harmless.
Top::~Top() {
    *alive_ = false;
    app_.clock().remove_delayed_calls_to(this);
    // Posts still under way must not answer into a root scene that is gone.
    http_.reset();
    // The sound service must close while the platform that opened it still stands.
    S_d::set_sound_managers(nullptr);
}

// The HTTP client and the sound service are not touched here: they last until the destructor.
void Top::dispose() {
    *alive_ = false;
    app_.clock().remove_delayed_calls_to(this);
    New_Sprite::dispose();
}

// ---------------------------------------------------------------- title assets

void Top::load_title() {
    const std::string& dir = options_.asset_dir;
    std::vector<std::string> files;
    // The atlas path depends on the language; the sound paths below do not.
    for (const char* atlas : {"top", "word_3", "text_3"}) files.push_back(app::atlas_path(dir, S_d::english(), atlas));
    for (const char* se : {"touroku", "switch", "start"}) files.push_back(app::sound_path(dir, "se", se));
    for (const char* bgm : {"title", "menu"}) files.push_back(app::sound_path(dir, "bgm", bgm));
    // The callback goes on only once this stage is done, since it asks the asset manager for the
    // paths of the sounds listed above.
    run_stage(G_d::asset_manager(), files, [this] {
        S_d::get_time();
        if (auto sm = S_d::sound_managers()) {
            for (const char* se : {"switch", "touroku", "start"})
                sm->add_sound_file(se, G_d::asset_manager()->sound_path(se));
            // The menu music is registered along with the title's, so it is at hand before the
            // set-up screens need it. Only the music is added with the extra true argument.
            for (const char* bgm : {"title", "menu"})
                sm->add_sound_file(bgm, G_d::asset_manager()->sound_path(bgm), true);
        }
        title_loaded_ = true;
        S_d::set_remove_quorrin(true);
        app_.clock().delayed_call(k_splash_wait, guarded([this] { start_1(); }), this);
    });
}

// The picture takes no touches, so a text lying over the tap area, such as the start prompt at y
// 630, does not swallow the tap meant for the area beneath. A hidden one is only at alpha 0 and
// can be faded in later.
platform::ImagePtr Top::text_picture(const std::string& key, double x, double y, double scale, bool hidden) {
    auto image = kit::picture("asset_manager", key, true);
    kit::setting(*image, x, y, scale, scale);
    image->set_touchable(false);
    if (hidden) image->set_alpha(0);
    return image;
}

void Top::start_1() {
    // 2. The screen, bottom to top.
    top_sprite = std::make_shared<kit::New_Sprite>();
    top_sprite->set_name("top_sprite");
    top_sprite->set_alpha(0);
    auto back = kit::picture("asset_manager", "to_title");
    back->set_alpha(0.8);
    top_sprite->add_child(back);
    auto logo = kit::picture("asset_manager", "logo", true);
    kit::setting(*logo, 240, 150, 0.7, 0.7);
    top_sprite->add_child(logo);
    // The background picture again, faint and above the logo, so the logo is tinted by it. Adding
    // it before the logo would lose that effect.
    auto veil = kit::picture("asset_manager", "to_title");
    veil->set_alpha(0.2);
    top_sprite->add_child(veil);
    now_connecting = std::make_shared<kit::Pixels>(true, "now connecting");
    now_connecting->set_position(5, 780);
    top_sprite->add_child(now_connecting);
    // At alpha 0.001 the picture cannot be seen; it is there for its touches. It goes in before
    // the buttons, which therefore lie above it.
    touch_image = kit::picture("asset_manager", "to_title");
    touch_image->set_name("touch_image");
    touch_image->set_height(k_tap_area_height);
    touch_image->set_alpha(0.001);
    top_sprite->add_child(touch_image);
    add_child(top_sprite);

    // The save decides the way on. Without one the prompt and the tap area work at once and a tap
    // leads to registration. With one, no tap is listened for here: the network start comes first,
    // after the 0.4 second fade.
    const bool has_save = app::save_store::has_save();
    if (!has_save) {
        // tap_title reads this flag to choose between the registration window and the game.
        S_d::set_none_save(true);
        app_.clock().tween(top_sprite, k_title_fade)->fade_to(1);
        make_tap_prompt();
        listen_tap_area();
        make_registration_windows();
    } else {
        app_.clock().tween(top_sprite, k_title_fade)->fade_to(1).on_complete(guarded([this] { start_network(); }));
    }

    if (auto sm = S_d::sound_managers()) {
        // The music starts silent and rises to full volume over one second. The check skips the
        // rise when the play did not take.
        sm->try_play("title", 0, 100);
        if (sm->soundIsPlaying("title")) sm->tweenVolume("title", 1, 1);
    }

    // 6-7. The version and ID lines.
    text_ver = std::make_shared<kit::New_label>(version_line(S_d::version()), "apple_font", 20);
    // In the top right corner, whatever the line's length.
    text_ver->set_position(std::min(390.0, 477 - text_ver->width()), 3);
    text_ver->set_touchable(false);
    top_sprite->add_child(text_ver);
    if (has_save) {
        text_id = std::make_shared<kit::New_label>("ID:" + saved_text("id"), "apple_font", 20);
        text_id->set_position(3, 3);
        text_id->set_touchable(false);
        top_sprite->add_child(text_id);
    }

    // 8. Transfer and mail, only for a player with a save.
    if (has_save) {
        auto move = std::make_shared<New_button_top>("w_data_move", true);
        move->set_name("data_move");
        // Inward of the corners the plates would be cut off at.
        move->set_position(376, 750);
        auto mail = std::make_shared<New_button_top>("w_mail", true);
        mail->set_name("mail");
        mail->set_position(104, 750);
        // The names set above are what touch_event tells the buttons apart by, so renaming one
        // here means changing its branch there.
        for (const auto& b : {move, mail}) {
            button_A.push_back(b);
            top_sprite->add_child(b);
            listen(b);
        }
    }
    auto sent = text_picture("w_send_mail", 240, 700, 0.5, true);
    sent->set_name("send_mail");
    image_A.push_back(sent);
    top_sprite->add_child(sent);

    // The cover is made transparent and is not added to the scene here.
    black_screen = platform::Quad::make(480, 800, 0x000000);
    black_screen->set_alpha(0);
    black_screen->set_name("black_screen");
    make_transfer_windows();
    S_d::add_trace("title screen shown");
}

// May be called again: the picture is made once, then put back on the screen and its fade
// restarted from nothing.
void Top::make_tap_prompt() {
    if (!top_start) {
        top_start = text_picture("w_tap_start", 240, 630, S_d::english() ? 0.9 : 0.7, true);
        top_start->set_name("top_start");
    }
    top_sprite->add_child(top_start);
    // An earlier fade still running would otherwise change the alpha together with the new one.
    app_.clock().remove_tweens(top_start.get());
    top_start->set_alpha(0);
    app_.clock().tween(top_start, 1)->fade_to(1).repeat_count(k_prompt_legs).reverse(true);
}

// The control owns its listener, so the listener holds it weakly; a shared pointer would make a
// cycle and keep the control alive. The name is read at the moment of the touch, not when
// listening starts.
void Top::listen(const std::shared_ptr<platform::DisplayObject>& control) {
    std::weak_ptr<platform::DisplayObject> weak = control;
    const int id = control->add_touch_listener([this, weak](platform::TouchEvent& e) {
        if (e.phase != platform::TouchPhase::began) return;
        if (auto c = weak.lock()) touch_event(c->name(), e);
    });
    listeners_.emplace_back(control, id);
}

// A touch_id_ of 0 means not listening. A second call while listening adds nothing, so one tap is
// not handled twice.
void Top::listen_tap_area() {
    if (touch_id_ != 0 || !touch_image) return;
    touch_id_ = touch_image->add_touch_listener([this](platform::TouchEvent& e) {
        if (e.phase == platform::TouchPhase::began) touch_event("touch_image", e);
    });
}

void Top::stop_tap_area() {
    if (touch_id_ != 0 && touch_image) touch_image->remove_touch_listener(touch_id_);
    touch_id_ = 0;
}

// Buttons and tap area all end here, and the name picks the action. While S_d::exe() is set every
// touch is dropped; an unknown name does nothing.
void Top::touch_event(const std::string& name, platform::TouchEvent&) {
    if (S_d::exe()) return;
    if (name == "touch_image")
        tap_title();
    else if (name == "read") {
        if (options_.open_url)
            options_.open_url(options_.terms_url);
        else
            platform::open_url(options_.terms_url);
    } else if (name == "1st_kettei")
        registration_touch();
    else if (name == "2nd_kettei") {
        // The listeners go before the title is made, so a second tap on the button cannot build a
        // second Title.
        if (auto ok = s_button_sprite("2nd_kettei")) ok->remove_touch_listeners();
        make_title();
        loading();
    } else if (name == "mail")
        mail_touch();
    else if (name == "data_move")
        transfer_open();
    else if (name == "cancel")
        transfer_cancel();
    else if (name == "3rd_kettei")
        transfer_ok();
}

// Without a save the tap opens the first registration window, which grows to full size in half a
// second, and no Title is made yet. With a save it goes straight to the Title.
void Top::tap_title() {
    if (S_d::none_save()) {
        stop_tap_area();
        if (top_start) {
            app_.clock().remove_tweens(top_start.get());
            top_start->remove_from_parent();
        }
        auto first = s_window_top("1st");
        top_sprite->add_child(first);
        app_.clock().tween(first, 0.5, "easeOut")->scale_to(1);
        return;
    }
    play("start", 0.5);
    if (top_start) app_.clock().remove_tweens(top_start.get());
    // Stopped before make_title for the same reason as the button in touch_event: one tap, one
    // Title.
    stop_tap_area();
    make_title();
    loading();
}

// Added last, the Title lies above the title screen, which stays in the scene. Both callers here
// follow it with loading().
std::shared_ptr<Title> Top::make_title() {
    title = std::make_shared<Title>(*this, app_);
    add_child(title);
    return title;
}

void Top::play(const std::string& sound, double volume, int repetitions) {
    if (auto sm = S_d::sound_managers()) sm->try_play(sound, volume, repetitions);
}

void Top::pulse(const std::shared_ptr<platform::DisplayObject>& control) {
    // Quick presses would otherwise run several bounces on one control at once.
    app_.clock().remove_tweens(control.get());
    bounce(app_.clock(), control);
}

void Top::blink(const std::shared_ptr<platform::DisplayObject>& image, double seconds, int legs, const char* easing,
                double delay, std::function<void()> done) {
    // The qualifier is needed: a plain blink would find this method instead of the free function.
    // An empty callback is passed on as null, since wrapping it would give a callable that looks
    // set but has nothing to call.
    shell::blink(app_.clock(), image, seconds, legs, easing, delay, done ? guarded(std::move(done)) : nullptr);
}

}  // namespace shell
