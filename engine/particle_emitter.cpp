/*
 * Simulates the particles of one emitter. While enabled it is registered with the engine's
 * particle list, and tick ages, moves and removes particles before it emits, so new ones take
 * their first step on the next tick. Each new particle comes from spawn, which holds the
 * maxParticles cap, while cycleTime_ and rateCarry_ carry progress between ticks.
 */
#include "engine/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine_systems.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace engine {

Color ColorGradient::evaluate(float t) const {
    // NaN is caught first because clamp would let it through.
    t = std::isnan(t) ? 0 : std::clamp(t, 0.0f, 1.0f);
    return {start.r + (end.r - start.r) * t, start.g + (end.g - start.g) * t,
            start.b + (end.b - start.b) * t, start.a + (end.a - start.a) * t};
}

void ParticleEmitter::OnEnable() {
    EngineSystems::of(world()).particles.add(this);
    autoPlayPending_ = true;
}

void ParticleEmitter::OnDisable() {
    if (auto* systems = EngineSystems::find(world())) systems->particles.remove(this);
    // Unlike stop, disabling also drops the live particles, so isPlaying turns false at once.
    emitting_ = false;
    autoPlayPending_ = false;
    particles_.clear();
}

void ParticleEmitter::spawn(std::optional<Color> color) {
    // At the cap the request is dropped, not deferred, and draws no random number.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Random& random = world().random();
    const float angle = random.rangeFloat(0, 2 * std::numbers::pi_v<float>);
    Particle particle;
    particle.position = gameObject().worldPosition();
    particle.velocity = {std::cos(angle) * startSpeed, std::sin(angle) * startSpeed, 0};
    particle.lifetime = startLifetime;
    particle.size = startSize;
    // A given colour wins over the gradient, and the gradient over startColor. At 2 seconds into a
    // duration of 4, the gradient is read at 0.5.
    if (color)
        particle.color = *color;
    else if (useGradient)
        particle.color = gradient.evaluate(duration > 0 ? cycleTime_ / duration : 0);
    else
        particle.color = startColor;
    particles_.push_back(particle);
}

void ParticleEmitter::emit(int count) {
    for (int i = 0; i < count; ++i) spawn(std::nullopt);
}

void ParticleEmitter::emit(int count, Color color) {
    for (int i = 0; i < count; ++i) spawn(color);
}

void ParticleEmitter::play(bool withChildren) {
    emitting_ = true;
    cycleTime_ = 0;
    rateCarry_ = 0;
    emit(burstCount);
    if (!withChildren) return;
    // The search already covers the emitters below, so each is played without its own children;
    // otherwise deeper ones would start more than once.
    for (auto* child : gameObject().getComponentsInChildren<ParticleEmitter>())
        if (child != this) child->play(false);
}

void ParticleEmitter::stop(bool withChildren) {
    emitting_ = false;
    if (!withChildren) return;
    for (auto* child : gameObject().getComponentsInChildren<ParticleEmitter>())
        if (child != this) child->stop(false);
}

void ParticleEmitter::clear() {
    particles_.clear();
}

void ParticleEmitter::tick(float deltaSeconds) {
    if (autoPlayPending_) {
        autoPlayPending_ = false;
        if (playOnAwake) {
            play(false);
            return;  // the cycle starts now; it ages from the next frame
        }
    }
    for (auto& particle : particles_) {
        particle.age += deltaSeconds;
        particle.position = particle.position + particle.velocity * deltaSeconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_) return;
    cycleTime_ += deltaSeconds;
    rateCarry_ += rateOverTime * deltaSeconds;
    // At rate 5 and a step of 0.5 seconds, 2.5 are owed: 2 go out and 0.5 carries over, so the
    // next such tick emits 3.
    const int owed = static_cast<int>(std::floor(rateCarry_));
    rateCarry_ -= static_cast<float>(owed);
    emit(owed);
    if (cycleTime_ < duration) return;
    // A duration of zero ends the cycle even when looping, which also keeps fmod from a zero
    // divisor.
    if (looping && duration > 0) {
        // Keeps the overshoot: with duration 1, a time of 1.25 goes on from 0.25. A step spanning
        // several cycles still gives one burst.
        cycleTime_ = std::fmod(cycleTime_, duration);
        emit(burstCount);
    } else {
        emitting_ = false;
    }
}

}  // namespace engine
