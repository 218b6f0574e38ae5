// The board's places and mirrors for either local seat, the bearings between places, and the
// hit tests of touch input.
#include "battle_fixture.hpp"

#include "battle/board_geometry.hpp"

namespace {

using battle::B_d;
using battle::Place;

TEST(BoardGeometry, CellsStandMirroredForEitherLocalSeat) {
    constexpr double pi = 3.141592653589793;
    // The argument is the local seat, whose cells take the lower half of the board. The tables are
    // shared by both seats and by all callers, so a test that reads them builds them first.
    battle::build_place_tables(1);
    EXPECT_EQ(B_d::field_card_place_A[1][0], (Place{135, 430, 0}));
    EXPECT_EQ(B_d::field_card_place_A[0][0], (Place{345, 290, pi}));
    EXPECT_EQ(B_d::field_card_place_A[0][3], (Place{240, 170, 0}));
    EXPECT_EQ(B_d::field_card_place_A[0][4], (Place{415, 170, 0}));
    // Building again for the other seat replaces the tables: seat 0 now gets the places that seat
    // 1 had, and the other way round.
    battle::build_place_tables(0);
    EXPECT_EQ(B_d::field_card_place_A[0][0], (Place{135, 430, 0}));
    EXPECT_EQ(B_d::field_card_place_A[1][0], (Place{345, 290, pi}));
    EXPECT_EQ(B_d::deck_place_A[1], (std::array<double, 4>{17, 190, -0.5, -0.5}));
    EXPECT_EQ(B_d::hand_place_A[0], (std::array<double, 2>{1700, 0}));
    // This is the point that place 4 of the far seat had in the first half of the test, so the two
    // tables have to agree.
    EXPECT_EQ(B_d::gem_place_A[1], (std::array<int, 2>{415, 170}));
}

TEST(BoardGeometry, FacingPlacesSumToTheScreenCentre) {
    for (int local = 0; local < 2; ++local) {
        battle::build_place_tables(local);
        for (int seat = 0; seat < 2; ++seat) {
            for (int cell = 0; cell < 3; ++cell) {
                // The other row is this one turned by a half turn about the board's centre...
                const Place a = B_d::field_card_place_A[std::size_t(seat)][std::size_t(cell)];
                const Place b = B_d::field_card_place_A[std::size_t(1 - seat)][std::size_t(cell)];
                EXPECT_EQ(a.x + b.x, 480) << local << seat << cell;
                EXPECT_EQ(a.y + b.y, 720) << local << seat << cell;
                // ...so that a seat's cell n faces the other seat's cell 2 - n in the same column.
                const Place facing = B_d::field_card_place_A[std::size_t(1 - seat)][std::size_t(2 - cell)];
                // With cell 0 at x 135, the other seat's cell 0 stands at 480 - 135 = 345 and its
                // cell 2 back at 135, so cells in one column add up to 2 in their numbers.
                EXPECT_EQ(a.x, facing.x);
                EXPECT_NE(a.y, facing.y);
                EXPECT_NEAR(std::abs(a.rotation - facing.rotation), 3.141592653589793, 1e-12);
            }
            const Place h = B_d::field_card_place_A[std::size_t(seat)][3];
            const Place o = B_d::field_card_place_A[std::size_t(1 - seat)][3];
            EXPECT_EQ(h.x + o.x, 480);
            EXPECT_EQ(h.y + o.y, 720);
        }
    }
}

TEST(BoardGeometry, BearingsBetweenPlaces) {
    for (int local = 0; local < 2; ++local) {
        battle::build_place_tables(local);
        const auto L = std::size_t(local), O = std::size_t(1 - local);
        // The indices run from seat and place to seat and place. Angle 0 points from the local
        // side straight at the opponent's, and the distance is 430 - 290 = 140.
        EXPECT_EQ(B_d::radian_A[L][1][O][1], (battle::Bearing{0, 140}));
        // From (135, 430) to (345, 290) is 210 across and 140 up: the angle is atan(210 / 140) =
        // 0.98279, and the length of 252.4 is kept as the whole number 252. Bearings to the left
        // are negative, as from place 3 to cell 0 below.
        EXPECT_NEAR(B_d::radian_A[L][0][O][0].angle, 0.98279, 1e-5);
        EXPECT_EQ(B_d::radian_A[L][0][O][0].distance, 252);
        EXPECT_NEAR(B_d::radian_A[L][3][L][0].angle, -0.71882, 1e-5);
        EXPECT_EQ(B_d::radian_A[L][3][L][0].distance, 159);
        EXPECT_EQ(B_d::radian_A[O][2][O][2], (battle::Bearing{0, 0}));
        // The way back points the other way round.
        EXPECT_NEAR(B_d::radian_A[O][0][L][0].angle, 0.98279 - 3.141592653589793, 1e-5);
    }
}

TEST(BoardGeometry, HitTestsIncludeBothEnds) {
    battle::build_place_tables(0);
    struct Case {
        int seat, place, x, y;
        bool hit;
    };
    // Cell 0 of the local seat reaches from x 66 to 186, both included. The last row uses the
    // centre of that cell, so seat 2 and place 5 miss because of their numbers and not because of
    // the point.
    const Case cases[] = {
        {0, 0, 185, 400, true},  {0, 1, 185, 400, true},  // neighbouring cells share x 185 and 186
        {0, 0, 186, 400, true},  {0, 1, 186, 400, true},  {0, 0, 187, 400, false}, {0, 0, 66, 360, true},
        {0, 0, 65, 360, false},  {0, 0, 186, 488, true},  {0, 0, 186, 489, false}, {1, 2, 185, 300, true},
        {1, 1, 186, 300, true},  {0, 3, 240, 550, true},  {0, 4, 10, 490, true},   {1, 4, 475, 230, true},
        {2, 0, 135, 430, false}, {0, 5, 135, 430, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(battle::area_hit(c.seat, c.place, c.x, c.y), c.hit)
            << c.seat << " " << c.place << " " << c.x << "," << c.y;

    EXPECT_TRUE(battle::turn_end_area_hit(385, 330));
    EXPECT_FALSE(battle::turn_end_area_hit(384, 330));
    EXPECT_TRUE(battle::turn_end_area_hit(485, 390));
    EXPECT_TRUE(battle::deck_area_hit(417, 480));
    EXPECT_FALSE(battle::deck_area_hit(416, 480));
    // The deck area goes past the left edge of the screen, so a negative x can still hit.
    EXPECT_TRUE(battle::deck_area_hit(-33, 240));
    // The columns are centred on 135, 240 and 345 and hit up to 50 to either side, which gives the
    // edges 85 and 395 and makes 189 a miss for the middle one. Column 3 does not exist and is
    // refused even at a point inside the middle column.
    EXPECT_TRUE(battle::line_area_hit(0, 85, 240));
    EXPECT_TRUE(battle::line_area_hit(2, 395, 480));
    EXPECT_FALSE(battle::line_area_hit(1, 189, 300));
    EXPECT_FALSE(battle::line_area_hit(3, 240, 300));
}

// The first argument picks the side directly, so no place tables are built here.
TEST(BoardGeometry, PipsAreTheSamePatternTurnedByAHalfTurn) {
    for (int k = 1; k <= 15; ++k) {
        const auto a = battle::mana_pip_place(true, k);
        const auto b = battle::mana_pip_place(false, k);
        EXPECT_EQ(a.x + b.x, 480);
        EXPECT_EQ(a.y + b.y, 720);
    }
    EXPECT_EQ(battle::mana_pip_place(true, 6).x, 358);
    EXPECT_EQ(battle::mana_pip_place(true, 6).y, 500);
    // The soul marks are checked by their own values: 583 and 135 add up to 718, so the sum of 720
    // that holds for the pips does not hold for them.
    EXPECT_EQ(battle::soul_mark_place(true, 3).y, 583);
    EXPECT_EQ(battle::soul_mark_place(false, 3).y, 135);
}

}  // namespace
