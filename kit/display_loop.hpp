#pragma once
// The frame loop that a scene may stand still while something of the platform covers the game
// (a rewarded video), and the loop's own clock for time limits that must count meanwhile. The
// program binds its application; unbound (tools, most tests) nothing is suspended and the loop
// clock is the kit's clock.
#include "platform/application.hpp"
#include "platform/clock.hpp"

namespace kit {

void bind_display_loop(platform::Application* application);
// Null while unbound.
platform::Application* display_loop();
platform::Clock& loop_clock();

}  // namespace kit
