#pragma once

#include <string>

#include "engine/behaviour.h"

// The push-message receiver. A message leaves a reward id or the one-time-offer flag here for the
// end of the splash to act on; this build receives no push messages.
class FirebaseCloudMessaging : public engine::Behaviour {
  public:
    static inline std::string rewardId = "-1";
    static inline bool oneTimeCheck = false;

    static void ResetRewardId() { rewardId = "-1"; }
};
