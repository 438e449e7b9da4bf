// The window table: each window's open and close steps, by the letters of the header.
#include <stdexcept>

#include "boosters/earning_booster_manager.h"
#include "boosters/shop_gui_controller.h"
#include "boosters/speed_booster_manager.h"
#include "boosters/ufo_gui_manager.h"
#include "boosters/ufo_manager.h"
#include "core/game_manager.h"
#include "core/h_debug.h"
#include "core/player_level.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "gameplay/box_manager.h"
#include "hud/feature_tips.h"
#include "hud/game_hud_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/tutorial_manager.h"
#include "online/google_play_service_manager.h"
#include "online/in_game_notification.h"
#include "store/banner_manager.h"
#include "store/car_exhibition_handler.h"
#include "store/diamond_shop_new_manager.h"

namespace {

constexpr const char* kClass = "HudEvenetHandler";
constexpr int kCareerLeaderboardLevel = 6;  // the career page's leaderboard opens above it

bool MainScene() {
    return GameManager::enumRaceType == ENUM_raceType::central;
}

// The labels of boosters and bonus boxes granted while a window was up play once it closes.
void PlaySpeedLabel() {
    if (SpeedBoosterManager::ins != nullptr)
        SpeedBoosterManager::ins->PlayAnimaitionAndSoundAfterSpeedx2();
}

void PlayEarningsLabel() {
    if (EarningBoosterManager::ins != nullptr)
        EarningBoosterManager::ins->PlayAnimaitionAndSoundAfterEarningx5();
}

void PlayBonusBoxLabel() {
    if (BoxManager::ins != nullptr) BoxManager::ins->PlayAnimaitionAndSoundAfterBonusBox();
}

}  // namespace

void HudEvenetHandler::OpenSpeedXTwo() {
    LockBoard();
    SetShown(speedXTwoWindow, true);
    PlayClickSound();
    CoinMode(true);
}

// The label and the tour reward come after RunClose, when the window has been hidden, so they do
// not play beneath it.
void HudEvenetHandler::CloseSpeedXTwo() {
    RunClose([&] { SetShown(speedXTwoWindow, false); }, Unlock::ifNoWindow);
    PlayClickSound();
    CoinMode(false);
    PlaySpeedLabel();
    // Only a tour standing at kRewardStep gets its reward from this close; at any other step the
    // window just closes.
    if (TutorialManager::ins != nullptr &&
        TutorialManager::ins->GetCurrentTutorialId() == TutorialManager::kRewardStep)
        TutorialManager::ins->GetRewardAfterTourHandler();
}

// Both shops close with sound off, so the single click is the one played here. CoinMode(true) has
// to follow them, since CloseDiamondShop may switch the coin display off.
void HudEvenetHandler::OpenCurrencyExchange() {
    CloseDiamondShop(false);
    CloseShop(false);
    SetShown(CurrencyExchangeWindow, true);
    PlayClickSound();
    CoinMode(true);
    // Last: the two closes above may have opened the board.
    LockBoard();
}

// OpenDiamondShop passes false for sound because it plays its own click when it takes this
// window's place.
void HudEvenetHandler::CloseCurrencyExchange(bool sound) {
    RunClose(
        [&] {
            SetShown(CurrencyExchangeWindow, false);
            if (sound) PlayClickSound();
            CoinMode(false);
        },
        Unlock::ifNoWindow);
}

// Shows the shop before closing the currency exchange. That close switches the coin display off
// and may open the board, so CoinMode(true) and LockBoard come after it; moved above it, their
// effect could be undone.
void HudEvenetHandler::OpenDiamondShop(bool byOther) {
    // Remembered for CloseDiamondShop, which reads it to decide about the coin display. The value
    // stands until the next open, so closes started by other windows use it too.
    byOtherPage = byOther;
    openWindow = true;
    SetShown(DiamondShopWindow, true);
    CloseCurrencyExchange(false);
    PlayClickSound();
    CoinMode(true);
    LockBoard();
    // Only an opening over another page loads the shop's data from here.
    if (byOther && DiamondShopNewManager::ins != nullptr)
        world().guard(kClass, [] { DiamondShopNewManager::ins->LoadData(); });
}

void HudEvenetHandler::CloseDiamondShop(bool sound) {
    // Cleared ahead of RunClose, so the closing steps and the board decision already see this
    // window as closed.
    openWindow = false;
    RunClose(
        [&] {
            SetShown(DiamondShopWindow, false);
            if (sound) PlayClickSound();
            // Opened over another page, the coin display stays for that page.
            if (!byOtherPage) CoinMode(false);
        },
        Unlock::ifNoWindow);
}

void HudEvenetHandler::OpenLuckySpin() {
    openWindow = true;
    LockBoard();
    SetShown(luckySpinWindow, true);
    PlayClickSound();
    CoinMode(true);
    ShowFeatureTip(FeatureTip::luckySpin);
}

// The three labels are called on every close, without testing whether a spin granted anything, and
// only after the window is hidden.
void HudEvenetHandler::CloseLuckySpin() {
    openWindow = false;
    RunClose(
        [&] {
            SetShown(luckySpinWindow, false);
            PlayClickSound();
            CoinMode(false);
            PlaySpeedLabel();
            PlayEarningsLabel();
            PlayBonusBoxLabel();
        },
        Unlock::ifNoWindow);
}

// Unlike the windows switched on and off with SetShown, this one is built from a template on each
// opening, and CloseUfoWindow has its manager destroy the page. The showing is counted before the
// template is looked up.
void HudEvenetHandler::OpenUfoWindow() {
    LockBoard();
    if (UfoManager::ins != nullptr) UfoManager::ins->CounterShowingWindow();
    // ufoWindow is a template's name rather than an object, so an empty name, an unknown template
    // and a missing parent layer are all ruled out before instantiating.
    if (ufoWindow.empty() || !world().hasTemplate(ufoWindow) || comlateParent == nullptr) {
        HDebug::Log(kClass, "the helicopter window template is not in the scene");
        return;
    }
    // The first child of the layer: drawn under the windows already up.
    world().instantiate(ufoWindow, comlateParent)->setSiblingIndex(0);
}

void HudEvenetHandler::CloseUfoWindow() {
    RunClose(
        [&] {
            // With no window manager the throw skips the labels and leaves the coin display as it
            // was.
            if (UfoGuiManager::ins == nullptr) throw std::runtime_error("no helicopter window");
            UfoGuiManager::ins->DestroyPage();
            PlayEarningsLabel();
            PlayBonusBoxLabel();
            CoinMode(false);
        },
        Unlock::always);
}

// Undoes OpenTournamentWindow: the window goes and the top statistics return. The board opens
// under the ifNoWindow rule, because the leaderboard can be reached from other pages.
void HudEvenetHandler::CloseTournamentWindow() {
    RunClose(
        [&] {
            SetShown(tournamentWindow, false);
            PlayClickSound();
            TopStatisticShown(true);
        },
        Unlock::ifNoWindow);
}

void HudEvenetHandler::OpenQuestWindow() {
    openWindow = true;
    LockBoard();
    SetShown(QuestWindows, true);
    PlayClickSound();
    CoinMode(true);
    ShowFeatureTip(FeatureTip::quest);
}

void HudEvenetHandler::CloseQuestWindow() {
    openWindow = false;
    RunClose(
        [&] {
            // The quest notification is told before the window is hidden, and a scene without one
            // closes the same way.
            if (InGameNotification::ins != nullptr) InGameNotification::ins->DoneQuestOpenItem();
            SetShown(QuestWindows, false);
            PlayClickSound();
            CoinMode(false);
        },
        Unlock::ifNoWindow);
}

void HudEvenetHandler::OpenBoostWindow() {
    openWindow = true;
    LockBoard();
    SetShown(BoostsWindow, true);
    PlayClickSound();
    CoinMode(true);
    ShowFeatureTip(FeatureTip::warps);
}

void HudEvenetHandler::CloseBoostWindow() {
    openWindow = false;
    RunClose(
        [&] {
            SetShown(BoostsWindow, false);
            PlayClickSound();
            CoinMode(false);
        },
        Unlock::ifNoWindow);
}

// Works in the main scene only, and the close has the same test, so neither does anything in other
// race types. This pair hides and restores the top statistics where the quest and boost windows
// switch the coin display.
void HudEvenetHandler::OpenMemberWindow() {
    if (!MainScene()) return;
    openWindow = true;
    LockBoard();
    SetShown(MemberWindow, true);
    PlayClickSound();
    TopStatisticShown(false);
}

void HudEvenetHandler::CloseMemberWindow() {
    if (!MainScene()) return;
    RunClose(
        [&] {
            // The diamond shop may be open over this page, so it is closed first, and silently,
            // leaving one click for both. Its own closing steps run in full while the member
            // window is still shown.
            CloseDiamondShop(false);
            openWindow = false;
            SetShown(MemberWindow, false);
            PlayClickSound();
            TopStatisticShown(true);
        },
        Unlock::ifNoWindow);
}

void HudEvenetHandler::OpenFirstCrossPage() {
    LockBoard();
    SetShown(installFirstCrossObject, true);
}

void HudEvenetHandler::CloseFirstCrossPage() {
    UnlockBoard(Unlock::always);
    SetShown(installFirstCrossObject, false);
}

void HudEvenetHandler::OpenSecondCrossPage() {
    LockBoard();
    SetShown(installSecondCrossObject, true);
}

void HudEvenetHandler::CloseSecondCrossPage() {
    // In any other race type the call does nothing: the page stays and the board lock is
    // untouched. The first cross page has no such test.
    if (!MainScene()) return;
    UnlockBoard(Unlock::always);
    SetShown(installSecondCrossObject, false);
}

void HudEvenetHandler::OpenRewardBoxPage() {
    LockBoard();
    SetShown(rewardBoxPage, true);
}

void HudEvenetHandler::CloseRewardBoxPage() {
    // The reward popup that follows keeps the board locked.
    SetShown(rewardBoxPage, false);
}

// PayOfflineEarning watches this same object in the main scene: once it is hidden here, waiting
// offline coins go on at the next look, within about 0.1 game seconds.
void HudEvenetHandler::CloseLimitedOfferPage() {
    if (BannerManager::ins != nullptr) BannerManager::ins->CheckForBanner(false);
    UnlockBoard(Unlock::always);
    SetShown(LimitedTimeOfferObject, false);
}

// The page is shown before its data is asked for; without a handler it still opens, but loads
// nothing.
void HudEvenetHandler::OpenCarExhibition() {
    LockBoard();
    SetShown(carExhibitionPage, true);
    if (CarExhibitionHandler::ins != nullptr) CarExhibitionHandler::ins->LoadData();
}

void HudEvenetHandler::CloseCarExhibition() {
    UnlockBoard(Unlock::always);
    SetShown(carExhibitionPage, false);
}

// Moves the player from the user-info window to the shop. OpenUpgradeShop comes after OpenShop, so
// the upgrade page is chosen on a shop that has already been opened.
void HudEvenetHandler::OpenOtherShop() {
    openWindow = true;
    LockBoard();
    CloseUserInfoWindow();
    OpenShop();
    if (GameHudManager::ins != nullptr && GameHudManager::ins->shopGuiController != nullptr)
        GameHudManager::ins->shopGuiController->OpenUpgradeShop();
    PlayClickSound();
}

void HudEvenetHandler::OpenUserInfoWindow() {
    openWindow = true;
    LockBoard();
    SetShown(userInfoWindow, true);
    PlayClickSound();
}

void HudEvenetHandler::CloseUserInfoWindow() {
    openWindow = false;
    RunClose(
        [&] {
            SetShown(userInfoWindow, false);
            PlayClickSound();
        },
        Unlock::ifNoWindow, true);
}

// In the main scene a level index of 6 returns without a sound, and 7 goes on. In other race types
// the level is not tested. The user-info window closes first, so any unlocking it does comes
// before OpenTournamentWindow locks the board.
void HudEvenetHandler::OpenRankWindowInCareer() {
    if (PlayerLevel::Index() <= kCareerLeaderboardLevel && MainScene()) return;
    CloseUserInfoWindow();
    OpenTournamentWindow();
}

void HudEvenetHandler::OpenFreeUpgradeWindow() {
    openWindow = true;
    LockBoard();
    SetShown(freeUpgradeWindow, true);
}

void HudEvenetHandler::CloseFreeUpgradeWindow() {
    openWindow = false;
    RunClose(
        [&] {
            SetShown(freeUpgradeWindow, false);
            PlayClickSound();
        },
        Unlock::ifNoWindow, true);
}

// Closes what the OpenEventRewardWindow routine put up. That routine waits until no page is up,
// and this close opens the board without regard to other windows.
void HudEvenetHandler::CloseEventRewardWindow() {
    RunClose([&] { SetShown(eventRewardWindow, false); }, Unlock::always, true);
}

// Closing this window is not a return to play: CloseTimeWarningWindow records the warning or
// clears the preferences, and then quits.
void HudEvenetHandler::OpenTimeWarningWindow() {
    openWindow = true;
    LockBoard();
    SetShown(TimeWarningWindow, true);
}

// Windows over other windows (the career page's galleries, the account and name windows) leave
// the board gate to the window under them.
void HudEvenetHandler::OpenChangeUsernameWindow() {
    SetShown(changeUsername, true);
    PlayClickSound();
}

void HudEvenetHandler::CloseChangeUsernameWindow() {
    SetShown(changeUsername, false);
    PlayClickSound();
}

void HudEvenetHandler::OpenProfileGallery() {
    SetShown(profileGallery, true);
    PlayClickSound();
}

void HudEvenetHandler::CloseProfileGallery() {
    SetShown(profileGallery, false);
    PlayClickSound();
}

void HudEvenetHandler::OpenFlagGallery() {
    SetShown(flagGallery, true);
    PlayClickSound();
}

void HudEvenetHandler::CloseFlagGallery() {
    SetShown(flagGallery, false);
    PlayClickSound();
}

void HudEvenetHandler::OpenPlayService() {
    SetShown(playServiceWindow, true);
    PlayClickSound();
}

void HudEvenetHandler::ClosePlayService() {
    SetShown(playServiceWindow, false);
    PlayClickSound();
}

void HudEvenetHandler::OpenGameCenter() {
    PlayClickSound();
    SetShown(GameCenterObject, true);
}

void HudEvenetHandler::CloseGameCenterService() {
    // Outside the main scene the window stays as it is and no click plays, though OpenGameCenter
    // has no such limit.
    if (!MainScene()) return;
    SetShown(GameCenterObject, false);
    PlayClickSound();
}

void HudEvenetHandler::OpenRestoreAccount() {
    // Tested before LockBoard, so the sign-out path does not leave the board locked for a window
    // that cannot appear.
    if (restoreAccount == nullptr) {
        // Without the window the sign-in cannot go on: the account signs out with its message.
        if (GooglePlayServiceManager::ins != nullptr)
            GooglePlayServiceManager::ins->SignOutForLoadFailed();
        return;
    }
    LockBoard();
    SetShown(restoreAccount, true);
}

void HudEvenetHandler::CloseRestoreAccount() {
    RunClose([&] { SetShown(restoreAccount, false); }, Unlock::always, true);
}

// The tip travels as a bare integer, so the values of FeatureTip must agree with the numbers
// FeatureTips::Show expects; reordering the enum would change which tip appears.
void HudEvenetHandler::ShowFeatureTip(FeatureTip tip) {
    FeatureTips::Show(static_cast<int>(tip));
}

// The top statistics are hidden for as long as the window is up; CloseFreeDeliveryWindow restores
// them, so the two calls belong together.
void HudEvenetHandler::OpenFreeDeliveryWindow() {
    LockBoard();
    SetShown(freeDeliveryWindow, true);
    PlayClickSound();
    TopStatisticShown(false);
}

void HudEvenetHandler::CloseFreeDeliveryWindow() {
    RunClose(
        [&] {
            SetShown(freeDeliveryWindow, false);
            PlayClickSound();
            TopStatisticShown(true);
        },
        Unlock::ifNoWindow, true);
}
