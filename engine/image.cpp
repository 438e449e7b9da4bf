/*
 * Keeps the fill and effect amounts within 0..1 and works out the greyed tint.
 */
#include "engine/image.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::setFillAmount(float amount) {
    // NaN is caught first because clamp would let it through.
    fillAmount_ = std::isnan(amount) ? 0 : std::clamp(amount, 0.0f, 1.0f);
}

void Image::setEffectAmount(float amount) {
    effectAmount_ = std::isnan(amount) ? 0 : std::clamp(amount, 0.0f, 1.0f);
}

Color Image::drawnColor() const {
    if (effectAmount_ <= 0) return color;
    // Weighted brightness; alpha is left unmixed.
    const float grey = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    const auto mix = [this, grey](float c) { return c + (grey - c) * effectAmount_; };
    return {mix(color.r), mix(color.g), mix(color.b), color.a};
}

}  // namespace engine
