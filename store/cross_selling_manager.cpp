#include "store/cross_selling_manager.h"

#include "engine/singleton.h"

void CrossSellingManager::Awake() {
    engine::claimSingleton(ins, this);
}

void CrossSellingManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void CrossSellingManager::StartAfterLevelUp(bool firstCrossSelling) {
    if (!firstCrossSelling) {
        StopAllRoutines();
        turnFlag = true;
    }
    StartRoutine(CrossSellingCheck(60));
}

engine::Routine CrossSellingManager::CrossSellingCheck(double waitSeconds) {
    co_await engine::wait::seconds(waitSeconds);
    // A box is made due only for a promoted game that is not installed; without the installed-app
    // query that cannot be told, so none is.
}
