#pragma once

#include "engine/behaviour.h"

// The booster popup: its rows for the speed booster and the earning increase.
class BoosterPopupController : public engine::Behaviour {
  public:
    void SpeedBoosterButton();
    void EarningIncreaseButton();
};
