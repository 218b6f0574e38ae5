#pragma once
// The small animations the shell's screens share: the press bounce of an accepted tap and the blink of a
// message, on the clock the scene runs on.
#include "platform/clock.hpp"
#include "platform/display_object.hpp"

#include <functional>
#include <memory>

namespace shell {

// To 0.9 of the current scale and back, 0.2 s each way, easing out.
void bounce(platform::Clock& clock, const std::shared_ptr<platform::DisplayObject>& control);

// Opacity from `from` to `to` and back, `legs` fades of `seconds` each after `delay`; `done` at the end.
void blink(platform::Clock& clock, const std::shared_ptr<platform::DisplayObject>& image, double seconds, int legs,
           const char* easing, double delay = 0, std::function<void()> done = nullptr, double from = 0, double to = 1);

}  // namespace shell
