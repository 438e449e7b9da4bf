/*
 * Switches the game's windows on and off and keeps the board gate, the top bar and the click sound
 * in step with them. An open usually locks the board and then shows its window; most closes pass
 * their work to RunClose, which catches errors and applies an unlock rule afterwards. The rule
 * that depends on other windows asks IsUiDeactive, so the closing window must be off by then. The
 * unlocked-car and level-up pages are handed to their own controllers. Besides windows, Update
 * times out a purchase wait, and SendUpdateGameInfo saves a reward and uploads the game info with
 * retries.
 */
#include "hud/hud_evenet_handler.h"

#include <exception>
#include <limits>
#include <stdexcept>

#include "core/development_manager.h"
#include "core/diamond_manager.h"
#include "core/game_manager.h"
#include "core/h_debug.h"
#include "core/scene_log.h"
#include "core/level_manager.h"
#include "core/restore_game_data_manager.h"
#include "core/not_built_yet.h"
#include "engine/game_object.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "gameplay/parking_lot_manager.h"
#include "gameplay/touch_controller.h"
#include "hud/click_sound_fx_controller.h"
#include "hud/event_handle_manager.h"
#include "hud/game_hud_controller.h"
#include "hud/game_hud_manager.h"
#include "hud/level_up_hud_controller.h"
#include "hud/ui_page_priority_manager.h"
#include "hud/unlocked_car_hud_controller.h"
#include "online/event_game_manager.h"
#include "online/google_play_service_manager.h"
#include "online/server_api.h"
#include "store/banner_manager.h"
#include "store/google_moblie_ad_script.h"

namespace {

constexpr const char* kClass = "HudEvenetHandler";
// Stands for "no wait running": subtracting it from the current time gives a huge negative number,
// which can't reach kPurchaseWaitSeconds.
constexpr float kIdleTimer = std::numeric_limits<float>::max();

UnlockedCarHudController* UnlockedCarPage() {
    return GameHudManager::ins != nullptr ? GameHudManager::ins->unlockedCarHudController : nullptr;
}

LevelUpHudController* LevelUpPage() {
    return GameHudManager::ins != nullptr ? GameHudManager::ins->levelUpHudController : nullptr;
}

void CheckForBanner(bool destroyBanner) {
    if (BannerManager::ins != nullptr) BannerManager::ins->CheckForBanner(destroyBanner);
}

// Tests activeInHierarchy, so a window that is switched on under an inactive layer does not count
// as open.
bool AnyDirectChildActive(const engine::GameObject& layer) {
    for (const auto& child : layer.children())
        if (child->activeInHierarchy()) return true;
    return false;
}

}  // namespace

void HudEvenetHandler::Awake() {
    // A duplicate stops here, so it leaves the diagnostic buttons as the first instance set them.
    if (!engine::claimSingleton(ins, this)) return;
    if (GameManager::enumRaceType != ENUM_raceType::central) return;
    // Without a DevelopmentManager both diagnostic buttons are switched off.
    const bool diagnostics =
        DevelopmentManager::ins != nullptr && DevelopmentManager::ins->MediationTestSuite;
    if (mediationTestButton != nullptr) mediationTestButton->setActive(diagnostics);
    if (rewardedAdTestButton != nullptr) rewardedAdTestButton->setActive(diagnostics);
}

void HudEvenetHandler::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

bool HudEvenetHandler::IsUiDeactive() const {
    // Only the direct children are windows; a window inside another does not count on its own,
    // and the tour layer never does.
    if (comlateParent == nullptr || halfParent == nullptr) {
        // Answering true here means that a close with Unlock::ifNoWindow still opens the board
        // when a layer is missing, instead of leaving it shut.
        HDebug::Log(kClass, kUiStateError);
        return true;
    }
    return !AnyDirectChildActive(*comlateParent) && !AnyDirectChildActive(*halfParent);
}

void HudEvenetHandler::LockUiGame() {
    if (lockBackground != nullptr) lockBackground->setActive(true);
}

void HudEvenetHandler::UnlockUiGame() {
    if (lockBackground != nullptr) lockBackground->setActive(false);
}

void HudEvenetHandler::SetWindowState(bool state) {
    openWindow = state;
}

// Runs the purchase wait as a small state machine: idle while waitingForPurchaseResult is false,
// then a first frame that notes the start time, then a comparison on each later frame. A wait
// first seen at 100.0 s closes the page on the first frame at or after 109.5 s.
void HudEvenetHandler::Update() {
    if (!waitingForPurchaseResult) {
        purchaseLoadingTimer = kIdleTimer;
        return;
    }
    const auto now = static_cast<float>(time().time);
    // SetCheckerVariables only clears this flag; the start time is taken here, on the first Update
    // after it. Calling SetCheckerVariables again during a wait therefore restarts the full 9.5
    // seconds.
    if (!checkerForLoadingStarted) {
        checkerForLoadingStarted = true;
        purchaseLoadingTimer = now;
    }
    if (now - purchaseLoadingTimer >= kPurchaseWaitSeconds) {
        purchaseLoadingTimer = kIdleTimer;
        waitingForPurchaseResult = false;
        CloseLoadingPage();
    }
}

void HudEvenetHandler::OpenLoadingPage(bool goingToPurchase) {
    // The wait is armed even if the scene has no LoadingWindow, since the two are independent.
    if (goingToPurchase) SetCheckerVariables();
    if (LoadingWindow != nullptr) LoadingWindow->setActive(true);
}

void HudEvenetHandler::CloseLoadingPage() {
    // Disarms the wait first, so a result that arrives early also stops the timeout from closing a
    // page opened later for another reason.
    ResetCheckerVariables();
    if (LoadingWindow != nullptr) LoadingWindow->setActive(false);
    // The spinner is left on so the page is ready the next time it opens.
    if (loadingObject != nullptr) loadingObject->setActive(true);
}

void HudEvenetHandler::OpenLoadingAnimation() {
    if (loadingObject != nullptr) loadingObject->setActive(true);
}

void HudEvenetHandler::CloseLoadingAnimation() {
    if (loadingObject != nullptr) loadingObject->setActive(false);
}

void HudEvenetHandler::SetCheckerVariables() {
    waitingForPurchaseResult = true;
    checkerForLoadingStarted = false;
}

void HudEvenetHandler::ResetCheckerVariables() {
    waitingForPurchaseResult = false;
    // True means that no start time is due; only SetCheckerVariables asks for a new one.
    checkerForLoadingStarted = true;
}

// Built once on first use and shared by all callers. The names serve only the log lines of
// CloseAllWindows; the steps run in the order listed.
const std::vector<HudEvenetHandler::CloseStep>& HudEvenetHandler::CloseAllOrder() {
    // The fixed order of the tour's close-everything.
    static const std::vector<CloseStep> order = {
        {"CloseShop(false)", [](HudEvenetHandler& h) { h.CloseShop(false); }},
        {"CloseSpeedXTwo()", [](HudEvenetHandler& h) { h.CloseSpeedXTwo(); }},
        {"CloseCurrencyExchange(false)",
         [](HudEvenetHandler& h) { h.CloseCurrencyExchange(false); }},
        {"CloseDiamondShop(false)", [](HudEvenetHandler& h) { h.CloseDiamondShop(false); }},
        {"CloseLuckySpin()", [](HudEvenetHandler& h) { h.CloseLuckySpin(); }},
        {"CloseTournamentWindow()", [](HudEvenetHandler& h) { h.CloseTournamentWindow(); }},
        {"CloseUserInfoWindow()", [](HudEvenetHandler& h) { h.CloseUserInfoWindow(); }},
        {"CloseQuestWindow()", [](HudEvenetHandler& h) { h.CloseQuestWindow(); }},
        {"CloseBoostWindow()", [](HudEvenetHandler& h) { h.CloseBoostWindow(); }},
        {"CloseMemberWindow()", [](HudEvenetHandler& h) { h.CloseMemberWindow(); }},
        {"CloseChangeUsernameWindow()", [](HudEvenetHandler& h) { h.CloseChangeUsernameWindow(); }},
        {"CloseDailyRewardsWindow()", [](HudEvenetHandler& h) { h.CloseDailyRewardsWindow(); }},
        {"CloseFirstCrossPage()", [](HudEvenetHandler& h) { h.CloseFirstCrossPage(); }},
        {"CloseSecondCrossPage()", [](HudEvenetHandler& h) { h.CloseSecondCrossPage(); }},
        {"CloseLimitedOfferPage()", [](HudEvenetHandler& h) { h.CloseLimitedOfferPage(); }},
    };
    return order;
}

void HudEvenetHandler::CloseAllWindows() {
    // Each close on its own: a window that one scene lacks must not keep the rest open. The tour
    // closes all at many steps: what a close lacks is said once in each scene.
    for (const auto& step : CloseAllOrder()) {
        // Closes that go through RunClose already swallow errors from their body, so what arrives
        // here comes from outside such a body, such as the unlock or a trailing step.
        try {
            step.run(*this);
        } catch (const std::exception& e) {
            SceneLog::Once(world(), kClass, step.name + ": " + e.what());
        } catch (...) {
            SceneLog::Once(world(), kClass, step.name + ": unknown exception");
        }
    }
}

engine::Routine HudEvenetHandler::UploadGameInfo(int turn) {
    // The sign-in is checked once, before the wait; signing in or out during the three seconds
    // changes nothing.
    if (GooglePlayServiceManager::ins == nullptr ||
        !GooglePlayServiceManager::ins->GetConnectionState())
        co_return;
    // Real seconds: the reward pages may have stopped the game clock.
    co_await engine::wait::realSeconds(kUploadDelaySeconds);
    SendUpdateGameInfo(turn);
}

void HudEvenetHandler::SendUpdateGameInfo(int turn) {
    // Every chain saves its own moment first, also one that joins a running chain: otherwise the
    // value it changed could miss the upload.
    SaveForTurn(turn);
    if (!recursiveCall) recursiveCall = true;
    Upload(turn);
}

void HudEvenetHandler::Upload(int turn) {
    if (ServerApi::ins == nullptr) {
        HDebug::Log(kClass, "no server client: the game info is not uploaded");
        // Ends the chain as a finished one would, so the next chain starts with all its retries.
        updateGameInfoCounter = 0;
        recursiveCall = false;
        return;
    }
    // The callback holds a handle instead of `this`, because a raw pointer would dangle if the
    // handler were destroyed before the reply.
    auto self = handleAs<HudEvenetHandler>();
    StartRoutine(ServerApi::ins->UpdateGameInfo([self, turn](bool success) {
        // The reply may come after the scene has gone.
        if (auto* handler = self.get()) handler->OnUploadDone(turn, success);
    }));
}

void HudEvenetHandler::OnUploadDone(int turn, bool success) {
    // The counter goes from 0 to 5, so a chain that keeps failing makes six uploads in all: the
    // first and five retries. Overlapping chains draw on the same counter, and whichever finishes
    // first sets it back to 0 for the others.
    if (!success && updateGameInfoCounter < kUploadRetries) {
        ++updateGameInfoCounter;
        Upload(turn);
        return;
    }
    // Success, or the last retry failed: the failure is dropped without telling the player.
    updateGameInfoCounter = 0;
    recursiveCall = false;
}

// Matches the turn to the one manager whose data it changed. A turn outside UploadTurn saves
// nothing here but is still uploaded by the caller.
void HudEvenetHandler::SaveForTurn(int turn) {
    world().guard(kClass, [turn] {
        switch (turn) {
            case diamondReward:
                if (DiamondManager::ins != nullptr) DiamondManager::ins->SaveDiamondQuantity();
                break;
            case levelUp:
                if (LevelManager::ins != nullptr) LevelManager::ins->SaveCurrentLevelIndexAndXp();
                break;
            case unlockedCar:
                if (ParkingLotManager::ins != nullptr)
                    ParkingLotManager::ins->SaveDraggableAndUndraggableCarsInTheParking();
                break;
            default:
                break;  // other turns change nothing that needs saving
        }
    });
}

void HudEvenetHandler::ShowMediationTest() {
    // The desktop build has no ad platform and so no mediation test screen.
    HDebug::Log(kClass, "ShowMediationTest");
}

void HudEvenetHandler::ShowRewardedAdTest() {
    if (GoogleMoblieAdScript::ins != nullptr)
        GoogleMoblieAdScript::ins->ShowSecondNetworkRewardedAd();
}

void HudEvenetHandler::LockBoard() {
    if (EventHandleManager::ins != nullptr) EventHandleManager::ins->InactiveMouse();
}

// The ifNoWindow rule looks at the layers at the moment of the call, so the window being closed
// has to be switched off before this runs, or it would count itself as open and keep the board
// shut.
void HudEvenetHandler::UnlockBoard(Unlock rule) {
    if (EventHandleManager::ins == nullptr) return;
    if (rule == Unlock::always || (rule == Unlock::ifNoWindow && IsUiDeactive()))
        EventHandleManager::ins->ActiveMouse();
}

void HudEvenetHandler::CoinMode(bool coinMode) {
    if (GameHudController::ins == nullptr) return;
    if (coinMode)
        GameHudController::ins->ShowCoinInsteadOfLevelBar();
    else
        GameHudController::ins->ShowLevelBarInsteadOfCoin();
}

void HudEvenetHandler::TopStatisticShown(bool shown) {
    if (GameHudController::ins == nullptr) return;
    if (shown)
        GameHudController::ins->ShowTopStatistic();
    else
        GameHudController::ins->HideTopStatistic();
}

void HudEvenetHandler::PlayClickSound() {
    if (ClickSoundFxController::ins != nullptr) ClickSoundFxController::ins->playSoundFx();
}

void HudEvenetHandler::SetShown(engine::GameObject* window, bool shown) {
    // The throw also skips whatever follows in the caller: inside a close body, a missing window
    // means no bar change and no click sound, while RunClose still unlocks.
    if (window == nullptr) throw std::runtime_error("the window is not in the scene");
    window->setActive(shown);
}

// Runs the body, swallows anything it throws and then applies the unlock rule. Without withLog a
// failure leaves no trace, so pass true when a missing window should show up in the log.
void HudEvenetHandler::RunClose(const std::function<void()>& body, Unlock unlock, bool withLog) {
    try {
        body();
    } catch (const std::exception& e) {
        if (withLog) HDebug::Log(kClass, std::string(kCloseError) + e.what());
    } catch (...) {
        if (withLog) HDebug::Log(kClass, std::string(kCloseError) + "unknown exception");
    }
    // After the guard, so a failing body never leaves the board locked.
    UnlockBoard(unlock);
}

void HudEvenetHandler::OpenShop() {
    LockBoard();
    SetShown(shopWindow, true);
    CoinMode(true);
    PlayClickSound();
}

// The board opens whatever else is on screen, unlike closes that use Unlock::ifNoWindow. The bar
// and the sound come after the window is hidden, so they are skipped if it is missing.
void HudEvenetHandler::CloseShop(bool sound) {
    RunClose(
        [&] {
            SetShown(shopWindow, false);
            CoinMode(false);
            if (sound) PlayClickSound();
        },
        Unlock::always);
}

void HudEvenetHandler::OpenBigSaleWindow() {
    LockBoard();
    SetShown(bigSaleWindow, true);
    PlayClickSound();
    TopStatisticShown(false);
}

void HudEvenetHandler::CloseBigSaleWindow() {
    RunClose(
        [&] {
            SetShown(bigSaleWindow, false);
            PlayClickSound();
            TopStatisticShown(true);
        },
        Unlock::ifNoWindow);
    // Stands outside the guarded body, so the level bar comes back even when the body failed
    // halfway.
    CoinMode(false);
}

// The page's controller does the whole opening. Without a page, the priority state is released and
// the board is reopened, as no later close would do either.
void HudEvenetHandler::OpenUnlockCarPage(int firstCarIndex) {
    if (UnlockedCarHudController* page = UnlockedCarPage()) {
        page->Open(*this, firstCarIndex);
        return;
    }
    HDebug::Log(kClass, "no unlocked-car page in the scene");
    if (UIPagePriorityManager::ins != nullptr)
        UIPagePriorityManager::ins->SetDeactiveUnlockedPageState();
    // The merge shut the board for this page; without it nobody else would open it.
    if (EventHandleManager::ins != nullptr) EventHandleManager::ins->ActiveUnlessPageHolds();
}

void HudEvenetHandler::CloseUnlockCarPage() {
    if (UnlockedCarHudController* page = UnlockedCarPage()) page->Close(*this);
}

void HudEvenetHandler::OpenLevelUpPage(int level) {
    if (LevelUpHudController* page = LevelUpPage()) {
        page->Open(*this, level);
        return;
    }
    HDebug::Log(kClass, "no level-up page in the scene");
    if (UIPagePriorityManager::ins != nullptr)
        UIPagePriorityManager::ins->SetDeactiveLevelUpState();
    // The same release as in OpenUnlockCarPage: a page that can't be shown must not hold the
    // board.
    if (EventHandleManager::ins != nullptr) EventHandleManager::ins->ActiveUnlessPageHolds();
}

void HudEvenetHandler::CloseLevelUpPage() {
    if (LevelUpHudController* page = LevelUpPage()) page->Close(*this);
}

void HudEvenetHandler::OpenRateUsWindow() {
    CheckForBanner(true);
    openWindow = true;
    LockBoard();
    TopStatisticShown(false);
    SetShown(rateUsWindow, true);
}

void HudEvenetHandler::CloseRateUsWindow() {
    // Both the level-up state and the unlock rule are settled before the body runs, because the
    // body hides the window and releases the page order that they are judged against.
    const LevelUpHudController* levelUp = LevelUpPage();
    const bool levelUpShown =
        levelUp != nullptr && levelUp->page != nullptr && levelUp->page->activeInHierarchy();
    // The level-up page that waited for this window takes the board over from it.
    const Unlock unlock =
        UIPagePriorityManager::AnyLevelUpWaiting() ? Unlock::none : Unlock::ifNoWindow;
    RunClose(
        [&] {
            // With the level-up page still up, a window is open, so the flag stays as it is.
            if (!levelUpShown) openWindow = false;
            SetShown(rateUsWindow, false);
            PlayClickSound();
            TopStatisticShown(true);
            if (UIPagePriorityManager::ins != nullptr)
                UIPagePriorityManager::ins->SetDeactiveUnlockedPageState();
        },
        unlock);
    // Checked after the window is off; the banner that OpenRateUsWindow removed is asked for again
    // only once no page is left.
    if (TouchController::ins != nullptr && TouchController::ins->AllPagesDeactive())
        CheckForBanner(false);
}

void HudEvenetHandler::RefreshEventData() {
    if (GameManager::enumRaceType != ENUM_raceType::central) return;
    if (EventGameManager::ins == nullptr) {
        SceneLog::Once(world(), kClass, "no EventGameManager in the scene");
        return;
    }
    const auto now = static_cast<float>(time().time);
    const bool eventLevel = LevelManager::PlayerLevelIndex() == EventGameManager::ins->unlockLevel;
    // At the event's unlock level the ask goes out on every call. At other levels, an ask at 100 s
    // blocks further ones up to and including 400 s. The start value of updateEventDataTime is
    // hugely negative, so the first call always gets through.
    if (!eventLevel && now - updateEventDataTime <= updateEventDataPeriod) return;
    updateEventDataTime = now;
    // The routine is started on the event manager, so it belongs to that behaviour and not to this
    // handler.
    EventGameManager::ins->StartRoutine(EventGameManager::ins->CheckingEveryFewMinutes());
}

void HudEvenetHandler::OpenUnlockTourItemPage() {
    LockBoard();
    SetShown(unlockTourItemWindow, true);
}

void HudEvenetHandler::CloseUnlockTourItemPage() {
    RunClose(
        [&] {
            SetShown(unlockTourItemWindow, false);
            PlayClickSound();
        },
        Unlock::always, true);
}

void HudEvenetHandler::OpenRestoreDataPage() {
    LockBoard();
    SetShown(RestoreDataPage, true);
}

// Leaves the board gate as it is: a caller that wants the board back after OpenRestoreDataPage has
// to unlock it separately.
void HudEvenetHandler::CloseRestoreDataPage() {
    SetShown(RestoreDataPage, false);
    if (RestoreGameDataManager::ins != nullptr) RestoreGameDataManager::ins->isOpen = false;
}

void HudEvenetHandler::OpenExitWindow() {
    LockBoard();
    SetShown(exitWindow, true);
}

void HudEvenetHandler::CloseExitWindow() {
    // Plays no click sound. The board is unlocked even if another window is still showing.
    RunClose([&] { SetShown(exitWindow, false); }, Unlock::always, true);
}
