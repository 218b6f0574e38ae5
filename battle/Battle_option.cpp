// The fixed overlays of the battle scene: the loading cover, the dim behind a menu window, the bar
// across the top with the battle's kind and both players, its option menu (sound switches,
// surrender, close), the versus card, the pieces of the result screen and, in the tutorial, the
// guide's panel. One touch handler serves every button made here.
#include "battle/Battle.hpp"

#include "app/S_d.hpp"
#include "app/SoundManagerS.hpp"
#include "battle/board.hpp"
#include "battle/board_image.hpp"
#include "battle/flow_helpers.hpp"
#include "battle/motion.hpp"
#include "kit/Mozi.hpp"
#include "kit/New_button.hpp"
#include "kit/New_window.hpp"
#include "kit/text_helpers.hpp"
#include "platform/image.hpp"
#include "platform/touch.hpp"

#include <algorithm>
#include <cmath>

namespace battle {

using app::S_d;

namespace {

// Compared with dx * dx + dy * dy, so no square root is needed. The slop is a circle of about 14
// units: a finger lifted 10 across and 10 down gives exactly 200 and still counts as a tap, while
// 15 straight across gives 225 and does not.
constexpr double k_tap_slop_squared = 200;
constexpr double k_bar_y = 30;

// A text picture of the battle atlas, centred on its point.
Board_imagePtr caption(std::string_view key, double x, double y, double scale = 1) {
    auto image = board_picture(key);
    image->set_position(x, y);
    rest_scale(*image, scale);
    return image;
}

// The label picks the picture and the name picks the action: touch_event passes the name to
// menu_action, so a button whose name has no branch there only clicks and pulses.
std::shared_ptr<kit::New_button> menu_button(std::string_view label, std::string_view name, double x, double y,
                                             double scale = 1) {
    auto button = std::make_shared<kit::New_button>(std::string(label), std::string(k_board_atlas));
    button->set_name(std::string(name));
    button->set_position(x, y);
    button->set_scale(scale);
    return button;
}

// The bar's option button: the plain button's face drawn wide and low to fill the bar's right end, and its
// word fitted to the face, so that the Japanese word of five letters reads as large as the bar allows.
std::shared_ptr<kit::New_button> bar_button(std::string_view label, std::string_view name, double x, double y) {
    constexpr double face_w = 86, face_h = 56, word_w = 74, word_h = 36;
    auto button = menu_button(label, name, x, y);
    // The plain contents are dropped and rebuilt below from a separate face and word, because the
    // two scale differently: the face stretches on each axis by itself, the word keeps its
    // proportions.
    button->clear();
    auto face = board_picture("button");
    // An image with no size would make the division below meaningless, so it keeps its own scale
    // instead.
    if (face->local_width() > 0 && face->local_height() > 0) {
        face->set_scale_x(face_w / face->local_width());
        face->set_scale_y(face_h / face->local_height());
    }
    face->set_position(face_w / 2, face_h / 2);
    button->add(*face);
    auto word = board_picture(label);
    if (word->local_width() > 0 && word->local_height() > 0)
        word->set_scale(std::min(word_w / word->local_width(), word_h / word->local_height()));
    word->set_position(face_w / 2, face_h / 2);
    button->add(*word);
    // Face and word are both centred on (43, 28), and the pivot is the same point, so the position
    // given by the caller is the button's middle and the tap pulse shrinks towards it.
    button->set_pivot(face_w / 2, face_h / 2);
    return button;
}

// A caption no larger than the box (and no larger than the scale asked for).
Board_imagePtr fitted(std::string_view key, double x, double y, double max_width, double max_height, double scale = 1) {
    // Placed at scale 1 first so that width and height give the natural size to measure. The
    // smallest of the asked scale and the two ratios wins: a 224 by 40 picture in a 112 by 40 box,
    // asked for at 1, comes out at 0.5.
    auto image = caption(key, x, y, 1);
    if (image->width() > 0 && image->height() > 0)
        scale = std::min({scale, max_width / image->width(), max_height / image->height()});
    rest_scale(*image, scale);
    return image;
}

// The centre of a window's content area, in the window's own coordinates.
double window_middle(const kit::New_window& window) {
    // Without a frame the content is centred on x = 0 rather than failing.
    return window.frame() ? window.frame()->width() / 2 : 0;
}

// A switch never saved, or saved as something other than a boolean, counts as on. The first flip
// of an unsaved switch therefore stores false.
bool switch_on(std::string_view key) {
    auto v = S_d::load_data(key);
    return !v || !v->is_boolean() || v->get<bool>();
}

std::string rating_text(int seat) {
    return "[" + std::to_string(B_d::rate(seat)) + "]";
}

}  // namespace

// The versus card is built here but not put on a layer; game_start adds it above the cover. The
// dim likewise waits for open_menu_window.
void Battle::make_option() {
    const bool rate = S_d::connect_type() == "rate" && !S_d::ai();
    black_back_ = platform::Quad::make(480, 800, 0x000000);
    black_back_->set_name("black_back");
    // Starts transparent because open_menu_window fades it from here up to 0.5; the cover below
    // starts dark because game_start fades it away.
    black_back_->set_alpha(0);
    black_screen_ = platform::Quad::make(480, 800, 0x000000);
    black_screen_->set_name("black");
    black_screen_->set_alpha(0.9);
    quad_A.push_back(black_back_);
    quad_A.push_back(black_screen_);

    // In a replay or the tutorial this skips the option and sound windows as well as the bar,
    // which is why the menu methods further down test their windows and buttons for null.
    if (!S_d::replay() && !S_d::tutorial()) make_menu_bar(rate);
    if (S_d::tutorial()) make_tutorial_panel();

    // The versus card: each avatar in its ring, the local player's on the left.
    taizi_ = std::make_shared<kit::New_Sprite>();
    taizi_->set_name("taizi");
    const int local = B_d::player();
    // Seats are absolute and sides are relative: when the local player is seat 1, seat 1 is drawn
    // at x = 120 and seat 0 at x = 360. The bar uses the same order.
    for (int seat : {local, 1 - local}) {
        const double x = seat == local ? 120 : 360;
        auto ring = caption("taizi_mawari", x, 400);
        auto face = caption("fa_" + std::to_string(B_d::character(seat)) + "_circle", x, 400);
        taizi_->add_child(ring);
        taizi_->add_child(face);
        auto name = std::make_shared<kit::Mozi>(B_d::name(seat), 2, true);
        name->set_position(x, 510);
        taizi_->add_child(name);
        if (rate) {
            auto rating = std::make_shared<kit::Mozi>(rating_text(seat), 2, true);
            rating->set_position(x, 545);
            taizi_->add_child(rating);
        }
    }
    taizi_->add_child(caption("vs", 240, 400));

    make_result_pieces();
}

// Leaves early when the option layer is absent, so neither the bar nor its two windows exist then.
void Battle::make_menu_bar(bool rate) {
    auto layer = board::layer("option");
    if (!layer) return;
    for (int i = 0; i < 7; ++i) layer->add_child(caption("co_bar", 35 + 70 * i, k_bar_y));

    // The kind of battle, left; in the English build an online kind stands over "match".
    const std::string kind = S_d::connect_type();
    constexpr double title_x = 62, title_width = 112;
    // The puzzle must be tested first: its set-up also turns the AI flag on, so the last branch
    // would otherwise title it as a CPU battle.
    if (S_d::tumemasu()) {
        layer->add_child(fitted("w_tumemasu", title_x, k_bar_y, title_width, 40));
    } else if (S_d::english() && !S_d::ai()) {
        // The two lines share the bar's height: centred at y 19 and 41 and at most 22 high, they
        // fill 8 to 30 and 30 to 52 without overlapping.
        layer->add_child(fitted("w_" + kind + "_battle_1", title_x, k_bar_y - 11, title_width, 22));
        layer->add_child(fitted("w_match", title_x, k_bar_y + 11, title_width, 22));
    } else {
        layer->add_child(fitted(S_d::ai() ? std::string("w_cpu_battle") : "w_" + kind + "_battle", title_x, k_bar_y,
                                title_width, 40));
    }

    // The two players, "VS" between them, in the dark glyphs; ratings in brackets under the names.
    const int local = B_d::player();
    // With ratings the name moves up to y 21 to leave room for the bracketed number at y 43.
    const double name_y = rate ? k_bar_y - 9 : k_bar_y;
    for (int seat : {local, 1 - local}) {
        const double x = seat == local ? 185 : 315;
        auto name = std::make_shared<kit::Mozi>(B_d::name(seat), 2, true, "black_");
        name->set_position(x, name_y);
        name->set_scale(0.6);
        layer->add_child(name);
        if (rate) {
            auto rating = std::make_shared<kit::Mozi>(rating_text(seat), 2, true, "black_");
            rating->set_position(x, k_bar_y + 13);
            rating->set_scale(0.5);
            layer->add_child(rating);
        }
    }
    auto vs = std::make_shared<kit::Mozi>("VS", 2, true, "black_");
    vs->set_position(250, k_bar_y);
    vs->set_scale(0.6);
    layer->add_child(vs);

    auto option = bar_button("w_option", "option", 433, k_bar_y);
    listen_menu_button(option);
    layer->add_child(option);

    // The option window: its title and three buttons, one under the other.
    option_window_ = std::make_shared<kit::New_window>(300, 550, std::string(k_board_atlas));
    option_window_->set_name("option");
    const double mid = window_middle(*option_window_);
    option_window_->add_child(caption("t_option", mid, 55, 0.9));
    auto sound = menu_button("w_sound", "sound", mid, 150, 0.9);
    surrender_button_ = menu_button("w_surrender", "surrender", mid, 240, 0.9);
    auto close = menu_button("w_close", "close", mid, 345, 0.9);
    for (const auto& b : {sound, surrender_button_, close}) listen_menu_button(b);
    option_window_->add_child(sound);
    if (!S_d::tumemasu()) option_window_->add_child(surrender_button_);
    option_window_->add_child(close);
    option_window_->set_position(240, 400);
    // The window is only kept in the list here; it reaches the option layer when open_menu_window
    // adds it.
    window_A.push_back(option_window_);

    // The sound window: a row per switch, its state beside its label and the button that flips it.
    sound_window_ = std::make_shared<kit::New_window>(450, 500, std::string(k_board_atlas));
    sound_window_->set_name("sound");
    const double smid = window_middle(*sound_window_);
    sound_window_->add_child(caption("t_sound", smid, 50, 0.9));
    // One row per switch: the label, its state beside it, and the button that flips it.
    for (int row = 0; row < 2; ++row) {
        // Row 0 is the music and row 1 the effects. show_sound_switches uses the same indices for
        // the state pictures and the flip buttons, so the order must match there.
        const bool music = row == 0;
        const double y = 130 + 90 * row;
        sound_window_->add_child(fitted(music ? "t_now_bgm" : "t_now_se", smid - 92, y, 150, 34, 0.8));
        // The pictures chosen here for state and button are provisional. menu_action runs
        // show_sound_switches before this window slides in, which sets both from the saved values.
        auto state = fitted("t_ari", smid + 22, y, 64, 34, 0.8);
        state->set_name(music ? "bgm" : "se");
        sound_states_[std::size_t(row)] = state;
        sound_window_->add_child(state);
        auto flip = menu_button(music ? "w_change_ari" : "w_change_nasi", music ? "bgm" : "se", smid + 112, y, 0.7);
        listen_menu_button(flip);
        sound_switches_[std::size_t(row)] = flip;
        sound_window_->add_child(flip);
    }
    auto close_sound = menu_button("w_close", "close_sound", smid, 325, 0.9);
    listen_menu_button(close_sound);
    sound_window_->add_child(close_sound);
    sound_window_->set_position(240, 400);
    window_A.push_back(sound_window_);
}

void Battle::make_tutorial_panel() {
    auto top = board::layer("taizi");
    if (!top) return;
    tutorial_panel_ = std::make_shared<kit::New_Sprite>();
    tutorial_panel_->set_name("tutorial_panel");
    tutorial_panel_->add_child(caption("tutorial", 240, 85));
    const auto font = S_d::english() ? "apple_font" : "logo";
    // All the fields lie on the same spot and start transparent, so no text shows until one of
    // them is given some alpha.
    for (auto& field : tutorial_text_) {
        field = std::make_shared<kit::New_textfield>(kit::New_textformat(font, 16, 2, platform::HAlign::left, 0xFFFFFF),
                                                     "", true, 380, 100);
        field->set_position(10, 30);
        field->set_alpha(0);
        field->set_touchable(false);
        tutorial_panel_->add_child(field);
    }
    // Two faces share one place and box; the second starts at alpha 0, so exactly one is visible
    // at first.
    hutu_ = fitted("fa_8_0", 412, 85, 120, 130);
    hutu_->set_name("hutu");
    warai_ = fitted("fa_8_1", 412, 85, 120, 130);
    warai_->set_name("warai");
    warai_->set_alpha(0);
    tutorial_panel_->add_child(hutu_);
    tutorial_panel_->add_child(warai_);
    // The panel lies on an upper layer of the scene and must not take touches meant for the board
    // beneath it.
    tutorial_panel_->set_touchable(false);
    top->add_child(tutorial_panel_);
}

// The button owns this listener, so capturing the button strongly would form a cycle that never
// frees it; hence the weak pointer. The alive flag keeps a late touch from reaching a Battle that
// is already gone.
void Battle::listen_menu_button(const std::shared_ptr<platform::DisplayObject>& button) {
    button_A.push_back(button);
    button->add_touch_listener([alive = std::weak_ptr<bool>(alive_), this,
                                b = std::weak_ptr<platform::DisplayObject>(button)](platform::TouchEvent& e) {
        auto a = alive.lock();
        auto target = b.lock();
        if (a && *a && target) touch_event(target, e);
    });
}

// A press only records where the finger went down; everything else happens on release. One start
// point serves all the buttons, so it belongs to whichever press came last.
void Battle::touch_event(const std::shared_ptr<platform::DisplayObject>& button, platform::TouchEvent& e) {
    // Set while a menu window is moving. Ignoring touches until finish_menu_window clears it keeps
    // a second action from starting halfway through the first one's tweens.
    if (S_d::option_exe()) return;
    if (e.phase == platform::TouchPhase::began) {
        menu_touch_start_ = e.global;
        return;
    }
    if (e.phase != platform::TouchPhase::ended) return;
    // The stored rest size is used, not the current one, because a quick second tap can arrive
    // while the button is still shrunk by the pulse below.
    const double rest = menu_rest_scale(*button);
    stop_tweens(button.get());
    button->set_scale(rest);
    const double dx = e.global.x - menu_touch_start_.x, dy = e.global.y - menu_touch_start_.y;
    if (dx * dx + dy * dy > k_tap_slop_squared) return;
    flow::sound("switch");
    // The pulse goes to nine tenths of the rest size, so a 0.7 switch button dips to 0.63, and the
    // callback puts the exact rest size back. The action below does not wait for it.
    legs(button, 0.2, 2)->scale_to(rest * 0.9).on_complete([b = std::weak_ptr(button), rest] {
        if (auto at = b.lock()) at->set_scale(rest);
    });
    menu_action(button->name());
}

// Only the first call for a button stores its scale, and touch_event makes that call before its
// own pulse; later calls return the stored value even in mid-tween. The key is the bare address,
// so an entry must not outlive its button, or a new button at that address would inherit the old
// size.
double Battle::menu_rest_scale(const platform::DisplayObject& button) {
    auto [it, fresh] = menu_rest_scales_.try_emplace(&button, button.scale_x());
    return it->second;
}

// gamen_state is -1 with no window open, 0 for the option window and 1 for the sound window.
// Branches that move a window set option_exe first and update gamen_state before the tween starts,
// since finish_menu_window reads it to decide what stays on screen.
void Battle::menu_action(const std::string& name) {
    if (name == "option") {
        S_d::set_option_exe(true);
        // Surrender is offered from the first turn on.
        if (surrender_button_ && option_window_) {
            surrender_button_->remove_from_parent();
            if (B_d::surrender_enable()) option_window_->add_child(surrender_button_);
        }
        // The bar's button is a toggle: it opens the option window when nothing is open, and
        // otherwise closes whichever of the two is showing.
        if (gamen_state == -1) {
            gamen_state = 0;
            close_samune();
            open_menu_window(option_window_);
        } else {
            const auto shown = gamen_state == 0 ? option_window_ : sound_window_;
            gamen_state = -1;
            close_menu_window(shown);
        }
    } else if (name == "sound") {
        S_d::set_option_exe(true);
        gamen_state = 1;
        show_sound_switches();
        slide_menu_windows(sound_window_, option_window_);
    } else if (name == "close_sound" || name == "close") {
        S_d::set_option_exe(true);
        gamen_state = -1;
        // Closing the sound window closes the whole menu; it does not lead back to the option
        // window.
        close_menu_window(name == "close" ? option_window_ : sound_window_);
    } else if (name == "surrender") {
        if (B_d::end()) return;
        S_d::set_option_exe(true);
        gamen_state = -1;
        close_menu_window(option_window_);
        // With either side's connection down the window still closes, but the surrender is
        // dropped: the seat is not marked and ability is not told.
        if (B_d::net_disconnect() || B_d::net_disconnect_enemy()) return;
        if (flow::online()) title.execution(false, std::nullopt, true);
        B_d::set_surrender(B_d::player(), true);
        if (ability) ability->surrender();
    } else if (name == "bgm" || name == "se") {
        const std::string key = name == "bgm" ? "bgm_on" : "se_on";
        // Saved before the redraw, because show_sound_switches reads the stored value again.
        S_d::save_data({{key, !switch_on(key)}});
        show_sound_switches();
        if (auto sound = S_d::sound_managers()) sound->setGlobalVolume(1);
    } else if (name == "close_game") {
        // Nothing in this branch clears the flag, so further taps on these buttons are ignored
        // while the battle is being left.
        S_d::set_option_exe(true);
        title.battle_end();
    }
}

// The state picture tells how the switch stands, while the button's label tells what a tap would
// change it to, so the two always take opposite words.
void Battle::show_sound_switches() {
    for (std::size_t row = 0; row < 2; ++row) {
        const bool on = switch_on(row == 0 ? "bgm_on" : "se_on");
        if (const auto& state = sound_states_[row]) swap_picture(*state, on ? "t_ari" : "t_nasi");
        if (const auto& flip = sound_switches_[row]) flip->change(on ? "w_change_nasi" : "w_change_ari");
    }
}

void Battle::open_menu_window(const std::shared_ptr<kit::New_window>& window) {
    auto layer = board::layer("option");
    // Finishing at once releases option_exe, which the caller has already set; a plain return
    // would leave every menu button dead.
    if (!layer || !window) return finish_menu_window();
    stop_tweens(black_back_.get());
    // The dim goes onto the layer before the window so that it covers the bar and lies beneath the
    // window.
    layer->add_child(black_back_);
    tween(black_back_, 0.3)->fade_to(0.5);
    stop_tweens(window.get());
    window->set_position(240, 400);
    window->set_scale(0.8);
    window->set_alpha(0);
    layer->add_child(window);
    tween(window, 0.3)->scale_to(1).fade_to(1).on_complete(menu_done());
}

void Battle::close_menu_window(const std::shared_ptr<kit::New_window>& window) {
    if (!window) return finish_menu_window();
    stop_tweens(black_back_.get());
    // The dim is only faded here; finish_menu_window takes it off the layer once the window's
    // equally long fade has ended.
    tween(black_back_, 0.3)->fade_to(0);
    stop_tweens(window.get());
    tween(window, 0.3)->fade_to(0).on_complete(menu_done());
}

// Both windows travel 200 to the left, the incoming one from 440 to 240 and the outgoing one from
// 240 to 40, while the dim stays. Completion hangs on the incoming tween, as long as any of the
// three, so the outgoing window is not removed before it has faded.
void Battle::slide_menu_windows(const std::shared_ptr<kit::New_window>& incoming,
                                const std::shared_ptr<kit::New_window>& outgoing) {
    auto layer = board::layer("option");
    if (!layer || !incoming || !outgoing) return finish_menu_window();
    stop_tweens(incoming.get());
    incoming->set_scale(1);
    incoming->set_alpha(0);
    incoming->set_position(440, 400);
    layer->add_child(incoming);
    tween(incoming, 0.5, "easeOut")->move_to(240, 400).fade_to(1).on_complete(menu_done());
    stop_tweens(outgoing.get());
    tween(outgoing, 0.5, "easeOut")->move_to(40, 400);
    tween(outgoing, 0.2)->fade_to(0);
}

// The callback may fire after the battle has been left, so it checks the alive flag before
// touching any member.
std::function<void()> Battle::menu_done() {
    return [alive = std::weak_ptr<bool>(alive_), this] {
        auto a = alive.lock();
        if (a && *a) finish_menu_window();
    };
}

// The common end of every window change. After a slide to the sound window gamen_state is 1, so
// the option window is removed and its x goes from 40 back to 240; after a close it is -1, so the
// dim and both windows go.
void Battle::finish_menu_window() {
    S_d::set_option_exe(false);
    if (gamen_state == -1 && black_back_) black_back_->remove_from_parent();
    // Of the two menu windows only the one gamen_state names stays.
    const std::shared_ptr<kit::New_window> windows[] = {option_window_, sound_window_};
    // The array index is compared with gamen_state directly, so the option window must stay first
    // and the sound window second.
    for (int i = 0; i < 2; ++i) {
        if (!windows[i] || i == gamen_state) continue;
        windows[i]->remove_from_parent();
        windows[i]->set_position(240, 400);
    }
}

}  // namespace battle
