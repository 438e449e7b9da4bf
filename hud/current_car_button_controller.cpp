/*
 * Sells one car for coins from a HUD button. A routine begun in Start picks the car and its price
 * and stores them in carIndex and latestCostDouble, the shared state that the affordability check
 * and the purchase read. A purchase first passes checks that leave the coins alone, then pays,
 * counts, reprices and places the car. That order matters, because the next price depends on the
 * count.
 */
#include "hud/current_car_button_controller.h"

#include "boosters/shop_manager.h"
#include "core/car_repository.h"
#include "core/coin_manager.h"
#include "core/common_functions.h"
#include "core/game_manager.h"
#include "core/not_built_yet.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/singleton.h"
#include "engine/text.h"
#include "gameplay/parking_lot_manager.h"
#include "hud/game_hud_controller.h"
#include "hud/game_hud_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/shoping_sound_fx_controller.h"
#include "online/firebase_analytics.h"
#include "store/big_sale_gui_controller.h"
#include "store/big_sale_manager.h"

namespace {

constexpr const char* kClass = "currentCarButtonController";

}  // namespace

void currentCarButtonController::Awake() {
    if (!engine::claimSingleton(ins, this)) return;
    // The listener reads slotIndex at the click, so a value set after Awake still counts. A
    // duplicate instance has already returned and binds nothing.
    if (buyButton != nullptr) buyButton->onClick.addListener([this] { BuyCar(slotIndex); });
}

void currentCarButtonController::Start() {
    StartRoutine(InitButton());
}

void currentCarButtonController::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

engine::Routine currentCarButtonController::InitButton() {
    co_await engine::wait::seconds(0.1);
    const STRUCT_car car = CarRepository::GetButtonCar();
    // The repository's index counts from 0 and the button's level from 1: index 4 is stored and
    // shown as 5.
    SetButton(car.index + 1, CarViewSprite::Of(world(), car.isometricView),
              ShopManager::CalculateCarPrice(car.initialCost, car.beingBoughtQuantity));
}

void currentCarButtonController::SetButton(int carId, const CarViewSprite& carSprite,
                                           double latestCost) {
    carIndex = carId;
    latestCostDouble = latestCost;
    if (carImg != nullptr) carSprite.applyTo(*carImg);
    if (coinText != nullptr) coinText->text = CommonFunctions::GetShowableCoinWithUnit(latestCost);
    if (carIndexTxt != nullptr) carIndexTxt->text = std::to_string(carId);
    UpdateCarBuyablePossibility();
}

void currentCarButtonController::UpdateCarBuyablePossibility() {
    // The flag is a snapshot: coins gained or spent later show here only when this runs again, so
    // BuyCar cannot rely on it and asks AbilityToBuyCar itself.
    if (buyButton != nullptr) buyButton->interactable = AbilityToBuyCar();
}

bool currentCarButtonController::AbilityToBuyCar() const {
    // Equality counts: a price of 100 can be paid from exactly 100 coins.
    return latestCostDouble <= CoinManager::quantity;
}

void currentCarButtonController::UpdateCarCostAfterBuying() {
    const STRUCT_car car = CarRepository::GetCarByIndex(carIndex);
    latestCostDouble = ShopManager::CalculateCarPrice(car.initialCost, car.beingBoughtQuantity);
    if (coinText != nullptr)
        coinText->text = CommonFunctions::GetShowableCoinWithUnit(latestCostDouble);
    UpdateCarBuyablePossibility();
}

void currentCarButtonController::BuyCar(int slot) {
    ParkingLotManager* lot = ParkingLotManager::ins;
    if (lot == nullptr) {
        HDebug::Log(kClass, "BuyCar: no ParkingLotManager in the scene");
        return;
    }
    if (lot->IsParkingFull()) {
        if (GameHudController::ins != nullptr)
            GameHudController::ins->ShowMsg(kFullLotMessage, GameHudController::kMessageSeconds);
        return;
    }
    // A stale button or a tour step can ask with too few coins: then nothing happens at all,
    // rather than an analytics event for a purchase that the coin balance refuses.
    if (!AbilityToBuyCar()) return;
    FirebaseAnalytics::LogEvent("Buying_Car", "Current_Car", carIndex);
    // Tested after the analytics event, so a click that the big sale takes over is logged too, yet
    // it pays nothing and places no car here.
    if (GameManager::enumRaceType == ENUM_raceType::central && BigSaleManager::ins != nullptr &&
        BigSaleManager::ins->ShouldShowBigSale(carIndex)) {
        BigSaleManager::ins->UpdateLastShowTime();
        if (HudEvenetHandler::ins != nullptr) HudEvenetHandler::ins->OpenBigSaleWindow();
        if (GameHudManager::ins != nullptr && GameHudManager::ins->freeBigSaleHudManager != nullptr)
            GameHudManager::ins->freeBigSaleHudManager->SetBigSaleWindow(carIndex, false);
        return;
    }
    // Checked before the first change, so that without a coin manager no car is counted or placed
    // unpaid.
    if (CoinManager::ins == nullptr) {
        HDebug::Log(kClass, "BuyCar: no CoinManager in the scene");
        return;
    }
    // Has to come before UpdateCarCostAfterBuying, which overwrites latestCostDouble with the next
    // price, worked out from the purchase count that AddToBeingBought changes.
    CoinManager::ins->Reduce(latestCostDouble);
    CarRepository::AddToBeingBought(carIndex);
    UpdateCarCostAfterBuying();
    lot->GenerateButtonCar(carIndex, slot);
    if (ShopingSoundFxController::ins != nullptr) ShopingSoundFxController::ins->playSoundFx();
    if (ShopManager::ins != nullptr) ShopManager::ins->UpdateCarBuyablePossibility();
}
