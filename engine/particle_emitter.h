#pragma once

#include <optional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {

// A two-colour gradient; the colour at t (0..1, clamped) blends them linearly.
struct ColorGradient {
    Color start;
    Color end;
    Color evaluate(float t) const;
};

// One live particle, in world space.
struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    Color color;
    float size = 0.1f;
};

// A simple particle system that the renderer draws as dots. Particles start at the object's
// world position, fly in a random direction at startSpeed and die after startLifetime seconds of
// scaled game time. Their start colour is startColor, or with useGradient the gradient at the
// emitter's progress through its duration. Randomness comes from the world's generator, so a
// seeded world repeats. With playOnAwake the emitter plays (burstCount at once, then rateOverTime
// per second for `duration` seconds, again and again when looping) each time it becomes active,
// from the engine's next animation step of that frame (so fields set right after addComponent
// count).
class ParticleEmitter : public Behaviour {
  public:
    float duration = 1;
    bool looping = false;
    bool playOnAwake = true;
    float startLifetime = 1;
    float startSpeed = 1;
    float startSize = 0.1f;
    Color startColor;
    bool useGradient = false;
    ColorGradient gradient;
    int burstCount = 0;
    float rateOverTime = 0;
    int maxParticles = 1000;
    // Order among transparent things at the same depth; the renderer adds it to sortingOrder.
    int sortingOffset = 0;
    int sortingOrder = 0;

    // Emits `count` particles now (up to maxParticles), whether playing or not; with `color` they
    // take that start colour instead.
    void emit(int count);
    void emit(int count, Color color);
    // Starts a cycle (burst, then the rate); with children also every emitter below.
    void play(bool withChildren = true);
    // Stops emitting; live particles run out (clear removes them).
    void stop(bool withChildren = true);
    void clear();

    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    // Seconds into the current cycle.
    float time() const { return cycleTime_; }
    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    // Frame step (called by the engine's animation system).
    void tick(float deltaSeconds);

    void OnEnable() override;
    void OnDisable() override;

  private:
    void spawn(std::optional<Color> color);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float rateCarry_ = 0;  // fractional particles owed by the rate
    bool autoPlayPending_ = false;
};

}  // namespace engine
