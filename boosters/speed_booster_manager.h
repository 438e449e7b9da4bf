#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/routine.h"

class SpeedBoosterGuiManager;

// The double-speed booster: a countdown of whole seconds, persisted across sessions, that makes the
// racing cars twice as fast and doubles the income estimate while it runs. Every grant of double
// speed goes through the Boost* entry points below.
class SpeedBoosterManager : public engine::Behaviour {
  public:
    static inline SpeedBoosterManager* ins = nullptr;

    static constexpr int kMaxSeconds = 1800;  // the +150 s boosts cap here; timed grants do not
    static constexpr int kBoostSeconds = 150;
    static constexpr int kDiamondPrice = 3;
    static constexpr int kTurboSortingMax = 200;

    // Seconds left; 0 when idle.
    int remainingTime = 0;
    // The countdown routine is active; racing cars that join run doubled while it is set.
    bool isTimerRunning = false;
    // A boost was added whose label has not played yet.
    bool getSpeedx2 = false;
    // An idle booster was started and its label has not played yet: the label switches the music.
    bool firstTimeSpeedx2 = false;
    // Draw order of the last turbo trail, 0 to 200.
    int turboSorting = 0;
    // The speed window, set by the scene build; the booster refreshes it while it exists.
    engine::Handle<SpeedBoosterGuiManager> speedBoosterGuiManager;

    std::string className() const override { return "SpeedBoosterManager"; }
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Reads the saved seconds and subtracts the time away measured just before by the time
    // manager. At a start (pause false) a positive rest is capped at 1800 and restarts the
    // booster; at a resume it only becomes remainingTime, uncapped, and a rest of 0 or less lets
    // the running countdown end the booster at its next step. An absent value loads as 0.
    void LoadRemainingTime(bool pause);
    void SaveRemainingTime();

    // +150 s (capped at 1800) from the lucky wheel; the label is due.
    void BoostByLuckySpin();
    // The same as BoostByLuckySpin.
    void GiveReward();
    // Asks for a rewarded ad and boosts by 150 s once it was watched to the end.
    void BoostByWatchingAd();
    // With at least 3 diamonds boosts by 150 s; then always asks the diamond balance for 3, which
    // opens the diamond shop and takes nothing when they are missing.
    void BoostByUsingDiamond();
    // A timed grant of `seconds` (daily reward, offers), added without a cap. The caller plays the
    // label.
    void BoostSpeed2XByTime(int seconds);

    // remainingTime + 150, or 1800 when that would reach the cap; then the window and countdown.
    void AddToRemainingTimeAndPlayTimer();
    // remainingTime + seconds with no cap; then the window and countdown.
    void SetTimerWithMin(int seconds);

    // When the speed window or the wheel closes: a due label plays once; the first one after an
    // idle start also switches the music to the booster track.
    void PlayAnimaitionAndSoundAfterSpeedx2();

    // 1, 2, ..., 200, 0, 1, ...: the draw order of the next turbo trail.
    int GetTurboSorting();
    void SetTurboSorting(int order);
    bool GetRunnigTimer() const { return isTimerRunning; }
    bool GetIsBoosterRunning() const { return isTimerRunning; }

  private:
    // A +150 s boost whose label is due, logged under `event`.
    void BoostWithLabel(const char* event);
    // An idle booster starts: the racing cars run doubled. Returns whether it was idle.
    bool FreshStartIfIdle();
    // The estimate of a fresh start, once its time is in.
    void DoubleTheEstimate();
    // After time was added: the window shows it, the countdown runs, an open window's chests
    // fill.
    void AfterTimeAdded();
    void StartCountdown();
    engine::Routine Countdown();
    void EndBooster();
    SpeedBoosterGuiManager* Window() const;
};
