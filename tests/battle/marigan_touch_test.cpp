// The live mulligan by touch: the opening, a card dragged over the hand line and released, the
// decide button, and the limit running out while a card is held.
#include "marigan_fixture.hpp"

#include "battle/motion.hpp"
#include "platform/image.hpp"

namespace {

using battle::B_d;
using battle::IntList;
using battle_test::MariganFlowTest;
using platform::TouchPhase;

// Plays the mulligan through touch events and reads the result from the state in B_d. Phase 0
// means it is still open, 2 that this side has decided. The prompt is message 3 with the card
// below the line, 23 above it and 24 while the peer's list is awaited.
class MariganTouchTest : public MariganFlowTest {};

TEST_F(MariganTouchTest, TheOpeningLightsTheHandAndRunsTheLimitOnlyOnline) {
    for (bool online : {false, true}) {
        SCOPED_TRACE(online ? "online" : "cpu");
        if (online) again();
        app::S_d::set_ai(!online);
        if (online) app::S_d::set_connect_type("free");
        auto& b = make_laid_out();
        // An empty handler takes the CPU's request, so no CPU choice mixes with the frames counted
        // below.
        if (!online) b.cpu_request = [](bool) {};
        b.marigan_draw_card();
        EXPECT_TRUE(app::S_d::exe()) << "no exchange while the hands are dealt";
        EXPECT_EQ(B_d::now_message, 26);
        // The two waits bracket the end of the deal: input is still locked at 1.4 s and open at
        // 1.6 s.
        seconds(1.4);
        EXPECT_TRUE(app::S_d::exe());
        seconds(0.2);
        EXPECT_FALSE(app::S_d::exe());
        EXPECT_EQ(B_d::now_message, 3);
        EXPECT_EQ(B_d::marigan_rest(), 3);
        auto counter = battle::board::image("message_marigan");
        ASSERT_TRUE(counter);
        EXPECT_TRUE(counter->parent()) << "the exchanges-left counter shows";
        for (const auto& card : B_d::hand_A[0]) {
            EXPECT_EQ(card->glow()->color().to_rgb(), 0x00FF00u);
            EXPECT_TRUE(battle::has_tweens(card->glow().get())) << "the green glow pulses";
        }
        EXPECT_TRUE(battle::has_tweens(battle::board::image("turnend_selectable").get())) << "the button blinks";
        EXPECT_TRUE(b.marigan_frame_running());
        // Read before the frames run, as the online check needs a starting value; against the CPU
        // the limit stays at 1000.
        const int left = B_d::rest_time();
        frames(20);
        EXPECT_NEAR(battle::board::layer("time")->alpha(), online ? 1.0 : 0.0, 1e-9);
        EXPECT_EQ(B_d::rest_time(), online ? left - 20 : 1000) << "a frame of the limit each frame, online only";
    }
}

TEST_F(MariganTouchTest, EachDragAboveTheLineExchangesAndTheThirdDecides) {
    open_live(false);
    IntList returned;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        auto card = local_card(1);
        // The front card and the deck size are noted before the release, because the release
        // already draws: the deck is one shorter while the new card is still on its way.
        const int top = B_d::deck(0).front();
        const auto deck_size = B_d::deck(0).size();
        pick_up(card);
        EXPECT_EQ(B_d::pick(), card->total_card_number);
        // The finger goes up the board: the card follows it over the line.
        touch(*card, TouchPhase::moved, 240, 400, 240, 700);
        EXPECT_LT(card->y(), 620);
        EXPECT_EQ(B_d::now_message, 23);
        touch(*card, TouchPhase::ended, 240, 400, 240, 400);
        // The list keeps card_number, while pick() and hand_card() go by total_card_number. Mixing
        // the two would compare different kinds of number.
        returned.push_back(card->card_number);
        EXPECT_EQ(B_d::marigan_cards(), returned);
        EXPECT_EQ(B_d::pick(), 0);
        EXPECT_FALSE(B_d::hand_card(card->total_card_number, 0));
        EXPECT_EQ(B_d::deck(0).size(), deck_size - 1);
        // Three exchanges are allowed, so rounds 0, 1 and 2 leave 2, 1 and 0.
        EXPECT_EQ(B_d::marigan_rest(), 2 - round);
        ASSERT_TRUE(landed());
        ASSERT_EQ(B_d::hand_A[0].size(), 4u);
        EXPECT_EQ(B_d::hand_A[0].back()->card_number, top) << "the deck's top card came in last";
        if (round < 2) {
            EXPECT_EQ(B_d::now_phase(), 0);
            EXPECT_EQ(B_d::now_message, 3);
        }
    }
    EXPECT_EQ(B_d::now_phase(), 2) << "the third landing decides without a tap";
    ASSERT_TRUE(B_d::phase()[0]);
    EXPECT_EQ(*B_d::phase()[0], returned);
}

TEST_F(MariganTouchTest, TheCardFollowsTheFingerAndTheLineSwapsThePrompt) {
    open_live(false);
    auto card = local_card(0);
    pick_up(card);
    EXPECT_NEAR(card->x(), 240, 1e-9);
    EXPECT_NEAR(card->y(), 640, 1e-9);
    EXPECT_NEAR(card->scale_x(), 0.75, 1e-9);
    // A step of (+15, -300) while the card lags (-45, -45) behind the point 60 px above the
    // finger: it moves by the step less a tenth (toward zero) of that lag, and leans with the
    // sideways step.
    card->set_position(195, 595);
    touch(*card, TouchPhase::moved, 255, 400, 240, 700);
    // With the lag of -45, a tenth is -4.5, cut to -4. The card lands at x = 195 + 15 + 4 = 214
    // and y = 595 - 300 + 4 = 299, which is above the line at 620.
    EXPECT_NEAR(card->x(), 195 + 15 - (-4), 1e-9);
    EXPECT_NEAR(card->y(), 595 - 300 - (-4), 1e-9);
    EXPECT_NEAR(card->skew_x(), 0.004 * 15, 1e-12);
    EXPECT_EQ(B_d::now_message, 23);
    EXPECT_EQ(card->glow()->color().to_rgb(), 0x00FFFFu) << "the cyan ring";
    // Crossing the line starts a shrink from 0.75 to 0.5, and the lean of 0.06 settles back to 0
    // within the same wait.
    seconds(0.4);
    EXPECT_NEAR(card->scale_x(), 0.5, 1e-9);
    EXPECT_NEAR(card->skew_x(), 0, 1e-9);
    // Back below the line.
    card->set_position(240, 700);
    // Both finger points are equal, so the step is zero, and 60 px above 760 is 700, where the
    // card already lies. It stays put, and the prompt changes purely because 700 is below the
    // line.
    touch(*card, TouchPhase::moved, 240, 760, 240, 760);
    EXPECT_EQ(B_d::now_message, 3);
    EXPECT_FALSE(battle::has_tweens(card->glow().get()));
    seconds(0.4);
    EXPECT_NEAR(card->scale_x(), 0.75, 1e-9);
}

TEST_F(MariganTouchTest, AReleaseOnTheLineOrBelowReordersTheHand) {
    struct Case {
        double y;
        bool exchanged;
    };
    // The line itself belongs to the hand: 619 exchanges, 620 does not.
    for (const Case c : {Case{619, true}, Case{620, false}, Case{700, false}}) {
        SCOPED_TRACE(c.y);
        // The height 619 also marks the first case, which uses the battle from the set-up. Keep it
        // first when adding cases.
        if (c.y != 619) again();
        open_live(false);
        const IntList before = numbers(0);
        // Known places 100 px apart make the drop slot predictable, since it is worked out from
        // the x of the other cards.
        for (std::size_t i = 0; i < 4; ++i) local_card(i)->set_position(100 + 100 * double(i), 700);
        auto card = local_card(0);
        pick_up(card);
        release_at(card, 350, c.y);  // between the third card (x 300) and the fourth (x 400)
        EXPECT_EQ(B_d::pick(), 0);
        if (c.exchanged) {
            EXPECT_EQ(B_d::marigan_cards(), IntList{before[0]});
            continue;
        }
        EXPECT_TRUE(B_d::marigan_cards().empty());
        EXPECT_EQ(B_d::marigan_rest(), 3);
        // Dropped at x 350, the card has those at 200 and 300 on its left and the one at 400 on
        // its right, so it moves from index 0 to index 2.
        EXPECT_EQ(numbers(0), (IntList{before[1], before[2], before[0], before[3]}));
        EXPECT_FALSE(app::S_d::exe());
        EXPECT_EQ(B_d::now_message, 3) << "no exchange, so no question either";
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_TRUE(battle::has_tweens(local_card(i)->glow().get())) << "the green glow is back";
    }
}

TEST_F(MariganTouchTest, TheDecideButtonCountsOnlyAReleaseInItsAreaWithInputOpen) {
    struct Case {
        const char* name;
        double x, y;
        bool locked;
        bool decides;
    };
    // The area is 50 px to either side of 435 and 30 px above and below 360, edges included: 385
    // and 390 count, 384 and 391 do not.
    const Case cases[] = {
        {"centre", 435, 360, false, true},      {"left edge", 385, 330, false, true},
        {"right edge", 485, 390, false, true},  {"just left", 384, 360, false, false},
        {"just below", 435, 391, false, false}, {"locked", 435, 360, true, false},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!first) again();
        first = false;
        open_live(true);
        // Locked after the opening, so that this case differs from "centre" in nothing but the
        // lock.
        if (c.locked) app::S_d::set_exe(true);
        tap_button(c.x, c.y);
        EXPECT_EQ(B_d::now_phase(), c.decides ? 2 : 0);
        EXPECT_EQ(battle::has_tweens(battle::board::mesh("turn_end").get()), c.decides) << "the press animation";
        if (!c.decides) continue;
        EXPECT_EQ(B_d::now_message, 24) << "waiting for the peer's list";
        // Decided: the button and the hand cards have let go of the mulligan's handlers.
        seconds(1);
        // The wait lets the press animation finish and the lock is lifted, so a quiet second tap
        // can only mean that the handler is gone.
        app::S_d::set_exe(false);
        tap_button(c.x, c.y);
        EXPECT_FALSE(battle::has_tweens(battle::board::mesh("turn_end").get()));
        auto card = local_card(0);
        touch(*card, TouchPhase::began, 240, 700, 240, 700);
        EXPECT_EQ(B_d::pick(), 0);
    }
}

TEST_F(MariganTouchTest, TheLimitRunningOutWhileACardIsHeldPutsItBack) {
    open_live(true);
    auto card = local_card(2);
    pick_up(card);
    touch(*card, TouchPhase::moved, 240, 690, 240, 700);
    ASSERT_EQ(B_d::pick(), card->total_card_number);
    // The limit loses one per frame, so the frame budget has to cover the whole of it.
    ASSERT_TRUE(run_until([] { return B_d::now_phase() == 2; }, 1100));
    EXPECT_EQ(B_d::pick(), 0);
    // "No card" is 0 but "no holder" is -1, because 0 is a valid seat.
    EXPECT_EQ(B_d::pick_player(), -1);
    EXPECT_TRUE(B_d::marigan_cards().empty());
    // The peer's list completes the agreement: the first turn lays the whole hand out.
    battle_->marigan_peer_list({});
    EXPECT_TRUE(B_d::surrender_enable());
}

// The engine puts a held card back before it takes a hand over: into its holder's hand, last,
// whoever's turn it is.
TEST_F(MariganTouchTest, ReleasingAHeldCardPutsItLastInItsHoldersHand) {
    struct Case {
        const char* name;
        int turn;
        bool held;
    };
    const Case cases[] = {{"own turn", 0, true}, {"opponent's turn", 1, true}, {"nothing held", 0, false}};
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!first) again();
        first = false;
        auto& b = start_local_turn();
        B_d::set_now_turn(c.turn);
        auto card = local_card(0);
        // With a single card the first would also be the last, and the "nothing held" case could
        // not show that the card stayed in place.
        ASSERT_GT(B_d::hand_A[0].size(), 1u);
        const auto others = numbers(0).size();
        if (c.held) {
            // Sets up by hand what a drag leaves behind. The picked id and its holder belong
            // together: the release needs the seat to find the right hand, even in the opponent's
            // turn.
            B_d::set_pick(card->total_card_number);
            B_d::set_pick_player(0);
            card->set_position(300, 400);
            // Pointing at a cell, ringed, as a drag leaves it.
            b.selected(0, 1);
            card->start_use();
        }
        // Cleared here so that the count of make_hand below covers the release alone, not the
        // start of the turn.
        engine_->calls.clear();
        EXPECT_EQ(b.hand_touch_release(), c.held);
        EXPECT_EQ(B_d::pick(), 0);
        EXPECT_EQ(numbers(0).size(), others);
        EXPECT_EQ(B_d::hand_A[0].back() == card, c.held);
        EXPECT_EQ(std::count(engine_->calls.begin(), engine_->calls.end(), "make_hand"), c.held ? 1 : 0)
            << "the hand is laid out again";
        if (c.held) {
            EXPECT_EQ(B_d::pick_player(), -1);
            EXPECT_EQ(b.selection, (std::array<int, 2>{-1, -1}));
            EXPECT_FALSE(battle::has_tweens(card->glow().get())) << "the ring is off";
        }
    }
}

}  // namespace
