#pragma once

#include <utility>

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
};
