#pragma once

#include <functional>
#include <string>

#include "boosters/enum_lucky_bonus.h"
#include "engine/behaviour.h"
#include "engine/routine.h"

// The helicopter bonus. A helicopter crosses the board 60 s after the previous one was taken,
// dismissed or flew away; a tap draws five-fold earnings or four bonus boxes and opens the
// helicopter window, where an ad, 3 diamonds or (in the tour) the free button takes the bonus.
// In the main game the cycle starts at tour step 20, in the event game at once. Nothing of it is
// stored: every scene start begins a fresh cycle. The object stands where helicopters are made.
class UfoManager : public engine::Behaviour {
  public:
    static inline UfoManager* ins = nullptr;

    static constexpr int kCycleSeconds = 60;
    static constexpr int kTestCycleSeconds = 30;
    static constexpr int kDiamondPrice = 3;
    static constexpr int kEarningSeconds = 120;
    static constexpr int kBoxes = 4;
    static constexpr int kStartStep = 20;
    static constexpr const char* kAdEvent = "Ufo_by_Ads";

    // Template of the flying helicopter.
    std::string helicopter;
    // Seconds until the next helicopter.
    int remainingTime = 0;
    // The bonus of the last tap: _earning5x or _x4Cars.
    ENUM_luckyBonus luckyBonus = ENUM_luckyBonus::_start;
    // Windows opened since the scene started.
    int showUfoPageCounter = 0;
    // The draw of a tap, 1 to 9: the world's seeded generator unless a test chooses.
    std::function<int()> draw;

    void Awake() override;
    // 1 s later arms the countdown; in the main game only from tour step 20 on, or while the tour
    // is switched off.
    void Start() override;
    void OnDestroy() override;
    std::string className() const override { return "UfoManager"; }

    // Arms the countdown anew: a countdown already running is stopped first, so there is never
    // more than one.
    void SetTimer();
    bool TimerRunning() const { return timer_.running(); }
    // Makes a helicopter: the tour's first (main game only) or a regular one, which is skipped
    // and re-armed while the tour stands at steps 22 and 23.
    void InstantiateHelicopter(bool isfirst);
    void StartGenerateHelicopter() { InstantiateHelicopter(true); }
    // Draws the bonus and opens the window for it.
    void RandomBonus();
    void SetUfoBonusElements();
    // Re-arms the cycle and grants the drawn bonus.
    void GetBonusByClick();
    // Grants and closes the window.
    void GiveReward();
    void WatchAdsButton();
    void DiamondButton();
    void FreeButton();
    // The window was closed without the bonus.
    void CloseWithoutClaim();
    void CounterShowingWindow() { ++showUfoPageCounter; }
    int GetUfoPageCounter() const { return showUfoPageCounter; }

    // The car level of the four bonus boxes: 0 (the gift level) below car 6, gift + 3 from it.
    static int BoxLevel();

  private:
    engine::Routine StartAfterOneSecond();
    engine::Routine StartTimer();
    void CloseWindow();

    engine::RoutineHandle timer_;
};
