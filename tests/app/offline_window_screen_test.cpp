// The offline-earnings window in the desktop window: a game started an hour after its last quit
// shows the hour's coins, the ad multiplier and the window's buttons, and a mouse click on
// COLLECT pays the coins. With DROVALEN_SCREENSHOTS set to a folder, the picture of the shown
// window is also written there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/sdl_screen_capture.h"
#include "boosters/offline_earning_manager.h"
#include "boosters/offline_earning_window_builder.h"
#include "core/coin_manager.h"
#include "core/common_functions.h"
#include "core/enum_prefs_keys.h"
#include "core/time_manager.h"
#include "core/uplayer_prefs.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "hud/game_hud_manager.h"
#include "tests/app/main_scene_window.h"
#include "tests/app/picture.h"
#include "tests/app/xvfb_display.h"

namespace {

// Stores a quit time an hour back and a coin income before the scene starts, then follows the
// resulting prize through the window's fields, its texts, its drawn pixels and finally the coin
// balance. The base fixture calls StoreBeforeStart after configuring the prefs and before loading
// the scene, so the values are in place when the game starts. The prize is read once, after the
// window has filled, and the later checks build on that figure.
constexpr engine::Color kCollectGreen{0.22f, 0.52f, 0.30f, 1};
constexpr engine::Color kOfferPurple{0.36f, 0.27f, 0.72f, 1};
constexpr engine::Color kAmountGold{1.0f, 0.81f, 0.0f, 1};
constexpr int kAwaySeconds = 3600;
// Has to match the "10" stored as the coin estimation below; the expected prize is 10 * 3600 =
// 36000.
constexpr double kIncomePerSecond = 10;

class OfflineWindowScreenTest : public MainSceneWindowTest {
  protected:
    void StoreBeforeStart() override {
        // Counted back from the current clock, so the time away is an hour plus the few moments
        // the start takes.
        UplayerPrefs::SetInt(ENUM_prefsKeys::TimeInSecondWhenQuitting,
                             TimeManager::CurrentTime_seconds() - kAwaySeconds);
        UplayerPrefs::SetString(ENUM_prefsKeys::LatestCoinEstimation, "10");
    }
    engine::GameObject& Find(const char* name) const {
        engine::GameObject* object = tw.findByName(name, true);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
};

TEST_F(OfflineWindowScreenTest, AnHourAwayShowsTheHoursCoinsAndACollectClickPaysThem) {
    OfflineEarningManager* window = nullptr;
    // The window is looked up again on each poll because the manager is null until the scene is
    // up. An active window is not enough: the prize must be above 0 before the texts are worth
    // reading.
    ASSERT_TRUE(RunShellUntil(*shell, FramesFor(5), [&] {
        window = GameHudManager::ins != nullptr ? GameHudManager::ins->offlineEarningManager
                                                : nullptr;
        return window != nullptr && window->gameObject().activeInHierarchy() && window->prize > 0;
    }));
    RunShellFrames(*shell, 3);  // drawn at least once as filled
    // Copied so that the balance check after the click does not depend on what collecting does to
    // the field.
    const double prize = window->prize;
    // Two seconds of income are allowed either way, 36000 give or take 20, for clock ticks between
    // storing the time and computing the prize.
    EXPECT_NEAR(prize, kIncomePerSecond * kAwaySeconds, 2 * kIncomePerSecond);
    EXPECT_EQ(window->offlineEarning->text, "+" + CommonFunctions::GetShowableCoinWithUnit(prize));
    EXPECT_EQ(window->ratioText->text, "x" + std::to_string(window->ratioAds));
    EXPECT_EQ(window->adsButtenText->text,
              CommonFunctions::GetShowableCoinWithUnit(prize * window->ratioAds));

    const Picture shown{shell->screenCapture().capture()};
    ASSERT_FALSE(shown.empty());
    EXPECT_GT(shown.count(ScreenRectOf(window->offlineEarning->gameObject()), kAmountGold, 30), 20)
        << "the amount is drawn";
    EXPECT_GT(shown.count(ScreenRectOf(window->ratioText->gameObject()), kAmountGold, 30), 10)
        << "the multiplier is drawn";
    engine::GameObject& collect = Find(OfflineEarningWindowBuilder::kCollectButton);
    // A button is a filled area, so its threshold is 1000 pixels where thin text needs only 10 or
    // 20.
    EXPECT_GT(shown.count(ScreenRectOf(collect), kCollectGreen, 20), 1000) << "the collect button";
    EXPECT_GT(shown.count(ScreenRectOf(Find(OfflineEarningWindowBuilder::kMembershipButton)),
                          kOfferPurple, 20),
              1000)
        << "the membership button, the default offer";
    EXPECT_TRUE(Find(OfflineEarningWindowBuilder::kAdsButton).activeInHierarchy());
    KeepScreenshot(shown, "offline_earnings.png");

    const double before = CoinManager::quantity;
    ClickObject(*shell, collect);
    // The window has to be gone as soon as the click returns, while the coins may take more frames
    // to arrive.
    EXPECT_FALSE(window->gameObject().activeInHierarchy());
    EXPECT_TRUE(RunShellUntil(*shell, FramesFor(3), [&] {
        // At least the prize rather than exactly it, because the game keeps running and may add
        // other income meanwhile.
        return CoinManager::quantity >= before + prize;
    })) << "coins " << CoinManager::quantity << " before the click " << before;
}

}  // namespace
