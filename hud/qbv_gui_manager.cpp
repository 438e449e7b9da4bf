/*
 * Switches the quests window between its three tabs. Each Open method goes through Show, which
 * records the tab and sets every body and highlight from it, so nothing has to remember which tab
 * was open before. Enabling the window opens the quest tab again, whichever tab was left open.
 */
#include "hud/qbv_gui_manager.h"

#include "core/h_debug.h"
#include "engine/game_object.h"
#include "hud/game_hud_controller.h"
#include "hud/quest_gui_controller.h"

namespace {

// An object that was not wired is skipped, and the other tabs still switch.
void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->setActive(shown);
}

}  // namespace

void QbvGuiManager::OnEnable() {
    OpenQuest();
}

void QbvGuiManager::OpenQuest() {
    Show(ENUM_footerNavMenuItems::Quest);
    if (QuestGuiController::ins != nullptr)
        QuestGuiController::ins->ShowQuestTab();
    else
        HDebug::Log(className(), "no QuestGuiController: the quest tab has no rows");
}

void QbvGuiManager::OpenBoosts() {
    Show(ENUM_footerNavMenuItems::Boosts);
}

void QbvGuiManager::OpenVip() {
    Show(ENUM_footerNavMenuItems::Vip);
}

void QbvGuiManager::Show(ENUM_footerNavMenuItems tab) {
    openTab = tab;
    SetShown(QuestWindow, tab == ENUM_footerNavMenuItems::Quest);
    SetShown(BoostsWindow, tab == ENUM_footerNavMenuItems::Boosts);
    SetShown(VipWindow, tab == ENUM_footerNavMenuItems::Vip);
    SetShown(QuestNavBackground, tab == ENUM_footerNavMenuItems::Quest);
    SetShown(BoostsNavBackground, tab == ENUM_footerNavMenuItems::Boosts);
    SetShown(VipNavBackground, tab == ENUM_footerNavMenuItems::Vip);
    // The tabs have already switched by now; without a GameHudController only the statistics bar
    // is left alone.
    if (GameHudController::ins == nullptr) return;
    if (tab == ENUM_footerNavMenuItems::Vip)
        GameHudController::ins->HideTopStatistic();
    else
        GameHudController::ins->ShowTopStatistic();
}
