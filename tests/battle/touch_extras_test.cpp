// Touches that make no record, on the real board: the deck counts, the stamps sent and received,
// and the card zoom of hand cards, monsters and the used pile.
#include "flow_fixture.hpp"

#include "battle/Emotion.hpp"
#include "battle/board.hpp"
#include "platform/touch.hpp"

#include <climits>

namespace {

using battle::B_d;
using battle_test::FlowTest;
using platform::TouchPhase;

// Lays the local hand out as the real engine does: every card is given its listeners anew, in
// the middle of the touch that asked for the layout.
struct RelayingEngine : battle_test::ScriptEngine {
    using ScriptEngine::ScriptEngine;
    // The base lays the hand out first, because the listeners go onto the cards it leaves in
    // hand_A. Replacing them during a touch would lose a hold whose state lived in the old
    // listeners.
    void make_hand(int seat) override {
        ScriptEngine::make_hand(seat);
        for (const auto& card : B_d::hand_A[std::size_t(seat)]) scene.listen_card(card, true, true);
    }
};

// Adds helpers for sending touches straight to an object and reading back what the board shows. A
// stamp or zoom is judged by where its sprite hangs in the display tree, not by a battle record.
class ExtrasTest : public FlowTest {
protected:
    // A fatal failure inside the base SetUp returns from that function alone, so it has to be
    // checked here before going on with a half-built board.
    void SetUp() override {
        FlowTest::SetUp();
        if (HasFatalFailure()) return;
        // The card face's digits, so that a zoom tells which numbers and colours it shows.
        for (const char* color : {"white", "green", "blue", "red"})
            for (int d = 0; d <= 9; ++d)
                add_picture("number_big_" + std::string(color) + "_" + std::to_string(d), 43, 60);
    }

    // A missing layer or object counts as not being on the layer. Just the direct parent is
    // compared, so an object nested deeper does not count.
    static bool on_layer(const char* layer, const std::shared_ptr<platform::DisplayObject>& object) {
        auto l = battle::board::layer(layer);
        return l && object && object->parent() == l.get();
    }

    // ---------------------------------------------------------------- stamps
    static std::shared_ptr<platform::DisplayObject> opener() { return B_d::emotion_button_A.at(0); }
    // Own stamps and the opponent's share one array in reverse order: own stamp n is at 3 - n and
    // the opponent's at 7 - n. Own stamp 2 is bubble 1, and the same stamp from the opponent is
    // bubble 5.
    static std::shared_ptr<platform::DisplayObject> bubble(int i) { return B_d::emotion_A.at(std::size_t(i)); }
    // Where to lift the finger for stamp n (4: the mute switch).
    static std::pair<double, double> stamp_point(int n) {
        if (n == 4) return {440, 700};
        return {200 + 80.0 * n, 770};
    }
    // Both touches go to the opener, even though the finger lifts elsewhere: a touch stays with
    // the object it began on, and the release point alone picks the stamp.
    static void stamp_at(double x, double y) {
        touch(*opener(), TouchPhase::began, 475, 795);
        touch(*opener(), TouchPhase::ended, x, y);
    }
    static void stamp(int n) {
        const auto [x, y] = stamp_point(n);
        stamp_at(x, y);
    }
    // The frame handler runs the cooldown out: to 0 (the button returns), then below.
    void cool_down() {
        // Two frames take the time from 1 to 0 and then to -1. The button is back at 0, but a
        // stamp is accepted only below 0, so a single frame would not be enough.
        B_d::set_emotion_time(1);
        frames(2);
    }

    // ---------------------------------------------------------------- zoom
    static std::shared_ptr<kit::Card> zoom() {
        // child_by_name gives a plain pointer, so a shared one is taken from the object itself to
        // keep the card usable after it leaves the tree. The answer is null when no zoom is open.
        if (!B_d::total_sprite) return nullptr;
        auto* found = B_d::total_sprite->child_by_name("samune");
        return found ? std::dynamic_pointer_cast<kit::Card>(found->shared_from_this()) : nullptr;
    }
    // zoom() finds one card even if several are open, so a zoom left behind shows up only in a
    // count.
    static int zooms_open() {
        int n = 0;
        for (const auto& c : B_d::total_sprite->children()) n += c->name() == "samune";
        return n;
    }
    // The face's digit pictures of a number as it should show.
    static std::vector<std::string> digit_keys(int number, const std::string& color) {
        // One key for each digit: 12 in blue gives number_big_blue_1 and number_big_blue_2.
        std::vector<std::string> keys;
        for (char d : std::to_string(number)) keys.push_back("number_big_" + color + "_" + d);
        return keys;
    }
    // Asks that each key be drawn somewhere in the object. Order and repeats are not compared, so
    // 11 is met by a single 1.
    bool shows(platform::DisplayObject& object, const std::vector<std::string>& keys) {
        const auto quads = drawn(object);
        for (const auto& k : keys)
            if (std::none_of(quads.begin(), quads.end(), [&](const battle_test::Drawn& d) { return d.key == k; }))
                return false;
        return true;
    }
    // Puts a new card where use_card_2 picks it up. It is not on the used pile until the test
    // makes that call, and the returned pointer lets the test recognise it there.
    static std::shared_ptr<kit::Card> land_on_pile(int number) {
        auto card = std::make_shared<kit::Card>(number, 1, false, 1);
        B_d::temp = {card};
        return card;
    }
    // The pointer is borrowed from the hand and is valid only while the hand keeps the card, so
    // read what is needed before playing it. It is null when no monster can be paid for.
    static kit::Card* playable() {
        for (const auto& c : B_d::hand_A[0])
            if (c->cost <= B_d::check_mana(0) && c->type == "monster") return c.get();
        return nullptr;
    }
    static std::pair<double, double> centre(int seat, int place) {
        const auto r = B_d::area_place_A[std::size_t(seat)][std::size_t(place)];
        return {r.left + r.width / 2.0, r.top + r.height / 2.0};
    }
};

// A touch within 45 pixels of a deck's centre on both axes shows that deck's count, and one 55
// away shows nothing. The decks swap ends with the local seat, so the whole table runs once for
// each seat.
TEST_F(ExtrasTest, ATouchOnEitherDeckShowsThatDecksCountOnEitherSeatsScreenLockOrNot) {
    for (int local : {0, 1}) {
        if (local == 1) {
            // Rebuilds the board by hand for the second seat. The test framework makes the closing
            // TearDown call itself, so the calls stay paired, and set_player must follow SetUp to
            // act on the new board.
            TearDown();
            SetUp();
            B_d::set_player(1);
        }
        start_local_turn(local == 1);
        // The two sizes differ, so showing the other deck's count would be caught.
        B_d::mut_deck()[0].resize(12);
        B_d::mut_deck()[1].resize(7);
        app::S_d::set_exe(true);
        auto decks = battle::board::layer("deck");
        ASSERT_TRUE(decks);
        const int enemy = 1 - local;
        const auto& up = B_d::deck_place_A[std::size_t(enemy)];
        const auto& down = B_d::deck_place_A[std::size_t(local)];
        ASSERT_LT(up[1], 400);
        struct Row {
            double x, y;
            int seat;  // whose count shows, -1 none
        };
        for (const Row& row : {Row{up[0] + 45, up[1] - 45, enemy}, Row{down[0] - 45, down[1] + 45, local},
                               Row{down[0], down[1] - 55, -1}}) {
            touch(*decks, TouchPhase::began, row.x, row.y);
            seconds(0.3);
            // Both badges are checked on each row, as a touch on one deck must leave the other's
            // badge hidden.
            for (int s = 0; s < 2; ++s) {
                auto badge = battle::board::sprite("deck_nokori_" + std::to_string(s));
                ASSERT_TRUE(badge);
                EXPECT_DOUBLE_EQ(badge->alpha(), s == row.seat ? 1 : 0)
                    << "seat " << s << " after a touch at " << row.x << "," << row.y << " on seat " << local
                    << "'s screen";
            }
            if (row.seat >= 0) {
                EXPECT_EQ(battle::board::right_number("deck_maisu_" + std::to_string(row.seat))->number(),
                          int(B_d::deck(row.seat).size()));
            }
            // Long enough for the badge to go out again. Without the wait, the last row, which
            // expects neither badge, would still see the one before it.
            seconds(1.5);
        }
    }
}

TEST_F(ExtrasTest, TheReleasePointPicksTheStampOrTheMuteSwitch) {
    auto& b = start_local_turn();
    b.attach_emotion_handler();
    struct Row {
        double x, y;
        int n;  // -1: nothing
    };
    // Stamps sit in columns 80 wide from 160 to 480, so 239 is still stamp 0 and 241 is already
    // stamp 1. The mute switch has its own area above them: its corner at 395,666 counts, while
    // 380,700 and 440,650 fall just outside.
    for (const Row& row :
         {Row{170, 770, 0}, Row{239, 770, 0}, Row{241, 770, 1}, Row{330, 770, 2}, Row{470, 770, 3}, Row{440, 700, 4},
          Row{395, 666, 4}, Row{100, 770, -1}, Row{380, 700, -1}, Row{440, 650, -1}}) {
        // Clears the cooldown of the previous row, so that a refusal here can come only from the
        // release point.
        cool_down();
        const int count = B_d::emotion_count();
        const bool muted = !B_d::emotion();
        touch(*opener(), TouchPhase::began, 475, 795);
        EXPECT_TRUE(on_layer("emotion", B_d::emotion_button_A[3])) << "the palette opens on the touch's begin";
        touch(*opener(), TouchPhase::ended, row.x, row.y);
        const std::string at = std::to_string(int(row.x)) + "," + std::to_string(int(row.y));
        EXPECT_FALSE(on_layer("emotion", B_d::emotion_button_A[3])) << at;
        // A release that hits nothing closes the palette but costs nothing: the count stands still
        // and the button stays for another try.
        if (row.n < 0) {
            EXPECT_EQ(B_d::emotion_count(), count) << at;
            EXPECT_TRUE(on_layer("emotion", opener())) << "the button stays after " << at;
            continue;
        }
        // The mute switch uses up one of the counted stamps too, so this holds for row.n of 4 as
        // well.
        EXPECT_EQ(B_d::emotion_count(), count + 1) << at;
        EXPECT_FALSE(on_layer("emotion", opener())) << at;
        if (row.n == 4) {
            // Compares with the state before the touch, since the two mute rows flip the switch in
            // opposite directions.
            EXPECT_NE(!B_d::emotion(), muted) << at;
        } else {
            EXPECT_TRUE(on_layer("used", bubble(3 - row.n))) << "own bubble of stamp " << row.n << " at " << at;
        }
    }
    EXPECT_TRUE(shell_.emotions.empty()) << "a CPU battle has no peer to send to";
}

TEST_F(ExtrasTest, AStampHidesTheButtonFor500FramesAndIsSentOnline) {
    auto& b = start_local_turn(true);
    b.attach_emotion_handler();
    stamp(2);
    EXPECT_EQ(shell_.emotions, (std::vector<int>{2}));
    EXPECT_TRUE(on_layer("used", bubble(1)));
    EXPECT_FALSE(on_layer("emotion", opener()));
    // Stops one frame short of the 500. The next frame brings the time to 0 and the button back,
    // and one more takes it below 0, where a stamp goes through again.
    frames(499);
    EXPECT_FALSE(on_layer("emotion", opener()));
    stamp(1);  // even a touch that reaches the hidden button sends nothing
    EXPECT_EQ(shell_.emotions.size(), 1u);
    frames(1);
    ASSERT_TRUE(on_layer("emotion", opener()));
    stamp(1);
    EXPECT_EQ(shell_.emotions.size(), 1u) << "the cooldown is still at 0 when the button returns";
    EXPECT_TRUE(on_layer("emotion", opener()));
    frames(1);
    stamp(1);
    EXPECT_EQ(shell_.emotions, (std::vector<int>{2, 1}));
    EXPECT_EQ(B_d::emotion_count(), 2);
}

TEST_F(ExtrasTest, TheEleventhStampOfABattleIsRefused) {
    auto& b = start_local_turn();
    b.attach_emotion_handler();
    for (int i = 0; i < 10; ++i) {
        // Sends 0, 1, 2, 2 and repeats, leaving stamp 3 out. Its bubble has therefore not been
        // shown in this battle, and finding it absent after the eleventh attempt proves the
        // refusal.
        stamp(i % 4 == 3 ? 2 : i % 4);
        // Keeps the cooldown from being the reason for a refusal: the ten stamps must all count,
        // and the eleventh must fail on the count alone.
        cool_down();
    }
    ASSERT_EQ(B_d::emotion_count(), 10);
    ASSERT_TRUE(on_layer("emotion", opener()));
    stamp(3);
    EXPECT_EQ(B_d::emotion_count(), 10);
    EXPECT_LT(B_d::emotion_time(), 0) << "no cooldown started";
    EXPECT_FALSE(on_layer("used", bubble(0))) << "the refused stamp shows nowhere";
    EXPECT_TRUE(on_layer("emotion", opener()));
}

TEST_F(ExtrasTest, WhileMutedTheOpponentsStampsDoNotShowButOwnStampsStillDo) {
    auto& b = start_local_turn(true);
    b.attach_emotion_handler();
    b.got_emotion(1);
    EXPECT_TRUE(on_layer("used", bubble(6)));
    // Lets the opponent's stamp disappear first, because the check after muting expects none of
    // bubbles 4 to 7 on the layer.
    seconds(2);
    stamp(4);
    EXPECT_FALSE(B_d::emotion());
    EXPECT_EQ(shell_.emotions, (std::vector<int>{4})) << "the mute switch is sent like a stamp";
    b.got_emotion(3);
    for (int i = 4; i < 8; ++i) EXPECT_FALSE(on_layer("used", bubble(i))) << i;
    cool_down();
    touch(*opener(), TouchPhase::began, 475, 795);
    EXPECT_TRUE(on_layer("emotion", B_d::emotion_button_A[5])) << "the palette offers to unmute";
    // Stamp 3 is released while muted and its bubble must appear: muting hides what arrives, not
    // what this seat sends.
    touch(*opener(), TouchPhase::ended, stamp_point(3).first, stamp_point(3).second);
    EXPECT_TRUE(on_layer("used", bubble(0)));
    cool_down();
    stamp(4);
    EXPECT_TRUE(B_d::emotion());
    b.got_emotion(0);
    EXPECT_TRUE(on_layer("used", bubble(7)));
}

TEST_F(ExtrasTest, APeerStampOutsideZeroToFourIsRefusedAndAFourOnlyClearsThePeersBubble) {
    auto& b = start_local_turn(true);
    b.got_emotion(2);
    ASSERT_TRUE(on_layer("used", bubble(5)));
    // The values just outside the range come first, then far ones. With INT_MIN even the
    // subtraction 7 - n would overflow, so the range has to be checked before a bubble is looked
    // up.
    for (int n : {-1, 5, 1000, INT_MIN}) {
        b.got_emotion(n);
        ASSERT_FALSE(app::S_d::for_trace().empty());
        EXPECT_NE(app::S_d::for_trace().back().find(std::to_string(n)), std::string::npos) << n;
        EXPECT_TRUE(on_layer("used", bubble(5))) << "the shown stamp stays after " << n;
        EXPECT_TRUE(B_d::emotion());
    }
    // A 4 is within range, so it is handled like a stamp in that it clears what the opponent
    // showed. It must not flip the local mute switch, which belongs to this seat.
    b.got_emotion(4);
    EXPECT_FALSE(on_layer("used", bubble(5)));
    EXPECT_TRUE(B_d::emotion()) << "the peer's mute switch is not ours";
    for (int i = 4; i < 8; ++i) EXPECT_FALSE(on_layer("used", bubble(i))) << i;
}

TEST_F(ExtrasTest, AHandCardHeldStillOpensItsZoomWithItsLiveCostAndATouchOnTheZoomClosesIt) {
    auto& b = start_local_turn();
    auto relaying = std::make_unique<RelayingEngine>(b);
    // The plain pointer is taken before the move, because the unique_ptr is empty afterwards. The
    // battle owns the engine, and engine_ merely refers to it.
    engine_ = relaying.get();
    b.ability = std::move(relaying);
    auto card = B_d::hand_A[0][0];
    // Makes the live cost differ from the table's, so the digits on the zoom reveal which of the
    // two was read.
    card->cost = card->cost_default + 1;
    touch(*card, TouchPhase::began, 240, 700);
    ASSERT_EQ(B_d::pick(), card->total_card_number) << "the hold also lifts the card";
    // The hold completes on the 20th frame: nothing is open after 19, and one more opens the zoom.
    frames(19);
    EXPECT_FALSE(zoom());
    frames(1);
    auto z = zoom();
    ASSERT_TRUE(z) << "the zoom listener survives the hand being laid out anew";
    EXPECT_EQ(z->card_number, card->card_number);
    EXPECT_EQ(z->make_type(), 2);
    // Up in the top-left corner, where it hides no piece in play while it stays open.
    EXPECT_DOUBLE_EQ(z->x(), 86);
    EXPECT_DOUBLE_EQ(z->y(), 121);
    EXPECT_TRUE(shows(*z, digit_keys(card->cost, "blue"))) << "the live cost, dearer than the table's";
    touch(*card, TouchPhase::ended, 240, 700);
    EXPECT_TRUE(zoom()) << "it stays after the finger lifts";
    touch(*z, TouchPhase::began, 86, 121);
    EXPECT_FALSE(zoom());
    EXPECT_TRUE(z->disposed());
}

// The hold is given up once the finger is 10 pixels from where it began, measured in a straight
// line and not per axis. A move of 6 and 8 is exactly 10 and cancels, though neither part reaches
// 10 alone.
TEST_F(ExtrasTest, AMoveOfTenPixelsOrTheTouchsEndCancelsTheHold) {
    start_local_turn();
    auto card = B_d::hand_A[0][0];
    struct Row {
        std::vector<std::pair<double, double>> moves;  // offsets from the start
        bool end_early;
        bool opens;
    };
    const std::vector<Row> rows{
        {{{6, 7}}, false, true},                                        // 85: still a hold
        {{{6, 8}}, false, false},                                       // 100
        {{{-10, 0}}, false, false}, {{{12, 0}, {0, 0}}, false, false},  // coming back does not restart it
        {{}, true, false},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        touch(*card, TouchPhase::began, 240, 700);
        for (const auto& [dx, dy] : row.moves) touch(*card, TouchPhase::moved, 240 + dx, 700 + dy);
        // The two waits add up to 25 frames, past the 20 a hold needs, so a surviving hold has
        // opened by then. An early end comes after 10, well before that.
        frames(10);
        if (row.end_early) touch(*card, TouchPhase::ended, 240, 700);
        frames(15);
        EXPECT_EQ(bool(zoom()), row.opens) << "row " << i;
        // Finishes the touch and closes the zoom, so the next row starts with no finger down and
        // nothing open.
        if (!row.end_early) touch(*card, TouchPhase::ended, 240, 700);
        if (auto z = zoom()) touch(*z, TouchPhase::began, 86, 121);
    }
}

TEST_F(ExtrasTest, AUsedPileCardOpensAtOnceAndLeavesThePileNewestFirst) {
    auto& b = start_local_turn();
    const auto numbers = cheap_monsters();
    ASSERT_GE(numbers.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        land_on_pile(numbers[std::size_t(i)]);
        b.use_card_2(true);  // the engine's discard onto the pile
        // Gives the card time to finish growing in, so the pile is at rest before the next one
        // lands.
        frames(15);
    }
    ASSERT_EQ(B_d::used_A.size(), 3u);
    // Held by the test because the touches take cards off the pile, and the same card is needed
    // again after the first one goes.
    const auto second = B_d::used_A[1];
    touch(*B_d::used_A.back(), TouchPhase::began, 43, 359);
    ASSERT_TRUE(zoom()) << "no hold needed";
    EXPECT_EQ(zoom()->card_number, numbers[2]);
    ASSERT_EQ(B_d::used_A.size(), 2u);
    EXPECT_EQ(B_d::used_A.back(), second);
    // With the top card gone, the one under it must be fully visible, since it is now the card a
    // player sees and touches.
    EXPECT_DOUBLE_EQ(second->alpha(), 1);
    touch(*second, TouchPhase::began, 43, 359);
    EXPECT_EQ(zoom()->card_number, numbers[1]);
    EXPECT_EQ(zooms_open(), 1) << "the earlier zoom closed";
    EXPECT_EQ(B_d::used_A.size(), 1u);
}

// The card to remove has to be found by identity and not taken from the end of the pile. With
// three cards and the middle one touched, the oldest and the newest remain.
TEST_F(ExtrasTest, AnOlderPileCardTouchedWhileTheNewestGrowsInIsTheOneTakenOff) {
    auto& b = start_local_turn();
    const auto numbers = cheap_monsters();
    for (int i = 0; i < 2; ++i) {
        land_on_pile(numbers[std::size_t(i)]);
        b.use_card_2(true);
        frames(15);
    }
    auto newest = land_on_pile(numbers[2]);
    // No frames run after this call, so the newest card is still growing and the one beneath it
    // can still receive the touch.
    b.use_card_2(true);
    const auto under = B_d::used_A[1];
    touch(*under, TouchPhase::began, 43, 359);
    ASSERT_TRUE(zoom());
    EXPECT_EQ(zoom()->card_number, numbers[1]);
    ASSERT_EQ(B_d::used_A.size(), 2u);
    EXPECT_EQ(B_d::used_A.back(), newest) << "the card not yet looked at stays";
    EXPECT_DOUBLE_EQ(B_d::used_A[0]->alpha(), 1) << "two cards of the pile still show";
}

TEST_F(ExtrasTest, AMonsterZoomShowsItsTableCostAndThePiecesNumbersInTheirColours) {
    auto& b = start_local_turn();
    auto* card = playable();
    ASSERT_TRUE(card);
    // Summons through a real record, so the piece reaches place 0 the way play puts it there. The
    // card pointer is not used afterwards, since playing the card takes it out of the hand.
    local(battle::summon_record(0, card->total_card_number, 0));
    ASSERT_TRUE(run_until([] { return local_ready(); }, 200));
    auto monster = std::dynamic_pointer_cast<battle::Monster_sprite>(B_d::piece_at(0, 0));
    ASSERT_TRUE(monster);
    // Moves each number away from its default in a different direction: attack above it shows
    // green, life lowered by damage shows red. The cost comes from the table and stays white,
    // because a piece on the board no longer has a live cost to pay.
    monster->attack = monster->attack_default + 1;
    monster->damage = 1;
    b.listen_piece(monster, true, true);
    const auto [x, y] = centre(0, 0);
    touch(*monster, TouchPhase::began, x, y);
    // Covers the whole hold, so the zoom is open before it is examined.
    seconds(0.4);
    auto z = zoom();
    ASSERT_TRUE(z);
    EXPECT_EQ(z->card_number, monster->card_number);
    EXPECT_TRUE(shows(*z, digit_keys(kit::card_row_values(monster->card_number).cost, "white")));
    EXPECT_TRUE(shows(*z, digit_keys(monster->attack, "green")));
    EXPECT_TRUE(shows(*z, digit_keys(monster->remaining(), "red")));
    touch(*monster, TouchPhase::ended, x, y);
}

// The two flags stand for zoom and drag. A call first drops the listeners already there, so
// passing false twice leaves the object deaf, and repeated calls do not pile up handlers that
// would answer one touch twice.
TEST_F(ExtrasTest, EachListenCallReplacesEveryListenerSoADeafCardOrPieceOpensNothing) {
    auto& b = start_local_turn();
    auto card = B_d::hand_A[0][0];
    b.listen_card(card, false, false);
    EXPECT_FALSE(card->has_touch_listeners());
    b.listen_card(card, true, false);
    touch(*card, TouchPhase::began, 240, 700);
    seconds(0.4);
    EXPECT_TRUE(zoom()) << "zoom only";
    // 0 means no card is lifted. The same hold with both flags set would have put the card's id
    // here.
    EXPECT_EQ(B_d::pick(), 0) << "and no drag";
    touch(*card, TouchPhase::ended, 240, 700);

    // This piece is not placed on the field, as the listeners belong to the sprite itself and can
    // be checked without a board position.
    auto monster = std::make_shared<battle::Monster_sprite>(card->card_number, 0);
    b.listen_piece(monster, true, true);
    EXPECT_TRUE(monster->has_touch_listeners());
    b.listen_piece(monster, false, false);  // as the engine does for a piece that leaves the board
    EXPECT_FALSE(monster->has_touch_listeners());
}

}  // namespace
