#pragma once

#include "engine/behaviour.h"
#include "engine/routine.h"

// The double-speed booster: a countdown of whole seconds, persisted across sessions, that makes the
// racing cars twice as fast while it runs.
class SpeedBoosterManager : public engine::Behaviour {
  public:
    static inline SpeedBoosterManager* ins = nullptr;

    static constexpr int kMaxSeconds = 1800;
    static constexpr int kBoostSeconds = 150;
    static constexpr int kDiamondPrice = 3;

    // The countdown runs; racing cars start at double speed while it is set.
    bool isTimerRunning = false;
    // Seconds left; 0 or less when the booster does not run.
    int remainingTime = 0;
    // A boost was granted and its label not shown yet.
    bool getSpeedx2 = false;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Reads the saved seconds and subtracts the time away measured just before by the time
    // manager. A positive rest is capped and starts the countdown; with pause true the reduced
    // value is only kept. An absent value, or a rest of 0 or less, leaves 0.
    void LoadRemainingTime(bool pause);
    void SaveRemainingTime();
    // With at least 3 diamonds starts or extends the booster by 150 s (capped); then always asks
    // the diamond balance for 3, which opens the diamond shop when they are missing.
    void BoostByUsingDiamond();
    // Adds 150 s (capped), marks the label due and starts the countdown when it is not running.
    void BoostByLuckySpin();
    // Plays the label of a boost granted since the last call, once.
    void PlayAnimaitionAndSoundAfterSpeedx2();
    // 1, 2, ..., 200, 0, 1, ...: the sorting order of the next turbo trail.
    int GetTurboSorting();

  private:
    void AddBoost(int seconds);
    void StartCountdown();
    engine::Routine Countdown();

    int turboSorting_ = 0;
    bool startedFromZero_ = false;
};
