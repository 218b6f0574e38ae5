// Soak: many seeded battles with the CPU on both seats, through the real scene and engine, each seed
// and pair of decks checked two ways:
// - as a CPU battle, replayed from its own log: the rule digest compared at every record, and the
//   log, the loser and the end; and played again on the instant clock (the rules as fast as they go),
//   which must make the same records with the same digests, record by record;
// - as an online battle (seat 0 by the touch path, seat 1 as the peer's records run), whose upload is
//   stored, read back by the game's replay reader and replayed by the replay runner's code, frame by
//   frame and on the instant clock: the rule digest compared before every record, and the loser.
// Any battle whose replay departs from the live run, that does not end, or in which a record or a
// CPU reply was refused is printed with its seed and decks so that it can be run again alone
// (VEXMOOR_TRACE=1 prints the trace, with the reason of every refusal).
//   BM_CpuSoak/N   N battles; counters: agreement (seeds whose replays all equal their live runs, of
//                  N), log_agreement, upload_agreement and instant_agreement (the instant runs of both
//                  ways against the frame-by-frame ones), ended, refused (by the
//                  battle, by the CPU host), records compared, turns per battle.
// VEXMOOR_SOAK_SEEDS sets the number of battles in place of N; VEXMOOR_ASSET_DIR the generated atlases.
#include "tools/battle_tools/replay_run.hpp"
#include "tools/battle_tools/scripted_duel.hpp"
#include "tools/battle_tools/world.hpp"
#include "tools/drivers/battle_driver.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct Tally {
    int agreed = 0, log_agreed = 0, upload_agreed = 0, instant_agreed = 0, ended = 0;
    int battle_refused = 0, cpu_refused = 0;
    long long records = 0, turns = 0;
};

// The CPU battle and its replay from the log; false (printed) when they part.
bool log_replay_agrees(drivers::BattleDriver& driver, const drivers::BattleSetup& setup, const std::string& name,
                       Tally& tally) {
    drivers::CpuAgent cpu0, cpu1;
    const auto live = driver.run(setup, cpu0, cpu1);
    drivers::LogAgent replay0(live.log), replay1(live.log);
    const auto again = driver.run(setup, replay0, replay1);
    const bool same = again.log == live.log && again.digests == live.digests && again.losing_seat == live.losing_seat &&
                      again.ended == live.ended;
    auto fast = setup;
    fast.instant = true;
    drivers::CpuAgent fast0, fast1;
    const auto instant = driver.run(fast, fast0, fast1);
    const bool instant_same = instant.log == live.log && instant.digests == live.digests &&
                              instant.losing_seat == live.losing_seat && instant.ended == live.ended;
    tally.instant_agreed += instant_same;
    if (!instant_same) {
        // Where the two runs part: the first record and the first digest that differ.
        std::size_t a = 0, d = 0;
        while (a < live.log.size() && a < instant.log.size() && live.log[a] == instant.log[a]) ++a;
        while (d < live.digests.size() && d < instant.digests.size() && live.digests[d] == instant.digests[d]) ++d;
        std::fprintf(stderr, "soak %s, instant run: records agree up to %zu of %zu/%zu, digests up to %zu of %zu/%zu\n",
                     name.c_str(), a, live.log.size(), instant.log.size(), d, live.digests.size(),
                     instant.digests.size());
    }
    const int battle_refused = live.refused + again.refused;
    const int cpu_refused = cpu0.refused() + cpu1.refused();
    tally.battle_refused += battle_refused;
    tally.cpu_refused += cpu_refused;
    tally.ended += live.ended;
    tally.records += long(live.digests.size());
    tally.turns += live.turns;
    const bool sound = same && instant_same && live.ended && battle_refused + cpu_refused == 0;
    if (!sound)
        std::fprintf(stderr, "soak %s, CPU battle: %s, %s%s%s, %d refusals, %zu records\n", name.c_str(),
                     same ? "replay agrees" : "REPLAY DIFFERS", instant_same ? "instant agrees" : "INSTANT DIFFERS",
                     live.ended ? "" : ", not ended: ", live.stopped.c_str(), battle_refused + cpu_refused,
                     live.digests.size());
    return sound;
}

// The same seed and decks as an online battle, and its upload replayed; false (printed) when they part.
bool upload_replay_agrees(platform::Application& app, const drivers::BattleSetup& setup, int n, const std::string& name,
                          Tally& tally) {
    drivers::CpuAgent seat0, seat1;
    const auto duel = battle_tools::duel_for(setup.seed, setup.decks, {n % 3, (n / 2) % 3});
    const auto live = battle_tools::play_duel(app, duel, seat0, seat1);
    const int cpu_refused = seat0.refused() + seat1.refused();
    tally.cpu_refused += cpu_refused;
    if (!live.ended) {
        std::fprintf(stderr, "soak %s, online battle: not ended: %s\n", name.c_str(), live.why.c_str());
        return false;
    }
    std::string why;
    const auto record = battle_tools::read_stored_replay(live.record, &why);
    if (!record) {
        std::fprintf(stderr, "soak %s, online battle: its upload refused: %s\n", name.c_str(), why.c_str());
        return false;
    }
    const auto replay = battle_tools::run_replay(app, *record);
    app.clock().set_instant(true);
    const auto instant = battle_tools::run_replay(app, *record);
    app.clock().set_instant(false);
    tally.records += static_cast<long long>(live.digests.size());
    const bool same = replay.end == battle_tools::ReplayOutcome::End::decided &&
                      replay.losing_seat == live.losing_seat && replay.digests == live.digests;
    const bool instant_same =
        instant.end == replay.end && instant.losing_seat == replay.losing_seat && instant.digests == replay.digests;
    if (!instant_same) std::fprintf(stderr, "soak %s, online battle: the INSTANT REPLAY DIFFERS\n", name.c_str());
    if (!same) {
        std::size_t at = 0;
        while (at < live.digests.size() && at < replay.digests.size() && live.digests[at] == replay.digests[at]) ++at;
        std::fprintf(stderr,
                     "soak %s, online battle: the upload's replay parts at record %d (%s, %zu records against %zu "
                     "live, seat %d lost against %d live)\n",
                     name.c_str(), at < live.digests.size() ? live.digests[at].index : -1,
                     battle_tools::end_name(replay.end), replay.digests.size(), live.digests.size(), replay.losing_seat,
                     live.losing_seat);
    } else if (cpu_refused != 0) {
        std::fprintf(stderr, "soak %s, online battle: %d CPU refusals\n", name.c_str(), cpu_refused);
    }
    return same && instant_same && cpu_refused == 0;
}

void BM_CpuSoak(benchmark::State& state) {
    // The generated atlases give the effect clips their real lengths (VEXMOOR_ASSET_DIR for others).
    const char* given = std::getenv("VEXMOOR_ASSET_DIR");
    const std::string assets = given && *given ? given : VEXMOOR_BUILD_DIR "/asset";
    drivers::World world(assets);
    std::string error;
    battle_tools::open_world(world.app(), {assets, true, false}, &error);
    auto save = std::make_unique<battle_tools::ScratchSave>("soak_bench");
    drivers::BattleDriver driver(world);
    const char* seeds = std::getenv("VEXMOOR_SOAK_SEEDS");
    const int battles = seeds && std::atoi(seeds) > 0 ? std::atoi(seeds) : int(state.range(0));
    Tally tally;
    for (auto _ : state) {
        for (int n = 0; n < battles; ++n) {
            // Decks: an opponent's against another's at a level of its own, or a random deck.
            drivers::Chooser choose(std::uint64_t(n) * 104729 + 11);
            drivers::BattleSetup setup;
            setup.seed = (n * 7919 + 13) % 10000;
            setup.local = n % 2;
            const int a = n % 12, b = (n / 12 + a + 1) % 12;
            // The CPU battle sets its opponents' seats up as the game does (their perks too); the online
            // battle plays the same decks.
            setup.opponents[0] = drivers::CpuOpponent{a, 1 + n % 5};
            setup.decks[0] = drivers::cpu_deck(a, 1 + n % 5);
            if (n % 3 == 2) {
                setup.decks[1] = drivers::random_deck(choose);
            } else {
                setup.opponents[1] = drivers::CpuOpponent{b, 1 + (n / 5) % 5};
                setup.decks[1] = drivers::cpu_deck(b, 1 + (n / 5) % 5);
            }
            char name[96];
            std::snprintf(name, sizeof name, "battle %d (seed %d, decks %d and %s%d)", n, setup.seed, a,
                          n % 3 == 2 ? "random " : "", n % 3 == 2 ? n : b);
            const bool by_log = log_replay_agrees(driver, setup, name, tally);
            const bool by_upload = upload_replay_agrees(world.app(), setup, n, name, tally);
            tally.log_agreed += by_log;
            tally.upload_agreed += by_upload;
            tally.agreed += by_log && by_upload;
        }
    }
    save.reset();
    battle_tools::close_world();
    state.counters["battles"] = battles;
    state.counters["agreement"] = double(tally.agreed) / double(battles);
    state.counters["log_agreement"] = double(tally.log_agreed) / double(battles);
    state.counters["upload_agreement"] = double(tally.upload_agreed) / double(battles);
    state.counters["instant_agreement"] = double(tally.instant_agreed) / double(battles);
    state.counters["ended"] = tally.ended;
    state.counters["refused"] = tally.battle_refused + tally.cpu_refused;
    state.counters["battle_refused"] = tally.battle_refused;  // records the battle refused
    state.counters["cpu_refused"] = tally.cpu_refused;        // requests the CPU host refused
    state.counters["records"] = double(tally.records);
    state.counters["turns_per_battle"] = tally.ended ? double(tally.turns) / tally.ended : 0;
}
BENCHMARK(BM_CpuSoak)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
