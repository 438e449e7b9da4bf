/*
 * Applies an exchange-rate level by raising the stored count and then having the gold manager set
 * its rate.
 */
#include "boosters/exchange_rate_controller.h"

#include "core/gold_manager.h"
#include "engine/singleton.h"

void ExchangeRateController::Awake() {
    engine::claimSingleton(ins, this);
}

void ExchangeRateController::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void ExchangeRateController::Apply(TycoonBoosterManager& manager) {
    manager.AddToCurrentLevel(ENUM_tycoonBoosterType::exchangeRate);
    // Comes after the level is raised, so that the rate is set with the new level in place.
    if (GoldManager::ins != nullptr) GoldManager::ins->SetExchangeRate();
}
