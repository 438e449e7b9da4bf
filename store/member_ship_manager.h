#pragma once

#include "engine/behaviour.h"

// The player's membership. It survives scene loads. The lot, the race seats, the car speeds, the
// offline earnings and the reminders read `isMember` directly.
class MemberShipManager : public engine::Behaviour {
  public:
    static inline MemberShipManager* ins = nullptr;

    bool isMember = false;
    // Seconds of membership left; above 0 while it runs.
    float remainingTime = 0;

    void Awake() override;
    void OnDestroy() override;

    // True when a membership manager exists and the player holds the membership.
    static bool IsMember() { return ins != nullptr && ins->isMember; }

    // Pays the member's daily diamonds once per new day (through the diamond balance).
    void AddDailyDiamond();
};
