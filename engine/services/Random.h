#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The game's shared random engine. The C library's rand()/srand() are a separate source and are
// left alone.
class Random {
public:
    static constexpr uint32_t kDefaultSeed = 5489u;

    static std::mt19937& engine();
    static void seed(uint32_t value);
    // Uniform over [lo, hi], both ends included; the bounds may come in either order.
    static int randomInt(int lo, int hi);
    static double randomReal(double lo, double hi);
    static float randomReal(float lo, float hi);
    // Back to the default seed.
    static void reset();
};

}  // namespace engine
