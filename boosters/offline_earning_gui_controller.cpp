/*
 * Adds the bought level to the manager and nothing more; the offline-earnings window reads the
 * level when it is shown.
 */
#include "boosters/offline_earning_gui_controller.h"

#include "engine/singleton.h"

void OfflineEarningGuiController::Awake() {
    engine::claimSingleton(ins, this);
}

void OfflineEarningGuiController::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void OfflineEarningGuiController::Apply(TycoonBoosterManager& manager) {
    manager.AddToCurrentLevel(ENUM_tycoonBoosterType::offlineEarning);
}
