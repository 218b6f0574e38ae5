/*
 * Runs the online match pop-ups from the request to an opponent found, an error or a cancel. open
 * fills and unfolds the window for the match kind; a rate or free match then counts down frames in
 * battle_ready, while a room match waits for password_ok to begin that count. Later changes arrive
 * through the OnlinePopup methods, which swap texts and buttons in the same window. The kind kept
 * in S_d selects that window, so it has to be set before open_window is asked. Buttons and moving
 * texts are made once and placed again for each match.
 */
#include "shell/Battling_online.hpp"

#include "app/G_d.hpp"
#include "app/Notice.hpp"
#include "app/S_d.hpp"
#include "app/SoundManagerS.hpp"
#include "battle/view.hpp"
#include "kit/juggler.hpp"
#include "kit/pictures.hpp"
#include "kit/while_alive.hpp"
#include "platform/tween.hpp"
#include "platform/utf8.hpp"
#include "shell/Title_online.hpp"
#include "shell/motion.hpp"

namespace shell {

using app::S_d;
using nlohmann::json;

namespace {

constexpr const char* k_atlas = "asset_manager_1";
constexpr double k_centre_x = 240;
constexpr double k_centre_y = 378;
constexpr double k_net_width = 500, k_net_height = 460;
constexpr double k_friend_width = 500, k_friend_height = 600;
// Frames between an accepted rate or free request (or room password) and the start of matchmaking.
constexpr int k_rate_wait = 20;
// A count of 1 starts matchmaking on the hook's next call.
constexpr int k_password_wait = 1;

// A max_width of 0 means no limit. Otherwise a picture too wide at its scale is shrunk to fit: 400
// wide at 0.6 with a limit of 360 ends at 0.54.
platform::ImagePtr text(const std::string& key, double scale, double max_width = 0) {
    auto image = kit::picture(k_atlas, key, true);
    image->set_scale(scale);
    if (max_width > 0 && image->width() > max_width) image->set_scale(scale * max_width / image->width());
    image->set_touchable(false);
    return image;
}

kit::New_windowPtr window(const char* name, double w, double h) {
    auto win = std::make_shared<kit::New_window>(int(w), int(h));
    win->set_name(name);
    win->set_position(k_centre_x, k_centre_y);
    return win;
}

double middle(const kit::New_window& w) {
    return w.frame()->width() / 2;
}

// Where the buttons stand: clear of the frame's bottom edge.
double button_y(const kit::New_window& w) {
    return w.frame()->height() - 64;
}

}  // namespace

// The names given here are the ones touch compares, since the host's handler passes a tap on by
// name. The host is kept by reference and must outlive this object.
Battling_online::Battling_online(PopupHost& host) : host_(host) {
    net_battle = window("net_battle", k_net_width, k_net_height);
    friend_battle = window("friend_battle", k_friend_width, k_friend_height);

    friend_kettei = std::make_shared<kit::New_button>("w_kettei");
    friend_kettei->set_name("friend_kettei");
    net_cancel = std::make_shared<kit::New_button>("w_cancel");
    net_cancel->set_name("net_cancel");
    net_ryokai = std::make_shared<kit::New_button>("w_ryokai");
    net_ryokai->set_name("net_ryokai");
    for (const auto& b : {friend_kettei, net_cancel, net_ryokai}) host_.listen(b);

    searching_opponent = std::make_shared<kit::Pixels>(false, "searching for opponent");
    searching_opponent->set_name("searching_opponent");
    waiting_opponent = std::make_shared<kit::Pixels>(false, "waiting for opponent");
    waiting_opponent->set_name("waiting_opponent");
    found_opponent_picture = text("w_found_opponent", 0.6, 360);
    found_opponent_picture->set_name("found_opponent");
    // The width limit may have shrunk the picture below 0.6, so the real scale is kept for
    // waiting_for_opponent, which flattens the picture and unfolds it again.
    found_scale_ = found_opponent_picture->scale_x();
    friend_password = text("t_friend_battle_3", 0.45, 380);
    friend_password->set_name("friend_password");

    platform::TextFormat format;
    format.font = "yasashisa";
    format.size = 18;
    format.color = platform::Color::rgb(0x000000);
    format.valign = platform::VAlign::center;
    auto back = kit::find_texture(k_atlas, "name_back");
    // The field takes its size from the background at 0.8, or 240 by 45 when the atlas has no such
    // picture.
    const double w = back ? back->width() * 0.8 : 240, h = back ? back->height() * 0.8 : 45;
    text_input = platform::TextInput::make(app::G_d::fonts(), w, h, format);
    text_input->set_name("text_input");
    if (back) text_input->set_background(back);
    text_input->set_max_chars(6);
    text_input->set_restrict("a-z0-9");
    text_input->set_padding(8);
    text_input->set_text(S_d::friend_room());
}

// Fades still running on the shared juggler hold this flag, so their end callbacks do nothing once
// the pop-ups are gone.
Battling_online::~Battling_online() {
    *alive_ = false;
}

const kit::New_windowPtr& Battling_online::open_window() const {
    return S_d::connect_type() == "friend" ? friend_battle : net_battle;
}

// A room match has its password field at 190, so its status text goes below that.
double Battling_online::status_y() const {
    return S_d::connect_type() == "friend" ? 250 : 130;
}

void Battling_online::put(kit::New_window& w, const platform::DisplayObjectPtr& piece, double x, double y) {
    piece->set_position(x, y);
    w.add_child(piece);
}

void Battling_online::title_of(kit::New_window& w, const std::string& kind) {
    put(w, text("b_" + kind + "_battle", 0.55, 360), middle(w), 36);
}

// ------------------------------------------------------------------------------------------ the request

void Battling_online::open(const std::string& kind) {
    S_d::add_trace("online match requested: " + kind);
    S_d::set_battle_mode(-1);
    // This sets the match kind, which open_window below depends on, so it has to come first.
    making_online_battle(kind);
    auto& clock = kit::juggler();
    auto& layer = host_.window_layer();
    if (auto dim = host_.dimmer()) {
        clock.remove_tweens(dim.get());
        dim->set_alpha(0);
        layer.add_child(dim);
        clock.tween(dim, 0.2)->fade_to(0.5);
    }
    // In a rate or free match the cancel button stays dark until cancel_ok is called.
    if (kind == "friend")
        net_cancel->to_normal();
    else
        net_cancel->to_dark();
    const auto& w = open_window();
    clock.remove_tweens(w.get());
    // leave ends with the window at alpha 0, so it is made visible again here.
    w->set_alpha(1);
    w->set_scale_y(0);
    layer.add_child(w);
    clock.tween(w, 0.4, "easeOut")->animate("scaleY", 1).delay(0.2);
}

// Lays out the window for the kind. Rate and free matches start searching and the countdown
// straight away; a room match shows the password field and starts nothing until password_ok
// accepts an entry.
void Battling_online::making_online_battle(const std::string& kind) {
    S_d::set_ai(false);
    S_d::set_debug(false);
    S_d::set_connect_type(kind);
    const auto& w = open_window();
    w->reset();
    // waiting_for_opponent may have faded this button out and made it untouchable, so both are
    // undone for the new match.
    kit::juggler().remove_tweens(net_cancel.get());
    net_cancel->set_alpha(1);
    net_cancel->set_touchable(true);
    const double mid = middle(*w);
    if (kind != "friend") {
        title_of(*w, kind);
        put(*w, searching_opponent, mid - searching_opponent->width() / 2, status_y());
        searching_opponent->start();
        put(*w, net_cancel, mid, button_y(*w));
        count = k_rate_wait;
        ready_hook_.start([this] { battle_ready(); });
        return;
    }
    title_of(*w, kind);
    put(*w, text("t_friend_battle_1", 0.42, 380), mid, 84);
    put(*w, text("t_friend_battle_2", 0.42, 380), mid, 112);
    friend_password->set_alpha(0);
    put(*w, friend_password, mid, 146);
    put(*w, text_input, mid - text_input->box_width() / 2, 190 - text_input->box_height() / 2);
    put(*w, friend_kettei, mid - 85, button_y(*w));
    put(*w, net_cancel, mid + 85, button_y(*w));
    // The lock goes off because the player now has to tap friend_kettei or net_cancel, and
    // touch_event ignores taps while it is on.
    S_d::set_exe(false);
}

// Called by the frame hook. From 20, the twentieth call reaches 0 and asks for the connection;
// later calls return at the first test, so one count gives one request.
void Battling_online::battle_ready() {
    if (count <= 0) return;
    if (--count != 0) return;
    if (auto* online = host_.online()) online->battle_connection();
}

// ------------------------------------------------------------------------------------------ buttons

bool Battling_online::touch(const std::string& name) {
    if (name == "friend_kettei") {
        password_ok();
    } else if (name == "net_cancel" || name == "net_ryokai") {
        leave();
    } else {
        // False lets the screen's own handler go on to its other names.
        return false;
    }
    return true;
}

// Refuses or accepts the typed room password. A refusal blinks the hint and releases the lock for
// another try; an accepted one goes to S_d, and matchmaking follows through the same countdown as
// in the other kinds.
void Battling_online::password_ok() {
    const std::string typed = text_input->text();
    // The field holds six characters at most, so a password needs all six: abc12 is refused, and
    // so is a00000 for its five zeros in a row, while a0000b passes.
    if (platform::count_code_points(typed) <= 5 || typed.find("00000") != std::string::npos) {
        kit::juggler().remove_tweens(friend_password.get());
        blink(kit::juggler(), friend_password, 0.5, 6, "linear");
        S_d::set_exe(false);
        return;
    }
    // Each proper entry is a list: a password and the opponents met under it.
    json league = S_d::load_data("league").value_or(json::array());
    // Bare strings are dropped and other entries kept in order. A league that is missing or not an
    // array is saved as an empty one.
    json tidy = json::array();
    if (league.is_array())
        for (const auto& entry : league)
            if (!entry.is_string()) tidy.push_back(entry);
    S_d::save_data({{"league", tidy}});
    // This word is six letters long and so passes the length test. It empties the league list
    // instead of opening a room.
    if (typed == "delete") {
        text_input->set_text("");
        S_d::set_exe(false);
        S_d::save_data({{"league", json::array()}});
        if (auto s = S_d::sound_managers()) s->try_play("start");
        return;
    }
    S_d::set_battle_password(typed);
    count = k_password_wait;
    ready_hook_.start([this] { battle_ready(); });
    const auto& w = friend_battle;
    put(*w, searching_opponent, middle(*w) - searching_opponent->width() / 2, status_y());
    searching_opponent->start();
    // With the button gone the same password cannot be confirmed a second time while the search
    // runs.
    friend_kettei->remove_from_parent();
}

void Battling_online::break_net_battle() {
    if (auto* online = host_.online()) online->battle_cancel();
}

// Serves both the cancel and the error button. The search is called off at once, but the host's
// common close waits for the end of the fade, so the window does not vanish in mid-fade.
void Battling_online::leave() {
    break_net_battle();
    searching_opponent->stop();
    auto& clock = kit::juggler();
    const auto& w = open_window();
    clock.tween(w, 0.4)->fade_to(0).on_complete(kit::while_alive(alive_, [this] { host_.common_close(); }));
    if (auto dim = host_.dimmer()) clock.tween(dim, 0.4)->fade_to(0);
}

// ------------------------------------------------------------------------------------------ from the hub

void Battling_online::cancel_ok() {
    net_cancel->to_normal();
}

// Shows the found picture and the waiting text, and takes the cancel button away; searching_again
// reverses this if the search has to resume.
void Battling_online::waiting_for_opponent() {
    searching_opponent->stop();
    const auto& w = open_window();
    auto& clock = kit::juggler();
    const double mid = middle(*w);
    const double y = status_y();
    clock.remove_tweens(found_opponent_picture.get());
    put(*w, found_opponent_picture, mid, y);
    found_opponent_picture->set_alpha(0);
    const double full = found_scale_;
    // Both axes go back to the kept scale first, as an earlier unfolding may have been cut short;
    // then the height alone is flattened.
    found_opponent_picture->set_scale(full);
    found_opponent_picture->set_scale_y(0);
    clock.tween(found_opponent_picture, 0.3)->fade_to(1);
    clock.tween(found_opponent_picture, 0.3, "easeIn")->animate("scaleY", full);
    put(*w, waiting_opponent, mid - waiting_opponent->width() / 2, y + 50);
    waiting_opponent->start();
    clock.remove_tweens(net_cancel.get());
    // The callback holds the button weakly, so a pending fade does not keep it alive.
    clock.tween(net_cancel, 0.2)->fade_to(0).on_complete([b = std::weak_ptr(net_cancel)] {
        if (auto c = b.lock()) c->set_touchable(false);
    });
}

void Battling_online::searching_again() {
    auto& clock = kit::juggler();
    clock.remove_tweens(found_opponent_picture.get());
    found_opponent_picture->remove_from_parent();
    waiting_opponent->stop();
    waiting_opponent->remove_from_parent();
    const auto& w = open_window();
    put(*w, searching_opponent, middle(*w) - searching_opponent->width() / 2, status_y());
    searching_opponent->start();
    // The fade has to be dropped first, or its end would make the button untouchable again after
    // it is restored here.
    clock.remove_tweens(net_cancel.get());
    net_cancel->set_alpha(1);
    net_cancel->set_touchable(true);
    // A button that has left the window returns to the place making_online_battle gives it: beside
    // the confirm button's spot in a room match, in the middle otherwise.
    if (!net_cancel->parent())
        put(*w, net_cancel, S_d::connect_type() == "friend" ? middle(*w) + 85 : middle(*w), button_y(*w));
}

// Replaces the window's content with the error texts and one button, net_ryokai, which leads to
// leave. The lock is released so that it can be tapped.
void Battling_online::network_error() {
    const auto& w = open_window();
    w->reset();
    searching_opponent->stop();
    const double mid = middle(*w);
    put(*w, text("t_cannot_connect", 0.45, 380), mid, 120);
    put(*w, text("t_cannot_connect_1", 0.45, 380), mid, 160);
    title_of(*w, S_d::connect_type());
    net_ryokai->to_normal();
    put(*w, net_ryokai, mid, button_y(*w));
    S_d::set_exe(false);
}

void Battling_online::found_opponent() {
    // A player who has the game in view sees the pop-up change, so the notice is for the
    // background alone.
    if (!battle::view::foreground())
        if (auto n = S_d::notice()) n->message();
    // A room password is remembered once it has led to an opponent; the constructor puts it back
    // into the field.
    if (S_d::connect_type() == "friend") S_d::set_friend_room(text_input->text());
}

}  // namespace shell
