#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {
class ParticleEmitter;
}

// The turbo trail of a boosted racing car: its particles live shorter the faster the car runs,
// take the car's colour at half opacity, and each new trail sorts above the one before.
class ParticleController : public engine::Behaviour {
  public:
    engine::ParticleEmitter* turboParticle = nullptr;
    std::array<engine::Color, 2> colorKey{};  // at times 0 and 1
    std::array<float, 2> alphaKey{};          // at times 0 and 1

    // Takes the emitter of its own object when none is set and sets both alpha keys to 0.5.
    void Awake() override;
    std::string className() const override { return "ParticleController"; }

    // Start lifetime (4 + k x speed) / speed, k 0.02 below 100, 0.05 at 100, 0.015 above; a
    // speed of 0 or less is refused (logged).
    void SetStartLifeTime(float speed);
    // The car's colour (six hex digits) in both colour keys; with the alpha keys it becomes the
    // start colour. Then the sort order from the speed booster.
    void SetParticleColor(std::string_view hexColor);
    void SetSortOrder(int order);
};
