#pragma once

#include <vector>

#include "boosters/i_other_shop_item_controller.h"
#include "engine/behaviour.h"

// The upgrade tab of the shop: the car-discount and earning-increase rows.
class OthersShopManager : public engine::Behaviour {
  public:
    static inline OthersShopManager* ins = nullptr;

    // The rows of the earning-increase upgrades, in table order.
    std::vector<IOtherShopItemController*> earningIncreaseItemsControllers;

    void Awake() override;
    void OnDestroy() override;
};
