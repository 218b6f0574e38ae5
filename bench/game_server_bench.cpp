// Load on the stand-in game server over loopback: 200 clients at once, each logging in, uploading its save
// and posting battles for 20 s (or until each has made its share of requests). Reports requests per second
// and the p50/p99 latency, and fails when any request failed or a stored row is missing.
// VEXMOOR_BENCH_CLIENTS and VEXMOOR_BENCH_SECONDS shorten a trial run.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/S_d.hpp"
#include "app/base645.hpp"
#include "platform/http.hpp"
#include "platform/random_source.hpp"
#include "standin/game_server/config.hpp"
#include "standin/game_server/server.hpp"
#include "standin/game_server/sqlite_storage.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int env_int(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::max(1, std::atoi(v)) : fallback;
}

constexpr int kMaxRequestsPerClient = 6000;
const std::string kForm = "application/x-www-form-urlencoded";

std::string player_id(int i) {
    const std::string& a = app::S_d::random_str();
    return std::string("Bn") + a[i % 49] + a[(i / 49) % 49] + a[(i / 2401) % 49] + "K";
}

std::string summary(int rate) {
    std::string cards = "[";
    for (int i = 0; i < 400; ++i) cards += (i ? "," : "") + std::to_string(i % 3);
    std::string archive = "[0";
    for (int i = 1; i < 35; ++i) archive += ",0";
    return std::to_string(rate) + " " + cards + "] 1200 340 [5,4,3,2,1,0,0,0,0,0,0,0] [12,7] [3,1] [0,0] 9 " + archive +
           "]";
}

platform::FormFields battle(const std::string& name, const std::string& p0, const std::string& p1) {
    std::string phase = "[[3,7],[1,2]";
    for (int i = 0; i < 60; ++i) phase += ",[" + std::to_string(1 + i % 4) + "," + std::to_string(i % 2) + ",5,0,1]";
    phase += "]";
    return {{"type", "free"},         {"name", name},
            {"phase", phase},         {"win", "0"},
            {"seed", "4821"},         {"finish_type", "normal"},
            {"room", "none"},         {"p0_id", p0},
            {"p0_chara", "3"},        {"p0_deck", "[2,0,1,3]"},
            {"p0_jewel", "2"},        {"p0_name", "Ann"},
            {"p0_rate", "1500"},      {"p1_id", p1},
            {"p1_chara", "1"},        {"p1_deck", "[0,2,2]"},
            {"p1_jewel", "4"},        {"p1_name", "Bob"},
            {"p1_rate", "1500"},      {"p0_time", "3120"},
            {"p1_time", "2875"},      {"p0_device", "desktop"},
            {"p1_device", "desktop"}, {"network_catch", "[]"}};
}

void BM_GameServerLoad(benchmark::State& state) {
    const int clients = env_int("VEXMOOR_BENCH_CLIENTS", 200);
    const auto duration = std::chrono::seconds(env_int("VEXMOOR_BENCH_SECONDS", 20));

    std::string templ = (fs::temp_directory_path() / "server_bench_XXXXXX").string();
    if (!::mkdtemp(templ.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path dir = templ;
    auto storage = std::make_unique<standin::SqliteStorage>(dir / "db.sqlite");
    standin::SeedResult seed = standin::parse_seed(
        nlohmann::json::parse(R"({"version": {"battle_match": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],
            "battle_wall": 200, "api": "k", "secret": "s", "season": 1, "android": 1, "android_english": 1,
            "ios": 1, "ios_english": 1}})"),
        dir);
    const standin::Scrambler scrambler = standin::configured_scrambler();
    auto endpoints = std::make_unique<standin::Endpoints>(*storage, std::move(*seed.seed), scrambler);
    standin::ServerOptions options;
    options.port = 0;
    auto server = std::make_unique<standin::GameServer>(*endpoints, options);
    if (!server->start()) {
        state.SkipWithError("the server did not start");
        return;
    }
    const int port = server->port();

    // Accounts first: registration hashes passwords, which is slow by design and not what this measures.
    {
        std::vector<std::thread> t;
        std::atomic<int> next{0};
        for (int w = 0; w < 8; ++w)
            t.emplace_back([&] {
                httplib::Client c("127.0.0.1", port);
                platform::SeededRandomSource r(1000 + w);
                for (int i; (i = next++) < clients;) {
                    const std::string all = app::Base645::encrypts(player_id(i) + " 0 -5 -5 pass1234 7", scrambler.key,
                                                                   scrambler.marker, r);
                    c.Post("/login.php", platform::encode_form({{"all", all}}), kForm);
                }
            });
        for (auto& th : t) th.join();
    }

    std::atomic<long> failures{0}, uploads{0}, battles{0};
    std::vector<std::vector<double>> latencies(clients);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const auto end = start + duration;
        std::vector<std::thread> threads;
        for (int i = 0; i < clients; ++i) {
            threads.emplace_back([&, i] {
                httplib::Client c("127.0.0.1", port);
                c.set_keep_alive(true);
                c.set_tcp_nodelay(true);
                c.set_read_timeout(60, 0);
                platform::SeededRandomSource r(i);
                const std::string id = player_id(i), other = player_id((i + 1) % clients);
                const std::string& a = app::S_d::random_str();
                auto& lat = latencies[i];
                lat.reserve(kMaxRequestsPerClient);
                for (int k = 0; Clock::now() < end && static_cast<int>(lat.size()) + 3 <= kMaxRequestsPerClient; ++k) {
                    auto timed = [&](const char* path, const platform::FormFields& fields, const char* expect) {
                        const std::string body = platform::encode_form(fields);
                        const auto t0 = Clock::now();
                        auto res = c.Post(path, body, kForm);
                        lat.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                        const bool ok = res && res->status == 200 && res->body.find(expect) != std::string::npos;
                        if (!ok) {
                            ++failures;
                            if (failures < 5)
                                std::fprintf(stderr, "%s: %s\n", path,
                                             res ? std::to_string(res->status).c_str()
                                                 : httplib::to_string(res.error()).c_str());
                        }
                        return ok;
                    };
                    timed("/login.php",
                          {{"all", app::Base645::encrypts(id + " " + std::to_string(k + 1) + " 9 9 all uuid",
                                                          scrambler.key, scrambler.marker, r)}},
                          "player=");
                    if (timed("/upload.php",
                              {{"all", app::Base645::encrypts(summary(1500 + k), scrambler.key, scrambler.marker, r)},
                               {"id", app::Base645::encrypts(id, scrambler.key, scrambler.marker, r)},
                               {"name", "Ann"}},
                              "result=ok"))
                        ++uploads;
                    const std::string name =
                        std::string("f") + a[i % 49] + a[(i / 49) % 49] + a[k % 49] + a[(k / 49) % 49];
                    if (timed("/battle.php", battle(name, id, other), "result=ok")) ++battles;
                }
            });
        }
        for (auto& t : threads) t.join();
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
    }

    std::vector<double> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    auto pct = [&](double p) { return all.empty() ? 0.0 : all[static_cast<std::size_t>(p * (all.size() - 1))]; };
    const standin::StorageCounts n = storage->counts();
    state.counters["clients"] = clients;
    state.counters["requests"] = static_cast<double>(all.size());
    state.counters["requests_per_s"] = all.size() / seconds;
    state.counters["p50_ms"] = pct(0.50);
    state.counters["p99_ms"] = pct(0.99);
    state.counters["failures"] = static_cast<double>(failures.load());
    state.counters["uploads_stored"] = static_cast<double>(n.uploads);
    state.counters["battles_stored"] = static_cast<double>(n.battles);

    server.reset();
    endpoints.reset();
    storage.reset();
    fs::remove_all(dir);
    if (failures.load() != 0) state.SkipWithError("some requests failed");
    if (n.uploads != uploads.load() || n.battles != battles.load() || n.accounts != clients)
        state.SkipWithError("rows are missing from the database");
}
BENCHMARK(BM_GameServerLoad)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
