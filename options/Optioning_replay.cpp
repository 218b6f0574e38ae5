// The replay window: the saved replays with their locks, the id field and the watch button that fetches
// a stored battle from the game server and starts it as a replay.
#include "options/Optioning.hpp"

#include "app/S_d.hpp"
#include "kit/fonts.hpp"
#include "kit/juggler.hpp"
#include "kit/pictures.hpp"
#include "options/layout.hpp"
#include "platform/tween.hpp"

namespace options {

using app::S_d;
using nlohmann::json;

namespace {

// Seconds a replay button must be held before its lock changes.
constexpr double k_lock_delay = 0.3;

}  // namespace

// Builds the whole window once from the saved data: the id field, the watch button, five hidden
// messages and up to ten replay buttons.
void Optioning::make_replay_window() {
    // 7.
    auto w = make_named_window("replay", k_list_width, k_list_height);
    add_title(*w, "b_replay");
    const double mid = w->frame()->width() / 2;
    add_picture(*w, "t_replay_1", mid, 78, k_text_scale);
    add_picture(*w, "t_replay_2", mid, 102, k_text_scale);
    platform::TextFormat format;
    format.font = "yasashisa";
    format.size = 20;
    format.color = platform::Color::rgb(0x1a1028);
    format.valign = platform::VAlign::center;
    text_input_id = platform::TextInput::make(kit::kit_fonts(), 250, 44, format);
    text_input_id->set_name("replay_id");
    // The field itself limits length and characters while typing; watch_replay still checks the
    // finished id before sending it.
    text_input_id->set_max_chars(k_replay_id_limit);
    text_input_id->set_restrict(k_replay_id_characters);
    text_input_id->set_background(kit::find_texture(k_menu, "name_back"));
    text_input_id->set_padding(8);
    text_input_id->set_position(mid - 190, 122);
    // Each edit updates the look of the watch button.
    text_input_id->on_change = [this] { replay_check(); };
    w->add_child(text_input_id);
    add_button(*w, "watch", "w_replay", mid + 130, 144, 0.55, "w_start");
    // All five messages lie on the same spot and start invisible. The handlers find them by name
    // and blink the one that fits.
    const std::pair<const char*, const char*> messages[] = {{"replay_1", "t_replay_3"},
                                                            {"replay_2", "t_replay_4"},
                                                            {"replay_3", "t_cannot_connect"},
                                                            {"replay_4", "t_replay_5"},
                                                            {"replay_5", "t_replay_6"}};
    for (const auto& [name, key] : messages) {
        // Between the field and the first row of replays, clear of both.
        auto m = add_picture(*w, key, mid, 177, k_text_scale);
        m->set_name(name);
        m->set_alpha(0);
    }
    const json entries = saved_list("replay"), locked = saved_list("replay_save");
    // Two columns, filled row by row, at most ten buttons. For example i = 3 goes to the right
    // column in the second row, y = 226 + 68 = 294, and i = 9 ends at 498.
    for (std::size_t i = 0; i < entries.size() && i < 10; ++i) {
        const ReplayEntry entry = read_replay_entry(entries[i]);
        auto b = std::make_shared<Replay_button>(entry.result);
        b->set_name("replay_" + std::to_string(i));
        b->set_data(entry, locked);
        kit::setting(*b, mid + (i % 2 == 0 ? -102 : 102), 226 + double(i / 2) * 68);
        w->add_child(b);
        replay_button_A.push_back(b);
        listen(b);
    }
    add_button(*w, "close_replay", "w_close", mid, k_close_y, 0.6);
}

void Optioning::start_lock_timer(Replay_button& button) {
    // 8.1. The timer is an animation on the button, so a move or a quick release cancels it.
    auto self = std::static_pointer_cast<Replay_button>(button.shared_from_this());
    // Fading to the alpha it already has changes nothing on screen; the tween serves as a clock
    // that fires after 0.3 + 0.01 seconds. Whatever removes the button's tweens, such as
    // replay_tap, stops it.
    kit::juggler().tween(self, 0.01)->delay(k_lock_delay).fade_to(button.alpha()).on_complete(guarded([this, self] {
        toggle_lock(*self);
    }));
}

// Switches the lock on the button and in the saved list together, so that the window shows the
// same state when it is next built.
void Optioning::toggle_lock(Replay_button& button) {
    // 8.2. Neither sets nor needs the input lock.
    json locked = saved_list("replay_save");
    if (button.locking) {
        button.unlock();
        // Removes every copy of the id: unlocking "a" in ["a", "b", "a"] leaves ["b"]. The
        // iterator comes from erase after a removal, because the old one is no longer valid, and
        // entries that are not strings are kept.
        for (auto it = locked.begin(); it != locked.end();)
            it = it->is_string() && it->get<std::string>() == button.id ? locked.erase(it) : it + 1;
    } else {
        button.lock();
        locked.push_back(button.id);
    }
    S_d::save_data({{"replay_save", locked}});
}

// A tap copies the replay's id into the field and does not start it; that is left to the watch
// button.
void Optioning::replay_tap(Replay_button& button) {
    // 9. A replay whose upload failed is on no server: say so rather than offer to fetch it.
    if (button.local) {
        kit::juggler().remove_tweens(&button);
        button.set_scale(1);
        blink(s_image("replay_5"), 0.3, "linear");
        release_lock();
        return;
    }
    text_input_id->set_text(button.id);
    // Stops a running lock timer along with any press animation, so a tap does not also toggle the
    // lock. The scale is reset by hand because a stopped tween leaves it wherever it was.
    kit::juggler().remove_tweens(&button);
    button.set_scale(1);
    release_lock();
}

void Optioning::replay_check() {
    // 10.
    auto watch = s_button("watch");
    // The field is created before the watch button, so a change could be reported while there is
    // none.
    if (!watch) return;
    // This sets the look alone. The decision to send is made in watch_replay by watch_valid.
    if (watch_enabled(text_input_id->text()))
        watch->to_normal();
    else
        watch->to_dark();
}

void Optioning::watch_replay() {
    // 11.1.
    const std::string id = text_input_id->text();
    // An invalid id is answered here without a request, so the lock is released at once.
    if (!watch_valid(id)) {
        blink(s_image("replay_1"), 0.3, "linear");
        release_lock();
        return;
    }
    // 11.2. No indicator; the lock holds until the answer.
    waiting_ = true;
    title.game_server().post_form("replay.php", {{"id", id}, {"type", replay_type(id)}},
                                  [this, alive = std::weak_ptr<bool>(alive_)](platform::HttpReply r) {
                                      // As in the ranking, the flag is tested before any member is
                                      // touched, since the object may be gone when the answer
                                      // arrives.
                                      if (auto a = alive.lock(); !a || !*a) return;
                                      // Cleared ahead of the branches, so a failed request ends
                                      // the wait just as a good one does.
                                      waiting_ = false;
                                      if (!r.ok) {
                                          S_d::add_trace("options: replay.php failed: " + r.error);
                                          replay_error();
                                          return;
                                      }
                                      replay_complete(platform::parse_urlencoded(r.body));
                                  });
}

// Used for a failed request and for a reply that makes no sense; both show the connection message
// and give input back for another try.
void Optioning::replay_error() {
    // 11.3.
    blink(s_image("replay_3"), 0.3, "linear");
    release_lock();
}

void Optioning::replay_complete(const app::ReplyVariables& reply) {
    // 11.4.
    const ReplayReply answer = read_replay_reply(reply, S_d::card_data().size());
    // Three of the four kinds end here with a message and the lock released, for refused through
    // replay_error. Only watch leaves the switch and goes on to the battle.
    switch (answer.kind) {
        case ReplayReply::refused:
            S_d::add_trace("options: replay reply refused: " + answer.why);
            replay_error();
            return;
        case ReplayReply::not_found:
            blink(s_image("replay_2"), 0.3, "linear");
            release_lock();
            return;
        case ReplayReply::broken:
            S_d::add_trace("options: the stored battle is refused: " + answer.why);
            blink(s_image("replay_4"), 0.3, "linear");
            release_lock();
            return;
        case ReplayReply::watch:
            break;
    }
    S_d::set_sound_stock("battle_start");
    // The rows and the replay flag are stored before battle_start, so the battle finds them in
    // place when it begins. The lock is not released on this path.
    S_d::set_replay_A(answer.rows);
    S_d::set_replay(true);
    title.battle_start();
}

}  // namespace options
