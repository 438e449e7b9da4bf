/*
 * Moves the daily quests through their states in QuestRepository: completed, done after a claim,
 * and available again on a new day. A claim hands the row's prize to the reward popup instead of
 * adding diamonds here. The reset compares today with the repository's lastDailyTime, so calling
 * it repeatedly on one day does no harm.
 */
#include "hud/daily_quest_manager.h"

#include "core/h_debug.h"
#include "core/quest_repository.h"
#include "core/time_manager.h"
#include "engine/singleton.h"
#include "gameplay/car_counter.h"
#include "hud/congratulaton_maneger.h"
#include "hud/quest_item_controller.h"
#include "store/ads_counter.h"

void DailyQuestManager::Awake() {
    engine::claimSingleton(ins, this);
}

void DailyQuestManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void DailyQuestManager::ClaimDailyItem(const QuestItemController& row) {
    if (CongratulatonManeger::ins != nullptr)
        CongratulatonManeger::ins->SetQuestCongratuatonEvent(ENUM_questPrizeType::diamond,
                                                             row._prizeValue);
    else
        HDebug::Log(className(), "no reward popup: the quest's diamonds are not paid");
    if (QuestRepository::ins != nullptr)
        QuestRepository::ins->ChangeDailyQuestStatusToDoneById(row._id);
}

void DailyQuestManager::UpdateDailyQuestItem(int id) {
    if (QuestRepository::ins != nullptr)
        QuestRepository::ins->ChangeDailyQuestStatusToComplateById(id);
}

void DailyQuestManager::IsReloadDailyQuest() {
    QuestRepository* quests = QuestRepository::ins;
    // With a last reset on day 10, days 9 and 10 return here and day 11 goes on, so a clock set
    // back resets nothing.
    if (quests == nullptr || TimeManager::Today() <= quests->lastDailyTime) return;
    if (CarCounter::ins != nullptr)
        CarCounter::ins->ResetDrovalen();
    else
        HDebug::Log(className(), "no CarCounter in the scene: the merge counter is not reset");
    if (AdsCounter::ins != nullptr) AdsCounter::ins->ResetWatchedAds();
    quests->SetLastDailyTime();
    quests->ChangeDailyQuestStatusToAvailable();
}
