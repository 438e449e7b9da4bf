/*
 * Decides whether a one-time tip is due, spends it and passes its text to the tour presenter. Show
 * finds the tip in a fixed table, then tests the scene, the feature and the saved key; a failed
 * test changes nothing.
 */
#include "hud/feature_tips.h"

#include <stdexcept>
#include <string>

#include "core/game_manager.h"
#include "core/h_debug.h"
#include "core/player_level.h"
#include "core/tutorial_repository.h"
#include "core/uplayer_prefs.h"
#include "hud/tour_element_handler.h"
#include "hud/tutorial_manager.h"

namespace {

constexpr const char* kClass = "FeatureTips";
constexpr int kPending = 1;
constexpr int kShown = 0;

// Values follow the field order of FeatureTips::Tip, so a field added or moved there must be
// matched in each row.
const FeatureTips::Tip kTips[] = {
    {1, true, 0, 4, ENUM_prefsKeys::luckySpinTutorialState, 19},
    {2, false, 1, 9, ENUM_prefsKeys::questTutorialState, 29},
    {3, false, 2, 12, ENUM_prefsKeys::warpTutorialState, 39},
    {4, true, 4, 7, ENUM_prefsKeys::tournamentTutorialState, 26},
};

// Either condition is enough: at level 9 tip 2 counts as open even when flag 1 is clear.
bool FeatureOpen(const FeatureTips::Tip& tip) {
    const bool flag =
        TutorialManager::ins != nullptr && TutorialManager::ins->GetItemState(tip.featureFlag);
    return flag || PlayerLevel::Index() >= tip.level;
}

}  // namespace

const FeatureTips::Tip& FeatureTips::Of(int number) {
    for (const Tip& tip : kTips)
        if (tip.number == number) return tip;
    // An unknown number throws out of Show as well; it does not come back as false.
    throw std::out_of_range("CUSTOM ERROR! no feature tip " + std::to_string(number));
}

bool FeatureTips::Show(int number) {
    const Tip& tip = Of(number);
    if (tip.mainSceneOnly && GameManager::enumRaceType != ENUM_raceType::central) return false;
    if (!FeatureOpen(tip)) return false;
    if (UplayerPrefs::GetInt(tip.key) != kPending) return false;
    // Spent before the presenter is called, so another Show of the same tip stops at the test
    // above.
    UplayerPrefs::SetInt(tip.key, kShown);
    auto* presenter = TourElementHandler::ins;
    if (presenter == nullptr || TutorialRepository::ins == nullptr) {
        HDebug::Log(kClass, "no tour presenter or tour table in the scene: the tip is not shown");
    } else {
        presenter->unlockedItemState = true;
        const STRUCT_tutorial row = TutorialRepository::ins->GetTutorialByIndex(tip.tourRow);
        presenter->SetTobrinInfo(row.dec, row.id, row.charPos);
    }
    if (TutorialManager::ins != nullptr) TutorialManager::ins->SetItemState(tip.featureFlag, false);
    return true;
}
