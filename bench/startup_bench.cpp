// Start-up as a player meets it, at 480x800: the game's own executable code (bench/startup_probe.cpp runs
// shell::run_game and reports the milestones) started as a process, timed from the spawn to the frame on
// which the title screen stands and to the frame on which the hub stands alone, after a login at a loopback
// server and the four loading stages. Arg 0 starts on a fresh data folder every time (a first start), arg 1
// on the same one (every later start). The screenshot of a first frame is timed apart.
#include "app/S_d.hpp"
#include "app/save_store.hpp"
#include "platform/http.hpp"
#include "shell/save_setup.hpp"

#include "bench/loopback_login.hpp"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

const std::string k_build = VEXMOOR_BUILD_DIR;

struct Times {
    double title_ms = -1, hub_ms = -1, exit_ms = -1;
    int status = -1;
};

// Runs the program with its arguments; each line it prints is timed from the spawn.
Times run(const std::string& program, const std::vector<std::string>& args) {
    int out[2];
    Times t;
    if (::pipe(out) != 0) return t;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return t;
    }
    auto since = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };
    FILE* in = ::fdopen(out[0], "r");
    char line[512];
    while (in && std::fgets(line, sizeof line, in)) {
        const std::string l(line);
        if (l.starts_with("title")) t.title_ms = since();
        if (l.starts_with("hub")) t.hub_ms = since();
    }
    if (in) std::fclose(in);
    int status = 0;
    ::waitpid(pid, &status, 0);
    t.exit_ms = since();
    t.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return t;
}

std::filesystem::path fresh_dir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A known player's save in the folder, as the game leaves it after a registration.
void write_save(const std::filesystem::path& dir) {
    app::S_d::set_save_place("0");
    app::save_store::set_data_dir(dir);
    shell::write_first_save("AB12CD", "Moor", true);
    app::save_store::close();
}

void BM_ProcessToTitleAndHub(benchmark::State& state) {
    bench::LoopbackLogin server;
    const bool fresh_each_time = state.range(0) == 0;
    const auto dir = fresh_dir("vexmoor_bench_start_");
    write_save(dir);
    double title = 0, hub = 0, exit = 0;
    int runs = 0;
    for (auto _ : state) {
        if (fresh_each_time) {
            state.PauseTiming();
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir);
            write_save(dir);
            state.ResumeTiming();
        }
        const Times t = run(k_build + "/bench/startup_probe",
                            {"--headless", "--size", "480x800", "--no-sound", "--frames", "100000000", "--asset-dir",
                             k_build + "/asset", "--data-dir", dir.string(), "--server", server.address()});
        if (t.status != 0 || t.title_ms < 0 || t.hub_ms < 0) {
            std::fprintf(stderr, "status %d title %g hub %g\n", t.status, t.title_ms, t.hub_ms);
            state.SkipWithError("the game did not reach the hub");
            break;
        }
        title += t.title_ms;
        hub += t.hub_ms;
        exit += t.exit_ms;
        ++runs;
    }
    std::filesystem::remove_all(dir);
    if (runs == 0) return;
    state.counters["title_ms"] = title / runs;
    state.counters["hub_ms"] = hub / runs;
    state.counters["exit_ms"] = exit / runs;
}
BENCHMARK(BM_ProcessToTitleAndHub)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

// The headless run that draws one frame and writes it as a PNG, at 480x800.
void BM_FirstFrameScreenshot(benchmark::State& state) {
    const auto dir = fresh_dir("vexmoor_bench_shot_");
    const std::string shot = (dir / "shot.png").string();
    for (auto _ : state) {
        const Times t = run(k_build + "/vexmoor", {"--headless", "--size", "480x800", "--frames", "1", "--no-sound",
                                                   "--screenshot", shot, "--data-dir", dir.string()});
        if (t.status != 0) {
            state.SkipWithError("the game did not start");
            break;
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FirstFrameScreenshot)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
