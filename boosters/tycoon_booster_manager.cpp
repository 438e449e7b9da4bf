#include "boosters/tycoon_booster_manager.h"

#include "core/uplayer_prefs.h"
#include "engine/singleton.h"

namespace {

int LevelOrZero(ENUM_prefsKeys key) {
    const int stored = UplayerPrefs::GetInt(key);
    return stored == UplayerPrefs::kAbsentInt ? 0 : stored;
}

}  // namespace

void TycoonBoosterManager::Awake() {
    engine::claimSingleton(ins, this);
}

void TycoonBoosterManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void TycoonBoosterManager::LoadCurrentLevelNum() {
    allPlanesSpeedCurrentLevel = LevelOrZero(ENUM_prefsKeys::AllPlanesSpeedBoosterCurrentLevel);
    exchangeRateCurrentLevel = LevelOrZero(ENUM_prefsKeys::ExchangeRateBoosterCurrentLevel);
    offlineEarningCurrentLevel = LevelOrZero(ENUM_prefsKeys::offlineEarningBoosterCurrentLevel);
}

void TycoonBoosterManager::SaveCurrentLevelNum() {
    UplayerPrefs::SetInt(ENUM_prefsKeys::AllPlanesSpeedBoosterCurrentLevel,
                         allPlanesSpeedCurrentLevel);
    UplayerPrefs::SetInt(ENUM_prefsKeys::ExchangeRateBoosterCurrentLevel, exchangeRateCurrentLevel);
    UplayerPrefs::SetInt(ENUM_prefsKeys::offlineEarningBoosterCurrentLevel,
                         offlineEarningCurrentLevel);
}
