#pragma once

#include <optional>

#include "boosters/dail_reward_result.h"
#include "engine/behaviour.h"

// The daily-reward calendar and its claims.
class DailyRewardsManager : public engine::Behaviour {
  public:
    static inline DailyRewardsManager* instance = nullptr;

    // The start-up decision about the daily-reward window has been taken; the loading overlay
    // waits for it.
    static inline bool dailyStartupHandled = false;
    // The tour clears it right before it opens the daily-reward window.
    static inline bool FirstTime = true;

    // The page data is loaded.
    bool resultUILoeded = false;
    // Labels left in the daily-reward label chain.
    int sevethDayCount = 3;
    // The calendar in use; none until one was loaded in this scene.
    std::optional<DailRewardResult> dailRewardResult;

    void Awake() override;
    void OnDestroy() override;

    // Shows the loading page when the page data is not loaded yet and asks the server for the
    // calendar.
    void EnableDailyReward();
    // Pays the rewards of calendar day `day` (from 1); a day with rewards first starts the label
    // chain.
    void AddDataValueToGame(int day);
};
