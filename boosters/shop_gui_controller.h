#pragma once

#include "engine/behaviour.h"

// The car-shop window with its tabs: cars, upgrades and boosters.
class ShopGuiController : public engine::Behaviour {
  public:
    enum class Tab { cars, upgrades, boosters };

    static constexpr int kUpgradeShopLevel = 10;
    static constexpr int kBoostShopLevel = 16;

    Tab activeTab = Tab::cars;

    // In the event game, or from player level 10, shows the upgrade tab; below that nothing.
    void OpenUpgradeShop();
    // From player level 16 in the main game shows the boosters tab (and its tour text once);
    // below that, and in the event game, nothing.
    void OpenBoostShop();
};
