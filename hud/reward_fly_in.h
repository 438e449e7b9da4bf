#pragma once

#include <string_view>

#include "hud/enum_coin_particle_mode.h"

// The fly-ins that follow a payment of the reward pages and the reward popup, in one place so
// that they reach the effects through one door.
class RewardFlyIn {
  public:
    static void CollectDiamonds(std::string_view caller);
    static void CollectCoins(std::string_view caller, ENUM_coinParticleMode mode);
};
