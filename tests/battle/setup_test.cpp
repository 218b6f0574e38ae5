// The battle scene's set-up for every mode: seats, seed, shuffled decks, the CPU deck
// arrangement, the board's counters, the CPU host, and the opening into each mode's first step.
#include "battle_fixture.hpp"

#include "app/sfmt.hpp"
#include "battle/Emotion.hpp"
#include "battle/Gem_sprite.hpp"
#include "battle/Player_sprite.hpp"
#include "battle/board.hpp"
#include "battle/board_geometry.hpp"
#include "platform/worker.hpp"

#include <numeric>

namespace {

using battle::B_d;
using battle::IntList;
using battle_test::BoardTest;
using battle_test::TestEngine;
using battle_test::TestShell;

// A scene that records which flow entry points the opening reached.
struct RecordingBattle : battle::Battle {
    using Battle::Battle;
    // Names of the entry points in the order they were called. The overrides record and do nothing
    // else, so the opening stops where the battle's flow would begin and a test can compare the
    // whole list.
    std::vector<std::string> reached;
    void marigan_draw_card() override { reached.push_back("marigan_draw_card"); }
    void marigan_draw_card_replay() override { reached.push_back("marigan_draw_card_replay"); }
    void attach_marigan_decide_handler() override { reached.push_back("decide handler"); }
    void attach_turn_end_handler() override { reached.push_back("turn-end handler"); }
    void turn_start() override { reached.push_back("turn_start"); }
    void network_message(bool start) override { reached.push_back(start ? "ready" : "network_message"); }
};

// Builds the scene on prepared B_d and S_d values and looks at what its constructor and opening
// make of them. The flags must be set before make(), since the decks are already shuffled or
// arranged when it returns.
class SetUpTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // One copy each of cards 0 to 24: every number is unique, so the order of a deck shows
        // exactly how it was shuffled.
        std::vector<int> all(25);
        std::iota(all.begin(), all.end(), 0);
        B_d::set_moto_deck({counts_of(all), counts_of(all)});
    }
    void TearDown() override {
        // The scene must go before the base class clears the board it stands on.
        if (battle_) battle_->dispose();
        battle_.reset();
        BoardTest::TearDown();
    }

    // The scene owns the engine and engine_ only looks at it, so the pointer is good as long as
    // that scene lives. A second call builds the new scene before the old one is let go, so the
    // old one is to be disposed beforehand.
    RecordingBattle& make() {
        battle_ = std::make_shared<RecordingBattle>(shell_, [this](battle::Battle&) {
            auto e = std::make_unique<TestEngine>();
            engine_ = e.get();
            return e;
        });
        return *battle_;
    }

    // n must not be greater than the size of the deck; there is no check.
    static IntList head(const IntList& deck, std::size_t n) { return IntList(deck.begin(), deck.begin() + long(n)); }

    TestShell shell_;
    TestEngine* engine_ = nullptr;
    std::shared_ptr<RecordingBattle> battle_;
};

TEST_F(SetUpTest, CpuBattleShufflesSeatZeroFirstFromTheSeed) {
    auto& b = make();
    EXPECT_EQ(head(B_d::deck(0), 10), (IntList{5, 10, 2, 12, 22, 7, 9, 24, 4, 14}));
    // Seat 1 is the CPU's: its deck as shuffled, before the arrangement, is kept for the replay.
    EXPECT_EQ(head(b.replay_top_A, 7), (IntList{23, 17, 7, 10, 4, 2, 22}));
    EXPECT_EQ(B_d::deck(0).size(), 25u);
    EXPECT_EQ(B_d::deck(1).size(), 25u);
    // Sorting shows that the arrangement only moved cards: each number from 0 to 24 is still there
    // once.
    IntList sorted = B_d::deck(1);
    std::sort(sorted.begin(), sorted.end());
    IntList expected(25);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
    // Against the CPU the scene reports through load_ready and sends nothing; online it is the
    // other way round.
    EXPECT_EQ(shell_.load_ready_calls, 1);
    EXPECT_TRUE(shell_.executions.empty());
}

TEST_F(SetUpTest, EachDeckTakesOneDrawPerCard) {
    app::S_d::set_ai(false);  // an online battle: no arrangement draws
    app::S_d::set_connect_type("free");
    make();
    // Online, the scene reports itself ready as soon as it is built.
    EXPECT_EQ(shell_.executions, (std::vector<bool>{true}));
    EXPECT_EQ(shell_.load_ready_calls, 0);
    // A second generator with the same seed is moved on by 50 draws, 25 for each deck. Equal next
    // outputs mean that the scene took just as many; one draw more or less would put two clients
    // out of step for the rest of the battle.
    app::Sfmt reference(0);
    for (int i = 0; i < 50; ++i) reference.nextInt(25);
    EXPECT_EQ(app::S_d::random()->nextMt(), reference.nextMt());

    // Two clients with the same seed and decks hold the same decks.
    const auto first = B_d::deck();
    battle_->dispose();
    // The reset also empties the deck counts, so they are set again. Only the seat differs from
    // the first run, and the decks must not depend on it.
    B_d::reset();
    B_d::set_player(1);
    std::vector<int> all(25);
    std::iota(all.begin(), all.end(), 0);
    B_d::set_moto_deck({counts_of(all), counts_of(all)});
    make();
    EXPECT_EQ(B_d::deck(), first);
}

TEST_F(SetUpTest, CpuAsSeatZeroIsArrangedBeforeSeatOneShuffles) {
    // The viewer sits at seat 1, which makes seat 0 the CPU's.
    B_d::set_player(1);
    auto& b = make();
    EXPECT_EQ(head(b.replay_top_A, 10), (IntList{5, 10, 2, 12, 22, 7, 9, 24, 4, 14}));
    // The arrangement drew 21 numbers first, so seat 1 is not dealt as in a battle between peers.
    EXPECT_NE(head(B_d::deck(1), 7), (IntList{23, 17, 7, 10, 4, 2, 22}));
    app::Sfmt reference(0);
    IntList seat0(25), seat1(25);
    std::iota(seat0.begin(), seat0.end(), 0);
    std::iota(seat1.begin(), seat1.end(), 0);
    // The shuffle by hand: each place in turn is swapped with one drawn from all 25, one draw per
    // card.
    for (int i = 0; i < 25; ++i) std::swap(seat0[std::size_t(i)], seat0[std::size_t(reference.nextInt(25))]);
    // The bound of 21 matters less than the number of draws: 25 for seat 0, 21 for the
    // arrangement, then 25 for seat 1, all from one generator. A change in that order or count
    // changes seat 1's deck.
    for (int i = 0; i < 21; ++i) reference.nextInt(21);
    for (int i = 0; i < 25; ++i) std::swap(seat1[std::size_t(i)], seat1[std::size_t(reference.nextInt(25))]);
    EXPECT_EQ(B_d::deck(1), seat1);
}

TEST_F(SetUpTest, BoardAndCountersAfterTheSetUp) {
    // The extra skill goes to the CPU's hero only, as the empty list on seat 0's hero shows below.
    B_d::set_add_skill({290});
    make();
    EXPECT_EQ(B_d::total_sprite->parent(), battle_.get());
    EXPECT_EQ(B_d::check_mana(0), 0);
    EXPECT_EQ(B_d::check_mana(1), 1);
    EXPECT_EQ(B_d::soul_now(), (battle::PerSeat<int>{0, 0}));
    // Jewel 0 costs 2; jewel 2 costs 2, lowered by 1 by the CPU's perk skill 290.
    EXPECT_EQ(B_d::gem_cost(), (battle::PerSeat<int>{2, 1}));
    EXPECT_EQ(B_d::gem_A[1]->mana_cost->number(), 1);
    EXPECT_EQ(B_d::gem_A[1]->mana_cost->now_color(), "green");
    // Cell 3 of each seat is the hero's; the cast also proves that the right kind of piece stands
    // there.
    auto hero0 = std::dynamic_pointer_cast<battle::Player_sprite>(B_d::piece_at(0, 3));
    auto hero1 = std::dynamic_pointer_cast<battle::Player_sprite>(B_d::piece_at(1, 3));
    ASSERT_TRUE(hero0 && hero1);
    EXPECT_TRUE(hero0->default_skill.empty());
    EXPECT_EQ(hero1->default_skill, (IntList{290}));
    EXPECT_EQ(hero1->health_text->number(), 30);
    EXPECT_EQ(hero1->x(), 240);
    EXPECT_EQ(hero1->y(), 170);
    EXPECT_EQ(engine_->layer->parent(), battle::board::layer("effect").get());
    EXPECT_EQ(battle_->black_screen()->parent(), battle::board::layer("taizi").get());
    EXPECT_EQ(B_d::now_message, 0);
    EXPECT_EQ(B_d::marigan_number, -1);
    // The mana marks are only checked after the board has run for a second. Seat 1 starts with one
    // mana and seat 0 with none, so only seat 1's first case shows.
    seconds(1);
    EXPECT_TRUE(battle::board::image("mana_case_1_1")->visible());
    EXPECT_FALSE(battle::board::image("mana_case_0_1")->visible());
    EXPECT_EQ(B_d::total_sprite->num_children(), 18);
}

TEST_F(SetUpTest, ReplayBoardHidesTheTimerAndTakesTouchesOnlyWhereItSteps) {
    app::S_d::set_replay(true);
    app::S_d::set_ai(false);
    make();
    // The layer can still be found by name, but it was never put on the board, so the board has 17
    // children here and 18 in a CPU battle.
    auto time = battle::board::layer("time");
    ASSERT_TRUE(time);
    EXPECT_EQ(time->parent(), nullptr);
    EXPECT_EQ(B_d::total_sprite->num_children(), 17);
    for (const char* name : {"selectable", "gem", "used", "emotion"})
        EXPECT_FALSE(battle::board::layer(name)->touchable());
    for (const char* name : {"field", "deck", "turn_end", "hand", "now_using", "taizi"})
        EXPECT_TRUE(battle::board::layer(name)->touchable());
    EXPECT_EQ(B_d::emotion_button_A[0]->parent(), nullptr);
    EXPECT_EQ(shell_.load_ready_calls, 1);
}

// Needs a deck of at least four cards, so the two-card deck below is compared whole.
IntList head4(const IntList& deck) {
    return IntList(deck.begin(), deck.begin() + 4);
}

TEST(CpuDeck, ArrangementKeepsALowCurveOnTop) {
    // Card numbers by cost from the real table: one monster of each cost 0 to 3, and dear cards.
    const auto& cards = app::S_d::card_data();
    // This test has no fixture, so it loads the tables itself when no earlier test did.
    if (cards.empty())
        app::S_d::set_tables(
            app::parse_all_tables([](std::string_view n) { return std::string(app::embedded_file(n)); }));
    // -1 marks a cost for which no monster has been found yet; the check after the loop makes sure
    // none is left.
    std::array<int, 4> by_cost{-1, -1, -1, -1};
    std::vector<int> dear;
    for (std::size_t n = 2; n < app::S_d::card_data().size(); ++n) {
        const auto& r = app::S_d::card_data()[n];
        // Column 3 of a card's row is its cost and column 2 its kind. The first monster of each
        // cost is taken, and up to five cards that cost more than 3.
        const int cost = r.i(3);
        if (r.s(2) == "monster" && cost >= 0 && cost <= 3 && by_cost[std::size_t(cost)] < 0)
            by_cost[std::size_t(cost)] = int(n);
        if (cost > 3 && dear.size() < 5) dear.push_back(int(n));
    }
    ASSERT_TRUE(std::all_of(by_cost.begin(), by_cost.end(), [](int n) { return n >= 0; }));
    app::S_d::set_random(std::make_shared<app::Sfmt>(3));

    IntList deck{by_cost[0], by_cost[1], by_cost[2], by_cost[3], dear[0], dear[1]};
    battle::arrange_cpu_deck(deck, 3);
    // The top four already cost 0, 1, 2 and 3, all different and none dear, so nothing moves.
    EXPECT_EQ(head4(deck), (IntList{by_cost[0], by_cost[1], by_cost[2], by_cost[3]}));

    // Dear cards and a repeated cost go to the bottom, three moves at most.
    deck = {dear[0], dear[1], by_cost[2], by_cost[2], dear[2], dear[3], by_cost[1], by_cost[0]};
    battle::arrange_cpu_deck(deck, 3);
    // Both dear cards on top go down, the first card of cost 2 stays, and its repeat is the third
    // and last move. After that dear[2] and dear[3] stay although they are dear.
    EXPECT_EQ(head4(deck), (IntList{by_cost[2], dear[2], dear[3], by_cost[1]}));
    // The places at the bottom are not fixed by this test, so the rest is compared sorted: it must
    // hold the three moved cards and the one never reached.
    IntList rest(deck.begin() + 4, deck.end());
    std::sort(rest.begin(), rest.end());
    IntList expected{dear[0], dear[1], by_cost[2], by_cost[0]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(rest, expected);

    // A dear card met last needs no move.
    deck = {by_cost[0], dear[0]};
    battle::arrange_cpu_deck(deck, 3);
    EXPECT_EQ(deck, (IntList{by_cost[0], dear[0]}));
    app::S_d::set_random(nullptr);
}

TEST_F(SetUpTest, DeckAfterTheMulliganLeavesTheHandOut) {
    app::S_d::set_ai(false);
    app::S_d::set_connect_type("free");
    auto& b = make();
    for (int number : {3, 3, 8}) {
        // The second 3 is not in the deck (one copy); a deck never holds fewer than none.
        auto card = std::make_shared<kit::Card>(number, 1);
        B_d::hand_A[0].push_back(card);
    }
    // The deck is built anew from the counts without the cards in hand: 25 less one 3 and one 8
    // leaves 23.
    b.deck_make(true);
    EXPECT_EQ(B_d::deck(0).size(), 23u);
    EXPECT_EQ(std::count(B_d::deck(0).begin(), B_d::deck(0).end(), 3), 0);
    EXPECT_EQ(std::count(B_d::deck(0).begin(), B_d::deck(0).end(), 8), 0);
    // Seat 1 has no cards in hand here, so its deck keeps all 25.
    EXPECT_EQ(B_d::deck(1).size(), 25u);
}

TEST_F(SetUpTest, DamagedDeckCountsAreCutAndTraced) {
    // Three entries longer than the card table, so the last count belongs to no card.
    IntList counts(app::S_d::card_data().size() + 3, 0);
    counts[1] = -4;
    counts[2] = 1000000;
    counts.back() = 2;
    B_d::set_moto_deck({counts, B_d::moto_deck(1)});
    app::S_d::set_ai(false);
    app::S_d::set_connect_type("free");
    make();
    EXPECT_EQ(B_d::deck(0).size(), 25u);
    // The negative count gives nothing, the huge one is cut where the deck reaches 25, and the
    // count past the table adds no card.
    EXPECT_EQ(std::count(B_d::deck(0).begin(), B_d::deck(0).end(), 2), 25);
}

TEST_F(SetUpTest, TutorialSeatsAndFixedDecks) {
    app::S_d::set_tutorial(true);
    app::S_d::save_data({{"player_name", "Mia"}});
    // Asks for seat 1 to show that the tutorial puts the player at seat 0 whatever was set before.
    B_d::set_player(1);
    auto& b = make();
    EXPECT_EQ(B_d::player(), 0);
    // The decks of the tutorial are written out and not shuffled, so their order can be checked
    // without a seed.
    EXPECT_EQ(head(B_d::deck(0), 4), (IntList{290, 291, 294, 295}));
    EXPECT_EQ(B_d::deck(0).size(), 22u);
    EXPECT_EQ(B_d::deck(1).size(), 26u);
    EXPECT_EQ(B_d::player_life(), (battle::PerSeat<int>{15, 15}));
    EXPECT_EQ(B_d::name(0), "Mia");
    EXPECT_EQ(B_d::name(1), "ルーク");
    EXPECT_EQ(B_d::gem(), (battle::PerSeat<int>{2, 2}));
    EXPECT_EQ(B_d::moto_deck(0)[7], 3);
    EXPECT_TRUE(battle::board::image("yubi"));
    b.deck_make(true);
    // The rebuild after the mulligan puts in a second fixed list instead of taking the hand out of
    // the first; seat 1 goes from 26 cards to 31.
    EXPECT_EQ(head(B_d::deck(0), 3), (IntList{287, 295, 340}));
    EXPECT_EQ(B_d::deck(1).size(), 31u);
}

TEST_F(SetUpTest, PuzzleBoardOpensIntoItsOneTurn) {
    app::S_d::set_tumemasu(true);
    // The seven entries in order: the hand, the six cells with -1 for an empty one, the opponent's
    // life, the mana, the soul, the jewel, and the hero's skills. The first three cells are seat
    // 0's and the last three seat 1's, so the 7 at index 4 stands on seat 1's cell 1.
    app::S_d::save_data(
        {{"tumemasu", nlohmann::json::parse("[[5,9,12],[3,-1,-1,-1,7,8],11,4,2,3,[290,53]]")}, {"chara", 4}});
    auto& b = make();
    // The three cards of the hand come first, followed by twelve copies of card 1.
    EXPECT_EQ(B_d::deck(0), (IntList{5, 9, 12, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(B_d::deck(1), IntList(8, 0));
    EXPECT_EQ(B_d::player_life(), (battle::PerSeat<int>{30, 11}));
    EXPECT_EQ(B_d::mana_max(0), 4);
    EXPECT_EQ(B_d::soul_now(), (battle::PerSeat<int>{2, 0}));
    EXPECT_EQ(B_d::gem(0), 3);
    EXPECT_EQ(B_d::character(0), 4);
    EXPECT_EQ(shell_.load_ready_calls, 1);

    b.load_ready_2();
    seconds(1.1);
    EXPECT_EQ(battle_->black_screen()->parent(), nullptr);
    // Three of the six cells hold a card, so there are three summons; the -1 cells are passed
    // over.
    ASSERT_EQ(engine_->summons.size(), 3u);
    EXPECT_EQ(engine_->summons[0].card, 3);
    EXPECT_EQ(engine_->summons[1].seat, 1);
    EXPECT_EQ(engine_->summons[1].cell, 1);
    EXPECT_EQ(engine_->calls, (std::vector<std::string>{"next_play"}));
    ASSERT_EQ(B_d::stock().size(), 1u);
    EXPECT_EQ(B_d::stock()[0].ability, -4);
    EXPECT_EQ(*B_d::stock()[0].args, (battle::Args{0, 0, 0, 3}));
    // Each number in the record's last list becomes a grant of its own on seat 0's hero.
    EXPECT_EQ(B_d::piece_at(0, 3)->enchant_skill, (std::vector<battle::SkillGrant>{{290, 100}, {53, 100}}));
    // The engine hands control back when its stack is empty: the puzzle's turn starts.
    b.after_use_ability();
    EXPECT_EQ(b.reached, (std::vector<std::string>{"turn-end handler", "turn_start"}));
}

TEST_F(SetUpTest, DamagedPuzzleRecordIsRefusedPartByPart) {
    app::S_d::set_tumemasu(true);
    // Here the hand holds a text, the board has two cells instead of six, the life is negative and
    // the soul is 9, while the mana is good.
    app::S_d::save_data({{"tumemasu", nlohmann::json::parse(R"([[5,"x"],[3,-1],-2,4,9,3,[1]])")}});
    make();
    EXPECT_EQ(B_d::deck(0), IntList(12, 1));  // the hand was refused
    // A refused entry falls back to its default, 30 for the life and 0 for the soul, and the good
    // mana of 4 next to them is kept.
    EXPECT_EQ(B_d::player_life(1), 30);
    EXPECT_EQ(B_d::mana_max(0), 4);
    EXPECT_EQ(B_d::soul_now(0), 0);

    // When the record is no list at all, every part gets its default: an empty hand and six empty
    // cells.
    const auto p = battle::read_puzzle_record(nlohmann::json("not a puzzle"));
    EXPECT_TRUE(p.hand.empty());
    EXPECT_EQ(p.board, (std::array<int, 6>{-1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(app::S_d::for_trace().back(), "Battle: puzzle record refused: not a list of seven entries");
}

TEST_F(SetUpTest, CpuBattleOpensIntoTheMulligan) {
    auto& b = make();
    b.load_ready_2();
    seconds(1);
    // One second in, the versus card still covers the board at full strength, so no flow may have
    // started.
    EXPECT_DOUBLE_EQ(b.versus_card()->alpha(), 1);
    EXPECT_TRUE(b.reached.empty());
    // The waits add up to 4.1 seconds, by which time the card has left and the mulligan has begun.
    seconds(3.1);
    EXPECT_EQ(b.versus_card()->parent(), nullptr);
    EXPECT_EQ(b.reached, (std::vector<std::string>{"marigan_draw_card", "decide handler"}));
}

TEST_F(SetUpTest, ReplayOpensIntoItsMulligan) {
    app::S_d::set_replay(true);
    app::S_d::set_ai(false);
    add_picture("message_41", 300, 50);
    auto& b = make();
    b.load_ready_2();
    seconds(4.1);
    EXPECT_EQ(B_d::now_message, 103);
    // A replay takes its own way of drawing the mulligan and attaches the turn-end handler, the
    // button that steps the records, where a CPU battle attaches the decide handler.
    EXPECT_EQ(b.reached, (std::vector<std::string>{"marigan_draw_card_replay", "turn-end handler"}));
}

TEST_F(SetUpTest, SelectionOfAPlaceOrALane) {
    auto& b = make();
    // Without the third argument the numbers are a seat and a cell; cell 3 is the hero, in the
    // middle column at x 240.
    b.selected(1, 3);
    EXPECT_EQ(b.selection, (std::array<int, 2>{1, 3}));
    EXPECT_EQ(battle::board::image("arrow")->x(), 240);
    // Lane 0 is seat 0's cell 0 and seat 1's cell 2: from seat 0 the arrow goes over seat 1's cell 2.
    b.selected(0, 0, true);
    EXPECT_EQ(b.selection, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(battle::board::image("arrow")->x(), 135);
    EXPECT_EQ(battle::board::image("arrow")->y(), 290 - 90);
    B_d::set_player(1);
    // The places are looked up in tables made for the viewer's seat, so they must be built again
    // after the seat changes. Lane 0 then moves from x 135 to 345, the same 105 away from the
    // middle on the other side.
    battle::build_place_tables(1);
    b.selected(0, 0, true);
    EXPECT_EQ(battle::board::image("arrow")->x(), 345);
}

TEST_F(SetUpTest, DisposingTheSceneCancelsItsWaits) {
    auto& b = make();
    b.load_ready_2();
    b.dispose();
    // Longer than the 4.1 seconds in which the opening reaches the mulligan above, so a wait that
    // outlived the scene would have left an entry.
    seconds(5);
    EXPECT_TRUE(b.reached.empty());
}

}  // namespace
