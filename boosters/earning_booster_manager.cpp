#include "boosters/earning_booster_manager.h"

#include <algorithm>

#include "boosters/time_away.h"
#include "core/uplayer_prefs.h"
#include "engine/singleton.h"
#include "gameplay/car_controller.h"
#include "gameplay/race_path_manager.h"
#include "hud/particle_manager.h"

namespace {

std::string_view Key() {
    return UplayerPrefs::SceneKey(ENUM_prefsKeys::EarningBoosterRemainingTime,
                                  ENUM_eventPrefsKeys::EarningBoosterRemainingTime_e);
}

}  // namespace

void EarningBoosterManager::Awake() {
    engine::claimSingleton(ins, this);
}

// The countdown stops with the object; a later start must be able to run it again.
void EarningBoosterManager::OnDisable() {
    isTimerRunning = false;
}

void EarningBoosterManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void EarningBoosterManager::LoadRemainingTime() {
    if (isTimerRunning) {
        remainingTime = std::max(0, remainingTime - TimeAway::Seconds());
        return;
    }
    const int stored = UplayerPrefs::GetInt(Key());
    if (stored == UplayerPrefs::kAbsentInt) return;
    const int rest = stored - TimeAway::Seconds();
    if (rest <= 0) return;
    remainingTime = rest;
    StartFiveFold();
}

void EarningBoosterManager::SaveRemainingTime() {
    UplayerPrefs::SetInt(Key(), remainingTime);
}

void EarningBoosterManager::BoostByLuckySpin(int time, ENUM_RewardItems reward,
                                             bool fromDailyReward) {
    if (!fromDailyReward) getEarningx5 = true;
    remainingTime = std::min(std::max(remainingTime, 0) + time, kMaxSeconds);
    if (rewardSource == ENUM_RewardItems::nothing) rewardSource = reward;
    StartFiveFold();
}

void EarningBoosterManager::PlayAnimaitionAndSoundAfterEarningx5() {
    if (!getEarningx5) return;
    getEarningx5 = false;
    ParticleManager::ShowBoosterLabel(1, "EarningBoosterManager");
}

void EarningBoosterManager::StartFiveFold() {
    if (isTimerRunning) return;
    isTimerRunning = true;
    if (auto* race = RacePathManager::ins) {
        for (CarController* car : race->RacingCars()) car->MakeCarsEarningIncrease();
        race->Make_x5_CoinPerSec();
    }
    if (ParticleManager::ins != nullptr) ParticleManager::ins->playEarningsParticle();
    StartRoutine(Countdown());
}

engine::Routine EarningBoosterManager::Countdown() {
    while (remainingTime > 0) {
        co_await engine::wait::seconds(1);
        --remainingTime;
    }
    isTimerRunning = false;
    if (auto* race = RacePathManager::ins) {
        for (CarController* car : race->RacingCars()) car->MakeCarsEarningNormal();
        race->MakeNormalCoinPerSec();
    }
    rewardSource = ENUM_RewardItems::nothing;
    if (ParticleManager::ins != nullptr) ParticleManager::ins->DestroyEarningsParticle();
}
