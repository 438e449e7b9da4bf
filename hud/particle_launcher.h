#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/particle_emitter.h"
#include "engine/routine.h"

// Confetti: each time its object is switched on it emits, every particle in a colour drawn at a
// random point of the gradient; one particle every 0.1 s while `looping` (until switched off),
// else 200 at once.
class ParticleLauncher : public engine::Behaviour {
  public:
    static constexpr double kLoopStepSeconds = 0.1;
    static constexpr int kBurstCount = 200;

    engine::ParticleEmitter* particleLauncher = nullptr;
    engine::ColorGradient particleColorGradient;
    bool looping = false;

    // Takes the emitter of its own object when none is set.
    void Awake() override;
    void OnEnable() override;
    std::string className() const override { return "ParticleLauncher"; }

  private:
    void EmitOne();
    engine::Routine Loop();
};
