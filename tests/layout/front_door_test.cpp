// The layout of the game's front door in both languages: the title screen of a new and of a known player,
// the registration window with its messages, the completion box, the transfer window with its messages, the
// update notice, an account the server no longer takes, the loading screen.
#include "layout_world.hpp"

#include "shell/save_setup.hpp"

namespace {

using app::S_d;

class FrontDoor : public layout_test::LayoutWorld {};

TEST_P(FrontDoor, ANewPlayerRegisters) {
    server_->answer("login.php", [](const shell_test::Request&) { return shell_test::login_answer("[{}]"); });
    make_top();
    ASSERT_TRUE(run_until([&] { return top_->title_shown(); }, 400));
    frames(60);
    look("title_new");

    tap(240, 300);
    frames(30);
    look("registration");
    top_->text_input1->insert_text(longest_name());
    top_->text_input2->insert_text("moor12");
    look("registration_typed");

    tap_object(*top_->s_button_sprite("1st_kettei"));
    ASSERT_TRUE(run_until([&] { return top_->s_window_top("2nd")->scale_x() == 1; }));
    look("registered");

    tap_object(*top_->s_button_sprite("2nd_kettei"));
    frames(40);
    look("loading");
    ASSERT_TRUE(run_until([&] { return !top_->loading_sprite && !top_->top_sprite; }, 3000));
    frames(30);
    look("hub_first");
}

// Every line the registration window shows in the one place under the password field: the reasons the
// button is dark, the banned name's message, the failed connection's two lines, and a reason that comes while
// a message still blinks there.
TEST_P(FrontDoor, TheRegistrationsMessages) {
    server_->answer("login.php", [](const shell_test::Request&) { return platform::FormFields{{"can_not", "no"}}; });
    make_top();
    ASSERT_TRUE(run_until([&] { return top_->title_shown(); }, 400));
    frames(60);
    tap(240, 300);
    frames(30);
    top_->text_input1->insert_text(longest_name() + (english() ? "W" : "ン"));
    look("registration_name_long");
    top_->text_input1->set_text(longest_name());
    top_->text_input2->insert_text("moo");
    look("registration_password_short");
    top_->text_input2->insert_text("r12");
    top_->text_input1->set_text("shitx");
    tap_object(*top_->s_button_sprite("1st_kettei"));
    frames(20);
    look("registration_banned_name");
    top_->text_input1->set_text("");
    frames(2);
    look("registration_reason_over_message");

    top_->text_input1->set_text(longest_name());
    frames(120);
    tap_object(*top_->s_button_sprite("1st_kettei"));
    ASSERT_TRUE(run_until([&] { return top_->s_image("t_t13")->alpha() > 0.9; }, 3000));
    look("registration_no_server");
}

TEST_P(FrontDoor, AKnownPlayerAndTheTransfer) {
    shell::write_first_save("AB12CD", "Moor", english());
    server_->answer("login.php", [](const shell_test::Request&) { return shell_test::login_answer(); });
    make_top();
    ASSERT_TRUE(run_until([&] { return top_->tap_enabled(); }));
    frames(50);
    look("title_known");
    tap_object(*top_->s_button_sprite("data_move"));
    frames(40);
    look("transfer");
    top_->text_input3->insert_text("QW12ER");
    top_->text_input4->insert_text("moor12");
    look("transfer_typed");
}

// The transfer window's lines in their one place under the fields: the refusal, the account that cannot move,
// and a failed connection that comes while the message before it still blinks.
TEST_P(FrontDoor, TheTransfersMessages) {
    shell::write_first_save("AB12CD", "Moor", english());
    server_->answer("login.php", [](const shell_test::Request&) { return shell_test::login_answer(); });
    int replies = 0;
    server_->answer("data_move.php", [&](const shell_test::Request&) {
        ++replies;
        if (replies == 1) return platform::FormFields{{"not_match", "1"}};
        if (replies == 2) return platform::FormFields{{"not_move", "1"}};
        return platform::FormFields{{"nothing", "known"}};
    });
    make_top();
    ASSERT_TRUE(run_until([&] { return top_->tap_enabled(); }));
    frames(50);
    tap_object(*top_->s_button_sprite("data_move"));
    frames(40);
    top_->text_input3->insert_text("QW12ER");
    top_->text_input4->insert_text("moor12");
    auto ok = top_->s_button_sprite("3rd_kettei");
    tap_object(*ok);
    ASSERT_TRUE(run_until([&] { return top_->s_image("move_not_match")->alpha() > 0.9; }, 500));
    look("transfer_refused");
    ASSERT_TRUE(run_until([&] { return !S_d::exe(); }, 500));
    frames(5);
    tap_object(*ok);
    ASSERT_TRUE(run_until([&] { return top_->s_image("move_not_move")->alpha() > 0.9; }, 500));
    look("transfer_cannot_move");
    tap_object(*ok);
    ASSERT_TRUE(run_until([&] { return top_->s_image("move_no_server_1")->alpha() > 0.9; }, 500));
    look("transfer_no_server");
}

// A newer version on the server, and an account the server no longer takes.
TEST_P(FrontDoor, TheTitlesNotices) {
    shell::write_first_save("AB12CD", "Moor", english());
    server_->answer("login.php", [](const shell_test::Request&) {
        auto a = shell_test::login_answer();
        for (auto& [k, v] : a)
            if (k == "version")
                for (const std::string key : {"\"android\":", "\"android_english\":", "\"ios\":", "\"ios_english\":"})
                    if (auto at = v.find(key + "\"1\""); at != std::string::npos)
                        v.replace(at + key.size(), 3, "\"2\"");
        return a;
    });
    make_top();
    ASSERT_TRUE(run_until([&] { return top_->update_window != nullptr; }));
    frames(40);
    look("title_update_notice");
}

TEST_P(FrontDoor, AnUnusableAccount) {
    shell::write_first_save("AB12CD", "Moor", english());
    server_->answer("login.php", [](const shell_test::Request&) { return platform::FormFields{{"can_not", "yes"}}; });
    make_top();
    ASSERT_TRUE(run_until([&] { return top_->title_shown(); }, 400));
    ASSERT_TRUE(run_until([&] { return top_->top_sprite->child_by_name("cant_use") != nullptr; }));
    frames(60);
    look("title_account_unusable");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, FrontDoor, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "english" : "japanese"; });

}  // namespace
