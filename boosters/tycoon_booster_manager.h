#pragma once

#include <string>
#include <utility>

#include "boosters/enum_tycoon_booster_type.h"
#include "engine/behaviour.h"

// The permanent tycoon upgrades bought with cars: the all-cars speed, the exchange rate and the
// offline earnings. Their levels are loaded at scene start before the car table's boosts and the
// offline earnings are computed.
class TycoonBoosterManager : public engine::Behaviour {
  public:
    static inline TycoonBoosterManager* ins = nullptr;
    static constexpr int kMaxLevel = 13;  // levels of each upgrade

    // The bought levels; 0 when none is bought.
    int allPlanesSpeedCurrentLevel = 0;
    int exchangeRateCurrentLevel = 0;
    int offlineEarningCurrentLevel = 0;

    void Awake() override;
    void OnDestroy() override;

    // The same main keys in both kinds of scene; an absent level reads as 0, and each level is
    // held within 0..kMaxLevel.
    void LoadCurrentLevelNum();
    void SaveCurrentLevelNum();

    // The current and the next percentage of an upgrade: level x step and (level + 1) x step.
    static std::pair<float, float> CalculatePercentage(int level, float step) {
        return {static_cast<float>(level) * step, static_cast<float>(level + 1) * step};
    }
    // The car level taken by the next purchase: first + 3 x level.
    static int CalculateCurrentNeededCarIndex(int currentLevelNum, int firstNeededCarIndex) {
        return firstNeededCarIndex + 3 * currentLevelNum;
    }
    // One more level of the upgrade, never past kMaxLevel; a value outside the enum does nothing.
    void AddToCurrentLevel(ENUM_tycoonBoosterType type);
    // The level field of an upgrade; null for a value outside the enum.
    int* LevelOf(ENUM_tycoonBoosterType type);

    // A percentage in its shortest form: 0, 2.5, 0.06.
    static std::string ShortestFloat(float value);
};
