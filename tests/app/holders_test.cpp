/*
 * Checks the static state behind S_d, P_d and G_d: the trace, copying, starting values, lookups by
 * name and the guard on writes from other threads. This state belongs to the whole process and
 * outlives each test. The starting-value tests hold only while nothing run before them has changed
 * those values, so a test that writes one should put it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string>
#include <thread>

#include "app/G_d.hpp"
#include "app/P_d.hpp"
#include "app/S_d.hpp"
#include "platform/asset_manager.hpp"

namespace app {
namespace {

TEST(Trace, KeepsTheLastFifteenLines) {
    // Clears lines left by earlier tests, so that the count below is exact.
    S_d::set_for_trace({});
    // Sixteen lines are one more than the trace keeps, so exactly the oldest must go.
    for (int n = 1; n <= 16; ++n) S_d::add_trace("line " + std::to_string(n));
    const auto& trace = S_d::for_trace();
    ASSERT_EQ(trace.size(), 15u);
    EXPECT_EQ(trace.front(), "line 2");
    EXPECT_EQ(trace.back(), "line 16");
}

TEST(Trace, GetTimeWritesTheElapsedMilliseconds) {
    S_d::set_for_trace({});
    S_d::set_time();
    std::int64_t mark = S_d::time();
    S_d::get_time();
    ASSERT_EQ(S_d::for_trace().size(), 1u);
    const std::string& line = S_d::for_trace().back();
    // std::stoll throws on an empty string, so this stops the test with a plain failure first.
    ASSERT_FALSE(line.empty());
    EXPECT_GE(std::stoll(line), 0);
    EXPECT_GE(S_d::time(), mark);
}

// Independence is checked both ways: the copy is changed and the source inspected, then part of
// the source is cleared and the copy inspected.
TEST(Clone, CopyIsIndependentOfItsSourceInNestedLists) {
    nlohmann::json source = nlohmann::json::parse(R"([[1, [2, 3]], {"log": [[4, 0, 1, 0, 2]]}, "text", true])");
    nlohmann::json copy = S_d::clone(source);
    ASSERT_EQ(copy, source);
    copy[0][1][0] = 99;
    copy[1]["log"][0].push_back(7);
    copy[2] = "changed";
    EXPECT_EQ(source[0][1][0], 2);
    EXPECT_EQ(source[1]["log"][0].size(), 5u);
    EXPECT_EQ(source[2], "text");
    source[0].clear();
    EXPECT_EQ(copy[0][1][0], 99);
}

TEST(InitialValues, SystemHolder) {
    EXPECT_FALSE(S_d::english());
    EXPECT_EQ(S_d::device(), "iphone");
    EXPECT_DOUBLE_EQ(S_d::match_ver(), 1.055);
    EXPECT_EQ(S_d::save_place(), "1003");
    EXPECT_TRUE(S_d::skip_frame());
    EXPECT_TRUE(S_d::touroku());
    EXPECT_EQ(S_d::debug_type(), 6);
    EXPECT_EQ(S_d::enemy_level(), 2);
    EXPECT_TRUE(S_d::ai());
    EXPECT_TRUE(S_d::marigan());
    EXPECT_FALSE(S_d::exe());
    EXPECT_EQ(S_d::battling_battle_mode(), "online");
    EXPECT_EQ(S_d::connect_type(), "rate");
    EXPECT_EQ(S_d::battle_mode(), -1);
    EXPECT_EQ(S_d::battle_password(), "");
    EXPECT_TRUE(S_d::replay_A().is_array());
    EXPECT_EQ(S_d::card_price(), (std::vector<int>{5, 10, 25}));
    EXPECT_EQ(S_d::new_card_price(), (std::vector<int>{3, 6, 15}));
    EXPECT_EQ(S_d::random(), nullptr);
    EXPECT_EQ(S_d::toChild(), nullptr);
}

// The 62 letters and digits less the 12 tested here leave the 50 required.
TEST(InitialValues, IdAlphabetLeavesOutLookAlikes) {
    const std::string& alphabet = S_d::random_str();
    ASSERT_EQ(alphabet.size(), 50u);
    for (char c : std::string("0IOclosvwxyz")) EXPECT_EQ(alphabet.find(c), std::string::npos) << c;
    std::string sorted = alphabet;
    std::sort(sorted.begin(), sorted.end());
    // Sorting brings equal characters together, so unique reaches the end only if none occurs
    // twice.
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
}

TEST(InitialValues, DeveloperProfile) {
    EXPECT_EQ(P_d::money(), 5000);
    EXPECT_EQ(P_d::apple(), 30);
    EXPECT_EQ(P_d::rate(), 1500);
    EXPECT_EQ(P_d::win_cpu().size(), 12u);
    ASSERT_EQ(P_d::present().size(), 1u);
    EXPECT_EQ(P_d::present()[0].size(), 3u);
    EXPECT_EQ(P_d::news()[0].size(), 6u);
    const nlohmann::json& decks = P_d::deck();
    ASSERT_EQ(decks.size(), 8u);
    // A usable deck: a jewel and exactly 25 cards.
    for (int slot : {0, 1}) {
        EXPECT_GE(decks[slot][0].get<int>(), 0);
        auto counts = decks[slot][1].get<std::vector<int>>();
        EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), 25) << slot;
    }
    // An unused slot has jewel -1, an empty list of counts and an empty text, so code that reads
    // decks must expect fewer counts than cards.
    EXPECT_EQ(decks[7], nlohmann::json::parse(R"([-1, [], ""])"));
}

// The name picks the accessor, and a name that leads to no manager gives a null pointer, so
// callers must test the result.
TEST(GraphicsHolder, AssetManagerByMemberName) {
    auto menu = std::make_shared<platform::AssetManager>("tex_1");
    G_d::set_asset_manager_1(menu);
    EXPECT_EQ(G_d::asset_manager_by_name("asset_manager_1"), menu);
    EXPECT_EQ(G_d::asset_manager_by_name("asset_manager"), G_d::asset_manager());
    EXPECT_EQ(G_d::asset_manager_by_name("asset_manager_3"), nullptr);
    EXPECT_EQ(G_d::asset_manager_by_name(""), nullptr);
    // Drops the holder's reference, so the manager does not live on into later tests.
    G_d::set_asset_manager_1(nullptr);
}

// The row counts 1, 2 and 3 differ, so an accessor returning the wrong table would show. Setting
// default tables afterwards must replace the old rows, not add to them, and also cleans up.
TEST(SystemHolder, SetTablesFillsEveryAccessor) {
    Tables t;
    t.card_data.push_back(Row{{Cell{std::string("card")}}});
    t.yougosyu_data.resize(2);
    t.battle_data.resize(3);
    S_d::set_tables(std::move(t));
    EXPECT_EQ(S_d::card_data().at(0).s(0), "card");
    EXPECT_EQ(S_d::yougosyu_data().size(), 2u);
    EXPECT_EQ(S_d::battle_data().size(), 3u);
    S_d::set_tables({});
    EXPECT_TRUE(S_d::card_data().empty());
}

// ---- the display-thread guard ----

TEST(DisplayThreadGuard, TheBoundThreadMayWrite) {
    S_d::bind_display_thread();
    S_d::set_sound_stock("se_tap");
    S_d::add_trace("bound");
    EXPECT_EQ(S_d::sound_stock(), "se_tap");
    S_d::set_sound_stock("");
    // Released last, so later tests can bind afresh; the other tests here write with no thread
    // bound at all.
    S_d::unbind_display_thread();
}

TEST(DisplayThreadGuardDeathTest, AnotherThreadWritingAborts) {
#ifdef NDEBUG
    // With NDEBUG the write would simply go through and the process would not die, so there is
    // nothing to test.
    GTEST_SKIP() << "the guard is compiled only into debug builds";
#else
    // This style runs the binary again for each death check, which suits a statement that starts
    // threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto write_from_worker = [](auto write) {
        S_d::bind_display_thread();
        // join waits for the worker to hit the guard. Destroying a running std::thread would also
        // end the process, but without the expected message.
        std::thread(write).join();
    };
    EXPECT_DEATH(write_from_worker([] { S_d::set_exe(true); }), "outside the display thread");
    EXPECT_DEATH(write_from_worker([] { G_d::set_text_effect(nullptr); }), "outside the display thread");
    EXPECT_DEATH(write_from_worker([] { P_d::set_money(1); }), "outside the display thread");
    EXPECT_DEATH(write_from_worker([] { S_d::add_trace("from the worker"); }), "outside the display thread");
    // The writes happened in child processes, so the value here is still the starting one.
    EXPECT_FALSE(S_d::exe());
#endif
}

}  // namespace
}  // namespace app
