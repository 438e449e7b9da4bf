// The shop window in the desktop window: the HUD's shop button opens the car list at highest car
// 8 of the shipped table with coin, ad and diamond rows; a click on a coin row puts one more car
// on the lot; the mouse wheel scrolls to the locked rows; the upgrade tab shows its rows. With
// DROVALEN_SCREENSHOTS set to a folder, the car list is also written there.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/desktop_shell.h"
#include "app/sdl_screen_capture.h"
#include "boosters/others_shop_manager.h"
#include "boosters/shop_gui_controller.h"
#include "boosters/shop_item_controller.h"
#include "boosters/shop_manager.h"
#include "core/car_repository.h"
#include "core/coin_manager.h"
#include "core/main_scene.h"
#include "core/encrypted_prefs_store.h"
#include "core/uplayer_prefs.h"
#include "engine/button.h"
#include "engine/find_in_scene.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/reachability.h"
#include "engine/rect_transform.h"
#include "engine/scroll_rect.h"
#include "engine/text.h"
#include "gameplay/parking_lot_manager.h"
#include "hud/hud_evenet_handler.h"
#include "tests/app/picture.h"
#include "tests/app/xvfb_display.h"
#include "tests/support/test_world.h"

namespace {

// Runs the main scene with a fixed game state, so the shop's rows and their kinds are known in
// advance. The clicks and wheel turns go through the shell, while the results are read from the
// shop's objects and from captured pictures.
class ShopScreenTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { XvfbDisplay::shared(); }

    void SetUp() override {
        UplayerPrefs::Configure(*tw.settings);
        // Level 10 opens the upgrade tab.
        UplayerPrefs::SetInt(ENUM_prefsKeys::currentLevelIndex, 10);
        // A fixed answer that the network is reachable, provided before the scene loads, keeps the
        // shop independent of the machine's real connection.
        tw.world.services().provide<engine::Reachability>(
            std::make_shared<engine::FixedReachability>(true));
        MainScene::registerIn(tw.world.scenes());
        tw.world.scenes().loadScene(MainScene::kName);
        shell = std::make_unique<DesktopShell>(tw.world, ShellOptions{});
        // The lot and the HUD must exist before the lines below change the game's state, or
        // loading could still overwrite it.
        ASSERT_TRUE(RunShellUntil(*shell, FramesFor(10), [] {
            return ParkingLotManager::ins != nullptr && ParkingLotManager::ins->isLoadedCar &&
                   HudEvenetHandler::ins != nullptr;
        }));
        // The highest car is set first, and SetItemState then works out the rows' states from it.
        // The coins are plentiful, so the price cannot stop the purchase.
        CarRepository::SetLastFreeCar(8);
        CarRepository::SetItemState();
        CoinManager::quantity = 1e6;
    }
    void TearDown() override {
        shell.reset();
        UplayerPrefs::Layer().ForgetConfiguration();
    }

    // Builds the SDL event by hand, with the shell's window id and the pointer position it
    // carries. The event only waits in SDL's queue and takes effect when the shell next handles
    // events. SDL_PushEvent returns 1 on success, 0 when a filter dropped the event and a negative
    // number on error.
    void Wheel(engine::Vec2 at, int notches) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = shell->windowId();
        event.wheel.y = notches;
        event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        event.wheel.mouseX = static_cast<Sint32>(at.x);
        event.wheel.mouseY = static_cast<Sint32>(at.y);
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    ShopItemController* Row(int level) const {
        return ShopManager::ins->GetShopItemByCarIndex(level);
    }
    // Pixels of the row's buy button in its own tint.
    static int TintedPixels(const Picture& picture, const ShopItemController& row) {
        return picture.count(ScreenRectOf(row.buttonFace->gameObject()), row.buttonFace->color, 12);
    }
    // Proves that the picture can be written as a PNG and removes it again. The process id in the
    // name keeps parallel runs apart.
    void Save(const Picture& picture, const std::string& stem) {
        const std::filesystem::path folder = std::filesystem::temp_directory_path();
        const std::string name = stem + "_" + std::to_string(::getpid()) + ".png";
        EXPECT_TRUE(shell->screenCapture().savePng(picture.image, folder, name));
        std::filesystem::remove(folder / name);
    }

    TestWorld tw;
    std::unique_ptr<DesktopShell> shell;
};

TEST_F(ShopScreenTest, TheCarListShowsItsRowsACoinRowBuysAndTheWheelScrolls) {
    engine::GameObject* button = tw.findByName("ShopButton", true);
    ASSERT_NE(button, nullptr);
    // An object shows only if it and its ancestors are active, so the whole chain up to the root
    // is switched on before the click.
    for (engine::GameObject* o = button; o != nullptr; o = o->parent()) o->setActive(true);
    RunShellFrames(*shell, 1);
    ClickShell(*shell, ScreenCentre(*button));
    // The list opens with five rows; the other five appear while scrolling below.
    ASSERT_TRUE(RunShellUntil(*shell, FramesFor(1), [] {
        return ShopManager::ins != nullptr && ShopManager::ins->shopItemControllers.size() == 5;
    }));
    RunShellFrames(*shell, 3);

    const Picture list{shell->screenCapture().capture()};
    ASSERT_FALSE(list.empty());
    // More than 100 pixels in a button's own tint show that the row is drawn with the colour of
    // its state.
    for (int level : {1, 4, 5}) EXPECT_GT(TintedPixels(list, *Row(level)), 100) << level;
    EXPECT_EQ(Row(4)->latestCost->text, ShopItemController::kFreeText);
    Save(list, "shop_cars");
    KeepScreenshot(list, "shop_cars.png");

    // Taken before the purchase, so the check is for exactly one more used slot, whatever the game
    // started with.
    const std::size_t cars = ParkingLotManager::ins->usedParkingLot.size();
    ClickShell(*shell, ScreenCentre(Row(1)->BuyButton->gameObject()));
    EXPECT_EQ(ParkingLotManager::ins->usedParkingLot.size(), cars + 1);

    auto* gui = engine::FindInScene<ShopGuiController>(tw.world);
    ASSERT_NE(gui, nullptr);
    // Despite its name, _scrollbar is used as the list's view: its rectangle receives the wheel
    // and later bounds the visible rows.
    const engine::Vec2 listCentre = ScreenCentre(gui->_scrollbar->gameObject());
    // The predicate also sends the wheel event, so each time it is asked the list gets another
    // three notches, until the remaining rows have been added.
    ASSERT_TRUE(RunShellUntil(*shell, FramesFor(3), [&] {
        Wheel(listCentre, -3);
        return ShopManager::ins->shopItemControllers.size() == 10;
    }));
    // Reaching ten rows does not yet mean the list is at its end, so the wheel goes on until the
    // normalized position is close to 0, the bottom.
    ASSERT_TRUE(RunShellUntil(*shell, FramesFor(3), [&] {
        Wheel(listCentre, -3);
        return gui->_scrollbar->verticalNormalizedPosition() < 0.01f;
    }));
    RunShellFrames(*shell, 2);
    const Picture scrolled{shell->screenCapture().capture()};
    const engine::Rect view = ScreenRectOf(gui->_scrollbar->gameObject());
    ShopItemController* last = ShopManager::ins->shopItemControllers.back();
    EXPECT_EQ(last->_enumItemState, ENUM_itemState::lockedUnknown);
    EXPECT_TRUE(view.contains(ScreenCentre(last->BuyButton->gameObject())))
        << "the last row, an unknown car, scrolled into the list";
    // A blank or single-colour picture would fail here.
    EXPECT_GT(scrolled.distinctColors(), 10);
    // Car 7 lies below the highest car 8 and still cannot be bought.
    EXPECT_FALSE(Row(7)->BuyButton->interactable);
    Save(scrolled, "shop_locked");

    ClickShell(*shell, ScreenCentre(gui->UpgradeShopButton->gameObject()));
    RunShellFrames(*shell, 3);
    EXPECT_TRUE(gui->UpgradeShop->activeInHierarchy());
    ASSERT_NE(OthersShopManager::ins, nullptr);
    EXPECT_FALSE(OthersShopManager::ins->earningIncreaseItemsControllers.empty());
    const Picture upgrades{shell->screenCapture().capture()};
    EXPECT_GT(upgrades.distinctColors(), 10);
    Save(upgrades, "shop_upgrades");
}

}  // namespace
