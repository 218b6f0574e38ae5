// Monster abilities 60 to 99, one row each (and a second row where a condition decides): the
// record on a small board, its choice answered, drained on the clock, with the draws from the shared
// generator and the effect its table line states. Keyed abilities are reached through the engine
// routine that queues them; static auras through a recomputation. The mended fault of 78 has a test
// of its own below the table.
#include "catalogue_monsters.hpp"

namespace engine_test {
namespace {

const std::vector<Case>& cases() {
    // Some rows have two more fields after the check: a number, 0 in this table, and a routine
    // that queues the record. Those rows leave the args empty, because their ability is reached
    // through an attack or a summon and not by a record of its own.
    static const std::vector<Case> list{
        {60,
         "combat damage to a monster on its turn: one action fewer",
         [](T& t) {
             // action_count starts at 1, so one action fewer is seen as 0. The holder has 5 health
             // and outlives the 3 damage struck back at it, so the count can still be read.
             t.put(k_wall, 0, 1, {skill::acts_again})->action_count = 1;
             t.put(k_brute, 1, 1);
         },
         {},
         std::nullopt,
         0,
         [](T& t) { EXPECT_EQ(t.monster(0, 1)->action_count, 0); },
         0,
         attack(1, 1)},
        {61, "a Fairy Gift into the chosen player's hand", standard_board, own(), std::array{1, k_hero_place}, 0,
         [](T& t) {
             // The choice names seat 1's player, so the card has to land in that hand while the
             // holder's own hand stays empty.
             EXPECT_EQ(T::hand_size(0), 0u);
             EXPECT_EQ(hand_card(1, 0), 110);
         }},
        {62, "draws a card", standard_board, own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(T::hand_size(0), 1u); }},
        {63, "a Sproutling in the empty cell of its seat", standard_board, own(), std::nullopt, 0,
         [](T& t) {
             // An ASSERT, not an EXPECT: with the cell empty the next line would read through a
             // null pointer.
             ASSERT_TRUE(t.monster(0, 2));
             EXPECT_EQ(t.monster(0, 2)->card_number, 257);
             EXPECT_FALSE(t.monster(1, 2)) << "its own seat only";
         }},
        {64, "one to each damaged enemy monster",
         [](T& t) {
             standard_board(t);
             t.monster(1, 0)->damage = 1;
             // The player is damaged as well, so that a hit on every damaged piece of the seat,
             // monsters or not, would fail the row.
             t.player(1)->damage = 1;
         },
         own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(t.monster(1, 0)->damage, 2);
             EXPECT_EQ(t.monster(1, 1)->damage, 0) << "undamaged";
             EXPECT_EQ(t.player(1)->damage, 1) << "never the player";
         }},
        {64, "no damaged enemy monster: nothing", standard_board, own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(t.monster(1, 0)->damage, 0);
             EXPECT_EQ(t.monster(1, 1)->damage, 0);
         }},
        {65, "farewell: one soul for a Soul Shard in its cell",
         [](T& t) {
             standard_board(t);
             // Two souls, so that paying one leaves 1, which differs both from paying nothing and
             // from paying all.
             B_d::set_soul_now(0, 2);
         },
         farewell(), std::nullopt, 0,
         [](T& t) {
             ASSERT_TRUE(t.monster(0, 2));
             EXPECT_EQ(t.monster(0, 2)->card_number, 28);
             EXPECT_EQ(B_d::soul_now(0), 1);
         }},
        {65, "no soul: nothing", standard_board, farewell(), std::nullopt, 0,
         [](T& t) { EXPECT_FALSE(t.monster(0, 2)); }},
        {66, "Hatchlings fill every empty cell of its seat at once", alone_in_the_middle, own(), std::nullopt, 0,
         [](T& t) {
             // The board has only the middle cell taken, so both side cells must fill; the
             // streamed number tells which one did not.
             for (int cell : {0, 2}) {
                 ASSERT_TRUE(t.monster(0, cell)) << cell;
                 EXPECT_EQ(t.monster(0, cell)->card_number, 31);
             }
         }},
        aura(67, "its other monsters +2 attack", standard_without_actor,
             [](T& t) {
                 // The neighbour goes to 2 + 2 = 4, while the holder and seat 1's monster stay at
                 // their printed 2.
                 EXPECT_EQ(t.monster(0, 0)->attack, 4);
                 EXPECT_EQ(t.monster(0, 1)->attack, 2) << "not itself";
                 EXPECT_EQ(t.monster(1, 0)->attack, 2) << "not the other seat";
             }),
        {68, "heals its player by eight",
         [](T& t) {
             standard_board(t);
             // More damage than the heal, so that all eight count: 10 - 8 = 2.
             t.player(0)->damage = 10;
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(t.player(0)->damage, 2); }},
        {69, "its player gains three attack", standard_board, own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(t.player(0)->attack, 3);
             EXPECT_EQ(t.player(1)->attack, 0);
         }},
        self_status(70, 1, 0),
        self_status(71, -1, 0),
        self_status(72, 1, 0),
        self_status(73, 1, 1),
        aura(75, "+2 attack in the middle cell", standard_without_actor,
             [](T& t) { EXPECT_EQ(t.monster(0, 1)->attack, 4); }),
        aura(
            75, "nothing in a side cell", [](T&) {}, [](T& t) { EXPECT_EQ(t.monster(0, 2)->attack, 2); }, 2),
        {76, "attack and health left swap",
         [](T& t) {
             standard_board(t);
             // A 3/3 with 1 damage has 2 health left, so the swap gives attack 2 and health 3 with
             // the damage cleared. Without this damage both numbers would be 3 and a swap could
             // not be seen.
             t.monster(1, 1)->damage = 1;
         },
         own(), std::array{1, 1}, 0,
         [](T& t) {
             auto m = t.monster(1, 1);
             EXPECT_EQ(m->attack, 2);
             EXPECT_EQ(m->health, 3);
             EXPECT_EQ(m->damage, 0);
         }},
        {76, "a target with no attack is left without health and dies",
         [](T& t) {
             standard_board(t);
             auto m = t.monster(1, 1);
             // Attack is rebuilt by recomputations, so the base value is set to 0 together with
             // the current one. The swap then makes the health 0, and the monster dies.
             m->attack_default = 0;
             m->attack = 0;
         },
         own(), std::array{1, 1}, 0, [](T& t) { EXPECT_FALSE(t.monster(1, 1)); }},
        {77, "Palsy for good on the chosen monster", standard_board, own(), std::array{1, 1}, 0,
         [](T& t) { EXPECT_TRUE(granted(t.monster(1, 1), skill::palsy, 100)); }},
        {78, "one to the target, pushed to the empty cell beside it", standard_board, own(), std::array{1, 1}, 0,
         [](T& t) {
             // Cell 0 of seat 1 is taken, so cell 2 is the one place the target can be pushed to.
             // The 1 damage moves with it.
             EXPECT_FALSE(t.monster(1, 1));
             ASSERT_TRUE(t.monster(1, 2));
             EXPECT_EQ(t.monster(1, 2)->card_number, k_brute);
             EXPECT_EQ(t.monster(1, 2)->damage, 1);
         }},
        {78, "the target destroyed by the hit is not pushed",
         [](T& t) {
             standard_board(t);
             // With 3 health and 2 damage the hit of 1 kills. Both cells are checked, since a push
             // that still happened would show in cell 2.
             t.monster(1, 1)->damage = 2;
         },
         own(), std::array{1, 1}, 0,
         [](T& t) {
             EXPECT_FALSE(t.monster(1, 1));
             EXPECT_FALSE(t.monster(1, 2));
         }},
        {78, "a middle target with both side cells empty: the cell is asked",
         [](T& t) {
             alone_in_the_middle(t);
             // Seat 1 has this one monster, with an empty cell on each side. The single question
             // counted is the one for the cell, answered with (1, 0); a lone target is not asked
             // for.
             t.put(k_brute, 1, 1);
         },
         own(), std::array{1, 0}, 0,
         [](T& t) {
             EXPECT_EQ(t.choices_asked, 1);
             ASSERT_TRUE(t.monster(1, 0));
             EXPECT_EQ(t.monster(1, 0)->card_number, k_brute);
         }},
        {79, "draws one, then discards one of two (the time limit's random card)",
         [](T& t) {
             standard_board(t);
             // This card and the drawn one make two, and the discard leaves one. The row gives no
             // answer, so the discard falls to the random card, which takes the one draw.
             t.add_to_hand(k_brute, 0);
         },
         own(), std::nullopt, 1, [](T& t) { EXPECT_EQ(T::hand_size(0), 1u); }},
        {80, "farewell: a Soul Seed shuffled into its deck, one draw a card", standard_board, farewell(), std::nullopt,
         11,
         [](T& t) {
             // The deck starts with 10 cards, as 85 also shows with 10 - 3 = 7. The seed makes it
             // 11, and shuffling 11 cards takes the 11 draws of this row.
             const auto& deck = B_d::deck(0);
             EXPECT_EQ(deck.size(), 11u);
             EXPECT_EQ(std::count(deck.begin(), deck.end(), 121), 1);
         }},
        {81, "every card costs one more until the end of the next turn, both seats", standard_board, own(),
         std::nullopt, 0,
         [](T& t) {
             // The last number is the length: 1 runs to the end of the next turn, where 0 ends
             // with this turn and 100 is for good.
             EXPECT_TRUE(granted(t.player(0), 106, 1));
             EXPECT_TRUE(granted(t.player(1), 106, 1));
         }},
        {82, "a Decoy in the one empty cell of its seat, without asking", standard_board, own(), std::nullopt, 0,
         [](T& t) {
             ASSERT_TRUE(t.monster(0, 2));
             EXPECT_EQ(t.monster(0, 2)->card_number, 35);
             EXPECT_EQ(t.choices_asked, 0);
         }},
        self_status(83, 3, 0),
        {84, "+2 attack for good on every monster with 1 attack or less",
         [](T& t) {
             standard_board(t);
             t.put(k_doll, 1, 2);
         },
         own(), std::nullopt, 0,
         [](T& t) {
             // The doll goes from 1 to 1 + 2 = 3. The 3 on the next line is the brute's printed
             // attack, and the actor's 2 lies just over the limit, so neither may change.
             EXPECT_EQ(t.monster(1, 2)->attack, 3);
             EXPECT_EQ(t.monster(1, 1)->attack, 3);
             EXPECT_EQ(t.monster(0, 1)->attack, 2);
         }},
        {85, "the three top cards of its deck removed", standard_board, own(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(B_d::deck(0).size(), 7u); }},
        {86,
         "a Shout from the hand while it stands: only a debuff, no draw",
         [](T& t) {
             auto cards = app::S_d::card_data();
             // The card row names the skill, and the skill row below ties it to ability 28, a card
             // draw, at the Shout timing. Both links are needed: without them the hand would stay
             // empty whether or not the Shout was silenced.
             cards[k_shouter] = card_row("monster", 1, 0, {k_shout_skill}, 1, 1);
             app::S_d::set_card_data(cards);
             t.give_skill_row(k_shout_skill, 28, battle::timing::shout);
             t.put(k_body, 1, 1, {skill::shout_silencer});
         },
         {},
         std::nullopt,
         0,
         [](T& t) {
             EXPECT_TRUE(t.monster(0, 2));
             EXPECT_EQ(T::hand_size(0), 0u) << "the Shout did not run";
         },
         0,
         summon(k_shouter, 0, 2, true)},
        aura(87, "+4 attack with a monster in front", standard_without_actor,
             [](T& t) { EXPECT_EQ(t.monster(0, 1)->attack, 6); }),
        aura(
            87, "nothing with the facing cell empty", [](T&) {}, [](T& t) { EXPECT_EQ(t.monster(0, 1)->attack, 2); }),
        {89, "draws a card at once", standard_board, own(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(T::hand_size(0), 1u); }},
        {90, "+1/+1 for good", standard_board, own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(t.monster(0, 1)->attack, 3);
             EXPECT_EQ(t.monster(0, 1)->health, 3);
         }},
        {91, "from the middle: two to every other monster", standard_board, own(), std::nullopt, 0,
         [](T& t) {
             // The three targets have 5, 5 and 3 health and survive the two damage, so it can be
             // read from them.
             EXPECT_EQ(t.monster(0, 0)->damage, 2);
             EXPECT_EQ(t.monster(1, 0)->damage, 2);
             EXPECT_EQ(t.monster(1, 1)->damage, 2);
             EXPECT_EQ(t.monster(0, 1)->damage, 0);
         }},
        {92,
         "a head-on fight: the other's attack becomes 0 for good before the blows",
         [](T& t) {
             t.put(k_wall, 0, 1, {skill::head_on});
             // The buff makes the brute 5/4 before the fight. Its attack must still come to 0,
             // while the +1 health stays: 3 + 1 = 4.
             t.put(k_brute, 1, 1)->enchant_status.push_back({2, 1, 100});
         },
         {},
         std::nullopt,
         0,
         [](T& t) {
             auto m = t.monster(1, 1);
             EXPECT_EQ(m->attack, 0);
             EXPECT_EQ(m->health, 4) << "only the attack part of its buffs";
             EXPECT_EQ(t.monster(0, 1)->damage, 0) << "no blow came back";
         },
         0,
         attack(1, 1)},
        {93, "one to the piece at args 2-3", standard_board, own(1, 1, 1), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.monster(1, 1)->damage, 1); }},
        {94,
         "the monster it damaged in combat becomes a doll",
         [](T& t) {
             t.put(k_wall, 0, 1, {skill::dollmaker});
             t.put(k_brute, 1, 1);
         },
         {},
         std::nullopt,
         0,
         [](T& t) { EXPECT_TRUE(t.monster(1, 1)->doll); },
         0,
         attack(1, 1)},
        {95, "every status enchantment taken off",
         [](T& t) {
             standard_board(t);
             // A buff for good and a debuff for this turn: clearing has to take both kinds, after
             // which the attack is the printed 3 again.
             t.monster(1, 1)->enchant_status = {{2, 0, 100}, {-1, -1, 0}};
         },
         own(), std::array{1, 1}, 0,
         [](T& t) {
             EXPECT_TRUE(t.monster(1, 1)->enchant_status.empty());
             EXPECT_EQ(t.monster(1, 1)->attack, 3);
         }},
        {96, "draws two, discards two: the first chosen, the last one at once", standard_board, own(), std::nullopt, 1,
         [](T& t) { EXPECT_EQ(T::hand_size(0), 0u); }},
        {97, "Palsy for good on itself", standard_board, own(), std::nullopt, 0,
         [](T& t) { EXPECT_TRUE(granted(t.monster(0, 1), skill::palsy, 100)); }},
        {97, "already palsied: nothing more",
         [](T& t) {
             standard_board(t);
             t.monster(0, 1)->enchant_skill.push_back({skill::palsy, 0});
             // The palsy is written to the enchantments and to the current skill list, so the
             // monster counts as palsied from either. A second grant would make two enchantments.
             t.monster(0, 1)->skill.push_back(skill::palsy);
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(t.monster(0, 1)->enchant_skill.size(), 1u); }},
        {98, "alone on its side: destroyed", alone_in_the_middle, own(), std::nullopt, 0,
         [](T& t) { EXPECT_FALSE(t.monster(0, 1)); }},
        {98, "another own monster stands: nothing", standard_board, own(), std::nullopt, 0,
         [](T& t) { EXPECT_TRUE(t.monster(0, 1)); }},
        {99, "+3/-1 and one more Taunt, also over a Taunt it holds", [](T& t) { t.put(k_body, 0, 1, {skill::taunt}); },
         own(), std::nullopt, 0,
         [](T& t) {
             auto m = t.monster(0, 1);
             // The 2/2 becomes 2 + 3 = 5 and 2 - 1 = 1. The Taunt is added without looking for one
             // already held, so the count is two.
             EXPECT_EQ(m->attack, 5);
             EXPECT_EQ(m->health, 1);
             EXPECT_EQ(std::count(m->default_skill.begin(), m->default_skill.end(), skill::taunt), 2);
         }},
    };
    return list;
}

class Monsters060To099 : public CatalogueCase {};

TEST_P(Monsters060To099, RunsAsItsLineSays) {
    run_case();
}

INSTANTIATE_TEST_SUITE_P(Table, Monsters060To099, ::testing::ValuesIn(cases()), case_name);

// Used by the row check and by the tests of absent ids below. When an ability with one of these
// ids joins the catalogue, the id has to leave this set and the table needs a row for it.
const std::set<int> k_absent{74, 88};

// Works on ids alone and needs no board: an id in the range without a row and without a place in
// the absent set is reported here, even though the suite above would pass without it.
TEST(Monsters060To099Table, HasARowForEveryIdButTheAbsentOnes) {
    expect_rows_or_absent(60, 99, k_absent, ids_of(cases()));
}

// The absent ids do nothing: the stack goes on and the board stays as it was.
class Absent060To099 : public CatalogueTest, public ::testing::WithParamInterface<int> {};

TEST_P(Absent060To099, DoNothing) {
    standard_board(*this);
    EXPECT_FALSE(engine::catalogue::find(GetParam()));
    // Dumped after the board is laid, so that only the record can make a difference. The record's
    // args also name the monster at (1, 1), so it does not lack a second piece.
    const auto before = engine::rule_dump(&ability());
    ASSERT_TRUE(run_record(GetParam(), 0, battle::make_args({0, 1, 1, 1, 0})));
    EXPECT_EQ(engine::rule_dump(&ability()), before);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, Absent060To099, ::testing::ValuesIn(k_absent));

// ---------------------------------------------------------------- the mended faults
class Mended060To099 : public CatalogueTest {};

// 78 follows its target by the record, not a battle-wide field: a 78 that its damage sets off
// (here the target's own, as a damage reaction) does not make the first one lose its target.
TEST_F(Mended060To099, StrikeAndPushKeepsItsTargetAcrossANestedStrike) {
    // Skill 342 runs 78 when its holder is damaged. The target carries it, so the outer 78's own
    // hit sets off a second 78 before the outer one has pushed.
    constexpr int retort = 342;
    give_skill_row(retort, 78, battle::timing::damaged);
    // Camouflage takes the walls out of the choice, which leaves each 78 one possible target and
    // nothing to ask. The walls also fill cell 0 of both seats, so cell 2 is the one place to be
    // pushed to.
    put(k_wall, 0, 0, {skill::camouflage});
    put(k_body, 0, 1);
    put(k_wall, 1, 0, {skill::camouflage});
    auto target = put(k_wall, 1, 1, {retort});
    ASSERT_TRUE(run_record(78, 0, battle::make_args({0, 1, std::nullopt, std::nullopt, 0})));
    EXPECT_EQ(choices_asked, 0);
    // An empty cell compares as -1, so a missing push is reported as a failed check and not as a
    // read through null.
    EXPECT_EQ(monster(0, 2) ? monster(0, 2)->card_number : -1, k_body) << "the nested 78 pushed the actor";
    // Compares the monster itself, not its card number, because the other wall has the same one.
    // If both strikes shared one target field, the nested 78 would overwrite it and this monster
    // would stay where it was.
    EXPECT_EQ(monster(1, 2), target) << "the outer 78 still pushed its own target";
    EXPECT_FALSE(monster(1, 1));
}

}  // namespace
}  // namespace engine_test
