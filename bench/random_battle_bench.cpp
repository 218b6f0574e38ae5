// Whole random battles through the real scene and engine (null renderer, fast clock, the generated
// atlases, so effect clips have their real lengths), on one core:
//   BM_RandomBattles   battles between random decks of the shipped cards, both seats playing at random
//                      among the legal records: battles per second (the aim: 200 or more), and per turn
//                      the wall time, the frames (each one step of the scene and the rules) and the
//                      records the seats made. First arg: frames between draws through the null renderer
//                      (1: every frame, as a window draws; 0: never, as the headless game runs); second
//                      arg 1: the instant clock (the rules as fast as they go, no animation drawn or
//                      written between its ends), whose records and digests are the same.
// engine_battle_bench's BM_ScriptedBattle is the same work on one fixed pair of decks.
#include "tools/drivers/battle_driver.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

namespace {

constexpr int k_battles = 200;

double thread_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_RandomBattles(benchmark::State& state) {
    drivers::World world(VEXMOOR_BUILD_DIR "/asset");
    drivers::BattleDriver driver(world);
    long long turns = 0, frames = 0, steps = 0, records = 0, battles = 0, unfinished = 0, refused = 0;
    double seconds = 0, cpu_seconds = 0;
    int n = 0;
    for (auto _ : state) {
        for (int i = 0; i < k_battles; ++i, ++n) {
            drivers::Chooser decks(std::uint64_t(n) * 104729 + 11);
            drivers::BattleSetup setup;
            setup.seed = n % 10000;
            setup.decks = {drivers::random_deck(decks), drivers::random_deck(decks)};
            setup.local = n % 2;
            setup.draw_every = int(state.range(0));
            setup.instant = state.range(1) != 0;
            drivers::RandomAgent a(std::uint64_t(n) * 2 + 1), b(std::uint64_t(n) * 2 + 2);
            const auto start = std::chrono::steady_clock::now();
            const double cpu_start = thread_seconds();
            const auto r = driver.run(setup, a, b);
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            cpu_seconds += thread_seconds() - cpu_start;
            turns += r.turns;
            frames += r.frames;
            steps += r.steps;
            records += (long long)r.log.size();
            unfinished += !r.ended;
            refused += r.refused;
            ++battles;
        }
    }
    const double per_turn = turns > 0 ? 1.0 / double(turns) : 0;
    state.counters["battles_per_s"] = double(battles) / seconds;
    // On a shared machine the wall clock also counts the others' work: this thread's own time is the one core.
    state.counters["battles_per_cpu_s"] = double(battles) / cpu_seconds;
    state.counters["turns_per_battle"] = double(turns) / double(battles);
    state.counters["ms_per_turn"] = seconds * 1000 * per_turn;
    state.counters["frames_per_turn"] = double(frames) * per_turn;
    state.counters["us_per_frame"] = frames > 0 ? seconds * 1e6 / double(frames) : 0;
    state.counters["steps_per_turn"] = double(steps) * per_turn;
    state.counters["records_per_turn"] = double(records) * per_turn;
    state.counters["unfinished"] = double(unfinished);
    state.counters["refused"] = double(refused);
}
BENCHMARK(BM_RandomBattles)->Args({1, 0})->Args({0, 0})->Args({0, 1})->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
