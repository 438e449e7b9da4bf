/*
 * Closes the tour's dialogs: both handlers hide the two panels, then tell the tour's presenter how
 * to go on, if the scene has one.
 */
#include "hud/driver_pack_controller.h"

#include "core/game_manager.h"
#include "core/level_manager.h"
#include "engine/game_object.h"
#include "hud/tour_element_handler.h"

void DriverPackController::Hide() {
    if (driverPack != nullptr) driverPack->setActive(false);
    if (tobrinBox != nullptr) tobrinBox->setActive(false);
}

void DriverPackController::EndStepUnlessTip() {
    TourElementHandler* presenter = TourElementHandler::ins;
    if (presenter == nullptr) return;
    // The mark serves one close: it is cleared here, so the next close ends its step unless the
    // mark is set again.
    if (presenter->unlockedItemState)
        presenter->unlockedItemState = false;
    else
        presenter->ResetTutorialMode();
}

void DriverPackController::CloseEvent() {
    Hide();
    // This path returns early, so the tip mark is neither read nor cleared.
    if (GameManager::enumRaceType != ENUM_raceType::central &&
        LevelManager::PlayerLevelIndex() == kEventCrossLevel) {
        if (TourElementHandler::ins != nullptr) TourElementHandler::ins->SetUiHandler(kEventCrossStep);
        return;
    }
    EndStepUnlessTip();
}

void DriverPackController::CloseTobrinStop() {
    // The guide's exit leaves the container on screen unless it goes too.
    Hide();
    EndStepUnlessTip();
}
