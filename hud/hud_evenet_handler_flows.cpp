// The windows whose operations carry logic of their own: the leaderboard's opening, the daily
// and offline-earnings hand-over, the event reward, the clock warning, the update window, the
// notice windows and the sign-in from the login warning.
#include <stdexcept>

#include "boosters/daily_rewards_manager.h"
#include "boosters/offline_earning_manager.h"
#include "core/coin_manager.h"
#include "core/game_manager.h"
#include "core/h_debug.h"
#include "core/player_level.h"
#include "core/time_manager.h"
#include "core/uplayer_prefs.h"
#include "engine/find_in_scene.h"
#include "engine/game_object.h"
#include "engine/text.h"
#include "engine/world.h"
#include "gameplay/touch_controller.h"
#include "hud/game_hud_controller.h"
#include "hud/game_hud_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/leader_board_hud_manager.h"
#include "hud/particle_manager.h"
#include "hud/tutorial_manager.h"
#include "online/event_game_manager.h"
#include "online/force_update_controller.h"
#include "online/game_center_service_manager.h"
#include "online/server_api.h"
#include "store/banner_manager.h"

namespace {

constexpr const char* kClass = "HudEvenetHandler";
constexpr double kOfflinePayWait = 0.3;   // game seconds before the coins start to come
constexpr double kOfferPoll = 0.1;        // while the limited offer is up
constexpr double kEventRewardPoll = 5;    // game seconds between the event reward's looks
constexpr int kEventRewardTourStep = 13;  // the event reward waits for this tour step

bool MainScene() {
    return GameManager::enumRaceType == ENUM_raceType::central;
}

// A missing TouchController counts as every page being down, so a scene without one does not hold
// up the event reward's loop or the banner check after the daily rewards.
bool AllPagesDeactive() {
    return TouchController::ins == nullptr || TouchController::ins->AllPagesDeactive();
}

// The daily rewards pass true when they open and false when they close; the offline-earnings close
// passes false as well.
void Banner(bool destroy) {
    if (BannerManager::ins != nullptr) BannerManager::ins->CheckForBanner(destroy);
}

void ShowMessage(const std::string& text) {
    if (GameHudController::ins != nullptr)
        GameHudController::ins->ShowMsg(text, GameHudController::kMessageSeconds);
}

void SetText(engine::Text* box, const std::string& text) {
    if (box != nullptr) box->text = text;
}

}  // namespace

// The loading page goes up before ReloadOnOpen is asked for the list, so a reply that comes at
// once still finds a page to close. The top statistics hidden here come back in
// CloseTournamentWindow.
void HudEvenetHandler::OpenTournamentWindow() {
    LockBoard();
    OpenLoadingPage(true);
    OpenLoadingAnimation();
    SetShown(tournamentWindow, true);
    PlayClickSound();
    TopStatisticShown(false);
    // The list, its reload and its reply close the loading page; without them the purchase wait
    // closes it.
    if (LeaderBoardHudManager::ins != nullptr)
        LeaderBoardHudManager::ins->ReloadOnOpen();
    else
        HDebug::Log(kClass, "no LeaderBoardHudManager: the leaderboard does not load");
    ShowFeatureTip(FeatureTip::leaderboard);
}

void HudEvenetHandler::OpenDailyRewardsWindow() {
    // This runs ahead of the checks below, so the banner is dealt with even when the window does
    // not open. A second call while the window is up stops at those checks and neither locks the
    // board again nor plays the click.
    Banner(true);
    if (!MainScene() || dailyRewardsWindow == nullptr || dailyRewardsWindow->activeInHierarchy())
        return;
    auto* daily = DailyRewardsManager::instance;
    if (daily == nullptr)
        HDebug::Log(kClass, "DailyRewardsManager is missing; the daily rewards do not load");
    else if (!daily->resultUILoeded && LoadingWindow != nullptr)
        LoadingWindow->setActive(true);  // no purchase wait: the calendar's reply closes it
    LockBoard();
    SetShown(dailyRewardsWindow, true);
    if (daily != nullptr) daily->EnableDailyReward();
    PlayClickSound();
}

// There are two ways out. With setOfflineAfterDaily set, the window hands over to the offline
// earnings and leaves the banner, the UI lock, the board and the click sound alone; otherwise it
// closes in full.
void HudEvenetHandler::CloseDailyRewardsWindow() {
    if (dailyRewardsWindow == nullptr || !dailyRewardsWindow->activeInHierarchy()) return;
    if (setOfflineAfterDaily) {
        // Cleared before the hand-over, so the flag serves for one close and the next one takes
        // the ordinary path.
        setOfflineAfterDaily = false;
        dailyRewardsWindow->setActive(false);
        // The offline-earnings window follows; the board stays locked for it.
        if (TimeManager::ins != nullptr)
            TimeManager::ins->StartRoutine(TimeManager::ins->OpenOfflineEarning());
        else
            HDebug::Log(kClass, "TimeManager is missing; the offline earnings do not open");
        return;
    }
    dailyRewardsWindow->setActive(false);
    // Asked after the window is hidden, so the answer describes the screen without the daily
    // rewards.
    if (AllPagesDeactive()) Banner(false);
    UnlockUiGame();
    UnlockBoard(Unlock::always);
    PlayClickSound();
}

// Closes the window but credits nothing itself: the prize is handed to PayOfflineEarning.
// Unlock::none keeps the board shut through that routine's waits, and the routine opens it.
void HudEvenetHandler::CloseOfflieEarning(double prize, bool particleState) {
    Banner(false);
    openWindow = false;
    RunClose(
        [&] {
            UnlockUiGame();
            OfflineEarningManager* window = GameHudManager::ins != nullptr
                                                ? GameHudManager::ins->offlineEarningManager
                                                : nullptr;
            // The throw leaves the closing steps at this point, so the hiding, the click and the
            // return of the top statistics are skipped; UnlockUiGame has already run.
            if (window == nullptr) throw std::runtime_error("no offline-earnings window");
            window->gameObject().setActive(false);
            PlayClickSound();
            TopStatisticShown(true);
        },
        Unlock::none);
    StartRoutine(PayOfflineEarning(prize, particleState));
}

// Both parameters are taken by value, so they stay valid in the routine's frame across the waits.
// If the limited offer is up in the main scene and closes 0.45 game seconds after the start, the
// looks fall at about 0.3, 0.4 and 0.5, and the coins start at the last one.
engine::Routine HudEvenetHandler::PayOfflineEarning(double prize, bool particleState) {
    co_await engine::wait::seconds(kOfflinePayWait);
    // The scene is tested once, after the first wait; in any other race type the limited offer
    // does not delay the coins.
    if (MainScene())
        while (LimitedTimeOfferObject != nullptr && LimitedTimeOfferObject->activeInHierarchy())
            co_await engine::wait::seconds(kOfferPoll);
    if (particleState) {
        if (ParticleManager::ins != nullptr)
            ParticleManager::ins->CollectCoins(ENUM_coinParticleMode::centerPos);
        else
            HDebug::Log(kClass, "ParticleManager is missing; no coin fly-in");
    }
    // The board opens before the managers are tested for the payment, so a missing CoinManager
    // costs the coins but does not leave the board shut.
    UnlockBoard(Unlock::always);
    if (CoinManager::ins != nullptr)
        CoinManager::ins->StartRoutine(CoinManager::ins->AddCoinDelay(prize));
    else
        HDebug::Log(kClass, "CoinManager is missing; the offline coins are not paid");
}

// Polls until no page is up, the player's level has reached the event's unlock level and the tour
// has reached step 13. The first look comes before any wait, so a player who already qualifies
// gets the window at once; one who moves from step 12 to 13 just after a look waits up to 5 game
// seconds.
engine::Routine HudEvenetHandler::OpenEventRewardWindow() {
    if (EventGameManager::ins == nullptr)
        HDebug::Log(kClass, "EventGameManager is missing; the event reward waits for no level");
    for (;;) {
        // Both managers are read again on each pass, so one that appears later still counts.
        // Without EventGameManager the level threshold is 0; without TutorialManager the step is
        // 0, below 13, and the loop keeps waiting.
        const int unlockLevel =
            EventGameManager::ins != nullptr ? EventGameManager::ins->unlockLevel : 0;
        const int step =
            TutorialManager::ins != nullptr ? TutorialManager::ins->GetCurrentTutorialId() : 0;
        if (AllPagesDeactive() && PlayerLevel::Index() >= unlockLevel &&
            step >= kEventRewardTourStep)
            break;
        co_await engine::wait::seconds(kEventRewardPoll);
    }
    LockBoard();
    SetShown(eventRewardWindow, true);
}

// Both branches end by quitting the game; the stored flag decides what is kept. With CheatingFlag
// at 0 the close sets it to 1 and keeps the progress; with 1 found here, all preferences are
// deleted, the flag among them.
void HudEvenetHandler::CloseTimeWarningWindow() {
    openWindow = false;
    RunClose(
        [&] {
            SetShown(TimeWarningWindow, false);
            PlayClickSound();
        },
        Unlock::always, true);
    if (UplayerPrefs::GetInt(ENUM_prefsKeys::CheatingFlag) < 1) {
        UplayerPrefs::SetInt(ENUM_prefsKeys::CheatingFlag, 1);
        // The present clock reading is stored as the quitting time before the quit is requested.
        UplayerPrefs::SetInt(ENUM_prefsKeys::TimeInSecondWhenQuitting,
                             TimeManager::CurrentTime_seconds());
    } else {
        // Warned before: the game starts over as a new player. The quit must not write the
        // old state back.
        UplayerPrefs::DeleteAll();
        if (GameManager::ins != nullptr) GameManager::ins->saveOnQuit = false;
    }
    if (GameManager::ins != nullptr)
        GameManager::ins->QuitGame();
    else
        world().quit();
}

// The note starts with the necessary-update text and is overwritten only for an optional update,
// the one case that also shows the exit button. The tutorial stays hidden until
// CloseForceUpdateWindow brings it back.
void HudEvenetHandler::OpenForceUpdateWindow() {
    engine::Text* note = forceUpdateWindow != nullptr
                             ? forceUpdateWindow->getComponentInChildren<engine::Text>(true)
                             : nullptr;
    SetText(note, kNecessaryUpdateText);
    if (tutorialParent != nullptr) tutorialParent->setActive(false);
    if (ForceUpdateController::versionState == ENUM_versionCode::optional_update) {
        optionalUpdateOpenedOnce = true;
        // versionState is static and can be read without an object, but the exit button belongs to
        // an instance, so the gate has to be found in the scene.
        auto* gate = engine::FindInScene<ForceUpdateController>(world());
        if (gate != nullptr && gate->exitButton != nullptr) gate->exitButton->setActive(true);
        SetText(note, kOptionalUpdateText);
    }
    LockBoard();
    SetShown(forceUpdateWindow, true);
}

void HudEvenetHandler::CloseForceUpdateWindow() {
    RunClose(
        [&] {
            SetShown(forceUpdateWindow, false);
            auto* gate = engine::FindInScene<ForceUpdateController>(world());
            // Throwing here skips the steps below: the tutorial stays hidden and versionState
            // keeps its value, while the window itself is already hidden.
            if (gate == nullptr || gate->exitButton == nullptr)
                throw std::runtime_error("the version gate's exit button is not in the scene");
            gate->exitButton->setActive(false);
            if (tutorialParent != nullptr) tutorialParent->setActive(true);
            ForceUpdateController::versionState = ENUM_versionCode::normal_state;
        },
        Unlock::ifNoWindow, true);
}

// The texts are filled in before the window is shown, so it does not appear with old wording. Like
// the login and main-scene notices below, it does not touch the board lock.
void HudEvenetHandler::OpenNextVersionWindow() {
    SetText(nextVersionTitleTextBox, nextVersionTitleText);
    SetText(nextVersionBtnTextBox, nextVersionBtnText);
    SetText(nextVersionNoteTextBox, nextVersoinNote);
    SetShown(nextVersionWindow, true);
}

void HudEvenetHandler::CloseNextVersionWindow() {
    SetShown(nextVersionWindow, false);
}

void HudEvenetHandler::OpenLoginWarningWindow() {
    SetText(loginWarningTitleTextBox, loginWarningTitleText);
    SetText(loginWarningBtnTextBox, loginWarningBtnText);
    SetText(loginWarningNoteTextBox, loginWarningNote);
    SetShown(loginWarningWindow, true);
}

void HudEvenetHandler::CloseLoginWarningWindow() {
    SetShown(loginWarningWindow, false);
}

void HudEvenetHandler::OpenForceMainSceneWindow() {
    SetText(forceMainSceneTitleTextBox, forceMainSceneTitleText);
    SetText(forceMainSceneBtnTextBox, forceMainSceneBtnText);
    SetText(forceMainSceneNoteTextBox, forceMainSceneNote);
    SetShown(forceMainSceneWindow, true);
}

void HudEvenetHandler::CloseForceMainSceneWindow() {
    SetShown(forceMainSceneWindow, false);
}

// Swaps the warning for the loading window, saves and uploads the game info, and connects only if
// the upload succeeds. Each early return has to take the loading window down itself, because the
// upload's reply does so only on the full path.
void HudEvenetHandler::SignInGameCenterInLoginWarning() {
    CloseLoginWarningWindow();
    if (LoadingWindow != nullptr) LoadingWindow->setActive(true);
    // A missing service manager is not treated as signed in: the save and upload still go ahead,
    // and the reply logs that no sign-in follows.
    if (GameCenterServiceManager::ins != nullptr &&
        GameCenterServiceManager::ins->GetConnectionState()) {
        if (LoadingWindow != nullptr) LoadingWindow->setActive(false);
        ShowMessage(kAlreadySignedIn);
        return;
    }
    HDebug::Log(kClass, "SignIn");
    if (GameManager::ins != nullptr) GameManager::ins->SaveToPrefab();
    if (ServerApi::ins == nullptr) {
        HDebug::Log(kClass, "no server client: the game info is not uploaded");
        if (LoadingWindow != nullptr) LoadingWindow->setActive(false);
        ShowMessage(kCheckConnection);
        return;
    }
    // The reply can arrive after this object is gone, so the callback holds a handle and looks the
    // handler up again instead of capturing this. If the lookup gives null, it stops before
    // touching any member.
    auto self = handleAs<HudEvenetHandler>();
    StartRoutine(ServerApi::ins->UpdateGameInfo([self](bool success) {
        auto* handler = self.get();
        if (handler == nullptr) return;
        if (success) {
            if (GameCenterServiceManager::ins != nullptr)
                GameCenterServiceManager::ins->OnConnectClick();
            else
                HDebug::Log(kClass, "GameCenterServiceManager is missing; no sign-in");
        } else {
            ShowMessage(kCheckConnection);
        }
        // Reached after success and failure alike. On success it runs as soon as OnConnectClick
        // has returned.
        if (handler->LoadingWindow != nullptr) handler->LoadingWindow->setActive(false);
    }));
}
