/*
 * Turns a tap on the cover into one of two windows, after passing three gates: board input, the
 * tutorial lock and open pages. A closed gate drops the tap silently, while a missing window
 * handler is logged.
 */
#include "gameplay/vip_park_lot_controller.h"

#include "core/game_manager.h"
#include "core/h_debug.h"
#include "gameplay/touch_controller.h"
#include "hud/event_handle_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/tutorial_manager.h"

void VipParkLotController::OnPointerTap() {
    // A missing EventHandleManager counts as closed input, whereas a missing TutorialManager or
    // TouchController lets the tap through.
    if (EventHandleManager::ins == nullptr || !EventHandleManager::ins->activeMouse) return;
    if (TutorialManager::ins != nullptr && TutorialManager::ins->lockObject) return;
    if (TouchController::ins != nullptr && !TouchController::ins->AllPagesDeactive()) return;
    auto* windows = HudEvenetHandler::ins;
    if (windows == nullptr) {
        HDebug::Log(className(), "no HudEvenetHandler in the scene: the membership stays shut");
        return;
    }
    // The membership is bought in the main game only.
    if (GameManager::enumRaceType != ENUM_raceType::central)
        windows->OpenForceMainSceneWindow();
    else
        windows->OpenMemberWindow();
}
