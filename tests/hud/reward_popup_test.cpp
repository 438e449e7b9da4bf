/*
 * Follows the reward popup from its opening to its payment: the opening picks the text and the
 * button, and the confirm or the ad pays through the feature the prize belongs to. The fixture
 * puts those features into one scene and fixes the race income, so that time-warp prizes come out
 * as exact numbers. Openings made while a popup is up wait in a queue, and each pays at its own
 * confirm. Part of what is paid is decided outside the popup, by the wheel, the reward box and the
 * tour step, so the tests set that state before they open or confirm. Waiting popups show only
 * after some simulated time, hence the runUntil calls between a confirm and the next check.
 */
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
#include "core/uplayer_prefs.h"
#include "engine/image.h"
#include "engine/text.h"
#include "gameplay/box_manager.h"
#include "gameplay/free_delivery_manager.h"
#include "gameplay/race_path_manager.h"
#include "hud/congratulaton_gui_manager.h"
#include "online/google_play_service_manager.h"
#include "store/banner_manager.h"
#include "store/google_moblie_ad_script.h"
#include "tests/hud/reward_pages_fixture.h"
#include "tests/hud/switchboard_fixture.h"

namespace {

// An ad service whose answer the test chooses.
class ChosenAd : public GoogleMoblieAdScript {
  public:
    bool succeed = true;
    int shown = 0;
    // Answers inside the call, so the outcome of the ad is settled when the button's click returns
    // and the tests need no time step for it.
    void ShowRewardBasedAd(std::function<void(bool)> callBack) override {
        ++shown;
        callBack(succeed);
    }
};

// The popup with the features it pays through: the race income (10 coins a second), the lucky
// spin, both boosters, the boxes (no lot, so granted boxes wait in the queue), the free delivery,
// the reward box, the ad service, the account and the server client.
class RewardPopupTest : public RewardPagesTest {
  public:
    static constexpr double kIncome = 10;

    void SetUp() override {
        RewardPagesTest::SetUp();
        engine::World& w = tw.world;
        // Waking is held back until the whole set is attached, so no feature wakes beside a
        // half-built scene.
        w.holdWake();
        engine::GameObject* features = w.createObject("Features");
        race = features->addComponent<RacePathManager>();
        spin = features->addComponent<LuckySpinMechanism>();
        speed = features->addComponent<SpeedBoosterManager>();
        earning = features->addComponent<EarningBoosterManager>();
        boxes = features->addComponent<BoxManager>();
        delivery = features->addComponent<FreeDeliveryManager>();
        rewardBox = features->addComponent<RewardBoxManager>();
        banner = features->addComponent<BannerManager>();
        ad = features->addComponent<ChosenAd>();
        account = features->addComponent<GooglePlayServiceManager>();
        server = features->addComponent<UploadServer>();
        w.releaseWake();
        tw.stepFrames(1);
        // Written after the first frame has run, so that start-up work done in that frame cannot
        // overwrite it.
        race->incomePerSec = kIncome;
    }

    static CongratulatonGuiManager& View() { return *Popup().CongratulatonGuiManager; }
    static std::string PrizeText() { return View().bonusText->text; }
    static bool ConfirmShown() { return View().confirmButton->activeSelf(); }
    static bool AdShown() { return View().adsButton->activeSelf(); }
    static void Confirm() { Click(View().confirmButton->getComponent<engine::Button>()); }
    static void WatchAd() { Click(View().adsButton->getComponent<engine::Button>()); }
    // Coins for a time warp, the income per second times the seconds in the given hours: Warp(4)
    // is 10 * 4 * 3600 = 144,000 and Warp(0.5) is 18,000.
    static double Warp(double hours) { return kIncome * hours * 3600; }
    // A diamond fly-in is on its way.
    bool DiamondFlyIn() const { return tw.findByName("DiamondCollect") != nullptr; }

    // The components belong to the Features object; these pointers only borrow them and are filled
    // in SetUp.
    RacePathManager* race = nullptr;
    LuckySpinMechanism* spin = nullptr;
    SpeedBoosterManager* speed = nullptr;
    EarningBoosterManager* earning = nullptr;
    BoxManager* boxes = nullptr;
    FreeDeliveryManager* delivery = nullptr;
    RewardBoxManager* rewardBox = nullptr;
    BannerManager* banner = nullptr;
    ChosenAd* ad = nullptr;
    GooglePlayServiceManager* account = nullptr;
    UploadServer* server = nullptr;
};

TEST_F(RewardPopupTest, AnOpeningLocksTheBoardAndTheConfirmPaysAndOpensIt) {
    // With nothing ahead of it the popup opens within the call, so it can be checked without
    // stepping the clock.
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

// ---- what each kind pays ----

// The lucky popup pays the wheel's own last prize, whatever code it was opened with.
struct LuckyCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // The code handed to the popup and the prize the wheel stopped on. They are separate so that a
    // case can make them differ and show which one is paid.
    ENUM_luckyBonus opened, spun;
    // Receives the running fixture, because the lambdas are built before any test object exists.
    std::function<void(RewardPopupTest&)> check;
};

class LuckyPaymentTest : public RewardPopupTest, public ::testing::WithParamInterface<LuckyCase> {};

TEST_P(LuckyPaymentTest, PaysTheWheelsPrize) {
    // The wheel's state is what the confirm pays from; the code passed to the opening below does
    // not change the amount.
    spin->_enumLuckySpinState = GetParam().spun;
    Popup().SetCongratulatonEvent(GetParam().opened);
    Confirm();
    GetParam().check(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Prizes, LuckyPaymentTest,
    ::testing::Values(
        LuckyCase{"OpenedWith150sSpunOneDay", ENUM_luckyBonus::_150s, ENUM_luckyBonus::_1Day,
                  [](RewardPopupTest& t) {
                      // One day is worth 10 * 24 * 3600 = 864,000 coins. The popup was opened with
                      // the double-speed code, so the speed booster's time staying at 0 shows that
                      // this code was not paid.
                      EXPECT_DOUBLE_EQ(CoinManager::quantity, RewardPopupTest::Warp(24));
                      EXPECT_EQ(t.speed->remainingTime, 0);
                  }},
        LuckyCase{"FourHours", ENUM_luckyBonus::_4h, ENUM_luckyBonus::_4h,
                  [](RewardPopupTest&) {
                      EXPECT_DOUBLE_EQ(CoinManager::quantity, RewardPopupTest::Warp(4));
                  }},
        LuckyCase{"DoubleSpeed", ENUM_luckyBonus::_150s, ENUM_luckyBonus::_150s,
                  [](RewardPopupTest& t) {
                      EXPECT_EQ(t.speed->remainingTime, SpeedBoosterManager::kBoostSeconds);
                  }},
        LuckyCase{"FiveFoldEarnings", ENUM_luckyBonus::_earning5x, ENUM_luckyBonus::_earning5x,
                  [](RewardPopupTest& t) {
                      // A spin grants a remaining time of 100 and records bySpine as the source,
                      // whereas the reward box test below expects 600 and nothing for the same
                      // booster.
                      EXPECT_EQ(t.earning->remainingTime, 100);
                      EXPECT_EQ(t.earning->getBy, ENUM_RewardItems::bySpine);
                  }},
        LuckyCase{"TwoDays", ENUM_luckyBonus::_2Day, ENUM_luckyBonus::_2Day,
                  [](RewardPopupTest&) {
                      EXPECT_DOUBLE_EQ(CoinManager::quantity, RewardPopupTest::Warp(48));
                  }},
        LuckyCase{"TwentyDiamondsWithoutFlyIn", ENUM_luckyBonus::_20Diamond,
                  ENUM_luckyBonus::_20Diamond,
                  [](RewardPopupTest& t) {
                      EXPECT_DOUBLE_EQ(DiamondManager::quantity, 20);
                      EXPECT_FALSE(t.DiamondFlyIn());
                  }},
        LuckyCase{"FourBonusBoxes", ENUM_luckyBonus::_x4Cars, ENUM_luckyBonus::_x4Cars,
                  [](RewardPopupTest& t) {
                      // The size is asserted first because the checks that follow index the queue,
                      // which is undefined on an empty one.
                      ASSERT_EQ(t.boxes->bonusBoxQueue.size(), 4u);
                      EXPECT_EQ(t.boxes->bonusBoxQueue[0].boxMode, ENUM_boxMode::_bonusBox);
                      EXPECT_EQ(t.boxes->bonusBoxQueue[0].carIndex, BoxManager::GiftLevel());
                  }},
        LuckyCase{"NoPrizeYet", ENUM_luckyBonus::_4h, ENUM_luckyBonus::_start,
                  [](RewardPopupTest&) {
                      // The wheel is still at its start state, so nothing is paid, although the
                      // opening code _4h would be worth 144,000 coins if it counted.
                      EXPECT_DOUBLE_EQ(CoinManager::quantity, 0);
                      EXPECT_DOUBLE_EQ(DiamondManager::quantity, 0);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardPopupTest, RewardBoxPaysItsCurrentTypeAndMovesToTheNext) {
    using Type = RewardBoxManager::EnumRewardBoxType;
    struct Case {
        Type type;
        int lastFreeCar;
        std::function<void()> check;
    };
    // The two FreeCar rows bracket the choice of car: with car 10 unlocked the box holds car 8,
    // two below, while with car 2, where two below would be 0, it holds car 1.
    const std::vector<Case> cases = {
        {Type::FreeCar, 2, [&] { EXPECT_EQ(boxes->bonusBoxQueue.back().carIndex, 1); }},
        {Type::FreeCar, 10, [&] { EXPECT_EQ(boxes->bonusBoxQueue.back().carIndex, 8); }},
        {Type::FreeGem, 1,
         [&] {
             EXPECT_DOUBLE_EQ(DiamondManager::quantity, 7);
             EXPECT_TRUE(DiamondFlyIn());
         }},
        {Type::Earning5X, 1,
         [&] {
             EXPECT_EQ(earning->remainingTime, 600);
             EXPECT_EQ(earning->getBy, ENUM_RewardItems::nothing);
         }},
        {Type::TimeWarp, 1, [&] { EXPECT_DOUBLE_EQ(CoinManager::quantity, Warp(0.5)); }},
    };
    // The FreeGem case expects exactly this amount, and also a fly-in, which the wheel's diamonds
    // do not have.
    rewardBox->rewardGemCount = 7;
    for (const Case& c : cases) {
        // The cases share one scene and compare absolute amounts, so whatever the previous case
        // paid has to be cleared first.
        CoinManager::quantity = 0;
        DiamondManager::quantity = 0;
        earning->remainingTime = 0;
        CarRepository::SetLastFreeCar(c.lastFreeCar);
        // Set again for each case because the confirm before it has already moved the box on to
        // another type.
        rewardBox->rewardType = c.type;
        Popup().SetRewardBoxCongratulationEvent(c.type);
        Confirm();
        SCOPED_TRACE("type " + std::to_string(static_cast<int>(c.type)));
        c.check();
        // The four types form a ring: type 0 is followed by 1, and type 3 wraps round to 0.
        EXPECT_EQ(static_cast<int>(rewardBox->rewardType), (static_cast<int>(c.type) + 1) % 4);
        tw.step(4);  // the fly-ins and labels of this case are over
    }
}

TEST_F(RewardPopupTest, ASmallQuestPrizeShowsOnlyTheAdAndAGoodAdPaysTwice) {
    // A diamond quest prize of 3 is still small enough for the ad button alone; the test with a
    // prize of 4 shows the other side of the limit.
    Popup().SetQuestCongratuatonEvent(ENUM_questPrizeType::diamond, 3);
    EXPECT_TRUE(AdShown());
    EXPECT_FALSE(ConfirmShown());
    WatchAd();
    EXPECT_FALSE(PopupShown());
    // The prize of 3 is paid twice, giving 6, and the popup closes without a confirm.
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, 6);
    ASSERT_EQ(tw.analytics->count(CongratulatonManeger::kAdEvent), 1);
}

TEST_F(RewardPopupTest, AFailedAdLeavesThePopupWithItsAdButton) {
    ad->succeed = false;
    Popup().SetQuestCongratuatonEvent(ENUM_questPrizeType::diamond, 2);
    WatchAd();
    // A failed ad pays nothing and keeps the popup open, so the prize is not lost and the player
    // can press the ad button again.
    EXPECT_TRUE(PopupShown());
    EXPECT_TRUE(AdShown());
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, 0);
    const engine::AnalyticsEvent& event = tw.analytics->events.back();
    EXPECT_EQ(event.name, "Booster_x2_by_Ads");
    EXPECT_EQ(event.parameter, "Ads_Callback");
    // The answer is logged as the text "False", not as a bool; std::get throws if the variant
    // holds another type.
    EXPECT_EQ(std::get<std::string>(event.value), "False");
}

TEST_F(RewardPopupTest, AQuestPrizeOfFourShowsTheConfirmAndPaysIt) {
    Popup().SetQuestCongratuatonEvent(ENUM_questPrizeType::diamond, 4);
    EXPECT_TRUE(ConfirmShown());
    EXPECT_FALSE(AdShown());
    Confirm();
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, 4);
}

TEST_F(RewardPopupTest, ASmallShopPackShowsTheConfirmPaysItAndUploads) {
    // The account and the server are made ready before the purchase, so that the upload following
    // the payment can go through.
    account->signedIn = true;
    server->succeed = true;
    Popup().SetShopCongratuatonEvent(ENUM_shopRewardType::Diamonds, 2);
    EXPECT_TRUE(ConfirmShown()) << "a bought pack is no quest prize: no ad doubling";
    EXPECT_FALSE(AdShown());
    Confirm();
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, 2);
    // The upload does not go out with the confirm but follows within 3.5 s, and only one is sent
    // for the purchase.
    EXPECT_TRUE(server->sentAt.empty());
    ASSERT_TRUE(tw.runUntil(3.5, [this] { return !server->sentAt.empty(); }));
    EXPECT_EQ(server->sentAt.size(), 1u);
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::DiamondQuantity), "2")
        << "the upload carries the new balance";
}

TEST_F(RewardPopupTest, OtherKindsShowAndPayTheirPrize) {
    // The text is shown as given behind an X and has no say in the payment: "1.44M" is displayed,
    // yet _4h pays Warp(4), which is 144,000 here.
    Popup().SetWrapCongratulatonEvent(ENUM_wrapState::_4h, "1.44M");
    EXPECT_EQ(PrizeText(), "X1.44M");
    Confirm();
    EXPECT_DOUBLE_EQ(CoinManager::quantity, Warp(4));

    Popup().SetSpeedBoosterRewardCongratuatonEvent(ENUM_boosterReward::speedBooster, 1500);
    // An opening made straight after a confirm need not show in the same frame, so from here on
    // each one is awaited before its text is read.
    ASSERT_TRUE(tw.runUntil(0.2, [] { return PopupShown(); }));
    EXPECT_EQ(PrizeText(), "X1,500");
    Confirm();
    // Balances carry on through this test: 144,000 from the warp plus 1,500 makes 145,500, and the
    // last quest prize of 300 brings the extra to 1,800.
    EXPECT_DOUBLE_EQ(CoinManager::quantity, Warp(4) + 1500);

    Popup().FirstCrossCongratulation();
    ASSERT_TRUE(tw.runUntil(0.2, [] { return PopupShown(); }));
    EXPECT_EQ(View().titleText->text, "Auvrendel Reward");
    // This kind swaps the layout, hiding the tap-to-close hint and showing the diamond reward, so
    // the next popup must put the normal layout back.
    EXPECT_FALSE(View().tapToClose->activeSelf());
    EXPECT_TRUE(View().diamondReward->activeSelf());
    Confirm();
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, 20);

    Popup().SetQuestCongratuatonEvent(ENUM_questPrizeType::coin, 300);
    ASSERT_TRUE(tw.runUntil(0.2, [] { return PopupShown(); }));
    EXPECT_EQ(View().titleText->text, "Congratulations") << "the normal layout is back";
    EXPECT_TRUE(View().tapToClose->activeSelf());
    Confirm();
    EXPECT_DOUBLE_EQ(CoinManager::quantity, Warp(4) + 1800);
}

// ---- the upgrade purchase's popup ----

struct OtherShopCase {
    // The race type sets the wording of the prize: the central case speaks of cars and the space
    // case of planes.
    ENUM_raceType scene;
    ENUM_OtherShopItemType item;
    int percent;
    const char* text;
};

class OtherShopPopupTest : public RewardPopupTest,
                           public ::testing::WithParamInterface<OtherShopCase> {};

TEST_P(OtherShopPopupTest, ShowsOnlyOnceTheOtherPopupAndTheShopAreClosed) {
    GameManager::enumRaceType = GetParam().scene;
    // Two things hold the upgrade popup back, an open shop window and the diamond popup ahead of
    // it. The test removes them one at a time to show that both count.
    Hud().shopWindow = Window("Shop");
    Hud().shopWindow->setActive(true);
    Popup().SetShopCongratuatonEvent(ENUM_shopRewardType::Diamonds, 5);
    Popup().SetOtherShopCongratonEvent(GetParam().item, "Upgrades/icon", GetParam().percent);
    // Closes the diamond popup, not the upgrade's, and pays its 5 diamonds.
    Confirm();
    tw.step(1);
    EXPECT_FALSE(PopupShown()) << "the shop window is still up";
    Hud().shopWindow->setActive(false);
    ASSERT_TRUE(tw.runUntil(0.2, [] { return PopupShown(); }));
    EXPECT_EQ(PrizeText(), GetParam().text);
    // The upgrade brings its own icon, which takes the place of the usual bonus image, so exactly
    // one of the two may be active.
    EXPECT_TRUE(View().otherShopIcon->gameObject().activeSelf());
    EXPECT_FALSE(View().bonusImage->gameObject().activeSelf());
    // The balance already holds the 5 diamonds from the first popup, so the check compares with
    // this value instead of 0.
    const double before = DiamondManager::quantity;
    Confirm();
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, before) << "the shop has taken the price";
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, OtherShopPopupTest,
    ::testing::Values(OtherShopCase{ENUM_raceType::central,
                                    ENUM_OtherShopItemType::raceEarningIncreasement, 10,
                                    "Cars earnings Increase 10%"},
                      OtherShopCase{ENUM_raceType::space, ENUM_OtherShopItemType::carDiscount, 5,
                                    "All Planes 5% off"}));

// ---- the queue ----

TEST_F(RewardPopupTest, OpeningsInOneFrameShowAndPayInTurn) {
    spin->_enumLuckySpinState = ENUM_luckyBonus::_20Diamond;
    delivery->getCoin = 500;
    Popup().SetCongratulatonEvent(ENUM_luckyBonus::_20Diamond);
    Popup().SetSpeedBoosterRewardCongratuatonEvent(ENUM_boosterReward::freeDelivery, 500);
    EXPECT_EQ(PrizeText(), "x20") << "the first opening shows first";
    // The count covers only openings still in line, not the popup on show: two openings leave one
    // waiting.
    EXPECT_EQ(Popup().WaitingCount(), 1);

    Confirm();
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, 20);
    EXPECT_FALSE(BoardOpen()) << "the waiting popup keeps the board";
    ASSERT_TRUE(tw.runUntil(0.2, [] { return PopupShown(); }));
    EXPECT_EQ(PrizeText(), "X500");
    Confirm();
    EXPECT_DOUBLE_EQ(CoinManager::quantity, 500);
    // The wheel still holds its 20-diamond prize, so an unchanged balance shows that the second
    // confirm paid its own kind and did not pay the spin again.
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, 20);
    EXPECT_TRUE(BoardOpen());
    EXPECT_EQ(Popup().WaitingCount(), 0);
}

// ---- purchased rewards in sequence ----

TEST_F(RewardPopupTest, ShowRewardsShowsTheDiamondsAndTheWarpTwoAndAHalfSecondsAfterTheirConfirm) {
    int paid = 0;
    // The arguments are 30 diamonds, a warp of 2 days and a callback for the payment. The routine
    // reaches its first popup as soon as it is started, so the popup is up without a time step.
    Popup().StartRoutine(Popup().ShowRewards(30, 2, [&paid] { ++paid; }));
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(PrizeText(), "X30");
    tw.step(1);
    EXPECT_EQ(paid, 0) << "nothing is credited before the confirm";
    Confirm();
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, 30);
    EXPECT_EQ(paid, 1);
    // The steps of 2.4 s and 0.15 s end at 2.55 s, just past the pause of 2.5 s; the popup must
    // still be missing after the first and be up after the second.
    tw.step(2.4);
    EXPECT_FALSE(PopupShown());
    tw.step(0.15);
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(PrizeText(), "X" + CommonFunctions::GetShowableCoinWithUnit(Warp(48)));
    Confirm();
    EXPECT_DOUBLE_EQ(CoinManager::quantity, Warp(48));
    // The callback belongs to the diamonds' confirm alone: confirming the warp adds its coins but
    // does not report a second payment.
    EXPECT_EQ(paid, 1);
}

TEST_F(RewardPopupTest, ShowRewardsBehindAnotherPopupWaitsForItsOwnConfirm) {
    spin->_enumLuckySpinState = ENUM_luckyBonus::_2Day;
    Popup().SetCongratulatonEvent(ENUM_luckyBonus::_2Day);
    bool paid = false;
    Popup().StartRoutine(Popup().ShowRewards(7, 0, [&paid] { paid = true; }));
    EXPECT_EQ(PrizeText(), "x2 day");
    Confirm();
    // The routine must wait for the confirm of its own popup. Taking the first confirm that comes
    // along would report the purchase as paid while its 7 diamonds were still in the queue.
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
    // The wheel holds a prize worth 864,000 coins on purpose, so a tour popup that paid through
    // the wheel would show up in the coin balance.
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
    // The tour's 3 and the purchased 25 make 28. The step is still 18 at this confirm, so it is
    // the popup's own kind and not the step that sets the amount.
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, 28);
    EXPECT_TRUE(paid);
}

// The double-speed window's side of the tour's speed sequence: only its close at step 17 opens
// the tour's popup, whose confirm pays the 3 diamonds.
TEST_F(RewardPopupTest, ClosingTheSpeedWindowAtStepSeventeenOpensTheToursThreeDiamonds) {
    HudEvenetHandler& hud = *HudEvenetHandler::ins;
    hud.speedXTwoWindow = tw.world.createObject("SpeedXTwo", hud.comlateParent);
    // The window starts closed, so that OpenSpeedXTwo is what shows it and each close below
    // follows a real opening.
    hud.speedXTwoWindow->setActive(false);
    // These steps surround the reward step. Step 18 matters most: a tour popup can be paid there,
    // yet closing the window must not open one.
    for (int step : {15, 16, 18}) {
        tour->currentTutorialState.id = step;
        hud.OpenSpeedXTwo();
        hud.CloseSpeedXTwo();
        tw.step(0.5);
        EXPECT_FALSE(PopupShown()) << "step " << step;
    }
    tour->currentTutorialState.id = TutorialManager::kRewardStep;
    hud.OpenSpeedXTwo();
    hud.CloseSpeedXTwo();
    ASSERT_TRUE(tw.runUntil(1, [] { return PopupShown(); }));
    EXPECT_EQ(PrizeText(), "x3");
    // The step changes between opening and confirm, so the 3 diamonds must follow from how the
    // popup was opened and not from the step at the time of the click.
    tour->currentTutorialState.id = TutorialManager::kAfterRewardDialog;  // the tour moved on
    Confirm();
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, 3);
}

}  // namespace
