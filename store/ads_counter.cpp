#include "store/ads_counter.h"

#include "core/uplayer_prefs.h"
#include "engine/singleton.h"

void AdsCounter::Awake() {
    engine::claimSingleton(ins, this);
}

void AdsCounter::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void AdsCounter::LoadWatchedAdsCount() {
    const int stored = UplayerPrefs::GetInt(ENUM_prefsKeys::WatchAds);
    watchedAds = stored == UplayerPrefs::kAbsentInt ? 0 : stored;
}

void AdsCounter::SaveWatchedAdsCount() {
    UplayerPrefs::SetInt(ENUM_prefsKeys::WatchAds, watchedAds);
}
