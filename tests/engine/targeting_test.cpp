// Target classes with Camo and Mark, the neighbour lists, random-effect candidates and pools.
#include "engine_fixture.hpp"

namespace engine_test {
namespace {

using engine::Ability;
using engine::Pool;
using engine::Target;
using Places = std::vector<std::array<int, 2>>;

// Checks how the engine picks targets, neighbours and random cards on small boards built by hand.
// The table-driven tests clear the board, set it up, call check_target and compare the count, the
// flagged places and the automatic target. Camo is skill 6 and Mark is skill 7, pushed straight
// into a piece's skill list. Places 0 to 2 are cells and place 3 is the player. The later tests
// reseed the shared random generator, make a decision and then measure how many outputs it used,
// so the seed must be set just before the call under test.
class TargetingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // 1: a 2/3. 2: a 9/3. 3: a doll 1/1. 4: a 1/1 with two Shouts. 5: spell. 6: cost-5 monster.
        // 7: a monster of cost 4 that is kept out of the pools. 8: a doll 4/1. 9: a monster of cost
        // 5 that is kept out. 10: a spell of rarity 1. 11: a 1/1 whose only Shout is skill 254.
        use_tables({{1, card_row("monster", 1, 0, {}, 2, 3)},
                    {2, card_row("monster", 2, 0, {}, 9, 3)},
                    {3, card_row("monster", 1, 0, {}, 1, 1, true)},
                    {4, card_row("monster", 1, 0, {310, 311}, 1, 1)},
                    {5, card_row("spell", 1, 0, {}, 0, 0)},
                    {6, card_row("monster", 5, 0, {}, 1, 1)},
                    {7, card_row("monster", 4, 0, {}, 1, 1, false, -1)},
                    {8, card_row("monster", 3, 0, {}, 4, 1, true)},
                    {9, card_row("monster", 5, 0, {}, 1, 1, false, -1)},
                    {10, card_row("spell", 2, 0, {}, 0, 0, false, 1)},
                    {11, card_row("monster", 1, 0, {254}, 1, 1)}},
                   {{254, {1254, 10}}, {310, {1310, 10}}, {311, {1311, 10}}});
        B_d::set_now_turn(0);
    }
    // Rebuilds the list from the flags, so its order comes from this loop and not from the
    // engine's own scan. That is why single_target is compared separately. With owner 1, seat 1's
    // places 0 to 3 come before seat 0's.
    static Places candidates(const engine::TargetResult& r) {
        Places out;
        // Scan order: the turn owner's seat first.
        for (int i = 0; i < 2; ++i)
            for (int p = 0; p < 4; ++p)
                if (r.select_array.places[std::size_t(Ability::stocking(i))][std::size_t(p)])
                    out.push_back({Ability::stocking(i), p});
        return out;
    }
};

TEST_F(TargetingTest, ClassesWithCamoAndMark) {
    struct Case {
        const char* name;
        Target target_class;
        std::array<int, 2> self;
        std::function<void()> board;
        int count;
        Places expected;
    };
    auto base = [this] {
        put_monster(1, 0, 0);
        put_monster(2, 1, 1);
        // The Camo doll shows which classes skip hidden monsters: class 2 passes over it, while
        // class 31 counts it and reaches 3.
        put_monster(3, 1, 2, {6});  // a doll with Camo
    };
    // A counting class reports a count but flags no place, so its expected list stays empty even
    // when the count is not 0.
    const std::vector<Case> cases{
        {"2 passes over Camo and self", Target::other_monster, {0, 0}, base, 1, {{1, 1}}},
        {"31 counts Camo", Target::count_monsters, {0, 0}, base, 3, {}},
        {"12 attack 8 or more", Target::other_attack_8_up, {0, 0}, base, 1, {{1, 1}}},
        {"9 empty cells of self's seat", Target::self_seat_empty_cell, {1, 1}, base, 1, {{1, 0}}},
        {"mark draws 20 to the enemy",
         Target::own_place,
         {0, 3},
         [&] {
             base();
             // Cell (1, 0) is free in the base board, so the marked monster joins the others
             // instead of replacing one.
             put_monster(1, 1, 0, {7});
         },
         1,
         {{1, 0}}},
        {"mark with Camo is the only candidate of 2",
         Target::other_monster,
         {0, 0},
         [&] {
             base();
             // The doll now has both skills. Mark wins over Camo, and the unmarked monster at (1,
             // 1) is no longer a candidate.
             engine::monster_at(1, 2)->skill.push_back(7);
         },
         1,
         {{1, 2}}},
        {"mark leaves 9 alone",
         Target::self_seat_empty_cell,
         {0, 0},
         [&] {
             base();
             put_monster(1, 1, 0, {7});
         },
         2,
         {{0, 1}, {0, 2}}},
        {"28 offers a hidden owner's player",
         Target::monster_then_own_player,
         {0, 0},
         [&] {
             base();
             // The player at (0, 3) is still offered despite Camo, while the Camo doll at (1, 2)
             // is not, which leaves three.
             hero(0)->skill.push_back(6);
         },
         3,
         {{0, 0}, {0, 3}, {1, 1}}},
        {"22 counts a monster with two Shouts once",
         Target::other_with_shout,
         {0, 0},
         [this] {
             put_monster(1, 0, 0);
             // Card 4 holds skills 310 and 311, so a count made per skill would give 2 here.
             put_monster(4, 1, 0);
         },
         1,
         {{1, 0}}},
        {"34 excludes the owner's cell of self's index",
         Target::own_monster_off_self_cell,
         {1, 1},
         [this] {
             // Self is {1, 1}, so cell 1 is the one dropped from the owner's seat, although self
             // sits in the other seat.
             for (int c = 0; c < 3; ++c) put_monster(1, 0, c);
         },
         2,
         {{0, 0}, {0, 2}}},
        {"4 facing cell empty",
         Target::unfaced_enemy,
         {0, 0},
         [this] {
             put_monster(1, 0, 0);
             // Cell c faces cell 2 - c of the other seat. The monster at (0, 0) therefore faces
             // (1, 2), and only (1, 1), which looks at the empty (0, 1), remains.
             put_monster(1, 1, 2);
             put_monster(1, 1, 1);
         },
         1,
         {{1, 1}}},
        {"10 beside self",
         Target::empty_cell_beside_self,
         {0, 1},
         [this] {
             put_monster(1, 0, 1);
             // Self in cell 1 has cells 0 and 2 beside it; filling cell 2 leaves only (0, 0).
             put_monster(1, 0, 2);
         },
         1,
         {{0, 0}}},
        {"41 empty cells and the player", Target::own_empty_cell_or_player, {0, 0}, base, 3, {{0, 1}, {0, 2}, {0, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the former board has to go before the next one is built.
        clear_cells(true);
        c.board();
        const auto r = Ability::check_target(true, c.target_class, c.self);
        EXPECT_EQ(r.count, c.count);
        EXPECT_EQ(candidates(r), c.expected);
        // The counting case expects no places, and front() on an empty vector is undefined.
        if (!c.expected.empty()) {
            EXPECT_EQ(r.single_target, c.expected.front());
        }
        EXPECT_FALSE(r.select_array.no_target);
    }
}

// Each class for either turn owner: the candidates, their count and the first one (the automatic
// target, and the default a choice falls back to). Owner 1 catches a scan that starts at seat 0.
TEST_F(TargetingTest, ClassesForEitherTurnOwner) {
    struct Case {
        const char* name;
        int owner;
        Target target_class;
        std::optional<std::array<int, 2>> self;
        std::function<void()> board;
        int count;
        Places expected;  // in scan order
        // Kept apart from the expected places because some classes start their own scan elsewhere:
        // class 26 flags (0, 0), (0, 2) and (1, 1) but its first is (1, 1).
        std::optional<std::array<int, 2>> first;
    };
    // The monster must already stand in the cell, so a board calls put_monster before this.
    auto mark = [](int seat, int cell) { engine::monster_at(seat, cell)->skill.push_back(7); };
    auto camo = [](int seat, int cell) { engine::monster_at(seat, cell)->skill.push_back(6); };
    const std::vector<Case> cases{
        {"0 every piece, owner first",
         1,
         Target::any_place,
         std::nullopt,
         [this] {
             put_monster(1, 0, 0);
             put_monster(1, 1, 2);
         },
         4,
         {{1, 2}, {1, 3}, {0, 0}, {0, 3}},
         {{1, 2}}},
        {"1 leaves out the acting player",
         1,
         Target::other_place,
         {{1, 3}},
         [this] {
             put_monster(1, 0, 0);
             put_monster(1, 1, 2);
         },
         3,
         {{1, 2}, {0, 0}, {0, 3}},
         {{1, 2}}},
        {"25 both players, owner first", 1, Target::player, std::nullopt, [] {}, 2, {{1, 3}, {0, 3}}, {{1, 3}}},
        {"25 a hidden player is left out",
         0,
         Target::player,
         std::nullopt,
         [this] { hero(1)->skill.push_back(6); },
         1,
         {{0, 3}},
         {{0, 3}}},
        {"21 the owner's player before the other's monsters",
         1,
         Target::monster_or_own_player,
         std::nullopt,
         [this] { put_monster(1, 0, 0); },
         2,
         {{1, 3}, {0, 0}},
         {{1, 3}}},
        {"3 the seat that is not self's",
         1,
         Target::monster_off_self_seat,
         {{0, 1}},
         [this] {
             // Self is in seat 0, so this monster is left out and both of seat 1's are candidates,
             // whoever owns the turn.
             put_monster(1, 0, 1);
             put_monster(1, 1, 0);
             put_monster(1, 1, 2);
         },
         2,
         {{1, 0}, {1, 2}},
         {{1, 0}}},
        {"4 the other seat facing an empty owner's cell",
         1,
         Target::unfaced_enemy,
         std::nullopt,
         [this] {
             for (int c = 0; c < 3; ++c) put_monster(1, 0, c);
             // The owner's monster in cell 2 faces cell 0 of seat 0 (2 - 2 = 0), so (0, 0) is
             // dropped and cells 1 and 2 stay.
             put_monster(1, 1, 2);
         },
         2,
         {{0, 1}, {0, 2}},
         {{0, 1}}},
        {"5 no dolls, not self",
         0,
         Target::other_non_doll,
         {{0, 1}},
         [this] {
             put_monster(3, 0, 0);
             put_monster(1, 0, 1);
             put_monster(1, 1, 0);
             put_monster(3, 1, 1);
         },
         1,
         {{1, 0}},
         {{1, 0}}},
        {"6 dolls, not self",
         0,
         Target::other_doll,
         {{1, 1}},
         [this] {
             // Of the two dolls, the one at (1, 1) is self, so only this one is left.
             put_monster(3, 0, 0);
             put_monster(1, 0, 1);
             put_monster(1, 1, 0);
             put_monster(3, 1, 1);
         },
         1,
         {{0, 0}},
         {{0, 0}}},
        {"13 can step sideways",
         0,
         Target::other_can_step_aside,
         {{0, 2}},
         [this] {
             // Cell 0 can only step to cell 1, which is free in seat 0 but taken in seat 1. So (0,
             // 0) and (1, 1) qualify, (1, 0) is stuck, and (0, 2) is self.
             put_monster(1, 0, 0);
             put_monster(1, 0, 2);
             put_monster(1, 1, 0);
             put_monster(1, 1, 1);
         },
         2,
         {{0, 0}, {1, 1}},
         {{0, 0}}},
        {"17 the owner's monsters without Camo",
         1,
         Target::own_monster,
         std::nullopt,
         [&] {
             put_monster(1, 1, 0);
             camo(1, 0);
             put_monster(1, 1, 1);
             put_monster(1, 0, 0);
         },
         1,
         {{1, 1}},
         {{1, 1}}},
        {"19 none when self's seat is full",
         0,
         Target::own_monster_if_self_room,
         {{1, 0}},
         [this] {
             // The room is looked for in self's seat 1, while the candidates would come from the
             // owner's seat 0. With seat 1 full, the monster at (0, 0) does not count.
             for (int c = 0; c < 3; ++c) put_monster(1, 1, c);
             put_monster(1, 0, 0);
         },
         0,
         {},
         std::nullopt},
        {"19 the owner's monsters when self's seat has room",
         0,
         Target::own_monster_if_self_room,
         {{1, 0}},
         [this] {
             put_monster(1, 1, 0);
             put_monster(1, 0, 0);
         },
         1,
         {{0, 0}},
         {{0, 0}}},
        {"22 skill 254 is no Shout here",
         0,
         Target::other_with_shout,
         {{0, 0}},
         [this] {
             put_monster(1, 0, 0);
             // Card 11 holds skill 254 alone, so it must not be counted, while card 4 beside it
             // is.
             put_monster(11, 1, 0);
             put_monster(4, 1, 1);
         },
         1,
         {{1, 1}},
         {{1, 1}}},
        {"23 attack 3 or less, self included",
         0,
         Target::attack_3_down,
         {{0, 0}},
         [this] {
             put_monster(1, 0, 0);
             // Card 2 has attack 9 and falls out; self has attack 2 and stays, as this class does
             // not exclude it.
             put_monster(2, 1, 0);
         },
         1,
         {{0, 0}},
         {{0, 0}}},
        {"24 the owner's empty cells, Mark does not apply",
         1,
         Target::own_empty_cell,
         std::nullopt,
         [&] {
             put_monster(1, 1, 1);
             put_monster(1, 0, 0);
             mark(0, 0);
         },
         2,
         {{1, 0}, {1, 2}},
         {{1, 0}}},
        {"26 the other seat first, then the owner's that can step",
         0,
         Target::enemy_then_own_stepper,
         {{0, 0}},
         [this] {
             // Self is a candidate too, since it can step to (0, 1), and so can (0, 2). The
             // automatic target is still the other seat's (1, 1).
             put_monster(1, 0, 0);
             put_monster(1, 0, 2);
             put_monster(1, 1, 1);
         },
         3,
         {{0, 0}, {0, 2}, {1, 1}},
         {{1, 1}}},
        {"27 the other seat's monsters",
         1,
         Target::enemy_monster,
         std::nullopt,
         [this] {
             put_monster(1, 0, 2);
             put_monster(1, 1, 0);
         },
         1,
         {{0, 2}},
         {{0, 2}}},
        {"32 counts dolls of attack 3 or less, Camo too",
         0,
         Target::count_small_dolls,
         std::nullopt,
         [&] {
             // The one counted: a doll of attack 1, hidden or not. Card 8 is a doll of attack 4,
             // and card 1 has a low attack but is no doll.
             put_monster(3, 0, 0);
             camo(0, 0);
             put_monster(8, 0, 1);
             put_monster(1, 1, 0);
         },
         1,
         {},
         std::nullopt},
        {"37 seat 0 first whoever owns the turn",
         1,
         Target::empty_cell,
         std::nullopt,
         [this] {
             // The flags are read back from seat 1 first, but the engine's own first is (0, 1),
             // the lowest free cell of seat 0.
             put_monster(1, 0, 0);
             put_monster(1, 1, 1);
         },
         4,
         {{1, 0}, {1, 2}, {0, 1}, {0, 2}},
         {{0, 1}}},
        {"38 damage 4 or more",
         0,
         Target::damage_4_up,
         std::nullopt,
         [this] {
             // Damage 3 and 4 sit on either side of the limit. The field is written directly, so
             // no hit is played out.
             put_monster(2, 0, 0)->damage = 3;
             put_monster(2, 1, 0)->damage = 4;
         },
         1,
         {{1, 0}},
         {{1, 0}}},
        {"39 the other seat's of attack 3 or less",
         1,
         Target::enemy_attack_3_down,
         std::nullopt,
         [this] {
             put_monster(1, 0, 0);
             put_monster(2, 0, 1);
             put_monster(1, 1, 0);
         },
         1,
         {{0, 0}},
         {{0, 0}}},
        {"40 attack 5 or more, not self",
         0,
         Target::other_attack_5_up,
         {{0, 0}},
         [this] {
             // Self has attack 9 and would qualify by strength; it is left out for being self.
             put_monster(2, 0, 0);
             put_monster(2, 1, 2);
             put_monster(1, 1, 1);
         },
         1,
         {{1, 2}},
         {{1, 2}}},
        {"10 from cell 2",
         0,
         Target::empty_cell_beside_self,
         {{1, 2}},
         [this] { put_monster(1, 1, 2); },
         1,
         {{1, 1}},
         {{1, 1}}},
        {"unassigned class", 0, Target(7), std::nullopt, [this] { put_monster(1, 0, 0); }, 0, {}, std::nullopt},
        // Mark: the marked monsters replace every candidate of a class with the Camo rule, players
        // and the class's own conditions included; the classes without it stay as they are.
        {"mark replaces class 0, players dropped",
         1,
         Target::any_place,
         std::nullopt,
         [&] {
             // The unmarked monster and both players drop out, and the two marked ones stay in
             // owner-first order.
             put_monster(1, 0, 0);
             put_monster(1, 0, 1);
             mark(0, 1);
             put_monster(1, 1, 0);
             mark(1, 0);
         },
         2,
         {{1, 0}, {0, 1}},
         {{1, 0}}},
        {"a marked acting piece is a candidate of 1",
         0,
         Target::other_place,
         {{0, 0}},
         [&] {
             put_monster(1, 0, 0);
             // Class 1 normally leaves self out, but a mark replaces its candidates, so self comes
             // back and (1, 0) goes.
             mark(0, 0);
             put_monster(1, 1, 0);
         },
         1,
         {{0, 0}},
         {{0, 0}}},
        {"mark drops the player of 28",
         0,
         Target::monster_then_own_player,
         std::nullopt,
         [&] {
             put_monster(1, 1, 0);
             mark(1, 0);
             put_monster(1, 0, 0);
         },
         1,
         {{1, 0}},
         {{1, 0}}},
        {"mark overrides 19's condition",
         0,
         Target::own_monster_if_self_room,
         {{1, 0}},
         [&] {
             // A full seat 1 would give this class no candidate at all; the mark on (1, 2) brings
             // in that one.
             for (int c = 0; c < 3; ++c) put_monster(1, 1, c);
             mark(1, 2);
         },
         1,
         {{1, 2}},
         {{1, 2}}},
        {"mark leaves 41 alone",
         0,
         Target::own_empty_cell_or_player,
         {{0, 3}},
         [&] {
             put_monster(1, 0, 0);
             put_monster(1, 1, 0);
             // Were the mark applied, (1, 0) would replace the owner's two empty cells and player.
             mark(1, 0);
         },
         3,
         {{0, 1}, {0, 2}, {0, 3}},
         {{0, 1}}},
        {"31 still counts every monster under a mark",
         0,
         Target::count_monsters,
         std::nullopt,
         [&] {
             put_monster(1, 0, 0);
             put_monster(1, 1, 0);
             mark(1, 0);
         },
         2,
         {},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear_cells(true);
        // The owner has to be set before the check and before candidates(), as both depend on
        // whose turn it is.
        B_d::set_now_turn(c.owner);
        c.board();
        const auto r = Ability::check_target(false, c.target_class, c.self);
        EXPECT_EQ(r.count, c.count);
        EXPECT_EQ(candidates(r), c.expected);
        // Counting classes, the unassigned class and an empty result give no automatic target,
        // which the case writes as nullopt.
        EXPECT_EQ(r.single_target, c.first);
        // None of these classes fills effect_array; the listing classes in the next test do.
        EXPECT_TRUE(r.effect_array.empty());
    }
}

TEST_F(TargetingTest, ListingClassesFillTheList) {
    // The listing takes in the Camo doll as well, so hiding does not keep a piece off this list.
    put_monster(3, 0, 1, {6});
    put_monster(3, 1, 0);
    hero(0)->damage = 2;
    auto dolls = Ability::check_target(true, Target::list_dolls);
    // Listed places are not choices, so the count stays 0 although two dolls are found.
    EXPECT_EQ(dolls.count, 0);
    EXPECT_EQ(dolls.effect_array, (Places{{0, 1}, {1, 0}}));
    EXPECT_EQ(Ability::check_target(true, Target::list_own_damaged).effect_array, (Places{{0, 3}}));
}

TEST_F(TargetingTest, Neighbours) {
    // Every cell is filled, with a doll at (1, 2) and card 1 elsewhere, so a missing neighbour is
    // due to the rules and not to an empty cell.
    for (int seat = 0; seat < 2; ++seat)
        for (int cell = 0; cell < 3; ++cell) put_monster(cell == 2 && seat == 1 ? 3 : 1, seat, cell);
    // Beside (0, 0) is (0, 1); across from it is (1, 2), since 2 - 0 = 2, and next to that is (1,
    // 1). A middle cell reaches all five other cells.
    EXPECT_EQ(Ability::around_effect(0, 0), (Places{{0, 1}, {1, 1}, {1, 2}}));
    EXPECT_EQ(Ability::around_effect(1, 1), (Places{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}}));
    // Compared with the list above, (1, 2), the doll facing (0, 0), is gone.
    EXPECT_EQ(Ability::limit_around_effect(0, 0, 0), (Places{{0, 1}, {1, 1}}));
    // Damage 3 uses up card 1's 3 health, and with the third argument true such a monster is
    // passed over, though its dead flag is not set.
    engine::monster_at(0, 1)->damage = 3;
    EXPECT_EQ(Ability::around_effect(0, 0, true), (Places{{1, 1}, {1, 2}}));
    // The dead flag alone removes (1, 0) although it still holds its cell; the player's place 3 is
    // among the candidates.
    engine::monster_at(1, 0)->dead = true;
    EXPECT_EQ(Ability::random_effect(true, 1), (Places{{1, 1}, {1, 2}, {1, 3}}));
}

TEST_F(TargetingTest, PoolsDrawOnceFromTheSharedGenerator) {
    // The elemental numbers are not in the tables loaded by SetUp, so this pool does not depend on
    // those rows.
    const std::vector<std::pair<Pool, std::vector<int>>> pools{
        {Pool::five_cost, {6}}, {Pool::spell, {5}}, {Pool::elemental, {102, 103, 104, 105, 106, 231}}};
    for (const auto& [kind, pool] : pools) {
        const int c = Ability::choose_random(kind);
        EXPECT_NE(std::find(pool.begin(), pool.end(), c), pool.end()) << int(kind);
    }
    // No pooled monster costs 4: the given card itself.
    EXPECT_EQ(Ability::choose_random(Pool::same_cost, 7), 7);
    // The same seed draws the same card.
    app::S_d::set_random(std::make_shared<app::Sfmt>(42));
    const int first = Ability::choose_random(Pool::any_monster);
    app::S_d::set_random(std::make_shared<app::Sfmt>(42));
    EXPECT_EQ(Ability::choose_random(Pool::any_monster), first);
}

// How many outputs the shared generator, seeded with the seed, has given since: both clients and a
// replay only stay in step when every decision takes the same number of draws.
int draws_since_seeding(int seed) {
    // Takes an output from the shared generator itself, so it must be seeded again before another
    // measurement.
    const int next = app::S_d::random()->nextMt();
    app::Sfmt fresh(seed);
    // The fresh generator replays the same sequence until it meets that output. After one draw the
    // next output is the second, which the fresh one gives at k = 1, so 1 is returned.
    for (int k = 0; k < 1000; ++k)
        if (fresh.nextMt() == next) return k;
    // No match in 1000 outputs: the generator was seeded differently or has run further than that.
    return -1;
}

TEST_F(TargetingTest, EveryPoolTakesOneDraw) {
    struct Case {
        Pool kind;
        int card, mana;
        std::vector<int> pool;  // empty: every card number would do, only the draw is checked
    };
    const std::vector<Case> cases{
        {Pool::five_cost, -1, 0, {6}},  // cost 5, not card 9 (kept out)
        {Pool::doll, -1, 0, {3, 8}},    // dolls
        {Pool::same_cost, 8, 0, {8}},   // the same cost as card 8
        {Pool::same_cost, 7, 0, {7}},   // no pooled monster of that cost: the given card
        {Pool::spell, -1, 0, {5}},      // spells of rarity exactly 0, not card 10
        {Pool::same_mana, 2, 5, {6}},   // cost equal to the mana
        {Pool::same_mana, 2, 4, {2}},   // none of that cost: the given card
        {Pool::elemental, -1, 0, {102, 103, 104, 105, 106, 231}},
        {Pool(9), -1, 0, {0}},  // no such pool: card number 0, after its draw
        {Pool::one_cost, -1, 0, {}},
        {Pool::any_monster, -1, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " card " << c.card << " mana " << c.mana);
        // Seeded anew for each case, so the count below covers this one choice and no earlier one.
        app::S_d::set_random(std::make_shared<app::Sfmt>(77));
        const int drawn = Ability::choose_random(c.kind, c.card, c.mana);
        if (!c.pool.empty()) {
            EXPECT_NE(std::find(c.pool.begin(), c.pool.end(), drawn), c.pool.end()) << drawn;
        }
        // Holds even where there is nothing to choose: a pool of one card, the fallback to the
        // given card and an unknown kind all use exactly one output.
        EXPECT_EQ(draws_since_seeding(77), 1);
    }
    // Kind 6 never yields a spell or a card kept out of the pools.
    app::S_d::set_random(std::make_shared<app::Sfmt>(5));
    // One draw could miss a wrong card by luck, so many are taken; the fixed seed makes the run
    // repeatable.
    for (int i = 0; i < 200; ++i) {
        const int drawn = Ability::choose_random(Pool::any_monster);
        EXPECT_TRUE(drawn != 5 && drawn != 7 && drawn != 9 && drawn != 10) << drawn;
    }
}

TEST_F(TargetingTest, ShuffleDrawsOncePerCard) {
    app::S_d::set_random(std::make_shared<app::Sfmt>(9));
    B_d::mut_deck()[1].clear();
    ability_->shuffle(1);
    // An empty deck must leave the generator untouched.
    EXPECT_EQ(draws_since_seeding(9), 0);

    app::S_d::set_random(std::make_shared<app::Sfmt>(9));
    B_d::mut_deck()[0] = {1, 2, 3, 4, 5};
    ability_->shuffle(0);
    // Five cards take five draws, so the last card uses one too, even if it has nowhere left to
    // go.
    EXPECT_EQ(draws_since_seeding(9), 5);
    // Sorts a copy, so the deck keeps its shuffled order. Equal sorted lists show that no card was
    // lost or doubled; the new order itself is not checked.
    auto sorted = B_d::deck(0);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (battle::IntList{1, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace engine_test
