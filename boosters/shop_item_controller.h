#pragma once

#include <string>

#include "core/enum_item_state.h"
#include "engine/behaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// One row of the car shop: a car level with its picture, earning and buy button.
class ShopItemController : public engine::Behaviour {
  public:
    static constexpr const char* kFreeText = "FREE!";
    static constexpr const char* kUnknownCar = "?";
    static constexpr const char* kCoinSprite = "coin";
    static constexpr const char* kDiamondSprite = "diamond";
    static constexpr const char* kLockedSprite = "locked";
    static constexpr const char* kWatchAdSprite = "watch_ad";
    static constexpr const char* kCarShadow = "car_shadow";

    engine::Text* carName = nullptr;
    engine::Text* latestCost = nullptr;
    engine::Text* lockedCarIndex = nullptr;
    engine::Text* earningPerSecond = nullptr;
    engine::Image* image = nullptr;
    engine::Image* buttonImage = nullptr;     // the currency icon on the button
    engine::Image* buttonFace = nullptr;      // the button's own face, tinted by state
    engine::Image* buttonLockedCar = nullptr;  // the car that unlocks a locked row
    engine::Button* BuyButton = nullptr;
    engine::GameObject* DiscountBrooch = nullptr;
    engine::Text* DiscountBroochText = nullptr;
    engine::GameObject* carShadowSprite = nullptr;

    int carIndex = 1;  // the car level, from 1
    double latestCostDouble = 0;
    int carDiamondCast = 0;
    ENUM_itemState _enumItemState = ENUM_itemState::notInteractable;
    bool isAdsButton = false;

    // Builds the row's controls when the scene did not set them, and binds the buy button.
    void Awake() override;

    void SetThisItem(int index, const std::string& name, const std::string& img,
                     const std::string& earning, double cost, int diamondCost,
                     ENUM_itemState enumItemState);
    // isFreeUpgrade: no charge, no test of the lot, no price rise.
    void BuyCar(bool isFreeUpgrade = false);
    // Re-reads the car, re-prices it with the current discount and shows the price.
    void UpdateCarCostAfterBuying();
    // Delivers a car taken for an ad.
    void GiveReward();
    // Turns an ad button back into a coin button; the row keeps selling for coins until rebuilt.
    void ChangeAdsToIntractiable();
    void SetAndShowDiscountBrooch(int disocuntValue);
    void HideDiscountBrooch();

  private:
    void BuildControls();
    void DressButton(const char* icon, bool ad);
    void DressLocked(bool unknown);
    void DressEventShadow();
    // Drops the car on the lot; on a full lot it joins the box queue, so a paid car is never lost.
    void PlaceCar() const;
    void OnAdWatched(bool success);
    void BuyForCoins();
};
