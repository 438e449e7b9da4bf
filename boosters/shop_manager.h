#pragma once

#include "engine/behaviour.h"

// The car shop's prices and buy buttons.
class ShopManager : public engine::Behaviour {
  public:
    static inline ShopManager* ins = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // The current coin price of a car: initialCost times 1.07 once for every car of that level
    // already bought, rounded to a whole number after each step (halves to even), then lowered by
    // the percentage of the current all-cars discount. No failure.
    static double CalculateCarPrice(double initialCost, int beingBought);
    // The same with the discount percentage given.
    static double CalculateCarPrice(double initialCost, int beingBought, double discountPercentage);

    // Re-evaluates the buy buttons of the car shop against the coin balance.
    void UpdateCarBuyablePossibility();
};
