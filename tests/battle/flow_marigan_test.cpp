// The mulligan agreement: whichever seat is local and whichever list arrives first, both peers
// reach the same ids, hands and decks.
#include "marigan_fixture.hpp"

namespace {

using battle::B_d;
using battle::IntList;
using Outcome = battle_test::MariganOutcome;

class MariganTest : public battle_test::MariganFlowTest {
protected:
    // One client of an online battle: local seat, the exchanges it makes (by hand index) and
    // whether the peer's list comes before the local decision.
    Outcome client(int local, const std::vector<int>& exchanges, const IntList& peer_list, bool peer_first) {
        app::S_d::set_ai(false);
        B_d::set_player(local);
        auto& b = make();
        b.marigan_draw_card();
        EXPECT_TRUE(run_until([] { return B_d_open(); }));
        for (int index : exchanges) {
            b.marigan_change(B_d::hand_A[std::size_t(local)][std::size_t(index)]->total_card_number);
            EXPECT_TRUE(run_until([] { return !app::S_d::exe(); }, 200));
        }
        if (peer_first) b.marigan_peer_list(peer_list);
        b.marigan_decide();
        if (!peer_first) b.marigan_peer_list(peer_list);
        return outcome();
    }
};

TEST_F(MariganTest, BothPeersAgreeInEveryArrivalOrder) {
    // Seat 0 exchanges two cards, seat 1 one: each client learns the other's list of numbers.
    Outcome seat0 = client(0, {0, 0}, {}, false);
    const IntList list0 = B_d::marigan_cards();
    ASSERT_EQ(list0.size(), 2u);
    again();
    Outcome seat1 = client(1, {2}, list0, true);
    const IntList list1 = B_d::marigan_cards();
    ASSERT_EQ(list1.size(), 1u);

    std::vector<Outcome> all;
    for (bool peer_first : {false, true}) {
        again();
        all.push_back(client(0, {0, 0}, list1, peer_first));
        EXPECT_EQ(B_d::marigan_cards(), list0);
        again();
        all.push_back(client(1, {2}, list0, peer_first));
    }
    for (const auto& o : all) EXPECT_EQ(o, all[0]);
    // Ids 1 to 4 are seat 0's by ascending card number, 5 to 8 seat 1's.
    const auto& ids = all[0].ids;
    ASSERT_EQ(ids.size(), 8u);
    for (int id = 1; id <= 8; ++id) ASSERT_TRUE(ids.count(id));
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
        b.marigan_peer_list({});
        EXPECT_FALSE(B_d::surrender_enable());
        b.marigan_decide();
        EXPECT_TRUE(B_d::wait_marigan_ok());
        ASSERT_EQ(B_d::phase().size(), 2u);
        EXPECT_TRUE(B_d::phase()[0] && B_d::phase()[1]);
        EXPECT_EQ(B_d::now_phase(), 2);
        EXPECT_TRUE(B_d::surrender_enable()) << "the first turn started";
    }
}

TEST_F(MariganTest, AListThatCouldNotHaveBeenMadeEndsAnOnlineBattle) {
    app::S_d::set_ai(false);
    auto& b = make();
    b.marigan_draw_card();
    ASSERT_TRUE(run_until([] { return B_d_open(); }));
    b.marigan_decide();
    // Four exchanges, and card numbers the peer never held.
    b.marigan_peer_list({9999, 1, 2, 3});
    EXPECT_TRUE(B_d::end());
    EXPECT_EQ(engine_->loser, 1);
    EXPECT_FALSE(B_d::surrender_enable());
}

TEST_F(MariganTest, ThreeExchangesDecideWithoutATap) {
    app::S_d::set_ai(true);
    auto& b = make();
    b.cpu_request = [](bool) {};
    b.marigan_draw_card();
    ASSERT_TRUE(run_until([] { return B_d_open(); }));
    for (int i = 0; i < 3; ++i) {
        b.marigan_change(B_d::hand_A[0][0]->total_card_number);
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
    frames(999);
    EXPECT_EQ(B_d::now_phase(), 0);
    frames(3);
    EXPECT_EQ(B_d::now_phase(), 2);
    EXPECT_EQ(B_d::now_message, 24) << "waiting for the peer's list";
}

}  // namespace
