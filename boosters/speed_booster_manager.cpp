#include "boosters/speed_booster_manager.h"

#include <algorithm>

#include "boosters/time_away.h"
#include "core/diamond_manager.h"
#include "core/uplayer_prefs.h"
#include "engine/singleton.h"
#include "gameplay/car_controller.h"
#include "gameplay/race_path_manager.h"
#include "hud/particle_manager.h"
#include "hud/sound_manager.h"
#include "online/firebase_analytics.h"

namespace {

std::string_view Key() {
    return UplayerPrefs::SceneKey(ENUM_prefsKeys::SpeedBoosterRemainingTime,
                                  ENUM_eventPrefsKeys::SpeedBoosterRemainingTime_e);
}

// A fresh start of double speed: the racing cars run doubled and the estimate doubles.
void RaceCarsFaster() {
    auto* race = RacePathManager::ins;
    if (race == nullptr) return;
    for (CarController* car : race->RacingCars()) car->MakeCarsSpeedFaster();
    race->Make_x2_CoinPerSec();
}

}  // namespace

void SpeedBoosterManager::Awake() {
    engine::claimSingleton(ins, this);
}

// The countdown stops with the object; a later start must be able to run it again.
void SpeedBoosterManager::OnDisable() {
    isTimerRunning = false;
}

void SpeedBoosterManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void SpeedBoosterManager::LoadRemainingTime(bool pause) {
    const int stored = UplayerPrefs::GetInt(Key());
    if (stored == UplayerPrefs::kAbsentInt) {
        remainingTime = 0;
        return;
    }
    const int rest = stored - TimeAway::Seconds();
    if (rest <= 0) {
        remainingTime = 0;
        return;
    }
    if (pause) {
        remainingTime = rest;
        return;
    }
    remainingTime = std::min(rest, kMaxSeconds);
    RaceCarsFaster();
    StartCountdown();
}

void SpeedBoosterManager::SaveRemainingTime() {
    UplayerPrefs::SetInt(Key(), remainingTime);
}

void SpeedBoosterManager::BoostByUsingDiamond() {
    if (DiamondManager::quantity >= kDiamondPrice) AddBoost(kBoostSeconds);
    // Too few diamonds: the payment opens the diamond shop and changes nothing.
    if (DiamondManager::ins != nullptr) (void)DiamondManager::ins->Reduce(kDiamondPrice);
}

void SpeedBoosterManager::BoostByLuckySpin() {
    FirebaseAnalytics::LogEvent("Speed_booster_by_lucky_spine");
    getSpeedx2 = true;
    AddBoost(kBoostSeconds);
}

void SpeedBoosterManager::AddBoost(int seconds) {
    startedFromZero_ = remainingTime <= 0;
    if (startedFromZero_) {
        remainingTime = 0;
        RaceCarsFaster();
    }
    remainingTime = std::min(remainingTime + seconds, kMaxSeconds);
    StartCountdown();
}

void SpeedBoosterManager::PlayAnimaitionAndSoundAfterSpeedx2() {
    if (!getSpeedx2) return;
    getSpeedx2 = false;
    ParticleManager::ShowBoosterLabel(0, "SpeedBoosterManager");
    if (startedFromZero_ && SoundManager::ins != nullptr) SoundManager::ins->PlayMusicByIndex(1);
}

int SpeedBoosterManager::GetTurboSorting() {
    turboSorting_ = turboSorting_ + 1 > 200 ? 0 : turboSorting_ + 1;
    return turboSorting_;
}

void SpeedBoosterManager::StartCountdown() {
    if (isTimerRunning) return;
    isTimerRunning = true;
    StartRoutine(Countdown());
}

engine::Routine SpeedBoosterManager::Countdown() {
    while (remainingTime > 0) {
        co_await engine::wait::seconds(1);
        --remainingTime;
    }
    isTimerRunning = false;
    if (auto* race = RacePathManager::ins) {
        for (CarController* car : race->RacingCars()) car->MakeCarsSpeedNormal();
        race->MakeNormalCoinEndOfX2();
    }
    if (SoundManager::ins != nullptr) SoundManager::ins->PlayMusicByIndex(0);
}
