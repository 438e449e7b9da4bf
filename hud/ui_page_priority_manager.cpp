/*
 * Lines up the reward pages with two open flags and a pair of counters. A level-up request takes
 * the next turn number and starts a routine that polls until that turn is due and both flags are
 * down. The flags are raised here when a page is asked for; whoever closes the page must call the
 * matching SetDeactive method, or the queue stops.
 */
#include "hud/ui_page_priority_manager.h"

#include "core/h_debug.h"
#include "engine/singleton.h"
#include "gameplay/parking_lot_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/level_up_sound_fx_controller.h"

namespace {
constexpr const char* kClass = "UIPagePriorityManager";
}

void UIPagePriorityManager::Awake() {
    engine::claimSingleton(ins, this);
}

void UIPagePriorityManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void UIPagePriorityManager::ShowUnlockedPage(int carIndex) {
    isUnlockedCar = true;
    if (HudEvenetHandler::ins != nullptr)
        HudEvenetHandler::ins->OpenUnlockCarPage(carIndex);
    else
        HDebug::Log(kClass, "no HudEvenetHandler in the scene: the unlocked-car page stays shut");
    DeleteSlotBoarders();
}

void UIPagePriorityManager::ShowLevelUpPage(int level) {
    StartRoutine(WaitForUnlockedPage(level, askedLevelUps_++));
    DeleteSlotBoarders();
}

void UIPagePriorityManager::SetDeactiveLevelUpState() {
    isLevelUp = false;
}

void UIPagePriorityManager::SetDeactiveUnlockedPageState() {
    isUnlockedCar = false;
}

engine::Routine UIPagePriorityManager::WaitForUnlockedPage(int level, long turn) {
    // The wait comes before the first test, so an unlocked-car page shown just after the request
    // still goes first.
    do {
        co_await engine::wait::seconds(kWaitStep);
    } while (isUnlockedCar || turn != servedLevelUps_ || isLevelUp);
    // Two requests from zero get turns 0 and 1. Serving turn 0 lifts the count to 1, which lets
    // turn 1 through once isLevelUp drops.
    ++servedLevelUps_;
    isLevelUp = true;
    if (HudEvenetHandler::ins != nullptr)
        HudEvenetHandler::ins->OpenLevelUpPage(level);
    else
        HDebug::Log(kClass, "no HudEvenetHandler in the scene: the level-up page stays shut");
    if (LevelUpSoundFxController::ins != nullptr) LevelUpSoundFxController::ins->playSoundFx();
}

void UIPagePriorityManager::DeleteSlotBoarders() {
    if (ParkingLotManager::ins != nullptr) ParkingLotManager::ins->DeleteSlotBoarders();
}
