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

}  // namespace
