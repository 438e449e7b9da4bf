#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "hud/enum_coin_particle_mode.h"

namespace engine {
class RectTransform;
}

// The coin fly-in: a second after it appears it flies to its destination, every 0.02 s covering
// the fraction `speed` of the remaining way, and lands within 10 canvas units of it; the manager
// then plays the landing, and the fly-in goes 0.3 s later.
class CollectCoins : public engine::Behaviour {
  public:
    static constexpr double kStartDelay = 1;
    static constexpr double kStepSeconds = 0.02;
    static constexpr float kArrivalDistance = 10;  // canvas units
    static constexpr double kLinger = 0.3;

    float speed = 0.2f;
    engine::Vec2 destination;  // screen pixels, y down
    engine::RectTransform* coinPos = nullptr;
    ENUM_coinParticleMode coinParticleMode = ENUM_coinParticleMode::topPos;

    void Start() override;
    std::string className() const override { return "CollectCoins"; }

  private:
    engine::Routine Fly();
};
