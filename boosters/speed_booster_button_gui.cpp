/*
 * Swaps the HUD button between its icon and a countdown text. The booster pushes each second in
 * through SetTimerText, and OnEnable pulls the current state for a button shown midway.
 */
#include "boosters/speed_booster_button_gui.h"

#include "boosters/speed_booster_manager.h"
#include "core/common_functions.h"
#include "engine/game_object.h"
#include "engine/singleton.h"
#include "engine/text.h"

void SpeedBoosterButtonGui::Awake() {
    engine::claimSingleton(ins, this);
}

// The button shows late (the tour reveals it): it catches up with a booster that runs already.
void SpeedBoosterButtonGui::OnEnable() {
    // Both conditions count: a resume can leave the countdown running with 0 seconds, and that
    // shows as idle.
    const SpeedBoosterManager* booster = SpeedBoosterManager::ins;
    if (booster != nullptr && booster->isTimerRunning && booster->remainingTime > 0)
        SetTimerText(booster->remainingTime);
    else
        InactiveSpeedBooster();
}

void SpeedBoosterButtonGui::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void SpeedBoosterButtonGui::SetTimerText(int remainingTime) {
    // The icon's own active flag tells whether the swap is still due, so later ticks just rewrite
    // the text.
    if (remainingTime >= 0 && nitroImage != nullptr && nitroImage->activeSelf())
        ActiveSpeedBooster();
    if (timer != nullptr) timer->text = CommonFunctions::MinutesSecondsText(remainingTime);
}

void SpeedBoosterButtonGui::ActiveSpeedBooster() {
    ShowTimer(true);
}

void SpeedBoosterButtonGui::InactiveSpeedBooster() {
    ShowTimer(false);
}

void SpeedBoosterButtonGui::ShowTimer(bool shown) {
    if (nitroImage != nullptr) nitroImage->setActive(!shown);
    if (timer != nullptr) timer->gameObject().setActive(shown);
}
