// The start the player sees, in the desktop window under the test's X server: the splash with its
// name and a part-filled bar, then the main scene once its loading overlay has gone. With
// DROVALEN_SCREENSHOTS set to a folder, both pictures are also written there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/desktop_shell.h"
#include "app/sdl_screen_capture.h"
#include "core/main_scene.h"
#include "core/splash_manager.h"
#include "core/splash_scene.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/slider.h"
#include "hud/hud_scene_builder.h"
#include "hud/splash_page_builder.h"
#include "tests/app/picture.h"
#include "tests/app/xvfb_display.h"
#include "tests/support/game_snapshot.h"
#include "tests/support/test_world.h"

namespace {

constexpr engine::Color kLogoColor{1.00f, 0.80f, 0.25f, 1};
constexpr engine::Color kBoardGreen{0.27f, 0.43f, 0.33f, 1};

class SplashScreenTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { XvfbDisplay::shared(); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void Keep(DesktopShell& shell, const Picture& picture, const std::string& name) {
        ASSERT_TRUE(shell.screenCapture().savePng(picture.image, folder, name));
        KeepScreenshot(picture, name);
    }

    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("drovalen_splash_" + std::to_string(::getpid()));
};

TEST_F(SplashScreenTest, TheSplashFillsItsBarAndTheBoardShowsOnceTheOverlayHasGone) {
    TestWorld game;
    DesktopShell shell(game.world, ShellOptions{});
    SplashScene::registerIn(game.world.scenes());
    MainScene::registerIn(game.world.scenes());
    game.world.scenes().loadScene(SplashScene::kName);
    ASSERT_TRUE(game.runUntil(2, [] {
        return SplashManager::ins != nullptr && SplashManager::ins->BarValue() >= 0.4f;
    }));
    ASSERT_EQ(game.world.scenes().activeSceneName(), SplashScene::kName);

    const Picture splash{shell.screenCapture().capture()};
    ASSERT_FALSE(splash.empty());
    Keep(shell, splash, "splash.png");
    const engine::GameObject* logo = game.findByName("Logo", true);
    ASSERT_NE(logo, nullptr);
    const engine::Rect logoRect = ScreenRectOf(*logo);  // the splash's objects go with its scene
    EXPECT_GT(splash.count(logoRect, kLogoColor, 12), 200) << "the game's name";
    // The bar: its left part is filled, its right part is the bare track.
    const engine::Rect bar = ScreenRectOf(*game.findByName(SplashPageBuilder::kLoadSlider, true));
    const int y = static_cast<int>(bar.y + bar.height / 2);
    const int left = static_cast<int>(bar.x + bar.width * 0.2f);
    const int right = static_cast<int>(bar.x + bar.width * 0.8f);
    const Picture::Rgb filled = splash.at(left, y);
    const Picture::Rgb bare = splash.at(right, y);
    EXPECT_GT(filled.b, filled.r + 40) << splash.describe(left, y);
    EXPECT_FALSE(filled == bare) << splash.describe(right, y);

    ASSERT_TRUE(game.runUntil(10, MainScenePlayable));
    game.stepFrames(2);
    const Picture board{shell.screenCapture().capture()};
    Keep(shell, board, "after_overlay.png");
    EXPECT_TRUE(board.near(4, 4, HudSceneBuilder::kTopBarColor)) << board.describe(4, 4);
    EXPECT_GT(board.count({0, 460, 540, 60}, kBoardGreen, 6), 5000) << board.describe(270, 490);
    EXPECT_LT(board.count(logoRect, kLogoColor, 12), 20) << "the overlay has gone";
}

}  // namespace
