/*
 * Checks how the HUD's windows open and close and what that does to the state they share: the
 * board gate, the `openWindow` flag, the top bar and the click sounds. The common behaviour sits
 * in a table whose rows run through two parameterized tests, one with the window on its own and
 * one with another window up. Behaviour that depends on several windows together, on a missing
 * object or on the race type has its own tests after the table. The fixture supplies `hud`, `gate`
 * and `fullPage`, and the checks read them between calls, so the order of open, check and close
 * matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "engine/log.h"
#include "engine/text.h"
#include "tests/hud/window_fixture.h"

namespace {

using Bar = WindowsTest::Bar;
using Unlock = HudEvenetHandler::Unlock;

// One row of the window table: the open and the close, what the open does to the board gate
// (locks or not) and what the close does (A, I or -), the flag `openWindow`, the top bar and
// the click sounds after each.
struct Row {
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits;
    // the two diamond shop rows need different names for this reason.
    const char* name;
    // A pointer to member and not an object, because the table is built before a test has its hud;
    // the test applies it with `hud->*row.window`.
    engine::GameObject* HudEvenetHandler::*window;
    std::function<void(HudEvenetHandler&)> open;
    std::function<void(HudEvenetHandler&)> close;
    // False means the open leaves the gate as it found it.
    bool locks;
    // `always` opens the gate even under another window, `ifNoWindow` opens it when no other
    // window is up, and `none` leaves it alone.
    Unlock unlock;
    // Does not follow from `locks`: Shop locks the board and leaves the flag false, while
    // LuckySpin locks it and sets the flag.
    bool openWindowAfterOpen;
    Bar barAfterOpen;
    Bar barAfterClose;
    int clicksOpen;
    // Counts the close alone; the test adds it to the opening's clicks, so FreeUpgrade with 0 and
    // 1 ends at 1.
    int clicksClose;
};

// Wraps a HUD call in a lambda without captures: `OP(CloseShop(true))` runs `h.CloseShop(true)` on
// the hud it is given. The arguments are fixed in the row, which lets one window appear twice with
// different ones.
#define OP(call) [](HudEvenetHandler& h) { h.call; }

// A row added here runs through both parameterized tests without further code.
const Row kRows[] = {
    {"Shop", &HudEvenetHandler::shopWindow, OP(OpenShop()), OP(CloseShop(true)), true,
     Unlock::always, false, Bar::coin, Bar::level, 1, 1},
    {"BigSale", &HudEvenetHandler::bigSaleWindow, OP(OpenBigSaleWindow()), OP(CloseBigSaleWindow()),
     true, Unlock::ifNoWindow, false, Bar::hidden, Bar::level, 1, 1},
    {"SpeedXTwo", &HudEvenetHandler::speedXTwoWindow, OP(OpenSpeedXTwo()), OP(CloseSpeedXTwo()),
     true, Unlock::ifNoWindow, false, Bar::coin, Bar::level, 1, 1},
    {"CurrencyExchange", &HudEvenetHandler::CurrencyExchangeWindow, OP(OpenCurrencyExchange()),
     OP(CloseCurrencyExchange(true)), true, Unlock::ifNoWindow, false, Bar::coin, Bar::level, 1, 1},
    {"DiamondShop", &HudEvenetHandler::DiamondShopWindow, OP(OpenDiamondShop(false)),
     OP(CloseDiamondShop(true)), true, Unlock::ifNoWindow, true, Bar::coin, Bar::level, 1, 1},
    {"DiamondShopByOther", &HudEvenetHandler::DiamondShopWindow, OP(OpenDiamondShop(true)),
     OP(CloseDiamondShop(false)), true, Unlock::ifNoWindow, true, Bar::coin, Bar::coin, 1, 0},
    {"LuckySpin", &HudEvenetHandler::luckySpinWindow, OP(OpenLuckySpin()), OP(CloseLuckySpin()),
     true, Unlock::ifNoWindow, true, Bar::coin, Bar::level, 1, 1},
    {"Quest", &HudEvenetHandler::QuestWindows, OP(OpenQuestWindow()), OP(CloseQuestWindow()), true,
     Unlock::ifNoWindow, true, Bar::coin, Bar::level, 1, 1},
    {"Boosts", &HudEvenetHandler::BoostsWindow, OP(OpenBoostWindow()), OP(CloseBoostWindow()), true,
     Unlock::ifNoWindow, true, Bar::coin, Bar::level, 1, 1},
    {"Member", &HudEvenetHandler::MemberWindow, OP(OpenMemberWindow()), OP(CloseMemberWindow()),
     true, Unlock::ifNoWindow, true, Bar::hidden, Bar::level, 1, 1},
    {"FirstCross", &HudEvenetHandler::installFirstCrossObject, OP(OpenFirstCrossPage()),
     OP(CloseFirstCrossPage()), true, Unlock::always, false, Bar::level, Bar::level, 0, 0},
    {"SecondCross", &HudEvenetHandler::installSecondCrossObject, OP(OpenSecondCrossPage()),
     OP(CloseSecondCrossPage()), true, Unlock::always, false, Bar::level, Bar::level, 0, 0},
    {"RewardBox", &HudEvenetHandler::rewardBoxPage, OP(OpenRewardBoxPage()),
     OP(CloseRewardBoxPage()), true, Unlock::none, false, Bar::level, Bar::level, 0, 0},
    {"CarExhibition", &HudEvenetHandler::carExhibitionPage, OP(OpenCarExhibition()),
     OP(CloseCarExhibition()), true, Unlock::always, false, Bar::level, Bar::level, 0, 0},
    {"UserInfo", &HudEvenetHandler::userInfoWindow, OP(OpenUserInfoWindow()),
     OP(CloseUserInfoWindow()), true, Unlock::ifNoWindow, true, Bar::level, Bar::level, 1, 1},
    {"FreeUpgrade", &HudEvenetHandler::freeUpgradeWindow, OP(OpenFreeUpgradeWindow()),
     OP(CloseFreeUpgradeWindow()), true, Unlock::ifNoWindow, true, Bar::level, Bar::level, 0, 1},
    {"RestoreAccount", &HudEvenetHandler::restoreAccount, OP(OpenRestoreAccount()),
     OP(CloseRestoreAccount()), true, Unlock::always, false, Bar::level, Bar::level, 0, 0},
    {"FreeDelivery", &HudEvenetHandler::freeDeliveryWindow, OP(OpenFreeDeliveryWindow()),
     OP(CloseFreeDeliveryWindow()), true, Unlock::ifNoWindow, false, Bar::hidden, Bar::level, 1, 1},
    {"ChangeUsername", &HudEvenetHandler::changeUsername, OP(OpenChangeUsernameWindow()),
     OP(CloseChangeUsernameWindow()), false, Unlock::none, false, Bar::level, Bar::level, 1, 1},
    {"ProfileGallery", &HudEvenetHandler::profileGallery, OP(OpenProfileGallery()),
     OP(CloseProfileGallery()), false, Unlock::none, false, Bar::level, Bar::level, 1, 1},
    {"FlagGallery", &HudEvenetHandler::flagGallery, OP(OpenFlagGallery()), OP(CloseFlagGallery()),
     false, Unlock::none, false, Bar::level, Bar::level, 1, 1},
    {"PlayService", &HudEvenetHandler::playServiceWindow, OP(OpenPlayService()),
     OP(ClosePlayService()), false, Unlock::none, false, Bar::level, Bar::level, 1, 1},
    {"GameCenter", &HudEvenetHandler::GameCenterObject, OP(OpenGameCenter()),
     OP(CloseGameCenterService()), false, Unlock::none, false, Bar::level, Bar::level, 1, 1},
    {"NextVersion", &HudEvenetHandler::nextVersionWindow, OP(OpenNextVersionWindow()),
     OP(CloseNextVersionWindow()), false, Unlock::none, false, Bar::level, Bar::level, 0, 0},
    {"LoginWarning", &HudEvenetHandler::loginWarningWindow, OP(OpenLoginWarningWindow()),
     OP(CloseLoginWarningWindow()), false, Unlock::none, false, Bar::level, Bar::level, 0, 0},
    {"ForceMainScene", &HudEvenetHandler::forceMainSceneWindow, OP(OpenForceMainSceneWindow()),
     OP(CloseForceMainSceneWindow()), false, Unlock::none, false, Bar::level, Bar::level, 0, 0},
};

class WindowTableTest : public WindowsTest, public ::testing::WithParamInterface<Row> {};

TEST_P(WindowTableTest, OpenAndCloseKeepGateFlagBarAndSoundsAsTheTableSays) {
    const Row& row = GetParam();
    // Read before the open, so that both visibility checks look at the same object.
    engine::GameObject* window = hud->*row.window;

    row.open(*hud);
    EXPECT_TRUE(window->activeInHierarchy());
    // The gate starts open, so a row that does not lock must find it still open.
    EXPECT_EQ(gate->activeMouse, !row.locks);
    EXPECT_EQ(hud->openWindow, row.openWindowAfterOpen);
    EXPECT_EQ(BarMode(), row.barAfterOpen);
    EXPECT_EQ(ClickSounds(), row.clicksOpen);

    row.close(*hud);
    EXPECT_FALSE(window->activeInHierarchy());
    // The gate ends open if the close opens it or the open did not lock it. Shop unlocks, so true;
    // ChangeUsername has `none` but no lock, so true; RewardBox has `none` after a lock, so it
    // stays locked.
    EXPECT_EQ(gate->activeMouse, row.unlock != Unlock::none || !row.locks);
    EXPECT_FALSE(hud->openWindow);
    EXPECT_EQ(BarMode(), row.barAfterClose);
    EXPECT_EQ(ClickSounds(), row.clicksOpen + row.clicksClose);
}

// Tells `always` from `ifNoWindow`, which give the same result when the window is alone: with
// `fullPage` up, Shop still opens the gate and Quest must leave it locked.
TEST_P(WindowTableTest, UnderAnotherOpenWindowOnlyAnUnconditionalCloseOpensTheBoard) {
    const Row& row = GetParam();
    row.open(*hud);
    fullPage->setActive(true);
    // Needed for the rows that do not lock: ChangeUsername would otherwise reach the last check
    // with the gate still open, and its `none` could not be told from an unlock.
    gate->InactiveMouse();  // the other window's lock
    row.close(*hud);
    EXPECT_EQ(gate->activeMouse, row.unlock == Unlock::always);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowTableTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

using WindowRulesTest = WindowsTest;

// Order matters inside the exchange's open: it has to close the windows under it first and then
// set its own lock and bar, or their closes would undo both.
TEST_F(WindowRulesTest, TheExchangeOverTheDiamondShopAndTheShopClosesBothAndKeepsTheBoardLocked) {
    hud->OpenShop();
    hud->OpenDiamondShop(false);
    hud->OpenCurrencyExchange();
    EXPECT_FALSE(hud->shopWindow->activeSelf());
    EXPECT_FALSE(hud->DiamondShopWindow->activeSelf());
    EXPECT_TRUE(hud->CurrencyExchangeWindow->activeSelf());
    // The shop's close opened the board; the exchange locks it last.
    EXPECT_FALSE(gate->activeMouse);
    EXPECT_FALSE(hud->openWindow);
    // Closed on its own, either shop brings back the level bar in the table; here the exchange's
    // coin bar must win.
    EXPECT_EQ(BarMode(), Bar::coin);
}

// The close is passed true, as in the plain DiamondShop row, yet the coin bar stays: the mark left
// by `OpenDiamondShop(true)` decides, not the argument alone. The close does not clear the mark;
// the next open overwrites it, after which the same close restores the level bar.
TEST_F(WindowRulesTest, ADiamondShopOpenedByAnotherPageKeepsItsMarkUntilTheNextOpening) {
    hud->OpenDiamondShop(true);
    hud->CloseDiamondShop(true);
    EXPECT_TRUE(hud->byOtherPage);
    EXPECT_EQ(BarMode(), Bar::coin);
    hud->OpenDiamondShop(false);
    EXPECT_FALSE(hud->byOtherPage);
    hud->CloseDiamondShop(true);
    EXPECT_EQ(BarMode(), Bar::level);
}

TEST_F(WindowRulesTest, ALoggedCloseWhoseWindowIsGoneLogsAndStillUnlocks) {
    hud->OpenUserInfoWindow();
    // Something else took the window away meanwhile.
    hud->userInfoWindow->setActive(false);
    hud->userInfoWindow = nullptr;
    hud->CloseUserInfoWindow();
    EXPECT_TRUE(engine::Log::contains(HudEvenetHandler::kCloseError));
    // A close that gave up at the null pointer would leave the board locked by the open, with no
    // window left to unlock it.
    EXPECT_TRUE(gate->activeMouse);
}

TEST_F(WindowRulesTest, TheLeaderboardCoversTheBoardWithTheLoadingPageUntilItsWaitEnds) {
    hud->OpenTournamentWindow();
    EXPECT_TRUE(hud->LoadingWindow->activeSelf());
    EXPECT_EQ(BarMode(), Bar::hidden);
    hud->CloseTournamentWindow();
    // The loading page is a full-screen page: the close leaves the board locked under it.
    EXPECT_FALSE(gate->activeMouse);
    // The wait has a limit, so a loading page that stays up fails the test and does not hang it.
    EXPECT_TRUE(tw.runUntil(10, [&] { return !hud->LoadingWindow->activeSelf(); }));
    EXPECT_EQ(BarMode(), Bar::level);
}

// The windows opened here mix both kinds of unlock: Shop and FirstCross are `always`, Quest and
// LuckySpin are `ifNoWindow`.
TEST_F(WindowRulesTest, CloseAllWindowsShutsEveryWindowOfItsListAndOpensTheBoard) {
    hud->OpenShop();
    hud->OpenQuestWindow();
    hud->OpenLuckySpin();
    hud->OpenFirstCrossPage();
    // Without a locked gate at this point the final gate check would prove nothing, so the test
    // stops here if it is open.
    ASSERT_FALSE(gate->activeMouse);
    hud->CloseAllWindows();
    for (auto* window :
         {hud->shopWindow, hud->QuestWindows, hud->luckySpinWindow, hud->installFirstCrossObject})
        EXPECT_FALSE(window->activeSelf());
    EXPECT_TRUE(hud->IsUiDeactive());
    EXPECT_TRUE(gate->activeMouse);
    EXPECT_FALSE(hud->openWindow);
}

// With race type `space` the membership window's open and close both do nothing, so the gate stays
// open. The second cross page still opens and locks, but its close, unconditional in the table,
// leaves the page up and the board locked.
TEST_F(WindowRulesTest, TheEventSceneHasNoMembershipWindowAndKeepsTheSecondCrossPage) {
    GameManager::enumRaceType = ENUM_raceType::space;
    hud->OpenMemberWindow();
    EXPECT_FALSE(hud->MemberWindow->activeSelf());
    EXPECT_TRUE(gate->activeMouse);
    // Shown by hand, because the open refuses here and the close needs a visible window to leave
    // alone.
    hud->MemberWindow->setActive(true);
    hud->CloseMemberWindow();
    EXPECT_TRUE(hud->MemberWindow->activeSelf());
    hud->OpenSecondCrossPage();
    hud->CloseSecondCrossPage();
    EXPECT_TRUE(hud->installSecondCrossObject->activeSelf());
    EXPECT_FALSE(gate->activeMouse);
}

TEST_F(WindowRulesTest, TheCareerPagesLeaderboardOpensFromLevelSevenOrInTheEventScene) {
    hud->OpenUserInfoWindow();
    hud->OpenRankWindowInCareer();  // a new game is at level 1
    EXPECT_TRUE(hud->userInfoWindow->activeSelf());
    EXPECT_FALSE(hud->tournamentWindow->activeSelf());

    // The level is still 1, so the race type alone turns the refusal into a swap of the career
    // page for the leaderboard.
    GameManager::enumRaceType = ENUM_raceType::thunder;
    hud->OpenRankWindowInCareer();
    EXPECT_FALSE(hud->userInfoWindow->activeSelf());
    EXPECT_TRUE(hud->tournamentWindow->activeSelf());
}

TEST_F(WindowRulesTest, TheNoticeWindowsShowTheirOwnTexts) {
    engine::World& w = tw.world;
    // Makes a text box under the warning window, so that the open has somewhere to write.
    auto text = [&](const char* name) {
        return w.createObject(name, hud->loginWarningWindow)->addComponent<engine::Text>();
    };
    hud->loginWarningTitleTextBox = text("Title");
    hud->loginWarningBtnTextBox = text("Button");
    hud->loginWarningNoteTextBox = text("Note");
    hud->OpenLoginWarningWindow();
    EXPECT_EQ(hud->loginWarningTitleTextBox->text, "Login");
    EXPECT_EQ(hud->loginWarningBtnTextBox->text, "Login");
    // `rfind` with position 0 can match at the start alone, so this is a prefix check; the rest of
    // the note may change without breaking the test.
    EXPECT_EQ(hud->loginWarningNoteTextBox->text.rfind("Before purchasing a subscription", 0), 0u);
}

// With no window to show, the open signs the account out directly. It must also skip the lock that
// its table row expects, since no close would follow to lift it.
TEST_F(WindowRulesTest, AMissingRestoreWindowSignsTheAccountOut) {
    hud->restoreAccount = nullptr;
    account->signedIn = true;
    hud->OpenRestoreAccount();
    EXPECT_FALSE(account->GetConnectionState());
    EXPECT_TRUE(gate->activeMouse);
}

}  // namespace
