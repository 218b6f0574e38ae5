/*
 * Runs the pop as one repeating tween and remembers the resting scale, so that an interrupted pop
 * can be put back before the next.
 */
#include "kit/pop.hpp"

#include "kit/juggler.hpp"

namespace kit {

bool Pop::running() const {
    auto t = tween_.lock();
    // The tween is held weakly, so one that has gone, completed or left the juggler counts as not
    // running.
    return t && !t->is_complete() && juggler().contains(t.get());
}

void Pop::stop(platform::DisplayObject& target) {
    if (!running()) return;
    juggler().remove(tween_.lock().get());
    target.set_scale_x(rest_x_);
    target.set_scale_y(rest_y_);
}

void Pop::play(platform::DisplayObject& target, double to_scale) {
    auto self = target.weak_from_this().lock();
    if (!self) return;  // not owned by a pointer: nothing can animate it
    if (running()) {
        // The scale is mid-pop here, so the resting values are restored, not read again.
        stop(target);
    } else {
        rest_x_ = target.scale_x();
        rest_y_ = target.scale_y();
    }
    auto t = juggler().tween(self, 0.15, "easeOut");
    t->animate("scaleX", to_scale).animate("scaleY", to_scale).repeat_count(2).reverse(true);
    tween_ = t;
}

}  // namespace kit
