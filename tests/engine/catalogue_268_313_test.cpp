// Monster abilities 268 to 313, one row each (and a second row where a condition decides): the record
// on a small board, its choice answered, drained on the clock, with the draws from the shared
// generator and the effect its table line states. Then its static auras and the chosen discard, which
// takes more than one record.
#include "catalogue_monsters.hpp"

namespace engine_test {
namespace {

// Runs this range through the same path as any other table of abilities: the parameterised suites
// hand each row to run_case() or run_aura(), which work on the static board state of B_d. Many ids
// have several rows that lie on both sides of a threshold, such as hand size, mana in reach or
// number of monsters, and these belong together when a limit changes. An ability that asks a
// question only in some situations is split between its row here and a test of its own. The final
// test compares the ids found in the tables with a list of absent ones.
const std::vector<Case>& cases() {
    static const std::vector<Case> list{
        {268, "two hand cards: one to the turn owner",
         [](T& t) {
             standard(t);
             hand_of(0, {k_body, k_body}, t);
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(t.player(0)->damage, 1); }},
        {268, "no hand card: three", standard, own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(t.player(0)->damage, 3); }},
        {268, "three hand cards: nothing",
         [](T& t) {
             // The three rows of 268 follow one rule, damage equal to the cards missing from a
             // hand of three: 3 - 0 = 3, 3 - 2 = 1, 3 - 3 = 0.
             standard(t);
             hand_of(0, {k_body, k_body, k_body}, t);
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(t.player(0)->damage, 0); }},
        at_once(269, 2, 0, 100),
        {270, "dead: monster cards 4 dearer in both hands this turn", actor_dead, dead(), std::nullopt, 0,
         [](T& t) {
             // The 0 limits the price rise to the current turn. Both players must hold it,
             // although only seat 0's monster died.
             EXPECT_TRUE(granted(t.player(0), 333, 0));
             EXPECT_TRUE(granted(t.player(1), 333, 0));
         }},
        {271, "dead: two to the doll in front",
         [](T& t) {
             more_cards();
             // The doll has to survive the 2 damage to be read afterwards, which is why the tough
             // one is used. The row below has the brute in the same cell and expects no damage, as
             // it is no doll.
             t.put(k_tough_doll, 1, 1);
         },
         dead(), std::nullopt, 0, [](T& t) { EXPECT_EQ(t.monster(1, 1)->damage, 2); }},
        {271, "no doll in front: nothing", actor_dead, dead(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.monster(1, 1)->damage, 0); }},
        {272, "a Beggar of the other seat in each of its empty cells", standard, own(), std::nullopt, 0,
         [](T& t) {
             // Cell 2 is the only free cell of seat 1 on the standard board. The newcomer belongs
             // to seat 1, not to the seat whose ability summoned it, and the wall must not be
             // replaced.
             ASSERT_TRUE(t.monster(1, 2));
             EXPECT_EQ(t.monster(1, 2)->card_number, 225);
             EXPECT_EQ(t.monster(1, 2)->player, 1);
             EXPECT_EQ(t.monster(1, 0)->card_number, k_wall);
         }},
        {274, "four colours: ten as a blow to every enemy character, Phantom spared, Fragile dies",
         [](T& t) {
             standard(t);
             // Phantom is added to the monster's own skills and to the list of skills it holds at
             // the moment, so that it is found whichever of the two the engine reads.
             t.monster(1, 1)->default_skill.push_back(skill::phantom);
             t.monster(1, 1)->skill.push_back(skill::phantom);
             t.put(k_giant, 1, 2, {skill::fragile});
             // Five different values make four colours, since grey does not count. The cards are
             // all bodies, so the colour is the only thing that tells them apart.
             for (const char* colour : {"red", "blue", "green", "grey", "yellow"})
                 t.add_to_hand(k_body, 0)->color = colour;
         },
         own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_FALSE(t.monster(1, 0)) << "the 2/5 wall takes 10";
             EXPECT_EQ(t.monster(1, 1)->damage, 0) << "Phantom takes no blow";
             EXPECT_FALSE(t.monster(1, 2)) << "the Fragile 8/8 dies of a blow";
             EXPECT_EQ(t.player(1)->damage, 10);
         }},
        {274, "five red cards and grey: one colour, nothing",
         [](T& t) {
             standard(t);
             // Six cards, but repeated red counts once and grey not at all, which makes one
             // colour. A count of cards instead of colours would wrongly set the ability off.
             for (const char* colour : {"red", "red", "red", "red", "grey", "grey"})
                 t.add_to_hand(k_body, 0)->color = colour;
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(t.player(1)->damage, 0); }},
        {275, "the one monster that can step aside moves", standard, own(), std::nullopt, 0,
         [](T& t) {
             // The same step aside as 252, but without damage: the brute moves from (1, 1) to (1,
             // 2), the free cell beside it, and must arrive unhurt.
             EXPECT_FALSE(t.monster(1, 1));
             ASSERT_TRUE(t.monster(1, 2));
             EXPECT_EQ(t.monster(1, 2)->damage, 0);
         }},
        {276, "dead: one to a random doll",
         [](T& t) {
             actor_dead(t);
             t.put(k_tough_doll, 1, 2);
         },
         dead(), std::nullopt, 1, [](T& t) { EXPECT_EQ(t.monster(1, 2)->damage, 1); }},
        {279, "Taunt taken from every monster, own or granted",
         [](T& t) {
             standard(t);
             // Taunt is given in two ways, once among a monster's own skills and once as a granted
             // skill with a duration. They live in separate lists, and the ability has to clear
             // both, on both sides of the board.
             t.monster(0, 0)->default_skill.push_back(skill::taunt);
             t.monster(1, 1)->enchant_skill.push_back({skill::taunt, 100});
         },
         own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_FALSE(holds(t.monster(0, 0)->default_skill, skill::taunt));
             EXPECT_TRUE(t.monster(1, 1)->enchant_skill.empty());
         }},
        {281, "dead: its player healed by 7",
         [](T& t) {
             actor_dead(t);
             t.player(0)->damage = 10;
         },
         dead(), std::nullopt, 0, [](T& t) { EXPECT_EQ(t.player(0)->damage, 3); }},
        {282, "alone against three: Taunt and +3/+3",
         [](T& t) {
             alone(t);
             // One monster against three sets the ability off, while two against two in the next
             // row does not.
             for (int c = 0; c < 3; ++c) t.put(k_body, 1, c);
         },
         own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_TRUE(holds(t.monster(0, 1)->default_skill, skill::taunt));
             EXPECT_TRUE(status_is(t.monster(0, 1), 3, 3, 100));
         }},
        {282, "two against two: nothing", standard, own(), std::nullopt, 0,
         [](T& t) { EXPECT_TRUE(t.monster(0, 1)->enchant_status.empty()); }},
        {284, "every other monster -1/-1, itself +1/+1 for each",
         [](T& t) {
             standard(t);
             t.put(k_doll, 1, 2);
         },
         own(), std::nullopt, 0,
         [](T& t) {
             // Four other monsters stand on the board, counting the doll that the -1/-1 kills, so
             // the bonus is +4/+4. Counting only the survivors would give 3.
             EXPECT_TRUE(status_is(t.monster(0, 1), 4, 4, 100));
             EXPECT_EQ(t.monster(0, 0)->health, 4);
             EXPECT_FALSE(t.monster(1, 2)) << "a 1-health doll dies in the recomputation";
         }},
        {285, "after a surge out of cell 0: destroyed, an Ember in cell 0", alone, own(1, std::nullopt, 0),
         std::nullopt, 0,
         [](T& t) {
             // Argument place 3 holds cell 0, the one the monster came from, and the Ember must
             // appear there and not in cell 1, where the monster was destroyed.
             EXPECT_FALSE(t.monster(0, 1));
             ASSERT_TRUE(t.monster(0, 0));
             EXPECT_EQ(t.monster(0, 0)->card_number, 230);
         }},
        {285, "the cell it left refilled: no Ember", standard, own(1, std::nullopt, 0), std::nullopt, 0,
         [](T& t) {
             // The standard board has a wall in cell 0, so the Ember has no room. The monster is
             // destroyed all the same: its end does not depend on the summon.
             EXPECT_FALSE(t.monster(0, 1));
             EXPECT_EQ(t.monster(0, 0)->card_number, k_wall);
         }},
        {286, "13 in reach: +2 one-off mana",
         [](T& t) {
             standard(t);
             B_d::set_mana_max(0, 13);
             B_d::set_static_mana(0, 0);
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(B_d::static_mana(0), 2); }},
        {286, "14 in reach: +1",
         [](T& t) {
             standard(t);
             // The mana in reach is the maximum plus the one-off mana, and the gain stops at 15.
             // Here 13 + 1 = 14 leaves room for 1, so static mana goes from 1 to 2; with 13 + 0
             // the full 2 fit, and with 15 none.
             B_d::set_mana_max(0, 13);
             B_d::set_static_mana(0, 1);
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(B_d::static_mana(0), 2); }},
        {286, "15 in reach: nothing",
         [](T& t) {
             standard(t);
             B_d::set_mana_max(0, 15);
             B_d::set_static_mana(0, 0);
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(B_d::static_mana(0), 0); }},
        {287, "a random spell of its hand 2 less for good",
         [](T& t) {
             standard(t);
             hand_of(0, {k_spell_card, k_body, k_spell_card}, t);
         },
         own(), std::nullopt, 1,
         [](T& t) {
             // The single draw may pick either spell, so the entries of both are added up. A
             // reduction of 2 is stored as two entries, and the body between the spells must have
             // none.
             const auto a = cost_skills(0, 0), b = cost_skills(0, 2);
             EXPECT_TRUE(cost_skills(0, 1).empty());
             EXPECT_EQ(a.size() + b.size(), 2u);
         }},
        {288, "the monster that entered -1 attack for good", standard, own(1, 1, 1), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.monster(1, 1)->attack, 2); }},
        {289, "10 deck cards: the top 5 destroyed", standard, own(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(B_d::deck(0).size(), 5u); }},
        {289, "one deck card: nothing",
         [](T& t) {
             // With ten cards the ability destroys five, but a deck of one is left as it is and
             // not emptied.
             standard(t);
             B_d::mut_deck()[0].resize(1);
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(B_d::deck(0).size(), 1u); }},
        {290, "a Fallen Paladin died: +3/+3",
         [](T& t) {
             // 233 is a card number here, the Fallen Paladin's, and not an ability id. The list of
             // destroyed monsters is filled by hand, as nothing has died on this board.
             standard(t);
             B_d::mut_destroyed_monster().push_back({233, 3, 1, false});
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_TRUE(status_is(t.monster(0, 1), 3, 3, 100)); }},
        {290, "none died: nothing", standard, own(), std::nullopt, 0,
         [](T& t) { EXPECT_TRUE(t.monster(0, 1)->enchant_status.empty()); }},
        {291, "its player gains 2 attack", standard, own(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.player(0)->attack, 2); }},
        {292, "one to each enemy monster", standard, own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(t.monster(1, 0)->damage, 1);
             EXPECT_EQ(t.monster(1, 1)->damage, 1);
             EXPECT_EQ(t.monster(0, 0)->damage, 0);
         }},
        {294, "another own monster destroyed, +2/+2", standard, own(), std::nullopt, 1,
         [](T& t) {
             // The wall is the only other monster of seat 0, and one draw is still taken to pick
             // it. Standing alone, as in the next row, the ability takes no draw and gives no
             // bonus.
             EXPECT_FALSE(t.monster(0, 0));
             EXPECT_TRUE(status_is(t.monster(0, 1), 2, 2, 100));
         }},
        {294, "alone: nothing", alone, own(), std::nullopt, 0,
         [](T& t) { EXPECT_TRUE(t.monster(0, 1)->enchant_status.empty()); }},
        {295, "two soul spent: +4/+4",
         [](T& t) {
             standard(t);
             B_d::set_soul_now(0, 2);
         },
         own(), std::nullopt, 0,
         [](T& t) {
             // Two soul give +4/+4 and are used up. The row below starts with none and must stay
             // without any enchantment, not gain one of +0/+0.
             EXPECT_TRUE(status_is(t.monster(0, 1), 4, 4, 100));
             EXPECT_EQ(B_d::soul_now(0), 0);
         }},
        {295, "no soul: nothing", standard, own(), std::nullopt, 0,
         [](T& t) { EXPECT_TRUE(t.monster(0, 1)->enchant_status.empty()); }},
        {296, "beside one living 2/5: it takes 1 twice, deaths settled after",
         [](T& t) {
             alone(t);
             t.put(k_wall, 0, 0);
         },
         own(), std::nullopt, 2,
         [](T& t) {
             // Two hits of 1, each with its own draw, leave the wall at 5 - 2 = 3 health. The
             // count that holds deaths back has to return to 0 when they are done.
             EXPECT_EQ(t.monster(0, 0)->damage, 2);
             EXPECT_EQ(B_d::damage_time(), 0);
         }},
        {297, "dead: a random own monster +2/+2", actor_dead, dead(), std::nullopt, 1,
         [](T& t) { EXPECT_TRUE(status_is(t.monster(0, 0), 2, 2, 100)); }},
        {298, "one hand card: discarded without asking",
         [](T& t) {
             // A single card leaves nothing to choose, so neither a question nor a draw is
             // expected. The case with a real choice is tested near the end.
             standard(t);
             t.add_to_hand(k_body, 0);
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(T::hand_size(0), 0u); }},
        {299, "two cards for each seat", standard, own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(T::hand_size(0), 2u);
             EXPECT_EQ(T::hand_size(1), 2u);
         }},
        {300, "another own monster back to the hand", standard, own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_FALSE(t.monster(0, 0));
             EXPECT_EQ(hand_card(0, 0), k_wall);
         }},
        {301, "its player gains 2 attack", standard, own(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.player(0)->attack, 2); }},
        {302, "its deck becomes a shuffled copy of the other's",
         [](T& t) {
             standard(t);
             // The four cards replace the ten that seat 0 had. The 4 draws are the shuffle, one
             // for each card copied.
             B_d::set_deck(1, {k_brute, k_brute, k_wall, k_wall});
         },
         own(), std::nullopt, 4,
         [](T& t) {
             auto mine = B_d::deck(0);
             // The shuffled order is not fixed, so the copy is sorted before it is compared. The
             // expected list has to be in ascending card number, which is why the walls come first
             // although the deck was set with the brutes in front.
             std::sort(mine.begin(), mine.end());
             EXPECT_EQ(mine, (battle::IntList{k_wall, k_wall, k_brute, k_brute}));
         }},
        {302, "the other deck empty: its own emptied",
         [](T& t) {
             standard(t);
             // An empty deck is copied like any other, so seat 0 loses its ten cards, and with
             // nothing to shuffle no draw is taken.
             B_d::mut_deck()[1].clear();
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_TRUE(B_d::deck(0).empty()); }},
        {303, "dead: three Sparks", actor_dead, dead(), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(T::hand_size(0), 3u);
             EXPECT_EQ(hand_card(0, 2), 252);
         }},
        {304, "itself shuffled into the other seat's deck", standard, own(), std::nullopt, 11,
         [](T& t) {
             EXPECT_FALSE(t.monster(0, 1));
             // Ten cards and the returned monster make 11, with one shuffle draw for each. Here
             // the monster changes sides, from the board of seat 0 into the deck of seat 1.
             EXPECT_EQ(B_d::deck(1).size(), 11u);
             EXPECT_TRUE(B_d::destroyed_monster().empty()) << "it did not die";
         }},
        {305, "attack set to its health left, attack buffs cancelled",
         [](T& t) {
             standard(t);
             t.monster(1, 0)->damage = 2;
             t.monster(1, 0)->enchant_status.push_back({1, 1, 100});
             // Health is raised by hand from 5 to 6 to match the +1/+1 enchantment. With 2 damage
             // there are 4 left, so attack has to end at 4: a result of 5 would mean that the +1
             // attack was still being added on top.
             t.monster(1, 0)->health = 6;
         },
         own(), std::array{1, 0}, 0,
         [](T& t) {
             EXPECT_EQ(t.monster(1, 0)->attack, 4);
             EXPECT_EQ(t.monster(1, 0)->health, 6) << "health buffs stay";
         }},
        {306, "two mana: all spent, a random 2-cost monster with no skills",
         [](T& t) {
             more_cards();
             // The acting body is given Taunt so that it has a skill to lose. The monster that
             // takes its place must have none, neither Taunt nor any from its own card.
             t.put(k_body, 0, 1, {skill::taunt});
             B_d::set_mana_now(0, 2);
             // With static mana at 0, the 2 set above is everything the seat can spend, and that
             // amount decides the cost of the new monster.
             B_d::set_static_mana(0, 0);
         },
         own(), std::nullopt, 1,
         [](T& t) {
             EXPECT_EQ(B_d::check_mana(0), 0);
             EXPECT_EQ(kit::card_row_values(t.monster(0, 1)->card_number).cost, 2);
             EXPECT_TRUE(t.monster(0, 1)->default_skill.empty());
         }},
        {307, "dead: a Nuisance at 3 more for the other seat", actor_dead, dead(), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(hand_card(1, 0), 255);
             // The dearer price is three separate entries on the card, and it goes to seat 1, the
             // opponent of the monster that died.
             EXPECT_EQ(cost_skills(1, 0).size(), 3u);
         }},
        {311, "destroys itself", standard, own(), std::nullopt, 0, [](T& t) { EXPECT_FALSE(t.monster(0, 1)); }},
        {312, "every card of its hand 1 cheaper for good",
         [](T& t) {
             standard(t);
             hand_of(0, {k_brute, k_spell_card}, t);
         },
         own(), std::nullopt, 0,
         [](T& t) {
             // The whole list is compared, not just its size, so each card must carry exactly one
             // card_cheaper and nothing else, whether it is a monster or a spell.
             EXPECT_EQ(cost_skills(0, 0), (std::vector<int>{skill::card_cheaper}));
             EXPECT_EQ(cost_skills(0, 1), (std::vector<int>{skill::card_cheaper}));
         }},
        {313, "dead: its monsters enter with +2/+2 from now on", actor_dead, dead(), std::nullopt, 0,
         [](T& t) { EXPECT_TRUE(granted(t.player(0), skill::enter_plus_two_two, 100)); }},
    };
    return list;
}

// The range in the name keeps this suite apart from those of the other tables, as gtest knows
// suites by name throughout the program. The functions cases() and auras() may repeat their names,
// since the anonymous namespace makes them local to one source file.
class Monsters268To313 : public CatalogueCase {};

TEST_P(Monsters268To313, RunsAsItsLineSays) {
    run_case();
}

// case_name has to give each row a name of its own, including ids with three rows such as 268 and
// 286, or gtest rejects the instantiation.
INSTANTIATE_TEST_SUITE_P(Table, Monsters268To313, ::testing::ValuesIn(cases()), case_name);

// ---------------------------------------------------------------- static auras

class Auras268To313 : public AuraTest {};

TEST_P(Auras268To313, ChangeOnlyTheRecomputationsNumbers) {
    run_aura();
}

// The setup hands back the monster that carries the aura, and the check reads its recomputed
// attack. Setups that place a second monster must still return the carrier, not the one that
// merely meets the condition.
const std::vector<Aura>& auras() {
    using M = battle::Monster_spritePtr;
    static const std::vector<Aura> list{
        {273, battle::timing::aura_first, "+2 in a side cell", [](T& t) { return t.put(k_body, 0, 2); },
         [](T&, const M& m) { EXPECT_EQ(m->attack, 4); }},
        {273, battle::timing::aura_first, "nothing in the middle", [](T& t) { return t.put(k_body, 0, 1); },
         [](T&, const M& m) { EXPECT_EQ(m->attack, 2); }},
        {280, battle::timing::aura_first, "+3 while damaged",
         [](T& t) {
             auto m = t.put(k_wall, 0, 1);
             // One point of damage is enough to meet the condition. The wall's attack then goes
             // from 2 to 2 + 3 = 5, so the bonus does not depend on how much damage it has.
             m->damage = 1;
             return m;
         },
         [](T&, const M& m) { EXPECT_EQ(m->attack, 5); }},
        {283, battle::timing::aura_first, "+3 while an enemy monster is damaged",
         [](T& t) {
             // The damaged wall belongs to seat 1 and only fulfils the condition, while the body
             // of seat 0 is returned as the carrier and goes from 2 to 5 attack. The next row
             // changes nothing but the damage, so the difference can come from nowhere else.
             t.put(k_wall, 1, 2)->damage = 1;
             return t.put(k_body, 0, 1);
         },
         [](T&, const M& m) { EXPECT_EQ(m->attack, 5); }},
        {283, battle::timing::aura_first, "an undamaged enemy: nothing",
         [](T& t) {
             t.put(k_wall, 1, 2);
             return t.put(k_body, 0, 1);
         },
         [](T&, const M& m) { EXPECT_EQ(m->attack, 2); }},
    };
    return list;
}

INSTANTIATE_TEST_SUITE_P(Table, Auras268To313, ::testing::ValuesIn(auras()), aura_name);

// ---------------------------------------------------------------- abilities that take more records

using Catalogue268To313 = MoreRecordsTest;

// The other half of 298: with two cards in hand there is a choice, so one question is asked. It is
// answered here by the time running out, which costs one draw.
TEST_F(Catalogue268To313, AChosenDiscardAsksWhenTheHandHoldsMore) {
    put(k_body, 0, 1);
    add_to_hand(k_body, 0);
    add_to_hand(k_wall, 0);
    // The mark is set after the board and hand are ready, so that draws() counts just what the
    // record itself uses.
    mark_generator();
    ASSERT_TRUE(run_record(298, 0, battle::make_args({0, 1, std::nullopt, std::nullopt, 0})));
    EXPECT_EQ(asked("card_select"), 1);
    EXPECT_EQ(T::hand_size(0), 1u);
    EXPECT_EQ(draws(), 1) << "the time-up answer discards a random card";
}

// Every id of the range has a row in a table above, or is absent.
TEST(Catalogue268To313Table, EveryIdHasARowOrIsAbsent) {
    std::set<int> rows = ids_of(cases());
    for (const auto& a : auras()) rows.insert(a.ability);
    // Each id from 268 to 313 must be either in the collected rows or in this list. An ability
    // that gains a row has to be taken out of the list, and one whose last row goes has to be
    // added.
    expect_rows_or_absent(268, 313, {277, 278, 293, 308, 309, 310}, rows);
}

}  // namespace
}  // namespace engine_test
