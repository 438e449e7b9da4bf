/*
 * Passes a claimed quest row on to the quest table and the reward popup, and marks quests
 * completed on request. It holds no quest state of its own; both targets are singletons that may
 * be absent.
 */
#include "hud/achievements_quest_maneger.h"

#include "core/h_debug.h"
#include "core/quest_repository.h"
#include "engine/singleton.h"
#include "hud/congratulaton_maneger.h"
#include "hud/quest_item_controller.h"

void AchievementsQuestManeger::Awake() {
    engine::claimSingleton(ins, this);
}

void AchievementsQuestManeger::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void AchievementsQuestManeger::ClaimQuestItem(const QuestItemController& row) {
    if (QuestRepository::ins != nullptr)
        QuestRepository::ins->ChangeQuestStatusToDoneById(row._id);
    else
        HDebug::Log(className(), "no QuestRepository: the quest is not marked done");
    // Does not depend on the step above: without a repository the popup still opens with the row's
    // prize, and without a popup the quest is still marked done.
    if (CongratulatonManeger::ins != nullptr)
        CongratulatonManeger::ins->SetQuestCongratuatonEvent(ENUM_questPrizeType::diamond,
                                                             row._prizeValue);
    else
        HDebug::Log(className(), "no reward popup: the quest's diamonds are not paid");
}

void AchievementsQuestManeger::UpdateQuestItem(int id) {
    if (QuestRepository::ins != nullptr) QuestRepository::ins->ChangeQuestStatusToComplateById(id);
}
