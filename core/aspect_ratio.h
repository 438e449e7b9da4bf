#pragma once

#include <utility>

// The reduced ratio of a screen's width to its height (1080 x 1920 is 9 : 16), which decides the
// screen's shape and the camera's size.
class AspectRatio {
  public:
    // (f x i rounded to two decimals, i) for the smallest i >= 1 at which f x i, f = x / y as a
    // float, is a whole number to two decimals. The search ends at i = y, where f x i is x. A
    // width or height of 0 or less (a minimised window) has no ratio: (0, 0). With debug the
    // ratio is logged.
    static std::pair<float, float> GetAspectRatio(int x, int y, bool debug = false);
};
