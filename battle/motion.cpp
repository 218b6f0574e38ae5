/*
 * Forwards to kit::juggler(), fetched afresh on each call, and keeps no state of its own.
 */
#include "battle/motion.hpp"

#include "kit/juggler.hpp"

namespace battle {

std::shared_ptr<platform::Tween> tween(const std::shared_ptr<platform::DisplayObject>& target, double seconds,
                                       std::string_view easing) {
    return kit::juggler().tween(target, seconds, easing);
}

std::shared_ptr<platform::Tween> legs(const std::shared_ptr<platform::DisplayObject>& target, double seconds, int n,
                                      std::string_view easing) {
    auto t = tween(target, seconds, easing);
    // An even n ends back at the start values and an odd n at the end values: 2 legs make one full
    // pulse, 3 stop at the far end.
    t->repeat_count(n).reverse(true);
    return t;
}

void stop_tweens(const platform::DisplayObject* target) {
    // Null is accepted here and in has_tweens, so callers need not test the target.
    if (target) kit::juggler().remove_tweens(target);
}

bool has_tweens(const platform::DisplayObject* target) {
    return target && kit::juggler().contains_tweens(target);
}

platform::DelayedCallId after(double seconds, std::function<void()> call, const void* owner) {
    return kit::juggler().delayed_call(seconds, std::move(call), owner);
}

}  // namespace battle
