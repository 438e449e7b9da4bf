#pragma once

#include <string>

#include "engine/behaviour.h"

namespace engine {
class AudioSource;
}

// The helicopter's looping sound; follows the sound switch.
class HelicopterSound : public engine::Behaviour {
  public:
    static inline HelicopterSound* ins = nullptr;

    engine::AudioSource* audioSource = nullptr;
    bool playing = false;

    // The first instance wins; it takes the audio source of its own object and plays it while
    // sound effects are on.
    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "HelicopterSound"; }

    // Plays the loop while sound effects are on, stops it otherwise.
    void OnChangeSoundState();
};
