// The replay's mulligan: the stored exchanges shown one per seat and step from the next button,
// ending in the same hands, ids and decks as the battle that was recorded.
#include "marigan_fixture.hpp"

namespace {

using battle::B_d;
using battle::IntList;
using battle_test::MariganFlowTest;
using battle_test::MariganOutcome;

// Plays a mulligan live, keeps its outcome, then feeds the stored lists to a replay and expects
// the same outcome. live() has to come first, because it fills the list that replay() puts into
// the log.
class MariganReplayTest : public MariganFlowTest {
protected:
    // The recorded battle as seat 0's client played it: two exchanges, none by the peer.
    MariganOutcome live(IntList& list0) {
        auto& b = open_live(true, 0);
        for (int i = 0; i < 2; ++i) {
            b.marigan_change(local_card(0)->total_card_number);
            EXPECT_TRUE(landed());
        }
        list0 = B_d::marigan_cards();
        b.marigan_decide();
        // An empty list is a peer that kept its hand. It is still needed: the battle waits for it
        // before the first turn starts.
        b.marigan_peer_list({});
        EXPECT_EQ(B_d::now_phase(), 2);
        return outcome();
    }

    // A replay of that battle watched from the viewer's seat, opened as the game start opens it.
    battle::Battle& replay(int viewer, const IntList& list0, const IntList& list1) {
        app::S_d::set_ai(false);
        app::S_d::set_replay(true);
        B_d::set_player(viewer);
        auto& b = make_laid_out();
        // The index is the seat: entry 0 holds seat 0's exchanges, entry 1 seat 1's. They go in
        // before game_start_2(), since a bad list has already been refused by the time this helper
        // returns.
        B_d::mut_phase() = {list0, list1};
        b.game_start_2();
        EXPECT_TRUE(app::S_d::exe()) << "the next button waits for the deal";
        EXPECT_TRUE(run_until([] { return !app::S_d::exe(); }, 100));
        return b;
    }
};

TEST_F(MariganReplayTest, EachStepShowsOneStoredExchangePerSeatAndTheEndAgreesWithTheBattle) {
    IntList list0;
    const MariganOutcome recorded = live(list0);
    ASSERT_EQ(list0.size(), 2u);
    for (int viewer : {0, 1}) {
        SCOPED_TRACE(viewer);
        again();
        replay(viewer, list0, {});
        for (int step = 1; step <= 2; ++step) {
            // Built before the tap, while the incoming card is still at the deck's front. A hand
            // of a, b, c, d that returns b and draws t should read a, c, d, t.
            IntList expected0 = numbers(0);
            expected0.erase(std::find(expected0.begin(), expected0.end(), list0[std::size_t(step - 1)]));
            expected0.push_back(B_d::deck(0).front());
            const IntList hand1 = numbers(1);
            tap_button(435, 360);
            EXPECT_EQ(B_d::replay_marigan(), step);
            EXPECT_EQ(numbers(0), expected0);
            EXPECT_EQ(numbers(1), hand1) << "seat 1 stored no exchange";
            EXPECT_FALSE(traced("next_replay")) << "the turn-end handler let the same tap go";
            tap_button(435, 360);
            EXPECT_EQ(B_d::replay_marigan(), step) << "a tap while the step runs does nothing";
            ASSERT_TRUE(run_until([] { return !app::S_d::exe(); }, 200));
            EXPECT_EQ(B_d::now_phase(), 0);
        }
        tap_button(435, 360);
        // With lists of two and zero entries, taps 1 and 2 show exchanges and tap 3 finds nothing
        // left, so it closes the mulligan.
        EXPECT_EQ(B_d::replay_marigan(), 3) << "one step more than the longer list";
        EXPECT_EQ(B_d::now_phase(), 2);
        EXPECT_FALSE(traced("next_replay"));
        const MariganOutcome shown = outcome();
        EXPECT_EQ(shown, recorded);
        for (int s = 0; s < 2; ++s)
            for (const auto& c : B_d::hand_A[std::size_t(s)])
                EXPECT_EQ((c->total_card_number - 1) / 4, s) << "seat 0 holds ids 1 to 4, seat 1 ids 5 to 8";
        EXPECT_TRUE(B_d::surrender_enable()) << "the first turn started";
    }
}

TEST_F(MariganReplayTest, AStoredListTheSeatCouldNotHaveMadeIsShownAsNoExchange) {
    auto& b = replay(0, {9999}, {});
    (void)b;
    const IntList first = numbers(0);
    EXPECT_TRUE(traced("mulligan list of seat 0 refused"));
    tap_button(435, 360);
    EXPECT_EQ(B_d::now_phase(), 2) << "no exchange is left to show";
    // Closing the mulligan may reorder the hand, so sorted copies are compared; sorting still
    // catches a changed count of equal cards.
    IntList sorted = first, now = numbers(0);
    std::sort(sorted.begin(), sorted.end());
    std::sort(now.begin(), now.end());
    EXPECT_EQ(now, sorted);
    EXPECT_EQ(B_d::deck(0).size(), 21u);
}

}  // namespace
