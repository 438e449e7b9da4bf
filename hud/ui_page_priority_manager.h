#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/routine.h"

// The order of the two reward pages: the unlocked-car page opens at once, a level-up page waits
// until the unlocked-car page (and the rate-us window that may follow it) is closed. One grant of
// experience can climb several levels; their pages open one after the other in the order asked,
// each once the one before has closed, so that every level pays its own reward.
class UIPagePriorityManager : public engine::Behaviour {
  public:
    static inline UIPagePriorityManager* ins = nullptr;

    static constexpr double kWaitStep = 0.01;  // game seconds between looks at isUnlockedCar

    bool isLevelUp = false;      // the level-up page is open
    bool isUnlockedCar = false;  // the unlocked-car page or the rate-us window after it is open

    // The first instance wins; a later one destroys its own scene object.
    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "UIPagePriorityManager"; }

    // carIndex is the level of the two merged cars (the new car is carIndex + 1).
    void ShowUnlockedPage(int carIndex);
    // Queues the level-up page of `level` behind the unlocked-car page.
    void ShowLevelUpPage(int level);
    void SetDeactiveLevelUpState();
    void SetDeactiveUnlockedPageState();
    // A level-up page has been asked for and has not opened yet. A page that closes while one
    // waits leaves the board locked for it.
    bool LevelUpWaiting() const { return servedLevelUps_ < askedLevelUps_; }
    // The same for the scene's instance; false without one.
    static bool AnyLevelUpWaiting() { return ins != nullptr && ins->LevelUpWaiting(); }

  private:
    engine::Routine WaitForUnlockedPage(int level, long turn);
    static void DeleteSlotBoarders();

    long askedLevelUps_ = 0;   // level-up requests so far
    long servedLevelUps_ = 0;  // of which have opened their page
};
