#pragma once

#include <cstddef>

#include "engine/behaviour.h"

namespace engine {
class GameObject;
}

// The HUD badges: the daily-rewards badge and the quests button's "new" badge.
class InGameNotification : public engine::Behaviour {
  public:
    static inline InGameNotification* ins = nullptr;
    // The merge quest is the second daily quest; its badge shows from five merges.
    static constexpr std::size_t kMergeQuestRow = 1;
    static constexpr int kMergeQuestCount = 5;

    engine::GameObject* dailyRewardTag = nullptr;
    engine::GameObject* questTag = nullptr;
    bool dailyRewardTagShown = false;
    engine::GameObject* shopFreeTag = nullptr;  // the shop button's badge for the ad car
    bool shopFreeTagShown = false;
    bool adsVideo = false;  // the ads quest is reached; the badge shows at the next resume
    engine::GameObject* spineFreeTag = nullptr;  // the lucky wheel button's free-spin badge
    bool spineFreeTagShown = false;

    void Awake() override;
    void OnDestroy() override;

    void ShowDailyRewardTag();
    void HideDailyRewardTag();
    // Shows the quests badge when the merge quest of the day is done or claimable.
    void CheckComplateMergeQuest();
    // Shows the quests badge when an achievement quest has reached its count (carIndex 0: any).
    void CheckComplateAchievmentQuest(int carIndex);
    // Remembers to show the quests badge at the next resume once more than two ads were watched
    // today and the ads quest of the day is not done.
    void CheckComplateAdsQuest();
    void OnApplicationPause(bool paused) override;
    // Hides the quests badge unless some quest is claimable.
    void DoneQuestOpenItem();
    // The shop badge only; re-arming it later is not done here.
    void ShowShopFreeTag();
    void HideShopFreeTags();
    void HideShopFreeTag();
    // The lucky wheel's badge: shown while free spins are left.
    void ShowSpineFreeTag();
    void HideSpineFreeTag();
};
