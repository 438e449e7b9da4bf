/*
 * Plays the game's start on a manual clock, from the splash scene through the hand-over to the
 * main scene until the overlay there has finished. A fake transport and a fake server replace the
 * network and live through scene loads, so a test decides when a reply comes by setting a flag or
 * calling a stored callback. The overlay ends in two stages: its page closes once the account
 * request is done and the tour is active, or when the start-up window runs out, and then it
 * finishes when the version state is normal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boosters/daily_rewards_manager.h"
#include "core/diamond_manager.h"
#include "core/enum_prefs_keys.h"
#include "core/game_config.h"
#include "core/main_scene.h"
#include "core/splash_manager.h"
#include "core/splash_scene.h"
#include "core/uplayer_prefs.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/text.h"
#include "hud/congratulaton_gui_manager.h"
#include "hud/congratulaton_maneger.h"
#include "hud/hud_evenet_handler.h"
#include "hud/tutorial_manager.h"
#include "online/custom_notification_manager.h"
#include "online/event_game_manager.h"
#include "online/fire_base_remote_config.h"
#include "online/firebase_cloud_messaging.h"
#include "online/force_update_controller.h"
#include "tests/support/fake_server_api.h"
#include "tests/support/fake_web_request.h"
#include "tests/support/prefs_scene.h"

namespace {

// The event calls of the overlay must not stop it.
class ThrowingEvents : public EventGameManager {
  public:
    // Counted before the throw, so that the test can tell a call that failed from one that was not
    // made.
    int resultCalls = 0;
    void GetResultOfEvent() override {
        ++resultCalls;
        throw std::runtime_error("CUSTOM ERROR! no event result");
    }
};

// The splash scene and the main scene on the manual clock, with a scripted transport and a
// recording server that survive the scene loads as the real ones do.
class SplashSequenceTest : public PrefsSceneTest {
  protected:
    void SetUp() override {
        PrefsSceneTest::SetUp();
        // These are statics and would carry over from an earlier test. An id of "-1" means that no
        // reward is waiting, and not_intialize keeps the overlay from finishing until a test sets
        // another state.
        GameConfig::GameConfigStartupHandled = false;
        ForceUpdateController::versionState = ENUM_versionCode::not_intialize;
        DailyRewardsManager::dailyStartupHandled = false;
        FirebaseCloudMessaging::rewardId = "-1";
        FirebaseCloudMessaging::oneTimeCheck = false;
        CustomNotificationManager::rewardId = "-1";
        SplashScene::registerIn(tw.world.scenes());
        MainScene::registerIn(tw.world.scenes());
        transport = tw.spawn<FakeWebRequest>("WebRequest", nullptr);
        server = tw.spawn<FakeServerApi>("ServerApi", nullptr);
    }
    void TearDown() override {
        GameConfig::GameConfigStartupHandled = false;
        ForceUpdateController::versionState = ENUM_versionCode::not_intialize;
        FirebaseCloudMessaging::rewardId = "-1";
        CustomNotificationManager::rewardId = "-1";
        PrefsSceneTest::TearDown();
    }

    void Load(const char* scene) { tw.world.scenes().loadScene(scene); }
    bool InMainScene() { return tw.world.scenes().activeSceneName() == MainScene::kName; }
    // Follows the current instance, which changes with the scene: the splash scene has an external
    // manager, the main scene one that is not. Call this again after a load instead of keeping the
    // reference.
    static SplashManager& Splash() { return *SplashManager::ins; }
    static bool PageShown() { return SplashManager::PageShown(); }
    double Now() const { return tw.world.time().unscaledTime; }

    // The account bootstrap calls back and starts the tour, as the server client does.
    void BootstrapDone() {
        // The callback is there only after the main scene has asked for the user name. A failed
        // ASSERT leaves just this helper, and the calling test runs on.
        ASSERT_TRUE(server->userNameCallback) << "the game asked for the user name";
        server->userNameCallback(false);
        ASSERT_NE(TutorialManager::ins, nullptr);
        TutorialManager::ins->active = true;
    }
    // The overlay's page has gone and the version gate lets the game through.
    void PastThePage() {
        Load(MainScene::kName);
        tw.stepFrames(1);
        BootstrapDone();
        ASSERT_TRUE(tw.runUntil(5, [] { return !PageShown(); }));
        ForceUpdateController::versionState = ENUM_versionCode::normal_state;
    }

    FakeWebRequest* transport = nullptr;
    FakeServerApi* server = nullptr;
};

// (a) A stored token and a quick server.
TEST_F(SplashSequenceTest, WithATokenTheBarWaitsAtHalfwayForTheSettingsAndTheOverlayForTheGame) {
    UplayerPrefs::SetString(ENUM_prefsKeys::Token, "stored-token");
    Load(SplashScene::kName);
    ASSERT_NE(SplashManager::ins, nullptr);
    EXPECT_TRUE(Splash().isExternal);
    tw.stepFrames(1);
    EXPECT_EQ(tw.world.time().targetFrameRate, 60);
    EXPECT_TRUE((tw.analytics->count("Start_SpalshScreen") > 0));
    ASSERT_TRUE(tw.runUntil(3, [&] { return server->configRequests == 1; }));
    EXPECT_TRUE(FireBaseRemoteConfig::ins->isReady);
    EXPECT_TRUE(server->logins.empty());
    // The request is recorded but not answered. Two seconds without a reply must neither move the
    // bar past 0.4 nor load the game.
    tw.step(2);
    EXPECT_FLOAT_EQ(Splash().BarValue(), 0.4f) << "the settings are still loading";
    EXPECT_FALSE(InMainScene());

    GameConfig::GameConfigStartupHandled = true;  // the settings reply was applied
    ASSERT_TRUE(tw.runUntil(1, [&] { return InMainScene(); }));
    ASSERT_NE(SplashManager::ins, nullptr);
    EXPECT_FALSE(Splash().isExternal);
    EXPECT_EQ(WebRequest::ins, transport) << "the survivors came along";
    EXPECT_EQ(ServerApi::ins, server);
    EXPECT_TRUE(PageShown());
    // The bar gains 0.5 / 100 = 0.005 a frame, and the 101st frame is one to spare.
    tw.stepFrames(101);
    EXPECT_FLOAT_EQ(Splash().BarValue(), 1.0f) << "100 frames from 0.5";
    // A full bar is not enough to close the page. It also needs the account request and the tour,
    // which the next steps supply one at a time.
    tw.step(2);
    EXPECT_TRUE(PageShown()) << "the account request is not done";
    // The effects are checked without stepping the clock, so the callback itself has to mark the
    // request as done and handle the daily start-up.
    server->userNameCallback(false);
    EXPECT_TRUE(Splash().complateRequest);
    EXPECT_TRUE(DailyRewardsManager::dailyStartupHandled);
    tw.step(1);
    EXPECT_TRUE(PageShown()) << "the tour is not active";
    TutorialManager::ins->active = true;
    ASSERT_TRUE(tw.runUntil(0.5, [] { return !PageShown(); }));
    EXPECT_TRUE((tw.analytics->count("Deactive_SplashScreen") > 0));
    EXPECT_TRUE(transport->timerStatus) << "the start-up window has ended";
    EXPECT_FALSE(Splash().splashLoadingFinished) << "the version gate has no state yet";
    ForceUpdateController::versionState = ENUM_versionCode::normal_state;
    EXPECT_TRUE(tw.runUntil(6, [] { return Splash().splashLoadingFinished; }));
}

// (b) No token: a login, token looks every 0.5 s for 5.5 s, then 5.5 s more for the settings.
TEST_F(SplashSequenceTest, WithoutATokenTheSplashLogsInAndWaitsForATokenAndThenTheSettings) {
    Load(SplashScene::kName);
    ASSERT_TRUE(tw.runUntil(3, [&] { return !server->logins.empty(); }));
    EXPECT_EQ(server->logins, std::vector<std::string>{"-1"});
    const double loginAt = Now();
    ASSERT_TRUE(tw.runUntil(15, [&] { return InMainScene(); }));
    // The 11.0 is 5.5 s of looking for a token plus 5.5 s of waiting for the settings; 0.2 leaves
    // room for the frames in between.
    EXPECT_NEAR(Now() - loginAt, 11.0, 0.2);
    EXPECT_EQ(server->configRequests, 0);
    EXPECT_TRUE(GameConfig::GameConfigStartupHandled);
}

TEST_F(SplashSequenceTest, ATokenThatArrivesIsSeenAtTheNextLook) {
    Load(SplashScene::kName);
    ASSERT_TRUE(tw.runUntil(3, [&] { return !server->logins.empty(); }));
    // Looks fall 0.5, 1.0 and 1.5 s after the login. The token comes at 1.2 s, is still unseen at
    // 1.4 s, and must lead to the settings request by 1.6 s.
    tw.step(1.2);
    UplayerPrefs::SetString(ENUM_prefsKeys::Token, "new-token");
    tw.step(0.2);
    EXPECT_EQ(server->configRequests, 0) << "the look at 1.5 s has not come";
    EXPECT_TRUE(tw.runUntil(0.2, [&] { return server->configRequests == 1; }));
    EXPECT_FALSE(InMainScene());
}

// (c) A failed probe: no remote configuration, the saved settings, no login; the overlay goes
// when the start-up window runs out although the bootstrap never calls back.
TEST_F(SplashSequenceTest, AFailedProbeTakesTheSavedSettingsAndTheWindowReleasesTheOverlay) {
    transport->reachable = false;
    Load(SplashScene::kName);
    ASSERT_TRUE(tw.runUntil(2, [&] { return InMainScene(); }));
    EXPECT_FALSE(FireBaseRemoteConfig::ins->isReady) << "no remote configuration was asked for";
    EXPECT_TRUE(server->logins.empty());
    EXPECT_EQ(server->configRequests, 0);
    EXPECT_EQ(GameConfig::Ins->rewardBoxInterval, GameConfig::kNoRewardBox)
        << "the saved settings (none) were applied";

    // The user-name callback is left uncalled. After 20 s the page is still up, so it is the end
    // of the window that takes it away.
    tw.step(20);
    EXPECT_TRUE(PageShown());
    EXPECT_FALSE(Splash().complateRequest);
    EXPECT_TRUE(tw.runUntil(6, [] { return !PageShown(); }));
    EXPECT_GE(Now(), WebRequest::kStartupWindowSeconds);
}

// (d) The version gate: a forced update never lets the overlay finish; an optional one waits.
TEST_F(SplashSequenceTest, AForcedUpdateStopsTheOverlayAndAnOptionalOneWaits) {
    PastThePage();
    ForceUpdateController::versionState = ENUM_versionCode::force_update;
    tw.step(30);
    EXPECT_FALSE(Splash().splashLoadingFinished);
    ForceUpdateController::versionState = ENUM_versionCode::optional_update;
    tw.step(10);
    EXPECT_FALSE(Splash().splashLoadingFinished);
    // An earlier forced or optional state leaves no lasting block: the overlay finishes once the
    // state turns normal.
    ForceUpdateController::versionState = ENUM_versionCode::normal_state;
    EXPECT_TRUE(tw.runUntil(6, [] { return Splash().splashLoadingFinished; }));
}

// (e) A push reward is paid through the popup once every window is closed.
TEST_F(SplashSequenceTest, APushRewardIsPaidThroughThePopupOnceTheWindowsAreClosed) {
    FirebaseCloudMessaging::rewardId = "push-7";
    server->notificationDiamonds = 25;
    PastThePage();
    // An active child of halfParent counts as an open window. It is created after PastThePage
    // because the handler belongs to the loaded main scene.
    engine::GameObject* window = tw.world.createObject("SomeWindow", HudEvenetHandler::ins->halfParent);
    ASSERT_TRUE(tw.runUntil(6, [] { return Splash().splashLoadingFinished; }));
    EXPECT_EQ(server->notificationRewardIds, std::vector<std::string>{"push-7"});
    tw.step(3);
    CongratulatonManeger& popup = *CongratulatonManeger::ins;
    EXPECT_FALSE(popup.PageShown()) << "a window is open";
    window->setActive(false);
    ASSERT_TRUE(tw.runUntil(1.5, [&] { return popup.PageShown(); }));
    EXPECT_EQ(popup.CongratulatonGuiManager->bonusText->text, "X25");
    // Both ids are back to "-1" as soon as the popup shows, before the player confirms.
    EXPECT_EQ(FirebaseCloudMessaging::rewardId, "-1");
    EXPECT_EQ(CustomNotificationManager::rewardId, "-1");
    // Read with the popup already open, so the 25 added below come from the confirm click.
    const double before = DiamondManager::quantity;
    engine::Button* confirm =
        popup.CongratulatonGuiManager->confirmButton->getComponent<engine::Button>();
    confirm->onClick.invoke();
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, before + 25);
}

// (f) A throwing event call does not stop the overlay.
TEST_F(SplashSequenceTest, AThrowingEventResultDoesNotStopTheOverlay) {
    PastThePage();
    auto* events = tw.spawn<ThrowingEvents>("EventGameManager", nullptr);
    ASSERT_EQ(EventGameManager::ins, events);
    EXPECT_TRUE(tw.runUntil(8, [] { return Splash().splashLoadingFinished; }));
    EXPECT_EQ(events->resultCalls, 1);
}

// The whole start as the desktop game runs it: the staged transport fails its probe at once.
TEST(SplashOfflineStartTest, TheDesktopStartReachesThePlayableBoardWithoutStagedSplashHooks) {
    TestWorld tw;
    // This test has no preferences fixture, so it ties the preferences to its own world's settings
    // and has to undo that at the end.
    UplayerPrefs::Configure(*tw.settings);
    GameConfig::GameConfigStartupHandled = false;
    engine::Log::clear();
    SplashScene::registerIn(tw.world.scenes());
    MainScene::registerIn(tw.world.scenes());
    tw.world.scenes().loadScene(SplashScene::kName);
    ASSERT_TRUE(tw.runUntil(3, [&] {
        return tw.world.scenes().activeSceneName() == MainScene::kName;
    }));
    // The page goes within 6 s, long before the 20 s it outlasts in the failed-probe test, so here
    // it does not wait for the start-up window.
    EXPECT_TRUE(tw.runUntil(6, [] { return !SplashManager::PageShown(); }));
    for (const std::string& line : engine::Log::lines())
        EXPECT_FALSE(line.find("SplashManager") != std::string::npos &&
                     line.find("not built yet") != std::string::npos)
            << line;
    UplayerPrefs::Layer().ForgetConfiguration();
    GameConfig::GameConfigStartupHandled = false;
}

}  // namespace
