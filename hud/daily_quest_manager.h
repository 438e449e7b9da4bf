#pragma once

#include <string>

#include "engine/behaviour.h"

class QuestItemController;

// The claim of a daily quest row, its completed mark and the new-day reset of the daily quests.
class DailyQuestManager : public engine::Behaviour {
  public:
    static inline DailyQuestManager* ins = nullptr;

    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "DailyQuestManager"; }

    // Opens the reward popup with the row's diamonds, then marks the quest done for today.
    void ClaimDailyItem(const QuestItemController& row);
    void UpdateDailyQuestItem(int id);
    // On a later local day than the last reset: the merge and watched-ads counters start again,
    // today becomes the last reset and every daily quest is offered again. The quest window runs
    // it each time it shows, so a day that turns during play resets the quests too.
    void IsReloadDailyQuest();
};
