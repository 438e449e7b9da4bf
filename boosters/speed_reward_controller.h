#pragma once

#include <string>

#include "boosters/enum_booster_reward_state.h"
#include "engine/behaviour.h"

namespace engine {
class GameObject;
}

// One speed chest of the booster window.
class SpeedRewardController : public engine::Behaviour {
  public:
    ENUM_boosterRewardState state = ENUM_boosterRewardState::available;
    // Holder of the chest's glow effect.
    engine::GameObject* glowHolder = nullptr;
    // Template of the glow effect (the particle pool's speed-chest effect).
    std::string speedBoosterRewardFx;

    // Makes the chest full: its state becomes complate and, when the holder has no effect yet,
    // one copy of the effect is placed under it.
    void SetComplateItem();
};
