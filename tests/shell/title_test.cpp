// The menu hub after a known player's login: the tabs and their cover, the sound queue, and a battle's
// set-up and teardown (CPU seats and perks, the tutorial and puzzle flags, replays, the way back).
#include "shell_world.hpp"

#include "app/SoundManagerS.hpp"
#include "app/asset_paths.hpp"
#include "battle/Battle.hpp"
#include "collection/Decking.hpp"
#include "collection/Kakin.hpp"
#include "collection/Shopping.hpp"
#include "kit/Card.hpp"
#include "options/Optioning.hpp"
#include "platform/rewarded_video.hpp"
#include "platform/sound.hpp"
#include "platform/tween.hpp"
#include "shell/Battling.hpp"
#include "shell/Empty_scene.hpp"
#include "shell/Title.hpp"
#include "shell/save_setup.hpp"

namespace {

using app::S_d;
using battle::B_d;
using nlohmann::json;

// A deck a client could have played: 25 cards, two copies at most.
json full_deck() {
    // Each entry is the number of copies of the card at that position: twelve entries of 2 and one
    // of 1 give 12 * 2 + 1 = 25 cards in 13 entries. The replay test checks that the battle's own
    // deck list still gets one entry per card of the table.
    json deck = json::array();
    for (int i = 0; i < 12; ++i) deck.push_back(2);
    deck.push_back(1);
    return deck;
}

// Every test starts in English with the known player of reach_hub logged in, the loading screen
// gone and the battle tab shown.
class Hub : public shell_test::ShellWorld {
protected:
    void SetUp() override {
        open(true);
        hub_ = reach_hub();
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests use hub_
        // without a null check. TearDown still runs.
        ASSERT_TRUE(hub_) << "the hub was not reached";
    }
    void TearDown() override {
        // The fixture's own reference goes first. The base then disposes the root scene and
        // destroys the application, and a hub still held here would outlive both.
        hub_.reset();
        ShellWorld::TearDown();
    }
    std::shared_ptr<kit::Menu_button> tab(const char* name) { return hub_->s_menu_button(name); }
    std::shared_ptr<kit::New_Sprite> shown() { return hub_->mode_A.empty() ? nullptr : hub_->mode_A[0]; }
    // Asks the type of the scene on show, not hub_->mode: the mode changes at the tap, the scene
    // only about half a second later, and the tests need to tell the two apart. With no scene the
    // casts of a null pointer fail one after another and the result is "". "battle" means the
    // set-up screen, shell::Battling, not a running battle::Battle.
    std::string shown_mode() {
        if (std::dynamic_pointer_cast<shell::Battling>(shown())) return "battle";
        if (std::dynamic_pointer_cast<collection::Decking>(shown())) return "deck";
        if (std::dynamic_pointer_cast<collection::Shopping>(shown())) return "shop";
        if (std::dynamic_pointer_cast<options::Optioning>(shown())) return "option";
        auto e = std::dynamic_pointer_cast<shell::Empty_scene>(shown());
        return e ? e->mode() : "";
    }
    std::shared_ptr<shell::Title> hub_;
};

TEST_F(Hub, StartsOnTheBattleTabWithTheMenuBar) {
    EXPECT_EQ(hub_->mode, "battle");
    ASSERT_EQ(hub_->mode_A.size(), 1u);
    EXPECT_EQ(hub_->menu_button_A.size(), 4u);
    EXPECT_EQ(hub_->menu_button_A[0]->name(), "menu_battle");
    EXPECT_EQ(hub_->menu_button_A[3]->name(), "menu_option");
    EXPECT_DOUBLE_EQ(tab("menu_battle")->highlight()->alpha(), 1);
    // The input lock. It must be open here, or the first tap of the other tests would be ignored.
    EXPECT_FALSE(S_d::exe());
}

TEST_F(Hub, ATabSwitchCoversRebuildsAndUncovers) {
    auto& sounds = record_sounds();
    auto before = shown();
    tap_object(*tab("menu_deck"));
    EXPECT_TRUE(S_d::exe());
    EXPECT_EQ(hub_->mode, "deck");
    EXPECT_EQ(sounds.played, std::vector<std::string>{"switch"});
    // A second tab during the switch is ignored.
    tap_object(*tab("menu_shop"));
    // The ignored tap ran two frames of its own, so the next check comes 1 + 2 + 20 = 23 frames
    // after the first tap's release and the one after it at frame 26. The swap has to fall between
    // them.
    frames(20);
    EXPECT_EQ(shown(), before);  // the old scene until 0.5 s
    frames(3);
    EXPECT_EQ(shown_mode(), "deck");
    // The local reference keeps the old scene alive after the hub lets it go, so that it can still
    // be asked.
    EXPECT_TRUE(before->disposed());
    EXPECT_TRUE(S_d::exe());
    // The frame limit is part of the check: a lock that opens later than 40 frames after the swap
    // fails.
    ASSERT_TRUE(run_until([&] { return !S_d::exe(); }, 40));
    // Still the deck, with one sound played: the second tap was dropped, not kept for after the
    // switch.
    EXPECT_EQ(hub_->mode, "deck");
    EXPECT_EQ(sounds.played.size(), 1u);
    // With the editor's guide still unread, the lock stays for its first page.
    json archive = S_d::load_data("archive").value();
    // reach_hub stored 1 here to mark the guide as read. The editor on show was built with that
    // value, so the test leaves for the battle tab and comes back to have a new one built.
    archive[4] = 0;
    S_d::save_data({{"archive", archive}});
    tap_object(*tab("menu_battle"));
    ASSERT_TRUE(run_until([&] { return !S_d::exe(); }, 100));
    tap_object(*tab("menu_deck"));
    frames(45);
    EXPECT_EQ(shown_mode(), "deck");
    EXPECT_TRUE(S_d::exe());
    frames(15);
    EXPECT_DOUBLE_EQ(tab("menu_deck")->highlight()->alpha(), 1);
    EXPECT_DOUBLE_EQ(tab("menu_battle")->highlight()->alpha(), 0);
    ASSERT_TRUE(run_until([&] { return !S_d::exe(); }, 400));  // the guide's first page stands
}

TEST_F(Hub, TheShopTabOpensTheShopWithTheRunsOnePurchaseObject) {
    // The root scene made the store purchase object at its start; the shop registers with it.
    const auto kakin = S_d::kakin();
    ASSERT_TRUE(kakin);
    tap_object(*tab("menu_shop"));
    ASSERT_TRUE(run_until([&] { return !S_d::exe() && shown_mode() == "shop"; }, 100));
    EXPECT_EQ(S_d::kakin(), kakin);
    EXPECT_EQ(kakin->shopping(), shown().get());
    auto shop = shown();
    tap_object(*tab("menu_battle"));
    ASSERT_TRUE(run_until([&] { return !S_d::exe() && shown_mode() == "battle"; }, 100));
    EXPECT_TRUE(shop->disposed());
    // The purchase object outlives the shop. The shop has to take itself out when it is disposed,
    // or the object would go on pointing at a dead scene.
    EXPECT_EQ(kakin->shopping(), nullptr);
}

// A login that opens a reward starts the platform's video service and has it fetch, so that the shop
// finds a video ready: its tile is lit, the video plays and its crystals are credited.
class RewardLogin : public shell_test::ShellWorld {
protected:
    void TearDown() override {
        // The service was given the application's main queue, so the global reference is dropped
        // before the base destroys the application.
        S_d::set_rewarded_video(nullptr);
        ShellWorld::TearDown();
    }
};

TEST_F(RewardLogin, ALoginThatOpensARewardLetsTheShopPlayTheVideoAndPay) {
    // open and reach_hub are called apart because the service has to be set between them: its
    // queue exists only once the application is open, and the login inside reach_hub decides
    // whether to start it.
    open(true);
    auto video = std::make_shared<platform::StandinVideo>(platform::VideoStandinMode::complete, app_->main_queue());
    S_d::set_rewarded_video(video);
    // A reward time of 0 lies before any time the server gives, so the login opens the reward. The
    // 20 crystals are the known start for the sum checked below.
    auto hub = reach_hub([] { S_d::save_data({{"reward_check", false}, {"reward_second", 0}, {"apple", 20}}); });
    ASSERT_TRUE(hub);
    EXPECT_TRUE(S_d::video_ads());
    EXPECT_TRUE(video->started());
    EXPECT_TRUE(video->available()) << "fetched at the login";

    tap_object(*hub->s_menu_button("menu_shop"));
    ASSERT_TRUE(
        run_until([&] { return !S_d::exe() && std::dynamic_pointer_cast<collection::Shopping>(hub->mode_A[0]); }, 100));
    auto shop = std::dynamic_pointer_cast<collection::Shopping>(hub->mode_A[0]);
    auto tile = shop->s_buy_button("get_apple");
    ASSERT_FALSE(tile->dark()) << "the video tile is lit";
    tap_object(*tile);
    ASSERT_TRUE(run_until([&] { return shop->s_button("video_ryokai")->visible(); }, 200));
    const int apple = int(S_d::load_data("apple").value().get<int>());
    // The video pays 3, 5 or 7 crystals on top of the 20, and each of the three amounts is
    // accepted.
    EXPECT_TRUE(apple == 23 || apple == 25 || apple == 27) << apple;
    EXPECT_FALSE(shop->s_image("video_3")->visible()) << "no error shown";
    EXPECT_FALSE(S_d::load_data("reward_check").value().get<bool>());
    // The same tile was lit before the video, so the payment has used the reward up.
    EXPECT_TRUE(tile->dark());
    EXPECT_FALSE(video->available()) << "the video is spent";
}

TEST_F(RewardLogin, ALoginWithoutAnOpenRewardLeavesTheServiceAlone) {
    open(true);
    auto video = std::make_shared<platform::StandinVideo>(platform::VideoStandinMode::complete, app_->main_queue());
    S_d::set_rewarded_video(video);
    // A reward time later than the server's: nothing opens.
    ASSERT_TRUE(reach_hub([] { S_d::save_data({{"reward_check", false}, {"reward_second", 4102444800}}); }));
    // reset_flags left this false, so only the login could have turned it on.
    EXPECT_FALSE(S_d::video_ads());
    EXPECT_FALSE(video->started());
}

TEST_F(Hub, TheShownTabADragAndMatchmakingAreNoTaps) {
    auto& sounds = record_sounds();
    auto scene = shown();
    const auto r = tab("menu_battle")->bounds_in(nullptr);
    tap(r.x + r.width / 2, r.y + r.height / 2);
    // A tap on the tab already shown takes no lock and plays no sound; otherwise the scene would
    // be rebuilt for nothing.
    EXPECT_FALSE(S_d::exe());
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_DOUBLE_EQ(tab("menu_battle")->scale_x(), 0.8);
    // A release farther than the square root of 200 from the press is a drag.
    const auto d = tab("menu_deck")->bounds_in(nullptr);
    const double x = d.x + d.width / 2, y = d.y + d.height / 2;
    app_->pointer_down(x, y);
    app_->step();
    // The squared distance is 10 * 10 + 10.05 * 10.05 = 201.0025, just over the limit of 200.
    app_->pointer_up(x + 10, y + 10.05);
    app_->step();
    EXPECT_FALSE(S_d::exe());
    // Exactly 200 still taps.
    app_->pointer_down(x, y);
    app_->step();
    app_->pointer_up(x + 10, y + 10);
    app_->step();
    EXPECT_TRUE(S_d::exe());
    ASSERT_TRUE(run_until([&] { return !S_d::exe(); }, 100));
    // While matchmaking runs the tabs do nothing.
    S_d::set_battle_mode(0);
    tap_object(*tab("menu_shop"));
    // "deck" comes from the tap released exactly at the limit; the tap on the shop has not changed
    // it.
    EXPECT_EQ(hub_->mode, "deck");
    // Back to the idle value that reset_flags sets.
    S_d::set_battle_mode(-1);
    (void)scene;
}

TEST_F(Hub, TheSoundQueuePlaysOneEverySecondFrameWithItsSubstitutes) {
    auto& sounds = record_sounds();
    // Two in one frame: only the second.
    S_d::set_sound_stock("card");
    // The queue holds a single name, so this one replaces "card" before a frame has looked at it.
    S_d::set_sound_stock("coin");
    frames(1);
    // One on the frame after a play is lost.
    S_d::set_sound_stock("draw");
    frames(1);
    S_d::set_sound_stock("move");
    frames(1);
    // Frame 1 plays "coin", frame 2 is the gap and drops "draw", frame 3 plays "move".
    EXPECT_EQ(sounds.played, (std::vector<std::string>{"coin", "move"}));

    sounds.played.clear();
    // The order of the rows matters: the two with empty flags expect the plain sound because the
    // play in the row before cleared the flag. Rows that can't count on that set their flag
    // themselves.
    const struct {
        const char* queued;
        std::function<void()> flags;
        const char* played;
    } cases[] = {
        {"garasu", [] { B_d::set_doll_bakuha(false); }, "sibou"},
        {"garasu", [] { B_d::set_doll_bakuha(true); }, "garasu"},
        {"cip", [] { B_d::set_kyomei(true); }, "cip_2"},
        {"cip", [] { B_d::set_kyomei(false); }, "cip"},
        {"buff", [] { B_d::set_awake(true); }, "awake"},
        {"buff", [] {}, "buff"},  // awake was cleared by the play before
        {"kira", [] { B_d::set_yakudo(true); }, "kira2"},
        {"kira", [] {}, "kira"},
    };
    for (const auto& c : cases) {
        frames(2);  // the gap after the last play
        c.flags();
        S_d::set_sound_stock(c.queued);
        frames(1);
        ASSERT_FALSE(sounds.played.empty());
        EXPECT_EQ(sounds.played.back(), c.played) << c.queued;
    }
    // One play for each of the eight rows, so the gap frames played nothing a second time.
    EXPECT_EQ(sounds.played.size(), 8u);
    EXPECT_TRUE(S_d::sound_stock().empty());
}

TEST_F(Hub, CpuSetUpFillsBothSeatsWithTheLevelsDeckAndPerks) {
    // CPU 0 at level 5 (perks 7 in the shipped table), CPU 2 at level 5 with both mana perks in a table
    // of our own.
    int cpu_first = 0;
    // The seat is drawn anew by each start, hence the many runs. A player in seat 1 means the CPU
    // has seat 0.
    for (int i = 0; i < 100; ++i) {
        battle::choose_cpu(0, 5);
        battle::start(shell::Title::cpu_start());
        cpu_first += B_d::player() == 1;
        ASSERT_GE(B_d::seed(), 0);
        ASSERT_LT(B_d::seed(), 10000);
    }
    // A fair draw gives 50 of 100 with a standard deviation of 5, so the bounds lie five
    // deviations away and still catch a seat that hardly ever changes.
    EXPECT_GT(cpu_first, 25);
    EXPECT_LT(cpu_first, 75);
    // The battle data is now that of the last run; the seats are 0 and 1, so the CPU has the other
    // one.
    const int cpu = 1 - B_d::player();
    const app::Row& row = S_d::cpu_data()[0];
    int cards = 0;
    // The table row lists one entry per card in the deck, while moto_deck holds a count for each
    // card there is. The counts therefore add up to the length of the list: three entries, two of
    // them alike, give counts 2 and 1.
    for (int n : B_d::moto_deck(cpu)) cards += n;
    EXPECT_EQ(std::size_t(cards), row.list(23).size());
    EXPECT_EQ(B_d::moto_deck(cpu).size(), S_d::card_data().size());
    EXPECT_EQ(B_d::name(cpu), row.s(2));
    EXPECT_EQ(B_d::gem(cpu), row.i(1));
    EXPECT_EQ(B_d::character(cpu), row.i(3));
    EXPECT_EQ(B_d::name(B_d::player()), "Moor");
    EXPECT_EQ(B_d::gem(B_d::player()), 2);
    EXPECT_EQ(B_d::moto_deck(B_d::player()), shell::starter_collection(S_d::card_data().size()));
    EXPECT_EQ(S_d::cpu_string(), "cpu_0_5");
    EXPECT_EQ(S_d::connect_type(), "cpu");
    EXPECT_TRUE(S_d::ai());
    EXPECT_TRUE(S_d::marigan());

    app::Table table = S_d::cpu_data();
    // The tables are global and open loads them only when they are empty, so a changed row would
    // stay for later tests in the same process. The copy is put back at the end.
    app::Table saved = table;
    table[2].cells[8] = std::vector<int>{4, 1, 3, 7, 7};
    S_d::set_cpu_data(table);
    battle::choose_cpu(2, 5);
    battle::start(shell::Title::cpu_start());
    // The seat is worked out again because this start drew a new one. The mana perk counts for the
    // CPU's seat alone.
    EXPECT_EQ(B_d::mana_max(1 - B_d::player()), 3);
    EXPECT_EQ(B_d::mana_max(B_d::player()), 0);
    EXPECT_EQ(B_d::add_skill(), (battle::IntList{290, 294}));
    S_d::set_cpu_data(saved);
}

TEST_F(Hub, TheResetAlsoOpensTheInputLockAndTheMulligan) {
    // The lock, the mulligan, the turn and the phase list get values the reset must change, so a
    // field it passed over would show.
    S_d::set_exe(true);
    B_d::set_marigan_rest(2);
    B_d::set_now_turn(7);
    B_d::mut_phase().push_back(battle::Record{2, 0, 0, 0, 0});
    shell::Title::battle_reset();
    EXPECT_FALSE(S_d::exe());
    EXPECT_EQ(B_d::marigan_rest(), 0);
    EXPECT_EQ(B_d::now_turn(), 0);
    EXPECT_TRUE(B_d::phase().empty());
    EXPECT_EQ(B_d::static_mana(1), 1);
}

TEST_F(Hub, ReplaysPlayFromTheirRecordsSeat) {
    const auto record = [](const char* p1_id, const char* name) {
        // Numbers come as doubles and p1_jewel as text, and the set-up has to read both. p0_name
        // is all digits and must stay a name.
        return json{{"seed", 4321.0},
                    {"p0_id", "QQ22WW"},
                    {"p1_id", p1_id},
                    {"p0_deck", full_deck()},
                    {"p1_deck", full_deck()},
                    {"p0_chara", 3.0},
                    {"p1_chara", 5.0},
                    {"p0_jewel", 1.0},
                    {"p1_jewel", "0"},
                    {"p0_name", "1234"},
                    {"p1_name", "Cathy"},
                    {"p0_rate", 1510.0},
                    {"p1_rate", 1490.0},
                    {"phase", json::parse("[[1,2],[3],[2,0,0,0,0]]")},
                    {"win", 2.0},
                    {"name", name}};
    };
    S_d::set_replay_A(json::array({record("AB12CD", "kQ3x9")}));
    ASSERT_TRUE(shell::Title::replay_set_up());
    // AB12CD is the ID reach_hub registered, and it stands in seat 1 of the record.
    EXPECT_EQ(B_d::player(), 1);
    EXPECT_EQ(B_d::seed(), 4321);
    EXPECT_EQ(S_d::connect_type(), "free");  // a room match replays as free
    EXPECT_EQ(B_d::name(0), "1234");
    EXPECT_EQ(B_d::gem(1), 0);
    EXPECT_EQ(B_d::replay_win(), 2);
    EXPECT_EQ(B_d::phase().size(), 3u);
    EXPECT_EQ(B_d::moto_deck(0).size(), S_d::card_data().size());
    S_d::set_replay_A(json::array({record("XX11YY", "rQ3x9")}));
    ASSERT_TRUE(shell::Title::replay_set_up());
    // Neither ID is the player's own, so the replay is seen from seat 0. The first letter of the
    // record's name makes it "rate" here and "free" above.
    EXPECT_EQ(B_d::player(), 0);
    EXPECT_EQ(S_d::connect_type(), "rate");
    // A damaged record is refused whole.
    json bad = record("AB12CD", "r1234");
    bad["phase"] = json::parse("[[1,2],\"x\"]");
    S_d::set_replay_A(json::array({bad}));
    // A marker: it is still 1 after the refusal, so the record is checked before its seed of 4321
    // is written anywhere.
    B_d::set_seed(1);
    EXPECT_FALSE(shell::Title::replay_set_up());
    EXPECT_EQ(B_d::seed(), 1);
    bad = record("AB12CD", "r1234");
    bad.erase("p1_deck");
    S_d::set_replay_A(json::array({bad}));
    EXPECT_FALSE(shell::Title::replay_set_up());
    S_d::set_replay_A(json::array());
    EXPECT_FALSE(shell::Title::replay_set_up());
}

TEST_F(Hub, ACpuBattleIsBuiltUncoveredAndTornDownBackToTheSetUpScreen) {
    B_d::set_now_cpu(0);
    B_d::set_now_lv(1);
    S_d::set_exe(true);  // the set-up screen's tap
    hub_->battle_start();
    // Held from here on because the battle takes the menu bar off the stage. Its parent tells
    // whether it is shown, and the same container has to come back at the end.
    auto menu = hub_->sprite_A.find<platform::Container>("menu");
    frames(15);  // 0.3 s cover, then 0.05 s
    ASSERT_TRUE(run_until([&] { return std::dynamic_pointer_cast<battle::Battle>(shown()) != nullptr; }, 20));
    EXPECT_FALSE(menu->parent());
    EXPECT_TRUE(B_d::total_sprite);
    EXPECT_EQ(S_d::cpu_string(), "cpu_0_1");
    // Two frames, then the cover fades for 0.3 s and the battle starts.
    EXPECT_TRUE(hub_->black_screen->parent());
    ASSERT_TRUE(run_until([&] { return !hub_->black_screen->parent(); }, 30));
    frames(50);

    // A card in flight when the battle ends is disposed once.
    auto card = std::make_shared<kit::Card>(5, 1);
    // The same card is listed twice, so the teardown has to cope with a duplicate before it
    // empties the list.
    B_d::temp = {card, card};
    auto battle_scene = shown();
    hub_->battle_end();
    ASSERT_TRUE(run_until([&] { return shown() != battle_scene; }, 40));
    EXPECT_TRUE(card->disposed());
    EXPECT_TRUE(battle_scene->disposed());
    EXPECT_FALSE(B_d::total_sprite);
    EXPECT_TRUE(B_d::temp.empty());
    EXPECT_FALSE(S_d::tutorial());
    // The set-up screen again, freshly made in the battle's place.
    EXPECT_EQ(shown_mode(), "battle");
    EXPECT_TRUE(menu->parent());
    EXPECT_EQ(hub_->mode, "battle");
    ASSERT_TRUE(run_until([&] { return !hub_->black_screen->parent(); }, 40));
    EXPECT_FALSE(S_d::exe());
}

TEST_F(Hub, TheOptionTabShowsTheOptionsScreenWhichTakesItsGlossaryAlongWhenLeft) {
    tap_object(*tab("menu_option"));
    ASSERT_TRUE(run_until([&] { return !S_d::exe() && shown_mode() == "option"; }, 100));
    auto options = std::dynamic_pointer_cast<options::Optioning>(shown());
    EXPECT_TRUE(options->number_money);
    tap_object(*options->s_o_button("yougosyu"));
    ASSERT_TRUE(run_until([&] { return !S_d::exe() && options->mode == "yougosyu"; }, 100));
    // The glossary has to be on the stage first, or finding it without a parent after the tap
    // would prove nothing.
    ASSERT_TRUE(options->scroll_text && options->scroll_text->is_on_stage());
    tap_object(*tab("menu_battle"));
    // At the tap, not with the disposal half a second later.
    EXPECT_FALSE(options->scroll_text->parent());
    EXPECT_FALSE(options->disposed());
    ASSERT_TRUE(run_until([&] { return !S_d::exe() && shown_mode() == "battle"; }, 100));
    EXPECT_TRUE(options->disposed());
}

TEST_F(Hub, AReplayFromTheOptionsTabGoesBackToTheOptionsTab) {
    tap_object(*tab("menu_option"));
    ASSERT_TRUE(run_until([&] { return !S_d::exe() && shown_mode() == "option"; }, 100));
    S_d::set_replay_A(json::array({json{{"seed", 7.0},
                                        {"p0_id", "QQ22WW"},
                                        {"p1_id", "XX11YY"},
                                        {"p0_deck", full_deck()},
                                        {"p1_deck", full_deck()},
                                        {"p0_chara", 0.0},
                                        {"p1_chara", 1.0},
                                        {"p0_jewel", 0.0},
                                        {"p1_jewel", 1.0},
                                        {"p0_name", "A"},
                                        {"p1_name", "B"},
                                        {"p0_rate", 0.0},
                                        {"p1_rate", 0.0},
                                        {"phase", json::parse("[[],[]]")},
                                        {"win", 0.0},
                                        {"name", "f1234"}}}));
    // With this flag battle_start takes its battle from the replay record and not from a chosen
    // CPU.
    S_d::set_replay(true);
    hub_->battle_start();
    ASSERT_TRUE(run_until([&] { return std::dynamic_pointer_cast<battle::Battle>(shown()) != nullptr; }, 40));
    frames(30);
    hub_->battle_end();
    ASSERT_TRUE(run_until([&] { return shown_mode() == "option"; }, 40));
    // The end of the battle clears the flag; if it stayed, the next battle would start as a replay
    // too. That is why it is set again below.
    EXPECT_FALSE(S_d::replay());
    EXPECT_EQ(hub_->mode, "option");
    EXPECT_DOUBLE_EQ(tab("menu_option")->highlight()->alpha(), 1);
    // A replay that cannot be played goes straight back.
    ASSERT_TRUE(run_until([&] { return !hub_->black_screen->parent(); }, 40));
    // The seed is text and the other fields are absent, so the set-up refuses the record and the
    // hub has no battle to build.
    S_d::set_replay_A(json::array({json{{"seed", "x"}}}));
    S_d::set_replay(true);
    hub_->battle_start();
    ASSERT_TRUE(run_until([&] { return !hub_->black_screen->parent(); }, 80));
    EXPECT_EQ(shown_mode(), "option");
}

}  // namespace
