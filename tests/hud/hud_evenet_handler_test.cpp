/*
 * Covers the switchboard that opens and closes the HUD's windows, and the gate that decides
 * whether the board takes input. Opening a window shuts the gate; a close opens it at once, only
 * if no window is left, or not at all, depending on its unlock mode. IsUiDeactive supplies the
 * answer for the conditional case from the two window layers. Further tests cover the top bar
 * modes, the fixed closing order, the timed loading page and the diagnostic buttons.
 */
#include "hud/hud_evenet_handler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/development_manager.h"
#include "core/game_manager.h"
#include "engine/log.h"
#include "tests/hud/switchboard_fixture.h"

namespace {

// One arrangement of the layers with the two results it must give: the answer itself, and whether
// the error was logged.
struct UiStateCase {
    const char* name;
    std::function<void(SwitchboardTest&)> arrange;
    bool deactive;
    bool logged;
};

class IsUiDeactiveTest : public SwitchboardTest,
                         public ::testing::WithParamInterface<UiStateCase> {};

TEST_P(IsUiDeactiveTest, LooksOnlyAtTheDirectChildrenOfBothLayers) {
    // The log is shared, so an entry from an earlier case would spoil the check below.
    engine::Log::clear();
    GetParam().arrange(*this);
    EXPECT_EQ(hud->IsUiDeactive(), GetParam().deactive);
    EXPECT_EQ(engine::Log::contains(HudEvenetHandler::kUiStateError), GetParam().logged);
}

// A tour element does not count as a window. With a layer missing the answer is that nothing is
// open, and the error is logged.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsUiDeactiveTest,
    ::testing::Values(
        UiStateCase{"NothingOpen", [](SwitchboardTest&) {}, true, false},
        UiStateCase{"OnlyATourElement", [](SwitchboardTest& t) { t.tourStep->setActive(true); },
                    true, false},
        UiStateCase{"FullScreenWindow", [](SwitchboardTest& t) { t.fullPage->setActive(true); },
                    false, false},
        UiStateCase{"HalfScreenWindow", [](SwitchboardTest& t) { t.halfPage->setActive(true); },
                    false, false},
        UiStateCase{"WindowUnderASwitchedOffLayer",
                    [](SwitchboardTest& t) {
                        // The page's own flag stays on, but under a layer that is off it is not
                        // visible and does not count.
                        t.halfPage->setActive(true);
                        t.half->setActive(false);
                    },
                    true, false},
        UiStateCase{"FullScreenLayerMissing",
                    [](SwitchboardTest& t) {
                        // The open half page shows that a missing layer decides the answer before
                        // any window is counted.
                        t.halfPage->setActive(true);
                        t.hud->comlateParent = nullptr;
                    },
                    true, true},
        UiStateCase{"HalfScreenLayerMissing",
                    [](SwitchboardTest& t) { t.hud->halfParent = nullptr; }, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

using BoardGateTest = SwitchboardTest;

TEST_F(BoardGateTest, TheLastOfTwoWindowsToCloseOpensTheBoard) {
    hud->OpenShop();
    hud->OpenBigSaleWindow();
    ASSERT_FALSE(gate->activeMouse);

    // The big sale's close unlocks only when no window is left: the shop still is.
    hud->CloseBigSaleWindow();
    EXPECT_FALSE(gate->activeMouse);
    hud->CloseShop(false);
    EXPECT_TRUE(gate->activeMouse);
    EXPECT_TRUE(hud->IsUiDeactive());
}

TEST_F(BoardGateTest, AnUnconditionalCloseOpensTheBoardUnderAnotherWindow) {
    // A switch, not a counter: the shop's close opens the board with the big sale still up.
    hud->OpenShop();
    hud->OpenBigSaleWindow();
    hud->CloseShop(false);
    EXPECT_TRUE(gate->activeMouse);
    EXPECT_FALSE(hud->IsUiDeactive());
}

TEST_F(BoardGateTest, ACloseWhoseBodyThrowsStillUnlocks) {
    engine::Log::clear();
    // Shuts the gate first, so that finding it open afterwards can only be the work of the close.
    gate->InactiveMouse();
    hud->RunClose([] { throw std::runtime_error("page gone"); },
                  HudEvenetHandler::Unlock::ifNoWindow, true);
    EXPECT_TRUE(gate->activeMouse);
    EXPECT_TRUE(engine::Log::contains("HUD Exption page gone"));

    // Silent guard: no log, the unlock all the same.
    engine::Log::clear();
    gate->InactiveMouse();
    // With its window gone the close fails inside, which must neither escape nor skip the unlock.
    hud->shopWindow = nullptr;
    hud->CloseShop(true);
    EXPECT_TRUE(gate->activeMouse);
    EXPECT_FALSE(engine::Log::contains("HUD Exption"));
}

TEST_F(BoardGateTest, ACloseThatLeavesTheGateKeepsItShut) {
    gate->InactiveMouse();
    // The mode none is for a close that must not decide about the board.
    hud->RunClose([] {}, HudEvenetHandler::Unlock::none);
    EXPECT_FALSE(gate->activeMouse);
}

TEST_F(BoardGateTest, DelayedUnlockWaitsAndThenAsksWhetherAWindowIsOpen) {
    struct Case {
        bool windowAtTheEnd;
        bool open;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.windowAtTheEnd ? "window open at the end" : "no window at the end");
        fullPage->setActive(false);
        gate->InactiveMouse();
        // The wait runs as a routine on game time and asks IsUiDeactive once, at the end of the 2
        // s.
        gate->StartRoutine(gate->ActiveByDelay(2));
        // Windows that come and go during the wait do not matter; only the moment counts.
        fullPage->setActive(true);
        tw.step(1.9);
        EXPECT_FALSE(gate->activeMouse);
        // Set at 1.9 s, just before the check, so this state alone decides the result at 2.1 s.
        fullPage->setActive(c.windowAtTheEnd);
        tw.step(0.2);
        EXPECT_EQ(gate->activeMouse, c.open);
    }
}

// The shop swaps the level bar for the coins and the big sale hides the whole bar; each close has
// to bring back level mode.
TEST_F(BoardGateTest, WindowsSwitchTheTopBarMode) {
    hud->OpenShop();
    EXPECT_TRUE(bar->topCoin->activeSelf());
    EXPECT_FALSE(bar->levelBar->activeSelf());
    hud->CloseShop(false);
    EXPECT_FALSE(bar->topCoin->activeSelf());
    EXPECT_TRUE(bar->levelBar->activeSelf());

    hud->OpenBigSaleWindow();
    EXPECT_FALSE(bar->TopStatistic->activeSelf());
    hud->CloseBigSaleWindow();
    EXPECT_TRUE(bar->TopStatistic->activeSelf());
    EXPECT_TRUE(bar->levelBar->activeSelf());
}

// The names are compared as a list, so adding, dropping or moving a step fails here. The big sale
// window is not in the list.
TEST_F(BoardGateTest, CloseAllWindowsRunsTheFixedOrderAndLeavesTheBoardOpen) {
    const std::vector<std::string> expected = {"CloseShop(false)",
                                               "CloseSpeedXTwo()",
                                               "CloseCurrencyExchange(false)",
                                               "CloseDiamondShop(false)",
                                               "CloseLuckySpin()",
                                               "CloseTournamentWindow()",
                                               "CloseUserInfoWindow()",
                                               "CloseQuestWindow()",
                                               "CloseBoostWindow()",
                                               "CloseMemberWindow()",
                                               "CloseChangeUsernameWindow()",
                                               "CloseDailyRewardsWindow()",
                                               "CloseFirstCrossPage()",
                                               "CloseSecondCrossPage()",
                                               "CloseLimitedOfferPage()"};
    std::vector<std::string> names;
    for (const auto& step : HudEvenetHandler::CloseAllOrder()) names.push_back(step.name);
    EXPECT_EQ(names, expected);

    hud->OpenShop();
    halfPage->setActive(true);  // a window the list does not close
    hud->CloseAllWindows();
    EXPECT_FALSE(hud->shopWindow->activeSelf());
    // The half page is still open, so the board is opened without asking whether a window is left.
    EXPECT_TRUE(gate->activeMouse);
}

TEST_F(BoardGateTest, LockBackgroundIsAFullScreenWindow) {
    hud->LockUiGame();
    EXPECT_FALSE(hud->IsUiDeactive());
    hud->UnlockUiGame();
    EXPECT_TRUE(hud->IsUiDeactive());
}

using LoadingPageTest = SwitchboardTest;

TEST_F(LoadingPageTest, PurchaseWaitClosesThePageAfterNineAndAHalfSeconds) {
    // Switches the loading object off beforehand, so the check at the end proves that the timeout
    // switches it on again.
    hud->CloseLoadingAnimation();
    hud->OpenLoadingPage(true);
    EXPECT_TRUE(hud->LoadingWindow->activeSelf());
    tw.step(9.4);
    EXPECT_TRUE(hud->LoadingWindow->activeSelf());
    EXPECT_TRUE(hud->waitingForPurchaseResult);
    // 9.6 s in all, just past the limit of 9.5 s.
    tw.step(0.2);
    EXPECT_FALSE(hud->LoadingWindow->activeSelf());
    EXPECT_FALSE(hud->waitingForPurchaseResult);
    EXPECT_TRUE(hud->loadingObject->activeSelf());  // ready for the next opening
    // The largest float stands for no wait running, as game time does not reach it.
    EXPECT_EQ(hud->purchaseLoadingTimer, std::numeric_limits<float>::max());
}

TEST_F(LoadingPageTest, PlainOpeningWaitsForItsOpener) {
    gate->InactiveMouse();
    hud->OpenLoadingPage(false);
    // Well past the purchase limit, so a timer started by mistake would have closed the page.
    tw.step(30);
    EXPECT_TRUE(hud->LoadingWindow->activeSelf());
    EXPECT_FALSE(gate->activeMouse);  // the page leaves the board gate alone
    hud->CloseLoadingPage();
    EXPECT_FALSE(hud->LoadingWindow->activeSelf());
    EXPECT_FALSE(gate->activeMouse);
}

// The second wait starts at 6 s. A timer left from the first would end at 9.5 s, only 3.5 s into
// the second, yet the page must still be up after 9 s and gone after 9.6 s.
TEST_F(LoadingPageTest, EachPurchaseWaitCountsFromItsOwnStart) {
    hud->OpenLoadingPage(true);
    tw.step(5);
    hud->CloseLoadingPage();  // the reply came
    tw.step(1);
    hud->OpenLoadingPage(true);
    tw.step(9);
    EXPECT_TRUE(hud->LoadingWindow->activeSelf());
    tw.step(0.6);
    EXPECT_FALSE(hud->LoadingWindow->activeSelf());
}

class DiagnosticButtonsTest : public SwitchboardTest {
  protected:
    // A second switchboard scene's buttons, as the scene built them (both shown).
    std::pair<bool, bool> Buttons(bool mediationSwitch) {
        auto* dev = tw.world.createObject("Dev")->addComponent<DevelopmentManager>();
        dev->MediationTestSuite = mediationSwitch;
        // Both buttons must be linked before the new switchboard wakes, because it sets their
        // visibility then.
        tw.world.holdWake();
        auto* other = tw.world.createObject("OtherScene")->addComponent<HudEvenetHandler>();
        other->mediationTestButton = tw.world.createObject("MediationTest");
        other->rewardedAdTestButton = tw.world.createObject("AdTest");
        HudEvenetHandler::ins = nullptr;  // this one is the scene's first
        tw.world.releaseWake();
        return {other->mediationTestButton->activeSelf(),
                other->rewardedAdTestButton->activeSelf()};
    }
};

TEST_F(DiagnosticButtonsTest, MainSceneFollowsTheMediationSwitchEventSceneKeepsItsOwn) {
    EXPECT_EQ(Buttons(false), std::make_pair(false, false));
    EXPECT_EQ(Buttons(true), std::make_pair(true, true));
    GameManager::enumRaceType = ENUM_raceType::space;
    // The switch is off, yet both buttons stay as they were built: outside the main scene it is
    // not applied.
    EXPECT_EQ(Buttons(false), std::make_pair(true, true));
}

}  // namespace
