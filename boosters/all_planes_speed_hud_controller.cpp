/*
 * Each SetAllPlanesSpeedHud call starts a routine of its own that waits kDelay seconds and ends
 * without changing the object.
 */
#include "boosters/all_planes_speed_hud_controller.h"

#include "engine/singleton.h"

void AllPlanesSpeedHudController::Awake() {
    engine::claimSingleton(ins, this);
}

void AllPlanesSpeedHudController::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void AllPlanesSpeedHudController::SetAllPlanesSpeedHud() {
    StartRoutine(WaitAndShow());
}

engine::Routine AllPlanesSpeedHudController::WaitAndShow() {
    co_await engine::wait::seconds(kDelay);
}
