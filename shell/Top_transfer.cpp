// The data transfer from another device: window "3rd" with the ID and password, the request, and
// window "4th" once the data is in.
#include "shell/Top.hpp"

#include "app/S_d.hpp"
#include "kit/pictures.hpp"
#include "platform/tween.hpp"
#include "shell/account_rules.hpp"
#include "shell/data_move.hpp"
#include "shell/reply_values.hpp"

#include <tuple>

namespace shell {

using app::S_d;

namespace {
constexpr double k_text_scale = 0.5;
}  // namespace

// Builds both windows at scale 0 and stores them in window_A without showing them. transfer_open
// and data_move_complete put them on the screen later. The names set here are the keys by which
// the other methods find windows, buttons and messages, so they must match.
void Top::make_transfer_windows() {
    const bool english = S_d::english();
    auto third = std::make_shared<New_window_top>(550, 500);
    third->set_name("3rd");
    third->set_position(240, 450);
    third->set_scale(0);
    const double mid = third->content_width() / 2;
    third->add_child(text_picture("t_t8", mid, 40, 0.6));
    if (!english) third->add_child(text_picture("t_t9", mid, 75, k_text_scale));
    third->add_child(text_picture("w_id", 72, 130, 0.45));
    // The ID field is given the alphabet that new_player_id draws from, and the same length of
    // six.
    text_input3 = make_input(mid + 50, 130, k_id_length, S_d::random_str());
    text_input3->set_name("text_input3");
    third->add_child(text_input3);
    third->add_child(text_picture("w_password", 72, 195, 0.4));
    text_input4 = make_input(mid + 50, 195, k_password_field_limit, "0-9a-z");
    text_input4->set_name("text_input4");
    third->add_child(text_input4);
    // The first two messages share the height 250 because one of them shows at a time. The two
    // server lines, at 240 and 262, are shown together as one message.
    for (const auto& [key, name, y] : {std::tuple{"t_t12", "move_not_match", 250.0},
                                       {"t_t10", "move_not_move", 250.0},
                                       {"t_t13", "move_no_server_1", 240.0},
                                       {"t_t14", "move_no_server_2", 262.0}}) {
        auto message = text_picture(key, mid, y, k_text_scale, true);
        message->set_name(name);
        image_A.push_back(message);
        third->add_child(message);
    }
    auto ok = std::make_shared<New_button_top>("w_kettei");
    ok->set_name("3rd_kettei");
    ok->set_position(mid - 104, 330);
    // Both fields start empty, so the button starts in the state change_2nd would give it.
    ok->to_dark();
    auto cancel = std::make_shared<New_button_top>("w_cancel");
    cancel->set_name("cancel");
    cancel->set_position(mid + 104, 330);
    for (const auto& b : {ok, cancel}) {
        button_A.push_back(b);
        third->add_child(b);
        listen(b);
    }
    text_input3->on_change = [this] { change_2nd(); };
    text_input4->on_change = [this] { change_2nd(); };
    window_A.push_back(third);

    auto fourth = std::make_shared<New_window_top>(450, 150);
    fourth->set_name("4th");
    fourth->set_position(240, 400);
    fourth->set_scale(0);
    fourth->add_child(text_picture("t_t11", fourth->content_width() / 2, fourth->content_height() / 2, k_text_scale));
    window_A.push_back(fourth);
}

// Runs on every change in either field and looks at both. A six-character ID with the password
// "abc1" lights the button; deleting one character from either darkens it again.
void Top::change_2nd() {
    auto ok = s_button_sprite("3rd_kettei");
    if (!ok || !text_input3 || !text_input4) return;
    if (transfer_enabled(text_input3->text(), text_input4->text()))
        ok->to_normal();
    else
        ok->to_dark();
}

// Dims the screen and then grows the window, which waits 0.3 seconds and is full size after 0.6.
// The dark layer is added first so that the window lies above it.
void Top::transfer_open() {
    auto button = s_button_sprite("data_move");
    auto third = s_window_top("3rd");
    if (!button || !third) return;
    play("switch");
    pulse(button);
    top_sprite->add_child(black_screen);
    black_screen->set_alpha(0);
    // A cancel may still be fading this layer out, and its end would take the layer and the window
    // off the screen. Removing the tween first keeps a quickly reopened window in place.
    app_.clock().remove_tweens(black_screen.get());
    app_.clock().tween(black_screen, 0.5)->fade_to(0.5);
    top_sprite->add_child(third);
    app_.clock().remove_tweens(third.get());
    app_.clock().tween(third, 0.3, "easeOut")->scale_to(1).delay(0.3);
}

void Top::transfer_cancel() {
    auto third = s_window_top("3rd");
    auto button = s_button_sprite("cancel");
    if (!third || !button) return;
    play("switch");
    pulse(button);
    app_.text_input().blur();
    app_.clock().remove_tweens(black_screen.get());
    // The removal of both objects hangs on this tween. It ends after 0.2 + 0.5 = 0.7 seconds, well
    // after the window has shrunk to nothing in 0.3. Shortening it below that would make the
    // window vanish in mid-movement.
    app_.clock().tween(black_screen, 0.5)->fade_to(0).delay(0.2).on_complete(guarded([this] {
        black_screen->remove_from_parent();
        if (auto w = s_window_top("3rd")) w->remove_from_parent();
    }));
    app_.clock().remove_tweens(third.get());
    app_.clock().tween(third, 0.3, "easeIn")->scale_to(0);
}

void Top::transfer_ok() {
    auto button = s_button_sprite("3rd_kettei");
    if (!button || !text_input3 || !text_input4) return;
    const std::string id = text_input3->text(), password = text_input4->text();
    // Returns without sound or message when a field is too short or when the ID is the one already
    // saved on this device.
    if (id.size() < 4 || password.size() < 4 || id == saved_text("id")) return;
    play("switch");
    pulse(button);
    // The input lock is taken before the request goes out. The three failing outcomes each release
    // it; a completed transfer keeps it.
    S_d::set_exe(true);
    http_->post_form(
        "data_move.php", {{"id", data_move_field(id, password, *random_)}}, [this](platform::HttpReply reply) {
            if (!reply.ok) {
                // A reply without an error text is described by its status number, for example
                // "status 500".
                data_move_error(reply.error.empty() ? "status " + std::to_string(reply.status) : reply.error);
                return;
            }
            data_move_complete(platform::parse_urlencoded(reply.body));
        });
}

void Top::quiet_transfer_messages() {
    // The messages share one place under the fields: a new one puts out the one still blinking there.
    for (const char* name : {"move_not_match", "move_not_move", "move_no_server_1", "move_no_server_2"})
        if (auto line = s_image(name)) {
            // The tween must go before the opacity is set, or a blink still running would bring
            // the line back.
            app_.clock().remove_tweens(line.get());
            line->set_alpha(0);
        }
}

void Top::data_move_complete(const app::ReplyVariables& reply) {
    const MoveOutcome outcome = handle_data_move_reply(reply, S_d::english());
    // A failed outcome is left out because data_move_error clears the messages itself.
    if (outcome.result != MoveResult::failed) quiet_transfer_messages();
    switch (outcome.result) {
        case MoveResult::not_match:
            // The release of the lock is handed to the blink here, whereas not_move releases it
            // before its message starts.
            blink(s_image("move_not_match"), 0.4, 4, "easeOut", 0, [] { S_d::set_exe(false); });
            return;
        case MoveResult::not_move:
            S_d::set_exe(false);
            blink(s_image("move_not_move"), 0.4, 4, "easeOut");
            return;
        case MoveResult::failed:
            data_move_error(outcome.why);
            return;
        case MoveResult::moved:
            break;
    }
    S_d::add_trace("transfer done");
    play("touroku");
    app_.text_input().blur();
    if (top_start) app_.clock().remove_tweens(top_start.get());
    // The first window is gone after 0.3 seconds and the second starts to grow after 0.4, so the
    // two are not seen together. The dark layer stays behind them.
    app_.clock().tween(s_window_top("3rd"), 0.3, "easeIn")->scale_to(0);
    auto fourth = s_window_top("4th");
    top_sprite->add_child(fourth);
    app_.clock().tween(fourth, 0.3, "easeOut")->scale_to(1).delay(0.4);
    // The input lock stays: nothing on this screen answers again in this run.
}

// Serves both a request that failed and a reply that could not be used. The old messages must be
// put out before the two lines start to blink, since clearing them afterwards would stop the new
// blinks too.
void Top::data_move_error(const std::string& why) {
    S_d::add_trace("data transfer failed: " + why);
    S_d::set_exe(false);
    quiet_transfer_messages();
    blink(s_image("move_no_server_1"), 0.4, 4, "easeOut");
    blink(s_image("move_no_server_2"), 0.4, 4, "easeOut");
}

}  // namespace shell
