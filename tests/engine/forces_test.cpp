// Forces in their check form and their steps, and the status abilities of the turn start.
#include "engine_fixture.hpp"

namespace engine_test {
namespace {

using battle::make_args;
using engine::record;

// Casts Force abilities and runs turn-start status abilities on a small board, then reads back the
// targets, damage, mana, souls and step order. Checks go through play with its check flag set, and
// their answer is read at once. Real casts go through force or run, which advance the clock until
// the stack hands control back. Most status abilities are pushed as trigger records naming a piece
// and a skill, then run from the stack. The tests share the fixture's ran_ log, so those that
// compare steps clear it first when earlier steps would get in the way.
class ForcesTest : public EngineTest {
protected:
    // The base set-up comes first: it saves the shipped tables that use_tables then replaces, and
    // tear-down puts them back. Cards not listed here become plain 1/1 monsters.
    void SetUp() override {
        EngineTest::SetUp();
        // 14 and 15: the sapphire's dolls. Skill 381 is a Force trigger (timing 80) whose ability has
        // no case: it only shows where it ran.
        use_tables(
            {{1, card_row("monster", 1, 0, {}, 2, 5)},
             {2, card_row("monster", 1, 0, {}, 2, 2)},
             {14, card_row("monster", 2, 0, {140}, 1, 1, true, -1)},
             {15, card_row("monster", 3, 0, {140}, 3, 2, true, -1)}},
            {{13, {600, 60}}, {14, {601, 60}}, {15, {602, 60}}, {16, {603, 60}}, {20, {604, 60}}, {381, {1381, 80}}});
        // Turn 0 belongs to seat 0, the seat that casts in these tests; odd turns are seat 1's.
        B_d::set_now_turn(0);
    }
    // Seat 0's player casts: the arguments are source seat 0, source place 3 (the player's place),
    // target seat and target place. False means that the stack did not come back within the frame
    // limit or that the battle ended.
    bool force(int id, int ts, int tp) {
        return run([&] { ability_->play(id, 0, false, make_args({0, 3, ts, tp}), 0); });
    }
};

// A check answers 1 when a target must be chosen, 2 when the Force cannot be used, and 0 when it
// can be used without a target.
TEST_F(ForcesTest, CheckForms) {
    put_monster(1, 0, 0);
    put_monster(1, 0, 1);
    put_monster(1, 0, 2);
    auto sapphire = ability_->play(510, 0, true);
    EXPECT_EQ(sapphire.check, 1);
    // All own cells taken: only the own player.
    EXPECT_EQ(sapphire.select_array.places[0], (std::array<bool, 4>{false, false, false, true}));
    // With an empty deck there is nothing to draw, so amethyst is refused; one card is enough to
    // allow it.
    B_d::mut_deck()[0].clear();
    EXPECT_EQ(ability_->play(540, 0, true).check, 2);
    B_d::mut_deck()[0] = {1};
    EXPECT_EQ(ability_->play(541, 0, true).check, 0);
    EXPECT_EQ(ability_->play(520, 0, true).check, 1);
}

// The heal is 2 but stops at zero damage instead of going to -2, and the number shown is what was
// really healed: 0.
TEST_F(ForcesTest, TopazHealsNothingOnAnUndamagedMonster) {
    auto m = put_monster(1, 0, 0);
    ASSERT_TRUE(force(500, 0, 0));
    EXPECT_EQ(m->damage, 0);
    ASSERT_TRUE(m->damage_text);
    EXPECT_EQ(m->damage_text->shown(), 0);
}

TEST_F(ForcesTest, RubyDamageIsModified) {
    struct Case {
        const char* name;
        std::vector<int> skills;
        bool with_170;
        int expected;
    };
    // Ruby's base here is 1. Skills 12 and 361 on the target each bring it down to 0, while skill
    // 170 on the caster's side adds 2, giving 3. The target has 5 health, so it survives to be
    // read.
    const std::vector<Case> cases{
        {"plain", {}, false, 1}, {"SuperArmor", {12}, false, 0}, {"361", {361}, false, 0}, {"170", {}, true, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int seat = 0; seat < 2; ++seat)
            for (int cell = 0; cell < 3; ++cell) B_d::field_A[std::size_t(seat)][std::size_t(cell)] = nullptr;
        auto m = put_monster(1, 1, 0, c.skills);
        if (c.with_170) put_monster(1, 0, 2, {170});
        ASSERT_TRUE(force(520, 1, 0));
        EXPECT_EQ(m->damage, c.expected);
    }
}

TEST_F(ForcesTest, EmeraldGivesThePlayerAttackThatStays) {
    ASSERT_TRUE(force(531, 0, 3));
    EXPECT_EQ(hero(0)->attack, 2);
}

TEST_F(ForcesTest, TopazLevelOneWeakensAnEnemyForGood) {
    auto m = put_monster(2, 1, 1);
    ASSERT_TRUE(force(501, 1, 1));
    // The board cell is what counts: m still holds the sprite after it has left the field, so the
    // pointer would not show the death.
    EXPECT_FALSE(engine::monster_at(1, 1)) << "2 health less kills a 2/2";
    (void)m;
}

TEST_F(ForcesTest, ManaLossNeedsTheWholeAmountAndIllnessWeakens) {
    auto m = put_monster(1, 0, 0, {14, 20});
    // Skill 14 asks for two mana and only one is there, so nothing is taken. The failed loss must
    // not stop the illness record, which turns the 2/5 into a 1/4.
    B_d::mut_mana_now()[0] = 1;
    const int before = B_d::check_mana(0);
    engine::Ability::push(
        engine::trigger_record(601, 0, make_args({0, 0, std::nullopt, std::nullopt, 14}), m->total_field_number, 14));
    engine::Ability::push(
        engine::trigger_record(604, 0, make_args({0, 0, std::nullopt, std::nullopt, 20}), m->total_field_number, 20));
    ASSERT_TRUE(run_stack());
    EXPECT_EQ(B_d::check_mana(0), before);
    EXPECT_EQ(m->attack, 1);
    EXPECT_EQ(m->remaining(), 4);
}

TEST_F(ForcesTest, CheckFormsFollowCamoAndMark) {
    struct Case {
        const char* name;
        int id;
        std::function<void()> board;
        int check;
        std::array<std::array<bool, 4>, 2> places;
    };
    using Row = std::array<bool, 4>;
    // The outer index of places is the seat; in a row, 0 to 2 are the cells and 3 is the player.
    const Row none{false, false, false, false};
    const std::vector<Case> cases{
        {"topaz: nothing of the owner's to target",
         500,
         [this] {
             // Skill 6 hides a piece from targeting. With the own player hidden and no own
             // monster, topaz 500 has nobody left, as an ordinary enemy is not a target for it.
             hero(0)->skill.push_back(6);
             put_monster(1, 1, 0);
         },
         2,
         {none, none}},
        {"topaz: a marked enemy is the only target",
         500,
         [this] {
             put_monster(1, 0, 0);
             // Skill 7 marks a piece. The mark overrides the usual choice: the own monster and
             // player drop out, and an enemy that 500 could not normally pick becomes the sole
             // target.
             put_monster(1, 1, 2, {7});
         },
         1,
         {none, Row{false, false, true, false}}},
        {"topaz 1: every monster and the owner's player",
         501,
         [this] { put_monster(1, 1, 1); },
         1,
         {Row{false, false, false, true}, Row{false, true, false, false}}},
        {"ruby: every piece hidden",
         521,
         [this] {
             hero(0)->skill.push_back(6);
             hero(1)->skill.push_back(6);
         },
         2,
         {none, none}},
        {"sapphire: the empty cells and the player, even hidden and marked",
         511,
         [this] {
             // Sapphire places a doll rather than aiming at a piece, so hiding and marks have no
             // effect; only the taken cell 1 is excluded.
             hero(0)->skill.push_back(6);
             put_monster(1, 0, 1);
             put_monster(1, 1, 0, {7});
         },
         1,
         {Row{true, false, true, true}, none}},
        {"emerald 1: a hidden monster is left out",
         531,
         [this] {
             put_monster(1, 0, 0, {6});
             put_monster(1, 0, 1);
         },
         1,
         {Row{false, true, false, true}, none}},
        {"amethyst: a card in the deck, no target", 540, [] { B_d::mut_deck()[0] = {1}; }, 0, {none, none}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The players stay on the board from case to case, so their skills must go too, or a
        // hidden player would leak into the next case.
        clear_cells(true);
        c.board();
        const auto answer = ability_->play(c.id, 0, true);
        EXPECT_EQ(answer.check, c.check);
        if (c.check == 1) {
            EXPECT_EQ(answer.select_array.places, c.places);
        }
    }
    EXPECT_TRUE(ran_.empty()) << "the check form runs no step";
}

TEST_F(ForcesTest, SapphireBringsItsDollToTheCellOrTheHand) {
    struct Case {
        int id, place, card;
    };
    // The board is not cleared between cases, so the two cell casts use different cells, 1 and 2.
    // Place 3 sends the doll to the hand.
    for (const auto& c : std::vector<Case>{{510, 1, 14}, {511, 2, 15}, {510, 3, 14}, {511, 3, 15}}) {
        SCOPED_TRACE(testing::Message() << c.id << " at " << c.place);
        // Read anew for each case, because dolls from earlier cases stay in the hand.
        const std::size_t hand = B_d::hand_A[0].size();
        ASSERT_TRUE(force(c.id, 0, c.place));
        if (c.place == 3) {
            ASSERT_EQ(B_d::hand_A[0].size(), hand + 1);
            EXPECT_EQ(B_d::hand_A[0].back()->card_number, c.card);
        } else {
            EXPECT_EQ(B_d::hand_A[0].size(), hand);
            auto m = engine::monster_at(0, c.place);
            ASSERT_TRUE(m);
            EXPECT_EQ(m->card_number, c.card);
            EXPECT_TRUE(m->doll);
        }
    }
}

TEST_F(ForcesTest, TopazHealsTheOwnSide) {
    auto m = put_monster(1, 0, 1);
    m->damage = 3;
    hero(0)->damage = 5;
    // Both levels heal 2: the monster goes from 3 damage to 1, and the player below from 5 to 3.
    ASSERT_TRUE(force(501, 0, 1));
    EXPECT_EQ(m->damage, 1);
    EXPECT_TRUE(m->enchant_status.empty()) << "the own side is healed, never weakened";
    ASSERT_TRUE(force(500, 0, 3));
    EXPECT_EQ(hero(0)->damage, 3);
}

TEST_F(ForcesTest, EmeraldStrengthensAMonsterForGood) {
    auto m = put_monster(1, 0, 0);
    ASSERT_TRUE(force(530, 0, 0));
    // The entry's first number is attack and the second health, so this is +1/+0 and the monster's
    // 2 attack becomes 3.
    EXPECT_EQ(m->enchant_status, (std::vector<battle::StatusChange>{{1, 0, 100}}));
    EXPECT_EQ(m->attack, 3) << "the recomputation that follows applies it";
    EXPECT_EQ(hero(0)->attack, 0);
}

TEST_F(ForcesTest, AmethystDrawsAndAtLevelZeroBurnsItsOwnPlayer) {
    struct Case {
        int id, damage;
    };
    for (const auto& c : std::vector<Case>{{540, 2}, {541, 0}}) {
        SCOPED_TRACE(c.id);
        // One card for each case: the draw empties the deck, so it has to be refilled before the
        // next cast.
        B_d::mut_deck()[0] = {2};
        hero(0)->damage = 0;
        ran_.clear();
        const std::size_t hand = B_d::hand_A[0].size();
        // Amethyst has no target, so both target arguments are -1.
        ASSERT_TRUE(run([&] { ability_->play(c.id, 0, false, make_args({0, 0, -1, -1}), 0); }));
        EXPECT_TRUE(B_d::deck(0).empty());
        ASSERT_EQ(B_d::hand_A[0].size(), hand + 1);
        EXPECT_EQ(B_d::hand_A[0].back()->card_number, 2);
        EXPECT_EQ(hero(0)->damage, c.damage);
        EXPECT_EQ(hero(1)->damage, 0);
        // The draw comes first, the burn after it.
        std::vector<int> order;
        // Keeps only the draw (ability 1) and the Force itself, leaving out other steps such as
        // recomputations. Id times ten plus step gives one number: 5401 is step 1 of 540, and 10
        // is step 0 of the draw.
        for (const auto& r : ran_)
            if (r.id == 1 || r.id == c.id) order.push_back(r.id * 10 + r.step);
        EXPECT_EQ(order, c.id == 540 ? (std::vector<int>{5400, 10, 5401, 5402}) : (std::vector<int>{5410, 10}));
    }
}

TEST_F(ForcesTest, TheForceResolvesBeforeItsTriggers) {
    put_monster(1, 0, 2, {381});
    auto target = put_monster(1, 1, 0);
    // Called before the cast, yet the trigger must still wait until the Force has finished.
    ability_->gem_use();
    ASSERT_TRUE(force(521, 1, 0));
    EXPECT_EQ(target->damage, 2);
    const auto ids = ran_ids();
    const auto trigger = std::find(ids.begin(), ids.end(), 1381);
    // Without this check a missing trigger would make the count below cover the whole log and
    // still pass.
    ASSERT_NE(trigger, ids.end());
    EXPECT_EQ(std::count(ids.begin(), trigger, 521), 2) << "both Force steps ran before the trigger";
}

TEST_F(ForcesTest, ManaLossTakesTheWholeAmount) {
    struct Case {
        int skill, mana_now, static_mana;
        int mana_after, static_after;
    };
    // Skills 13, 14 and 15 take 1, 2 and 3 mana, counted over both pools. Skill 15 empties 2+1
    // exactly, but 1+1 falls short and stays untouched.
    const std::vector<Case> cases{
        {13, 0, 1, 0, 0},  // the one-off mana pays when the turn's is spent
        {15, 2, 1, 0, 0},
        {14, 3, 0, 1, 0},
        {15, 1, 1, 1, 1},  // not enough: nothing is lost
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "skill " << c.skill << " mana " << c.mana_now << "+" << c.static_mana);
        B_d::field_A[0][0] = nullptr;
        auto m = put_monster(1, 0, 0, {c.skill});
        B_d::mut_mana_now()[0] = c.mana_now;
        B_d::mut_static_mana()[0] = c.static_mana;
        // The record carries the piece's own number, which is new for each monster put down, along
        // with the skill that set it off.
        engine::Ability::push(engine::trigger_record(engine::ability_of_skill(c.skill), 0,
                                                     make_args({0, 0, std::nullopt, std::nullopt, c.skill}),
                                                     m->total_field_number, c.skill));
        ASSERT_TRUE(run_stack());
        EXPECT_EQ(B_d::mana_now(0), c.mana_after);
        EXPECT_EQ(B_d::static_mana(0), c.static_after);
    }
}

TEST_F(ForcesTest, SoulLossNeedsASoul) {
    for (int soul : {1, 0}) {
        SCOPED_TRACE(soul);
        B_d::field_A[1][1] = nullptr;
        auto m = put_monster(1, 1, 1, {16});
        // The board as a recomputation leaves it: the idle engine has nothing of its own to add.
        ASSERT_TRUE(run([&] { ability_->status_check(); }));
        // Drops whatever steps the recomputation logged, since the test below counts the steps of
        // the soul record alone.
        ran_.clear();
        B_d::mut_soul_now()[1] = soul;
        engine::Ability::push(engine::trigger_record(603, 1, make_args({1, 1, std::nullopt, std::nullopt, 16}),
                                                     m->total_field_number, 16));
        ASSERT_TRUE(run_stack());
        // One soul is taken, and with none the count stays at 0 rather than going negative.
        EXPECT_EQ(B_d::soul_now(1), 0);
        // Without a soul nothing is shown: the record's first step is all that runs.
        EXPECT_EQ(ran_.size() == 1, soul == 0);
    }
}

TEST_F(ForcesTest, IllnessWeakensAtEachOfItsOwnersTurnStarts) {
    auto m = put_monster(1, 1, 0, {20});
    // Card 3 is not in the small table, so it is the filler 1/1.
    put_monster(3, 1, 2, {20});  // a 1/1: the first loss kills it
    // Drawing is switched on for these turns, so both decks get cards to draw from.
    B_d::mut_deck() = {battle::IntList{1, 1, 1}, battle::IntList{1, 1, 1}};
    B_d::set_no_draw(false);
    // The turns build on one another. Turn 2 is seat 0's and adds no entry for seat 1's monster;
    // after turn 3 it has two, so the 2/5 stands at 0/3.
    const std::vector<std::pair<int, int>> turns{{1, 1}, {2, 1}, {3, 2}};  // turn, the -1/-1 entries so far
    for (const auto& [turn, entries] : turns) {
        SCOPED_TRACE(turn);
        B_d::set_now_turn(turn);
        ASSERT_TRUE(run([&] { ability_->turn_start(); }));
        EXPECT_EQ(m->enchant_status, std::vector<battle::StatusChange>(std::size_t(entries), {-1, -1, 100}));
        EXPECT_EQ(m->attack, 2 - entries);
        EXPECT_EQ(m->remaining(), 5 - entries);
        EXPECT_FALSE(engine::monster_at(1, 2)) << "dies at the recomputation that follows";
    }
}

}  // namespace
}  // namespace engine_test
