#pragma once

#include "engine/behaviour.h"
#include "engine/math.h"

// Notes where the helicopter is at an animation event, so the tour can point at it.
class UfoAnimationResizer : public engine::Behaviour {
  public:
    // False when a helicopter is created, true once an event has stored its position.
    static inline bool heliPosSet = false;
    engine::Vec3 heliPosition;
};
