// Soak: many seeded CPU-against-CPU battles through the real scene and engine, each replayed from its
// own log, with the rule digest compared at every record. Any battle whose replay departs from the
// live run, that does not end, or in which a record or a CPU reply was refused is printed with its
// seed and decks so that it can be run again alone (VEXMOOR_TRACE=1 prints the trace, with the reason
// of every refusal).
//   BM_CpuSoak/N   N battles; counters: agreement (replays equal to the live run, of N), ended,
//                  refused (by the battle, by the CPU host), records compared.
#include "tools/drivers/battle_driver.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

void BM_CpuSoak(benchmark::State& state) {
    drivers::World world(VEXMOOR_BUILD_DIR "/asset");
    drivers::BattleDriver driver(world);
    const int battles = int(state.range(0));
    int agreed = 0, ended = 0, refused = 0, battle_refused = 0, cpu_refused = 0;
    long long records = 0;
    for (auto _ : state) {
        for (int n = 0; n < battles; ++n) {
            // Decks: an opponent's against another's at a level of its own, or a random deck.
            drivers::Chooser choose(std::uint64_t(n) * 104729 + 11);
            drivers::BattleSetup setup;
            setup.seed = (n * 7919 + 13) % 10000;
            setup.local = n % 2;
            const int a = n % 12, b = (n / 12 + a + 1) % 12;
            setup.decks[0] = drivers::cpu_deck(a, 1 + n % 5);
            setup.decks[1] = n % 3 == 2 ? drivers::random_deck(choose) : drivers::cpu_deck(b, 1 + (n / 5) % 5);
            drivers::CpuAgent cpu0, cpu1;
            const auto live = driver.run(setup, cpu0, cpu1);
            drivers::LogAgent replay0(live.log), replay1(live.log);
            const auto again = driver.run(setup, replay0, replay1);
            const bool same = again.log == live.log && again.digests == live.digests &&
                              again.losing_seat == live.losing_seat && again.ended == live.ended;
            const int refusals = live.refused + again.refused + cpu0.refused() + cpu1.refused();
            battle_refused += live.refused + again.refused;
            cpu_refused += cpu0.refused() + cpu1.refused();
            agreed += same;
            ended += live.ended;
            refused += refusals;
            records += long(live.digests.size());
            if (!same || !live.ended || refusals != 0)
                std::fprintf(stderr, "soak battle %d (seed %d, decks %d and %s%d): %s%s%s, %d refusals, %zu records\n",
                             n, setup.seed, a, n % 3 == 2 ? "random " : "", n % 3 == 2 ? n : b,
                             same ? "replay agrees" : "REPLAY DIFFERS",
                             live.ended ? "" : ", not ended: ", live.stopped.c_str(), refusals, live.digests.size());
        }
    }
    state.counters["battles"] = battles;
    state.counters["agreement"] = double(agreed) / double(battles);
    state.counters["ended"] = ended;
    state.counters["refused"] = refused;
    state.counters["battle_refused"] = battle_refused;  // records the battle refused
    state.counters["cpu_refused"] = cpu_refused;        // requests the CPU host refused
    state.counters["records"] = double(records);
}
BENCHMARK(BM_CpuSoak)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
