#pragma once

#include <utility>

// The reduced ratio of a screen's width to its height (1080 x 1920 is 9 : 16), which decides the
// screen's shape and the camera's size.
class AspectRatio {
  public:
    // The screen as (width part, height part): the height part is the smallest whole multiplier
    // that turns width / height into a whole number to two decimals, the width part that product
    // to two decimals. A screen whose parts never reduce comes back as (width, height). A
    // minimised window (a side of 0 or less) has no ratio: (0, 0). With `debug` the ratio is
    // logged.
    static std::pair<float, float> GetAspectRatio(int x, int y, bool debug = false);
};
