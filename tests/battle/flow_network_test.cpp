// The lockstep gateway: online a record goes to the peer before it runs and is held while either
// connection is down; elsewhere nothing is sent.
#include "flow_fixture.hpp"

namespace {

using battle::B_d;
using battle::Record;
using battle_test::FlowTest;

class NetworkTest : public FlowTest {};

TEST_F(NetworkTest, ACpuBattleSendsNothingAndRunsAtOnce) {
    start_local_turn();
    local(battle::turn_end_record());
    EXPECT_TRUE(shell_.executions.empty());
    EXPECT_EQ(B_d::now_phase(), 3);
}

TEST_F(NetworkTest, ARecordMadeWhileTheOpponentIsAwayWaitsForTheReconnection) {
    auto& b = start_local_turn(true);
    const auto sent = shell_.executions.size();
    B_d::set_net_disconnect_enemy(true);
    local(battle::turn_end_record());
    EXPECT_EQ(shell_.executions.size(), sent);
    EXPECT_EQ(B_d::now_phase(), 2);
    EXPECT_TRUE(B_d::wait_reconnect());
    EXPECT_TRUE(app::S_d::exe());
    B_d::set_net_disconnect_enemy(false);
    b.reconnect_execute();
    EXPECT_EQ(B_d::now_phase(), 3);
    EXPECT_FALSE(B_d::wait_reconnect());
    EXPECT_EQ(shell_.executions.size(), sent + 1);
    // With nothing held the newest records are still sent again.
    b.reconnect_execute();
    EXPECT_EQ(shell_.executions.size(), sent + 2);
    EXPECT_EQ(B_d::now_phase(), 3);
}

TEST_F(NetworkTest, ThePeersRecordsRunOnlyWhenTheSceneWaitsForThem) {
    start_local_turn(true);
    local(battle::turn_end_record());
    // Appended while the turn end is still under way: it waits in the log.
    B_d::mut_phase().push_back(battle::turn_end_record());
    EXPECT_FALSE(B_d::taiki());
    ASSERT_TRUE(run_until([] { return local_ready() && B_d::now_turn() == 2; }, 400))
        << "the turn machine ran the waiting record itself";
    EXPECT_EQ(B_d::now_phase(), 4);
}

// Which side is away makes no difference to the hold; only the opponent's absence shows its marker.
class NetworkHoldTest : public NetworkTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NetworkHoldTest, ARecordMadeWhileASideIsAwayIsHeldWithTheChoicesTakenDown) {
    const bool own_down = GetParam();
    auto& b = start_local_turn(true);
    const auto sent = shell_.executions.size();
    const int ran = B_d::now_phase();
    // A status pulse, an open choice and a waiting message are under way.
    auto icon = B_d::piece_at(B_d::player(), battle::k_hero_place)->status_icon(1);
    ASSERT_TRUE(icon);
    battle::legs(icon, 0.3, 1000)->animate("scale", 1.3);
    frames(5);
    ASSERT_GT(icon->scale_x(), 1.01);
    b.status_tween = true;
    B_d::set_effect_exe(true);
    B_d::set_selecting_exe(true);
    B_d::set_taiki(true);
    if (own_down)
        B_d::set_net_disconnect(true);
    else
        B_d::set_net_disconnect_enemy(true);

    local(battle::turn_end_record());
    frames(10);
    EXPECT_EQ(shell_.executions.size(), sent) << "sent while a side was away";
    EXPECT_EQ(B_d::now_phase(), ran) << "ran while a side was away";
    EXPECT_TRUE(B_d::wait_reconnect());
    EXPECT_TRUE(app::S_d::exe());
    EXPECT_FALSE(B_d::effect_exe());
    EXPECT_FALSE(B_d::selecting_exe());
    EXPECT_FALSE(B_d::taiki());
    EXPECT_EQ(B_d::now_message, -1);
    EXPECT_FALSE(b.status_tween);
    EXPECT_DOUBLE_EQ(icon->scale_x(), 1) << "the status pulse went on";
    auto enemy_mark = battle::board::image("recconect_enemy");
    ASSERT_TRUE(enemy_mark);
    EXPECT_EQ(enemy_mark->alpha() > 0, !own_down) << "the opponent's reconnecting marker";

    // The reconnection ("reconnect" from the peer, or "reconnect_back" to our own) runs the
    // held record and sends the log once.
    B_d::set_net_disconnect(false);
    B_d::set_net_disconnect_enemy(false);
    b.reconnect_execute();
    EXPECT_FALSE(B_d::wait_reconnect());
    EXPECT_EQ(B_d::now_phase(), ran + 1);
    ASSERT_EQ(shell_.executions.size(), sent + 1);
    EXPECT_FALSE(shell_.executions.back());
}

INSTANTIATE_TEST_SUITE_P(BothSides, NetworkHoldTest, ::testing::Values(false, true), [](const auto& info) {
    return info.param ? std::string("OwnConnection") : std::string("Opponent");
});

TEST_F(NetworkTest, TheStartCallOnlyReportsReadiness) {
    start_local_turn(true);
    const int ran = B_d::now_phase();
    B_d::mut_phase().push_back(battle::turn_end_record());
    shell_.executions.clear();
    battle_->network_message(true);
    EXPECT_EQ(shell_.executions, (std::vector<bool>{true}));
    EXPECT_EQ(B_d::now_phase(), ran) << "the start call ran a record";
}

}  // namespace
