#pragma once

#include "engine/behaviour.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

// Sizes the four dark panels around the opening in the middle of a canvas, for the two canvas
// sizes the masks were drawn for: 1600 wide (an opening 400 high) or 2560 high (400 x 400). Any
// other canvas leaves the panels as they are.
class SizeManager : public engine::Behaviour {
  public:
    static constexpr float baseWidth = 1600;
    static constexpr float baseHeight = 2560;
    static constexpr float kOpening = 400;

    engine::GameObject* parentCanves = nullptr;
    engine::RectTransform* topDark = nullptr;
    engine::RectTransform* bottomDark = nullptr;
    engine::RectTransform* leftDark = nullptr;
    engine::RectTransform* rightDark = nullptr;

    void Start() override;

    // Two canvas sizes are the same when they differ by less than 2 units.
    static bool SameSize(float a, float b);
};
