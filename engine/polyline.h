#pragma once

#include <vector>

#include "engine/math.h"

namespace engine {

// A path through world points, measured by arc length.
class Polyline {
  public:
    Polyline() = default;
    explicit Polyline(std::vector<Vec3> points);

    const std::vector<Vec3>& points() const { return points_; }
    bool empty() const { return points_.empty(); }
    float length() const { return total_; }
    // The point at `fraction` (0..1, clamped) of the length; the only point of a one-point path;
    // the origin of an empty one.
    Vec3 pointAt(float fraction) const;

  private:
    std::vector<Vec3> points_;
    std::vector<float> cumulative_;  // length from the start to each point
    float total_ = 0;
};

}  // namespace engine
