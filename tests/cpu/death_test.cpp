// Death resolution in the model: who dies with effects, in which order, and who only leaves.
#include "tests/cpu/cpu_fixture.hpp"

namespace cpu_test {
namespace {

class DeathTest : public CpuTest {
protected:
    // Marks the cell dying by damage and resolves.
    void kill_and_resolve(int seat, int cell) {
        board().at(seat, cell).damage = 99;
        model().death_check(board());
    }
};

TEST_F(DeathTest, NoDyingPieceLeavesTheBoardAsTheRecomputationMakesIt) {
    board().at(1, 0) = monster(2, 3, {97});
    board().at(0, 1) = monster(4, 4);
    Board recomputed = board();
    model().buff_update(recomputed);
    model().death_check(board());
    EXPECT_EQ(cpu::field_to_json(board()), cpu::field_to_json(recomputed));
}

TEST_F(DeathTest, ALive262HolderSilencesEveryEffectButTheDeadStillLeave) {
    board().at(1, 0) = monster(2, 3, {97, 267});
    board().at(0, 0) = monster(2, 3, {262});
    board().at(1, 1) = monster(2, 3, {262});  // dies too: its own 262 does not count
    board().at(1, 1).damage = 9;
    kill_and_resolve(1, 0);
    EXPECT_TRUE(board().at(1, 0).empty);
    EXPECT_TRUE(board().at(1, 1).empty);
    EXPECT_EQ(board().at(0, 3).attack, 0);
    EXPECT_EQ(board().bonus[1], 0);
}

TEST_F(DeathTest, TheDead262HolderItselfSilencesNothing) {
    board().at(1, 0) = monster(2, 3, {262, 267});
    kill_and_resolve(1, 0);
    EXPECT_EQ(board().bonus[1], 40);
}

TEST_F(DeathTest, A198DeathHitsEveryPlaceThenItsFacingEnemyAndResolvesInSeatPasses) {
    // CPU (seat 1) cell 0 dies with 198: 2 to every live place, then 3 more to the enemy it faces.
    board().at(1, 0) = monster(1, 1, {198});
    board().at(1, 2) = monster(1, 2, {267});  // killed by the 2: resolved in the same pass, with effects
    board().at(1, 1) = monster(1, 9);
    board().at(0, 2) = monster(1, 9, {222});  // faces the dead: 2 + 3, survives
    board().at(0, 0) = monster(1, 2, {222});  // dies in the other seat's pass: the CPU cell it faces is gone
    kill_and_resolve(1, 0);
    EXPECT_EQ(board().at(0, 3).damage, 2);
    EXPECT_EQ(board().at(1, 3).damage, 2);
    EXPECT_EQ(board().at(0, 2).damage, 5);
    EXPECT_TRUE(board().at(1, 2).empty);
    EXPECT_EQ(board().bonus[1], 40) << "the CPU's cell 2 died with its effects in the CPU's pass";
    EXPECT_TRUE(board().at(0, 0).empty);
    EXPECT_EQ(board().at(1, 1).damage, 2);
}

TEST_F(DeathTest, ACpuPieceKilledInTheOtherSeatsPassLeavesWithoutEffects) {
    board().at(0, 0) = monster(1, 1, {222});  // dies, 1 to the CPU cell 2 it faces
    board().at(1, 2) = monster(1, 1, {267});
    kill_and_resolve(0, 0);
    EXPECT_TRUE(board().at(1, 2).empty);
    EXPECT_EQ(board().bonus[1], 0);
}

TEST_F(DeathTest, A244DeathTakesTheFacingEnemyIntoItsCell) {
    board().at(1, 0) = monster(1, 1, {244});
    Place taken = monster(3, 4, {}, 31);
    taken.action_count = 1;
    taken.turn_count = 5;
    board().at(0, 2) = taken;
    kill_and_resolve(1, 0);
    EXPECT_TRUE(board().at(0, 2).empty);
    const Place& now = board().at(1, 0);
    EXPECT_FALSE(now.empty);
    EXPECT_EQ(now.piece, 31);
    EXPECT_EQ(now.action_count, 0);
    EXPECT_EQ(now.turn_count, 0);
}

TEST_F(DeathTest, Card35sDeathLifts108HoldersOnBothSides) {
    board().at(0, 1) = monster(1, 1);
    board().at(0, 1).card = 35;
    board().at(0, 0) = monster(1, 3, {108});
    board().at(1, 1) = monster(1, 3, {108});
    kill_and_resolve(0, 1);
    EXPECT_EQ(board().at(0, 0).last_buff[0], 3);
    EXPECT_EQ(board().at(1, 1).last_buff[0], 3);
}

TEST_F(DeathTest, A364DeathLiftsOnlyTheLiveSurvivor) {
    board().at(1, 0) = monster(1, 1, {364});
    board().at(1, 1) = monster(1, 5);
    board().at(1, 2) = monster(1, 1);
    board().at(1, 2).damage = 5;
    kill_and_resolve(1, 0);
    EXPECT_EQ(board().at(1, 1).last_buff, (std::array<int, 2>{2, 2}));
    EXPECT_TRUE(board().at(1, 2).empty);
}

TEST_F(DeathTest, ReactionsOfTheLiving) {
    board().at(1, 0) = monster(1, 1);
    board().at(1, 1) = monster(1, 5, {164, 229, 324});
    board().at(0, 0) = monster(1, 5, {212, 245, 331});
    kill_and_resolve(1, 0);
    EXPECT_EQ(board().draw[1], 1);
    EXPECT_EQ(board().at(1, 1).last_buff, (std::array<int, 2>{1, 2}));
    EXPECT_EQ(board().at(1, 3).damage, 2);
    EXPECT_EQ(board().at(0, 0).last_buff, (std::array<int, 2>{3, 0}));
}

TEST_F(DeathTest, DeathEffectsOnPlayersAndCounters) {
    board().at(1, 0) = monster(1, 1, {97, 266, 310});
    board().at(0, 3).damage = 5;
    kill_and_resolve(1, 0);
    EXPECT_EQ(board().at(0, 3).attack, 2);
    EXPECT_EQ(board().at(0, 3).damage, 2);
    EXPECT_EQ(board().at(1, 3).damage, 10);
}

TEST_F(DeathTest, AreaAndDollEffects) {
    board().at(1, 1) = monster(1, 1, {320, 339});
    board().at(0, 0) = monster(1, 9);
    board().at(0, 1) = monster(1, 9);
    board().at(0, 2) = monster(1, 9);
    board().at(0, 2).doll = true;
    board().at(1, 0) = monster(1, 9);
    kill_and_resolve(1, 1);
    // The middle's neighbours: its own side cells and all three of the other seat.
    EXPECT_EQ(board().at(1, 0).damage, 2);
    EXPECT_EQ(board().at(0, 0).damage, 2);
    EXPECT_EQ(board().at(0, 1).damage, 2);
    EXPECT_EQ(board().at(0, 2).damage, 3) << "339 hits the live doll, 320 its neighbours";
}

}  // namespace
}  // namespace cpu_test
