// The CPU opponent in whole battles through the real scene and engine (null renderer, fast clock):
//   BM_CpuVsRandom      the level-5 CPU of each opponent in turn (its deck and perks) against seeded random play over
//   200
//                       battles: the CPU's win rate, and the cost of its requests (latency p50, p99
//                       and maximum in milliseconds on one core, evaluations per request, mean and
//                       maximum: the budget of 10000 is tested only between card costs, so a request
//                       can overshoot it by what one cost's searches make).
//   BM_CpuOnWorker      CPU battles whose CPU seat is the scene's own host on the worker thread: the
//                       longest frame of the display thread while the CPU's turn runs.
#include "tools/drivers/battle_driver.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int k_battles = 200;

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto at = std::size_t(p * double(v.size() - 1) + 0.5);
    return v[std::min(at, v.size() - 1)];
}

void BM_CpuVsRandom(benchmark::State& state) {
    drivers::World world(VEXMOOR_BUILD_DIR "/asset");
    drivers::BattleDriver driver(world);
    int wins = 0, losses = 0, draws = 0, unfinished = 0, refused = 0;
    long long turns = 0;
    std::vector<double> ms;
    std::vector<int> evaluations;
    for (auto _ : state) {
        for (int n = 0; n < k_battles; ++n) {
            drivers::Chooser decks(std::uint64_t(n) * 7919 + 1);
            drivers::BattleSetup setup;
            setup.seed = 2000 + n;
            const int cpu_seat = n % 2;
            setup.local = (n / 2) % 2;
            setup.opponents[std::size_t(cpu_seat)] = drivers::CpuOpponent{n % 12, 5};
            setup.decks[std::size_t(1 - cpu_seat)] = drivers::random_deck(decks);
            drivers::CpuAgent cpu;
            drivers::RandomAgent random(std::uint64_t(n) + 17);
            const auto r = cpu_seat == 0 ? driver.run(setup, cpu, random) : driver.run(setup, random, cpu);
            if (!r.ended)
                ++unfinished;
            else if (r.losing_seat == -1)
                ++draws;
            else if (r.losing_seat == cpu_seat)
                ++losses;
            else
                ++wins;
            refused += r.refused + cpu.refused();
            turns += r.turns;
            for (const auto& q : cpu.requests()) {
                ms.push_back(q.milliseconds);
                evaluations.push_back(q.evaluations);
            }
        }
    }
    double mean_evaluations = 0;
    for (int e : evaluations) mean_evaluations += e;
    if (!evaluations.empty()) mean_evaluations /= double(evaluations.size());
    state.counters["win_rate"] = double(wins) / double(k_battles);
    state.counters["losses"] = losses;
    state.counters["draws"] = draws;
    state.counters["unfinished"] = unfinished;
    state.counters["refused"] = refused;
    state.counters["turns_per_battle"] = double(turns) / double(k_battles);
    state.counters["requests"] = double(ms.size());
    state.counters["p50_ms"] = percentile(ms, 0.5);
    state.counters["p99_ms"] = percentile(ms, 0.99);
    state.counters["max_ms"] = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
    state.counters["evals_mean"] = mean_evaluations;
    state.counters["evals_max"] = evaluations.empty() ? 0 : *std::max_element(evaluations.begin(), evaluations.end());
}
BENCHMARK(BM_CpuVsRandom)->Iterations(1)->Unit(benchmark::kSecond);

void BM_CpuOnWorker(benchmark::State& state) {
    drivers::World world(VEXMOOR_BUILD_DIR "/asset");
    drivers::BattleDriver driver(world);
    double longest = 0;
    int ended = 0;
    for (auto _ : state) {
        for (int n = 0; n < 12; ++n) {
            drivers::BattleSetup setup;
            setup.seed = 3000 + n;
            setup.opponents = {drivers::CpuOpponent{(n + 3) % 12, 5}, drivers::CpuOpponent{n, 5}};
            setup.cpu_seat_on_worker = true;
            drivers::CpuAgent local;
            drivers::CpuAgent unused;
            const auto r = driver.run(setup, local, unused);
            ended += r.ended;
            longest = std::max(longest, r.longest_cpu_turn_frame_ms);
        }
    }
    state.counters["battles_ended"] = ended;
    state.counters["longest_cpu_turn_frame_ms"] = longest;
}
BENCHMARK(BM_CpuOnWorker)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
