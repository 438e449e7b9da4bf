/*
 * Reads a value off time-ordered keys and builds the alternating shake curve.
 */
#include "engine/animation_curve.h"

namespace engine {

float AnimationCurve::at(float seconds) const {
    if (keys.empty()) return 0;
    if (seconds <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (seconds > b.time) continue;
        const float span = b.time - a.time;
        // Keys (1, 10) and (3, 20) at second 1.5 give 10 + 10 * 0.25 = 12.5.
        return span <= 0 ? b.value : a.value + (b.value - a.value) * ((seconds - a.time) / span);
    }
    return keys.back().value;
}

AnimationCurve AnimationCurve::Shake(float length, float amplitude, int swings) {
    AnimationCurve curve;
    if (swings < 1 || length <= 0) return curve;
    // Each half-swing goes out to a side and the next to the other; the ends rest at 0.
    const float step = length / static_cast<float>(swings + 1);
    // Length 1 with 3 swings has step 0.25: 0, +amplitude at 0.25, -amplitude at 0.5, +amplitude
    // at 0.75, 0 at 1.
    curve.keys.push_back({0, 0});
    for (int i = 1; i <= swings; ++i)
        curve.keys.push_back({step * static_cast<float>(i), i % 2 == 1 ? amplitude : -amplitude});
    curve.keys.push_back({length, 0});
    return curve;
}

}  // namespace engine
