// Monster abilities 144 to 199, one row each (and a second row where a condition decides): the record
// on a small board, its choice answered, drained on the clock, with the draws from the shared
// generator and the effect its table line states. Then its static auras and the keyed skills reached
// through the engine routines that queue them.
#include "catalogue_monsters.hpp"

namespace engine_test {
namespace {

// Builds the table on the first call and returns the same list afterwards, so the parameterised
// suite and the id check at the end read identical rows. A row holds the ability id, a title, the
// board setup, the queued record, the answer to a choice as seat and cell (nullopt when nothing is
// chosen), the number of random draws expected, and the checks on the result.
const std::vector<Case>& cases() {
    // The static local is filled once and never changed, so a row's setup must alter only the
    // board it is handed as t.
    static const std::vector<Case> list{
        {144, "Haste for good on the chosen monster", standard, own(), std::array{1, 1}, 0,
         [](T& t) { EXPECT_TRUE(holds(t.monster(1, 1)->default_skill, skill::haste)); }},
        {145, "Taunt on the chosen monster", standard, own(), std::array{1, 1}, 0,
         [](T& t) { EXPECT_TRUE(holds(t.monster(1, 1)->default_skill, skill::taunt)); }},
        {145, "no second Taunt",
         [](T& t) {
             // The shared board has to be laid first: the next line reaches through the monster in
             // seat 1, cell 1, which is not there until then.
             standard(t);
             t.monster(1, 1)->default_skill.push_back(skill::taunt);
         },
         own(), std::array{1, 1}, 0,
         [](T& t) {
             const auto& own = t.monster(1, 1)->default_skill;
             // Counted rather than tested with holds, because holds would also pass with two
             // copies of Taunt in the list.
             EXPECT_EQ(std::count(own.begin(), own.end(), skill::taunt), 1);
         }},
        {146, "Pierce on the chosen monster", standard, own(), std::array{1, 0}, 0,
         [](T& t) { EXPECT_TRUE(holds(t.monster(1, 0)->default_skill, skill::pierce)); }},
        {147, "a second Illness becomes Heavy Illness",
         [](T& t) {
             standard(t);
             // The first Illness is planted by hand so that the ability's own is the second one,
             // which is the condition for the upgrade.
             t.monster(1, 1)->default_skill.push_back(skill::illness);
         },
         own(), std::array{1, 1}, 0,
         [](T& t) {
             EXPECT_TRUE(holds(t.monster(1, 1)->default_skill, skill::heavy_illness));
             // Heavy Illness replaces the plain one. Without this check, a monster carrying both
             // would pass.
             EXPECT_FALSE(holds(t.monster(1, 1)->default_skill, skill::illness));
         }},
        {148, "every monster of 5 attack or less, itself too, back to its side's hand at 2 more",
         [](T& t) {
             standard(t);
             // The giant is the one monster above the limit of 5; the others on the board have 2
             // or 3 attack, so a single run shows both sides of the condition.
             t.put(k_giant, 1, 2);
         },
         own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_FALSE(t.monster(0, 0) || t.monster(0, 1) || t.monster(1, 0) || t.monster(1, 1));
             EXPECT_TRUE(t.monster(1, 2)) << "the 8-attack giant stays";
             // Cards are expected in cell order within each hand: the monster of cell 0 first,
             // then that of cell 1. A change in the order the board is walked shows up here.
             EXPECT_EQ(hand_card(0, 0), k_wall);
             EXPECT_EQ(hand_card(0, 1), k_body);
             EXPECT_EQ(hand_card(1, 0), k_wall);
             EXPECT_EQ(hand_card(1, 1), k_brute);
             // The price rise is stored as one card_dearer entry per point, so 2 more means the
             // same skill twice, not one entry with an amount.
             EXPECT_EQ(cost_skills(1, 1), (std::vector<int>{skill::card_dearer, skill::card_dearer}));
         }},
        {148, "nothing with every monster over 5 attack", [](T& t) { t.put(k_giant, 0, 1); }, own(), std::nullopt, 0,
         [](T& t) { EXPECT_TRUE(t.monster(0, 1)); }},
        at_once(150, 2, 0, 100),
        {151, "three to the facing monster", wall_in_front, own(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.monster(1, 1)->damage, 3); }},
        {151, "nothing with no monster in front", alone, own(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.player(1)->damage, 0); }},
        at_once(152, 2, 0, 1),
        {155, "every other non-doll monster -1 attack for good",
         [](T& t) {
             standard(t);
             // The doll stands beside the brute on the same side, so being spared can only come
             // from its kind, not from its seat or from an empty cell.
             t.put(k_doll, 1, 2);
         },
         own(), std::nullopt, 0,
         [](T& t) {
             // The wall goes from 2 to 1 and the brute from 3 to 2, so both the actor's own side
             // and the other one are hit.
             EXPECT_EQ(t.monster(0, 0)->attack, 1);
             EXPECT_EQ(t.monster(1, 1)->attack, 2);
             EXPECT_TRUE(t.monster(1, 2)->enchant_status.empty()) << "dolls are spared";
             EXPECT_TRUE(t.monster(0, 1)->enchant_status.empty()) << "not itself";
         }},
        {155, "only dolls besides it: nothing",
         [](T& t) {
             alone(t);
             t.put(k_doll, 1, 2);
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_TRUE(t.monster(1, 2)->enchant_status.empty()); }},
        at_once(158, 3, 0, 0),
        at_once(159, 0, 3, 100),
        {160, "its player gains 2 attack", standard, own(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.player(0)->attack, 2); }},
        {162, "a Cursed Idol into the other seat's hand", standard, own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(T::hand_size(1), 1u);
             EXPECT_EQ(hand_card(1, 0), 137);
         }},
        {164, "one to the monster that moved, the count of deaths as it was", standard, own(1, 1, 0), std::nullopt, 0,
         [](T& t) {
             // The last two values given to own name the monster that moved, seat 1 and cell 0, so
             // the damage must land there and not on the facing monster in cell 1.
             EXPECT_EQ(t.monster(1, 0)->damage, 1);
             EXPECT_EQ(B_d::damage_time(), 0);
         }},
        {165, "an empty deck: +8/+5 and Camouflage",
         [](T& t) {
             standard(t);
             // Only the actor's own deck, seat 0, is emptied. The other seat keeps its cards, so
             // the condition must look at the right side.
             B_d::mut_deck()[0].clear();
         },
         own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_TRUE(status_is(t.monster(0, 1), 8, 5, 100));
             // This Camouflage is expected among the monster's own skills in default_skill, while
             // ability 190 below is checked as a grant. The two lists are separate, and a check on
             // the wrong one would miss the effect.
             EXPECT_TRUE(holds(t.monster(0, 1)->default_skill, skill::camouflage));
         }},
        {165, "cards in the deck: nothing", standard, own(), std::nullopt, 0,
         [](T& t) { EXPECT_TRUE(t.monster(0, 1)->enchant_status.empty()); }},
        {166, "every other monster destroyed, and an extra turn for the other seat", standard, own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_TRUE(t.monster(0, 1));
             EXPECT_FALSE(t.monster(0, 0) || t.monster(1, 0) || t.monster(1, 1));
             EXPECT_EQ(B_d::add_turn(1), 1);
             // Both seats are read, so an extra turn given to the actor's side, or to both, fails.
             EXPECT_EQ(B_d::add_turn(0), 0);
         }},
        {167, "draws two", standard, own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(T::hand_size(0), 2u); }},
        {169, "the chosen enemy takes its own attack", standard, own(), std::array{1, 0}, 0,
         [](T& t) { EXPECT_EQ(t.monster(1, 0)->damage, 2); }},
        {169, "an enemy of 0 attack takes 0",
         [](T& t) {
             standard(t);
             // The base and the current attack are both set to 0, so the result is the same
             // whichever of the two is read, and a recomputation from the base cannot bring the
             // wall's 2 back.
             t.monster(1, 0)->attack_default = 0;
             t.monster(1, 0)->attack = 0;
         },
         own(), std::array{1, 0}, 0, [](T& t) { EXPECT_EQ(t.monster(1, 0)->damage, 0); }},
        {170, "two to the other seat's player", standard, own(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.player(1)->damage, 2); }},
        {171, "a 5/7 with 4 damage becomes a whole 3/2 that may act again",
         [](T& t) {
             alone(t);
             // The monster starts out both hurt and spent, so each of the two resets has something
             // to undo.
             auto m = t.put(k_five_seven, 0, 0);
             m->damage = 4;
             m->action_count = 1;
         },
         own(), std::nullopt, 0,
         [](T& t) {
             auto m = t.monster(0, 0);
             EXPECT_EQ(m->attack, 3);
             EXPECT_EQ(m->health, 2);
             // The damage has to be cleared together with the change of numbers: the old 4 against
             // the new health of 2 would be lethal.
             EXPECT_EQ(m->damage, 0);
             EXPECT_EQ(m->action_count, 0);
         }},
        {177, "the attacker at args 2-3 loses 1 attack for good", standard, own(1, 1, 1), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.monster(1, 1)->attack, 2); }},
        {178, "dead: one to the facing monster", actor_dead, dead(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.monster(1, 1)->damage, 1); }},
        {179, "three to itself and three to the other seat's player",
         [](T& t) {
             standard(t);
             // The wall replaces the usual body in the actor's cell. The body has 2 health and
             // would die of the 3 damage, leaving no monster to read the damage from.
             t.put(k_wall, 0, 1);
         },
         own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(t.monster(0, 1)->damage, 3);
             EXPECT_EQ(t.player(1)->damage, 3);
         }},
        {180, "dead: a Grave Lantern in its cell", actor_dead, dead(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.monster(0, 1)->card_number, 153); }},
        {180, "its cell filled again: nothing", standard, dead(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.monster(0, 1)->card_number, k_body); }},
        {181, "every skill and keyword lost",
         [](T& t) {
             standard(t);
             // Skills live in two lists, the card's own and the grants with a duration, and one of
             // each is planted so that clearing only one list fails.
             t.monster(0, 1)->default_skill = {skill::taunt, skill::haste};
             t.monster(0, 1)->enchant_skill.push_back({skill::pierce, 100});
         },
         own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_TRUE(t.monster(0, 1)->default_skill.empty());
             EXPECT_TRUE(t.monster(0, 1)->enchant_skill.empty());
         }},
        at_once(182, 3, 0, 100),
        {183, "dead: an Ancient Relic at 2 more", actor_dead, dead(), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(hand_card(0, 0), 148);
             // The higher price uses the same form as in 148: two card_dearer entries make 2 more.
             EXPECT_EQ(cost_skills(0, 0), (std::vector<int>{skill::card_dearer, skill::card_dearer}));
         }},
        at_once(184, 1, 0, 100),
        {184, "3 attack: nothing", [](T& t) { t.put(k_brute, 0, 1); }, own(), std::nullopt, 0,
         [](T& t) { EXPECT_TRUE(t.monster(0, 1)->enchant_status.empty()); }},
        at_once(185, 0, 1, 100),
        {186, "damaged: one attack for good",
         [](T& t) {
             standard(t);
             // One point is enough to meet the condition and leaves the 2-health body alive to
             // receive the bonus.
             t.monster(0, 1)->damage = 1;
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_TRUE(status_is(t.monster(0, 1), 1, 0, 100)); }},
        {186, "undamaged: nothing", standard, own(), std::nullopt, 0,
         [](T& t) { EXPECT_TRUE(t.monster(0, 1)->enchant_status.empty()); }},
        {187, "draws one", standard, own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(T::hand_size(0), 1u); }},
        {188, "four to the facing monster", wall_in_front, own(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.monster(1, 1)->damage, 4); }},
        {188, "no monster in front: four to the other seat's player", alone, own(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.player(1)->damage, 4); }},
        at_once(189, 1, 1, 100),
        {190, "Camouflage for good", standard, own(), std::nullopt, 0,
         [](T& t) { EXPECT_TRUE(granted(t.monster(0, 1), skill::camouflage, 100)); }},
        {190, "Camouflage from its card already: nothing", [](T& t) { t.put(k_body, 0, 1, {skill::camouflage}); },
         own(), std::nullopt, 0, [](T& t) { EXPECT_TRUE(t.monster(0, 1)->enchant_skill.empty()); }},
        {191, "Camouflage taken from its own skills and its grants",
         [](T& t) {
             t.put(k_body, 0, 1, {skill::camouflage});
             // Camouflage is present in both lists at once, since removing it from only one would
             // leave the monster still hidden.
             t.monster(0, 1)->enchant_skill.push_back({skill::camouflage, 100});
         },
         own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_FALSE(holds(t.monster(0, 1)->default_skill, skill::camouflage));
             EXPECT_TRUE(t.monster(0, 1)->enchant_skill.empty());
         }},
        // The deck of 10 gains the brute and is shuffled: one draw per card.
        {192, "the facing monster shuffled into its side's deck", standard, own(), std::nullopt, 11,
         [](T& t) {
             // The cell must be empty as well as the deck one larger; otherwise the card would
             // exist twice, once on the board and once in the deck.
             EXPECT_FALSE(t.monster(1, 1));
             EXPECT_EQ(B_d::deck(1).size(), 11u);
             EXPECT_EQ(std::count(B_d::deck(1).begin(), B_d::deck(1).end(), k_brute), 1);
         }},
        {193, "from the middle with both sides empty: one draw between cells 0 and 2", alone, own(), std::nullopt, 1,
         [](T& t) {
             // Comparing the two null tests with != is an exclusive or: exactly one of the outer
             // cells is filled. Which one depends on the draw, so the row accepts either but not
             // both or neither.
             EXPECT_TRUE((t.monster(0, 0) == nullptr) != (t.monster(0, 2) == nullptr));
             // Takes whichever cell was filled. The check above does not stop the lambda, so with
             // neither filled this would be null and the next line would dereference it.
             auto token = t.monster(0, 0) ? t.monster(0, 0) : t.monster(0, 2);
             EXPECT_EQ(token->card_number, 260);
         }},
        {193, "one empty cell: that cell, no draw", [](T& t) { standard(t); }, own(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.monster(0, 2)->card_number, 260); }},
        // Its own cell among the empty ones: the Part's draw for cell 1 could name the occupied cell 2.
        {193, "its own cell empty too: the first empty cell, no draw", [](T& t) { t.put(k_wall, 0, 2); }, own(),
         std::nullopt, 0, [](T& t) { EXPECT_EQ(t.monster(0, 0)->card_number, 260); }},
        {193, "three empty cells: the first, no draw", nullptr, own(), std::nullopt, 0,
         [](T& t) {
             // ASSERT ends the lambda on an empty cell, which keeps the next line from going
             // through a null pointer.
             ASSERT_TRUE(t.monster(0, 0));
             EXPECT_EQ(t.monster(0, 0)->card_number, 260);
             EXPECT_FALSE(t.monster(0, 1) || t.monster(0, 2));
         }},
        {194, "two to its own player", standard, own(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.player(0)->damage, 2); }},
        {195, "a monster destroyed this turn: +1/+2",
         [](T& t) {
             standard(t);
             // The second field decides: 0 here counts as a death of this turn, and the same
             // record with 1 in the next row counts as an earlier one and gives nothing.
             B_d::mut_destroyed_monster().push_back({k_brute, 0, 1, false});
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_TRUE(status_is(t.monster(0, 1), 1, 2, 100)); }},
        {195, "only earlier deaths: nothing",
         [](T& t) {
             standard(t);
             B_d::mut_destroyed_monster().push_back({k_brute, 1, 1, false});
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_TRUE(t.monster(0, 1)->enchant_status.empty()); }},
        {197, "the one other own monster +1/+1, still one draw", standard, own(), std::nullopt, 1,
         [](T& t) { EXPECT_TRUE(status_is(t.monster(0, 0), 1, 1, 100)); }},
        {197, "no other own monster: nothing", alone, own(), std::nullopt, 0, nullptr},
        {198, "dead: the facing monster comes over into its cell", actor_dead, dead(), std::nullopt, 0,
         [](T& t) {
             // The cell must be filled before its card and side are read, so a missing monster
             // ends the checks here.
             ASSERT_TRUE(t.monster(0, 1));
             EXPECT_EQ(t.monster(0, 1)->card_number, k_brute);
             // The monster's own player field has to change along with its place; a monster
             // standing in seat 0 but still marked as seat 1 would fail here.
             EXPECT_EQ(t.monster(0, 1)->player, 0);
             EXPECT_FALSE(t.monster(1, 1));
         }},
        {198, "its cell filled again: nothing", standard, dead(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.monster(1, 1)->player, 1); }},
    };
    return list;
}

// Adds nothing to its base. It exists to give this range its own suite name, under which the rows
// are instantiated.
class Monsters144To199 : public CatalogueCase {};

TEST_P(Monsters144To199, RunsAsItsLineSays) {
    run_case();
}

// Ids repeat in the table (145 and 193, for example), and GoogleTest requires unique parameter
// names, so case_name has to tell rows apart by more than the id.
INSTANTIATE_TEST_SUITE_P(Table, Monsters144To199, ::testing::ValuesIn(cases()), case_name);

// ---------------------------------------------------------------- static auras

class Auras144To199 : public AuraTest {};

// Runs once for each row of auras(), which is defined further down; GoogleTest joins the two at
// the instantiation.
TEST_P(Auras144To199, ChangeOnlyTheRecomputationsNumbers) {
    run_aura();
}

// Each row's setup returns the monster that carries the aura, and the checks receive it as their
// second argument. Rows that look only at other monsters or at the player leave that argument
// unnamed.
const std::vector<Aura>& auras() {
    using M = battle::Monster_spritePtr;
    // The timing is part of the row because it differs: 175 and 176, which alter how existing
    // changes count, run at aura, and the others at aura_first.
    static const std::vector<Aura> list{
        {168, battle::timing::aura_first, "on the other seat's turn, enemies -1 attack per 3 hand cards",
         [](T& t) {
             // The aura's owner sits in seat 0, so the turn is handed to seat 1 to make it the
             // other seat's. The next row leaves this out and expects no effect.
             B_d::set_now_turn(1);
             // Seven cards make two full groups of three with one left over, so the brute drops
             // from 3 to 1. A count that is no multiple of three shows that the remainder is
             // ignored.
             for (int i = 0; i < 7; ++i) t.add_to_hand(k_body, 0);
             t.put(k_brute, 1, 1);
             t.put(k_wall, 0, 0);
             return t.put(k_body, 0, 1);
         },
         [](T& t, const M&) {
             EXPECT_EQ(t.monster(1, 1)->attack, 1);
             EXPECT_EQ(t.monster(0, 0)->attack, 2) << "its own side keeps its attack";
         }},
        {168, battle::timing::aura_first, "on its own turn nothing",
         [](T& t) {
             for (int i = 0; i < 7; ++i) t.add_to_hand(k_body, 0);
             t.put(k_brute, 1, 1);
             return t.put(k_body, 0, 1);
         },
         [](T& t, const M&) { EXPECT_EQ(t.monster(1, 1)->attack, 3); }},
        {173, battle::timing::aura_first, "its player's Force is free", [](T& t) { return t.put(k_body, 0, 1); },
         [](T& t, const M&) {
             // The exact count also catches the skill being added twice to the player.
             EXPECT_EQ(std::count(t.player(0)->skill.begin(), t.player(0)->skill.end(), skill::force_free), 1);
         }},
        {175, battle::timing::aura, "its changes count twice",
         [](T& t) {
             auto m = t.put(k_body, 0, 1);
             // The body is 2/2, so the 1/2 change counted once would give 3/4; counted twice it
             // gives 2+2 and 2+4, the 4/6 checked below.
             m->enchant_status.push_back({1, 2, 100});
             return m;
         },
         [](T&, const M& m) {
             EXPECT_EQ(m->attack, 4);
             EXPECT_EQ(m->health, 6);
         }},
        {176, battle::timing::aura, "+2/+0 shows as -2/+0",
         [](T& t) {
             auto m = t.put(k_body, 0, 1);
             // The sign is turned: 2 attack minus 2 is 0, where the ordinary sum would be 4.
             // Health has no change to turn and stays at 2.
             m->enchant_status.push_back({2, 0, 100});
             return m;
         },
         [](T&, const M& m) {
             EXPECT_EQ(m->attack, 0);
             EXPECT_EQ(m->health, 2);
         }},
        {196, battle::timing::aura_first, "+3 for each other Mirror Twin, either seat",
         [](T& t) {
             // One twin goes to each seat, next to the one returned. Two others at 3 each add 6 to
             // a base of 2, giving 8; counting itself would give 11, and counting only its own
             // side 5.
             t.put(k_twin, 1, 0);
             t.put(k_twin, 0, 2);
             return t.put(k_twin, 0, 1);
         },
         [](T&, const M& m) { EXPECT_EQ(m->attack, 8); }},
    };
    return list;
}

INSTANTIATE_TEST_SUITE_P(Table, Auras144To199, ::testing::ValuesIn(auras()), aura_name);

// ---------------------------------------------------------------- abilities that take more records

using Catalogue144To199 = MoreRecordsTest;

// Keyed skills fire through the engine routine that recognises their number, not through a timing.
TEST_F(Catalogue144To199, KeyedSkillsReachTheirAbilitiesThroughTheirRoutines) {
    // Each row gives the keyed skill, the ability it must lead to, the board, the engine action
    // that sets it off, and the check. The abilities 158, 177, 181 and 187 also have rows in
    // cases(), where they are queued directly, so a failure only here points to the routine that
    // recognises the skill.
    run_keyed({
        {"199: attacking a player, +3 attack this turn", skill::player_charge, 158,
         [](auto& t) { t.put(k_body, 0, 0, {skill::player_charge}); }, attacks(0, k_hero_place),
         [](auto& t) { EXPECT_TRUE(status_is(t.monster(0, 0), 3, 0, 0)); }},
        {"221: its attacker -1 attack for good", skill::thorns, 177,
         [](auto& t) {
             t.put(k_wall, 0, 0);
             // The skill sits on the defender in cell 2, while the loss is checked on the attacker
             // in cell 0, so the record must carry the attacker's place and not the defender's.
             t.put(k_wall, 1, 2, {skill::thorns});
         },
         attacks(0, 2), [](auto& t) { EXPECT_TRUE(status_is(t.monster(0, 0), -1, 0, 100)); }},
        {"225: four at once, every skill lost", skill::breaks_under_four, 181,
         [](auto& t) {
             // Taunt is added beside the trigger so that removing only the trigger skill is not
             // enough to pass.
             t.put(k_wall, 1, 0, {skill::breaks_under_four, skill::taunt});
         },
         [](auto& t) {
             // The hit of 4 on seat 1, cell 0 is put in the queue first, because damage() takes no
             // arguments and works from that array.
             t.ability().damage_array.push_back({4, 1, 0, 1});
             return t.run_call([&t] { t.ability().damage(); });
         },
         [](auto& t) { EXPECT_TRUE(t.monster(1, 0)->default_skill.empty()); }},
        {"231: a player hit in combat, a card drawn", skill::draw_on_player_hit, 187,
         [](auto& t) { t.put(k_body, 0, 0, {skill::draw_on_player_hit}); }, attacks(0, k_hero_place),
         [](auto& t) { EXPECT_EQ(T::hand_size(0), 1u); }},
    });
}

// Every id of the range has a row in a table above, or is absent.
TEST(Catalogue144To199Table, EveryIdHasARowOrIsAbsent) {
    // Taken as a copy so the aura ids can be added to it. Ids 168, 173, 175, 176 and 196 have rows
    // only in auras() and would count as missing without the loop.
    std::set<int> rows = ids_of(cases());
    for (const auto& a : auras()) rows.insert(a.ability);
    // The braces list the ids of the range that have no row in either table. 199 belongs here too:
    // the keyed row whose title starts with 199 leads to ability 158, and keyed rows are not
    // counted.
    expect_rows_or_absent(144, 199, {149, 153, 154, 156, 157, 161, 163, 172, 174, 199}, rows);
}

}  // namespace
}  // namespace engine_test
