#pragma once

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The page switchboard of a game scene. Every window is a scene object switched on and off under
// one of two layer parents: full-screen windows directly under `comlateParent`, half-screen ones
// directly under `halfParent`. A window counts as open while its own object is active in the
// hierarchy; the tour's elements under `tutorialParent` never count. Opening and closing goes
// through here so that the board gate (EventHandleManager), `openWindow` and the top bar's mode
// stay consistent.
//
// Open and close steps by letter: L lock the board on open; A unlock on close always, I unlock on
// close only when no window is left open, - leave the gate; W `openWindow` on open / off on
// close; C coin display on open / level bar on close; T top bar hidden on open / shown on close;
// S the click sound. A close runs its body inside a guard and unlocks after it, so a failing body
// never leaves the board locked: body, then unlock, then any trailing steps.
class HudEvenetHandler : public engine::Behaviour {
  public:
    static inline HudEvenetHandler* ins = nullptr;

    static constexpr float kPurchaseWaitSeconds = 9.5f;
    static constexpr double kUploadDelaySeconds = 3;  // real seconds before an upload
    static constexpr int kUploadRetries = 5;          // after the first upload of a chain
    static constexpr const char* kUiStateError = "NULL ActiveMouse :::: IsUiDeactive";
    static constexpr const char* kCloseError = "HUD Exption ";
    static constexpr const char* kNecessaryUpdateText =
        "Necessary update is required you need to update the game to continue";
    static constexpr const char* kOptionalUpdateText =
        "Optional update is available you can update the game";
    static constexpr const char* kAlreadySignedIn = "Already Signed in!";
    static constexpr const char* kCheckConnection = "Please check your connection!";

    // What a close does with the board gate.
    enum class Unlock { none, always, ifNoWindow };
    // The reward moments that upload the saved game; each first saves what it changed.
    enum UploadTurn { unlockedCar = 1, levelUp = 2, diamondReward = 3 };

    // Windows and pages, set in the scene (null when the scene has none).
    engine::GameObject* speedXTwoWindow = nullptr;
    engine::GameObject* CurrencyExchangeWindow = nullptr;
    engine::GameObject* DiamondShopWindow = nullptr;
    engine::GameObject* luckySpinWindow = nullptr;
    engine::GameObject* tournamentWindow = nullptr;
    engine::GameObject* shopWindow = nullptr;
    std::string ufoWindow;  // template of the helicopter-bonus window, made on open
    engine::GameObject* QuestWindows = nullptr;
    engine::GameObject* BoostsWindow = nullptr;
    engine::GameObject* MemberWindow = nullptr;
    engine::GameObject* TimeWarningWindow = nullptr;
    engine::GameObject* lockBackground = nullptr;  // full-screen cover, a full-screen window
    engine::GameObject* changeUsername = nullptr;
    engine::GameObject* RestoreDataPage = nullptr;
    engine::GameObject* LoadingWindow = nullptr;  // the loading page, a full-screen window
    engine::GameObject* loadingObject = nullptr;  // the spinner inside it
    engine::GameObject* freeUpgradeWindow = nullptr;
    engine::GameObject* profileGallery = nullptr;
    engine::GameObject* flagGallery = nullptr;
    engine::GameObject* userInfoWindow = nullptr;
    engine::GameObject* playServiceWindow = nullptr;
    engine::GameObject* GameCenterObject = nullptr;
    engine::GameObject* unlockTourItemWindow = nullptr;
    engine::GameObject* forceUpdateWindow = nullptr;
    engine::GameObject* rateUsWindow = nullptr;
    engine::GameObject* restoreAccount = nullptr;
    engine::GameObject* eventRewardWindow = nullptr;
    engine::GameObject* exitWindow = nullptr;
    engine::GameObject* freeDeliveryWindow = nullptr;
    engine::GameObject* bigSaleWindow = nullptr;
    engine::GameObject* nextVersionWindow = nullptr;
    engine::GameObject* loginWarningWindow = nullptr;
    engine::GameObject* forceMainSceneWindow = nullptr;
    engine::GameObject* dailyRewardsWindow = nullptr;
    engine::GameObject* dailyRewardsIcon = nullptr;  // the HUD's daily-reward button
    engine::GameObject* mediationTestButton = nullptr;
    engine::GameObject* rewardedAdTestButton = nullptr;  // the second diagnostic button
    engine::GameObject* comlateParent = nullptr;         // full-screen window layer
    engine::GameObject* halfParent = nullptr;            // half-screen window layer
    engine::GameObject* tutorialParent = nullptr;        // tour layer
    engine::GameObject* LimitedTimeOfferObject = nullptr;
    engine::GameObject* carExhibitionPage = nullptr;
    engine::GameObject* installFirstCrossObject = nullptr;
    engine::GameObject* installSecondCrossObject = nullptr;
    engine::GameObject* rewardBoxPage = nullptr;
    engine::GameObject* blackPage = nullptr;  // dark cover of the idle hints

    bool optionalUpdateOpenedOnce = false;
    int updateGameInfoCounter = 0;  // retries used by the running upload chain
    bool recursiveCall = false;     // an upload chain is running
    bool byOtherPage = false;       // the diamond shop was opened from another page
    bool openWindow = false;
    bool setOfflineAfterDaily = false;
    bool playAnimationReward = false;
    bool waitingForPurchaseResult = false;
    bool checkerForLoadingStarted = true;
    float purchaseLoadingTimer = std::numeric_limits<float>::max();
    bool checkLeaderboardResult = false;

    // Texts of the three notice windows.
    std::string nextVersoinNote =
        "This feature will be available in the next update. Please stay tuned!";
    std::string nextVersionBtnText = "OK";
    std::string nextVersionTitleText = "Coming Soon";
    std::string loginWarningNote =
        "Before purchasing a subscription to be able to restore your purchases on another "
        "iPhone, you need to log in with Game Center. We do not collect your data and purpose of "
        "login is solely to restore purchases.";
    std::string loginWarningBtnText = "Login";
    std::string loginWarningTitleText = "Login";
    std::string forceMainSceneNote =
        "In order to purchase your subscription, please exit from the event and proceed from the "
        "main game.";
    std::string forceMainSceneBtnText = "OK";
    std::string forceMainSceneTitleText = "Membership Purchase";
    float updateEventDataTime = -std::numeric_limits<float>::max();
    float updateEventDataPeriod = 300;
    engine::Text* nextVersionTitleTextBox = nullptr;
    engine::Text* nextVersionBtnTextBox = nullptr;
    engine::Text* nextVersionNoteTextBox = nullptr;
    engine::Text* loginWarningTitleTextBox = nullptr;
    engine::Text* loginWarningBtnTextBox = nullptr;
    engine::Text* loginWarningNoteTextBox = nullptr;
    engine::Text* forceMainSceneTitleTextBox = nullptr;
    engine::Text* forceMainSceneBtnTextBox = nullptr;
    engine::Text* forceMainSceneNoteTextBox = nullptr;

    // The first instance wins; a later one destroys its own scene object. In the main scene the
    // diagnostic buttons follow DevelopmentManager's mediation switch.
    void Awake() override;
    void OnDestroy() override;
    // The purchase wait of the loading page.
    void Update() override;
    std::string className() const override { return "HudEvenetHandler"; }

    // True when no direct child of either window layer is active in the hierarchy. Never throws:
    // a missing layer parent logs "NULL ActiveMouse :::: IsUiDeactive" and answers true.
    bool IsUiDeactive() const;

    // lockBackground on / off.
    void LockUiGame();
    void UnlockUiGame();
    void SetWindowState(bool state);

    // With goingToPurchase the page closes by itself 9.5 s of frame time after the wait began;
    // without, only whoever opened it closes it. The page leaves the board gate alone.
    void OpenLoadingPage(bool goingToPurchase);
    void CloseLoadingPage();
    void OpenLoadingAnimation();
    void CloseLoadingAnimation();
    // The purchase-wait half of OpenLoadingPage without the page, and of CloseLoadingPage.
    void SetCheckerVariables();
    void ResetCheckerVariables();

    // Runs every close of the order table below, each in full whether or not its window is open
    // (only the daily window's close stops when its window is not up). The tour calls it before
    // it points.
    void CloseAllWindows();
    // The order of CloseAllWindows, by name.
    struct CloseStep {
        std::string name;
        std::function<void(HudEvenetHandler&)> run;
    };
    static const std::vector<CloseStep>& CloseAllOrder();

    // Started by the reward moment: when the game-services account is signed in, waits 3 s of
    // real time (timeScale 0 included) and starts SendUpdateGameInfo(turn); signed out, nothing.
    engine::Routine UploadGameInfo(int turn);
    // One chain: saves the value the turn changed (every turn, also while another chain runs, so
    // the upload carries it), then uploads; a failure retries at once, at most five times per
    // chain. Chains that overlap share the retry counter.
    void SendUpdateGameInfo(int turn);

    // Editor bindings of the two diagnostic buttons.
    void ShowMediationTest();
    void ShowRewardedAdTest();

    // The windows' open and close operations; the letters are those above. A window of the
    // main scene only does nothing in the event scene.
    void OpenSpeedXTwo();                    // L, on, S, C
    void CloseSpeedXTwo();                   // G(off), I, S, C, speed label; tour reward at step 17
    void OpenCurrencyExchange();             // closes the diamond shop and the shop; on, S, C, L
    void CloseCurrencyExchange(bool sound);  // G(off, S?, C), I
    void OpenDiamondShop(bool byOther);  // W, on, exchange closed, S, C, L; catalogue if byOther
    void CloseDiamondShop(bool sound);   // W, G(off, S?, C unless byOtherPage), I
    void OpenLuckySpin();                // W, L, on, S, C, tip 1
    void CloseLuckySpin();               // W, G(off, S, C, the three labels), I
    void OpenUfoWindow();                // L, counted, made as the layer's first child
    void CloseUfoWindow();               // G(destroyed, labels, C), A
    void OpenTournamentWindow();         // L, loading page, on, S, T; tip 4
    void CloseTournamentWindow();        // G(off, S, T), I
    void OpenQuestWindow();              // W, L, on, S, C, tip 2
    void CloseQuestWindow();             // W, G(quest badge, off, S, C), I
    void OpenBoostWindow();              // W, L, on, S, C, tip 3
    void CloseBoostWindow();             // W, G(off, S, C), I
    void OpenMemberWindow();             // main scene: W, L, on, S, T
    void CloseMemberWindow();            // main scene: G(diamond shop closed, W, off, S, T), I
    void OpenFirstCrossPage();           // L, on
    void CloseFirstCrossPage();          // A, off
    void OpenSecondCrossPage();          // L, on
    void CloseSecondCrossPage();         // main scene: A, off
    void OpenRewardBoxPage();            // L, on
    void CloseRewardBoxPage();           // off; the reward popup that follows keeps the lock
    void CloseLimitedOfferPage();        // banner, A, off
    void OpenCarExhibition();            // L, on, catalogue
    void CloseCarExhibition();           // A, off
    void OpenOtherShop();                // W, L, user info closed, shop, upgrade tab, S
    void OpenUserInfoWindow();           // W, L, on, S
    void CloseUserInfoWindow();          // W, E(off, S), I
    void OpenRankWindowInCareer();       // from level 7 or in the event scene: the leaderboard
    void OpenFreeUpgradeWindow();        // W, L, on
    void CloseFreeUpgradeWindow();       // W, E(off, S), I
    void CloseEventRewardWindow();       // E(off), A
    void OpenTimeWarningWindow();        // W, L, on
    void OpenChangeUsernameWindow();     // on, S
    void CloseChangeUsernameWindow();    // off, S
    void OpenProfileGallery();           // on, S
    void CloseProfileGallery();          // off, S
    void OpenFlagGallery();              // on, S
    void CloseFlagGallery();             // off, S
    void OpenPlayService();              // on, S
    void ClosePlayService();             // off, S
    void OpenGameCenter();               // S, on
    void CloseGameCenterService();       // main scene: off, S
    void OpenRestoreAccount();           // no window: the account signs out; else L, on
    void CloseRestoreAccount();          // E(off), A
    void OpenFreeDeliveryWindow();       // L, on, S, T
    void CloseFreeDeliveryWindow();      // E(off, S, T), I

    // Timed routine that the caller starts: waits in 5 s steps of game time while a page is
    // open, the player is below the event's level or the tour is before step 13; then L, on.
    engine::Routine OpenEventRewardWindow();
    // The clock warning's button: E(off, S), A; a first warning records CheatingFlag 1 and the
    // time, a second empties the whole store (a player caught twice starts over); then quits.
    void CloseTimeWarningWindow();
    // The daily-reward window; main scene only, opened once at a time.
    void OpenDailyRewardsWindow();
    // With setOfflineAfterDaily the offline-earnings window follows and the board stays locked.
    void CloseDailyRewardsWindow();
    // The offline-earnings window's collect: pays `prize` coins 1.5 s later (after the limited
    // offer has gone, in the main scene), with the coin fly-in when particleState.
    void CloseOfflieEarning(double prize, bool particleState);
    // The update window: necessary or, in the optional state, optional with its exit button.
    void OpenForceUpdateWindow();
    void CloseForceUpdateWindow();  // the exit button: E(off, button off, tour layer on), I
    // The three notice windows: the handler's texts, then on; the close hides.
    void OpenNextVersionWindow();
    void CloseNextVersionWindow();
    void OpenLoginWarningWindow();
    void CloseLoginWarningWindow();
    void OpenForceMainSceneWindow();
    void CloseForceMainSceneWindow();
    // The login warning's button: the platform account's sign-in after a cloud save.
    void SignInGameCenterInLoginWarning();

    // The conventions for the windows' own operations.
    void LockBoard();                    // L
    void UnlockBoard(Unlock rule);       // A, I or -
    void CoinMode(bool coinMode);        // C: true on open, false on close
    void TopStatisticShown(bool shown);  // T: false on open, true on close
    void PlayClickSound();               // S
    // Switches a window on or off; a missing window throws (inside a close that is the guard's).
    static void SetShown(engine::GameObject* window, bool shown);
    // A close: body inside the guard (withLog: "HUD Exption " and the message; without: silent),
    // then the unlock.
    void RunClose(const std::function<void()>& body, Unlock unlock, bool withLog = false);

    // The one-time tips of four feature windows, shown by their openings.
    enum class FeatureTip { luckySpin = 1, quest = 2, warps = 3, leaderboard = 4 };
    void ShowFeatureTip(FeatureTip tip);

    // Windows whose operations the buy button and the tour need.
    void OpenShop();             // L, on, C, S
    void CloseShop(bool sound);  // G(off, C, S?), A
    void OpenBigSaleWindow();    // L, on, S, T
    void CloseBigSaleWindow();   // G(off, S, T), I, then C
    // The feature-unlocked page of the tour and the new event.
    void OpenUnlockTourItemPage();   // L, on
    void CloseUnlockTourItemPage();  // E(off, S), A
    void OpenRestoreDataPage();  // L, on
    // Off, RestoreGameDataManager::isOpen cleared, -.
    void CloseRestoreDataPage();
    // The exit window of the back key.
    void OpenExitWindow();   // L, on
    void CloseExitWindow();  // E(off), A

    // The reward pages, run by their controllers (GameHudManager's unlockedCarHudController and
    // levelUpHudController); a scene without the page logs it and releases the page order.
    void OpenUnlockCarPage(int firstCarIndex);
    void CloseUnlockCarPage();
    void OpenLevelUpPage(int level);
    void CloseLevelUpPage();
    // Banner off, W, L, T, on.
    void OpenRateUsWindow();
    // G(W unless the level-up page is up, off, S, T, the unlocked-car page's order released),
    // I (kept shut while a level-up page waits); then the banner when no page is left.
    void CloseRateUsWindow();
    // Main scene only: asks for a running event when the player is at the event's level or
    // updateEventDataPeriod seconds of game time have passed since the last such ask.
    void RefreshEventData();

  private:
    // One upload of the running chain; failures come back here until the retries are used.
    void Upload(int turn);
    void OnUploadDone(int turn, bool success);
    void SaveForTurn(int turn);
    // The offline coins after the offline-earnings window closed.
    engine::Routine PayOfflineEarning(double prize, bool particleState);
};
