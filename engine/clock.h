#pragma once
// Virtual time. The director advances it in fixed frames of 1/60 s; all timing
// is kept in integer ticks of 1/60000 s so that sums of the usual durations
// (0.05, 0.1, 0.2, 0.4 s) land exactly on frame boundaries.
#include <cstdint>
#include <ctime>

namespace eng {

using Ticks = std::int64_t;
constexpr Ticks kTicksPerSecond = 60000;
constexpr Ticks kTicksPerFrame = kTicksPerSecond / 60;

Ticks secondsToTicks(double seconds);
inline double ticksToSeconds(Ticks t) {
    return static_cast<double>(t) / kTicksPerSecond;
}

// The wall clock the game reads instead of time(): the epoch second set at
// virtual time 0 plus the virtual time elapsed. Defaults to the real time at
// first use unless set.
void setWallClockBase(std::time_t epochAtZero);
std::time_t wallTime();

// Current virtual time. Inside a timer or action call-back this is the exact
// moment the event fell due, not the end of the frame being run.
Ticks now();
void setNow(Ticks t);  // director only

}  // namespace eng
