#pragma once
// What a set-up message gives for a whole battle: the CPU's seat and jewel and the two tables.
#include "cpu/tables.hpp"

namespace cpu {

enum Jewel : int { topaz = 0, sapphire = 1, ruby = 2, emerald = 3, amethyst = 4 };

struct Setup {
    int player = 1;  // the CPU seat
    int gem = 0;     // its jewel kind, for the whole battle
    Tables tables;
    int enemy() const { return 1 - player; }
};

}  // namespace cpu
