#pragma once

#include <vector>

#include "engine/behaviour.h"

class ShopItemController;

// The car shop's rows built so far, its price rule, the ad car's pause and the big offer's gift
// car.
class ShopManager : public engine::Behaviour {
  public:
    static inline ShopManager* ins = nullptr;

    static constexpr const char* kMissingRow = "CUSTOM ERROR! does not exist this item in shop!";
    // Seconds between two cars taken for an ad while no server setting is known.
    static constexpr int kDefaultAdPause = 300;

    std::vector<ShopItemController*> shopItemControllers;  // the rows built so far
    bool adsAvaiable = true;
    int adsAvaiableTime = kDefaultAdPause;  // the server's pause, taken when the shop wakes
    // Device seconds of the last car taken for an ad; in memory only, so every scene load offers
    // the ad car at once.
    long long lastShowAds = 0;
    int giftCarId = -1;  // -1: no gift car announced
    int giftCount = -1;

    void Awake() override;
    void OnDestroy() override;

    // The current coin price of a car: initialCost times 1.07 once for every car of that level
    // already bought, rounded to a whole number after each step (halves to even), then lowered by
    // the percentage of the current all-cars discount. No failure.
    static double CalculateCarPrice(double initialCost, int beingBought);
    // The same with the discount percentage given.
    static double CalculateCarPrice(double initialCost, int beingBought, int discountPercentage);

    // Re-evaluates the buy buttons of the car shop against the coin balance.
    void UpdateCarBuyablePossibility();
    // Re-prices every coin row, after an all-cars discount was bought.
    void UpdateCarPrices();
    // Shows the current discount on every row when there is one.
    void UpdateDiscountBrooch();
    // The first built row of that car level; throws std::runtime_error(kMissingRow) when none is.
    ShopItemController* GetShopItemByCarIndex(int carIndex) const;
    void AddToBuyableButtons(ShopItemController* row) { shopItemControllers.push_back(row); }
    void ClearShopItemList() { shopItemControllers.clear(); }

    // True once adsAvaiableTime seconds have passed since lastShowAds; stored in adsAvaiable.
    bool ShowAdsTimer();
    void SetLastShowAdTime();
    void ActiveShowAds() { adsAvaiable = true; }
    void DeactiveShowAds() { adsAvaiable = false; }
    bool GetShowAdsState() const { return adsAvaiable; }
    // The ad car is offered: its pause is over and the device reaches the internet.
    bool AdIsAvailable();
    bool InternetReachable() const;

    void SetBigOfferCar(int carId, int count);
    void LoadBigOfferCar();
    int GetGiftCarId() const { return giftCarId; }
    int GetGiftCarCount() const { return giftCount; }
};
