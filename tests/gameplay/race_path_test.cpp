/*
 * Checks the racing side of the game: the income estimate per second, the coins credited at the
 * finish line, the two boosters and the column of seat signs. Race(level, slot) puts a car on the
 * track, which adds its share to the estimate and takes a seat; RemoveFromRace(slot) undoes both.
 * Estimate and credit are separate paths: the estimate is kept as a running sum that the boosters
 * scale, while coins are added when a car crosses the line. The booster fields are set by hand in
 * places, to test one path without the other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "boosters/earning_booster_manager.h"
#include "boosters/enum_reward_items.h"
#include "boosters/speed_booster_manager.h"
#include "core/car_repository.h"
#include "core/coin_manager.h"
#include "core/game_manager.h"
#include "core/level_manager.h"
#include "core/level_repository.h"
#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/text.h"
#include "gameplay/car_controller.h"
#include "gameplay/race_path_limitation_manager.h"
#include "gameplay/race_path_manager.h"
#include "hud/game_hud_controller.h"
#include "tests/support/race_scene.h"

namespace {

using RaceIncomeTest = RaceSceneTest;

// Fixture rows: level 1 earns 600 a lap in 60 s (share 10), level 2 1000 in 40 s (share 25),
// level 3 7 in 20 s (share 0.35, floored to 0).
TEST_F(RaceIncomeTest, OneCarAloneEarnsItsFlooredShareAndTheLastCarLeavesExactlyZero) {
    Build();
    auto& race = *RacePathManager::ins;
    // The first number is the car level and the second its slot; the removal below takes the slot.
    Race(2, 1);
    EXPECT_EQ(race.incomePerSec, 25);
    EXPECT_EQ(race.GetCarInRace(), 1);
    race.RemoveFromRace(1);
    EXPECT_EQ(race.incomePerSec, 0);

    Race(3, 4);
    EXPECT_EQ(race.incomePerSec, 0) << "7 coins in 20 s is less than a whole coin a second";
    race.RemoveFromRace(4);

    // The booster's factor changed under the car without its switch: the last car still
    // leaves nothing, not -40.
    Race(1, 2);
    // The leaving car's share now counts as 5 * 10 = 50 against a sum of 10. Plain subtraction
    // would give -40, so the sum is set to zero when no car is left.
    earnings->isTimerRunning = true;
    race.RemoveFromRace(2);
    EXPECT_EQ(race.incomePerSec, 0);
}

TEST_F(RaceIncomeTest, TwoCarsSumAndTheBoosterScalingsLeaveNoDriftBehind) {
    UseCars({{20, 3.06f}, {1000, 1.5f}});
    Build();
    auto& race = *RacePathManager::ins;
    // A lap of a car with speed 3.06 takes 60 / 3.06 = 19.6 s, so 20 coins give 1.02 a second,
    // floored to 1. The division in float, widened to double afterwards, repeats the rounding of
    // the share.
    const double a = std::floor(20 / static_cast<double>(60.0f / 3.06f));
    Race(1, 1);
    Race(2, 2);
    EXPECT_EQ(race.incomePerSec, a + 25);
    // Scalings in between: x2 and x0.5 and x5 and /5 leave the sum as it was.
    race.Make_x2_CoinPerSec();
    race.Make_x5_CoinPerSec();
    // With shares of 1 and 25 the sum of 26 becomes 260 here, and the two calls below bring it
    // back through 52 to 26.
    EXPECT_EQ(race.incomePerSec, (a + 25) * 10);
    race.MakeNormalCoinPerSec();
    race.MakeNormalCoinEndOfX2();
    // Scaling may leave a rounding error in the last digits, so this compares with a tolerance;
    // the zero at the end must be exact.
    EXPECT_DOUBLE_EQ(race.incomePerSec, a + 25);
    race.RemoveFromRace(2);
    EXPECT_DOUBLE_EQ(race.incomePerSec, a);
    race.Make_x5_CoinPerSec();
    race.MakeNormalCoinPerSec();
    race.RemoveFromRace(1);
    EXPECT_EQ(race.incomePerSec, 0);
}

TEST_F(RaceIncomeTest, UnderTheEarningsBoosterANewCarAddsFiveSharesUntilTheBoosterEnds) {
    Build();
    auto& race = *RacePathManager::ins;
    Race(1, 1);
    earnings->isTimerRunning = true;
    // The call scales the sum that is already there from 10 to 50, while the flag set above makes
    // later cars join with five shares.
    race.Make_x5_CoinPerSec();
    EXPECT_EQ(race.incomePerSec, 50);
    Race(2, 2);
    EXPECT_EQ(race.incomePerSec, 50 + 5 * 25);
    earnings->isTimerRunning = false;
    // Dividing by five is right only if each share in the sum was fivefold: 175 / 5 = 35, which is
    // 10 + 25.
    race.MakeNormalCoinPerSec();
    EXPECT_EQ(race.incomePerSec, 10 + 25);
    // The speed booster counts while it has time left.
    speed->remainingTime = 1;
    // A recount builds the sum anew from the racing cars and the boosters' state, so it finds the
    // remaining second although no switch was called.
    race.CalculateCoinPerSec();
    EXPECT_EQ(race.incomePerSec, 2 * (10 + 25));
}

TEST_F(RaceIncomeTest, TheEstimateShowsOnTheHudFromCreation) {
    // The HUD must exist before Build(), since the estimate writes its first text when it is
    // created.
    auto* hud = tw.spawn<GameHudController>("Hud", nullptr);
    hud->coinEstimation = tw.world.createObject("Estimation")->addComponent<engine::Text>("unset");
    Build();
    EXPECT_EQ(hud->coinEstimation->text, "0/sec");
    UseCars({{6e9, 1}});
    Race(1, 1);
    // 6e9 coins in a 60 s lap are 100,000,000 a second, shown in thousands.
    EXPECT_EQ(hud->coinEstimation->text, "100,000K/sec");
}

TEST_F(RaceIncomeTest, RemovingASlotThatDoesNotRaceRaisesAndChangesNothing) {
    Build();
    auto& race = *RacePathManager::ins;
    Race(1, 3);
    // Caught by hand because the message is checked as well as the type.
    try {
        race.RemoveFromRace(2);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "CUSTOM ERROR! the car index you want to remove was not in the list of car "
                     "indexes that are in race");
    }
    EXPECT_EQ(race.GetCarInRace(), 1);
    EXPECT_EQ(race.incomePerSec, 10);
    // The failed removal must not give a seat back: the one racing car still holds its own, and 4
    // are free.
    EXPECT_EQ(RacePathLimitationManager::ins->GetRacePathCapacity(), 4);
}

TEST_F(RaceIncomeTest, ARecountUsesTheRowsAfterAnUpgrade) {
    Build();
    auto& race = *RacePathManager::ins;
    CarController* car = Race(1, 1);
    tw.stepFrames(1);
    // Rows start at index 0, so cars[0] is car level 1.
    CarRepository::cars[0].coinEarning = 1200;
    CarRepository::cars[0].movementSpeed = 2;
    race.CalculateCoinPerSec();
    // 1200 coins in a lap of 60 / 2 = 30 s.
    EXPECT_EQ(race.incomePerSec, 40);
    race.UpdateRaceCarsEarning();
    EXPECT_EQ(car->_coinEarning, 600) << "no earning step bought: the row's base earning";
}

using RaceBoosterTest = RaceSceneTest;

TEST_F(RaceBoosterTest, TheEarningsBoosterScalesTheEstimateAndTheShownAmountForItsRun) {
    Build();
    CarController* car = Race(2, 1);
    tw.stepFrames(1);
    // The spin gives the booster 10 s, which the step of 10.5 s below outlasts.
    earnings->BoostByLuckySpin(10, ENUM_RewardItems::nothing);
    EXPECT_EQ(RacePathManager::ins->incomePerSec, 5 * 25);
    EXPECT_EQ(car->_coinEarning, 5 * 1000);
    Race(1, 2);
    // The car that joins during the run adds 5 * 10 at once, so the sum is 175 and falls back to
    // 35 when the booster ends.
    EXPECT_EQ(RacePathManager::ins->incomePerSec, 5 * (25 + 10));
    tw.step(10.5);
    EXPECT_FALSE(earnings->isTimerRunning);
    EXPECT_EQ(RacePathManager::ins->incomePerSec, 25 + 10);
    EXPECT_EQ(car->_coinEarning, 1000);
}

TEST_F(RaceBoosterTest, TheSpeedBoosterDoublesTheCarsAndTheEstimateUntilItRunsOut) {
    Build();
    CarController* car = Race(2, 1);
    tw.stepFrames(1);
    speed->BoostByLuckySpin();
    // The car's own speed of 1.5 is doubled in its animator, and half the lap time doubles the
    // estimate too.
    EXPECT_FLOAT_EQ(car->_animator->speed, 3);
    EXPECT_EQ(RacePathManager::ins->incomePerSec, 2 * 25);
    tw.step(SpeedBoosterManager::kBoostSeconds + 1.5);
    EXPECT_FALSE(speed->isTimerRunning);
    EXPECT_FLOAT_EQ(car->_animator->speed, 1.5f);
    EXPECT_EQ(RacePathManager::ins->incomePerSec, 25);
}

using LapTest = RaceSceneTest;

TEST_F(LapTest, ACarOfSpeedOneFromTheClipStartCreditsAtThirtyAndNinetySeconds) {
    Build();
    coins->Add(0);
    CarController* car = Race(1, 1);
    ASSERT_NE(car, nullptr);
    tw.stepFrames(1);
    EXPECT_EQ(car->gameObject().getComponent<engine::Animator>()->currentState(), "Round");
    EXPECT_FLOAT_EQ(car->gameObject().getComponent<engine::Animator>()->speed, 1);

    const double start = tw.world.time().time;
    // Steps to a time counted from the start, not from the last step, so overshoot does not add up
    // over the checks.
    const auto at = [&](double seconds) { tw.step(start + seconds - tw.world.time().time); };
    at(28.5);
    EXPECT_EQ(CoinManager::quantity, 0);
    at(29.5);
    EXPECT_EQ(CoinManager::quantity, 600);
    EXPECT_EQ(ShowingLapTexts(), 1);
    at(30.5);
    EXPECT_EQ(ShowingLapTexts(), 0) << "the amount shows for 1 s";
    at(88.5);
    EXPECT_EQ(CoinManager::quantity, 600);
    at(90.5);
    EXPECT_EQ(CoinManager::quantity, 1200);
    // The credits are a lap of 60 s apart, so a third one would come only near 150 s.
    at(130);
    EXPECT_EQ(CoinManager::quantity, 1200) << "two credits in 130 s";
}

// The first crossing shows the amount and switches instantiatRewardCoin off until it is armed
// again. The second car, 0.1 s behind, is therefore credited without a second text. Both cars earn
// 600, hence 1200.
TEST_F(LapTest, TwoCrossingsWithinThreeTenthsBothCreditWithOneAmountText) {
    Build();
    Race(1, 1);
    tw.step(0.1);
    Race(1, 2);
    ASSERT_TRUE(tw.runUntil(40, [] { return CoinManager::quantity >= 1200; }));
    EXPECT_EQ(CoinManager::quantity, 1200);
    EXPECT_EQ(ShowingLapTexts(), 1);
    EXPECT_FALSE(CarController::instantiatRewardCoin);
    // The pause has to end within 0.3 s, or later laps would show no amount.
    EXPECT_TRUE(tw.runUntil(0.3, [] { return CarController::instantiatRewardCoin; }));
}

TEST_F(LapTest, ACarLeavingRightAfterItsLapDoesNotLeaveTheAmountOff) {
    Build();
    Race(1, 1);
    Race(1, 2);
    ASSERT_TRUE(tw.runUntil(31, [] { return CoinManager::quantity > 0; }));
    ASSERT_FALSE(CarController::instantiatRewardCoin);
    // The first car to cross is recalled at once; the re-arm runs on the finish line.
    RacePathManager::ins->RemoveFromRace(1);
    RacePathManager::ins->RemoveFromRace(2);
    // Longer than the 0.3 s pause. If the wait ran on the recalled car it would end with it, and
    // the flag would stay off for all cars.
    tw.step(0.35);
    EXPECT_TRUE(CarController::instantiatRewardCoin);
}

TEST_F(LapTest, ALapCreditsTheTablesEarningNowAndFiveFoldWhileTheBoosterHasTime) {
    Build();
    CarController* car = Race(1, 1);
    tw.step(1);
    // An earning upgrade bought while the car races counts at its next lap.
    CarRepository::cars[0].coinEarning = 900;
    // The lap looks at the time left, not at isTimerRunning, which stays unset here: 5 * 900 =
    // 4500 coins.
    earnings->remainingTime = 5;
    ASSERT_TRUE(tw.runUntil(31, [] { return CoinManager::quantity > 0; }));
    EXPECT_EQ(CoinManager::quantity, 5 * 900);
    EXPECT_EQ(car->_coinEarning, 600) << "the shown amount is the copy taken at the start";
}

TEST_F(LapTest, AnotherTriggerIsNotAFinishLine) {
    Build();
    CarController* car = Race(1, 1);
    tw.stepFrames(1);
    // The race start's collider is under the car from the first frame.
    tw.step(2);
    EXPECT_EQ(CoinManager::quantity, 0);
    // OnLap() does the crediting itself, so calling it directly pays without any collider; the
    // check of which trigger was hit comes before it.
    car->OnLap();
    EXPECT_EQ(CoinManager::quantity, 600);
}

TEST_F(LapTest, RestoredCarsStartAtARandomPointAndTheSpeedBoosterDoublesTheClip) {
    Build();
    // Both fields are set before the car joins, so it takes the doubled speed, 2 * 1.5 = 3, when
    // it starts.
    speed->isTimerRunning = true;
    speed->remainingTime = 100;
    CarController* car = Race(2, 1);
    tw.stepFrames(1);
    EXPECT_FLOAT_EQ(car->_animator->speed, 3);
    car->MakeCarsSpeedNormal();
    EXPECT_FLOAT_EQ(car->_animator->speed, 1.5f);
    // The upgrade is in percent: 1.5 * 1.10 = 1.65. The booster still runs, so the animator gets
    // twice that, although the line before had set it back to normal.
    car->MakeCarsSpeedFaster(10);
    EXPECT_FLOAT_EQ(car->movementSpeed, 1.65f);
    EXPECT_FLOAT_EQ(car->_animator->speed, 3.3f);
}

// The line lies half a lap away, 30 s at speed 1 and about 15 s doubled, so a credit within 20 s
// proves the faster run. Crossing the line ends the doubling.
TEST_F(LapTest, AnEventCarRunsItsFirstLapDoubledAndThenAtItsOwnSpeed) {
    Build();
    GameManager::enumRaceType = ENUM_raceType::space;
    CarController* car = Race(1, 1);
    tw.stepFrames(1);
    EXPECT_FLOAT_EQ(car->_animator->speed, 2);
    ASSERT_TRUE(tw.runUntil(20, [] { return CoinManager::quantity > 0; }));
    EXPECT_FLOAT_EQ(car->_animator->speed, 1);
}

TEST_F(LapTest, CarsRestoredWhileTheSceneStartsSpreadOverTheLap) {
    Build();
    auto* manager = tw.spawn<GameManager>("GameManager", nullptr);
    // While this flag is set a racing car counts as restored and begins at a random point of its
    // clip; once it is cleared, a car begins at zero.
    manager->isRunnningGame = true;
    CarController* first = Race(1, 1);
    CarController* second = Race(1, 2);
    tw.stepFrames(1);
    const float a = first->_animator->normalizedTime();
    const float b = second->_animator->normalizedTime();
    EXPECT_NE(a, b);
    EXPECT_GT(a + b, 0.05f) << "not both at the start";
    manager->isRunnningGame = false;
    CarController* later = Race(1, 3);
    tw.stepFrames(1);
    // 0.01 of a 60 s lap is 0.6 s, enough room for the one frame that has passed.
    EXPECT_LT(later->_animator->normalizedTime(), 0.01f) << "a dropped car starts at the start";
}

// Seats: the level's signs, plus 2 for a member.
struct SeatCase {
    int signs;
    bool member;
    const char* text;
    bool runningLight;
};

class SeatTest : public RaceSceneTest, public ::testing::WithParamInterface<SeatCase> {};

// Takes a column through idle, filling and emptying. Seats, free capacity and lit signs must agree
// at each step, and the running light may show only while no car races.
TEST_P(SeatTest, TheColumnHasTheLevelsSeatsAndTheRunningLightOnlyFromFour) {
    const SeatCase c = GetParam();
    Build(c.signs, c.member);
    auto& seats = *RacePathLimitationManager::ins;
    const int count = c.signs + (c.member ? 2 : 0);
    EXPECT_EQ(seats.StatisticText(), c.text);
    EXPECT_EQ(seats.SignCount(), count);
    EXPECT_EQ(seats.GetRacePathCapacity(), count);

    // Idle: after its first second the light sweeps the column, or nothing lights at all.
    bool lit = false;
    // The frames must outlast the light's first second; one lit sign in any of them is enough to
    // set the flag.
    for (int frame = 0; frame < 120; ++frame) {
        tw.stepFrames(1);
        for (int s = 0; s < count; ++s) lit = lit || seats.SignLook(s) == 1;
    }
    EXPECT_EQ(lit, c.runningLight);
    EXPECT_EQ(seats.RunningLightOn(), c.runningLight);

    for (int car = 1; car <= count; ++car) {
        Race(1, car);
        EXPECT_EQ(seats.GetRacePathCapacity(), count - car);
        EXPECT_FALSE(seats.RunningLightOn());
        // Signs light from the top without gaps, so with two cars signs 0 and 1 are lit and the
        // rest are not.
        for (int s = 0; s < count; ++s) EXPECT_EQ(seats.SignLook(s), s < car ? 1 : 0) << s;
    }
    EXPECT_EQ(seats.StatisticText(),
              "(" + std::to_string(count) + "/" + std::to_string(count) + ")");
    for (int car = count; car >= 1; --car) RacePathManager::ins->RemoveFromRace(car);
    EXPECT_EQ(seats.GetRacePathCapacity(), count);
    EXPECT_EQ(seats.RunningLightOn(), c.runningLight) << "the last car leaving restarts it";
}

// The limit of four counts a member's seats too: three signs stay dark when idle, while 3 + 2 = 5
// and 4 show the light.
INSTANTIATE_TEST_SUITE_P(Seats, SeatTest,
                         ::testing::Values(SeatCase{3, false, "(0/3)", false},
                                           SeatCase{3, true, "(0/5)", true},
                                           SeatCase{4, false, "(0/4)", true},
                                           SeatCase{1, false, "(0/1)", false}));

using SeatColumnTest = RaceSceneTest;

TEST_F(SeatColumnTest, ALevelUpRebuildRelightsOneSignPerRacingCar) {
    Build(3);
    Race(1, 1);
    Race(1, 2);
    // Changed straight in the current level, so that the rebuild below is the only step under
    // test.
    level->currentLevel.signs = 6;
    RacePathLimitationManager::ins->GenerateACompleteStatistic(true);
    auto& seats = *RacePathLimitationManager::ins;
    EXPECT_EQ(seats.StatisticText(), "(2/6)");
    EXPECT_EQ(seats.GetRacePathCapacity(), 4);
    EXPECT_EQ(seats.SignLook(1), 1);
    EXPECT_EQ(seats.SignLook(2), 0);
    EXPECT_EQ(RacePathManager::ins->GetCarInRace(), 2) << "the racing cars keep running";
}

TEST_F(SeatColumnTest, ALevelUpOfTheLevelManagerRebuildsTheColumnThroughItsLink) {
    // The level table has to be there before GotoNextLevel() looks up its row.
    tw.spawn<LevelRepository>("Levels", nullptr);
    Build(1);
    RaceTrackBuilder::LinkToCore(tw.world);
    Race(1, 1);
    level->GotoNextLevel(4);
    // Level 4 of the shipped table has 3 seats; the racing car keeps its lit sign.
    EXPECT_EQ(RacePathLimitationManager::ins->StatisticText(), "(1/3)");
}

TEST_F(SeatColumnTest, SignsStepDownFromTheSeatColumnAndTheTextStandsUnderTheFirst) {
    Build(4);
    auto& seats = *RacePathLimitationManager::ins;
    const float h = seats.heightOfSingleSign;
    // Neighbouring signs overlap by 0.5, so a sign must be higher than that for the column to step
    // down.
    ASSERT_GT(h, 0.5f);
    // The first sign: the seat column, lowered by half a sign for every two signs.
    EXPECT_NEAR(seats.signs[0]->worldPosition().x, -3, 1e-4);
    // Four signs lower the first one by two halves, which is one whole sign height below 6.
    EXPECT_NEAR(seats.signs[0]->worldPosition().y, 6 - 0.5f * h * 2, 1e-4);
    for (int s = 1; s < 4; ++s)
        EXPECT_NEAR(seats.signs[s - 1]->worldPosition().y - seats.signs[s]->worldPosition().y,
                    h - 0.5f, 1e-4);
    const engine::Vec3 text = seats.InstantiatedStatistic->worldPosition();
    EXPECT_NEAR(text.x, seats.signs[0]->worldPosition().x - 0.217f, 1e-4);
    EXPECT_NEAR(text.y, seats.signs[0]->worldPosition().y - (h + 0.163f), 1e-4);
}

TEST_F(SeatColumnTest, AnEarningStepTintsTheLitSignsAndTheFlag) {
    Build(3);
    auto& seats = *RacePathLimitationManager::ins;
    const auto before = seats.signSprite[1].sprite;
    seats.ChangeFlagAndSignsColor(-1);
    // A negative step picks no sprite, and the lit look stays as it was.
    EXPECT_EQ(seats.signSprite[1].sprite, before);
    seats.ChangeFlagAndSignsColor(2);
    EXPECT_EQ(seats.signSprite[1].sprite, seats.allSprites[2].sprite);
    Race(1, 1);
    // A lit sign must still be recognised as lit after its sprite was swapped.
    EXPECT_EQ(seats.SignLook(0), 1);
}

}  // namespace
