/*
 * Draws numbers in a range from engine_; an empty or single-value range returns early and leaves
 * the sequence where it was.
 */
#include "engine/random.h"

#include <utility>

namespace engine {

int Random::range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both its ends, hence max - 1.
    return std::uniform_int_distribution<int>(min, max - 1)(engine_);
}

float Random::rangeFloat(float min, float max) {
    if (min == max) return min;
    if (min > max) std::swap(min, max);
    return std::uniform_real_distribution<float>(min, max)(engine_);
}

}  // namespace engine
