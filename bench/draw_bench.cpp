// The stop-lamp draw as a multiple of a bare lrand48 call, both timed in the
// same iteration so the ratio holds on any machine; the goal is 1.5 or less.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "core/game_logic.h"

namespace {

using Clock = std::chrono::steady_clock;

template <typename Draw>
void drawPerBareCall(benchmark::State& state, Draw draw) {
    constexpr int kBatch = 4096;
    srand48(1);
    Clock::duration bare{}, drawn{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int k = 0; k < kBatch; ++k) benchmark::DoNotOptimize(lrand48());
        const auto t1 = Clock::now();
        for (int k = 0; k < kBatch; ++k) benchmark::DoNotOptimize(draw());
        const auto t2 = Clock::now();
        bare += t1 - t0;
        drawn += t2 - t1;
    }
    state.counters["per_bare_call"] = static_cast<double>(drawn.count()) / static_cast<double>(bare.count());
    state.counters["goal"] = 1.5;
    state.SetItemsProcessed(state.iterations() * kBatch);
}

// Figures that walk the selection the furthest: the hundreds rule, then the 40-79 row.
void BM_DrawPerBareCall(benchmark::State& state) {
    drawPerBareCall(state, [] { return CGameLogic::MonteCarloPsel(150, 60000, 600, 10, false, false); });
}
BENCHMARK(BM_DrawPerBareCall);

void BM_BonusDrawPerBareCall(benchmark::State& state) {
    drawPerBareCall(state, [] { return CGameLogic::MonteCarloPsel(150, 60000, 600, 10, true, false); });
}
BENCHMARK(BM_BonusDrawPerBareCall);

// Figures that change at every draw, as the run counter does between starts:
// the selection is worked out each time.
void BM_DrawWithNewFiguresPerBareCall(benchmark::State& state) {
    int runs = 0;
    drawPerBareCall(state, [&] { return CGameLogic::MonteCarloPsel(150, 60000, 600, ++runs, false, false); });
}
BENCHMARK(BM_DrawWithNewFiguresPerBareCall);

}  // namespace
