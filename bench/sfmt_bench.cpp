// The shared generator against the standard library's Mersenne Twister: raw words
// and bounded draws of the kind the rules make (deck and hand sizes).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <utility>

#include "app/sfmt.hpp"

namespace {

void BM_SfmtNextMt(benchmark::State& state) {
    app::Sfmt g(1234);
    for (auto _ : state) benchmark::DoNotOptimize(g.nextMt());
}
BENCHMARK(BM_SfmtNextMt);

void BM_Mt19937Word(benchmark::State& state) {
    std::mt19937 g(1234);
    for (auto _ : state) benchmark::DoNotOptimize(g());
}
BENCHMARK(BM_Mt19937Word);

void BM_SfmtNextInt(benchmark::State& state) {
    app::Sfmt g(1234);
    const auto n = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(g.nextInt(n));
}
BENCHMARK(BM_SfmtNextInt)->Arg(2)->Arg(25);

void BM_Mt19937UniformInt(benchmark::State& state) {
    std::mt19937 g(1234);
    std::uniform_int_distribution<int> dist(0, static_cast<int>(state.range(0)) - 1);
    for (auto _ : state) benchmark::DoNotOptimize(dist(g));
}
BENCHMARK(BM_Mt19937UniformInt)->Arg(2)->Arg(25);

// A battle set-up's worth: reseed, then shuffle two decks of 25.
void BM_SfmtSeedAndShuffle(benchmark::State& state) {
    std::int32_t seed = 0;
    for (auto _ : state) {
        app::Sfmt g(seed++ % 10000);
        int deck[50];
        for (int i = 0; i < 50; ++i) deck[i] = i;
        for (int i = 49; i > 0; --i) std::swap(deck[i], deck[g.nextInt(i + 1)]);
        benchmark::DoNotOptimize(deck);
    }
}
BENCHMARK(BM_SfmtSeedAndShuffle);

}  // namespace

BENCHMARK_MAIN();
