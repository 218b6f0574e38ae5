// The mana rules, and the pips, jewel costs, deck pictures, turn-end button and used pile that
// show the counters.
#include "battle_fixture.hpp"

#include "battle/Gem_sprite.hpp"
#include "battle/board.hpp"

#include <random>

namespace {

using battle::B_d;
using battle_test::BuiltBoardTest;

// Checks the mana arithmetic kept in B_d's static counters, then the board pictures that show
// those counters. The ManaRules tests need no board: they reset B_d, set counters and read them
// back. The BuiltBoardTest tests change a counter, call the function that refreshes its picture,
// and mostly step the clock with seconds() before reading the result, because many changes are
// animated. This helper counts the pips, named like "mana_case_0_3", that can really be seen; a
// missing image counts as not shown.
int visible_count(const std::string& prefix, int seat) {
    int n = 0;
    for (int k = 1; k <= 15; ++k) {
        auto image = battle::board::image(prefix + std::to_string(seat) + "_" + std::to_string(k));
        if (image && image->visible() && image->alpha() > 0 && image->scale_x() > 0) ++n;
    }
    return n;
}

// The reset gives seat 1 one extra one-off mana and seat 0 none, so after their first turn starts
// they can pay 2 and 1. Payments take the turn's mana first and the one-off mana after it.
TEST(ManaRules, FirstTurnsAndPayments) {
    B_d::reset();
    B_d::turn_start_mana_change(0);
    EXPECT_EQ(B_d::mana_max(0), 1);
    EXPECT_EQ(B_d::check_mana(0), 1);
    B_d::turn_start_mana_change(1);
    EXPECT_EQ(B_d::mana_max(1), 1);
    EXPECT_EQ(B_d::check_mana(1), 2);
    B_d::use_mana(1, 1);
    EXPECT_EQ(B_d::mana_now(1), 0);
    EXPECT_EQ(B_d::static_mana(1), 1);
    B_d::use_mana(1, 1);
    EXPECT_EQ(B_d::static_mana(1), 0);

    struct Case {
        int now, extra, pay, now_after, extra_after;
    };
    // With 3 and 1, paying 2 leaves the one-off mana alone: 1 and 1. With 2 and 2, paying 3
    // empties the first counter and takes the last 1 from the one-off mana: 0 and 1.
    for (const Case c : {Case{1, 1, 2, 0, 0}, Case{3, 1, 2, 1, 1}, Case{2, 2, 3, 0, 1}, Case{0, 0, 0, 0, 0}}) {
        B_d::set_mana_now(0, c.now);
        B_d::set_static_mana(0, c.extra);
        B_d::use_mana(0, c.pay);
        EXPECT_EQ(B_d::mana_now(0), c.now_after);
        EXPECT_EQ(B_d::static_mana(0), c.extra_after);
    }
}

TEST(ManaRules, TurnStartGrowthAndTheFifteenPipCap) {
    struct Case {
        int max, extra_mana, one_off, max_after, one_off_after;
    };
    // Capacity grows by 1 up to 10 plus the extra mana, then the one-off mana is cut to what is
    // left of 15 pips. From 9 with 6 one-off it becomes 10 and 5; from 14 with 6 extra it becomes
    // 15, which leaves no room for the 3 one-off.
    const Case cases[] = {{9, 0, 6, 10, 5}, {10, 0, 6, 10, 5}, {10, 1, 0, 11, 0}, {10, 0, 0, 10, 0}, {14, 6, 3, 15, 0}};
    for (const auto& c : cases) {
        B_d::reset();
        B_d::set_mana_max(0, c.max);
        B_d::set_extra_mana(0, c.extra_mana);
        B_d::set_static_mana(0, c.one_off);
        B_d::turn_start_mana_change(0);
        EXPECT_EQ(B_d::mana_max(0), c.max_after) << c.max;
        EXPECT_EQ(B_d::static_mana(0), c.one_off_after) << c.max;
        // The turn's mana is refilled to the new capacity; the one-off mana is not added to it.
        EXPECT_EQ(B_d::mana_now(0), c.max_after);
    }
}

TEST(ManaRules, PaymentBeyondTheManaStopsAtZeroAndIsTraced) {
    B_d::reset();
    B_d::set_mana_now(0, 1);
    B_d::set_static_mana(0, 1);
    B_d::use_mana(0, 5);
    EXPECT_EQ(B_d::mana_now(0), 0);
    EXPECT_EQ(B_d::static_mana(0), 0);
    // The trace names the whole payment of 5, not the 3 that were lacking. It is read before
    // further calls, which might add newer lines.
    EXPECT_EQ(app::S_d::for_trace().back(), "B_d: seat 0 paid 5 beyond its mana");
    B_d::set_mana_now(0, 3);
    // A negative payment must not hand out mana.
    B_d::use_mana(0, -2);
    EXPECT_EQ(B_d::mana_now(0), 3);
    // There is no seat 2: paying from it must do no harm, and its balance reads 0.
    B_d::use_mana(2, 1);
    EXPECT_EQ(B_d::check_mana(2), 0);
}

// Random turns of both seats with payments and the engine's mana effects between them: the
// bounds hold after every step, and after each turn start the capacity fits the 15 pips.
TEST(ManaRules, BoundsHoldOverRandomBattles) {
    // A fixed seed gives the same sequence of turns on each run, so a failure can be repeated.
    std::mt19937 rng(2024);
    for (int battle_no = 0; battle_no < 200; ++battle_no) {
        B_d::reset();
        for (int turn = 0; turn < 40; ++turn) {
            const int seat = turn % 2;
            // The engine raises the cap at most to the 15 pips.
            if (rng() % 7 == 0 && B_d::extra_mana(seat) < 5) B_d::set_extra_mana(seat, B_d::extra_mana(seat) + 1);
            // Adds 0 to 3 with no limit here, so it is the turn start that has to bring the total
            // back within 15.
            if (rng() % 5 == 0) B_d::set_static_mana(seat, B_d::static_mana(seat) + int(rng() % 4));
            B_d::turn_start_mana_change(seat);
            EXPECT_LE(B_d::mana_max(seat) + B_d::static_mana(seat), 15);
            EXPECT_LE(B_d::mana_max(seat), 10 + B_d::extra_mana(seat));
            for (int pay = 0; pay < 3; ++pay) {
                const int can = B_d::check_mana(seat);
                // The amount runs from 0 to the whole balance, so paying nothing and paying
                // everything both occur, and overpayment does not.
                const int amount = can == 0 ? 0 : int(rng() % unsigned(can + 1));
                B_d::use_mana(seat, amount);
                EXPECT_EQ(B_d::check_mana(seat), can - amount);
                EXPECT_GE(B_d::mana_now(seat), 0);
                EXPECT_GE(B_d::static_mana(seat), 0);
                EXPECT_LE(B_d::mana_now(seat), B_d::mana_max(seat) + B_d::static_mana(seat));
            }
        }
    }
}

// The "mana_case_" pips show capacity and the "mana_" pips show what can still be paid.
TEST_F(BuiltBoardTest, PipsFollowTheCounters) {
    seconds(1);
    // The reset's one-off mana of seat 1 shows at once.
    EXPECT_EQ(visible_count("mana_case_", 1), 1);
    EXPECT_EQ(visible_count("mana_", 1), 1);
    // The turn start refreshes the pips without a separate change_mana: capacity 1 plus 1 one-off
    // gives 2 of each.
    B_d::turn_start_mana_change(1);
    seconds(1);
    EXPECT_EQ(visible_count("mana_case_", 1), 2);
    EXPECT_EQ(visible_count("mana_", 1), 2);
    // One-off mana takes the first slots with the "mana_1" picture and the turn's mana follows
    // with "mana". After the payment below just the one-off pip is left, still in slot 1.
    EXPECT_EQ(battle::board::image("mana_1_1")->texture(), managers_["asset_manager_2"]->get_texture("mana_1"));
    EXPECT_EQ(battle::board::image("mana_1_2")->texture(), managers_["asset_manager_2"]->get_texture("mana"));
    B_d::use_mana(1, 1);
    B_d::change_mana();
    seconds(1);
    EXPECT_EQ(visible_count("mana_", 1), 1);
    EXPECT_EQ(battle::board::image("mana_1_1")->texture(), managers_["asset_manager_2"]->get_texture("mana_1"));

    B_d::set_mana_max(0, 2);
    B_d::set_mana_now(0, 2);
    B_d::set_static_mana(0, 2);
    B_d::change_mana();
    seconds(1);
    EXPECT_EQ(visible_count("mana_case_", 0), 4);
    // Paying 3 takes both of the turn's mana and one of the two one-off, leaving capacity 2 + 1 =
    // 3 and one pip filled.
    B_d::use_mana(0, 3);
    B_d::set_mana_max(0, 2);
    B_d::change_mana();
    seconds(1);
    EXPECT_EQ(visible_count("mana_case_", 0), 3);
    EXPECT_EQ(visible_count("mana_", 0), 1);
}

// Capacity 14 + 4 = 18 exceeds the 15 pips, so the display is cut and the trace records it.
TEST_F(BuiltBoardTest, CountersPastTheirPipsAreCutAndTraced) {
    B_d::set_mana_max(0, 14);
    B_d::set_static_mana(0, 4);
    B_d::set_mana_now(0, 14);
    B_d::change_mana();
    seconds(1);
    EXPECT_EQ(visible_count("mana_case_", 0), 15);
    // Searches the whole trace, since other lines may have followed this one.
    EXPECT_NE(std::find(app::S_d::for_trace().begin(), app::S_d::for_trace().end(),
                        "B_d: mana capacity of seat 0 is 18, shown as 15"),
              app::S_d::for_trace().end());

    // Soul is held to 0 to 3, and change_soul writes the corrected value back to the counter
    // itself: 5 becomes 3 and -1 becomes 0.
    B_d::set_soul_now(1, 5);
    B_d::change_soul();
    EXPECT_EQ(B_d::soul_now(1), 3);
    B_d::set_soul_now(1, -1);
    B_d::change_soul();
    EXPECT_EQ(B_d::soul_now(1), 0);
    EXPECT_EQ(app::S_d::for_trace().back(), "B_d: soul of seat 1 is -1, shown as 0");
}

TEST_F(BuiltBoardTest, SoulMarksGrowAndGo) {
    B_d::set_soul_now(0, 2);
    B_d::change_soul();
    seconds(0.5);
    // A mark in use rests at scale 0.9 and an unused one at 0. The exact comparison needs the
    // animation to have finished within the 25 frames.
    EXPECT_DOUBLE_EQ(battle::board::image("soul_0_2")->scale_x(), 0.9);
    EXPECT_DOUBLE_EQ(battle::board::image("soul_0_3")->scale_x(), 0);
    B_d::set_soul_now(0, 0);
    B_d::change_soul();
    seconds(0.5);
    EXPECT_DOUBLE_EQ(battle::board::image("soul_0_1")->scale_x(), 0);
    // The remembered earlier value must catch up with the counter, ready for the next change.
    EXPECT_EQ(B_d::soul_before[0], 0);
}

TEST_F(BuiltBoardTest, JewelCostColourAndDarkening) {
    // Jewel 0 costs 2 before the awakening.
    struct Case {
        int cost;
        const char* colour;
    };
    // Below the base cost of 2 the number is green, above it red, and equal to it white. The base
    // cost comes last, to show that the colour goes back.
    for (const Case c : {Case{1, "green"}, Case{5, "red"}, Case{2, "white"}}) {
        B_d::change_gem_cost(0, c.cost);
        EXPECT_EQ(B_d::gem_A[0]->mana_cost->number(), c.cost);
        EXPECT_EQ(B_d::gem_A[0]->mana_cost->now_color(), c.colour);
    }
    B_d::gem_to_dark(0);
    EXPECT_TRUE(B_d::gem_A[0]->dark);
    seconds(0.1);
    B_d::gem_to_dark(0);  // already dark: the fade is not restarted
    seconds(0.25);
    // By now 18 frames have passed since the first call but only 13 since the second.
    EXPECT_NEAR(B_d::gem_A[0]->black()->alpha(), 0.4, 1e-6);
    // Lighting a jewel that was not dark leaves it as it was.
    B_d::gem_to_light(1);
    EXPECT_FALSE(B_d::gem_A[1]->dark);
    B_d::gem_to_light(0);
    seconds(0.4);
    EXPECT_DOUBLE_EQ(B_d::gem_A[0]->black()->alpha(), 0);
}

TEST_F(BuiltBoardTest, DeckPicturesByCardsLeft) {
    auto& am = *managers_["asset_manager_2"];
    struct Case {
        std::size_t left;
        const char* picture;
    };
    // The cases sit on both sides of each boundary: more than 20 cards, 7 to 20, 1 to 6, and an
    // empty deck.
    for (const Case c : {Case{21, "card_back_3"}, Case{20, "card_back_2"}, Case{7, "card_back_2"},
                         Case{6, "card_back_1"}, Case{1, "card_back_1"}, Case{0, "card_back_4"}}) {
        B_d::set_deck(0, battle::IntList(c.left, 5));
        B_d::deck_rest_change();
        EXPECT_EQ(battle::board::image("deck_0")->texture(), am.get_texture(c.picture)) << c.left;
    }
    const int before = battle::board::layer("deck")->num_children();
    // Passing 1 adds a temporary picture to the deck layer, which must remove itself within 0.2
    // seconds or such pictures would pile up.
    B_d::deck_rest_change(1);
    EXPECT_EQ(battle::board::layer("deck")->num_children(), before + 1);
    seconds(0.2);
    EXPECT_EQ(battle::board::layer("deck")->num_children(), before);

    B_d::set_deck(1, battle::IntList(13, 2));
    B_d::deck_check(1);
    EXPECT_EQ(battle::board::right_number("deck_maisu_1")->number(), 13);
    // The remaining-cards display is fully shown after half a second and gone again a second
    // later.
    seconds(0.5);
    EXPECT_DOUBLE_EQ(battle::board::sprite("deck_nokori_1")->alpha(), 1);
    seconds(1.0);
    EXPECT_DOUBLE_EQ(battle::board::sprite("deck_nokori_1")->alpha(), 0);
}

TEST_F(BuiltBoardTest, TurnEndButtonFaces) {
    add_picture("turn_end_waku", 300, 300);
    for (const char* k : {"w_next", "w_giveup", "w_card", "w_kettei", "w_turn", "w_end", "w_replay_end"})
        add_picture(k, 60, 20);
    // Lists the words on the button in drawing order. Quads of zero width are left out, and the
    // mesh is looked up by name on each call because make_switch may have replaced it.
    auto faces = [&] {
        std::vector<std::string> keys;
        for (const auto& d : drawn(*battle::board::mesh("turn_end")))
            if (d.key.rfind("w_", 0) == 0 && d.width > 0) keys.push_back(d.key);
        return keys;
    };
    B_d::make_switch(true);
    EXPECT_EQ(faces(), (std::vector<std::string>{"w_card", "w_kettei"}));
    B_d::make_switch(false);
    EXPECT_EQ(faces(), (std::vector<std::string>{"w_turn", "w_end"}));
    app::S_d::set_tumemasu(true);
    B_d::make_switch(true);
    EXPECT_EQ(faces(), (std::vector<std::string>{"w_giveup"}));
    // Each flag is cleared before the next case, so that one mode does not decide the face of
    // another.
    app::S_d::set_tumemasu(false);
    app::S_d::set_replay(true);
    B_d::make_switch(true);
    EXPECT_EQ(faces(), (std::vector<std::string>{"w_next"}));
    B_d::make_switch(false);
    EXPECT_EQ(faces(), (std::vector<std::string>{"w_replay_end"}));
    app::S_d::set_replay(false);
    app::S_d::set_english(true);
    B_d::make_switch(false);
    EXPECT_EQ(faces(), (std::vector<std::string>{"w_turn"}));  // "w_end" is drawn at scale 0
    // After six calls to make_switch a single button may remain; a leftover would lie under or
    // over the new one.
    int buttons = 0;
    for (const auto& child : battle::board::layer("turn_end")->children())
        if (child->name() == "turn_end") ++buttons;
    EXPECT_EQ(buttons, 1);

    B_d::turn_end_switch();
    seconds(0.3);
    // The button first shrinks to 0.35 and is back at 0.4 by 0.6 seconds.
    EXPECT_NEAR(battle::board::mesh("turn_end")->scale_x(), 0.35, 1e-6);
    seconds(0.3);
    EXPECT_NEAR(battle::board::mesh("turn_end")->scale_x(), 0.4, 1e-6);
}

TEST_F(BuiltBoardTest, UsedPileShowsTheTwoNewest) {
    // Holding the cards here keeps them alive after the pile drops them, so disposed() and alpha()
    // can still be read.
    std::vector<battle::CardPtr> cards;
    for (int i = 0; i < 3; ++i) {
        auto card = std::make_shared<kit::Card>(5 + i, 1);
        cards.push_back(card);
        // The card must be in temp before the two calls: that is the list card_used takes the card
        // in flight from and moves to used_A.
        B_d::temp.push_back(card);
        B_d::card_use();
        B_d::card_used();
    }
    EXPECT_TRUE(B_d::temp.empty());
    ASSERT_EQ(B_d::used_A.size(), 3u);
    // The oldest of the three is hidden but stays in used_A.
    EXPECT_DOUBLE_EQ(cards[0]->alpha(), 0);
    EXPECT_DOUBLE_EQ(cards[1]->alpha(), 1);
    EXPECT_DOUBLE_EQ(cards[2]->alpha(), 1);
    auto pile = battle::board::layer("used")->s_sprite("used_cards");
    // The newest card has the highest child index, so it is drawn over the others.
    EXPECT_EQ(pile->child_index(cards[2].get()), 2);
    seconds(0.3);
    EXPECT_NEAR(cards[2]->scale_x(), 0.35, 1e-6);
    EXPECT_EQ(cards[2]->x(), 43);

    // Takes the newest card off the pile and disposes it, leaving the one before it visible.
    B_d::samune_erace();
    EXPECT_EQ(B_d::used_A.size(), 2u);
    EXPECT_TRUE(cards[2]->disposed());
    EXPECT_DOUBLE_EQ(cards[1]->alpha(), 1);
    // Two cards are left, so the first two calls empty the pile and the third finds nothing.
    B_d::samune_erace();
    B_d::samune_erace();
    B_d::samune_erace();  // an empty pile: nothing to take
    EXPECT_TRUE(B_d::used_A.empty());
    B_d::card_used();  // nothing in flight
    EXPECT_EQ(app::S_d::for_trace().back(), "B_d: card_used with no card in flight");
}

}  // namespace
