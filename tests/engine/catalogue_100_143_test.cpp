// Monster abilities 100 to 143, one row each (and a second row where a condition decides): the
// record on a small board, its choice answered, drained on the clock, with the draws from the shared
// generator and the effect its table line states. Keyed abilities are reached through the engine
// routine that queues them; static auras through a recomputation. The mended faults of 105, 112 and
// 125 have tests of their own below the table.
#include "catalogue_monsters.hpp"

#include "kit/card_face.hpp"

namespace engine_test {
namespace {

// Columns of a row, in order: ability id, title, board setup, record arguments, the answer to its
// choice if it asks for one, the exact number of generator draws, the check, then optionally the
// seat that holds the ability and the call that leads to it. Rows that end in summon or attack
// leave the record arguments empty, because the engine routine queues the ability itself.
const std::vector<Case>& cases() {
    // Built once on the first call and handed out by reference, so the parameterised suite and the
    // table check below read the same rows.
    static const std::vector<Case> list{
        aura(100, "+2 attack with exactly 1 health left", standard_without_actor,
             [](T& t) {
                 // Control value: with both health points left the bonus must be absent, so the 4
                 // below can only come from the damage.
                 EXPECT_EQ(t.monster(0, 1)->attack, 2) << "two left";
                 t.monster(0, 1)->damage = 1;
                 // Writing damage does not touch attack by itself; the aura is applied in the
                 // recomputation. One damage on a body of 2 health leaves exactly 1, so attack
                 // goes from 2 to 2 + 2 = 4.
                 ASSERT_TRUE(t.recompute());
                 EXPECT_EQ(t.monster(0, 1)->attack, 4);
             }),
        {101, "+2 attack for each monster destroyed this turn",
         [](T& t) {
             standard_board(t);
             auto& d = B_d::mut_destroyed_monster();
             // The first number after the card is the turn, 0 for this one and -1 for the one
             // before; the next is the seat. Deaths on either seat count, so three of these four
             // entries qualify.
             d.push_back({k_body, 0, 0, false});
             d.push_back({k_doll, 0, 1, true});
             d.push_back({k_brute, 0, 1, false});
             d.push_back({k_brute, -1, 1, false});
         },
         own(), std::nullopt, 0,
         [](T& t) {
             // Each counted death leaves a status of its own rather than one summed status: three
             // of +2 on a printed attack of 2 give 2 + 3 * 2 = 8.
             EXPECT_EQ(t.monster(0, 1)->enchant_status.size(), 3u);
             EXPECT_EQ(t.monster(0, 1)->attack, 8);
         }},
        {101, "none this turn: nothing",
         [](T& t) {
             standard_board(t);
             B_d::mut_destroyed_monster().push_back({k_body, -1, 0, false});
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_TRUE(t.monster(0, 1)->enchant_status.empty()); }},
        {102,
         "a monster of printed attack 8 enters on the other side: it returns to its hand",
         [](T& t) {
             t.put(k_wall, 0, 0);
             // The watcher is the piece that leaves, not the giant that sets it off; the checks
             // below want its cell empty, its card first in seat 0's hand and the giant still
             // standing.
             t.put(k_body, 0, 1, {skill::strong_entry_watcher});
         },
         {},
         std::nullopt,
         0,
         [](T& t) {
             EXPECT_FALSE(t.monster(0, 1));
             EXPECT_EQ(hand_card(0, 0), k_body);
             EXPECT_TRUE(t.monster(1, 2));
         },
         0,
         summon(k_giant, 1, 2, false)},
        self_status(103, 1, 0),
        {104, "destroys the monster with 8 attack",
         [](T& t) {
             // The giant takes the cell the standard board leaves empty on seat 1, so the monster
             // already at (1, 1) serves as the one that must be spared.
             standard_board(t);
             t.put(k_giant, 1, 2);
         },
         own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_FALSE(t.monster(1, 2));
             EXPECT_TRUE(t.monster(1, 1));
         }},
        {105,
         "after its combat damage: two hits of 2 among the enemies, one draw each",
         [](T& t) {
             t.put(k_wall, 0, 1, {skill::double_strike});
             t.put(k_wall, 1, 1);
         },
         {},
         std::nullopt,
         2,
         [](T& t) {
             // Each hit may fall on the wall or on the player, so only the sum is fixed: a blow of
             // 2 plus two hits of 2 make 6. The wall has to outlive all three, as its damage is
             // read here.
             const int side = t.monster(1, 1)->damage + t.player(1)->damage;
             EXPECT_EQ(side, 2 + 4) << "the blow and two hits";
             // Every unit of damage_time taken during the attack must have been given back once
             // the stack is drained.
             EXPECT_EQ(B_d::damage_time(), 0);
         },
         0,
         attack(1, 1)},
        {108, "a destroyed own monster of attack 2 or less into the one empty cell",
         [](T& t) {
             standard_board(t);
             auto& d = B_d::mut_destroyed_monster();
             // Only k_body qualifies: the giant's attack is 8 and the brute fell on seat 1. Its
             // turn of -2 shows that, unlike 101, this ability also reaches back to earlier turns.
             // Both draws are made even though there is one candidate and one cell.
             d.push_back({k_giant, 0, 0, false});
             d.push_back({k_body, -2, 0, false});
             d.push_back({k_brute, 0, 1, false});
         },
         own(), std::nullopt, 2,
         [](T& t) {
             ASSERT_TRUE(t.monster(0, 2));
             EXPECT_EQ(t.monster(0, 2)->card_number, k_body);
         }},
        {108, "two empty cells: always the first",
         [](T& t) {
             alone_in_the_middle(t);
             B_d::mut_destroyed_monster().push_back({k_doll, 0, 0, true});
         },
         own(), std::nullopt, 2,
         [](T& t) {
             // Cells 0 and 2 are both free, yet the draw count stays at 2 and the card lands in
             // cell 0, so the cell is not a random pick here. Compare 130, which does draw between
             // two cells.
             ASSERT_TRUE(t.monster(0, 0));
             EXPECT_FALSE(t.monster(0, 2));
         }},
        {108, "small monsters destroyed only on the other seat: nothing",
         [](T& t) {
             standard_board(t);
             B_d::mut_destroyed_monster().push_back({k_body, 0, 1, false});
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_FALSE(t.monster(0, 2)); }},
        {109,
         "after it damages a player in combat: its player healed by 2",
         [](T& t) {
             t.put(k_wall, 0, 1, {skill::lifelink_player});
             // Damage set beforehand gives the healing something to remove: the wall's blow of 2
             // on the other player takes this from 5 to 3.
             t.player(0)->damage = 5;
         },
         {},
         std::nullopt,
         0,
         [](T& t) {
             EXPECT_EQ(t.player(1)->damage, 2);
             EXPECT_EQ(t.player(0)->damage, 3);
         },
         0,
         attack(1, k_hero_place)},
        {110, "heals 1 of its own damage",
         [](T& t) {
             standard_board(t);
             t.monster(0, 1)->damage = 1;
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(t.monster(0, 1)->damage, 0); }},
        {111, "+3/+3 when it has not acted", standard_board, own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(t.monster(0, 1)->attack, 5);
             EXPECT_EQ(t.monster(0, 1)->health, 5);
         }},
        {111, "it acted this turn: nothing",
         [](T& t) {
             standard_board(t);
             t.monster(0, 1)->action_count = 1;
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_TRUE(t.monster(0, 1)->enchant_status.empty()); }},
        {112, "a random monster in the turn owner's empty cell; its cost to that player", standard_board, own(),
         std::nullopt, 2,
         [](T& t) {
             ASSERT_TRUE(t.monster(0, 2));
             // The summoned card is random, so the expected cost is looked up from whichever card
             // arrived instead of being written as a number.
             EXPECT_EQ(t.player(0)->damage, kit::card_row_values(t.monster(0, 2)->card_number).cost);
         }},
        {114, "every skill and keyword taken; its numbers stay",
         [](T& t) {
             standard_board(t);
             auto m = t.monster(1, 1);
             // Skills are planted in both the default and the enchanted list, and a status of +1
             // attack beside them, so the check can tell stripped skills from kept numbers.
             m->default_skill = {skill::taunt, skill::haste};
             m->enchant_skill = {{skill::pierce, 100}};
             m->enchant_status = {{1, 0, 100}};
         },
         own(), std::array{1, 1}, 0,
         [](T& t) {
             auto m = t.monster(1, 1);
             EXPECT_TRUE(m->default_skill.empty());
             EXPECT_TRUE(m->enchant_skill.empty());
             EXPECT_TRUE(m->skill.empty());
             // Printed attack 3 plus the +1 status: a 3 here would mean that the status had been
             // stripped along with the skills.
             EXPECT_EQ(m->attack, 4);
         }},
        {115, "a Drake Whelp into its seat's hand", standard_board, own(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(hand_card(0, 0), 76); }},
        {116, "becomes a Moth Queen", standard_board, own(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.monster(0, 1)->card_number, 75); }},
        aura(117, "the other seat's player holds 146 (its monster cards cost 1 less)", standard_without_actor,
             [](T& t) {
                 EXPECT_TRUE(holds(t.player(1)->skill, 146));
                 EXPECT_FALSE(holds(t.player(0)->skill, 146));
             }),
        aura(118, "the facing monster -1 attack", standard_without_actor,
             [](T& t) { EXPECT_EQ(t.monster(1, 1)->attack, 2); }),
        {119, "farewell: the other seat gains one mana that stays",
         [](T& t) {
             standard_board(t);
             B_d::set_static_mana(1, 0);
         },
         farewell(), std::nullopt, 0, [](T& t) { EXPECT_EQ(B_d::static_mana(1), 1); }},
        {119, "the other seat already at 15: nothing",
         [](T& t) {
             standard_board(t);
             // The limit is on the sum: 14 maximum plus 1 static makes 15, so the farewell must
             // leave static mana at 1 instead of raising it to 2.
             B_d::set_mana_max(1, 14);
             B_d::set_static_mana(1, 1);
         },
         farewell(), std::nullopt, 0, [](T& t) { EXPECT_EQ(B_d::static_mana(1), 1); }},
        {120, "three to the piece at args 2-3", standard_board, own(1, 1, 0), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.monster(1, 0)->damage, 3); }},
        aura(
            121, "from the middle: +1 to both side cells of its row",
            [](T& t) {
                t.put(k_wall, 0, 0);
                t.put(k_wall, 0, 2);
                // This wall is on the other seat and must keep its attack of 2, which shows that
                // the aura stays within its own row.
                t.put(k_wall, 1, 0);
            },
            [](T& t) {
                EXPECT_EQ(t.monster(0, 0)->attack, 3);
                EXPECT_EQ(t.monster(0, 2)->attack, 3);
                EXPECT_EQ(t.monster(1, 0)->attack, 2);
            }),
        aura(
            121, "from a side cell: +1 to the middle", [](T& t) { t.put(k_wall, 0, 1); },
            [](T& t) { EXPECT_EQ(t.monster(0, 1)->attack, 3); }, 0),
        aura(122, "its other monsters +1 attack", standard_without_actor,
             [](T& t) {
                 EXPECT_EQ(t.monster(0, 0)->attack, 3);
                 // The holder itself is left out of its own bonus.
                 EXPECT_EQ(t.monster(0, 1)->attack, 2);
             }),
        {123, "hatches into a Wyvern", standard_board, own(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.monster(0, 1)->card_number, 128); }},
        {124, "damaged: becomes a Shellback",
         [](T& t) {
             standard_board(t);
             t.monster(0, 1)->damage = 1;
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(t.monster(0, 1)->card_number, 127); }},
        {124, "undamaged: nothing", standard_board, own(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.monster(0, 1)->card_number, k_body); }},
        {125, "heals 2 of the turn owner's damaged place, one draw",
         [](T& t) {
             standard_board(t);
             // The player is the only damaged place, so the result is certain, but the single draw
             // is still made and counted.
             t.player(0)->damage = 3;
         },
         own(), std::nullopt, 1, [](T& t) { EXPECT_EQ(t.player(0)->damage, 1); }},
        {127, "farewell: the other seat draws a card", standard_board, farewell(), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(T::hand_size(1), 1u);
             EXPECT_EQ(T::hand_size(0), 0u);
         }},
        aura(128, "both players hold 129 (spell cards cost 4 more)", standard_without_actor,
             [](T& t) {
                 EXPECT_TRUE(holds(t.player(0)->skill, 129));
                 EXPECT_TRUE(holds(t.player(1)->skill, 129));
             }),
        {129, "a monster in front: Haste for good", standard_board, own(), std::nullopt, 0,
         [](T& t) { EXPECT_TRUE(granted(t.monster(0, 1), skill::haste, 100)); }},
        {129, "no monster in front: nothing", alone_in_the_middle, own(), std::nullopt, 0,
         [](T& t) { EXPECT_TRUE(t.monster(0, 1)->enchant_skill.empty()); }},
        {130, "pays 3 for a Squire in the one empty cell",
         [](T& t) {
             standard_board(t);
             // Exactly the price, so the check can ask for 0 left over. With one free cell there
             // is nothing to choose and no draw is made.
             B_d::set_mana_now(0, 3);
         },
         own(), std::nullopt, 0,
         [](T& t) {
             ASSERT_TRUE(t.monster(0, 2));
             EXPECT_EQ(t.monster(0, 2)->card_number, 95);
             EXPECT_EQ(B_d::mana_now(0), 0);
         }},
        {130, "two empty cells beside the middle: one drawn",
         [](T& t) {
             alone_in_the_middle(t);
             B_d::set_mana_now(0, 3);
         },
         own(), std::nullopt, 1,
         [](T& t) {
             // Which side is drawn is left open; the row only asks that one of the two cells is
             // filled and not both.
             const int squires = (t.monster(0, 0) ? 1 : 0) + (t.monster(0, 2) ? 1 : 0);
             EXPECT_EQ(squires, 1);
         }},
        {130, "two mana: nothing",
         [](T& t) {
             standard_board(t);
             B_d::set_mana_now(0, 2);
             // Static mana is cleared as well, so that the seat holds two mana in all, one short
             // of the price.
             B_d::set_static_mana(0, 0);
         },
         own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_FALSE(t.monster(0, 2));
             EXPECT_EQ(B_d::mana_now(0), 2);
         }},
        {131, "its other monsters +1 attack this turn", standard_board, own(), std::nullopt, 0,
         [](T& t) {
             // The last number of a status is how long it lasts: 0 for this turn, where the
             // lasting grants in this table use 100.
             EXPECT_TRUE(status_is(t.monster(0, 0), 1, 0, 0));
             EXPECT_EQ(t.monster(0, 0)->attack, 3);
             EXPECT_TRUE(t.monster(0, 1)->enchant_status.empty());
         }},
        {131, "alone: nothing", alone_in_the_middle, own(), std::nullopt, 0,
         [](T& t) { EXPECT_TRUE(t.monster(0, 1)->enchant_status.empty()); }},
        {132, "becomes a random monster of the enemy hand at 5/5; the card stays there",
         [](T& t) {
             standard_board(t);
             // The spell card must be passed over: one monster is left to choose from, the draw is
             // still made, and the hand keeps both cards.
             t.add_to_hand(k_spell_card, 1);
             t.add_to_hand(k_brute, 1);
         },
         own(), std::nullopt, 1,
         [](T& t) {
             auto m = t.monster(0, 1);
             EXPECT_EQ(m->card_number, k_brute);
             EXPECT_EQ(m->attack, 5);
             EXPECT_EQ(m->health, 5);
             EXPECT_EQ(T::hand_size(1), 2u);
         }},
        self_status(133, -2, 0),
        {134, "heals its player by 2",
         [](T& t) {
             standard_board(t);
             t.player(0)->damage = 3;
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(t.player(0)->damage, 1); }},
        {135,
         "held by the other seat: the turn owner draws",
         standard_board,
         {1, 1, std::nullopt, std::nullopt, 0},
         std::nullopt,
         0,
         [](T& t) {
             // Seat 1 holds the ability, so a draw for the holder instead of the turn owner would
             // show up as these two sizes swapped.
             EXPECT_EQ(T::hand_size(0), 1u);
             EXPECT_EQ(T::hand_size(1), 0u);
         },
         1},
        {138, "a card played by its own seat: the copy goes to the other seat", standard_board, own(1, 0, k_brute),
         std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(hand_card(1, 0), k_brute);
             EXPECT_EQ(T::hand_size(0), 0u);
         }},
        {139, "an attack of 6 set to 2",
         [](T& t) {
             standard_board(t);
             // A status of +3/+1 on a 3/3 monster makes it 6/4. The setup also writes the attack
             // by hand, since pushing a status does not refresh it.
             t.monster(1, 1)->enchant_status.push_back({3, 1, 100});
             t.monster(1, 1)->attack = 6;
         },
         own(), std::array{1, 1}, 0,
         [](T& t) {
             EXPECT_EQ(t.monster(1, 1)->attack, 2);
             // Only attack is set: health keeps the +1 from the status, 3 + 1 = 4.
             EXPECT_EQ(t.monster(1, 1)->health, 4);
         }},
        {141, "a Thorn Knot in the chosen empty cell of the other seat, keyed to seat 0", standard_board, own(),
         std::array{1, 2}, 0,
         [](T& t) {
             ASSERT_TRUE(t.monster(1, 2));
             EXPECT_EQ(t.monster(1, 2)->card_number, 213);
             // The skill sits among the new piece's default skills and names seat 0, although the
             // piece itself stands on seat 1.
             EXPECT_TRUE(holds(t.monster(1, 2)->default_skill, skill::first_seat_turns));
         }},
        {142, "+3 attack for good, then 2 damage", standard_board, own(), std::array{1, 0}, 0,
         [](T& t) {
             // The order in the title matters to the reader only through the result: attack 2 + 3
             // = 5, and the 2 damage stays on the piece as damage, not as lost attack.
             EXPECT_EQ(t.monster(1, 0)->attack, 5);
             EXPECT_EQ(t.monster(1, 0)->damage, 2);
         }},
        {143, "+2/+2 for good and Mana Leak 2", standard_board, own(), std::array{1, 1}, 0,
         [](T& t) {
             auto m = t.monster(1, 1);
             EXPECT_EQ(m->attack, 5);
             EXPECT_EQ(m->health, 5);
             EXPECT_TRUE(holds(m->default_skill, skill::mana_leak_2));
         }},
    };
    return list;
}

// Adds nothing to its base; it exists so that this range of ids gets a suite name of its own.
class Monsters100To143 : public CatalogueCase {};

TEST_P(Monsters100To143, RunsAsItsLineSays) {
    run_case();
}

// Several ids have more than one row, while GoogleTest insists on unique parameter names, so
// case_name must keep such rows apart.
INSTANTIATE_TEST_SUITE_P(Table, Monsters100To143, ::testing::ValuesIn(cases()), case_name);

// Used twice: as the allowed gaps in the table and as the parameters of the tests that expect
// nothing to happen. An id that gains an ability has to leave this set and get a row above.
const std::set<int> k_absent{106, 107, 113, 126, 136, 137, 140};

TEST(Monsters100To143Table, HasARowForEveryIdButTheAbsentOnes) {
    expect_rows_or_absent(100, 143, k_absent, ids_of(cases()));
}

// The absent ids do nothing: the stack goes on and the board stays as it was.
class Absent100To143 : public CatalogueTest, public ::testing::WithParamInterface<int> {};

TEST_P(Absent100To143, DoNothing) {
    standard_board(*this);
    // Pins the reason for the silence: the catalogue has no entry at all, as opposed to an entry
    // whose condition fails.
    EXPECT_FALSE(engine::catalogue::find(GetParam()));
    // Taken after the board is set up, so the comparison covers just what running the record
    // changes.
    const auto before = engine::rule_dump(&ability());
    // The arguments name two occupied cells, (0, 1) and (1, 1), so a lack of pieces cannot be what
    // keeps the board unchanged.
    ASSERT_TRUE(run_record(GetParam(), 0, battle::make_args({0, 1, 1, 1, 0})));
    EXPECT_EQ(engine::rule_dump(&ability()), before);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, Absent100To143, ::testing::ValuesIn(k_absent));

// ---------------------------------------------------------------- the mended faults
class Mended100To143 : public CatalogueTest {};

// 125 picks among the turn owner's damaged places; held by the other seat, it heals the place it
// picked, not the same place number of its own seat.
TEST_F(Mended100To143, RandomHealHealsThePlaceItPicked) {
    standard_board(*this);
    // Both players start with the same damage, so healing the wrong one would show as 3 and 5
    // swapped. The monsters are unhurt, which leaves the turn owner's player as the only
    // candidate.
    player(0)->damage = 5;
    player(1)->damage = 5;
    ASSERT_TRUE(run_record(125, 1, battle::make_args({1, 1, std::nullopt, std::nullopt, 0})));
    EXPECT_EQ(player(0)->damage, 3) << "the turn owner's damaged player was picked";
    EXPECT_EQ(player(1)->damage, 5);
}

// 112's cost lands in its own batch after the summon: an entry reaction that runs a damage batch
// of its own does not resolve it.
TEST_F(Mended100To143, WildSummonsCostIsNotResolvedByAnEntryReaction) {
    constexpr int sting = 342;
    // Ties a skill number used just for this test to ability 93, run when an enemy enters; the
    // summon by 112 on seat 0 then sets it off on seat 1.
    give_skill_row(sting, 93, battle::timing::enemy_entered);
    standard_board(*this);
    // The skill is written to both lists by hand, as no recomputation is asked for between here
    // and the run.
    monster(1, 1)->default_skill.push_back(sting);
    monster(1, 1)->skill.push_back(sting);
    // Starting at -1 makes the test fail if step 3 of 112 is never reached, since the checks want
    // a damage of 0 and a positive cost.
    int cost_seen_at_step_3 = -1, damage_seen_at_step_3 = -1;
    bool sting_ran = false;
    ability().set_step_observer([&](const engine::Ability::Call& c) {
        if (c.id == 93) sting_ran = true;
        if (c.id == 112 && c.step == 3) {
            // The record starts with five arguments, 0 to 4, so the cost at index 5 was stored by
            // the ability on its way to this step.
            cost_seen_at_step_3 = engine::arg(c.args, 5);
            damage_seen_at_step_3 = player(0)->damage;
        }
    });
    ASSERT_TRUE(run_record(112, 0, battle::make_args({0, 1, std::nullopt, std::nullopt, 0})));
    ASSERT_TRUE(sting_ran) << "the entry reaction ran its damage batch";
    EXPECT_EQ(damage_seen_at_step_3, 0) << "no cost taken before its own batch";
    EXPECT_GT(cost_seen_at_step_3, 0);
    // Holds only if the cost is taken once and the sting's own damage does not fall on this
    // player.
    EXPECT_EQ(player(0)->damage, cost_seen_at_step_3);
}

// 105 inside an exchange of blows: its two hits take their own units of damage_time, so the
// exchange's count is as it was, deaths settle at the attack's end, and it never goes below 0.
TEST_F(Mended100To143, RandomHitsLeaveTheExchangesCountAsTheyFoundIt) {
    put(k_wall, 0, 1, {skill::double_strike});
    put(k_body, 1, 1);
    // lowest starts at 0 and can only go down, so finding 0 at the end proves the count was never
    // seen negative. The -1 marks that 105's last step has not been observed.
    int lowest = 0, count_after_hits = -1;
    ability().set_step_observer([&](const engine::Ability::Call& c) {
        lowest = std::min(lowest, B_d::damage_time());
        if (c.id == 105 && c.step == 1) count_after_hits = B_d::damage_time();
    });
    // Pushes the attack step directly, from (0, 1) against (1, 1); 105 is then queued by the
    // exchange through double_strike, not by a record of its own.
    ability().push(engine::record(battle::step::attack, 0, battle::make_args({0, 1, 1, 1})));
    ASSERT_TRUE(run_stack());
    // Had the hits used up the exchange's units instead of their own, this would read less than 2
    // and deaths could settle before the attack ended.
    EXPECT_EQ(count_after_hits, 2) << "the exchange's two units, at 105's last step";
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(B_d::damage_time(), 0);
    EXPECT_FALSE(monster(1, 1)) << "the blow's victim died at the attack's end";
    // The blow of 2 uses up the body's 2 health, but the body stays in its cell until the end of
    // the attack. That leaves the player as the only target, so 2 + 2 = 4 is certain despite the
    // random pick.
    EXPECT_EQ(player(1)->damage, 4) << "a monster left without health is no candidate: both hits on the player";
}

}  // namespace
}  // namespace engine_test
