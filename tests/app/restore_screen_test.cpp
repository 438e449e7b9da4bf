// The restore button of the main scene in the desktop window: without a server the player reads
// that there is no saved game; with a server that holds one the restore page shows its buttons.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "app/desktop_shell.h"
#include "app/sdl_screen_capture.h"
#include "core/main_scene.h"
#include "core/encrypted_prefs_store.h"
#include "core/uplayer_prefs.h"
#include "core/restore_game_data_manager.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "gameplay/parking_lot_manager.h"
#include "hud/career_page_builder.h"
#include "hud/game_hud_controller.h"
#include "hud/hud_evenet_handler.h"
#include "hud/restore_page_builder.h"
#include "tests/app/picture.h"
#include "tests/app/xvfb_display.h"
#include "tests/support/game_snapshot.h"
#include "tests/support/fake_server_api.h"
#include "tests/support/test_world.h"

namespace {

// Each test starts the scene itself through Open, so it can choose whether a fake server object is
// spawned before the scene loads. The clicks then go through the shell to screen rectangles looked
// up by object name.
class RestoreScreenTest : public ::testing::Test {
  protected:
    // The shared virtual display has to be up before a test opens its shell window.
    static void SetUpTestSuite() { XvfbDisplay::shared(); }

    // The preferences are configured and the tour is stored as over before loadScene, so the scene
    // starts from that state. The wait then lasts until the lot has loaded its cars and the
    // restore manager exists, because the restore click needs both the HUD and that manager.
    void Open(bool withServer) {
        UplayerPrefs::Configure(*tw.settings);
        StoreTourOver();  // a new game's tour would cover the HUD
        if (withServer) server = tw.spawn<FakeServerApi>("Server", nullptr);
        MainScene::registerIn(tw.world.scenes());
        tw.world.scenes().loadScene(MainScene::kName);
        shell = std::make_unique<DesktopShell>(tw.world, ShellOptions{});
        ASSERT_TRUE(RunShellUntil(*shell, FramesFor(10), [] {
            return ParkingLotManager::ins != nullptr && ParkingLotManager::ins->isLoadedCar &&
                   RestoreGameDataManager::ins != nullptr;
        }));
    }
    void TearDown() override {
        // The shell was built on tw.world, so it goes while the world still lives. The static
        // preferences were pointed at this fixture's settings and must let go of them before tw is
        // destroyed.
        shell.reset();
        UplayerPrefs::Layer().ForgetConfiguration();
    }

    void RunFrames(int frames) { RunShellFrames(*shell, frames); }
    // The restore button sits on the career page's settings tab.
    void ClickRestore() {
        // Each rectangle is read just before its click, and two frames run in between, so the page
        // opened by one click is in place before the next button is looked up.
        Click(CentreOf(ScreenRect(CareerPageBuilder::kCareerButton)));
        RunFrames(2);
        Click(CentreOf(ScreenRect(CareerPageBuilder::kSettingTab)));
        RunFrames(2);
        Click(CentreOf(ScreenRect(RestorePageBuilder::kRestoreButton)));
    }
    void Click(engine::Vec2 at) { ClickShell(*shell, at); }
    // EXPECT is used because ASSERT cannot leave a function that returns a value. A missing object
    // records a failure and yields an empty rectangle instead of a null dereference.
    engine::Rect ScreenRect(const char* name) const {
        const auto* object = tw.findByName(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? object->getComponent<engine::RectTransform>()->screenRect()
                      : engine::Rect{};
    }
    // A point just inside the left edge of a button, clear of its caption.
    engine::Vec2 Edge(const char* name) const {
        // For a button at x 100, y 200 and 40 high this gives the point (106, 220).
        const engine::Rect r = ScreenRect(name);
        return {r.x + 6, r.y + r.height / 2};
    }

    TestWorld tw;
    // Stays null unless Open(true) spawned the server, so a test that opens without one must not
    // use it.
    FakeServerApi* server = nullptr;
    std::unique_ptr<DesktopShell> shell;
};

TEST_F(RestoreScreenTest, WithoutAServerTheRestoreClickSaysThereIsNoSavedGame) {
    Open(false);
    ClickRestore();
    RunFrames(3);
    const GameHudController& bar = *GameHudController::ins;
    ASSERT_TRUE(bar.warningMsg->activeInHierarchy());
    EXPECT_EQ(bar.messageText->text, RestoreGameDataManager::kNoSavedData);
    const Picture shown{shell->screenCapture().capture()};
    // The text field was checked above; the white pixels inside its rectangle show that the
    // message is also drawn.
    const engine::Rect text =
        bar.messageText->gameObject().getComponent<engine::RectTransform>()->screenRect();
    EXPECT_GT(shown.count(text, {1, 1, 1, 1}, 40), 30);
    EXPECT_FALSE(HudEvenetHandler::ins->LoadingWindow->activeInHierarchy());
}

TEST_F(RestoreScreenTest, AServerWithASavedGameOpensThePageWithItsThreeButtons) {
    Open(true);
    // Set after the scene has loaded but before the click, so the restore request finds a saved
    // game.
    server->existData = true;
    ClickRestore();
    RunFrames(3);
    ASSERT_TRUE(HudEvenetHandler::ins->RestoreDataPage->activeInHierarchy());
    const Picture shown{shell->screenCapture().capture()};
    // Each button is probed for its own colour at its edge, since a caption pixel at the centre
    // could hide the face colour.
    for (const auto& [name, color] :
         {std::pair{RestorePageBuilder::kTakeServerCopyButton, RestorePageBuilder::kTakeColor},
          std::pair{RestorePageBuilder::kKeepLocalButton, RestorePageBuilder::kKeepColor},
          std::pair{RestorePageBuilder::kContinueButton, RestorePageBuilder::kCloseColor}}) {
        const engine::Vec2 at = Edge(name);
        EXPECT_TRUE(shown.near(at, color)) << name << ": " << shown.describe(at.x, at.y);
    }

    // The close button takes the page away again.
    Click(CentreOf(ScreenRect(RestorePageBuilder::kContinueButton)));
    RunFrames(2);
    EXPECT_FALSE(HudEvenetHandler::ins->RestoreDataPage->activeInHierarchy());
    // Closing the page must not have sent the local game to the server.
    EXPECT_TRUE(server->uploads.empty());
}

}  // namespace
