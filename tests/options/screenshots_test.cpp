// Every window of the options screen drawn by the software renderer with the generated atlases, in both
// languages, written as PNGs under the build folder for looking over.
#include "tests/options/options_fixture.hpp"
#include "tests/options/test_server.hpp"

namespace options_test {
namespace {

// Walks through the windows in each language and saves a picture of each stop; the bool parameter
// is true for English. The pictures are not compared with anything, so a failure means that a step
// could not be carried out or a file not written. One test uses saved data alone, the other starts
// a server for the windows that load from it. Both set the language before build().
class OptionsScreenshots : public OptionsTest, public ::testing::WithParamInterface<bool> {
protected:
    // Overrides the fixture's choice, so that the pixels to save are drawn in software.
    platform::RenderMode render_mode() const override { return platform::RenderMode::software; }

    // Renders first, so the file shows the state right after the last step and not an earlier
    // frame. The language suffix keeps the two runs from overwriting each other: "top" gives
    // options_top_en.png and options_top_ja.png.
    void shoot(const std::string& what) {
        const std::string path =
            std::string(VEXMOOR_BUILD_DIR) + "/options_" + what + "_" + (GetParam() ? "en" : "ja") + ".png";
        app_->render_now();
        std::string error;
        EXPECT_TRUE(app_->save_screenshot(path, &error)) << error;
    }
};

TEST_P(OptionsScreenshots, EveryWindow) {
    set_language(GetParam());
    // The rows cover the cases that look different: three battle types, three results, a locked
    // replay, one marked "local", seven-character names and the digits-only name "007". Ten
    // replays fill the rows replay_0 to replay_9.
    S_d::save_data({{"present", json::parse(R"([[3, "Welcome gift: thank you for playing!", 50], [2, "Daily", 5]])")},
                    {"news", json::parse(R"([[4, 4, 8, "Season 1 has begun", "news/x", true],
                                               [3, 4, 1, "Welcome to Vexmoor", "news/y", false]])")},
                    {"replay", json::parse(R"([["rate", "r2dEe", "勝利", "Bob", "3/7 9:05"],
                                                 ["free", "f3kQa", "敗北", "ミラ", "12/24 23:59"],
                                                 ["friend", "k9aBc", "引分", "007", "1/1 0:00", "local"],
                                                 ["rate", "r8dEe", "勝利", "あいうえおかき", "3/6 19:05"],
                                                 ["rate", "r7dEe", "勝利", "Bob", "3/6 9:05"],
                                                 ["free", "f6kQa", "敗北", "Alexand", "12/23 23:59"],
                                                 ["friend", "k5aBc", "引分", "007", "1/1 0:00"],
                                                 ["rate", "r4dEe", "勝利", "Bob", "3/5 9:05"],
                                                 ["free", "f3kQb", "敗北", "ミラ", "12/22 23:59"],
                                                 ["friend", "k2aBc", "引分", "007", "1/1 0:00"]])")},
                    {"replay_save", json::parse(R"(["f3kQa"])")},
                    {"win_cpu", json::parse("[1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]")},
                    {"update_cancel", true}});
    build();
    frames(2);
    shoot("top");
    for (const char* entry : {"sound", "yougosyu", "news", "present", "chara", "name", "rule_etc", "replay"}) {
        tap(entry);
        shoot(entry);
        if (std::string(entry) == "name") {
            // Both texts are eight characters long, one over what is saved, so the notice appears
            // in either language.
            scene().text_input_name->set_text(GetParam() ? "Alexandr" : "ミラ・アレクサン");
            shoot("name_cut");  // an eighth character: the window says it will not be kept
        }
        // The close button is named after the entry except for "rule_etc", whose button is
        // "close_other".
        std::string close = std::string("close_") + (std::string(entry) == "rule_etc" ? "other" : entry);
        tap(close);
    }
    // A replay whose record never reached the server, tapped: the line that says so.
    tap("replay");
    touch_at(centre_of(*scene().s_replay_button("replay_2")));
    // The message blinks and goes away again, so the picture is taken 0.28 s after the touch,
    // while it can be seen.
    seconds(0.28);
    shoot("replay_local");
    tap("close_replay");
    // The glossary searched for the word that names the cells around a cell.
    tap("yougosyu");
    scene().text_input->set_text(GetParam() ? "adjacent" : "しゅうい");
    seconds(0.3);
    shoot("yougosyu_adjacent");
    tap("close_yougosyu");
}

// The windows filled from the game server: the news details, the share window and the ranking.
TEST_P(OptionsScreenshots, ServerWindows) {
    set_language(GetParam());
    TestServer server;
    const char* ids[] = {"Aaaaa1", "Bbbbb2", "Qqqqq3", "Ddddd4", "Eeeee5", "Fffff6"};
    for (const char* id : ids) server.register_player(id);
    // Players are registered before they are rated. Two of them share 1650, so the picture
    // includes a tie: 1712 is first, both 1650s are second and 1500 is fourth.
    server.set_rating("Aaaaa1", 1712, "007", "Bbbbb2", 1650, "ミラ");
    server.set_rating("Qqqqq3", 1650, "Cleo", "Ddddd4", 1500, "ルーク");
    server.set_rating("Eeeee5", 1488, "Alexand", "Fffff6", 1320, "あいうえおかき");
    S_d::save_data({{"news", json::parse(R"([[2, 5, 12, "Season 2 has begun", "news/first", true]])")},
                    {"twitter", json::parse(R"(["share/banner", "2024-01-01", "2099-12-31", "#v"])")}});
    build(server.url());
    // Taps on server entries use no wait of their own, because the answer takes an unknown time;
    // the released lock marks its arrival. The 0.6 s after it let the window come to rest before
    // the picture.
    const auto settled = [&] { return frames_until([&] { return !S_d::exe(); }); };
    tap("news");
    tap("syosai_0", 0);
    ASSERT_TRUE(settled());
    seconds(0.6);
    shoot("syosai");
    tap("close_syosai");
    tap("close_news");
    tap("twitter", 0);
    ASSERT_TRUE(settled());
    seconds(0.6);
    shoot("twitter");
    tap("close_twitter");
    tap("ranking", 0);
    ASSERT_TRUE(settled());
    seconds(0.6);
    shoot("ranking");
}

// Bool() supplies false and true, and the lambda turns them into readable suffixes for the test
// names.
INSTANTIATE_TEST_SUITE_P(Languages, OptionsScreenshots, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "English" : "Japanese"; });

}  // namespace
}  // namespace options_test
