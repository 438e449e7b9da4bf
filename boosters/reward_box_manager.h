#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The reward box that the box loop drops onto the lot every few minutes in the main game. Its
// page offers one prize for a rewarded ad; the prize kind moves on to the next of four only when
// the prize is confirmed. A newer instance replaces the older one.
class RewardBoxManager : public engine::Behaviour {
  public:
    enum class EnumRewardBoxType { FreeGem = 0, FreeCar = 1, Earning5X = 2, TimeWarp = 3 };

    static inline RewardBoxManager* ins = nullptr;

    static constexpr double kCheckSeconds = 30;
    static constexpr float kDefaultRate = 180;  // seconds, without the development switches
    static constexpr const char* kAdEvent = "Giving_reward_by_reward_box";

    EnumRewardBoxType rewardType = EnumRewardBoxType::FreeGem;
    // A reward box is due: read by the box loop, cleared by the tap on the dropped box.
    bool timeToDropRewardBox = false;
    // Game-clock seconds of the last tap (0 at first) and of the manager's creation.
    float lastRewardBoxTime = 0;
    float gameStartTime = 0;
    int rewardGemCount = 7;
    int rewardBoxStartLevel = 4;
    // The server settings were taken; until then every check copies them.
    bool isActive = false;
    bool isRandomReward = false;  // carried from the server setting, not used
    // Scene data by prize kind: the page's pictures and texts, the popup's texts. The picture of
    // FreeCar is the car the prize brings, set at start and at every tap (freeCarColor its tint).
    std::vector<std::string> rewardSprites;
    engine::Color freeCarColor{1, 1, 1, 1};
    std::vector<std::string> rewardMessages;
    std::vector<std::string> congratPageMessages;
    engine::Text* rewardMessage = nullptr;
    engine::Image* rewardSprite = nullptr;

    void Awake() override;
    // Main game: the stored kind (absent or unknown: FreeGem), the car picture and the check.
    void Start() override;
    void OnDestroy() override;
    std::string className() const override { return "RewardBoxManager"; }

    // The tap on the dropped box: nothing while a page is open; otherwise clears the due flag,
    // notes the game time and opens the page for the current kind.
    void OnBoxClick();
    // The page's claim: a rewarded ad, then GiveReward; a failed ad leaves the page as it is.
    void OnClaimClick();
    // Opens the reward popup for the current kind and closes the page.
    void GiveReward();
    // The next kind in turn, stored under lastRewardBoxType.
    void NextRewardType();
    void SetRewardBoxPage();
    // The prize picture and popup text of a kind; empty when the scene gives none.
    std::string GetRewardSprite(EnumRewardBoxType type) const;
    std::string GetRewardTextCongrats(EnumRewardBoxType type) const;
    EnumRewardBoxType GetCongratsRewardType() const { return rewardType; }

    // The level of the car the FreeCar prize brings: two below the best car, at least 1.
    static int FreeCarLevel();

  private:
    engine::Routine CheckForActivation();
    void CheckOnce();
    long SecondsSince(float gameSecond) const;
    void RefreshFreeCarPicture();
};
