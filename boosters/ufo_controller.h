#pragma once

#include <string>

#include "engine/behaviour.h"

// The flying helicopter. Its animator state and speed stand here until the engine's animator
// carries them.
class UfoController : public engine::Behaviour {
  public:
    std::string animatorState;
    float animatorSpeed = 1;

    void Play(const std::string& state) { animatorState = state; }
    // The tour speeds the first helicopter up.
    void FirstTimeTrigger() { animatorSpeed = 5; }
};
