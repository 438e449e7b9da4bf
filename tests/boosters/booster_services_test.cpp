#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "boosters/earning_booster_manager.h"
#include "boosters/shop_manager.h"
#include "boosters/speed_booster_button_gui.h"
#include "boosters/speed_booster_manager.h"
#include "boosters/speed_reward_manager.h"
#include "core/diamond_manager.h"
#include "core/time_manager.h"
#include "engine/game_object.h"
#include "engine/text.h"
#include "tests/support/prefs_scene.h"

struct PriceCase {
    double initialCost;
    int beingBought;
    int discount;
    double expected;
};

class CarPriceCases : public ::testing::TestWithParam<PriceCase> {};

// 7 % per car already bought, rounded after every step with halves to even, then the discount.
TEST_P(CarPriceCases, PricesACar) {
    const PriceCase& c = GetParam();
    EXPECT_DOUBLE_EQ(ShopManager::CalculateCarPrice(c.initialCost, c.beingBought, c.discount),
                     c.expected);
}

INSTANTIATE_TEST_SUITE_P(Prices, CarPriceCases,
                         ::testing::Values(PriceCase{100, 0, 0, 100}, PriceCase{100, 1, 0, 107},
                                           PriceCase{100, 2, 0, 114},    // 114.49
                                           PriceCase{50, 1, 0, 54},      // 53.5 goes to even 54
                                           PriceCase{150, 1, 0, 160},    // 160.5 goes to even 160
                                           PriceCase{1000, 3, 0, 1225},  // 1070, 1145, 1225.15
                                           PriceCase{150, 1, 10, 144}, PriceCase{100, 0, 25, 75},
                                           PriceCase{100, 3, 10, 109.8},  // 122 less 12.2
                                           PriceCase{100, 3, 0, 122},
                                           // a stored count no player reaches: beyond any balance
                                           PriceCase{100, std::numeric_limits<int>::max(), 0,
                                                     std::numeric_limits<double>::infinity()},
                                           PriceCase{100, std::numeric_limits<int>::max(), 10,
                                                     std::numeric_limits<double>::infinity()}));

// Without a discount table in the scene no discount applies.
TEST(CarPrice, NoDiscountWithoutItsTable) {
    EXPECT_DOUBLE_EQ(ShopManager::CalculateCarPrice(100, 1), 107);
}

// The time away is static: each test starts with none.
class BoosterTest : public PrefsSceneTest {
  protected:
    void SetUp() override {
        PrefsSceneTest::SetUp();
        TimeManager::absceneSeconds = 0;
    }
    void TearDown() override {
        TimeManager::absceneSeconds = 0;
        PrefsSceneTest::TearDown();
    }
};

struct SpeedLoadCase {
    const char* name;
    int stored;  // -1: absent
    int away;    // seconds since the quit stamp; -1: no stamp
    bool pause;
    int expected;
    bool running;
};

class SpeedLoadCases : public BoosterTest, public ::testing::WithParamInterface<SpeedLoadCase> {};

// The time manager measures the absence (capped at 7200 s for a non-member), the booster takes
// it off: a start caps the rest at 1800 and runs the countdown, a resume keeps it uncapped;
// nothing positive leaves 0.
TEST_P(SpeedLoadCases, LoadsTheRemainingTime) {
    const SpeedLoadCase& c = GetParam();
    if (c.stored != -1) UplayerPrefs::SetInt(ENUM_prefsKeys::SpeedBoosterRemainingTime, c.stored);
    auto* time = tw.spawn<TimeManager>("Time", nullptr);
    if (c.away != -1)
        UplayerPrefs::SetInt(ENUM_prefsKeys::TimeInSecondWhenQuitting,
                             TimeManager::CurrentTime_seconds() - c.away);
    time->LoadTimeInSecondWhenQuittingAndLatestCoinEstimation(c.pause);
    auto* speed = tw.spawn<SpeedBoosterManager>("Speed", nullptr);
    speed->LoadRemainingTime(c.pause);
    EXPECT_EQ(speed->remainingTime, c.expected);
    EXPECT_EQ(speed->isTimerRunning, c.running);
    EXPECT_FALSE(speed->getSpeedx2) << "a restored booster plays no label";
    EXPECT_FALSE(speed->firstTimeSpeedx2);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, SpeedLoadCases,
    ::testing::Values(SpeedLoadCase{"Absent", -1, -1, false, 0, false},
                      SpeedLoadCase{"Zero", 0, -1, false, 0, false},
                      SpeedLoadCase{"Negative", -40, -1, false, 0, false},
                      SpeedLoadCase{"Some", 300, -1, false, 300, true},
                      SpeedLoadCase{"RestartCaps", 2300, 100, false, 1800, true},
                      SpeedLoadCase{"ResumeKeepsUncapped", 2300, 100, true, 2200, false},
                      SpeedLoadCase{"ThreeHoursAwayCountTwo", 9000, 3 * 3600, false, 1800, true},
                      SpeedLoadCase{"AwayLongerThanTheRest", 300, 400, false, 0, false}),
    [](const ::testing::TestParamInfo<SpeedLoadCase>& info) { return std::string(info.param.name); });

// The countdown loses one second per second of game time and stops at 0.
TEST_F(BoosterTest, SpeedCountdownRunsOnGameSecondsAndStops) {
    UplayerPrefs::SetInt(ENUM_prefsKeys::SpeedBoosterRemainingTime, 3);
    auto* speed = tw.spawn<SpeedBoosterManager>("Speed", nullptr);
    speed->LoadRemainingTime(false);
    tw.step(1.01);
    EXPECT_EQ(speed->remainingTime, 2);
    EXPECT_TRUE(tw.runUntil(3, [&] { return !speed->isTimerRunning; }));
    EXPECT_EQ(speed->remainingTime, 0);

    speed->BoostByLuckySpin();
    EXPECT_EQ(speed->remainingTime, 150);
    EXPECT_TRUE(speed->isTimerRunning);
    EXPECT_TRUE(speed->getSpeedx2);
    speed->SaveRemainingTime();
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::SpeedBoosterRemainingTime), 150);
}

struct SpeedGrantCase {
    const char* name;
    int before;     // reached by a timed grant from idle; 0: idle
    int grant;      // a timed grant of these seconds; 0: a +150 s boost instead
    int expected;
};

class SpeedGrantCases : public BoosterTest, public ::testing::WithParamInterface<SpeedGrantCase> {};

// +150 s boosts stop at 1800 (and bring a longer countdown down to it); timed grants have no cap.
// A boost always logs and leaves its label due, a timed grant never does.
TEST_P(SpeedGrantCases, AddsTime) {
    const SpeedGrantCase& c = GetParam();
    DiamondManager::quantity = 10;
    auto* speed = tw.spawn<SpeedBoosterManager>("Speed", nullptr);
    if (c.before > 0) speed->BoostSpeed2XByTime(c.before);
    ASSERT_EQ(speed->remainingTime, c.before);
    if (c.grant > 0)
        speed->BoostSpeed2XByTime(c.grant);
    else
        speed->BoostByUsingDiamond();
    EXPECT_EQ(speed->remainingTime, c.expected);
    EXPECT_TRUE(speed->isTimerRunning);
    EXPECT_EQ(speed->getSpeedx2, c.grant == 0);
    EXPECT_EQ(tw.analytics->count("Speed_booster_by_diamond"), c.grant == 0 ? 1 : 0);
    EXPECT_EQ(tw.analytics->count("Speed_booster_by_DailyReward"),
              (c.before > 0 ? 1 : 0) + (c.grant > 0 ? 1 : 0));
    EXPECT_TRUE(speed->firstTimeSpeedx2) << "only the start from idle marks the fresh start";
}

INSTANTIATE_TEST_SUITE_P(
    Grants, SpeedGrantCases,
    ::testing::Values(SpeedGrantCase{"BoostFromIdle", 0, 0, 150},
                      SpeedGrantCase{"BoostOn1700", 1700, 0, 1800},
                      SpeedGrantCase{"BoostOn1800", 1800, 0, 1800},
                      SpeedGrantCase{"GrantFromIdle", 0, 600, 600},
                      SpeedGrantCase{"GrantOn1700", 1700, 600, 2300},
                      SpeedGrantCase{"BoostOn2300", 2300, 0, 1800}),
    [](const ::testing::TestParamInfo<SpeedGrantCase>& info) {
        return std::string(info.param.name);
    });

// The wheel's boosts and the unused GiveReward add up to the cap; the label plays once.
TEST_F(BoosterTest, SpeedBoostsAreCappedAndTheLabelPlaysOnce) {
    auto* speed = tw.spawn<SpeedBoosterManager>("Speed", nullptr);
    for (int i = 0; i < 12; ++i) speed->BoostByLuckySpin();
    speed->GiveReward();
    EXPECT_EQ(speed->remainingTime, SpeedBoosterManager::kMaxSeconds);
    EXPECT_EQ(tw.analytics->count("Speed_booster_by_lucky_spine"), 13);
    speed->PlayAnimaitionAndSoundAfterSpeedx2();
    EXPECT_FALSE(speed->getSpeedx2);
    EXPECT_FALSE(speed->firstTimeSpeedx2);
}

TEST_F(BoosterTest, TurboSortingCountsToTwoHundredThenWraps) {
    auto* speed = tw.spawn<SpeedBoosterManager>("Speed", nullptr);
    EXPECT_EQ(speed->GetTurboSorting(), 1);
    for (int i = 2; i <= 200; ++i) speed->GetTurboSorting();
    EXPECT_EQ(speed->GetTurboSorting(), 0);
    EXPECT_EQ(speed->GetTurboSorting(), 1);
    speed->SetTurboSorting(199);
    EXPECT_EQ(speed->GetTurboSorting(), 200);
}

struct EarningGrantCase {
    const char* name;
    int firstTime;
    ENUM_RewardItems firstSource;
    int secondTime;  // 0: no second grant
    ENUM_RewardItems secondSource;
    int expected;
    ENUM_RewardItems source;
};

class EarningGrantCases : public BoosterTest,
                          public ::testing::WithParamInterface<EarningGrantCase> {};

// Every grant caps the total at 1200 s; the source is the first grant's until the booster ends,
// when it is nothing again.
TEST_P(EarningGrantCases, AddsTimeAndKeepsTheFirstSource) {
    const EarningGrantCase& c = GetParam();
    auto* earning = tw.spawn<EarningBoosterManager>("Earning", nullptr);
    earning->BoostByLuckySpin(c.firstTime, c.firstSource, false);
    if (c.secondTime > 0) earning->BoostByLuckySpin(c.secondTime, c.secondSource, false);
    EXPECT_EQ(earning->remainingTime, c.expected);
    EXPECT_EQ(earning->GetReewardItem(), c.source);
    EXPECT_TRUE(earning->getEarningx5);
    EXPECT_TRUE(earning->GetIsBoosterRuning());
    ASSERT_TRUE(tw.runUntil(c.expected + 2, [&] { return !earning->isTimerRunning; }));
    EXPECT_EQ(earning->remainingTime, 0);
    EXPECT_EQ(earning->GetReewardItem(), ENUM_RewardItems::nothing);
}

INSTANTIATE_TEST_SUITE_P(
    Grants, EarningGrantCases,
    ::testing::Values(EarningGrantCase{"HelicopterOn1100", 1100, ENUM_RewardItems::bySpine, 120,
                                       ENUM_RewardItems::byHelicopter, 1200,
                                       ENUM_RewardItems::bySpine},
                      EarningGrantCase{"RewardBox", 600, ENUM_RewardItems::nothing, 0,
                                       ENUM_RewardItems::nothing, 600, ENUM_RewardItems::nothing},
                      EarningGrantCase{"AfterTheRewardBox", 100, ENUM_RewardItems::nothing, 120,
                                       ENUM_RewardItems::byHelicopter, 220,
                                       ENUM_RewardItems::byHelicopter}),
    [](const ::testing::TestParamInfo<EarningGrantCase>& info) {
        return std::string(info.param.name);
    });

// A daily-reward grant plays no label.
TEST_F(BoosterTest, AnEarningsGrantFromTheDailyRewardLeavesNoLabel) {
    auto* earning = tw.spawn<EarningBoosterManager>("Earning", nullptr);
    earning->BoostByLuckySpin(60, ENUM_RewardItems::bySpine, true);
    EXPECT_FALSE(earning->getEarningx5);
    EXPECT_TRUE(earning->isTimerRunning);
}

// The event game keeps its booster time under the "_e" twin.
TEST_F(BoosterTest, EarningTimeOfTheEventGameUsesTheEventKey) {
    GameManager::enumRaceType = ENUM_raceType::space;
    auto* earning = tw.spawn<EarningBoosterManager>("Earning", nullptr);
    earning->remainingTime = 77;
    earning->SaveRemainingTime();
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_eventPrefsKeys::EarningBoosterRemainingTime_e), 77);
    EXPECT_FALSE(UplayerPrefs::HasKey(ENUM_prefsKeys::EarningBoosterRemainingTime));
}

struct TimerTextCase {
    int seconds;
    const char* text;
    bool timerShown;  // the icon shown before
};

// The HUD button: whole minutes (not folded into hours) and seconds; a negative value shows 0
// and leaves the icon as it was.
TEST_F(BoosterTest, TheHudButtonShowsMinutesAndSeconds) {
    auto* button = tw.spawn<SpeedBoosterButtonGui>("SpeedXTwoButton", nullptr);
    button->nitroImage = tw.world.createObject("Nitro", &button->gameObject());
    engine::GameObject* timer = tw.world.createObject("Timer", &button->gameObject(), false);
    button->timer = timer->addComponent<engine::Text>("");
    for (const TimerTextCase& c : {TimerTextCase{-5, "00:00", false},
                                   TimerTextCase{150, "02:30", true},
                                   TimerTextCase{2700, "45:00", true},
                                   TimerTextCase{7265, "121:05", true}}) {
        SCOPED_TRACE(c.seconds);
        button->InactiveSpeedBooster();
        button->SetTimerText(c.seconds);
        EXPECT_EQ(button->timer->text, c.text);
        EXPECT_EQ(timer->activeSelf(), c.timerShown);
        EXPECT_EQ(button->nitroImage->activeSelf(), !c.timerShown);
    }
    button->ActiveSpeedBooster();
    button->SetTimerText(-5);
    EXPECT_TRUE(timer->activeSelf()) << "a running timer stays";
}

// Absent chest states are all available; stored ones round trip; an unknown state is ignored.
TEST_F(BoosterTest, SpeedChestStatesLoadAndRoundTrip) {
    auto* chests = tw.spawn<SpeedRewardManager>("Chests", nullptr);
    chests->LoadLastShowTime();
    for (auto s : chests->itemState) EXPECT_EQ(s, ENUM_boosterRewardState::available);

    UplayerPrefs::SetString(ENUM_prefsKeys::RewardItemState, "[1,2,0]");
    UplayerPrefs::SetString(ENUM_prefsKeys::LastShowRewardTime, "[10,20,30]");
    chests->LoadLastShowTime();
    EXPECT_EQ(chests->itemState[1], ENUM_boosterRewardState::complate);
    EXPECT_EQ(chests->itemState[2], ENUM_boosterRewardState::notAvailable);
    EXPECT_EQ(chests->lastShowRewardTime[2], 30);
    chests->SaveLastShowTime();
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::RewardItemState), "[1,2,0]");

    UplayerPrefs::SetString(ENUM_prefsKeys::RewardItemState, "[1,9,0]");
    chests->LoadLastShowTime();
    EXPECT_EQ(chests->itemState[1], ENUM_boosterRewardState::available);
}
