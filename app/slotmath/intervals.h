#pragma once
// The 95 % intervals slotmath's simulations print beside their figures.
#include <cstdint>
#include <vector>

namespace slotmath {

constexpr double kZ95 = 1.959963984540054;

struct Interval {
    double low = 0, high = 0;
};

// Wilson's interval of a share: honest near 0 and 1, where the normal one shrinks to a point.
Interval wilson(std::int64_t count, std::int64_t n);
// (simulated - exact) over the standard error; infinite when the error is 0 and they differ.
double zOf(double simulated, double exact, double se);

// A quantile of sorted values with its distribution-free interval: the order
// statistics whose ranks bound n p within 1.96 of its binomial sd.
struct Quantile {
    double value = 0;
    Interval interval;
};
Quantile quantileOf(const std::vector<std::int64_t>& sorted, double p);

}  // namespace slotmath
