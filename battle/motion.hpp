#pragma once
// Tweens and timed calls of the board, all on the kit's clock (the application's in the game,
// the test's own in tests), so the board runs the same headless as in a window.
#include "platform/clock.hpp"
#include "platform/display_object.hpp"
#include "platform/tween.hpp"

#include <functional>
#include <memory>
#include <string_view>

namespace battle {

std::shared_ptr<platform::Tween> tween(const std::shared_ptr<platform::DisplayObject>& target, double seconds,
                                       std::string_view easing = "linear");
// A tween of n legs: to the end values and back, alternately (500 or 1000 stand for a loop).
std::shared_ptr<platform::Tween> legs(const std::shared_ptr<platform::DisplayObject>& target, double seconds, int n,
                                      std::string_view easing = "linear");
void stop_tweens(const platform::DisplayObject* target);
bool has_tweens(const platform::DisplayObject* target);
platform::DelayedCallId after(double seconds, std::function<void()> call, const void* owner = nullptr);

}  // namespace battle
