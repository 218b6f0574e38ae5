// The commands of the top bar, the windows, the jewel pictures, the deck slot tiles, the show-all box and
// the tutorial pages: telling taps from presses, the window state and its animations, and what each
// command does to the working copy and to the save.
#include "app/G_d.hpp"
#include "app/S_d.hpp"
#include "collection/Decking.hpp"
#include "collection/deck_store.hpp"
#include "kit/juggler.hpp"
#include "kit/pictures.hpp"
#include "kit/tap.hpp"
#include "platform/touch.hpp"
#include "platform/tween.hpp"

#include <cmath>

namespace collection {

using app::S_d;
using platform::TouchPhase;

namespace {

constexpr const char* k_menu = "asset_manager_1";
// This lies below the shortest press delay (0.3 s), so a release that counts as a tap comes before
// any press timer has fired and can still cancel it.
constexpr double k_tap_seconds = 0.15;
const char* const k_jewels[] = {"topaz", "sapphire", "ruby", "emerald", "amethyst"};

// Window numbers, in the order of window_A.
enum Window {
    // These values index window_A and are also stored in gamen_state, where -1 means that no
    // window is open. reset_card_confirm compares ranges of them, so the jewel pair, the deck pair
    // and the filter must keep this order.
    gem = 0,
    gem_detail = 1,
    deck_choose = 2,
    deck_name = 3,
    filter_window = 4,
    confirm = 5,
    // The three tutorial pages take 6, 7 and 8. finish_window uses this value as its upper bound,
    // so those pages are left to tutorial_next and tutorial_end.
    tutorial_first = 6
};

// Gives the jewel's index in k_jewels, or -1 for any other control: "gem_detail_ruby" gives 2. The
// index doubles as the jewel number handed to the model, so the order of k_jewels matters.
int jewel_of(const std::string& name) {
    for (int g = 0; g < 5; ++g)
        if (name == std::string("gem_detail_") + k_jewels[g]) return g;
    return -1;
}

// The prefix is 12 characters long, so a size of 13 admits exactly one more character, which must
// be a digit below deck_slot_count. "deck_button_0" gives 0, while "deck_button_" and
// "deck_button_10" give -1.
int slot_of(const std::string& name) {
    if (name.rfind("deck_button_", 0) != 0 || name.size() != 13) return -1;
    const int n = name.back() - '0';
    return n >= 0 && n < deck_slot_count ? n : -1;
}

}  // namespace

// ---------------------------------------------------------------- taps and presses

void Decking::option_touch(platform::TouchEvent& e, platform::DisplayObject& control) {
    if (S_d::exe()) return;
    auto& clock = kit::juggler();
    const std::string name = control.name();
    auto target = control.shared_from_this();
    switch (e.phase) {
        case TouchPhase::began: {
            // 2. Presses start a timer on the control; removing its tweens cancels it.
            touch_time = now();
            S_d::set_touch_point(e.global);
            std::function<void()> press;
            double delay = 0.3;
            // In copy mode a slot gets no press action, because a tap there picks the source or
            // the target and renaming would cut across it. The name then falls through to the
            // other tests, matches none and leaves press empty.
            if (const int slot = slot_of(name); slot >= 0 && copying == -1) {
                selecting_deck = slot;
                press = [this] { open_name_change(); };
            } else if (const int g = jewel_of(name); g >= 0) {
                selecting_gem = g;
                press = [this] { open_gem_select(); };
            } else if (name == "button_save") {
                delay = 0.4;
                press = [this] { reset_card_confirm(); };
            }
            // The tween animates nothing and serves only as a timer: the action runs after the
            // delay plus 0.01 s, so after about 0.31 s for a slot or a jewel and 0.41 s for the
            // save button. Hanging it on the control lets remove_tweens cancel it.
            if (press) clock.tween(target, 0.01)->delay(delay).on_complete(guard(press));
            break;
        }
        case TouchPhase::moved:
            // A finger that wanders too far from its starting point gives up the press, since it
            // is probably dragging.
            if (!kit::is_tap(S_d::touch_point(), e.global)) clock.remove_tweens(&control);
            break;
        case TouchPhase::ended: {
            // 4. A touch held 0.15 s or more is no tap; its press timer still runs.
            if (now() - touch_time >= k_tap_seconds) break;
            // This must come before the bounce is added below, as it clears every tween on the
            // control, the press timer included.
            clock.remove_tweens(&control);
            if (!kit::is_tap(S_d::touch_point(), e.global)) break;
            S_d::set_sound_stock("switch");
            // try_emplace records the scale at the first tap only. A later tap that lands while
            // the control is still shrunk by its bounce reads the stored scale, so the control
            // cannot get smaller tap by tap.
            const auto [sx, sy] = rest_scale_.try_emplace(&control, control.scale_x(), control.scale_y()).first->second;
            control.set_scale_x(sx);
            control.set_scale_y(sy);
            // Two runs with reverse go down to 0.9 of the rest scale and back up again, 0.4 s in
            // all.
            clock.tween(target, 0.2, "easeOut")
                ->animate("scaleX", sx * 0.9)
                .animate("scaleY", sy * 0.9)
                .reverse(true)
                .repeat_count(2);
            // The lock is taken before the command runs, so every path through run_command has to
            // release it, either directly or at the end of an animation or a delayed call.
            S_d::set_exe(true);
            run_command(name, control);
            break;
        }
    }
}

// Matches the control's name against the known commands and hands over control with the input lock
// held. A new branch must release that lock itself or start something that does; a name that
// matches nothing releases it on the last line.
void Decking::run_command(const std::string& name, platform::DisplayObject& control) {
    if (name == "button_gem" || name == "button_deck" || name == "button_siborikomi") return top_bar_button(name);
    if (name == "button_save") return save_button();
    if (const int g = jewel_of(name); g >= 0) {
        selecting_gem = g;
        return choose_gem();
    }
    if (name == "button_gem_ok") return choose_gem();
    if (name == "button_gem_other") {
        // The state changes before the slide starts, because finish_window removes every window
        // except the one gamen_state names.
        gamen_state = gem;
        return to_right(gem, gem_detail);
    }
    if (const int slot = slot_of(name); slot >= 0) return deck_slot_tapped(slot);
    if (name == "button_copy") {
        // Copy mode runs from -1 (off) through 0 (choose the source) to 1 (choose the target). A
        // tap on the copy button while it is already running changes nothing and only releases the
        // lock.
        if (copying == -1) {
            auto& clock = kit::juggler();
            for (const char* hint : {"deck_1", "deck_2"}) clock.tween(s_image(hint), 0.1)->fade_to(0);
            clock.tween(s_image("deck_3"), 0.3)->fade_to(1);
            copying = 0;
        }
        S_d::set_exe(false);
        return;
    }
    if (name == "button_name_ok") return name_decided(true);
    if (name == "button_name_cancel") return name_decided(false);
    if (name == "show_all") {
        now_show_all = !now_show_all;
        S_d::image_change(s_image("show_all"), k_menu, now_show_all ? "check_on" : "check_off");
        save_show_all(now_show_all);
        // Drops the bounce that option_touch has just started. The scale was put back to its rest
        // value right before that, so the box stays at full size.
        kit::juggler().remove_tweens(&control);
        S_d::set_exe(false);
        return;
    }
    if (name == "button_siborikomB_default") {
        // Only the pending choice in selecting_check is reset here. The panes keep the old filter
        // until filter_decided copies it to model.limit_A.
        selecting_check = all_shown;
        for (int i = 0; i < 6; ++i) s_image("limit_color_" + std::to_string(i))->set_alpha(0);
        for (int i = 0; i < 8; ++i) s_image("limit_mana_" + std::to_string(i))->set_alpha(0);
        kit::juggler().delayed_call(0.4, guard([] { S_d::set_exe(false); }), this);
        return;
    }
    if (name == "button_siborikomi_ok") return filter_decided();
    if (name == "button_confirm_ok") return reset_card();
    if (name == "button_confirm_cancel") {
        // close_window relies on this being -1 already, since finish_window takes the backdrop
        // away only in that state.
        gamen_state = -1;
        return close_window(confirm);
    }
    if (name == "setumei_1") return tutorial_next(0);
    if (name == "setumei_2") return tutorial_next(1);
    if (name == "setumei_3") return tutorial_end();
    S_d::set_exe(false);
}

// ---------------------------------------------------------------- the top bar

void Decking::end_copy_mode() {
    for (const char* hint : {"deck_1", "deck_2"}) s_image(hint)->set_alpha(1);
    for (const char* hint : {"deck_3", "deck_4"}) s_image(hint)->set_alpha(0);
    copying = -1;
}

// Serves as a toggle: the button that owns the open window closes it, and any other button closes
// that window and opens its own. With the jewel detail (1) open, button_deck sends window 1 back
// into button_gem and then opens window 2.
void Decking::top_bar_button(const std::string& name) {
    // Each open window goes back into the button that opened it; the tap on that button ends there.
    const int state = gamen_state;
    if (state == deck_choose) end_copy_mode();
    const char* owner = state == gem || state == gem_detail          ? "button_gem"
                        : state == deck_choose || state == deck_name ? "button_deck"
                        : state == filter_window                     ? "button_siborikomi"
                        : state == confirm                           ? "button_save"
                                                                     : nullptr;
    if (owner) {
        const bool same = name == owner;
        // The backdrop fades only when nothing opens afterwards. When another window follows, it
        // stays dark and open_window takes it over.
        back_window(state, owner, same);
        if (same) {
            gamen_state = -1;
            return;
        }
    }
    auto button = s_button(name);
    if (name == "button_gem") {
        gamen_state = gem;
        open_window(gem, button.get());
    } else if (name == "button_deck") {
        gamen_state = deck_choose;
        // The tiles are redrawn before the window shows, so that the mark sits on the current
        // deck.
        redraw_deck_buttons();
        open_window(deck_choose, button.get());
    } else {
        gamen_state = filter_window;
        prepare_filter();
        open_window(filter_window, button.get());
    }
}

// ---------------------------------------------------------------- jewels

void Decking::open_gem_select() {
    S_d::set_exe(true);
    gamen_state = gem_detail;
    const int g = selecting_gem;
    // The key names the jewel's picture and, with "t_" in front, the picture of its name. The
    // built-in names stand in when the loaded table has no row for this jewel.
    const std::string key =
        S_d::gem_data().size() > std::size_t(g) ? S_d::gem_data()[std::size_t(g)].s(1) : k_jewels[g];
    S_d::image_change(s_image("gem_top_gem"), k_menu, key);
    S_d::image_change(s_image("gem_top_name"), k_menu, "t_" + key);
    // Shows one line of text as a picture. With always set, the texture is taken to exist;
    // otherwise a missing one hides the line. The size is refreshed before the pivot, because the
    // pivot at the left edge and half height is worked out from the new height.
    auto line = [&](const char* image, const std::string& picture, bool always) {
        auto img = s_image(image);
        const bool has = always || kit::has_texture(k_menu, picture);
        img->set_visible(has);
        if (!has) return;
        img->set_texture(kit::texture_of(k_menu, picture));
        img->readjust_size();
        img->set_pivot(0, img->local_height() / 2);
    };
    const std::string base = "t_gempower_" + std::to_string(g) + "_";
    line("gem_power_0_0", base + "0_0", true);
    // The sapphire's summon line ends in "or": the line that completes it is shown at both levels.
    line("gem_power_0_1", g == 1 ? "t_gempower_1_1_1" : base + "0_1", g == 1);
    line("gem_power_1_0", base + "1_0", true);
    line("gem_power_1_1", base + "1_1", false);
    to_left(gem_detail, gem);
}

// Applies the jewel in selecting_gem, whether it was tapped in the list or confirmed in the detail
// window. Picking the jewel already in use only closes the window, without redrawing or saving.
void Decking::choose_gem() {
    // Read before the state is cleared, since the last line still has to know which of the two
    // windows to fade.
    const bool from_detail = gamen_state == gem_detail;
    gamen_state = -1;
    S_d::set_sound_stock("gem");
    if (selecting_gem != model.now_gem) {
        // A true result means the change took cards out of the deck, and the player is told so.
        // The curve, the first card and both panes are then worked out from the reduced deck.
        const bool taken = model.change_gem(selecting_gem);
        make_now_gem();
        if (taken) commnet("t_exclude");
        make_mana_curve();
        // A page left without cards by the exclusion starts the deck pane over.
        if (up_first != no_card && count_listed(up_first, int(model.size()), deck_listed()) == 0) up_first = 0;
        refill_both();
        // A full deck is saved here as well as in add_card, which skips the save while no jewel is
        // chosen. A deck filled first and given its jewel afterwards is therefore still stored.
        if (model.deck_maisu == deck_maisu_limit) {
            S_d::set_sound_stock("save");
            commnet("t_saved");
            save_working_copy(model, false);
        }
    }
    close_window(from_detail ? gem_detail : gem);
}

// ---------------------------------------------------------------- the deck choice

void Decking::redraw_deck_buttons() {
    for (int n = 0; n < deck_slot_count; ++n) deck_buttons[std::size_t(n)]->make(n, n == model.now_deck);
}

// A slot tap means one of three things, depending on copying: -1 switches to the deck, 0 marks it
// as the source, 1 makes it the target. The first case holds the lock until the window has faded;
// the other two release it at once because the window stays open.
void Decking::deck_slot_tapped(int slot) {
    auto& clock = kit::juggler();
    if (copying == -1) {
        gamen_state = -1;
        // The filter is cleared with the switch, so the new deck opens with the whole collection
        // listed.
        model.limit_A = all_shown;
        model.now_deck = slot;
        // make_deck works from model.now_deck, so the slot has to be set first.
        make_deck();
        S_d::set_sound_stock("deck");
        redraw_deck_buttons();
        close_window(deck_choose);
        return;
    }
    if (copying == 0) {
        copy_moto = slot;
        clock.tween(s_image("deck_3"), 0.1)->fade_to(0);
        clock.tween(s_image("deck_4"), 0.3)->fade_to(1);
        copying = 1;
        S_d::set_exe(false);
        return;
    }
    for (const char* hint : {"deck_1", "deck_2"}) clock.tween(s_image(hint), 0.3)->fade_to(1);
    clock.tween(s_image("deck_4"), 0.1)->fade_to(0);
    copying = -1;
    // Tapping the source again calls the copy off: with source 2 and target 2 nothing is written,
    // and only the hints and the mode go back to normal.
    if (slot != copy_moto) {
        S_d::set_sound_stock("save");
        copy_deck(model, copy_moto, slot);
        // The slot being edited was loaded again from its copy: so are the panes.
        if (slot == model.now_deck) make_deck();
        deck_buttons[std::size_t(slot)]->make(slot, slot == model.now_deck);
    }
    S_d::set_exe(false);
}

// Runs from a press on a slot tile, so it takes the lock itself. A slot without a name offers its
// default name, in the current language, as the text to edit.
void Decking::open_name_change() {
    S_d::set_exe(true);
    gamen_state = deck_name;
    const std::string& name = model.sort_deck[std::size_t(selecting_deck)].name;
    name_input->set_text(name.empty() ? default_deck_name(selecting_deck, S_d::english()) : name);
    to_left(deck_name, deck_choose);
}

// Both buttons lead back to the deck choice, but only OK writes. Tile and panes are redrawn only
// if rename_deck reports success, and the panes only when the renamed slot is the one being
// edited.
void Decking::name_decided(bool ok) {
    gamen_state = deck_choose;
    if (ok) {
        S_d::set_sound_stock("save");
        const int slot = selecting_deck;
        if (rename_deck(model, slot, name_input->text())) {
            deck_buttons[std::size_t(slot)]->make(slot, slot == model.now_deck);
            if (slot == model.now_deck) make_deck();
        }
    }
    // The field gives up the focus on both paths, so that it does not go on taking text after its
    // window has slid away.
    name_input->set_focused(false);
    to_right(deck_choose, deck_name);
}

// ---------------------------------------------------------------- save and clear

void Decking::save_button() {
    S_d::set_sound_stock("save");
    commnet("t_saved");
    save_working_copy(model, false);
    if (gamen_state == deck_choose) deck_buttons[std::size_t(model.now_deck)]->make(model.now_deck, true);
    kit::juggler().delayed_call(0.4, guard([] { S_d::set_exe(false); }), this);
}

// Reached by holding the save button. Held again while the question is open, it puts the question
// away; otherwise it sends the open window back to its own button and then asks.
void Decking::reset_card_confirm() {
    S_d::set_exe(true);
    if (gamen_state == confirm) {
        gamen_state = -1;
        back_window(confirm, "button_save", true);
        return;
    }
    const int state = gamen_state;
    if (state == deck_choose) end_copy_mode();
    if (state >= 0) {
        // The ranges follow the Window order: 0 and 1 belong to the jewel button, 2 and 3 to the
        // deck button. That leaves only the filter, as confirm returned above.
        const char* owner = state <= gem_detail  ? "button_gem"
                            : state <= deck_name ? "button_deck"
                                                 : "button_siborikomi";
        back_window(state, owner, false);
    }
    gamen_state = confirm;
    open_window(confirm, s_button("button_save").get());
}

// Runs once the question is answered with OK. The model is cleared first, because the jewel, the
// curve and both panes are drawn from it.
void Decking::reset_card() {
    model.clear();
    make_now_gem();
    S_d::set_sound_stock("clear");
    make_mana_curve();
    refill_both();
    gamen_state = -1;
    close_window(confirm);
}

// ---------------------------------------------------------------- the filter

void Decking::prepare_filter() {
    now_show_all = saved_show_all();
    S_d::image_change(s_image("show_all"), k_menu, now_show_all ? "check_on" : "check_off");
    selecting_check = model.limit_A;
    // Entries 0 to 5 are the colours and 6 to 13 the mana values. The overlay is opaque where the
    // entry is off: a false entry 8 covers limit_mana_2.
    for (int i = 0; i < 6; ++i)
        s_image("limit_color_" + std::to_string(i))->set_alpha(selecting_check[std::size_t(i)] ? 0 : 1);
    for (int i = 0; i < 8; ++i)
        s_image("limit_mana_" + std::to_string(i))->set_alpha(selecting_check[std::size_t(6 + i)] ? 0 : 1);
}

void Decking::filter_decided() {
    gamen_state = -1;
    // The limit goes into the model and show_all into the save before anything is listed, because
    // check_limited and collection_listed depend on them.
    model.limit_A = selecting_check;
    save_show_all(now_show_all);
    // The collection restarts at the first card that passes the filter and is owned, or at any
    // passing card when all are shown. If none passes, it stays at 0.
    down_first = 0;
    for (int p = 0; p < int(model.size()); ++p)
        if (model.check_limited(p) && (model.sort_card[std::size_t(p)] > 0 || now_show_all)) {
            down_first = p;
            break;
        }
    card_count();
    for (int mode = 0; mode < 4; ++mode) add_down(mode);
    close_window(filter_window);
}

// ---------------------------------------------------------------- the tutorial pages

void Decking::tutorial_next(int page) {
    auto& clock = kit::juggler();
    auto out = window_at(tutorial_first + page);
    auto in = window_at(tutorial_first + page + 1);
    const double place = in->x();
    in->set_x(place + 480);
    in->set_alpha(0);
    add_child(in);
    clock.tween(out, 0.5, "easeOut")->animate("x", out->x() - 480).fade_to(0);
    clock.tween(in, 0.5, "easeOut")->animate("x", place).fade_to(1).on_complete(guard([this, out] {
        out->remove_from_parent();
        S_d::set_exe(false);
    }));
}

// The page folds up in 0.3 s and the backdrop fades in 0.5 s, so the cleanup hangs on the longer
// one. The tutorial is marked as seen only there, which means that leaving before the fade ends
// shows it again.
void Decking::tutorial_end() {
    auto& clock = kit::juggler();
    auto page = window_at(tutorial_first + 2);
    clock.tween(page, 0.3, "easeOut")->animate("scaleY", 0).fade_to(0);
    clock.tween(black_back_, 0.5, "easeOut")->fade_to(0).on_complete(guard([this, page] {
        page->remove_from_parent();
        black_back_->remove_from_parent();
        S_d::set_exe(false);
        mark_deck_tutorial_seen();
        kit::setting(*black_back_, 0, 67, 5, 8);
    }));
}

// ---------------------------------------------------------------- window animations

std::shared_ptr<platform::DisplayObject> Decking::window_at(int number) const {
    return number >= 0 && std::size_t(number) < window_A.size() ? window_A[std::size_t(number)] : nullptr;
}

platform::Point Decking::window_place(int number) const {
    return number == confirm ? platform::Point{245, 360} : platform::Point{245, 400};
}

void Decking::open_window(int number, const platform::DisplayObject* from) {
    auto& clock = kit::juggler();
    auto w = window_at(number);
    clock.remove_tweens(black_back_.get());
    // A backdrop already on the window layer keeps its darkness, so changing from one window to
    // another does not flash. One that is absent or sits elsewhere starts from clear.
    if (black_back_->parent() != window_sprite.get()) {
        black_back_->set_alpha(0);
        window_sprite->add_child(black_back_);
    }
    window_sprite->add_child(w);  // on top, above the backdrop
    // Adding the toast again lifts it above the new window, so a message on show stays readable.
    if (toast_ && toast_->parent() == window_sprite.get()) window_sprite->add_child(toast_);
    clock.remove_tweens(w.get());
    // The window grows out of the button's position; without a button it grows in place.
    const platform::Point start = from ? platform::Point{from->x(), from->y()} : window_place(number);
    const platform::Point place = window_place(number);
    w->set_position(start.x, start.y);
    w->set_scale(0);
    w->set_alpha(0);
    clock.tween(black_back_, 0.5, "easeOut")->fade_to(0.5);
    clock.tween(w, 0.5, "easeOut")->move_to(place.x, place.y).scale_to(1).fade_to(1).on_complete(guard([this] {
        finish_window();
    }));
}

// Fades the window where it stands. Callers set gamen_state to -1 first, otherwise finish_window
// would keep both the window and the backdrop.
void Decking::close_window(int number) {
    auto& clock = kit::juggler();
    auto w = window_at(number);
    clock.tween(black_back_, 0.5, "easeOut")->fade_to(0);
    clock.tween(w, 0.5, "easeOut")->fade_to(0).on_complete(guard([this] { finish_window(); }));
}

// Shrinks the window into the named button, or just in place if there is none. Pass backdrop as
// false when another window opens next.
void Decking::back_window(int number, const std::string& button, bool backdrop) {
    auto& clock = kit::juggler();
    auto w = window_at(number);
    auto b = s_button(button);
    clock.remove_tweens(w.get());
    if (backdrop) clock.tween(black_back_, 0.5, "easeOut")->fade_to(0);
    auto& t = *clock.tween(w, 0.5, "easeOut");
    t.scale_to(0).fade_to(0).on_complete(guard([this] { finish_window(); }));
    if (b) t.move_to(b->x(), b->y());
}

// Goes one level deeper: the new window enters from 200 to the right (445 for a place at 245)
// while the old one leaves to the left. gamen_state must already name the incoming window, or
// finish_window would remove it.
void Decking::to_left(int in, int out) {
    auto& clock = kit::juggler();
    auto w_in = window_at(in), w_out = window_at(out);
    const platform::Point place = window_place(in);
    window_sprite->add_child(w_in);
    w_in->set_position(place.x + 200, place.y);
    w_in->set_scale(1);
    w_in->set_alpha(0);
    clock.tween(w_in, 0.5, "easeOut")->move_to(place.x, place.y).fade_to(1).on_complete(guard([this] {
        finish_window();
    }));
    clock.tween(w_out, 0.5, "easeOut")->animate("x", w_out->x() - 200);
    // Fading in 0.2 s while the slide takes 0.5 s clears the old window early, so the two hardly
    // overlap. It is left shifted and transparent, which does no harm because each way of showing
    // a window sets position, scale and alpha anew.
    clock.tween(w_out, 0.2, "easeOut")->fade_to(0);
}

void Decking::to_right(int in, int out) {
    auto& clock = kit::juggler();
    auto w_in = window_at(in), w_out = window_at(out);
    const platform::Point place = window_place(in);
    window_sprite->add_child(w_in);
    w_in->set_position(place.x - 200, place.y);
    w_in->set_scale(1);
    w_in->set_alpha(0);
    clock.tween(w_in, 0.5, "easeOut")->move_to(place.x, place.y).fade_to(1).on_complete(guard([this] {
        finish_window();
    }));
    clock.tween(w_out, 0.5, "easeOut")->animate("x", w_out->x() + 200);
    clock.tween(w_out, 0.2, "easeOut")->fade_to(0);
}

// The common end of the window animations. It may run twice when one window closes while another
// opens; it acts on gamen_state alone, so the second run finds nothing left to remove.
void Decking::finish_window() {
    S_d::set_exe(false);
    if (gamen_state == -1) black_back_->remove_from_parent();
    // Only the open window stays on the window layer.
    for (int i = 0; i < tutorial_first && std::size_t(i) < window_A.size(); ++i)
        if (i != gamen_state && window_A[std::size_t(i)]->parent() == window_sprite.get())
            window_A[std::size_t(i)]->remove_from_parent();
}

}  // namespace collection
