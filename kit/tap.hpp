#pragma once
// The menus' tap test: a touch is a tap only when it ends no farther from where it began than the
// square root of 200 pixels (the squared distance is compared, so a release exactly on the edge is a
// tap). Scenes that also bound the press's duration test that themselves.
#include "platform/geometry.hpp"

namespace kit {

inline constexpr double k_tap_slop_squared = 200;

inline double distance_squared(platform::Point a, platform::Point b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

inline bool is_tap(platform::Point began, platform::Point ended) {
    return distance_squared(began, ended) <= k_tap_slop_squared;
}

}  // namespace kit
