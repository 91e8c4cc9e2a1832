/*
 * Produces a repeatable sequence from one 64-bit state, which next() advances and the float
 * helpers draw on.
 */
#include "engine/random.h"

namespace eng {
namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
}  // namespace

void Random::reseed(std::uint64_t seed) {
    state_ = 0;
    next();
    state_ += seed;
    next();
}

std::uint32_t Random::next() {
    std::uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined for this type, into 0 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

float Random::uniform() {
    // A float holds 24 bits exactly, so the largest result is 16777215/16777216, below 1.
    return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f);
}

float Random::range(float low, float high) {
    return low + (high - low) * uniform();
}

Random& effectsRandom() {
    static Random random;
    return random;
}

}  // namespace eng
