// Monster abilities 20 to 59, one row each (and a second row where a condition decides): the
// record on a small board, its choice answered, drained on the clock, with the draws from the shared
// generator and the effect its table line states.
#include "catalogue_fixture.hpp"

namespace engine_test {
namespace {

using battle::k_hero_place;
using battle::StatusChange;
namespace skill = battle::skill;
using T = CatalogueTest;

// Rows below rely on this layout: seat 0 has a 2/5 monster in cell 0 and the acting 2/2 in cell 1,
// seat 1 has monsters in cells 0 and 1, the one in cell 1 a 3/3, and cell 2 of both seats is
// empty. Moving a piece in that board shifts the expected numbers of many rows.
const auto standard = standard_board;
// The acting monster without any other, as the "nothing" rows of 27 and 38 need: no monster faces
// it and there is no other target.
const auto alone = alone_in_the_middle;

// Args by position: seat 0, the actor's cell, two optional places, then 0. Rows fill `a` and `b`
// when the ability reads a second piece or cell: 33 and 50 pass own(1, 0, 0) for the monster that
// entered at seat 0, cell 0, and 47 puts the cell it left in `b`.
std::vector<battle::Arg> own(int cell = 1, battle::Arg a = std::nullopt, battle::Arg b = std::nullopt) {
    return {0, cell, a, b, 0};
}

// Tells only that the skill is there at least once; rows where a duplicate matters use std::count.
bool holds(const std::vector<std::int32_t>& list, int skill) {
    return std::find(list.begin(), list.end(), skill) != list.end();
}

// Builds a row for an ability that puts one status on its own holder in the middle cell. The check
// copies the numbers because it runs long after this call has returned, when a reference to them
// would dangle. `turns` is 0 for this turn only and 100 for good.
Case self_status(int id, int attack, int health, int turns) {
    return {id, "light then the status at once", standard, own(), std::nullopt, 0, [=](T& t) {
                EXPECT_TRUE(status_is(t.monster(0, 1), attack, health, turns));
            }};
}

const std::vector<Case>& cases() {
    // Fields go by position: ability id, description, board set-up, args of the record, the answer
    // to a choice as [seat, place] or nullopt, the number of draws from the generator, and the
    // check. An id may have several rows.
    static const std::vector<Case> list{
        {20, "one to the chosen player", standard, own(), std::array{1, k_hero_place}, 0,
         [](T& t) { EXPECT_EQ(t.player(1)->damage, 1); }},
        {22, "three attack this turn on the chosen monster", standard, own(), std::array{1, 1}, 0,
         [](T& t) {
             // The 3/3 goes to 3 + 3 = 6 attack. The next check makes sure this comes from a
             // status whose last number is 0, so it ends with the turn.
             EXPECT_EQ(t.monster(1, 1)->attack, 6);
             EXPECT_TRUE(status_is(t.monster(1, 1), 3, 0, 0));
         }},
        {23, "two to each monster of the chosen lane", standard, own(), std::array{0, 0}, 0,
         [](T& t) {
             // Cell c of one seat faces cell 2 - c of the other. Choosing (0, 0) therefore takes
             // in (1, 2), while (1, 0) belongs to another lane although its cell number is the
             // same.
             EXPECT_EQ(t.monster(0, 0)->damage, 2) << "seat 0 cell 0";
             EXPECT_EQ(t.monster(1, 0)->damage, 0) << "seat 1 cell 2 is the lane's other cell, and empty";
         }},
        {24, "farewell draws a card", standard, std::vector<battle::Arg>{0, 2, std::nullopt, k_body}, std::nullopt, 0,
         [](T& t) { EXPECT_EQ(T::hand_size(0), 1u); }},
        {25, "one health for good on the chosen monster", standard, own(), std::array{1, 1}, 0,
         [](T& t) { EXPECT_EQ(t.monster(1, 1)->health, 4); }},
        {26,
         "a skill text is no status: nothing is appended",
         standard,
         {0, 1, std::nullopt, std::nullopt, 3},
         std::nullopt,
         0,
         [](T& t) { EXPECT_TRUE(t.monster(0, 1)->enchant_status.empty()); }},
        {27, "one attack for good with a monster in front", standard, own(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.monster(0, 1)->attack, 3); }},
        {27, "nothing with no monster in front", alone, own(), std::nullopt, 0,
         [](T& t) { EXPECT_TRUE(t.monster(0, 1)->enchant_status.empty()); }},
        {28, "draws a card", standard, own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(T::hand_size(0), 1u); }},
        {30, "one to itself", standard, own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(t.monster(0, 1)->damage, 1); }},
        {31, "a bannerman beside it: one health and Taunt",
         [](T& t) {
             standard(t);
             t.put(k_bannerman, 0, 2);
         },
         own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(t.monster(0, 1)->health, 3);
             EXPECT_TRUE(holds(t.monster(0, 1)->default_skill, skill::taunt));
         }},
        {31, "itself a bannerman with Taunt already: no second Taunt",
         [](T& t) { t.put(k_bannerman, 0, 1, {skill::taunt}); }, own(), std::nullopt, 0,
         [](T& t) {
             // Counts, because a second Taunt would still satisfy holds(). The local `own` hides
             // the function of that name inside this check.
             const auto& own = t.monster(0, 1)->default_skill;
             EXPECT_EQ(std::count(own.begin(), own.end(), skill::taunt), 1);
             EXPECT_EQ(t.monster(0, 1)->health, 5);
         }},
        {31, "no bannerman: nothing", standard, own(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.monster(0, 1)->health, 2); }},
        {32, "destroys the monster with four damage",
         [](T& t) {
             standard(t);
             // The target has 5 health, so with four damage it still stands when the ability runs,
             // and its absence afterwards is the ability's work.
             t.monster(1, 0)->damage = 4;
         },
         own(), std::array{1, 0}, 0, [](T& t) { EXPECT_FALSE(t.monster(1, 0)); }},
        {33, "one health for good on the monster that entered", standard, own(1, 0, 0), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.monster(0, 0)->health, 6); }},
        {35, "a random card of its seat's hand is discarded",
         [](T& t) {
             standard(t);
             // Two cards make the discard a real pick, which takes the one draw of this row.
             // Either card may go, so the check counts what is left: 2 - 1 = 1.
             t.add_to_hand(k_body, 0);
             t.add_to_hand(k_brute, 0);
         },
         own(), std::nullopt, 1, [](T& t) { EXPECT_EQ(T::hand_size(0), 1u); }},
        // The hand card is the first card instance of the battle: id 1.
        {36,
         "its hand card deals one to its own player",
         [](T& t) { t.add_to_hand(k_body, 0); },
         {0, 1, std::nullopt, std::nullopt},
         std::nullopt,
         0,
         [](T& t) { EXPECT_EQ(t.player(0)->damage, 1); }},
        {37, "two to itself", [](T& t) { t.put(k_wall, 0, 1); }, own(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.monster(0, 1)->damage, 2); }},
        {38, "one or two to every other monster, one draw each", standard, own(), std::nullopt, 3,
         [](T& t) {
             // The three draws belong to (0, 0), (1, 0) and (1, 1). A draw decides between 1 and
             // 2, so the damage is held against a range, not one value.
             for (auto [s, c] : {std::pair{0, 0}, {1, 0}}) {
                 EXPECT_GE(t.monster(s, c)->damage, 1);
                 EXPECT_LE(t.monster(s, c)->damage, 2);
             }
             EXPECT_EQ(t.monster(0, 1)->damage, 0) << "not itself";
         }},
        {38, "nothing without another monster", alone, own(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.monster(0, 1)->damage, 0); }},
        {39, "farewell: four to both players", standard, std::vector<battle::Arg>{0, 2, std::nullopt, k_body},
         std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(t.player(0)->damage, 4);
             EXPECT_EQ(t.player(1)->damage, 4);
         }},
        {40, "Taunt held only as an enchantment: Taunt for good",
         [](T& t) {
             standard(t);
             // The Taunt goes only into enchant_skill, with 1 as its turns. Finding it in
             // default_skill afterwards shows that the ability put it there.
             t.monster(0, 1)->enchant_skill.push_back({skill::taunt, 1});
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_TRUE(holds(t.monster(0, 1)->default_skill, skill::taunt)); }},
        {41, "loses one Taunt",
         [](T& t) {
             // Two Taunts are needed to tell losing one from losing all.
             t.put(k_body, 0, 1, {skill::taunt, skill::taunt});
         },
         own(), std::nullopt, 0,
         [](T& t) {
             const auto& own = t.monster(0, 1)->default_skill;
             EXPECT_EQ(std::count(own.begin(), own.end(), skill::taunt), 1);
         }},
        {42, "middle cell: Taunt and three health", standard, own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_TRUE(holds(t.monster(0, 1)->default_skill, skill::taunt));
             EXPECT_EQ(t.monster(0, 1)->health, 5);
         }},
        {42, "side cell: Haste only", [](T& t) { t.put(k_body, 0, 0); }, own(0), std::nullopt, 0,
         [](T& t) {
             EXPECT_TRUE(holds(t.monster(0, 0)->default_skill, skill::haste));
             EXPECT_EQ(t.monster(0, 0)->health, 2);
         }},
        {43, "from the middle: four to the own monster beside it", standard, own(), std::nullopt, 0,
         [](T& t) {
             // The neighbour has 5 health and survives the 4, so it is still on the board for its
             // damage to be read.
             EXPECT_EQ(t.monster(0, 0)->damage, 4);
             EXPECT_EQ(t.monster(1, 0)->damage, 0) << "its own side only";
         }},
        {43, "from a side with the middle empty: nothing", [](T& t) { t.put(k_body, 0, 0); }, own(0), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.monster(0, 0)->damage, 0); }},
        {44, "one to itself, its side and its player", standard, own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(t.monster(0, 0)->damage, 1);
             EXPECT_EQ(t.monster(0, 1)->damage, 1);
             EXPECT_EQ(t.player(0)->damage, 1);
             EXPECT_EQ(t.monster(1, 0)->damage, 0);
         }},
        {47, "pays three and becomes a random elemental",
         [](T& t) {
             standard(t);
             // Exactly the price, so 3 - 3 = 0 is left. The args name cell 2 as the one it left,
             // which is empty on this board.
             B_d::set_mana_now(0, 3);
         },
         own(1, std::nullopt, 2), std::nullopt, 1,
         [](T& t) {
             const int card = t.monster(0, 1)->card_number;
             // The draw picks the card, so any of the six numbers passes; the one found is printed
             // on failure.
             EXPECT_TRUE(card == 102 || card == 103 || card == 104 || card == 105 || card == 106 || card == 231)
                 << card;
             EXPECT_EQ(B_d::mana_now(0), 0);
         }},
        {47, "two mana: nothing",
         [](T& t) {
             standard(t);
             B_d::set_mana_now(0, 2);
             // Static mana is cleared too, which leaves two in all, one short of the price. The
             // check also wants the two mana kept: nothing is paid when nothing happens.
             B_d::set_static_mana(0, 0);
         },
         own(1, std::nullopt, 2), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(t.monster(0, 1)->card_number, k_body);
             EXPECT_EQ(B_d::mana_now(0), 2);
         }},
        {47, "the cell it left refilled: nothing",
         [](T& t) {
             standard(t);
             // The price is covered here, so only the refilled cell can stop the change: the args
             // name cell 0, where the standard board has a monster.
             B_d::set_mana_now(0, 3);
         },
         own(1, std::nullopt, 0), std::nullopt, 0, [](T& t) { EXPECT_EQ(t.monster(0, 1)->card_number, k_body); }},
        {48, "five life left: heals seven",
         [](T& t) {
             standard(t);
             // A player has 30 life: 30 - 25 leaves 5, and healing 7 brings the damage to 18 and
             // the life left to 12. The next row starts at that same 12 and gets nothing.
             t.player(0)->damage = 25;
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(t.player(0)->remaining(), 12); }},
        {48, "twelve left: nothing",
         [](T& t) {
             standard(t);
             t.player(0)->damage = 18;
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(t.player(0)->damage, 18); }},
        {49, "takes every skill of an own monster, which keeps its numbers",
         [](T& t) {
             t.put(k_wall, 0, 0, {skill::taunt, skill::pierce});
             t.put(k_body, 0, 1, {skill::haste});
         },
         own(), std::array{0, 0}, 0,
         [](T& t) {
             // Equality of the whole list shows that the taken skills replace the actor's Haste;
             // holds() would not notice a Haste left behind.
             EXPECT_EQ(t.monster(0, 1)->default_skill, (std::vector<std::int32_t>{skill::taunt, skill::pierce}));
             EXPECT_TRUE(t.monster(0, 0)->default_skill.empty());
             EXPECT_EQ(t.monster(0, 0)->attack, 2);
         }},
        {50, "Haste for good to the monster that entered", standard, own(1, 0, 0), std::nullopt, 0,
         [](T& t) { EXPECT_TRUE(granted(t.monster(0, 0), skill::haste, 100)); }},
        {50, "nothing for a monster with Haste",
         [](T& t) {
             standard(t);
             // Haste is put in default_skill so that enchant_skill starts empty; a second grant
             // would leave an entry there.
             t.monster(0, 0)->default_skill.push_back(skill::haste);
         },
         own(1, 0, 0), std::nullopt, 0, [](T& t) { EXPECT_TRUE(t.monster(0, 0)->enchant_skill.empty()); }},
        {52, "copies the facing monster with its damage",
         [](T& t) {
             standard(t);
             t.monster(1, 1)->damage = 1;
             // Damage and a status are added to the facing monster first, so that a full copy can
             // be told from a fresh monster of the same card.
             t.monster(1, 1)->enchant_status.push_back({1, 0, 100});
         },
         own(), std::nullopt, 0,
         [](T& t) {
             auto m = t.monster(0, 1);
             EXPECT_EQ(m->card_number, k_brute);
             EXPECT_EQ(m->damage, 1);
             EXPECT_EQ(m->enchant_status.size(), 1u);
             // The copy stays seat 0's piece; the facing monster's seat is the one thing checked
             // here that must not be copied.
             EXPECT_EQ(m->player, 0);
         }},
        {53, "farewell: the other seat's player gains two attack", standard,
         std::vector<battle::Arg>{0, 2, std::nullopt, k_body}, std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(t.player(1)->attack, 2);
             EXPECT_EQ(t.player(0)->attack, 0);
         }},
        self_status(54, 1, 1, 100),
        self_status(55, -3, 0, 100),
        self_status(56, 3, 0, 0),
        self_status(57, 2, 0, 100),
        self_status(58, -3, -3, 100),
        self_status(59, 1, 0, 100),
    };
    return list;
}

// An empty subclass gives the suite its own name; TEST_P and the instantiation below are tied
// together by it.
class Monsters020To059 : public CatalogueCase {};

TEST_P(Monsters020To059, RunsAsItsLineSays) {
    run_case();
}

// case_name has to give each row a different name, since GoogleTest rejects duplicates within a
// suite and ids such as 27 and 47 occur more than once.
INSTANTIATE_TEST_SUITE_P(Table, Monsters020To059, ::testing::ValuesIn(cases()), case_name);

// The static auras, run by the recomputation over a piece that holds them.
class Auras020To059 : public CatalogueTest {};

TEST_F(Auras020To059, ChangeOnlyTheRecomputationsNumbers) {
    constexpr int facing = 341, archive = 342, opportunist = 343;  // rows of the small skill table
    give_skill_row(facing, 29, battle::timing::aura_first);
    give_skill_row(archive, 45, battle::timing::aura_first);
    give_skill_row(opportunist, 46, battle::timing::aura);
    put(k_brute, 1, 1);
    // One monster holds both 29 and 45. The middle cells face each other, so 29 acts on the 3/3 at
    // (1, 1), giving 3 - 2 = 1.
    put(k_body, 0, 1, {facing, archive});
    auto leopard = put(k_body, 1, 0, {opportunist});
    ASSERT_TRUE(recompute());
    EXPECT_EQ(monster(1, 1)->attack, 1) << "29: the facing monster -2";
    EXPECT_EQ(std::count(player(0)->skill.begin(), player(0)->skill.end(), skill::extra_turn_draw), 1)
        << "45: one more card at the turn draw";
    EXPECT_EQ(leopard->attack, 5) << "46: +3 while the other seat is on turn";
    // Nothing has changed since the first run, so the attack must come out as 1 again. An aura
    // laid on top of the last result would give -1.
    ASSERT_TRUE(recompute());
    EXPECT_EQ(monster(1, 1)->attack, 1) << "rebuilt, not stacked";
    // Seat 1 now owns the turn, so the next recomputation has to drop the +3 of 46 and take the
    // attack from 5 back to 2.
    B_d::set_now_turn(1);
    ASSERT_TRUE(recompute());
    EXPECT_EQ(leopard->attack, 2) << "46: nothing on its own turn";
}

}  // namespace
}  // namespace engine_test
