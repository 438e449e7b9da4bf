#pragma once

#include <string>

#include "engine/behaviour.h"

class QuestItemController;

// The claim of an achievement quest row and the table's completed mark.
class AchievementsQuestManeger : public engine::Behaviour {
  public:
    static inline AchievementsQuestManeger* ins = nullptr;

    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "AchievementsQuestManeger"; }

    // Marks the quest done (its follow-up, if any, is offered as a new first row), then opens
    // the reward popup with the row's diamonds.
    void ClaimQuestItem(const QuestItemController& row);
    // The quest's requirement is met: the table's status becomes completed.
    void UpdateQuestItem(int id);
};
