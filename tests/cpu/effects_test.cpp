// The model's turn end, monster abilities and spells.
#include "tests/cpu/cpu_fixture.hpp"

#include "cpu/skills.hpp"

namespace cpu_test {
namespace {

using cpu::Target;

// Effects are played from the CPU's seat, 1. Each helper builds a new model from the current
// set-up and request and recomputes the board first, because monster() fills in just the default
// attack and health and the effects work with the current ones.
class EffectsTest : public CpuTest {
protected:
    EffectsTest() {
        // Cards that effects bring onto the board. The fixture's table is blank, so they need
        // values here: 31 and 257 are 1/1, and 258 is a 3/4 doll.
        card(31) = {1, 0, {}, 1, 1, false};
        card(257) = {1, 0, {}, 1, 1, false};
        card(258) = {3, 0, {}, 3, 4, true};
        card(213) = {1, 0, {2}, 1, 3, true};
    }
    // The source is a cell of the CPU's seat, and the target, when there is one, a seat and a
    // cell.
    void ability(int id, int source, std::optional<Target> target = std::nullopt) {
        model().buff_update(board());
        model().use_effect_card(board(), id, source, target);
    }
    void spell(int number, std::optional<Target> target = std::nullopt) {
        model().buff_update(board());
        model().use_spell_card(board(), number, target);
    }
    void turn_end() {
        model().buff_update(board());
        model().turn_end_effect(board());
    }
};

TEST_F(EffectsTest, AbilitiesThatRemoveOrMark) {
    board().at(1, 0) = monster(5, 5);
    board().at(0, 0) = monster(6, 5);
    board().at(0, 1) = monster(2, 2, {267});
    board().at(0, 1).doll = true;
    board().at(0, 2) = monster(4, 2);
    board().at(0, 2).doll = true;
    ability(248, 0);
    EXPECT_TRUE(board().at(0, 1).empty) << "a doll of attack 3 or less dies";
    // The 40 goes to the seat that lost the piece, not to the seat that used the ability.
    EXPECT_EQ(board().bonus[0], 40) << "...with its death effect";
    // Also a doll, but its attack of 4 is over the limit of 3.
    EXPECT_FALSE(board().at(0, 2).empty);
    ability(149, 0);
    EXPECT_FALSE(board().at(1, 0).empty) << "the engine has no ability 149: nothing happens";
}

TEST_F(EffectsTest, Ability284WeakensEveryMonsterAndFeedsItsSource) {
    board().at(1, 0) = monster(1, 5);
    board().at(1, 1) = monster(1, 5);
    board().at(1, 2) = monster(1, 5);
    board().at(0, 0) = monster(1, 5);
    board().at(0, 1) = monster(1, 5);
    ability(284, 1);
    // Four other monsters each lose 1/1 and the source gains 1/1 for each, so 4/4; it does not
    // weaken itself.
    EXPECT_EQ(board().at(1, 1).last_buff, (std::array<int, 2>{4, 4}));
    for (auto [s, c] : {std::pair{1, 0}, {1, 2}, {0, 0}, {0, 1}})
        EXPECT_EQ(board().at(s, c).last_buff, (std::array<int, 2>{-1, -1}));
}

TEST_F(EffectsTest, TokenSummons) {
    board().at(1, 1) = monster(1, 5);
    ability(66, 1);
    EXPECT_EQ(board().at(1, 0).piece, 31);
    EXPECT_EQ(board().at(1, 2).piece, 31);
    // The first ability has filled the side cells, so the second needs a new board to have room.
    board() = empty_board();
    board().at(1, 2) = monster(1, 5);
    // From cell 2 the ability fills both remaining cells, so it is not limited to the cell next to
    // its source.
    ability(63, 2);
    EXPECT_EQ(board().at(1, 0).piece, 257);
    EXPECT_EQ(board().at(1, 1).piece, 257);
    EXPECT_EQ(board().at(1, 0).card, 0) << "a new monster is known by its card as its piece id";
    EXPECT_EQ(board().at(1, 0).attack, 1) << "recomputed by the death resolution";
}

TEST_F(EffectsTest, ATargetAbilityWithoutTargetOnlyResolvesDeaths) {
    board().at(0, 0) = monster(1, 5);
    board().at(0, 1) = monster(1, 1);
    board().at(0, 1).damage = 1;
    for (int id : {20, 25, 77}) {
        ability(id, 0);
        EXPECT_EQ(board().at(0, 0).damage, 0);
        // Neither damage nor a new skill: without a target none of the three has touched the
        // monster.
        EXPECT_TRUE(board().at(0, 0).skill.empty());
    }
    // This one had already taken damage equal to its health, and it leaves because the ability
    // resolves deaths even when it does nothing else.
    EXPECT_TRUE(board().at(0, 1).empty);
}

TEST_F(EffectsTest, TargetAbilities) {
    board().at(0, 0) = monster(4, 5, {3, 4});
    ability(114, 0, Target{0, 0});
    EXPECT_TRUE(board().at(0, 0).skill.empty());
    ability(142, 0, Target{0, 0});
    // The steps build on one another: 2 damage and 3 more attack here feed the next ability, which
    // strikes with the raised attack of 7.
    EXPECT_EQ(board().at(0, 0).damage, 2);
    EXPECT_EQ(board().at(0, 0).last_buff[0], 3);
    ability(169, 0, Target{0, 0});
    // The total of 9 is over the health of 5, so the monster is gone, but an emptied place keeps
    // its damage and can still be read.
    EXPECT_EQ(board().at(0, 0).damage, 2 + 7) << "its own attack, 4 + 3";
    EXPECT_TRUE(board().at(0, 0).empty);
    board().at(0, 1) = monster(2, 2);
    ability(236, 0, Target{0, 1});
    EXPECT_TRUE(board().at(0, 1).empty);
}

TEST_F(EffectsTest, Ability91StrikesTheNeighboursAsTheEnginesBlastDoes) {
    board().at(1, 0) = monster(1, 5);
    board().at(1, 1) = monster(1, 5);
    board().at(0, 1) = monster(1, 5);
    board().at(0, 2) = monster(1, 5);
    board().at(0, 0) = monster(1, 5);
    // The target is given on purpose to show that it is ignored. Cell 0 has as neighbours its own
    // side's cell 1, the cell 2 it faces and the middle cell beside that one.
    ability(91, 0, Target{0, 0});
    EXPECT_EQ(board().at(1, 1).damage, 2);
    EXPECT_EQ(board().at(0, 1).damage, 2);
    EXPECT_EQ(board().at(0, 2).damage, 2);
    EXPECT_EQ(board().at(0, 0).damage, 0) << "not a neighbour of cell 0, whatever the target";
}

TEST_F(EffectsTest, SpellsOnPlayersAndMonsters) {
    Place hurt = monster(1, 9);
    hurt.damage = 3;
    board().at(1, 0) = hurt;
    spell(306, Target{1, 3});
    EXPECT_EQ(board().draw[1], 1);
    // The same spell with another kind of target: a player draws a card, a monster loses its 3
    // damage.
    spell(306, Target{1, 0});
    EXPECT_EQ(board().at(1, 0).damage, 0);
    spell(335);
    EXPECT_EQ(board().bonus[1], 10);
    EXPECT_EQ(board().at(1, 3).attack, 3);
    board().at(1, 3).damage = 5;
    // Cast again with the player hurt, the spell takes 2 of the 5 damage away and leaves the bonus
    // at the 10 from the first cast.
    spell(335);
    EXPECT_EQ(board().at(1, 3).damage, 3);
    EXPECT_EQ(board().bonus[1], 10);
}

TEST_F(EffectsTest, Spell331ByTheTurnCounter) {
    // Turn 2 earns both parts, 50 + 8 = 58, while turns 8 and 5 earn one each.
    for (auto [turn, bonus] : {std::pair{8, 8}, {5, 50}, {2, 58}}) {
        req_.now_turn = turn;
        // The bonus adds up on the board, so each turn starts from an empty one. The turn is set
        // before the cast because the model is built from the request at that moment.
        board() = empty_board();
        spell(331);
        EXPECT_EQ(board().bonus[1], bonus) << "turn " << turn;
    }
}

TEST_F(EffectsTest, SpellCastPassives) {
    card(320).cost = 4;
    board().at(0, 0) = monster(1, 9, {247});
    board().at(0, 1) = monster(1, 9, {247});
    spell(320);
    // Two holders at 4 each make 8, and it is the CPU's player who pays, as the caster.
    EXPECT_EQ(board().at(1, 3).damage, 8) << "each 247 holder hurts the caster's player by 4";
    board() = empty_board();
    board().at(1, 0) = monster(1, 9, {302, 233});
    board().at(0, 0) = monster(4, 9, {343, 86, 2});
    spell(314);
    // The two passives of this monster land in different places: 3 attack in turn_buff and 1/1 in
    // last_buff.
    EXPECT_EQ(board().at(1, 0).turn_buff[0], 3);
    EXPECT_EQ(board().at(1, 0).last_buff, (std::array<int, 2>{1, 1}));
    EXPECT_EQ(board().at(0, 0).last_buff[0], -3);
    EXPECT_FALSE(board().at(0, 0).skill.has(2)) << "86 gives up its Taunt";
    EXPECT_EQ(board().draw[1], 3);
}

TEST_F(EffectsTest, Spell300MarksEveryMonsterAndLeavesEmptyCells) {
    board().at(0, 0) = monster(1, 9);
    board().at(1, 2) = monster(1, 9, {267});
    spell(300);
    EXPECT_TRUE(board().at(0, 0).empty);
    EXPECT_TRUE(board().at(1, 2).empty);
    // The spell itself costs 30 and the CPU's own dying 267 holder brings 40, which leaves 10.
    EXPECT_EQ(board().bonus[1], -30 + 40) << "the dead die with their effects";
    // A cell that was empty keeps the piece id -1, so marking the monsters has not turned it into
    // a piece.
    EXPECT_EQ(board().at(0, 1).piece, -1);
}

TEST_F(EffectsTest, Spell313BringsTheEnginesCard258) {
    board().at(0, 2) = monster(1, 9);
    spell(313, Target{1, 0});
    const Place& doll = board().at(1, 0);
    EXPECT_EQ(doll.card, 258);
    EXPECT_TRUE(doll.doll);
    // Attack and health come from the card table filled in by the constructor, already recomputed
    // when the spell ends.
    EXPECT_EQ(doll.attack, 3);
    EXPECT_EQ(doll.health, 4);
    // Cell 2 of the other seat faces the new doll and takes 3, as much as the doll's attack.
    EXPECT_EQ(board().at(0, 2).damage, 3);
}

TEST_F(EffectsTest, Spell310HandsTheTargetOver) {
    board().at(0, 0) = monster(3, 3, {}, 12);
    spell(310, Target{0, 0});
    EXPECT_TRUE(board().at(0, 0).empty);
    // The piece crosses to the cell it was facing, 2 - 0 = 2, and keeps its piece id. The move
    // costs 20 of the bonus.
    EXPECT_EQ(board().at(1, 2).piece, 12);
    EXPECT_EQ(board().bonus[1], -20);
    spell(310, Target{0, 3});
    EXPECT_FALSE(board().at(0, 3).empty) << "a player is never handed over";
}

TEST_F(EffectsTest, TurnEndOfTheOtherSeatsLonersAndThe236) {
    board().at(0, 1) = monster(2, 5, {123});
    board().at(0, 2) = monster(2, 5, {236});
    board().at(1, 0) = monster(2, 5);
    turn_end();
    // The 236 holder beside it is company enough for the 123; on the second board it stands alone
    // and leaves.
    EXPECT_FALSE(board().at(0, 1).empty) << "not alone";
    // Cell 2 of the other seat faces the CPU's cell 0.
    EXPECT_TRUE(board().at(1, 0).empty) << "236 takes the CPU's monster facing it";
    board() = empty_board();
    board().at(0, 1) = monster(2, 5, {123});
    turn_end();
    EXPECT_TRUE(board().at(0, 1).empty);
}

TEST_F(EffectsTest, TurnEndHealsOnePlaceAndIllnessesWeaken) {
    Place a = monster(1, 9, {154});
    board().at(1, 0) = a;
    board().at(1, 2) = monster(1, 9);
    board().at(1, 2).damage = 3;
    board().at(1, 3).damage = 4;
    turn_end();
    // The 154 heals 2, from 3 down to 1. The player, though hurt more, is passed over as long as a
    // monster is hurt.
    EXPECT_EQ(board().at(1, 2).damage, 1);
    EXPECT_EQ(board().at(1, 3).damage, 4) << "only one place";
    // With no monster hurt the next heal reaches the player, 4 - 2 = 2.
    board().at(1, 2).damage = 0;
    turn_end();
    EXPECT_EQ(board().at(1, 3).damage, 2) << "the player last";
    board().at(1, 1) = monster(5, 9, {cpu::skill::illness, cpu::skill::di_illness});
    turn_end();
    // The two illnesses together take 3 from both attack and health in one turn end.
    EXPECT_EQ(board().at(1, 1).last_buff, (std::array<int, 2>{-3, -3}));
}

TEST_F(EffectsTest, Skill66AtTheTurnEndHurtsOnlyTheAlreadyHurt) {
    board().at(1, 0) = monster(1, 9, {66});
    board().at(0, 0) = monster(1, 9);
    board().at(0, 1) = monster(1, 9);
    board().at(0, 1).damage = 1;
    turn_end();
    EXPECT_EQ(board().at(0, 0).damage, 0);
    // The damage goes from 1 to 2, while the unhurt monster beside it stays at 0.
    EXPECT_EQ(board().at(0, 1).damage, 2);
}

}  // namespace
}  // namespace cpu_test
