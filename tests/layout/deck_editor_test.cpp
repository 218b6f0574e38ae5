// The layout of the deck editor on the real hub in both languages: its first-visit guide, both panes, an
// enlarged card, the saved notice, the jewel window and a jewel's detail, the deck choice and the rename
// window, the filter, the clear confirmation, a deck of a long name, and every card of the catalogue.
#include "layout_world.hpp"

#include "collection/Decking.hpp"

namespace {

using app::S_d;
using nlohmann::json;

class DeckEditor : public layout_test::LayoutWorld {
protected:
    collection::Decking& editor() { return dynamic_cast<collection::Decking&>(*top_->hub()->mode_A[0]); }
    // Every card owned twice, and the deck in use at the longest name the rename takes.
    void collector_save() {
        S_d::save_data({{"card", std::vector<int>(S_d::card_data().size(), 2)}});
        json deck = S_d::load_data("deck").value();
        deck[0][2] = english() ? "WWWWWWWWWW" : "黒き沼地の番人たちよ";
        S_d::save_data({{"deck", deck}});
    }
};

TEST_P(DeckEditor, TheGuideOnTheFirstVisit) {
    ASSERT_TRUE(reach_hub([&] {
        json archive = S_d::load_data("archive").value();
        archive[4] = 0;
        S_d::save_data({{"archive", archive}});
    }));
    to_tab("deck");
    seconds(1.6);
    look("deck_guide_1");
    tap_object(control("setumei_1"));
    seconds(0.7);
    look("deck_guide_2");
    tap_object(control("setumei_2"));
    seconds(0.7);
    look("deck_guide_3");
}

TEST_P(DeckEditor, PanesAndWindows) {
    ASSERT_TRUE(reach_hub([&] { collector_save(); }));
    to_tab("deck");
    look("deck_editor");
    auto& s = editor();

    // A collection card held: its enlargement; then the saved notice.
    const auto tile = centre(*s.book_A[5]);
    app_->pointer_down(tile.x, tile.y);
    seconds(0.8);
    look("deck_card_zoom");
    app_->pointer_up(tile.x, tile.y);
    frames(2);
    tap_object(control("button_save"));
    seconds(0.6);
    look("deck_saved_notice");
    seconds(1.5);

    tap_object(control("button_gem"));
    seconds(0.7);
    look("deck_jewel_window");
    hold(centre(control("gem_detail_sapphire")), 0.4, 0.7);
    look("deck_jewel_detail");
    tap_object(control("button_gem"));
    seconds(0.7);

    tap_object(control("button_deck"));
    seconds(0.7);
    look("deck_choice_window");
    hold(centre(control("deck_button_3")), 0.4, 0.7);
    look("deck_rename_window");
    tap_object(control("button_deck"));
    seconds(0.7);

    tap_object(control("button_siborikomi"));
    seconds(0.7);
    look("deck_filter_window");
    tap_object(control("button_siborikomi"));
    seconds(0.7);

    hold(centre(control("button_save")), 0.5, 0.7);
    look("deck_clear_confirmation");
}

// Every card of the catalogue, page by page in the collection pane: each name on its banner and each
// ability text in its box.
TEST_P(DeckEditor, EveryCardOfTheCollection) {
    ASSERT_TRUE(reach_hub([&] { collector_save(); }));
    to_tab("deck");
    auto& s = editor();
    const int pages = s.down_A[1];
    ASSERT_GT(pages, 1);
    for (int page = 1; page <= pages; ++page) {
        ASSERT_EQ(s.down_A[0], page);
        look("deck_collection_page_" + std::to_string(page));
        if (page == pages) break;
        drag({{420, 600}, {180, 600}}, 2);
        seconds(0.8);
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, DeckEditor, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "english" : "japanese"; });

}  // namespace
