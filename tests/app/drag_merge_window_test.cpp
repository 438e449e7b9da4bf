#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/desktop_shell.h"
#include "app/sdl_screen_capture.h"
#include "core/car_repository.h"
#include "core/coin_manager.h"
#include "core/encrypted_prefs_store.h"
#include "core/main_scene.h"
#include "core/uplayer_prefs.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "gameplay/car_drag.h"
#include "gameplay/car_templates.h"
#include "gameplay/parking_lot_manager.h"
#include "gameplay/trash_controller.h"
#include "tests/app/picture.h"
#include "tests/app/xvfb_display.h"
#include "tests/support/test_world.h"

namespace {

// The main scene in the desktop window with two level-1 cars saved on slots 1 and 2; the mouse
// drags one onto the other.
class DragMergeWindowTest : public ::testing::Test {
  protected:
    virtual const char* Saved() const { return R"({"1":1,"2":1})"; }
    static void SetUpTestSuite() { XvfbDisplay::shared(); }

    void SetUp() override {
        UplayerPrefs::Configure(*tw.settings);
        UplayerPrefs::SetString(ENUM_prefsKeys::CarsInTheParkingLot, Saved());
        // Level 2 is unlocked: merging level-1 cars opens no reward page over the board.
        UplayerPrefs::SetInt(ENUM_prefsKeys::LastFreeCar, 2);
        MainScene::registerIn(tw.world.scenes());
        shell = std::make_unique<DesktopShell>(tw.world, ShellOptions{});
        tw.world.scenes().loadScene(MainScene::kName);
    }
    void TearDown() override {
        shell.reset();
        UplayerPrefs::Layer().ForgetConfiguration();
    }

    // Runs window frames until the predicate holds or `seconds` of wall time have passed.
    bool RunUntil(double seconds, const std::function<bool()>& predicate) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            shell->runFrame();
            if (predicate()) return true;
            SDL_Delay(5);
        }
        return false;
    }
    void RunFor(double seconds) {
        RunUntil(seconds, [] { return false; });
    }

    engine::Vec2 ScreenOf(engine::Vec3 world) {
        return engine::Camera::mainView(tw.world).worldToScreen(world).xy();
    }
    engine::Vec2 CarScreen(int slot) {
        const engine::Vec3 p = ParkingLotManager::ins->GetSingleParkLotPosition(slot);
        return ScreenOf({p.x + 0.009f, p.y + 0.275f, 0});
    }
    // Pixels of the car colour of `level` in a box around a slot's car.
    int CarPixels(const Picture& picture, int slot, int level) {
        const engine::Vec2 at = CarScreen(slot);
        return picture.count({at.x - 40, at.y - 20, 80, 40}, CarTemplates::CarColor(level), 10);
    }

    bool StandsUp() {
        return RunUntil(10, [] {
            return ParkingLotManager::ins != nullptr && ParkingLotManager::ins->isLoadedCar;
        });
    }

    // The mouse takes the car at `from` to `to` in 12 moves and lets go there.
    void MouseDrag(engine::Vec2 from, engine::Vec2 to) {
        PushMouse(SDL_MOUSEBUTTONDOWN, from);
        shell->runFrame();
        for (int i = 1; i <= 12; ++i) {
            PushMouse(SDL_MOUSEMOTION, from + (to - from) * (static_cast<float>(i) / 12));
            shell->runFrame();
        }
        PushMouse(SDL_MOUSEBUTTONUP, to);
        shell->runFrame();
    }

    void PushMouse(Uint32 type, engine::Vec2 at) {
        SDL_Event event = LeftMouseEvent(type, shell->windowId(), at);
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    TestWorld tw;
    std::unique_ptr<DesktopShell> shell;
};

TEST_F(DragMergeWindowTest, DraggingALevelOneCarOntoAnotherShowsALevelTwoCar) {
    ASSERT_TRUE(StandsUp());
    RunFor(0.5);  // the cars wake on their slots and the first frames are drawn
    const Picture before{shell->screenCapture().capture()};
    ASSERT_FALSE(before.empty());
    ASSERT_GT(CarPixels(before, 1, 1), 100) << "a level-1 car on slot 1";
    ASSERT_GT(CarPixels(before, 2, 1), 100) << "a level-1 car on slot 2";

    MouseDrag(CarScreen(1), CarScreen(2));

    ASSERT_TRUE(RunUntil(5, [] { return ParkingLotManager::ins->GetCarIndexBySlotIndex(2) == 2; }))
        << ParkingLotManager::SlotLevelsToJson(ParkingLotManager::ins->usedParkingLot);
    RunFor(0.7);  // the new car's pop-in is over
    EXPECT_EQ(ParkingLotManager::ins->GetCarIndexBySlotIndex(1), -1);

    const Picture after{shell->screenCapture().capture()};
    EXPECT_GT(CarPixels(after, 2, 2), 100) << "a level-2 car on slot 2";
    EXPECT_EQ(CarPixels(after, 2, 1), 0);
    EXPECT_EQ(CarPixels(after, 1, 1), 0) << "slot 1 is empty";
}

class DropWindowTest : public DragMergeWindowTest {
  protected:
    const char* Saved() const override { return R"({"1":1,"2":2,"3":1})"; }
    static std::string Book() {
        return ParkingLotManager::SlotLevelsToJson(ParkingLotManager::ins->usedParkingLot);
    }
    // The drop point of a free slot: its plate, a little above the middle.
    engine::Vec2 SlotScreen(int slot) {
        const engine::Vec3 p = ParkingLotManager::ins->GetSingleParkLotPosition(slot);
        return ScreenOf({p.x, p.y + 0.2f, 0});
    }
};

TEST_F(DropWindowTest, TheMouseMovesSwapsMergesAndSells) {
    ASSERT_TRUE(StandsUp());
    RunFor(0.5);

    MouseDrag(CarScreen(3), SlotScreen(4));
    ASSERT_TRUE(RunUntil(2, [] { return ParkingLotManager::ins->GetCarIndexBySlotIndex(4) == 1; }))
        << Book();
    EXPECT_EQ(ParkingLotManager::ins->GetCarIndexBySlotIndex(3), -1) << "moved to the free slot";

    RunFor(0.3);
    MouseDrag(CarScreen(1), CarScreen(2));
    EXPECT_EQ(ParkingLotManager::ins->GetCarIndexBySlotIndex(1), 2) << Book();
    EXPECT_EQ(ParkingLotManager::ins->GetCarIndexBySlotIndex(2), 1) << "swapped";

    RunFor(0.5);  // the swap's flight lands
    MouseDrag(CarScreen(2), CarScreen(4));
    ASSERT_TRUE(RunUntil(2, [] { return ParkingLotManager::ins->GetCarIndexBySlotIndex(4) == 2; }))
        << Book();
    EXPECT_EQ(ParkingLotManager::ins->GetCarIndexBySlotIndex(2), -1) << "merged";

    RunFor(1);
    const double coins = CoinManager::quantity;
    const engine::Vec3 bin = TrashController::ins->trash->worldPosition();
    MouseDrag(CarScreen(1), ScreenOf(bin));
    EXPECT_EQ(ParkingLotManager::ins->GetCarIndexBySlotIndex(1), -1) << "sold";
    EXPECT_DOUBLE_EQ(CoinManager::quantity - coins, CarRepository::GetCarByIndex(2).initialCost);
    EXPECT_EQ(Book(), R"({"4":2})");
}

}  // namespace
