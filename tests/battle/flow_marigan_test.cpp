// The mulligan agreement: whichever seat is local and whichever list arrives first, both peers
// reach the same ids, hands and decks.
#include "marigan_fixture.hpp"

#include "battle/motion.hpp"

namespace {

using battle::B_d;
using battle::IntList;
using Outcome = battle_test::MariganOutcome;

// Plays one client's mulligan from the deal to the outcome, so a test can run the same battle from
// either seat and compare the results. Both clients run one after the other in this process, with
// again() between them.
class MariganTest : public battle_test::MariganFlowTest {
protected:
    // One client of an online battle: local seat, the exchanges it makes (by hand index) and
    // whether the peer's list comes before the local decision.
    Outcome client(int local, const std::vector<int>& exchanges, const IntList& peer_list, bool peer_first) {
        // The AI flag and the local seat are static state that outlives a battle object, so they
        // are set before make().
        app::S_d::set_ai(false);
        B_d::set_player(local);
        auto& b = make();
        b.marigan_draw_card();
        EXPECT_TRUE(run_until([] { return B_d_open(); }));
        // Each index is looked up in the hand as it stands at that moment. With {0, 0} the second
        // exchange returns whatever lies at index 0 after the first one, not the same card.
        for (int index : exchanges) {
            b.marigan_change(B_d::hand_A[std::size_t(local)][std::size_t(index)]->total_card_number);
            // The input lock must be free again before the next index is read, because the hand is
            // still changing while an exchange runs.
            EXPECT_TRUE(run_until([] { return !app::S_d::exe(); }, 200));
        }
        // Exactly one of the two marigan_peer_list calls runs, so the flag moves the list's
        // arrival to the other side of the decision and changes nothing else.
        if (peer_first) b.marigan_peer_list(peer_list);
        b.marigan_decide();
        if (!peer_first) b.marigan_peer_list(peer_list);
        return outcome();
    }
};

TEST_F(MariganTest, BothPeersAgreeInEveryArrivalOrder) {
    // Seat 0 exchanges two cards, seat 1 one: each client learns the other's list of numbers.
    Outcome seat0 = client(0, {0, 0}, {}, false);
    // Kept by value, because the battles that follow write their own lists into the same static
    // log.
    const IntList list0 = B_d::marigan_cards();
    ASSERT_EQ(list0.size(), 2u);
    again();
    Outcome seat1 = client(1, {2}, list0, true);
    const IntList list1 = B_d::marigan_cards();
    ASSERT_EQ(list1.size(), 1u);

    // Four outcomes are gathered: seat 0 then seat 1 with the peer's list late, then both again
    // with it early.
    std::vector<Outcome> all;
    for (bool peer_first : {false, true}) {
        again();
        all.push_back(client(0, {0, 0}, list1, peer_first));
        // Seat 0's own list must not depend on what the peer sent. The first run had an empty peer
        // list, this one has list1.
        EXPECT_EQ(B_d::marigan_cards(), list0);
        again();
        all.push_back(client(1, {2}, list0, peer_first));
    }
    // Equality with the first outcome is enough to make all four equal to each other.
    for (const auto& o : all) EXPECT_EQ(o, all[0]);
    // Ids 1 to 4 are seat 0's by ascending card number, 5 to 8 seat 1's.
    const auto& ids = all[0].ids;
    ASSERT_EQ(ids.size(), 8u);
    // Fatal on a missing id, because the at() calls below would throw for it.
    for (int id = 1; id <= 8; ++id) ASSERT_TRUE(ids.count(id));
    // Id 4 is left out because 5 belongs to the other seat, and 8 because it has no successor.
    // Equal neighbours pass, as a deck may hold copies of one card number.
    for (int id : {1, 2, 3, 5, 6, 7}) EXPECT_LE(ids.at(id), ids.at(id + 1));
    // Each deck holds the rest of its cards: 21 each.
    EXPECT_EQ(all[0].deck0.size(), 21u);
    EXPECT_EQ(all[0].deck1.size(), 21u);
    (void)seat0;
    (void)seat1;
}

TEST_F(MariganTest, ThePeersListLandsAtItsSeatWhicheverArrivesFirst) {
    for (int local : {0, 1}) {
        if (local == 1) again();
        app::S_d::set_ai(false);
        B_d::set_player(local);
        auto& b = make();
        b.marigan_draw_card();
        ASSERT_TRUE(run_until([] { return B_d_open(); }));
        // An empty list is a valid answer: the peer kept its whole hand. Taken alone it must not
        // start the first turn.
        b.marigan_peer_list({});
        EXPECT_FALSE(B_d::surrender_enable());
        b.marigan_decide();
        EXPECT_TRUE(B_d::wait_marigan_ok());
        ASSERT_EQ(B_d::phase().size(), 2u);
        // Log entries are optionals, so a size of two does not yet prove that both seats' lists
        // are present.
        EXPECT_TRUE(B_d::phase()[0] && B_d::phase()[1]);
        EXPECT_EQ(B_d::now_phase(), 2);
        EXPECT_TRUE(B_d::surrender_enable()) << "the first turn started";
    }
}

// The local seat is 0 here, so the list under test belongs to seat 1, and seat 1 must be the
// loser.
TEST_F(MariganTest, AListThatCouldNotHaveBeenMadeEndsAnOnlineBattle) {
    // Each list from the peer's first hand h and its deck d as dealt here.
    struct Case {
        const char* name;
        IntList (*list)(const IntList& h, const IntList& d);
    };
    const Case cases[] = {
        {"four exchanges of numbers never held",
         [](const IntList&, const IntList&) {
             return IntList{9999, 1, 2, 3};
         }},
        {"a number never held", [](const IntList&, const IntList&) { return IntList{9999}; }},
        {"the deck's top before it came in", [](const IntList&, const IntList& d) { return IntList{d[0]}; }},
        {"one card returned twice",
         [](const IntList& h, const IntList&) {
             return IntList{h[0], h[0]};
         }},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!first) again();
        first = false;
        app::S_d::set_ai(false);
        auto& b = make();
        b.marigan_draw_card();
        ASSERT_TRUE(run_until([] { return B_d_open(); }));
        // Built before the decision, while the hand and deck are still as dealt. Reading them
        // later could turn an impossible list into a different case.
        const IntList list = c.list(numbers(1), B_d::deck(1));
        b.marigan_decide();
        b.marigan_peer_list(list);
        EXPECT_TRUE(B_d::end());
        EXPECT_EQ(engine_->loser, 1);
        EXPECT_FALSE(B_d::surrender_enable());
    }
}

TEST_F(MariganTest, ACardThatCameInAndWentBackAgreesAcrossPeers) {
    // Seat 1's client: the card its first exchange brought in is its second exchange.
    app::S_d::set_ai(false);
    B_d::set_player(1);
    auto& b = make();
    b.marigan_draw_card();
    ASSERT_TRUE(run_until([] { return B_d_open(); }));
    // Read before any exchange: the deck's front card is the one the first exchange brings in.
    const int came_in = B_d::deck(1).front();
    for (int i = 0; i < 2; ++i) {
        // Index 3 is used both times because the incoming card ends up there, so the second pass
        // returns the card the first one drew.
        b.marigan_change(B_d::hand_A[1][3]->total_card_number);
        ASSERT_TRUE(run_until([] { return !app::S_d::exe(); }, 200));
    }
    const IntList list1 = B_d::marigan_cards();
    ASSERT_EQ(list1.size(), 2u);
    EXPECT_EQ(list1[1], came_in);
    b.marigan_peer_list({});
    b.marigan_decide();
    ASSERT_TRUE(B_d::surrender_enable());
    const Outcome seat1 = outcome();
    again();
    // Seat 0 makes no exchange and receives the two numbers late, so it must rebuild seat 1's draw
    // and return from the list alone.
    const Outcome seat0 = client(0, {}, list1, false);
    EXPECT_FALSE(B_d::end()) << "the list is one the peer could have made";
    EXPECT_EQ(seat0, seat1);
}

TEST_F(MariganTest, ADecisionWhileASideIsAwayWaitsForTheReconnection) {
    for (bool own : {true, false}) {
        SCOPED_TRACE(own ? "own connection lost" : "opponent away");
        if (!own) again();
        app::S_d::set_ai(false);
        auto& b = make();
        b.marigan_draw_card();
        ASSERT_TRUE(run_until([] { return B_d_open(); }));
        b.marigan_peer_list({});
        if (own)
            B_d::set_net_disconnect(true);
        else
            B_d::set_net_disconnect_enemy(true);
        // Emptied so that only sends caused by the decision are counted.
        shell_.executions.clear();
        b.marigan_decide();
        EXPECT_TRUE(shell_.executions.empty()) << "the list is not sent";
        EXPECT_FALSE(B_d::surrender_enable()) << "no agreement before the list is out";
        // The marker is animated only for the opponent's absence, so the expected value is the
        // opposite of own.
        EXPECT_EQ(battle::has_tweens(battle::board::image("recconect_enemy").get()), !own);
        B_d::set_net_disconnect(false);
        B_d::set_net_disconnect_enemy(false);
        b.reconnect_marigan_execute();
        EXPECT_EQ(shell_.executions, std::vector<bool>{false}) << "the list goes out";
        EXPECT_TRUE(B_d::surrender_enable()) << "the peer's list was stored: the first turn starts";
        // A later reconnection sends the list again but agrees only once.
        const int next_id = B_d::total_card_number();
        b.reconnect_marigan_execute();
        // A second agreement would number the cards again and move this counter on.
        EXPECT_EQ(B_d::total_card_number(), next_id);
    }
}

TEST_F(MariganTest, ThreeExchangesDecideWithoutATap) {
    app::S_d::set_ai(true);
    auto& b = make();
    // A handler that does nothing keeps the CPU from acting during the test.
    b.cpu_request = [](bool) {};
    b.marigan_draw_card();
    ASSERT_TRUE(run_until([] { return B_d_open(); }));
    for (int i = 0; i < 3; ++i) {
        b.marigan_change(B_d::hand_A[0][0]->total_card_number);
        // The third exchange decides the mulligan and runs straight on, so the lock may stay
        // taken. Reaching phase 2 then counts as done as well.
        ASSERT_TRUE(run_until([i] { return !app::S_d::exe() || (i == 2 && B_d::now_phase() == 2); }, 200));
    }
    EXPECT_EQ(B_d::now_phase(), 2);
    EXPECT_EQ(B_d::phase()[0]->size(), 3u);
    EXPECT_TRUE(B_d::phase()[1]->empty());
}

}  // namespace

namespace {

using battle::B_d;
using battle_test::FlowTest;

class MariganLimitTest : public FlowTest {};

TEST_F(MariganLimitTest, AnOnlineMulliganDecidesItselfWhenItsThousandFramesRunOut) {
    app::S_d::set_ai(false);
    auto& b = make();
    b.marigan_draw_card();
    ASSERT_TRUE(run_until([] { return B_d_open(); }));
    EXPECT_TRUE(b.marigan_frame_running());
    EXPECT_EQ(B_d::rest_time(), 1000);
    // One frame short of the limit: 1000 - 999 leaves 1, and nothing may be decided yet.
    frames(999);
    EXPECT_EQ(B_d::now_phase(), 0);
    // One frame would use up the rest; the other two leave room for the decision to run.
    frames(3);
    EXPECT_EQ(B_d::now_phase(), 2);
    EXPECT_EQ(B_d::now_message, 24) << "waiting for the peer's list";
}

TEST_F(MariganLimitTest, TheLimitWaitsWhileAnExchangeFlies) {
    app::S_d::set_ai(false);
    auto& b = make();
    b.marigan_draw_card();
    ASSERT_TRUE(run_until([] { return B_d_open(); }));
    b.marigan_change(B_d::hand_A[0][0]->total_card_number);
    // Taken right after the exchange starts, so the frames below fall within the flight.
    const int left = B_d::rest_time();
    frames(30);
    EXPECT_EQ(B_d::rest_time(), left) << "the lock is set for the flight";
    ASSERT_TRUE(run_until([] { return !app::S_d::exe(); }, 200));
    const int landed = B_d::rest_time();
    EXPECT_LE(left - landed, 1) << "at most the landing frame itself counts";
    frames(10);
    // Once the lock is free the clock loses one for each frame again.
    EXPECT_EQ(B_d::rest_time(), landed - 10);
}

TEST_F(MariganLimitTest, PastAThousandFramesOfAbsenceTheMulliganFrameDoesNothing) {
    app::S_d::set_ai(false);
    auto& b = make();
    b.marigan_draw_card();
    ASSERT_TRUE(run_until([] { return B_d_open(); }));
    B_d::set_net_disconnect_count(1001);
    const int stamp = B_d::emotion_time();
    // More frames than the whole limit, so a clock that still ran would have decided by now.
    frames(1100);
    EXPECT_EQ(B_d::rest_time(), 1000);
    EXPECT_EQ(B_d::emotion_time(), stamp);
    EXPECT_EQ(B_d::now_phase(), 0);
}

}  // namespace
