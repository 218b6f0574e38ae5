// Monster abilities 144 to 313, one row each (and a second row where a condition decides): the record
// on a small board, its choice answered, drained on the clock, with the draws from the shared
// generator and the effect its table line states. Then the static auras, the abilities that need more
// than one record (the Shout copy, the discards, the repeated hits), and the keyed skills reached
// through the engine routines that queue them.
#include "catalogue_fixture.hpp"

#include "engine/board_access.hpp"

#include <set>

namespace engine_test {
namespace {

using battle::k_hero_place;
namespace skill = battle::skill;
using T = CatalogueTest;
using Args = std::vector<battle::Arg>;

// Bodies this table adds to the fixture's.
constexpr int k_five_seven = 10;  // 5/7, cost 3
// Row 217 compares its random 5-cost summon with this exact card, so it has to stay the only
// 5-cost monster that draw can return. Another one in the pool would make that row depend on the
// generator.
constexpr int k_five_cost = 11;   // 3/3, cost 5
// Row 226 needs a body that is still alive with 3 damage on it and whose numbers differ clearly
// from the 3/2 it is turned into.
constexpr int k_six_six = 12;     // 6/6, cost 4
constexpr int k_twin = 13;        // printed as the Mirror Twin (168)
constexpr int k_tough_doll = 14;  // 3/5 doll, never drawn from a pool

// Puts one row into the shared card table. The table is read as a copy, changed, and stored back
// whole, so the other rows keep their contents.
void set_card(int n, app::Row row) {
    // auto drops any reference and gives a copy here, so the edit below has no effect on the
    // engine until set_card_data stores it.
    auto table = app::S_d::card_data();
    table[std::size_t(n)] = std::move(row);
    app::S_d::set_card_data(table);
}

// Registers cards 10 to 14. It has to run before any of them is put on a board or looked for in a
// random pool. Calling it again only writes the same rows, so nested board helpers may each call
// it. A row that skips the helpers below and places one of these cards must call it itself, as 248
// and 271 do.
void more_cards() {
    // After the kind comes the cost, and the 5 and 7 are attack and health, so this is a 5/7 for
    // 3. Row 171 puts 4 damage on it and still has a living monster to transform.
    set_card(k_five_seven, card_row("monster", 3, 0, {}, 5, 7));
    set_card(k_five_cost, card_row("monster", 5, 0, {}, 3, 3));
    set_card(k_six_six, card_row("monster", 4, 0, {}, 6, 6));
    set_card(k_twin, card_row("monster", 3, 0, {}, 2, 3, false, 0, 168));
    set_card(k_tough_doll, card_row("monster", 2, 0, {}, 3, 5, true, -1));  // in no pool
}

// Seat 0: a 2/5 wall in cell 0 and the acting 2/2 in cell 1. Seat 1: a 2/5 wall in cell 0 and a 3/3
// brute in cell 1, facing the actor. Cells 2 are empty.
void standard(T& t) {
    // The cards come first, so rows that start from this board can add any of the extra bodies.
    // The engine numbers cells from each seat's own side: cell c faces cell 2 - c of the other
    // seat. Cell 1 therefore faces cell 1, while the wall in cell 0 looks at the other seat's
    // empty cell 2.
    more_cards();
    t.put(k_wall, 0, 0);
    t.put(k_body, 0, 1);
    t.put(k_wall, 1, 0);
    // With cells 2 empty, this brute is the one monster besides the actor that has a free cell
    // beside it; both walls are shut in by their neighbour in cell 1. Rows 252 and 275 count on
    // that to get a certain result with no draw.
    t.put(k_brute, 1, 1);
}

// The standard board with the actor gone (a death record's board).
void actor_dead(T& t) {
    standard(t);
    // The cell is emptied by hand and not through the engine's death handling, so nothing is added
    // to the list of destroyed monsters. Row 231 relies on it: its empty case expects no card, and
    // its other case pushes the one death it wants.
    B_d::field_A[0][1] = nullptr;
}

// The actor alone in cell 1 of seat 0.
void alone(T& t) {
    // The extra cards are registered here too, since rows built on this board add bodies such as
    // k_five_seven and k_six_six.
    more_cards();
    t.put(k_body, 0, 1);
}

// A 2/5 wall faces the actor instead of the brute.
void wall_in_front(T& t) {
    alone(t);
    // A wall has 5 health and stays on the board after 3 or 4 damage, so the rows can read its
    // damage. The 3-health brute would die of the same hit and leave an empty cell behind.
    t.put(k_wall, 1, 1);
}

// Arguments of a living actor of seat 0: [seat, cell, a, b, skill]. Entries 2 and 3 carry what the
// trigger names. For example own(1, 1, 0) gives {0, 1, 1, 0, 0}, which points at seat 1, cell 0,
// while own(1, nullopt, 0) leaves entry 2 null and names cell 0 as the one the actor left.
Args own(int cell = 1, battle::Arg a = std::nullopt, battle::Arg b = std::nullopt) {
    return {0, cell, a, b, 0};
}

// A death record: [seat, cell, -, the dead card].
Args dead(int card = k_body, int cell = 1) {
    // Only four entries, with no skill at the end. The card at index 3 matters to abilities that
    // use it: dead(k_brute) gives {0, 1, null, k_brute}, and row 214 then expects a brute in the
    // hand.
    return {0, cell, std::nullopt, card};
}

// Tells whether the newest status entry is exactly this one; a null pointer or an empty list gives
// false. Older entries are not looked at, so an ability that should give +2 in one entry fails
// here if it adds +1 twice (see 232). In these tables 100 turns stands for good, 1 for the end of
// the next turn and 0 for this turn.
bool status_is(const battle::FieldPtr& p, int attack, int health, int turns) {
    return p && !p->enchant_status.empty() && p->enchant_status.back().attack == attack &&
           p->enchant_status.back().health == health && p->enchant_status.back().turns == turns;
}

// Finds a skill but not how often it occurs. Where a duplicate would be wrong, the rows use
// std::count instead, as 145 does.
bool holds(const std::vector<std::int32_t>& list, int s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

// Looks through all granted skills for the pair [skill, turns], wherever it stands in the list. It
// serves monsters and players alike. Both values have to match, so Palsy for 1 turn does not pass
// as Palsy for good.
bool granted(const battle::FieldPtr& p, int s, int turns) {
    return p && std::any_of(p->enchant_skill.begin(), p->enchant_skill.end(),
                            [&](const battle::SkillGrant& e) { return e.size() >= 2 && e[0] == s && e[1] == turns; });
}

// Returns the card number at a hand position, counted in the order the cards arrived, or -1 past
// the end. A card that never came then fails the comparison instead of reading outside the hand.
int hand_card(int seat, std::size_t i) {
    const auto& hand = B_d::hand_A[std::size_t(seat)];
    return i < hand.size() ? hand[i]->card_number : -1;
}

// Returns the lasting cost changes of a hand card, one entry for each mana: two card_dearer mean 2
// more, and three entries mean a change of 3. A position without a card also gives an empty list,
// which is why 236 checks the card itself first.
std::vector<int> cost_skills(int seat, std::size_t i) {
    const auto& hand = B_d::hand_A[std::size_t(seat)];
    return i < hand.size() ? hand[i]->cost_change_default : std::vector<int>{};
}

// Builds the row of an ability that gives the actor a single status entry on the standard board,
// with no choice and no draw. at_once(150, 2, 0, 100) expects +2/+0 for good. The lambda runs long
// after this function has returned, so it has to capture the numbers by value.
Case at_once(int id, int attack, int health, int turns) {
    return {id, "the status at once", standard, own(), std::nullopt, 0, [=](T& t) {
                EXPECT_TRUE(status_is(t.monster(0, 1), attack, health, turns));
            }};
}

// ---------------------------------------------------------------- 144 to 199

const std::vector<Case>& cases_144_199() {
    // A row gives, in order, the ability, a title, the board, the arguments, the answer to the
    // choice, the number of generator draws, and the check. Some rows have nullptr for the board
    // or the check. The list is a function-local static, so it is built on the first call and the
    // returned reference stays valid for the completeness test at the end.
    static const std::vector<Case> list{
        {144, "Haste for good on the chosen monster", standard, own(), std::array{1, 1}, 0,
         [](T& t) { EXPECT_TRUE(holds(t.monster(1, 1)->default_skill, skill::haste)); }},
        {145, "Taunt on the chosen monster", standard, own(), std::array{1, 1}, 0,
         [](T& t) { EXPECT_TRUE(holds(t.monster(1, 1)->default_skill, skill::taunt)); }},
        {145, "no second Taunt",
         [](T& t) {
             standard(t);
             // The target already has Taunt before the ability runs, so a plain push_back in the
             // ability would leave two.
             t.monster(1, 1)->default_skill.push_back(skill::taunt);
         },
         own(), std::array{1, 1}, 0,
         [](T& t) {
             const auto& own = t.monster(1, 1)->default_skill;
             // Counting is needed here: holds would be true for one Taunt and for two.
             EXPECT_EQ(std::count(own.begin(), own.end(), skill::taunt), 1);
         }},
        {146, "Pierce on the chosen monster", standard, own(), std::array{1, 0}, 0,
         [](T& t) { EXPECT_TRUE(holds(t.monster(1, 0)->default_skill, skill::pierce)); }},
        {147, "a second Illness becomes Heavy Illness",
         [](T& t) {
             standard(t);
             t.monster(1, 1)->default_skill.push_back(skill::illness);
         },
         own(), std::array{1, 1}, 0,
         [](T& t) {
             // Both halves of the swap are checked, because an ability that only added Heavy
             // Illness would leave the monster with both skills.
             EXPECT_TRUE(holds(t.monster(1, 1)->default_skill, skill::heavy_illness));
             EXPECT_FALSE(holds(t.monster(1, 1)->default_skill, skill::illness));
         }},
        {148, "every monster of 5 attack or less, itself too, back to its side's hand at 2 more",
         [](T& t) {
             standard(t);
             t.put(k_giant, 1, 2);
         },
         own(), std::nullopt, 0,
         [](T& t) {
             // Negating the whole chain of ORs demands that all four cells are empty; a single
             // monster left behind fails it.
             EXPECT_FALSE(t.monster(0, 0) || t.monster(0, 1) || t.monster(1, 0) || t.monster(1, 1));
             EXPECT_TRUE(t.monster(1, 2)) << "the 8-attack giant stays";
             // Each seat's cards arrive in cell order, so the monster of cell 0 is at hand
             // position 0 and that of cell 1 at position 1.
             EXPECT_EQ(hand_card(0, 0), k_wall);
             EXPECT_EQ(hand_card(0, 1), k_body);
             EXPECT_EQ(hand_card(1, 0), k_wall);
             EXPECT_EQ(hand_card(1, 1), k_brute);
             // Position 1 of seat 1 is the brute. Two card_dearer entries are the 2 extra mana.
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
             t.put(k_doll, 1, 2);
         },
         own(), std::nullopt, 0,
         [](T& t) {
             // The 2/5 wall goes from 2 attack to 1 and the 3/3 brute from 3 to 2. For the doll
             // and the actor the status list is checked, which shows that they received no entry
             // at all.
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
             EXPECT_EQ(t.monster(1, 0)->damage, 1);
             // Deaths are held back while this count is above 0, so an ability that raises it
             // around its damage has to bring it back. A leftover 1 would keep later dead monsters
             // on the board.
             EXPECT_EQ(B_d::damage_time(), 0);
         }},
        {165, "an empty deck: +8/+5 and Camouflage",
         [](T& t) {
             standard(t);
             // The fixture's decks hold 10 cards, so the empty deck has to be made here, and the
             // row after this one needs no setup.
             B_d::mut_deck()[0].clear();
         },
         own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_TRUE(status_is(t.monster(0, 1), 8, 5, 100));
             EXPECT_TRUE(holds(t.monster(0, 1)->default_skill, skill::camouflage));
         }},
        {165, "cards in the deck: nothing", standard, own(), std::nullopt, 0,
         [](T& t) { EXPECT_TRUE(t.monster(0, 1)->enchant_status.empty()); }},
        {166, "every other monster destroyed, and an extra turn for the other seat", standard, own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_TRUE(t.monster(0, 1));
             // The acting monster is checked apart from the others, because it has to survive its
             // own sweep.
             EXPECT_FALSE(t.monster(0, 0) || t.monster(1, 0) || t.monster(1, 1));
             EXPECT_EQ(B_d::add_turn(1), 1);
             EXPECT_EQ(B_d::add_turn(0), 0);
         }},
        {167, "draws two", standard, own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(T::hand_size(0), 2u); }},
        {169, "the chosen enemy takes its own attack", standard, own(), std::array{1, 0}, 0,
         [](T& t) { EXPECT_EQ(t.monster(1, 0)->damage, 2); }},
        {169, "an enemy of 0 attack takes 0",
         [](T& t) {
             standard(t);
             // The base attack and the current attack are both set to 0, so the ability reads 0
             // from either one, even if the numbers are rebuilt in between.
             t.monster(1, 0)->attack_default = 0;
             t.monster(1, 0)->attack = 0;
         },
         own(), std::array{1, 0}, 0, [](T& t) { EXPECT_EQ(t.monster(1, 0)->damage, 0); }},
        {170, "two to the other seat's player", standard, own(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.player(1)->damage, 2); }},
        {171, "a 5/7 with 4 damage becomes a whole 3/2 that may act again",
         [](T& t) {
             alone(t);
             auto m = t.put(k_five_seven, 0, 0);
             // The damage has to be cleared along with the change of numbers: 4 damage carried
             // over to the new 2 health would kill the monster. The used action is there to show
             // that the count goes back to 0.
             m->damage = 4;
             m->action_count = 1;
         },
         own(), std::nullopt, 0,
         [](T& t) {
             auto m = t.monster(0, 0);
             EXPECT_EQ(m->attack, 3);
             EXPECT_EQ(m->health, 2);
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
             // A wall takes the actor's place, because 3 damage would kill the 2/2 and leave no
             // monster whose damage could be read.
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
             // The monster carries skills of both kinds, its own list and a timed grant, as
             // clearing only one list would leave it with part of its abilities.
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
             // Two entries for 2 more mana, on the only card in the hand.
             EXPECT_EQ(cost_skills(0, 0), (std::vector<int>{skill::card_dearer, skill::card_dearer}));
         }},
        at_once(184, 1, 0, 100),
        {184, "3 attack: nothing", [](T& t) { t.put(k_brute, 0, 1); }, own(), std::nullopt, 0,
         [](T& t) { EXPECT_TRUE(t.monster(0, 1)->enchant_status.empty()); }},
        at_once(185, 0, 1, 100),
        {186, "damaged: one attack for good",
         [](T& t) {
             standard(t);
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
             // The same skill is present as its own and as a grant. Both have to go, or the
             // monster would still count as camouflaged through the other list.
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
             EXPECT_FALSE(t.monster(1, 1));
             // 10 cards and the returned brute make 11, which is also the number of draws in this
             // row. The count of brutes can be exactly 1 because the fixture's deck holds none.
             EXPECT_EQ(B_d::deck(1).size(), 11u);
             EXPECT_EQ(std::count(B_d::deck(1).begin(), B_d::deck(1).end(), k_brute), 1);
         }},
        {193, "from the middle with both sides empty: one draw between cells 0 and 2", alone, own(), std::nullopt, 1,
         [](T& t) {
             // The draw decides between the two side cells, so the row accepts either one.
             // Comparing the two null tests with != makes sure that exactly one was filled,
             // neither both nor none.
             EXPECT_TRUE((t.monster(0, 0) == nullptr) != (t.monster(0, 2) == nullptr));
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
             // ASSERT stops the check if nothing was summoned; with EXPECT the next line would go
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
             // The second value of a death entry is its age in turns. The two 195 rows differ only
             // there: 0 is a death of this turn and counts, 1 is an earlier one and does not.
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
             ASSERT_TRUE(t.monster(0, 1));
             EXPECT_EQ(t.monster(0, 1)->card_number, k_brute);
             // The monster has to change its owner as well as its cell. With the old seat still in
             // player, it would stand on seat 0's side and belong to seat 1.
             EXPECT_EQ(t.monster(0, 1)->player, 0);
             EXPECT_FALSE(t.monster(1, 1));
         }},
        {198, "its cell filled again: nothing", standard, dead(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.monster(1, 1)->player, 1); }},
    };
    return list;
}

// ---------------------------------------------------------------- 200 to 266

const std::vector<Case>& cases_200_266() {
    // Two things to know when reading these rows: k_hero_place in an answer means the seat's
    // player instead of a cell, and the 1 that closes the first 211 row goes with a record whose
    // arguments start with seat 1.
    static const std::vector<Case> list{
        {200, "four to the player of the seat that cast", standard, own(1, 1, k_spell_card), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.player(1)->damage, 4); }},
        {201, "a random spell into its hand", standard, own(), std::nullopt, 1,
         [](T& t) { EXPECT_EQ(hand_card(0, 0), k_spell_card); }},
        {203, "pays three for a Sentinel in the cell it left",
         [](T& t) {
             alone(t);
             B_d::set_mana_now(0, 3);
             // The one-off mana is set to 0 so that the 3 normal mana are everything there is to
             // pay with; the price of 3 then leaves check_mana at exactly 0.
             B_d::set_static_mana(0, 0);
         },
         own(1, std::nullopt, 0), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(t.monster(0, 0)->card_number, 175);
             EXPECT_EQ(B_d::check_mana(0), 0);
         }},
        {203, "two mana: nothing paid, nothing summoned",
         [](T& t) {
             alone(t);
             B_d::set_mana_now(0, 2);
             B_d::set_static_mana(0, 0);
         },
         own(1, std::nullopt, 0), std::nullopt, 0,
         [](T& t) {
             EXPECT_FALSE(t.monster(0, 0));
             // The full 2 mana are still there: when the price cannot be met, nothing is taken in
             // part.
             EXPECT_EQ(B_d::check_mana(0), 2);
         }},
        {204, "two to the chosen monster", standard, own(), std::array{1, 0}, 0,
         [](T& t) { EXPECT_EQ(t.monster(1, 0)->damage, 2); }},
        {205, "its monster cards cost 1 less this turn", standard, own(), std::nullopt, 0,
         [](T& t) { EXPECT_TRUE(granted(t.player(0), 93, 0)); }},
        {211, "a seat 1 piece dead in cell 0 returns on seat 0's side in cell 2", nullptr,
         Args{1, 0, std::nullopt, k_brute}, std::nullopt, 0,
         [](T& t) {
             // Cell 0 of one seat faces cell 2 of the other, so a piece that dies in cell 0 comes
             // back in cell 2 across the board. Row 212 makes the same trip in the other
             // direction.
             ASSERT_TRUE(t.monster(0, 2));
             EXPECT_EQ(t.monster(0, 2)->card_number, k_brute);
             EXPECT_EQ(t.monster(0, 2)->player, 0);
         },
         1},
        {212, "a seat 0 piece dead in cell 0 returns on seat 1's side in cell 2", nullptr, dead(k_brute, 0),
         std::nullopt, 0,
         [](T& t) {
             ASSERT_TRUE(t.monster(1, 2));
             EXPECT_EQ(t.monster(1, 2)->player, 1);
         }},
        {213, "both own monsters with an empty facing cell pass to the other seat",
         [](T& t) {
             alone(t);
             t.put(k_wall, 0, 0);
             t.put(k_brute, 0, 2);
             // The giant fills the cell in front of the actor, which keeps the actor at home. The
             // wall and the brute face empty cells and are the two that cross.
             t.put(k_giant, 1, 1);
         },
         own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_FALSE(t.monster(0, 0) || t.monster(0, 2));
             ASSERT_TRUE(t.monster(1, 2) && t.monster(1, 0));
             // Each monster lands in the cell it was facing, 2 - c: the wall goes from 0 to 2 and
             // the brute from 2 to 0. The two seem to swap places only because each seat counts
             // its cells from its own side.
             EXPECT_EQ(t.monster(1, 2)->card_number, k_wall);
             EXPECT_EQ(t.monster(1, 0)->card_number, k_brute);
             EXPECT_EQ(t.monster(1, 2)->player, 1);
         }},
        {214, "a copy of the card its trigger names, at 3 more", actor_dead, dead(k_brute), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(hand_card(0, 0), k_brute);
             EXPECT_EQ(cost_skills(0, 0).size(), 3u);
         }},
        {215, "draws three", standard, own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(T::hand_size(0), 3u); }},
        {216, "dead: ten to its own player", actor_dead, dead(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.player(0)->damage, 10); }},
        {217, "dead: a random 5-cost monster in its cell", actor_dead, dead(), std::nullopt, 1,
         [](T& t) { EXPECT_EQ(t.monster(0, 1)->card_number, k_five_cost); }},
        {218, "a doll for each seat, seat 0's first", standard, own(), std::nullopt, 2,
         [](T& t) {
             EXPECT_EQ(hand_card(0, 0), k_doll);
             EXPECT_EQ(hand_card(1, 0), k_doll);
         }},
        {219, "a random 1-cost monster in the chosen empty cell", alone, own(), std::array{0, 2}, 1,
         [](T& t) {
             ASSERT_TRUE(t.monster(0, 2));
             // The draw may give any 1-cost monster of the pool, so the cost is checked and not
             // the card number.
             EXPECT_EQ(kit::card_row_values(t.monster(0, 2)->card_number).cost, 1);
             EXPECT_FALSE(t.monster(0, 0));
         }},
        {220, "the chosen monster becomes a random monster of its cost", standard, own(), std::array{1, 1}, 1,
         [](T& t) { EXPECT_EQ(kit::card_row_values(t.monster(1, 1)->card_number).cost, 2); }},
        {221, "small monsters of its deck and hand become Dire Wolves",
         [](T& t) {
             standard(t);
             t.add_to_hand(k_body, 0);
             t.add_to_hand(k_giant, 0);
             t.add_to_hand(k_spell_card, 0);
         },
         own(), std::nullopt, 0,
         [](T& t) {
             // All 10 cards of the fixture's deck are small monsters, so the whole deck turns into
             // card 187, while the other seat's deck must not contain any.
             EXPECT_EQ(std::count(B_d::deck(0).begin(), B_d::deck(0).end(), 187), 10);
             EXPECT_EQ(std::count(B_d::deck(1).begin(), B_d::deck(1).end(), 187), 0);
             EXPECT_EQ(hand_card(0, 0), 187);
             // The hand covers the three cases by position: a small monster is changed, while the
             // big monster and the spell stay as they were.
             EXPECT_EQ(hand_card(0, 1), k_giant);
             EXPECT_EQ(hand_card(0, 2), k_spell_card);
         }},
        {224, "its mana maximum and mana 1 lower",
         [](T& t) {
             standard(t);
             // Maximum and current mana start at the same 3, so the row shows that each of them
             // goes down by one.
             B_d::set_mana_max(0, 3);
             B_d::set_mana_now(0, 3);
         },
         own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(B_d::mana_max(0), 2);
             EXPECT_EQ(B_d::mana_now(0), 2);
         }},
        {224, "a maximum of 0 stays 0", standard, own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(B_d::mana_max(0), 0); }},
        {225, "+1 attack per monster card, +1 health per other card of the other hand",
         [](T& t) {
             standard(t);
             // One monster and two spells in the other seat's hand make +1 attack and +2 health,
             // expected together in one status entry.
             t.add_to_hand(k_body, 1);
             t.add_to_hand(k_spell_card, 1);
             t.add_to_hand(k_spell_card, 1);
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_TRUE(status_is(t.monster(0, 1), 1, 2, 100)); }},
        {225, "an empty other hand: nothing", standard, own(), std::nullopt, 0,
         [](T& t) { EXPECT_TRUE(t.monster(0, 1)->enchant_status.empty()); }},
        {226, "a Mud Doll, then a 1/1, a 2/2 and a damaged 6/6 all become whole 3/2s",
         [](T& t) {
             alone(t);
             t.put(k_body, 1, 0);
             // The 6/6 brings everything that has to be wiped: 3 damage, which would kill a 3/2 if
             // it stayed, and below it a status entry. That entry is 0/0, so it changes no number
             // and only its removal can be seen.
             t.put(k_six_six, 1, 1)->damage = 3;
             t.monster(1, 1)->enchant_status.push_back({0, 0, 100});
         },
         own(), std::array{0, 2}, 0,
         [](T& t) {
             ASSERT_TRUE(t.monster(0, 2));
             EXPECT_EQ(t.monster(0, 2)->card_number, 259);
             // The list includes the new token in (0, 2), since it has to exist before the
             // transformation and be part of it.
             for (auto [s, c] : {std::pair{0, 2}, {1, 0}, {1, 1}}) {
                 EXPECT_EQ(t.monster(s, c)->attack, 3) << s << "," << c;
                 EXPECT_EQ(t.monster(s, c)->health, 2) << s << "," << c;
                 EXPECT_EQ(t.monster(s, c)->damage, 0);
                 EXPECT_TRUE(t.monster(s, c)->enchant_status.empty());
             }
             EXPECT_EQ(t.monster(0, 1)->attack, 2) << "not itself";
         }},
        {226, "only the token besides it: nothing after the summon", alone, own(), std::array{0, 0}, 0,
         [](T& t) {
             EXPECT_EQ(t.monster(0, 0)->card_number, 259);
             // A health of 1 is the token's own, so it was summoned but not turned into a 3/2.
             EXPECT_EQ(t.monster(0, 0)->health, 1);
         }},
        {227, "-2/-2 and Palsy on a monster of 5 attack or more",
         [](T& t) {
             standard(t);
             t.put(k_giant, 1, 2);
         },
         own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_TRUE(status_is(t.monster(1, 2), -2, -2, 100));
             EXPECT_TRUE(granted(t.monster(1, 2), skill::palsy, 100));
         }},
        {229, "dead in the middle: every neighbour -2 health", actor_dead, dead(), std::nullopt, 0,
         [](T& t) {
             // From the middle cell the neighbours include cell 0 of the other seat, not only the
             // monster straight across. The walls go from 5 to 3 and the brute from 3 to 1, so all
             // three live and can be read.
             EXPECT_EQ(t.monster(0, 0)->health, 3);
             EXPECT_EQ(t.monster(1, 0)->health, 3);
             EXPECT_EQ(t.monster(1, 1)->health, 1);
         }},
        {230, "+1 attack for good", standard, own(), std::nullopt, 0,
         [](T& t) { EXPECT_TRUE(status_is(t.monster(0, 1), 1, 0, 100)); }},
        {231, "a destroyed monster's card into its hand",
         [](T& t) {
             actor_dead(t);
             // The pool of this ability is the list of recorded deaths, and the helper's board
             // records none. One entry therefore makes the result certain, although a draw is
             // still taken, just as in the row with an empty list.
             B_d::mut_destroyed_monster().push_back({k_brute, 0, 1, false});
         },
         dead(), std::nullopt, 1, [](T& t) { EXPECT_EQ(hand_card(0, 0), k_brute); }},
        {231, "no destroyed monster: one draw, nothing", actor_dead, dead(), std::nullopt, 1,
         [](T& t) { EXPECT_EQ(T::hand_size(0), 0u); }},
        {232, "+2 attack for good in one step", standard, own(), std::nullopt, 0,
         [](T& t) { EXPECT_TRUE(status_is(t.monster(0, 1), 2, 0, 100)); }},
        {233, "heals the chosen player by 4",
         [](T& t) {
             standard(t);
             t.player(1)->damage = 6;
         },
         own(), std::array{1, k_hero_place}, 0, [](T& t) { EXPECT_EQ(t.player(1)->damage, 2); }},
        {235, "one to the chosen monster", standard, own(), std::array{1, 1}, 0,
         [](T& t) { EXPECT_EQ(t.monster(1, 1)->damage, 1); }},
        {236, "an enemy of 3 attack or less back to its hand", standard, own(), std::array{1, 1}, 0,
         [](T& t) {
             EXPECT_FALSE(t.monster(1, 1));
             EXPECT_EQ(hand_card(1, 0), k_brute);
             // Unlike in 148, the card goes back at its printed cost, with no change attached. The
             // hand is checked first, as an empty list alone could also mean that there is no
             // card.
             EXPECT_TRUE(cost_skills(1, 0).empty());
         }},
        {237, "itself back to its hand at 3 less", standard, own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_FALSE(t.monster(0, 1));
             EXPECT_EQ(hand_card(0, 0), k_body);
             EXPECT_EQ(cost_skills(0, 0).size(), 3u);
             // The body costs 1, and 1 - 3 would be -2. The three entries stay on the card, but
             // the resulting cost stops at 0.
             EXPECT_EQ(B_d::hand_A[0][0]->cost, 0) << "never below 0";
         }},
        {238, "+1 health for good for each spell in its hand",
         [](T& t) {
             standard(t);
             // The two spells around a monster card give +0/+2 in a single entry; the body in the
             // hand must not count.
             t.add_to_hand(k_spell_card, 0);
             t.add_to_hand(k_body, 0);
             t.add_to_hand(k_spell_card, 0);
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_TRUE(status_is(t.monster(0, 1), 0, 2, 100)); }},
        {238, "no spell: nothing", standard, own(), std::nullopt, 0,
         [](T& t) { EXPECT_TRUE(t.monster(0, 1)->enchant_status.empty()); }},
        {239, "1 or 2 to each of three other monsters, one draw each", standard, own(), std::nullopt, 3,
         [](T& t) {
             for (auto [s, c] : {std::pair{0, 0}, {1, 0}}) {
                 // Each target rolls 1 or 2, so only the bounds can be checked. The walls have 5
                 // health and survive either roll.
                 EXPECT_GE(t.monster(s, c)->damage, 1);
                 EXPECT_LE(t.monster(s, c)->damage, 2);
             }
             EXPECT_EQ(t.monster(0, 1)->damage, 0);
         }},
        {240, "+3 attack for good and 1 damage to itself",
         [](T& t) {
             standard(t);
             // The wall starts at 2 attack and 5 health, so +3 gives 5 and the 1 damage stays
             // readable.
             t.put(k_wall, 0, 1);
         },
         own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(t.monster(0, 1)->attack, 5);
             EXPECT_EQ(t.monster(0, 1)->damage, 1);
         }},
        {242, "one to the only other monster",
         [](T& t) {
             alone(t);
             t.put(k_wall, 1, 2);
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(t.monster(1, 2)->damage, 1); }},
        {242, "alone: nothing", alone, own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(t.monster(0, 1)->damage, 0); }},
        {243, "dead: one and Palsy to a random enemy, the same one", actor_dead, dead(), std::nullopt, 1,
         [](T& t) {
             // The draw picks one of two enemies, so the check first finds the one that was hit.
             // It then demands Palsy on that same monster, and a sum of 1 over both, which proves
             // the other one was left alone.
             const auto hit = t.monster(1, 0)->damage == 1 ? t.monster(1, 0) : t.monster(1, 1);
             EXPECT_EQ(hit->damage, 1);
             EXPECT_TRUE(granted(hit, skill::palsy, 100));
             EXPECT_EQ(t.monster(1, 0)->damage + t.monster(1, 1)->damage, 1);
         }},
        {244, "dead: three to the facing monster",
         [](T& t) {
             wall_in_front(t);
             // The actor leaves the board because this is a death record. The wall in front
             // survives the 3 damage, which would have killed the brute.
             B_d::field_A[0][1] = nullptr;
         },
         dead(), std::nullopt, 0, [](T& t) { EXPECT_EQ(t.monster(1, 1)->damage, 3); }},
        {246, "every card 2 less for both seats until the end of the next turn", standard, own(), std::nullopt, 0,
         [](T& t) {
             // Both players carry the grant, with 1 as its turns, which is how this table writes
             // the end of the next turn.
             EXPECT_TRUE(granted(t.player(0), 306, 1));
             EXPECT_TRUE(granted(t.player(1), 306, 1));
         }},
        {248, "every doll of 3 attack or less destroyed, itself included",
         [](T& t) {
             more_cards();
             // The acting monster is itself a doll here, so the row can show that it does not
             // spare itself.
             t.put(k_doll, 0, 1);
             t.put(k_doll, 1, 0);
             t.put(k_tough_doll, 1, 1)->attack = 4;
             t.put(k_wall, 1, 2);
         },
         own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_FALSE(t.monster(0, 1) || t.monster(1, 0));
             EXPECT_TRUE(t.monster(1, 2));
         }},
        {249, "dead: Palsy to the end of the next turn for every neighbour", actor_dead, dead(), std::nullopt, 0,
         [](T& t) {
             EXPECT_TRUE(granted(t.monster(0, 0), skill::palsy, 1));
             EXPECT_TRUE(granted(t.monster(1, 1), skill::palsy, 1));
         }},
        {250, "dead: the other seat's player healed by 4",
         [](T& t) {
             actor_dead(t);
             t.player(1)->damage = 6;
         },
         dead(), std::nullopt, 0, [](T& t) { EXPECT_EQ(t.player(1)->damage, 2); }},
        {251, "a chosen player gains 3 attack", standard, own(), std::array{0, k_hero_place}, 0,
         [](T& t) { EXPECT_EQ(t.player(0)->attack, 3); }},
        {251, "a chosen monster +3 attack for good", standard, own(), std::array{1, 1}, 0,
         [](T& t) { EXPECT_TRUE(status_is(t.monster(1, 1), 3, 0, 100)); }},
        {252, "the one monster that can step aside moves and takes 1", standard, own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_FALSE(t.monster(1, 1));
             // Only the brute has a free cell beside it, so it goes from 1 to 2. The actor could
             // step aside too but is not expected to move itself.
             ASSERT_TRUE(t.monster(1, 2));
             EXPECT_EQ(t.monster(1, 2)->card_number, k_brute);
             EXPECT_EQ(t.monster(1, 2)->damage, 1);
         }},
        {253, "the monster at args 2-3 +2 attack for good", standard, own(1, 0, 0), std::nullopt, 0,
         [](T& t) { EXPECT_TRUE(status_is(t.monster(0, 0), 2, 0, 100)); }},
        {254, "draws one", standard, own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(T::hand_size(0), 1u); }},
        {255, "dead: a Thorn Knot in its cell", actor_dead, dead(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.monster(0, 1)->card_number, 213); }},
        {256, "draws one", standard, own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(T::hand_size(0), 1u); }},
        {257, "a random doll destroyed",
         [](T& t) {
             standard(t);
             t.put(k_doll, 1, 2);
         },
         own(), std::nullopt, 1, [](T& t) { EXPECT_FALSE(t.monster(1, 2)); }},
        {257, "no doll: nothing", standard, own(), std::nullopt, 0, nullptr},
        {259, "dead beside one living 2/5: it takes 2 twice", [](T& t) { t.put(k_wall, 0, 0); }, dead(k_body, 1),
         std::nullopt, 2,
         [](T& t) {
             // Two hits of 2 leave the 2/5 wall with 1 health, so it is a target both times. Each
             // hit takes its own draw even with a single candidate, which makes two.
             EXPECT_EQ(t.monster(0, 0)->damage, 4);
             EXPECT_EQ(B_d::damage_time(), 0);
         }},
        {259, "the first hit kills a 2/2: the second finds no living neighbour", [](T& t) { t.put(k_body, 0, 0); },
         dead(k_body, 1), std::nullopt, 1,
         [](T& t) {
             // The first hit uses up the 2 health. The monster may not be chosen again although
             // deaths are still held back, so only one draw is taken, and the body leaves the
             // board once the count is back at 0.
             EXPECT_FALSE(t.monster(0, 0));
             EXPECT_EQ(B_d::damage_time(), 0);
         }},
        {260, "the monster it damaged gains Illness", standard, own(1, 1, 1), std::nullopt, 0,
         [](T& t) { EXPECT_TRUE(holds(t.monster(1, 1)->default_skill, skill::illness)); }},
        {261, "one to each neighbour that is no doll",
         [](T& t) {
             standard(t);
             t.put(k_doll, 1, 2);
         },
         own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(t.monster(0, 0)->damage, 1);
             EXPECT_EQ(t.monster(1, 1)->damage, 1);
             // The doll stands in a cell next to the middle as well, so its 0 damage comes from
             // being a doll and not from its place.
             EXPECT_EQ(t.monster(1, 2)->damage, 0);
         }},
        {262, "two to its own player, the count of deaths left at 0", standard, own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(t.player(0)->damage, 2);
             EXPECT_EQ(B_d::damage_time(), 0);
         }},
        {263, "+1/+1 for good", standard, own(), std::nullopt, 0,
         [](T& t) { EXPECT_TRUE(status_is(t.monster(0, 1), 1, 1, 100)); }},
        {264, "a random other non-doll monster becomes a doll; +2 attack", standard, own(), std::nullopt, 1,
         [](T& t) {
             int dolls = 0;
             // The doll flags are added up as 0 or 1. A sum of 1 means that exactly one of the
             // three others was changed, whichever the draw picked.
             for (auto [s, c] : {std::pair{0, 0}, {1, 0}, {1, 1}}) dolls += t.monster(s, c)->doll;
             EXPECT_EQ(dolls, 1);
             EXPECT_TRUE(status_is(t.monster(0, 1), 2, 0, 100));
         }},
        {264, "only dolls besides it: nothing",
         [](T& t) {
             alone(t);
             t.put(k_doll, 1, 1);
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_TRUE(t.monster(0, 1)->enchant_status.empty()); }},
        {266, "the facing monster of 4 attack or less into its own seat's deck", standard, own(), std::nullopt, 11,
         [](T& t) {
             EXPECT_FALSE(t.monster(1, 1));
             // The brute joins seat 0's deck, 10 + 1 = 11, and seat 1's deck keeps its 10. This is
             // the difference from 192, where the monster goes to its own side's deck.
             EXPECT_EQ(B_d::deck(0).size(), 11u);
             EXPECT_EQ(B_d::deck(1).size(), 10u);
         }},
        {266, "a facing giant stays",
         [](T& t) {
             alone(t);
             t.put(k_giant, 1, 1);
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_TRUE(t.monster(1, 1)); }},
    };
    return list;
}

// ---------------------------------------------------------------- 268 to 313

void hand_of(int seat, std::initializer_list<int> cards, T& t) {
    // The cards are added in the order listed, so with an empty hand before the call the list
    // index is the position that hand_card and cost_skills read.
    for (int c : cards) t.add_to_hand(c, seat);
}

const std::vector<Case>& cases_268_313() {
    static const std::vector<Case> list{
        {268, "two hand cards: one to the turn owner",
         [](T& t) {
             standard(t);
             // The three 268 rows fit 3 less the number of hand cards, never below 0: two cards
             // give 1 damage, none gives 3 and three give 0.
             hand_of(0, {k_body, k_body}, t);
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(t.player(0)->damage, 1); }},
        {268, "no hand card: three", standard, own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(t.player(0)->damage, 3); }},
        {268, "three hand cards: nothing",
         [](T& t) {
             standard(t);
             hand_of(0, {k_body, k_body, k_body}, t);
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(t.player(0)->damage, 0); }},
        at_once(269, 2, 0, 100),
        {270, "dead: monster cards 4 dearer in both hands this turn", actor_dead, dead(), std::nullopt, 0,
         [](T& t) {
             // Both players carry the grant, and 0 turns limits it to the current turn.
             EXPECT_TRUE(granted(t.player(0), 333, 0));
             EXPECT_TRUE(granted(t.player(1), 333, 0));
         }},
        {271, "dead: two to the doll in front",
         [](T& t) {
             // This board uses none of the helpers, so it has to register the cards before it
             // places the tough doll. That doll has 5 health and outlasts the 2 damage.
             more_cards();
             t.put(k_tough_doll, 1, 1);
         },
         dead(), std::nullopt, 0, [](T& t) { EXPECT_EQ(t.monster(1, 1)->damage, 2); }},
        {271, "no doll in front: nothing", actor_dead, dead(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.monster(1, 1)->damage, 0); }},
        {272, "a Beggar of the other seat in each of its empty cells", standard, own(), std::nullopt, 0,
         [](T& t) {
             ASSERT_TRUE(t.monster(1, 2));
             EXPECT_EQ(t.monster(1, 2)->card_number, 225);
             EXPECT_EQ(t.monster(1, 2)->player, 1);
             EXPECT_EQ(t.monster(1, 0)->card_number, k_wall);
         }},
        {274, "four colours: ten as a blow to every enemy character, Phantom spared, Fragile dies",
         [](T& t) {
             standard(t);
             t.monster(1, 1)->default_skill.push_back(skill::phantom);
             // Phantom goes into the current skill list as well as its own one, so it already
             // counts when the ability runs, without waiting for a recomputation to copy it over.
             t.monster(1, 1)->skill.push_back(skill::phantom);
             t.put(k_giant, 1, 2, {skill::fragile});
             // Five cards but four colours: red, blue, green and yellow count, grey does not. The
             // next row shows the other side, where repeated red counts once and grey again adds
             // nothing.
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
             for (const char* colour : {"red", "red", "red", "red", "grey", "grey"})
                 t.add_to_hand(k_body, 0)->color = colour;
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(t.player(1)->damage, 0); }},
        {275, "the one monster that can step aside moves", standard, own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_FALSE(t.monster(1, 1));
             ASSERT_TRUE(t.monster(1, 2));
             // The same move as in 252 but without the damage, so 0 is checked here on purpose.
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
             // One Taunt is a monster's own skill on seat 0 and the other a grant on seat 1, so
             // the row covers both lists and both seats at once.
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
             // Three enemies against the lone actor meet the condition; the standard board of two
             // against two in the next row does not.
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
             // Four other monsters stand on the board, the doll included, which makes +4/+4 in one
             // entry. The doll counts although it dies of its -1 health.
             EXPECT_TRUE(status_is(t.monster(0, 1), 4, 4, 100));
             EXPECT_EQ(t.monster(0, 0)->health, 4);
             EXPECT_FALSE(t.monster(1, 2)) << "a 1-health doll dies in the recomputation";
         }},
        {285, "after a surge out of cell 0: destroyed, an Ember in cell 0", alone, own(1, std::nullopt, 0),
         std::nullopt, 0,
         [](T& t) {
             EXPECT_FALSE(t.monster(0, 1));
             ASSERT_TRUE(t.monster(0, 0));
             EXPECT_EQ(t.monster(0, 0)->card_number, 230);
         }},
        {285, "the cell it left refilled: no Ember", standard, own(1, std::nullopt, 0), std::nullopt, 0,
         [](T& t) {
             // The actor is destroyed even when its old cell is taken; only the summon is skipped.
             EXPECT_FALSE(t.monster(0, 1));
             EXPECT_EQ(t.monster(0, 0)->card_number, k_wall);
         }},
        {286, "13 in reach: +2 one-off mana",
         [](T& t) {
             standard(t);
             // What is in reach is the mana maximum plus the one-off mana, and the three rows show
             // a ceiling of 15. 13 + 0 gets the full 2.
             B_d::set_mana_max(0, 13);
             B_d::set_static_mana(0, 0);
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(B_d::static_mana(0), 2); }},
        {286, "14 in reach: +1",
         [](T& t) {
             standard(t);
             B_d::set_mana_max(0, 13);
             // 13 + 1 is 14, so there is room for only one more: the one-off mana goes from 1 to 2
             // and not to 3.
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
             const auto a = cost_skills(0, 0), b = cost_skills(0, 2);
             EXPECT_TRUE(cost_skills(0, 1).empty());
             // Either spell may be drawn, at position 0 or 2, so the two lists are added up: two
             // entries in all are the 2 less mana. The monster between them must have none.
             EXPECT_EQ(a.size() + b.size(), 2u);
         }},
        {288, "the monster that entered -1 attack for good", standard, own(1, 1, 1), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.monster(1, 1)->attack, 2); }},
        {289, "10 deck cards: the top 5 destroyed", standard, own(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(B_d::deck(0).size(), 5u); }},
        {289, "one deck card: nothing",
         [](T& t) {
             standard(t);
             B_d::mut_deck()[0].resize(1);
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(B_d::deck(0).size(), 1u); }},
        {290, "a Fallen Paladin died: +3/+3",
         [](T& t) {
             standard(t);
             // The death is 3 turns old and still counts, unlike in 195, where only deaths of this
             // turn do. Card 233 is the one the ability looks for.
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
             EXPECT_FALSE(t.monster(0, 0));
             EXPECT_TRUE(status_is(t.monster(0, 1), 2, 2, 100));
         }},
        {294, "alone: nothing", alone, own(), std::nullopt, 0,
         [](T& t) { EXPECT_TRUE(t.monster(0, 1)->enchant_status.empty()); }},
        {295, "two soul spent: +4/+4",
         [](T& t) {
             standard(t);
             // Two soul become one entry of +4/+4, which fits +2/+2 for each soul, and the whole
             // store is used up.
             B_d::set_soul_now(0, 2);
         },
         own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_TRUE(status_is(t.monster(0, 1), 4, 4, 100));
             EXPECT_EQ(B_d::soul_now(0), 0);
         }},
        {295, "no soul: nothing", standard, own(), std::nullopt, 0,
         [](T& t) { EXPECT_TRUE(t.monster(0, 1)->enchant_status.empty()); }},
        {296, "beside one living 2/5: it takes 1 twice, deaths settled after",
         [](T& t) {
             alone(t);
             // The wall has 5 health and takes 1 twice, so it stays a living target for both hits.
             // Each hit has its own draw.
             t.put(k_wall, 0, 0);
         },
         own(), std::nullopt, 2,
         [](T& t) {
             EXPECT_EQ(t.monster(0, 0)->damage, 2);
             EXPECT_EQ(B_d::damage_time(), 0);
         }},
        {297, "dead: a random own monster +2/+2", actor_dead, dead(), std::nullopt, 1,
         [](T& t) { EXPECT_TRUE(status_is(t.monster(0, 0), 2, 2, 100)); }},
        {298, "one hand card: discarded without asking",
         [](T& t) {
             standard(t);
             // With a single card there is nothing to choose, so no question and no draw is
             // expected. AChosenDiscardAsksWhenTheHandHoldsMore below covers a hand of two.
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
             B_d::set_deck(1, {k_brute, k_brute, k_wall, k_wall});
         },
         own(), std::nullopt, 4,
         [](T& t) {
             auto mine = B_d::deck(0);
             // The shuffle leaves the order open, so the deck is sorted before it is compared. The
             // expected list must be in ascending card number, which is why the walls come before
             // the brutes.
             std::sort(mine.begin(), mine.end());
             EXPECT_EQ(mine, (battle::IntList{k_wall, k_wall, k_brute, k_brute}));
         }},
        {302, "the other deck empty: its own emptied",
         [](T& t) {
             standard(t);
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
             EXPECT_EQ(B_d::deck(1).size(), 11u);
             // Going into a deck is not a death, so nothing may be recorded that abilities such as
             // 195 or 231 would later count.
             EXPECT_TRUE(B_d::destroyed_monster().empty()) << "it did not die";
         }},
        {305, "attack set to its health left, attack buffs cancelled",
         [](T& t) {
             standard(t);
             t.monster(1, 0)->damage = 2;
             t.monster(1, 0)->enchant_status.push_back({1, 1, 100});
             // The status was pushed by hand and no recomputation has applied it yet, so the
             // health is set to match: 5 + 1 = 6. With 2 damage, 4 health are left.
             t.monster(1, 0)->health = 6;
         },
         own(), std::array{1, 0}, 0,
         [](T& t) {
             // 6 - 2 = 4. If the +1 attack of the status still counted, the monster would show 5.
             EXPECT_EQ(t.monster(1, 0)->attack, 4);
             EXPECT_EQ(t.monster(1, 0)->health, 6) << "health buffs stay";
         }},
        {306, "two mana: all spent, a random 2-cost monster with no skills",
         [](T& t) {
             more_cards();
             // The body is given a Taunt so that the check below can tell a monster without skills
             // from one that kept or received some.
             t.put(k_body, 0, 1, {skill::taunt});
             B_d::set_mana_now(0, 2);
             B_d::set_static_mana(0, 0);
         },
         own(), std::nullopt, 1,
         [](T& t) {
             EXPECT_EQ(B_d::check_mana(0), 0);
             // The 2 mana spent decide the cost of the new monster. Any 2-cost monster of the pool
             // may come, so the cost is compared and not the card.
             EXPECT_EQ(kit::card_row_values(t.monster(0, 1)->card_number).cost, 2);
             EXPECT_TRUE(t.monster(0, 1)->default_skill.empty());
         }},
        {307, "dead: a Nuisance at 3 more for the other seat", actor_dead, dead(), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(hand_card(1, 0), 255);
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
             // One entry on each card, the monster and the spell, so the change does not depend on
             // the kind of card.
             EXPECT_EQ(cost_skills(0, 0), (std::vector<int>{skill::card_cheaper}));
             EXPECT_EQ(cost_skills(0, 1), (std::vector<int>{skill::card_cheaper}));
         }},
        {313, "dead: its monsters enter with +2/+2 from now on", actor_dead, dead(), std::nullopt, 0,
         [](T& t) { EXPECT_TRUE(granted(t.player(0), skill::enter_plus_two_two, 100)); }},
    };
    return list;
}

// The three classes add nothing to CatalogueCase. They are there because googletest ties a TEST_P
// and its tables together by class, so each range gets a suite name of its own and can be filtered
// by it.
class Monsters144To199 : public CatalogueCase {};
class Monsters200To266 : public CatalogueCase {};
class Monsters268To313 : public CatalogueCase {};

TEST_P(Monsters144To199, RunsAsItsLineSays) {
    run_case();
}
TEST_P(Monsters200To266, RunsAsItsLineSays) {
    run_case();
}
TEST_P(Monsters268To313, RunsAsItsLineSays) {
    run_case();
}

// case_name turns each row into its test name. googletest refuses duplicate names within a suite,
// so two rows of the same ability need titles that differ.
INSTANTIATE_TEST_SUITE_P(Table, Monsters144To199, ::testing::ValuesIn(cases_144_199()), case_name);
INSTANTIATE_TEST_SUITE_P(Table, Monsters200To266, ::testing::ValuesIn(cases_200_266()), case_name);
INSTANTIATE_TEST_SUITE_P(Table, Monsters268To313, ::testing::ValuesIn(cases_268_313()), case_name);

}  // namespace
}  // namespace engine_test

namespace engine_test {
namespace {

// ---------------------------------------------------------------- static auras

struct Aura {
    // One static aura: the ability and the timing go into a skill row, and the title becomes part
    // of the test name.
    int ability;
    int timing;
    const char* what;
    std::function<battle::Monster_spritePtr(T&)> board;  // returns the holder (without the skill)
    // This is called twice on the same board, once after each recomputation, so it may only read
    // and must not change anything.
    std::function<void(T&, const battle::Monster_spritePtr&)> expect;
};

class Auras144To313 : public CatalogueTest, public ::testing::WithParamInterface<Aura> {};

// Gives the holder a skill that points at the aura's ability, then lets the engine rebuild its
// numbers and checks them. No record is run; the recomputation alone has to bring the effect.
TEST_P(Auras144To313, ChangeOnlyTheRecomputationsNumbers) {
    constexpr int holder_skill = 349;  // a row of the small skill table
    const Aura& a = GetParam();
    give_skill_row(holder_skill, a.ability, a.timing);
    more_cards();
    // The extra cards are registered before this call, since a board may place the Mirror Twin.
    // The board returns its holder without the skill, which is added on the next line and takes
    // effect at the recomputation.
    auto holder = a.board(*this);
    holder->default_skill.push_back(holder_skill);
    ASSERT_TRUE(recompute());
    a.expect(*this, holder);
    // The second pass starts from numbers that already contain the aura. For 168 the brute shows 3
    // - 2 = 1 after the first pass, and an aura that stacked would bring it to -1 here.
    ASSERT_TRUE(recompute());
    a.expect(*this, holder);  // rebuilt, not stacked
}

const std::vector<Aura>& auras() {
    using M = battle::Monster_spritePtr;
    static const std::vector<Aura> list{
        {168, battle::timing::aura_first, "on the other seat's turn, enemies -1 attack per 3 hand cards",
         [](T& t) {
             // The turn goes to seat 1 because this aura works only on the other seat's turn.
             // Seven hand cards make two full threes, so the brute drops from 3 to 1 and the
             // seventh card adds nothing.
             B_d::set_now_turn(1);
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
             // The same seven cards, but the turn stays with the holder's seat, so the brute keeps
             // its 3 attack.
             for (int i = 0; i < 7; ++i) t.add_to_hand(k_body, 0);
             t.put(k_brute, 1, 1);
             return t.put(k_body, 0, 1);
         },
         [](T& t, const M&) { EXPECT_EQ(t.monster(1, 1)->attack, 3); }},
        {173, battle::timing::aura_first, "its player's Force is free", [](T& t) { return t.put(k_body, 0, 1); },
         [](T& t, const M&) {
             // Exactly one entry is expected, also after the second recomputation, so the player's
             // skill list has to be rebuilt rather than appended to.
             EXPECT_EQ(std::count(t.player(0)->skill.begin(), t.player(0)->skill.end(), skill::force_free), 1);
         }},
        {175, battle::timing::aura, "its changes count twice",
         [](T& t) {
             auto m = t.put(k_body, 0, 1);
             // The +1/+2 counts twice on a 2/2: 2 + 2 = 4 attack and 2 + 4 = 6 health.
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
             // Normally 2 + 2 would give 4 attack. With the change turned round it is 2 - 2 = 0,
             // and the health of 2 is not touched.
             m->enchant_status.push_back({2, 0, 100});
             return m;
         },
         [](T&, const M& m) {
             EXPECT_EQ(m->attack, 0);
             EXPECT_EQ(m->health, 2);
         }},
        {196, battle::timing::aura_first, "+3 for each other Mirror Twin, either seat",
         [](T& t) {
             // One twin stands on each side, so both seats are covered: 2 + 3 + 3 = 8. The holder
             // does not count itself, which would make 11.
             t.put(k_twin, 1, 0);
             t.put(k_twin, 0, 2);
             return t.put(k_twin, 0, 1);
         },
         [](T&, const M& m) { EXPECT_EQ(m->attack, 8); }},
        {241, battle::timing::aura_first, "its player's spells cost 1 less", [](T& t) { return t.put(k_body, 0, 1); },
         [](T& t, const M&) { EXPECT_TRUE(holds(t.player(0)->skill, 298)); }},
        {265, battle::timing::aura_first, "both players' Forces cost 2 more", [](T& t) { return t.put(k_body, 0, 1); },
         [](T& t, const M&) {
             EXPECT_TRUE(holds(t.player(0)->skill, skill::force_cost_up_2));
             EXPECT_TRUE(holds(t.player(1)->skill, skill::force_cost_up_2));
         }},
        {273, battle::timing::aura_first, "+2 in a side cell", [](T& t) { return t.put(k_body, 0, 2); },
         [](T&, const M& m) { EXPECT_EQ(m->attack, 4); }},
        {273, battle::timing::aura_first, "nothing in the middle", [](T& t) { return t.put(k_body, 0, 1); },
         [](T&, const M& m) { EXPECT_EQ(m->attack, 2); }},
        {280, battle::timing::aura_first, "+3 while damaged",
         [](T& t) {
             auto m = t.put(k_wall, 0, 1);
             // The wall can carry 1 damage and live. Its attack of 2 becomes 5.
             m->damage = 1;
             return m;
         },
         [](T&, const M& m) { EXPECT_EQ(m->attack, 5); }},
        {283, battle::timing::aura_first, "+3 while an enemy monster is damaged",
         [](T& t) {
             // The damage is on an enemy, while the holder itself is whole, which tells this aura
             // from 280.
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

INSTANTIATE_TEST_SUITE_P(Table, Auras144To313, ::testing::ValuesIn(auras()),
                         [](const ::testing::TestParamInfo<Aura>& info) {
                             // googletest allows only letters, digits and underscores in a
                             // parameter name, so all other characters of the title become
                             // underscores. The title "+2 in a side cell" of 273 gives
                             // 273__2_in_a_side_cell. The cast to unsigned char is needed because
                             // isalnum is undefined for negative values.
                             std::string name = std::to_string(info.param.ability) + "_";
                             for (const char* p = info.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// ---------------------------------------------------------------- abilities that take more records

class Catalogue144To313 : public CatalogueTest {
public:
    // Runs the call and the clock until the stack hands control back.
    bool run_call(const std::function<void()>& call) { return run(call, int(k_bound_seconds * 50)); }

protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // cards would be set up on a fixture that is not ready.
        if (HasFatalFailure()) return;
        more_cards();
    }
    // The arguments of the first step 0 of that ability, null ones as -99.
    std::vector<int> first_args(int id) const {
        for (const auto& r : ran_)
            if (r.id == id && r.step == 0) return r.args;
        // An empty result means that the ability never reached its step 0. The keyed skills test
        // below uses exactly that to see whether an ability ran.
        return {};
    }
    // Counts the scene calls recorded under exactly this name. The list grows over the whole test,
    // so a loop has to clear it between its rounds.
    int asked(const std::string& call) const { return int(std::count(scene_.calls.begin(), scene_.calls.end(), call)); }
};

// A copied Shout runs from the copier's place with the arguments its own timing gives a Shout:
// [seat, cell, -, -, the Shout's skill]. One that reads its triggering skill (26: the status in
// that skill's row) then finds it, and one that reads the trigger's second place finds none.
TEST_F(Catalogue144To313, ABorrowedShoutRunsWithTheArgumentsOfAShout) {
    constexpr int status_shout = 342, second_place_shout = 343;
    give_skill_row(status_shout, 26, battle::timing::shout);
    give_skill_row(second_place_shout, 33, battle::timing::shout);
    auto table = app::S_d::skill_data();
    using app::Cell;
    // Overwrites the row that give_skill_row has just made, in order to add the status list {1, 0,
    // 100}, which is +1/+0 for good. It has to come after that helper, which is not given a status
    // and would replace this row with its own.
    table[status_shout] = app::Row{
        {Cell{std::string("-")}, Cell{26}, Cell{battle::timing::shout}, Cell{0}, Cell{std::vector<int>{1, 0, 100}}}};
    app::S_d::set_skill_data(table);

    for (int shout : {status_shout, second_place_shout}) {
        SCOPED_TRACE(shout);
        clear_cells();
        // The list of steps that ran is cleared for each Shout, or first_args could return the
        // arguments of the round before.
        ran_.clear();
        auto copier = put(k_body, 0, 1, {skill::borrowed_shout});
        // The brute across the board is the one whose Shout is copied. It keeps that Shout among
        // its skills, and the copier has only Borrowed Shout.
        auto source = put(k_brute, 1, 1, {shout});
        ASSERT_TRUE(run_record(206, 0, battle::make_args({0, 1, std::nullopt, std::nullopt, skill::borrowed_shout})));
        const int ability = shout == status_shout ? 26 : 33;
        // The seat and cell are the copier's, but the last entry is the number of the copied
        // Shout, not of Borrowed Shout that was passed in. Ability 26 could not find its status
        // row with the wrong number.
        EXPECT_EQ(first_args(ability), (std::vector<int>{0, 1, -99, -99, shout}));
        if (shout == status_shout) {
            EXPECT_TRUE(status_is(copier, 1, 0, 100)) << "26 read its skill from args 4";
        } else {
            EXPECT_TRUE(source->enchant_status.empty()) << "33 found no second place";
        }
    }
}

// 210 makes the turn owner give up one chosen card at a time until 4 are left, whoever holds it.
TEST_F(Catalogue144To313, DiscardToFourAsksOnceForEachCardOverFour) {
    struct Row {
        int cards;
        int asked;
    };
    // Each row gives the hand size and the expected questions: 7 cards need 3 discards to reach 4,
    // 5 need 1, and 4 need none.
    for (const Row r : {Row{7, 3}, Row{5, 1}, Row{4, 0}}) {
        SCOPED_TRACE(r.cards);
        clear_cells();
        B_d::hand_A[0].clear();
        scene().calls.clear();
        // The holder is on seat 1 while seat 0 has the turn, so the row shows that the turn owner
        // discards and not the holder's side.
        put(k_body, 1, 1);
        for (int i = 0; i < r.cards; ++i) add_to_hand(k_body, 0);
        // The mark is set after the hand is filled, so that draws() counts only what the discards
        // take from the generator.
        mark_generator();
        ASSERT_TRUE(run_record(210, 1, battle::make_args({1, 1, std::nullopt, std::nullopt, 0})));
        EXPECT_EQ(T::hand_size(0), std::size_t(std::min(r.cards, 4)));
        EXPECT_EQ(asked("card_select"), r.asked) << "the local turn owner chose each card";
        EXPECT_EQ(draws(), r.asked) << "each time-up answer discards a random card";
    }
}

TEST_F(Catalogue144To313, ACpuTurnOwnerDiscardsItsCheapestCardsUnasked) {
    // With the AI switched on and the turn given to seat 1, the discards fall to the CPU, which
    // has to settle them without opening a choice.
    app::S_d::set_ai(true);
    B_d::set_now_turn(1);
    put(k_body, 0, 1);
    std::vector<int> ids;
    for (int card : {k_giant, k_body, k_wall, k_body, k_bannerman, k_brute})
        ids.push_back(add_to_hand(card, 1)->total_card_number);
    ASSERT_TRUE(run_record(210, 0, battle::make_args({0, 1, std::nullopt, std::nullopt, 0})));
    std::vector<int> left;
    for (const auto& c : B_d::hand_A[1]) left.push_back(c->total_card_number);
    // Six cards have to become four. The two 1-cost bodies at positions 1 and 3 go, and the rest
    // keep their order.
    EXPECT_EQ(left, (std::vector<int>{ids[0], ids[2], ids[4], ids[5]})) << "both 1-cost bodies went";
    EXPECT_EQ(asked("card_select") + asked("ai_select"), 0);
}

TEST_F(Catalogue144To313, AChosenDiscardAsksWhenTheHandHoldsMore) {
    put(k_body, 0, 1);
    add_to_hand(k_body, 0);
    add_to_hand(k_wall, 0);
    // Adding cards comes before the mark, so the one draw counted below belongs to the discard.
    mark_generator();
    ASSERT_TRUE(run_record(298, 0, battle::make_args({0, 1, std::nullopt, std::nullopt, 0})));
    EXPECT_EQ(asked("card_select"), 1);
    EXPECT_EQ(T::hand_size(0), 1u);
    EXPECT_EQ(draws(), 1) << "the time-up answer discards a random card";
}

// The repeated hits hold deaths back by raising damage_time, never by setting it: a count that an
// exchange still has to spend is the same after the hits as before, and the deaths wait for it.
TEST_F(Catalogue144To313, RepeatedHitsLeaveAnOuterCountOfDeathsAsItWas) {
    struct Row {
        int id;
        std::vector<battle::Arg> args;
        int neighbour;
        int damage;
    };
    // The two abilities differ in their arguments, since 259 is a death record and 296 has a
    // living holder. Both end at 2 damage: 259 by a single hit on a 2-health body, 296 by two hits
    // of 1 on a wall.
    const std::vector<Row> rows{
        {259, {0, 1, std::nullopt, k_body}, k_body, 2},  // the first hit leaves it at 0: no second
        {296, {0, 1, std::nullopt, std::nullopt, 0}, k_wall, 2},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        clear_cells();
        // The holder of 259 is already dead, so its cell stays empty; 296 needs its holder on the
        // board.
        if (r.id == 296) put(k_body, 0, 1);
        auto neighbour = put(r.neighbour, 0, 0);
        // Stands for an exchange that still has one settling of deaths to come. An ability that
        // set the count to fixed values instead of raising and lowering it would leave 0 here.
        B_d::set_damage_time(1);
        ASSERT_TRUE(run_record(r.id, 0, std::make_shared<battle::Args>(r.args)));
        EXPECT_EQ(B_d::damage_time(), 1);
        EXPECT_EQ(neighbour->damage, r.damage);
        // The body has 2 damage on 2 health and is still in its cell, because the outer count has
        // not been spent.
        EXPECT_EQ(monster(0, 0), neighbour) << "its death waits for the outer count";
        // This step plays the end of the exchange: it spends the outer count, which brings it to 0
        // and lets the held deaths happen.
        ASSERT_TRUE(run_record(battle::step::after_damage, 0, nullptr));
        EXPECT_EQ(B_d::damage_time(), 0);
        // Only the body is at 0 health or less. The wall has 5 - 2 = 3 left and stays, so nothing
        // is asked of it. The local pointer still reaches the monster after it has left the board.
        if (neighbour->remaining() <= 0) EXPECT_FALSE(monster(0, 0)) << "and comes with it";
    }
}

// Keyed skills fire through the engine routine that recognises their number, not through a timing.
TEST_F(Catalogue144To313, KeyedSkillsReachTheirAbilitiesThroughTheirRoutines) {
    // Each row names a skill and the ability it should reach, the board, the engine routine that
    // starts it, and the check. The number at the front of a title is the ability or skill as that
    // row names it and is not read by the code.
    struct Row {
        const char* what;
        int skill;
        int ability;
        std::function<void(Catalogue144To313&)> board;
        std::function<bool(Catalogue144To313&)> start;
        std::function<void(Catalogue144To313&)> expect;
    };
    // Builds the start of an attack by a seat 0 monster on a seat 1 cell, or on the player with
    // k_hero_place. The inner lambda runs later, so the cells are captured by value.
    auto attack = [](int attacker, int target) {
        return [=](Catalogue144To313& t) {
            return t.run_record(battle::step::attack, 0, battle::make_args({0, attacker, 1, target}));
        };
    };
    const std::vector<Row> rows{
        {"199: attacking a player, +3 attack this turn", skill::player_charge, 158,
         [](auto& t) { t.put(k_body, 0, 0, {skill::player_charge}); }, attack(0, k_hero_place),
         [](auto& t) { EXPECT_TRUE(status_is(t.monster(0, 0), 3, 0, 0)); }},
        {"221: its attacker -1 attack for good", skill::thorns, 177,
         [](auto& t) {
             t.put(k_wall, 0, 0);
             // Cell 2 of seat 1 faces the attacker in cell 0. Both are walls, so the two live
             // through the exchange and the attacker can still show its -1 attack.
             t.put(k_wall, 1, 2, {skill::thorns});
         },
         attack(0, 2), [](auto& t) { EXPECT_TRUE(status_is(t.monster(0, 0), -1, 0, 100)); }},
        {"225: four at once, every skill lost", skill::breaks_under_four, 181,
         [](auto& t) {
             t.put(k_wall, 1, 0, {skill::breaks_under_four, skill::taunt});
         },
         [](auto& t) {
             // Queues 4 damage for the wall in seat 1, cell 0. One less than its 5 health, so the
             // monster survives and its emptied skill list can be checked.
             t.ability().damage_array.push_back({4, 1, 0, 1});
             return t.run_call([&t] { t.ability().damage(); });
         },
         [](auto& t) { EXPECT_TRUE(t.monster(1, 0)->default_skill.empty()); }},
        {"231: a player hit in combat, a card drawn", skill::draw_on_player_hit, 187,
         [](auto& t) { t.put(k_body, 0, 0, {skill::draw_on_player_hit}); }, attack(0, k_hero_place),
         [](auto& t) { EXPECT_EQ(T::hand_size(0), 1u); }},
        {"247: a spell of paid cost 4, four to its caster", skill::big_spell_played, 200,
         [](auto& t) {
             t.put(k_wall, 1, 0, {skill::big_spell_played});
             // The paid cost is set by hand, since this row starts at the card_play record and
             // skips the payment. The threshold is read from what was paid and not from the card's
             // printed cost.
             B_d::set_now_card_cost(4);
         },
         [](auto& t) {
             return t.run_record(battle::step::card_play, 0, battle::make_args({k_spell_card, 0, 0, 0}));
         },
         [](auto& t) { EXPECT_EQ(t.player(0)->damage, 4); }},
        {"131: a weak ally entered, +2 attack for good", skill::weak_ally_entry, 253,
         [](auto& t) { t.put(k_wall, 0, 0, {skill::weak_ally_entry}); },
         [](auto& t) {
             // Queues a body for cell 2 and lets the summon routine place it. The bonus goes to
             // that newcomer, not to the wall in cell 0 that carries the skill.
             t.ability().summon_array.push_back({k_body, 0, 2, false, {}, std::nullopt});
             return t.run_call([&t] { t.ability().summon_monster(); });
         },
         [](auto& t) { EXPECT_TRUE(status_is(t.monster(0, 2), 2, 0, 100)); }},
        {"321: the monster it damaged in combat gains Illness", skill::withering_strike, 260,
         [](auto& t) {
             t.put(k_body, 0, 0, {skill::withering_strike});
             t.put(k_wall, 1, 2);
         },
         attack(0, 2), [](auto& t) { EXPECT_TRUE(holds(t.monster(1, 2)->default_skill, skill::illness)); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        clear_cells();
        // The hand is emptied between rows because the row that draws a card expects exactly one
        // in it.
        B_d::hand_A[0].clear();
        ran_.clear();
        // The row is entered with the keyword timing, so no timing event starts the ability. It
        // can be reached only through the routine that knows the skill's number, and so the row
        // has to exist before the board and the start.
        give_skill_row(r.skill, r.ability, battle::timing::keyword);
        r.board(*this);
        ASSERT_TRUE(r.start(*this));
        // Checked before the effect, so a failure tells an ability that was never queued from one
        // that ran with a wrong result.
        EXPECT_FALSE(first_args(r.ability).empty()) << r.ability << " ran";
        r.expect(*this);
    }
}

// Every id of these three ranges has a row in a table above, or is absent.
TEST(Catalogue144To313Table, EveryIdHasARowOrIsAbsent) {
    // Ids without an entry in the catalogue. An ability added later has to leave this set and get
    // a row in one of the tables; either step alone makes the loop below fail.
    const std::set<int> absent{149, 153, 154, 156, 157, 161, 163, 172, 174, 199, 202, 207, 208, 209,
                               222, 223, 228, 234, 245, 247, 258, 277, 278, 293, 308, 309, 310};
    std::set<int> rows;
    // A set is used because several abilities have two or more rows, and only their presence
    // matters.
    for (const auto* table : {&cases_144_199(), &cases_200_266(), &cases_268_313()})
        for (const auto& c : *table) rows.insert(c.id);
    for (const auto& a : auras()) rows.insert(a.ability);
    for (int id : {206, 210}) rows.insert(id);  // their own tests above
    for (int id = 144; id <= 313; ++id) {
        if (id == 267) continue;  // between the ranges
        if (absent.count(id)) {
            // The check goes both ways: an absent id may be neither in the catalogue nor in a
            // table, and any other id must be in both.
            EXPECT_FALSE(engine::catalogue::find(id)) << id << " is absent";
            EXPECT_FALSE(rows.count(id)) << id;
        } else {
            EXPECT_TRUE(engine::catalogue::find(id)) << id << " has no row in the catalogue";
            EXPECT_TRUE(rows.count(id)) << id << " has no row in the tables";
        }
    }
}

}  // namespace
}  // namespace engine_test
