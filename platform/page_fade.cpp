#include "platform/page_fade.hpp"

namespace platform {

namespace {

// 0 before a, 1 after b, a smooth step between.
double step_between(double t, double a, double b) {
    if (t <= a) return 0.0;
    if (t >= b) return 1.0;
    const double u = (t - a) / (b - a);
    return u * u * (3.0 - 2.0 * u);
}

// Run backwards a curve is read at 1 - t: the leaving page's window [a, b] becomes the coming
// page's window [1 - b, 1 - a], so out-then-in holds in both directions when the windows meet
// at the middle.
constexpr double k_window = 0.15;

}  // namespace

namespace easing {

double page_fade_first(double t) {
    return step_between(t, 0.5 - k_window, 0.5);
}

double page_fade_second(double t) {
    return step_between(t, 0.5, 0.5 + k_window);
}

}  // namespace easing

void register_page_fade_easings(EasingRegistry& registry) {
    registry.register_easing("pageFadeFirst", easing::page_fade_first);
    registry.register_easing("pageFadeSecond", easing::page_fade_second);
}

}  // namespace platform
