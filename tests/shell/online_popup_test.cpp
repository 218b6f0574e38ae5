// The online match pop-ups of the battle set-up screen on the real hub, against the real room server
// with a scripted opponent: a rated match from the tile to the battle on screen, a room match's password
// and its cancel, the cannot-connect notice, and a player barred from online play. Drawn by the software
// renderer in both languages (PNGs when VEXMOOR_SHOTS names a folder).
#include "shell_world.hpp"

#include "battle/Battle.hpp"
#include "kit/New_button.hpp"
#include "kit/Pixels.hpp"
#include "shell/Battling.hpp"
#include "shell/Battling_online.hpp"
#include "standin/room_server/server.hpp"
#include "tests/shell/online_opponent.hpp"

namespace {

using namespace std::chrono_literals;
using app::S_d;
using battle::B_d;
using shell_test::json;

class OnlinePopup : public shell_test::ShellWorld, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        open(GetParam(), true);
        if (IsSkipped()) return;
        rooms_ = shell_test::start_rooms(top_options_);
        ASSERT_TRUE(rooms_);
    }
    void TearDown() override {
        peer_.reset();
        ShellWorld::TearDown();
        rooms_.reset();
        shell_test::forget_match();
    }
    std::string lang() const { return GetParam() ? "en" : "ja"; }

    void enter_hub(const std::function<void()>& edit_save = nullptr,
                   const platform::FormFields& login = shell_test::login_answer()) {
        auto hub = reach_hub(edit_save, login);
        ASSERT_TRUE(hub);
        hub_ = hub.get();
        screen_ = std::dynamic_pointer_cast<shell::Battling>(hub->mode_A[0]);
        ASSERT_TRUE(screen_);
        popup_ = dynamic_cast<shell::Battling_online*>(screen_->online_popup());
        ASSERT_TRUE(popup_);
    }
    void tap_named(const char* name) {
        auto o = screen_->find(name);
        ASSERT_TRUE(o) << name;
        tap_object(*o);
    }
    // Frames paced for the network until the condition holds; false after 15 s.
    bool until(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + 15s;
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            app_->step();
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }
    void opponent_connects() {
        opponent_ = std::make_shared<shell_test::Opponent>();
        opponent_->id = "PEER01";
        peer_ = shell_test::opponent_client(app_->main_queue(), top_options_.realtime, opponent_);
        ASSERT_TRUE(until([&] { return !opponent_->connects.empty(); }));
    }
    void say(const json& m) { peer_->send_chat(m.dump()); }
    bool on_layer(const platform::DisplayObject& o) const { return o.parent() != nullptr; }

    std::unique_ptr<standin::room::RoomServer> rooms_;
    shell::Title* hub_ = nullptr;
    std::shared_ptr<shell::Battling> screen_;
    shell::Battling_online* popup_ = nullptr;
    std::shared_ptr<shell_test::Opponent> opponent_;
    std::unique_ptr<platform::RealtimeClient> peer_;
};

TEST_P(OnlinePopup, ARatedMatchGoesFromTheTileToTheBattleOnScreen) {
    enter_hub();
    tap_named("battle_rate");
    EXPECT_EQ(S_d::battle_mode(), -1);
    EXPECT_EQ(S_d::connect_type(), "rate");
    EXPECT_TRUE(S_d::exe());
    frames(12);
    // Searching, and the cancel stays dark until the own room is ready.
    EXPECT_FALSE(popup_->net_cancel->touchable());
    ASSERT_TRUE(until([&] { return popup_->net_battle->scale_y() == 1; }));
    save_png("online_rate_searching_" + lang());
    ASSERT_TRUE(until([] { return S_d::battle_mode() == 1; })) << "state " << S_d::battle_mode();
    EXPECT_TRUE(S_d::host());
    EXPECT_TRUE(popup_->net_cancel->touchable());
    EXPECT_FALSE(S_d::exe());
    // The menu tabs ignore taps while a match is under way.
    auto deck_tab = hub_->s_menu_button("menu_deck");
    ASSERT_TRUE(deck_tab);
    tap_object(*deck_tab);
    frames(5);
    EXPECT_EQ(hub_->mode, "battle");

    opponent_connects();
    peer_->join_room(S_d::room_id());
    peer_->subscribe_room(S_d::room_id());
    ASSERT_TRUE(until([&] { return !opponent_->subscribes.empty(); }));
    say({{"type", "exist_check"}});
    ASSERT_TRUE(until([&] { return opponent_->count("exist_check_back") == 1; }));
    say(shell_test::peer_profile());
    ASSERT_TRUE(until([&] { return opponent_->count("game_ready_return") == 1 && opponent_->count("ready") == 1; }));
    // Found: the picture and "waiting for opponent"; the cancel fades and no longer answers.
    frames(30);
    EXPECT_TRUE(on_layer(*popup_->found_opponent_picture));
    EXPECT_TRUE(on_layer(*popup_->waiting_opponent));
    EXPECT_FALSE(popup_->net_cancel->touchable());
    EXPECT_EQ(B_d::player(), 1);
    EXPECT_EQ(B_d::seed(), 1234);
    save_png("online_rate_found_" + lang());

    say({{"type", "ready"}});
    ASSERT_TRUE(until([&] { return hub_->online_battle_shown(); }));
    EXPECT_EQ(S_d::battle_mode(), 20);
    EXPECT_EQ(hub_->mode_A.size(), 1u);
    // The stake of a rated match is paid at its start: 16 between equal ratings.
    EXPECT_EQ(S_d::load_data("rate"), json(1500 - 16));
    frames(250);
    // The cover is gone and the board is up.
    EXPECT_FALSE(hub_->black_screen->parent());
    EXPECT_TRUE(hub_->mode_A[0]->parent());
    save_png("online_battle_" + lang());
}

TEST_P(OnlinePopup, ARoomMatchAsksForItsPasswordAndCanBeCancelled) {
    enter_hub([] { S_d::save_data({{"league", json::array({"stray", json::array({"match1", "X"})})}}); });
    tap_named("battle_friend");
    frames(40);
    EXPECT_FALSE(S_d::exe());
    EXPECT_TRUE(on_layer(*popup_->friend_kettei));
    save_png("online_friend_password_" + lang());

    // Five characters are refused: the notice blinks and nothing is sent.
    popup_->text_input->set_text("abc12");
    tap_named("friend_kettei");
    frames(10);
    EXPECT_GT(popup_->friend_password->alpha(), 0);
    EXPECT_EQ(S_d::battle_password(), "");
    frames(200);
    EXPECT_EQ(popup_->friend_password->alpha(), 0);
    // "delete" empties the league and stays in the password state.
    popup_->text_input->set_text("delete");
    tap_named("friend_kettei");
    frames(5);
    EXPECT_EQ(S_d::load_data("league"), json::array());
    EXPECT_EQ(popup_->text_input->text(), "");
    EXPECT_FALSE(S_d::exe());

    popup_->text_input->set_text("moor42");
    tap_named("friend_kettei");
    ASSERT_TRUE(until([] { return S_d::battle_mode() == 1; })) << "state " << S_d::battle_mode();
    EXPECT_EQ(S_d::battle_password(), "moor42");
    EXPECT_FALSE(on_layer(*popup_->friend_kettei));
    EXPECT_TRUE(on_layer(*popup_->searching_opponent));
    frames(10);
    save_png("online_friend_searching_" + lang());
    const std::string room = S_d::room_id();
    ASSERT_FALSE(room.empty());

    tap_named("net_cancel");
    frames(40);
    EXPECT_EQ(S_d::battle_mode(), -1);
    EXPECT_EQ(S_d::room_id(), "");
    EXPECT_FALSE(on_layer(*popup_->friend_battle));
    EXPECT_FALSE(S_d::exe());
    // The room went with the cancel: a search finds nothing waiting.
    opponent_connects();
    peer_->get_rooms_in_user_range(0, 2);
    ASSERT_TRUE(until([&] { return !opponent_->matched.empty(); }));
    EXPECT_TRUE(opponent_->matched[0].empty());
}

TEST_P(OnlinePopup, NoRoomServerShowsTheCannotConnectNoticeAndItsOkCloses) {
    rooms_.reset();
    enter_hub();
    tap_named("battle_free");
    ASSERT_TRUE(until([&] { return on_layer(*popup_->net_ryokai); }));
    EXPECT_FALSE(S_d::exe());
    frames(30);
    save_png("online_error_" + lang());
    tap_named("net_ryokai");
    frames(40);
    EXPECT_EQ(S_d::battle_mode(), -1);
    EXPECT_FALSE(on_layer(*popup_->net_battle));
    EXPECT_FALSE(S_d::exe());
}

// Started while the game server was down (or gave no realtime keys), a player is not barred from online
// play for the run: the tile logs in again first, and says "try again later" only when that fails.
TEST_P(OnlinePopup, WithoutRealtimeKeysOnlinePlayLogsInAgainFirst) {
    platform::FormFields keyless = shell_test::login_answer();
    for (auto& [name, value] : keyless)
        if (name == "version")
            value = R"([{"battle_match":"[5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5]","battle_wall":"200",)"
                    R"("season":"1","android":"1","android_english":"1","ios":"1","ios_english":"1"}])";
    enter_hub(nullptr, keyless);
    ASSERT_EQ(S_d::realtime_secret(), "");
    const auto logins = [&] {
        int n = 0;
        for (const auto& r : server_->requests()) n += r.path == "login.php";
        return n;
    };
    ASSERT_EQ(logins(), 1);
    // Still no keys: the login again is tried, and only then the notice.
    tap_named("battle_free");
    ASSERT_TRUE(until([&] { return on_layer(*popup_->net_ryokai); }));
    EXPECT_EQ(logins(), 2);
    EXPECT_FALSE(S_d::exe());
    tap_named("net_ryokai");
    frames(40);
    // The game server is back with its keys: the next try logs in and goes on to the room server.
    server_->answer("login.php", [](const shell_test::Request&) { return shell_test::login_answer(); });
    tap_named("battle_free");
    ASSERT_TRUE(until([] { return S_d::battle_mode() == 1; })) << "state " << S_d::battle_mode();
    EXPECT_EQ(logins(), 3);
    EXPECT_TRUE(S_d::host());
    tap_named("net_cancel");
    frames(40);
    // Once the keys are known no further login is made.
    tap_named("battle_free");
    ASSERT_TRUE(until([] { return S_d::battle_mode() == 1; }));
    EXPECT_EQ(logins(), 3);
}

TEST_P(OnlinePopup, APlayerBarredFromOnlinePlayOnlySeesTheNotice) {
    enter_hub();
    S_d::save_data({{"ban", true}});
    tap_named("battle_rate");
    frames(10);
    EXPECT_FALSE(S_d::exe());
    EXPECT_FALSE(on_layer(*popup_->net_battle));
    auto ban = screen_->find("ban");
    ASSERT_TRUE(ban);
    EXPECT_GT(ban->alpha(), 0);
    frames(100);
    EXPECT_EQ(ban->alpha(), 0);
}

// A broken record from the peer at each moment of the start's swap: while the cover is still clear,
// while it is black, as it lifts off the shown battle, and after. Before the swap the match is given up
// (the set-up screen stays, searching again); after it the battle ends with the peer losing. Either way
// no cover is left on the hub, where it would hide the screen and take every tap.
class OnlineSwap : public OnlinePopup {};

TEST_P(OnlineSwap, ABrokenRecordAtAnyMomentOfTheStartLeavesNoCover) {
    enum class Moment { at_ready, cover_clear, cover_black, cover_lifting, battle_shown };
    struct Case {
        const char* what;
        Moment moment;
        bool shown;  // whether the battle is on screen when the record comes
    };
    const Case cases[] = {
        {"with the peer's ready", Moment::at_ready, false},
        {"while the cover is still clear", Moment::cover_clear, false},
        {"while the cover is black", Moment::cover_black, false},
        {"as the cover lifts off the battle", Moment::cover_lifting, true},
        {"once the battle is shown", Moment::battle_shown, true},
    };
    enter_hub();
    opponent_connects();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tap_named("battle_free");
        ASSERT_TRUE(until([] { return S_d::battle_mode() == 1; })) << "state " << S_d::battle_mode();
        const int answers = opponent_->count("exist_check_back"), replies = opponent_->count("game_ready_return");
        const int subscribed = int(opponent_->subscribes.size());
        const std::string room = S_d::room_id();
        peer_->join_room(room);
        peer_->subscribe_room(room);
        ASSERT_TRUE(until([&] { return int(opponent_->subscribes.size()) > subscribed; }));
        say({{"type", "exist_check"}});
        ASSERT_TRUE(until([&] { return opponent_->count("exist_check_back") > answers; }));
        say(shell_test::peer_profile());
        ASSERT_TRUE(until([&] { return opponent_->count("game_ready_return") > replies && hub_->online_battle(); }));
        say({{"type", "ready"}});
        ASSERT_TRUE(until([] { return S_d::battle_mode() == 20; }));
        const auto& cover = hub_->black_screen;
        switch (c.moment) {
            case Moment::at_ready:
                break;
            case Moment::cover_clear:
                frames(20);
                ASSERT_TRUE(cover->parent());
                ASSERT_EQ(cover->alpha(), 0);
                break;
            case Moment::cover_black:
                ASSERT_TRUE(until([&] { return cover->alpha() > 0.6; }));
                ASSERT_FALSE(hub_->online_battle_shown());
                break;
            case Moment::cover_lifting:
                ASSERT_TRUE(until([&] { return hub_->online_battle_shown(); }));
                ASSERT_TRUE(cover->parent());
                break;
            case Moment::battle_shown:
                ASSERT_TRUE(until([&] { return hub_->online_battle_shown() && !cover->parent(); }));
                break;
        }
        // The record is in the queue before the next frame begins: it lands at exactly this moment.
        const std::size_t have = B_d::phase().size();
        say({{"type", "execution"},
             {"length", have + 1},
             {"phase", json::array({json::array({77, 0, 0, 0, 0})})},
             {"time", 0},
             {"seed", 1234}});
        std::this_thread::sleep_for(200ms);
        ASSERT_EQ(hub_->online_battle_shown(), c.shown);
        frames(1);
        if (c.shown) {
            EXPECT_TRUE(B_d::end());
            EXPECT_EQ(B_d::phase().back(), battle::LogEntry(battle::disconnect_loss_record(1 - B_d::player())));
        } else {
            EXPECT_EQ(S_d::battle_mode(), 0);
            EXPECT_EQ(hub_->online_battle(), nullptr);
        }
        frames(150);
        EXPECT_FALSE(cover->parent()) << "a cover was left on the hub";
        if (c.shown) {
            // Back to the set-up screen through the result panel's OK, as a player leaves.
            auto scene = std::dynamic_pointer_cast<battle::Battle>(hub_->mode_A[0]);
            ASSERT_TRUE(scene);
            frames(200);
            auto ok = scene->s_button<platform::DisplayObject>("close_game");
            ASSERT_TRUE(ok && ok->stage());
            tap_object(*ok);
            ASSERT_TRUE(until([&] { return std::dynamic_pointer_cast<shell::Battling>(hub_->mode_A[0]) != nullptr; }));
            ASSERT_TRUE(until([&] { return !cover->parent() && !S_d::exe(); }));
        } else {
            ASSERT_EQ(hub_->mode_A.size(), 1u);
            // The set-up screen is seen and takes taps: the match is cancelled from it.
            ASSERT_TRUE(until([] { return !S_d::exe(); }));
            tap_named("net_cancel");
            frames(40);
            EXPECT_EQ(S_d::battle_mode(), -1);
        }
        screen_ = std::dynamic_pointer_cast<shell::Battling>(hub_->mode_A[0]);
        ASSERT_TRUE(screen_);
        popup_ = dynamic_cast<shell::Battling_online*>(screen_->online_popup());
        ASSERT_TRUE(popup_);
        EXPECT_FALSE(cover->parent());
        peer_->leave_room(room);
        frames(20);
    }
}

INSTANTIATE_TEST_SUITE_P(English, OnlineSwap, ::testing::Values(true),
                         [](const auto&) { return std::string("english"); });

INSTANTIATE_TEST_SUITE_P(BothLanguages, OnlinePopup, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "english" : "japanese"; });

}  // namespace
