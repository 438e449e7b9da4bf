#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"

// The reward box that drops onto the lot now and then and pays one of four prizes in turn. A
// newer instance replaces the older one.
class RewardBoxManager : public engine::Behaviour {
  public:
    enum class EnumRewardBoxType { FreeGem = 0, FreeCar = 1, Earning5X = 2, TimeWarp = 3 };

    static inline RewardBoxManager* ins = nullptr;

    // A reward box is due: set by the box's own check, cleared by the tap on the dropped box.
    bool timeToDropRewardBox = false;
    EnumRewardBoxType rewardType = EnumRewardBoxType::FreeGem;
    // Diamonds of the FreeGem prize.
    int rewardGemCount = 0;
    // Scene data indexed by the prize type's value.
    std::vector<std::string> rewardSprites;
    std::vector<std::string> rewardTextsCongrats;

    void Awake() override;
    void OnDestroy() override;

    // The tap on the dropped box: nothing while a page is open; otherwise clears the due flag,
    // notes the game time and opens the reward-box page.
    void OnBoxClick();
    // The next prize type in turn, persisted under lastRewardBoxType.
    void NextRewardType();
    // The prize picture and congratulation text of a type; empty when the scene gives none.
    std::string GetRewardSprite(EnumRewardBoxType type) const;
    std::string GetRewardTextCongrats(EnumRewardBoxType type) const;
};
