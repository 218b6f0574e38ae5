// The determinism soak on a small scale: online battles with the CPU opponent on both seats, played
// through the real scene and engine, each one's uploaded record read back and replayed headless by the replay runner's
// code (frame by frame and on the instant clock), the rule state compared before every record. And the runner's refusal
// of damaged records.
#include "tools/battle_tools/replay_run.hpp"
#include "tools/battle_tools/scripted_duel.hpp"
#include "tools/battle_tools/world.hpp"

#include "app/S_d.hpp"
#include "battle/B_d.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

using battle_tools::ReplayOutcome;
using nlohmann::json;

// The tests share no state: each gets a new application, world and scratch save. All three go
// through play(), whose outcome carries the stored record, one rule-state digest for each record
// and the losing seat, and the tests then compare or damage these.
class SoakTest : public ::testing::Test {
protected:
    // The application must be open before open_world takes it. If open fails, ASSERT_TRUE leaves
    // SetUp at once, the test body is skipped and TearDown still runs.
    void SetUp() override {
        platform::AppConfig config;
        config.mode = platform::RenderMode::null;
        app_ = std::make_unique<platform::Application>(config);
        std::string error;
        ASSERT_TRUE(app_->open(&error)) << error;
        battle_tools::open_world(*app_, {battle_tools::asset_dir_for("", "."), true, false}, &error);
        save_ = std::make_unique<battle_tools::ScratchSave>("soak_test");
        // A failure shows both states where the runs part.
        battle_tools::keep_rule_dumps(true);
    }
    // Releases things in the reverse of SetUp's order: the save first, then the world, and the
    // application that the world was opened on last.
    void TearDown() override {
        save_.reset();
        battle_tools::close_world();
        app_.reset();
    }

    // The CPU opponent on both seats of an online battle.
    battle_tools::DuelOutcome play(int seed) {
        // New agents for each battle, so nothing an agent gathered in one duel can sway the next.
        // A refused request is a non-fatal failure, so the caller still gets the outcome to
        // examine.
        drivers::CpuAgent seat0, seat1;
        auto out = battle_tools::play_duel(*app_, battle_tools::duel_for_seed(seed), seat0, seat1);
        EXPECT_EQ(seat0.refused() + seat1.refused(), 0) << "the CPU refused a request";
        return out;
    }

    std::unique_ptr<platform::Application> app_;
    std::unique_ptr<battle_tools::ScratchSave> save_;
};

TEST_F(SoakTest, TwentyBattlesReplayRecordByRecord) {
    // The slots of ends are the losing seat plus one: slot 0 takes a losing seat of -1, slot 1
    // counts the losses of seat 0 and slot 2 those of seat 1.
    int turns = 0, records = 0, ends[3] = {0, 0, 0};
    for (int seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const auto live = play(seed);
        ASSERT_TRUE(live.ended) << live.why;
        // Setting SOAK_DEBUG to any value, even an empty one, prints the trace lines to stderr,
        // each marked with the seed.
        if (std::getenv("SOAK_DEBUG"))
            for (const auto& line : app::S_d::for_trace()) std::fprintf(stderr, "seed %d: %s\n", seed, line.c_str());
        std::string why;
        // The replay starts from the stored JSON form, so a value lost in writing or reading the
        // record shows up as a difference too.
        const auto record = battle_tools::read_stored_replay(live.record, &why);
        ASSERT_TRUE(record) << why;
        const auto replay = battle_tools::run_replay(*app_, *record);
        // The rules as fast as they go reach the same boards before every record.
        app_->clock().set_instant(true);
        const auto instant = battle_tools::run_replay(*app_, *record);
        // The application serves all twenty seeds, so the instant clock must be switched off again
        // here, or the next seed's live battle would run on it.
        app_->clock().set_instant(false);
        EXPECT_EQ(instant.digests, replay.digests);
        EXPECT_EQ(instant.losing_seat, replay.losing_seat);
        ASSERT_FALSE(live.digests.empty());
        // Only the common length is compared here. A run that stops early is reported further
        // down, after any earlier parting of the boards, which tells more about the cause.
        const std::size_t n = std::min(live.digests.size(), replay.digests.size());
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_EQ(replay.digests[i], live.digests[i])
                << "the boards part before record " << live.digests[i].index << "\nlive:\n"
                << live.digests[i].dump << "\nreplay:\n"
                << replay.digests[i].dump;
        ASSERT_EQ(replay.end, ReplayOutcome::End::decided) << battle_tools::end_name(replay.end) << ": " << replay.why;
        EXPECT_EQ(replay.losing_seat, live.losing_seat);
        EXPECT_EQ(replay.digests.size(), live.digests.size())
            << "live ends at record " << (live.digests.empty() ? -1 : live.digests.back().index) << ", the replay at "
            << (replay.digests.empty() ? -1 : replay.digests.back().index) << " of " << record->phase.size()
            << "; the log's tail "
            << battle::log_to_json(battle::Log(record->phase.end() - std::min<long>(4, long(record->phase.size())),
                                               record->phase.end()))
                   .dump();
        turns += live.turns;
        records += int(live.digests.size());
        ++ends[live.losing_seat + 1];
    }
    // Real battles, not openings: several turns each, and both seats win some.
    RecordProperty("turns", turns);
    RecordProperty("records", records);
    EXPECT_GE(turns, 20 * 6);
    EXPECT_GT(ends[1], 0);
    EXPECT_GT(ends[2], 0);
}

TEST_F(SoakTest, ADamagedRecordIsRefusedWithTheFieldAtFault) {
    const auto live = play(3);
    ASSERT_TRUE(live.ended) << live.why;
    struct Case {
        const char* field;
        json value;
    };
    // The first phase is JSON that never closes; the second parses but is still refused. The
    // others keep the field and spoil its value, down to a name given as an array in place of
    // text.
    const Case cases[] = {{"phase", "[[1,2,3],"},    {"phase", "[[1,0,5,0]]"}, {"seed", "-4"},
                          {"p1_deck", "[1,-2]"},     {"p0_jewel", "9"},        {"win", "x"},
                          {"p0_name", json::array()}};
    for (const auto& c : cases) {
        // Each case starts from a new copy of the good record, so exactly one field is wrong and
        // the reason can be pinned to it.
        json broken = live.record;
        broken[c.field] = c.value;
        std::string why;
        EXPECT_FALSE(battle_tools::read_stored_replay(broken, &why)) << c.field;
        // rfind from position 0 matches only at the start, so the reason must begin with the
        // field's name, not merely mention it.
        EXPECT_EQ(why.rfind(c.field, 0), 0u) << why;
    }
    json missing = live.record;
    missing.erase("p1_id");
    std::string why;
    EXPECT_FALSE(battle_tools::read_stored_replay(missing, &why));
    EXPECT_EQ(why, "no p1_id");
}

TEST_F(SoakTest, TheRunnerProgramPrintsTheResultAndRefusesDamage) {
    const auto live = play(5);
    ASSERT_TRUE(live.ended) << live.why;
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("soak_runner_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto good = dir / "good.json", bad = dir / "bad.json", out = dir / "out.txt";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the runner reads it.
    std::ofstream(good) << live.record.dump();
    json broken = live.record;
    broken["phase"] = "[[],[],[1,0,\"x\",0,0]]";
    std::ofstream(bad) << broken.dump();
    const std::string runner = VEXMOOR_REPLAY_RUNNER;
    ASSERT_EQ(std::system((runner + " " + good.string() + " > " + out.string() + " 2>&1").c_str()), 0);
    std::ifstream printed(out);
    std::string first, second;
    std::getline(printed, first);
    std::getline(printed, second);
    EXPECT_NE(first.find(": decided, seat " + std::to_string(live.losing_seat) + " lost"), std::string::npos) << first;
    // Sixteen hex digits and the closing null. The format pads with zeros, so a digest of 255
    // reads as fourteen zeros and then ff.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(live.final_digest));
    EXPECT_EQ(second, std::string("digest ") + hex);
    const int rc = std::system((runner + " " + bad.string() + " > " + out.string() + " 2>&1").c_str());
    // std::system returns a wait status, not the exit code itself, so WEXITSTATUS takes the code
    // out. A damaged record must give 3, as opposed to the 0 of a good run.
    EXPECT_EQ(WEXITSTATUS(rc), 3);
    std::ifstream refused(out);
    std::string line;
    std::getline(refused, line);
    EXPECT_NE(line.find("damaged record"), std::string::npos) << line;
    EXPECT_NE(line.find("phase"), std::string::npos) << line;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
