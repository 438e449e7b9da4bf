// The daily-reward calendar in the desktop window: a new player's calendar shows "Claim" on day 1,
// a click claims it, and the next opening shows day 2 counting down. With
// DROVALEN_SCREENSHOTS set to a folder, both pictures are written there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/desktop_shell.h"
#include "app/sdl_screen_capture.h"
#include "boosters/daily_reward_day_row.h"
#include "boosters/daily_rewards_manager.h"
#include "core/diamond_manager.h"
#include "core/encrypted_prefs_store.h"
#include "core/main_scene.h"
#include "core/uplayer_prefs.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "hud/hud_evenet_handler.h"
#include "tests/app/main_scene_window.h"
#include "tests/app/picture.h"
#include "tests/app/xvfb_display.h"
#include "tests/support/test_world.h"

namespace {

constexpr engine::Color kClaimGreen{0.20f, 0.70f, 0.32f, 1};

class DailyCalendarScreenTest : public MainSceneWindowTest {
  protected:
    void StoreBeforeStart() override {
        UplayerPrefs::SetInt(ENUM_prefsKeys::currentLevelIndex, 6);
        UplayerPrefs::SetInt(ENUM_prefsKeys::LastFreeCar, 3);
    }
    void Click(const engine::GameObject& object) { ClickObject(*shell, object); }
    // Opens the calendar and waits for its rows; a scene's first opening without a cached
    // calendar closes again while its request fills the cache, so it opens once more.
    void OpenCalendar() {
        HudEvenetHandler& hud = *HudEvenetHandler::ins;
        for (int attempt = 0; attempt < 2 && !hud.dailyRewardsWindow->activeInHierarchy(); ++attempt) {
            hud.OpenDailyRewardsWindow();
            RunShellUntil(*shell, FramesFor(0.5), [] { return false; });
        }
        ASSERT_TRUE(hud.dailyRewardsWindow->activeInHierarchy());
        ASSERT_TRUE(RunShellUntil(*shell, FramesFor(2), [] {
            return DailyRewardsManager::instance->resultUILoeded &&
                   !DailyRewardsManager::instance->listOfElement.empty();
        }));
        RunShellUntil(*shell, FramesFor(0.5), [] { return false; });  // the page scrolls into place
    }
};

TEST_F(DailyCalendarScreenTest, ANewPlayerClaimsDayOneAndThenSeesDayTwoCountingDown) {
    ASSERT_TRUE(RunShellUntil(*shell, FramesFor(5), [] {
        return HudEvenetHandler::ins != nullptr && DailyRewardsManager::instance != nullptr;
    }));
    OpenCalendar();
    DailyRewardDayRow& first = *DailyRewardsManager::instance->listOfElement.at(0);
    EXPECT_EQ(first.claimText->text, "Claim");
    const Picture before{shell->screenCapture().capture()};
    ASSERT_FALSE(before.empty());
    EXPECT_GT(before.count(first.claimButton->gameObject().getComponent<engine::RectTransform>()->screenRect(),
                           kClaimGreen, 30),
              100);
    KeepScreenshot(before, "daily_day1_claim.png");

    const double diamonds = DiamondManager::quantity;
    Click(first.claimButton->gameObject());
    EXPECT_GT(DiamondManager::quantity, diamonds) << "day 1 of the shipped calendar pays diamonds";
    EXPECT_FALSE(HudEvenetHandler::ins->dailyRewardsWindow->activeInHierarchy());
    RunShellUntil(*shell, FramesFor(1), [] { return false; });

    OpenCalendar();
    DailyRewardDayRow& second = *DailyRewardsManager::instance->listOfElement.at(1);
    EXPECT_EQ(second.claimText->text.rfind("23 : 59 : ", 0), 0u) << second.claimText->text;
    EXPECT_FALSE(second.claimButton->gameObject().activeSelf());
    EXPECT_TRUE(DailyRewardsManager::instance->listOfElement.at(0)->dailyClaimedDarkImage->activeSelf())
        << "day 1 shows as taken";
    KeepScreenshot(Picture{shell->screenCapture().capture()}, "daily_day2_countdown.png");
}

}  // namespace
