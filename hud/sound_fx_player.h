#pragma once

#include <string>

#include "engine/behaviour.h"

namespace engine {
class AudioSource;
}

// What the one-shot effect players share: the audio source of their own object, and a clip that
// sounds once, over anything already playing, only while sound effects are on.
class SoundFxPlayer : public engine::Behaviour {
  public:
    engine::AudioSource* audioSource = nullptr;

    // Takes the audio source of its own object when none is set.
    void Awake() override;

  protected:
    void PlayClip(const std::string& clip);
};
