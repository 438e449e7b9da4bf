/*
 * Plays the reward pages of the main scene with synthetic mouse events and checks both the
 * objects' state and the pixels drawn. The fixture stores a small game, loads the scene and waits
 * until the board is at rest, so that car positions on screen can be used as drag points. One test
 * merges two cars by dragging and closes the page that appears; the other starts the reward popup
 * directly and confirms it. Pictures are taken after a short run of extra frames, because a change
 * of state shows on screen only once a frame has been drawn.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/desktop_shell.h"
#include "app/sdl_screen_capture.h"
#include "core/car_repository.h"
#include "core/diamond_manager.h"
#include "core/encrypted_prefs_store.h"
#include "core/main_scene.h"
#include "core/uplayer_prefs.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "engine/world.h"
#include "gameplay/car_drag.h"
#include "gameplay/parking_lot_manager.h"
#include "hud/congratulaton_gui_manager.h"
#include "hud/congratulaton_maneger.h"
#include "hud/game_hud_manager.h"
#include "hud/ui_builder.h"
#include "hud/unlocked_car_hud_controller.h"
#include "tests/app/picture.h"
#include "tests/app/xvfb_display.h"
#include "tests/support/game_snapshot.h"
#include "tests/support/lot_scene_parts.h"
#include "tests/support/test_world.h"

namespace {

// The main scene in the desktop window from a stored game whose two cars on slots 1 and 2 are
// of the highest unlocked level; the mouse works the pages.
class RewardPagesWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { XvfbDisplay::shared(); }

    void SetUp() override {
        UplayerPrefs::Configure(*tw.settings);
        // The JSON maps a slot to a car level: slots 1 and 2 both hold level 1. With LastFreeCar
        // also 1, merging them makes a level 2 car, which is above the highest unlocked one and so
        // brings up the page.
        UplayerPrefs::SetString(ENUM_prefsKeys::CarsInTheParkingLot, R"({"1":1,"2":1})");
        UplayerPrefs::SetInt(ENUM_prefsKeys::LastFreeCar, 1);
        StoreTourOver();  // a new game's tour panel covers the popup's button
        MainScene::registerIn(tw.world.scenes());
        shell = std::make_unique<DesktopShell>(tw.world, ShellOptions{});
        tw.world.scenes().loadScene(MainScene::kName);
        // Loading is awaited first, since the check for a resting board means little before the
        // cars exist.
        ASSERT_TRUE(RunShellUntil(*shell, FramesFor(3), [] {
            return ParkingLotManager::ins != nullptr && ParkingLotManager::ins->isLoadedCar;
        }));
        // The cars stand and are drawn.
        ASSERT_TRUE(RunShellUntil(*shell, FramesFor(2), [this] { return BoardAtRest(tw.world); }));
    }
    void TearDown() override {
        shell.reset();
        // This value is static and outlives the fixture, so it goes back to 1 whatever car the
        // test unlocked.
        CarRepository::SetLastFreeCar(1);
        UplayerPrefs::Layer().ForgetConfiguration();
    }

    void Mouse(Uint32 type, engine::Vec2 at) { MouseShell(*shell, type, at); }
    // Moves in twelve equal steps between press and release, so the drag code sees a path and not
    // a jump. From (0, 0) to (120, 0) the motions go to x 10, 20 and so on up to 120, and the last
    // one lands exactly on the release point.
    void MouseDrag(engine::Vec2 from, engine::Vec2 to) {
        Mouse(SDL_MOUSEBUTTONDOWN, from);
        for (int i = 1; i <= 12; ++i)
            Mouse(SDL_MOUSEMOTION, from + (to - from) * (static_cast<float>(i) / 12));
        Mouse(SDL_MOUSEBUTTONUP, to);
    }
    void MouseClick(const engine::GameObject& element) {
        // The rectangle is read once, so press and release hit the same point even if the click
        // changes the layout.
        const engine::Rect area = ScreenRectOf(element);
        const engine::Vec2 centre{area.x + area.width / 2, area.y + area.height / 2};
        Mouse(SDL_MOUSEBUTTONDOWN, centre);
        Mouse(SDL_MOUSEBUTTONUP, centre);
    }
    // Projects the car's world position through the main camera, which gives the point the mouse
    // has to grab. The slot must hold a car, because at(0) has nothing to return for an empty one.
    engine::Vec2 CarScreen(int slot) {
        const engine::GameObject* car = ParkedCarsOn(slot).at(0);
        return engine::Camera::mainView(tw.world).worldToScreen(car->worldPosition()).xy();
    }
    Picture Capture() { return Picture{shell->screenCapture().capture()}; }

    TestWorld tw;
    std::unique_ptr<DesktopShell> shell;
};

TEST_F(RewardPagesWindowTest, AMouseMergeShowsTheUnlockedCarPageAndItsButtonClosesIt) {
    MouseDrag(CarScreen(1), CarScreen(2));
    UnlockedCarHudController& page = *GameHudManager::ins->unlockedCarHudController;
    ASSERT_TRUE(
        RunShellUntil(*shell, FramesFor(1), [&] { return page.page->activeInHierarchy(); }));
    // The predicate stays false, so the whole 0.3 seconds are run and the result has no meaning.
    RunShellUntil(*shell, FramesFor(0.3), [] { return false; });

    const Picture shown = Capture();
    const engine::GameObject& panel = *page.page->child(0);
    const engine::Rect area = ScreenRectOf(panel);
    // A third of the area is enough, as the page's contents cover part of the panel. A panel of
    // 300 by 300 pixels needs more than 30000 in its colour; after closing, the same area must
    // fall below that mark.
    EXPECT_GT(shown.count(area, UiBuilder::kPanelColor, 12), area.width * area.height / 3)
        << "the page's panel";
    // rfind with position 0 can match at the start alone, so this is a prefix test; the car's name
    // follows the level.
    EXPECT_EQ(page.carName->text.rfind("Lvl.2 ", 0), 0u) << page.carName->text;
    EXPECT_GT(shown.count(ScreenRectOf(page.carName->gameObject()), UiBuilder::kWhite, 40), 30)
        << "the car's name is drawn";

    MouseClick(page.closeButton->gameObject());
    EXPECT_FALSE(page.page->activeInHierarchy());
    RunShellUntil(*shell, FramesFor(0.2), [] { return false; });
    EXPECT_LT(Capture().count(area, UiBuilder::kPanelColor, 12), area.width * area.height / 3);
}

TEST_F(RewardPagesWindowTest, PurchasedDiamondsShowInThePopupAndItsButtonPaysThem) {
    CongratulatonManeger& popup = *CongratulatonManeger::ins;
    // The balance is static, so the test compares the difference and does not depend on what the
    // game started with.
    const double before = DiamondManager::quantity;
    // ShowRewards is a routine, so it needs frames to run before the popup's text can be read.
    popup.StartRoutine(popup.ShowRewards(30, 0));
    RunShellUntil(*shell, FramesFor(0.3), [] { return false; });
    CongratulatonGuiManager& view = *popup.CongratulatonGuiManager;
    EXPECT_EQ(view.bonusText->text, "X30");
    EXPECT_GT(Capture().count(ScreenRectOf(view.bonusText->gameObject()), UiBuilder::kWhite, 40), 30)
        << "the prize text is drawn";

    MouseClick(*view.confirmButton);
    EXPECT_FALSE(popup.PageShown());
    EXPECT_DOUBLE_EQ(DiamondManager::quantity - before, 30);
}

}  // namespace
