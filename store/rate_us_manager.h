#pragma once

#include "engine/behaviour.h"

// The rate-us prompt's state, persisted under RateFlag.
class RateUsManager : public engine::Behaviour {
  public:
    static inline RateUsManager* ins = nullptr;

    // 0 not rated (also when absent), 1 store page opened and reward pending, 3 rated or declined
    // for good. The unlocked-car page hands over to the prompt only while it is 2 or less.
    int rateFlag = 0;

    void Awake() override;
    void OnDestroy() override;
};
