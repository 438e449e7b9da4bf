#include "boosters/shop_gui_controller.h"

#include "core/game_manager.h"
#include "core/h_debug.h"
#include "core/not_built_yet.h"
#include "core/player_level.h"
#include "core/tutorial_repository.h"
#include "core/uplayer_prefs.h"
#include "hud/click_sound_fx_controller.h"
#include "hud/tour_element_handler.h"
#include "hud/tutorial_manager.h"

namespace {

constexpr int kBoosterFlag = 3;
constexpr int kBoosterTipStep = 40;
constexpr int kTipPending = 1;

// The boosters tab's one-time tip: the guide's line of the tour's booster step, as a tip that
// leaves the tour where it is.
void ShowBoosterTip() {
    TutorialManager* tour = TutorialManager::ins;
    const bool unlocked = (tour != nullptr && tour->GetItemState(kBoosterFlag)) ||
                          PlayerLevel::Index() > ShopGuiController::kBoostShopLevel;
    if (!unlocked || UplayerPrefs::GetInt(ENUM_prefsKeys::boosterTutorialState) != kTipPending)
        return;
    UplayerPrefs::SetInt(ENUM_prefsKeys::boosterTutorialState, 0);
    if (TourElementHandler::ins == nullptr || TutorialRepository::ins == nullptr) {
        HDebug::Log("ShopGuiController", "no tour presenter for the boosters tip");
        return;
    }
    TourElementHandler::ins->unlockedItemState = true;
    const STRUCT_tutorial row = TutorialRepository::ins->GetTutorialByIndex(kBoosterTipStep);
    TourElementHandler::ins->SetTobrinInfo(row.dec, row.id, row.charPos);
    if (tour != nullptr) tour->SetItemState(kBoosterFlag, false);
}

}  // namespace

void ShopGuiController::OpenUpgradeShop() {
    const bool eventGame = GameManager::enumRaceType != ENUM_raceType::central;
    if (!eventGame && PlayerLevel::Index() < kUpgradeShopLevel) return;
    activeTab = Tab::upgrades;
    if (ClickSoundFxController::ins != nullptr) ClickSoundFxController::ins->playSoundFx();
}

void ShopGuiController::OpenBoostShop() {
    if (GameManager::enumRaceType != ENUM_raceType::central) return;
    if (PlayerLevel::Index() < kBoostShopLevel) return;
    activeTab = Tab::boosters;
    ShowBoosterTip();
}
