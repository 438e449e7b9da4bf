#pragma once

#include <string>

#include "engine/behaviour.h"

class ShopGuiController;
class OfflineEarningManager;
class UnlockedCarHudController;
class LevelUpHudController;
class BigSaleGuiController;
class MemberShipGuiController;

// The page controllers that other features reach through the HUD. The scene sets them; a page
// that the scene does not have stays null.
class GameHudManager : public engine::Behaviour {
  public:
    static inline GameHudManager* ins = nullptr;

    ShopGuiController* shopGuiController = nullptr;
    OfflineEarningManager* offlineEarningManager = nullptr;
    UnlockedCarHudController* unlockedCarHudController = nullptr;
    LevelUpHudController* levelUpHudController = nullptr;
    BigSaleGuiController* freeBigSaleHudManager = nullptr;
    MemberShipGuiController* memberShipGuiController = nullptr;

    // The first instance wins; a later one destroys its own scene object.
    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "GameHudManager"; }
};
