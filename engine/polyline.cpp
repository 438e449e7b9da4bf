/*
 * Measures a path once, in the constructor, and answers positions along it by binary search over
 * the running lengths. cumulative_ holds one entry per point, starts at 0 and never decreases,
 * which the search relies on.
 */
#include "engine/polyline.h"

#include <algorithm>

namespace engine {

Polyline::Polyline(std::vector<Vec3> points) : points_(std::move(points)) {
    cumulative_.reserve(points_.size());
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) total_ += distance(points_[i - 1], points_[i]);
        cumulative_.push_back(total_);
    }
}

Vec3 Polyline::pointAt(float fraction) const {
    if (points_.empty()) return {};
    if (points_.size() == 1 || total_ <= 0) return points_.front();
    const float target = std::clamp(fraction, 0.0f, 1.0f) * total_;
    // The first point whose distance from the start reaches the target ends the segment.
    auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), target);
    if (it == cumulative_.begin()) return points_.front();
    if (it == cumulative_.end()) return points_.back();
    const std::size_t end = static_cast<std::size_t>(it - cumulative_.begin());
    const float segment = cumulative_[end] - cumulative_[end - 1];
    // With points at lengths 0, 4 and 10, fraction 0.7 gives target 7, end 2 and t = (7 - 4) / 6 =
    // 0.5.
    const float t = segment > 0 ? (target - cumulative_[end - 1]) / segment : 0;
    return points_[end - 1] + (points_[end] - points_[end - 1]) * t;
}

}  // namespace engine
