#pragma once

#include <cstdint>

#include "engine/behaviour.h"

// The big sale: buying a car well below the highest unlocked one may offer several of it at once.
class BigSaleManager : public engine::Behaviour {
  public:
    static inline BigSaleManager* ins = nullptr;

    // No big sale while the highest unlocked car is below this level.
    int startLevel = 6;
    // Grants after which the sale pauses until a day has passed since the last show.
    int maxEarnedUpgradeTime = 10;
    // Least seconds between two shows; set to timeInterval after every grant.
    std::int64_t freeUpgradeInterval = 300;
    std::int64_t timeInterval = 300;
    // Whole UTC seconds since 0001-01-01 of the last show.
    std::int64_t lastShowFreeUpgradeTime = 0;
    // Grants counted towards the cap.
    int earnedTime = 0;
    // Cars of the offer being shown: 4, 8 or 16.
    int carCount = 0;

    void Awake() override;
    void OnDestroy() override;

    // Asked with the car level the player is buying. Below the cap: false while the highest
    // unlocked car is below startLevel; d = highest unlocked - carLevel sets carCount (4 for d 4
    // to 7, 8 for 8, 16 for 9) or answers false; then true once freeUpgradeInterval has passed
    // since the last show. At the cap: false, and a whole day after the last show the count of
    // grants starts again from 0.
    bool ShouldShowBigSale(int carLevel);
    void UpdateLastShowTime();
    int GetCarCount() const { return carCount; }
    // Count and time of the last show; an absent count reads 0, an absent time as now.
    void LoadFreeUpgradeData();
    void SaveFreeUpgradeData();

  private:
    static std::int64_t NowUtcSeconds();
};
