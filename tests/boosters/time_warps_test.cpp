/*
 * Drives the three time warps of the boosts tab in the running scene, from price label to paid
 * coins. The income has to be set before the tab opens, because the prices are taken at that
 * moment. A press then either takes the diamonds and opens the popup, whose confirm pays the
 * coins, or opens the diamond shop when the balance is short. The tests wait for the tab to be
 * hidden before opening it again, so that each opening takes fresh prices.
 */
#include <string>

#include "boosters/boost_manager.h"
#include "boosters/boost_scene_builder.h"
#include "core/coin_manager.h"
#include "hud/congratulaton_gui_manager.h"
#include "hud/congratulaton_maneger.h"
#include "tests/boosters/booster_scene.h"

namespace {

struct WarpCase {
    const char* button;
    int price;
    const char* event;
    const char* shown;
    double paid;  // at an income of 10 a second
};

// The coins are the warp's seconds times the income: four hours give 4 * 3600 * 10 = 144,000, and
// two days give 172,800 * 10 = 1,728,000, which the label shortens to 1,728K.
const WarpCase kWarps[] = {
    {BoostSceneBuilder::kFourHourButton, 45, "Four_Hours_Wrap_Boosts", "144,000", 144000},
    {BoostSceneBuilder::kOneDayButton, 225, "One_Day_Wrap_Boosts", "864,000", 864000},
    {BoostSceneBuilder::kTwoDayButton, 400, "Two_Day_Wrap_Boosts", "1,728K", 1728000},
};

// WarpEvents sums over these names, so they must match the events in kWarps; one left out would go
// uncounted.
const char* const kEvents[] = {"Four_Hours_Wrap_Boosts", "One_Day_Wrap_Boosts",
                               "Two_Day_Wrap_Boosts"};

}  // namespace

class TimeWarpTest : public BoosterSceneTest {
  protected:
    void OpenTab(double income) {
        race->incomePerSec = income;
        hud->OpenBoostWindow();
        ASSERT_TRUE(hud->BoostsWindow->activeInHierarchy());
        boosts = hud->BoostsWindow->getComponent<BoostManager>();
        ASSERT_NE(boosts, nullptr);
    }
    // Joins the labels from the shortest warp to the longest; FourDayCostTxt holds the four-hour
    // price. OpenTab must have set boosts first.
    std::string Costs() const {
        return boosts->FourDayCostTxt->text + " " + boosts->OneDayCostTxt->text + " " +
               boosts->TwoDayCostTxt->text;
    }
    void PressWarp(const char* name) const {
        engine::GameObject* object = Find(*hud->BoostsWindow, name);
        ASSERT_NE(object, nullptr) << name;
        object->getComponent<engine::Button>()->click();
    }
    static bool PopupShown() { return CongratulatonManeger::ins->PageShown(); }
    int WarpEvents() const {
        int sum = 0;
        for (const char* event : kEvents) sum += tw.analytics->count(event);
        return sum;
    }

    BoostManager* boosts = nullptr;
};

TEST_F(TimeWarpTest, PricesAreTakenWhenTheTabShowsWithoutTheEarningsBoosterFactor) {
    StartGame();
    OpenTab(10);
    EXPECT_EQ(Costs(), "144,000 864,000 1,728K");

    // While the tab stays open the prices stay as they were.
    race->incomePerSec = 20;
    // A refresh at the doubled income would turn the first price into 288,000.
    tw.stepFrames(1);
    EXPECT_EQ(Costs(), "144,000 864,000 1,728K");
    hud->CloseBoostWindow();
    ASSERT_TRUE(tw.runUntil(1, [&] { return !hud->BoostsWindow->activeInHierarchy(); }));

    // The running earnings booster has put its factor 5 into the income: the prices take it out.
    earnings->isTimerRunning = true;
    // Taking the factor out gives 50 / 5 = 10, so the labels must equal those of the first
    // opening.
    OpenTab(50);
    EXPECT_EQ(Costs(), "144,000 864,000 1,728K");
    earnings->isTimerRunning = false;
}

TEST_F(TimeWarpTest, EachWarpTakesItsDiamondsLogsItsEventAndTheConfirmPaysTheCoins) {
    StartGame();
    for (const WarpCase& warp : kWarps) {
        SCOPED_TRACE(warp.event);
        OpenTab(10);
        DiamondManager::quantity = warp.price;  // exactly the price is enough
        const double coins = CoinManager::quantity;
        const int events = tw.analytics->count(warp.event);
        PressWarp(warp.button);
        EXPECT_DOUBLE_EQ(DiamondManager::quantity, 0);
        EXPECT_EQ(tw.analytics->count(warp.event), events + 1);
        ASSERT_TRUE(tw.runUntil(0.5, [] { return PopupShown(); }));
        EXPECT_EQ(CongratulatonManeger::ins->CongratulatonGuiManager->bonusText->text,
                  std::string("X") + warp.shown);
        // The race may pay a lap meanwhile, never a warp.
        EXPECT_LT(CoinManager::quantity, coins + warp.paid) << "nothing is paid before the confirm";
        // Read again after the wait, so a lap paid in the meantime is left out. No frame runs
        // between this and the comparison, which can therefore be exact.
        const double beforeConfirm = CoinManager::quantity;
        CongratulatonManeger::ins->ConfrimButton();
        EXPECT_DOUBLE_EQ(CoinManager::quantity, beforeConfirm + warp.paid);
        ASSERT_TRUE(tw.runUntil(2, [] { return !PopupShown(); }));
        hud->CloseBoostWindow();
        ASSERT_TRUE(tw.runUntil(1, [&] { return !hud->BoostsWindow->activeInHierarchy(); }));
    }
}

TEST_F(TimeWarpTest, TooFewDiamondsOpenTheDiamondShopAndTakeNothing) {
    StartGame();
    for (const WarpCase& warp : kWarps) {
        SCOPED_TRACE(warp.event);
        OpenTab(10);
        // One diamond short: 44, 224 and 399. Both balances are compared before any frame runs, so
        // a lap's pay cannot disturb them.
        DiamondManager::quantity = warp.price - 1;
        const double coins = CoinManager::quantity;
        PressWarp(warp.button);
        EXPECT_TRUE(hud->DiamondShopWindow->activeInHierarchy());
        EXPECT_DOUBLE_EQ(DiamondManager::quantity, warp.price - 1);
        EXPECT_DOUBLE_EQ(CoinManager::quantity, coins);
        tw.stepFrames(10);  // a popup would be open by now
        EXPECT_FALSE(PopupShown());
        EXPECT_EQ(WarpEvents(), 0);
        hud->CloseDiamondShop(true);
        hud->CloseBoostWindow();
        ASSERT_TRUE(tw.runUntil(1, [&] {
            return !hud->BoostsWindow->activeInHierarchy() &&
                   !hud->DiamondShopWindow->activeInHierarchy();
        }));
    }
}
