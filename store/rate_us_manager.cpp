/*
 * Restores rateFlag from the preferences on Awake, turning the absent marker into 0, for the
 * claimed instance alone.
 */
#include "store/rate_us_manager.h"

#include "core/uplayer_prefs.h"
#include "engine/singleton.h"

void RateUsManager::Awake() {
    if (!engine::claimSingleton(ins, this)) return;
    const int stored = UplayerPrefs::GetInt(ENUM_prefsKeys::RateFlag);
    rateFlag = stored == UplayerPrefs::kAbsentInt ? 0 : stored;
}

void RateUsManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}
