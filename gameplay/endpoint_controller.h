#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine
class ParticlePoolManager;

// The finish line's effects: the floating lap amount and the coin burst from the two pools on
// its object, the "changingSize" pulse and the lap sound.
class EndpointController : public engine::Behaviour {
  public:
    static inline EndpointController* ins = nullptr;

    static constexpr const char* kPulseState = "changingSize";

    engine::Animator* _animator = nullptr;
    std::string coinIndicatorTemplate = "Prefabs/RewardAfterRound";  // read by the pool
    std::string endpointFx = "Sounds/endpoint";                      // the lap sound
    engine::AudioSource* audioSource = nullptr;
    ParticlePoolManager* _ParticlePool = nullptr;

    // The first instance wins; a later one destroys its own scene object. Adds the pool to the
    // finish line's object when it has none.
    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "EndpointController"; }

    // The pooled amount text at the position for 1 s.
    void ShowCoinIndicator(double amount, engine::Vec3 position);
    // A pooled coin burst.
    void ShowCoinParticle();
    // The lap sound, when sound is on.
    void PlayEndlineSoundFx();
    // The finish line's pulse.
    void PlayPulse();
    // Lets the next lap show its amount again `seconds` from now. The wait runs here, on the
    // finish line, so that a car leaving the race meanwhile cannot leave the indicator off.
    void RearmIndicator(double seconds);

  private:
    engine::Routine Rearm(double seconds);
};
