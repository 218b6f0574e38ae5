#pragma once
// The board's fixed geometry, turned so that the local seat always sits at the bottom: the place
// tables of B_d, the bearings between places, the pip places, and the hit tests of touch input.
#include "battle/board_types.hpp"
#include "platform/geometry.hpp"

namespace battle {

// A place 0 to 4 of the bottom (local) or the top row.
Place board_place(bool local_side, int place);
// Fills every place table of B_d and radian_A for that local seat.
void build_place_tables(int local_seat);

// Mana pip k (1 to 15) and soul mark k (1 to 3) of the bottom or the top seat.
platform::Point mana_pip_place(bool local_side, int k);
platform::Point soul_mark_place(bool local_side, int k);

// Hit tests on the touch point cut to integers; both ends of every range are included.
bool area_hit(int seat, int place, int x, int y);  // place 0 to 4 of a seat
bool line_area_hit(int column, int x, int y);      // screen column 0 to 2 from the left
bool turn_end_area_hit(int x, int y);
bool deck_area_hit(int x, int y);  // either deck; callers tell them apart by y < 400

}  // namespace battle
