/*
 * Builds the HUD in a bare test world and checks how it links up with parts that already exist.
 * The fixture first puts the touch gate and the three currency managers on one board object, then
 * runs the builder and steps one frame, so each test starts from a wired HUD. Tests reach the
 * HUD's managers through their static ins pointers. The parameterised cases put up one covering
 * page each and let time pass to see that the board stays shut.
 */
#include "hud/hud_scene_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/coin_manager.h"
#include "core/diamond_manager.h"
#include "core/gold_manager.h"
#include "engine/text.h"
#include "gameplay/touch_controller.h"
#include "hud/car_progress_gui_controller.h"
#include "hud/coin_counter_handler.h"
#include "hud/current_car_button_controller.h"
#include "hud/event_handle_manager.h"
#include "hud/game_hud_controller.h"
#include "hud/hud_evenet_handler.h"
#include "tests/support/prefs_scene.h"

namespace {

// The HUD on its own, with the board's touch gate and the currencies made before it, as the main
// scene builds them.
class HudSceneTest : public PrefsSceneTest {
  protected:
    void SetUp() override {
        PrefsSceneTest::SetUp();
        // The hold covers both the board's managers and the whole build, and ends only when all of
        // them exist.
        tw.world.holdWake();
        auto* board = tw.world.createObject("Board");
        gate = board->addComponent<TouchController>();
        coins = board->addComponent<CoinManager>();
        gold = board->addComponent<GoldManager>();
        diamonds = board->addComponent<DiamondManager>();
        HudSceneBuilder::Build(tw.world);
        tw.world.releaseWake();
        tw.stepFrames(1);
    }

    // Borrowed pointers, set anew for each test; the fixture never deletes them.
    TouchController* gate = nullptr;
    CoinManager* coins = nullptr;
    GoldManager* gold = nullptr;
    DiamondManager* diamonds = nullptr;
};

TEST_F(HudSceneTest, ManagersAndLayersAreInPlace) {
    ASSERT_NE(HudEvenetHandler::ins, nullptr);
    ASSERT_NE(EventHandleManager::ins, nullptr);
    ASSERT_NE(GameHudController::ins, nullptr);
    ASSERT_NE(CoinCounterHandler::ins, nullptr);
    ASSERT_NE(currentCarButtonController::ins, nullptr);
    const HudEvenetHandler& hud = *HudEvenetHandler::ins;
    EXPECT_TRUE(hud.IsUiDeactive());
    // Compares addresses, not contents: the gate is older than the HUD, so it must have been given
    // these very layer objects.
    EXPECT_EQ(gate->completeWindows, hud.comlateParent);
    EXPECT_EQ(gate->halfWindows, hud.halfParent);
    EXPECT_EQ(gate->tutorialCanvas, hud.tutorialParent);
    EXPECT_TRUE(gate->AllPagesDeactive());
}

TEST_F(HudSceneTest, CurrenciesWriteTheTopBar) {
    // The quantities are static and outlive a test, so each is set here rather than assumed.
    CoinManager::quantity = 20000;
    GoldManager::quantity = 0;
    DiamondManager::quantity = 0;
    coins->Reduce(500);
    EXPECT_EQ(GameHudController::ins->coinText->text, "19,500");
    gold->Add(12);
    EXPECT_EQ(GameHudController::ins->goldQuantityText->text, "12");
    diamonds->Add(7);
    EXPECT_EQ(GameHudController::ins->diamondQuantityText->text, "7");
}

// The pages that cover the board without being windows of their own sit under the full-screen
// layer: neither the switchboard's test nor the 2 s touch gate reopens the board under them.
struct CoverCase {
    const char* name;
    // Puts the page up; name becomes the suffix of the generated test.
    std::function<void(HudEvenetHandler&)> show;
};

class HudCoverTest : public HudSceneTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(HudCoverTest, TouchGateKeepsTheBoardShutUnderIt) {
    HudEvenetHandler& hud = *HudEvenetHandler::ins;
    GetParam().show(hud);
    EventHandleManager::ins->InactiveMouse();
    EXPECT_FALSE(hud.IsUiDeactive());
    // The board was shut by hand just before, so 4.5 s leaves room for two runs of the 2 s gate to
    // open it wrongly.
    tw.step(4.5);
    EXPECT_FALSE(EventHandleManager::ins->activeMouse);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, HudCoverTest,
    ::testing::Values(
        CoverCase{"LockBackground", [](HudEvenetHandler& h) { h.LockUiGame(); }},
        CoverCase{"LoadingPage", [](HudEvenetHandler& h) { h.OpenLoadingPage(false); }},
        CoverCase{"RewardPopupPage",
                  [](HudEvenetHandler& h) {
                      // This page is switched on directly as a child of the layer, so the cover
                      // must be noticed from the active child alone.
                      h.comlateParent->find(HudSceneBuilder::kRewardPopupPage)->setActive(true);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudSceneTest, TouchGateReopensTheBoardWhenNothingCoversIt) {
    EventHandleManager::ins->InactiveMouse();
    // Just past one 2 s gate period. Without this case the cover tests would also pass with a gate
    // that never opens anything.
    tw.step(2.1);
    EXPECT_TRUE(EventHandleManager::ins->activeMouse);
}

TEST_F(HudSceneTest, UpgradeAnimationReportsItsEnd) {
    auto* widget =
        tw.findByName(HudSceneBuilder::kCarProgress)->getComponent<CarProgressGuiController>();
    ASSERT_NE(widget, nullptr);
    widget->TriggerAnimation();
    // The end must fall between 0.4 s and 0.6 s after the trigger.
    tw.step(0.4);
    EXPECT_FALSE(widget->animationIsEnd);
    tw.step(0.2);
    EXPECT_TRUE(widget->animationIsEnd);
}

}  // namespace
