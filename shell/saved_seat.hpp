#pragma once
// The player's own seat as the save describes it, the same for every battle the player starts.
#include "battle/start.hpp"

namespace shell {

// The deck in use (its counts, as long as the card table, and its jewel), the avatar and the name.
// What the save lacks or holds of another kind reads as nothing: no cards, jewel -1, avatar 0, no name.
battle::SeatStart saved_own_seat();

}  // namespace shell
