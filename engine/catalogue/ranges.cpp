/*
 * Ties each span of ability ids to the function that builds its rows, stored as a pointer so
 * listing a span builds none.
 */
#include "engine/catalogue/ranges.hpp"

namespace engine::catalogue {

const std::vector<Range>& ranges() {
    // Both bounds are inclusive and spans never overlap, but ids 267, 314 to 399 and 449 to 499
    // fall in none.
    static const std::vector<Range> list{
        {20, 59, monsters_020_059, "monsters_020_059.cpp"},   {60, 99, monsters_060_099, "monsters_060_099.cpp"},
        {100, 143, monsters_100_143, "monsters_100_143.cpp"}, {144, 199, monsters_144_199, "monsters_144_199.cpp"},
        {200, 266, monsters_200_266, "monsters_200_266.cpp"}, {268, 313, monsters_268_313, "monsters_268_313.cpp"},
        {400, 448, spells_400_448, "spells_400_448.cpp"},     {500, 606, forces_500_606, "forces_500_606.cpp"},
    };
    return list;
}

}  // namespace engine::catalogue
