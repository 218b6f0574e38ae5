// Touches on the real board turned into records: hand cards dragged onto cells, places and the
// board, pieces dragged to targets, lanes, and the turn-end button.
#include "flow_fixture.hpp"

#include "battle/Gem_sprite.hpp"
#include "battle/motion.hpp"
#include "platform/touch.hpp"

namespace {

using battle::B_d;
using battle::Record;
using battle_test::FlowTest;

// Drives the board through touch events only and reads the result from the record log, the prompt
// number and the selection. The helpers work for seat 0's hand.
class TouchTest : public FlowTest {
protected:
    // Middle of a place's rectangle in screen coordinates, for instance left 100 and width 80 give
    // x = 140. Places are indexed by seat first, then by place number.
    static std::pair<double, double> centre(int seat, int place) {
        const auto r = B_d::area_place_A[std::size_t(seat)][std::size_t(place)];
        return {r.left + r.width / 2.0, r.top + r.height / 2.0};
    }
    // The first monster in seat 0's hand that its mana can pay for, or null if there is none,
    // which callers assert on. The hand owns the card, so the pointer is good only while something
    // still holds it.
    static kit::Card* playable() {
        for (const auto& c : B_d::hand_A[0])
            if (c->cost <= B_d::check_mana(0) && c->type == "monster") return c.get();
        return nullptr;
    }
    // Picks the card up where it lies, lets it rise above the finger, and moves the finger in
    // steps until the card stands at (x, y); the release is left to the test.
    void hold_over(kit::Card& card, double x, double y) {
        // The finger starts at the card's own position. From here on fx and fy hold the finger's
        // last point, which each event passes as its previous position.
        double fx = card.x(), fy = card.y();
        touch(card, platform::TouchPhase::began, fx, fy, fx, fy);
        seconds(0.6);
        for (int i = 1; i <= 4; ++i) {
            // The divisor falls 4, 3, 2, 1, so each step covers an equal quarter of the way. From
            // 0 to 400 the finger passes 100, 200, 300 and 400. It aims 60 below the target
            // because the raised card stands 60 above the finger.
            const double nx = fx + (x - fx) / (5 - i), ny = fy + (y + 60 - fy) / (5 - i);
            touch(card, platform::TouchPhase::moved, nx, ny, fx, fy);
            fx = nx;
            fy = ny;
        }
        // What the lag left: the last step brings the card exactly there.
        const double dx = x - card.x(), dy = y - card.y();
        // Moving the finger by the card's remaining offset closes the gap: a card 3 short of x
        // gets a finger 3 further on. Tests that compare the card's position exactly rely on this.
        touch(card, platform::TouchPhase::moved, fx + dx, fy + dy, fx, fy);
        seconds(0.4);
    }
    static void release(kit::Card& card) {
        // The finger lifts 60 below the card, where it is while holding it, so the release adds no
        // jump of its own.
        touch(card, platform::TouchPhase::ended, card.x(), card.y() + 60, card.x(), card.y() + 60);
    }
    // A spell of the card table put into the local hand, free to cast; the engine answers its
    // check with `answer`.
    kit::Card& give_spell(const battle::CheckAnswer& answer) {
        // Stays -1 until a row fits, which also ends the loop, so the lowest fitting number is
        // used. The row must be a spell with no soul cost and with an ability, since the engine's
        // answer is stored by ability.
        int number = -1;
        for (int n = 0; n < 404 && number < 0; ++n)
            if (const auto row = kit::card_row_values(n);
                row.type == "spell" && row.soul == 0 && battle::Battle::spell_ability(n) >= 0)
                number = n;
        // A non-fatal check, because the fatal form returns without a value and this function must
        // return a reference.
        EXPECT_GE(number, 0);
        auto card = std::make_shared<kit::Card>(number, 1, false, 0);
        // A fixed id that the tests name in the records they expect.
        card->total_card_number = 900;
        // Enough mana that the cost of whichever spell was found does not get in the way.
        B_d::set_static_mana(0, 15);
        // The hand's copy of the pointer keeps the card alive after the local one is gone, which
        // makes the returned reference valid.
        B_d::hand_A[0].push_back(card);
        engine_->answers[battle::Battle::spell_ability(number)] = answer;
        // The scripted engine lays no hand out: the card waits in the hand zone, listened to.
        card->set_position(240, 700);
        // Without a listener the touches sent to the card would reach no handler.
        battle_->listen_card(card, true, true);
        return *card;
    }
    static int hand_index(int id) { return B_d::detect_hand_card(id, 0); }
};

TEST_F(TouchTest, ADragOfAHandCardToAnEmptyCellSummonsItThere) {
    start_local_turn();
    auto* card = playable();
    ASSERT_TRUE(card);
    // Copied first, because the release plays the card and takes it out of the hand.
    const int id = card->total_card_number;
    const auto [x, y] = centre(0, 1);
    hold_over(*card, x, y);
    // The picked id is set for the whole drag and goes back to 0 on release.
    EXPECT_EQ(B_d::pick(), id);
    EXPECT_EQ(B_d::now_message, 13) << "the cell under the card is chosen while moving";
    // The selection is a seat and a place, here seat 0 and place 1.
    EXPECT_EQ(battle_->selection, (std::array<int, 2>{0, 1}));
    const auto before = B_d::phase().size();
    release(*card);
    ASSERT_EQ(B_d::phase().size(), before + 1);
    // The expected record is wrapped in an optional because the log stores optionals.
    EXPECT_EQ(B_d::phase().back(), std::optional<Record>(battle::summon_record(0, id, 1)));
    EXPECT_EQ(B_d::pick(), 0);
    // The record is logged at the release, but the piece is looked for only after its animation
    // has had time to finish.
    seconds(1.4);
    ASSERT_TRUE(B_d::piece_at(0, 1));
}

TEST_F(TouchTest, TheCardsPositionDecidesNotTheFingers) {
    start_local_turn();
    auto* card = playable();
    ASSERT_TRUE(card);
    const auto [x, y] = centre(0, 1);
    hold_over(*card, x, y);
    // The finger lets go far away (a release carries no move): the card still stands on the cell.
    const auto before = B_d::phase().size();
    // The point lies far from the cell, so a handler that used the finger's position would not
    // summon at place 1.
    touch(*card, platform::TouchPhase::ended, 10, 790, 10, 790);
    ASSERT_EQ(B_d::phase().size(), before + 1);
    EXPECT_EQ(B_d::phase().back(), std::optional<Record>(battle::summon_record(0, card->total_card_number, 1)));
}

TEST_F(TouchTest, ACardReleasedOverTheBoardOffEveryOfferGoesFirstInTheHandAndInTheHandZoneIsReordered) {
    start_local_turn();
    auto* card = playable();
    ASSERT_TRUE(card);
    const int id = card->total_card_number;
    // With three or more cards, first and last are clearly different places in the hand.
    ASSERT_GE(B_d::hand_A[0].size(), 3u);
    // A card already at the front would make the check after the release pass without any move.
    ASSERT_NE(hand_index(id), 0);
    const auto before = B_d::phase().size();
    const auto [x, y] = centre(1, 1);  // the opponent's cell
    hold_over(*card, x, y);
    release(*card);
    // The log keeps its length: a reorder is local and never becomes a record.
    EXPECT_EQ(B_d::phase().size(), before);
    EXPECT_EQ(B_d::pick(), 0);
    EXPECT_EQ(hand_index(id), 0);

    // In the hand zone it goes before the first card lying further right: right of all, last.
    seconds(1.1);
    // x = 470 is meant to lie right of the other cards, so no card is found to insert before and
    // this one goes to the end.
    hold_over(*card, 470, 700);
    release(*card);
    EXPECT_EQ(B_d::phase().size(), before);
    EXPECT_EQ(hand_index(id), int(B_d::hand_A[0].size()) - 1);
}

TEST_F(TouchTest, ASpellWithoutTargetIsCastAboveTheLineAndOnlyReorderedBelowIt) {
    start_local_turn();
    // Empty targets with 0 make a spell that needs no target. It can be cast anywhere above the
    // hand line, even over the enemy's cells.
    auto& spell = give_spell({{}, 0});
    hold_over(spell, 240, 700);
    EXPECT_EQ(B_d::now_message, 9);
    hold_over(spell, 240, 100);  // over the opponent's side
    EXPECT_EQ(B_d::now_message, 8) << "the prompt follows the card over the line";
    EXPECT_EQ(spell.glow()->color().to_rgb(), 0x00FFFFu) << "the cast ring";
    const auto before = B_d::phase().size();
    release(spell);
    ASSERT_EQ(B_d::phase().size(), before + 1);
    // A spell without a target is logged with 0 and 0 in the seat and place fields.
    EXPECT_EQ(B_d::phase().back(), std::optional<Record>(battle::spell_record(0, 900, 0, 0)));
}

TEST_F(TouchTest, ACardStandingOnTheHandLineIsOverTheBoardForItsPromptAndItsRelease) {
    start_local_turn();
    auto& spell = give_spell({{}, 0});
    hold_over(spell, 240, 700);
    hold_over(spell, 240, 620);
    // Checks the setup: the card must stand exactly on the line, or the test would only repeat the
    // one above it. The line itself counts as board.
    ASSERT_EQ(spell.y(), 620);
    EXPECT_EQ(B_d::now_message, 8);
    const auto before = B_d::phase().size();
    release(spell);
    ASSERT_EQ(B_d::phase().size(), before + 1) << "cast, as its prompt said";
    EXPECT_EQ(B_d::phase().back(), std::optional<Record>(battle::spell_record(0, 900, 0, 0)));
}

TEST_F(TouchTest, ASpellReleasedBackInTheHandZoneIsNotCast) {
    start_local_turn();
    auto& spell = give_spell({{}, 0});
    // The card goes over the board first, so a cast offer has already been made and must be
    // withdrawn on the way back.
    hold_over(spell, 240, 300);
    hold_over(spell, 240, 700);
    EXPECT_EQ(B_d::now_message, 9);
    const auto before = B_d::phase().size();
    release(spell);
    EXPECT_EQ(B_d::phase().size(), before);
    // The card is still found under its id, so it was neither played nor lost.
    EXPECT_TRUE(B_d::hand_card(900, 0));
}

TEST_F(TouchTest, ASpellWithATargetIsCastOnTheOfferedPlaceUnderIt) {
    start_local_turn();
    battle::TargetArray targets;
    targets.places[1][3] = true;  // the opponent's player only
    auto& spell = give_spell({targets, 1});
    const auto [cx, cy] = centre(1, 1);
    // An enemy cell that the answer did not offer: the prompt stays the general one, 10, and
    // becomes 16 only over the offered place.
    hold_over(spell, cx, cy);
    EXPECT_EQ(B_d::now_message, 10) << "not an offered place";
    const auto [px, py] = centre(1, 3);
    hold_over(spell, px, py);
    EXPECT_EQ(B_d::now_message, 16);
    const auto before = B_d::phase().size();
    release(spell);
    ASSERT_EQ(B_d::phase().size(), before + 1);
    // Unlike a spell without a target, the record names the chosen seat and place, 1 and 3.
    EXPECT_EQ(B_d::phase().back(), std::optional<Record>(battle::spell_record(0, 900, 1, 3)));
}

TEST_F(TouchTest, ACardOverThePlaceItWouldBePlayedOnWearsTheCastRingAndLosesItOffEveryOffer) {
    // A monster over an empty own cell, a targeted spell over the one place its engine offers;
    // both then over a cell that is not offered.
    const struct {
        bool spell;
        // Both are a seat and a place. The same enemy cell, {1, 1}, is refused in both cases.
        std::array<int, 2> offered, not_offered;
        int over_message, off_message;
    } cases[] = {{false, {0, 1}, {1, 1}, 13, 12}, {true, {1, 3}, {1, 1}, 16, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spell ? "spell" : "monster");
        // c refers into the array, so comparing addresses tells the first round from the second.
        // Only the second has to rebuild the battle.
        if (&c != &cases[0]) {
            TearDown();
            SetUp();
        }
        start_local_turn();
        kit::Card* card = nullptr;
        if (c.spell) {
            battle::TargetArray targets;
            targets.places[std::size_t(c.offered[0])][std::size_t(c.offered[1])] = true;
            // The helper returns a reference to a card the hand owns, so taking its address is
            // valid until the next rebuild.
            card = &give_spell({targets, 1});
        } else {
            card = playable();
        }
        ASSERT_TRUE(card);
        const auto [ox, oy] = centre(c.offered[0], c.offered[1]);
        hold_over(*card, ox, oy);
        EXPECT_EQ(B_d::now_message, c.over_message);
        EXPECT_EQ(card->glow()->color().to_rgb(), 0x00FFFFu);
        EXPECT_TRUE(battle::has_tweens(card->glow().get())) << "the ring runs";
        const auto [nx, ny] = centre(c.not_offered[0], c.not_offered[1]);
        hold_over(*card, nx, ny);
        EXPECT_EQ(B_d::now_message, c.off_message);
        // Leaving the offer must stop the animation and also hide the ring, so both are checked.
        EXPECT_FALSE(battle::has_tweens(card->glow().get()));
        EXPECT_EQ(card->glow()->alpha(), 0);
        // Ends the drag, so that no card is still picked up when the fixture is torn down.
        release(*card);
    }
}

TEST_F(TouchTest, TheTurnEndButtonEndsTheLocalTurnOnlyWhenInputIsOpen) {
    start_local_turn();
    auto button = battle::board::layer("turn_end");
    ASSERT_TRUE(button);
    app::S_d::set_exe(true);
    touch(*button, platform::TouchPhase::ended, 430, 360, 430, 360);
    // The log holds two records when the turn opens, so 2 means the tap added nothing.
    EXPECT_EQ(B_d::phase().size(), 2u);
    app::S_d::set_exe(false);
    // The lock is free now, so only the position can refuse this release.
    touch(*button, platform::TouchPhase::ended, 100, 100, 100, 100);
    EXPECT_EQ(B_d::phase().size(), 2u) << "outside the button";
    touch(*button, platform::TouchPhase::ended, 430, 360, 430, 360);
    ASSERT_EQ(B_d::phase().size(), 3u);
    EXPECT_EQ(B_d::phase().back(), std::optional<Record>(battle::turn_end_record()));
    ASSERT_TRUE(run_until([] { return B_d::now_turn() == 1; }, 300));
}

// A tap on "Turn end" while a record runs (an attack's animation) is refused by the input lock, as the
// Parts have it; the button says so by being dimmed while it would refuse, and lights up as the turn
// takes input again.
TEST_F(TouchTest, TheTurnEndButtonIsDimmedWhileATapOnItWouldBeRefused) {
    auto& b = start_local_turn();
    auto button = battle::board::layer("turn_end");
    auto face = battle::board::mesh("turn_end");
    ASSERT_TRUE(button && face);
    // A default colour is the untinted face, the look the button has while it takes input.
    const platform::Color lit{};
    seconds(0.1);
    EXPECT_EQ(face->color(), lit);
    // The summon runs a record and takes the lock, which gives a stretch of time in which a tap
    // must be refused.
    local(battle::summon_record(0, playable()->total_card_number, 0));
    seconds(0.1);
    ASSERT_TRUE(app::S_d::exe());
    EXPECT_NE(face->color(), lit) << "a refused tap must be seen as refused";
    // The length is compared instead of a fixed number, as the summon has already added a record.
    const std::size_t logged = B_d::phase().size();
    touch(*button, platform::TouchPhase::ended, 430, 360, 430, 360);
    EXPECT_EQ(B_d::phase().size(), logged) << "the tap went through the lock";
    ASSERT_TRUE(run_until([] { return local_ready(); }, 200));
    seconds(0.1);
    EXPECT_EQ(face->color(), lit);
    touch(*button, platform::TouchPhase::ended, 430, 360, 430, 360);
    EXPECT_EQ(B_d::phase().back(), std::optional<Record>(battle::turn_end_record()));
    // The opponent's turn: nothing to end here, the button stays dimmed.
    ASSERT_TRUE(run_until([] { return B_d::now_turn() == 1; }, 300));
    seconds(0.1);
    EXPECT_NE(face->color(), lit);
    (void)b;
}

TEST_F(TouchTest, ADragFromAMonsterAttacksOrMovesAndFromThePlayerToTheJewelAwakes) {
    auto& b = start_local_turn();
    local(battle::summon_record(0, playable()->total_card_number, 0));
    ASSERT_TRUE(run_until([] { return local_ready(); }, 200));
    auto monster = B_d::piece_at(0, 0);
    ASSERT_TRUE(monster);
    // Lets the monster act in the turn it was summoned.
    dynamic_cast<battle::Monster_sprite&>(*monster).turn_count = 1;
    b.listen_piece(monster, true, true);  // as the engine's summon does for the local seat
    b.field_selectable();
    // For an own place a set flag means the piece there may act. Once a piece is touched, the
    // flags show where it can go.
    ASSERT_TRUE(b.e_A[0][0]);
    auto [mx, my] = centre(0, 0);
    auto [tx, ty] = centre(1, 3);
    touch(*monster, platform::TouchPhase::began, mx, my, mx, my);
    EXPECT_TRUE(B_d::action_flag());
    EXPECT_EQ(B_d::now_message, 5);
    EXPECT_TRUE(b.e_A[1][3]);
    EXPECT_TRUE(b.e_A[0][1]) << "the empty middle cell";
    EXPECT_FALSE(b.e_A[0][2]) << "never side to side";
    // The finger chooses as it moves, and leaving every target brings the opening prompt back.
    auto [cx, cy] = centre(0, 1);
    // Each step gives the finger's point, the expected prompt and the expected selection, where
    // {-1, -1} means none. The enemy place comes twice, to show that it can be chosen again after
    // the finger has left it.
    const struct {
        double x, y;
        int message;
        std::array<int, 2> chosen;
    } path[] = {{cx, cy, 7, {0, 1}}, {tx, ty, 18, {1, 3}}, {240, 790, 5, {-1, -1}}, {tx, ty, 18, {1, 3}}};
    for (const auto& step : path) {
        touch(*monster, platform::TouchPhase::moved, step.x, step.y, mx, my);
        EXPECT_EQ(B_d::now_message, step.message) << step.x << "," << step.y;
        EXPECT_EQ(b.selection, step.chosen) << step.x << "," << step.y;
    }
    touch(*monster, platform::TouchPhase::ended, tx, ty, tx, ty);
    EXPECT_FALSE(B_d::action_flag());
    // Seat 0's piece at place 0 attacks place 3, the opponent's player.
    EXPECT_EQ(B_d::phase().back(), std::optional<Record>(battle::attack_record(0, 0, 3)));
    ASSERT_TRUE(run_until([] { return local_ready(); }, 200));
    EXPECT_FALSE(b.e_A[0][0]) << "it has acted";

    // Two souls and a cost of 0 open the awakening. The player's attack is left alone, so no enemy
    // place is offered with it.
    B_d::set_soul_now(0, 2);
    B_d::set_gem_cost(0, 0);
    b.field_selectable();
    // Index 5 is the awakening's own flag, not a place on the board. The drag still ends at place
    // 4, where the jewel lies.
    ASSERT_TRUE(b.e_A[0][5]);
    auto hero = B_d::piece_at(0, 3);
    auto [hx, hy] = centre(0, 3);
    auto [gx, gy] = centre(0, 4);
    touch(*hero, platform::TouchPhase::began, hx, hy, hx, hy);
    EXPECT_EQ(B_d::now_message, 28) << "only the awakening is offered";
    touch(*hero, platform::TouchPhase::moved, gx, gy, hx, hy);
    EXPECT_EQ(B_d::now_message, 29);
    touch(*hero, platform::TouchPhase::ended, gx, gy, gx, gy);
    EXPECT_EQ(B_d::phase().back(), std::optional<Record>(battle::awakening_record(0)));
    ASSERT_TRUE(run_until([] { return local_ready(); }, 200));
    EXPECT_EQ(B_d::gem_level(0), 1);
}

TEST_F(TouchTest, ThePlayersAwakeningPromptComesBackAsTheOfferStandsWhenTheFingerLeavesATarget) {
    auto& b = start_local_turn();
    B_d::set_soul_now(0, 2);
    B_d::set_gem_cost(0, 0);
    auto hero = B_d::piece_at(0, 3);
    ASSERT_TRUE(hero);
    // An attack value makes the player able to attack as well, so the opening prompt is 27 and not
    // the 28 for an awakening alone.
    hero->attack = 2;
    b.field_selectable();
    ASSERT_TRUE(b.e_A[0][5]);
    ASSERT_TRUE(b.e_A[0][3]);
    auto [hx, hy] = centre(0, 3);
    auto [tx, ty] = centre(1, 3);
    touch(*hero, platform::TouchPhase::began, hx, hy, hx, hy);
    EXPECT_EQ(B_d::now_message, 27);
    ASSERT_TRUE(b.e_A[1][3]);
    touch(*hero, platform::TouchPhase::moved, tx, ty, hx, hy);
    EXPECT_EQ(B_d::now_message, 18);
    // This point at the lower edge lies on no target, so the opening prompt has to return.
    touch(*hero, platform::TouchPhase::moved, 240, 790, tx, ty);
    EXPECT_EQ(B_d::now_message, 27) << "an enemy place is still offered";
    touch(*hero, platform::TouchPhase::moved, tx, ty, 240, 790);
    // The attack targets go while the finger is down (the offer is read at each event): only the
    // awakening is left to prompt for.
    b.e_A[1] = {};
    // With the enemy flags cleared and no new call to field_selectable, the same move now gives
    // 28. A prompt remembered from the start of the drag would still be 27.
    touch(*hero, platform::TouchPhase::moved, 240, 790, tx, ty);
    EXPECT_EQ(B_d::now_message, 28);
    // A release on nothing still ends the action, so the flag must not stay set.
    touch(*hero, platform::TouchPhase::ended, 240, 790, 240, 790);
    EXPECT_FALSE(B_d::action_flag());
}

TEST_F(TouchTest, AForceWithoutTargetIsUsedOnlyWhenLiftedOnTheJewel) {
    auto& b = start_local_turn();
    // The answer is stored by ability, and empty targets with 0 mean that the force needs no
    // target.
    engine_->answers[battle::Battle::force_ability(0)] = {{}, 0};
    B_d::set_gem_cost(0, 1);
    b.field_selectable();
    ASSERT_TRUE(b.e_A[0][4]);
    auto gem = B_d::gem_A[0];
    auto [gx, gy] = centre(0, 4);
    const auto before = B_d::phase().size();
    touch(*gem, platform::TouchPhase::began, gx, gy, gx, gy);
    // The touch began on the jewel but ends away from it. Where the finger lifts decides, so this
    // works as a cancel.
    touch(*gem, platform::TouchPhase::ended, 240, 300, gx, gy);
    EXPECT_EQ(B_d::phase().size(), before) << "slid off: nothing";
    touch(*gem, platform::TouchPhase::began, gx, gy, gx, gy);
    touch(*gem, platform::TouchPhase::ended, gx, gy, gx, gy);
    // A force without a target is logged with -1 and -1, where a spell uses 0 and 0.
    EXPECT_EQ(B_d::phase().back(), std::optional<Record>(battle::force_record(0, 0, -1, -1)));
}

TEST_F(TouchTest, ALaneIsChosenByItsScreenColumnOnEitherSeatsScreen) {
    for (int local : {0, 1}) {
        if (local == 1) {
            TearDown();
            SetUp();
            // The seat has to be set before the turn starts, since the board is laid out from the
            // local seat's side.
            B_d::set_player(1);
        }
        auto& b = start_local_turn(local == 1);
        auto args = battle::make_args({local, 0, 0, 0});
        // The engine's waiting work goes to the front of the stock. It shares args with the
        // selection, so both see the same values.
        B_d::mut_stock().push_front(battle::WorkRecord{50, local, false, args, 0});
        battle::TargetArray lanes;
        lanes.places[0][0] = lanes.places[1][0] = true;  // lane 0 only
        engine_waits(battle::RecordKind::effect_target, local);
        b.effect_select(lanes, args, true);
        auto layer = battle::board::layer("selectable");
        ASSERT_TRUE(layer);
        // Seat 1 sees the board turned round, so lane 0 is its column 2, while seat 0 has it at
        // column 0.
        const int column = local == 0 ? 0 : 2;
        // The mirrored column, 2 - column, is lane 2 for this seat and not on offer. It is tried
        // first to show that the choice stays open.
        const auto r = B_d::line_place_A[std::size_t(2 - column)];
        touch(*layer, platform::TouchPhase::ended, r.x, r.y - 100, r.x, r.y - 100);
        EXPECT_TRUE(B_d::effect_exe()) << "lane 0 is not under that column on seat " << local << "'s screen";
        const auto c = B_d::line_place_A[std::size_t(column)];
        touch(*layer, platform::TouchPhase::ended, c.x, c.y - 100, c.x, c.y - 100);
        // The record carries the lane, not the screen column, so both seats log the same 0.
        EXPECT_EQ(B_d::phase().back(), std::optional<Record>(battle::effect_target_record(0, 0, 0))) << local;
        EXPECT_EQ(*args, (battle::Args{local, 0, 0, 0}));
    }
}

TEST_F(TouchTest, AnEffectTargetIsChosenUnderTheFingerAndMadeOnlyByAReleaseOnItInTime) {
    auto& b = start_local_turn();
    battle::TargetArray candidates;
    candidates.places[1][3] = true;
    auto args = battle::make_args({0, 1, 0, 0});
    // The work waiting for an answer must be in the stock before the selection opens.
    B_d::mut_stock().push_front(battle::WorkRecord{150, 0, false, args, 1});
    engine_waits(battle::RecordKind::effect_target, 0);
    b.effect_select(candidates, args, false);
    auto layer = battle::board::layer("selectable");
    ASSERT_TRUE(layer);
    auto [tx, ty] = centre(1, 3);
    const auto before = B_d::phase().size();
    // A press alone already selects the place under the finger, but logs nothing.
    touch(*layer, platform::TouchPhase::began, tx, ty, tx, ty);
    EXPECT_EQ(b.selection, (std::array<int, 2>{1, 3}));
    touch(*layer, platform::TouchPhase::moved, 240, 790, tx, ty);
    EXPECT_EQ(b.selection, (std::array<int, 2>{-1, -1}));
    touch(*layer, platform::TouchPhase::ended, 240, 790, 240, 790);
    EXPECT_EQ(B_d::phase().size(), before) << "a release on nothing leaves the pick open";
    EXPECT_TRUE(B_d::effect_exe());
    // The same release that would succeed is refused while the time-up flag is set. Clearing the
    // flag and repeating it proves that only the flag stood in the way.
    B_d::set_time_up(true);
    touch(*layer, platform::TouchPhase::ended, tx, ty, tx, ty);
    EXPECT_EQ(B_d::phase().size(), before) << "the time limit answers once the turn has run out";
    B_d::set_time_up(false);
    touch(*layer, platform::TouchPhase::ended, tx, ty, tx, ty);
    ASSERT_EQ(B_d::phase().size(), before + 1);
    EXPECT_EQ(B_d::phase().back(), std::optional<Record>(battle::effect_target_record(0, 1, 3)));
}

TEST_F(TouchTest, ThePuzzlesTurnEndButtonGivesUpOnAnyRelease) {
    start_local_turn();
    app::S_d::set_tumemasu(true);
    auto button = battle::board::layer("turn_end");
    ASSERT_TRUE(button);
    const auto before = B_d::phase().size();
    // A point far from the button. In puzzle mode the position is not checked, and the battle end
    // is called with no turn end logged.
    touch(*button, platform::TouchPhase::ended, 5, 5, 5, 5);
    EXPECT_EQ(shell_.battle_end_calls, 1);
    EXPECT_EQ(B_d::phase().size(), before);
    // The flag is static and would carry over into later tests.
    app::S_d::set_tumemasu(false);
}

TEST_F(TouchTest, TheReplaysNextButtonRunsOneRecordAndLeavesOnceDecided) {
    start_local_turn();
    app::S_d::set_replay(true);
    auto button = battle::board::layer("turn_end");
    ASSERT_TRUE(button);
    const auto [bx, by] = std::pair{435.0, 360.0};
    // The log used up: nothing runs and the input stays open.
    touch(*button, platform::TouchPhase::ended, bx, by, bx, by);
    // A lock taken for a record that does not exist would never be freed, so the empty log must
    // leave it open.
    EXPECT_FALSE(app::S_d::exe());
    B_d::mut_phase().push_back(battle::turn_end_record());
    const int at = B_d::now_phase();
    touch(*button, platform::TouchPhase::ended, 10, 10, 10, 10);
    EXPECT_EQ(B_d::now_phase(), at) << "outside the button";
    touch(*button, platform::TouchPhase::ended, bx, by, bx, by);
    // One tap moves the replay on by a single record.
    EXPECT_EQ(B_d::now_phase(), at + 1);
    ASSERT_TRUE(run_until([] { return !app::S_d::exe(); }, 400));
    // With the battle decided, the same button calls the battle end and no longer looks for a
    // record.
    B_d::set_end(true);
    touch(*button, platform::TouchPhase::ended, bx, by, bx, by);
    EXPECT_EQ(shell_.battle_end_calls, 1);
    app::S_d::set_replay(false);
}

TEST_F(TouchTest, AHandChoiceIsAnsweredByACardDraggedAboveTheLine) {
    start_local_turn();
    // Five more cards make the hand large enough for the turn end to stop and ask for a discard.
    engine_->draw(0, 5);
    local(battle::turn_end_record());
    ASSERT_TRUE(run_until([] { return B_d::selecting_exe(); }, 100));
    auto card = B_d::hand_A[0][2];
    // Noted now, because the card leaves the hand when the choice is answered.
    const int id = card->total_card_number;
    const auto before = B_d::phase().size();
    // Released in the hand zone it is only reordered, and the choice stays open.
    hold_over(*card, card->x(), 700);
    // A release below the line must not count as an answer, so neither the log nor the open choice
    // may change.
    release(*card);
    EXPECT_EQ(B_d::phase().size(), before);
    EXPECT_TRUE(B_d::selecting_exe());
    hold_over(*card, 240, 400);
    EXPECT_EQ(B_d::now_message, 22) << "the discard prompt over the board";
    release(*card);
    ASSERT_EQ(B_d::phase().size(), before + 1);
    EXPECT_EQ(B_d::phase().back(), std::optional<Record>(battle::hand_choice_record(0, id)));
    // The chosen card is gone from the hand as soon as the record has run.
    EXPECT_FALSE(B_d::hand_card(id, 0));
}

}  // namespace
