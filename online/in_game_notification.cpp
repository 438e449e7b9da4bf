#include "online/in_game_notification.h"

#include "core/not_built_yet.h"
#include "engine/game_object.h"
#include "engine/singleton.h"

void InGameNotification::Awake() {
    engine::claimSingleton(ins, this);
}

void InGameNotification::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void InGameNotification::ShowDailyRewardTag() {
    dailyRewardTagShown = true;
    if (dailyRewardTag != nullptr) dailyRewardTag->setActive(true);
}

void InGameNotification::CheckComplateMergeQuest() {
    LogNotBuiltYet("InGameNotification", "CarCounter merge counter");
}

void InGameNotification::CheckComplateAchievmentQuest(int /*carIndex*/) {
    LogNotBuiltYet("InGameNotification", "CarCounter::GetCountCarByIndex");
}

void InGameNotification::DoneQuestOpenItem() {
    LogNotBuiltYet("InGameNotification", "QuestRepository quest states");
}

void InGameNotification::ShowShopFreeTag() {
    shopFreeTagShown = true;
    if (shopFreeTag != nullptr) shopFreeTag->setActive(true);
}

void InGameNotification::HideShopFreeTags() {
    shopFreeTagShown = false;
    if (shopFreeTag != nullptr) shopFreeTag->setActive(false);
}

void InGameNotification::HideShopFreeTag() {
    HideShopFreeTags();
}
