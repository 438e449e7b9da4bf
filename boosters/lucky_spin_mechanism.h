#pragma once

#include "boosters/enum_lucky_bonus.h"
#include "engine/behaviour.h"

// The lucky wheel; the reward popup pays by the prize of its last spin.
class LuckySpinMechanism : public engine::Behaviour {
  public:
    static inline LuckySpinMechanism* ins = nullptr;

    ENUM_luckyBonus _enumLuckySpinState = ENUM_luckyBonus::_start;

    void Awake() override;
    void OnDestroy() override;
};
