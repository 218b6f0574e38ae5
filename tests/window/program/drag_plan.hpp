#pragma once
// Which card the window test drags and where it lets go. Positions are stage coordinates of the
// 480x800 design screen; the program's window is 480x800 as well, so they are window pixels too.
#include "platform/stage.hpp"

#include <optional>
#include <string>

namespace window_test {

struct DragPlan {
    int card_id = 0;      // instance id of the hand card
    int card_number = 0;  // its row in the card table
    int from_x = 0, from_y = 0;
    int to_x = 0, to_y = 0;
    int cell = -1;
};

// How far above the finger a held hand card is carried.
inline constexpr int k_lift = 60;

// The first card of the seat's hand that is a monster the seat can pay for now, pressed at its
// centre, and an empty own cell to drop it on; nullopt (with the reason) when there is none or
// when a press at the card's centre would reach something else.
std::optional<DragPlan> plan_drag(platform::Stage& stage, int seat, std::string* why);

}  // namespace window_test
