/*
 * Turns the linear progress of a tween into eased progress, through plain functions and a registry
 * that hands them out by name. The in-out curves run the in curve and then the out curve at double
 * speed, each scaled to half the range. The registry keeps one entry per name in a single list
 * that lookups scan and registrations change, and an unknown name falls back to linear.
 */
#include "platform/easing.hpp"

#include <utility>

namespace platform {

namespace easing {

double linear(double t) {
    return t;
}

double ease_in(double t) {
    return t * t * t;
}

double ease_out(double t) {
    const double inv = t - 1.0;
    return inv * inv * inv + 1.0;
}

double ease_in_out(double t) {
    if (t < 0.5) return 0.5 * ease_in(t * 2.0);
    return 0.5 * ease_out((t - 0.5) * 2.0) + 0.5;
}

double ease_in_back(double t) {
    if (t >= 1.0) return 1.0;  // (s + 1) - s need not round to 1 exactly
    const double s = k_back_overshoot;
    // Negative while t is below s / (s + 1), about 0.63: t = 0.5 gives about -0.088.
    return t * t * ((s + 1.0) * t - s);
}

double ease_out_back(double t) {
    // The formula gives 2.2e-16 at 0; a reversed cycle must come back to its start exactly.
    if (t == 0.0) return 0.0;
    const double s = k_back_overshoot;
    const double inv = t - 1.0;
    return inv * inv * ((s + 1.0) * inv + s) + 1.0;
}

double ease_in_out_back(double t) {
    if (t < 0.5) return 0.5 * ease_in_back(t * 2.0);
    return 0.5 * ease_out_back((t - 0.5) * 2.0) + 0.5;
}

double ease_out_bounce(double t) {
    // k is d squared, so the first parabola reaches 1 at t = 1/d; the later ones dip to 0.75,
    // 0.9375 and 0.984375 and join at 1. For t = 0.5 the second gives 0.765625.
    constexpr double k = 7.5625, d = 2.75;
    if (t >= 1.0) return 1.0;
    if (t < 1.0 / d) return k * t * t;
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return k * t * t + 0.984375;
}

}  // namespace easing

EasingRegistry::EasingRegistry() {
    curves_ = {{"linear", easing::linear},
               {"easeIn", easing::ease_in},
               {"easeOut", easing::ease_out},
               {"easeInOut", easing::ease_in_out},
               {"easeInBack", easing::ease_in_back},
               {"easeOutBack", easing::ease_out_back},
               {"easeInOutBack", easing::ease_in_out_back},
               {"easeOutBounce", easing::ease_out_bounce}};
}

// The pointer goes into curves_ and lasts only until a registration adds another name; find()
// therefore copies the curve out.
const EasingRegistry::Named* EasingRegistry::named(std::string_view name) const {
    for (const Named& n : curves_)
        if (n.name == name) return &n;
    return nullptr;
}

bool EasingRegistry::register_easing(std::string name, Easing curve) {
    if (name.empty() || !curve) return false;
    for (Named& n : curves_)
        if (n.name == name) {
            n.curve = std::move(curve);
            return true;
        }
    curves_.push_back({std::move(name), std::move(curve)});
    return true;
}

bool EasingRegistry::has(std::string_view name) const {
    return named(name) != nullptr;
}

EasingLookup EasingRegistry::find(std::string_view name) const {
    if (const Named* n = named(name)) return {n->curve, true};
    return {easing::linear, false};
}

}  // namespace platform
