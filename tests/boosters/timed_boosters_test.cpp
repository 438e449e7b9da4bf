#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/coin_manager.h"
#include "store/google_moblie_ad_script.h"
#include "tests/boosters/booster_scene.h"

namespace {

// An ad service that answers at once as the test says.
class AnsweringAds : public GoogleMoblieAdScript {
  public:
    void ShowRewardBasedAd(std::function<void(bool)> callBack) override {
        ++requests;
        callBack(success);
    }
    bool success = true;
    int requests = 0;
};

class TimedBoosterTest : public BoosterSceneTest {
  protected:
    std::string AdAnswer() const {
        for (const auto& event : tw.analytics->events)
            if (event.name == "Speed_booster_by_Ads" && event.parameter == "Ads_Callback")
                return std::get<std::string>(event.value);
        return "";
    }
};

// The window's diamond boost on an idle booster: 150 s, the cars and the estimate doubled, the
// HUD timer from the first second on, and at the close one label and the booster music.
TEST_F(TimedBoosterTest, OneDiamondBoostFromIdleDoublesTheRaceAndPlaysItsLabelAtTheClose) {
    StartGame();
    const double base = Base();
    ASSERT_GT(base, 0);
    ASSERT_EQ(MusicTrack(), 0);
    hud->OpenSpeedXTwo();
    Press(WindowSceneBuilder::kBoostButton);
    EXPECT_EQ(speed->remainingTime, 150);
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, 7);
    EXPECT_TRUE(CarsRunAt(2));
    EXPECT_DOUBLE_EQ(race->incomePerSec, 2 * base);
    EXPECT_EQ(tw.analytics->count("Speed_booster_by_diamond"), 1);
    EXPECT_EQ(HudTimer(), "") << "the icon shows until the first second has passed";
    EXPECT_TRUE(tw.runUntil(1.1, [&] { return HudTimer() == "02:29"; }));
    EXPECT_EQ(MusicTrack(), 0) << "the music waits for the label";

    hud->CloseSpeedXTwo();
    EXPECT_EQ(MusicTrack(), 1);
    EXPECT_EQ(LabelsShown("x2 speed", 5), 1);
}

// A second boost before the close keeps the fresh start: the close still switches the music.
TEST_F(TimedBoosterTest, TwoBoostsBeforeTheCloseGiveOneLabelAndTheBoosterMusic) {
    StartGame();
    hud->OpenSpeedXTwo();
    Press(WindowSceneBuilder::kBoostButton);
    Press(WindowSceneBuilder::kBoostButton);
    EXPECT_EQ(speed->remainingTime, 300);
    EXPECT_DOUBLE_EQ(race->incomePerSec, 2 * Base()) << "the second boost doubles nothing";
    hud->CloseSpeedXTwo();
    EXPECT_EQ(MusicTrack(), 1);
    EXPECT_FALSE(speed->firstTimeSpeedx2);
    EXPECT_EQ(LabelsShown("x2 speed", 8), 1);
}

TEST_F(TimedBoosterTest, BothBoostersMakeALapPayFiveFoldAndTheEstimateTenFold) {
    StartGame();
    const double base = Base();
    earnings->BoostByLuckySpin(600, ENUM_RewardItems::bySpine);
    speed->BoostByUsingDiamond();
    EXPECT_DOUBLE_EQ(race->incomePerSec, 10 * base);
    CarController* car = race->RacingCars().front();
    const double before = CoinManager::quantity;
    car->OnLap();
    EXPECT_DOUBLE_EQ(CoinManager::quantity - before,
                     5 * CarRepository::GetCarByIndex(car->carIndex).coinEarning);
}

// The end of the booster with nobody racing: the estimate is 0, the normal music and the icon
// come back.
TEST_F(TimedBoosterTest, SpeedEndingWithNoRacingCarLeavesNoIncomeAndTheNormalMusic) {
    StartGame();
    race->RemoveFromRace(1);
    race->RemoveFromRace(2);
    speed->BoostByUsingDiamond();
    speed->PlayAnimaitionAndSoundAfterSpeedx2();
    ASSERT_EQ(MusicTrack(), 1);
    speed->remainingTime = 2;  // the last seconds
    ASSERT_TRUE(tw.runUntil(5, [&] { return !speed->isTimerRunning; }));
    EXPECT_EQ(speed->remainingTime, 0);
    EXPECT_EQ(race->incomePerSec, 0);
    EXPECT_EQ(MusicTrack(), 0);
    EXPECT_EQ(speed->turboSorting, 0);
    EXPECT_TRUE(SpeedBoosterButtonGui::ins->nitroImage->activeSelf());
    EXPECT_EQ(HudTimer(), "");
}

TEST_F(TimedBoosterTest, TooFewDiamondsOpenTheDiamondShopAndBoostNothing) {
    StartGame();
    DiamondManager::quantity = 2;
    hud->OpenSpeedXTwo();
    Press(WindowSceneBuilder::kBoostButton);
    EXPECT_EQ(speed->remainingTime, 0);
    EXPECT_FALSE(speed->getSpeedx2);
    EXPECT_EQ(tw.analytics->count("Speed_booster_by_diamond"), 0);
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, 2);
    EXPECT_TRUE(hud->DiamondShopWindow->activeInHierarchy());
}

TEST_F(TimedBoosterTest, TheAdBoostGrantsOnlyForAWatchedAdAndLogsTheAnswer) {
    StartGame();
    // The fake takes the place of the scene's ad service.
    if (GoogleMoblieAdScript::ins != nullptr) {
        tw.world.destroy(&GoogleMoblieAdScript::ins->gameObject());
        tw.stepFrames(1);
    }
    auto* ads = tw.spawn<AnsweringAds>("Ads", nullptr);
    hud->OpenSpeedXTwo();
    ads->success = false;
    Press(SpeedBoosterSceneBuilder::kBoostByAdButton);
    EXPECT_EQ(ads->requests, 1);
    EXPECT_EQ(AdAnswer(), "False");
    EXPECT_EQ(speed->remainingTime, 0);
    EXPECT_FALSE(speed->getSpeedx2);

    tw.analytics->events.clear();
    ads->success = true;
    Press(SpeedBoosterSceneBuilder::kBoostByAdButton);
    EXPECT_EQ(AdAnswer(), "True");
    EXPECT_EQ(speed->remainingTime, 150);
    EXPECT_TRUE(speed->getSpeedx2);
}

// A resume that found the rest at 0 leaves the countdown to end the booster at its next step; a
// car that joins meanwhile is counted single. The end recounts instead of halving, so the
// estimate is what the track earns.
TEST_F(TimedBoosterTest, TheEndAfterAResumeToZeroRecountsTheEstimate) {
    StartGame();
    speed->BoostByUsingDiamond();
    UplayerPrefs::SetInt(ENUM_prefsKeys::SpeedBoosterRemainingTime, 0);
    speed->LoadRemainingTime(true);
    ASSERT_EQ(speed->remainingTime, 0);
    ASSERT_TRUE(speed->isTimerRunning);
    race->AddToRace(1, 3);
    ASSERT_TRUE(tw.runUntil(2, [&] { return !speed->isTimerRunning; }));
    const double ended = race->incomePerSec;
    race->CalculateCoinPerSec();
    EXPECT_DOUBLE_EQ(ended, race->incomePerSec);
    EXPECT_DOUBLE_EQ(ended, Base());
    EXPECT_TRUE(CarsRunAt(1));
}

// A boost after that resume and before the countdown's end is a fresh start on a running
// countdown: the estimate counts the speed once and each car keeps one trail.
TEST_F(TimedBoosterTest, ABoostBeforeTheResumedCountdownEndsCountsTheSpeedOnce) {
    StartGame();
    speed->BoostByUsingDiamond();
    UplayerPrefs::SetInt(ENUM_prefsKeys::SpeedBoosterRemainingTime, 0);
    speed->LoadRemainingTime(true);
    race->AddToRace(1, 3);
    tw.stepFrames(2);
    speed->BoostByUsingDiamond();
    EXPECT_EQ(speed->remainingTime, 150);
    EXPECT_DOUBLE_EQ(race->incomePerSec, 2 * Base());
    tw.step(1.5);
    EXPECT_TRUE(speed->isTimerRunning);
    EXPECT_TRUE(CarsRunAt(2));
    for (CarController* car : race->RacingCars()) {
        int trails = 0;
        for (const auto& effect : car->exhaustPosition->children())
            if (!effect->isDestroyed()) ++trails;
        EXPECT_EQ(trails, 1) << car->carIndex;
    }
}

}  // namespace
