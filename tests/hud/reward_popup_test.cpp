#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "boosters/earning_booster_manager.h"
#include "boosters/lucky_spin_mechanism.h"
#include "boosters/reward_box_manager.h"
#include "boosters/speed_booster_manager.h"
#include "core/common_functions.h"
#include "engine/text.h"
#include "gameplay/box_manager.h"
#include "gameplay/free_delivery_manager.h"
#include "gameplay/race_path_manager.h"
#include "hud/congratulaton_gui_manager.h"
#include "online/google_play_service_manager.h"
#include "store/google_moblie_ad_script.h"
#include "tests/hud/reward_pages_fixture.h"
#include "tests/hud/switchboard_fixture.h"

namespace {

// An ad service whose answer the test chooses.
class ChosenAd : public GoogleMoblieAdScript {
  public:
    bool succeed = true;
    int shown = 0;
    void ShowRewardBasedAd(std::function<void(bool)> callBack) override {
        ++shown;
        callBack(succeed);
    }
};

// The popup with the features it pays through: the race income (10 coins a second), the lucky
// spin, both boosters, the boxes (no lot, so granted boxes wait in the queue), the free delivery,
// the reward box, the ad service, the account and the server client.
class RewardPopupTest : public RewardPagesTest {
  protected:
    static constexpr double kIncome = 10;

    void SetUp() override {
        RewardPagesTest::SetUp();
        engine::World& w = tw.world;
        w.holdWake();
        engine::GameObject* features = w.createObject("Features");
        race = features->addComponent<RacePathManager>();
        spin = features->addComponent<LuckySpinMechanism>();
        speed = features->addComponent<SpeedBoosterManager>();
        earning = features->addComponent<EarningBoosterManager>();
        boxes = features->addComponent<BoxManager>();
        delivery = features->addComponent<FreeDeliveryManager>();
        rewardBox = features->addComponent<RewardBoxManager>();
        ad = features->addComponent<ChosenAd>();
        account = features->addComponent<GooglePlayServiceManager>();
        server = features->addComponent<UploadServer>();
        w.releaseWake();
        tw.stepFrames(1);
        race->incomePerSec = kIncome;
    }

    static CongratulatonGuiManager& View() { return *Popup().CongratulatonGuiManager; }
    static std::string PrizeText() { return View().bonusText->text; }
    static bool ConfirmShown() { return View().confirmButton->activeSelf(); }
    static bool AdShown() { return View().adsButton->activeSelf(); }
    static void Confirm() { Click(View().confirmButton->getComponent<engine::Button>()); }
    static void WatchAd() { Click(View().adsButton->getComponent<engine::Button>()); }
    static double Warp(double hours) { return kIncome * hours * 3600; }
    bool Logged(const std::string& fragment) const { return engine::Log::contains(fragment); }

    RacePathManager* race = nullptr;
    LuckySpinMechanism* spin = nullptr;
    SpeedBoosterManager* speed = nullptr;
    EarningBoosterManager* earning = nullptr;
    BoxManager* boxes = nullptr;
    FreeDeliveryManager* delivery = nullptr;
    RewardBoxManager* rewardBox = nullptr;
    ChosenAd* ad = nullptr;
    GooglePlayServiceManager* account = nullptr;
    UploadServer* server = nullptr;
};

TEST_F(RewardPopupTest, AnOpeningLocksTheBoardAndTheConfirmPaysAndOpensIt) {
    Popup().SetShopCongratuatonEvent(ENUM_shopRewardType::Diamonds, 2);
    ASSERT_TRUE(PopupShown());
    EXPECT_FALSE(BoardOpen());
    EXPECT_FALSE(Hud().IsUiDeactive()) << "the popup's page counts as a full-screen window";
    EXPECT_EQ(PrizeText(), "X2");
    EXPECT_EQ(View().titleText->text, "Congratulations");
    Confirm();
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(BoardOpen());
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, 2);
}

// ---- the queue ----

TEST_F(RewardPopupTest, OpeningsInOneFrameShowAndPayInTurn) {
    spin->_enumLuckySpinState = ENUM_luckyBonus::_20Diamond;
    delivery->getCoin = 500;
    Popup().SetCongratulatonEvent(ENUM_luckyBonus::_20Diamond);
    Popup().SetSpeedBoosterRewardCongratuatonEvent(ENUM_boosterReward::freeDelivery, 500);
    EXPECT_EQ(PrizeText(), "x20") << "the first opening shows first";
    EXPECT_EQ(Popup().WaitingCount(), 1);

    Confirm();
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, 20);
    EXPECT_FALSE(BoardOpen()) << "the waiting popup keeps the board";
    ASSERT_TRUE(tw.runUntil(0.2, [] { return PopupShown(); }));
    EXPECT_EQ(PrizeText(), "X500");
    Confirm();
    EXPECT_DOUBLE_EQ(CoinManager::quantity, 500);
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, 20);
    EXPECT_TRUE(BoardOpen());
    EXPECT_EQ(Popup().WaitingCount(), 0);
}

// ---- purchased rewards in sequence ----

TEST_F(RewardPopupTest, ShowRewardsShowsTheDiamondsAndTheWarpTwoAndAHalfSecondsAfterTheirConfirm) {
    int paid = 0;
    Popup().StartRoutine(Popup().ShowRewards(30, 2, [&paid] { ++paid; }));
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(PrizeText(), "X30");
    tw.step(1);
    EXPECT_EQ(paid, 0) << "nothing is credited before the confirm";
    Confirm();
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, 30);
    EXPECT_EQ(paid, 1);
    tw.step(2.4);
    EXPECT_FALSE(PopupShown());
    tw.step(0.15);
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(PrizeText(), "X" + CommonFunctions::GetShowableCoinWithUnit(Warp(48)));
    Confirm();
    EXPECT_DOUBLE_EQ(CoinManager::quantity, Warp(48));
    EXPECT_EQ(paid, 1);
}

TEST_F(RewardPopupTest, ShowRewardsBehindAnotherPopupWaitsForItsOwnConfirm) {
    spin->_enumLuckySpinState = ENUM_luckyBonus::_2Day;
    Popup().SetCongratulatonEvent(ENUM_luckyBonus::_2Day);
    bool paid = false;
    Popup().StartRoutine(Popup().ShowRewards(7, 0, [&paid] { paid = true; }));
    EXPECT_EQ(PrizeText(), "x2 day");
    Confirm();
    EXPECT_FALSE(paid) << "the lucky prize is not the forced reward";
    ASSERT_TRUE(tw.runUntil(0.2, [] { return PopupShown(); }));
    EXPECT_EQ(PrizeText(), "X7");
    Confirm();
    EXPECT_TRUE(paid);
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, 7);
    EXPECT_DOUBLE_EQ(CoinManager::quantity, Warp(48));
}

// ---- the tour's reward ----

// At tour step 18 only the tour's own popup pays the tour's 3 diamonds; a forced reward queued
// behind it pays its own amount and is reported paid only at its own confirm.
TEST_F(RewardPopupTest, TheToursPopupPaysThreeAndTheOneBehindItsOwnAmount) {
    tour->currentTutorialState.id = 18;
    spin->_enumLuckySpinState = ENUM_luckyBonus::_1Day;
    Popup().SetTourRewardCongratulatonEvent();
    bool paid = false;
    Popup().StartRoutine(Popup().ShowRewards(25, 0, [&paid] { paid = true; }));
    EXPECT_EQ(PrizeText(), "x3");
    Confirm();
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, 3);
    EXPECT_DOUBLE_EQ(CoinManager::quantity, 0) << "the tour's popup pays no spin prize";
    EXPECT_FALSE(paid);
    ASSERT_TRUE(tw.runUntil(0.2, [] { return PopupShown(); }));
    Confirm();
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, 28);
    EXPECT_TRUE(paid);
}

}  // namespace
