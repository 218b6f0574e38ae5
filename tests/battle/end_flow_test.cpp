// The battle's end through the scene: the option menu and its surrender, the result screen and its
// OK button, the log an online battle uploads, the disconnect counter and its endings.
#include "flow_fixture.hpp"

#include "battle/battle_upload.hpp"
#include "kit/New_button.hpp"
#include "kit/New_window.hpp"
#include "platform/text_field.hpp"

namespace {

using battle::B_d;
using battle::Record;
using nlohmann::json;

// Plays a battle to its end by surrender, disconnect or a direct call, then checks what is left
// behind: the windows, the records that ran, the upload and the saved replay entry. Taps go
// through the real buttons, while shell_ counts the calls that reach the hub and engine_ keeps the
// losing seat.
class EndTest : public battle_test::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        first_save();
        // This flag marks the menu as busy and makes it ignore taps; it is static, so it is
        // cleared in case an earlier battle ended with it set.
        app::S_d::set_option_exe(false);
        app::S_d::set_domain("");
        B_d::set_player_id({"Qa3kT9", "m2Pd7b"});
    }

    // A tap on a button of the menu: pressed and released at its position.
    void tap(const std::string& name, double dx = 0) {
        auto button = battle_->s_button<platform::DisplayObject>(name);
        ASSERT_TRUE(button) << name;
        touch(*button, platform::TouchPhase::began, 100, 100);
        // Only the release is moved by dx, which lets a test imitate a finger that slides off.
        touch(*button, platform::TouchPhase::ended, 100 + dx, 100);
    }
    bool in_menu_layer(const std::shared_ptr<kit::New_window>& window) const {
        // A closed window is taken off its layer, so being open is read from the parent.
        return window && window->parent() == battle::board::layer("option").get();
    }
    std::string field(const std::string& name) const {
        // The upload must exist before this is called; a name that isn't in it gives an empty
        // text.
        for (const auto& [k, v] : *battle_->battle_post())
            if (k == name) return v;
        return {};
    }
    json posted_log() const { return json::parse(field("phase")); }
};

TEST_F(EndTest, TheOptionMenuOpensItsWindowsOneAtATimeAndIgnoresTapsWhileOneMoves) {
    auto& b = start_local_turn();
    tap("option");
    EXPECT_TRUE(app::S_d::option_exe());
    // gamen_state tells which window is up: -1 none, 0 the menu, 1 the sound window.
    EXPECT_EQ(b.gamen_state, 0);
    tap("close");  // while the window grows: ignored
    EXPECT_EQ(b.gamen_state, 0);
    frames(20);
    EXPECT_FALSE(app::S_d::option_exe());
    EXPECT_TRUE(in_menu_layer(b.option_window()));

    tap("sound");
    frames(30);
    EXPECT_EQ(b.gamen_state, 1);
    EXPECT_TRUE(in_menu_layer(b.sound_window()));
    EXPECT_FALSE(in_menu_layer(b.option_window()));
    // The option button closes the sound window, and the dim with it.
    tap("option");
    frames(20);
    EXPECT_EQ(b.gamen_state, -1);
    EXPECT_FALSE(in_menu_layer(b.sound_window()));
    EXPECT_FALSE(b.s_quad("black_back")->parent());

    // A touch that slides off more than the square root of 200 px does nothing.
    tap("option", 15);
    EXPECT_EQ(b.gamen_state, -1);
    tap("option", 14);
    EXPECT_EQ(b.gamen_state, 0);
}

TEST_F(EndTest, TheSoundSwitchesFlipTheSaveAndTheirPictures) {
    start_local_turn();
    tap("option");
    frames(20);
    tap("sound");
    frames(30);
    auto music = battle_->s_button("bgm");
    ASSERT_TRUE(music);
    // The picture shows what a press will do, not the present state, so it changes opposite to the
    // saved value.
    EXPECT_EQ(music->label(), "w_change_nasi") << "on: the button turns it off";
    tap("bgm");
    EXPECT_EQ(app::S_d::load_data("bgm_on"), json(false));
    EXPECT_EQ(music->label(), "w_change_ari");
    EXPECT_EQ(app::S_d::load_data("se_on"), json(true));
    tap("bgm");
    EXPECT_EQ(app::S_d::load_data("bgm_on"), json(true));
}

TEST_F(EndTest, SurrenderIsOfferedFromTheFirstTurnAndACpuBattleSurrenderedSendsNothingAndIsLost) {
    auto& b = make();
    // An empty request handler keeps the CPU from acting, so the battle stays where the test puts
    // it.
    b.cpu_request = [](bool) {};
    b.marigan_draw_card();
    ASSERT_TRUE(run_until([] { return B_d_open(); }));
    tap("option");
    frames(20);
    auto surrender = b.s_button("surrender");
    EXPECT_FALSE(surrender->parent()) << "no surrender during the mulligan";
    // The menu has to be closed and opened again, because the surrender button is attached on
    // opening once the mulligan is over.
    tap("close");
    frames(20);
    b.marigan_decide();
    ASSERT_TRUE(run_until([] { return local_ready(); }));
    tap("option");
    frames(20);
    EXPECT_EQ(surrender->parent(), b.option_window().get());

    tap("surrender");
    // The battle counts as ended at the tap itself; the surrender record and the loser are checked
    // after the frames that follow.
    EXPECT_TRUE(B_d::end());
    EXPECT_TRUE(app::S_d::exe());
    frames(30);
    EXPECT_EQ(engine_->loser, 0);
    EXPECT_EQ(B_d::phase().back(), std::optional<Record>(battle::surrender_record(0)));
    EXPECT_EQ(shell_.surrenders_sent, 0);
    EXPECT_TRUE(shell_.executions.empty());
    EXPECT_EQ(shell_.close_connection_calls, 0);
    EXPECT_FALSE(b.battle_post()) << "a CPU battle uploads nothing";

    // The result panel opens 2.5 s later; its OK button hands back to the hub once.
    frames(200);
    auto panel = b.result_panel();
    ASSERT_TRUE(panel && panel->parent());
    EXPECT_DOUBLE_EQ(panel->scale_y(), 1);
    EXPECT_TRUE(b.s_quad("black")->parent() == battle::board::layer("option").get());
    EXPECT_NEAR(b.s_quad("black")->alpha(), 0.9, 1e-9) << "the dim lies over the board and the bar";
    tap("close_game");
    EXPECT_EQ(shell_.battle_end_calls, 1);
    EXPECT_TRUE(app::S_d::option_exe());
    tap("close_game");
    EXPECT_EQ(shell_.battle_end_calls, 1) << "the menu is busy once it has been pressed";
}

TEST_F(EndTest, AWonCpuBattleShowsItsLinesOnThePanel) {
    B_d::set_now_cpu(2);
    B_d::set_now_lv(1);
    app::S_d::set_english(true);
    auto& b = start_local_turn();
    b.game_end_remove();
    // Called directly with seat 1 as the loser, so the local seat wins without the battle being
    // played out.
    b.game_end(1);
    frames(200);
    auto text = std::dynamic_pointer_cast<platform::TextField>(b.result_panel()->children().at(1));
    ASSERT_TRUE(text);
    EXPECT_NE(text->text().find("* Win bonus against level 1 "), std::string::npos) << text->text();
    // Read after the first ending, so a second one that paid the bonus again would show as a
    // difference.
    const auto money = app::S_d::load_data("money");
    b.game_end(1);
    EXPECT_EQ(app::S_d::load_data("money"), money) << "game_end runs once";
}

TEST_F(EndTest, AnOnlineWinUploadsOnlyTheRecordsThatRan) {
    auto& b = start_local_turn(true);
    local(battle::turn_end_record());
    ASSERT_TRUE(run_until([] { return B_d::taiki(); }, 300));
    // The peer gives up; a record of its that arrives during the half second never runs.
    B_d::set_surrender(1, true);
    engine_->surrender();
    // Pushed straight into the log after the surrender, so it is in B_d's list but has not been
    // run.
    B_d::mut_phase().push_back(battle::turn_end_record());
    frames(30);
    ASSERT_TRUE(B_d::end());
    EXPECT_EQ(engine_->loser, 1);
    EXPECT_EQ(shell_.close_connection_calls, 1);
    EXPECT_EQ(app::S_d::battle_mode(), -2);
    ASSERT_TRUE(b.battle_post());
    const json log = posted_log();
    EXPECT_EQ(log, json::parse("[[],[],[2,0,0,0,0],[14,0]]")) << "the peer's late turn end is not in it";
    EXPECT_EQ(field("win"), "0");
    EXPECT_EQ(field("name"), battle::results::replay_id("free", "Qa3kT9", "m2Pd7b", B_d::seed()));

    // No game server here: the upload fails and the entry says it is only local.
    const auto replay = app::S_d::load_data("replay");
    ASSERT_TRUE(replay && replay->size() == 1);
    // The sixth element of the stored entry records how the upload went.
    EXPECT_EQ((*replay)[0].size(), 6u);
    EXPECT_EQ((*replay)[0][5], "local");
}

TEST_F(EndTest, ADisconnectWinDuringTheMulliganUploadsEmptyListsForTheMissingOnes) {
    // The online settings are made by hand because start_local_turn() would already be past the
    // mulligan.
    app::S_d::set_ai(false);
    app::S_d::set_connect_type("free");
    auto& b = make();
    b.marigan_draw_card();
    ASSERT_TRUE(run_until([] { return B_d_open(); }));
    b.marigan_decide();  // the peer's list has not come
    ASSERT_EQ(B_d::now_phase(), 2);
    B_d::set_net_disconnect_enemy(true);
    // The counter gains 1 a frame while the peer is away and wins past 1000, so 1200 leaves some
    // margin.
    ASSERT_TRUE(run_until([] { return B_d::end(); }, 1200));
    EXPECT_EQ(B_d::finish_type(), "disconnect");
    ASSERT_TRUE(b.battle_post());
    const json log = posted_log();
    EXPECT_EQ(log, json::array({json::array(), json::array()})) << log.dump();
    EXPECT_EQ(field("finish_type"), "disconnect");
    // The loss record is in the battle's list but not in the uploaded log above, which was taken
    // before it was added.
    EXPECT_EQ(B_d::phase().back(), std::optional<Record>(battle::disconnect_loss_record(1)))
        << "the ending follows, after the upload";
}

TEST_F(EndTest, NothingOfTheMulliganRunsAfterTheBattleEnded) {
    app::S_d::set_ai(false);
    app::S_d::set_connect_type("free");
    auto& b = make();
    b.marigan_draw_card();
    ASSERT_TRUE(run_until([] { return B_d_open(); }));
    const auto id = B_d::hand_A[0][0]->total_card_number;
    // With one exchange left, the landing of this card would end the mulligan by itself, which is
    // what must not happen.
    B_d::set_marigan_rest(1);
    b.marigan_change(id);  // its last exchange: the landing would decide
    B_d::set_net_disconnect_enemy(true);
    // At 1000 the battle still goes on; the next frame makes it 1001 and ends it while the card is
    // under way.
    B_d::set_net_disconnect_count(1000);
    frames(1);
    ASSERT_TRUE(B_d::end());
    // Measured after the card has left the hand, so a late landing would show as one card more.
    const auto hand = B_d::hand_A[0].size();
    frames(150);
    EXPECT_EQ(B_d::hand_A[0].size(), hand) << "the exchanged card never lands";
    EXPECT_EQ(B_d::now_phase(), 0) << "the mulligan is never decided";
    EXPECT_FALSE(b.each_frame_running());
}

TEST_F(EndTest, TheDisconnectCounterFigures) {
    using battle::next_disconnect_count;
    int c = 0;
    // The local side's loss counts down and the peer's counts up. With the fourth argument true
    // the step is 1 a call.
    for (int i = 0; i < 1001; ++i) c = next_disconnect_count(c, true, false, true, true);
    EXPECT_EQ(c, -1001);
    std::vector<int> steps;
    c = -13;
    for (int i = 0; i < 4; ++i) steps.push_back(c = next_disconnect_count(c, true, false, false, true));
    // With the fourth argument false the count moves by tens: -13 is first cut to -10, then goes
    // on to -20, and 27 becomes 20.
    EXPECT_EQ(steps, (std::vector<int>{-10, -20, -30, -40}));
    EXPECT_EQ(next_disconnect_count(27, true, false, false, true), 20);
    c = 0;
    for (int i = 0; i < 15 * 50; ++i) c = next_disconnect_count(c, false, true, true, true);
    EXPECT_EQ(c, 750);
    // With neither side away the count drifts back to 0 by 1 a call, from above here and from
    // below in the last check.
    EXPECT_EQ(next_disconnect_count(c, false, false, true, true), 749);
    EXPECT_EQ(next_disconnect_count(c, false, false, true, false), 750) << "no drift in the mulligan";
    EXPECT_EQ(next_disconnect_count(0, false, true, false, true), 10);
    EXPECT_EQ(next_disconnect_count(-5, false, false, true, true), -4);
}

TEST_F(EndTest, TheBattlesFrameHandlerDriftsTheCounterBackAndWinsPast1000) {
    start_local_turn(true);
    B_d::set_net_disconnect_enemy(true);
    frames(750);
    EXPECT_NEAR(B_d::net_disconnect_count(), 750, 2);
    B_d::set_net_disconnect_enemy(false);
    const int at = B_d::net_disconnect_count();
    frames(100);
    EXPECT_EQ(B_d::net_disconnect_count(), at - 100);
    EXPECT_FALSE(B_d::end());

    B_d::set_net_disconnect_enemy(true);
    // The count resumes from about 650, not from 0, since the drift took back just 100.
    ASSERT_TRUE(run_until([] { return B_d::end(); }, 1200));
    EXPECT_EQ(B_d::net_disconnect_count(), 1001);
    EXPECT_EQ(engine_->loser, 1);
    EXPECT_EQ(B_d::now_message, battle::prompt::won_by_time_out);
    // A loss called after the win would name seat 0; the loser staying 1 shows that the first
    // ending holds.
    battle_->disconnect_lose();
    EXPECT_EQ(engine_->loser, 1) << "the second ending does nothing";
}

TEST_F(EndTest, ALostConnectionEndsInALossThatStillStoresItsEntry) {
    start_local_turn(true);
    // This is the local side's own connection, unlike the peer's flag in the tests above, so seat
    // 0 is the loser.
    B_d::set_net_disconnect(true);
    battle_->disconnect_lose();
    EXPECT_TRUE(B_d::end());
    EXPECT_EQ(engine_->loser, 0);
    EXPECT_FALSE(battle_->battle_post()) << "the loser does not upload";
    EXPECT_EQ(shell_.close_connection_calls, 1);
    EXPECT_EQ(B_d::phase().back(), std::optional<Record>(battle::disconnect_loss_record(0)));
    const auto replay = app::S_d::load_data("replay");
    ASSERT_TRUE(replay && replay->size() == 1);
    // The third element of a replay entry is the result as shown to the player, here the Japanese
    // word for defeat.
    EXPECT_EQ((*replay)[0][2], "敗北");
}

}  // namespace
