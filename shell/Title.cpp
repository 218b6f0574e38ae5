// The menu hub's start, its menu bar and tab switches, the catalogue order and the sound queue.
#include "shell/Title.hpp"

#include "app/G_d.hpp"
#include "app/S_d.hpp"
#include "app/SoundManagerS.hpp"
#include "collection/Decking.hpp"
#include "collection/Shopping.hpp"
#include "collection/card_sort.hpp"
#include "engine/sound_variant.hpp"
#include "kit/pictures.hpp"
#include "kit/tap.hpp"
#include "options/Optioning.hpp"
#include "platform/application.hpp"
#include "platform/asset_manager.hpp"
#include "platform/touch.hpp"
#include "platform/tween.hpp"
#include "shell/Battling.hpp"
#include "shell/Empty_scene.hpp"
#include "shell/Title_online.hpp"
#include "shell/Top.hpp"
#include "shell/motion.hpp"
#include "shell/online_swap.hpp"
#include "shell/reply_values.hpp"

namespace shell {

using app::S_d;

namespace {

constexpr double k_menu_bar_y = 695;
constexpr double k_tab_y = 750;
// The tabs stand 100 apart and symmetric about 240, the middle of the 480-wide screen.
constexpr double k_tab_x[4] = {90, 190, 290, 390};
constexpr double k_tab_scale = 0.8;

// One tab: the button's object name, the label picture it is made with, and the mode handed to
// make_scene. The object name must be "menu_" followed by the mode, because switch_scene builds it
// that way to find the button.
struct Tab {
    const char* object;
    const char* label;
    const char* mode;
};
constexpr Tab k_tabs[4] = {{"menu_battle", "battle", "battle"},
                           {"menu_deck", "deck_make", "deck"},
                           {"menu_shop", "shop", "shop"},
                           {"menu_option", "option", "option"}};

// An entry past the end of a short list, or one that is no integer, reads as 0, which
// first_visit_pending takes as not yet visited.
int archive_entry(std::size_t n) {
    const nlohmann::json archive = saved_list("archive");
    return n < archive.size() ? int_value(archive[n]).value_or(0) : 0;
}

}  // namespace

Title::Title(Top& t, platform::Application& app) : top(t), app_(app) {
    set_name("title");
}

// Repeats the essential part of dispose() for a hub destroyed without it: guarded callbacks turn
// into no-ops first, then the delayed calls and the online half go.
Title::~Title() {
    *alive_ = false;
    app_.clock().remove_delayed_calls_to(this);
    online_.reset();
}

void Title::dispose() {
    *alive_ = false;
    // The hooks' handlers capture this hub, so they must not run once it is being taken down.
    sound_hook_.stop();
    erace_hook_.stop();
    switch_hook_.stop();
    load_hook_.stop();
    online_end_hook_.stop();
    app_.clock().remove_delayed_calls_to(this);
    // Its threads stop and its listeners go before the scenes it calls.
    online_.reset();
    New_Sprite::dispose();
}

// The previous scene is merely overwritten here, not disposed; destroy_before() has to run first.
void Title::show(std::shared_ptr<kit::New_Sprite> scene) {
    if (mode_A.empty())
        mode_A.push_back(std::move(scene));
    else
        mode_A[0] = std::move(scene);
}

// The handler counts down before it acts: with frames = 1 its first call lowers the counter to 0
// and its second runs `then`. Hook and counter are captured by reference, so they must outlive the
// wait, as the hub's members do.
void Title::after_frames(kit::FrameHook& hook, int& counter, int frames, std::function<void()> then) {
    counter = frames;
    hook.start([&hook, &counter, then = std::move(then)] {
        if (counter > 0) {
            --counter;
            return;
        }
        const auto run = then;  // the hook's handler, and so this lambda, goes with stop()
        hook.stop();
        run();
    });
}

platform::MainQueue& Title::main_queue() {
    return app_.main_queue();
}

void Title::start() {
    S_d::get_time();
    card_sort();
    // 3-4. The network monitor and the realtime client with its five listeners.
    start_online();
    if (auto sm = S_d::sound_managers()) {
        auto am = app::G_d::asset_manager();
        for (const std::string& se : app::SoundManagerS::se_array)
            if (am && am->has_sound(se)) sm->add_sound_file(se, am->sound_path(se));
        if (am && am->has_sound("battle")) sm->add_sound_file("battle", am->sound_path("battle"), true);
    }
    // The menu comes before the first scene: the tab highlighted next and the "back" layer that
    // receives the scene are both made in it.
    make_menu();
    if (auto tab = s_menu_button("menu_battle")) tab->change(true);
    S_d::add_trace(S_d::device());
    S_d::set_debug(false);
    S_d::set_ai(false);
    S_d::set_ai_debug(false);
    auto scene = make_scene("battle");
    sprite_A.find<platform::Container>("back")->add_child(scene);
    mode_A = {scene};
    mode = "battle";
    // A pending first-visit window keeps the input locked from the start. The check reads mode and
    // mode_A, so both are set before it.
    if (first_visit_pending()) S_d::set_exe(true);
    black_screen = platform::Quad::make(480, 800, 0x000000);
    black_screen->set_name("black_screen");
    after_frames(erace_hook_, count, 1, [this] { top_erace(); });
    sound_hook_.start([this] { sound_making(); });
    S_d::add_trace("hub started");
}

void Title::top_erace() {
    top.erace();
}

void Title::make_menu() {
    auto back = std::make_shared<platform::Container>();
    back->set_name("back");
    sprite_A.push_back(back);
    add_child(back);
    // "front" is kept in sprite_A but not added to the hub here. Its cover picture is moved into
    // "back" for each switch; that layer lies under "menu", so the cover hides the scene while the
    // menu bar stays visible.
    auto front = std::make_shared<platform::Container>();
    front->set_name("front");
    cover_ = kit::picture("asset_manager_1", "com_change_ground_2");
    front->add_child(cover_);
    sprite_A.push_back(front);
    auto menu = std::make_shared<kit::New_Sprite>();
    menu->set_name("menu");
    sprite_A.push_back(menu);
    add_child(menu);

    auto bar = std::make_shared<platform::MeshBatch>();
    for (int i = 0; i < 5; ++i) {
        auto piece = kit::picture("asset_manager_1", "menu_bar");
        piece->set_scale(0.8);
        // Each piece begins half a pixel inside the one before it, so that no gap shows at the
        // joins.
        piece->set_x(i * piece->width() - 0.5 * i);
        bar->add(*piece);
    }
    bar->set_y(k_menu_bar_y);
    bar->set_name("menu_bar");
    menu->add_child(bar);

    for (int i = 0; i < 4; ++i) {
        auto tab = std::make_shared<kit::Menu_button>(k_tabs[i].label);
        tab->set_name(k_tabs[i].object);
        tab->set_scale(k_tab_scale);
        tab->set_position(k_tab_x[i], k_tab_y);
        // The listener belongs to the tab, so a shared pointer in it would make the tab own itself
        // and never be freed.
        std::weak_ptr<kit::Menu_button> weak = tab;
        tab->add_touch_listener([this, weak](platform::TouchEvent& e) {
            if (auto t = weak.lock()) option_touch(*t, e);
        });
        menu_button_A.push_back(tab);
        menu->add_child(tab);
    }
    now_connecting = std::make_shared<kit::Pixels>(false, "now connecting");
    now_connecting->set_position(10, 680);
    menu->add_child(now_connecting);
}

std::shared_ptr<kit::New_Sprite> Title::make_scene(const std::string& m) {
    if (m == "battle") return std::make_shared<Battling>(*this);
    if (m == "deck") return std::make_shared<collection::Decking>();
    if (m == "shop") return std::make_shared<collection::Shopping>();
    if (m == "option") return std::make_shared<options::Optioning>(menu_button_A, *this);
    // The scenes of the other tabs open here as they are built; until then each shows an empty scene.
    return std::make_shared<Empty_scene>(m);
}

bool Title::first_visit_pending() const {
    // An empty placeholder has no window to open and so must not hold the lock, whatever the
    // archive says.
    if (mode_A.empty() || dynamic_cast<Empty_scene*>(mode_A[0].get())) return false;
    if (mode == "battle") return archive_entry(3) == 0;
    if (mode == "deck") return archive_entry(4) == 0;
    return false;
}

void Title::option_touch(kit::Menu_button& tab, platform::TouchEvent& e) {
    // A tap needs both phases: began stores the point and ended compares its own with it, so a
    // drag does not switch tabs. The lock is checked in both, so a press begun before a switch has
    // no effect if released during it.
    if (S_d::exe()) return;
    if (e.phase == platform::TouchPhase::began) {
        S_d::set_touch_point(e.global);
        return;
    }
    if (e.phase != platform::TouchPhase::ended) return;
    if (!kit::is_tap(S_d::touch_point(), e.global)) return;
    if (S_d::battle_mode() > -1) return;
    std::string new_mode;
    for (const Tab& t : k_tabs)
        if (tab.name() == t.object) new_mode = t.mode;
    // 5. The shown tab: nothing at all.
    if (new_mode.empty() || new_mode == mode) return;
    bounce(app_.clock(), tab.shared_from_this());
    switch_scene(new_mode);
}

// Swaps scenes under the cover. Input is locked at the tap, the cover fades in over 0.4 s, the
// scenes are exchanged at 0.5 s, and after a frame's wait the cover fades out over 0.3 s and the
// lock is released: a little over 0.8 s in all.
void Title::switch_scene(const std::string& new_mode) {
    // 6. Leaving the options screen: its glossary goes at the tap, the scene with the cover.
    if (mode == "option" && !mode_A.empty())
        if (auto o = std::dynamic_pointer_cast<options::Optioning>(mode_A[0])) o->destroy();
    if (auto t = s_menu_button("menu_" + new_mode)) t->change(true);
    // The old tab is found through the old mode, so this must come before mode is overwritten.
    if (auto t = s_menu_button("menu_" + mode)) t->change();
    S_d::set_exe(true);
    mode = new_mode;
    if (auto sm = S_d::sound_managers()) sm->try_play("switch");
    auto back = sprite_A.find<platform::Container>("back");
    cover_->set_alpha(0);
    back->add_child(cover_);
    // A fade still running on the cover from an earlier switch would work against the new one.
    app_.clock().remove_tweens(cover_.get());
    app_.clock().tween(cover_, 0.4)->fade_to(1);
    // The swap waits 0.1 s beyond the end of the fade, so the old scene is fully hidden when it
    // goes. The input lock keeps the tabs from changing mode meanwhile, which make_scene reads
    // only then.
    app_.clock().delayed_call(0.5, guarded([this, back] {
                                  destroy_before();
                                  auto scene = make_scene(mode);
                                  // Index 0 puts the new scene beneath the cover, which is already
                                  // a child of "back".
                                  back->add_child_at(scene, 0);
                                  show(scene);
                                  after_frames(switch_hook_, switch_count, 1, [this] { uncover_switch(); });
                              }),
                              this);
}

void Title::uncover_switch() {
    app_.clock().tween(cover_, 0.3)->fade_to(0).on_complete(guarded([this] {
        cover_->remove_from_parent();
        // The lock is taken back at once when the new scene still owes a first-visit window;
        // otherwise the player may now act.
        S_d::set_exe(false);
        if (first_visit_pending()) S_d::set_exe(true);
    }));
}

void Title::destroy_before() {
    if (mode_A.empty() || !mode_A[0]) return;
    // This copy keeps the scene alive through its removal and dispose. The slot is then emptied
    // rather than erased, so show() finds it and fills it again.
    auto scene = mode_A[0];
    scene->remove_from_parent();
    // The shop stops its pack sparkles in its own dispose, before it goes.
    scene->dispose();
    mode_A[0] = nullptr;
    S_d::set_option_exe(false);
}

platform::HttpClient& Title::game_server() {
    return top.http();
}

bool Title::open_url(const std::string& url) {
    // An opener supplied with the root scene's options takes precedence over the default one of
    // options::Hub.
    return top.options().open_url ? top.options().open_url(url) : options::Hub::open_url(url);
}

void Title::card_sort() {
    collection::card_sort();
}

// Runs once a frame. With the count at 0 a queued effect plays, and the count goes to 2 and then
// 1; the next frame is blocked and brings it to 0; the third may play again.
void Title::sound_making() {
    if (!S_d::sound_stock().empty() && sound_count <= 0) {
        const std::string name = engine::battle_sound_variant(S_d::sound_stock());
        if (auto sm = S_d::sound_managers()) sm->try_play(name, 1, 1);
        sound_count = 2;
    }
    // The queue is emptied even in a blocked frame, so an effect queued then is dropped, not
    // played late.
    if (!S_d::sound_stock().empty()) S_d::set_sound_stock("");
    --sound_count;
}

}  // namespace shell
