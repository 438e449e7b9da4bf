/*
 * Opens and closes board input through one flag. The conditional openings ask the HUD switchboard
 * first and leave the flag as it was while a window is open.
 */
#include "hud/event_handle_manager.h"

#include "engine/singleton.h"
#include "hud/hud_evenet_handler.h"
#include "hud/ui_page_priority_manager.h"

void EventHandleManager::Awake() {
    if (!engine::claimSingleton(ins, this)) return;
    activeMouse = true;
}

void EventHandleManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void EventHandleManager::InactiveMouse() {
    activeMouse = false;
}

void EventHandleManager::ActiveMouse() {
    activeMouse = true;
}

void EventHandleManager::ActiveUnlessPageHolds() {
    // A missing switchboard or page manager counts as nothing holding the board, so a scene
    // without them is never left locked by this call.
    if (HudEvenetHandler::ins != nullptr && !HudEvenetHandler::ins->IsUiDeactive()) return;
    if (const UIPagePriorityManager* pages = UIPagePriorityManager::ins;
        pages != nullptr && (pages->isUnlockedCar || pages->isLevelUp || pages->LevelUpWaiting()))
        return;
    activeMouse = true;
}

engine::Routine EventHandleManager::ActiveByDelay(float delayTime) {
    co_await engine::wait::seconds(delayTime);
    // A window opened during the wait keeps the board for itself; its close unlocks.
    const bool noWindow = HudEvenetHandler::ins == nullptr || HudEvenetHandler::ins->IsUiDeactive();
    if (noWindow) activeMouse = true;
}
