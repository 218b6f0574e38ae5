// The purchase-result window of a crystal pack: waiting for the store, then what Kakin settled.
#include "collection/Kakin.hpp"
#include "collection/Shopping.hpp"

#include "app/S_d.hpp"
#include "app/SoundManagerS.hpp"
#include "kit/juggler.hpp"
#include "platform/tween.hpp"

namespace collection {

// Shows the waiting message; kakin later reuses the same window for the result.
void Shopping::kakin_server() {
    auto w = s_window("kakin_kekka");
    back_->add_child(w);
    w->reset();
    kit::juggler().remove_tweens(w.get());
    w->set_scale(0);
    w->set_alpha(1);
    kit::juggler().tween(w, 0.5, "easeOut")->scale_to(1);
    text_picture("t_server", 0.6, w->frame()->width() / 2, w->frame()->height() / 2, *w);
}

void Shopping::kakin(Settlement outcome, int kind) {
    auto w = s_window("kakin_kekka");
    // The waiting window may still be up, in which case it is kept where it is.
    if (w->parent() != back_.get()) back_->add_child(w);
    // 1.
    w->reset();
    // Stops the growth begun by kakin_server, and also a removal still pending from an earlier
    // result, which would take the new message away.
    kit::juggler().remove_tweens(w.get());
    const double mid_x = w->frame()->width() / 2, mid_y = w->frame()->height() / 2;
    auto remove = guarded([](Shopping& s) { s.s_window("kakin_kekka")->remove_from_parent(); });
    switch (outcome) {
        case Settlement::credited:
            // 2.
            kit::juggler().tween(w, 0.2, "easeOut")->scale_to(1.2).reverse(true).repeat_count(2);
            kit::juggler().tween(w, 0.5, "easeOut")->delay(2).scale_to(0).on_complete(remove);
            text_picture("t_crystal_" + std::to_string(kind), 0.6, mid_x, mid_y, *w);
            break;
        case Settlement::recovered:
        case Settlement::already_credited:
            // 4. An earlier purchase delivered: now, or before.
            kit::juggler().tween(w, 0.3, "linear")->delay(1).scale_to(0).on_complete(remove);
            text_picture("t_crystal_0", 0.6, mid_x, mid_y, *w);
            break;
        // No message here: the emptied window just shrinks away.
        case Settlement::not_paid:
            // 3.
            kit::juggler().tween(w, 0.3, "linear")->scale_to(0).on_complete(remove);
            break;
    }
    // already_credited shares the picture of recovered but adds nothing now, so it gets no sound
    // and no counter refresh. The exe flag is lowered below without waiting for the window's
    // tweens.
    if (outcome == Settlement::credited || outcome == Settlement::recovered) {
        if (auto sounds = app::S_d::sound_managers()) sounds->try_play("buying");
        show_saved_amounts();
    }
    // 5.
    app::S_d::set_exe(false);
}

}  // namespace collection
