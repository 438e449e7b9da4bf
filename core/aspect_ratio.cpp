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
    const float widthPerHeight = static_cast<float>(x) / static_cast<float>(y);
    // At the multiplier y the product is x itself, so the search always ends.
    int heightPart = 1;
    for (; heightPart < y; ++heightPart) {
        const float product = widthPerHeight * static_cast<float>(heightPart);
        if (RoundTo2(product) == std::round(product)) break;
    }
    const float widthPart = widthPerHeight * static_cast<float>(heightPart);
    if (debug)
        HDebug::Log("AspectRatio", "Aspect ratio is " + std::to_string(widthPart) + ":" +
                                       std::to_string(heightPart) + " (Resolution: " +
                                       std::to_string(x) + "x" + std::to_string(y) + ")");
    return {RoundTo2(widthPart), static_cast<float>(heightPart)};
}
