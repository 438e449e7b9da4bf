#pragma once

#include "engine/behaviour.h"
#include "engine/routine.h"

// The one-time offer that a push message announces.
class OneTimeNotificationManager : public engine::Behaviour {
  public:
    static inline OneTimeNotificationManager* ins = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // Timed routine: opens the announced offer once its data is loaded. Without a server in this
    // build no offer data arrives, so it ends at once.
    engine::Routine Initialize();
};
