// The shop in a real window on a private X server, with real mouse input: a click on the gold
// pack, a click on the confirmation's OK, one drag of the mouse over the nine face-down cards,
// and a click on the reveal's OK; the saved collection has grown by the pack, and so has the count
// of owned kinds that the deck editor shows. Skipped where Xvfb or xdotool is missing.
#include "tests/window/x_display.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using window_test::ChildProcess;
using window_test::run;

std::vector<int> numbers_after(const std::string& line, const std::string& word) {
    std::istringstream in(line);
    std::string first;
    std::vector<int> out;
    if (!(in >> first) || first != word) return out;
    for (int v; in >> v;) out.push_back(v);
    return out;
}

// Pressed on the first card, through every card row by row in small steps, released on the last.
std::string sweep(const std::string& display, const std::string& window, const std::vector<int>& xy) {
    std::ostringstream c;
    c << "DISPLAY=" << display << " xdotool mousemove --window " << window << " " << xy[0] << " " << xy[1]
      << " sleep 0.15 mousedown 1 sleep 0.05";
    for (std::size_t i = 2; i + 1 < xy.size(); i += 2) {
        const int x0 = xy[i - 2], y0 = xy[i - 1], x1 = xy[i], y1 = xy[i + 1];
        for (int s = 1; s <= 6; ++s)
            c << " mousemove --window " << window << " " << x0 + (x1 - x0) * s / 6 << " " << y0 + (y1 - y0) * s / 6
              << " sleep 0.03";
    }
    c << " sleep 0.1 mouseup 1";
    return c.str();
}

TEST(WindowShop, BuyingAGoldPackAndUncoveringItByMouseGrowsTheCollection) {
    if (const auto why = window_test::missing_x_tools(); !why.empty()) GTEST_SKIP() << why;
    auto x = window_test::start_xvfb();
    ASSERT_TRUE(x) << "Xvfb could not be started or named no display";

    const window_test::TempDir data_dir("shop_window");
    ASSERT_FALSE(data_dir.path.empty());
    auto shop = ChildProcess::start({VEXMOOR_SHOP_WINDOW, "--save-dir", data_dir.path.string(), "--limit", "60"},
                                    window_test::window_env(x->display));
    ASSERT_TRUE(shop) << "shop_window could not be started";

    const auto ready = shop->read_line(45s);
    ASSERT_TRUE(ready) << "shop_window printed no READY line (exit " << shop->wait_exit(3s).value_or(-99) << ")";
    const auto gold = numbers_after(*ready, "READY");
    ASSERT_EQ(gold.size(), 2u) << *ready;
    const std::string window = window_test::find_window(x->display, shop->pid(), "shop_window");
    ASSERT_FALSE(window.empty()) << "the shop's window was not found";

    ASSERT_TRUE(run(window_test::click_command(x->display, window, gold[0], gold[1], 0.08)).first);
    const auto confirm_line = shop->read_line(10s);
    ASSERT_TRUE(confirm_line) << "the confirmation did not open";
    const auto ok = numbers_after(*confirm_line, "CONFIRM");
    ASSERT_EQ(ok.size(), 2u) << *confirm_line;

    ASSERT_TRUE(run(window_test::click_command(x->display, window, ok[0], ok[1], 0.08)).first);
    const auto pack_line = shop->read_line(10s);
    ASSERT_TRUE(pack_line) << "the pack was not revealed";
    const auto pack = numbers_after(*pack_line, "PACK");
    ASSERT_EQ(pack.size(), 20u) << *pack_line;

    // The nine places in reading order, row by row.
    std::vector<std::pair<int, int>> places;
    for (std::size_t i = 0; i < 18; i += 2) places.push_back({pack[i], pack[i + 1]});
    std::sort(places.begin(), places.end(),
              [](auto a, auto b) { return std::tie(a.second, a.first) < std::tie(b.second, b.first); });
    std::vector<int> path;
    for (auto [px, py] : places) {
        path.push_back(px);
        path.push_back(py);
    }
    ASSERT_TRUE(run(sweep(x->display, window, path)).first);
    const auto uncovered = shop->read_line(10s);
    ASSERT_TRUE(uncovered) << "not every card was uncovered";
    EXPECT_EQ(*uncovered, "UNCOVERED 9");

    ASSERT_TRUE(run(window_test::click_command(x->display, window, pack[18], pack[19], 0.08)).first);
    const auto done = shop->read_line(10s);
    ASSERT_TRUE(done) << "the reveal did not close";
    const auto counts = numbers_after(*done, "DONE");
    ASSERT_EQ(counts.size(), 3u) << *done;
    // Nine cards, a prize card among them paid as gold instead (300 or 500).
    const int prizes = counts[2] == 200 ? 0 : 1;
    EXPECT_TRUE(counts[2] == 200 || counts[2] == 500 || counts[2] == 700) << *done;
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(counts[1], 9 - prizes) << *done;
    // The deck editor's count of owned kinds grew from nothing by the pack's different cards.
    const auto deck_line = shop->read_line(10s);
    ASSERT_TRUE(deck_line) << "no deck editor count";
    const auto deck = numbers_after(*deck_line, "DECK");
    ASSERT_EQ(deck.size(), 2u) << *deck_line;
    EXPECT_EQ(deck[0], 0);
    EXPECT_GE(deck[1], 1);
    EXPECT_LE(deck[1], 9 - prizes);
    EXPECT_EQ(shop->wait_exit(10s), std::optional<int>(0));
}

}  // namespace
