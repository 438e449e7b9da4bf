#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop_shell.h"
#include "app/sdl_screen_capture.h"
#include "core/car_repository.h"
#include "core/coin_manager.h"
#include "core/encrypted_prefs_store.h"
#include "core/main_scene.h"
#include "core/uplayer_prefs.h"
#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "gameplay/car_drag.h"
#include "gameplay/car_templates.h"
#include "gameplay/merging_mechanism.h"
#include "gameplay/parked_car_controller.h"
#include "gameplay/parking_lot_manager.h"
#include "gameplay/touch_controller.h"
#include "gameplay/trash_controller.h"
#include "tests/app/picture.h"
#include "tests/app/xvfb_display.h"
#include "tests/support/game_snapshot.h"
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
        StoreTourOver();  // a new game's tour would hold the board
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

    // Window frames until the predicate holds, at most `frameLimit`.
    bool RunUntil(int frameLimit, const std::function<bool()>& predicate) {
        return RunShellUntil(*shell, frameLimit, predicate);
    }
    // Until the board takes the next gesture: nothing under way on it and its gate open.
    bool Settles() {
        return RunUntil(FramesFor(TouchController::kGateInterval + 1),
                        [this] { return BoardAtRest(tw.world); });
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
        return RunUntil(FramesFor(3), [this] {
            return ParkingLotManager::ins != nullptr && ParkingLotManager::ins->isLoadedCar &&
                   BoardAtRest(tw.world);
        });
    }

    // The mouse takes the car at `from` to `to` in 12 moves and lets go there.
    void MouseDrag(engine::Vec2 from, engine::Vec2 to) { MousePath({from, to}); }
    // The same through every point of the path, 12 moves from one to the next.
    void MousePath(const std::vector<engine::Vec2>& path) {
        PushMouse(SDL_MOUSEBUTTONDOWN, path.front());
        shell->runFrame();
        for (std::size_t leg = 1; leg < path.size(); ++leg) {
            const engine::Vec2 from = path[leg - 1];
            const engine::Vec2 to = path[leg];
            for (int i = 1; i <= 12; ++i) {
                PushMouse(SDL_MOUSEMOTION, from + (to - from) * (static_cast<float>(i) / 12));
                shell->runFrame();
            }
        }
        PushMouse(SDL_MOUSEBUTTONUP, path.back());
        shell->runFrame();
    }
    // The drop point of a free slot: its plate, a little above the middle.
    engine::Vec2 SlotScreen(int slot) {
        const engine::Vec3 p = ParkingLotManager::ins->GetSingleParkLotPosition(slot);
        return ScreenOf({p.x, p.y + 0.2f, 0});
    }
    // Pixels of the plate's own colour around a slot.
    int PlatePixels(const Picture& picture, int slot) {
        const engine::Vec2 at = ScreenOf(ParkingLotManager::ins->GetSingleParkLotPosition(slot));
        return picture.count({at.x - 50, at.y - 50, 100, 100}, CarTemplates::kPlateColor, 6);
    }
    // The live car of that level on the slot, not the drag's copy.
    engine::GameObject* CarOn(int slot, int level) {
        for (engine::GameObject* car : tw.world.findAllWithTag(CarTemplates::kCarTag)) {
            const auto* drag = car->getComponent<CarDrag>();
            const auto* parked = car->getComponent<ParkedCarController>();
            if (drag && parked && !parked->isItIllusion && drag->carIndex == level &&
                drag->OriginSlotIndex() == slot)
                return car;
        }
        return nullptr;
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
    const Picture before{shell->screenCapture().capture()};
    ASSERT_FALSE(before.empty());
    ASSERT_GT(CarPixels(before, 1, 1), 100) << "a level-1 car on slot 1";
    ASSERT_GT(CarPixels(before, 2, 1), 100) << "a level-1 car on slot 2";

    // The game runs at a fifth of its speed, so that even long frames of a busy machine show
    // the new car's pop-in in several steps.
    constexpr double kSlow = 0.2;
    tw.world.time().timeScale = kSlow;
    MouseDrag(CarScreen(1), CarScreen(2));

    ASSERT_TRUE(RunUntil(FramesFor(MergingMechanism::kNewCarDelay / kSlow),
                         [] { return ParkingLotManager::ins->GetCarIndexBySlotIndex(2) == 2; }))
        << ParkingLotManager::SlotLevelsToJson(ParkingLotManager::ins->usedParkingLot);
    // The new car pops in: drawn small at first, it grows to a little over its size.
    engine::GameObject* made = CarOn(2, 2);
    ASSERT_NE(made, nullptr);
    const auto* pop = made->getComponentInChildren<engine::Animator>();
    ASSERT_TRUE(pop->isInState(CarTemplates::kZoomInState));
    std::vector<int> drawn;
    drawn.push_back(CarPixels(Picture{shell->screenCapture().capture()}, 2, 2));
    while (pop->isInState(CarTemplates::kZoomInState) && pop->normalizedTime() < 1 &&
           drawn.size() < 200) {
        RunUntil(1, [] { return false; });
        drawn.push_back(CarPixels(Picture{shell->screenCapture().capture()}, 2, 2));
    }
    tw.world.time().timeScale = 1;
    ASSERT_TRUE(Settles()) << "the new car's pop-in ends";
    const int full = CarPixels(Picture{shell->screenCapture().capture()}, 2, 2);
    ASSERT_GE(drawn.size(), 3u) << "frames during the pop";
    EXPECT_LT(*std::min_element(drawn.begin(), drawn.end()), full * 6 / 10)
        << "the new car starts small";
    EXPECT_EQ(ParkingLotManager::ins->GetCarIndexBySlotIndex(1), -1);

    const Picture after{shell->screenCapture().capture()};
    EXPECT_GT(CarPixels(after, 2, 2), 100) << "a level-2 car on slot 2";
    EXPECT_EQ(CarPixels(after, 2, 1), 0);
    EXPECT_EQ(CarPixels(after, 1, 1), 0) << "slot 1 is empty";
}

// A drag that aims at a free slot and moves on, then one dropped beside the lot, leave both
// free plates in their own colour.
TEST_F(DragMergeWindowTest, FreePlatesKeepTheirColourAfterADragOverThem) {
    ASSERT_TRUE(StandsUp());
    const Picture before{shell->screenCapture().capture()};
    const int plate3 = PlatePixels(before, 3);
    const int plate4 = PlatePixels(before, 4);
    ASSERT_GT(plate3, 500) << "the free plate of slot 3 shows";

    MousePath({CarScreen(1), SlotScreen(3), SlotScreen(4), CarScreen(1)});
    ASSERT_TRUE(Settles());
    MousePath({CarScreen(1), SlotScreen(4), CarScreen(1)});
    ASSERT_TRUE(Settles());
    EXPECT_EQ(ParkingLotManager::ins->GetCarIndexBySlotIndex(1), 1) << "the car went back";

    const Picture after{shell->screenCapture().capture()};
    EXPECT_NEAR(PlatePixels(after, 3), plate3, plate3 / 50);
    EXPECT_NEAR(PlatePixels(after, 4), plate4, plate4 / 50);
}

class DropWindowTest : public DragMergeWindowTest {
  protected:
    const char* Saved() const override { return R"({"1":1,"2":2,"3":1})"; }
    static std::string Book() {
        return ParkingLotManager::SlotLevelsToJson(ParkingLotManager::ins->usedParkingLot);
    }
};

TEST_F(DropWindowTest, TheMouseMovesSwapsMergesAndSells) {
    ASSERT_TRUE(StandsUp());

    MouseDrag(CarScreen(3), SlotScreen(4));
    EXPECT_EQ(ParkingLotManager::ins->GetCarIndexBySlotIndex(4), 1) << Book();
    EXPECT_EQ(ParkingLotManager::ins->GetCarIndexBySlotIndex(3), -1) << "moved to the free slot";

    ASSERT_TRUE(Settles());
    MouseDrag(CarScreen(1), CarScreen(2));
    EXPECT_EQ(ParkingLotManager::ins->GetCarIndexBySlotIndex(1), 2) << Book();
    EXPECT_EQ(ParkingLotManager::ins->GetCarIndexBySlotIndex(2), 1) << "swapped";

    ASSERT_TRUE(Settles()) << "the swap's flight lands";
    MouseDrag(CarScreen(2), CarScreen(4));
    ASSERT_TRUE(RunUntil(FramesFor(MergingMechanism::kNewCarDelay),
                         [] { return ParkingLotManager::ins->GetCarIndexBySlotIndex(4) == 2; }))
        << Book();
    EXPECT_EQ(ParkingLotManager::ins->GetCarIndexBySlotIndex(2), -1) << "merged";

    ASSERT_TRUE(Settles()) << "the board takes the next drag once the merge is over";
    const double coins = CoinManager::quantity;
    const engine::Vec3 bin = TrashController::ins->trash->worldPosition();
    MouseDrag(CarScreen(1), ScreenOf(bin));
    EXPECT_EQ(ParkingLotManager::ins->GetCarIndexBySlotIndex(1), -1) << "sold";
    EXPECT_DOUBLE_EQ(CoinManager::quantity - coins, CarRepository::GetCarByIndex(2).initialCost);
    EXPECT_EQ(Book(), R"({"4":2})");
}

}  // namespace
