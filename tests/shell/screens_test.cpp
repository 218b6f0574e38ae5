// The shell's screens drawn by the software renderer with the generated atlases, in both languages:
// the title screen, the registration window, the loading screen and the hub. Each is checked where its
// pieces stand (the window's frame, the lamps, the menu bar), and written as a PNG for looking over when
// VEXMOOR_SHOTS names a folder.
#include "shell_world.hpp"

#include "shell/Battling.hpp"
#include "shell/Title.hpp"
#include "shell/save_setup.hpp"

namespace {

using app::S_d;

class Screens : public shell_test::ShellWorld, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override { open(GetParam(), true); }
    std::string lang() const { return GetParam() ? "en" : "ja"; }

    std::vector<std::uint8_t> pixels() {
        app_->render_now();
        return app_->renderer()->read_pixels();
    }
    // The known player's start through the login to the hub, its battle set-up screen a moment later.
    std::shared_ptr<shell::Battling> setup_screen() {
        server_->answer("login.php", [](const shell_test::Request&) { return shell_test::login_answer(); });
        make_top();
        if (!run_until([&] { return top_->tap_enabled(); })) return nullptr;
        tap(240, 300);
        if (!run_until([&] { return top_->hub() && !top_->loading_sprite && !top_->top_sprite; }, 3000)) return nullptr;
        frames(100);
        return std::dynamic_pointer_cast<shell::Battling>(top_->hub()->mode_A[0]);
    }
    // The mean brightness of a rectangle.
    double brightness(const std::vector<std::uint8_t>& px, int x0, int y0, int x1, int y1) {
        double sum = 0;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::size_t i = (std::size_t(y) * 480 + std::size_t(x)) * 4;
                sum += px[i] + px[i + 1] + px[i + 2];
                ++n;
            }
        return sum / (3.0 * n);
    }
};

TEST_P(Screens, TitleRegistrationLoadingAndHub) {
    server_->answer("login.php", [](const shell_test::Request&) { return shell_test::login_answer("[{}]"); });
    make_top();
    ASSERT_TRUE(run_until([&] { return top_->title_shown(); }, 400));
    frames(60);
    save_png("title_new_" + lang());
    const auto title = pixels();

    tap(240, 300);
    frames(30);
    top_->text_input1->insert_text(GetParam() ? "Heathcli" : "ヒースの荒野の子");
    top_->text_input2->insert_text("moo");
    save_png("registration_too_long_" + lang());  // the dark button says why
    top_->text_input1->set_text(GetParam() ? "Heath" : "ヒース");
    top_->text_input2->set_text("");
    top_->text_input2->insert_text("moor12");
    save_png("registration_" + lang());
    const auto registration = pixels();
    // The window stands in the middle: it changes what the title screen showed there.
    EXPECT_GT(std::abs(brightness(registration, 100, 300, 380, 600) - brightness(title, 100, 300, 380, 600)), 5);

    tap_object(*top_->s_button_sprite("1st_kettei"));
    ASSERT_TRUE(run_until([&] { return top_->s_window_top("2nd")->scale_x() == 1; }));
    save_png("registered_" + lang());

    tap_object(*top_->s_button_sprite("2nd_kettei"));
    frames(40);
    save_png("loading_" + lang());
    const auto loading = pixels();
    // The first lamp is lit.
    EXPECT_GT(brightness(loading, 312, 742, 328, 758), brightness(loading, 402, 742, 418, 758));

    ASSERT_TRUE(run_until([&] { return !top_->loading_sprite && !top_->top_sprite; }, 3000));
    frames(30);
    save_png("hub_" + lang());
    const auto hub = pixels();
    // The menu bar along the bottom.
    EXPECT_GT(brightness(hub, 0, 700, 480, 800), 20);
}

TEST_P(Screens, AKnownPlayersTitleWithItsLinesAndButtons) {
    shell::write_first_save("AB12CD", "Moor", GetParam());
    server_->answer("login.php", [](const shell_test::Request&) { return shell_test::login_answer(); });
    make_top();
    ASSERT_TRUE(run_until([&] { return top_->tap_enabled(); }));
    frames(50);
    save_png("title_known_" + lang());
    tap_object(*top_->s_button_sprite("data_move"));
    frames(40);
    top_->text_input3->insert_text("QW12ER");
    top_->text_input4->insert_text("moor12");
    save_png("transfer_" + lang());
    const auto px = pixels();
    EXPECT_GT(brightness(px, 60, 280, 420, 600), 20);
}

TEST_P(Screens, TheBattleSetUpScreenWithItsWindows) {
    using nlohmann::json;
    shell::write_first_save("AB12CD", "Moor", GetParam());
    // Two usable decks, CPU 0 beaten up to level 4 (its level 5 has perks), a puzzle, the tutorial pending.
    json deck = S_d::load_data("deck").value();
    deck[1] = json::array({2, deck[0][1], GetParam() ? "Second" : "二番目"});
    json win = json(std::vector<int>(12, 0));
    win[0] = 4;
    win[1] = 2;
    S_d::save_data({{"deck", deck},
                    {"win_cpu", win},
                    {"money", 1234},
                    {"apple", 56},
                    {"tumemasu", json::parse("[[1],[-1,-1,-1,-1,-1,-1],5,3,0,2,[]]")}});
    auto scene = setup_screen();
    ASSERT_TRUE(scene);
    save_png("setup_tutorial_" + lang());
    const auto at = [&](const char* name) {
        auto o = scene->find(name);
        EXPECT_TRUE(o) << name;
        return o;
    };
    tap_object(*at("tutorial_2"));
    frames(40);
    save_png("setup_online_" + lang());
    tap_object(*at("deck_change_online"));
    frames(40);
    save_png("setup_deck_" + lang());
    tap_object(*at("deck_button_1"));
    frames(40);
    ASSERT_FALSE(S_d::exe());
    tap_object(*at("to_cpu"));
    frames(40);
    EXPECT_EQ(scene->mode(), "cpu");
    save_png("setup_cpu_" + lang());
    tap_object(*at("cpu_button_0"));
    frames(40);
    save_png("setup_cpu_level_" + lang());
    const auto px = pixels();
    EXPECT_GT(brightness(px, 100, 200, 380, 500), 20);
}

// A rated online battle the last run left in the middle (the game was killed in it): the set-up screen
// says how it ended, with the rating from before it to now, once; the tutorial's offer follows its OK.
TEST_P(Screens, AnOnlineBattleLeftUnfinishedIsToldOnceAtTheNextStart) {
    shell::write_first_save("AB12CD", "Moor", GetParam());
    shell_test::note_rated_battle_left(GetParam() ? "Cathy" : "キャシー");
    auto scene = setup_screen();
    ASSERT_TRUE(scene);
    auto text = dynamic_cast<platform::TextField*>(scene->find("unfinished_text"));
    ASSERT_TRUE(text);
    EXPECT_NE(text->text().find(GetParam() ? "Cathy" : "キャシー"), std::string::npos) << text->text();
    EXPECT_NE(text->text().find("1500"), std::string::npos) << text->text();
    EXPECT_NE(text->text().find("1484"), std::string::npos) << text->text();
    EXPECT_FALSE(scene->find("tutorial_0")->stage()) << "one pop-up at a time";
    save_png("setup_unfinished_" + lang());
    EXPECT_FALSE(S_d::load_data("online_battle").value_or(nullptr).is_object()) << "told once";
    tap_object(*scene->find("unfinished_ok"));
    ASSERT_TRUE(run_until([&] { return scene->find("tutorial_0")->stage() && !S_d::exe(); }, 300));
    EXPECT_FALSE(scene->find("unfinished_ok")->stage());
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, Screens, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "english" : "japanese"; });

}  // namespace
