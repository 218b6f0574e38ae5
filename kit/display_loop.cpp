/*
 * Keeps one application pointer, which it does not own, and chooses the loop clock from it at each
 * call.
 */
#include "kit/display_loop.hpp"

#include "kit/juggler.hpp"

namespace kit {

namespace {

platform::Application*& bound() {
    static platform::Application* application = nullptr;
    return application;
}

}  // namespace

void bind_display_loop(platform::Application* application) {
    bound() = application;
}

platform::Application* display_loop() {
    return bound();
}

platform::Clock& loop_clock() {
    platform::Application* a = bound();
    // Unbound, this follows whatever clock the kit currently uses.
    return a ? a->loop_clock() : juggler();
}

}  // namespace kit
