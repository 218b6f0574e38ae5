// Playback of a stored battle: the next button and automatic play step the records, leaving waits
// for the engine's next step, and a log that breaks or runs out leaves the viewer free to go.
#include "marigan_fixture.hpp"

namespace {

using battle::B_d;
using battle::Log;
using battle::Record;
using battle_test::MariganFlowTest;

// Drives a stored battle through taps alone and reads two values that the tests share with the
// scene: B_d::now_phase(), the index of the next record, and app::S_d::exe(), the lock that is set
// while a step runs. A test taps, runs frames until the lock falls, then checks the index.
class ReplayTest : public MariganFlowTest {
protected:
    // A stored battle watched from seat 0, opened as the game start opens it, its mulligan shown.
    battle::Battle& watch(Log log) {
        // The mode flags and the seat go in before the board is built, because the scene lays
        // itself out by them.
        app::S_d::set_ai(false);
        app::S_d::set_replay(true);
        B_d::set_player(0);
        auto& b = make_laid_out();
        B_d::mut_phase() = std::move(log);
        b.game_start_2();
        EXPECT_TRUE(run_until([] { return !app::S_d::exe(); }, 200));
        // Records 0 and 1 belong to the mulligan, so the wait below ends once the index has
        // reached 2.
        next();  // no exchanges: one step decides the mulligan
        EXPECT_TRUE(run_until([] { return !app::S_d::exe() && B_d::now_phase() >= 2; }, 400));
        return b;
    }
    // Two empty records stand first, one per seat's exchange, so turn_ends(4) holds six records
    // and its first turn end is record 2.
    static Log turn_ends(int n) {
        Log log{Record{}, Record{}};
        for (int i = 0; i < n; ++i) log.push_back(battle::turn_end_record());
        return log;
    }
    static void next() { tap_button(435, 360); }
    // A failed ASSERT here returns from this helper only; the calling test goes on and reports its
    // own failures after it.
    static void control(const char* name) {
        auto button = battle::board::image(name);
        ASSERT_TRUE(button && button->parent()) << name << " is not shown";
        touch(*button, platform::TouchPhase::began, 430, 760);
        touch(*button, platform::TouchPhase::ended, 430, 760);
    }
    static bool waiting_for_tap() { return !app::S_d::exe(); }
};

TEST_F(ReplayTest, TheNextButtonRunsOneRecordPerTapAndAutomaticPlayRunsThemAll) {
    watch(turn_ends(4));
    ASSERT_TRUE(waiting_for_tap());
    EXPECT_EQ(B_d::now_phase(), 2);
    next();
    // The index moves at the tap itself, while the lock stays set until the record has played out.
    EXPECT_EQ(B_d::now_phase(), 3);
    EXPECT_TRUE(app::S_d::exe());
    ASSERT_TRUE(run_until(waiting_for_tap, 400));
    EXPECT_EQ(B_d::now_phase(), 3) << "the replay waits for the next tap";

    control("replay_auto");
    EXPECT_TRUE(B_d::replay_auto());
    EXPECT_TRUE(battle::board::image("replay_auto_stop")->parent());
    EXPECT_FALSE(battle::board::image("replay_auto")->parent());
    // Index 5 means record 4 has begun, so the stop lands in the middle of it and record 5 is left
    // for the last tap.
    ASSERT_TRUE(run_until([] { return B_d::now_phase() == 5; }, 1000));
    // Stopping while a record runs lets it finish; the replay then waits again.
    control("replay_auto_stop");
    EXPECT_FALSE(B_d::replay_auto());
    ASSERT_TRUE(run_until(waiting_for_tap, 400));
    // These extra frames would show a further record starting by itself.
    frames(200);
    EXPECT_EQ(B_d::now_phase(), 5);
    next();
    EXPECT_EQ(B_d::now_phase(), 6);
}

TEST_F(ReplayTest, LeavingDuringAStepWaitsForTheNextStepAndLeavesAtOnceOtherwise) {
    watch(turn_ends(3));
    next();
    ASSERT_TRUE(app::S_d::exe());
    control("replay_end");
    EXPECT_EQ(shell_.battle_end_calls, 0) << "not in the middle of the step";
    EXPECT_TRUE(B_d::replay_end());
    ASSERT_TRUE(run_until([this] { return shell_.battle_end_calls == 1; }, 400));
    // Frames beyond the first call show that leaving is reported once, not again at a later step.
    frames(100);
    EXPECT_EQ(shell_.battle_end_calls, 1);
}

TEST_F(ReplayTest, ABattleWonByDisconnectionRestsAfterItsLastRecord) {
    // Three records in all: one tap after the mulligan uses up the log although no seat has won.
    watch(turn_ends(1));
    next();
    ASSERT_TRUE(run_until(waiting_for_tap, 400));
    EXPECT_FALSE(B_d::end());
    control("replay_auto");
    EXPECT_FALSE(B_d::replay_auto()) << "nothing is left to play";
    EXPECT_FALSE(app::S_d::exe());
    next();
    EXPECT_FALSE(app::S_d::exe()) << "the next button sets no lock";
    control("replay_end");
    EXPECT_EQ(shell_.battle_end_calls, 1);
}

TEST_F(ReplayTest, AStoredSurrenderDecidesTheReplayAndTheNextTapLeaves) {
    // The surrender is record 3, behind two mulligan records and one turn end, so the second tap
    // plays it.
    Log log = turn_ends(1);
    log.push_back(battle::surrender_record(0));
    watch(log);
    next();
    ASSERT_TRUE(run_until(waiting_for_tap, 400));
    next();
    EXPECT_TRUE(B_d::end());
    EXPECT_EQ(engine_->loser, 1) << "the record names the winner";
    EXPECT_EQ(B_d::now_message, battle::prompt::replay_surrendered);
    ASSERT_TRUE(waiting_for_tap());
    next();
    EXPECT_EQ(shell_.battle_end_calls, 1);
}

TEST_F(ReplayTest, ARefusedRecordStopsThePlaybackWithTheInputFreeAndTheWayOut) {
    Log log = turn_ends(1);
    log.push_back(battle::summon_record(1, 999, 0));  // no such card
    log.push_back(battle::turn_end_record());
    auto& b = watch(log);
    next();
    ASSERT_TRUE(run_until(waiting_for_tap, 400));
    // Taken just before the bad record, so that comparing it afterwards shows the refused summon
    // left no half-applied change.
    const auto before = digest();
    next();
    EXPECT_TRUE(b.replay_stopped());
    EXPECT_FALSE(app::S_d::exe()) << "the viewer can act";
    // The index stays on the refused record, 3, so the turn end stored behind it is not reached.
    EXPECT_EQ(B_d::now_phase(), 3);
    EXPECT_EQ(digest(), before);
    control("replay_auto");
    EXPECT_FALSE(B_d::replay_auto());
    next();
    EXPECT_EQ(shell_.battle_end_calls, 1) << "the next button now leaves";
}

}  // namespace
