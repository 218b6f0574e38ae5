// The battle set-up screen on the hub, driven by taps: the deck in use and its replacement, one usable
// slot, none, the deck choice; the CPU list, the levels and their arrows, the perks; the puzzle tile; the
// tutorial offer and the desktop's rating step; the tabs; and its tiles' halves, stars and dark states.
#include "shell_world.hpp"

#include "battle/B_d.hpp"
#include "battle/Battle.hpp"
#include "collection/deck_tiles.hpp"
#include "platform/image.hpp"
#include "shell/Battling.hpp"
#include "shell/battle_tiles.hpp"

namespace {

using app::S_d;
using battle::B_d;
using nlohmann::json;

// A card number whose row passes the test, -1 when the table has none.
int card_where(const std::function<bool(const app::Row&)>& ok) {
    // Card numbers are row indices here, so the scan from 0 gives the lowest-numbered card that
    // passes. The tile colour test leans on that when it works out which colour comes first.
    const app::Table& t = S_d::card_data();
    for (std::size_t i = 0; i < t.size(); ++i)
        if (ok(t[i])) return int(i);
    return -1;
}

// Fixture for tests that write a save, build the screen on it with rebuild() and then drive it by
// taps and frames. The order matters: the decks, wins and archive entries a test wants must be
// saved before rebuild(), since a screen already built does not stand for the new save.
class SetUpScreen : public shell_test::ShellWorld {
protected:
    void SetUp() override {
        open(true);
        hub_ = reach_hub();
        ASSERT_TRUE(hub_);
        // The screen opens on the tab kept in S_d, so each test starts from "online"; one that
        // wants the CPU tab sets it again before rebuild().
        S_d::set_battling_battle_mode("online");
    }
    void TearDown() override {
        // The fixture's hold on the hub is dropped before the base class takes the world down.
        hub_.reset();
        ShellWorld::TearDown();
    }

    // The screen built anew on the save as it stands, as the hub builds it.
    std::shared_ptr<shell::Battling> rebuild() {
        // exe() is up while the screen is busy after a tap or an opening window. It is cleared
        // here so that nothing left over from the previous screen marks the new one as busy; a
        // test that needs it up must raise it after this call.
        S_d::set_exe(false);
        // The old scene goes before the new one is made. The new one then has to be put in two
        // places: under "back", to be shown, and in mode_A[0], where the tests later look for the
        // battle that replaces it.
        hub_->destroy_before();
        auto scene = hub_->make_scene("battle");
        hub_->sprite_A.find<platform::Container>("back")->add_child_at(scene, 0);
        hub_->mode_A[0] = scene;
        frames(2);
        return std::dynamic_pointer_cast<shell::Battling>(scene);
    }
    // Decks: each entry a slot number with its jewel and counts; the others emptied.
    void decks(const std::vector<std::tuple<int, int, std::vector<int>>>& slots, int in_use) {
        // All eight slots are written every time, so no deck from an earlier call survives. An
        // empty slot is [-1, [], ""], where -1 means no jewel. With {{3, ...}, {6, ...}} and
        // in_use 0, the save says slot 0 is in use although it is empty.
        json deck = json::array();
        for (int i = 0; i < 8; ++i) deck.push_back(json::array({-1, json::array(), ""}));
        for (const auto& [slot, jewel, counts] : slots) deck[std::size_t(slot)] = json::array({jewel, counts, ""});
        S_d::save_data({{"deck", deck}, {"deck_number", in_use}});
    }
    // One count per card number, 25 cards in all, which is enough for a usable deck once a jewel
    // goes with it.
    std::vector<int> starter() { return shell::starter_collection(S_d::card_data().size()); }
    // A failed ASSERT_TRUE returns from this helper only; the calling test records the failure and
    // runs on without the tap.
    void tap_named(shell::Battling& s, const char* name) {
        auto o = s.find(name);
        ASSERT_TRUE(o) << name;
        tap_object(*o);
    }
    // Null means either that no object has the name or that it is not a T. The pointer owns
    // nothing, so look it up again after a rebuild or a redraw instead of keeping it.
    template <class T = platform::DisplayObject>
    T* named(shell::Battling& s, const char* name) {
        return dynamic_cast<T*>(s.find(name));
    }

    std::shared_ptr<shell::Title> hub_;
};

TEST_F(SetUpScreen, AnUnusableDeckInUseIsReplacedByTheLowestUsableAndTheNoticesBlink) {
    // Slot 0 is in use but empty, while 3 and 6 can be fielded. The build has to pick 3, the lower
    // one, and write it back to the save.
    decks({{3, 2, starter()}, {6, 2, starter()}}, 0);
    auto s = rebuild();
    EXPECT_EQ(S_d::load_data("deck_number"), json(3));
    EXPECT_EQ(s->deck_kosu(), 2);
    // Both tabs carry their own tile of the current deck. With a second usable slot to go to, each
    // shows the change mark.
    for (const char* tab : {"deck_change_online", "deck_change_cpu"}) {
        auto tile = named<shell::Deck_button_battling>(*s, tab);
        ASSERT_TRUE(tile) << tab;
        EXPECT_EQ(tile->slot(), 3) << tab;
        EXPECT_NE(std::find(tile->marks().begin(), tile->marks().end(), "t_change_deck"), tile->marks().end());
    }
    // The notice exists from the start but is invisible. It is past half alpha after 40 frames,
    // and 80 more bring it back to exactly 0.
    EXPECT_DOUBLE_EQ(named(*s, "online_enable_deck")->alpha(), 0);
    frames(40);  // 0.6 s in, then 0.4 s fades
    EXPECT_GT(named(*s, "online_enable_deck")->alpha(), 0.5);
    EXPECT_GT(named(*s, "cpu_enable_deck")->alpha(), 0.5);
    frames(80);
    EXPECT_DOUBLE_EQ(named(*s, "cpu_enable_deck")->alpha(), 0);

    // The deck choice: the pop-up, a tap on slot 6, both current tiles redrawn.
    tap_named(*s, "deck_change_online");
    frames(40);
    EXPECT_FALSE(S_d::exe());
    EXPECT_FALSE(named(*s, "deck_button_0")->touchable());  // an empty slot
    auto& sounds = record_sounds();
    // The choice is saved and its sound played by the tap itself; only the closing of the pop-up
    // and the redrawn tiles need the frames that follow.
    tap_named(*s, "deck_button_6");
    EXPECT_EQ(sounds.played.back(), "deck");
    EXPECT_EQ(S_d::load_data("deck_number"), json(6));
    frames(30);
    EXPECT_FALSE(S_d::exe());
    EXPECT_EQ(named<shell::Deck_button_battling>(*s, "deck_change_cpu")->slot(), 6);
    // find() still returns the pop-up after it has closed, so the missing parent, not a null
    // pointer, shows that it is off the screen.
    EXPECT_FALSE(named(*s, "deck")->parent());
}

TEST_F(SetUpScreen, OneUsableSlotShowsItSelectedAndNoChoice) {
    // With a single usable slot the build makes "online_deck", a plain tile, in place of
    // "deck_change_online".
    decks({{2, 2, starter()}}, 2);
    auto s = rebuild();
    EXPECT_EQ(s->deck_kosu(), 1);
    auto tile = named<shell::Deck_button_battling>(*s, "online_deck");
    ASSERT_TRUE(tile);
    EXPECT_FALSE(tile->touchable());
    EXPECT_NE(std::find(tile->marks().begin(), tile->marks().end(), "t_selected"), tile->marks().end());
    EXPECT_FALSE(s->find("deck_change_online"));
    // The tile cannot be touched, so the tap must neither make the screen busy nor bring up the
    // pop-up.
    tap_object(*tile);
    EXPECT_FALSE(S_d::exe());
    EXPECT_FALSE(named(*s, "deck")->parent());
}

TEST_F(SetUpScreen, WithoutAUsableDeckTheTilesBlinkTheNoticeButPuzzleAndTutorialStart) {
    // 25 cards and no jewel is not usable either.
    decks({{1, -1, starter()}}, 1);
    // A puzzle has to be in the save, since without one its tile is invisible and inert.
    S_d::save_data({{"tumemasu", json::parse("[[1],[-1,-1,-1,-1,-1,-1],5,3,0,2,[]]")}});
    auto s = rebuild();
    EXPECT_TRUE(s->no_deck());
    EXPECT_EQ(S_d::load_data("deck_number"), json(1));  // nothing to switch to
    ASSERT_TRUE(named(*s, "online_no_deck"));
    ASSERT_TRUE(named(*s, "cpu_no_deck"));
    // With no deck the tap only blinks the notice: exe() goes up, the alpha dips below 1, and it
    // is back at exactly 1 when exe() falls.
    tap_named(*s, "battle_rate");
    EXPECT_TRUE(S_d::exe());
    frames(10);
    EXPECT_LT(named(*s, "online_no_deck")->alpha(), 1);
    ASSERT_TRUE(run_until([&] { return !S_d::exe(); }, 80));
    EXPECT_DOUBLE_EQ(named(*s, "online_no_deck")->alpha(), 1);
    tap_named(*s, "to_cpu");
    ASSERT_TRUE(run_until([&] { return !S_d::exe(); }, 80));
    // The CPU tile is stopped at the same point, so the level panel never gets a parent.
    tap_named(*s, "cpu_button_0");
    frames(10);
    EXPECT_LT(named(*s, "cpu_no_deck")->alpha(), 1);
    EXPECT_FALSE(named(*s, "cpu_battle")->parent());
    ASSERT_TRUE(run_until([&] { return !S_d::exe(); }, 80));
    // The puzzle still starts.
    auto& sounds = record_sounds();
    tap_named(*s, "tumemasu");
    // The tap sets the flags, CPU 1 and level 1 at once. The battle itself takes the screen's
    // place in mode_A[0] some frames later, hence the wait below.
    EXPECT_TRUE(S_d::tumemasu());
    EXPECT_TRUE(S_d::ai());
    EXPECT_EQ(B_d::now_cpu(), 1);
    EXPECT_EQ(B_d::now_lv(), 1);
    EXPECT_EQ(sounds.played.back(), "battle_start");
    ASSERT_TRUE(run_until([&] { return std::dynamic_pointer_cast<battle::Battle>(hub_->mode_A[0]) != nullptr; }, 60));
}

TEST_F(SetUpScreen, TheDeckPopUpDarkensSlotsThatCannotBeFielded) {
    std::vector<int> short_deck = starter();
    // Card 29 is in the starter deck once, so clearing it takes the total from 25 to 24, one short
    // of a usable deck.
    short_deck[29] = 0;  // 24 cards
    decks({{0, 2, starter()}, {1, -1, starter()}, {2, 2, short_deck}, {3, 2, starter()}}, 0);
    auto s = rebuild();
    tap_named(*s, "deck_change_online");
    frames(40);
    // Slot 1 fails for its jewel, slot 2 for its card count and slot 4 for being empty. Slots 0
    // and 3 have both and must stay bright and touchable.
    for (const auto& [slot, usable] : {std::pair{0, true}, {1, false}, {2, false}, {3, true}, {4, false}}) {
        auto tile = named<shell::Deck_button_battling>(*s, ("deck_button_" + std::to_string(slot)).c_str());
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->usable(), usable) << slot;
        EXPECT_EQ(tile->touchable(), usable) << slot;
        const bool dark = std::find(tile->marks().begin(), tile->marks().end(), "dark") != tile->marks().end();
        EXPECT_EQ(dark, !usable) << slot;
    }
    // A slot that has its cards but no jewel carries this mark besides the dark one.
    auto no_jewel = named<shell::Deck_button_battling>(*s, "deck_button_1");
    EXPECT_NE(std::find(no_jewel->marks().begin(), no_jewel->marks().end(), "w_nasi"), no_jewel->marks().end());
}

TEST_F(SetUpScreen, CpuTilesOpenOneAfterAnotherWithTheirStars) {
    // One win count per CPU, twelve in all. CPU 2 is open because CPU 1 has been beaten, and its
    // own 0 keeps CPUs 3 to 11 shut.
    json win = json(std::vector<int>(12, 0));
    win[0] = 5;
    win[1] = 7;  // beyond five: five stars
    S_d::save_data({{"win_cpu", win}});
    auto s = rebuild();
    const auto& tiles = s->cpu_A();
    // Twelve CPU tiles and the puzzle tile, which is the last one; other tests fetch it with
    // back().
    ASSERT_EQ(tiles.size(), 13u);
    EXPECT_EQ(tiles[0]->stars(), 5);
    EXPECT_EQ(tiles[1]->stars(), 5);
    EXPECT_TRUE(tiles[2]->open());
    EXPECT_EQ(tiles[2]->stars(), 0);
    for (int n = 3; n < 12; ++n) {
        EXPECT_FALSE(tiles[std::size_t(n)]->open()) << n;
        EXPECT_FALSE(tiles[std::size_t(n)]->touchable()) << n;
        EXPECT_DOUBLE_EQ(tiles[std::size_t(n)]->alpha(), 0.9) << n;
    }
    EXPECT_EQ(tiles[12]->name(), "tumemasu");
}

TEST_F(SetUpScreen, TheLevelPanelOpensAtTheHighestOpenLevelAndItsArrowsKeepItInRange) {
    json win = json(std::vector<int>(12, 0));
    // The highest open level is one above the wins: 2 wins open level 3, and 0 wins leave only
    // level 1.
    win[0] = 2;
    S_d::save_data({{"win_cpu", win}});
    S_d::set_battling_battle_mode("cpu");
    auto s = rebuild();
    EXPECT_EQ(s->mode(), "cpu");
    // Alpha 1 is a shown arrow and 0 a hidden one, in the order down, up. The pair is read afresh
    // at each call, so it can be compared after every level change.
    const auto arrows = [&] { return std::pair{named(*s, "lv_down")->alpha(), named(*s, "lv_up")->alpha()}; };
    // CPU 1 never beaten: level 1, no arrows.
    tap_named(*s, "cpu_button_1");
    frames(35);
    EXPECT_FALSE(S_d::exe());
    EXPECT_EQ(B_d::now_cpu(), 1);
    EXPECT_EQ(B_d::now_lv(), 1);
    EXPECT_EQ(arrows(), std::pair(0.0, 0.0));
    tap_named(*s, "cpu_cancel");
    ASSERT_TRUE(run_until([&] { return !S_d::exe(); }, 60));
    EXPECT_FALSE(named(*s, "cpu_battle")->parent());

    // CPU 0 beaten twice: level 3, only down; its perks are those of level 3.
    tap_named(*s, "cpu_button_0");
    frames(35);
    EXPECT_EQ(B_d::now_lv(), 3);
    EXPECT_EQ(arrows(), std::pair(1.0, 0.0));
    // The perk objects are named after the codes in this list, so each code must have its own
    // object in the panel.
    const std::vector<int>& perks = S_d::cpu_data()[0].list(6);
    for (int code : perks) EXPECT_TRUE(s->find("perk_" + std::to_string(code))) << code;
    // The tap makes the panel busy while the level changes. The frames after each arrow tap let it
    // finish, so that the next tap is taken.
    tap_named(*s, "lv_down");
    EXPECT_TRUE(S_d::exe());
    frames(25);
    EXPECT_FALSE(S_d::exe());  // 0.4 s after the tap
    EXPECT_EQ(B_d::now_lv(), 2);
    EXPECT_EQ(arrows(), std::pair(1.0, 1.0));
    tap_named(*s, "lv_down");
    frames(25);
    EXPECT_EQ(B_d::now_lv(), 1);
    EXPECT_EQ(arrows(), std::pair(0.0, 1.0));
    tap_named(*s, "lv_down");  // hidden: inert
    EXPECT_FALSE(S_d::exe());
    EXPECT_EQ(B_d::now_lv(), 1);
    // Two steps up, 1 to 2 to 3, end at the highest open level, where the up arrow hides again.
    tap_named(*s, "lv_up");
    frames(25);
    tap_named(*s, "lv_up");
    frames(25);
    EXPECT_EQ(B_d::now_lv(), 3);
    EXPECT_EQ(arrows(), std::pair(1.0, 0.0));
    // OK starts the battle against CPU 0 at level 3.
    auto& sounds = record_sounds();
    tap_named(*s, "cpu_kettei");
    EXPECT_EQ(sounds.played.back(), "battle_start");
    ASSERT_TRUE(run_until([&] { return std::dynamic_pointer_cast<battle::Battle>(hub_->mode_A[0]) != nullptr; }, 60));
    // The string joins the CPU number and the chosen level, so it shows that the level set with
    // the arrows reached the battle.
    EXPECT_EQ(S_d::cpu_string(), "cpu_0_3");
}

TEST_F(SetUpScreen, ThePuzzleTileHidesWithoutAPuzzleAndGreysOnceCleared) {
    S_d::set_battling_battle_mode("cpu");
    S_d::save_data({{"tumemasu", json::array()}});
    auto s = rebuild();
    // An empty puzzle still leaves its tile in the list, at alpha 0, so the list keeps its length
    // and the last entry stays the puzzle.
    auto puzzle = s->cpu_A().back();
    EXPECT_DOUBLE_EQ(puzzle->alpha(), 0);
    tap_object(*puzzle);
    EXPECT_FALSE(S_d::exe());
    EXPECT_FALSE(S_d::tumemasu());

    S_d::save_data({{"tumemasu", json::parse("[[1],[-1,-1,-1,-1,-1,-1],5,3,0,2,[]]")}});
    // Saving alone does not change the tile already built, so the screen is built again and the
    // tile fetched from the new one.
    s = rebuild();
    puzzle = s->cpu_A().back();
    EXPECT_DOUBLE_EQ(puzzle->alpha(), 1);
    EXPECT_EQ(puzzle->color(), platform::Color{});

    json archive = S_d::load_data("archive").value();
    // Entry 10 set to 1 turns the tile grey. The archive is read whole and saved back whole, so
    // its other entries keep their values.
    archive[10] = 1;
    S_d::save_data({{"archive", archive}});
    s = rebuild();
    puzzle = s->cpu_A().back();
    EXPECT_EQ(puzzle->color(), platform::Color::rgb(0x999999));
    // Grey is only a look: a cleared puzzle can be started again.
    tap_object(*puzzle);
    EXPECT_TRUE(S_d::tumemasu());
}

TEST_F(SetUpScreen, TheTutorialOfferComesBackUntilDeclined) {
    json archive = S_d::load_data("archive").value();
    // Entry 3 at 0 brings up the offer when the screen is built; 1 keeps it away.
    archive[3] = 0;
    S_d::save_data({{"archive", archive}});
    S_d::set_exe(true);  // as the hub leaves it for the offer
    auto s = rebuild();
    // rebuild() has just cleared the flag, so it is raised again to stand as it does while the
    // offer opens. The offer itself must lower it, between 60 and 80 frames from here.
    S_d::set_exe(true);
    ASSERT_TRUE(named(*s, "tutorial")->parent());
    frames(60);
    EXPECT_TRUE(S_d::exe());
    frames(20);
    EXPECT_FALSE(S_d::exe());  // the window has grown
    // The dimmer takes what is tapped beside the offer: the tab switch under it stays inert.
    const auto r = named(*s, "to_cpu")->bounds_in(nullptr);
    // The tap is aimed at a point, the middle of the tab switch, so whatever lies on top there
    // receives it.
    tap(r.x + r.width / 2, r.y + r.height / 2);
    EXPECT_FALSE(S_d::exe());
    EXPECT_EQ(s->mode(), "online");
    tap_named(*s, "tutorial_2");
    ASSERT_TRUE(run_until([&] { return !S_d::exe(); }, 40));
    EXPECT_FALSE(named(*s, "tutorial")->parent());
    EXPECT_EQ(S_d::load_data("archive").value()[3], 0);
    // "Later": it is offered again; "no need": for good.
    s = rebuild();
    ASSERT_TRUE(named(*s, "tutorial")->parent());
    // Enough frames for the window to finish growing before its button is tapped.
    frames(80);
    tap_named(*s, "tutorial_1");
    ASSERT_TRUE(run_until([&] { return !S_d::exe(); }, 40));
    EXPECT_EQ(S_d::load_data("archive").value()[3], 1);
    s = rebuild();
    EXPECT_FALSE(named(*s, "tutorial")->parent());
    // "Start" starts the tutorial battle.
    archive = S_d::load_data("archive").value();
    archive[3] = 0;
    S_d::save_data({{"archive", archive}});
    s = rebuild();
    frames(80);
    // The tutorial flag and CPU 1 are set by the tap; the battle follows in mode_A[0]. No deck is
    // written in this test beforehand.
    tap_named(*s, "tutorial_0");
    EXPECT_TRUE(S_d::tutorial());
    EXPECT_EQ(B_d::now_cpu(), 1);
    ASSERT_TRUE(run_until([&] { return std::dynamic_pointer_cast<battle::Battle>(hub_->mode_A[0]) != nullptr; }, 60));
}

TEST_F(SetUpScreen, TheRatingPromptIsHandledAtOnceOnTheDesktop) {
    json win = json(std::vector<int>(12, 0));
    win[0] = 5;
    S_d::save_data({{"win_cpu", win}});
    json archive = S_d::load_data("archive").value();
    archive[9] = 0;
    S_d::save_data({{"archive", archive}});
    S_d::set_exe(true);
    rebuild();
    // The entry goes from 0 to 1 during the build, with no tap, so the step does not come up again
    // on the next one.
    EXPECT_EQ(S_d::load_data("archive").value()[9], 1);
    EXPECT_FALSE(S_d::exe());
    // A bought 450-crystal pack counts the entry up: never offered then.
    archive = S_d::load_data("archive").value();
    // A value of 2 must come through the build unchanged, not be put back to 1.
    archive[9] = 2;
    S_d::save_data({{"archive", archive}});
    rebuild();
    EXPECT_EQ(S_d::load_data("archive").value()[9], 2);
}

TEST_F(SetUpScreen, TheTabShownLastOpensTheNextBuild) {
    auto s = rebuild();
    EXPECT_EQ(s->mode(), "online");
    EXPECT_DOUBLE_EQ(S_d::load_data("show_all").value() == json(false), true);
    tap_named(*s, "to_cpu");
    EXPECT_TRUE(S_d::exe());
    ASSERT_TRUE(run_until([&] { return !S_d::exe(); }, 60));
    EXPECT_EQ(s->mode(), "cpu");
    EXPECT_EQ(S_d::battling_battle_mode(), "cpu");
    // Once the switch is over, only the new tab is left under back(); the old one has been taken
    // off.
    EXPECT_EQ(s->back()->num_children(), 1);
    // The new screen knows the tab only from S_d, where the switch stored it.
    s = rebuild();
    EXPECT_EQ(s->mode(), "cpu");
    EXPECT_TRUE(named(*s, "cpu")->parent());
    tap_named(*s, "to_online");
    ASSERT_TRUE(run_until([&] { return !S_d::exe(); }, 60));
    EXPECT_EQ(s->mode(), "online");
}

TEST_F(SetUpScreen, DeckTilesColourTheirHalvesByTheSlotsColours) {
    const auto colour = [](int n) { return S_d::card_data()[std::size_t(n)].s(1); };
    const int grey = card_where([](const app::Row& r) { return r.s(1) == "grey"; });
    const int red = card_where([](const app::Row& r) { return r.s(1) == "red" && r.i(5) == 0; });
    const int blue = card_where([](const app::Row& r) { return r.s(1) == "blue" && r.i(5) == 0; });
    // This has to stop the test here: a -1 cast to std::size_t would index far outside the card
    // table below.
    ASSERT_TRUE(grey >= 0 && red >= 0 && blue >= 0);
    // The second colour's lowest-numbered card is a soul card: that colour takes the first half.
    const int soul =
        card_where([&](const app::Row& r) { return r.i(5) != 0 && r.s(1) != "grey" && r.s(1) != colour(red); });
    ASSERT_GE(soul, 0);
    const int soul_first = soul;
    // This may be -1, when every card of the soul card's colour is a soul card; the soul card then
    // comes first as well.
    const int plain_first = card_where([&](const app::Row& r) { return r.s(1) == colour(soul_first) && r.i(5) == 0; });
    const std::size_t n = S_d::card_data().size();
    // One copy of each named card and 0 for the rest, in a list as long as the card table because
    // the index is the card number.
    const auto counts = [&](std::initializer_list<int> cards) {
        std::vector<int> c(n, 0);
        for (int k : cards) c[std::size_t(k)] = 1;
        return c;
    };
    std::vector<std::tuple<int, int, std::vector<int>>> slots = {
        {0, 2, counts({grey})}, {1, 2, {}}, {2, 2, counts({red})}, {3, 2, counts({red, blue})}};
    // Only when the soul card comes before the other cards of its colour does it decide the order.
    if (soul_first < plain_first || plain_first < 0) slots.emplace_back(4, 2, counts({red, soul_first}));
    // The tiles below are made directly from the save, without a screen, so the decks must be
    // written first.
    decks(slots, 0);
    const std::uint32_t g = 0xA0A0A0;
    // A deck of grey cards only and a deck with no cards both give two grey halves. A single
    // colour, as in slot 2, fills both halves with its tint.
    EXPECT_EQ(shell::Deck_button_battling(0).halves(), (std::vector<std::uint32_t>{g, g}));
    EXPECT_EQ(shell::Deck_button_battling(1).halves(), (std::vector<std::uint32_t>{g, g}));
    const auto tint = [&](int card) { return collection::colour_tint(colour(card)); };
    EXPECT_EQ(shell::Deck_button_battling(2).halves(), (std::vector<std::uint32_t>{tint(red), tint(red)}));
    // Without a soul card the colour whose card has the lower number takes the first half: if red
    // is card 4 and blue card 9, the halves are red, then blue.
    const std::vector<std::uint32_t> by_number = red < blue ? std::vector<std::uint32_t>{tint(red), tint(blue)}
                                                            : std::vector<std::uint32_t>{tint(blue), tint(red)};
    EXPECT_EQ(shell::Deck_button_battling(3).halves(), by_number);
    // Slot 4 was added only if the soul card precedes its colour's plain cards. Its colour then
    // leads even where the red card has the lower number.
    if (slots.size() == 5)
        EXPECT_EQ(shell::Deck_button_battling(4).halves(), (std::vector<std::uint32_t>{tint(soul_first), tint(red)}));
    // The slot in use shows "selected" unless it is the current-deck tile, which shows the change mark.
    const auto marks = [](const shell::Deck_button_battling& t) { return t.marks(); };
    const auto has = [&](const shell::Deck_button_battling& t, const char* m) {
        const auto v = marks(t);
        return std::find(v.begin(), v.end(), m) != v.end();
    };
    // Slot 0 is the one in use. The second argument makes the tile the current-deck tile, which
    // swaps "selected" for the change mark; slot 2 is not in use and shows no "selected".
    EXPECT_TRUE(has(shell::Deck_button_battling(0, false), "t_selected"));
    EXPECT_FALSE(has(shell::Deck_button_battling(0, true), "t_selected"));
    EXPECT_TRUE(has(shell::Deck_button_battling(0, true), "t_change_deck"));
    EXPECT_FALSE(has(shell::Deck_button_battling(2, false), "t_selected"));
}

}  // namespace
