// The layout of the options screen on the real hub in both languages: the top window and every entry's
// window (sound, the glossary with a search that finds nothing, news, presents, avatar, name, the rules and
// links with one that cannot be opened, replays, sharing, the ranking with rows and empty), and the replay
// list's answers from a game server that is down.
#include "layout_world.hpp"

namespace {

using app::S_d;
using nlohmann::json;

class Options : public layout_test::LayoutWorld {
protected:
    void lists_save() {
        S_d::save_data(
            {{"present", json::parse(R"([[3, "Welcome gift: thank you for playing!", 50], [2, "Daily", 5]])")},
             {"news", json::parse(R"([[4, 4, 8, "Season 1 has begun", "news/x", true],
                                      [3, 4, 1, "Welcome to Vexmoor", "news/y", false]])")},
             {"replay", json::parse(R"([["rate", "r2dEe", "勝利", "Bob", "3/7 9:05"],
                                        ["free", "f3kQa", "敗北", "ミラ", "12/24 23:59"],
                                        ["friend", "k9aBc", "引分", "007", "1/1 0:00"],
                                        ["rate", "r8dEe", "勝利", "あいうえおかき", "3/6 19:05"],
                                        ["rate", "r7dEe", "勝利", "Bob", "3/6 9:05"],
                                        ["free", "f6kQa", "敗北", "Alexand", "12/23 23:59"],
                                        ["friend", "k5aBc", "引分", "007", "1/1 0:00"],
                                        ["rate", "r4dEe", "勝利", "Bob", "3/5 9:05"],
                                        ["free", "f3kQb", "敗北", "ミラ", "12/22 23:59"],
                                        ["friend", "k2aBc", "引分", "007", "1/1 0:00"]])")},
             {"replay_save", json::parse(R"(["f3kQa"])")},
             {"twitter", json::parse(R"(["share/banner", "2024-01-01", "2099-12-31", "#v"])")},
             {"player_name", longest_name()},
             {"money", 987654},
             {"apple", 4321}});
    }
    // Opens an entry's window, looks at it and closes it again.
    void entry(const std::string& name, const std::string& close) {
        press(name, 20);
        look("options_" + name);
        press(close, 20);
    }
};

TEST_P(Options, EveryEntry) {
    top_options_.open_url = [](const std::string&) { return false; };
    server_->answer("ranking.php", [](const shell_test::Request&) {
        return platform::FormFields{
            {"ranking", R"([{"rate":"1712","name":"007"},{"rate":"1650","name":"ミラ"},{"rate":"1650","name":"Cleo"},)"
                        R"({"rate":"1500","name":"ルーク"},{"rate":"1488","name":"Alexandr"},)"
                        R"({"rate":"1320","name":"あいうえおかき"}])"}};
    });
    ASSERT_TRUE(reach_hub([&] { lists_save(); }));
    to_tab("option");
    look("options_top");
    entry("sound", "close_sound");
    entry("news", "close_news");
    entry("present", "close_present");
    entry("chara", "close_chara");
    entry("name", "close_name");
    // The rules' page cannot be opened here (no browser): the window says so under its links.
    press("rule_etc", 20);
    look("options_rule_etc");
    press("other_rule", 5);
    seconds(0.3);
    look("options_link_failed");
    press("close_other", 20);
    entry("twitter", "close_twitter");
    press("ranking", 20);
    run_until([] { return !S_d::exe(); }, 500);
    seconds(0.6);
    look("options_ranking");
    press("close_ranking", 20);

    press("yougosyu", 20);
    look("options_yougosyu");
    dynamic_cast<platform::TextInput&>(control("search")).set_text(english() ? "zzzz" : "ゐゐゐ");
    frames(10);
    look("options_yougosyu_no_match");
    press("close_yougosyu", 20);

    press("replay", 20);
    look("options_replay");
    // The game server is down: the watch button's answer.
    dynamic_cast<platform::TextInput&>(control("replay_id")).set_text("r2dEe");
    frames(2);
    press("watch", 15, 600);
    look("options_replay_server_down");
}

TEST_P(Options, AnEmptyRanking) {
    server_->answer("ranking.php", [](const shell_test::Request&) {
        return platform::FormFields{{"ranking", "no_result"}};
    });
    ASSERT_TRUE(reach_hub());
    to_tab("option");
    press("ranking", 20);
    run_until([] { return !S_d::exe(); }, 500);
    seconds(0.6);
    look("options_ranking_empty");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, Options, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "english" : "japanese"; });

}  // namespace
