#pragma once
// The engine's own random numbers (particles and other effects). Kept apart
// from lrand48/srand48, whose sequence belongs to the game's outcome draws.
#include <cstdint>

namespace eng {

// PCG32 (O'Neill): small state, good quality, the same sequence everywhere.
class Random {
  public:
    explicit Random(std::uint64_t seed = 0x853c49e6748fea9bULL) { reseed(seed); }
    void reseed(std::uint64_t seed);
    std::uint32_t next();
    float uniform();                     // [0, 1)
    float range(float low, float high);  // [low, high)
    float spread(float centre, float variance) { return range(centre - variance, centre + variance); }

  private:
    std::uint64_t state_ = 0;
};

// The generator the engine's effects share.
Random& effectsRandom();

}  // namespace eng
