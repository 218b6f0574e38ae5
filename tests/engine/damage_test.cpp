// Damage batches: the modifiers in their order, heals and their cap, pierce and splash, the source
// rules, the reactions and the order they run in, and invariants over random boards.
#include "engine_fixture.hpp"

#include <random>

namespace engine_test {
namespace {

using engine::DamageEntry;
using std::nullopt;

// Drives the batch step directly: a test puts monsters on the board, hands a list of entries to
// hit() and reads back piece damage, the shown number and the records left on the stack. The
// board, turn, stack and running attack are static state in B_d, so a test that loops over cases
// has to reset them between cases, mostly through clear_board(). An entry reads {amount, seat,
// place, type, source piece}. Places 0 to 2 are the cells and 3 is the player. A negative amount
// is a heal.
class DamageTest : public EngineTest {
protected:
    void SetUp() override {
        // The skill rows below read {skill, {ability, timing}}. A piece holding skill 302
        // therefore answers at timing 32 with a record of ability 1302, and the tests look for
        // that number on the stack.
        EngineTest::SetUp();
        // Card 1: a plain 5/10. Card 2: a 5/2. Skills 500-504 are reactions of timings 30 to 34,
        // skill 206 answers an attack, 225 a big hit.
        use_tables({{1, card_row("monster", 1, 0, {}, 5, 10)}, {2, card_row("monster", 1, 0, {}, 5, 2)}},
                   {{300, {1300, 30}},
                    {301, {1301, 31}},
                    {302, {1302, 32}},
                    {303, {1303, 33}},
                    {304, {1304, 34}},
                    {206, {1206, 0}},
                    {321, {1321, 0}},
                    {225, {181, 0}}});
        B_d::set_now_turn(0);
    }

    // Calls damage() without running the stack afterwards, so the reactions it queued are still
    // there to be inspected in order. The result is a constant 0 that the tests ignore.
    int hit(const std::vector<DamageEntry>& entries) {
        ability_->damage_array = entries;
        ability_->damage();
        return 0;
    }
    // Empty cells, unhurt heroes without keywords, an empty stack.
    void clear_board() {
        // The turn is not reset here, so cases that depend on it set it themselves after this
        // call. Heroes stay in place and lose just their damage and skills.
        for (int seat = 0; seat < 2; ++seat) {
            for (int cell = 0; cell < 3; ++cell) B_d::field_A[std::size_t(seat)][std::size_t(cell)] = nullptr;
            hero(seat)->damage = 0;
            hero(seat)->skill.clear();
        }
        B_d::mut_stock().clear();
        B_d::set_now_attack({});
    }
    // Pairs of ability and seat, front of the stack first. The record -3 closes the lists that
    // damage() leaves.
    static std::vector<std::pair<int, int>> stock_keys() {
        std::vector<std::pair<int, int>> keys;
        for (const auto& r : B_d::stock()) keys.push_back({r.ability, r.seat});
        return keys;
    }
};

// One fighter hits another, and expected is both the damage taken and the number shown. The shield
// flag is separate, because a hit can come to 0 without one (skill 361) or keep some damage and
// still show it (skill 11).
struct ModCase {
    const char* name;
    std::vector<int> target_skills;
    std::vector<int> source_skills;
    int others_170;  // monsters with skill 170 besides the two fighters
    int amount;
    int type;
    int expected;
    bool shield;
};

TEST_F(DamageTest, ModifiersApplyInOrder) {
    // The numbers pin the order of the steps. With two 170s, 1 + 2 + 2 = 5, and 132 turns that 5
    // into 0 while it lets a plain 4 through. With one 170 against skill 12, 1 + 2 - 3 = 0; taking
    // the armour first would stop at 0 and then add 2. Skill 12 beside skill 10 takes 3 and not 4,
    // so armours do not add up.
    const std::vector<ModCase> cases{
        {"two 170s add 4", {}, {}, 2, 1, 1, 5, false},
        {"132 after the bonus", {132}, {}, 2, 1, 1, 0, false},
        {"132 below 5", {132}, {}, 0, 4, 1, 4, false},
        {"Invincible with armour shows the shield", {9, 10}, {}, 0, 6, 1, 0, true},
        {"SuperArmor beats Armor", {12, 10}, {}, 0, 6, 1, 3, true},
        {"DiArmor", {11}, {}, 0, 6, 1, 4, true},
        {"armour never makes a heal", {12}, {}, 0, 2, 1, 0, true},
        {"361 stops a spell", {361}, {}, 0, 6, 3, 0, false},
        {"361 lets an ability through", {361}, {}, 0, 6, 1, 6, false},
        {"23 stops a blow on it", {23}, {}, 0, 6, 0, 0, false},
        {"23 lets an ability through", {23}, {}, 0, 6, 1, 6, false},
        {"23 on the striker", {}, {23}, 0, 6, 0, 0, false},
        {"23 stops a player's blow", {23}, {}, 0, 6, 2, 0, false},
        {"23 lets a spell through", {23}, {}, 0, 6, 3, 6, false},
        {"361 stops a player's blow", {361}, {}, 0, 6, 2, 0, false},
        {"170 counts before armour", {12}, {}, 1, 1, 1, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear_board();
        B_d::set_now_turn(0);
        B_d::mut_stock().clear();
        auto source = put_monster(1, 0, 0, c.source_skills);
        auto target = put_monster(1, 1, 0, c.target_skills);
        // The index is the seat, so the first 170 stands beside the striker and the second beside
        // the target. The expected 5 shows that the bonus counts from both sides.
        for (int i = 0; i < c.others_170; ++i) put_monster(1, i, 2, {170});
        hit({{c.amount, 1, 0, c.type, source->total_field_number}});
        EXPECT_EQ(target->damage, c.expected);
        // Stops here when no number was made, since the next line reads through the pointer.
        ASSERT_TRUE(target->damage_text);
        EXPECT_EQ(target->damage_text->shown(), c.expected);
        // The burst starts opaque and fades over 0.4 s; no frame has run yet.
        auto shield = target->s_image<platform::Image>("shield");
        ASSERT_TRUE(shield);
        EXPECT_EQ(shield->alpha() > 0.5, c.shield);
    }
}

TEST_F(DamageTest, HealsAreCappedAndStayHeals) {
    auto hurt = put_monster(1, 0, 0, {});
    auto whole = put_monster(1, 0, 1, {});
    auto watcher = put_monster(1, 1, 0, {302});
    hurt->damage = 2;
    // A heal of 5 on 2 damage restores 2, and the number shows the 2 that was really healed. The
    // watcher on the other seat answers it at timing 32.
    hit({{-5, 0, 0, 1, nullopt}});
    EXPECT_EQ(hurt->damage, 0);
    EXPECT_EQ(hurt->damage_text->shown(), 2);
    EXPECT_EQ(stock_keys(), (std::vector<std::pair<int, int>>{{1302, 1}, {-3, 0}}));

    B_d::mut_stock().clear();
    // An amount of 0 has no sign to mark it as a heal, so the flag has to say it. Both entries of
    // this batch go to the undamaged piece on cell 1.
    DamageEntry zero{0, 0, 1, 1, nullopt};
    zero.heal = true;
    hit({zero, {-3, 0, 1, 1, nullopt}});
    EXPECT_EQ(whole->damage, 0);
    EXPECT_EQ(whole->damage_text->shown(), 0);
    // No timing-32 reaction for heals that heal nothing.
    EXPECT_EQ(stock_keys(), (std::vector<std::pair<int, int>>{{-3, 0}}));
    (void)watcher;
}

// The badge tells a heal from a hit, also where both show 0: the heal badge is the wider picture.
TEST_F(DamageTest, HealsShowTheHealBadgeEvenWhenTheyHealNothing) {
    // The pictures are 40 and 4 pixels wide, so the width of the badge tells which one was used
    // even when the numbers are equal.
    const auto white = platform::Color::rgb(0xffffff);
    managers_["asset_manager_2"]->add_texture(
        "heal", platform::Texture::from_source(platform::TextureSource::solid(40, 40, white)));
    managers_["asset_manager_2"]->add_texture(
        "damage", platform::Texture::from_source(platform::TextureSource::solid(4, 4, white)));
    DamageEntry nothing{0, 0, 0, 1, nullopt};
    nothing.heal = true;
    struct Case {
        const char* name;
        DamageEntry entry;
        int damage_before;
        bool heal_badge;
        int shown;
    };
    // Two rows show the same 0 on a piece with 2 damage and differ just in the heal flag, so the
    // badge has to follow the flag there and not the number.
    const std::vector<Case> cases{
        {"a heal of an undamaged piece", {-3, 0, 0, 1, nullopt}, 0, true, 0},
        {"a flagged heal of 0", nothing, 2, true, 0},
        {"a heal capped at the damage", {-5, 0, 0, 1, nullopt}, 2, true, 2},
        {"a hit of 0", {0, 0, 0, 1, nullopt}, 2, false, 0},
        {"a hit", {3, 0, 0, 1, nullopt}, 0, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear_board();
        auto m = put_monster(1, 0, 0, {});
        m->damage = c.damage_before;
        hit({c.entry});
        EXPECT_EQ(m->damage_text->shown(), c.shown);
        // The limit of 30 lies between the two picture widths set above. Changing either texture
        // means checking this limit again.
        EXPECT_EQ(m->damage_text->bounds_in(m->damage_text.get()).width > 30, c.heal_badge);
    }
}

// Each rule that answers a hit under a condition, with the condition held and not held.
TEST_F(DamageTest, ConditionalRulesAnswerOnlyWhenTheirConditionHolds) {
    // An empty front_args skips the argument check, which suits the rows where -3 alone is left on
    // the stack. Null arguments become -99 so that they can be told from a real 0, which is a
    // valid seat and cell.
    struct Case {
        const char* name;
        int turn;
        std::vector<int> striker;    // seat 0 cell 0, the entry's source
        std::vector<int> target;     // seat 1 cell 1 (or its player's skills for place 3)
        std::vector<int> bystander;  // seat 1 cell 2
        int amount, type, place;
        std::vector<int> expected;    // the stack, front first
        std::vector<int> front_args;  // when given: the front record's arguments (null = -99)
        bool dead;
    };
    // Rows come mostly in pairs that change one condition, such as the turn, the type or the
    // amount. For 231 the player holds skill 10, so a blow of 4 arrives as 3 and the record
    // carries 3, not 4. For 284 a blow of 1 kills a piece with 10 health, while 1 of ability
    // damage leaves it alive.
    const std::vector<Case> cases{
        {"62 on the turn owner's striker", 0, {62}, {}, {}, 2, 0, 1, {60, -3}, {0, 0, -99, -99}, false},
        {"62 off its seat's turn", 1, {62}, {}, {}, 2, 0, 1, {-3}, {}, false},
        {"119 names its target", 1, {119}, {}, {}, 2, 0, 1, {94, -3}, {0, 0, 1, 1}, false},
        {"130 answers a blow", 0, {130}, {}, {}, 2, 0, 1, {105, -3}, {0, 0, 1, 1}, false},
        {"130 not for ability damage", 0, {130}, {}, {}, 2, 1, 1, {-3}, {}, false},
        {"130 not when its blow is cut to 0", 0, {130}, {9}, {}, 2, 0, 1, {-3}, {}, false},
        {"225 at 4", 0, {}, {225}, {}, 4, 1, 1, {181, -3}, {1, 1, -99, -99, 225}, false},
        {"225 below 4", 0, {}, {225}, {}, 3, 1, 1, {-3}, {}, false},
        {"284 falls to a blow", 0, {}, {284}, {}, 1, 0, 1, {-3}, {}, true},
        {"284 keeps to ability damage", 0, {}, {284}, {}, 1, 1, 1, {-3}, {}, false},
        {"34 on the side that waits", 0, {}, {}, {304}, 1, 1, 1, {1304, -3}, {1, 2, -99, -99, 304}, false},
        {"34 not on the turn owner's side", 1, {}, {}, {304}, 1, 1, 1, {-3}, {}, false},
        {"31 from the others, not the one hit", 0, {}, {301}, {301}, 1, 1, 1, {1301, -3}, {1, 2, -99, -99, 301}, false},
        {"231 passes what reached the player", 0, {231}, {10}, {}, 4, 0, 3, {187, -3}, {0, 0, -99, 3}, false},
        {"231 only on a player", 0, {231}, {}, {}, 4, 0, 1, {-3}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear_board();
        B_d::set_now_turn(c.turn);
        auto striker = put_monster(1, 0, 0, c.striker);
        // The monster on cell 1 is there in every row, because its dead flag is checked at the
        // end. When the entry aims at the player, the skills go to the hero and this monster stays
        // plain.
        auto target = put_monster(1, 1, 1, c.place == 1 ? c.target : std::vector<int>{});
        if (c.place == 3) hero(1)->skill = c.target;
        put_monster(1, 1, 2, c.bystander);
        hit({{c.amount, 1, c.place, c.type, striker->total_field_number}});
        EXPECT_EQ(stock_ids(), c.expected);
        if (!c.front_args.empty()) {
            std::vector<int> args;
            for (const auto& a : *B_d::stock().front().args) args.push_back(a ? *a : -99);
            EXPECT_EQ(args, c.front_args);
            EXPECT_TRUE(B_d::stock().front().has_source_piece());
        }
        EXPECT_EQ(target->dead, c.dead);
    }
}

// Starting from 3 damage, the hit adds 4 and the heal of 5 takes back 3, which ends at 4. Applying
// the entries one after the other would give 7 - 5 = 2.
TEST_F(DamageTest, HealsReadDamageFromTheBatchStart) {
    auto m = put_monster(1, 0, 0, {});
    m->damage = 3;
    // The hit of 4 lands only at the end: the heal's cap is still 3.
    hit({{4, 0, 0, 1, nullopt}, {-5, 0, 0, 1, nullopt}});
    EXPECT_EQ(m->damage, 4);
}

// The first heal uses up both points of damage, so the second has nothing left and shows 0.
// Capping each heal alone at 2 would end at -2.
TEST_F(DamageTest, TwoHealsOfOnePieceShareTheCap) {
    auto m = put_monster(1, 0, 0, {});
    m->damage = 2;
    hit({{-2, 0, 0, 1, nullopt}, {-2, 0, 0, 1, nullopt}});
    EXPECT_EQ(m->damage, 0);
    EXPECT_EQ(m->damage_text->shown(), 0);
}

// The excess is treated as a new hit on the player: the bonus of skill 170 and the player's own
// armour both apply to it. Without that second pass the player would take 5 instead of 6.
TEST_F(DamageTest, PierceSendsTheExcessToThePlayerAndIsModifiedAgain) {
    auto striker = put_monster(1, 0, 0, {8});
    auto target = put_monster(2, 1, 0, {});
    hero(1)->skill.push_back(10);
    put_monster(1, 1, 2, {170});
    // 5 + 2 = 7 against 2 remaining: 2 to the monster, 5 to the player, then +2 -1.
    hit({{5, 1, 0, 0, striker->total_field_number}});
    EXPECT_EQ(target->damage, 2);
    EXPECT_EQ(hero(1)->damage, 6);
}

TEST_F(DamageTest, PierceCases) {
    struct Case {
        const char* name;
        int turn;
        int target_damage_before;
        int expected_target, expected_hero;
    };
    // The target has 2 health. In the second row the striker's seat does not own the turn, so all
    // 5 stay on the monster, beyond its health. In the third it already has 3 damage, one more
    // than its health: the missing health counts as 0 and not -1, so the player gets 5 and not 6.
    const std::vector<Case> cases{
        {"pierce 5 against 2", 0, 0, 2, 3},
        {"counter-blow of the other seat does not pierce", 1, 0, 5, 0},
        {"held-back death: all goes through", 0, 3, 3, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear_board();
        B_d::mut_stock().clear();
        B_d::set_now_turn(c.turn);
        auto striker = put_monster(1, 0, 0, {8});
        auto target = put_monster(2, 1, 0, {});
        target->damage = c.target_damage_before;
        hit({{5, 1, 0, 0, striker->total_field_number}});
        EXPECT_EQ(target->damage, c.expected_target);
        EXPECT_EQ(hero(1)->damage, c.expected_hero);
    }
}

TEST_F(DamageTest, SplashHitsTheLaneNeighbours) {
    struct Case {
        const char* name;
        int target_cell;
        int amount;
        std::array<int, 3> expected;
    };
    // The neighbours take half the blow rounded down: 5 gives 2 and 1 gives 0. A blow on cell 0
    // reaches cell 1 but not cell 2.
    const std::vector<Case> cases{
        {"middle splashes both sides", 1, 5, {2, 5, 2}},
        {"edge splashes the middle", 0, 5, {5, 2, 0}},
        {"1 splashes nothing", 1, 1, {0, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear_board();
        B_d::mut_stock().clear();
        B_d::set_now_turn(0);
        auto striker = put_monster(1, 0, 0, {239});
        // All three cells are filled because the check below reads each of them without testing
        // for an empty one.
        for (int cell = 0; cell < 3; ++cell) put_monster(1, 1, cell, {});
        hit({{c.amount, 1, c.target_cell, 0, striker->total_field_number}});
        for (int cell = 0; cell < 3; ++cell)
            EXPECT_EQ(engine::monster_at(1, cell)->damage, c.expected[std::size_t(cell)]);
    }
}

// One point of damage cannot kill a piece with 10 health, so the death has to come from the
// striker's skills. The grant and the reaction of skill 321 must appear in the same batch, with
// that reaction at the front of the stack.
TEST_F(DamageTest, SourceRulesKillPalsyAndReact) {
    auto striker = put_monster(1, 0, 0, {163, 101, 321});
    auto target = put_monster(1, 1, 1, {});
    hit({{1, 1, 1, 0, striker->total_field_number}});
    EXPECT_TRUE(target->dead);
    ASSERT_FALSE(target->enchant_skill.empty());
    EXPECT_EQ(target->enchant_skill.back(), (battle::SkillGrant{5, 100}));
    ASSERT_GE(B_d::stock().size(), 2u);
    const auto& r = B_d::stock().front();
    EXPECT_EQ(r.ability, 1321);
    EXPECT_EQ(r.source_piece, striker->total_field_number);
}

// An entry aimed at an empty cell changes nothing and raises no reaction, yet the closing -3 is
// still queued. A batch without entries behaves the same way.
TEST_F(DamageTest, EmptyTargetAndEmptyQueue) {
    auto m = put_monster(1, 0, 0, {300});
    hit({{3, 1, 1, 1, nullopt}});
    EXPECT_EQ(stock_keys(), (std::vector<std::pair<int, int>>{{-3, 0}}));
    B_d::mut_stock().clear();
    hit({});
    EXPECT_EQ(stock_keys(), (std::vector<std::pair<int, int>>{{-3, 0}}));
    EXPECT_EQ(m->damage, 0);
}

// The piece that was hit answers at timing 30 from cell 1 and still takes its place by cell,
// between the other seat's records and its neighbour on cell 2. The last pair, {0, 0}, is the
// closing -3 record and not a piece.
TEST_F(DamageTest, ReactionsRunTurnOwnerFirstByCell) {
    // Seat 1 owns the turn: its pieces answer first, cell 0 to 2, then seat 0's.
    B_d::set_now_turn(1);
    auto t = put_monster(1, 0, 1, {300});  // hit: its own timing-30 reaction
    put_monster(1, 0, 2, {301});
    put_monster(1, 1, 0, {301});
    put_monster(1, 1, 2, {301});
    hit({{1, 0, 1, 1, nullopt}});
    std::vector<std::array<int, 2>> order;
    for (const auto& r : B_d::stock()) order.push_back({r.seat, engine::arg(r.args, 1)});
    EXPECT_EQ(order, (std::vector<std::array<int, 2>>{{1, 0}, {1, 2}, {0, 1}, {0, 2}, {0, 0}}));
    EXPECT_EQ(B_d::stock().back().ability, -3);
    (void)t;
}

TEST_F(DamageTest, AttackReactionsComeFromTheFirstPositiveEntryOnly) {
    auto attacker = put_monster(1, 0, 0, {});
    put_monster(1, 1, 1, {9});  // attacked, takes 0
    auto watcher = put_monster(1, 1, 2, {206});
    put_monster(1, 0, 2, {206});  // on the attacking side: silent
    // Seat 0 cell 0 is attacking seat 1 cell 1. The four numbers stay until an entry with a
    // positive result uses them up, so the blocked blow below must leave them in place.
    B_d::set_now_attack({0, 0, 1, 1});
    hit({{3, 1, 1, 0, attacker->total_field_number}});
    EXPECT_EQ(B_d::now_attack().size(), 4u);  // the entry came to 0
    B_d::mut_stock().clear();
    // Both entries come to 3. The first raises the answer and empties the running attack, so the
    // second finds none and the watcher answers once, not twice.
    hit({{3, 1, 2, 1, nullopt}, {3, 1, 2, 1, nullopt}});
    EXPECT_TRUE(B_d::now_attack().empty());
    int count = 0;
    for (const auto& r : B_d::stock())
        if (r.ability == 1206) {
            ++count;
            EXPECT_EQ(r.source_piece, watcher->total_field_number);
            EXPECT_EQ(engine::arg(r.args, 2), 0);
            EXPECT_EQ(engine::arg(r.args, 3), 0);
        }
    EXPECT_EQ(count, 1);
}

// Place 3 aims at the player. The striker's own rule goes ahead of the timing-33 reaction, and its
// fourth argument is the damage that arrived, here 4.
TEST_F(DamageTest, PlayerDamageRaisesTiming33AndSourceRules) {
    auto striker = put_monster(1, 0, 0, {136});
    put_monster(1, 1, 0, {303});
    hit({{4, 1, 3, 0, striker->total_field_number}});
    std::vector<int> ids;
    for (const auto& r : B_d::stock()) ids.push_back(r.ability);
    EXPECT_EQ(ids, (std::vector<int>{109, 1303, -3}));
    EXPECT_EQ(engine::arg(B_d::stock().front().args, 3), 4);
    EXPECT_EQ(hero(1)->damage, 4);
}

// The hit of 9 is far above the 2 health, but damage() neither clears the cell nor silences the
// piece's own reaction. Clearing is left to the records on the stack, which do not run here.
TEST_F(DamageTest, LethalHitStillReactsAndStaysOnTheBoard) {
    auto m = put_monster(2, 1, 0, {300});
    hit({{9, 1, 0, 1, nullopt}});
    EXPECT_EQ(engine::monster_at(1, 0), m);
    EXPECT_EQ(B_d::stock().front().ability, 1300);
    EXPECT_EQ(engine::arg(B_d::stock().front().args, 4), 300);
}

// Random boards and batches: a positive entry never heals, and no piece ends with negative damage.
TEST_F(DamageTest, RandomBatchesKeepTheirSigns) {
    // A fixed seed, so that a failing round comes back when the test is run again.
    std::mt19937 gen(99);
    const std::vector<int> pool{8, 9, 10, 11, 12, 23, 132, 170, 239, 361, 163, 284};
    for (int round = 0; round < 60; ++round) {
        clear_board();
        B_d::mut_stock().clear();
        B_d::set_now_turn(int(gen() % 2));
        for (int seat = 0; seat < 2; ++seat)
            for (int cell = 0; cell < 3; ++cell)
                if (gen() % 4 != 0) {
                    std::vector<int> skills;
                    for (int k = int(gen() % 3); k > 0; --k) skills.push_back(pool[gen() % pool.size()]);
                    // Damage starts at 0 to 3 while card 2 has 2 health, so some pieces enter the
                    // batch already past their health, as with a held-back death.
                    put_monster(int(gen() % 2) + 1, seat, cell, skills)->damage = int(gen() % 4);
                }
        std::vector<DamageEntry> batch;
        for (int k = int(gen() % 5) + 1; k > 0; --k) {
            // Amounts run from -4 to 8, so heals, zeros and hits mix in one batch. Place 3 brings
            // in the players, and places that are empty are allowed too.
            DamageEntry e{int(gen() % 13) - 4, int(gen() % 2), int(gen() % 4), int(gen() % 5), nullopt};
            if (auto s = engine::monster_at(int(gen() % 2), int(gen() % 3)); s && gen() % 2)
                e.source_piece = s->total_field_number;
            batch.push_back(e);
        }
        std::array<std::array<int, 4>, 2> before{};
        for (int seat = 0; seat < 2; ++seat)
            for (int place = 0; place < 4; ++place)
                if (auto p = B_d::piece_at(seat, place)) before[std::size_t(seat)][std::size_t(place)] = p->damage;
        // A heal may lower damage, so the comparison with the values before the batch is made just
        // for batches without a negative amount. The check against 0 holds for all of them.
        bool heals_any = false;
        for (const auto& e : batch) heals_any = heals_any || e.amount < 0;
        hit(batch);
        for (int seat = 0; seat < 2; ++seat)
            for (int place = 0; place < 4; ++place)
                if (auto p = B_d::piece_at(seat, place)) {
                    EXPECT_GE(p->damage, 0);
                    if (!heals_any) {
                        EXPECT_GE(p->damage, before[std::size_t(seat)][std::size_t(place)]);
                    }
                }
    }
}

// Random batches run through the stack: once it has emptied, no dead piece is left on a cell.
TEST_F(DamageTest, NoDeadPieceStaysOnceTheStackEmpties) {
    std::mt19937 gen(17);
    const std::vector<int> pool{8, 10, 23, 163, 170, 239, 284};
    for (int round = 0; round < 20; ++round) {
        clear_board();
        B_d::set_damage_time(0);
        B_d::set_now_turn(int(gen() % 2));
        for (int seat = 0; seat < 2; ++seat)
            for (int cell = 0; cell < 3; ++cell)
                if (gen() % 3) {
                    std::vector<int> skills;
                    if (gen() % 2) skills.push_back(pool[gen() % pool.size()]);
                    put_monster(int(gen() % 2) + 1, seat, cell, skills);
                }
        std::vector<DamageEntry> batch;
        for (int k = int(gen() % 4) + 1; k > 0; --k) {
            DamageEntry e{int(gen() % 9), int(gen() % 2), int(gen() % 3), int(gen() % 2), nullopt};
            if (auto s = engine::monster_at(int(gen() % 2), int(gen() % 3))) e.source_piece = s->total_field_number;
            batch.push_back(e);
        }
        // The batch is set by hand and not through hit(), because damage() has to be called inside
        // run(), which then works through the records it queues.
        ability_->damage_array = batch;
        ASSERT_TRUE(run([this] { ability_->damage(); }));
        for (int seat = 0; seat < 2; ++seat)
            for (int cell = 0; cell < 3; ++cell)
                if (auto m = engine::monster_at(seat, cell)) {
                    // Both checks are needed: rules such as 284 can mark a piece dead while it
                    // still has health left.
                    EXPECT_GT(m->remaining(), 0) << seat << "," << cell;
                    EXPECT_FALSE(m->dead);
                }
    }
}

}  // namespace
}  // namespace engine_test
