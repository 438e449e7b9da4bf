#pragma once

#include <string>

#include "boosters/enum_reward_items.h"
#include "engine/behaviour.h"
#include "engine/routine.h"

// The five-fold earnings booster: a countdown of whole seconds, persisted across sessions, while
// which every lap credits five times its coins and the income estimate is five-fold. Every grant
// goes through BoostByLuckySpin.
class EarningBoosterManager : public engine::Behaviour {
  public:
    static inline EarningBoosterManager* ins = nullptr;

    static constexpr int kMaxSeconds = 1200;  // every grant caps the total here

    // Seconds left; a lap credits five-fold while it is 1 or more.
    int remainingTime = 0;
    // The countdown runs; joining cars earn five-fold and the estimate holds the factor 5.
    bool isTimerRunning = false;
    // A grant whose label has not played yet.
    bool getEarningx5 = false;
    // What started the running booster, kept from the first grant after idle; nothing again
    // when it ends. Not stored.
    ENUM_RewardItems getBy = ENUM_RewardItems::nothing;

    std::string className() const override { return "EarningBoosterManager"; }
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Idle: the saved seconds minus the time away restart the booster, uncapped, when positive.
    // Running: the time away is taken off the remaining seconds, not below 0.
    void LoadRemainingTime();
    void SaveRemainingTime();
    // Adds `time` seconds (the total capped at 1200), starting the booster when it does not run,
    // and records `reward` as the source when none is. The label is due unless FromDailyReward.
    void BoostByLuckySpin(int time, ENUM_RewardItems reward, bool FromDailyReward = false);
    // When the wheel or the helicopter window closes: a due label plays once.
    void PlayAnimaitionAndSoundAfterEarningx5();

    bool GetIsBoosterRuning() const { return isTimerRunning; }
    void SetRewardItem(ENUM_RewardItems reward) { getBy = reward; }
    ENUM_RewardItems GetReewardItem() const { return getBy; }

  private:
    // Cars and estimate five-fold, the particle shown, the countdown started.
    void FreshStart();
    engine::Routine Countdown();
    void EndBooster();
};
