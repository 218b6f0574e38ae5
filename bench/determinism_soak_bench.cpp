// The determinism soak: online battles with the CPU opponent on both seats over many seeds, through
// the real battle scene and engine, each one's uploaded record replayed headless by the replay
// runner's code, the rule state compared before every record. Reports the agreement (the goal is
// every battle) and battles per second (a battle here is the live battle and its replay).
// VEXMOOR_SOAK_SEEDS sets the number of seeds (1000 by default); VEXMOOR_ASSET_DIR the generated
// atlases (optional: without them the pictures are empty and the rules the same).
#include "tools/battle_tools/replay_run.hpp"
#include "tools/battle_tools/scripted_duel.hpp"
#include "tools/battle_tools/world.hpp"

#include "app/S_d.hpp"
#include "app/save_store.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

namespace {

int seeds() {
    const char* env = std::getenv("VEXMOOR_SOAK_SEEDS");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 1000;
}

// The CPU opponent on both seats of an online battle.
battle_tools::DuelOutcome play(platform::Application& app, int seed) {
    drivers::CpuAgent seat0, seat1;
    return battle_tools::play_duel(app, battle_tools::duel_for_seed(seed), seat0, seat1);
}

void BM_DeterminismSoak(benchmark::State& state) {
    platform::AppConfig config;
    config.mode = platform::RenderMode::null;
    platform::Application app(config);
    std::string error;
    if (!app.open(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const char* assets = std::getenv("VEXMOOR_ASSET_DIR");
    battle_tools::open_world(app, {assets && *assets ? assets : VEXMOOR_BUILD_DIR "/asset", true, false}, &error);
    auto save = std::make_unique<battle_tools::ScratchSave>("soak_bench");

    const int n = seeds();
    int agreed = 0, ended = 0;
    long long records = 0, turns = 0;
    for (auto _ : state) {
        for (int seed = 1; seed <= n; ++seed) {
            const auto live = play(app, seed);
            if (!live.ended) {
                std::fprintf(stderr, "seed %d: %s\n", seed, live.why.c_str());
                continue;
            }
            ++ended;
            turns += live.turns;
            std::string why;
            const auto record = battle_tools::read_stored_replay(live.record, &why);
            if (!record) {
                std::fprintf(stderr, "seed %d: record refused: %s\n", seed, why.c_str());
                continue;
            }
            const auto replay = battle_tools::run_replay(app, *record);
            records += static_cast<long long>(live.digests.size());
            const bool same = replay.end == battle_tools::ReplayOutcome::End::decided &&
                              replay.losing_seat == live.losing_seat && replay.digests == live.digests;
            if (same) {
                ++agreed;
            } else {
                std::size_t at = 0;
                while (at < live.digests.size() && at < replay.digests.size() && live.digests[at] == replay.digests[at])
                    ++at;
                std::fprintf(stderr,
                             "seed %d: the replay parts at record %d (%s, %zu records against %zu live, seat %d lost "
                             "against %d live)\n",
                             seed, at < live.digests.size() ? live.digests[at].index : -1,
                             battle_tools::end_name(replay.end), replay.digests.size(), live.digests.size(),
                             replay.losing_seat, live.losing_seat);
            }
        }
    }
    state.counters["seeds"] = n;
    state.counters["ended"] = ended;
    state.counters["agreement_percent"] = 100.0 * agreed / n;
    state.counters["battles_per_second"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
    state.counters["records_per_battle"] = ended ? double(records) / ended : 0;
    state.counters["turns_per_battle"] = ended ? double(turns) / ended : 0;
    save.reset();
    battle_tools::close_world();
}

BENCHMARK(BM_DeterminismSoak)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
