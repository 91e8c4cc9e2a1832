#include "app/slotmath/intervals.h"

#include <algorithm>
#include <cmath>

namespace slotmath {

Interval wilson(std::int64_t count, std::int64_t n) {
    if (n <= 0) return {0, 1};
    const double size = static_cast<double>(n);
    const double p = static_cast<double>(count) / size;
    const double z2n = kZ95 * kZ95 / size;
    const double centre = (p + z2n / 2) / (1 + z2n);
    const double half = kZ95 / (1 + z2n) * std::sqrt(p * (1 - p) / size + z2n / (4 * size));
    // None seen or all seen: the interval ends at 0 or 1 itself, not a rounding away.
    return {count == 0 ? 0 : std::max(centre - half, 0.0), count == n ? 1 : std::min(centre + half, 1.0)};
}

double zOf(double simulated, double exact, double se) {
    if (se > 0) return (simulated - exact) / se;
    return simulated == exact ? 0 : std::copysign(HUGE_VAL, simulated - exact);
}

Quantile quantileOf(const std::vector<std::int64_t>& sorted, double p) {
    Quantile q;
    if (sorted.empty()) return q;
    const auto n = static_cast<double>(sorted.size());
    const auto at = [&](double rank) {
        const auto k = static_cast<std::size_t>(std::clamp(rank, 0.0, n - 1));
        return static_cast<double>(sorted[k]);
    };
    // The lower quantile: the value at rank ceil(n p), counted from 1.
    q.value = at(std::ceil(n * p) - 1);
    const double half = kZ95 * std::sqrt(n * p * (1 - p));
    q.interval = {at(std::floor(n * p - half) - 1), at(std::ceil(n * p + half) - 1)};
    return q;
}

}  // namespace slotmath
