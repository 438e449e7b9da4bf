/*
 * Plays one purchase of a time warp by mouse in the real desktop window and checks it both in the
 * game's values and in captured pixels. The fixture's shell runs the frames, so each click is
 * followed by a wait or a few frames before its result is read or captured. Coins, diamonds and
 * the income rate are shared static or singleton state, which the test writes directly to get
 * exact sums.
 */
#include <gtest/gtest.h>

#include "boosters/boost_manager.h"
#include "app/sdl_screen_capture.h"
#include "boosters/boost_scene_builder.h"
#include "core/coin_manager.h"
#include "core/diamond_manager.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "gameplay/race_path_manager.h"
#include "hud/congratulaton_gui_manager.h"
#include "hud/congratulaton_maneger.h"
#include "hud/hud_evenet_handler.h"
#include "tests/app/main_scene_window.h"
#include "tests/app/picture.h"
#include "tests/app/xvfb_display.h"

namespace {

constexpr engine::Color kPriceColor{1.00f, 0.82f, 0.25f, 1};  // the coin colour of the prices

class TimeWarpsScreenTest : public MainSceneWindowTest {
  protected:
    engine::GameObject* Find(const char* name) const { return tw.findByName(name, true); }
};

// At 10 coins a second the tab opened by the HUD's warp button shows what 4, 24 and 48 hours
// bring; a click on the 4-hour warp with exactly its 45 diamonds opens the popup, and its confirm
// pays the four hours.
TEST_F(TimeWarpsScreenTest, TheTabShowsThePricesAndAClickedWarpPaysAtTheConfirm) {
    HudEvenetHandler& hud = *HudEvenetHandler::ins;
    engine::GameObject* button = Find("TimeWarpButton");
    ASSERT_NE(button, nullptr);
    // Revealed, as the tour does once the feature is unlocked.
    for (engine::GameObject* o = button; o != nullptr; o = o->parent()) o->setActive(true);
    // Set before the tab opens, since the expected prices are this rate times the seconds of each
    // warp.
    RacePathManager::ins->incomePerSec = 10;
    RunShellFrames(*shell, 1);
    ClickObject(*shell, *button);
    ASSERT_TRUE(RunShellUntil(*shell, FramesFor(1), [&] {
        return hud.BoostsWindow->activeInHierarchy();
    }));
    RunShellFrames(*shell, 2);
    const auto* boosts = hud.BoostsWindow->getComponent<BoostManager>();
    ASSERT_NE(boosts, nullptr);
    const Picture shown{shell->screenCapture().capture()};
    ASSERT_FALSE(shown.empty());
    struct Price {
        const engine::Text* text;
        const char* reads;
    };
    // FourDayCostTxt holds the four-hour amount: 4 x 3600 x 10 = 144,000. The others are 24 x 3600
    // x 10 = 864,000 and 48 x 3600 x 10 = 1,728,000, which is shortened to 1,728K.
    for (const Price& price : {Price{boosts->FourDayCostTxt, "144,000"},
                               Price{boosts->OneDayCostTxt, "864,000"},
                               Price{boosts->TwoDayCostTxt, "1,728K"}}) {
        EXPECT_EQ(price.text->text, price.reads);
        // The string alone would also match on a hidden label, so the price colour must appear
        // inside its rectangle.
        EXPECT_GT(shown.count(ScreenRectOf(price.text->gameObject()), kPriceColor, 40), 20)
            << price.reads << " is drawn";
    }
    KeepScreenshot(shown, "time_warps.png");

    DiamondManager::quantity = 45;
    const double before = CoinManager::quantity;
    ClickObject(*shell, *Find(BoostSceneBuilder::kFourHourButton));
    ASSERT_TRUE(RunShellUntil(*shell, FramesFor(2), [] {
        return CongratulatonManeger::ins->PageShown();
    }));
    EXPECT_EQ(DiamondManager::quantity, 0);
    EXPECT_EQ(CoinManager::quantity, before) << "nothing is paid before the confirm";
    RunShellFrames(*shell, 2);
    // Written again just before the confirm, so the expected payout does not rest on what the
    // frames in between did to the rate.
    RacePathManager::ins->incomePerSec = 10;
    ClickObject(*shell, *CongratulatonManeger::ins->CongratulatonGuiManager->confirmButton);
    // At least 144,000 rather than exactly that, so coins from other income during the wait do not
    // fail the test.
    EXPECT_TRUE(RunShellUntil(*shell, FramesFor(3), [before] {
        return CoinManager::quantity >= before + 144000;
    })) << CoinManager::quantity - before;
}

}  // namespace
