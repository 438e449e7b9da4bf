// The tour's shop steps on the real shop window: 34 opens it, 35 its upgrade tab, 36 buys the
// first earning step (and a second time takes no gold), 37 closes it, 41 and 42 open it on the
// boosters tab and its cards. Each step is presented and its catcher tapped, as the player does.
#include <gtest/gtest.h>

#include "boosters/all_planes_speed_controller.h"
#include "boosters/others_shop_manager.h"
#include "boosters/shop_gui_controller.h"
#include "core/gold_manager.h"
#include "core/race_earning_increase_repository.h"
#include "engine/find_in_scene.h"
#include "engine/game_object.h"
#include "engine/text.h"
#include "hud/hud_evenet_handler.h"
#include "tests/hud/tour_scene.h"

namespace {

class TourShopStepsTest : public TourSceneTest {
  protected:
    // Level 16 opens both tabs; with the tour off no step presents itself, and the test
    // presents the shop steps one by one.
    void Start() {
        StartGame({.level = 16, .step = 20, .tourOn = false});
        tw.step(1);
        gui = engine::FindInScene<ShopGuiController>(tw.world);
        ASSERT_NE(gui, nullptr);
    }
    // Presents the step and taps its catcher; false when the step had nothing to point at.
    bool Run(int step) {
        presenter->SetUiHandler(step);
        tw.stepFrames(2);
        const bool pointed = presenter->handObject->activeInHierarchy();
        presenter->ClickCatcher();
        tw.stepFrames(2);
        return pointed;
    }
    bool ShopOpen() const { return HudEvenetHandler::ins->shopWindow->activeInHierarchy(); }

    ShopGuiController* gui = nullptr;
};

TEST_F(TourShopStepsTest, TheShopStepsPressTheRealWindowTabsAndRow) {
    Start();
    GoldManager::quantity = 1000;
    EXPECT_TRUE(Run(34));
    EXPECT_TRUE(ShopOpen());
    EXPECT_TRUE(Run(35)) << "anchor 10: the upgrade tab button";
    EXPECT_TRUE(gui->UpgradeShop->activeInHierarchy());
    EXPECT_TRUE(Run(36)) << "anchor 11: the first earning row's button";
    ASSERT_NE(OthersShopManager::ins, nullptr);
    IOtherShopItemController* first = OthersShopManager::ins->earningIncreaseItemsControllers.front();
    EXPECT_TRUE(first->GetIsOwned());
    const double afterPurchase = GoldManager::quantity;
    EXPECT_LT(afterPurchase, 1000);
    // The same step again (a replayed tour) finds the step owned and takes nothing.
    Run(36);
    EXPECT_EQ(GoldManager::quantity, afterPurchase);
    EXPECT_TRUE(Run(37)) << "anchor 12: the window's close button";
    EXPECT_FALSE(ShopOpen());
    EXPECT_TRUE(Run(41));
    EXPECT_TRUE(ShopOpen());
    EXPECT_TRUE(Run(42)) << "anchor 17: the boosters tab button";
    EXPECT_TRUE(gui->BoostShop->activeInHierarchy());
    ASSERT_NE(AllPlanesSpeedController::ins, nullptr) << "the tab's cards show with it";
    EXPECT_EQ(AllPlanesSpeedController::ins->carLevel->text, "Lvl.13");
}

}  // namespace
