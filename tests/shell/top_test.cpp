// The root scene as a player meets it, headless: the title assets ten frames in, the title screen, a new
// player's registration against the server, a known player's login and tap, the loading lamps, the
// hub's start and erace, the transfer, the update and unusable windows, and a missing asset.
#include "shell_world.hpp"

#include "app/SoundManagerS.hpp"
#include "platform/asset_manager.hpp"
#include "shell/Title.hpp"
#include "shell/save_setup.hpp"

namespace {

using app::G_d;
using app::S_d;
using nlohmann::json;
using shell_test::login_answer;

class TopScene : public shell_test::ShellWorld {
protected:
    void SetUp() override { open(true); }

    void start_title() {
        make_top();
        ASSERT_TRUE(run_until([&] { return top_->title_shown(); }, 400)) << "no title screen";
    }
    void registered() { shell::write_first_save("AB12CD", "Moor", true); }
    // A known player past the login: the tap prompt is up.
    void logged_in() {
        registered();
        server_->answer("login.php", [](const shell_test::Request&) { return login_answer(); });
        start_title();
        ASSERT_TRUE(run_until([&] { return top_->tap_enabled(); })) << "the login step did not end";
    }
    void type(platform::TextInput& input, const std::string& text) {
        tap_object(input);
        input.insert_text(text);
    }
    std::shared_ptr<shell::Title> to_hub() {
        tap(240, 400);
        EXPECT_TRUE(top_->hub());
        EXPECT_TRUE(run_until([&] { return !top_->top_sprite && !top_->loading_sprite; }, 2000))
            << "the loading screen did not end: " << top_->load_failure();
        return top_->hub();
    }
};

TEST_F(TopScene, TheTitleAssetsLoadTenFramesInThenTheSplashMayGo) {
    make_top();
    EXPECT_EQ(S_d::save_place(), "0");
    ASSERT_TRUE(G_d::asset_manager() && G_d::asset_manager_1() && G_d::asset_manager_2());
    EXPECT_TRUE(S_d::sound_managers() && S_d::notice() && S_d::analytics());
    EXPECT_DOUBLE_EQ(S_d::version(), 1.05);
    frames(10);
    EXPECT_FALSE(G_d::asset_manager()->has_texture("logo"));
    ASSERT_TRUE(run_until([&] { return top_->title_loaded(); }, 60));
    EXPECT_TRUE(S_d::remove_quorrin());
    for (const char* key : {"logo", "w_tap_start", "t_t1"}) EXPECT_TRUE(G_d::asset_manager()->has_texture(key)) << key;
    for (const char* sound : {"touroku", "switch", "start", "title", "menu"})
        EXPECT_TRUE(S_d::sound_managers()->soundIsAdded(sound)) << sound;
    // The screen waits 1.2 s for the splash to fade.
    frames(55);
    EXPECT_FALSE(top_->title_shown());
    ASSERT_TRUE(run_until([&] { return top_->title_shown(); }, 20));
}

TEST_F(TopScene, ANewPlayerRegistersByTypingAndReachesTheHub) {
    std::vector<std::string> logins;
    int taken = 2;  // the first two IDs drawn are taken
    server_->answer("login.php", [&](const shell_test::Request& r) {
        logins.push_back(r.plain("all"));
        if (taken-- > 0) return platform::FormFields{{"times", "2024-05-01T10:00:00"}};
        return login_answer("[{}]");
    });
    start_title();
    EXPECT_TRUE(S_d::none_save());
    EXPECT_FALSE(top_->text_id);  // no ID line, no mail or transfer button
    EXPECT_FALSE(top_->s_button_sprite("mail"));
    EXPECT_TRUE(top_->tap_enabled());
    // A touch below the tap area does nothing.
    tap(240, 780);
    EXPECT_EQ(top_->s_window_top("1st")->scale_x(), 0);
    tap(240, 300);
    frames(30);
    auto first = top_->s_window_top("1st");
    EXPECT_DOUBLE_EQ(first->scale_x(), 1);
    auto ok = top_->s_button_sprite("1st_kettei");
    // The dark button says why, one reason at a time, at one place under the password field.
    auto why = [&] {
        std::string shown;
        for (const char* key : {"t_t17", "t_t18", "t_t19"})
            if (top_->s_image(key)->alpha() > 0) shown += key;
        return shown;
    };
    EXPECT_FALSE(ok->touchable());
    EXPECT_EQ(why(), "t_t17");
    type(*top_->text_input1, "Heathcliff");  // eight is the field's limit, and too long a name
    EXPECT_EQ(top_->text_input1->text(), "Heathcli");
    EXPECT_EQ(why(), "t_t18");
    type(*top_->text_input2, "moor12");
    EXPECT_FALSE(ok->touchable());
    top_->text_input1->set_text("");
    type(*top_->text_input1, "ヒースの子");
    top_->text_input2->set_text("moo");
    EXPECT_EQ(why(), "t_t19");
    type(*top_->text_input2, "r12");
    EXPECT_EQ(why(), "");
    // A key the password refuses flickers the line that gives the password's rule.
    type(*top_->text_input2, "!");
    EXPECT_EQ(top_->text_input2->text(), "moor12");
    frames(3);
    EXPECT_LT(top_->s_image("t_t5")->alpha(), 1);
    frames(30);
    EXPECT_DOUBLE_EQ(top_->s_image("t_t5")->alpha(), 1);
    EXPECT_TRUE(ok->touchable());

    // A banned word: the message blinks and nothing is sent.
    top_->text_input1->set_text("shitx");
    tap_object(*ok);
    frames(20);
    EXPECT_GT(top_->s_image("t_t7")->alpha(), 0);
    EXPECT_TRUE(logins.empty());
    frames(80);

    top_->text_input1->set_text("ヒースの子");
    tap_object(*ok);
    ASSERT_TRUE(run_until([&] { return top_->s_window_top("2nd")->scale_x() == 1; })) << "no window 2nd";
    ASSERT_EQ(logins.size(), 3u);
    std::vector<std::string> ids;
    for (const std::string& l : logins) {
        std::istringstream in(l);
        std::string id, n, news, present, password, device;
        in >> id >> n >> news >> present >> password >> device;
        EXPECT_EQ(n + news + present, "0-5-5") << l;
        EXPECT_EQ(password, "moor12") << l;
        ids.push_back(id);
    }
    EXPECT_NE(ids[0], ids[1]);  // each try draws a new ID
    EXPECT_EQ(S_d::load_data("id"), json(ids[2]));
    // The box that says the ID is needed for a transfer shows it.
    auto* id_line = dynamic_cast<platform::Label*>(top_->s_window_top("2nd")->child_by_name("new_id"));
    ASSERT_TRUE(id_line);
    EXPECT_EQ(id_line->text(), "YourID: " + ids[2]);
    EXPECT_EQ(S_d::load_data("player_name"), json("ヒースの子"));
    EXPECT_FALSE(S_d::none_save());
    EXPECT_EQ(S_d::load_data("video_stock"), json(0));

    tap_object(*top_->s_button_sprite("2nd_kettei"));
    ASSERT_TRUE(run_until([&] { return top_->hub() && !top_->top_sprite && !top_->loading_sprite; }, 2000));
    auto hub = top_->hub();
    EXPECT_EQ(hub->mode, "battle");
    EXPECT_EQ(S_d::card_data_number().size(), S_d::card_data().size());
    EXPECT_TRUE(S_d::sound_managers()->soundIsAdded("battle"));
}

TEST_F(TopScene, ANewPlayerWithoutServerIsBackAtTheFirstWindowWithItsTexts) {
    server_->answer("login.php", [](const shell_test::Request&) { return platform::FormFields{{"can_not", "no"}}; });
    start_title();
    tap(240, 300);
    frames(30);
    type(*top_->text_input1, "Heath");
    type(*top_->text_input2, "moor");
    // Twenty replies without player: the ID is never taken, and the step gives up as a failed connection.
    tap_object(*top_->s_button_sprite("1st_kettei"));
    ASSERT_TRUE(run_until([&] { return server_->requests().size() >= 20 && top_->s_image("t_t13")->alpha() > 0; }));
    EXPECT_EQ(server_->requests().size(), 20u);
    EXPECT_FALSE(app::save_store::has_save());
    frames(40);
    EXPECT_DOUBLE_EQ(top_->s_window_top("1st")->scale_x(), 1);
    EXPECT_EQ(top_->text_input1->text(), "Heath");
    EXPECT_EQ(top_->text_input2->text(), "moor");
    EXPECT_TRUE(top_->s_button_sprite("1st_kettei")->has_touch_listeners());
}

TEST_F(TopScene, AKnownPlayerLogsInAndTapsOnlyWhenTheStepIsOver) {
    registered();
    const std::string token(64, 'e');
    S_d::save_data({{"login", 4}, {"news_id", 7}, {"present_id", 9}, {"token", token}});
    std::string sent, sent_token;
    server_->answer("login.php", [&](const shell_test::Request& r) {
        sent = r.plain("all");
        sent_token = r.fields.count("token") ? r.fields.at("token") : "";
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return login_answer();
    });
    start_title();
    EXPECT_FALSE(S_d::none_save());
    ASSERT_TRUE(top_->text_id);
    EXPECT_EQ(top_->text_id->text(), "ID:AB12CD");
    EXPECT_EQ(top_->text_ver->text(), "ver 1.050");
    EXPECT_LE(top_->text_ver->bounds_in(nullptr).x + top_->text_ver->bounds_in(nullptr).width, 480);
    EXPECT_FALSE(top_->tap_enabled());
    tap(240, 300);  // during the login: nothing
    EXPECT_FALSE(top_->hub());
    ASSERT_TRUE(run_until([&] { return top_->tap_enabled(); }));
    // The placeholder words where they always were; the account's token in a field of its own.
    EXPECT_EQ(sent, "AB12CD 5 7 9 pas devi");
    EXPECT_EQ(sent_token, token);
    EXPECT_EQ(S_d::load_data("login"), json(5));
    EXPECT_EQ(S_d::realtime_api(), "key");
    auto hub = to_hub();
    ASSERT_TRUE(hub);
    // erace came after the start: the loading screen is gone over the hub.
    EXPECT_EQ(hub->mode_A.size(), 1u);
    EXPECT_TRUE(hub->sprite_A.find<platform::Container>("menu")->parent());
}

TEST_F(TopScene, TheLoadingScreenLightsItsLampsAndStartsTheHubAfterTheFourth) {
    logged_in();
    tap(240, 300);
    ASSERT_TRUE(top_->loading_sprite);
    auto loading = top_->loading_sprite;
    const auto lit = [&] {
        int n = 0;
        for (int i = 1; i <= 4; ++i) n += loading->child_by_name("load_on_" + std::to_string(i)) != nullptr;
        return n;
    };
    EXPECT_EQ(lit(), 1);
    EXPECT_TRUE(G_d::samune_render());
    ASSERT_TRUE(run_until([&] { return lit() == 3; }, 400));
    EXPECT_TRUE(G_d::asset_manager_1()->get_texture_names("menu_").empty());  // the menu atlas comes third
    EXPECT_TRUE(top_->hub()->mode_A.empty());
    ASSERT_TRUE(run_until([&] { return lit() == 4; }, 400));
    EXPECT_FALSE(G_d::asset_manager_2()->get_texture_names("monster_card_").empty());  // prepare has run
    // The hub started with the fourth lamp; two frames later erace: the title screen goes and the loading
    // screen fades over the hub.
    EXPECT_FALSE(top_->hub()->mode_A.empty());
    EXPECT_TRUE(top_->top_sprite);
    frames(3);
    EXPECT_FALSE(top_->top_sprite);
    ASSERT_TRUE(top_->loading_sprite);
    EXPECT_EQ(top_->child_index(top_->loading_sprite.get()), top_->num_children() - 1);
    frames(30);
    EXPECT_FALSE(top_->loading_sprite);
}

TEST_F(TopScene, AMissingAssetStopsTheLoadingWithAMessage) {
    // An asset folder like the generated one, without the card atlas.
    namespace fs = std::filesystem;
    const fs::path dir = save_dir_ / "asset";
    fs::create_directories(dir / "image");
    for (const auto& e : fs::directory_iterator(fs::path(shell_test::asset_dir()) / "image"))
        if (e.path().stem() != "tex_2") fs::create_symlink(e.path(), dir / "image" / e.path().filename());
    for (const char* sub : {"sound", "font", "embed"})
        fs::create_directory_symlink(fs::path(shell_test::asset_dir()) / sub, dir / sub);
    registered();
    server_->answer("login.php", [](const shell_test::Request&) { return login_answer(); });
    shell::ShellOptions o;
    o.asset_dir = dir.string();
    make_top(o);
    ASSERT_TRUE(run_until([&] { return top_->tap_enabled(); }));
    tap(240, 300);
    ASSERT_TRUE(run_until([&] { return !top_->load_failure().empty(); }, 300));
    EXPECT_NE(top_->load_failure().find("tex_2"), std::string::npos) << top_->load_failure();
    EXPECT_TRUE(top_->child_by_name("load_failure"));
    frames(200);
    EXPECT_TRUE(top_->hub()->mode_A.empty());  // the hub never starts
    bool traced = false;
    for (const auto& line : S_d::for_trace()) traced = traced || line.find("tex_2") != std::string::npos;
    EXPECT_TRUE(traced);
}

TEST_F(TopScene, AKnownPlayerWithoutConnectionPlaysOnOffline) {
    registered();
    S_d::set_domain("http://127.0.0.1:1/");
    start_title();
    ASSERT_TRUE(run_until([&] { return top_->tap_enabled(); }));
    EXPECT_EQ(S_d::realtime_api(), "");
    EXPECT_EQ(S_d::load_data("now_ver"), json(1));  // the default of start_2
    EXPECT_TRUE(to_hub());
}

TEST_F(TopScene, TheUpdateWindowWaitsForLaterAndTheStorePageStays) {
    registered();
    server_->answer("login.php", [](const shell_test::Request&) {
        auto a = login_answer();
        for (auto& [k, v] : a)
            if (k == "version") v.replace(v.find("\"android_english\":\"1\""), 21, "\"android_english\":\"2\"");
        return a;
    });
    start_title();
    ASSERT_TRUE(run_until([&] { return top_->update_window != nullptr; }));
    frames(20);
    EXPECT_FALSE(top_->tap_enabled());
    auto window = top_->update_window;
    auto store = window->child_by_name("store");
    auto later = window->child_by_name("later");
    ASSERT_TRUE(store && later);
    tap_object(*store);
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0], "http://localhost/vexmoor/store/en");
    EXPECT_TRUE(top_->update_window);
    tap_object(*later);
    EXPECT_EQ(S_d::load_data("update_cancel"), json(true));
    ASSERT_TRUE(run_until([&] { return top_->tap_enabled(); }, 100));
    EXPECT_FALSE(window->parent());
}

TEST_F(TopScene, AnUnusableAccountLeavesOnlyTheMailButton) {
    registered();
    server_->answer("login.php", [](const shell_test::Request&) { return platform::FormFields{{"can_not", "yes"}}; });
    start_title();
    ASSERT_TRUE(run_until([&] { return top_->top_sprite->child_by_name("cant_use") != nullptr; }));
    frames(60);
    EXPECT_FALSE(top_->tap_enabled());
    tap(240, 300);
    EXPECT_FALSE(top_->hub());
    auto mail = top_->s_button_sprite("mail");
    ASSERT_TRUE(mail);
    EXPECT_EQ(top_->top_sprite->child_index(mail.get()), top_->top_sprite->num_children() - 1);
}

TEST_F(TopScene, ATransferWithTheRightPasswordMovesTheCards) {
    std::string summary = "1620 [0,2,1] 300 45 [5,2,0,0,0,0,0,0,0,0,0,0] [4,2] [1,0] [0,0] 77 [0,0,0,1,0]";
    std::string asked;
    server_->answer("data_move.php", [&](const shell_test::Request& r) {
        asked = r.plain("id");
        if (asked != "QW12ER right") return platform::FormFields{{"not_match", "1"}};
        return platform::FormFields{{"zenbu", app::Base645::encrypt("abc" + summary, shell::scrambler_key())}};
    });
    logged_in();
    tap_object(*top_->s_button_sprite("data_move"));
    frames(40);
    auto third = top_->s_window_top("3rd");
    EXPECT_DOUBLE_EQ(third->scale_x(), 1);
    auto ok = top_->s_button_sprite("3rd_kettei");
    type(*top_->text_input3, "QW12E");
    type(*top_->text_input4, "wrong");
    EXPECT_FALSE(ok->touchable());
    type(*top_->text_input3, "Rx");  // "x" is not of the ID alphabet
    EXPECT_EQ(top_->text_input3->text(), "QW12ER");
    EXPECT_TRUE(ok->touchable());
    // The wrong password: the message blinks, and the lock holds until it has.
    tap_object(*ok);
    ASSERT_TRUE(run_until([&] { return top_->s_image("move_not_match")->alpha() > 0; }));
    EXPECT_EQ(asked, "QW12ER wrong");
    EXPECT_TRUE(S_d::exe());
    ASSERT_TRUE(run_until([&] { return !S_d::exe(); }, 200));
    // The own ID is refused without a word.
    top_->text_input3->set_text("AB12CD");
    tap_object(*ok);
    EXPECT_FALSE(S_d::exe());
    top_->text_input3->set_text("QW12ER");
    top_->text_input4->set_text("right");
    tap_object(*ok);
    ASSERT_TRUE(run_until([&] { return top_->s_window_top("4th")->scale_x() == 1; }));
    EXPECT_EQ(S_d::load_data("card"), json::parse("[0,2,1]"));
    EXPECT_EQ(S_d::load_data("id"), json("AB12CD"));
    EXPECT_TRUE(S_d::exe());
    tap(240, 300);
    EXPECT_FALSE(top_->hub());
}

}  // namespace
