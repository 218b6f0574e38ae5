// The CPU's choices: the default summon and its cell, the answer to a target request, and the action
// choice's replies for the worked cases.
#include "tests/cpu/cpu_fixture.hpp"

#include "cpu/skills.hpp"

namespace cpu_test {
namespace {

using cpu::HandEntry;
using cpu::ReplyRecord;
using cpu::Target;
using Summon = cpu::Opponent::Summon;

// The entry takes the cost before the card, the reverse of this helper's arguments, so swapping
// the two compiles and gives a wrong hand.
HandEntry a_monster(int id, int card, int cost) {
    return {id, true, cost, card, false, {}};
}
// Passing a list, even an empty one, marks the spell as needing a target; leaving it out makes a
// spell without one.
HandEntry a_spell(int id, int card, int cost, std::optional<std::vector<Target>> targets = std::nullopt) {
    return {id, false, cost, card, targets.has_value(), targets.value_or(std::vector<Target>{})};
}

// Cards 60 to 69 start as plain 2/2 monsters without skills, so that a test changes just the field
// it is about. Both seats have 5 mana and a gem cost of 2; the CPU sits in seat 1.
class ChoiceTest : public CpuTest {
protected:
    ChoiceTest() {
        req_.mana = {5, 5};
        req_.gem_cost = {2, 2};
        for (int n = 60; n < 70; ++n) card(n) = {2, 0, {}, 2, 2, false};
    }
    // Builds a new decision-maker for the call. A test that also reads evaluations() has to hold
    // the reference from opponent() instead, because asking opponent() again would give a fresh
    // one that has searched nothing.
    ReplyRecord execute() { return opponent().execute(); }
};

TEST_F(ChoiceTest, OneFreeCellIsTheCellWhateverStandsAcross) {
    board().at(1, 0) = monster(1, 1);
    board().at(1, 2) = monster(1, 1);
    // Cell c faces cell 2 - c of the other seat, so this monster stands across from cell 1, the
    // one cell left free.
    board().at(0, 1) = monster(1, 1, {147, 231});
    req_.hand_enable = {a_monster(7, 60, 2)};
    EXPECT_EQ(opponent().summon(), (Summon{7, 1}));
}

TEST_F(ChoiceTest, Pieces149FacingEveryCellLeaveNoPlace) {
    for (int c = 0; c < 3; ++c) board().at(0, c) = monster(1, 1, {149});
    req_.hand_enable = {a_monster(7, 60, 2)};
    // An id of -1 means no summon; the cell beside it then carries no choice.
    EXPECT_EQ(opponent().summon(), (Summon{-1, 0}));
}

TEST_F(ChoiceTest, KeepingAwayNeverTakesTheLastFreeCell) {
    board().at(1, 0) = monster(1, 1);
    board().at(0, 0) = monster(1, 1, {147});  // faces own cell 2
    board().at(0, 1) = monster(1, 1, {147});  // faces own cell 1
    req_.hand_enable = {a_monster(7, 60, 2)};
    // Cells 1 and 2 are free and both are faced by a 147 holder. Avoiding both would leave no
    // place, so one of them is kept, and it is cell 1.
    EXPECT_EQ(opponent().summon(), (Summon{7, 1}));
}

TEST_F(ChoiceTest, TheDearestCandidateAHeldCardCountingLess) {
    card(61).first_awake = 1;  // held back while the jewel sleeps: key 2.9
    req_.hand_enable = {a_monster(7, 61, 4), a_monster(8, 60, 4)};
    // The held card's key is 4 - 1.1 = 2.9, so the plain card with key 4 wins although it comes
    // second in the hand.
    EXPECT_EQ(opponent().summon().id, 8);
    req_.hand_enable = {a_monster(7, 62, 4), a_monster(8, 60, 4)};
    EXPECT_EQ(opponent().summon().id, 7) << "equal keys: the first";
    req_.hand_enable = {a_monster(7, 61, 0)};
    EXPECT_EQ(opponent().summon().id, -1) << "a held card of cost 0 (key -1.1) never";
    req_.hand_enable = {a_monster(7, 60, 0)};
    // A plain card of cost 0 has key 0 and is still accepted, which puts the lower limit between
    // -1.1 and 0.
    EXPECT_EQ(opponent().summon().id, 7);
    card(63).first = 1;
    req_.hand_enable = {a_monster(7, 63, 3)};
    EXPECT_EQ(opponent().summon().id, -1) << "a play-first card is never the default summon";
    card(64).late = -1;
    req_.hand_enable = {a_monster(7, 64, 3)};
    EXPECT_EQ(opponent().summon().id, -1);
}

TEST_F(ChoiceTest, AFrailCardIsNotSummonedAgainst118) {
    card(60).health = 1;
    board().at(0, 1) = monster(1, 1, {118});
    // Card 60 costs more and would win on its key, but its health of 1 rules it out, even with
    // cells free that the 118 holder does not face.
    req_.hand_enable = {a_monster(7, 60, 2), a_monster(8, 61, 1)};
    EXPECT_EQ(opponent().summon().id, 8);
}

TEST_F(ChoiceTest, TheSapphiresDollInPlaceOfACheapCard) {
    setup_.gem = cpu::sapphire;
    req_.gem_level = {0, 1};
    req_.gem_enable = {{1, 0}};
    req_.hand_enable = {a_monster(7, 60, 1)};
    // An id of -2 stands for the gem's doll, apart from -1 for nothing. With a gem cost of 2, a
    // card of cost 1 gives way to the doll and a card of cost 2 does not.
    EXPECT_EQ(opponent().summon().id, -2);
    req_.hand_enable = {a_monster(7, 60, 2)};
    EXPECT_EQ(opponent().summon().id, 7);
}

TEST_F(ChoiceTest, TheCellToFaceAndTheCellToAvoid) {
    req_.hand_enable = {a_monster(7, 60, 2)};
    // Cell 0 of the other seat faces the CPU's cell 2, so the answer 2 means standing opposite the
    // holder.
    board().at(0, 0) = monster(1, 5, {75});
    EXPECT_EQ(opponent().summon().cell, 2) << "facing a 75 holder";
    board().at(0, 0) = monster(1, 5, {cpu::skill::taunt});
    board().at(1, 3) = hero(30, 0, 0);
    // The other player's 5 damage puts the CPU ahead, 30 to 25. Once that damage is taken back
    // below, the choice returns to the middle cell.
    board().at(0, 3) = hero(30, 0, 5);
    EXPECT_EQ(opponent().summon().cell, 2) << "ahead, with a Taunt in the other cell 0";
    board().at(0, 3) = hero(30, 0, 0);
    EXPECT_EQ(opponent().summon().cell, 1);
}

TEST_F(ChoiceTest, ATargetRequestWeighsEveryCandidate) {
    board().at(1, 0) = monster(2, 2);
    board().at(0, 1) = monster(3, 1);
    req_.kind = cpu::RequestKind::target;
    // Effect 20 from the piece in cell 0. The last two numbers of the reply are the target's seat
    // and cell.
    req_.now_effect = {20, 0};
    EXPECT_EQ(opponent().effect_execute(), (ReplyRecord{6, 1, 0, 0, 1})) << "the 1 damage kills";
    const auto candidates = opponent().make_effect_choice_A(20, 0);
    EXPECT_EQ(candidates, (std::vector<Target>{{0, 1}, {0, 3}, {1, 3}})) << "players too, not the source";
    req_.now_effect = {999, 0};
    // An effect without candidates still gets an answer, with -1 as the seat.
    EXPECT_EQ(opponent().effect_execute(), (ReplyRecord{6, 1, 0, -1, 0}));
}

TEST_F(ChoiceTest, CandidateListsFollowTheEngine) {
    board().at(1, 0) = monster(2, 2);
    board().at(0, 0) = monster(9, 2);
    board().at(0, 1) = monster(2, 2, {cpu::skill::camo});
    board().at(0, 2) = monster(2, 2);
    auto& o = opponent();
    // The monster with camo in cell 1 is left out, and so is the CPU's own.
    EXPECT_EQ(o.make_effect_choice_A(25, 0), (std::vector<Target>{{0, 0}, {0, 2}}));
    EXPECT_EQ(o.make_effect_choice_A(104, 0), (std::vector<Target>{{0, 0}}));
    // Of the two monsters with attack 2 one has camo, so a single candidate remains; the one with
    // attack 9 belongs to the list of 104 above.
    EXPECT_EQ(o.make_effect_choice_A(236, 0), (std::vector<Target>{{0, 2}}));
    EXPECT_TRUE(o.make_effect_choice_A(91, 0).empty()) << "the engine's 91 takes no target";
    EXPECT_TRUE(o.make_effect_choice_A(308, 0).empty()) << "the engine has no 308";
    EXPECT_EQ(o.make_effect_choice_A(141, 0), (std::vector<Target>{{1, 1}})) << "the own cell facing a monster";
}

TEST_F(ChoiceTest, TheShoutOrOnceAwakenedTheResonance) {
    skill(300) = {25, cpu::skill::timing_shout};
    skill(301) = {77, cpu::skill::timing_resonance};
    // The resonance is listed first on purpose: the timing and the gem's level decide which skill
    // counts, not the order on the card. The result is the effect number, 25 or 77, and not the
    // skill's index.
    card(60).skills = {301, 300};
    EXPECT_EQ(opponent().sakebi(60), 25);
    req_.gem_level = {0, 1};
    EXPECT_EQ(opponent().sakebi(60), 77);
    EXPECT_EQ(opponent().sakebi(61), -1);
}

TEST_F(ChoiceTest, NothingToDoEndsTheTurn) {
    // The first number of a reply is the action: 2 ends the turn. In the tests below 5 uses the
    // gem, 4 attacks, 7 casts a spell and 1 summons.
    EXPECT_EQ(execute(), (ReplyRecord{2, 0, 0, 0, 0}));
}

TEST_F(ChoiceTest, TheAmethystDrawsBeforeAnySearch) {
    setup_.gem = cpu::amethyst;
    req_.gem_level = {0, 1};
    req_.mana = {6, 6};
    req_.gem_cost = {3, 3};
    req_.gem_enable = {{0, 0}};
    req_.hand_enable = {a_monster(1, 60, 1), a_monster(2, 61, 2), a_monster(3, 62, 3)};
    auto& o = opponent();
    EXPECT_EQ(o.execute(), (ReplyRecord{5, 1, 3, 1, -1}));
    // No evaluations means the reply came from a fixed rule ahead of the search.
    EXPECT_EQ(o.evaluations(), 0);
}

TEST_F(ChoiceTest, TheLastManaWithOneOffManaLeftSendsNoForce) {
    setup_.gem = cpu::amethyst;
    // The 2 mana would pay for the gem's cost of 2, so the turn does not end here for want of
    // mana.
    req_.mana = {2, 2};
    req_.static_mana = {0, 1};
    req_.gem_enable = {{0, 0}};
    EXPECT_EQ(execute(), (ReplyRecord{2, 0, 0, 0, 0}));
}

TEST_F(ChoiceTest, AnAttackThatPaysIsTheFirstStep) {
    board().at(1, 1) = monster(3, 3);
    // The monster in cell 1 attacks cell 3 of the other seat, which is the player.
    EXPECT_EQ(execute(), (ReplyRecord{4, 1, 1, 0, 3}));
}

TEST_F(ChoiceTest, ALateSpellWaitsForThePlanToRunOut) {
    req_.now_turn = 5;  // spell 331 adds 50
    card(331).late = 1;
    card(331).cost = 1;
    req_.hand_enable = {a_spell(9, 331, 1)};
    EXPECT_EQ(execute(), (ReplyRecord{7, 1, 9, 0, 0}));
    // The same spell is still in hand and still worth 50, yet the attack goes first: a late card
    // is held until no other step is left.
    board().at(1, 1) = monster(3, 3);
    EXPECT_EQ(execute(), (ReplyRecord{4, 1, 1, 0, 3}));
}

TEST_F(ChoiceTest, ATargetedSpellOnTheBetterRankedOfTwoEqualTargets) {
    card(341).cost = 1;
    board().at(0, 0) = monster(2, 2);
    board().at(0, 2) = monster(2, 2);
    // The list names cell 2 first, so simply keeping the first candidate would give the wrong
    // cell.
    req_.hand_enable = {a_spell(9, 341, 1, std::vector<Target>{{0, 2}, {0, 0}})};
    // Equal worths: cell 0 ranks first (cell order), and the tie rule lets it replace cell 2.
    EXPECT_EQ(execute(), (ReplyRecord{7, 1, 9, 0, 0}));
}

TEST_F(ChoiceTest, ARubyForceOnThePlayerIsNotReplacedByACellOfEqualWorth) {
    setup_.gem = cpu::ruby;
    board().at(0, 3).skill.push(353);
    board().at(0, 0) = monster(1, 2, {353});
    for (bool player_first : {true, false}) {
        req_.gem_enable = player_first ? std::vector<Target>{{0, 3}, {0, 0}} : std::vector<Target>{{0, 0}, {0, 3}};
        const ReplyRecord r = execute();
        // Between the player and a cell of equal worth the first in the list stays, in either
        // order, unlike two equal cells, where the later one may replace the earlier.
        EXPECT_EQ(r, (ReplyRecord{5, 1, 3, 0, player_first ? 3 : 0}));
    }
}

TEST_F(ChoiceTest, APlayFirstMonsterWithoutItsTargetIsNotTried) {
    skill(300) = {25, cpu::skill::timing_shout};
    card(60).skills = {300};
    card(60).first = 2;  // only with a target of its Shout on the CPU's side
    // The other side has a monster to aim at and the CPU's side has none, so the same board fails
    // the condition of 2 and meets that of 3.
    board().at(0, 1) = monster(1, 9);
    req_.hand_enable = {a_monster(7, 60, 2)};
    auto& o = opponent();
    o.execute();
    // The count is copied now because the next opponent() call replaces the object that o refers
    // to.
    const int untried = o.evaluations();
    card(60).first = 3;  // with a target on the other side: tried
    auto& tried = opponent();
    tried.execute();
    EXPECT_GT(tried.evaluations(), untried);
}

TEST_F(ChoiceTest, APlayFirstMonsterWithNoCellIsNotTried) {
    card(60).first = 1;
    // With attack 0 these two fill cells 0 and 1 without offering an attack that pays; cell 2 is
    // free but closed by the 149 across from it.
    board().at(1, 0) = monster(0, 9);
    board().at(1, 1) = monster(0, 9);
    board().at(0, 0) = monster(0, 9, {149});  // faces own cell 2
    req_.hand_enable = {a_monster(7, 60, 2)};
    auto& o = opponent();
    EXPECT_EQ(o.execute(), (ReplyRecord{2, 0, 0, 0, 0}));
    const int with_card = o.evaluations();
    req_.hand_enable.clear();
    auto& without = opponent();
    without.execute();
    EXPECT_EQ(with_card, without.evaluations()) << "only the baseline was searched";
}

TEST_F(ChoiceTest, APlayFirstMonsterIsSummonedWhereItsSearchSaysSo) {
    skill(300) = {20, cpu::skill::timing_shout};
    card(60).skills = {300};
    card(60).first = 1;
    board().at(0, 1) = monster(2, 1);
    req_.hand_enable = {a_monster(7, 60, 2)};
    // The default summon refuses a play-first card, so id 7 can only have come from the search.
    EXPECT_EQ(execute(), (ReplyRecord{1, 1, 7, 0, 1}));
}

}  // namespace
}  // namespace cpu_test
