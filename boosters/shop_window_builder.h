#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

// Fills the HUD's shop window (the titled panel of the window table) with the shop: the three
// tab buttons, the car list and the upgrade list in scroll views, and the boosters tab with the
// tycoon cards; adds the shop's managers and points the tour's shop anchors at the tab buttons
// and the close button.
// A scene without a HUD or without the window gets no shop.
class ShopWindowBuilder {
  public:
    static constexpr const char* kCarTab = "CarShopButton";
    static constexpr const char* kUpgradeTab = "UpgradeShopButton";
    static constexpr const char* kBoostTab = "BoostShopButton";
    static constexpr const char* kCarList = "CarShop";
    static constexpr const char* kUpgradeList = "UpgradeShop";
    static constexpr const char* kBoostList = "BoostShop";

    // After WindowSceneBuilder::Build.
    static void Build(engine::World& world);
};
