#pragma once

#include <string>

#include "engine/behaviour.h"

// Holds the reward id of a tapped custom notification ("-1" when none) until it is paid.
class CustomNotificationManager : public engine::Behaviour {
  public:
    static inline std::string rewardId = "-1";

    static void ResetRewardId() { rewardId = "-1"; }
};
