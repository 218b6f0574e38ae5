// The catalogue's frame: the table itself (one row an id, each in its file's range), every id of
// the built ranges drains the stack within the bound whatever it finds, a lane choice and its
// defaults, answers that were not offered, and the turn end of the sacrifice spell.
#include "catalogue_fixture.hpp"

namespace engine_test {
namespace {

using battle::k_hero_place;
namespace catalogue = engine::catalogue;

TEST(CatalogueTable, HasOneRowAnIdAndEveryRowInItsFilesRange) {
    EXPECT_EQ(catalogue::faults(), std::vector<std::string>{});
    const auto ids = catalogue::ids();
    for (int id : {21, 34, 51, 408, 409, 418, 419, 428, 429, 438, 439})
        EXPECT_FALSE(catalogue::find(id)) << id << " is absent";
    for (int id = 20; id <= 59; ++id)
        if (id != 21 && id != 34 && id != 51) EXPECT_TRUE(catalogue::find(id)) << id;
    EXPECT_TRUE(catalogue::find(500) && catalogue::find(606));
}

TEST(CatalogueTable, ASecondRowOrAStrayRowIsAFault) {
    const std::vector<catalogue::Range> doubled{
        {20, 29,
         [] {
             return catalogue::Rows{{20, "one", [](const catalogue::Step& s) { s.end(); }, {}, {}},
                                    {20, "again", [](const catalogue::Step& s) { s.end(); }, {}, {}},
                                    {30, "stray", [](const catalogue::Step& s) { s.end(); }, {}, {}},
                                    {21, "empty", {}, {}, {}}};
         },
         "test.cpp"},
    };
    const auto faults = catalogue::faults(doubled);
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_NE(faults[0].find("ability 20 has a second row"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("ability 30 is outside"), std::string::npos) << faults[1];
    EXPECT_NE(faults[2].find("ability 21 does nothing"), std::string::npos) << faults[2];
}

// Every id of the monster and spell ranges (absent ones included) on a full board and on an empty
// one: each drains the stack within the bound, choices taking the engine's own first candidate.
struct Bound {
    int id;
    bool full;
};

class EveryIdDrains : public CatalogueTest, public ::testing::WithParamInterface<Bound> {};

TEST_P(EveryIdDrains, WithinTheBound) {
    const auto [id, full] = GetParam();
    if (full) {
        put(k_wall, 0, 0);
        put(k_body, 0, 1);
        put(k_doll, 0, 2);
        put(k_wall, 1, 0);
        put(k_brute, 1, 1);
        put(k_giant, 1, 2);
        add_to_hand(k_body, 0);
        add_to_hand(k_body, 0);
        B_d::set_mana_now(0, 5);
        B_d::set_soul_now(0, 2);
        B_d::mut_destroyed_monster().push_back({k_brute, 0, 0, false});
    }
    const bool spell = id >= 400;
    auto args = spell ? battle::make_args({k_spell_card, 0, 1, 1}) : battle::make_args({0, 1, 0, 0, 0});
    EXPECT_TRUE(run_record(id, 0, args)) << "ability " << id << " left the stack waiting";
}

// Every id of every monster and spell range file, so a range that gains rows is covered as it grows.
std::vector<Bound> every_id() {
    std::vector<Bound> out;
    for (bool full : {true, false})
        for (const auto& range : catalogue::ranges())
            if (range.last < 500)
                for (int id = range.first; id <= range.last; ++id) out.push_back({id, full});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryIdDrains, ::testing::ValuesIn(every_id()),
                         [](const ::testing::TestParamInfo<Bound>& i) {
                             return std::to_string(i.param.id) + (i.param.full ? "_full" : "_empty");
                         });

class LaneStrike : public CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        put(k_body, 0, 1);
        put(k_wall, 0, 0);  // lane 0, seat 0's side
        put(k_wall, 1, 2);  // lane 0, seat 1's side
        put(k_wall, 1, 0);  // lane 2, seat 1's side
    }
    bool strike(int seat = 0) { return run_record(23, seat, battle::make_args({seat, 1, 0, 0, 0})); }
};

TEST_F(LaneStrike, AfterTheTimeRanOutStrikesLaneZeroWithoutAsking) {
    B_d::set_time_up(true);
    ASSERT_TRUE(strike());
    EXPECT_EQ(choices_asked, 0);
    EXPECT_EQ(monster(0, 0)->damage, 2);
    EXPECT_EQ(monster(1, 2)->damage, 2);
    EXPECT_EQ(monster(1, 0)->damage, 0);
}

TEST_F(LaneStrike, TheLocalPlayerChoosesALane) {
    answer = std::array{0, 2};
    ASSERT_TRUE(strike());
    ASSERT_EQ(scene().calls.size(), 1u);
    EXPECT_EQ(scene().calls[0], "effect_select lane");
    EXPECT_EQ(monster(1, 0)->damage, 2) << "lane 2: seat 1's cell 0";
    EXPECT_EQ(monster(0, 0)->damage, 0);
}

TEST_F(LaneStrike, AnAnswerThatNamesNoLaneTakesLaneZero) {
    answer = std::array{1, 2};  // a peer's record: seat 1's cell is no lane name
    ASSERT_TRUE(strike());
    EXPECT_EQ(monster(0, 0)->damage, 2);
    EXPECT_EQ(monster(1, 0)->damage, 0);
}

TEST_F(LaneStrike, TheCpusSeatTakesLaneZeroAtOnceOnTheLog) {
    app::S_d::set_ai(true);
    B_d::set_now_turn(1);
    auto cpu = put(k_body, 1, 1);
    const auto logged = B_d::phase().size();
    ASSERT_TRUE(strike(1));
    EXPECT_EQ(choices_asked, 0) << "no request goes to the CPU";
    ASSERT_EQ(B_d::phase().size(), logged + 1);
    EXPECT_EQ(*B_d::phase().back(), battle::effect_target_record(0, 0, 0));
    EXPECT_EQ(monster(0, 0)->damage, 2);
    EXPECT_EQ(monster(1, 2)->damage, 2);
}

TEST_F(LaneStrike, ALaneWithBothCellsEmptyDealsNothing) {
    answer = std::array{0, 1};
    ASSERT_TRUE(strike());
    EXPECT_EQ(monster(0, 0)->damage + monster(1, 0)->damage + monster(1, 2)->damage, 0);
}

// An answer that was not offered (a peer's, a replay's or the CPU's) takes the engine's default:
// the first candidate of the class in scan order.
class UnofferedAnswers : public CatalogueTest {};

TEST_F(UnofferedAnswers, FallBackToTheFirstCandidate) {
    struct Row {
        int id;
        std::vector<battle::Arg> args;
        std::array<int, 2> answer;
        std::function<void(UnofferedAnswers&)> board;
        std::function<bool(UnofferedAnswers&)> defaulted;
    };
    auto standard = [](UnofferedAnswers& t) { standard_board(t); };
    const std::vector<Row> rows{
        {20, {0, 1, 0, 0, 0}, {0, 1}, standard, [](UnofferedAnswers& t) { return t.monster(0, 0)->damage == 1; }},
        {22,
         {0, 1, 0, 0, 0},
         {0, k_hero_place},
         standard,
         [](UnofferedAnswers& t) { return t.monster(0, 0)->attack == 5; }},
        {32,
         {0, 1, 0, 0, 0},
         {1, 1},
         [&](UnofferedAnswers& t) {
             standard(t);
             t.monster(0, 0)->damage = 4;
             t.monster(1, 0)->damage = 4;
         },
         [](UnofferedAnswers& t) { return !t.monster(0, 0) && t.monster(1, 0); }},
        {448,
         {k_spell_card, 0, 0, 1},
         {1, 2},
         [](UnofferedAnswers& t) { t.put(k_body, 0, 1); },
         [](UnofferedAnswers& t) { return t.monster(0, 0) && !t.monster(0, 1); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        clear_cells();
        r.board(*this);
        answer = r.answer;
        choices_asked = 0;
        ASSERT_TRUE(run_record(r.id, 0, std::make_shared<battle::Args>(r.args)));
        EXPECT_EQ(choices_asked, 1) << "the choice was asked";
        EXPECT_TRUE(r.defaulted(*this));
    }
}

// The sacrifice ends the caster's turn whoever cast it in a CPU battle; online, the client of the
// seat that is not on turn leaves the turn end to the caster's own client.
TEST_F(CatalogueTest, SacrificeEndsTheTurnOfACpuCaster) {
    struct Row {
        bool ai;
        int local;
        bool ends;
    };
    for (const auto& r : {Row{true, 0, true}, Row{false, 0, false}, Row{false, 1, true}}) {
        SCOPED_TRACE(std::to_string(r.ai) + " local " + std::to_string(r.local));
        clear_cells();
        B_d::set_turn_end_flag(false);
        app::S_d::set_ai(r.ai);
        B_d::set_player(r.local);
        B_d::set_now_turn(1);
        put(k_wall, 1, 0);
        ASSERT_TRUE(run_record(424, 1, battle::make_args({k_spell_card, 0, 1, 0})));
        EXPECT_EQ(B_d::turn_end_flag(), r.ends);
    }
}

}  // namespace
}  // namespace engine_test
