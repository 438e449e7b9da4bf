/*
 * Keeps the gold balance and works out its price in coins. Balance and price are static, so they
 * outlive the scene object, while the links belong to the instance. Exchange checks the coins,
 * then runs Add here and Reduce on CoinManager. Add and Reduce each log the change and send the
 * new balance to the HUD, and Start and LoadGold refresh the price through SetExchangeRate.
 */
#include "core/gold_manager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "boosters/tycoon_booster_manager.h"
#include "core/coin_manager.h"
#include "core/common_functions.h"
#include "core/h_debug.h"
#include "core/link_call.h"
#include "core/stored_number.h"
#include "core/uplayer_prefs.h"
#include "engine/singleton.h"
#include "online/firebase_analytics.h"

namespace {

constexpr const char* kClass = "GoldManager";
constexpr float kRateStepPercent = 3;  // percent of the base price per upgrade level

std::string_view GoldKey() {
    return UplayerPrefs::SceneKey(ENUM_prefsKeys::GoldQuantity,
                                  ENUM_eventPrefsKeys::GoldQuantity_e);
}

}  // namespace

void GoldManager::Awake() {
    engine::claimSingleton(ins, this);
}

void GoldManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void GoldManager::Start() {
    SetExchangeRate();
}

void GoldManager::Add(double amount) {
    quantity += amount;
    FirebaseAnalytics::LogEvent("Gold", "Add", StoredNumber::PlainText(amount));
    CallLink(links.setGoldQuantityText, kClass, "GameHudController::SetGoldQuantitytext",
             CommonFunctions::GetShowableCoinWithUnit(quantity));
}

void GoldManager::Reduce(double amount) {
    // Tested before subtracting, so a throw leaves the balance as it was; spending exactly the
    // balance is allowed and leaves 0.
    if (quantity - amount < 0) throw std::runtime_error(kShortError);
    quantity -= amount;
    FirebaseAnalytics::LogEvent("Gold", "Reduce", StoredNumber::PlainText(amount));
    CallLink(links.setGoldQuantityText, kClass, "GameHudController::SetGoldQuantitytext",
             CommonFunctions::GetShowableCoinWithUnit(quantity));
}

void GoldManager::Exchange(double gold) {
    // Both checks run before either balance moves. The coin quantity is static and can be read
    // without an instance, so the instance needs its own check.
    if (!HasEnoughCoinForExchange(gold)) throw std::runtime_error(kExchangeError);
    if (CoinManager::ins == nullptr)
        throw std::runtime_error("CUSTOM ERROR! no coin balance in the scene to pay the gold");
    Add(gold);
    CoinManager::ins->Reduce(exchangeRate * gold);
}

double GoldManager::MaxGoldCanExchange() const {
    // 25000 coins at a price of 9700 buy 2; the minimum of 1 in SetExchangeRate keeps the divisor
    // above 0.
    return std::floor(CoinManager::quantity / exchangeRate);
}

bool GoldManager::HasEnoughCoinForExchange(double gold) const {
    return CoinManager::quantity >= exchangeRate * gold;
}

void GoldManager::SetExchangeRate() {
    int level = 0;
    if (TycoonBoosterManager::ins != nullptr)
        level = TycoonBoosterManager::ins->exchangeRateCurrentLevel;
    else
        HDebug::Log(kClass, "no TycoonBoosterManager in the scene; gold at the base price");
    // Cut to a whole percent first: 6 gives 10000 - 600 = 9400 coins per gold.
    const int percent =
        static_cast<int>(TycoonBoosterManager::CalculatePercentage(level, kRateStepPercent).first);
    // At least one coin a gold, whatever level the upgrade claims.
    exchangeRate = std::max(1, kBaseRate - (percent * kBaseRate) / 100);
}

void GoldManager::LoadGold() {
    quantity = StoredNumber::Read(GoldKey(), "0", kClass);
    SetExchangeRate();
}

void GoldManager::SaveGold() {
    UplayerPrefs::SetString(GoldKey(), CommonFunctions::FormatF0(quantity));
}
