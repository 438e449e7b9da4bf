/*
 * Runs one of two coroutine chains, picked in Start by isExternal. The external chain probes the
 * network, moves the bar in steps, gets the settings under way and starts loading the next scene.
 * The other one moves the bar from 0.5 to 1, holds until its conditions are met or the connection
 * has failed, hides the page and then passes the gates in a fixed order. The time-out and failure
 * state kept by WebRequest ends several of the waits early, while the gates after the page is
 * hidden have no time limit.
 */
#include "core/splash_manager.h"

#include <functional>
#include <string>

#include "boosters/daily_rewards_manager.h"
#include "boosters/offline_earning_manager.h"
#include "core/enum_prefs_keys.h"
#include "core/game_config.h"
#include "core/game_manager.h"
#include "core/h_debug.h"
#include "core/uplayer_prefs.h"
#include "engine/game_object.h"
#include "engine/game_time.h"
#include "engine/scene_manager.h"
#include "engine/singleton.h"
#include "engine/slider.h"
#include "engine/world.h"
#include "hud/congratulaton_maneger.h"
#include "hud/enum_shop_reward_type.h"
#include "hud/game_hud_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/sound_manager.h"
#include "hud/tutorial_manager.h"
#include "online/custom_notification_manager.h"
#include "online/event_game_manager.h"
#include "online/fire_base_remote_config.h"
#include "online/firebase_analytics.h"
#include "online/firebase_cloud_messaging.h"
#include "online/force_update_controller.h"
#include "online/one_time_notification_manager.h"
#include "online/server_api.h"
#include "online/web_request.h"
#include "store/member_ship_manager.h"

namespace wait = engine::wait;

namespace {

constexpr const char* kClass = "SplashManager";
constexpr int kSplashFrameRate = 60;

// The start-up window has passed, or the last probe failed.
bool WindowPassed() {
    return WebRequest::GetTimeOutState();
}

bool TokenStored() {
    return UplayerPrefs::GetString(ENUM_prefsKeys::Token) != UplayerPrefs::kAbsentText;
}

bool ConnectionFailed() {
    return WebRequest::StartConnectionFailed();
}

// An object that is active itself but sits under an inactive parent does not count as shown.
bool Shown(const engine::GameObject* object) {
    return object != nullptr && object->activeInHierarchy();
}

// The overlay's event calls must not stop it: whatever they throw is dropped.
void Guarded(const std::function<void()>& call) {
    try {
        call();
    } catch (...) {  // NOLINT(bugprone-empty-catch): the overlay goes on, as designed
    }
}

void LoginInBackground() {
    // The routine is started on the ServerApi object, so it is not tied to the life of the splash.
    // Nothing awaits it here: the splash scene polls for the stored token instead, and the overlay
    // simply goes on.
    if (ServerApi* server = ServerApi::ins)
        server->StartRoutine(server->Authenticate("-1"));
    else
        HDebug::Log(kClass, "no ServerApi for the background login");
}

}  // namespace

void SplashManager::Awake() {
    engine::claimSingleton(ins, this);
}

void SplashManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

bool SplashManager::PageShown() {
    return ins != nullptr && Shown(ins->splashScreenPage);
}

float SplashManager::BarValue() const {
    return bar_;
}

void SplashManager::SetBar(float value) {
    // bar_ is the value the loops test, and the slider only mirrors it. The loading therefore
    // advances in the same way when no slider is set.
    bar_ = value;
    if (loadSlider != nullptr) loadSlider->setValue(value);
}

void SplashManager::ShowBar() {
    // The parent is activated as well, because the slider stays hidden under an inactive parent.
    if (loadSlider != nullptr && loadSlider->gameObject().parent() != nullptr)
        loadSlider->gameObject().parent()->setActive(true);
    if (loadSlider != nullptr) loadSlider->gameObject().setActive(true);
}

void SplashManager::Start() {
    if (!isExternal) {
        FirebaseAnalytics::LogEvent("Start_Game");
        StartRoutine(LoadingGame());
        return;
    }
    time().targetFrameRate = kSplashFrameRate;
    FirebaseAnalytics::LogEvent("Start_SpalshScreen");
    WebRequest* transport = WebRequest::ins;
    if (transport == nullptr) {
        HDebug::Log(kClass, "no WebRequest to probe the network: the splash goes on offline");
        StartRoutine(LoadAsyncScene());
        return;
    }
    // Whatever the probe answers, the loading goes on.
    auto self = handleAs<SplashManager>();
    // The callback holds a handle and resolves it only when the probe answers, so an answer that
    // comes after this object is destroyed starts nothing.
    StartRoutine(transport->CheckInternetConnectivity([self](bool) {
        if (SplashManager* splash = self.get()) splash->StartRoutine(splash->LoadAsyncScene());
    }));
}

engine::Routine SplashManager::LoadAsyncScene() {
    ShowBar();
    co_await wait::seconds(0.3);
    // From 0 the bar reaches about 0.25 in five steps of 0.05, roughly half a second. The limit of
    // 0.24 lies between the fourth and fifth steps, so float rounding cannot change their number.
    while (bar_ <= 0.24f && !WindowPassed()) {
        if (bar_ < 0.25f) SetBar(bar_ + 0.05f);
        co_await wait::realSeconds(0.1);
    }
    if (!WindowPassed()) {
        FireBaseRemoteConfig* remote = FireBaseRemoteConfig::ins;
        if (remote != nullptr)
            remote->RunFirebase();
        else
            HDebug::Log(kClass, "no FireBaseRemoteConfig: the configured addresses stay");
        // The bar doubles as the limit of this wait: from 0.25 to 0.35 in steps of 0.01 is about
        // ten frames, after which the start goes on even if the remote configuration is not ready.
        while (remote != nullptr && !remote->isReady && bar_ < 0.35f) {
            SetBar(bar_ + 0.01f);
            co_await wait::nextFrame();
        }
    }
    // Jumps to the same value whichever way the loops above ended, so the last stretch has a known
    // starting point.
    SetBar(0.4f);
    co_await AuthenticateAndLoadConfig();
    const auto load = world().scenes().loadSceneAsync(kNextScene);
    // Moves the bar from 0.4 to just past 0.5, about eleven frames, and then the routine ends
    // whether or not the load is done.
    while (!load->isDone && bar_ <= 0.5f) {
        SetBar(bar_ + 0.01f);
        co_await wait::nextFrame();
    }
}

engine::Routine SplashManager::AuthenticateAndLoadConfig() {
    GameConfig* config = GameConfig::Ins;
    if (config == nullptr) {
        HDebug::Log(kClass, "no GameConfig: the main scene starts from the defaults");
        co_return;
    }
    // When the window has already passed, the login and both polls are skipped, so this path adds
    // no waiting.
    if (!GameConfig::GameConfigStartupHandled && WindowPassed()) {
        config->LoadConfigGame();
        co_return;
    }
    // The settings routine belongs to the surviving configuration, so the scene switch does not
    // end it.
    if (TokenStored()) {
        config->StartRoutine(config->LoadConfigFromServer());
    } else {
        LoginInBackground();
        // Makes at most 11 polls (5.5 s / 0.5 s). A token that is seen at the third poll starts
        // the settings routine after about 1.5 s and ends the loop.
        for (double waited = 0; !WindowPassed() && waited < kLoginWaitSeconds;
             waited += kTokenPollSeconds) {
            co_await wait::realSeconds(kTokenPollSeconds);
            if (TokenStored()) {
                config->StartRoutine(config->LoadConfigFromServer());
                break;
            }
        }
    }
    // Setting the flag here makes the loop below end before its first wait when the window has
    // passed.
    if (WindowPassed()) GameConfig::GameConfigStartupHandled = true;
    // This limit comes on top of the login wait: with no token and the window still open, the two
    // add up to about 11 s before the scene load begins.
    for (double waited = 0; !GameConfig::GameConfigStartupHandled && waited < kConfigWaitSeconds;
         waited += kConfigPollSeconds)
        co_await wait::realSeconds(kConfigPollSeconds);
    // Set also when the poll gave up, so the settings step counts as over from here on.
    GameConfig::GameConfigStartupHandled = true;
}

engine::Routine SplashManager::LoadingGame() {
    // Switched off while the bar fills and the overlay waits; HidePage switches it on again.
    if (WebRequest::ins != nullptr) WebRequest::ins->timerStatus = false;
    splashLoadingFinished = false;
    SetBar(0.5f);
    ShowBar();
    // Counted in whole steps: 100 frames from 0.5, whatever the float sum rounds to.
    while (bar_ < 1 - kOverlayStep / 2) {
        SetBar(bar_ + kOverlayStep);
        co_await wait::nextFrame();
    }
    SetBar(1);
    // A failed connection stands in for both conditions, so a start without a network does not
    // stay here waiting for them.
    while (!(complateRequest && DailyRewardsManager::dailyStartupHandled) && !ConnectionFailed())
        co_await wait::nextFrame();
    SetBar(1);
    co_await wait::seconds(0.2);
    // A tour manager that does not exist yet counts as not active, so the instance is looked up
    // again on each frame.
    while (!(TutorialManager::ins != nullptr && TutorialManager::ins->active) &&
           !ConnectionFailed())
        co_await wait::nextFrame();
    HidePage();
    co_await WaitForGates();
    co_await WaitForEventResults();
    AskNotificationRewards();
    splashLoadingFinished = true;
}

void SplashManager::HidePage() {
    // PageShown turns false here, before the music and the login are started.
    if (splashScreenPage != nullptr) splashScreenPage->setActive(false);
    if (WebRequest::ins != nullptr) WebRequest::ins->timerStatus = true;
    Guarded([] {
        if (EventGameManager::ins != nullptr) EventGameManager::ins->CheckOfflineExistEvent();
    });
    FirebaseAnalytics::LogEvent("Deactive_SplashScreen");
    StartSound();
    LoginInBackground();
}

void SplashManager::StartSound() {
    if (SoundManager* sound = SoundManager::ins) {
        sound->LoadSoundState();
        sound->PlayMusicForBooster();
    } else {
        HDebug::Log(kClass, "no SoundManager to start the music");
    }
}

engine::Routine SplashManager::WaitForGates() {
    // A forced update never lets the game past this point.
    while (ForceUpdateController::versionState == ENUM_versionCode::not_intialize)
        co_await wait::seconds(0.1);
    // Holds in each state other than normal_state and looks again every 0.1 s, so a later change
    // to normal_state lets the routine go on.
    while (ForceUpdateController::versionState != ENUM_versionCode::normal_state)
        co_await wait::seconds(0.1);
    // A missing HUD manager or earnings manager counts as no window, which ends the wait at once.
    auto offlineWindowShown = [] {
        return GameHudManager::ins != nullptr &&
               GameHudManager::ins->offlineEarningManager != nullptr &&
               Shown(&GameHudManager::ins->offlineEarningManager->gameObject());
    };
    while (offlineWindowShown()) co_await wait::seconds(0.1);
    // This pause runs even when no window was shown.
    co_await wait::seconds(2);
}

engine::Routine SplashManager::WaitForEventResults() {
    Guarded([] {
        if (EventGameManager::ins != nullptr) EventGameManager::ins->GetResultOfEvent();
    });
    // Outside the central race the result is false whatever the window does, so only that race can
    // hold the routine here.
    auto eventWindowShown = [] {
        return GameManager::enumRaceType == ENUM_raceType::central &&
               HudEvenetHandler::ins != nullptr && Shown(HudEvenetHandler::ins->eventRewardWindow);
    };
    while (eventWindowShown()) co_await wait::seconds(1);
    // Started after the result window has closed. The routine runs on the event manager and so
    // belongs to that object, not to the splash.
    Guarded([] {
        if (EventGameManager* events = EventGameManager::ins)
            events->StartRoutine(events->CheckingEveryFewMinutes());
    });
    if (MemberShipManager::ins != nullptr) MemberShipManager::ins->AddDailyDiamond();
    co_await wait::seconds(2);
}

void SplashManager::AskNotificationRewards() {
    auto self = handleAs<SplashManager>();
    for (const std::string& rewardId :
         {FirebaseCloudMessaging::rewardId, CustomNotificationManager::rewardId}) {
        // The id "-1" means there is no reward to ask for. Two other ids give two separate
        // requests, each paying its own count, and a count of 0 or less pays nothing.
        if (rewardId == "-1") continue;
        ServerApi* server = ServerApi::ins;
        if (server == nullptr) {
            HDebug::Log(kClass, "no ServerApi to ask for a notification reward");
            // Leaves only the loop; the one-time offer below is still handled.
            break;
        }
        StartRoutine(server->NotificationRewards(rewardId, [self](int count) {
            SplashManager* splash = self.get();
            if (splash != nullptr && count > 0)
                splash->StartRoutine(splash->GetNotificationReward(count));
        }));
    }
    if (FirebaseCloudMessaging::oneTimeCheck) {
        if (OneTimeNotificationManager* offer = OneTimeNotificationManager::ins)
            offer->StartRoutine(offer->Initialize());
        else
            HDebug::Log(kClass, "no OneTimeNotificationManager for the announced offer");
    }
}

engine::Routine SplashManager::GetNotificationReward(int count) {
    co_await wait::seconds(1);
    // Looks once a second, the first time after the 1 s pause above. Without a HudEvenetHandler
    // there is no window to wait for and the popup is used at once.
    while (HudEvenetHandler::ins != nullptr && !HudEvenetHandler::ins->IsUiDeactive())
        co_await wait::seconds(1);
    if (CongratulatonManeger* popup = CongratulatonManeger::ins)
        popup->SetShopCongratuatonEvent(ENUM_shopRewardType::Diamonds, count);
    else
        HDebug::Log(kClass, "no reward popup for the notification diamonds");
    FirebaseCloudMessaging::ResetRewardId();
    CustomNotificationManager::ResetRewardId();
}
