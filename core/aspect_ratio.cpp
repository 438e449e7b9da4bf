#include "core/aspect_ratio.h"

#include <cmath>
#include <string>

#include "core/h_debug.h"

namespace {

float RoundTo2(float value) {
    return std::round(value * 100.0f) / 100.0f;
}

}  // namespace

std::pair<float, float> AspectRatio::GetAspectRatio(int x, int y, bool debug) {
    // A 0 x 0 window would make the ratio infinite and its rounding undefined.
    if (x <= 0 || y <= 0) return {0.0f, 0.0f};
    const float f = static_cast<float>(x) / static_cast<float>(y);
    int i = 1;
    for (; i < y; ++i)
        if (RoundTo2(f * static_cast<float>(i)) == std::round(f * static_cast<float>(i))) break;
    const float width = RoundTo2(f * static_cast<float>(i));
    if (debug)
        HDebug::Log("AspectRatio", "Aspect ratio is " + std::to_string(f * static_cast<float>(i)) +
                                       ":" + std::to_string(i) + " (Resolution: " +
                                       std::to_string(x) + "x" + std::to_string(y) + ")");
    return {width, static_cast<float>(i)};
}
