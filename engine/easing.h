#pragma once

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack };

// The eased progress for t in 0..1 (t is clamped); OutBack overshoots past 1 before settling.
float ease(Ease kind, float t);

}  // namespace engine
