/*
 * Carries out a purchase of the all-cars speed card. Apply speeds up the cars already racing,
 * refreshes the repository's speeds and raises the level; AfterPurchase then rebuilds the shop
 * rows and recomputes the income estimate. The race, shop and HUD singletons may be absent, and
 * their steps are then skipped.
 */
#include "boosters/all_planes_speed_controller.h"

#include "boosters/all_planes_speed_hud_controller.h"
#include "boosters/shop_gui_controller.h"
#include "core/car_repository.h"
#include "engine/singleton.h"
#include "gameplay/car_controller.h"
#include "gameplay/race_path_manager.h"

void AllPlanesSpeedController::Awake() {
    engine::claimSingleton(ins, this);
}

void AllPlanesSpeedController::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void AllPlanesSpeedController::Apply(TycoonBoosterManager& manager) {
    // The percentage comes from the level held before this purchase, because AddToCurrentLevel
    // runs further down; moving that call up would change the boost.
    const float percentage = TycoonBoosterManager::CalculatePercentage(
                                 manager.allPlanesSpeedCurrentLevel, GetIncreaseValue())
                                 .second;
    if (RacePathManager::ins != nullptr)
        for (CarController* car : RacePathManager::ins->RacingCars())
            car->MakeCarsSpeedFaster(percentage);
    CarRepository::UpdateCarsSpeed();
    manager.AddToCurrentLevel(ENUM_tycoonBoosterType::allplanesSpeed);
    if (AllPlanesSpeedHudController::ins != nullptr)
        AllPlanesSpeedHudController::ins->SetAllPlanesSpeedHud();
}

// The car rows' coin-per-second texts and the race estimate follow the new speeds.
void AllPlanesSpeedController::AfterPurchase() {
    if (ShopGuiController::ins != nullptr) {
        ShopGuiController::ins->ClearShopList();
        ShopGuiController::ins->FillCarShopItems();
    }
    if (RacePathManager::ins != nullptr) RacePathManager::ins->CalculateCoinPerSec();
}
