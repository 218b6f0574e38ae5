// Monster abilities 60 to 143, one row each (and a second row where a condition decides): the
// record on a small board, its choice answered, drained on the clock, with the draws from the shared
// generator and the effect its table line states. Keyed abilities are reached through the engine
// routine that queues them; static auras through a recomputation. The mended faults of 78, 105, 112
// and 125 have tests of their own below the table.
#include "catalogue_fixture.hpp"

#include "kit/card_face.hpp"

#include <set>

namespace engine_test {
namespace {

using battle::k_hero_place;
namespace skill = battle::skill;
using T = CatalogueTest;

// Seat 0's args of a monster ability: [0, its cell, second seat, second place, skill 0].
std::vector<battle::Arg> own(int cell = 1, battle::Arg a = std::nullopt, battle::Arg b = std::nullopt) {
    return {0, cell, a, b, 0};
}

// Answers only whether the skill is present. For 99, where a second Taunt is the point, the row
// counts the entries instead.
bool holds(const std::vector<std::int32_t>& list, int skill) {
    return std::find(list.begin(), list.end(), skill) != list.end();
}

// A Farewell's args: its cell (now empty) and its card number.
std::vector<battle::Arg> farewell(int cell = 2) {
    return {0, cell, std::nullopt, k_body};
}

// Gives -1 past the end of the hand, so a card that did not arrive fails the comparison and
// nothing is read outside the vector.
int card_in_hand(int seat, std::size_t i) {
    const auto& hand = B_d::hand_A[std::size_t(seat)];
    return i < hand.size() ? hand[i]->card_number : -1;
}

// A row for an ability that puts one status on its own holder in the middle cell. The length is
// fixed at 100, for good. The numbers are captured by value because the check runs after this
// function has returned.
Case self_status(int id, int attack, int health) {
    return {id, "light then the status at once", standard_board, own(), std::nullopt, 0, [=](T& t) {
                EXPECT_TRUE(status_is(t.monster(0, 1), attack, health, 100));
            }};
}

// ---------------------------------------------------------------- the routines that queue keyed abilities
// An attack record of the engine: [seat, attacker, other seat, target].
std::function<void(T&)> attack(int cell, int target) {
    // Returns a routine and does not push at once, because the table is built before a board
    // exists. The attacker is on seat 0 and the target on seat 1: attack(1, 1) sends middle
    // against middle, and attack(1, k_hero_place) aims at the player.
    return [=](T&) {
        engine::Ability::push(engine::record(battle::step::attack, 0, battle::make_args({0, cell, 1, target})));
    };
}

// A summon record over one entry.
std::function<void(T&)> summon(int card, int seat, int cell, bool from_hand) {
    return [=](T& t) {
        // The entry says what enters and where; the record pushed next makes the engine work
        // through the entries, so both must be in place before the stack runs. `from_hand` marks a
        // card played from the hand: 86 passes true, 102 false.
        t.ability().summon_array.push_back({card, seat, cell, from_hand, {}, std::nullopt});
        engine::Ability::push(engine::record(battle::step::summon, seat, battle::make_args({seat, cell, 0, 0})));
    };
}

// ---------------------------------------------------------------- the static auras
// Its holder carries skill 340 with the aura's ability; the record itself does nothing, the
// recomputation after it applies the aura.
constexpr int k_aura_skill = 340;

// The holder is put last, at a place that `board` must leave free. That is why the aura rows use
// standard_without_actor or a board of their own, and not the standard board, whose middle cell is
// taken.
std::function<void(T&)> aura_board(int ability, std::function<void(T&)> board, int seat = 0, int cell = 1,
                                   int card = k_body) {
    return [=](T& t) {
        t.give_skill_row(k_aura_skill, ability, battle::timing::aura);
        board(t);
        t.put(card, seat, cell, {k_aura_skill});
    };
}

// The pieces around the middle cell of seat 0: a 2/5 neighbour, a 2/5 in seat 1's cell 0 and a 3/3
// in front. Aura rows add their holder in the gap.
void standard_without_actor(T& t) {
    t.put(k_wall, 0, 0);
    t.put(k_wall, 1, 0);
    t.put(k_brute, 1, 1);
}

// Auras show in the numbers only after a recomputation, so one is run before the check.
// ASSERT_TRUE leaves this lambda when it fails, and `expect` is then not run on old numbers.
std::function<void(T&)> after_recompute(std::function<void(T&)> expect) {
    return [expect](T& t) {
        ASSERT_TRUE(t.recompute());
        expect(t);
    };
}

// `cell` goes both to the holder and to the record's args, so the two cannot disagree. For
// example, the second row of 75 passes 2 and gets its holder in a side cell, where the +2 must not
// apply.
Case aura(int id, const char* what, std::function<void(T&)> board, std::function<void(T&)> expect, int cell = 1) {
    return {id, what, aura_board(id, board, 0, cell), own(cell), std::nullopt, 0, after_recompute(expect)};
}

// A number of its own beside k_aura_skill, so the Shout's skill row and the aura's do not
// overwrite each other.
constexpr int k_shout_skill = 341;
constexpr int k_shouter = 9;  // a 1/1 whose Shout draws a card

// The list is built on the first call and then shared by reference, so the suite and the id check
// further down look at the same rows.
const std::vector<Case>& cases() {
    // Fields go by position: id, description, board, args, the answer to a choice, the number of
    // draws, the check, then optionally the seat of the record and a routine that queues it. Rows
    // with such a routine leave the args empty.
    static const std::vector<Case> list{
        // ------------------------------------------------------------ 60 to 99
        {60,
         "combat damage to a monster on its turn: one action fewer",
         [](T& t) {
             // The count starts at 1 to have something to lose. With 5 health the holder outlives
             // the 3 damage it gets back, so it is there for the check.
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
             // The chosen piece is seat 1's player, so the holder's hand is checked to be empty as
             // well.
             EXPECT_EQ(T::hand_size(0), 0u);
             EXPECT_EQ(card_in_hand(1, 0), 110);
         }},
        {62, "draws a card", standard_board, own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(T::hand_size(0), 1u); }},
        {63, "a Sproutling in the empty cell of its seat", standard_board, own(), std::nullopt, 0,
         [](T& t) {
             ASSERT_TRUE(t.monster(0, 2));
             EXPECT_EQ(t.monster(0, 2)->card_number, 257);
             EXPECT_FALSE(t.monster(1, 2)) << "its own seat only";
         }},
        {64, "one to each damaged enemy monster",
         [](T& t) {
             standard_board(t);
             t.monster(1, 0)->damage = 1;
             // A damaged player beside the damaged monster: the ability must pick out damaged
             // monsters only, and a hit on the player would make this 2.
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
             // With two souls, paying one leaves 1, which cannot be mistaken for paying none or
             // all.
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
             for (int cell : {0, 2}) {
                 ASSERT_TRUE(t.monster(0, cell)) << cell;
                 EXPECT_EQ(t.monster(0, cell)->card_number, 31);
             }
         }},
        aura(67, "its other monsters +2 attack", standard_without_actor,
             [](T& t) {
                 EXPECT_EQ(t.monster(0, 0)->attack, 4);
                 EXPECT_EQ(t.monster(0, 1)->attack, 2) << "not itself";
                 EXPECT_EQ(t.monster(1, 0)->attack, 2) << "not the other seat";
             }),
        {68, "heals its player by eight",
         [](T& t) {
             standard_board(t);
             // Ten is more than the heal, so nothing of the eight is lost: 10 - 8 = 2.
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
             // One damage makes the two sides of the swap differ: 3 attack against 2 health left.
             // Afterwards the monster has 2 attack, 3 health and no damage.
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
             // The base value is cleared with the current one, because a recomputation builds the
             // attack anew. The swap turns the 0 attack into 0 health, which kills the target.
             m->attack_default = 0;
             m->attack = 0;
         },
         own(), std::array{1, 1}, 0, [](T& t) { EXPECT_FALSE(t.monster(1, 1)); }},
        {77, "Palsy for good on the chosen monster", standard_board, own(), std::array{1, 1}, 0,
         [](T& t) { EXPECT_TRUE(granted(t.monster(1, 1), skill::palsy, 100)); }},
        {78, "one to the target, pushed to the empty cell beside it", standard_board, own(), std::array{1, 1}, 0,
         [](T& t) {
             EXPECT_FALSE(t.monster(1, 1));
             ASSERT_TRUE(t.monster(1, 2));
             EXPECT_EQ(t.monster(1, 2)->card_number, k_brute);
             EXPECT_EQ(t.monster(1, 2)->damage, 1);
         }},
        {78, "the target destroyed by the hit is not pushed",
         [](T& t) {
             standard_board(t);
             // Two of 3 health are gone, so the hit of 1 kills, and the push must find nothing to
             // move: neither cell 1 nor cell 2 may hold it.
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
             // A lone target between two empty cells. No question is needed to find the target, so
             // the one counted is for the cell, and the answer (1, 0) decides where the brute
             // goes.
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
             // One card before the ability and one drawn make two to discard from. No answer is
             // given, so the discard is random and takes the row's one draw.
             t.add_to_hand(k_brute, 0);
         },
         own(), std::nullopt, 1, [](T& t) { EXPECT_EQ(T::hand_size(0), 1u); }},
        {80, "farewell: a Soul Seed shuffled into its deck, one draw a card", standard_board, farewell(), std::nullopt,
         11,
         [](T& t) {
             const auto& deck = B_d::deck(0);
             // Ten cards and the seed make 11, and the shuffle takes one draw for each, hence the
             // 11 draws of this row.
             EXPECT_EQ(deck.size(), 11u);
             EXPECT_EQ(std::count(deck.begin(), deck.end(), 121), 1);
         }},
        {81, "every card costs one more until the end of the next turn, both seats", standard_board, own(),
         std::nullopt, 0,
         [](T& t) {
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
             // The doll is the one monster here at 1 attack or less, so it alone goes up, to 1 + 2
             // = 3. The brute has 3 from the start and the actor stays at 2, just over the limit.
             t.put(k_doll, 1, 2);
         },
         own(), std::nullopt, 0,
         [](T& t) {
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
             // Card row and skill row work together: the card carries k_shout_skill, and that
             // skill runs ability 28 at the Shout timing. Without both the shouter would have
             // nothing to silence and the empty hand would prove nothing.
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
             EXPECT_EQ(t.monster(0, 0)->damage, 2);
             EXPECT_EQ(t.monster(1, 0)->damage, 2);
             EXPECT_EQ(t.monster(1, 1)->damage, 2);
             EXPECT_EQ(t.monster(0, 1)->damage, 0);
         }},
        {92,
         "a head-on fight: the other's attack becomes 0 for good before the blows",
         [](T& t) {
             t.put(k_wall, 0, 1, {skill::head_on});
             // The status makes the brute 5/4. The attack is then forced to 0 in spite of the +2,
             // while the +1 health has to survive.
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
             // Two statuses of opposite sign and different length, so that clearing only buffs, or
             // only lasting ones, would fail the check.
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
             // Written to both the enchantments and the current skills, so the monster already
             // counts as palsied when the ability looks. One entry left means nothing was added.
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
             EXPECT_EQ(m->attack, 5);
             EXPECT_EQ(m->health, 1);
             // The Taunt held before and the new one are both kept, so presence alone would prove
             // nothing here; the count has to be two.
             EXPECT_EQ(std::count(m->default_skill.begin(), m->default_skill.end(), skill::taunt), 2);
         }},
        // ------------------------------------------------------------ 100 to 143
        aura(100, "+2 attack with exactly 1 health left", standard_without_actor,
             [](T& t) {
                 EXPECT_EQ(t.monster(0, 1)->attack, 2) << "two left";
                 // Setting the damage changes no attack by itself, so the recomputation is run
                 // again: 2 - 1 leaves 1 health, and the attack becomes 2 + 2 = 4.
                 t.monster(0, 1)->damage = 1;
                 ASSERT_TRUE(t.recompute());
                 EXPECT_EQ(t.monster(0, 1)->attack, 4);
             }),
        {101, "+2 attack for each monster destroyed this turn",
         [](T& t) {
             standard_board(t);
             auto& d = B_d::mut_destroyed_monster();
             // The second number of an entry is its turn, 0 for the current one and negative for
             // earlier ones; the third is the seat. The first three entries count, from either
             // seat and doll or not, and the fourth is too old.
             d.push_back({k_body, 0, 0, false});
             d.push_back({k_doll, 0, 1, true});
             d.push_back({k_brute, 0, 1, false});
             d.push_back({k_brute, -1, 1, false});
         },
         own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(t.monster(0, 1)->enchant_status.size(), 3u);
             // One status of +2 is added for each destroyed monster: 2 + 3 * 2 = 8.
             EXPECT_EQ(t.monster(0, 1)->attack, 8);
         }},
        {101, "none this turn: nothing",
         [](T& t) {
             standard_board(t);
             // The list is not empty, only out of date, so the row tests the turn and not just an
             // empty list.
             B_d::mut_destroyed_monster().push_back({k_body, -1, 0, false});
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_TRUE(t.monster(0, 1)->enchant_status.empty()); }},
        {102,
         "a monster of printed attack 8 enters on the other side: it returns to its hand",
         [](T& t) {
             t.put(k_wall, 0, 0);
             // The actor watches for a strong monster that enters on the other side. The giant is
             // brought in by the summon routine, because the ability is queued by the entry and
             // not by a record of its own.
             t.put(k_body, 0, 1, {skill::strong_entry_watcher});
         },
         {},
         std::nullopt,
         0,
         [](T& t) {
             EXPECT_FALSE(t.monster(0, 1));
             // The hand was empty before, so the returned card is the first in it. The giant whose
             // entry caused this stays on the board.
             EXPECT_EQ(card_in_hand(0, 0), k_body);
             EXPECT_TRUE(t.monster(1, 2));
         },
         0,
         summon(k_giant, 1, 2, false)},
        self_status(103, 1, 0),
        {104, "destroys the monster with 8 attack",
         [](T& t) {
             standard_board(t);
             // The giant has the 8 attack that the ability looks for, and the brute with 3 is
             // there to show that other monsters are spared.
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
             // The draws decide which enemy each hit falls on, so the damage of the monster and
             // the player is added up: 2 from the blow and 2 * 2 from the hits.
             const int side = t.monster(1, 1)->damage + t.player(1)->damage;
             EXPECT_EQ(side, 2 + 4) << "the blow and two hits";
             // The count of open damage batches is back at 0: whatever the blow and the two hits
             // took has been given back.
             EXPECT_EQ(B_d::damage_time(), 0);
         },
         0,
         attack(1, 1)},
        {108, "a destroyed own monster of attack 2 or less into the one empty cell",
         [](T& t) {
             standard_board(t);
             auto& d = B_d::mut_destroyed_monster();
             // Two of the three entries must be passed over: the giant is too strong and the brute
             // was seat 1's. The body remains, although it fell two turns ago; unlike 101, this
             // ability does not ask for the current turn.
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
             // The doll is the single candidate and cells 0 and 2 are both free. The row still has
             // two draws, yet the monster has to appear in cell 0.
             B_d::mut_destroyed_monster().push_back({k_doll, 0, 0, true});
         },
         own(), std::nullopt, 2,
         [](T& t) {
             ASSERT_TRUE(t.monster(0, 0));
             EXPECT_FALSE(t.monster(0, 2));
         }},
        {108, "small monsters destroyed only on the other seat: nothing",
         [](T& t) {
             standard_board(t);
             // A body would be weak enough, but it was seat 1's, so there is no candidate and no
             // draw is made.
             B_d::mut_destroyed_monster().push_back({k_body, 0, 1, false});
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_FALSE(t.monster(0, 2)); }},
        {109,
         "after it damages a player in combat: its player healed by 2",
         [](T& t) {
             t.put(k_wall, 0, 1, {skill::lifelink_player});
             // Five damage leaves room for the whole heal: 5 - 2 = 3. The blow itself deals the
             // holder's 2 attack to seat 1's player.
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
             // One action already taken is enough to withhold the +3/+3; the row before leaves the
             // count untouched and gets 2 + 3 = 5 for both numbers.
             t.monster(0, 1)->action_count = 1;
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_TRUE(t.monster(0, 1)->enchant_status.empty()); }},
        {112, "a random monster in the turn owner's empty cell; its cost to that player", standard_board, own(),
         std::nullopt, 2,
         [](T& t) {
             ASSERT_TRUE(t.monster(0, 2));
             // The two draws decide which monster comes, so the expected damage is read from that
             // card's own row and not written as a number.
             EXPECT_EQ(t.player(0)->damage, kit::card_row_values(t.monster(0, 2)->card_number).cost);
         }},
        {114, "every skill and keyword taken; its numbers stay",
         [](T& t) {
             standard_board(t);
             auto m = t.monster(1, 1);
             // Each source of skills gets an entry, printed and enchanted, and the status is added
             // as something that must stay: 3 + 1 = 4 attack after the skills are gone.
             m->default_skill = {skill::taunt, skill::haste};
             m->enchant_skill = {{skill::pierce, 100}};
             m->enchant_status = {{1, 0, 100}};
         },
         own(), std::array{1, 1}, 0,
         [](T& t) {
             auto m = t.monster(1, 1);
             EXPECT_TRUE(m->default_skill.empty());
             EXPECT_TRUE(m->enchant_skill.empty());
             // The current list is checked besides its two sources, since a stale copy there would
             // leave the monster with skills it no longer has.
             EXPECT_TRUE(m->skill.empty());
             EXPECT_EQ(m->attack, 4);
         }},
        {115, "a Drake Whelp into its seat's hand", standard_board, own(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(card_in_hand(0, 0), 76); }},
        {116, "becomes a Moth Queen", standard_board, own(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.monster(0, 1)->card_number, 75); }},
        aura(117, "the other seat's player holds 146 (its monster cards cost 1 less)", standard_without_actor,
             [](T& t) {
                 // The aura puts a skill on a player and not on a monster. Only the seat across
                 // from the holder may get it, so both players are checked.
                 EXPECT_TRUE(holds(t.player(1)->skill, 146));
                 EXPECT_FALSE(holds(t.player(0)->skill, 146));
             }),
        aura(118, "the facing monster -1 attack", standard_without_actor,
             [](T& t) { EXPECT_EQ(t.monster(1, 1)->attack, 2); }),
        {119, "farewell: the other seat gains one mana that stays",
         [](T& t) {
             standard_board(t);
             // Static mana starts from a known 0, so that the one gained is seen as 1.
             B_d::set_static_mana(1, 0);
         },
         farewell(), std::nullopt, 0, [](T& t) { EXPECT_EQ(B_d::static_mana(1), 1); }},
        {119, "the other seat already at 15: nothing",
         [](T& t) {
             standard_board(t);
             // 14 and the 1 static mana make 15, the limit at which nothing more is gained.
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
                // Seat 1's monster is there to show that the bonus stays in the holder's own row;
                // the two walls beside the holder go from 2 to 3.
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
                 EXPECT_EQ(t.monster(0, 1)->attack, 2);
             }),
        {123, "hatches into a Wyvern", standard_board, own(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.monster(0, 1)->card_number, 128); }},
        {124, "damaged: becomes a Shellback",
         [](T& t) {
             standard_board(t);
             // One damage on a 2/2 meets the condition without killing it; the next row leaves it
             // undamaged and it keeps its card.
             t.monster(0, 1)->damage = 1;
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(t.monster(0, 1)->card_number, 127); }},
        {124, "undamaged: nothing", standard_board, own(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.monster(0, 1)->card_number, k_body); }},
        {125, "heals 2 of the turn owner's damaged place, one draw",
         [](T& t) {
             standard_board(t);
             // The player is the only damaged place, so the one draw can pick nothing else: 3 - 2
             // = 1.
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
                 // Unlike 117, this aura acts on both players, its holder's included.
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
             // Exactly the price, so 3 - 3 = 0 is left. With one empty cell no draw is needed; the
             // next row has two and takes one.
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
             // Which side gets the Squire depends on the draw, so the cells are added up: one of
             // them, and not both, must be filled.
             const int squires = (t.monster(0, 0) ? 1 : 0) + (t.monster(0, 2) ? 1 : 0);
             EXPECT_EQ(squires, 1);
         }},
        {130, "two mana: nothing",
         [](T& t) {
             standard_board(t);
             B_d::set_mana_now(0, 2);
             // Clearing the static mana makes the total two, one short of the price. The mana must
             // also stay at 2, so nothing is paid for a Squire that does not come.
             B_d::set_static_mana(0, 0);
         },
         own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_FALSE(t.monster(0, 2));
             EXPECT_EQ(B_d::mana_now(0), 2);
         }},
        {131, "its other monsters +1 attack this turn", standard_board, own(), std::nullopt, 0,
         [](T& t) {
             // The last 0 makes it a bonus for this turn only. The neighbour goes to 2 + 1 = 3 and
             // the holder itself gets no status.
             EXPECT_TRUE(status_is(t.monster(0, 0), 1, 0, 0));
             EXPECT_EQ(t.monster(0, 0)->attack, 3);
             EXPECT_TRUE(t.monster(0, 1)->enchant_status.empty());
         }},
        {131, "alone: nothing", alone_in_the_middle, own(), std::nullopt, 0,
         [](T& t) { EXPECT_TRUE(t.monster(0, 1)->enchant_status.empty()); }},
        {132, "becomes a random monster of the enemy hand at 5/5; the card stays there",
         [](T& t) {
             standard_board(t);
             // A spell beside the monster card: only monsters may be picked, so the result is the
             // brute whatever the draw gives.
             t.add_to_hand(k_spell_card, 1);
             t.add_to_hand(k_brute, 1);
         },
         own(), std::nullopt, 1,
         [](T& t) {
             auto m = t.monster(0, 1);
             EXPECT_EQ(m->card_number, k_brute);
             EXPECT_EQ(m->attack, 5);
             EXPECT_EQ(m->health, 5);
             // The hand still has both cards, since the ability copies a card and does not take
             // it. The 5/5 replaces the brute's printed 3/3.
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
             // Seat 1 holds the monster and seat 0 is on turn, so the card has to go by the turn
             // and not by the holder. The 1 that closes this row is the seat of the record.
             EXPECT_EQ(T::hand_size(0), 1u);
             EXPECT_EQ(T::hand_size(1), 0u);
         },
         1},
        {138, "a card played by its own seat: the copy goes to the other seat", standard_board, own(1, 0, k_brute),
         std::nullopt, 0,
         [](T& t) {
             // The args give the seat that played, 0, and the card number. The copy goes to the
             // opposite hand and the player of the card keeps none.
             EXPECT_EQ(card_in_hand(1, 0), k_brute);
             EXPECT_EQ(T::hand_size(0), 0u);
         }},
        {139, "an attack of 6 set to 2",
         [](T& t) {
             standard_board(t);
             t.monster(1, 1)->enchant_status.push_back({3, 1, 100});
             // The status alone would show only after a recomputation, so the current attack is
             // set to match it: 3 + 3 = 6.
             t.monster(1, 1)->attack = 6;
         },
         own(), std::array{1, 1}, 0,
         [](T& t) {
             EXPECT_EQ(t.monster(1, 1)->attack, 2);
             // Only the attack is set to 2. The +1 health of the same status remains: 3 + 1 = 4.
             EXPECT_EQ(t.monster(1, 1)->health, 4);
         }},
        {141, "a Thorn Knot in the chosen empty cell of the other seat, keyed to seat 0", standard_board, own(),
         std::array{1, 2}, 0,
         [](T& t) {
             ASSERT_TRUE(t.monster(1, 2));
             EXPECT_EQ(t.monster(1, 2)->card_number, 213);
             // The piece stands on seat 1's side but is tied to seat 0's turns, which is carried
             // by this skill on the monster itself.
             EXPECT_TRUE(holds(t.monster(1, 2)->default_skill, skill::first_seat_turns));
         }},
        {142, "+3 attack for good, then 2 damage", standard_board, own(), std::array{1, 0}, 0,
         [](T& t) {
             // The target is the 2/5: attack 2 + 3 = 5, and with 5 health it survives the 2
             // damage, so both parts of the ability can be checked on it.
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

// An empty subclass, so that this range runs as a suite of its own; TEST_P and its instantiation
// refer to it by name.
class Monsters060To143 : public CatalogueCase {};

TEST_P(Monsters060To143, RunsAsItsLineSays) {
    run_case();
}

// Ids repeat in the table, so case_name must still give each row a name of its own, as GoogleTest
// requires within a suite.
INSTANTIATE_TEST_SUITE_P(Table, Monsters060To143, ::testing::ValuesIn(cases()), case_name);

// Both the id check and the tests of absent ids read this set. Adding one of these abilities to
// the catalogue means taking its id out here and writing a row for it.
const std::set<int> k_absent{74, 88, 106, 107, 113, 126, 136, 137, 140};

// Holds the catalogue, the table and k_absent against each other over 84 ids. Nine are absent, so
// the other 75 need both an ability and at least one row.
TEST(Monsters060To143Table, HasARowForEveryIdButTheAbsentOnes) {
    std::set<int> rows;
    // A set, because ids with a second row would otherwise be counted twice.
    for (const auto& c : cases()) rows.insert(c.id);
    for (int id = 60; id <= 143; ++id) {
        const bool absent = k_absent.count(id) == 1;
        // The two checks share `absent`, so each kind of slip is reported: an ability without a
        // row, a row without an ability, or an absent id that has gained either. The id is
        // printed, as the loop goes on after a failure.
        EXPECT_EQ(engine::catalogue::find(id) == nullptr, absent) << id;
        EXPECT_EQ(rows.count(id) == 0, absent) << id << " in the table";
    }
}

// The absent ids do nothing: the stack goes on and the board stays as it was.
class Absent060To143 : public CatalogueTest, public ::testing::WithParamInterface<int> {};

TEST_P(Absent060To143, DoNothing) {
    standard_board(*this);
    EXPECT_FALSE(engine::catalogue::find(GetParam()));
    // Taken once the board stands, so any difference later comes from the record. The args point
    // at the monster on (1, 1), so a lack of args is not what keeps the record from acting.
    const auto before = engine::rule_dump(&ability());
    ASSERT_TRUE(run_record(GetParam(), 0, battle::make_args({0, 1, 1, 1, 0})));
    EXPECT_EQ(engine::rule_dump(&ability()), before);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, Absent060To143, ::testing::ValuesIn(k_absent));

// ---------------------------------------------------------------- the mended faults
class Mended060To143 : public CatalogueTest {};

// 125 picks among the turn owner's damaged places; held by the other seat, it heals the place it
// picked, not the same place number of its own seat.
TEST_F(Mended060To143, RandomHealHealsThePlaceItPicked) {
    standard_board(*this);
    // Both players get the same damage at the same place number, so that only the seat tells them
    // apart. A heal on the wrong one would leave 5 and 3 where 3 and 5 are expected.
    player(0)->damage = 5;
    player(1)->damage = 5;
    // The record belongs to seat 1 while seat 0 is on turn, the one arrangement here in which the
    // holder's seat and the picked seat differ.
    ASSERT_TRUE(run_record(125, 1, battle::make_args({1, 1, std::nullopt, std::nullopt, 0})));
    EXPECT_EQ(player(0)->damage, 3) << "the turn owner's damaged player was picked";
    EXPECT_EQ(player(1)->damage, 5);
}

// 112's cost lands in its own batch after the summon: an entry reaction that runs a damage batch
// of its own does not resolve it.
TEST_F(Mended060To143, WildSummonsCostIsNotResolvedByAnEntryReaction) {
    constexpr int sting = 342;
    give_skill_row(sting, 93, battle::timing::enemy_entered);
    standard_board(*this);
    // The skill is added to a monster already on the board, so it goes into its own skills and
    // into the current list; the entry reaction can then be found without a recomputation in
    // between.
    monster(1, 1)->default_skill.push_back(sting);
    monster(1, 1)->skill.push_back(sting);
    // -1 means that step 3 of 112 was not seen, and the checks at the end fail on it.
    int cost_seen_at_step_3 = -1, damage_seen_at_step_3 = -1;
    bool sting_ran = false;
    // The observer looks at each step while the stack runs, because the order of two batches
    // cannot be read from the final board. It writes to locals of this test by reference.
    ability().set_step_observer([&](const engine::Ability::Call& c) {
        if (c.id == 93) sting_ran = true;
        if (c.id == 112 && c.step == 3) {
            // Arg 5 carries the cost at this step, and the player's damage is noted beside it. If
            // the reaction's batch had resolved the cost early, the damage would already be above
            // 0 here.
            cost_seen_at_step_3 = engine::arg(c.args, 5);
            damage_seen_at_step_3 = player(0)->damage;
        }
    });
    ASSERT_TRUE(run_record(112, 0, battle::make_args({0, 1, std::nullopt, std::nullopt, 0})));
    // Without this the test could pass with no reaction at all, and the order it is about would
    // not have been tried.
    ASSERT_TRUE(sting_ran) << "the entry reaction ran its damage batch";
    EXPECT_EQ(damage_seen_at_step_3, 0) << "no cost taken before its own batch";
    EXPECT_GT(cost_seen_at_step_3, 0);
    // The cost is taken once and in full; a second settlement would make the damage twice the
    // cost.
    EXPECT_EQ(player(0)->damage, cost_seen_at_step_3);
}

// 105 inside an exchange of blows: its two hits take their own units of damage_time, so the
// exchange's count is as it was, deaths settle at the attack's end, and it never goes below 0.
TEST_F(Mended060To143, RandomHitsLeaveTheExchangesCountAsTheyFoundIt) {
    // The holder strikes for 2 at a body with 2 health, so the blow leaves the body without health
    // while the attack is still going on. That is the moment at which 105 makes its hits.
    put(k_wall, 0, 1, {skill::double_strike});
    put(k_body, 1, 1);
    // `lowest` starts at 0, so it changes only if the count drops below that. The -1 shows that
    // the last step of 105 was not reached.
    int lowest = 0, count_after_hits = -1;
    ability().set_step_observer([&](const engine::Ability::Call& c) {
        lowest = std::min(lowest, B_d::damage_time());
        // Read after both hits, when their units must be gone again. The 2 expected are the
        // exchange's own; a lower number would mean that the hits had used them up and deaths
        // could settle too early.
        if (c.id == 105 && c.step == 1) count_after_hits = B_d::damage_time();
    });
    ability().push(engine::record(battle::step::attack, 0, battle::make_args({0, 1, 1, 1})));
    ASSERT_TRUE(run_stack());
    EXPECT_EQ(count_after_hits, 2) << "the exchange's two units, at 105's last step";
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(B_d::damage_time(), 0);
    EXPECT_FALSE(monster(1, 1)) << "the blow's victim died at the attack's end";
    // 2 + 2 = 4 on the player: the body has no health left and cannot be hit again, although it
    // leaves the board only when the attack ends.
    EXPECT_EQ(player(1)->damage, 4) << "a monster left without health is no candidate: both hits on the player";
}

// 78 follows its target by the record, not a battle-wide field: a 78 that its damage sets off
// (here the target's own, as a damage reaction) does not make the first one lose its target.
TEST_F(Mended060To143, StrikeAndPushKeepsItsTargetAcrossANestedStrike) {
    constexpr int retort = 342;
    // Makes the outer target answer its own damage with a 78. The nested strike runs between the
    // hit and the push of the outer one, where a shared target field would be overwritten.
    give_skill_row(retort, 78, battle::timing::damaged);
    // With the walls camouflaged each strike has one target left, so no choice interrupts the run.
    // As they stand in cell 0 of both seats, both pushes can end only in cell 2.
    put(k_wall, 0, 0, {skill::camouflage});
    put(k_body, 0, 1);
    put(k_wall, 1, 0, {skill::camouflage});
    // The pointer is kept to recognise this very monster later; the wall in cell 0 has the same
    // card number.
    auto target = put(k_wall, 1, 1, {retort});
    ASSERT_TRUE(run_record(78, 0, battle::make_args({0, 1, std::nullopt, std::nullopt, 0})));
    EXPECT_EQ(choices_asked, 0);
    // The nested strike hits the actor for 1 of its 2 health, so it survives and can be pushed.
    // The -1 stands for an empty cell and avoids reading through null.
    EXPECT_EQ(monster(0, 2) ? monster(0, 2)->card_number : -1, k_body) << "the nested 78 pushed the actor";
    EXPECT_EQ(monster(1, 2), target) << "the outer 78 still pushed its own target";
    // With cell 2 checked above, this shows that the target was moved and not copied.
    EXPECT_FALSE(monster(1, 1));
}

}  // namespace
}  // namespace engine_test
