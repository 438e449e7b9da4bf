#pragma once

#include "engine/math.h"

namespace engine {

// How a canvas turns screen pixels into canvas units. With ScaleWithScreenSize the scale factor
// blends (in log space) the width ratio and the height ratio to the reference resolution:
// matchWidthOrHeight 0 follows the width, 1 the height.
struct CanvasScaler {
    enum class Mode { ConstantPixelSize, ScaleWithScreenSize };

    Mode mode = Mode::ScaleWithScreenSize;
    Vec2 referenceResolution{540, 960};
    float matchWidthOrHeight = 0;   // clamped to 0..1 when used
    float constantScaleFactor = 1;  // ConstantPixelSize only

    // Pixels per canvas unit on a screen of `screenSize` pixels; 1 for an empty screen or
    // reference.
    float scaleFactor(Vec2 screenSize) const;
};

}  // namespace engine
