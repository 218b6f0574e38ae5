/*
 * Works out where everything on the board stands, with the local seat as the only input.
 * build_place_tables copies the side-based layouts into the seat-indexed tables of B_d, then
 * derives the bearings from the places it has just written. The area, lane and deck hit tests read
 * those tables back, so they answer for the seat of the latest call. The pip places and the
 * turn-end test use constants alone.
 */
#include "battle/board_geometry.hpp"

#include "battle/B_d.hpp"

#include <cmath>
#include <numbers>

namespace battle {

namespace {

constexpr double k_pi = std::numbers::pi;

}  // namespace

Place board_place(bool local_side, int place) {
    // The top row is the bottom row turned by a half turn: its cell n stands in the column of
    // the local cell 2 - n and faces it.
    static constexpr Place bottom[5] = {{135, 430, 0}, {240, 430, 0}, {345, 430, 0}, {240, 550, 0}, {70, 550, 0}};
    // Only the three cells are turned; places 3 and 4 keep rotation 0 and stand upright on both
    // sides.
    static constexpr Place top[5] = {
        {345, 290, k_pi}, {240, 290, k_pi}, {135, 290, k_pi}, {240, 170, 0}, {415, 170, 0}};
    // Place 5, the awakening mark, has no entry either and gives the zero Place.
    if (place < 0 || place > 4) return {};
    return local_side ? bottom[place] : top[place];
}

void build_place_tables(int local_seat) {
    for (int seat = 0; seat < 2; ++seat) {
        const bool local = seat == local_seat;
        const std::size_t s = std::size_t(seat);
        // The _moto tables are indexed by side, 0 for local, and the filled ones by seat. With
        // local_seat 1, seat 1 takes entry 0 and seat 0 takes entry 1.
        const std::size_t moto = local ? 0 : 1;
        for (int p = 0; p < 5; ++p) B_d::field_card_place_A[s][std::size_t(p)] = board_place(local, p);
        B_d::hand_place_A[s] = B_d::hand_place_A_moto[moto];
        B_d::deck_place_A[s] = B_d::deck_place_A_moto[moto];
        B_d::gem_place_A[s] = B_d::gem_place_A_moto[moto];
        B_d::area_place_A[s] = B_d::area_place_A_moto[moto];
    }
    B_d::line_place_A = {{{135, 360, 100, 240}, {240, 360, 100, 240}, {345, 360, 100, 240}}};
    B_d::turn_end_place_A = {435, 360};

    // Places 0 to 3 only: the jewel has no bearings. A place paired with itself keeps angle 0 and
    // distance 0.
    for (std::size_t s1 = 0; s1 < 2; ++s1)
        for (std::size_t p1 = 0; p1 < 4; ++p1)
            for (std::size_t s2 = 0; s2 < 2; ++s2)
                for (std::size_t p2 = 0; p2 < 4; ++p2) {
                    const Place a = B_d::field_card_place_A[s1][p1];
                    const Place b = B_d::field_card_place_A[s2][p2];
                    Bearing bearing;
                    if (!(s1 == s2 && p1 == p2)) {
                        const double dx = b.x - a.x;
                        const double dy = b.y - a.y;
                        // Screen y grows downwards, hence -dy. From local cell 1 (240, 430) to top
                        // cell 0 (345, 290), dx is 105 and dy is -140, which gives about 0.64
                        // radians clockwise and a distance of 175.
                        bearing.angle = std::atan2(dx, -dy);
                        bearing.distance = int(std::sqrt(dx * dx + dy * dy));
                    }
                    B_d::radian_A[s1][p1][s2][p2] = bearing;
                }
}

// Five pips to a column, k counted from 1. Pip 7 is column 1, row 1: (358, 528) for the local
// side, (122, 192) for the top one, whose pips run the opposite way.
platform::Point mana_pip_place(bool local_side, int k) {
    const int column = (k - 1) / 5;
    const int row = (k - 1) % 5;
    if (local_side) return {double(330 + 28 * column), double(500 + 28 * row)};
    return {double(150 - 28 * column), double(220 - 28 * row)};
}

platform::Point soul_mark_place(bool local_side, int k) {
    if (local_side) return {150, 530 + 26.5 * (k - 1)};
    return {335, double(195 - 30 * (k - 1))};
}

bool area_hit(int seat, int place, int x, int y) {
    if (!valid_seat(seat) || place < 0 || place > 4) return false;
    const AreaRect r = B_d::area_place_A[std::size_t(seat)][std::size_t(place)];
    return x >= r.left && x <= r.left + r.width && y >= r.top && y <= r.top + r.height;
}

bool line_area_hit(int column, int x, int y) {
    if (column < 0 || column > 2) return false;
    const LineRect r = B_d::line_place_A[std::size_t(column)];
    // 50 and 120 are half the size set in build_place_tables and must change with it. Column 0
    // covers x 85 to 185 and column 1 starts at 190, so x 186 to 189 hits neither.
    return x >= r.x - 50 && x <= r.x + r.width - 50 && y >= r.y - 120 && y <= r.y + r.height - 120;
}

bool turn_end_area_hit(int x, int y) {
    // This is turn_end_place_A (435, 360) plus and minus 50 by 30, written out, so moving that
    // place means moving these bounds too.
    return x >= 385 && x <= 485 && y >= 330 && y <= 390;
}

bool deck_area_hit(int x, int y) {
    for (const auto& d : B_d::deck_place_A) {
        const double dx = std::abs(x - d[0]);
        const double dy = std::abs(y - d[1]);
        if (dx <= 50 && dy <= 50) return true;
    }
    return false;
}

}  // namespace battle
