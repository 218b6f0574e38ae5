// The layout of the game's front door in both languages: the title screen of a new and of a known player,
// the registration window with its messages, the completion box, the transfer window, the loading screen.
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

INSTANTIATE_TEST_SUITE_P(BothLanguages, FrontDoor, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "english" : "japanese"; });

}  // namespace
