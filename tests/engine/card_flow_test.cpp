// Card flow between deck, hand and board: draws and the deck-out rule, random picks, discards,
// added and returned cards, dealing, and the hand fan.
#include "engine_fixture.hpp"

#include "app/sfmt.hpp"

#include <algorithm>

namespace engine_test {
namespace {

using battle::make_args;
using engine::record;

// Most tests set up decks, hands or cells in the shared battle state B_d, then either push a step
// record and drain the stack, or call one ability method directly and let the clock run. Results
// are read back from B_d and from the ids of the steps that ran, where 1 is a draw, 7 a discard
// and -1 the recomputation. Where chance decides, a seed is searched for beforehand, so the
// expected card can be worked out by hand.
class CardFlowTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Card 9 carries skill 140 while the skill table stays empty, so the extra discard that
        // 140 causes comes from the discard step itself and not from a catalogue ability.
        use_tables({{1, card_row("monster", 1, 0, {}, 1, 3)},
                    {2, card_row("monster", 3, 0, {}, 2, 2)},
                    {9, card_row("spell", 1, 0, {140}, 0, 0)}},
                   {});
    }

    // A generator whose first nextInt(n) gives want.
    void generator_giving(int n, int want) {
        // The search has no upper bound, so want must lie in 0 to n - 1. The probe has already
        // spent its first number, so a fresh generator with the same seed is installed. Call this
        // last, because any draw in between would use up the prepared number.
        for (int seed = 1;; ++seed) {
            app::Sfmt probe(seed);
            if (probe.nextInt(n) == want) {
                app::S_d::set_random(std::make_shared<app::Sfmt>(seed));
                return;
            }
        }
    }

    static std::vector<int> ids(int seat) {
        std::vector<int> v;
        for (const auto& c : B_d::hand_A[std::size_t(seat)]) v.push_back(c->total_card_number);
        return v;
    }
};

// Three draws from a deck of one: one card arrives and the two missing ones each run a discard, so
// the hand goes 2 + 1 - 2 = 1. The game goes on because the hand could pay.
TEST_F(CardFlowTest, EachCardThatCannotBeDrawnCostsARandomHandCard) {
    B_d::mut_deck()[0] = {2};
    put_hand(1, 0);
    put_hand(1, 0);
    engine::Ability::push(record(1, 0, make_args({0, 3, 0, 0})));
    ASSERT_TRUE(run_stack());
    EXPECT_TRUE(B_d::deck(0).empty());
    EXPECT_EQ(B_d::hand_A[0].size(), 1u);
    const auto run_ids = ran_ids();
    EXPECT_EQ(std::count(run_ids.begin(), run_ids.end(), 7), 2);
    EXPECT_FALSE(B_d::end());
}

TEST_F(CardFlowTest, DrawingFromNothingWithNothingInHandLoses) {
    // This record lies beneath the draw and must never run: losing stops the stack, which is why
    // only step 1 is expected below.
    engine::Ability::push(record(1399, 1, nullptr));
    engine::Ability::push(record(1, 1, make_args({1, 1, 0, 0})));
    ability_->next_play();
    frames(100);
    EXPECT_EQ(scene_.game_ends, (std::vector<int>{1}));
    EXPECT_EQ(ran_ids(), (std::vector<int>{1}));
}

TEST_F(CardFlowTest, ADrawnCardReachesTheHandAfterOneSecond) {
    B_d::mut_deck()[1] = {2, 1};
    engine::Ability::push(record(1, 1, make_args({1, 1, 0, 0})));
    ability_->next_play();
    // The front of the list is the top of the deck. The card leaves the deck at once but waits in
    // temp, so until it lands it is in neither deck nor hand.
    EXPECT_EQ(B_d::deck(1), (battle::IntList{1}));
    EXPECT_TRUE(B_d::hand_A[1].empty());
    EXPECT_EQ(B_d::temp.size(), 1u);
    EXPECT_EQ(app::S_d::sound_stock(), "draw");
    EXPECT_TRUE(B_d::draw_wait());
    frames(50);
    ASSERT_EQ(B_d::hand_A[1].size(), 1u);
    EXPECT_EQ(B_d::hand_A[1][0]->card_number, 2);
    EXPECT_TRUE(B_d::temp.empty());
}

TEST_F(CardFlowTest, RandomHandCardDependsOnTheIdsNotTheirOrder) {
    for (int id : {7, 3, 12}) put_hand(1, 0)->total_card_number = id;
    generator_giving(3, 1);
    // The pick is an index into the sorted ids: 3, 7, 12 at index 1 gives 7. Indexing the hand in
    // its own order would give 3.
    EXPECT_EQ(ability_->make_random(0), 7);
}

TEST_F(CardFlowTest, DiscardingSkill140MakesTheTurnOwnerDiscardOneMore) {
    // The 140 card is in seat 1's hand; seat 0 owns the turn and pays.
    put_hand(9, 1);
    put_hand(1, 0);
    put_hand(1, 0);
    engine::Ability::push(record(7, 1, make_args({1, 0, 0, B_d::hand_A[1][0]->total_card_number})));
    ASSERT_TRUE(run_stack());
    EXPECT_TRUE(B_d::hand_A[1].empty());
    EXPECT_EQ(B_d::hand_A[0].size(), 1u);
    // The recomputation runs before the chained discard.
    EXPECT_EQ(ran_ids(), (std::vector<int>{7, -1, 7, -1}));
}

TEST_F(CardFlowTest, Skill140WithAnEmptyOwnerHandChainsNothing) {
    put_hand(9, 1);
    // An answer of -1 falls back to a random card, and the only one in hand is the 140 card. Seat
    // 0 holds nothing, so no second step 7 follows.
    engine::Ability::push(record(7, 1, make_args({1, 0, 0, -1})));
    ASSERT_TRUE(run_stack());
    EXPECT_EQ(ran_ids(), (std::vector<int>{7, -1}));
}

TEST_F(CardFlowTest, ADiscardOfACardNotInThatHandTakesTheDefaultRandomCard) {
    // A stray answer (999) and the timer's answer (-1) discard the same card on every client.
    for (int answer : {999, -1}) {
        B_d::hand_A[0].clear();
        for (int id : {12, 4}) put_hand(1, 0)->total_card_number = id;
        // The generator is set anew for each answer. The sorted ids are 4, 12 and index 1 takes
        // 12, so 4 stays; hand order would have left 12.
        generator_giving(2, 1);
        engine::Ability::push(record(7, 0, make_args({0, 0, 0, answer})));
        ASSERT_TRUE(run_stack());
        ASSERT_EQ(B_d::hand_A[0].size(), 1u) << answer;
        EXPECT_EQ(B_d::hand_A[0][0]->total_card_number, 4) << answer;
    }
}

TEST_F(CardFlowTest, LocalFans) {
    struct Case {
        int n;
        std::vector<double> x, y;
    };
    // Five and eight cards span the same 83 to 396; only the spacing shrinks, from about 78 to
    // about 45. The positions are compared exactly, so cards must come to rest on whole numbers.
    // An empty y list means the heights are not checked.
    for (const auto& c : {Case{1, {240}, {700}}, Case{2, {200, 279}, {700, 700}},
                          Case{5, {83, 161, 240, 318, 396}, {712, 703, 700, 703, 712}},
                          Case{8, {83, 128, 172, 217, 262, 307, 351, 396}, {}}}) {
        B_d::hand_A[0].clear();
        for (int i = 0; i < c.n; ++i) put_hand(1, 0);
        ability_->make_hand(0);
        seconds(1.1);
        std::vector<double> xs, ys;
        for (const auto& card : B_d::hand_A[0]) {
            xs.push_back(card->x());
            ys.push_back(card->y());
        }
        EXPECT_EQ(xs, c.x) << c.n << " cards";
        if (!c.y.empty()) {
            EXPECT_EQ(ys, c.y) << c.n << " cards";
        }
        if (c.n == 1) {
            EXPECT_NEAR(B_d::hand_A[0][0]->rotation(), 0, 1e-9);
        }
        EXPECT_DOUBLE_EQ(B_d::hand_A[0][0]->scale_x(), 0.5);
    }
}

TEST_F(CardFlowTest, ADraggedCardKeepsNoSlot) {
    for (int i = 0; i < 3; ++i) put_hand(1, 0);
    // The picked card is identified by its id. The other two then take the places of a two-card
    // fan, 200 and 279.
    B_d::set_pick(B_d::hand_A[0][1]->total_card_number);
    B_d::hand_A[0][1]->set_position(10, 10);
    ability_->make_hand(0);
    seconds(1.1);
    EXPECT_EQ(B_d::hand_A[0][0]->x(), 200);
    EXPECT_EQ(B_d::hand_A[0][2]->x(), 279);
    EXPECT_EQ(B_d::hand_A[0][1]->x(), 10);

    // The higher index goes first, so that erasing it does not shift the other one.
    B_d::hand_A[0].erase(B_d::hand_A[0].begin() + 2);
    B_d::hand_A[0].erase(B_d::hand_A[0].begin());
    ability_->make_hand(0);  // only the dragged card: left alone
    seconds(1.1);
    EXPECT_EQ(B_d::hand_A[0][0]->x(), 10);
}

TEST_F(CardFlowTest, TheOtherHandIsTheSameFanTurnedAtTheTop) {
    put_hand(1, 1);
    ability_->make_hand(1);
    seconds(1.1);
    const auto& card = B_d::hand_A[1][0];
    EXPECT_EQ(card->x(), 240);
    EXPECT_EQ(card->y(), 20);  // -980 + 1000
    EXPECT_NEAR(card->skew_y(), 3.141592653589793, 1e-9);
}

TEST_F(CardFlowTest, QueuedCardsComeTheTurnOwnersFirstThenOneRecomputation) {
    B_d::set_now_turn(1);
    B_d::mut_add_card_A()[0].push_back({1, std::nullopt});
    B_d::mut_add_card_A()[1].push_back({2, std::vector<int>{50}});
    B_d::mut_add_card_A()[1].push_back({1, std::nullopt});
    ASSERT_TRUE(run([&] { ability_->add_card(); }));
    ASSERT_EQ(B_d::hand_A[1].size(), 2u);
    ASSERT_EQ(B_d::hand_A[0].size(), 1u);
    // Ids rise in the order the cards are created, so the smaller id shows that seat 1 was served
    // first although seat 0 was queued first.
    EXPECT_LT(B_d::hand_A[1][0]->total_card_number, B_d::hand_A[0][0]->total_card_number);
    EXPECT_EQ(B_d::hand_A[1][0]->cost_change_default, (std::vector<int>{50}));
    EXPECT_EQ(ran_ids(), (std::vector<int>{-1}));
}

TEST_F(CardFlowTest, BouncedPiecesGoToTheirControllersHandAsTheirCurrentCard) {
    auto m = put_monster(1, 0, 0);
    m->player = 1;  // it changed sides...
    B_d::field_A[0][0] = nullptr;
    B_d::field_A[1][2] = m;  // ...and stands on seat 1's cell 2
    auto copy = put_monster(1, 0, 1);
    copy->card_number = 2;  // a copy of card 2
    // Each entry pairs a piece's field number with the cost changes its card receives. No piece
    // has the number 999, so that entry is skipped without disturbing the others.
    ability_->bounce_array = {{m->total_field_number, {51}}, {copy->total_field_number, {}}, {999, {}}};
    ASSERT_TRUE(run([&] { ability_->bounce(); }));
    EXPECT_EQ(engine::monster_at(1, 2), nullptr);
    EXPECT_EQ(engine::monster_at(0, 1), nullptr);
    ASSERT_EQ(B_d::hand_A[1].size(), 1u);
    EXPECT_EQ(B_d::hand_A[1][0]->card_number, 1);
    EXPECT_EQ(B_d::hand_A[1][0]->cost_change_default, (std::vector<int>{51}));
    ASSERT_EQ(B_d::hand_A[0].size(), 1u);
    EXPECT_EQ(B_d::hand_A[0][0]->card_number, 2);
    // A bounce is not a death, so nothing may be listed as destroyed.
    EXPECT_TRUE(B_d::destroyed_monster().empty());
}

TEST_F(CardFlowTest, APieceReturnedToTheOtherDeckShufflesIt) {
    put_monster(2, 0, 1);
    B_d::mut_deck()[1] = {1, 1, 1, 1, 1, 1, 1, 1};
    // Taken by value before the move, so that it can be advanced separately and compared
    // afterwards.
    app::Sfmt copy = *app::S_d::random();
    ASSERT_TRUE(run([&] { ability_->deck_bounce(0, 1, 1); }));
    EXPECT_EQ(engine::monster_at(0, 1), nullptr);
    EXPECT_EQ(B_d::deck(1).size(), 9u);
    EXPECT_EQ(std::count(B_d::deck(1).begin(), B_d::deck(1).end(), 2), 1);
    // One draw per card of the deck.
    for (int i = 0; i < 9; ++i) copy.nextInt(9);
    EXPECT_EQ(app::S_d::random()->index(), copy.index());
}

TEST_F(CardFlowTest, MillTakesWhatThereIs) {
    B_d::mut_deck()[0] = {1, 1, 1, 1};
    ASSERT_TRUE(run([&] { ability_->deck_p_break(0, 10); }));
    EXPECT_TRUE(B_d::deck(0).empty());
    // Milling an empty deck is allowed: it costs no hand card and still runs its one
    // recomputation.
    ASSERT_TRUE(run([&] { ability_->deck_p_break(0, 10); }));
    EXPECT_EQ(ran_ids(), (std::vector<int>{-1, -1}));
}

TEST_F(CardFlowTest, DealingPutsCardsStraightIntoTheHand) {
    B_d::mut_deck()[0] = {1, 2, 1};
    // Asking for five from a deck of three deals three. With true as the last argument, control is
    // not handed back to the scene, unlike the call for seat 1 below.
    ability_->cards_from_deck(0, 5, true);
    EXPECT_EQ(B_d::hand_A[0].size(), 3u);
    EXPECT_TRUE(B_d::deck(0).empty());
    frames(100);
    EXPECT_EQ(scene_.idle, 0);  // the mulligan goes on by its own timers

    B_d::mut_deck()[1] = {2, 2};
    ASSERT_TRUE(run([&] { ability_->cards_from_deck(1, 1); }));
    EXPECT_EQ(B_d::hand_A[1].size(), 1u);
    EXPECT_EQ(B_d::deck(1).size(), 1u);
}

}  // namespace
}  // namespace engine_test
