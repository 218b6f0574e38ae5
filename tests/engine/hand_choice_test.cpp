// The choose-and-discard step (engine step 8) and who makes its choice.
#include "engine_fixture.hpp"

namespace engine_test {
namespace {

using battle::make_args;
using engine::record;

// Each test fills a hand, runs record 8 through choose and reads the outcome from the hand, the
// stack and the calls the scene logged. Where nobody has to answer, choose goes inside run and
// plays to the end. Where the step stops for an answer, it is called bare so the halted state can
// be inspected.
class HandChoiceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Card 1 is the cheaper of the two, which the computer's tests rely on.
        use_tables({{1, card_row("monster", 1, 0, {}, 1, 3)}, {2, card_row("monster", 3, 0, {}, 2, 2)}}, {});
    }
    void choose(int seat) {
        engine::Ability::push(record(8, seat, make_args({seat, 1, 1, 1})));
        ability_->next_play();
    }
};

TEST_F(HandChoiceTest, ASingleCardIsDiscardedWithoutAsking) {
    put_hand(2, 0);
    ASSERT_TRUE(run([&] { choose(0); }));
    EXPECT_TRUE(B_d::hand_A[0].empty());
    EXPECT_TRUE(scene_.calls.empty());
}

TEST_F(HandChoiceTest, AnEmptyHandChoosesNothing) {
    ASSERT_TRUE(run([&] { choose(0); }));
    EXPECT_EQ(ran_ids(), (std::vector<int>{8}));
}

TEST_F(HandChoiceTest, TheComputerDiscardsItsFirstCheapestCard) {
    app::S_d::set_ai(true);
    // The dear card goes in first, then two equal cheap ones, so taking the front card or the last
    // cheapest would both fail.
    put_hand(2, 1);
    auto first_cheap = put_hand(1, 1);
    put_hand(1, 1);
    ASSERT_TRUE(run([&] { choose(1); }));
    ASSERT_EQ(B_d::hand_A[1].size(), 2u);
    for (const auto& c : B_d::hand_A[1]) EXPECT_NE(c, first_cheap);
    EXPECT_TRUE(scene_.calls.empty());
}

TEST_F(HandChoiceTest, TheComputersTieIsBrokenByInstanceIdNotByTheHandsOrderOnScreen) {
    // The opponent's hand is reordered for show by the general random source; the same seed and
    // records must give the same discard whatever that order.
    app::S_d::set_ai(true);
    auto older = put_hand(1, 1);
    auto newer = put_hand(1, 1);
    put_hand(2, 1);
    // Guards the premise: without ascending ids the swap below would prove nothing.
    ASSERT_LT(older->total_card_number, newer->total_card_number);
    auto& hand = B_d::hand_A[1];
    std::swap(hand[0], hand[1]);  // the newer one first on screen
    ASSERT_TRUE(run([&] { choose(1); }));
    ASSERT_EQ(hand.size(), 2u);
    EXPECT_TRUE(std::find(hand.begin(), hand.end(), older) == hand.end()) << "the lower id goes";
    EXPECT_FALSE(ability_->open_choice()) << "the computer's own pick asks nobody";
}

TEST_F(HandChoiceTest, TheLocalPlayerIsAskedWithTimeToChoose) {
    put_hand(1, 0);
    put_hand(2, 0);
    // Both values differ from the ones expected after the call, so the reset to 250 and false
    // shows.
    B_d::set_rest_time(40);
    B_d::set_time_up(true);
    choose(0);
    EXPECT_EQ(scene_.calls, (std::vector<std::string>{"card_select"}));
    EXPECT_EQ(ability_->open_choice(), (battle::OpenChoice{battle::RecordKind::hand_choice, 0}));
    EXPECT_EQ(B_d::rest_time(), 250);
    EXPECT_FALSE(B_d::time_up());
    // The front record is the discard that will read the answer.
    ASSERT_FALSE(B_d::stock().empty());
    EXPECT_EQ(B_d::stock().front().ability, 7);
    const int id = B_d::hand_A[0][1]->total_card_number;
    // The answer goes in as argument 3 and is the card's instance id, not its card number or hand
    // index. Index 1 holds card 2, so card 1 remains.
    engine::set_arg(B_d::stock().front().args, 3, id);
    ASSERT_TRUE(run([&] { ability_->next_play(); }));
    EXPECT_FALSE(ability_->open_choice()) << "resuming the stack answered it";
    ASSERT_EQ(B_d::hand_A[0].size(), 1u);
    EXPECT_EQ(B_d::hand_A[0][0]->card_number, 1);
}

TEST_F(HandChoiceTest, OnlineThePeersRecordAnswersAndAReplayItsLog) {
    put_hand(1, 1);
    put_hand(2, 1);
    B_d::mut_phase() = {battle::Record{}, battle::Record{}, battle::Record{9, 1, 5, 0, 0}};
    B_d::set_now_phase(2);
    B_d::set_now_turn(1);
    choose(1);
    EXPECT_EQ(scene_.calls, (std::vector<std::string>{"execute_message"}));
    EXPECT_TRUE(B_d::taiki());

    scene_.calls.clear();
    // Drops what the first choice left queued, so the second starts from its own record and only
    // the replay flag differs.
    B_d::mut_stock().clear();
    app::S_d::set_replay(true);
    choose(1);
    EXPECT_EQ(scene_.calls, (std::vector<std::string>{"next_replay"}));
}

}  // namespace
}  // namespace engine_test
