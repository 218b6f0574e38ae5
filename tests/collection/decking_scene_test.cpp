// The deck editor driven as a player drives it: taps, holds and swipes on the panes, the top bar's
// windows, the deck choice with its copy and rename, the filter, the clear, and the tutorial pages.
#include "decking_fixture.hpp"

#include "kit/pictures.hpp"
#include "platform/render_support.hpp"

#include <cmath>
#include <map>

namespace {

using collection::no_card;
using decking_test::DeckingTest;
using decking_test::json;
using decking_test::S_d;
using decking_test::starter_counts;

// Each test calls make() itself after SetUp, so the slots and flags it saves first are what the
// editor opens with. The helpers read the live scene and are valid only once make() has run.
class DeckingScene : public DeckingTest {
protected:
    void SetUp() override { open(true); }

    // The point is worked out at each call, so ask again after the border has moved: a stored
    // point does not follow the tile.
    platform::Point book(int i) { return centre(*scene().book_A[std::size_t(i)]); }
    platform::Point deck(int i) { return centre(*scene().card_A[std::size_t(i)]); }
    // A point on a pane's grid clear of its tiles' holds (the hold is cancelled by the move anyway).
    platform::Point collection_point() { return {240, scene().down_sprite->y() + 100}; }
    platform::Point deck_point() { return {240, 180}; }
    // Counts are indexed by a card's position in the table, which position_of finds from the card
    // number.
    int in_deck(int card) { return scene().model.deck_maisu_A[std::size_t(position_of(card))]; }
    // Long enough for a card's move or a page turn to end; counts and pages are read only after
    // it.
    void settle() { seconds(0.6); }
};

TEST_F(DeckingScene, OpensOnTheSavedSlotWithBothPanesFilled) {
    auto& s = make();
    EXPECT_EQ(s.window_A.size(), 6u) << "no tutorial pages once they were read";
    EXPECT_EQ(s.model.deck_maisu, 25);
    EXPECT_EQ(s.deck_maisu_text->first(), 25);
    // Both page counts round up: 13 / 8 gives 2 and 364 / 8 = 45.5 gives 46. The first number is
    // the current page, counted from 1.
    EXPECT_EQ(s.up_A, (std::array<int, 2>{1, 2})) << "13 different cards, 8 a page";
    EXPECT_EQ(s.down_A, (std::array<int, 2>{1, 46})) << "364 listed cards, 8 a page";
    EXPECT_EQ(s.card_type_text->number(), 364);
    // The deck pane has 16 tiles, of which the opening border shows 8. Tiles 8 to 12 already hold
    // cards while hidden.
    for (int t = 0; t < 16; ++t) {
        EXPECT_EQ(s.card_A[std::size_t(t)]->visible(), t < 8);
        // From tile 13 on the comparison is with -1, which an empty tile passes; that such a tile
        // holds no_card is checked separately just below.
        EXPECT_NE(s.card_A[std::size_t(t)]->card_number, t < 13 ? no_card : -1);
    }
    EXPECT_EQ(s.card_A[13]->card_number, no_card);
    EXPECT_FALSE(s.card_A[13]->parent()) << "an empty tile is off its layer";
    EXPECT_EQ(s.book_A[0]->s_number->first(), 2) << "owned twice, none in the deck";
    EXPECT_TRUE(s.book_A[0]->cant_add) << "a full deck greys the collection";
    EXPECT_EQ(s.s_image("now_gem")->texture(), kit::find_texture("asset_manager_1", "ruby"));
    EXPECT_EQ(s.s_sprite("mana_curve")->s_sprite("mana_curve_front")->num_children(), 8);
}

TEST_F(DeckingScene, TapsAddAndRemoveWithinTheirTimeAndDistance) {
    // A jewel of -1 is no jewel, and the empty list is a deck without cards, so the copies counted
    // below come from the taps alone.
    save_slot(1, -1, {});
    auto& s = make();
    ASSERT_EQ(s.model.now_deck, 1);
    ASSERT_EQ(s.up_A, (std::array<int, 2>{0, 0})) << "an empty deck: 0/0 ...";
    EXPECT_EQ(s.deck_maisu_text->first(), 0) << "... and 0/25";
    const int first = s.book_A[0]->card_number;

    tap(book(0));
    EXPECT_EQ(S_d::sound_stock(), "card_sureru");
    settle();
    EXPECT_EQ(s.model.deck_maisu_A[std::size_t(first)], 1);
    EXPECT_EQ(s.card_A[0]->card_number, first);
    EXPECT_EQ(s.book_A[0]->s_number->first(), 1) << "1/2 left";
    // exe() is the input lock. It is set while a card is shown enlarged, so the next tap is only
    // taken once it reads false.
    EXPECT_FALSE(S_d::exe());

    // One frame is 0.02 s here, so 8 frames give 0.16 s. Neither the tap nor the hold may answer
    // in that gap.
    tap(book(0), 8);  // 0.16 s: too slow for a tap, too quick for a hold
    settle();
    EXPECT_EQ(s.model.deck_maisu, 1);
    EXPECT_FALSE(s.samune_flag);

    down(book(0).x, book(0).y);
    move(book(0).x + 15, book(0).y);  // 15 px: the hold stays, the tap does not
    // 12 frames are 0.24 s, just past the 0.2 s a hold needs.
    frames(12);
    EXPECT_TRUE(s.samune_flag) << "a hold of 0.2 s shows the card enlarged";
    EXPECT_TRUE(S_d::exe());
    up(book(0).x + 15, book(0).y);
    EXPECT_FALSE(s.samune_flag);
    EXPECT_FALSE(S_d::exe());
    EXPECT_TRUE(s.samune.empty());
    settle();
    // Letting go after the enlarged view must not also count as a tap, or a second copy would be
    // in the deck.
    EXPECT_EQ(s.model.deck_maisu, 1);

    tap(deck(0));
    settle();
    EXPECT_EQ(s.model.deck_maisu, 0);
    EXPECT_EQ(s.card_A[0]->card_number, no_card);
    EXPECT_EQ(s.book_A[0]->s_number->first(), 2);
    // A saved slot is an array: the jewel at 0, the card counts at 1 and the name at 2.
    EXPECT_EQ(saved_deck()[1][1], json::array()) << "adding and removing save nothing";
}

TEST_F(DeckingScene, TheTwentyFifthCardSavesOnlyWithAJewel) {
    // The starter deck has two of this card, so lowering it to one leaves room for exactly the one
    // card added below.
    std::vector<int> counts = starter_counts();
    counts[5] = 1;  // 24 cards
    save_slot(2, 2, counts);
    // Slots 2 and 3 hold the same 24 cards and differ in the jewel, so the jewel alone explains
    // why one saves and the other does not.
    save_slot(3, -1, counts);
    S_d::save_data({{"deck_number", 3}});
    {
        auto& s = make();
        ASSERT_FALSE(s.book_A[0]->cant_add);
        tap(book(0));
        settle();
        EXPECT_EQ(s.model.deck_maisu, 25);
        EXPECT_EQ(s.deck_maisu_text->first(), 25);
        EXPECT_EQ(deck_number(), 3);
        EXPECT_EQ(collection::deck_total(collection::read_counts(saved_deck()[3][1], S_d::card_data().size())), 24)
            << "no jewel: nothing saved";
        for (int t = 0; t < 8; ++t) EXPECT_TRUE(s.book_A[std::size_t(t)]->cant_add);
        tap(deck(0));
        settle();
        EXPECT_FALSE(s.book_A[0]->cant_add) << "a removal frees the collection again";
    }
    // The first scene is taken down by hand before make() builds the second. Its reference ended
    // with the block above, so no later line can use the old scene.
    scene_->remove_from_parent();
    scene_->dispose();
    S_d::save_data({{"deck_number", 2}});
    auto& s = make();
    tap(book(0));
    // Read straight after the tap: the 25th card plays the save sound where an ordinary add plays
    // "card_sureru".
    EXPECT_EQ(S_d::sound_stock(), "save");
    EXPECT_EQ(deck_number(), 2);
    EXPECT_EQ(collection::deck_total(collection::read_counts(saved_deck()[2][1], S_d::card_data().size())), 25);
    EXPECT_EQ(s.model.deck_maisu, 25);
}

TEST_F(DeckingScene, SwipesTurnPagesAndMoveTheBorder) {
    auto& s = make();
    // Taken once, with the border at 2. It serves the collection swipes, which all come before the
    // border moves.
    const platform::Point p = collection_point();
    drag(p, {p.x - 50, p.y});
    settle();
    EXPECT_EQ(s.down_A[0], 1) << "50 px is no swipe";
    drag(p, {p.x - 51, p.y});
    settle();
    EXPECT_EQ(s.down_A[0], 2);
    EXPECT_FALSE(s.render_image) << "the still picture is let go at the end";
    // 299 px is still a single page back; the jump to the end begins at 300 px, as the swipe from
    // page 1 to 46 below shows.
    drag(p, {p.x + 299, p.y});
    settle();
    EXPECT_EQ(s.down_A[0], 1);
    drag(p, {p.x + 100, p.y});
    settle();
    EXPECT_EQ(s.down_A[0], 1) << "back on the first page";
    drag(p, {p.x - 300, p.y});
    settle();
    EXPECT_EQ(s.down_A, (std::array<int, 2>{46, 46})) << "300 px: the last page";
    drag(p, {p.x - 80, p.y + 80});
    settle();
    EXPECT_EQ(s.down_A[0], 46) << "a tie turns pages (none left) and leaves the border";
    EXPECT_EQ(s.border_position, 2);

    // A vertical drag moves the border by whole rows of 4 tiles: 100 px asks for one row, 200 px
    // for two. Each row shifts the lower pane by 140 px.
    drag(deck_point(), {deck_point().x, deck_point().y + 100});
    seconds(0.6);
    EXPECT_EQ(s.border_position, 3);
    EXPECT_EQ(s.down_sprite->y(), 105 + 140 * 3);
    EXPECT_EQ(s.up_A, (std::array<int, 2>{1, 2})) << "12 a page now";
    for (int t = 0; t < 16; ++t) EXPECT_TRUE(s.book_A[std::size_t(t)]->visible()) << "every row after a move";
    drag(deck_point(), {deck_point().x, deck_point().y + 200});
    seconds(0.6);
    EXPECT_EQ(s.border_position, 4) << "two rows asked, one left";
    EXPECT_EQ(s.down_A, (std::array<int, 2>{364, 0})) << "no rows: the listed cards over 0";
    // With the border at 4 the deck pane shows 16 a page, so 13 cards fit on one page and the
    // swipe has nowhere to go.
    drag(deck_point(), {deck_point().x - 100, deck_point().y});
    seconds(0.6);
    EXPECT_EQ(s.up_A, (std::array<int, 2>{1, 1}));
}

TEST_F(DeckingScene, RemovingTheOnlyCardOfTheLastPageTurnsBack) {
    // Nine different cards, one copy each: eight fill the first page and the ninth stands alone on
    // the second, so a single tap empties that page.
    std::vector<int> counts(S_d::card_data().size(), 0);
    int kinds = 0;
    for (std::size_t k = 0; k < counts.size() && kinds < 9; ++k)
        if (S_d::card_data()[k].s(1) == "grey" && S_d::card_data()[k].i(15) >= 0) {
            counts[k] = 1;
            ++kinds;
        }
    save_slot(4, -1, counts);
    auto& s = make();
    drag(deck_point(), {deck_point().x - 100, deck_point().y});
    settle();
    // These three checks make sure the setup is right, since the tap below proves nothing unless
    // page 2 holds exactly one card.
    ASSERT_EQ(s.up_A, (std::array<int, 2>{2, 2}));
    ASSERT_NE(s.card_A[0]->card_number, no_card);
    ASSERT_EQ(s.card_A[1]->card_number, no_card);
    tap(deck(0));
    // Longer than settle(), because the page turn follows the removal.
    seconds(0.8);
    EXPECT_EQ(s.up_A, (std::array<int, 2>{1, 1}));
    EXPECT_NE(s.up_first, no_card);
    // The last tile of the page is filled, so the eight remaining cards make up a whole first
    // page.
    EXPECT_NE(s.card_A[7]->card_number, no_card);
    EXPECT_FALSE(S_d::exe());
}

TEST_F(DeckingScene, AJewelSwitchTakesOutSoulCardsAndAFullDeckSavesAtOnce) {
    auto& s = make();
    tap_and_settle(control("button_gem"));
    // gamen_state names the open window: -1 none, 0 jewels, 1 jewel detail, 2 deck choice, 3
    // rename, 4 filter, 5 clear confirmation.
    ASSERT_EQ(s.gamen_state, 0);
    tap_and_settle(control("gem_detail_sapphire"));
    EXPECT_EQ(s.gamen_state, -1);
    // Jewels are numbered: sapphire 1, ruby 2, emerald 3, and -1 for none. The slot opened with
    // ruby, hence the saved 2 below.
    EXPECT_EQ(s.model.now_gem, 1);
    EXPECT_EQ(in_deck(29), 0) << "the red soul card is out";
    EXPECT_EQ(in_deck(5), 2) << "red cards without soul stay";
    // One copy of the red soul card goes, so 25 becomes 24 and the deck is too short for the
    // switch to save.
    EXPECT_EQ(s.model.deck_maisu, 24);
    EXPECT_FALSE(s.book_A[0]->cant_add) << "no longer treated as full";
    EXPECT_EQ(saved_deck()[0][0], 2) << "24 cards: nothing saved";
    EXPECT_EQ(s.s_image("now_gem")->texture(), kit::find_texture("asset_manager_1", "sapphire"));

    // A 25-card deck whose soul cards all match saves at once.
    tap(book(0));
    settle();
    ASSERT_EQ(s.model.deck_maisu, 25);
    tap_and_settle(control("button_gem"));
    tap_and_settle(control("gem_detail_emerald"));
    EXPECT_EQ(S_d::sound_stock(), "save");
    // Only the switch to emerald can write 3; the add that completed the deck was made under
    // sapphire.
    EXPECT_EQ(saved_deck()[0][0], 3);
    EXPECT_EQ(deck_number(), 0);
}

TEST_F(DeckingScene, TheJewelDetailOpensOnAPressEvenAfterAQuickRelease) {
    auto& s = make();
    tap_and_settle(control("button_gem"));
    const platform::Point p = centre(control("gem_detail_sapphire"));
    down(p.x, p.y);
    frames(10);  // 0.2 s: no tap
    up(p.x, p.y);
    // The release has chosen nothing yet, so ruby still stands. The detail opens in the frames
    // that follow.
    EXPECT_EQ(s.model.now_gem, 2);
    frames(6);
    seconds(0.6);
    EXPECT_EQ(s.gamen_state, 1);
    EXPECT_EQ(s.s_image("gem_power_0_1")->texture(), kit::find_texture("asset_manager_1", "t_gempower_1_1_1"));
    EXPECT_TRUE(s.s_image("gem_power_0_1")->visible());
    tap_and_settle(control("button_gem_ok"));
    // OK in the detail takes the jewel it shows, so looking and choosing are two separate steps.
    EXPECT_EQ(s.model.now_gem, 1);
}

TEST_F(DeckingScene, RenameAndCopyThroughTheDeckChoice) {
    save_slot(3, 2, starter_counts(), "");
    // Keeps slot 0 as the edited one, so that slot 3 is renamed and copied while it is not being
    // edited.
    S_d::save_data({{"deck_number", 0}});
    auto& s = make();
    tap_and_settle(control("button_deck"));
    ASSERT_EQ(s.gamen_state, 2);

    // A press renames; the unnamed slot shown as #4 offers its preset name.
    auto press_tile = [&] { hold(centre(control("deck_button_3")), 0.4); };
    press_tile();
    ASSERT_EQ(s.gamen_state, 3);
    // Slots count from 0 in the save and from 1 on screen, so slot 3 is offered as No4.
    EXPECT_EQ(s.name_input->text(), "Deck No4");
    tap_and_settle(control("button_name_ok"));
    EXPECT_EQ(s.gamen_state, 2);
    EXPECT_EQ(saved_deck()[3][2], "Deck No4");

    // Copying slot 3 onto slot 5: an exact copy, name included.
    tap(centre(control("button_copy")));
    frames(20);
    // copying is -1 outside the copy mode, 0 while the source is awaited and 1 while the
    // destination is.
    EXPECT_EQ(s.copying, 0);
    tap(centre(control("deck_button_3")));
    frames(20);
    EXPECT_EQ(s.copying, 1);
    tap(centre(control("deck_button_5")));
    frames(20);
    EXPECT_EQ(s.copying, -1);
    EXPECT_EQ(saved_deck()[5], saved_deck()[3]);
    EXPECT_EQ(saved_deck()[5][2], "Deck No4");
    // The source as destination copies nothing and ends the copy mode.
    tap(centre(control("button_copy")));
    frames(20);
    tap(centre(control("deck_button_1")));
    frames(20);
    tap(centre(control("deck_button_1")));
    frames(20);
    EXPECT_EQ(s.copying, -1);
    EXPECT_EQ(saved_deck()[1][1], json::array());

    // Typing through the input, Japanese included; an empty input keeps the name.
    press_tile();
    // The input opens with the slot's present name, so it is emptied first; otherwise that name
    // would use up part of the ten characters.
    s.name_input->set_text("");
    s.name_input->insert_text("火の山デッキです、十文字を超えます");
    tap_and_settle(control("button_name_ok"));
    // The limit counts characters, not bytes: these ten take 30 bytes in UTF-8.
    EXPECT_EQ(saved_deck()[3][2], "火の山デッキです、十") << "ten characters";
    press_tile();
    s.name_input->set_text("");
    tap_and_settle(control("button_name_ok"));
    EXPECT_EQ(saved_deck()[3][2], "火の山デッキです、十");
    tap_and_settle(control("button_deck"));
    EXPECT_EQ(s.gamen_state, -1);
}

TEST_F(DeckingScene, ATapDuringABounceLeavesTheButtonItsSize) {
    auto& s = make();
    tap_and_settle(control("button_deck"));
    auto& copy = control("button_copy");
    // Read before the first tap, while the button is at rest. A second bounce that took its
    // starting size mid-bounce would end at a different scale.
    const double scale = copy.scale_x();
    tap(centre(copy));
    frames(5);
    tap(centre(copy));  // the copy mode frees the lock at once: a second tap mid-bounce
    seconds(1);
    EXPECT_DOUBLE_EQ(copy.scale_x(), scale);
    EXPECT_DOUBLE_EQ(copy.scale_y(), scale);
    EXPECT_EQ(s.copying, 0);
}

TEST_F(DeckingScene, ACopyOntoTheEditedSlotShowsTheCopy) {
    // The jewel and the name differ from slot 0's, so the final comparison shows that the copy
    // replaces them along with the cards.
    save_slot(2, 3, {}, "empty");
    S_d::save_data({{"deck_number", 2}});
    auto& s = make();
    tap(book(0));
    settle();
    // An unsaved card is now in the working deck. Had the copy reached only the save, the later
    // press of the save button would write this one-card deck over it.
    ASSERT_EQ(s.model.deck_maisu, 1);
    tap_and_settle(control("button_deck"));
    tap_and_settle(control("button_copy"), 0.4);
    tap_and_settle(control("deck_button_0"), 0.4);
    tap_and_settle(control("deck_button_2"), 0.4);
    EXPECT_EQ(s.model.deck_maisu, 25) << "the working copy is the copy";
    EXPECT_EQ(s.deck_maisu_text->first(), 25);
    tap_and_settle(control("button_save"));
    EXPECT_EQ(saved_deck()[2], saved_deck()[0]) << "a later save keeps the copy";
}

TEST_F(DeckingScene, ChoosingASlotDropsUnsavedEditsAndResetsTheFilter) {
    auto& s = make();
    tap(deck(0));
    settle();
    // Set directly on the model, as if a filter had been accepted earlier.
    s.model.limit_A[3] = false;
    tap_and_settle(control("button_deck"));
    // Slot 0 is already the edited one; choosing it again must still load it afresh, from 24 cards
    // back to the saved 25.
    tap_and_settle(control("deck_button_0"));
    EXPECT_EQ(s.gamen_state, -1);
    EXPECT_EQ(s.model.deck_maisu, 25);
    EXPECT_TRUE(s.model.limit_A[3]);
    EXPECT_EQ(S_d::sound_stock(), "deck");
}

TEST_F(DeckingScene, TheFilterWindow) {
    auto& s = make();
    tap_and_settle(control("button_siborikomi"));
    ASSERT_EQ(s.gamen_state, 4);
    // A stroke from a toggle that is on switches what it crosses off, and only off.
    drag({82, 337}, {277, 337}, 8);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(s.selecting_check[std::size_t(i)]) << i;
    EXPECT_TRUE(s.selecting_check[4]);
    // The stroke now starts on a toggle that is off, so it switches the two it crosses on.
    drag({82, 337}, {147, 337}, 4);
    EXPECT_TRUE(s.selecting_check[0]) << "the first toggle decides: on";
    EXPECT_TRUE(s.selecting_check[1]);
    tap_and_settle(control("show_all"), 0.1);
    EXPECT_EQ(*S_d::load_data("show_all"), true) << "written at once";
    // Closing with the window's own button instead of OK discards selecting_check. Only show_all
    // survives, because it bypasses the pending state.
    tap_and_settle(control("button_siborikomi"));
    EXPECT_EQ(s.gamen_state, -1);
    EXPECT_EQ(s.model.limit_A, collection::all_shown) << "pending toggles dropped";

    tap_and_settle(control("button_siborikomi"));
    EXPECT_TRUE(s.now_show_all);
    // With these six off no card passes the filter, so the list must cope with being empty: page 0
    // of 0 and blank tiles.
    for (int i = 0; i < 6; ++i) s.selecting_check[std::size_t(i)] = false;
    tap_and_settle(control("button_siborikomi_ok"));
    EXPECT_EQ(s.down_A, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(s.card_type_text->number(), 0);
    EXPECT_EQ(s.book_A[0]->card_number, no_card);
    EXPECT_EQ(s.up_A, (std::array<int, 2>{1, 2})) << "the deck pane ignores the filter";
}

TEST_F(DeckingScene, SaveAndClear) {
    save_slot(1, -1, {}, "");
    auto& s = make();
    tap(book(0));
    settle();
    tap(centre(control("button_save")));
    EXPECT_EQ(S_d::sound_stock(), "save");
    seconds(0.5);
    EXPECT_FALSE(S_d::exe());
    // Saving by hand accepts an incomplete deck; here a single card is written.
    EXPECT_EQ(collection::deck_total(collection::read_counts(saved_deck()[1][1], S_d::card_data().size())), 1);
    EXPECT_EQ(deck_number(), 1) << "an incomplete deck leaves deck_number (here it already was 1)";

    // The same button, held, asks to clear the deck instead of saving it.
    hold(centre(control("button_save")), 0.5);
    ASSERT_EQ(s.gamen_state, 5);
    tap_and_settle(control("button_confirm_ok"));
    EXPECT_EQ(s.model.deck_maisu, 0);
    // Clearing drops the jewel as well as the cards. Both changes stay in the working deck until
    // the next save.
    EXPECT_EQ(s.model.now_gem, -1);
    EXPECT_EQ(S_d::sound_stock(), "clear");
    EXPECT_EQ(collection::deck_total(collection::read_counts(saved_deck()[1][1], S_d::card_data().size())), 1)
        << "a clear saves nothing";
}

TEST_F(DeckingScene, TheTutorialPagesComeOnceAndHoldTheInputUntilTheFirstStands) {
    json archive = *S_d::load_data("archive");
    // Entry 4 of the archive records that the tutorial was read; 0 makes the three pages come up,
    // giving 9 windows instead of 6.
    archive[4] = 0;
    S_d::save_data({{"archive", archive}});
    S_d::set_exe(true);  // as the menu hub leaves it
    auto& s = make();
    EXPECT_EQ(s.window_A.size(), 9u);
    // The two waits bracket the release of the lock: still held at 1.3 s, free by 1.5 s.
    seconds(1.3);
    EXPECT_TRUE(S_d::exe());
    seconds(0.2);
    EXPECT_FALSE(S_d::exe());
    tap(book(0));
    settle();
    EXPECT_EQ(s.model.deck_maisu, 25) << "the backdrop covers the panes";
    tap_and_settle(control("setumei_1"));
    tap_and_settle(control("setumei_2"));
    // Closing the first two pages leaves the flag alone, so a player who quits midway gets the
    // tutorial again. Only the third page writes 1.
    EXPECT_EQ((*S_d::load_data("archive"))[4], 0);
    tap_and_settle(control("setumei_3"));
    EXPECT_EQ((*S_d::load_data("archive"))[4], 1);
    EXPECT_FALSE(S_d::exe());
    EXPECT_FALSE(s.s_image("black_back")->parent());
    tap_and_settle(control("button_gem"));
    EXPECT_EQ(s.gamen_state, 0) << "the backdrop serves the windows again";
    EXPECT_EQ(s.s_image("black_back")->y(), 67);
}

// The Japanese card text is painted at the size the editor's tiles show it: on screen each of its pixels
// must meet one screen pixel, on whole pixels, or its thin strokes blur away.
TEST_F(DeckingTest, JapaneseCardTextLiesPixelForPixelOnTheTiles) {
    open(false);
    // A skip raised inside open() ends only that call, so the test has to return by itself.
    if (IsSkipped()) return;
    auto& s = make();
    frames(2);
    // A drawn quad carries no picture name. The top-left corner of its region on the shared page
    // identifies it instead.
    std::map<std::pair<int, int>, platform::TexturePtr> effects;  // by the picture's place on its page
    const platform::TextureSource* page = nullptr;
    for (int n : S_d::card_data_number()) {
        if (auto t = kit::find_texture("asset_manager_2", "card_effect_" + std::to_string(n))) {
            effects[{int(t->region().x), int(t->region().y)}] = t;
            page = t->source().get();
        }
    }
    ASSERT_NE(page, nullptr);
    platform::RenderSupport out;
    s.render(out, platform::Matrix{}, 1.0);
    int seen = 0;
    for (const auto& q : out.quads()) {
        if (q.source != page) continue;
        // u and v are fractions of the page, so multiplying by its size gives pixels back: 0.25 on
        // a page 1024 wide is 256. Rounding removes the floating-point error that would make the
        // lookup miss.
        const auto found =
            effects.find({int(std::lround(q.u[0] * page->width())), int(std::lround(q.v[0] * page->height()))});
        if (found == effects.end()) continue;
        ++seen;
        const platform::Rect& r = found->second->region();
        SCOPED_TRACE(::testing::Message() << "at " << q.x[0] << ", " << q.y[0]);
        EXPECT_NEAR(q.x[0], std::round(q.x[0]), 1e-3);
        EXPECT_NEAR(q.y[0], std::round(q.y[0]), 1e-3);
        // Width and height equal to the region's mean a scale of 1; together with the whole-pixel
        // corner above, every texel then covers one screen pixel.
        EXPECT_NEAR(q.x[1] - q.x[0], r.width, 1e-3);
        EXPECT_NEAR(q.y[2] - q.y[0], r.height, 1e-3);
    }
    // Without this a run that matched no quad would pass, since the loop would have checked
    // nothing.
    EXPECT_GE(seen, 12) << "most tiles of both panes show a text";
}

}  // namespace
