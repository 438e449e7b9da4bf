#pragma once

#include "engine/component.h"

namespace engine {

// Settings that apply to a UI element and every element below it: the alphas multiply, and a
// false interactable or blocksRaycasts anywhere above an element holds for it.
class CanvasGroup final : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The combined state of every group on `object` and its ancestors.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State stateOf(const GameObject& object);
};

}  // namespace engine
