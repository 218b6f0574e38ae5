// The shop's buttons: the one tap test, and what each button's tap does with its transitions.
#include "collection/Kakin.hpp"
#include "collection/Shopping.hpp"
#include "collection/Shopping_layout.hpp"
#include "collection/pack_draw.hpp"
#include "collection/shop_values.hpp"

#include "app/S_d.hpp"
#include "kit/display_loop.hpp"
#include "kit/juggler.hpp"
#include "platform/tween.hpp"

namespace collection {

using namespace shop_layout;

namespace {

// The limit is a squared distance, which saves a square root: it allows about 14 units of drift. A
// finger that moved 10 by 10 gives exactly 200 and still counts as a tap; 11 by 10 gives 221 and
// is dropped.
constexpr double k_tap_distance_squared = 200;

void set_skip_unchanged(bool on) {
    if (auto* loop = kit::display_loop()) loop->set_skip_unchanged_frames(on);
}

// A view enters the back layer under the corner windows.
void add_view(kit::New_Sprite& back, const platform::DisplayObjectPtr& view, platform::DisplayObject* corner) {
    // Inserting at the corner window's own index pushes that window up by one, so it stays drawn
    // over the new view. With no corner window in the layer the view simply goes on top.
    const int at = corner && corner->parent() == &back ? back.child_index(corner) : back.num_children();
    back.add_child_at(view, at);
}

}  // namespace

// The exe flag is the input lock. While it is set every touch is ignored, so whatever a tap starts
// has to clear it when its transition ends. The start point is kept in S_d between the began and
// ended events.
void Shopping::touch_event(platform::TouchEvent& e) {
    // 1.
    if (app::S_d::exe()) return;
    platform::DisplayObject* button = e.current_target;
    if (!button) return;
    // 2.
    if (e.phase == platform::TouchPhase::began) {
        app::S_d::set_touch_point(e.global);
        return;
    }
    if (e.phase != platform::TouchPhase::ended) return;
    // 3. No time limit: a long press is still a tap.
    kit::juggler().remove_tweens(button);
    const double dx = e.global.x - app::S_d::touch_point().x, dy = e.global.y - app::S_d::touch_point().y;
    if (dx * dx + dy * dy > k_tap_distance_squared) return;
    // 4.
    app::S_d::set_sound_stock("switch");
    // Two runs with reverse on shrink the button to 90% and bring it back. The target is relative
    // to the present scale, so a button drawn at 0.5 dips to 0.45.
    kit::juggler()
        .tween(button->shared_from_this(), 0.2, "easeOut")
        ->scale_to(button->scale_x() * 0.9)
        .reverse(true)
        .repeat_count(2);
    // The lock must be taken before the step runs: an unknown name clears it at once inside
    // run_step, and setting it afterwards would leave the shop locked.
    app::S_d::set_exe(true);
    run_step(button->name(), *button);
}

// Buttons are told apart by name, except the price buttons, which are recognised by their type and
// carry their kind with them. The unlocking differs by branch: some schedule it here, others leave
// it to the method they call.
void Shopping::run_step(const std::string& name, platform::DisplayObject& button) {
    if (name == "pack_with_gold" || name == "pack_with_apple") {
        open_pack_confirm(name == "pack_with_gold" ? 0 : 1);
    } else if (name == "go_single") {
        to_single();
    } else if (name == "go_pack") {
        to_pack();
    } else if (name == "buy_apple") {
        open_popup(s_window("buy_apple"), k_buy_corner.x, k_buy_corner.y);
        // The delay equals the 0.5 s flight in open_popup, so no button reacts before the window
        // has arrived.
        later(0.5, [](Shopping&) { app::S_d::set_exe(false); });
    } else if (auto* price = dynamic_cast<CrystalPriceButton*>(&button)) {
        app::S_d::add_trace("buy_ringo");
        kakin_server();
        Kakin::ensure()->pay(price->kind);
    } else if (name == "buy_back") {
        // close_popup only starts the fade and unlocks 0.3 s later; the refreshes below run at
        // once, behind the fading window.
        close_popup();
        crystal_pack_test();
        make_page();
        all_card_check();
    } else if (name == "get_apple") {
        // The window is reused, so the pictures of the previous outcome are hidden first; video()
        // shows the ones that fit the new outcome.
        for (const char* key : {"video_3", "video_4", "video_5_0", "video_5_1", "video_5_2", "video_7"})
            if (auto image = s_image(key)) image->set_visible(false);
        // This has to come before video_start: its listener reads a visible video_ryokai button as
        // a sign that the request already has its outcome, and then ignores a late available or
        // fetch_failed event.
        s_button("video_ryokai")->set_visible(false);
        connecting->add();
        open_popup(s_window("video"), k_get_corner.x, k_get_corner.y);
        // The request waits until the window is in place. The lock stays on until video() handles
        // "error" or "end".
        later(0.5, [](Shopping& s) { s.video_start(); });
    } else if (name == "video_ryokai") {
        close_popup();
        crystal_pack_test();
        all_card_check();
        make_page();
        // Showing the video turned frame skipping off, and the "end" outcome does not turn it on
        // again, so it is restored here.
        if (app::S_d::skip_frame()) set_skip_unchanged(true);
    } else if (name == "card_ryokai") {
        close_reveal();
    } else if (name == "confirm_ok") {
        confirm_ok();
    } else if (name == "confirm_cancel") {
        close_confirm();
    } else if (name == "siborikomi") {
        open_filter();
    } else if (name == "siborikomi_ok") {
        filter_ok();
    } else if (name == "siborikomi_default") {
        filter_default(button);
    } else {
        app::S_d::set_exe(false);
    }
}

// One veil object serves both the windows and the card reveal. Its running tweens are dropped
// first, or an unfinished fade-out would fight the new fade-in.
void Shopping::put_veil(platform::Container& layer, double alpha, double seconds) {
    kit::juggler().remove_tweens(black_back_.get());
    black_back_->set_alpha(0);
    layer.add_child(black_back_);
    kit::juggler().tween(black_back_, seconds, "linear")->fade_to(alpha);
}

// The veil is added before the window, so it covers the page but not the window. Position, scale
// and alpha are all reset because the last closing left the window at its resting place with alpha
// 0.
void Shopping::open_popup(const std::shared_ptr<kit::New_window>& window, double from_x, double from_y) {
    put_veil(*back_, k_veil_window, 0.2);
    kit::juggler().remove_tweens(window.get());
    window->set_position(from_x, from_y);
    window->set_scale(0);
    window->set_alpha(0);
    back_->add_child(window);
    kit::juggler().tween(window, 0.5, "easeOut")->move_to(k_store_window.x, k_store_window.y).scale_to(1).fade_to(1);
}

// One method closes either window: it handles whichever is in the back layer, and unlocks the
// buttons after 0.3 s even when neither was open.
void Shopping::close_popup() {
    for (const auto& object :
         std::vector<platform::DisplayObjectPtr>{black_back_, s_window("buy_apple"), s_window("video")}) {
        // The parent test leaves the veil alone while it lies in another layer.
        if (object->parent() != back_.get()) continue;
        kit::juggler().remove_tweens(object.get());
        kit::juggler().tween(object, 0.3, "linear")->fade_to(0);
    }
    later(0.3, [](Shopping& s) {
        for (const auto& object :
             std::vector<platform::DisplayObjectPtr>{s.s_window("buy_apple"), s.s_window("video"), s.black_back_})
            if (object->parent() == s.back_.get()) s.back_->remove_child(object.get());
        app::S_d::set_exe(false);
    });
}

void Shopping::crystal_pack_test() {
    // The comparison is strict: a balance equal to the price leaves the button lit.
    s_buy_button("pack_with_apple")->black(saved_number("apple") < pack_price(PackKind::crystal));
}

// The pack slides off while the single view fades in between 0.2 and 0.5 s; then the list unrolls
// until 1.5 s. The lock holds throughout.
void Shopping::to_single() {
    // 1.
    make_card_list();
    make_page();
    mode = "single";
    // 2.
    auto pack = s_window("pack");
    kit::juggler().remove_tweens(pack.get());
    kit::juggler().tween(pack, 0.5, "easeOut")->animate("x", 45);
    kit::juggler().tween(pack, 0.3, "easeOut")->fade_to(0);
    // 3.
    single_->set_alpha(0);
    // The two bars start almost touching and the front is flattened to nothing. All three then
    // move with the same delay, length and easing, so the bars look as if they pull the list open.
    s_image("up_bar")->set_y(250);
    s_image("down_bar")->set_y(261);
    front_->set_scale_y(0);
    add_view(*back_, single_, s_window("go_buy_apple").get());
    kit::juggler().tween(single_, 0.3, "linear")->delay(0.2).fade_to(1);
    kit::juggler().tween(front_, 1, "easeOut")->delay(0.5).animate("scaleY", 1);
    kit::juggler().tween(s_image("up_bar"), 1, "easeOut")->delay(0.5).animate("y", 0);
    kit::juggler().tween(s_image("down_bar"), 1, "easeOut")->delay(0.5).animate("y", k_down_bar_y);
    // 4.
    later(1.5, [](Shopping& s) {
        // At 1.5 s the longest tweens (0.5 s delay plus 1 s) are due to end, and the faded pack,
        // still a child of the layer, can be taken out.
        s.rebuild_back();
        app::S_d::set_exe(false);
    });
}

void Shopping::to_pack() {
    // 1.
    mode = "pack";
    kit::juggler().tween(single_, 0.3, "easeOut")->fade_to(0);
    // 2.
    auto pack = s_window("pack");
    kit::juggler().remove_tweens(pack.get());
    // to_single left the pack shifted and transparent, so its start is set afresh before it slides
    // in.
    pack->set_position(445, k_pack_window.y);
    pack->set_scale(1);
    pack->set_alpha(0);
    add_view(*back_, pack, s_window("go_buy_apple").get());
    kit::juggler().tween(pack, 0.5, "easeOut")->animate("x", k_pack_window.x).fade_to(1);
    // 3.
    crystal_pack_test();
    all_card_check();
    // 4.
    later(0.5, [](Shopping& s) {
        s.rebuild_back();
        app::S_d::set_exe(false);
    });
}

// Brings the back layer to its resting state whatever the transition left in it. The corner
// windows go in last so that they lie on top.
void Shopping::rebuild_back() {
    back_->remove_children();
    auto pack = s_window("pack");
    if (mode == "pack") {
        // Tweens and timer end at about the same moment; stopping the tween and setting the final
        // values keeps the pack from resting slightly off.
        kit::juggler().remove_tweens(pack.get());
        pack->set_position(k_pack_window.x, k_pack_window.y);
        pack->set_alpha(1);
        back_->add_child(pack);
    } else {
        kit::juggler().remove_tweens(single_.get());
        single_->set_alpha(1);
        back_->add_child(single_);
    }
    back_->add_child(s_window("go_buy_apple"));
    back_->add_child(s_window("go_get_apple"));
}

void Shopping::close_reveal() {
    // 1.
    show_saved_amounts();
    // 2.
    for (const auto& card : card_A) {
        if (card->ps) card->ps->stop();
        kit::juggler().remove_tweens(card.get());
        // A fading card must not take another tap, so its input goes before the tween starts.
        card->set_touchable(false);
        card->remove_touch_listeners();
        // The tween holds only a weak reference in its callback, so a card already released is
        // skipped.
        kit::juggler().tween(card, 0.2, "linear")->fade_to(0).on_complete([c = std::weak_ptr<kit::Card>(card)]() {
            if (auto card = c.lock()) card->remove_from_parent(true);
        });
    }
    // 3.
    kit::juggler().tween(card_ryokai_, 0.2, "easeOut")->fade_to(0).on_complete(guarded([](Shopping& s) {
        s.card_ryokai_->remove_from_parent();
    }));
    // 4.
    black_back_->remove_touch_listener(pack_listener_);
    // The veil is shared with the windows, so the reveal's listener must not stay on it; zero
    // marks that none is attached.
    pack_listener_ = 0;
    kit::juggler().remove_tweens(black_back_.get());
    kit::juggler().tween(black_back_, 0.5, "linear")->fade_to(0).on_complete(guarded([](Shopping& s) {
        s.black_back_->remove_from_parent();
        // The cards fade in 0.2 s and the veil in 0.5 s, so the list is emptied and the lock
        // cleared after the last fade.
        s.card_A.clear();
        app::S_d::set_exe(false);
    }));
}

}  // namespace collection
