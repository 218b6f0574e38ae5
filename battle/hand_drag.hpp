#pragma once
// The hand card held under the finger, shared by the battle's hand handler and the mulligan's:
// lifted above the finger, following it with a lag and a lean, and put back in the hand by x.
#include <memory>

namespace kit {
class Card;
}

namespace platform {
struct TouchEvent;
}

namespace battle::hand_drag {

using CardPtr = std::shared_ptr<kit::Card>;

// A card whose centre lies below this line is in the hand zone; above it, over the board.
inline constexpr double k_hand_line = 620;
// The held card rides this far above the finger.
inline constexpr double k_lift = 60;

// Brings the card to the top of the hand layer and eases it in 0.5 s to the point above the
// finger, at scale 0.75 and upright.
void lift(const CardPtr& card, double finger_x, double finger_y);
// One finger move: the card takes the step less a tenth of the lag it still had behind the point
// above the finger, leans with the sideways step, and settles in 0.3 s (smaller over the board).
// Answers whether the card is now in the hand zone.
bool follow(const CardPtr& card, const platform::TouchEvent& e);
// Where a card released in the hand zone goes: the index, in the hand without it, of the first
// other card lying further right, or the end.
int reorder_place(const CardPtr& card, int seat);

}  // namespace battle::hand_drag
