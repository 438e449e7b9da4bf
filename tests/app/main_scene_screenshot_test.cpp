// A scripted minute of the main game in the desktop window under the test's X server: the
// scripted player buys, merges and races through the pointer while the shell's renderer draws
// every frame; the last frame is checked and kept as a picture. With DROVALEN_SCREENSHOT set,
// the picture is also written there (scripts/screenshot refreshes docs/screenshot.png so).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/desktop_shell.h"
#include "app/sdl_screen_capture.h"
#include "core/main_scene.h"
#include "core/board_layout.h"
#include "core/encrypted_prefs_store.h"
#include "core/uplayer_prefs.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/polyline.h"
#include "engine/sprite_renderer.h"
#include "gameplay/car_controller.h"
#include "gameplay/car_templates.h"
#include "gameplay/parking_lot_manager.h"
#include "gameplay/race_path_manager.h"
#include "gameplay/race_track_builder.h"
#include "hud/collect_coins.h"
#include "hud/collect_diamonds.h"
#include "hud/current_car_button_controller.h"
#include "hud/hud_scene_builder.h"
#include "tests/app/picture.h"
#include "tests/app/xvfb_display.h"
#include "tests/support/game_snapshot.h"
#include "tests/support/scripted_player.h"
#include "tests/support/test_world.h"

namespace {

// A little over a minute: the lot holds fresh purchases beside the racing cars then.
constexpr double kPlaySeconds = 68;

engine::Vec2 ScreenOf(engine::World& world, const engine::GameObject& object) {
    return engine::Camera::mainView(world).worldToScreen(object.worldPosition()).xy();
}

class MainSceneScreenshotTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { XvfbDisplay::shared(); }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        UplayerPrefs::Layer().ForgetConfiguration();
    }

    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("drovalen_main_scene_" + std::to_string(::getpid()));
};

TEST_F(MainSceneScreenshotTest, AScriptedMinuteOfPlayShowsTheBoardTheTrackAndTheHud) {
    TestWorld game;
    // A game past the tour, so that the picture shows the board in play.
    UplayerPrefs::Configure(*game.settings);
    StoreTourOver();
    DesktopShell shell(game.world, ShellOptions{});
    MainScene::registerIn(game.world.scenes());
    game.world.scenes().loadScene(MainScene::kName);
    ASSERT_TRUE(game.runUntil(10, MainScenePlayable));

    ScriptedPlayer player(game.world);
    for (long frame = 0; frame < static_cast<long>(kPlaySeconds * TestWorld::kFrameRate); ++frame) {
        player.beforeFrame();
        game.stepFrames(1);
    }
    // The gesture under way ends and the board answers it (a merge takes 0.45 s).
    player.stop();
    ASSERT_TRUE(game.runUntil(5, [&] {
        player.beforeFrame();
        return !player.busy();
    }));
    // The last reward's fly-ins and bursts (4 s at most) are over before the picture; a level-up
    // page that paid by itself near the end may still be sending its diamonds.
    game.step(5);
    ASSERT_TRUE(game.runUntil(10, [&] {
        for (const auto& root : game.world.roots())
            if (!root->getComponentsInChildren<CollectDiamonds>().empty() ||
                !root->getComponentsInChildren<CollectCoins>().empty())
                return false;
        return true;
    }));
    const GameSnapshot played = GameSnapshot::Take();
    EXPECT_GE(player.tally().purchases, 2) << Describe(played);
    EXPECT_GE(player.tally().merges, 1) << Describe(played);
    ASSERT_GE(played.carsInRace, 1) << Describe(played);

    const Picture picture{shell.screenCapture().capture()};
    ASSERT_FALSE(picture.empty());
    const std::string name = "main_scene.png";
    ASSERT_TRUE(shell.screenCapture().savePng(picture.image, folder, name));
    if (const char* out = std::getenv("DROVALEN_SCREENSHOT"))
        EXPECT_TRUE(SdlScreenCapture::writePng(picture.image, out)) << out;
    EXPECT_GT(picture.distinctColors(), 50);

    // Each racing car is drawn in its level's colour where it is on the track.
    for (const auto& [slot, car] : RacePathManager::ins->carsInRace) {
        const engine::GameObject& object = car->gameObject();
        const engine::Vec2 at = ScreenOf(game.world, object);
        const auto* sprite = object.getComponentInChildren<engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_GT(picture.count({at.x - 12, at.y - 12, 24, 24}, sprite->color, 12), 20)
            << "racing car of slot " << slot << " at " << picture.describe(at.x, at.y);
    }
    // Each car on the lot shows its level's colour on its slot: a racing car's parked copy at half
    // strength over the plate.
    int parked = 0;
    for (const auto& [slot, level] : ParkingLotManager::ins->usedParkingLot) {
        if (ParkingLotManager::ins->GetCarIndexBySlotIndex(slot) != level) continue;
        const bool racing = ParkingLotManager::ins->undraggableCarsByLotIndex.contains(slot);
        if (!racing && ParkingLotManager::ins->GetDraggableCarIndex(slot) != level) continue;
        engine::Color body = CarTemplates::CarColor(level);
        if (racing) {
            const engine::Color plate = CarTemplates::kPlateColor;
            body = {(body.r + plate.r) / 2, (body.g + plate.g) / 2, (body.b + plate.b) / 2, 1};
        }
        const engine::Vec2 at =
            ScreenOf(game.world, *ParkingLotManager::ins->GetParkingSlotByIndex(slot));
        EXPECT_GT(picture.count({at.x - 45, at.y - 40, 90, 70}, body, 14), 100)
            << "car " << level << " on slot " << slot << (racing ? " (racing)" : "");
        ++parked;
    }
    EXPECT_GT(parked, 0) << Describe(played);

    // The next-car bar covers no part of the track: every point of the lane, out to its edges,
    // lies outside the bar's drawn rectangle; and the bar ends above the lot.
    const engine::GameObject* bar = game.findByName(HudSceneBuilder::kCarProgress);
    ASSERT_NE(bar, nullptr);
    const engine::Rect barRect = bar->getComponent<engine::RectTransform>()->screenRect();
    const auto layout = BoardLayout::Load(game.world);
    ASSERT_TRUE(layout.has_value());
    const engine::Polyline lap = RaceTrackBuilder::LapPath(*layout);
    const engine::CameraView view = engine::Camera::mainView(game.world);
    const float halfLane = RaceTrackBuilder::kLaneWidth / 2;
    int onBar = 0;
    for (int i = 0; i <= 400; ++i) {
        const engine::Vec3 centre = lap.pointAt(static_cast<float>(i) / 400);
        for (const float across : {-halfLane, 0.0f, halfLane})
            for (const engine::Vec3 p : {centre + engine::Vec3{0, across, 0},
                                         centre + engine::Vec3{across, 0, 0}}) {
                const engine::Vec2 at = view.worldToScreen(p).xy();
                if (barRect.contains(at)) ++onBar;
            }
    }
    EXPECT_EQ(onBar, 0) << "lane points under the bar; bar " << barRect.y << " to "
                        << barRect.y + barRect.height;
    float lotTop = 960;
    for (int slot = 1; slot <= ParkingLotManager::ins->GetParkingSlotCount(); ++slot) {
        const engine::Vec3 p = ParkingLotManager::ins->GetSingleParkLotPosition(slot);
        lotTop = std::min(lotTop, view.worldToScreen(p + engine::Vec3{0, 0.7f, 0}).y);
    }
    EXPECT_LT(barRect.y + barRect.height, lotTop) << "the bar ends above the lot";
    // The buy button shows under the lot.
    auto* button = currentCarButtonController::ins->buyButton;
    const engine::Rect area =
        button->gameObject().getComponent<engine::RectTransform>()->screenRect();
    EXPECT_GT(area.width, 40);
    EXPECT_GT(area.y, 960 * 0.7f) << "the buy button stands at the bottom";
}

}  // namespace
