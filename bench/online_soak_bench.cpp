// The online soak: seeded rated matches between two game processes (online_peer: headless, the CPU
// answering for its own seat) through the room server on loopback, one side of each match through a
// relay that loses up to four battle messages in a row and repeats some, a few matches at once. A
// match agrees when both sides end the same battle (rule digest, log, loser, seed, the two seats)
// with the ratings a rated match gives. Every match that does not is printed with its seed and the
// last lines of both processes; each process gives up after a time limit, and so does the bench.
//   BM_OnlineSoak   counters: matches, finished (both printed a result), agreement (of matches),
//                   dropped and duplicated (by the relays), seconds_per_match.
// VEXMOOR_ONLINE_MATCHES (100), VEXMOOR_ONLINE_PARALLEL (8 at once) and VEXMOOR_ONLINE_SEED (that
// match alone, to run a failure again; VEXMOOR_TRACE=1 shows both processes' traces) change the run.
//   BM_OnlineRestartSoak   the scripted loop of tests/support/online_loop.hpp: pairs of players who keep
//                   meeting in room matches, one of them now and then killed (in the hand-shake, the
//                   mulligan or the battle) and started again with its save, with a watchdog on every
//                   process's frames and the start's black cover. Counters: runs, battles, kills, told
//                   (restarts that told of the interrupted battle), black_covers, double_wins, stalls,
//                   disagreements. VEXMOOR_LOOP_RUNS (200) and VEXMOOR_LOOP_LANES (6 pairs at once).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "standin/room_server/server.hpp"
#include "tests/support/online_loop.hpp"
#include "tests/support/online_match.hpp"
#include "tests/support/online_relay.hpp"

namespace {

using namespace std::chrono_literals;
using online_support::PeerRun;
using Clock = std::chrono::steady_clock;

int env_int(const char* name, int fallback) {
    const char* v = std::getenv(name);
    const int n = v && *v ? std::atoi(v) : 0;
    return n > 0 ? n : fallback;
}

struct MatchEnd {
    bool finished = false;
    std::vector<std::string> problems;
    int dropped = 0, duplicated = 0;
    double seconds = 0;
};

// The last lines of a process's output, indented, for a failure's report.
std::string tail(const PeerRun& p, std::size_t lines = 12) {
    std::string out;
    const std::size_t from = p.lines.size() > lines ? p.lines.size() - lines : 0;
    for (std::size_t i = from; i < p.lines.size(); ++i) out += "    " + p.lines[i] + "\n";
    return out;
}

class OnlineSoak {
public:
    explicit OnlineSoak(int server_port) : server_port_(server_port) {}

    // One match. The matches played at the same time differ in rating by far more than the
    // matchmaking wall, so that each process meets the one started with it.
    MatchEnd play(int seed, int lane) {
        const auto began = Clock::now();
        online_support::Relay::Loss loss;
        loss.on = true;
        loss.seed = std::uint64_t(seed);
        online_support::Relay relay(server_port_, loss);
        const int rate = 1500 + 2000 * lane;
        char id[2][12];
        std::snprintf(id[0], sizeof id[0], "P%04dA", seed % 10000);
        std::snprintf(id[1], sizeof id[1], "P%04dB", seed % 10000);
        PeerRun side[2];
        {
            // One start at a time: a process started by another lane meanwhile would hold this
            // one's pipe open.
            std::lock_guard<std::mutex> hold(start_);
            for (int s = 0; s < 2; ++s) {
                online_support::PeerOptions o;
                o.program = std::string(VEXMOOR_BUILD_DIR) + "/online_peer";
                o.id = id[s];
                // Odd seeds send the first side through the relay, even ones the second.
                o.port = s == seed % 2 ? server_port_ : relay.port();
                o.deck_seed = seed * 2 + s;
                o.rate = rate;
                o.limit_seconds = 300;
                // What a hundred matches write to standard error is noise unless traces are asked for.
                o.quiet = !std::getenv("VEXMOOR_TRACE");
                side[s] = online_support::start_peer(o);
            }
        }
        online_support::play(side[0], side[1], 320s);
        MatchEnd end;
        end.finished = side[0].result && side[1].result;
        end.problems = online_support::disagreements(side[0], side[1], rate);
        end.dropped = relay.dropped();
        end.duplicated = relay.duplicated();
        end.seconds = std::chrono::duration<double>(Clock::now() - began).count();
        if (!end.problems.empty()) {
            std::string why;
            for (const auto& p : end.problems) why += (why.empty() ? "" : "; ") + p;
            std::lock_guard<std::mutex> hold(report_);
            std::fprintf(stderr,
                         "online match seed %d (rating %d, side %d through the relay, %d lost, %d repeated, %.0f s): "
                         "%s\n  the first process's last lines:\n%s  the second's:\n%s",
                         seed, rate, 1 - seed % 2, end.dropped, end.duplicated, end.seconds, why.c_str(),
                         tail(side[0]).c_str(), tail(side[1]).c_str());
        }
        return end;
    }

private:
    int server_port_;
    std::mutex start_, report_;
};

// The online_peer program and a room server on loopback for a soak, or none with the bench skipped.
std::unique_ptr<standin::room::RoomServer> soak_rooms(benchmark::State& state, std::string& peer) {
    peer = std::string(VEXMOOR_BUILD_DIR) + "/online_peer";
    if (!std::filesystem::exists(peer)) {
        state.SkipWithError(("no " + peer + ": build the online_peer target").c_str());
        return nullptr;
    }
    if (!std::getenv("VEXMOOR_ASSET_DIR")) ::setenv("VEXMOOR_ASSET_DIR", VEXMOOR_BUILD_DIR "/asset", 1);
    standin::room::ServerOptions options;
    options.port = 0;
    auto server = std::make_unique<standin::room::RoomServer>(online_support::kRealtimeKey,
                                                              online_support::kRealtimeSecret, options);
    if (!server->start()) {
        state.SkipWithError("the room server cannot listen on loopback");
        return nullptr;
    }
    return server;
}

void BM_OnlineSoak(benchmark::State& state) {
    std::string peer;
    auto rooms = soak_rooms(state, peer);
    if (!rooms) return;
    standin::room::RoomServer& server = *rooms;
    std::vector<int> seeds;
    if (const int only = env_int("VEXMOOR_ONLINE_SEED", 0))
        seeds.push_back(only);
    else
        for (int n = 1; n <= env_int("VEXMOOR_ONLINE_MATCHES", 100); ++n) seeds.push_back(n);
    const int parallel = std::min<int>(env_int("VEXMOOR_ONLINE_PARALLEL", 8), int(seeds.size()));

    std::vector<MatchEnd> ends(seeds.size());
    for (auto _ : state) {
        OnlineSoak soak(server.port());
        std::vector<std::thread> lanes;
        for (int lane = 0; lane < parallel; ++lane)
            lanes.emplace_back([&, lane] {
                for (std::size_t i = std::size_t(lane); i < seeds.size(); i += std::size_t(parallel))
                    ends[i] = soak.play(seeds[i], lane);
            });
        for (auto& t : lanes) t.join();
    }
    server.stop();

    int finished = 0, agreed = 0, dropped = 0, duplicated = 0;
    double seconds = 0;
    std::string failed;
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        finished += ends[i].finished;
        agreed += ends[i].problems.empty();
        dropped += ends[i].dropped;
        duplicated += ends[i].duplicated;
        seconds += ends[i].seconds;
        if (!ends[i].problems.empty()) failed += " " + std::to_string(seeds[i]);
    }
    const double matches = double(seeds.size());
    std::fprintf(stderr, "online soak: %zu matches, %d finished, %d agree (%.1f%%); failed seeds:%s\n", seeds.size(),
                 finished, agreed, 100.0 * agreed / matches, failed.empty() ? " none" : failed.c_str());
    state.counters["matches"] = matches;
    state.counters["finished"] = finished;
    state.counters["agreement"] = agreed / matches;
    state.counters["dropped"] = dropped;
    state.counters["duplicated"] = duplicated;
    state.counters["seconds_per_match"] = seconds / matches;
}
BENCHMARK(BM_OnlineSoak)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_OnlineRestartSoak(benchmark::State& state) {
    std::string peer;
    auto rooms = soak_rooms(state, peer);
    if (!rooms) return;
    standin::room::RoomServer& server = *rooms;
    const int runs = env_int("VEXMOOR_LOOP_RUNS", 200);
    const int lanes = std::min(env_int("VEXMOOR_LOOP_LANES", 6), runs);
    const auto dir = std::filesystem::temp_directory_path() / ("vexmoor_restart_soak_" + std::to_string(::getpid()));
    std::vector<online_support::LoopReport> reports(static_cast<std::size_t>(lanes));
    std::mutex report_;
    for (auto _ : state) {
        std::vector<std::thread> threads;
        for (int lane = 0; lane < lanes; ++lane)
            threads.emplace_back([&, lane] {
                online_support::LoopOptions o;
                o.program = peer;
                o.port = server.port();
                char id[2][8];
                std::snprintf(id[0], sizeof id[0], "RS%02dAA", lane);
                std::snprintf(id[1], sizeof id[1], "RS%02dBB", lane);
                o.ids[0] = id[0];
                o.ids[1] = id[1];
                char password[8];
                std::snprintf(password, sizeof password, "loop%02d", lane);
                o.password = password;
                o.dir = dir / ("lane" + std::to_string(lane));
                o.seed = std::uint64_t(lane) + 1;
                o.quiet = !std::getenv("VEXMOOR_TRACE");
                online_support::LoopReport& report = reports[std::size_t(lane)];
                online_support::PeerLoop loop(o);
                for (int i = lane; i < runs; i += lanes) {
                    const std::size_t before = report.problems.size();
                    loop.run(i, report);
                    loop.watch(report);
                    std::lock_guard<std::mutex> hold(report_);
                    for (std::size_t p = before; p < report.problems.size(); ++p)
                        std::fprintf(stderr, "restart soak, lane %d: %s\n", lane, report.problems[p].c_str());
                }
            });
        for (auto& t : threads) t.join();
    }
    server.stop();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    online_support::LoopReport all;
    for (const auto& r : reports) {
        all.runs += r.runs;
        all.battles += r.battles;
        all.kills += r.kills;
        all.told += r.told;
        all.black_covers += r.black_covers;
        all.double_wins += r.double_wins;
        all.stalls += r.stalls;
        all.disagreements += r.disagreements;
    }
    std::fprintf(stderr,
                 "restart soak: %d runs, %d battles to their end, %d kills (%d told at the restart), %d black covers, "
                 "%d double wins, %d stalls, %d disagreements\n",
                 all.runs, all.battles, all.kills, all.told, all.black_covers, all.double_wins, all.stalls,
                 all.disagreements);
    state.counters["runs"] = all.runs;
    state.counters["battles"] = all.battles;
    state.counters["kills"] = all.kills;
    state.counters["told"] = all.told;
    state.counters["black_covers"] = all.black_covers;
    state.counters["double_wins"] = all.double_wins;
    state.counters["stalls"] = all.stalls;
    state.counters["disagreements"] = all.disagreements;
}
BENCHMARK(BM_OnlineRestartSoak)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
