#include "boosters/booster_popup_controller.h"

#include "core/not_built_yet.h"

void BoosterPopupController::SpeedBoosterButton() {
    LogNotBuiltYet("BoosterPopupController", "PopupItemController::SetItemUi");
}

void BoosterPopupController::EarningIncreaseButton() {
    LogNotBuiltYet("BoosterPopupController", "PopupItemController::SetItemUi");
}
