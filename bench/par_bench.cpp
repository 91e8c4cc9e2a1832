// The PAR sheet's cost: the whole sheet as slotmath par works it out, and its
// largest part, one paid start with the convolution of its bonus runs.
#include <benchmark/benchmark.h>

#include "core/par_sheet.h"

namespace {

const board::Units kEveryUnit{1, 1, 1, 1, 1, 1, 1, 1};

void BM_ParSheet(benchmark::State& state) {
    const par::Player player{par::Figures{}, 0, 1};
    for (auto _ : state) benchmark::DoNotOptimize(par::parSheet(player, kEveryUnit));
}
BENCHMARK(BM_ParSheet)->Unit(benchmark::kMillisecond);

void BM_ParStart(benchmark::State& state) {
    const par::Player player{par::Figures{}, 0, 1};
    for (auto _ : state) benchmark::DoNotOptimize(par::startSheet(player, kEveryUnit));
}
BENCHMARK(BM_ParStart)->Unit(benchmark::kMillisecond);

}  // namespace
