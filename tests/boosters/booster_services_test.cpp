#include <gtest/gtest.h>

#include <string>

#include "boosters/charge_lucky_chance_maneger.h"
#include "boosters/earning_booster_manager.h"
#include "boosters/shop_manager.h"
#include "boosters/speed_booster_manager.h"
#include "boosters/speed_reward_manager.h"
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
                                           PriceCase{100, 3, 0, 122}));

// Without a discount table in the scene no discount applies.
TEST(CarPrice, NoDiscountWithoutItsTable) {
    EXPECT_DOUBLE_EQ(ShopManager::CalculateCarPrice(100, 1), 107);
}

class BoosterTest : public PrefsSceneTest {};

struct SpeedLoadCase {
    const char* name;
    int stored;  // -1: absent
    bool pause;
    int expected;
    bool running;
};

class SpeedLoadCases : public BoosterTest, public ::testing::WithParamInterface<SpeedLoadCase> {};

// A start caps the saved seconds at 1800 and runs the countdown; a resume only keeps the value;
// nothing positive leaves 0.
TEST_P(SpeedLoadCases, LoadsTheRemainingTime) {
    const SpeedLoadCase& c = GetParam();
    if (c.stored != -1) UplayerPrefs::SetInt(ENUM_prefsKeys::SpeedBoosterRemainingTime, c.stored);
    auto* speed = tw.spawn<SpeedBoosterManager>("Speed", nullptr);
    speed->LoadRemainingTime(c.pause);
    EXPECT_EQ(speed->remainingTime, c.expected);
    EXPECT_EQ(speed->isTimerRunning, c.running);
}

INSTANTIATE_TEST_SUITE_P(Stored, SpeedLoadCases,
                         ::testing::Values(SpeedLoadCase{"Absent", -1, false, 0, false},
                                           SpeedLoadCase{"Zero", 0, false, 0, false},
                                           SpeedLoadCase{"Negative", -40, false, 0, false},
                                           SpeedLoadCase{"Some", 300, false, 300, true},
                                           SpeedLoadCase{"Capped", 2500, false, 1800, true},
                                           SpeedLoadCase{"ResumeKeepsUncapped", 2500, true, 2500,
                                                         false}),
                         [](const ::testing::TestParamInfo<SpeedLoadCase>& info) {
                             return std::string(info.param.name);
                         });

// The countdown loses one second per second of game time and stops at 0.
TEST_F(BoosterTest, SpeedCountdownRunsOnGameSecondsAndStops) {
    UplayerPrefs::SetInt(ENUM_prefsKeys::SpeedBoosterRemainingTime, 3);
    auto* speed = tw.spawn<SpeedBoosterManager>("Speed", nullptr);
    speed->LoadRemainingTime(false);
    tw.step(1.01);
    EXPECT_EQ(speed->remainingTime, 2);
    tw.step(5);
    EXPECT_EQ(speed->remainingTime, 0);
    EXPECT_FALSE(speed->isTimerRunning);

    speed->BoostByLuckySpin();
    EXPECT_EQ(speed->remainingTime, 150);
    EXPECT_TRUE(speed->isTimerRunning);
    EXPECT_TRUE(speed->getSpeedx2);
    speed->SaveRemainingTime();
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::SpeedBoosterRemainingTime), 150);
}

// Lucky-spin boosts add up to the cap; the label plays once per grant.
TEST_F(BoosterTest, SpeedBoostsAreCappedAndTheLabelPlaysOnce) {
    auto* speed = tw.spawn<SpeedBoosterManager>("Speed", nullptr);
    for (int i = 0; i < 13; ++i) speed->BoostByLuckySpin();
    EXPECT_EQ(speed->remainingTime, SpeedBoosterManager::kMaxSeconds);
    EXPECT_EQ(tw.analytics->count("Speed_booster_by_lucky_spine"), 13);
    speed->PlayAnimaitionAndSoundAfterSpeedx2();
    EXPECT_FALSE(speed->getSpeedx2);
}

TEST_F(BoosterTest, TurboSortingCountsToTwoHundredThenWraps) {
    auto* speed = tw.spawn<SpeedBoosterManager>("Speed", nullptr);
    EXPECT_EQ(speed->GetTurboSorting(), 1);
    for (int i = 2; i <= 200; ++i) speed->GetTurboSorting();
    EXPECT_EQ(speed->GetTurboSorting(), 0);
    EXPECT_EQ(speed->GetTurboSorting(), 1);
}

// Earnings boosts cap at 1200 s; the first source stays recorded; a daily-reward grant plays no
// label.
TEST_F(BoosterTest, EarningBoostsCapAndKeepTheirFirstSource) {
    auto* earning = tw.spawn<EarningBoosterManager>("Earning", nullptr);
    earning->BoostByLuckySpin(1000, ENUM_RewardItems::byHelicopter, true);
    EXPECT_FALSE(earning->getEarningx5);
    earning->BoostByLuckySpin(1000, ENUM_RewardItems::bySpine);
    EXPECT_EQ(earning->remainingTime, EarningBoosterManager::kMaxSeconds);
    EXPECT_EQ(earning->rewardSource, ENUM_RewardItems::byHelicopter);
    EXPECT_TRUE(earning->getEarningx5);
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

struct ChanceCase {
    const char* name;
    const char* stored;  // null: absent
    int chance;
    int lastCharge;
};

class ChanceCases : public BoosterTest, public ::testing::WithParamInterface<ChanceCase> {};

TEST_P(ChanceCases, LoadsTheWheelCharges) {
    const ChanceCase& c = GetParam();
    if (c.stored != nullptr) UplayerPrefs::SetString(ENUM_prefsKeys::LastChargeChance, c.stored);
    auto* wheel = tw.spawn<ChargeLuckyChanceManeger>("Wheel", nullptr);
    wheel->LoadLastChargeChance();
    EXPECT_EQ(wheel->chance, c.chance);
    EXPECT_EQ(wheel->lastCharge, c.lastCharge);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, ChanceCases,
    ::testing::Values(ChanceCase{"Absent", nullptr, 5, -1}, ChanceCase{"Some", "[3,1200]", 3, 1200},
                      ChanceCase{"MoreThanFive", "[7,50]", 5, -1},
                      ChanceCase{"Malformed", "[3", 5, -1}, ChanceCase{"OneValue", "[3]", 5, -1}),
    [](const ::testing::TestParamInfo<ChanceCase>& info) { return std::string(info.param.name); });

TEST_F(BoosterTest, WheelChargesRoundTrip) {
    auto* wheel = tw.spawn<ChargeLuckyChanceManeger>("Wheel", nullptr);
    wheel->chance = 2;
    wheel->lastCharge = 987;
    wheel->SaveLastChargeChance();
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::LastChargeChance), "[2,987]");
    wheel->chance = 0;
    wheel->LoadLastChargeChance();
    EXPECT_EQ(wheel->chance, 2);
    EXPECT_EQ(wheel->lastCharge, 987);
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
