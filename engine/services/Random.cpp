/*
 * Draws random numbers from one generator that starts from a fixed seed, so the same order of
 * calls repeats the same sequence until it is reseeded.
 */
#include "engine/services/Random.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/base/ResetRegistry.h"

namespace engine {
namespace {

template <typename T>
T closedReal(T lo, T hi) {
    if (hi < lo) std::swap(lo, hi);
    // Equal bounds return without drawing, so the generator does not advance.
    if (lo == hi) return lo;
    // The standard distribution leaves out its upper end; widen by one step to take it in.
    std::uniform_real_distribution<T> distribution(lo, std::nextafter(hi, std::numeric_limits<T>::max()));
    T value = distribution(Random::engine());
    // Widening makes a value above `hi` possible; it is brought back to `hi`.
    return value > hi ? hi : value;
}

}  // namespace

std::mt19937& Random::engine() {
    static std::mt19937 shared(kDefaultSeed);
    // Runs once, on the first call, so the reseeding callback is registered only when the
    // generator is used.
    static bool registered = (ResetRegistry::add("Random", [] { shared.seed(kDefaultSeed); }), true);
    (void)registered;
    return shared;
}

void Random::seed(uint32_t value) {
    engine().seed(value);
}

int Random::randomInt(int lo, int hi) {
    if (hi < lo) std::swap(lo, hi);
    std::uniform_int_distribution<int> distribution(lo, hi);
    return distribution(engine());
}

double Random::randomReal(double lo, double hi) {
    return closedReal(lo, hi);
}

float Random::randomReal(float lo, float hi) {
    return closedReal(lo, hi);
}

void Random::reset() {
    seed(kDefaultSeed);
}

}  // namespace engine
