#pragma once

#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/math.h"

// Fits the helicopter's flight to the screen and notes where the helicopter is at its position
// event, so the tour's hand can point at it.
class UfoAnimationResizer : public engine::Behaviour {
  public:
    // False when a helicopter is made, true once its position event has stored heliPosition.
    static inline bool heliPosSet = false;
    // The flights for tablet-like screens; they replace the animator's states of the same names.
    std::vector<engine::AnimatorState> ipadUfo;
    engine::Vec3 heliPosition;

    void Awake() override;
    std::string className() const override { return "UfoAnimationResizer"; }

    // The position event.
    void GetHeliPosition();
};
