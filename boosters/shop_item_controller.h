#pragma once

#include "engine/behaviour.h"

// One row of the car shop.
class ShopItemController : public engine::Behaviour {
  public:
    // The row's own buy step; every purchase re-prices the HUD's quick-buy button.
    void BuyCar();
};
