#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/desktop_shell.h"
#include "core/encrypted_prefs_store.h"
#include "core/main_scene.h"
#include "core/uplayer_prefs.h"
#include "gameplay/parking_lot_manager.h"
#include "hud/hud_evenet_handler.h"
#include "tests/app/xvfb_display.h"
#include "tests/support/game_snapshot.h"
#include "tests/support/test_world.h"

// The main scene of a game past the tour in the desktop window under Xvfb, its lot loaded and
// its HUD up.
class MainSceneWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { XvfbDisplay::shared(); }

    void SetUp() override {
        UplayerPrefs::Configure(*tw.settings);
        StoreTourOver();  // a new game's tour would cover the windows
        StoreBeforeStart();
        MainScene::registerIn(tw.world.scenes());
        tw.world.scenes().loadScene(MainScene::kName);
        shell = std::make_unique<DesktopShell>(tw.world, ShellOptions{});
        ASSERT_TRUE(RunShellUntil(*shell, FramesFor(10), [] {
            return ParkingLotManager::ins != nullptr && ParkingLotManager::ins->isLoadedCar &&
                   HudEvenetHandler::ins != nullptr;
        }));
    }
    // What a test stores before the game starts (the stored game the start reads).
    virtual void StoreBeforeStart() {}
    void TearDown() override {
        shell.reset();
        UplayerPrefs::Layer().ForgetConfiguration();
    }

    TestWorld tw;
    std::unique_ptr<DesktopShell> shell;
};
