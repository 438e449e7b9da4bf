/*
 * Publishes one shared instance on waking and gives it up when destroyed.
 */
#include "gameplay/drop_to_race_fx_controller.h"

#include "engine/singleton.h"

void DropToRaceFxController::Awake() {
    engine::claimSingleton(ins, this);
}

void DropToRaceFxController::OnDestroy() {
    engine::releaseSingleton(ins, this);
}
