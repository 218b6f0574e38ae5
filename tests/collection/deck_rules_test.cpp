// The deck rules on hand-made rows: reading damaged saves, the colour list, the add test, the filter,
// and the full rules of the battle set-up's usable-deck test on the shipped tables.
#include "card_rows.hpp"

#include "app/S_d.hpp"
#include "collection/deck_rules.hpp"
#include "tests/support/headless_world.hpp"

#include <gtest/gtest.h>

namespace {

using collection::AddBlock;
using collection::DeckFault;
using collection_test::card_table;
using nlohmann::json;

// The 4 is the length of the card table. The counts come back with exactly that many entries, so
// the [] of an unused slot becomes four zeros without being reported as damage.
TEST(DeckSlotReading, EmptySlotsArePaddedAndDamageIsMendedAndReported) {
    bool damaged = false;
    const auto empty = collection::read_deck_slot(json::parse(R"([-1, [], ""])"), 4, &damaged);
    EXPECT_EQ(empty, (collection::DeckSlot{-1, {0, 0, 0, 0}, ""}));
    EXPECT_FALSE(damaged);

    struct Case {
        const char* text;
        collection::DeckSlot read;
    };
    // Mending goes entry by entry and keeps what is good: [1, -3, "a", 1.5] keeps its 1 and reads
    // the other three as 0, while jewel 2 and the name stay. A part of the wrong kind takes its
    // empty value, and a value that is no array gives a whole empty slot.
    const Case cases[] = {
        {R"([7, [1, 2], "x"])", {-1, {1, 2, 0, 0}, "x"}},            // no such jewel
        {R"([2, [1, -3, "a", 1.5], "x"])", {2, {1, 0, 0, 0}, "x"}},  // counts that are no counts
        {R"([2, [0, 0, 0, 0, 1], "x"])", {2, {0, 0, 0, 0}, "x"}},    // a card beyond the table
        {R"([2, {"a": 1}, 5])", {2, {0, 0, 0, 0}, ""}},              // wrong kinds
        {R"("deck")", {-1, {0, 0, 0, 0}, ""}},
    };
    for (const Case& c : cases) {
        // A fresh flag for each case, so a report cannot be left over from the case before.
        bool d = false;
        EXPECT_EQ(collection::read_deck_slot(json::parse(c.text), 4, &d), c.read) << c.text;
        EXPECT_TRUE(d) << c.text;
    }
    bool d = false;
    EXPECT_EQ(collection::read_deck_slot(json::parse(R"([1, [2.0, 1], "y"])"), 2, &d),
              (collection::DeckSlot{1, {2, 1}, "y"}));
    EXPECT_FALSE(d) << "a whole real is a count";

    // One saved deck still gives eight slots: the seven that are absent read as empty ones, and
    // the short count list [1] is padded to [1, 0].
    const auto decks = collection::read_decks(json::parse(R"([[0, [1], "a"]])"), 2, &d);
    ASSERT_EQ(decks.size(), 8u);
    EXPECT_EQ(decks[0], (collection::DeckSlot{0, {1, 0}, "a"}));
    EXPECT_EQ(decks[7], (collection::DeckSlot{-1, {0, 0}, ""}));
    EXPECT_EQ(collection::to_json(decks[0]), json::parse(R"([0, [1, 0], "a"])"));
}

// A card's index in the table is also its index in the counts, so both lists must have the same
// order and length.
TEST(DeckColours, WalkOrderSoulColourFirstAndStopAtASoulSecondColour) {
    // 0 red, 1 blue soul, 2 grey soul, 3 green, 4 yellow soul, 5 purple
    const app::Table t = card_table({{"red"},
                                     {"blue", "monster", 1, 1},
                                     {"grey", "monster", 1, 1},
                                     {"green"},
                                     {"yellow", "monster", 1, 1},
                                     {"purple"}});
    struct Case {
        std::vector<int> counts;
        std::vector<std::string> colours;
    };
    // Two traces. In {1, 1, 0, 1, 0, 0} the walk takes red, then blue from a soul card as the
    // second colour and ends before green; blue then moves to the front. In {0, 1, 0, 1, 1, 0} the
    // second colour, green, comes without soul, so the walk goes on to yellow, and of the two soul
    // colours the later one leads.
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0}, {}},
        {{0, 0, 2, 0, 0, 0}, {}},                           // grey, even a soul card, is no colour
        {{1, 0, 0, 1, 0, 0}, {"red", "green"}},             // walk order
        {{1, 1, 0, 0, 0, 0}, {"blue", "red"}},              // the soul colour first
        {{1, 1, 0, 1, 0, 0}, {"blue", "red"}},              // a soul card brought the second colour: stop
        {{1, 0, 0, 1, 0, 1}, {"red", "green", "purple"}},   // no soul card stops the walk
        {{0, 1, 0, 1, 1, 0}, {"yellow", "blue", "green"}},  // a soul third colour stops nothing but leads
        {{0, 0, 0, 1, 1, 0}, {"yellow", "green"}},
    };
    for (const Case& c : cases) EXPECT_EQ(collection::color_count(c.counts, t), c.colours);
    // Both calls hold two grey soul cards. Only the first also holds the yellow one, so the answer
    // must come from there and not from the grey card that stands earlier in the table.
    EXPECT_EQ(collection::soul_reference({1, 0, 2, 1, 1, 0}, t), "yellow") << "grey soul cards are passed over";
    EXPECT_EQ(collection::soul_reference({1, 0, 2, 1, 0, 0}, t), "");
}

TEST(DeckAddTest, TheGreyingCasesInTheirOrder) {
    // By index: 0 red, 1 red soul, 2 blue, 3 blue soul, 4 yellow, 5 grey, 6 grey soul. The first
    // column of the cases uses these numbers.
    const app::Table t = card_table({{"red"},
                                     {"red", "monster", 2, 1},
                                     {"blue"},
                                     {"blue", "monster", 2, 1},
                                     {"yellow"},
                                     {"grey"},
                                     {"grey", "monster", 3, 1}});
    // The facts in order: cards in the deck, its colours, the colour of its jewel and the colour
    // of its soul cards. Without a jewel the soul cards set the colour that a new soul card must
    // match.
    const collection::DeckFacts red_blue{10, {"red", "blue"}, "", ""};
    const collection::DeckFacts red_no_jewel{6, {"red"}, "", "red"};
    const collection::DeckFacts ruby{6, {"red"}, "red", "red"};
    // in_deck counts the copies already in the deck and outside the owned copies still left, so
    // the two limits can be tried apart.
    struct Case {
        int card, in_deck, outside;
        collection::DeckFacts deck;
        AddBlock block;
    };
    // A full deck of 25 turns away even a grey card with three copies left, and two copies in the
    // deck are the limit although five more are owned. The soul test looks at soul cards alone:
    // under a red reference the blue soul card 3 is blocked while the plain blue card 2 is not.
    const Case cases[] = {
        {0, 0, 1, {25, {"red"}, "red", ""}, AddBlock::deck_full},
        {5, 0, 3, {25, {}, "", ""}, AddBlock::deck_full},
        {0, 2, 5, red_blue, AddBlock::copy_limit},
        {0, 1, 0, red_blue, AddBlock::none_left},     // one owned, in the deck: 0/1
        {0, 0, 0, red_blue, AddBlock::none_left},     // not owned, listed by show_all
        {4, 0, 2, red_blue, AddBlock::third_colour},  // yellow in a red and blue deck
        {5, 0, 2, red_blue, AddBlock::none},          // grey never
        {6, 0, 2, red_blue, AddBlock::none},          // grey soul cards neither
        {3, 0, 2, red_no_jewel, AddBlock::soul_colour},
        {2, 0, 2, red_no_jewel, AddBlock::none},  // blue without soul stays addable
        {1, 0, 2, red_no_jewel, AddBlock::none},
        {3, 0, 2, {0, {}, "", ""}, AddBlock::none},  // no jewel, no soul card yet
        {3, 0, 2, ruby, AddBlock::soul_colour},
        {1, 1, 1, ruby, AddBlock::none},
        {3, 0, 2, {6, {"red"}, "blue", "red"}, AddBlock::none},  // the jewel decides, not the deck's soul cards
    };
    for (const Case& c : cases)
        EXPECT_EQ(collection::add_block(t[std::size_t(c.card)], c.in_deck, c.outside, c.deck), c.block)
            << "card " << c.card << " in deck " << c.in_deck << " outside " << c.outside;
}

TEST(DeckFilter, ColourAndCostBands) {
    // Switches for cost start at index 6 for cost 1 and end at 13 for cost 8. Costs outside that
    // range share the end switches: 0 goes to 6 with 1, and 12 goes to 13 with 8.
    EXPECT_EQ(collection::cost_toggle(0), 6);
    EXPECT_EQ(collection::cost_toggle(1), 6);
    EXPECT_EQ(collection::cost_toggle(2), 7);
    EXPECT_EQ(collection::cost_toggle(7), 12);
    EXPECT_EQ(collection::cost_toggle(8), 13);
    EXPECT_EQ(collection::cost_toggle(12), 13);
    const app::Row purple5 = collection_test::card_row({"purple", "monster", 5}, 0);
    collection::Filter f = collection::all_shown;
    EXPECT_TRUE(collection::check_limited(purple5, f));
    f[4] = false;
    EXPECT_FALSE(collection::check_limited(purple5, f));
    // Turns the purple switch on again, so that the next refusal can come from the cost alone:
    // cost 5 belongs to switch 10.
    f = collection::all_shown;
    f[10] = false;
    EXPECT_FALSE(collection::check_limited(purple5, f));
    f[10] = true;
    // Switch 11 is the neighbouring cost, 6, and must not hide a card of cost 5.
    f[11] = false;
    EXPECT_TRUE(collection::check_limited(purple5, f));
}

// Starts from a deck that passes and breaks one rule at a time. The variants below take a copy out
// for each one they put in, so that the deck stays at 25 and the fault found is the rule meant,
// not the size.
class DeckUsable : public ::testing::Test {
protected:
    void SetUp() override {
        // The tables must be loaded first, since both count lists take their length from the card
        // table.
        test_support::load_shipped_tables();
        const std::size_t n = app::S_d::card_data().size();
        starter_.assign(n, 0);
        // Twelve cards twice and one card once make 25.
        for (int c : {73, 250, 195, 249, 59, 226, 123, 5, 7, 9, 340, 100}) starter_[std::size_t(c)] = 2;
        starter_[29] = 1;
        owned_ = json(std::vector<int>(n, 2));
    }
    // The saved form, for deck_usable(), which answers only yes or no. fault() hands over the slot
    // already read and so learns which rule failed.
    json slot(int jewel, const std::vector<int>& counts) const { return json::array({jewel, counts, "d"}); }
    DeckFault fault(int jewel, const std::vector<int>& counts, const std::vector<int>& owned) const {
        return collection::deck_fault({jewel, counts, "d"}, owned, app::S_d::card_data(), app::S_d::gem_data());
    }
    // The first card of a colour, with or without soul, that the editor lists.
    int find(const std::string& colour, bool soul) const {
        const app::Table& cards = app::S_d::card_data();
        // Column 1 is the colour, a column 5 other than zero marks soul, and a negative column 15
        // an unlisted card. Starter cards are passed over because the tests set the found card's
        // count to 1, which would otherwise lower a count of 2.
        for (std::size_t k = 0; k < cards.size(); ++k)
            if (cards[k].s(1) == colour && (cards[k].i(5) != 0) == soul && cards[k].i(15) >= 0 && starter_[k] == 0)
                return int(k);
        ADD_FAILURE() << "no " << colour << " card";
        return 0;
    }
    std::vector<int> starter_;
    json owned_;
};

TEST_F(DeckUsable, CompleteDecksThatPassTheRulesOnly) {
    EXPECT_TRUE(collection::deck_usable(slot(2, starter_), owned_));
    EXPECT_FALSE(collection::deck_usable(slot(-1, starter_), owned_)) << "25 cards without a jewel";
    std::vector<int> short_deck = starter_;
    short_deck[5] = 1;
    EXPECT_FALSE(collection::deck_usable(slot(2, short_deck), owned_)) << "24 cards";

    const std::vector<int> owned = std::vector<int>(starter_.size(), 2);
    const int blue = find("blue", false), green = find("green", false), blue_soul = find("blue", true);
    std::vector<int> three = starter_;
    three[5] = 1;
    three[std::size_t(blue)] = 1;  // red, grey and blue: two colours are fine
    EXPECT_EQ(fault(2, three, owned), DeckFault::none);
    // Card 9 gives up a copy for the green card: red, blue and green are now three colours, still
    // in 25 cards.
    three[9] = 1;
    three[std::size_t(green)] = 1;
    EXPECT_EQ(fault(2, three, owned), DeckFault::three_colours);

    std::vector<int> soul = starter_;
    soul[5] = 1;
    // The deck has just two colours, so the colour limit cannot be what refuses it.
    soul[std::size_t(blue_soul)] = 1;
    EXPECT_EQ(fault(2, soul, owned), DeckFault::soul_colour) << "a blue soul card under a ruby";

    std::vector<int> copies = starter_;
    copies[5] = 3;
    copies[7] = 1;
    // Three of each card are owned here, so the third copy of card 5 breaks the copy limit and not
    // the ownership rule.
    EXPECT_EQ(fault(2, copies, std::vector<int>(starter_.size(), 3)), DeckFault::copy_limit);

    std::vector<int> few = owned;
    // The starter holds two of card 73.
    few[73] = 1;
    EXPECT_EQ(fault(2, starter_, few), DeckFault::not_owned);
    EXPECT_FALSE(collection::deck_usable(slot(2, starter_), json(few)));

    std::vector<int> hidden = starter_;
    hidden[5] = 1;
    hidden[0] = 1;  // the puzzle's filler is never listed
    EXPECT_EQ(fault(2, hidden, owned), DeckFault::hidden_card);
}

TEST_F(DeckUsable, DamagedEntriesAreNeverUsable) {
    json negative = slot(2, starter_);
    negative[1][5] = 3;
    negative[1][7] = -1;  // still 25 in all
    EXPECT_FALSE(collection::deck_usable(negative, owned_));
    json beyond = slot(2, starter_);
    // With the entry pushed below the list adds up to 25 again, but one of those cards lies past
    // the end of the table.
    beyond[1][5] = 1;
    beyond[1].push_back(1);  // a card the table does not have
    EXPECT_FALSE(collection::deck_usable(beyond, owned_));
    EXPECT_FALSE(collection::deck_usable(json("deck"), owned_));
    EXPECT_FALSE(collection::deck_usable(slot(2, starter_), json::object()));
}

}  // namespace
