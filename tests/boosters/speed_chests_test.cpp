#include <gtest/gtest.h>

#include <string>

#include "core/coin_manager.h"
#include "core/common_functions.h"
#include "core/speed_reward_repository.h"
#include "core/time_manager.h"
#include "engine/game_object.h"
#include "engine/slider.h"
#include "hud/congratulaton_gui_manager.h"
#include "hud/congratulaton_maneger.h"
#include "tests/boosters/booster_scene.h"

namespace {

using State = ENUM_boosterRewardState;

class SpeedChestTest : public BoosterSceneTest {
  protected:
    // Opens the window with the booster at `seconds` (a timed grant from idle).
    void OpenWith(int seconds) {
        if (seconds > 0) speed->BoostSpeed2XByTime(seconds);
        hud->OpenSpeedXTwo();
    }
    void Reopen() {
        hud->CloseSpeedXTwo();
        hud->OpenSpeedXTwo();
    }
    bool Shown(int chest) const { return Chest(chest).gameObject().activeSelf(); }
    int Glows(int chest) const {
        int live = 0;
        for (const auto& child : Chest(chest).particleParent->children())
            if (!child->isDestroyed()) ++live;
        return live;
    }
    State Stored(int chest) const {
        return SpeedRewardManager::ins->itemState[static_cast<std::size_t>(chest)];
    }
    static double Gift(int chest) {
        const STRUCT_speedReward row =
            SpeedRewardRepository::ins->GetGiftByCarIndex(CarRepository::lastFreeCar);
        const double gifts[] = {row.first_gift, row.second_gift, row.third_gift};
        return gifts[chest];
    }
};

TEST_F(SpeedChestTest, BelowTheThirdCarThereAreNoChestsAndNoPrizes) {
    StartGame(2);
    OpenWith(1800);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Shown(i));
        EXPECT_EQ(Chest(i).coinReward->text, "");
        EXPECT_EQ(Stored(i), State::available);
    }
}

// 200 s is a bar of 0.111, below chest 0's 0.17; 400 s (0.222) fills chest 0 and ends the pass.
TEST_F(SpeedChestTest, TheFirstChestFillsAboveItsMarginAndEndsThePass) {
    StartGame();
    OpenWith(200);
    EXPECT_EQ(SpeedBoosterGuiManager::ins->timerText->text, "03:20");
    EXPECT_NEAR(SpeedBoosterGuiManager::ins->slider->value(), 200.0 / 1800, 1e-6);
    EXPECT_TRUE(Shown(0));
    EXPECT_EQ(Chest(0).state, State::available);
    EXPECT_EQ(Glows(0), 0);
    EXPECT_EQ(Chest(0).coinReward->text, CommonFunctions::GetShowableCoinWithUnit(Gift(0)));
    EXPECT_EQ(Chest(2).coinReward->text, CommonFunctions::GetShowableCoinWithUnit(Gift(2)));

    // Chest 1 claimed meanwhile: hidden by the next full pass, but this pass ends at chest 0.
    hud->CloseSpeedXTwo();
    SpeedRewardManager::ins->ChangeItemState(State::notAvailable, 1);
    SpeedRewardManager::ins->UpdateLastShowTime(1);
    OpenWith(200);
    EXPECT_EQ(Chest(0).state, State::complate);
    EXPECT_EQ(Stored(0), State::complate);
    EXPECT_EQ(Glows(0), 1);
    EXPECT_TRUE(Shown(1)) << "the pass ended before chest 1";
}

// At the full bar every margin is passed, yet each evaluation fills one more chest: the opening,
// the reopening, and time added while the window is open. A full chest keeps its one glow.
TEST_F(SpeedChestTest, AFullBarFillsOneChestPerEvaluation) {
    StartGame();
    OpenWith(1800);
    EXPECT_FLOAT_EQ(SpeedBoosterGuiManager::ins->slider->value(), 1);
    EXPECT_EQ(Stored(0), State::complate);
    EXPECT_EQ(Stored(1), State::available);
    Reopen();
    EXPECT_EQ(Stored(1), State::complate);
    EXPECT_EQ(Stored(2), State::available);
    Press(WindowSceneBuilder::kBoostButton);
    EXPECT_EQ(Stored(2), State::complate);
    tw.stepFrames(1);
    Reopen();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Chest(i).state, State::complate);
        EXPECT_EQ(Glows(i), 1);
    }
    // Timed grants pass the bar's end; the bar stays at it.
    speed->BoostSpeed2XByTime(600);
    EXPECT_EQ(SpeedBoosterGuiManager::ins->timerText->text, "40:00");
    EXPECT_FLOAT_EQ(SpeedBoosterGuiManager::ins->slider->value(), 1);
}

// A full chest's tap opens the popup, whose confirm pays the row's coins; the chest hides until
// an evaluation 43200 s after the claim.
TEST_F(SpeedChestTest, AClaimedChestPaysItsCoinsAndComesBackAfterTwelveHours) {
    StartGame();
    OpenWith(400);
    ASSERT_EQ(Chest(0).state, State::complate);
    Chest(1).GetRewardButton();  // not full: ignored
    EXPECT_EQ(Stored(1), State::available);

    const long long claimed = TimeManager::CurrentUTCTimeSeconds();
    Press(SpeedBoosterSceneBuilder::kChestNames[0]);
    EXPECT_FALSE(Shown(0));
    EXPECT_EQ(Stored(0), State::notAvailable);
    EXPECT_EQ(SpeedRewardManager::ins->lastShowRewardTime[0], claimed);
    engine::GameObject* confirm =
        CongratulatonManeger::ins->CongratulatonGuiManager->confirmButton;
    ASSERT_TRUE(tw.runUntil(3, [&] { return confirm->activeInHierarchy(); }));
    const double before = CoinManager::quantity;
    confirm->getComponent<engine::Button>()->click();
    EXPECT_DOUBLE_EQ(CoinManager::quantity - before, Gift(0));

    tw.clock->advance(43200 - 1 - (TimeManager::CurrentUTCTimeSeconds() - claimed));
    Reopen();
    EXPECT_FALSE(Shown(0));
    tw.clock->advance(1);
    Reopen();
    EXPECT_TRUE(Shown(0));
    EXPECT_NE(Stored(0), State::notAvailable);
}

// The chests outlive the scene: what the save wrote, the next start reads.
TEST_F(SpeedChestTest, TheChestsRoundTripThroughTheSave) {
    StartGame();
    SpeedRewardManager& chests = *SpeedRewardManager::ins;
    chests.itemState = {State::available, State::complate, State::notAvailable};
    chests.lastShowRewardTime = {0, 0, 63'900'000'000};
    chests.SaveLastShowTime();
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::RewardItemState), "[1,2,0]");
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::LastShowRewardTime), "[0,0,63900000000]");
    chests.itemState.fill(State::notAvailable);
    chests.LoadLastShowTime();
    EXPECT_EQ(chests.itemState[1], State::complate);
    EXPECT_EQ(chests.lastShowRewardTime[2], 63'900'000'000);
}

}  // namespace
