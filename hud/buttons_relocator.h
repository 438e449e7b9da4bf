#pragma once

#include "engine/behaviour.h"

namespace engine {
class GameObject;
}

// Puts the trash can under a screen-space anchor of the HUD, so that it sits at the same place
// on every screen shape.
class ButtonsRelocator : public engine::Behaviour {
  public:
    static inline ButtonsRelocator* ins = nullptr;

    engine::GameObject* trashPosition = nullptr;  // the anchor on the HUD canvas
    engine::GameObject* trash = nullptr;          // the trash can on the board

    void Awake() override;
    void OnDestroy() override;

    // The trash can moves to the main camera's world point of the anchor's screen position, z 0.
    void OptimaizeButton();
};
