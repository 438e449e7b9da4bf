/*
 * Maps linear progress to eased progress, with each curve running from 0 to 1.
 */
#include "engine/easing.h"

#include <algorithm>

namespace engine {

float ease(Ease kind, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (kind) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The halves meet at 0.5.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::OutBack: {
            constexpr float overshoot = 1.70158f;
            const float u = t - 1;
            // At t 0.5, u is -0.5 and the result about 1.09, already past the target.
            return 1 + (overshoot + 1) * u * u * u + overshoot * u * u;
        }
    }
    // Reached only by a value outside the enumerators.
    return t;
}

}  // namespace engine
