// Monster abilities 200 to 266, one row each (and a second row where a condition decides): the record
// on a small board, its choice answered, drained on the clock, with the draws from the shared
// generator and the effect its table line states. Then its static auras, the abilities that need more
// than one record (the Shout copy, the discards, the repeated hits), and the keyed skills reached
// through the engine routines that queue them.
#include "catalogue_monsters.hpp"

namespace engine_test {
namespace {

// Feeds ability records to the engine and compares the board afterwards. The rows of cases() and
// auras() reach run_case() and run_aura() through two parameterised suites, while abilities that
// need several passes, a CPU turn owner or a preset count of deaths have bodies of their own that
// call run_record(). All of it works on static state in B_d and S_d, so a test that loops over
// several situations resets the cells, and where needed the hand and the logs, before each pass.
// The last test collects the ids of both tables, so a new or dropped ability has to be entered
// there too.
const std::vector<Case>& cases() {
    // A row holds the ability id, a name, the board setup, the record's arguments, the chosen
    // place if one is asked for, the number of generator draws and the check. Places are (seat,
    // cell) pairs. The second and third values given to own() land in argument places 2 and 3:
    // own(1, 0, 0) in row 253 points at the monster in (0, 0). The table is a function-local
    // static, built on first use and shared by the instantiation and the id check at the end.
    static const std::vector<Case> list{
        {200, "four to the player of the seat that cast", standard, own(1, 1, k_spell_card), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.player(1)->damage, 4); }},
        {201, "a random spell into its hand", standard, own(), std::nullopt, 1,
         [](T& t) { EXPECT_EQ(hand_card(0, 0), k_spell_card); }},
        {203, "pays three for a Sentinel in the cell it left",
         [](T& t) {
             alone(t);
             // Static mana is set to 0 so that the 3 given here is all the seat can pay with. The
             // price of 3 then leaves check_mana at 0, which shows that the Sentinel was paid for
             // and not just summoned.
             B_d::set_mana_now(0, 3);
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
             // One mana short of the price. The check wants both halves of the effect to be
             // missing, so a version that pays what it can, or summons without paying, fails here.
             B_d::set_mana_now(0, 2);
             B_d::set_static_mana(0, 0);
         },
         own(1, std::nullopt, 0), std::nullopt, 0,
         [](T& t) {
             EXPECT_FALSE(t.monster(0, 0));
             EXPECT_EQ(B_d::check_mana(0), 2);
         }},
        {204, "two to the chosen monster", standard, own(), std::array{1, 0}, 0,
         [](T& t) { EXPECT_EQ(t.monster(1, 0)->damage, 2); }},
        {205, "its monster cards cost 1 less this turn", standard, own(), std::nullopt, 0,
         [](T& t) { EXPECT_TRUE(granted(t.player(0), 93, 0)); }},
        {211, "a seat 1 piece dead in cell 0 returns on seat 0's side in cell 2", nullptr,
         Args{1, 0, std::nullopt, k_brute}, std::nullopt, 0,
         [](T& t) {
             // Cells are mirrored across the board: cell c of one seat faces cell 2 - c of the
             // other. A piece that died in cell 0 of seat 1 therefore comes back in cell 2 of seat
             // 0, and it has to change its player as well as its place.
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
             // The giant in (1, 1) faces the acting monster in (0, 1) and keeps it where it is.
             // The wall in cell 0 crosses to 2 - 0 = 2 and the brute in cell 2 crosses to 2 - 2 =
             // 0, so the two swap their order from left to right.
             alone(t);
             t.put(k_wall, 0, 0);
             t.put(k_brute, 0, 2);
             t.put(k_giant, 1, 1);
         },
         own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_FALSE(t.monster(0, 0) || t.monster(0, 2));
             ASSERT_TRUE(t.monster(1, 2) && t.monster(1, 0));
             EXPECT_EQ(t.monster(1, 2)->card_number, k_wall);
             EXPECT_EQ(t.monster(1, 0)->card_number, k_brute);
             EXPECT_EQ(t.monster(1, 2)->player, 1);
         }},
        {214, "a copy of the card its trigger names, at 3 more", actor_dead, dead(k_brute), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(hand_card(0, 0), k_brute);
             // A price change is kept as one entry per mana, so 3 more means three entries on the
             // card and not one entry of 3.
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
             EXPECT_EQ(kit::card_row_values(t.monster(0, 2)->card_number).cost, 1);
             EXPECT_FALSE(t.monster(0, 0));
         }},
        {220, "the chosen monster becomes a random monster of its cost", standard, own(), std::array{1, 1}, 1,
         [](T& t) { EXPECT_EQ(kit::card_row_values(t.monster(1, 1)->card_number).cost, 2); }},
        {221, "small monsters of its deck and hand become Dire Wolves",
         [](T& t) {
             // As the checks in this table show, the standard board has a wall in (0, 0), the
             // acting body in (0, 1), a wall in (1, 0) and a brute in (1, 1), with cell 2 empty on
             // both sides and ten cards in each deck. Changing it shifts many expected numbers at
             // once.
             standard(t);
             t.add_to_hand(k_body, 0);
             t.add_to_hand(k_giant, 0);
             t.add_to_hand(k_spell_card, 0);
         },
         own(), std::nullopt, 0,
         [](T& t) {
             // All ten deck cards of seat 0 count as small and are replaced, as is the body in
             // hand. The giant and the spell keep their numbers, and seat 1's deck must stay
             // untouched.
             EXPECT_EQ(std::count(B_d::deck(0).begin(), B_d::deck(0).end(), 187), 10);
             EXPECT_EQ(std::count(B_d::deck(1).begin(), B_d::deck(1).end(), 187), 0);
             EXPECT_EQ(hand_card(0, 0), 187);
             EXPECT_EQ(hand_card(0, 1), k_giant);
             EXPECT_EQ(hand_card(0, 2), k_spell_card);
         }},
        {224, "its mana maximum and mana 1 lower",
         [](T& t) {
             standard(t);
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
             // One monster card and two spells in the hand of seat 1 give +1 attack and +2 health,
             // so the two counts cannot be mixed up unnoticed.
             standard(t);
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
             t.put(k_six_six, 1, 1)->damage = 3;
             // An enchantment of +0/+0 changes no number. It is there so that the emptiness check
             // below proves the list was cleared, and the 3 damage does the same for the damage.
             t.monster(1, 1)->enchant_status.push_back({0, 0, 100});
         },
         own(), std::array{0, 2}, 0,
         [](T& t) {
             ASSERT_TRUE(t.monster(0, 2));
             EXPECT_EQ(t.monster(0, 2)->card_number, 259);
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
             // The token it has just summoned does not count as another monster. With nothing else
             // on the board the token keeps its 1 health, whereas in the row above it becomes a
             // 3/2 with the rest.
             EXPECT_EQ(t.monster(0, 0)->card_number, 259);
             EXPECT_EQ(t.monster(0, 0)->health, 1);
         }},
        {227, "-2/-2 and Palsy on a monster of 5 attack or more",
         [](T& t) {
             standard(t);
             t.put(k_giant, 1, 2);
         },
         own(), std::nullopt, 0,
         [](T& t) {
             // The last number in these checks is how long the change lasts: 100 for good, 1 to
             // the end of the next turn, 0 for this turn only. The giant is the one monster here
             // with 5 attack or more, as the brute has 3 and the walls have 2.
             EXPECT_TRUE(status_is(t.monster(1, 2), -2, -2, 100));
             EXPECT_TRUE(granted(t.monster(1, 2), skill::palsy, 100));
         }},
        {229, "dead in the middle: every neighbour -2 health", actor_dead, dead(), std::nullopt, 0,
         [](T& t) {
             // Both walls go from 5 health to 3 and the brute from 3 to 1. The wall in (1, 0)
             // shows that a neighbour of the middle cell can also stand diagonally across the
             // board.
             EXPECT_EQ(t.monster(0, 0)->health, 3);
             EXPECT_EQ(t.monster(1, 0)->health, 3);
             EXPECT_EQ(t.monster(1, 1)->health, 1);
         }},
        {230, "+1 attack for good", standard, own(), std::nullopt, 0,
         [](T& t) { EXPECT_TRUE(status_is(t.monster(0, 1), 1, 0, 100)); }},
        {231, "a destroyed monster's card into its hand",
         [](T& t) {
             actor_dead(t);
             // Nothing has died on this board, so the list of destroyed monsters is filled by
             // hand. The next row leaves it empty and still expects one draw: the generator is
             // used before the ability finds that it has no card to give.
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
             // k_hero_place in the cell position of the chosen place means the seat's player and
             // not a monster. Damage of 6 leaves 2 after a heal of 4, which stays clear of full
             // health.
             t.player(1)->damage = 6;
         },
         own(), std::array{1, k_hero_place}, 0, [](T& t) { EXPECT_EQ(t.player(1)->damage, 2); }},
        {235, "one to the chosen monster", standard, own(), std::array{1, 1}, 0,
         [](T& t) { EXPECT_EQ(t.monster(1, 1)->damage, 1); }},
        {236, "an enemy of 3 attack or less back to its hand", standard, own(), std::array{1, 1}, 0,
         [](T& t) {
             EXPECT_FALSE(t.monster(1, 1));
             EXPECT_EQ(hand_card(1, 0), k_brute);
             EXPECT_TRUE(cost_skills(1, 0).empty());
         }},
        {237, "itself back to its hand at 3 less", standard, own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_FALSE(t.monster(0, 1));
             EXPECT_EQ(hand_card(0, 0), k_body);
             // Three entries of 1 less are stored although the body costs only 1. The limit at 0
             // applies to the resulting cost, not to the number of entries, so they would still
             // count against a later price rise.
             EXPECT_EQ(cost_skills(0, 0).size(), 3u);
             EXPECT_EQ(B_d::hand_A[0][0]->cost, 0) << "never below 0";
         }},
        {238, "+1 health for good for each spell in its hand",
         [](T& t) {
             standard(t);
             t.add_to_hand(k_spell_card, 0);
             t.add_to_hand(k_body, 0);
             t.add_to_hand(k_spell_card, 0);
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_TRUE(status_is(t.monster(0, 1), 0, 2, 100)); }},
        {238, "no spell: nothing", standard, own(), std::nullopt, 0,
         [](T& t) { EXPECT_TRUE(t.monster(0, 1)->enchant_status.empty()); }},
        {239, "1 or 2 to each of three other monsters, one draw each", standard, own(), std::nullopt, 3,
         [](T& t) {
             // Each monster's amount comes from the generator, so the check accepts the range and
             // not a fixed number. The walls have 5 health and survive either amount, which keeps
             // their damage readable.
             for (auto [s, c] : {std::pair{0, 0}, {1, 0}}) {
                 EXPECT_GE(t.monster(s, c)->damage, 1);
                 EXPECT_LE(t.monster(s, c)->damage, 2);
             }
             EXPECT_EQ(t.monster(0, 1)->damage, 0);
         }},
        {240, "+3 attack for good and 1 damage to itself",
         [](T& t) {
             standard(t);
             t.put(k_wall, 0, 1);
         },
         own(), std::nullopt, 0,
         [](T& t) {
             // The wall put in (0, 1) is now the acting monster: its attack goes from 2 to 2 + 3 =
             // 5, and it takes the 1 damage itself.
             EXPECT_EQ(t.monster(0, 1)->attack, 5);
             EXPECT_EQ(t.monster(0, 1)->damage, 1);
         }},
        {242, "one to the only other monster",
         [](T& t) {
             // With a single candidate this ability takes no draw. That is not a general rule: 257
             // below draws once even for the only doll on the board, so the expected draws have to
             // be settled for each ability separately.
             alone(t);
             t.put(k_wall, 1, 2);
         },
         own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(t.monster(1, 2)->damage, 1); }},
        {242, "alone: nothing", alone, own(), std::nullopt, 0, [](T& t) { EXPECT_EQ(t.monster(0, 1)->damage, 0); }},
        {243, "dead: one and Palsy to a random enemy, the same one", actor_dead, dead(), std::nullopt, 1,
         [](T& t) {
             // The draw may pick either enemy, so the check first finds the one that was hit and
             // then asks for Palsy on that same monster. The sum of 1 at the end rules out that
             // both were hit.
             const auto hit = t.monster(1, 0)->damage == 1 ? t.monster(1, 0) : t.monster(1, 1);
             EXPECT_EQ(hit->damage, 1);
             EXPECT_TRUE(granted(hit, skill::palsy, 100));
             EXPECT_EQ(t.monster(1, 0)->damage + t.monster(1, 1)->damage, 1);
         }},
        {244, "dead: three to the facing monster",
         [](T& t) {
             wall_in_front(t);
             // A dead monster has already left its cell when its ability runs, so the cell is
             // emptied by hand. The wall has 5 health and survives the 3 damage, so its damage can
             // be read.
             B_d::field_A[0][1] = nullptr;
         },
         dead(), std::nullopt, 0, [](T& t) { EXPECT_EQ(t.monster(1, 1)->damage, 3); }},
        {246, "every card 2 less for both seats until the end of the next turn", standard, own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_TRUE(granted(t.player(0), 306, 1));
             EXPECT_TRUE(granted(t.player(1), 306, 1));
         }},
        {248, "every doll of 3 attack or less destroyed, itself included",
         [](T& t) {
             more_cards();
             // This doll stands in the acting monster's own place, so the ability has to destroy
             // its holder too. It must not stop there, as the doll in (1, 0) has to go as well.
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
             // The brute in (1, 1) has the empty cell (1, 2) beside it, while the wall in (1, 0)
             // is shut in by the brute. With one monster able to move, no draw is expected, and
             // the damage of 1 has to follow the brute to its new cell.
             EXPECT_FALSE(t.monster(1, 1));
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
             // Two hits of 2, with one draw each, leave the wall at 5 - 4 = 1 health, so it is
             // still a target for the second hit. The hold on deaths has to be back at 0 once both
             // hits are done.
             EXPECT_EQ(t.monster(0, 0)->damage, 4);
             EXPECT_EQ(B_d::damage_time(), 0);
         }},
        {259, "the first hit kills a 2/2: the second finds no living neighbour", [](T& t) { t.put(k_body, 0, 0); },
         dead(k_body, 1), std::nullopt, 1,
         [](T& t) {
             // The first hit of 2 uses up the body's 2 health. The second finds nobody and takes
             // no draw, hence 1 and not 2, and the hold on deaths still has to be released on this
             // shorter path.
             EXPECT_FALSE(t.monster(0, 0));
             EXPECT_EQ(B_d::damage_time(), 0);
         }},
        {260, "the monster it damaged gains Illness", standard, own(1, 1, 1), std::nullopt, 0,
         [](T& t) { EXPECT_TRUE(holds(t.monster(1, 1)->default_skill, skill::illness)); }},
        {261, "one to each neighbour that is no doll",
         [](T& t) {
             standard(t);
             // The added doll stands in (1, 2), within reach of the middle cell, so its damage of
             // 0 comes from being a doll and not from being too far away.
             t.put(k_doll, 1, 2);
         },
         own(), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(t.monster(0, 0)->damage, 1);
             EXPECT_EQ(t.monster(1, 1)->damage, 1);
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
             // The draw decides which of the three changes, so the check adds up their doll flags
             // and wants exactly one. The +2 attack goes to the acting monster, whichever one was
             // picked.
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
             // The brute of seat 1 joins the deck of seat 0, the seat of the ability, so that deck
             // grows from 10 to 11 and the brute's own side stays at 10. The 11 draws of the row
             // are the shuffle, one for each card of the enlarged deck.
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

// The range is part of the name because gtest registers suites by name for the whole program, even
// when the class sits in an anonymous namespace. Reusing a name with another fixture makes gtest
// fail the tests.
class Monsters200To266 : public CatalogueCase {};

TEST_P(Monsters200To266, RunsAsItsLineSays) {
    run_case();
}

// Some ids, such as 203 and 224, have more than one row, so case_name has to tell the rows apart
// by more than the id: gtest refuses two equal names in one instantiation.
INSTANTIATE_TEST_SUITE_P(Table, Monsters200To266, ::testing::ValuesIn(cases()), case_name);

// ---------------------------------------------------------------- static auras

class Auras200To266 : public AuraTest {};

TEST_P(Auras200To266, ChangeOnlyTheRecomputationsNumbers) {
    run_aura();
}

// For an aura the setup returns the monster that carries it, and the check receives that monster
// as its second argument. Both checks here leave it unused, as these auras act on the players.
const std::vector<Aura>& auras() {
    using M = battle::Monster_spritePtr;
    static const std::vector<Aura> list{
        {241, battle::timing::aura_first, "its player's spells cost 1 less", [](T& t) { return t.put(k_body, 0, 1); },
         [](T& t, const M&) { EXPECT_TRUE(holds(t.player(0)->skill, 298)); }},
        {265, battle::timing::aura_first, "both players' Forces cost 2 more", [](T& t) { return t.put(k_body, 0, 1); },
         [](T& t, const M&) {
             // The aura stands on seat 0's side alone, yet both players must hold the skill,
             // whereas 241 above is checked on its own player.
             EXPECT_TRUE(holds(t.player(0)->skill, skill::force_cost_up_2));
             EXPECT_TRUE(holds(t.player(1)->skill, skill::force_cost_up_2));
         }},
    };
    return list;
}

INSTANTIATE_TEST_SUITE_P(Table, Auras200To266, ::testing::ValuesIn(auras()), aura_name);

// ---------------------------------------------------------------- abilities that take more records

using Catalogue200To266 = MoreRecordsTest;

// A copied Shout runs from the copier's place with the arguments its own timing gives a Shout:
// [seat, cell, -, -, the Shout's skill]. One that reads its triggering skill (26: the status in
// that skill's row) then finds it, and one that reads the trigger's second place finds none.
TEST_F(Catalogue200To266, ABorrowedShoutRunsWithTheArgumentsOfAShout) {
    // Two skill rows set up for this test: 342 leads to ability 26 and 343 to ability 33, both
    // with the timing of a Shout. Between them they cover an argument that is filled and one that
    // is left empty.
    constexpr int status_shout = 342, second_place_shout = 343;
    give_skill_row(status_shout, 26, battle::timing::shout);
    give_skill_row(second_place_shout, 33, battle::timing::shout);
    // This is a copy, so the edit below has no effect until set_skill_data puts the table back. It
    // is taken after both give_skill_row calls, so that writing it back does not undo what they
    // changed.
    auto table = app::S_d::skill_data();
    using app::Cell;
    // The last cell is the status that ability 26 hands out: +1 attack, +0 health, for good. It
    // can be found only through the skill number in argument place 4, which is what the copied
    // Shout must carry.
    table[status_shout] = app::Row{
        {Cell{std::string("-")}, Cell{26}, Cell{battle::timing::shout}, Cell{0}, Cell{std::vector<int>{1, 0, 100}}}};
    app::S_d::set_skill_data(table);

    for (int shout : {status_shout, second_place_shout}) {
        SCOPED_TRACE(shout);
        clear_cells();
        // Without this the second pass would still see the abilities that ran in the first one.
        ran_.clear();
        // The copier in (0, 1) faces the source in (1, 1). The two are different cards on
        // different sides, so arguments taken from the source's place by mistake would show up as
        // seat 1.
        auto copier = put(k_body, 0, 1, {skill::borrowed_shout});
        auto source = put(k_brute, 1, 1, {shout});
        ASSERT_TRUE(run_record(206, 0, battle::make_args({0, 1, std::nullopt, std::nullopt, skill::borrowed_shout})));
        const int ability = shout == status_shout ? 26 : 33;
        // The expected list is made of plain ints, with -99 standing for an empty argument. The
        // seat and cell are the copier's, while the last value is the copied skill and not
        // borrowed_shout.
        EXPECT_EQ(first_args(ability), (std::vector<int>{0, 1, -99, -99, shout}));
        if (shout == status_shout) {
            EXPECT_TRUE(status_is(copier, 1, 0, 100)) << "26 read its skill from args 4";
        } else {
            EXPECT_TRUE(source->enchant_status.empty()) << "33 found no second place";
        }
    }
}

// 210 makes the turn owner give up one chosen card at a time until 4 are left, whoever holds it.
TEST_F(Catalogue200To266, DiscardToFourAsksOnceForEachCardOverFour) {
    // cards is the hand size at the start and asked the number of questions expected, which is the
    // number of cards above four: 7 - 4 = 3, 5 - 4 = 1, and none for 4.
    struct Row {
        int cards;
        int asked;
    };
    for (const Row r : {Row{7, 3}, Row{5, 1}, Row{4, 0}}) {
        SCOPED_TRACE(r.cards);
        clear_cells();
        B_d::hand_A[0].clear();
        // The log of scene calls is emptied with the hand, as asked() would otherwise add the
        // questions of the earlier passes to this one.
        scene().calls.clear();
        put(k_body, 1, 1);
        for (int i = 0; i < r.cards; ++i) add_to_hand(k_body, 0);
        mark_generator();
        // The ability belongs to a monster of seat 1, but the hand that shrinks is seat 0's.
        // Taking the cards from the holder's seat would leave seven in the first pass.
        ASSERT_TRUE(run_record(210, 1, battle::make_args({1, 1, std::nullopt, std::nullopt, 0})));
        EXPECT_EQ(T::hand_size(0), std::size_t(std::min(r.cards, 4)));
        EXPECT_EQ(asked("card_select"), r.asked) << "the local turn owner chose each card";
        EXPECT_EQ(draws(), r.asked) << "each time-up answer discards a random card";
    }
}

TEST_F(Catalogue200To266, ACpuTurnOwnerDiscardsItsCheapestCardsUnasked) {
    // The AI is switched on and the turn given to seat 1, so the discards are decided without a
    // question to either the local player or the AI selection, as the last check confirms.
    app::S_d::set_ai(true);
    B_d::set_now_turn(1);
    put(k_body, 0, 1);
    std::vector<int> ids;
    // The unique number of each card is kept because two of them are equal bodies. With six cards
    // in hand two must go, and the ids show which ones and that the rest keep their order.
    for (int card : {k_giant, k_body, k_wall, k_body, k_bannerman, k_brute})
        ids.push_back(add_to_hand(card, 1)->total_card_number);
    ASSERT_TRUE(run_record(210, 0, battle::make_args({0, 1, std::nullopt, std::nullopt, 0})));
    std::vector<int> left;
    for (const auto& c : B_d::hand_A[1]) left.push_back(c->total_card_number);
    EXPECT_EQ(left, (std::vector<int>{ids[0], ids[2], ids[4], ids[5]})) << "both 1-cost bodies went";
    EXPECT_EQ(asked("card_select") + asked("ai_select"), 0);
}

// The repeated hits hold deaths back by raising damage_time, never by setting it: a count that an
// exchange still has to spend is the same after the hits as before, and the deaths wait for it.
TEST_F(Catalogue200To266, RepeatedHitsLeaveAnOuterCountOfDeathsAsItWas) {
    // neighbour is the card placed beside the acting place and damage the total it should have
    // taken by the end of the hits.
    struct Row {
        int id;
        std::vector<battle::Arg> args;
        int neighbour;
        int damage;
    };
    const std::vector<Row> rows{
        {259, {0, 1, std::nullopt, k_body}, k_body, 2},  // the first hit leaves it at 0: no second
        {296, {0, 1, std::nullopt, std::nullopt, 0}, k_wall, 2},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        clear_cells();
        // 296 is the ability of a living monster and needs it on the board. 259 runs for one that
        // has died, so its cell stays empty and only the arguments name it.
        if (r.id == 296) put(k_body, 0, 1);
        auto neighbour = put(r.neighbour, 0, 0);
        // This stands for an exchange that is still under way. If the hits set the count back to 0
        // themselves instead of undoing their own raise, the first check after the record would
        // find 0 and not 1.
        B_d::set_damage_time(1);
        ASSERT_TRUE(run_record(r.id, 0, std::make_shared<battle::Args>(r.args)));
        EXPECT_EQ(B_d::damage_time(), 1);
        EXPECT_EQ(neighbour->damage, r.damage);
        EXPECT_EQ(monster(0, 0), neighbour) << "its death waits for the outer count";
        // This record spends the outer count, from 1 to 0, and only then may the body with no
        // health left leave the board. The wall has 5 - 2 = 3 left and skips the last check.
        ASSERT_TRUE(run_record(battle::step::after_damage, 0, nullptr));
        EXPECT_EQ(B_d::damage_time(), 0);
        if (neighbour->remaining() <= 0) EXPECT_FALSE(monster(0, 0)) << "and comes with it";
    }
}

// Keyed skills fire through the engine routine that recognises their number, not through a timing.
TEST_F(Catalogue200To266, KeyedSkillsReachTheirAbilitiesThroughTheirRoutines) {
    // The numbers at the start of these names are skill numbers, not ability ids: 247 leads to
    // ability 200, 131 to 253 and 321 to 260. Each row gives the skill, the ability it must reach,
    // the setup, the action that should set it off, and the check.
    run_keyed({
        {"247: a spell of paid cost 4, four to its caster", skill::big_spell_played, 200,
         [](auto& t) {
             t.put(k_wall, 1, 0, {skill::big_spell_played});
             // The paid cost is set by hand because the card_play record is run directly, without
             // anyone paying for the card. Seat 0 casts and seat 1's wall answers, so the 4 damage
             // lands on the caster's player.
             B_d::set_now_card_cost(4);
         },
         [](auto& t) {
             return t.run_record(battle::step::card_play, 0, battle::make_args({k_spell_card, 0, 0, 0}));
         },
         [](auto& t) { EXPECT_EQ(t.player(0)->damage, 4); }},
        {"131: a weak ally entered, +2 attack for good", skill::weak_ally_entry, 253,
         [](auto& t) { t.put(k_wall, 0, 0, {skill::weak_ally_entry}); },
         [](auto& t) {
             // The newcomer is queued and then brought in by summon_monster, the routine under
             // test here. Placing it with put() would go around that routine. The +2 goes to the
             // body that entered, not to the wall that holds the skill.
             t.ability().summon_array.push_back({k_body, 0, 2, false, {}, std::nullopt});
             return t.run_call([&t] { t.ability().summon_monster(); });
         },
         [](auto& t) { EXPECT_TRUE(status_is(t.monster(0, 2), 2, 0, 100)); }},
        {"321: the monster it damaged in combat gains Illness", skill::withering_strike, 260,
         [](auto& t) {
             // Cell 0 faces cell 2 of the other side, so the attack from (0, 0) meets the wall in
             // (1, 2). The wall's 5 health outlasts the body's 2 attack, and it is still there to
             // be checked for Illness.
             t.put(k_body, 0, 0, {skill::withering_strike});
             t.put(k_wall, 1, 2);
         },
         attacks(0, 2), [](auto& t) { EXPECT_TRUE(holds(t.monster(1, 2)->default_skill, skill::illness)); }},
    });
}

// Every id of the range has a row in a table above, or is absent.
TEST(Catalogue200To266Table, EveryIdHasARowOrIsAbsent) {
    std::set<int> rows = ids_of(cases());
    for (const auto& a : auras()) rows.insert(a.ability);
    for (int id : {206, 210}) rows.insert(id);  // their own tests above
    // Every id from 200 to 266 must be either in the collected rows or in this list. 247 is here
    // as an ability id, which does not clash with the skill of that number used above.
    expect_rows_or_absent(200, 266, {202, 207, 208, 209, 222, 223, 228, 234, 245, 247, 258}, rows);
}

}  // namespace
}  // namespace engine_test
