// The double-speed booster in the desktop window: the HUD speed button shows the countdown and
// opens the speed window with its bar, chests, prizes and boost buttons; at 1000 s the first
// chest is full and glows. With DROVALEN_SCREENSHOTS set to a folder, that picture is written
// there.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/desktop_shell.h"
#include "app/sdl_screen_capture.h"
#include "boosters/speed_booster_button_gui.h"
#include "boosters/speed_booster_gui_manager.h"
#include "boosters/speed_booster_manager.h"
#include "boosters/speed_booster_scene_builder.h"
#include "boosters/speed_reward_controller.h"
#include "core/encrypted_prefs_store.h"
#include "core/main_scene.h"
#include "core/uplayer_prefs.h"
#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/slider.h"
#include "engine/text.h"
#include "gameplay/car_controller.h"
#include "gameplay/race_path_manager.h"
#include "hud/hud_evenet_handler.h"
#include "tests/app/main_scene_window.h"
#include "tests/app/picture.h"
#include "tests/app/xvfb_display.h"
#include "tests/support/test_world.h"

namespace {

// The colour looked for in the window's countdown text.
constexpr engine::Color kTimerGold{1.00f, 0.82f, 0.25f, 1};

// Two cars racing.
class SpeedWindowScreenTest : public MainSceneWindowTest {
  protected:
    // The stored game has car 3 on slot 1 and car 2 on slot 2. Both slots are marked undraggable,
    // and the test waits for exactly these two cars in the race.
    void StoreBeforeStart() override {
        UplayerPrefs::SetInt(ENUM_prefsKeys::currentLevelIndex, 5);
        UplayerPrefs::SetInt(ENUM_prefsKeys::LastFreeCar, 3);
        UplayerPrefs::SetString(ENUM_prefsKeys::CarsInTheParkingLot, R"({"1":3,"2":2})");
        UplayerPrefs::SetString(ENUM_prefsKeys::UndraggableCarsInParkingLotIndex,
                                R"({"1":true,"2":true})");
    }
    void Click(const engine::GameObject& object) { ClickObject(*shell, object); }
};

TEST_F(SpeedWindowScreenTest, TheHudButtonShowsTheTimerAndOpensTheWindowWithAFullFirstChest) {
    // Besides the two racing cars, the wait covers the speed button and the HUD handler, since the
    // lines below use their instances directly.
    ASSERT_TRUE(RunShellUntil(*shell, FramesFor(5), [] {
        return RacePathManager::ins != nullptr && RacePathManager::ins->GetCarInRace() == 2 &&
               SpeedBoosterButtonGui::ins != nullptr && HudEvenetHandler::ins != nullptr;
    }));
    SpeedBoosterManager& speed = *SpeedBoosterManager::ins;
    speed.BoostSpeed2XByTime(1000);
    SpeedBoosterButtonGui& button = *SpeedBoosterButtonGui::ins;
    ASSERT_TRUE(RunShellUntil(*shell, FramesFor(1.5), [&] {
        return button.timer->gameObject().activeInHierarchy();
    }));
    // 1000 seconds are 16:40. Some frames have passed since the boost began, so slightly less
    // remains; whole seconds give 999, shown as 16:39.
    EXPECT_EQ(button.timer->text, "16:39");
    EXPECT_FALSE(button.nitroImage->activeSelf());
    // The boost has to reach the cars already on the track: each animator runs at twice its car's
    // own speed.
    for (CarController* car : RacePathManager::ins->RacingCars())
        EXPECT_FLOAT_EQ(car->_animator->speed, 2 * car->movementSpeed);

    Click(button.gameObject());
    HudEvenetHandler& hud = *HudEvenetHandler::ins;
    ASSERT_TRUE(RunShellUntil(*shell, FramesFor(1), [&] {
        return hud.speedXTwoWindow->activeInHierarchy();
    }));
    RunShellUntil(*shell, FramesFor(0.5), [] { return false; });  // the glow gets going

    SpeedBoosterGuiManager& window = *SpeedBoosterGuiManager::ins;
    // The first two chests are compared: at about 1000 seconds the first is complete and glows
    // with one effect object, while the second is still filling and has its glow switched off.
    SpeedRewardController& first = *window.rewardItem[0];
    EXPECT_EQ(first.state, ENUM_boosterRewardState::complate);
    EXPECT_TRUE(first.particleParent->activeInHierarchy());
    EXPECT_EQ(first.particleParent->childCount(), 1);
    EXPECT_EQ(window.rewardItem[1]->state, ENUM_boosterRewardState::available);
    EXPECT_FALSE(window.rewardItem[1]->particleParent->activeInHierarchy());
    // A full bar stands for 1800 seconds, so about 1000 remaining fill it to roughly 0.55. The
    // time is read again here, because it has gone down while the frames ran.
    EXPECT_NEAR(window.slider->value(), speed.remainingTime / 1800.0, 1e-6);
    for (SpeedRewardController* chest : window.rewardItem) EXPECT_NE(chest->coinReward->text, "");

    const Picture picture{shell->screenCapture().capture()};
    ASSERT_FALSE(picture.empty());
    EXPECT_GT(picture.count(ScreenRectOf(window.timerText->gameObject()), kTimerGold, 40), 20)
        << window.timerText->text;
    // The full chest is lit, the filling one is not.
    const engine::Color lit{0.75f, 0.58f, 0.22f, 1};  // the chest under its glow
    // The lit colour may also occur on an unlit chest, so the test compares the two and asks for a
    // lead of more than 200 pixels: with 50 on the second chest, the first needs at least 251.
    EXPECT_GT(picture.count(ScreenRectOf(first.gameObject()), lit, 30),
              picture.count(ScreenRectOf(window.rewardItem[1]->gameObject()), lit, 30) + 200);
    // The temporary file tests the saving itself and is removed at the end; the process id keeps
    // parallel runs from sharing a name.
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::string name = "speed_window_" + std::to_string(::getpid()) + ".png";
    EXPECT_TRUE(shell->screenCapture().savePng(picture.image, folder, name));
    KeepScreenshot(picture, "speed_window.png");
    std::filesystem::remove(folder / name);
}

}  // namespace
