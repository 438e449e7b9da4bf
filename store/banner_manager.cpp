/*
 * Decides whether the banner should be up and acts when that answer differs from bannerShown.
 */
#include "store/banner_manager.h"

#include "core/not_built_yet.h"
#include "core/uplayer_prefs.h"
#include "engine/singleton.h"
#include "hud/tutorial_manager.h"

namespace {

// The tour's current step; none without a tour in the scene.
int CurrentTourStep() {
    // Without a tour the step reads 0, which is not past 12, so no banner is wanted.
    return TutorialManager::ins != nullptr ? TutorialManager::ins->GetCurrentTutorialId() : 0;
}

}  // namespace

void BannerManager::Awake() {
    engine::claimSingleton(ins, this);
}

void BannerManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void BannerManager::CheckForBanner(bool destroyBanner) {
    // A flag counts as on for any value but 0; step 12 still gives no banner, step 13 does.
    const bool wanted = !destroyBanner && UplayerPrefs::GetInt(ENUM_prefsKeys::BannerMain) != 0 &&
                        UplayerPrefs::GetInt(ENUM_prefsKeys::BannerUser) != 0 &&
                        CurrentTourStep() > 12;
    if (wanted == bannerShown) return;
    bannerShown = wanted;
    LogNotBuiltYet("BannerManager", "ParkingLotManager lot rebuild");
}
