#pragma once

#include <array>

#include "boosters/enum_booster_reward_state.h"
#include "engine/behaviour.h"

// The three speed chests of the booster window: when each was last claimed and its state.
class SpeedRewardManager : public engine::Behaviour {
  public:
    static inline SpeedRewardManager* ins = nullptr;

    std::array<long long, 3> lastShowRewardTime{0, 0, 0};
    std::array<ENUM_boosterRewardState, 3> itemState{ENUM_boosterRewardState::available,
                                                     ENUM_boosterRewardState::available,
                                                     ENUM_boosterRewardState::available};

    void Awake() override;
    void OnDestroy() override;

    // Reads both arrays: absent times stay 0, absent states are all available. A stored array that
    // is not three integers (or holds a state outside the enumeration) is ignored and logged.
    void LoadLastShowTime();
    void SaveLastShowTime();
};
