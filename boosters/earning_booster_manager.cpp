/*
 * Runs the earnings booster as a one-second countdown around a shared remainingTime. Grants and
 * loading set the seconds first and then call FreshStart, which raises the earnings and starts
 * Countdown; EndBooster undoes both at zero. isTimerRunning guards that start, so a second grant
 * lengthens the running countdown instead of adding another one.
 */
#include "boosters/earning_booster_manager.h"

#include <algorithm>

#include "boosters/time_away.h"
#include "core/uplayer_prefs.h"
#include "engine/singleton.h"
#include "gameplay/car_controller.h"
#include "gameplay/race_path_manager.h"
#include "hud/particle_manager.h"

namespace {

constexpr int kEarningsLabel = 1;

std::string_view Key() {
    return UplayerPrefs::SceneKey(ENUM_prefsKeys::EarningBoosterRemainingTime,
                                  ENUM_eventPrefsKeys::EarningBoosterRemainingTime_e);
}

}  // namespace

void EarningBoosterManager::Awake() {
    engine::claimSingleton(ins, this);
    isTimerRunning = false;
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
    // The absent marker is tested before the subtraction so that it is never taken for a time.
    // With 300 seconds stored and 100 away, the booster resumes with 200.
    const int rest = stored == UplayerPrefs::kAbsentInt ? 0 : stored - TimeAway::Seconds();
    if (rest <= 0) {
        remainingTime = 0;
        return;
    }
    remainingTime = rest;
    FreshStart();
}

void EarningBoosterManager::SaveRemainingTime() {
    UplayerPrefs::SetInt(Key(), remainingTime);
}

void EarningBoosterManager::BoostByLuckySpin(int time, ENUM_RewardItems reward,
                                             bool FromDailyReward) {
    if (!FromDailyReward) getEarningx5 = true;
    // Both the grant and the total are limited: 1000 seconds left plus 600 gives 1200, and a
    // negative grant adds nothing. A running Countdown picks up the new total at its next tick.
    remainingTime = std::min(std::max(remainingTime, 0) + std::clamp(time, 0, kMaxSeconds),
                             kMaxSeconds);
    if (!isTimerRunning) FreshStart();
    if (getBy == ENUM_RewardItems::nothing) getBy = reward;
}

void EarningBoosterManager::PlayAnimaitionAndSoundAfterEarningx5() {
    if (!getEarningx5) return;
    getEarningx5 = false;
    ParticleManager::ShowBoosterLabel(kEarningsLabel, className());
}

// Expects remainingTime to be set already and no countdown to be running, since each call starts
// another.
void EarningBoosterManager::FreshStart() {
    if (auto* race = RacePathManager::ins) {
        for (CarController* car : race->RacingCars()) car->MakeCarsEarningIncrease();
        race->Make_x5_CoinPerSec();
    }
    isTimerRunning = true;
    if (ParticleManager::ins != nullptr) ParticleManager::ins->playEarningsParticle();
    StartRoutine(Countdown());
}

// The wait comes before the subtraction, so one remaining second still lasts a full second.
engine::Routine EarningBoosterManager::Countdown() {
    while (true) {
        co_await engine::wait::seconds(1);
        --remainingTime;
        if (remainingTime <= 0) break;
    }
    EndBooster();
}

void EarningBoosterManager::EndBooster() {
    remainingTime = 0;
    // Cleared before the recount below, which would otherwise still see the booster as running.
    isTimerRunning = false;
    if (auto* race = RacePathManager::ins) {
        for (CarController* car : race->RacingCars()) car->MakeCarsEarningNormal();
        // A recount, not a division: the estimate's factor follows the flags as they are now.
        race->CalculateCoinPerSec();
    }
    if (ParticleManager::ins != nullptr) ParticleManager::ins->DestroyEarningsParticle();
    getBy = ENUM_RewardItems::nothing;
}
