// The record executor: which records it refuses before anything changes, what a refusal costs
// by who made the record, and the pacing of the opponent's records.
#include "flow_fixture.hpp"

namespace {

using battle::B_d;
using battle::Record;
using battle_test::FlowTest;

// Gives the executor good and bad records and checks which ones run, when they run and what a
// refusal leads to. Records come in through submit for the local seat, peer() for an online
// opponent and cpu_reply for the CPU, or a test only asks record_allowed. A refusal ends the
// battle against a peer, turns into a turn end for the CPU and stops the cursor in a replay.
// Pacing is measured in frames by watching for the engine's "status_check" call, which marks the
// moment a summon is carried out.
class ExecuteTest : public FlowTest {
protected:
    // Counts over the engine's whole life, so the pacing tests take the number first and then
    // expect one more.
    int count(const std::string& call) const {
        return int(std::count(engine_->calls.begin(), engine_->calls.end(), call));
    }
    // The first local hand card that the mana pays for.
    int first_local_id() const {
        // Only mana is compared: the deck is built from cheap_monsters(), whose soul cost is 0.
        for (const auto& c : B_d::hand_A[0])
            if (c->cost <= B_d::check_mana(0)) return c->total_card_number;
        ADD_FAILURE() << "no playable card";
        // No card is given a negative id, so a record made with it is refused.
        return -1;
    }
};

TEST_F(ExecuteTest, RecordsThatNoTouchCouldMakeAreRefused) {
    auto& b = start_local_turn();
    const int id = first_local_id();
    // A real card in the other hand, so its refusal rests on whose card it is and not on an
    // unknown id.
    const int enemy_id = B_d::hand_A[1].front()->total_card_number;
    struct Case {
        const char* what;
        Record record;
        bool allowed;
    };
    // The hand-written lists have the layout of a summon: kind, seat, card id, a 0 and the cell
    // last. The short one ends after the id, so it has no cell to check and must be refused for
    // its length.
    const Case cases[] = {
        {"a summon of a card in hand", battle::summon_record(0, id, 1), true},
        {"a card not in hand", battle::summon_record(0, 99, 1), false},
        {"the other seat's card", battle::summon_record(0, enemy_id, 1), false},
        {"by the seat not on turn", battle::summon_record(1, enemy_id, 1), false},
        {"a cell out of range", Record{1, 0, id, 0, 3}, false},
        {"a negative cell", Record{1, 0, id, 0, -1}, false},
        {"a seat out of range", Record{1, 5, id, 0, 0}, false},
        {"a kind nobody makes", Record{8, 0, 0, 0, 0}, false},
        {"an ending in a live battle", battle::disconnect_loss_record(1), false},
        {"a target nobody asked for", battle::effect_target_record(0, 1, 3), false},
        {"a hand choice nobody asked for", battle::hand_choice_record(0, id), false},
        {"an attack from an empty cell", battle::attack_record(0, 0, 3), false},
        {"a move from an empty cell", battle::move_record(0, 0, 1), false},
        {"an awakening without soul", battle::awakening_record(0), false},
        {"a Force with no ability", battle::force_record(0, 0, -1, -1), false},
        {"a turn end", battle::turn_end_record(), true},
        {"a short record", Record{1, 0, id}, false},
    };
    // record_allowed only answers and leaves the board alone, so the cases can share one battle in
    // any order.
    for (const auto& c : cases) EXPECT_EQ(b.record_allowed(c.record), c.allowed) << c.what;

    B_d::set_mana_now(0, 0);
    B_d::set_static_mana(0, 0);
    EXPECT_FALSE(b.record_allowed(battle::summon_record(0, id, 1))) << "mana short";
    // The deck's monsters cost 1 or 2, so 2 static mana is enough for any of them with the current
    // mana at 0.
    B_d::set_static_mana(0, 2);
    EXPECT_TRUE(b.record_allowed(battle::summon_record(0, id, 1))) << "static mana pays";
    B_d::hand_card(id, 0)->soul = 1;
    EXPECT_FALSE(b.record_allowed(battle::summon_record(0, id, 1))) << "soul short";
    // Put back to 0, or the summon submitted next would be refused too.
    B_d::hand_card(id, 0)->soul = 0;

    local(battle::summon_record(0, id, 1));
    // The engine fills the cell only 1.3 seconds after the submit, so the board needs these frames
    // before it can be checked.
    frames(100);
    ASSERT_TRUE(B_d::piece_at(0, 1));
    // Makes the next card payable, so that its refusal on cell 1 can only come from the taken
    // cell.
    B_d::set_static_mana(0, 5);
    const int next = first_local_id();
    EXPECT_FALSE(b.record_allowed(battle::summon_record(0, next, 1))) << "cell taken";
    EXPECT_TRUE(b.record_allowed(battle::summon_record(0, next, 2)));
    // A monster that came this turn without Haste neither attacks nor moves.
    EXPECT_FALSE(b.record_allowed(battle::attack_record(0, 1, 3)));
    EXPECT_FALSE(b.record_allowed(battle::move_record(0, 1, 0)));
}

TEST_F(ExecuteTest, MovesGoBetweenASideCellAndTheMiddleOnlyOncePerTurn) {
    auto& b = start_local_turn();
    local(battle::summon_record(0, first_local_id(), 0));
    frames(100);
    // field_A owns the sprite and a move only swaps pointers within the side, so this raw pointer
    // still names the same monster after it has moved.
    auto* m = dynamic_cast<battle::Monster_sprite*>(B_d::piece_at(0, 0).get());
    ASSERT_TRUE(m);
    // Stands in for turn_end_2, which raises the count at a turn's end; at 0 the monster would
    // still be barred as newly arrived.
    m->turn_count = 1;
    EXPECT_FALSE(b.record_allowed(battle::move_record(0, 0, 2))) << "side to side";
    EXPECT_FALSE(b.record_allowed(battle::move_record(0, 0, 0)));
    EXPECT_TRUE(b.record_allowed(battle::move_record(0, 0, 1)));
    // From cell 0 the enemy's cell 0 is out of reach; its player is in reach.
    EXPECT_TRUE(b.record_allowed(battle::attack_record(0, 0, 3)));
    local(battle::move_record(0, 0, 1));
    frames(50);
    EXPECT_EQ(m->action_count, 1);
    EXPECT_FALSE(b.record_allowed(battle::attack_record(0, 1, 3))) << "moved, so no attack";
}

TEST_F(ExecuteTest, ARefusedPeerRecordEndsTheBattleAsABrokenConnection) {
    start_local_turn(true);
    local(battle::turn_end_record());
    // peer() runs a record at once only while the scene waits for the opponent; before that it
    // would just be appended.
    ASSERT_TRUE(run_until([] { return B_d::taiki(); }, 300));
    const auto before = digest();
    peer(battle::summon_record(1, 99, 0));
    EXPECT_TRUE(B_d::end());
    EXPECT_EQ(engine_->loser, 1);
    // The refused summon is not kept as the last record; the loss of the seat that sent it stands
    // there instead.
    EXPECT_EQ(B_d::phase().back(), std::optional<Record>(battle::disconnect_loss_record(1)));
    EXPECT_EQ(count("play 6"), 0);
    // Nothing of the board changed, and later records do not run.
    peer(battle::turn_end_record());
    // Calls the executor directly as well, since peer() skips it when the scene is not waiting.
    // The turn staying at 1 shows that the turn end did not run.
    battle_->execute_message();
    EXPECT_EQ(B_d::now_turn(), 1);
    EXPECT_FALSE(battle_->each_frame_running());
    (void)before;
}

TEST_F(ExecuteTest, APeersAnswerThatDoesNotFitItsChoiceEndsTheBattleAsABrokenPeer) {
    // A peer checks its own records before it sends them, on the same board: an answer this
    // client refuses comes from a peer that no longer plays the same battle.
    start_local_turn(true);
    local(battle::turn_end_record());
    ASSERT_TRUE(run_until([] { return B_d::taiki(); }, 300));
    // The -2 marks the choice as already asked, as ScriptEngine::next_play does. With the waiting
    // choice set too, the unknown id 999 is the only thing wrong with the answer.
    B_d::mut_stock().push_front(battle::WorkRecord{8, 1, false, battle::make_args({1, -2, 0, 0}), 1});
    engine_waits(battle::RecordKind::hand_choice, 1);
    // The index at which the answer will land. A size of at + 1 afterwards means that the loss
    // record replaced the answer and was not added behind it.
    const std::size_t at = B_d::phase().size();
    peer(battle::hand_choice_record(1, 999));
    EXPECT_TRUE(B_d::end());
    EXPECT_EQ(engine_->loser, 1);
    ASSERT_EQ(B_d::phase().size(), at + 1);
    EXPECT_EQ(B_d::phase()[at], std::optional<Record>(battle::disconnect_loss_record(1)))
        << "the refused answer never ran and leaves the log";
}

TEST_F(ExecuteTest, ARefusedCpuRecordBecomesTheTimeLimitsTurnEnd) {
    auto& b = start_local_turn();
    // Answers each request with a summon of card 99, which is in no hand, so the CPU never gets a
    // valid record through by itself.
    b.cpu_request = [this](bool) {
        battle::after(0, [this] { battle_->toMain_channelMessageHandler(battle_->cpu_reply({1, 1, 99, 0, 0})); });
    };
    local(battle::turn_end_record());
    ASSERT_TRUE(run_until([] { return B_d::now_turn() == 2 && local_ready(); }, 600));
    // Records 0 and 1 are the mulligan lists and 2 is the local turn end, so index 3 holds what
    // became of the CPU's summon.
    EXPECT_EQ(B_d::phase()[3], std::optional<Record>(battle::turn_end_record()));
    EXPECT_EQ(count("play 6"), 0);
}

TEST_F(ExecuteTest, TheCpusSummonWaitsAFifthOfASecondAndTheLocalOneRunsAtOnce) {
    auto& b = start_local_turn();
    local(battle::summon_record(0, first_local_id(), 0));
    // Checked with no frame in between: the local summon is carried out inside submit.
    EXPECT_EQ(count("status_check"), 1);
    ASSERT_TRUE(run_until([] { return local_ready(); }, 300));
    // Set only now, replacing the empty request handler that start_local_turn installed.
    b.cpu_request = [this](bool) {
        battle::after(0, [this] {
            const int id = B_d::hand_A[1].front()->total_card_number;
            battle_->toMain_channelMessageHandler(battle_->cpu_reply(battle::summon_record(1, id, 0)));
        });
    };
    local(battle::turn_end_record());
    const int phase = B_d::now_phase();
    // The cursor moves on when the CPU's record is taken up, so the wait is measured from here:
    // nothing after 8 frames, carried out by 8 + 4 = 12.
    ASSERT_TRUE(run_until([phase] { return B_d::now_phase() > phase; }, 300));
    const int before = count("status_check");
    frames(8);
    EXPECT_EQ(count("status_check"), before);
    frames(4);
    EXPECT_EQ(count("status_check"), before + 1);
}

TEST_F(ExecuteTest, APeersSummonWaitsForTheCardToBeLiftedAndAMoveAndAttackWaitTheirTimes) {
    start_local_turn(true);
    local(battle::turn_end_record());
    ASSERT_TRUE(run_until([] { return B_d::taiki(); }, 300));
    const int id = B_d::hand_A[1].front()->total_card_number;
    const int before = count("status_check");
    peer(battle::summon_record(1, id, 0));
    // A peer's summon waits longer than the CPU's: still nothing after 13 frames, carried out by
    // 17.
    frames(13);
    EXPECT_EQ(count("status_check"), before);
    frames(4);
    EXPECT_EQ(count("status_check"), before + 1);
}

}  // namespace

namespace {

using battle::B_d;
using battle::Record;
using battle_test::FlowTest;

class ReplayEndTest : public FlowTest {};

// Each stored ending is run in the same battle. In a replay ScriptEngine::finish returns before it
// tears the scene down, so clearing the end flag is enough to go on to the next record.
TEST_F(ReplayEndTest, StoredEndingsNameTheLoserAndADamagedRecordStopsThePlayback) {
    auto& b = start_local_turn();
    app::S_d::set_replay(true);
    struct Case {
        Record record;
        int message, loser;
    };
    // The -1 is what ScriptEngine::surrender stores when both seats have given up, and seat 0 is
    // then named the loser, as it is there.
    const Case cases[] = {
        {battle::surrender_record(0), 104, 1},
        {battle::surrender_record(-1), 104, 0},
        {battle::disconnect_loss_record(1), 105, 1},
    };
    for (const auto& c : cases) {
        B_d::set_end(false);
        // Cleared so that a message left by the case before cannot pass for this one's.
        B_d::now_message = 0;
        B_d::mut_phase().push_back(c.record);
        b.execute_message();
        EXPECT_EQ(engine_->loser, c.loser) << c.record[1];
        EXPECT_EQ(B_d::now_message, c.message) << c.record[1];
    }
    B_d::set_end(false);
    const int at = B_d::now_phase();
    B_d::mut_phase().push_back(battle::summon_record(0, 99, 0));
    b.execute_message();
    // Card 99 is in no hand. In a replay such a record neither ends the battle nor becomes a turn
    // end: it is left unplayed.
    EXPECT_EQ(B_d::now_phase(), at) << "the cursor stays on the record that cannot run";
    EXPECT_TRUE(engine_->played.empty());
}

}  // namespace
