#pragma once
// A Monte Carlo check of the PAR sheet: paid starts played through the real
// machine model (game/machine.h) and outcome engine, each draw from a
// generator of the simulation's own, so the sheet's arithmetic and the
// machine's rules are checked against each other.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/par_sheet.h"

namespace parsim {

// Starts are played in chunks of this many, each with its own nrand48 state
// derived from the seed and the chunk's number: the figures depend on the seed
// and the number of starts only, not on how many threads play the chunks.
constexpr std::int64_t kChunkStarts = 4096;
// The machine takes at most this many units on a symbol.
constexpr int kMaxUnitsPerSymbol = 999;

struct Figure {
    const char* key;    // json and csv name
    const char* label;  // text table
    double exact = 0;
    double simulated = 0;
    double low = 0, high = 0;  // the 95 % confidence interval of the simulated figure
    // (simulated - exact) over the simulated figure's standard error at the exact value.
    double z = 0;
    bool agrees() const { return exact >= low && exact <= high; }
};

struct Simulation {
    std::int64_t starts = 0;
    long seed = 0;
    std::vector<Figure> figures;  // return, hit frequency, sd, chance and luck stop shares, big win
};

// Why a bet layout cannot be played on the machine, or nothing when it can.
std::optional<std::string> unsupported(const board::Units& bet);

// Plays `starts` paid starts on `threads` threads (at least one) and sets the
// simulated figures beside the sheet's exact ones.
Simulation simulate(const par::Sheet& sheet, std::int64_t starts, long seed, int threads);

}  // namespace parsim
