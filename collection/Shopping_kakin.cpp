// The purchase-result window of a crystal pack: waiting for the store, then its result.
#include "collection/Kakin.hpp"
#include "collection/Shopping.hpp"

#include "app/S_d.hpp"
#include "app/SoundManagerS.hpp"
#include "kit/juggler.hpp"
#include "platform/tween.hpp"

namespace collection {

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

void Shopping::kakin(int type, int kind, const std::string& order_id) {
    auto w = s_window("kakin_kekka");
    if (w->parent() != back_.get()) back_->add_child(w);
    // 1.
    w->reset();
    kit::juggler().remove_tweens(w.get());
    const double mid_x = w->frame()->width() / 2, mid_y = w->frame()->height() / 2;
    auto remove = guarded([](Shopping& s) { s.s_window("kakin_kekka")->remove_from_parent(); });
    const bool credited = (type == 0 || type == 2) && crystal_pack_amount(kind) > 0;
    if (type == 0) {
        kit::juggler().tween(w, 0.2, "easeOut")->scale_to(1.2).reverse(true).repeat_count(2);
        kit::juggler().tween(w, 0.5, "easeOut")->delay(2).scale_to(0).on_complete(remove);
    } else if (type == 2) {
        kit::juggler().tween(w, 0.3, "linear")->delay(1).scale_to(0).on_complete(remove);
    } else {
        kit::juggler().tween(w, 0.3, "linear")->scale_to(0).on_complete(remove);
    }
    if (credited) {
        // 2. (and an earlier purchase that the store has just consumed: it was paid for too)
        if (auto sounds = app::S_d::sound_managers()) sounds->try_play("buying");
        text_picture(type == 0 ? "t_crystal_" + std::to_string(kind) : "t_crystal_0", 0.6, mid_x, mid_y, *w);
        credit_crystal_pack(kind, order_id);
        show_saved_amounts();
    } else if (type == 2) {
        text_picture("t_crystal_0", 0.6, mid_x, mid_y, *w);
    }
    // 5.
    app::S_d::set_exe(false);
}

}  // namespace collection
