/*
 * Holds the bought levels of the permanent upgrades and moves them between memory and the player
 * prefs. Loading and AddToCurrentLevel both keep a level from passing kMaxLevel, while saving
 * writes the fields as they stand. LevelOf returns a pointer into this object, through which the
 * cards read a level and AddToCurrentLevel raises it. A raised level reaches the prefs only
 * through SaveCurrentLevelNum.
 */
#include "boosters/tycoon_booster_manager.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "core/enum_prefs_keys.h"
#include "core/h_debug.h"
#include "core/stored_int.h"
#include "core/uplayer_prefs.h"
#include "engine/singleton.h"

namespace {

constexpr const char* kClass = "TycoonBoosterManager";

// The stored level; absent or unreadable reads 0, and a level outside 0..kMaxLevel is held to
// the nearest end (logged): level 40 would make gold cost less than nothing.
int StoredLevel(ENUM_prefsKeys key) {
    const std::optional<int> stored = ReadStoredInt(PrefsKeyName(key), kClass);
    if (!stored) return 0;
    // A stored 40 is read as 13 and a stored -2 as 0; the prefs keep the old value until the next
    // save.
    const int level = std::clamp(*stored, 0, TycoonBoosterManager::kMaxLevel);
    if (level != *stored)
        HDebug::Log(kClass, "stored " + std::string(PrefsKeyName(key)) + " " +
                                std::to_string(*stored) + " is not a level from 0 to " +
                                std::to_string(TycoonBoosterManager::kMaxLevel) + "; read " +
                                std::to_string(level));
    return level;
}

}  // namespace

void TycoonBoosterManager::Awake() {
    engine::claimSingleton(ins, this);
}

void TycoonBoosterManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void TycoonBoosterManager::LoadCurrentLevelNum() {
    allPlanesSpeedCurrentLevel = StoredLevel(ENUM_prefsKeys::AllPlanesSpeedBoosterCurrentLevel);
    exchangeRateCurrentLevel = StoredLevel(ENUM_prefsKeys::ExchangeRateBoosterCurrentLevel);
    offlineEarningCurrentLevel = StoredLevel(ENUM_prefsKeys::offlineEarningBoosterCurrentLevel);
}

void TycoonBoosterManager::SaveCurrentLevelNum() {
    UplayerPrefs::SetInt(ENUM_prefsKeys::AllPlanesSpeedBoosterCurrentLevel,
                         allPlanesSpeedCurrentLevel);
    UplayerPrefs::SetInt(ENUM_prefsKeys::ExchangeRateBoosterCurrentLevel, exchangeRateCurrentLevel);
    UplayerPrefs::SetInt(ENUM_prefsKeys::offlineEarningBoosterCurrentLevel,
                         offlineEarningCurrentLevel);
}

int* TycoonBoosterManager::LevelOf(ENUM_tycoonBoosterType type) {
    // With no default case the compiler can warn about a new enumerator that has no field; the
    // return below the switch catches values cast from outside the enum.
    switch (type) {
        case ENUM_tycoonBoosterType::allplanesSpeed:
            return &allPlanesSpeedCurrentLevel;
        case ENUM_tycoonBoosterType::exchangeRate:
            return &exchangeRateCurrentLevel;
        case ENUM_tycoonBoosterType::offlineEarning:
            return &offlineEarningCurrentLevel;
    }
    return nullptr;
}

void TycoonBoosterManager::AddToCurrentLevel(ENUM_tycoonBoosterType type) {
    // At level 13, min(14, 13) gives 13 again, so a surplus call changes nothing.
    if (int* level = LevelOf(type)) *level = std::min(*level + 1, kMaxLevel);
}

std::string TycoonBoosterManager::ShortestFloat(float value) {
    // The shortest form of a float fits well within 32 characters, so the error code is not
    // checked. to_chars writes no terminating zero, hence the string is built up to result.ptr.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
