#pragma once

#include <string>
#include <vector>

#include "core/enum_glory_ranking.h"
#include "engine/behaviour.h"

namespace engine {
class GameObject;
}
class QuestItemController;

// Builds the rows of the quest tab from the quest table each time the tab shows: the
// achievement rows of the scene's kind (claimable ones first), the glory row last, then the
// daily rows. It lives on an object that is active from the scene's start, so that the table
// and the reward popup reach it while the window is closed.
class QuestGuiController : public engine::Behaviour {
  public:
    static inline QuestGuiController* ins = nullptr;
    static constexpr const char* kRowTemplate = "Prefabs/QuestItem";

    engine::GameObject* achievementsQuestContent = nullptr;
    engine::GameObject* dailyQuestContent = nullptr;
    std::string questItemTemplate = kRowTemplate;  // builds one row with its controller
    std::vector<std::string> prizesSprite;         // entry 0: the diamond of quest prizes
    engine::GameObject* dailyTitle = nullptr;
    int lvl_Central = 1;  // the highest unlocked car level when the tab was last built

    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "QuestGuiController"; }

    // The whole tab: a new day's reset first, then every row anew.
    void ShowQuestTab();
    void FillQuestItems();
    // Nothing at i_0. Claimable only in the main game with a rank from 1 up to the step's value.
    void FillGloryQuestItems(ENUM_gloryRanking step);
    void FillDailyQuestItems();
    // The follow-up of a claimed quest: offered in the table and shown as the first row.
    void AddItemToQuest(int id);

  private:
    QuestItemController* MakeRow(engine::GameObject* content);
    static void RemoveRows(engine::GameObject* content);
};
