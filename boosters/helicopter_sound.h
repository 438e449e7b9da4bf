#pragma once

#include "engine/behaviour.h"

// The helicopter's looping sound; follows the sound switch.
class HelicopterSound : public engine::Behaviour {
  public:
    bool playing = false;

    // Plays the loop while sound effects are on, stops it otherwise.
    void OnChangeSoundState();
};
