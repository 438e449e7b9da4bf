#pragma once

#include "boosters/enum_reward_items.h"
#include "engine/behaviour.h"
#include "engine/routine.h"

// The five-fold earnings booster: a countdown of whole seconds, persisted across sessions, while
// which every lap credits five times its coins.
class EarningBoosterManager : public engine::Behaviour {
  public:
    static inline EarningBoosterManager* ins = nullptr;

    static constexpr int kMaxSeconds = 1200;

    // The booster runs; the race income per second holds the factor 5.
    bool isTimerRunning = false;
    // Seconds left; a lap credits five-fold while it is 1 or more.
    int remainingTime = 0;
    // A boost was granted and its label not shown yet.
    bool getEarningx5 = false;
    // What started the running boost; nothing when none is recorded.
    ENUM_RewardItems rewardSource = ENUM_RewardItems::nothing;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Not running: the saved seconds minus the time away start the booster when positive.
    // Running: the time away is taken off the remaining seconds, not below 0.
    void LoadRemainingTime();
    void SaveRemainingTime();
    // Adds `time` seconds (capped at 1200), starting the booster when it does not run. The label
    // is marked due unless the grant comes from the daily reward.
    void BoostByLuckySpin(int time, ENUM_RewardItems reward, bool fromDailyReward = false);
    // Plays the label of a boost granted since the last call, once.
    void PlayAnimaitionAndSoundAfterEarningx5();

  private:
    void StartFiveFold();
    engine::Routine Countdown();
};
