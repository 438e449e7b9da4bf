#pragma once

#include "engine/math.h"

// A row of the upgrade tab of the shop.
class IOtherShopItemController {
  public:
    virtual ~IOtherShopItemController() = default;
    // The screen rectangle of the row's buy button.
    virtual engine::Rect ButtonPosition() const = 0;
    // Buys the row's upgrade as a tap on its buy button does.
    virtual void BuyThisItem() = 0;
};
