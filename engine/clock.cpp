/*
 * Holds the virtual clock and derives wall time from it by adding the whole seconds elapsed to a
 * base epoch.
 */
#include "engine/clock.h"

#include <atomic>
#include <cmath>

namespace eng {
namespace {
std::atomic<bool> g_baseSet{false};
std::atomic<std::time_t> g_base{0};
std::atomic<Ticks> g_now{0};
}  // namespace

Ticks secondsToTicks(double seconds) {
    // Written as a negation so that NaN also gives 0; 0.05 s gives 3000 ticks.
    if (!(seconds > 0)) return 0;
    return static_cast<Ticks>(std::llround(seconds * kTicksPerSecond));
}

void setWallClockBase(std::time_t epochAtZero) {
    g_base = epochAtZero;
    g_baseSet = true;
}

std::time_t wallTime() {
    if (!g_baseSet.exchange(true)) g_base = std::time(nullptr);
    return g_base + static_cast<std::time_t>(g_now / kTicksPerSecond);
}

Ticks now() {
    return g_now;
}
void setNow(Ticks t) {
    g_now = t;
}

}  // namespace eng
