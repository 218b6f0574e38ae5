// The layout of online play in both languages, on the real hub against the room server with a scripted
// opponent: the match pop-up searching, the opponent found, the room password and its search, the cannot-
// connect notice; then a rated battle: the versus card, the mulligan under its timer, the opponent's turn,
// the own turn under its timer, both reconnecting marks, and the result of a battle lost by the connection.
#include "layout_world.hpp"

#include "battle/B_d.hpp"
#include "battle/Battle.hpp"
#include "platform/text_field.hpp"
#include "shell/Battling.hpp"
#include "shell/Battling_online.hpp"
#include "standin/room_server/server.hpp"
#include "tests/shell/online_opponent.hpp"

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;
using app::S_d;
using battle::B_d;
using nlohmann::json;

// Plays both ends of an online match in one process: the app's pop-up in popup_ and a scripted
// client in peer_, both meeting at rooms_. The helpers depend on order: enter_hub fills screen_
// and popup_, and opponent_connects fills opponent_ and peer_, so say works only after it.
class Online : public layout_test::LayoutWorld {
protected:
    void SetUp() override {
        LayoutWorld::SetUp();
        // A skip in the base SetUp returns here as usual, so this one has to stop by itself before
        // it starts a server.
        if (IsSkipped()) return;
        rooms_ = shell_test::start_rooms(top_options_);
        ASSERT_TRUE(rooms_);
    }
    // The peer goes first, then the app's world, and the server last, so neither client outlives
    // the server it talks to.
    void TearDown() override {
        peer_.reset();
        LayoutWorld::TearDown();
        rooms_.reset();
        shell_test::forget_match();
    }
    void enter_hub() {
        ASSERT_TRUE(reach_hub([&] { S_d::save_data({{"player_name", longest_name()}}); }));
        screen_ = std::dynamic_pointer_cast<shell::Battling>(top_->hub()->mode_A[0]);
        ASSERT_TRUE(screen_);
        popup_ = dynamic_cast<shell::Battling_online*>(screen_->online_popup());
        ASSERT_TRUE(popup_);
    }
    // Frames paced for the network until the condition holds; false after 15 s.
    bool until(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + 15s;
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            app_->step();
            std::this_thread::sleep_for(1ms);
        }
        // One last look after the deadline, so a condition met by the final step still counts.
        return done();
    }
    void opponent_connects() {
        opponent_ = std::make_shared<shell_test::Opponent>();
        opponent_->id = "PEER01";
        peer_ = shell_test::opponent_client(app_->main_queue(), top_options_.realtime, opponent_);
        ASSERT_TRUE(until([&] { return !opponent_->connects.empty(); }));
    }
    void say(const json& m) { peer_->send_chat(m.dump()); }
    // Null while the hub shows another scene, so callers first wait for the battle to be shown.
    std::shared_ptr<battle::Battle> battle() {
        return std::dynamic_pointer_cast<battle::Battle>(top_->hub()->mode_A[0]);
    }

    std::unique_ptr<standin::room::RoomServer> rooms_;
    std::shared_ptr<shell::Battling> screen_;
    shell::Battling_online* popup_ = nullptr;
    std::shared_ptr<shell_test::Opponent> opponent_;
    std::unique_ptr<platform::RealtimeClient> peer_;
};

TEST_P(Online, ARatedMatchFromTheTileToItsEnd) {
    enter_hub();
    tap_object(control("battle_rate"));
    // Waits for the pop-up to reach full height; ink measured while it is still scaled would not
    // be the final layout.
    ASSERT_TRUE(until([&] { return popup_->net_battle->scale_y() == 1; }));
    frames(20);
    look("online_searching");
    ASSERT_TRUE(until([] { return S_d::battle_mode() == 1; }));
    // The peer connects only after the searching picture is taken, so no opponent can end the
    // search early.
    opponent_connects();
    peer_->join_room(S_d::room_id());
    peer_->subscribe_room(S_d::room_id());
    ASSERT_TRUE(until([&] { return !opponent_->subscribes.empty(); }));
    say({{"type", "exist_check"}});
    ASSERT_TRUE(until([&] { return opponent_->count("exist_check_back") == 1; }));
    json profile = shell_test::peer_profile();
    // Seven wide characters in either language, the same length as longest_name, so both players'
    // names strain the layout.
    profile["name"] = english() ? "MWMWMWM" : "アレクサンドリ";
    say(profile);
    ASSERT_TRUE(until([&] { return opponent_->count("game_ready_return") == 1 && opponent_->count("ready") == 1; }));
    frames(30);
    look("online_found_waiting");

    // Held back until now: the game has already sent its own ready, and the picture above needs it
    // still waiting for this one.
    say({{"type", "ready"}});
    ASSERT_TRUE(until([&] { return top_->hub()->online_battle_shown(); }));
    frames(60);
    look("online_versus");
    ASSERT_TRUE(until([] { return B_d::marigan_rest() > 0 && !S_d::exe(); }));
    frames(60);
    look("online_mulligan");
    // Only the player's side decides here; the peer's marigan message follows after the next
    // picture, which keeps the waiting state on screen.
    battle()->marigan_decide();
    ASSERT_TRUE(until([&] { return opponent_->count("marigan") >= 1; }));
    frames(30);
    look("online_mulligan_waiting");
    say({{"type", "marigan"}, {"array", json::array()}});
    ASSERT_TRUE(until([] { return B_d::phase().size() >= 2 && B_d::now_phase() >= 2; }));
    frames(120);
    look("online_opponent_turn");
    // The opponent (seat 0) ends its first turn: the own turn, under its timer.
    say({{"type", "execution"},
         {"length", 3},
         {"phase", json::array({json::array(), json::array(), json::array({2, 0, 0, 0, 0})})},
         {"time", 0}});
    // The streamed trace is built only when the wait fails, and shows how many phase records
    // arrived and which one was current.
    ASSERT_TRUE(until([] { return B_d::turn_owner() == B_d::player() && !S_d::exe(); })) << [] {
        std::string trace;
        for (const auto& line : S_d::for_trace()) trace += "\n  " + line;
        return "phase " + std::to_string(B_d::phase().size()) + " now " + std::to_string(B_d::now_phase()) + trace;
    }();
    frames(120);
    look("online_own_turn");
    // One call for each value of the flag, so that both marks stand in the same picture.
    B_d::disconnect(true);
    B_d::disconnect(false);
    frames(50);
    look("online_reconnecting");
    battle()->disconnect_lose();
    // The panel must exist, be on the display tree and be fully unfolded; the checks run in that
    // order so a null panel is never read.
    ASSERT_TRUE(until([&] {
        return battle()->result_panel() && battle()->result_panel()->parent() &&
               battle()->result_panel()->scale_y() >= 1;
    }));
    frames(60);
    look("online_result_connection_lost");
    std::string text;
    for (const auto& c : battle()->result_panel()->children())
        if (auto t = std::dynamic_pointer_cast<platform::TextField>(c)) text += t->text();
    // The layout rules judge only what is drawn, so a missing message would pass them unnoticed.
    EXPECT_FALSE(text.empty()) << "a battle lost by the connection says what it gave";
}

TEST_P(Online, ARoomPasswordAndItsSearch) {
    enter_hub();
    tap_object(control("battle_friend"));
    frames(40);
    look("online_room_password");
    popup_->text_input->set_text("abc12");
    tap_object(control("friend_kettei"));
    frames(10);
    look("online_room_password_refused");
    // Four seconds at 50 frames a second between the refused five-character password and the
    // six-character one that starts the search.
    frames(200);
    popup_->text_input->set_text("moor42");
    tap_object(control("friend_kettei"));
    ASSERT_TRUE(until([] { return S_d::battle_mode() == 1; }));
    frames(10);
    look("online_room_searching");
}

TEST_P(Online, NoRoomServer) {
    // Stopped before the hub is entered, so the pop-up finds nothing to connect to.
    rooms_.reset();
    enter_hub();
    tap_object(control("battle_free"));
    ASSERT_TRUE(until([&] { return popup_->net_ryokai->parent() != nullptr; }));
    frames(30);
    look("online_cannot_connect");
}

// The parameter reaches the fixture through GetParam: true runs in English, false in Japanese.
INSTANTIATE_TEST_SUITE_P(BothLanguages, Online, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "english" : "japanese"; });

}  // namespace
