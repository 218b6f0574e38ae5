#pragma once
// Small value types of the board: per-seat pairs, places and the bearings between them.
#include <array>
#include <cstdint>
#include <vector>

namespace battle {

// Every per-seat value is indexed by seat (0 or 1), never by own and opposing side.
template <class T>
using PerSeat = std::array<T, 2>;

// Card numbers, counts or places, as the records and the set-ups list them.
using IntList = std::vector<std::int32_t>;

inline constexpr bool valid_seat(int seat) {
    return seat == 0 || seat == 1;
}

// Place indexes on one seat's side.
inline constexpr int k_cells = 3;        // places 0 to 2
inline constexpr int k_hero_place = 3;   // the seat's player piece
inline constexpr int k_gem_place = 4;    // the jewel
inline constexpr int k_awake_place = 5;  // the awakening mark (highlights and touch only)

// The centre of a place on screen and the rotation of a piece standing there.
struct Place {
    int x = 0;
    int y = 0;
    double rotation = 0;
    bool operator==(const Place&) const = default;
};

// From one place to another: the rotation that turns a picture at the first towards the
// second (0 straight up, clockwise) and the distance cut to an integer.
struct Bearing {
    double angle = 0;
    int distance = 0;
    bool operator==(const Bearing&) const = default;
};

// A touch rectangle: left, top, width, height.
struct AreaRect {
    int left = 0, top = 0, width = 0, height = 0;
};

// A lane column: centre and size.
struct LineRect {
    int x = 0, y = 0, width = 0, height = 0;
};

}  // namespace battle
