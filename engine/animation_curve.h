#pragma once

#include <vector>

namespace engine {

// A value over the seconds of an animator state: keys in time order, linear between them, held
// before the first key and after the last. An empty curve has no value (the state does not move
// that channel).
struct AnimationCurve {
    struct Key {
        float time = 0;
        float value = 0;
    };
    std::vector<Key> keys;

    bool empty() const { return keys.empty(); }
    float at(float seconds) const;

    // Swings between +amplitude and -amplitude, `swings` half-swings evenly over `length` seconds,
    // starting from and ending at 0; a negative amplitude starts to the other side.
    static AnimationCurve Shake(float length, float amplitude, int swings);
};

}  // namespace engine
