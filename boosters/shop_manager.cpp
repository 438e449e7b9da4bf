#include "boosters/shop_manager.h"

#include <cmath>

#include "core/car_discount_repository.h"
#include "core/not_built_yet.h"
#include "engine/singleton.h"

void ShopManager::Awake() {
    engine::claimSingleton(ins, this);
}

void ShopManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

double ShopManager::CalculateCarPrice(double initialCost, int beingBought) {
    const double discount = CarDiscountRepository::ins != nullptr
                                ? CarDiscountRepository::ins->GetCurrenItem().percentage
                                : 0.0;
    return CalculateCarPrice(initialCost, beingBought, discount);
}

double ShopManager::CalculateCarPrice(double initialCost, int beingBought,
                                      double discountPercentage) {
    double price = initialCost;
    // Rounding under the default mode takes halves to the even neighbour.
    for (int i = 0; i < beingBought; ++i) price = std::nearbyint(price * 1.07);
    return price * (1.0 - discountPercentage / 100.0);
}

void ShopManager::UpdateCarBuyablePossibility() {
    LogNotBuiltYet("ShopManager", "ShopItemController rows of the car shop");
}
