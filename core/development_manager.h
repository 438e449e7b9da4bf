#pragma once

#include <string>

#include "engine/behaviour.h"

// Switches and tuning values set on the scene object by the authors; the defaults are those of a
// release build. Read through `ins`; a newer instance replaces the older one.
class DevelopmentManager : public engine::Behaviour {
  public:
    static inline DevelopmentManager* ins = nullptr;

    // When true the reward-box check uses RewardBoxRateTest instead of RewardBoxRate.
    bool RewardBoxTest = false;
    float RewardBoxRate = 180;     // seconds of play before a reward box may be offered
    float RewardBoxRateTest = 20;  // seconds, the test value of it
    bool ActivateDailyReward = true;
    int DailyRewardClaimTime = 86400;  // seconds between two daily-reward claims
    int DailyRewardStartLevel = 6;     // first level at which daily rewards show
    bool ActivateTutorial = true;
    // False when the clock is not trusted: opens the clock warning and suspends some saves.
    bool TimeIsCorrect = true;
    // Event scene with the main game's tables; the event button loads "EventScene-Latest" at once.
    bool EventGameTest = false;
    int CarSaleShowTime = 600;  // seconds between two car-sale offers
    bool MediationTestSuite = false;
    // The transport uses the test server's base addresses and ignores the remote one.
    bool ServerApiTest = false;
    bool TutorialManagerTest = false;
    int TestTutorialStartLevel = 24;
    bool UfoManagerTest = false;  // the helicopter bonus waits 30 s instead of 60 s

    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "DevelopmentManager"; }
};
