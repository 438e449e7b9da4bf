#pragma once

#include <string>

#include "engine/behaviour.h"

namespace engine {

// A sound emitter on a scene object, playing through the world's AudioOutput service (nothing
// plays when the world has none). play() restarts the source's clip; PlayOneShot layers a clip
// without touching the source's own sound. The source's sound stops when its object goes inactive
// or the source is disabled or destroyed.
class AudioSource : public Behaviour {
  public:
    std::string clip;
    bool loop = false;
    float volume = 1;  // 0..1
    bool playOnAwake = false;

    void play();
    void stop();
    bool isPlaying() const;
    void PlayOneShot(const std::string& clip, float volumeScale = 1);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    int playing_ = 0;  // the output's id of the source's own sound; 0 when none
};

}  // namespace engine
