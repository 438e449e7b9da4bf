// The main scene's HUD in the desktop window: the top bar with the balances, the next-car widget
// and the buy button on screen, and a click on the button through the window's mouse events.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/desktop_shell.h"
#include "app/sdl_screen_capture.h"
#include "core/coin_manager.h"
#include "core/main_scene.h"
#include "core/encrypted_prefs_store.h"
#include "core/uplayer_prefs.h"
#include "engine/camera.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "gameplay/car_templates.h"
#include "gameplay/parking_lot_manager.h"
#include "hud/current_car_button_controller.h"
#include "hud/game_hud_controller.h"
#include "hud/hud_scene_builder.h"
#include "tests/app/picture.h"
#include "tests/app/xvfb_display.h"
#include "tests/support/game_snapshot.h"
#include "tests/support/test_world.h"

namespace {

// Loads the main scene into a test world shown in a real window, waits for the lot and the HUD
// singletons, and compares captured pixels with the colours the builders use. The test waits by
// running frames through the shell and sends its click there too, so it exercises the window and
// not just the world's objects. One picture is taken before the purchase and one after it, and the
// same slot rectangle is counted in both.
class HudScreenTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { XvfbDisplay::shared(); }

    void SetUp() override {
        UplayerPrefs::Configure(*tw.settings);
        StoreTourOver();  // a new game's tour would cover the HUD
        MainScene::registerIn(tw.world.scenes());
        tw.world.scenes().loadScene(MainScene::kName);
        shell = std::make_unique<DesktopShell>(tw.world, ShellOptions{});
    }
    void TearDown() override {
        // The shell was built on tw.world, so it goes first. The prefs layer is static and
        // outlives the fixture, so it forgets its configuration while tw still exists.
        shell.reset();
        UplayerPrefs::Layer().ForgetConfiguration();
    }

    bool RunUntil(int frameLimit, const std::function<bool()>& predicate) {
        return RunShellUntil(*shell, frameLimit, predicate);
    }
    void RunFrames(int frames) { RunShellFrames(*shell, frames); }

    void Click(engine::Vec2 at) { ClickShell(*shell, at); }

    // A missing object fails the test but does not stop it: the caller gets a default rectangle
    // instead of a null dereference.
    engine::Rect ScreenRect(const char* name) const {
        const auto* object = tw.findByName(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? object->getComponent<engine::RectTransform>()->screenRect()
                      : engine::Rect{};
    }
    engine::Rect TextRect(const engine::Text* text) const {
        return text->gameObject().getComponent<engine::RectTransform>()->screenRect();
    }

    // Declared before the shell so that it is destroyed after it; the shell works on this world.
    TestWorld tw;
    std::unique_ptr<DesktopShell> shell;
};

// Can be polled from the first frame, while the singletons are still null: each pointer is tested
// before it is read.
bool Ready() {
    return ParkingLotManager::ins != nullptr && ParkingLotManager::ins->isLoadedCar &&
           currentCarButtonController::ins != nullptr &&
           currentCarButtonController::ins->carIndex > 0 && GameHudController::ins != nullptr;
}

TEST_F(HudScreenTest, TopBarShowsTheBalancesAndTheBuyButtonBuysACarOntoTheLot) {
    ASSERT_TRUE(RunUntil(FramesFor(3), Ready));
    RunFrames(3);
    const Picture before{shell->screenCapture().capture()};
    ASSERT_FALSE(before.empty());

    // The bar across the top, with coins, diamonds and gold written in their colours.
    const GameHudController& bar = *GameHudController::ins;
    EXPECT_TRUE(before.near(4, 4, HudSceneBuilder::kTopBarColor)) << before.describe(4, 4);
    EXPECT_TRUE(before.near(536, 140, HudSceneBuilder::kTopBarColor)) << before.describe(536, 140);
    // Glyphs are thin and their edges blend into the bar, so the text is checked by counting
    // pixels with a wide tolerance of 40 rather than by probing one point.
    EXPECT_GT(before.count(TextRect(bar.coinText), HudSceneBuilder::kCoinColor, 40), 20)
        << "coins: " << bar.coinText->text;
    EXPECT_GT(before.count(TextRect(bar.diamondQuantityText), HudSceneBuilder::kDiamondColor, 40),
              10);
    EXPECT_GT(before.count(TextRect(bar.goldQuantityText), HudSceneBuilder::kGoldColor, 40), 10);
    EXPECT_GT(before.count(TextRect(bar.coinEstimation), {0.80f, 0.84f, 0.92f, 1}, 40), 10)
        << "income: " << bar.coinEstimation->text;

    // The buy button, affordable, with its price.
    const engine::Rect button = ScreenRect(HudSceneBuilder::kBuyButton);
    // Probes the button's fill near its lower left corner, away from the centre: a button at (100,
    // 800) with height 80 gives (106, 872).
    const engine::Vec2 edge{button.x + 6, button.y + button.height - 8};
    EXPECT_TRUE(before.near(edge, HudSceneBuilder::kBuyButtonColor))
        << before.describe(edge.x, edge.y);
    auto& buy = *currentCarButtonController::ins;
    EXPECT_GT(before.count(TextRect(buy.coinText), {1, 1, 1, 1}, 40), 10) << buy.coinText->text;
    // Fatal, because the click below can only add a car when the balance covers the price.
    ASSERT_TRUE(buy.AbilityToBuyCar())
        << "coins " << CoinManager::quantity << ", price " << buy.latestCostDouble;

    const auto& lot = *ParkingLotManager::ins;
    // A copy of the size, since lot is a reference and its map grows with the purchase.
    const std::size_t carsBefore = lot.usedParkingLot.size();
    Click(CentreOf(button));
    ASSERT_TRUE(RunUntil(3, [&] { return lot.usedParkingLot.size() == carsBefore + 1; }));
    ASSERT_TRUE(RunUntil(FramesFor(2), [this] { return BoardAtRest(tw.world); }))
        << "the car pops in";

    // The new car stands on its slot in its colour.
    int slot = -1;
    // Keeps the last key the loop meets, so keys 1, 2 and 3 give slot 3. The size check above
    // rules out an empty map, which would leave -1.
    for (const auto& [number, level] : lot.usedParkingLot) slot = number;
    const engine::Vec3 onSlot =
        engine::Camera::mainView(tw.world).worldToScreen(lot.GetSingleParkLotPosition(slot));
    // A box of 90 by 60 pixels centred on the slot: a slot at (270, 600) gives x 225 to 315 and y
    // 570 to 630.
    const engine::Rect slotArea{onSlot.x - 45, onSlot.y - 30, 90, 60};
    const engine::Color carColor = CarTemplates::CarColor(buy.carIndex);
    const Picture after{shell->screenCapture().capture()};
    // The zero count beforehand proves that the colour found afterwards came with the purchase and
    // was not already part of the board.
    EXPECT_EQ(before.count(slotArea, carColor, 12), 0);
    EXPECT_GT(after.count(slotArea, carColor, 12), 100);
}

}  // namespace
