/*
 * Emits coloured particles on enable, either as one burst or through a routine that repeats the
 * same single-particle step.
 */
#include "hud/particle_launcher.h"

#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/world.h"

void ParticleLauncher::Awake() {
    if (particleLauncher == nullptr)
        particleLauncher = gameObject().getComponent<engine::ParticleEmitter>();
}

void ParticleLauncher::OnEnable() {
    if (particleLauncher == nullptr) return;
    if (looping) {
        StartRoutine(Loop());
        return;
    }
    for (int i = 0; i < kBurstCount; ++i) EmitOne();
}

void ParticleLauncher::EmitOne() {
    // Each particle draws its own gradient position, so a burst mixes colours. OnEnable has
    // already ruled out a null emitter for both paths.
    const float at = world().random().rangeFloat(0, 1);
    particleLauncher->emit(1, particleColorGradient.evaluate(at));
}

engine::Routine ParticleLauncher::Loop() {
    // Ends by itself when the object is switched off.
    while (true) {
        EmitOne();
        co_await engine::wait::seconds(kLoopStepSeconds);
    }
}
