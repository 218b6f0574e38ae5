// The layout of the battle set-up screen on the real hub in both languages: the notice of an online battle
// the last run left unfinished, the tutorial offer, the online
// and CPU tabs, the deck pop-up, the CPU pop-up at two levels, the puzzle tile, the notices of a deck
// switched for a usable one and of a player barred from online play, and both tabs without a usable deck.
#include "layout_world.hpp"

#include "app/S_d.hpp"

namespace {

using app::S_d;
using nlohmann::json;

class SetupScreen : public layout_test::LayoutWorld {
protected:
    // Two usable decks (the second named at full length), CPU 0 beaten up to level 4, a puzzle.
    void rich_save(bool tutorial_pending) {
        json deck = S_d::load_data("deck").value();
        deck[1] = json::array({2, deck[0][1], english() ? "WWWWWWWWWW" : "二番目の長い名のデッキ"});
        json win = json(std::vector<int>(12, 0));
        win[0] = 4;
        win[1] = 2;
        json archive = S_d::load_data("archive").value();
        archive[3] = tutorial_pending ? 0 : 1;
        S_d::save_data({{"deck", deck},
                        {"win_cpu", win},
                        {"money", 123456},
                        {"apple", 7890},
                        {"archive", archive},
                        {"tumemasu", json::parse("[[1],[-1,-1,-1,-1,-1,-1],5,3,0,2,[]]")}});
    }
};

TEST_P(SetupScreen, TheOnlineAndCpuTabsAndTheirPopUps) {
    S_d::set_battling_battle_mode("online");
    // A rated battle left in the middle by the last run, against an opponent of the longest name: its notice
    // comes first, the tutorial offer after its OK.
    ASSERT_TRUE(reach_hub([&] {
        rich_save(true);
        shell_test::note_rated_battle_left(english() ? "WWWWWWW" : "長い名の対戦者");
    }));
    frames(100);
    look("setup_unfinished");
    press("unfinished_ok");
    look("setup_tutorial_offer");
    press("tutorial_2");
    look("setup_online");
    press("deck_change_online");
    look("setup_deck_popup");
    press("deck_button_1");
    look("setup_online_second_deck");
    press("to_cpu", 40);
    look("setup_cpu");
    press("cpu_button_0");
    look("setup_cpu_popup_level_5");
    press("lv_down");
    look("setup_cpu_popup_level_4");
    press("cpu_cancel");
    look("setup_cpu_closed");
}

TEST_P(SetupScreen, NoticesAndNoUsableDeck) {
    S_d::set_battling_battle_mode("online");
    // The deck in use is empty while another is usable: the screen switches and says so.
    ASSERT_TRUE(reach_hub([&] {
        rich_save(false);
        S_d::save_data({{"deck_number", 5}});
    }));
    frames(45);
    look("setup_deck_switched");
    S_d::save_data({{"ban", true}});
    tap_object(named("battle_rate"));
    frames(20);
    look("setup_ban_notice");
    frames(200);

    // No usable deck at all: both tabs say so.
    json deck = S_d::load_data("deck").value();
    for (auto& slot : deck) slot[0] = -1;
    S_d::save_data({{"deck", deck}, {"ban", false}});
    to_tab("deck");
    to_tab("battle");
    look("setup_online_no_deck");
    press("to_cpu", 40);
    look("setup_cpu_no_deck");
    tap_object(named("cpu_button_0"));
    frames(20);
    look("setup_cpu_no_deck_blink");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, SetupScreen, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "english" : "japanese"; });

}  // namespace
