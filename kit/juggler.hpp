#pragma once
// The frame clock that the kit's animations and per-frame checks run on. The game binds it to
// the application's clock at start; until then (tools, early tests) a clock of the kit's own
// stands in, which nothing advances unless its owner does.
#include "platform/clock.hpp"

namespace kit {

platform::Clock& juggler();
// Null goes back to the kit's own clock.
void bind_juggler(platform::Clock* clock);

}  // namespace kit
