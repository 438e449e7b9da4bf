#include "gameplay/vip_park_lot_controller.h"

#include "core/game_manager.h"
#include "core/not_built_yet.h"
#include "gameplay/touch_controller.h"
#include "hud/event_handle_manager.h"
#include "hud/tutorial_manager.h"

void VipParkLotController::OnPointerTap() {
    if (EventHandleManager::ins == nullptr || !EventHandleManager::ins->activeMouse) return;
    if (TutorialManager::ins != nullptr && TutorialManager::ins->lockObject) return;
    if (TouchController::ins != nullptr && !TouchController::ins->AllPagesDeactive()) return;
    if (GameManager::enumRaceType != ENUM_raceType::central)
        LogNotBuiltYet(className(), "HudEvenetHandler::OpenForceMainSceneWindow");
    else
        LogNotBuiltYet(className(), "HudEvenetHandler::OpenMemberWindow");
}
