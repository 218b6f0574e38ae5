// The editor's saves on a real save store: a slot's save with and without deck_number, copies and
// renames (the slot being edited is loaded again after either), the default names, and the other slots
// left exactly as saved.
#include "collection/deck_store.hpp"
#include "app/S_d.hpp"
#include "app/save_store.hpp"
#include "collection/card_sort.hpp"
#include "tests/support/headless_world.hpp"

#include <gtest/gtest.h>

namespace {

using collection::DeckModel;
using nlohmann::json;

// Each test gets its own first save with the starter in slot 0. The checks read the store again
// through deck() and deck_number(), so they see what was written and not what the model holds in
// memory.
class DeckStore : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::load_shipped_tables();
        collection::card_sort();
        dir_ = test_support::own_save_dir("deck_store");
        const std::size_t n = app::S_d::card_data().size();
        std::vector<int> starter(n, 0);
        for (int c : {73, 250, 195, 249, 59, 226, 123, 5, 7, 9, 340, 100}) starter[std::size_t(c)] = 2;
        starter[29] = 1;
        starter_ = starter;
        std::vector<int> owned(n, 2);
        app::save_store::write_first_save(
            app::first_save_values({.id = "Q2w3E4", .player_name = "T", .starter = starter, .english = true}));
        // Comes after the first save so that these values stand: two of every card owned and slot
        // 0 as the chosen deck.
        app::S_d::save_data({{"card", owned}, {"deck_number", 0}});
    }
    void TearDown() override {
        // The store is closed before its directory is removed. The error code keeps a failed
        // removal from throwing out of the teardown.
        app::save_store::close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    json deck() { return *app::S_d::load_data("deck"); }
    int deck_number() { return app::S_d::load_data("deck_number")->get<int>(); }
    // The model's add and remove take a place in the catalogue order, not a card number, so card
    // numbers pass through here. A card that is not in the list gives the list's length.
    int position(int card) {
        const auto& n = app::S_d::card_data_number();
        return int(std::find(n.begin(), n.end(), card) - n.begin());
    }

    std::filesystem::path dir_;
    std::vector<int> starter_;
};

TEST_F(DeckStore, AnIncompleteDeckIsSavedWithoutDeckNumberAndACompleteOneWithIt) {
    app::S_d::save_data({{"deck_number", 0}});
    DeckModel m = collection::load_deck_model();
    m.load(3);
    ASSERT_TRUE(m.add(position(5)));
    collection::save_working_copy(m, false);
    EXPECT_EQ(deck()[3][1][5], 1);
    EXPECT_EQ(deck()[3][0], -1);
    EXPECT_EQ(deck_number(), 0) << "no jewel, one card";

    // Copy the starter over, take one card out and put it back: complete again.
    ASSERT_TRUE(collection::copy_deck(m, 0, 3));
    EXPECT_EQ(deck()[3], deck()[0]) << "an exact copy, name included";
    EXPECT_EQ(m.deck_maisu, 25) << "the slot being edited follows the copy";
    // Taking card 5 out and putting it back leaves 25 cards, so this save goes through an edited
    // working copy and still counts as complete.
    ASSERT_TRUE(m.remove(position(5)));
    ASSERT_TRUE(m.add(position(5)));
    collection::save_working_copy(m, true);
    EXPECT_EQ(deck_number(), 3);
    EXPECT_EQ(deck()[3][2], "1st deck") << "the saved name stays";
}

TEST_F(DeckStore, ACopyOntoTheEditedSlotIsNotLostToALaterSave) {
    DeckModel m = collection::load_deck_model();
    m.load(5);
    // The copy loads slot 5 again and drops this edit. Without that, the save below would write
    // the one-card deck over the copied starter.
    ASSERT_TRUE(m.add(position(7)));  // an unsaved edit of slot 5
    ASSERT_TRUE(collection::copy_deck(m, 0, 5));
    collection::save_working_copy(m, false);
    EXPECT_EQ(deck()[5], deck()[0]);
    EXPECT_FALSE(collection::copy_deck(m, 5, 5)) << "onto its own source: nothing";
}

TEST_F(DeckStore, RenamesAndDefaultNames) {
    DeckModel m = collection::load_deck_model();
    // Slots count from 0, the names from 1.
    EXPECT_EQ(collection::default_deck_name(3, true), "Deck No4");
    EXPECT_EQ(collection::default_deck_name(0, false), "デッキ　ナンバー1");
    ASSERT_TRUE(collection::rename_deck(m, 3, collection::default_deck_name(3, true)));
    EXPECT_EQ(deck()[3][2], "Deck No4");
    EXPECT_FALSE(collection::rename_deck(m, 3, "")) << "an empty input keeps the old name";
    EXPECT_EQ(deck()[3][2], "Deck No4");
    // The cut counts characters, not bytes: the ten that stay take thirty bytes in UTF-8.
    EXPECT_TRUE(collection::rename_deck(m, 2, "デッキの名前が長すぎるかもしれない"));
    EXPECT_EQ(deck()[2][2], "デッキの名前が長すぎ") << "ten characters";
    // The model keeps its own list of decks, which has to follow the rename as well as the save
    // does.
    EXPECT_EQ(m.sort_deck[2].name, "デッキの名前が長すぎ");

    // Leaves 24 cards in the working copy only. The rename of slot 0 reads the saved 25 back, so
    // the removal is lost.
    ASSERT_TRUE(m.remove(position(5)));  // unsaved
    ASSERT_TRUE(collection::rename_deck(m, 0, "main"));
    EXPECT_EQ(m.deck_maisu, 25) << "renaming the slot being edited loads it again";
    EXPECT_EQ(m.working_slot().name, "main");
}

TEST_F(DeckStore, OtherSlotsStayExactlyAsSaved) {
    json d = deck();
    // Three counts instead of one for each card, and a fourth element. Any reading and writing
    // back of this slot would change its shape, which the comparison below would show.
    d[6] = json::parse(R"([4, [9, 9, 9], "hand-made", "extra"])");  // breaks every rule
    app::S_d::save_data({{"deck", d}});
    DeckModel m = collection::load_deck_model();
    collection::save_working_copy(m, false);
    ASSERT_TRUE(collection::rename_deck(m, 1, "x"));
    ASSERT_TRUE(collection::copy_deck(m, 0, 2));
    EXPECT_EQ(deck()[6], d[6]);
    m.load(6);
    // 9 + 9 + 9 cards: loading does not cut counts down to the copy limit, and the save that
    // follows keeps them too.
    EXPECT_EQ(m.deck_maisu, 27) << "it loads as saved";
    collection::save_working_copy(m, false);
    EXPECT_EQ(deck()[6][1][0], 9);
    EXPECT_FALSE(collection::deck_usable(deck()[6], *app::S_d::load_data("card")));
}

TEST_F(DeckStore, ShowAllAndTheTutorialFlag) {
    EXPECT_TRUE(collection::saved_show_all()) << "on at registration";
    collection::save_show_all(false);
    EXPECT_FALSE(collection::saved_show_all());
    collection::save_show_all(true);
    EXPECT_TRUE(collection::saved_show_all());
    EXPECT_FALSE(collection::deck_tutorial_seen());
    collection::mark_deck_tutorial_seen();
    EXPECT_TRUE(collection::deck_tutorial_seen());
    // Setting the flag must leave the archive at its 35 entries.
    EXPECT_EQ(app::S_d::load_data("archive")->size(), 35u);
}

}  // namespace
