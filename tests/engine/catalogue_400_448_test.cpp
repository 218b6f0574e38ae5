// Spell abilities 400 to 448: their check forms on one board, and one row per spell (a second where a
// condition decides): cast by seat 0 on the place named, drained on the clock, with the draws from
// the shared generator and the effect its catalogue line states.
#include "catalogue_fixture.hpp"

namespace engine_test {
namespace {

using battle::k_hero_place;
namespace skill = battle::skill;
using T = CatalogueTest;

// Function constants rather than calls, so a row can name one as its board and another row's setup
// can call it as a first step.
const auto standard = standard_board;
const auto alone_middle = alone_in_the_middle;

// Builds a spell's args as [card, 0, target seat, target place]. The place is a cell from 0 to 2,
// or k_hero_place for the seat's player. The caster is not among them: it is the row's seat field,
// which stays at its default 0 in this table.
std::vector<battle::Arg> on(int seat, int place) {
    return {k_spell_card, 0, seat, place};
}
// An untargeted spell still gets all four args, with zeros in the target slots, so its record is
// the same as on(0, 0).
std::vector<battle::Arg> untargeted() {
    return on(0, 0);
}

// Logs a death without playing one out. The second number is the turn of the death; SetUp sets the
// current turn to 0, so 0 means this turn and a negative number means an earlier one.
void dead_this_turn(int seat, int card) {
    B_d::mut_destroyed_monster().push_back({card, 0, seat, false});
}

// Built on the first call and kept for the rest of the run. A row reads: id, what it shows, board,
// args, answer to a choice, expected generator draws, expectation. A null board leaves the places
// as SetUp made them. A null expectation still leaves the check form, the drained stack and the
// draw count tested. Each row expects zero draws, so a spell that begins to use the shared
// generator fails here even if its effect is right.
const std::vector<Case>& cases() {
    static const std::vector<Case> list{
        {400, "every monster is destroyed", standard, untargeted(), std::nullopt, 0,
         [](T& t) {
             // Covers cells 0 to 2 only; the players' place is left out because the spell is about
             // monsters.
             for (int s = 0; s < 2; ++s)
                 for (int c = 0; c < 3; ++c) EXPECT_FALSE(t.monster(s, c)) << s << "," << c;
             // Two monsters on each side of the standard board make four deaths.
             EXPECT_EQ(B_d::destroyed_monster().size(), 4u);
         }},
        {400, "an empty board: cast, nothing happens", nullptr, untargeted(), std::nullopt, 0, nullptr},
        {401, "+2/+2 and Armor for good", standard, on(1, 1), std::nullopt, 0,
         [](T& t) {
             // The brute must carry a status enchantment of +2/+2. An effect that lasts for good
             // is recorded with 100 turns, and the Armor grant below uses the same number.
             EXPECT_TRUE(status_is(t.monster(1, 1), 2, 2, 100));
             EXPECT_TRUE(granted(t.monster(1, 1), skill::armor, 100));
         }},
        {402, "three to each enemy monster", standard, untargeted(), std::nullopt, 0,
         [](T& t) {
             // The 2/5 wall outlives three damage, so its damage can be read; the 3/3 brute does
             // not, and its cell reads as null.
             EXPECT_EQ(t.monster(1, 0)->damage, 3);
             EXPECT_FALSE(t.monster(1, 1)) << "the 3/3 died";
             EXPECT_EQ(t.monster(0, 0)->damage, 0);
         }},
        {402, "no enemy monster: cast, nothing happens", [](T& t) { t.put(k_body, 0, 1); }, untargeted(), std::nullopt,
         0, [](T& t) { EXPECT_EQ(t.monster(0, 1)->damage, 0); }},
        {403, "the caster's growth skill", standard, on(1, 1), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.monster(1, 1)->default_skill.back(), 260); }},
        {404, "-2 attack this turn and two damage", standard, on(1, 0), std::nullopt, 0,
         [](T& t) {
             // The wall's attack of 2 less 2 gives 0, and two damage leaves it alive with 3 of its
             // 5 health.
             EXPECT_EQ(t.monster(1, 0)->attack, 0);
             EXPECT_EQ(t.monster(1, 0)->damage, 2);
         }},
        {405, "one card more than the caster's deaths this turn",
         [](T& t) {
             // Only the first two entries count, so the hand ends at 1 + 2 = 3. The third belongs
             // to the other seat and the fourth to the turn before; counting either would give 4.
             dead_this_turn(0, k_body);
             dead_this_turn(0, k_body);
             dead_this_turn(1, k_body);
             B_d::mut_destroyed_monster().push_back({k_body, -1, 0, false});
         },
         untargeted(), std::nullopt, 0, [](T& t) { EXPECT_EQ(T::hand_size(0), 3u); }},
        {406, "a monster is healed four, never above its health",
         [](T& t) {
             standard(t);
             // Healing four from 3 damage would reach -1 if it were not stopped at 0.
             t.monster(1, 0)->damage = 3;
         },
         on(1, 0), std::nullopt, 0, [](T& t) { EXPECT_EQ(t.monster(1, 0)->damage, 0); }},
        {406, "a player draws a card", standard, on(1, k_hero_place), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(T::hand_size(1), 1u); }},
        {407, "exiled: no death", standard, on(1, 1), std::nullopt, 0,
         [](T& t) {
             EXPECT_FALSE(t.monster(1, 1));
             // The empty death list is what tells exile from destruction, since both leave the
             // cell empty.
             EXPECT_TRUE(B_d::destroyed_monster().empty());
         }},
        {410, "an enemy monster crosses to the facing cell", standard, on(1, 0), std::nullopt, 0,
         [](T& t) {
             // Cells face each other mirrored: cell c faces the other seat's cell 2 - c, so enemy
             // cell 0 crosses to own cell 2. The assertion ends this lambda before a null monster
             // could be read.
             ASSERT_TRUE(t.monster(0, 2));
             // The monster changes sides as well as cells: its player is now the caster's seat.
             EXPECT_EQ(t.monster(0, 2)->player, 0);
             EXPECT_FALSE(t.monster(1, 0));
         }},
        {411, "an own middle monster steps to the side chosen", alone_middle, on(0, 1), std::array{0, 2}, 0,
         [](T& t) {
             // Both side cells are free, so the spell has to ask. The row's answer {0, 2} is
             // written into the record as seat 0, cell 2.
             EXPECT_TRUE(t.monster(0, 2));
             EXPECT_FALSE(t.monster(0, 1));
         }},
        {411, "an enemy monster takes two", standard, on(1, 1), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.monster(1, 1)->damage, 2); }},
        {412, "one to every enemy place and Palsy through its next turn", standard, untargeted(), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(t.player(1)->damage, 1);
             EXPECT_EQ(t.monster(1, 0)->damage, 1);
             // The turn count of a grant tells how long it lasts: 1 here runs through the next
             // turn, 0 in row 435 means this turn only, and 100 in row 401 is for good.
             EXPECT_TRUE(granted(t.player(1), skill::palsy, 1));
             EXPECT_TRUE(granted(t.monster(1, 1), skill::palsy, 1));
         }},
        {413, "an Iron Warden in cell 2, three to the monster facing it", standard, on(0, 2), std::nullopt, 0,
         [](T& t) {
             // Own cell 2 faces enemy cell 0, so the wall there takes the three damage and lives.
             ASSERT_TRUE(t.monster(0, 2));
             EXPECT_EQ(t.monster(0, 2)->card_number, 258);
             EXPECT_EQ(t.monster(1, 0)->damage, 3);
         }},
        {414, "draws three", standard, untargeted(), std::nullopt, 0, [](T& t) { EXPECT_EQ(T::hand_size(0), 3u); }},
        {415, "back to its owner's hand", standard, on(1, 1), std::nullopt, 0,
         [](T& t) {
             EXPECT_FALSE(t.monster(1, 1));
             // The size is asserted first because front() on an empty hand is undefined. The card
             // goes to seat 1, the monster's owner, not to the caster.
             ASSERT_EQ(T::hand_size(1), 1u);
             EXPECT_EQ(B_d::hand_A[1].front()->card_number, k_brute);
         }},
        {416, "becomes a Porcelain Doll", standard, on(1, 1), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.monster(1, 1)->card_number, 147); }},
        {417, "Camouflage and Phantom through the next turn", standard, on(0, 1), std::nullopt, 0,
         [](T& t) {
             EXPECT_TRUE(granted(t.monster(0, 1), skill::camouflage, 1));
             EXPECT_TRUE(granted(t.monster(0, 1), skill::phantom, 1));
         }},
        {420, "four to every place, both players included", standard, untargeted(), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(t.player(0)->damage, 4);
             EXPECT_EQ(t.player(1)->damage, 4);
             EXPECT_EQ(t.monster(0, 0)->damage, 4);
             EXPECT_FALSE(t.monster(1, 1));
         }},
        {421, "two to the target, two healed on the caster",
         [](T& t) {
             standard(t);
             // The caster needs damage beforehand for the healing to show: 5 - 2 = 3.
             t.player(0)->damage = 5;
         },
         on(1, 0), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(t.monster(1, 0)->damage, 2);
             EXPECT_EQ(t.player(0)->damage, 3);
         }},
        {422, "a non-doll is destroyed", standard, on(1, 1), std::nullopt, 0,
         [](T& t) { EXPECT_FALSE(t.monster(1, 1)); }},
        {423, "+3/-1 for good", standard, on(1, 0), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(t.monster(1, 0)->attack, 5);
             EXPECT_EQ(t.monster(1, 0)->health, 4);
         }},
        {424, "the sacrifice feeds the player and ends the turn",
         [](T& t) {
             standard(t);
             // One damage separates the wall's remaining health from its full health. The player
             // gains its attack of 2 and heals 5 - 1 = 4, going from 10 damage to 6; healing by
             // full health would give 5.
             t.monster(0, 0)->damage = 1;
             t.player(0)->damage = 10;
         },
         on(0, 0), std::nullopt, 0,
         [](T& t) {
             EXPECT_FALSE(t.monster(0, 0));
             EXPECT_EQ(t.player(0)->attack, 2);
             EXPECT_EQ(t.player(0)->damage, 6);
             EXPECT_TRUE(B_d::turn_end_flag());
         }},
        {424, "exiled instead: nothing more",
         [](T& t) {
             standard(t);
             // The skill sits on an enemy monster and turns the sacrifice's death into exile. The
             // cell still empties, but the attack, the healing and the end of the turn all depend
             // on a real death.
             t.monster(1, 0)->default_skill.push_back(skill::exile_keeper);
             t.player(0)->damage = 10;
         },
         on(0, 0), std::nullopt, 0,
         [](T& t) {
             EXPECT_FALSE(t.monster(0, 0));
             EXPECT_EQ(t.player(0)->attack, 0);
             EXPECT_EQ(t.player(0)->damage, 10);
             EXPECT_FALSE(B_d::turn_end_flag());
         }},
        {425, "the latest death returns for the caster",
         [](T& t) {
             standard(t);
             // Deaths are listed oldest first, so the brute, added last and from the later turn,
             // is the one to return. Both died on seat 1's side, which shows that the monster
             // comes back for the caster whoever had it.
             B_d::mut_destroyed_monster().push_back({k_giant, -3, 1, false});
             B_d::mut_destroyed_monster().push_back({k_brute, -2, 1, false});
         },
         on(0, 2), std::nullopt, 0,
         [](T& t) {
             ASSERT_TRUE(t.monster(0, 2));
             EXPECT_EQ(t.monster(0, 2)->card_number, k_brute);
             EXPECT_EQ(t.monster(0, 2)->player, 0);
         }},
        {426, "the caster's monsters leave, the Colossus comes", standard, untargeted(), std::nullopt, 0,
         [](T& t) {
             // The Colossus stands in the middle cell, which the 2/2 body held, so the caster's
             // monsters must be gone before it arrives.
             ASSERT_TRUE(t.monster(0, 1));
             EXPECT_EQ(t.monster(0, 1)->card_number, 149);
             EXPECT_FALSE(t.monster(0, 0));
             EXPECT_TRUE(B_d::destroyed_monster().empty()) << "exiled, not destroyed";
         }},
        {427, "a Wisp for the seat whose cell was chosen", standard, on(1, 2), std::nullopt, 0,
         [](T& t) {
             ASSERT_TRUE(t.monster(1, 2));
             EXPECT_EQ(t.monster(1, 2)->card_number, 261);
             // Seat 0 casts, yet the Wisp belongs to seat 1, because the chosen cell decides its
             // owner.
             EXPECT_EQ(t.monster(1, 2)->player, 1);
         }},
        {430, "the caster's monsters +2/+2", standard, untargeted(), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(t.monster(0, 0)->attack, 4);
             EXPECT_EQ(t.monster(0, 1)->health, 4);
             // The enemy brute keeps its attack of 3.
             EXPECT_EQ(t.monster(1, 1)->attack, 3);
         }},
        {431, "at 14 with one one-off mana: 15 slots and a current mana",
         [](T& t) {
             // The new slot comes first: 14 becomes 15, and 15 + 1 one-off mana is 16, so the
             // one-off mana is turned into a current one.
             B_d::set_mana_max(0, 14);
             B_d::set_static_mana(0, 1);
             B_d::set_mana_now(0, 0);
         },
         untargeted(), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(B_d::mana_max(0), 15);
             EXPECT_EQ(B_d::static_mana(0), 0);
             EXPECT_EQ(B_d::mana_now(0), 1);
         }},
        {431, "at 14 with two one-off mana: only the slot (the sum is not 16)",
         [](T& t) {
             // Here 15 + 2 is 17, not 16, so the one-off mana stays and no current mana is given.
             B_d::set_mana_max(0, 14);
             B_d::set_static_mana(0, 2);
             B_d::set_mana_now(0, 0);
         },
         untargeted(), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(B_d::mana_max(0), 15);
             EXPECT_EQ(B_d::static_mana(0), 2);
             EXPECT_EQ(B_d::mana_now(0), 0);
         }},
        {431, "at 15: nothing", [](T& t) { B_d::set_mana_max(0, 15); }, untargeted(), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(B_d::mana_max(0), 15); }},
        {432, "a doll hit: the caster draws",
         [](T& t) {
             standard(t);
             t.put(k_doll, 1, 2);
         },
         on(1, 2), std::nullopt, 0,
         [](T& t) {
             EXPECT_FALSE(t.monster(1, 2));
             EXPECT_EQ(T::hand_size(0), 1u);
         }},
        {432, "a non-doll hit: no card", standard, on(1, 0), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(t.monster(1, 0)->damage, 2);
             EXPECT_EQ(T::hand_size(0), 0u);
         }},
        {433, "a monster: +2/+3 and Taunt", standard, on(0, 1), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(t.monster(0, 1)->health, 5);
             // Taunt is added to the monster's own skills, not as an enchantment with a turn
             // count.
             EXPECT_EQ(t.monster(0, 1)->default_skill.back(), skill::taunt);
         }},
        {433, "the own player: healed two, then two cards",
         [](T& t) {
             standard(t);
             t.player(0)->damage = 5;
         },
         on(0, k_hero_place), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(t.player(0)->damage, 3);
             EXPECT_EQ(T::hand_size(0), 2u);
         }},
        {434, "five to the middle enemy, one to each occupied side cell",
         [](T& t) {
             standard(t);
             // An 8/8 takes the middle in place of the 3/3 brute, which five damage would kill,
             // leaving no damage to read.
             t.put(k_giant, 1, 1);
         },
         on(1, 1), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(t.monster(1, 1)->damage, 5);
             EXPECT_EQ(t.monster(1, 0)->damage, 1);
         }},
        {435, "three attack and Heavy Armor this turn", standard, untargeted(), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(t.player(0)->attack, 3);
             EXPECT_TRUE(granted(t.player(0), skill::heavy_armor, 0));
         }},
        {436, "the caster's player healed eight", [](T& t) { B_d::field_A[0][k_hero_place]->damage = 10; },
         untargeted(), std::nullopt, 0, [](T& t) { EXPECT_EQ(t.player(0)->damage, 2); }},
        {437, "a Shield Golem where an empty own cell faces an enemy",
         [](T& t) {
             // By the mirrored facing, the walls in enemy cells 0 and 1 stand opposite own cells 2
             // and 1. Own cell 0 faces the empty enemy cell 2 and gets no golem.
             t.put(k_wall, 1, 0);
             t.put(k_wall, 1, 1);
         },
         untargeted(), std::nullopt, 0,
         [](T& t) {
             EXPECT_FALSE(t.monster(0, 0)) << "faces an empty cell";
             ASSERT_TRUE(t.monster(0, 1));
             EXPECT_EQ(t.monster(0, 1)->card_number, 26);
             ASSERT_TRUE(t.monster(0, 2));
         }},
        {440, "three to the target", standard, on(1, 0), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.monster(1, 0)->damage, 3); }},
        {441, "a doll is destroyed",
         [](T& t) {
             standard(t);
             t.put(k_doll, 1, 2);
         },
         on(1, 2), std::nullopt, 0, [](T& t) { EXPECT_FALSE(t.monster(1, 2)); }},
        {442, "every skill gone, Taunt's frame too, +2 attack, a card",
         [](T& t) {
             standard(t);
             // The brute gets built-in skills as well as an enchantment, because the spell has to
             // clear two separate lists.
             t.monster(1, 1)->default_skill = {skill::taunt, skill::pierce};
             t.monster(1, 1)->enchant_skill.push_back({skill::armor, 100});
         },
         on(1, 1), std::nullopt, 0,
         [](T& t) {
             EXPECT_TRUE(t.monster(1, 1)->default_skill.empty());
             EXPECT_TRUE(t.monster(1, 1)->enchant_skill.empty());
             EXPECT_EQ(t.monster(1, 1)->attack, 5);
             EXPECT_EQ(T::hand_size(0), 1u);
         }},
        {443, "eight to a player", standard, on(1, k_hero_place), std::nullopt, 0,
         [](T& t) { EXPECT_EQ(t.player(1)->damage, 8); }},
        {444, "the chosen player draws two", standard, on(1, k_hero_place), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(T::hand_size(1), 2u);
             EXPECT_EQ(T::hand_size(0), 0u);
         }},
        {445, "a copy, damage and all, in the empty cell of its seat",
         [](T& t) {
             standard(t);
             // The damage set here must show up on the copy, which goes to cell 2, the only empty
             // cell of seat 0.
             t.monster(0, 0)->damage = 3;
         },
         on(0, 0), std::nullopt, 0,
         [](T& t) {
             ASSERT_TRUE(t.monster(0, 2));
             EXPECT_EQ(t.monster(0, 2)->card_number, k_wall);
             EXPECT_EQ(t.monster(0, 2)->damage, 3);
         }},
        {446, "the next card is cheaper and a soul is gained", standard, untargeted(), std::nullopt, 0,
         [](T& t) {
             // back() on an empty list is undefined, so the assertion must come before the
             // comparison.
             ASSERT_FALSE(t.player(0)->enchant_skill.empty());
             EXPECT_EQ(t.player(0)->enchant_skill.back(), (battle::SkillGrant{skill::next_card_cheaper, 0, 1}));
             EXPECT_EQ(B_d::soul_now(0), 1);
         }},
        {446, "at three soul: only the cheaper card", [](T& t) { B_d::set_soul_now(0, 3); }, untargeted(), std::nullopt,
         0, [](T& t) { EXPECT_EQ(B_d::soul_now(0), 3); }},
        {447, "two soul buy another turn", [](T& t) { B_d::set_soul_now(0, 2); }, untargeted(), std::nullopt, 0,
         [](T& t) {
             // Both soul are spent for one added turn.
             EXPECT_EQ(B_d::soul_now(0), 0);
             EXPECT_EQ(B_d::add_turn(0), 1);
         }},
        {447, "one soul: Sproutlings in the empty cells",
         [](T& t) {
             // One soul is below the price of two, so the other branch runs. The body in the
             // middle leaves cells 0 and 2 to be filled.
             B_d::set_soul_now(0, 1);
             t.put(k_body, 0, 1);
         },
         untargeted(), std::nullopt, 0,
         [](T& t) {
             EXPECT_EQ(t.monster(0, 0)->card_number, 257);
             EXPECT_EQ(t.monster(0, 2)->card_number, 257);
             EXPECT_EQ(B_d::add_turn(0), 0);
         }},
        {448, "a monster steps aside in its row", standard, on(1, 1), std::nullopt, 0,
         [](T& t) {
             // The wall holds cell 0, so cell 2 is the brute's only way out and the row needs no
             // answer.
             EXPECT_TRUE(t.monster(1, 2));
             EXPECT_FALSE(t.monster(1, 1));
         }},
    };
    return list;
}

// Adds nothing to CatalogueCase; a type of its own gives this table its own suite name.
class Spells400To448 : public CatalogueCase {};

TEST_P(Spells400To448, ResolvesAsItsLineSays) {
    run_case();
}

// case_name joins the id and the text and turns every character that is not a letter or digit into
// an underscore. Test names must be unique, so rows that share an id need texts that differ in
// more than punctuation.
INSTANTIATE_TEST_SUITE_P(Table, Spells400To448, ::testing::ValuesIn(cases()), case_name);

// The check forms on the standard board: untargeted spells say 0, targeted ones mark their class's
// places, and a class without a candidate makes the spell unusable.
class SpellChecks : public CatalogueTest {};

TEST_F(SpellChecks, AnswerByTheirClassAndChangeNothing) {
    standard(*this);
    struct Expect {
        int id;
        int code;
        std::vector<std::array<int, 2>> marked;  // for code 1
    };
    // Marks are [seat, place], with place 3 for the player. They follow from the standard board:
    // 410 marks only enemy cell 0, as the brute's facing cell is taken; 448 marks only the middle
    // monsters, as each wall's neighbour cell is occupied; 441 finds no doll, and 425 no death.
    const std::vector<Expect> table{
        {400, 0, {}},
        {402, 0, {}},
        {401, 1, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {406, 1, {{0, 0}, {0, 1}, {0, 3}, {1, 0}, {1, 1}, {1, 3}}},
        {410, 1, {{1, 0}}},
        {413, 1, {{0, 2}}},
        {424, 1, {{0, 0}, {0, 1}}},
        {425, 2, {}},
        {427, 1, {{0, 2}, {1, 2}}},
        {433, 1, {{0, 0}, {0, 1}, {0, 3}, {1, 0}, {1, 1}}},
        {441, 2, {}},
        {442, 1, {{1, 0}, {1, 1}}},
        {444, 1, {{0, 3}, {1, 3}}},
        {445, 1, {{0, 0}, {0, 1}}},
        {448, 1, {{0, 1}, {1, 1}}},
        {408, 2, {}},
    };
    for (const auto& e : table) {
        SCOPED_TRACE(e.id);
        battle::CheckAnswer answer;
        check_changes_nothing(e.id, 0, &answer);
        EXPECT_EQ(answer.check, e.code);
        // Marks are compared only for code 1; the other codes have none listed.
        if (e.code != 1) continue;
        engine::SelectArray want;
        for (auto [s, p] : e.marked) want.places[std::size_t(s)][std::size_t(p)] = true;
        // The whole grid is compared, so a place marked in excess fails just as a missing one
        // does.
        EXPECT_EQ(answer.select_array.places, want.places);
    }
    // Must follow the loop, which expects 425 to be unusable while no one has died. One old death
    // on the enemy side is enough to turn its answer from 2 to 1.
    B_d::mut_destroyed_monster().push_back({k_body, -5, 1, false});
    EXPECT_EQ(ability().play(425, 0, true).check, 1) << "any death, whenever it was";
}

}  // namespace
}  // namespace engine_test
