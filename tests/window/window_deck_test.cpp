// The deck editor in a real window on a private X server, played with real mouse and keyboard input:
// a swipe turns the collection's page, clicks choose a jewel and add cards until the deck is complete
// (and saved by itself), a long press opens the rename window where typing names the deck, and after
// leaving the deck tab and coming back the deck is there as saved. Skipped where Xvfb or xdotool is
// missing.
#include "tests/window/x_display.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using window_test::ChildProcess;
using window_test::run;

struct Point {
    int x = 0, y = 0;
};

class DeckWindow {
public:
    // A control's place; a failure (and a point off the window) when the program has none.
    Point at_control(const std::string& name) {
        const auto p = where(name);
        EXPECT_TRUE(p) << name << " is not on the screen";
        return p.value_or(Point{-1, -1});
    }

    DeckWindow(ChildProcess& game, std::string display, std::string window)
        : game_(game), display_(std::move(display)), window_(std::move(window)) {}

    std::optional<Point> where(const std::string& name) {
        const auto reply = ask("where " + name);
        if (!reply) return std::nullopt;
        std::istringstream in(*reply);
        std::string at, got;
        Point p;
        if (!(in >> at >> got) || at != "AT" || got != name || !(in >> p.x >> p.y)) return std::nullopt;
        return p;
    }

    // The program's STATE line as key -> value ("[...]" values keep what is inside the brackets).
    std::map<std::string, std::string> state() {
        std::map<std::string, std::string> out;
        const auto reply = ask("state");
        if (!reply) return out;
        std::istringstream in(*reply);
        std::string word, key;
        in >> word;
        while (in >> key) {
            std::string value;
            in >> std::ws;
            if (in.peek() == '[') {
                in.get();
                std::getline(in, value, ']');
            } else {
                in >> value;
            }
            out[key] = value;
        }
        return out;
    }

    bool click(Point p) { return xdotool("mousemove --window " + window_ + at(p) + " sleep 0.05 click 1"); }
    bool press(Point p, double seconds) {
        return xdotool("mousemove --window " + window_ + at(p) + " sleep 0.05 mousedown 1 sleep " +
                       std::to_string(seconds) + " mouseup 1");
    }
    bool swipe(Point from, Point to) {
        std::string c = "mousemove --window " + window_ + at(from) + " sleep 0.05 mousedown 1";
        for (int i = 1; i <= 6; ++i)
            c += " sleep 0.02 mousemove --window " + window_ +
                 at({from.x + (to.x - from.x) * i / 6, from.y + (to.y - from.y) * i / 6});
        return xdotool(c + " sleep 0.05 mouseup 1");
    }
    bool keys(const std::string& args) { return xdotool(args); }
    static void settle(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

    // Waits until the state shows the value (the clock runs in real time, slower under load) and the
    // input lock is free; the last state seen, for the test's message.
    std::map<std::string, std::string> wait_for(const std::string& key, const std::string& value,
                                                std::chrono::milliseconds limit = 8s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        std::map<std::string, std::string> s;
        do {
            s = state();
            if ((key.empty() || s[key] == value) && s["exe"] == "0") return s;
            settle(0.1);
        } while (std::chrono::steady_clock::now() < deadline);
        return s;
    }
    void idle() { wait_for("", ""); }

    std::optional<std::string> ask(const std::string& command) {
        if (!game_.write_line(command)) return std::nullopt;
        return game_.read_line(5s);
    }

private:
    static std::string at(Point p) { return " " + std::to_string(p.x) + " " + std::to_string(p.y); }
    bool xdotool(const std::string& args) { return run("DISPLAY=" + display_ + " xdotool " + args).first; }

    ChildProcess& game_;
    std::string display_;
    std::string window_;
};

// The editor's program on a private X server, in the language given, once it is READY and its window
// is found.
class WindowDeck : public ::testing::Test {
protected:
    void launch(const std::string& lang, const std::string& limit) {
        xvfb_ = window_test::start_xvfb();
        ASSERT_TRUE(xvfb_) << "Xvfb could not be started or named no display";
        save_dir_.emplace("deck_window_" + lang);
        ASSERT_FALSE(save_dir_->path.empty());
        game_ = ChildProcess::start(
            {VEXMOOR_DECK_WINDOW, "--save-dir", save_dir_->path.string(), "--limit", limit, "--lang", lang},
            window_test::window_env(xvfb_->display), 1, false, true);
        ASSERT_TRUE(game_) << "deck_window could not be started";
        const auto ready = game_->read_line(45s);
        ASSERT_EQ(ready, std::optional<std::string>("READY")) << "exit " << game_->wait_exit(3s).value_or(-99);
        window_ = window_test::find_window(xvfb_->display, game_->pid(), "deck_window");
        ASSERT_FALSE(window_.empty()) << "the editor's window was not found";
        w_.emplace(*game_, xvfb_->display, window_);
    }
    void quit() {
        game_->write_line("quit");
        EXPECT_EQ(game_->wait_exit(10s), std::optional<int>(0));
    }

    std::optional<window_test::XServer> xvfb_;
    std::optional<window_test::TempDir> save_dir_;
    std::optional<ChildProcess> game_;
    std::string window_;
    std::optional<DeckWindow> w_;
};

TEST_F(WindowDeck, BuildsADeckByMouseNamesItByTypingAndFindsItAgainOnTheDeckTab) {
    if (const auto why = window_test::missing_x_tools(); !why.empty()) GTEST_SKIP() << why;
    launch("en", "80");
    if (HasFatalFailure()) return;
    DeckWindow& w = *w_;
    auto s = w.wait_for("maisu", "0");
    ASSERT_EQ(s["maisu"], "0") << "slot 1 starts empty";

    // A swipe to the left turns the collection to its second page.
    const auto pane = w.where("pane_down");
    ASSERT_TRUE(pane);
    ASSERT_TRUE(w.swipe(*pane, {pane->x - 150, pane->y}));
    EXPECT_EQ(w.wait_for("down_page", "2")["down_page"], "2");

    // The jewel first, then cards until the deck is complete.
    ASSERT_TRUE(w.click(w.at_control("button_gem")));
    ASSERT_EQ(w.wait_for("window", "0")["window"], "0");
    ASSERT_TRUE(w.click(w.at_control("gem_detail_topaz")));
    ASSERT_EQ(w.wait_for("gem", "0")["gem"], "0");
    for (int i = 0; i < 60 && s["maisu"] != "25"; ++i) {
        const auto tile = w.where("addable");
        if (!tile) {
            ASSERT_TRUE(w.swipe(*pane, {pane->x - 150, pane->y}));
        } else {
            ASSERT_TRUE(w.click(*tile));
        }
        DeckWindow::settle(0.1);
        s = w.wait_for("", "");
    }
    ASSERT_EQ(s["maisu"], "25");
    EXPECT_EQ(s["saved_total"], "25") << "the 25th card with a jewel saves the deck";
    EXPECT_EQ(s["saved_gem"], "0");
    EXPECT_EQ(s["deck_number"], "1");

    // A long press on the slot's tile opens the rename window; typing names the deck.
    ASSERT_TRUE(w.click(w.at_control("button_deck")));
    ASSERT_EQ(w.wait_for("window", "2")["window"], "2");
    ASSERT_TRUE(w.press(w.at_control("deck_button_1"), 0.6));
    s = w.wait_for("window", "3");
    ASSERT_EQ(s["window"], "3");
    EXPECT_EQ(s["input"], "Deck No2") << "the unnamed slot offers its preset name";
    ASSERT_TRUE(w.click(w.at_control("name_input")));
    ASSERT_TRUE(w.keys("key --delay 30 --repeat 10 BackSpace"));
    // (xdotool types Latin letters only: Xvfb has no input method for Japanese. The field's Japanese
    // text and its 10-character limit are tested headless.)
    ASSERT_TRUE(w.keys("type --delay 60 'Moor Deck'"));
    EXPECT_EQ(w.wait_for("input", "Moor Deck")["input"], "Moor Deck");
    ASSERT_TRUE(w.click(w.at_control("button_name_ok")));
    EXPECT_EQ(w.wait_for("window", "2")["saved_name"], "Moor Deck");
    ASSERT_TRUE(w.click(w.at_control("button_deck")));
    w.wait_for("window", "-1");

    // Away to the other tab and back: the editor is built anew from the save.
    ASSERT_TRUE(w.click(w.at_control("tab_battle")));
    ASSERT_EQ(w.wait_for("deck_tab", "0")["deck_tab"], "0");
    ASSERT_TRUE(w.click(w.at_control("tab_deck")));
    s = w.wait_for("deck_tab", "1");
    EXPECT_EQ(s["deck_tab"], "1");
    EXPECT_EQ(s["slot"], "1");
    EXPECT_EQ(s["maisu"], "25");
    EXPECT_EQ(s["gem"], "0");
    EXPECT_EQ(s["saved_name"], "Moor Deck");

    quit();
}

// The Japanese build's editor in a real window: a held collection card enlarges while the button is
// down and closes at its release. The window is captured with its tiles and with the enlargement, as a
// player sees them, for looking over (window_deck_ja_*.png in the build folder).
TEST_F(WindowDeck, InJapaneseAHeldCardEnlargesUntilItsRelease) {
    if (const auto why = window_test::missing_x_tools(); !why.empty()) GTEST_SKIP() << why;
    launch("ja", "60");
    if (HasFatalFailure()) return;
    DeckWindow& w = *w_;
    w.idle();
    const bool capture = window_test::installed("import");
    auto shoot = [&](const std::string& what) {
        if (capture)
            run("DISPLAY=" + xvfb_->display + " import -window " + window_ + " window_deck_ja_" + what + ".png");
    };
    shoot("editor");

    // A collection tile of the lower row: its enlargement stands in the deck's half.
    const Point tile = w.at_control("book5");
    ASSERT_TRUE(w.keys("mousemove --window " + window_ + " " + std::to_string(tile.x) + " " + std::to_string(tile.y) +
                       " sleep 0.05 mousedown 1"));
    std::map<std::string, std::string> s;
    for (int i = 0; i < 40 && s["samune"] != "1"; ++i) {
        DeckWindow::settle(0.1);
        s = w.state();
    }
    ASSERT_EQ(s["samune"], "1") << "a hold enlarges the card";
    DeckWindow::settle(0.6);  // its tween to full size
    shoot("held");
    EXPECT_EQ(w.state()["samune"], "1") << "the enlargement stays while the button is down";
    ASSERT_TRUE(w.keys("mouseup 1"));
    s = w.wait_for("samune", "0");
    EXPECT_EQ(s["samune"], "0") << "the release closes it";
    EXPECT_EQ(s["maisu"], "0") << "a hold adds nothing";

    quit();
}

}  // namespace
