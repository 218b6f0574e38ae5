#pragma once
// The pair of curves for an endless two-page cross-fade: page 1 tweens from opaque to clear
// along the first, page 2 from clear to opaque along the second, each over one turn and run
// back and forth. The page that leaves fades out before the one that comes fades in, so the
// two texts never show over each other, and each page stays fully shown for most of its turn.
// Both curves are symmetric about the turn's middle when run backwards, so the swap falls at
// the same place in every turn.
#include "platform/easing.hpp"

namespace platform {

namespace easing {

double page_fade_first(double t);
double page_fade_second(double t);

}  // namespace easing

// Registers them as "pageFadeFirst" and "pageFadeSecond".
void register_page_fade_easings(EasingRegistry& registry);

}  // namespace platform
