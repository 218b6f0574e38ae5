#pragma once
// How the CPU opponent stores a worth: the integer part of the value just computed (toward zero),
// and 0 for a value that is not a number. Every store goes through here, in the order the rules
// give, so that a board gives the same worth on every machine.
#include <cmath>
#include <limits>

namespace cpu {

inline int store(double value) {
    if (std::isnan(value)) return 0;
    if (value >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(value);  // truncates toward zero
}

}  // namespace cpu
