// The turn machine's time limits in frames and the discards down to the hand limit.
#include "flow_fixture.hpp"

namespace {

using battle::B_d;
using battle::Record;
using battle_test::FlowTest;

class TurnTest : public FlowTest {};

TEST_F(TurnTest, AnOnlineTurnCountsDownByFramesAndATimeOutCostsTheNextTurnAllBut500) {
    auto& b = start_local_turn(true);
    EXPECT_TRUE(b.each_frame_running());
    const int start = B_d::rest_time();
    EXPECT_GE(start, 2400);
    frames(100);
    EXPECT_EQ(B_d::rest_time(), start - 100);
    B_d::set_active(false);
    frames(5);
    EXPECT_EQ(B_d::rest_time(), start - 200);
    B_d::set_active(true);
    // The opponent away freezes the count.
    B_d::set_net_disconnect_enemy(true);
    frames(10);
    EXPECT_EQ(B_d::rest_time(), start - 200);
    B_d::set_net_disconnect_enemy(false);

    B_d::set_rest_time(2);
    const auto sent = shell_.executions.size();
    frames(3);
    EXPECT_TRUE(b.use_time);
    EXPECT_EQ(B_d::phase().back(), std::optional<Record>(battle::turn_end_record()));
    EXPECT_EQ(shell_.executions.size(), sent + 1) << "the time-out's record goes to the peer";
    ASSERT_TRUE(run_until([] { return B_d::taiki(); }, 300));
    peer(battle::turn_end_record());
    ASSERT_TRUE(run_until([] { return local_ready(); }, 300));
    EXPECT_EQ(B_d::now_turn(), 2);
    EXPECT_EQ(B_d::rest_time(), 500);
    EXPECT_FALSE(b.use_time);
}

TEST_F(TurnTest, AnEffectChoiceThatTimesOutSendsNoTargetAndThenEndsTheTurn) {
    auto& b = start_local_turn(true);
    auto args = battle::make_args({0, 1, 1, 2});
    B_d::mut_stock().push_front(battle::WorkRecord{50, 0, false, args, 0});
    b.effect_select({}, args, false);
    app::S_d::set_exe(true);  // a choice counts the time even with input locked
    B_d::set_rest_time(1);
    frames(2);
    const auto& log = B_d::phase();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[log.size() - 2], std::optional<Record>(battle::effect_target_record(0, -1, -1)));
    // The engine's return finds the time up on the local turn and ends the turn, no 500 next.
    EXPECT_EQ(log.back(), std::optional<Record>(battle::turn_end_record()));
    EXPECT_FALSE(b.use_time);
    EXPECT_EQ(*args, (battle::Args{0, 1, 1, 2}));
}

TEST_F(TurnTest, ACpuBattleCountsNoTime) {
    start_local_turn();
    const int start = B_d::rest_time();
    frames(200);
    EXPECT_EQ(B_d::rest_time(), start);
}

TEST_F(TurnTest, AHandOfTenWithALimitOfEightAsksForTwoDiscardsEachWithTheFloor) {
    start_local_turn();
    engine_->draw(0, 6);
    ASSERT_EQ(B_d::hand_A[0].size(), 10u);
    B_d::set_rest_time(20);
    local(battle::turn_end_record());
    for (int discard = 0; discard < 2; ++discard) {
        ASSERT_TRUE(run_until([] { return B_d::selecting_exe(); }, 100)) << discard;
        EXPECT_GE(B_d::rest_time(), 250);
        EXPECT_TRUE(B_d::turn_end_discard_board());
        local(battle::hand_choice_record(0, B_d::hand_A[0].back()->total_card_number));
    }
    ASSERT_TRUE(run_until([] { return B_d::now_turn() == 1; }, 200));
    EXPECT_EQ(B_d::hand_A[0].size(), 8u);
    EXPECT_FALSE(B_d::turn_end_discard_board());
}

TEST_F(TurnTest, ASeatOwedAnExtraTurnPlaysTwiceWithoutTheCounterMoving) {
    start_local_turn();
    B_d::set_add_turn(0, 1);
    local(battle::turn_end_record());
    ASSERT_TRUE(run_until([] { return local_ready() && B_d::mana_max(0) == 2; }, 300));
    EXPECT_EQ(B_d::now_turn(), 0);
    EXPECT_EQ(B_d::add_turn(0), 0);
}

TEST_F(TurnTest, ADecidedBattleStopsTheFrameHandlerAndLocksInput) {
    auto& b = start_local_turn(true);
    b.game_end_remove();
    EXPECT_FALSE(b.each_frame_running());
    EXPECT_TRUE(app::S_d::exe());
    EXPECT_TRUE(B_d::end());
    const int t = B_d::rest_time();
    frames(10);
    EXPECT_EQ(B_d::rest_time(), t);
}

}  // namespace

namespace {

using nlohmann::json;

class LeagueTest : public FlowTest {
protected:
    // Ends turns, local by record and the peer's by its record, until the counter reaches n.
    void play_to_turn(int n) {
        for (int guard = 0; guard < 40 && B_d::now_turn() < n; ++guard) {
            if (local_ready()) local(battle::turn_end_record());
            else if (B_d::taiki()) peer(battle::turn_end_record());
            frames(20);
        }
        ASSERT_EQ(B_d::now_turn(), n);
    }
    // A friend battle in that room against "P2", from a saved league to its fifth turn.
    void play_room(const std::string& password, const json& before) {
        app::save_store::save_data({{"league", before}});
        start_local_turn(true);
        app::S_d::set_connect_type("friend");
        app::S_d::set_battle_password(password);
        B_d::set_player_id(1 - B_d::player(), "P2");
        play_to_turn(3);
        EXPECT_EQ(app::save_store::load_data("league"), std::optional<json>(before)) << "not before the fourth turn";
        play_to_turn(5);
    }
};

TEST_F(LeagueTest, TheOpponentJoinsEveryEntryOfItsMatchRoomOnceAtTheFourthTurn) {
    play_room("match7", json::parse(R"([["match7","A"],["other","B"],["match7"]])"));
    EXPECT_EQ(app::save_store::load_data("league"),
              std::optional<json>(json::parse(R"([["match7","A","P2"],["other","B"],["match7","P2"]])")));
}

TEST_F(LeagueTest, AMatchRoomWithoutAnEntryStartsOne) {
    play_room("match7", json::parse(R"([["other","B"]])"));
    EXPECT_EQ(app::save_store::load_data("league"), std::optional<json>(json::parse(R"([["other","B"],["match7","P2"]])")));
}

TEST_F(LeagueTest, OtherRoomsAreNotRecorded) {
    play_room("room9", json::array());
    EXPECT_EQ(app::save_store::load_data("league"), std::optional<json>(json::array()));
}

TEST_F(LeagueTest, ADamagedLeagueIsLeftAlone) {
    play_room("match7", json("not a list"));
    EXPECT_EQ(app::save_store::load_data("league"), std::optional<json>(json("not a list")));
}

}  // namespace
