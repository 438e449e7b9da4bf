#include "boosters/shop_gui_controller.h"

#include "core/game_manager.h"
#include "core/not_built_yet.h"
#include "core/player_level.h"
#include "hud/click_sound_fx_controller.h"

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
    LogNotBuiltYet("ShopGuiController", "TutorialManager::GetItemState(3) booster tour text");
}
