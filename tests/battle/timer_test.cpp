// The turn timer, availability, rotations, hand lookups, stacking and the opponent's hand on screen.
#include "battle_fixture.hpp"

#include "battle/Monster_sprite.hpp"
#include "battle/board.hpp"

#include <numbers>
#include <set>

namespace {

using battle::B_d;
using battle_test::BuiltBoardTest;

// The timer divides the frames by 50 and drops the rest: 499 frames are 9.98 seconds and show as
// 9, and 49 show as 0. time_change redraws when the change flag is up and takes the flag down
// again, so the flag must be raised before each call.
TEST_F(BuiltBoardTest, TimerShowsWholeSecondsAndJumpsInTheLastTen) {
    auto number = battle::board::right_number("rest_time");
    struct Case {
        int frames, seconds;
        bool jumps;
    };
    for (const Case c : {Case{2500, 50, false}, Case{499, 9, true}, Case{50, 1, true}, Case{49, 0, true}}) {
        B_d::set_rest_time(c.frames);
        B_d::set_rest_time_change(true);
        B_d::time_change();
        EXPECT_EQ(number->number(), c.seconds);
        EXPECT_FALSE(B_d::rest_time_change());
        // The first wait stops in the middle of the jump, while the number is still enlarged. The
        // second lets it settle, so the next row does not measure the tail of this one.
        seconds(0.3);
        EXPECT_EQ(number->scale_x() > 1, c.jumps) << c.frames;
        seconds(0.3);
    }
    // Time that has run below zero still shows as 0, not as a negative number.
    B_d::set_rest_time(-30);
    B_d::set_rest_time_change(true);
    B_d::time_change();
    EXPECT_EQ(number->number(), 0);
    // 1000 frames would show as 20, so the 0 still standing proves that nothing was redrawn
    // without the flag.
    B_d::set_rest_time(1000);
    B_d::time_change();  // no redraw asked
    EXPECT_EQ(number->number(), 0);
}

TEST_F(BuiltBoardTest, TimerLayerFades) {
    B_d::time_off();
    seconds(0.3);
    EXPECT_DOUBLE_EQ(battle::board::layer("time")->alpha(), 0);
    B_d::time_on();
    seconds(0.3);
    EXPECT_DOUBLE_EQ(battle::board::layer("time")->alpha(), 1);
}

// Odd turns belong to seat 1 and even turns to seat 0. A seat is available when the turn is its
// own and it is also the local seat, so on turn 4 with seat 1 local nobody is.
TEST(Availability, OnlyTheLocalSeatOnItsTurn) {
    B_d::reset();
    app::S_d::set_debug(false);
    B_d::set_player(1);
    B_d::set_now_turn(3);
    EXPECT_TRUE(B_d::available(1));
    EXPECT_FALSE(B_d::available(0));
    B_d::set_now_turn(4);
    EXPECT_FALSE(B_d::available(1));
    EXPECT_FALSE(B_d::available(0));
    EXPECT_FALSE(B_d::available(7));
    // With debug on and the AI off, one person may play both sides, so seat 0 becomes available on
    // its turn although seat 1 is the local seat.
    app::S_d::set_debug(true);
    app::S_d::set_ai(false);
    EXPECT_TRUE(B_d::available(0));
    // These switches are static and would carry over, so the test leaves debug off, the AI on and
    // seat 0 local.
    app::S_d::set_debug(false);
    app::S_d::set_ai(true);
    B_d::set_player(0);
}

// The result is the wanted angle plus whole turns, chosen to lie nearest the sprite's present
// rotation. From 3 to -3 the direct way is 6 radians, but -3 plus a full turn is about 3.28, just
// 0.28 away.
TEST(Rotation, TheShortWayRound) {
    constexpr double pi = std::numbers::pi;
    platform::Container sprite;
    sprite.set_rotation(3);
    EXPECT_NEAR(B_d::adjest_radian(-3, sprite), -3 + 2 * pi, 1e-12);
    sprite.set_rotation(0);
    // Exactly half a turn is equally far both ways. The tie goes to the positive side, so pi and
    // -pi both give pi.
    EXPECT_DOUBLE_EQ(B_d::adjest_radian(pi, sprite), pi);
    EXPECT_DOUBLE_EQ(B_d::adjest_radian(-pi, sprite), pi);
    for (double rotation : {-3.0, -1.0, 0.0, 2.0, 3.1}) {
        sprite.set_rotation(rotation);
        // The angles run past a full turn in both directions. Two properties together pin the
        // answer down: it is at most half a turn from the rotation, and it differs from the
        // requested angle by a whole number of turns.
        for (double angle = -7; angle <= 7; angle += 0.37) {
            const double a = B_d::adjest_radian(angle, sprite);
            EXPECT_LE(std::abs(a - rotation), pi + 1e-12);
            const double turns = (a - angle) / (2 * pi);
            EXPECT_NEAR(turns, std::round(turns), 1e-9);
        }
    }
}

TEST_F(BuiltBoardTest, HandLookupsAnswerMinusOneForAMissingCard) {
    auto card = [](int number, int id) {
        auto c = std::make_shared<kit::Card>(number, 1);
        c->total_card_number = id;
        return c;
    };
    // The first number is the card's kind and may repeat, the second identifies one copy. Looking
    // up kind 7 therefore gives the first match, index 0, while copy 13 leads to the third card.
    // Stray seats such as 2 and -1 get the same answers as a missing card.
    B_d::hand_A[0] = {card(7, 11), card(9, 12), card(7, 13)};
    EXPECT_EQ(B_d::detect_hand_card(12, 0), 1);
    EXPECT_EQ(B_d::detect_hand_card(99, 0), -1);
    EXPECT_EQ(B_d::detect_hand_card(12, 1), -1);
    EXPECT_EQ(B_d::detect_hand_card(12, 2), -1);
    EXPECT_EQ(B_d::detect_hand_card_from_card_number(7, 0), 0);
    EXPECT_EQ(B_d::detect_hand_card_from_card_number(8, 0), -1);
    EXPECT_EQ(B_d::hand_card(13, 0), B_d::hand_A[0][2]);
    EXPECT_EQ(B_d::hand_card(99, 0), nullptr);
    EXPECT_EQ(B_d::hand_card(11, -1), nullptr);
}

// addchild_number is a request to be re-stacked: 2 for the attacker, 1 for its target.
// change_chara_depth raises the pieces so that the 2 ends above the 1, then clears the request.
TEST_F(BuiltBoardTest, AttackerEndsOnTopOfItsTarget) {
    const auto& cards = app::S_d::card_data();
    // Takes the first monster row of the card table instead of a fixed number, so it relies on the
    // table holding at least one.
    int n = 0;
    while (cards[std::size_t(n)].s(2) != "monster") ++n;
    auto field = battle::board::layer("field");
    auto a = std::make_shared<battle::Monster_sprite>(n, 0);
    auto b = std::make_shared<battle::Monster_sprite>(n, 1);
    // The order of adding is the order of drawing, so b starts on top and a must overtake it in
    // the last step.
    field->add_child(a);
    field->add_child(b);
    B_d::field_A[0][0] = a;
    B_d::field_A[1][2] = b;
    B_d::change_chara_depth();  // nothing asked: nothing moves
    EXPECT_EQ(field->child_index(b.get()), field->num_children() - 1);
    b->addchild_number = 1;  // a defender alone still re-stacks everything
    B_d::change_chara_depth();
    EXPECT_EQ(field->child_index(b.get()), field->num_children() - 1);
    EXPECT_EQ(b->addchild_number, 0);
    a->addchild_number = 2;
    b->addchild_number = 1;
    B_d::change_chara_depth();
    EXPECT_EQ(field->child_index(a.get()), field->num_children() - 1);
    EXPECT_EQ(field->child_index(b.get()), field->num_children() - 2);
}

TEST_F(BuiltBoardTest, OpponentsHandIsReorderedWithoutMovingTheFan) {
    auto& hand = B_d::hand_A[1];
    auto layer = battle::board::layer("hand");
    // Position and angle differ for every place in the fan and the ids run from 20 to 24, so a
    // card in the wrong place is noticed.
    for (int i = 0; i < 5; ++i) {
        auto c = std::make_shared<kit::Card>(5, 1, true, 1);
        c->total_card_number = 20 + i;
        c->set_position(100 + 50 * i, 60);
        c->set_rotation(0.1 * i);
        hand.push_back(c);
        layer->add_child(c);
    }
    std::set<std::pair<double, double>> poses;
    for (const auto& c : hand) poses.insert({c->x(), c->rotation()});
    for (int round = 0; round < 10; ++round) {
        B_d::enemy_hand_shuffle();
        std::set<int> ids;
        for (std::size_t i = 0; i < hand.size(); ++i) {
            ids.insert(hand[i]->total_card_number);
            EXPECT_DOUBLE_EQ(hand[i]->x(), 100 + 50 * double(i));
            // Each id still follows the one before it, round the ring: the list only rotated.
            const int next = hand[(i + 1) % hand.size()]->total_card_number;
            // Ids wrap within 20 to 24. For id 24, (24 - 20 + 1) % 5 is 0, so the next card must
            // be 20.
            EXPECT_EQ((hand[i]->total_card_number - 20 + 1) % 5, next - 20);
        }
        EXPECT_EQ(ids.size(), 5u);
        EXPECT_EQ(layer->child_index(hand[0].get()), layer->num_children() - 1);
    }

    const auto lifted = hand[3];
    const auto played = hand[1];
    // Read before the swap, since the call overwrites both. The fan has kept its places, so the
    // card at index 3 is at 250 and the one at index 1 at 150.
    const double lifted_x = lifted->x(), played_x = played->x();
    // Takes an index for the lifted card but an id for the played one. The two exchange their
    // places on screen and keep their places in the list.
    B_d::enemy_hand_change(3, played->total_card_number);
    EXPECT_DOUBLE_EQ(played->x(), lifted_x);
    EXPECT_DOUBLE_EQ(lifted->x(), played_x);
    EXPECT_EQ(hand[3], lifted);  // the list is not reordered
    EXPECT_EQ(layer->child_index(lifted.get()), layer->num_children() - 1);
    B_d::enemy_hand_change(9, played->total_card_number);  // the hand has shrunk since the lift
    EXPECT_EQ(hand.size(), 5u);
    // With a single card there is nothing to rotate or exchange, and both calls must leave the
    // hand as it is, whether or not that card has id 20.
    hand.resize(1);
    B_d::enemy_hand_shuffle();
    B_d::enemy_hand_change(0, 20);
    EXPECT_EQ(hand.size(), 1u);
}

}  // namespace
