#pragma once

#include <string>

#include "core/enum_daily_mode.h"
#include "core/enum_glory_ranking.h"
#include "core/enum_quest_mode.h"
#include "core/enum_quest_status.h"
#include "core/enum_race_type.h"
#include "engine/behaviour.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

// One row of the quest window: title, progress bar, prize and claim button. Its claim runs the
// claim of its kind and removes the row.
class QuestItemController : public engine::Behaviour {
  public:
    engine::Text* questTitle = nullptr;
    engine::Text* progressBarText = nullptr;
    engine::Text* prizeText = nullptr;
    engine::Image* prizeImage = nullptr;
    engine::Slider* progressBarSlider = nullptr;
    engine::GameObject* claimButton = nullptr;  // shown once the requirement is met
    engine::GameObject* particlePos = nullptr;  // parent of the completion effect

    ENUM_questStatus _Status = ENUM_questStatus::notAvailable;
    ENUM_questMode questMode = ENUM_questMode::dailyQuest;
    int _prizeValue = 0;
    int _carRequireIndex = 0;
    int _requireQuantity = 0;
    int _progress = 0;
    int _id = 0;

    std::string className() const override { return "QuestItemController"; }

    // An achievement row: progress is the count of cars of that level made in that kind of scene.
    // A count at or past the requirement marks the table's quest completed.
    void SetQuestItem(int id, int prizeValue, int requireQuantity, int carIndex,
                      ENUM_questStatus status, int nextQuest, ENUM_raceType raceType);
    // A daily row: progress is the merges (or rewarded ads) counted since the last daily reset.
    void SetDailyQuestItem(int id, const std::string& title, int prizeValue, int requireQuantity,
                           ENUM_questStatus status, ENUM_dailyMode dailyMode);
    // The glory row of a step; a completed one becomes the first row of its list.
    void SetGloryQuestItem(ENUM_gloryRanking quest, ENUM_questStatus status);
    // Progress is shown at most up to the requirement; reaching it shows the claim button and the
    // completion effect once.
    void SetProgress(int progress);
    void UpdateQuestItemUI();
    // The claim button: the claim of the row's kind, then the row goes.
    void ClaimQuest();

    // "Get 20 Lv.7 cars in the central RaceTrack"; event kinds make "motors".
    static std::string AchievementTitle(int requireQuantity, int carIndex, ENUM_raceType raceType);
    static std::string GloryTitle(ENUM_gloryRanking step);

  private:
    void ShowCompletionEffect();
    bool effectShown_ = false;
};
