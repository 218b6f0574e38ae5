/*
 * Chooses between the bound clock and a local one at each call, so a kept reference does not
 * follow a later bind.
 */
#include "kit/juggler.hpp"
#include "kit/watched.hpp"

namespace kit {

namespace {

platform::Clock*& bound() {
    static platform::Clock* clock = nullptr;
    return clock;
}

}  // namespace

platform::Clock& juggler() {
    static platform::Clock own;
    platform::Clock* c = bound();
    return c ? *c : own;
}

void bind_juggler(platform::Clock* clock) {
    bound() = clock;
}

bool watched() {
    return !juggler().instant();
}

}  // namespace kit
