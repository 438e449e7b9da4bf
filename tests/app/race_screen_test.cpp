// The race track of the main scene in the desktop window: a car dragged with the mouse onto the
// race start runs on the track, and its lap pays its coin earning into the balance.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "app/desktop_shell.h"
#include "app/sdl_screen_capture.h"
#include "core/car_repository.h"
#include "core/coin_manager.h"
#include "core/encrypted_prefs_store.h"
#include "core/main_scene.h"
#include "core/uplayer_prefs.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "gameplay/car_controller.h"
#include "gameplay/car_drag.h"
#include "gameplay/car_templates.h"
#include "gameplay/parking_lot_manager.h"
#include "gameplay/race_path_limitation_manager.h"
#include "gameplay/race_path_manager.h"
#include "gameplay/race_track_builder.h"
#include "tests/app/picture.h"
#include "tests/app/xvfb_display.h"
#include "tests/support/game_snapshot.h"
#include "tests/support/test_world.h"

namespace {

class RaceScreenTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { XvfbDisplay::shared(); }

    void SetUp() override {
        UplayerPrefs::Configure(*tw.settings);
        StoreTourOver();  // a new game's tour would hold the board
        UplayerPrefs::SetString(ENUM_prefsKeys::CarsInTheParkingLot, R"({"1":2})");
        MainScene::registerIn(tw.world.scenes());
        tw.world.scenes().loadScene(MainScene::kName);
        shell = std::make_unique<DesktopShell>(tw.world, ShellOptions{});
    }
    void TearDown() override {
        shell.reset();
        UplayerPrefs::Layer().ForgetConfiguration();
    }

    bool RunUntil(int frameLimit, const std::function<bool()>& predicate) {
        return RunShellUntil(*shell, frameLimit, predicate);
    }
    void Mouse(Uint32 type, engine::Vec2 at) { MouseShell(*shell, type, at); }
    // Presses at `from`, moves in even steps to `to` and releases there.
    void DragMouse(engine::Vec2 from, engine::Vec2 to) {
        Mouse(SDL_MOUSEBUTTONDOWN, from);
        constexpr int kSteps = 12;
        for (int i = 1; i <= kSteps; ++i)
            Mouse(SDL_MOUSEMOTION, from + (to - from) * (static_cast<float>(i) / kSteps));
        Mouse(SDL_MOUSEBUTTONUP, to);
    }
    engine::Vec2 Screen(engine::Vec3 world) {
        return engine::Camera::mainView(tw.world).worldToScreen(world).xy();
    }
    // Keeps the frame in the temporary folder for a look by hand.
    void Keep(const Picture& picture, const char* name) {
        shell->screenCapture().savePng(
            picture.image, std::filesystem::temp_directory_path() / "drovalen_race_shots", name);
    }

    TestWorld tw;
    std::unique_ptr<DesktopShell> shell;
};

TEST_F(RaceScreenTest, ACarDraggedOntoTheStartRunsOnTheTrackAndItsLapPaysItsEarning) {
    ASSERT_TRUE(RunUntil(FramesFor(3), [] {
        return ParkingLotManager::ins != nullptr && ParkingLotManager::ins->isLoadedCar &&
               RacePathLimitationManager::ins != nullptr &&
               RacePathLimitationManager::ins->SignCount() > 0;
    }));
    ASSERT_NE(CoinManager::ins, nullptr) << "the main scene has a coin balance";
    engine::GameObject* start = tw.findByTag(RaceTrackBuilder::kStartPointTag);
    ASSERT_NE(start, nullptr);
    const engine::Vec3 slot = ParkingLotManager::ins->GetSingleParkLotPosition(1);
    const engine::Vec3 car{slot.x + 0.009f, slot.y + 0.275f, 0};
    const Picture before{shell->screenCapture().capture()};
    Keep(before, "race_before.png");

    // The finish flag: a pole with its cloth at the top, each drawn in its colour.
    for (const char* part : {"Flag", "Cloth"}) {
        const engine::GameObject* object = tw.findByName(part);
        ASSERT_NE(object, nullptr) << part;
        const auto* sprite = object->getComponent<engine::SpriteRenderer>();
        const engine::Vec2 at = Screen(object->worldPosition());
        const float ppu = 960 / (2 * engine::Camera::mainView(tw.world).orthographicSize);
        const engine::Vec2 size = sprite->size * ppu;
        const int drawn = before.count(
            {at.x - size.x / 2 + 1, at.y - size.y / 2 + 1, size.x - 2, size.y - 2}, sprite->color, 8);
        EXPECT_GT(drawn, static_cast<int>((size.x - 2) * (size.y - 2) * 0.8f))
            << part << " at " << before.describe(at.x, at.y);
    }
    // The seat sign is a light a player can read: 12 pixels across or more.
    const engine::GameObject* sign = tw.findByName("Sign 0");
    ASSERT_NE(sign, nullptr);
    const auto* light = sign->child(0)->getComponent<engine::SpriteRenderer>();
    const engine::Vec2 lightAt = Screen(sign->child(0)->worldPosition());
    EXPECT_GT(before.count({lightAt.x - 10, lightAt.y - 10, 20, 20}, light->color, 8), 113)
        << before.describe(lightAt.x, lightAt.y);

    DragMouse(Screen(car), Screen(start->worldPosition()));
    ASSERT_EQ(RacePathManager::ins->GetCarInRace(), 1);
    CarController* racer = RacePathManager::ins->GetRaceCarBySlot(1);
    ASSERT_NE(racer, nullptr);
    EXPECT_EQ(RacePathLimitationManager::ins->StatisticText(), "(1/1)");

    for (int i = 0; i < 4; ++i) shell->runFrame();
    const Picture after{shell->screenCapture().capture()};
    Keep(after, "race_after.png");
    // The racing car, a top-down car in its level's colour, stands on the track near the start.
    const engine::Vec2 at = Screen(racer->gameObject().worldPosition());
    const engine::Rect around{at.x - 25, at.y - 15, 50, 30};
    EXPECT_GT(after.count(around, CarTemplates::CarColor(2), 12), 80) << after.describe(at.x, at.y);
    EXPECT_LT(before.count(around, CarTemplates::CarColor(2), 12), 10)
        << "no car stood there before the drop";

    // A lap: the game's clock runs until the balance changes, then the window shows the frame.
    const double balance = CoinManager::quantity;
    const double lap = CarRepository::GetCarByIndex(2).coinEarning;
    ASSERT_GT(lap, 0);
    ASSERT_TRUE(tw.runUntil(30, [balance] { return CoinManager::quantity != balance; }));
    shell->runFrame();
    EXPECT_DOUBLE_EQ(CoinManager::quantity - balance, lap);
    Keep(Picture{shell->screenCapture().capture()}, "race_lap.png");
}

}  // namespace
