// The stop-lamp draw against a bare lrand48 call, its lower limit.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "core/game_logic.h"

namespace {

void BM_Lrand48(benchmark::State& state) {
    srand48(1);
    for (auto _ : state) benchmark::DoNotOptimize(lrand48());
}
BENCHMARK(BM_Lrand48);

// Figures that walk the selection the furthest: the hundreds rule, then the 40-79 row.
void BM_MonteCarloPsel(benchmark::State& state) {
    srand48(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(CGameLogic::MonteCarloPsel(150, 60000, 600, 10, false, false));
}
BENCHMARK(BM_MonteCarloPsel);

void BM_MonteCarloPselBonus(benchmark::State& state) {
    srand48(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(CGameLogic::MonteCarloPsel(150, 60000, 600, 10, true, false));
}
BENCHMARK(BM_MonteCarloPselBonus);

}  // namespace
