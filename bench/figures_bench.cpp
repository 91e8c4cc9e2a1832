// Figures held against their limit in the same run: the PAR simulation's starts
// against bare generator draws, and the headless player's start-up against
// starting a program that does nothing.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/slotmath/par_simulation.h"
#include "core/par_sheet.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// One thread's simulated paid starts per second against nrand48 draws per
// second, timed alternately in the same iterations.
void BM_SimulatedStartsPerBareDraw(benchmark::State& state) {
    std::string error;
    par::Player player;
    player.figures = par::Figures{};
    const par::Sheet sheet = par::parSheet(player, *par::parseBet("", error));
    constexpr std::int64_t kStarts = parsim::kChunkStarts;
    unsigned short xsubi[3] = {1, 2, 3};
    drand48_data data{};
    Clock::duration simulated{}, drawn{};
    long seed = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(parsim::simulate(sheet, kStarts, ++seed, 1));
        const auto t1 = Clock::now();
        for (std::int64_t k = 0; k < kStarts; ++k) {
            long value = 0;
            nrand48_r(xsubi, &data, &value);
            benchmark::DoNotOptimize(value);
        }
        const auto t2 = Clock::now();
        simulated += t1 - t0;
        drawn += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations() * kStarts);
    const double startsPerSecond = n / std::chrono::duration<double>(simulated).count();
    const double drawsPerSecond = n / std::chrono::duration<double>(drawn).count();
    state.counters["starts_per_s"] = startsPerSecond;
    state.counters["draws_per_s"] = drawsPerSecond;
    state.counters["draws_per_start"] = drawsPerSecond / startsPerSecond;
}
BENCHMARK(BM_SimulatedStartsPerBareDraw)->Unit(benchmark::kMillisecond);

double runMs(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The transcript and the log go nowhere.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const auto t0 = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

// slotplay --headless from the start of the process to the first frame of the
// main menu (and its exit), against /bin/true started the same way.
void BM_HeadlessStartToMenu(benchmark::State& state) {
    std::vector<double> player, floor;
    for (auto _ : state) {
        const double p =
            runMs({SLOTPLAY_EXE, "--headless", "--script", SLOT_SOURCE_DIR "/bench/frames/menu.script",
                   "--assets", SLOT_BUILD_ASSET_ROOT});
        const double f = runMs({"/bin/true"});
        if (p < 0 || f < 0) {
            state.SkipWithError("slotplay did not run the script");
            return;
        }
        player.push_back(p);
        floor.push_back(f);
        state.SetIterationTime(p / 1000);
    }
    std::sort(player.begin(), player.end());
    std::sort(floor.begin(), floor.end());
    state.counters["median_ms"] = player[player.size() / 2];
    state.counters["true_ms"] = floor[floor.size() / 2];
    state.counters["per_true"] = player[player.size() / 2] / floor[floor.size() / 2];
    state.counters["goal_ms"] = 10;
}
BENCHMARK(BM_HeadlessStartToMenu)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
