// Start-up: from process start to the first rendered frame, headless (one frame, one screenshot).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

void BM_StartupToFirstFrame(benchmark::State& state) {
    const std::string cmd = std::string(VEXMOOR_BUILD_DIR) +
                            "/vexmoor --headless --size 1080x1920 --frames 1 --screenshot /tmp/vexmoor_bench.png "
                            "--data-dir /tmp/vexmoor_bench_data >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(cmd.c_str()) != 0) {
            state.SkipWithError("the game did not start");
            break;
        }
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
