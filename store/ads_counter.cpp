/*
 * Holds the count in memory; it reaches the preferences when SaveWatchedAdsCount is called, not on
 * each change.
 */
#include "store/ads_counter.h"

#include "core/uplayer_prefs.h"
#include "core/h_debug.h"
#include "engine/singleton.h"
#include "online/in_game_notification.h"

void AdsCounter::Awake() {
    engine::claimSingleton(ins, this);
}

void AdsCounter::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void AdsCounter::LoadWatchedAdsCount() {
    const int stored = UplayerPrefs::GetInt(ENUM_prefsKeys::WatchAds);
    // kAbsentInt marks a missing entry and must not be counted up from.
    watchedAds = stored == UplayerPrefs::kAbsentInt ? 0 : stored;
}

void AdsCounter::SaveWatchedAdsCount() {
    UplayerPrefs::SetInt(ENUM_prefsKeys::WatchAds, watchedAds);
}

void AdsCounter::SetWatchedAds() {
    ++watchedAds;
    // The count is raised first, so the quest check can already see this ad.
    if (InGameNotification::ins != nullptr)
        InGameNotification::ins->CheckComplateAdsQuest();
    else
        HDebug::Log("AdsCounter", "no InGameNotification in the scene");
}
