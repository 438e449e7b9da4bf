/*
 * Prices the cars, keeps the list of rows in the open shop and decides which of their buttons can
 * be pressed. The window adds and clears the rows; the methods here walk that list to update
 * balance checks, prices and discount badges. ShowAdsTimer stores its result in adsAvaiable, and
 * UpdateCarBuyablePossibility reads that stored value without working it out again.
 */
#include "boosters/shop_manager.h"

#include <cmath>
#include <stdexcept>

#include "boosters/shop_item_controller.h"
#include "core/car_discount_repository.h"
#include "core/coin_manager.h"
#include "core/game_config.h"
#include "core/time_manager.h"
#include "core/uplayer_prefs.h"
#include "engine/button.h"
#include "engine/reachability.h"
#include "engine/singleton.h"
#include "engine/world.h"

void ShopManager::Awake() {
    // A duplicate stops here, before it reads any settings or saved offer.
    if (!engine::claimSingleton(ins, this)) return;
    if (GameConfig::Ins != nullptr) adsAvaiableTime = GameConfig::Ins->videoInShopTime;
    if (UplayerPrefs::IsConfigured()) LoadBigOfferCar();
}

void ShopManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

double ShopManager::CalculateCarPrice(double initialCost, int beingBought) {
    const int discount = CarDiscountRepository::ins != nullptr
                             ? CarDiscountRepository::ins->GetCurrenItem().percentage
                             : 0;
    return CalculateCarPrice(initialCost, beingBought, discount);
}

// Each car already bought adds 7 %, rounded at every step: 100 becomes 107, 114, then 122, where
// rounding once at the end would give 123. The discount comes last and is not rounded.
double ShopManager::CalculateCarPrice(double initialCost, int beingBought,
                                      int discountPercentage) {
    double price = initialCost;
    // Rounding under the default mode takes halves to the even neighbour. A price past what a
    // double holds stays there: a stored count of billions must not cost billions of steps.
    for (int i = 0; i < beingBought && std::isfinite(price); ++i)
        price = std::nearbyint(price * 1.07);
    // Infinity times a discount of 0 would be NaN, which passes BuyCar's test for too few coins;
    // infinity fails it.
    if (!std::isfinite(price)) return price;
    // Written as a subtraction of the discounted share so that 10 % off 122 is exactly 109.8.
    return price + price * discountPercentage / -100.0;
}

void ShopManager::UpdateCarBuyablePossibility() {
    const bool adOffered = InternetReachable() && adsAvaiable;
    for (ShopItemController* row : shopItemControllers) {
        // An ad row counts as a coin row only while no ad is on offer. Diamond and locked rows are
        // left alone.
        const bool coinRow = row->_enumItemState == ENUM_itemState::interactable ||
                             (row->_enumItemState == ENUM_itemState::byWatchingAd && !adOffered);
        if (coinRow && row->BuyButton != nullptr)
            row->BuyButton->interactable = row->latestCostDouble <= CoinManager::quantity;
    }
}

void ShopManager::UpdateCarPrices() {
    // Repricing writes the price text, which would replace "FREE!" on an ad button.
    for (ShopItemController* row : shopItemControllers)
        if (row->_enumItemState == ENUM_itemState::interactable) row->UpdateCarCostAfterBuying();
}

void ShopManager::UpdateDiscountBrooch() {
    const int discount = CarDiscountRepository::ins != nullptr
                             ? CarDiscountRepository::ins->GetCurrenItem().percentage
                             : 0;
    if (discount == 0) return;
    for (ShopItemController* row : shopItemControllers) row->SetAndShowDiscountBrooch(discount);
}

// Finds only rows built so far: with 10 rows loaded, asking for car 11 throws.
ShopItemController* ShopManager::GetShopItemByCarIndex(int carIndex) const {
    for (ShopItemController* row : shopItemControllers)
        if (row->carIndex == carIndex) return row;
    throw std::runtime_error(kMissingRow);
}

bool ShopManager::ShowAdsTimer() {
    // With a wait of 300 and a last ad at 1000, the ad returns at 1300.
    adsAvaiable = TimeManager::CurrentUTCTimeSeconds() - lastShowAds >= adsAvaiableTime;
    return adsAvaiable;
}

void ShopManager::SetLastShowAdTime() {
    lastShowAds = TimeManager::CurrentUTCTimeSeconds();
}

bool ShopManager::AdIsAvailable() {
    // The timer goes first so that adsAvaiable is refreshed even when offline.
    return ShowAdsTimer() && InternetReachable();
}

bool ShopManager::InternetReachable() const {
    const auto* reachability = world().services().find<engine::Reachability>();
    return reachability != nullptr && reachability->reachable();
}

void ShopManager::SetBigOfferCar(int carId, int count) {
    giftCarId = carId;
    giftCount = count;
    UplayerPrefs::SetInt(ENUM_prefsKeys::OfferCarId, carId);
    UplayerPrefs::SetInt(ENUM_prefsKeys::OfferCarCount, count);
}

void ShopManager::LoadBigOfferCar() {
    // Each missing key gives -1 on its own, marking no saved offer.
    giftCarId = UplayerPrefs::HasKey(ENUM_prefsKeys::OfferCarId)
                    ? UplayerPrefs::GetInt(ENUM_prefsKeys::OfferCarId)
                    : -1;
    giftCount = UplayerPrefs::HasKey(ENUM_prefsKeys::OfferCarCount)
                    ? UplayerPrefs::GetInt(ENUM_prefsKeys::OfferCarCount)
                    : -1;
}
