/*
 * Starts a saved game at level 3 in the desktop window and checks a screenshot of it against the
 * lot. The fixture points the preferences at the test world's settings and makes a folder for the
 * picture; the test writes the save, loads the scene and lets the shell run its frames. The places
 * to look at come from the lot's slot positions and the camera's view, so the check follows the
 * layout instead of fixed pixels.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/desktop_shell.h"
#include "core/encrypted_prefs_store.h"
#include "core/main_scene.h"
#include "core/uplayer_prefs.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "gameplay/car_templates.h"
#include "gameplay/parking_lot_manager.h"
#include "tests/app/picture.h"
#include "tests/app/xvfb_display.h"
#include "tests/support/test_world.h"

namespace {

// The window of a saved game at level 3: the lot of six slots with the saved cars on theirs.
class BoardScreenshotTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { XvfbDisplay::shared(); }

    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        folder = std::filesystem::temp_directory_path() /
                 ("drovalen_board_shot_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        UplayerPrefs::Configure(*tw.settings);
    }
    void TearDown() override {
        // The preferences are static and were configured from tw's settings, so they must let go
        // before the fixture destroys tw.
        UplayerPrefs::Layer().ForgetConfiguration();
        std::filesystem::remove_all(folder);
    }

    TestWorld tw;
    std::filesystem::path folder;
};

TEST_F(BoardScreenshotTest, TheWindowShowsTheLotOfTheSavedLevelWithItsCars) {
    UplayerPrefs::SetInt(ENUM_prefsKeys::currentLevelIndex, 3);
    // Each key is a slot and each value a car level. Slots 3 and 5 are left out, so they must stay
    // empty.
    UplayerPrefs::SetString(ENUM_prefsKeys::CarsInTheParkingLot, R"({"1":3,"2":1,"4":5,"6":2})");
    MainScene::registerIn(tw.world.scenes());
    tw.world.scenes().loadScene(MainScene::kName);

    ShellOptions options;
    options.frames = 40;  // one second: the lot stands 0.5 s after the scene starts
    options.screenshot = folder / "board.png";
    DesktopShell shell(tw.world, options);
    ASSERT_EQ(shell.run(), 0);

    ASSERT_NE(ParkingLotManager::ins, nullptr);
    const ParkingLotManager& lot = *ParkingLotManager::ins;
    ASSERT_TRUE(lot.isLoadedCar);
    EXPECT_EQ(lot.GetParkingSlotCount(), 6);

    const Picture png = Picture::fromPng(*options.screenshot);
    ASSERT_FALSE(png.empty());
    const engine::CameraView view = engine::Camera::mainView(tw.world);
    // An orthographic view is twice orthographicSize units high: at size 5 and 600 pixels, one
    // unit takes 60 pixels.
    const float pixelsPerUnit = view.screenSize.y / (2 * view.orthographicSize);
    // Pixels of a car's colour around where a car stands on the slot.
    auto carPixels = [&](int slot, int level) {
        const engine::Vec3 at = view.worldToScreen(lot.GetSingleParkLotPosition(slot) +
                                                   engine::Vec3{0.009f, 0.275f, 0});
        const engine::Vec2 size = CarTemplates::kCarSize * pixelsPerUnit;
        return png.count({at.x - size.x / 2, at.y - size.y / 2, size.x, size.y},
                         CarTemplates::CarColor(level), 8);
    };
    // The limits scale with the car's box. For a box of 1000 pixels, a filled slot needs more than
    // 200 in the car's colour and an empty one fewer than 20.
    const int carArea = static_cast<int>(CarTemplates::kCarSize.x * CarTemplates::kCarSize.y *
                                         pixelsPerUnit * pixelsPerUnit);
    const std::vector<std::pair<int, int>> saved{{1, 3}, {2, 1}, {4, 5}, {6, 2}};
    for (const auto& [slot, level] : saved)
        EXPECT_GT(carPixels(slot, level), carArea / 5)
            << "no car of level " << level << " on slot " << slot;
    // Each saved colour is looked for on both empty slots, so a car drawn on the wrong slot fails
    // the test.
    for (int empty : {3, 5})
        for (const auto& [slot, level] : saved)
            EXPECT_LT(carPixels(empty, level), carArea / 50) << "slot " << empty;
    // The plates are drawn on the lot.
    const engine::Vec3 plate = view.worldToScreen(lot.GetSingleParkLotPosition(3));
    EXPECT_TRUE(png.near({plate.x - 30, plate.y - 20}, CarTemplates::kPlateColor, 10))
        << png.describe(static_cast<int>(plate.x - 30), static_cast<int>(plate.y - 20));
}

}  // namespace
