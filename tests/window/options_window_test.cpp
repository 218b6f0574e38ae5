// The game in a real window on a private X server against a stand-in game server of the test's own: from
// the title to the hub's option tab, xdotool clicks and types what the program asks for (accept a present,
// search the glossary, open the ranking, watch the newest replay to its end and come back), and the program
// reports what each action did. Skipped where Xvfb or xdotool is missing.
#include "tests/window/x_display.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using window_test::ChildProcess;
using window_test::run;

TEST(OptionsWindow, PresentGlossaryRankingAndAReplayWithRealInput) {
    if (const auto why = window_test::missing_x_tools(); !why.empty()) GTEST_SKIP() << why;
    window_test::TempDir dir("options_window");
    ASSERT_FALSE(dir.path.empty());
    std::ofstream(dir.path / "settings.json") << "{}";

    auto server = ChildProcess::start({VEXMOOR_SERVER, "--port", "0", "--db", (dir.path / "db.sqlite").string(),
                                       "--seed", VEXMOOR_SEED, "--settings", (dir.path / "settings.json").string()},
                                      {{"ASAN_OPTIONS", "detect_leaks=0"}});
    ASSERT_TRUE(server) << "the game server could not be started";
    const auto listening = window_test::listening_address(*server);
    ASSERT_TRUE(listening) << "the game server did not listen";
    const std::string url = *listening;

    auto x = window_test::start_xvfb();
    ASSERT_TRUE(x) << "Xvfb could not be started";
    auto game = ChildProcess::start({VEXMOOR_OPTIONS_WINDOW, "--limit", "100", "--server", url, "--data-dir",
                                     (dir.path / "save").string(), "--lang", "en", "--no-sound"},
                                    window_test::window_env(x->display));
    ASSERT_TRUE(game) << "options_window could not be started";

    std::string window;
    std::vector<std::string> saw;
    bool done = false;
    std::optional<int> stopped;
    while (!done) {
        const auto line = game->read_line(60s);
        if (!line) stopped = game->wait_exit(5s);
        ASSERT_TRUE(line) << "options_window stopped (exit " << stopped.value_or(-99) << ") after " << saw.size()
                          << " reports, the last " << (saw.empty() ? "" : saw.back());
        std::istringstream in(*line);
        std::string word;
        in >> word;
        if (word == "DONE") {
            done = true;
            continue;
        }
        if (word == "SAW") {
            saw.push_back(line->substr(4));
            continue;
        }
        if (window.empty()) window = window_test::find_window(x->display, game->pid(), "Vexmoor");
        ASSERT_FALSE(window.empty()) << "the program's window was not found";
        const std::string xdo = "DISPLAY=" + x->display + " xdotool ";
        std::fprintf(stderr, "options window test: %s\n", line->c_str());
        if (word == "CLICK") {
            int px = 0, py = 0;
            ASSERT_TRUE(in >> px >> py) << *line;
            // Press and release close together: the screen counts a touch as a tap only below 0.15 s.
            ASSERT_TRUE(run(window_test::click_command(x->display, window, px, py, 0)).first) << *line;
        } else if (word == "TYPE") {
            std::string text;
            std::getline(in >> std::ws, text);
            ASSERT_TRUE(run(xdo + "type --window " + window + " --delay 60 '" + text + "'").first) << *line;
        } else if (word == "KEY") {
            std::string key;
            int times = 1;
            ASSERT_TRUE(in >> key >> times) << *line;
            ASSERT_TRUE(
                run(xdo + "key --window " + window + " --repeat " + std::to_string(times) + " --delay 60 " + key).first)
                << *line;
        } else {
            FAIL() << "unknown request: " << *line;
        }
    }
    const std::vector<std::string> expected = {
        "CRYSTALS grew by the present",
        "GLOSSARY 0 ",  // the readings are lower case: "Taunt" finds nothing
        "GLOSSARY 1 [Taunt]",
        "RANKING 2",
        "REPLAY f2dEe seat 1 vs 007",  // the player sat at seat 1; a name of digits stays a name
        "REPLAY_END back on the option tab",
    };
    EXPECT_EQ(game->wait_exit(10s), std::optional<int>(0));
    EXPECT_EQ(saw, expected);
}

}  // namespace
