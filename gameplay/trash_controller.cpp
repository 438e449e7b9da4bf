/*
 * Switches the bin object on and off through a shared instance; without a bin assigned both calls
 * do nothing.
 */
#include "gameplay/trash_controller.h"

#include "engine/game_object.h"
#include "engine/singleton.h"

void TrashController::Awake() {
    engine::claimSingleton(ins, this);
}

void TrashController::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void TrashController::ShowTrashBin() {
    if (trash != nullptr) trash->setActive(true);
}

void TrashController::HideTrashBin() {
    if (trash != nullptr) trash->setActive(false);
}
