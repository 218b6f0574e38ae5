// Deaths and exiles: soul from spawn deaths and its cap, the skill-262 exile, own-death records and
// death reactions with their order and the conditions of each timing.
#include "engine_fixture.hpp"

#include "engine/board_access.hpp"

#include <random>

namespace engine_test {
namespace {

// Checks what death() does with two queues of piece numbers, death_array for the dying and
// vanish_array for the exiled. The call itself settles soul, the list of destroyed monsters and
// the stack records, while the pieces leave their cells later as time passes. Tests therefore read
// the records right after the call and the cells after seconds() or frames(). The field, soul and
// stack are static state in B_d, so the looping tests clear them for each case.
class DeathTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // 1: spawn (no soul cost). 2: costs soul. 3: a doll. 4: card of catalogue 35.
        use_tables({{1, card_row("monster", 1, 0, {}, 1, 3)},
                    {2, card_row("monster", 1, 1, {}, 1, 3)},
                    {3, card_row("monster", 1, 0, {}, 1, 3, true)},
                    {4, card_row("monster", 1, 0, {}, 1, 3, false, 0, 35)}},
                   {{320, {1320, 20}},
                    {321, {1321, 21}},
                    {322, {1322, 22}},
                    {323, {1323, 23}},
                    {324, {1324, 24}},
                    {108, {1108, 0}}});
        B_d::set_now_turn(0);
    }
    // Just queues the numbers; nothing dies until death() is called.
    void kill(std::initializer_list<battle::Monster_spritePtr> ms) {
        for (const auto& m : ms) ability_->death_array.push_back(m->total_field_number);
    }
    static std::vector<int> stock_ids() {
        std::vector<int> ids;
        for (const auto& r : B_d::stock()) ids.push_back(r.ability);
        return ids;
    }
};

// Two deaths on top of 2 soul would give 4, so this reaches the cap of 3. Both deaths are still
// recorded, for the cap concerns the soul and not the list.
TEST_F(DeathTest, SoulFromSpawnDeathsIsCappedAtThree) {
    auto a = put_monster(1, 0, 0), b = put_monster(1, 0, 1);
    B_d::set_soul_now(0, 2);
    kill({a, b, a});  // an id queued twice counts once
    ability_->death();
    EXPECT_EQ(B_d::soul_now(0), 3);
    EXPECT_EQ(B_d::destroyed_monster().size(), 2u);
    seconds(0.5);
    EXPECT_FALSE(engine::monster_at(0, 0));
    EXPECT_FALSE(engine::monster_at(0, 1));
}

TEST_F(DeathTest, DollsAndSoulCardsGiveNoSoulButAreRecorded) {
    auto doll = put_monster(3, 1, 0), costly = put_monster(2, 1, 1);
    kill({doll, costly});
    ability_->death();
    EXPECT_EQ(B_d::soul_now(1), 0);
    // The list keeps the order of the queue, doll first, and this size check has to stop the test
    // before the two entries are read by index.
    ASSERT_EQ(B_d::destroyed_monster().size(), 2u);
    EXPECT_TRUE(B_d::destroyed_monster()[0].doll);
    EXPECT_FALSE(B_d::destroyed_monster()[1].doll);
}

// The survivor stands on seat 1 and also turns the death on seat 0. As an exile that piece loses
// its own-death ability 1320, so the recomputation -1 is alone on the stack, with no record of a
// death and no soul.
TEST_F(DeathTest, SurvivorWith262TurnsDeathsIntoExiles) {
    auto a = put_monster(1, 0, 0, {320}), b = put_monster(1, 1, 0);
    put_monster(1, 1, 2, {262});
    kill({a, b});
    ability_->death();
    EXPECT_EQ(stock_ids(), (std::vector<int>{-1}));
    EXPECT_TRUE(B_d::destroyed_monster().empty());
    EXPECT_EQ(B_d::soul_now(0) + B_d::soul_now(1), 0);
    EXPECT_EQ(app::S_d::sound_stock(), "vanish");
    seconds(0.5);
    EXPECT_FALSE(engine::monster_at(0, 0));
    EXPECT_FALSE(engine::monster_at(1, 0));
}

// The skill has to be held by a piece that outlives the call. Here its holder is the one dying, so
// it counts as an ordinary death.
TEST_F(DeathTest, Dying262TurnsNothing) {
    auto a = put_monster(1, 0, 0, {262});
    kill({a});
    ability_->death();
    EXPECT_EQ(B_d::destroyed_monster().size(), 1u);
}

TEST_F(DeathTest, ReactionTimingsCountTheRightDeaths) {
    struct Case {
        const char* name;
        int skill;
        int watcher_seat;
        int expected;
    };
    // Deaths: seat 0 cells 0 and 1 (spawns), seat 1 cell 0 (a doll); the watcher is on cell 2.
    const std::vector<Case> cases{
        {"21: own side", 321, 0, 2}, {"22: both sides", 322, 0, 3}, {"23: other side", 323, 0, 1},
        {"24: no dolls", 324, 0, 2}, {"23 from seat 1", 323, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int seat = 0; seat < 2; ++seat)
            for (int cell = 0; cell < 3; ++cell) B_d::field_A[std::size_t(seat)][std::size_t(cell)] = nullptr;
        B_d::mut_stock().clear();
        auto a = put_monster(1, 0, 0), b = put_monster(1, 0, 1), d = put_monster(3, 1, 0);
        put_monster(1, c.watcher_seat, 2, {c.skill});
        kill({a, b, d});
        ability_->death();
        int n = 0;
        for (const auto& r : B_d::stock()) n += r.ability == 1000 + c.skill;
        EXPECT_EQ(n, c.expected);
        // Empties the queue so that numbers from this case cannot reach the next call of death().
        ability_->death_array.clear();
    }
}

TEST_F(DeathTest, OwnDeathRunsAfterTheRecomputationThenReactions) {
    auto a = put_monster(1, 0, 1, {320});
    auto w = put_monster(1, 1, 0, {322});
    kill({a});
    // Stands for work already waiting. It must come out last, which shows that the new records go
    // in front of the old ones.
    B_d::mut_stock().push_back(engine::record(77, 0, nullptr, 0));
    ability_->death();
    EXPECT_EQ(stock_ids(), (std::vector<int>{-1, 1320, 1322, 77}));
    const auto& own = B_d::stock()[1];
    // The farewell does not name its piece, which is leaving the board. It carries seat 0, cell 1
    // and card 1 as arguments instead, whereas the watcher's reaction after it does name its
    // piece.
    EXPECT_FALSE(own.has_source_piece());
    EXPECT_EQ(engine::arg(own.args, 0), 0);
    EXPECT_EQ(engine::arg(own.args, 1), 1);
    EXPECT_EQ(engine::arg(own.args, 3), 1);
    EXPECT_EQ(B_d::stock()[2].source_piece, w->total_field_number);
}

// A dying piece leaves after 0.11 s with its blast on its place, an exiled one after 0.3 s, and the
// stack goes on at 0.4 s, when both cells are empty.
TEST_F(DeathTest, RemovalsKeepTheirTimesAndTheBlastMarksThePlace) {
    B_d::set_now_turn(1);
    auto dying = put_monster(1, 1, 2), exiled = put_monster(1, 0, 0);
    kill({dying});
    ability_->vanish_array.push_back(exiled->total_field_number);
    ability_->death();
    // One blast for two removals: it belongs to the dying piece, and the exiled one leaves without
    // any.
    ASSERT_EQ(effect_->children().size(), 1u);
    const auto place = engine::place_of(1, 2);
    EXPECT_DOUBLE_EQ(effect_->children()[0]->x(), place.x);
    EXPECT_DOUBLE_EQ(effect_->children()[0]->y(), place.y);
    // The counts add up over the test: 5 frames fall before the first removal and 7 after it, 15
    // are past the second, and 21 are past the moment the stack goes on. A change to the frame
    // length or the delays moves these limits.
    frames(5);
    EXPECT_TRUE(engine::monster_at(1, 2));
    frames(2);
    EXPECT_FALSE(engine::monster_at(1, 2));
    EXPECT_TRUE(engine::monster_at(0, 0));
    frames(8);
    EXPECT_FALSE(engine::monster_at(0, 0));
    EXPECT_EQ(scene_.idle, 0);
    frames(6);
    EXPECT_EQ(scene_.idle, 1);
    EXPECT_EQ(B_d::destroyed_monster().size(), 1u);
    EXPECT_EQ(B_d::soul_now(1), 1);
    EXPECT_EQ(B_d::soul_now(0), 0);
}

// Through the stack: the reactions of a monster that died in the same call are dropped; its own
// death ability runs after the recomputation with its seat, cell and card; a survivor answers once
// per death it saw.
TEST_F(DeathTest, ReactionsOfTheDeadAreDroppedTheirFarewellsRun) {
    // The first monster also holds 321 and would answer the second one's death, but it died in the
    // same call. The two runs of 1321 below both come from the survivor on cell 2, one for each
    // death.
    auto a = put_monster(1, 0, 0, {320, 321}), b = put_monster(2, 0, 1);
    put_monster(1, 0, 2, {321});
    kill({a, b});
    ability_->death();
    ASSERT_TRUE(run_until_idle());
    const std::vector<Ran> expected{
        {-1, 0, 0, {}},
        {1320, 0, 0, {0, 0, -99, 1}},
        {1321, 0, 0, {0, 2, -99, -99, 321}},
        {1321, 0, 0, {0, 2, -99, -99, 321}},
    };
    ASSERT_GE(ran_.size(), expected.size());
    EXPECT_EQ(std::vector<Ran>(ran_.begin(), ran_.begin() + std::ptrdiff_t(expected.size())), expected);
    // Counts over the whole run and not just the expected beginning, so a dropped reaction cannot
    // turn up later unnoticed.
    EXPECT_EQ(std::count_if(ran_.begin(), ran_.end(), [](const Ran& r) { return r.id == 1321; }), 2);
}

// What a spell that destroys or exiles learns afterwards from now_destroying, and what each way of
// leaving gives: a monster queued both ways still says farewell but leaves as an exile.
TEST_F(DeathTest, DestroyedAndExiledLeaveDifferentTraces) {
    struct Case {
        const char* name;
        bool die, vanish, keeper;
        bool farewell, destroying, recorded;
    };
    // The third row is the mixed one: the piece still has its farewell and its number in
    // now_destroying, but it gives no soul, is not recorded and plays the sound of an exile.
    const std::vector<Case> cases{
        {"destroyed", true, false, false, true, true, true},
        {"exiled", false, true, false, false, false, false},
        {"queued both ways", true, true, false, true, true, false},
        {"turned into an exile by 262", true, false, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int seat = 0; seat < 2; ++seat)
            for (int cell = 0; cell < 3; ++cell) B_d::field_A[std::size_t(seat)][std::size_t(cell)] = nullptr;
        B_d::mut_stock().clear();
        B_d::mut_now_destroying().clear();
        B_d::mut_destroyed_monster().clear();
        B_d::set_soul_now(0, 0);
        auto m = put_monster(1, 0, 1, {320});
        if (c.keeper) put_monster(1, 1, 1, {262});
        if (c.die) kill({m});
        if (c.vanish) ability_->vanish_array.push_back(m->total_field_number);
        ability_->death();
        const auto ids = stock_ids();
        EXPECT_EQ(std::count(ids.begin(), ids.end(), 1320), c.farewell ? 1 : 0);
        EXPECT_EQ(B_d::now_destroying(), c.destroying ? std::vector<int>{m->total_field_number} : std::vector<int>{});
        EXPECT_EQ(B_d::destroyed_monster().size(), c.recorded ? 1u : 0u);
        EXPECT_EQ(B_d::soul_now(0), c.recorded ? 1 : 0);
        EXPECT_EQ(app::S_d::sound_stock(), c.recorded ? "" : "vanish");
        seconds(0.5);
        EXPECT_FALSE(engine::monster_at(0, 1));
        // The sound stays set until something replaces it, so it is cleared here to keep an
        // earlier "vanish" from being taken for the next case's result.
        app::S_d::set_sound_stock("");
    }
}

TEST_F(DeathTest, Skill108AnswersCard35OnlyInTheOtherSeatsTurn) {
    for (int turn : {0, 1}) {
        SCOPED_TRACE(turn);
        for (int seat = 0; seat < 2; ++seat)
            for (int cell = 0; cell < 3; ++cell) B_d::field_A[std::size_t(seat)][std::size_t(cell)] = nullptr;
        B_d::mut_stock().clear();
        B_d::set_now_turn(turn);
        // The dying card is the single holder of 108 here, so the one answer in seat 1's turn is
        // to its own death. In its own seat's turn there is none.
        auto dying = put_monster(4, 0, 0, {108});  // itself included
        put_monster(1, 0, 1);
        kill({dying});
        ability_->death();
        int n = 0;
        for (const auto& r : B_d::stock()) n += r.ability == 1108;
        EXPECT_EQ(n, turn == 1 ? 1 : 0);
        ability_->death_array.clear();
    }
}

// Random deaths: soul stays within 0..3 and no dead piece stays on a cell once the removals ran.
TEST_F(DeathTest, RandomDeathsKeepSoulInRange) {
    std::mt19937 gen(5);
    for (int round = 0; round < 30; ++round) {
        for (int seat = 0; seat < 2; ++seat) {
            // Starting values go up to 3, so some rounds begin with full soul and further deaths
            // must not push it over.
            B_d::set_soul_now(seat, int(gen() % 4));
            for (int cell = 0; cell < 3; ++cell) B_d::field_A[std::size_t(seat)][std::size_t(cell)] = nullptr;
        }
        B_d::mut_stock().clear();
        std::vector<int> ids;
        for (int seat = 0; seat < 2; ++seat)
            for (int cell = 0; cell < 3; ++cell)
                if (gen() % 3) {
                    // About one piece in eight holds 262, so some rounds turn their deaths into
                    // exiles. The queued pieces must be gone either way.
                    auto m = put_monster(int(gen() % 4) + 1, seat, cell,
                                         gen() % 8 ? std::vector<int>{} : std::vector<int>{262});
                    if (gen() % 2) ids.push_back(m->total_field_number);
                }
        ability_->death_array = ids;
        ability_->death();
        // Lets the timed removals finish before the cells are read and before the next round
        // refills them.
        seconds(0.5);
        for (int seat = 0; seat < 2; ++seat) {
            EXPECT_GE(B_d::soul_now(seat), 0);
            EXPECT_LE(B_d::soul_now(seat), 3);
            for (int cell = 0; cell < 3; ++cell)
                if (auto m = engine::monster_at(seat, cell)) {
                    EXPECT_EQ(std::count(ids.begin(), ids.end(), m->total_field_number), 0);
                }
        }
    }
}

}  // namespace
}  // namespace engine_test
