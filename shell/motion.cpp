/*
 * Both functions only set up tweens on the given clock and return at once; a null control or image
 * is left alone.
 */
#include "shell/motion.hpp"

#include "platform/tween.hpp"

namespace shell {

void bounce(platform::Clock& clock, const std::shared_ptr<platform::DisplayObject>& control) {
    if (!control) return;
    const double sx = control->scale_x(), sy = control->scale_y();
    auto back = std::make_shared<platform::Tween>(control, 0.2, platform::easing::ease_out);
    back->animate("scaleX", sx).animate("scaleY", sy);
    // `back` aims at the scale read before the shrink: a control at 1.2 goes to 1.08 and returns
    // to 1.2.
    clock.tween(control, 0.2, "easeOut")->animate("scaleX", sx * 0.9).animate("scaleY", sy * 0.9).next_tween(back);
}

void blink(platform::Clock& clock, const std::shared_ptr<platform::DisplayObject>& image, double seconds, int legs,
           const char* easing, double delay, std::function<void()> done, double from, double to) {
    if (!image) return;
    // An earlier fade left on the image would go on writing its opacity against this one.
    clock.remove_tweens(image.get());
    image->set_alpha(from);
    auto& t = clock.tween(image, seconds, easing)->fade_to(to).repeat_count(legs).reverse(true).delay(delay);
    if (done) t.on_complete(std::move(done));
}

}  // namespace shell
