// The turn machine's time limits in frames and the discards down to the hand limit.
#include "flow_fixture.hpp"

namespace {

using battle::B_d;
using battle::Record;
using battle_test::FlowTest;

// In these tests start_local_turn(true) gives an online battle, where the clock runs, and
// start_local_turn() a CPU battle, where it stands still.
class TurnTest : public FlowTest {};

TEST_F(TurnTest, AnOnlineTurnCountsDownByFramesAndATimeOutCostsTheNextTurnAllBut500) {
    auto& b = start_local_turn(true);
    EXPECT_TRUE(b.each_frame_running());
    const int start = B_d::rest_time();
    EXPECT_GE(start, 2400);
    frames(100);
    EXPECT_EQ(B_d::rest_time(), start - 100);
    // While the application is inactive a frame costs 20 counts instead of 1, so these 5 frames
    // take the count from start - 100 to start - 200.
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
    // The number of sent records is taken before the time-out, so sent + 1 shows that the
    // automatic turn end goes out once within the three frames.
    const auto sent = shell_.executions.size();
    frames(3);
    EXPECT_TRUE(b.use_time);
    EXPECT_EQ(B_d::phase().back(), std::optional<Record>(battle::turn_end_record()));
    EXPECT_EQ(shell_.executions.size(), sent + 1) << "the time-out's record goes to the peer";
    // taiki() tells that the local side waits for the peer, so the peer's turn end is fed in after
    // it. The two turn ends, one from each seat, bring the counter from 0 to 2.
    ASSERT_TRUE(run_until([] { return B_d::taiki(); }, 300));
    peer(battle::turn_end_record());
    ASSERT_TRUE(run_until([] { return local_ready(); }, 300));
    EXPECT_EQ(B_d::now_turn(), 2);
    // The shorter time falls on the next turn of the seat that ran out, and use_time is already
    // cleared there, so the mark does not stay set for a later turn.
    EXPECT_EQ(B_d::rest_time(), 500);
    EXPECT_FALSE(b.use_time);
}

TEST_F(TurnTest, AnEffectChoiceThatTimesOutSendsNoTargetAndThenEndsTheTurn) {
    auto& b = start_local_turn(true);
    // The same args handle goes into the stock record and into effect_select(), so the last check
    // of this test would catch a time-out that wrote its -1 targets into the shared list.
    auto args = battle::make_args({0, 1, 1, 2});
    B_d::mut_stock().push_front(battle::WorkRecord{50, 0, false, args, 0});
    engine_waits(battle::RecordKind::effect_target, 0);
    b.effect_select({}, args, false);
    app::S_d::set_exe(true);  // a choice counts the time even with input locked
    B_d::set_rest_time(1);
    frames(2);
    const auto& log = B_d::phase();
    // The size is unsigned: with a shorter log, size() - 2 below could wrap round and index far
    // outside it, so the test stops here instead.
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
    // Six draws make ten, so four cards were in hand before. Ten less the limit of eight leaves
    // the two discards that the loop answers.
    engine_->draw(0, 6);
    ASSERT_EQ(B_d::hand_A[0].size(), 10u);
    // 20 lies below the floor of 250, so the check in the loop passes only if asking for a discard
    // raised the count. A CPU battle does not count down, so the full 250 is still there when it
    // is read.
    B_d::set_rest_time(20);
    local(battle::turn_end_record());
    for (int discard = 0; discard < 2; ++discard) {
        ASSERT_TRUE(run_until([] { return B_d::selecting_exe(); }, 100)) << discard;
        EXPECT_GE(B_d::rest_time(), 250);
        EXPECT_TRUE(B_d::turn_end_discard_board());
        // The choice names the card by its total_card_number, not by its position in the hand.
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
    // The counter stays at 0 through both turns, so it cannot tell them apart. The mana maximum
    // reaching 2 shows that the extra turn has begun.
    ASSERT_TRUE(run_until([] { return local_ready() && B_d::mana_max(0) == 2; }, 300));
    EXPECT_EQ(B_d::now_turn(), 0);
    EXPECT_EQ(B_d::add_turn(0), 0);
}

TEST_F(TurnTest, ADecidedBattleStopsTheFrameHandlerAndLocksInput) {
    // The battle has to be online: in a CPU battle the count stands still anyway, and the last
    // check would prove nothing about the stopped handler.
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

// Saves a league, plays an online battle in a room with a given password and compares the saved
// league afterwards. The tests differ in the password and in the league they start from.
class LeagueTest : public FlowTest {
protected:
    // Ends turns, local by record and the peer's by its record, until the counter reaches n.
    void play_to_turn(int n) {
        // A round in which neither side can act just lets 20 frames pass. The guard ends a stuck
        // battle after 40 rounds, or 800 frames, and the assertion below then reports the turn it
        // reached.
        for (int guard = 0; guard < 40 && B_d::now_turn() < n; ++guard) {
            if (local_ready())
                local(battle::turn_end_record());
            else if (B_d::taiki())
                peer(battle::turn_end_record());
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
        // The opponent sits in the seat 1 - player(). The name given here is the one the tests
        // look for in the league.
        B_d::set_player_id(1 - B_d::player(), "P2");
        play_to_turn(3);
        EXPECT_EQ(app::save_store::load_data("league"), std::optional<json>(before)) << "not before the fourth turn";
        // The league is still unchanged with the counter at 3 and is compared again at 5, so the
        // entry has to be written between these two points and must not be added twice by then.
        play_to_turn(5);
    }
};

TEST_F(LeagueTest, TheOpponentJoinsEveryEntryOfItsMatchRoomOnceAtTheFourthTurn) {
    // Two entries carry the room's name, one with a player and one without. Both gain P2 at their
    // end, while the entry of the other room stays as it was.
    play_room("match7", json::parse(R"([["match7","A"],["other","B"],["match7"]])"));
    EXPECT_EQ(app::save_store::load_data("league"),
              std::optional<json>(json::parse(R"([["match7","A","P2"],["other","B"],["match7","P2"]])")));
}

TEST_F(LeagueTest, AMatchRoomWithoutAnEntryStartsOne) {
    // With no match7 entry to extend, a new one holding the room and the opponent goes behind the
    // existing entries.
    play_room("match7", json::parse(R"([["other","B"]])"));
    EXPECT_EQ(app::save_store::load_data("league"),
              std::optional<json>(json::parse(R"([["other","B"],["match7","P2"]])")));
}

TEST_F(LeagueTest, OtherRoomsAreNotRecorded) {
    // The league starts as an empty list, so an entry started for this room would show at once.
    play_room("room9", json::array());
    EXPECT_EQ(app::save_store::load_data("league"), std::optional<json>(json::array()));
}

TEST_F(LeagueTest, ADamagedLeagueIsLeftAlone) {
    // The password is one that does get recorded, so what keeps the league unchanged here is its
    // shape: a JSON string where a list is expected.
    play_room("match7", json("not a list"));
    EXPECT_EQ(app::save_store::load_data("league"), std::optional<json>(json("not a list")));
}

}  // namespace

namespace {

using battle::B_d;
using battle::Record;
using battle_test::FlowTest;

// A generator that always answers the same number: the opponent's hand animation then runs on
// counts that can be worked out.
struct FixedRandom : platform::RandomSource {
    explicit FixedRandom(double v) : value(v) {}
    double value;
    double next_double() override { return value; }
};

// Follows the turn machine frame by frame through time-outs, discards, the shown timer and the
// opponent's hand. Several tests call TearDown() and SetUp() themselves to get a fresh battle for
// a further case, so both must work in the middle of a test.
class TurnMachineTest : public FlowTest {
protected:
    // The application's activity is not part of the battle reset: a test that sends the
    // application to the background must not leave the next one there.
    void TearDown() override {
        B_d::set_active(true);
        FlowTest::TearDown();
    }
    int count(const std::string& call) const {
        return int(std::count(engine_->calls.begin(), engine_->calls.end(), call));
    }
    // The first local hand card that the mana pays for.
    static int playable_id() {
        for (const auto& c : B_d::hand_A[0])
            if (c->cost <= B_d::check_mana(0)) return c->total_card_number;
        // ADD_FAILURE() marks the test as failed and goes on, which a function returning a value
        // needs: the fatal ASSERT macros work only in void functions. The -1 is there just to
        // return something.
        ADD_FAILURE() << "no playable card";
        return -1;
    }
    // Counts the turn-end records in the log from index at onwards. If at equals the size of the
    // log, the result is 0.
    std::size_t turn_ends_from(std::size_t at) const {
        std::size_t n = 0;
        for (std::size_t i = at; i < B_d::phase().size(); ++i) n += B_d::phase()[i] == battle::turn_end_record();
        return n;
    }
};

TEST_F(TurnMachineTest, ADiscardThatTimesOutIsChosenByTheEngineAndTheNextDiscardGetsTheFloorAgain) {
    auto& b = start_local_turn(true);
    engine_->draw(0, 6);
    local(battle::turn_end_record());
    // Taken after the player's own turn end, so that turn_ends_from() counts just those the
    // time-outs might add.
    const std::size_t after_turn_end = B_d::phase().size();
    for (int discard = 0; discard < 2; ++discard) {
        SCOPED_TRACE(discard);
        ASSERT_TRUE(run_until([] { return B_d::selecting_exe(); }, 100));
        EXPECT_FALSE(B_d::time_up());
        // Raised to 250 when asked; the frame that asked has counted one since.
        EXPECT_GE(B_d::rest_time(), 249);
        // One count is left, so the choice runs out within the next three frames. The record then
        // carries -1 in place of a card, and the hand still shrinks by one, from 10 to 9 and then
        // to 8.
        B_d::set_rest_time(1);
        const std::size_t hand = B_d::hand_A[0].size();
        frames(3);
        EXPECT_EQ(B_d::phase().back(), std::optional<Record>(battle::hand_choice_record(0, -1)));
        EXPECT_EQ(B_d::hand_A[0].size(), hand - 1);
    }
    ASSERT_TRUE(run_until([] { return B_d::taiki(); }, 300));
    EXPECT_EQ(B_d::hand_A[0].size(), 8u);
    // The choices ran out, not the turn: no turn end of its own and no shorter next turn.
    EXPECT_EQ(turn_ends_from(after_turn_end), 0u);
    EXPECT_FALSE(b.use_time);
    // The opponent's hand is laid out again once the discards are over.
    const auto last_discard = std::find(engine_->calls.rbegin(), engine_->calls.rend(), "next_play");
    // Both searches run from the newest call backwards, so last_discard is the latest next_play,
    // and make_hand must turn up among the calls made after it.
    EXPECT_NE(std::find(engine_->calls.rbegin(), last_discard, "make_hand"), last_discard);
}

TEST_F(TurnMachineTest, AnEffectThatEndsTheTurnMakesTheTurnEndRecordExceptInAReplay) {
    start_local_turn(true);
    const auto sent = shell_.executions.size();
    // The flag is set by hand before the summon, in place of a card effect that would set it while
    // the record is played.
    B_d::set_turn_end_flag(true);
    local(battle::summon_record(0, playable_id(), 1));
    ASSERT_TRUE(run_until([] { return B_d::taiki(); }, 300));
    EXPECT_FALSE(B_d::turn_end_flag());
    EXPECT_EQ(B_d::phase().back(), std::optional<Record>(battle::turn_end_record()));
    EXPECT_EQ(shell_.executions.size(), sent + 2) << "the summon and the turn end went to the peer";
    EXPECT_EQ(B_d::turn_owner(), 1 - B_d::player());

    TearDown();
    SetUp();
    start_local_turn();
    app::S_d::set_replay(true);
    // The one added record is the summon. A turn end made by the machine would bring the log to
    // one more than this.
    const std::size_t size = B_d::phase().size() + 1;
    B_d::set_turn_end_flag(true);
    local(battle::summon_record(0, playable_id(), 1));
    frames(100);
    EXPECT_FALSE(B_d::turn_end_flag());
    EXPECT_EQ(B_d::phase().size(), size) << "the recorded turn end follows in the log";
    EXPECT_EQ(B_d::now_turn(), 0);
}

TEST_F(TurnMachineTest, TheTimerShowsOnlyOnTheLocalTurnOfAnOnlineBattle) {
    struct Case {
        const char* what;
        bool online, local_turn;
        double alpha;
    };
    const Case cases[] = {
        {"online, local turn", true, true, 1},
        {"online, opponent's turn", true, false, 0},
        {"cpu, local turn", false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        start_local_turn(c.online);
        if (!c.local_turn) {
            local(battle::turn_end_record());
            ASSERT_TRUE(run_until([] { return B_d::taiki(); }, 300));
        }
        frames(20);
        auto time = battle::board::layer("time");
        ASSERT_TRUE(time);
        EXPECT_DOUBLE_EQ(time->alpha(), c.alpha);
    }
}

TEST_F(TurnMachineTest, InTheBackgroundTheShownSecondsAreRedrawnEveryFiveFrames) {
    start_local_turn(true);
    B_d::set_rest_time(2500);
    B_d::set_active(false);
    auto number = battle::board::right_number("rest_time");
    ASSERT_TRUE(number);
    std::vector<int> shown;
    for (int f = 0; f < 15; ++f) {
        frames(1);
        shown.push_back(number->number());
    }
    // The values fit 50 counts to a shown second with the rest dropped: 2480 gives 49 on frame 1,
    // 2380 gives 47 on frame 6 and 2280 gives 45 on frame 11. 48 and 46 never appear because the
    // count passes them between two redraws.
    EXPECT_EQ(shown, (std::vector<int>{49, 49, 49, 49, 49, 47, 47, 47, 47, 47, 45, 45, 45, 45, 45}));
    EXPECT_EQ(B_d::rest_time(), 2500 - 15 * 20);
}

TEST_F(TurnMachineTest, TheOpponentsHandLiftsACardAndLaysItBackOnItsCounts) {
    auto& b = start_local_turn(true);
    // With 0.5 as every random number, the card to be lifted is the one at index hand.size() / 2,
    // which is why that card is held below.
    B_d::set_general_random(std::make_shared<FixedRandom>(0.5));
    b.enemy_hand_wait_posi = 2;    // 130 frames
    b.enemy_hand_choice_posi = 1;  // 200 frames
    const int enemy = 1 - B_d::player();
    local(battle::turn_end_record());
    ASSERT_TRUE(run_until([enemy] { return B_d::turn_owner() == enemy; }, 300));
    const auto& hand = B_d::hand_A[std::size_t(enemy)];
    ASSERT_GE(hand.size(), 4u);
    const auto card = hand[hand.size() / 2];
    const double rest_y = card->y();

    // The record's reset sets 150 + 100 frames before the first lift; the hand never changes
    // while the peer's turn waits.
    int lifted_at = -1, lowered_at = -1;
    // The lift is due near frame 251 and the lowering 205 frames later, near 456, so 700 frames
    // leave room for both.
    for (int f = 1; f <= 700 && lowered_at < 0; ++f) {
        frames(1);
        if (lifted_at < 0 && B_d::enemy_pick() != -1) {
            lifted_at = f;
            EXPECT_EQ(B_d::enemy_pick(), int(hand.size() / 2));
        }
        if (lifted_at >= 0 && B_d::enemy_pick() == -1) lowered_at = f;
        if (lifted_at >= 0 && lowered_at < 0 && f == lifted_at + 30) {
            EXPECT_DOUBLE_EQ(card->y(), rest_y + 30);
        }
    }
    EXPECT_NEAR(lifted_at, 251, 1);
    EXPECT_EQ(lowered_at - lifted_at, 130 + 75);
    // Once the card is down, the wait for the next lift is already set: 200 frames from the choice
    // position and 75 more.
    EXPECT_EQ(B_d::enemy_pick_count(), 200 + 75);
    frames(20);
    EXPECT_DOUBLE_EQ(card->y(), rest_y);
}

TEST_F(TurnMachineTest, NoHandIsAnimatedAgainstTheCpuOrFromAnEmptyHand) {
    for (bool online : {false, true}) {
        SCOPED_TRACE(online ? "online, empty hand" : "cpu");
        TearDown();
        SetUp();
        auto& b = start_local_turn(online);
        // An empty request handler keeps the CPU from answering, so its turn stays open while the
        // frames below are watched.
        b.cpu_request = [](bool) {};
        const int enemy = 1 - B_d::player();
        local(battle::turn_end_record());
        ASSERT_TRUE(run_until([enemy] { return B_d::turn_owner() == enemy && !app::S_d::exe(); }, 300));
        // The hand is emptied only online, so each pass has its own reason for no animation: the
        // CPU opponent in one, the missing cards in the other.
        if (online) B_d::hand_A[std::size_t(enemy)].clear();
        // 500 frames go well past the 250 or so after which an online hand would lift its first
        // card.
        for (int f = 0; f < 500; ++f) {
            frames(1);
            ASSERT_EQ(B_d::enemy_pick(), -1) << f;
        }
    }
}

}  // namespace
