/*
 * Shows the booster's remaining seconds as text and bar, and derives the state of the reward
 * chests from that bar. The time therefore has to be set before SetRewardItems runs, an order that
 * OnEnable and the booster both keep. Chest states live in SpeedRewardManager; this class reads
 * them and marks a chest full once the bar passes its margin.
 */
#include "boosters/speed_booster_gui_manager.h"

#include <algorithm>

#include "boosters/speed_booster_manager.h"
#include "boosters/speed_reward_controller.h"
#include "boosters/speed_reward_manager.h"
#include "core/car_repository.h"
#include "core/common_functions.h"
#include "core/h_debug.h"
#include "engine/game_object.h"
#include "engine/singleton.h"
#include "engine/slider.h"
#include "engine/text.h"

void SpeedBoosterGuiManager::Awake() {
    engine::claimSingleton(ins, this);
}

void SpeedBoosterGuiManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void SpeedBoosterGuiManager::OnEnable() {
    if (SpeedBoosterManager::ins != nullptr)
        SetTimerTextAndSlider(SpeedBoosterManager::ins->remainingTime);
    else
        HDebug::Log(className(), "no SpeedBoosterManager in the scene");
    SetRewardItems();
    SetRewardGiftCoin();
}

void SpeedBoosterGuiManager::SetTimerTextAndSlider(int remainingTime) {
    remainingTime = std::max(remainingTime, 0);
    // Kept for BarValue, so chests can still fill in a window without a slider.
    lastShownTime_ = remainingTime;
    if (timerText != nullptr) timerText->text = CommonFunctions::MinutesSecondsText(remainingTime);
    if (slider != nullptr)
        slider->setValue(static_cast<float>(
            CommonFunctions::TurnToPercentage(kBarSeconds, remainingTime)));
}

float SpeedBoosterGuiManager::BarValue() const {
    if (slider != nullptr) return slider->value();
    // The cast comes before the division, so 900 s gives 0.5 rather than 0; 2700 s would give 1.5
    // and is held at 1.
    return std::min(1.0f, static_cast<float>(lastShownTime_) / kBarSeconds);
}

void SpeedBoosterGuiManager::SetRewardItems() {
    // This test comes before the manager lookup, so the chests hide even in a scene without a
    // SpeedRewardManager.
    if (CarRepository::lastFreeCar < kChestCarLevel) {
        for (SpeedRewardController* chest : rewardItem)
            if (chest != nullptr) chest->Show(false);
        return;
    }
    SpeedRewardManager* chests = SpeedRewardManager::ins;
    if (chests == nullptr) {
        HDebug::Log(className(), "no SpeedRewardManager in the scene");
        return;
    }
    for (int i = 0; i < SpeedRewardManager::kChests; ++i) {
        SpeedRewardController* chest = rewardItem[static_cast<std::size_t>(i)];
        if (chest == nullptr) continue;
        switch (chests->ShouldShowItem(i)) {
            case ENUM_boosterRewardState::notAvailable:
                chest->Show(false);
                break;
            case ENUM_boosterRewardState::complate:
                chest->Show(true);
                chest->SetComplateItem();
                break;
            case ENUM_boosterRewardState::available:
                chest->Show(true);
                // The comparison is strict: a bar exactly on the margin does not fill the chest.
                if (BarValue() > chests->GetRewardMargin(i)) {
                    chest->SetComplateItem();
                    // Storing the state keeps the chest full after the countdown drops below its
                    // margin again. The next pass then takes the complate case and moves on to the
                    // following chest.
                    chests->ChangeItemState(ENUM_boosterRewardState::complate, i);
                    return;  // one chest fills per evaluation
                }
                chest->AvailableItem();
                break;
        }
    }
}

void SpeedBoosterGuiManager::SetRewardGiftCoin() {
    if (CarRepository::lastFreeCar < kChestCarLevel) return;
    if (SpeedRewardManager::ins == nullptr) return;
    for (int i = 0; i < SpeedRewardManager::kChests; ++i)
        if (SpeedRewardController* chest = rewardItem[static_cast<std::size_t>(i)])
            chest->SetRewardText(SpeedRewardManager::ins->GetGift(i));
}
