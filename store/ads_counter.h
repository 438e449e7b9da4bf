#pragma once

#include "engine/behaviour.h"

// Counts the rewarded ads watched since the daily quests were last reset; the watched-ads quest
// of the day reads it. Persisted under WatchAds.
class AdsCounter : public engine::Behaviour {
  public:
    static inline AdsCounter* ins = nullptr;

    int watchedAds = 0;

    void Awake() override;
    void OnDestroy() override;

    // An absent count reads as 0.
    void LoadWatchedAdsCount();
    void SaveWatchedAdsCount();
    // One more rewarded ad watched; the quests badge may follow.
    void SetWatchedAds();
    int GetWatchedAds() const { return watchedAds; }
    // The daily reset.
    void ResetWatchedAds() { watchedAds = 0; }
};
