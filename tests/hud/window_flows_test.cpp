/*
 * Follows windows from opening to what their closing sets off: a quit, another window, coins, an
 * upload or a tip. The tests call the hud directly, spawn the managers a flow needs and step the
 * clock for its routines. The shared thread is gate->activeMouse: an open window shuts the board,
 * and closing it opens the board again unless another window is to follow. HandOverTest and
 * FeatureTipTest add the managers for the offline earnings and the tips.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "boosters/offline_earning_manager.h"
#include "core/coin_manager.h"
#include "core/enum_prefs_keys.h"
#include "core/game_manager.h"
#include "core/level_manager.h"
#include "core/time_manager.h"
#include "core/tutorial_repository.h"
#include "core/uplayer_prefs.h"
#include "engine/game_object.h"
#include "engine/text.h"
#include "hud/feature_tips.h"
#include "hud/game_hud_manager.h"
#include "hud/tour_element_handler.h"
#include "hud/tutorial_manager.h"
#include "hud/window_links.h"
#include "online/event_game_manager.h"
#include "online/force_update_controller.h"
#include "tests/hud/window_fixture.h"

namespace {

using FlowsTest = WindowsTest;

TEST_F(FlowsTest, TheFirstClockWarningRecordsItAndTheSecondStartsTheGameOver) {
    auto* game = tw.spawn<GameManager>("GameManager", nullptr);
    UplayerPrefs::SetString("PlayerName", "Ada");

    hud->OpenTimeWarningWindow();
    // The board must really be shut here, or finding it open after the close would prove nothing.
    ASSERT_FALSE(gate->activeMouse);
    hud->CloseTimeWarningWindow();
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::CheatingFlag), 1);
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::TimeInSecondWhenQuitting),
              TimeManager::CurrentTime_seconds());
    EXPECT_EQ(UplayerPrefs::GetString("PlayerName"), "Ada");
    EXPECT_TRUE(tw.world.quitRequested());
    EXPECT_TRUE(gate->activeMouse);
    EXPECT_FALSE(hud->openWindow);
    // After a first warning the progress is kept: the name is still there and the quit may save as
    // usual.
    EXPECT_TRUE(game->saveOnQuit);
}

TEST_F(FlowsTest, ASecondClockWarningLeavesAnEmptyStoreEvenThoughTheQuitSaves) {
    auto* game = tw.spawn<GameManager>("GameManager", nullptr);
    // A flag already at 1 makes the coming warning the second one.
    UplayerPrefs::SetInt(ENUM_prefsKeys::CheatingFlag, 1);
    UplayerPrefs::SetString("PlayerName", "Ada");
    bool saved = false;
    // If this save ran during the quit, it would write the name back into the emptied store. Both
    // the unset flag and the missing key show that it did not run.
    game->saves = {{"Probe::Save", [&] {
                        saved = true;
                        UplayerPrefs::SetString("PlayerName", "Ada");
                        return true;
                    }}};

    hud->OpenTimeWarningWindow();
    hud->CloseTimeWarningWindow();
    EXPECT_TRUE(tw.world.quitRequested());
    EXPECT_FALSE(saved);
    EXPECT_FALSE(UplayerPrefs::HasKey("PlayerName"));
    // The flag goes with the rest of the store, so a later warning counts as a first one again.
    EXPECT_FALSE(UplayerPrefs::HasKey(ENUM_prefsKeys::CheatingFlag));
}

// The offline-earnings window as the time manager's link finds it.
class HandOverTest : public WindowsTest {
  protected:
    void SetUp() override {
        WindowsTest::SetUp();
        // The coin total is static and may hold a value from an earlier test, so it is cleared
        // before the manager is created.
        CoinManager::quantity = 0;
        tw.spawn<CoinManager>("Coins", nullptr);
        time = tw.spawn<TimeManager>("Time", nullptr);
        WindowLinks::Link(tw.world);
        offline = Hidden("OfflineEarning", complete)->addComponent<OfflineEarningManager>();
        // Set after WindowLinks::Link so that this link is the one in force. It reads the member
        // when called, and so returns the window built here.
        time->links.offlineEarningManager = [this] { return offline; };
        tw.spawn<GameHudManager>("GameHudManager", nullptr)->offlineEarningManager = offline;
    }
    TimeManager* time = nullptr;
    OfflineEarningManager* offline = nullptr;
};

TEST_F(HandOverTest, TheDailyWindowHandsOverToTheOfflineEarningsWindowWithTheBoardLocked) {
    hud->OpenDailyRewardsWindow();
    ASSERT_TRUE(hud->dailyRewardsWindow->activeSelf());
    // Stands for a prize waiting behind the daily window. The close uses the flag up, and the 700
    // must arrive as the offline window's prize.
    hud->setOfflineAfterDaily = true;
    time->savedPrize = 700;

    hud->CloseDailyRewardsWindow();
    EXPECT_FALSE(hud->dailyRewardsWindow->activeSelf());
    EXPECT_FALSE(hud->setOfflineAfterDaily);
    // For a moment neither window is up, yet the board stays shut; otherwise a tap could reach it
    // between the two.
    EXPECT_FALSE(gate->activeMouse);
    ASSERT_TRUE(tw.runUntil(2, [&] { return offline->gameObject().activeSelf(); }));
    EXPECT_FALSE(gate->activeMouse);
    EXPECT_TRUE(hud->openWindow);
    EXPECT_EQ(offline->prize, 700);

    // Without the hand-over the close opens the board; a close of a closed window does nothing.
    hud->OpenDailyRewardsWindow();
    hud->CloseDailyRewardsWindow();
    EXPECT_TRUE(gate->activeMouse);
    // Shutting the gate by hand makes a stray opening visible: closing a window that is already
    // closed must leave it shut.
    gate->InactiveMouse();
    hud->CloseDailyRewardsWindow();
    EXPECT_FALSE(gate->activeMouse);
}

TEST_F(HandOverTest, TheDailyWindowDoesNotOpenInTheEventScene) {
    GameManager::enumRaceType = ENUM_raceType::space;
    hud->OpenDailyRewardsWindow();
    EXPECT_FALSE(hud->dailyRewardsWindow->activeSelf());
    // A window that refuses to open must not lock the board either, since no close would follow to
    // free it.
    EXPECT_TRUE(gate->activeMouse);
}

TEST_F(HandOverTest, OfflineCoinsArriveOneAndAHalfSecondsAfterTheCloseAndWaitForTheOffer) {
    struct Case {
        const char* name;
        double offerUpFor;  // seconds the limited offer stays after the close
        double paidAfter;   // the coins have come by then, not 0.1 s before
    };
    // Without an offer the coins are still missing at 1.4 s and there by 1.55 s. With an offer up
    // for 3 s the checks fall at 4.2 s and 4.35 s, so the time spent behind the offer does not
    // count as the full wait.
    for (const Case c : {Case{"no offer", 0, 1.5}, Case{"offer up", 3, 4.3}}) {
        SCOPED_TRACE(c.name);
        // Both cases share one world, so the coins, the window, the open flag and the gate are put
        // back first.
        CoinManager::quantity = 0;
        offline->gameObject().setActive(true);
        hud->openWindow = true;
        gate->InactiveMouse();
        hud->LimitedTimeOfferObject->setActive(c.offerUpFor > 0);

        // The window and the open flag change within the call; only the coins come later, through
        // a routine.
        hud->CloseOfflieEarning(500, true);
        EXPECT_FALSE(offline->gameObject().activeSelf());
        EXPECT_FALSE(hud->openWindow);
        if (c.offerUpFor > 0) {
            tw.step(c.offerUpFor);
            hud->LimitedTimeOfferObject->setActive(false);
            // With the offer case this is 4.3 - 3 - 0.1 = 1.2 s, which ends 4.2 s after the close.
            tw.step(c.paidAfter - c.offerUpFor - 0.1);
        } else {
            tw.step(c.paidAfter - 0.1);
        }
        EXPECT_EQ(CoinManager::quantity, 0);
        tw.step(0.15);
        EXPECT_EQ(CoinManager::quantity, 500);
        EXPECT_TRUE(gate->activeMouse);
    }
}

TEST_F(FlowsTest, TheEventRewardWindowWaitsForTheTourTheLevelAndAFreeScreen) {
    auto* tour = tw.spawn<TutorialManager>("Tour", nullptr);
    auto* level = tw.spawn<LevelManager>("Level", nullptr);
    auto* event = tw.spawn<EventGameManager>("Event", nullptr);
    event->unlockLevel = 6;
    level->currentLevel.index = 6;
    // Step 12 is one short of what the window needs, while the level already fits, so the tour
    // alone holds it back.
    tour->currentTutorialState.id = 12;

    // Started once and left running: the same routine has to keep looking while the test changes
    // the step and the level.
    hud->StartRoutine(hud->OpenEventRewardWindow());
    // At one look in 5 s, 12 s covers more than one refusal.
    tw.step(12);
    EXPECT_FALSE(hud->eventRewardWindow->activeSelf());
    tour->currentTutorialState.id = 13;
    // Now the tour has passed but level 5 is below the unlock level of 6, so the level alone is
    // the obstacle.
    level->currentLevel.index = 5;
    tw.step(6);
    EXPECT_FALSE(hud->eventRewardWindow->activeSelf());
    level->currentLevel.index = 6;
    // The next look is at most 5 s away.
    EXPECT_TRUE(tw.runUntil(5.1, [&] { return hud->eventRewardWindow->activeSelf(); }));
    EXPECT_FALSE(gate->activeMouse);
    hud->CloseEventRewardWindow();
    EXPECT_TRUE(gate->activeMouse);
}

TEST_F(FlowsTest, TheUpdateWindowTellsANecessaryOrAnOptionalUpdate) {
    // The text hangs under the update window, where the message is expected to appear.
    auto* note =
        tw.world.createObject("Note", hud->forceUpdateWindow)->addComponent<engine::Text>();
    auto* versionGate = tw.spawn<ForceUpdateController>("VersionGate", nullptr);
    versionGate->exitButton = Hidden("Exit", nullptr);
    tour->setActive(true);

    // A necessary update leaves no way round it: the exit button stays hidden. The optional one
    // shows the button and records that it was offered.
    ForceUpdateController::versionState = ENUM_versionCode::force_update;
    hud->OpenForceUpdateWindow();
    EXPECT_EQ(note->text, HudEvenetHandler::kNecessaryUpdateText);
    EXPECT_FALSE(tour->activeSelf());
    EXPECT_FALSE(versionGate->exitButton->activeSelf());
    EXPECT_FALSE(hud->optionalUpdateOpenedOnce);
    EXPECT_FALSE(gate->activeMouse);

    ForceUpdateController::versionState = ENUM_versionCode::optional_update;
    hud->OpenForceUpdateWindow();
    EXPECT_EQ(note->text, HudEvenetHandler::kOptionalUpdateText);
    EXPECT_TRUE(versionGate->exitButton->activeSelf());
    EXPECT_TRUE(hud->optionalUpdateOpenedOnce);

    // The close undoes what the opening changed: the tour object comes back, the button goes, and
    // the version state returns to normal.
    hud->CloseForceUpdateWindow();
    EXPECT_FALSE(hud->forceUpdateWindow->activeSelf());
    EXPECT_FALSE(versionGate->exitButton->activeSelf());
    EXPECT_TRUE(tour->activeSelf());
    EXPECT_EQ(ForceUpdateController::versionState, ENUM_versionCode::normal_state);
    EXPECT_TRUE(gate->activeMouse);
    // The version state is static, so it is put back for later tests.
    ForceUpdateController::versionState = ENUM_versionCode::not_intialize;
}

TEST_F(FlowsTest, SignInFromTheLoginWarningUploadsFirstAndTellsAFailure) {
    tw.spawn<GameManager>("GameManager", nullptr);
    hud->OpenLoginWarningWindow();
    // A failing server gets exactly one upload here, unlike the six tries of the upload chain. The
    // loading window must be gone afterwards even though the upload failed.
    server->succeed = false;
    hud->SignInGameCenterInLoginWarning();
    EXPECT_FALSE(hud->loginWarningWindow->activeSelf());
    EXPECT_EQ(server->sentAt.size(), 1u);
    EXPECT_FALSE(hud->LoadingWindow->activeSelf());
    // The text is compared only when the bar has both its message objects.
    EXPECT_TRUE(bar->warningMsg == nullptr || bar->messageText == nullptr ||
                bar->messageText->text == HudEvenetHandler::kCheckConnection);
    // The fixture cleared the log, so this line was written during the test.
    EXPECT_TRUE(engine::Log::contains("SignIn"));
}

}  // namespace

namespace {

// The four windows with tips, their tour and its guide, on a player level set by the test.
class FeatureTipTest : public WindowsTest {
  protected:
    void SetUp() override {
        WindowsTest::SetUp();
        engine::World& w = tw.world;
        // Waking is held while the parts are created, so the guide already has its text object
        // when it wakes.
        w.holdWake();
        tw.spawn<TutorialRepository>("TourTable", nullptr);
        tour = tw.spawn<TutorialManager>("Tour", nullptr);
        guide = tw.spawn<TourElementHandler>("Guide", nullptr);
        guide->tobrinText = w.createObject("GuideText")->addComponent<engine::Text>();
        level = tw.spawn<LevelManager>("Level", nullptr);
        w.releaseWake();
        level->currentLevel.index = 1;
    }
    // Opens and closes the tip's window; returns whether the guide showed the tip.
    bool Opened(int tip) {
        // Both signs are cleared first, or the text of an earlier tip would count for this one.
        guide->tobrinText->text.clear();
        guide->unlockedItemState = false;
        // Tips are numbered from 1, so tip n uses entry n - 1. The order (lucky spin, quest,
        // boosts, tournament) has to agree with the numbers FeatureTips::Of takes.
        const std::function<void()> open[] = {
            [this] { hud->OpenLuckySpin(); }, [this] { hud->OpenQuestWindow(); },
            [this] { hud->OpenBoostWindow(); }, [this] { hud->OpenTournamentWindow(); }};
        open[tip - 1]();
        // Both closes run whichever window was opened, so the next call starts from a closed
        // screen.
        hud->CloseAllWindows();
        hud->CloseTournamentWindow();
        return guide->unlockedItemState && !guide->tobrinText->text.empty();
    }
    // Hides the base fixture's member of the same name, which is a scene object; here the name
    // means the tour manager.
    TutorialManager* tour = nullptr;
    TourElementHandler* guide = nullptr;
    LevelManager* level = nullptr;
};

TEST_F(FeatureTipTest, ATipShowsOnceWhileItsKeyReadsOne) {
    const auto& tip = FeatureTips::Of(2);
    level->currentLevel.index = 9;
    // Absent (-1) or shown (0): no tip.
    EXPECT_FALSE(Opened(2));
    UplayerPrefs::SetInt(tip.key, 0);
    EXPECT_FALSE(Opened(2));

    // The key goes from 1 to 0 and the feature flag is cleared as the tip shows, so opening the
    // window a second time finds nothing left to tell.
    UplayerPrefs::SetInt(tip.key, 1);
    tour->SetItemState(tip.featureFlag, true);
    EXPECT_TRUE(Opened(2));
    // The tip takes its words from the tour table: row 29 is the step that announces the quest
    // feature.
    EXPECT_EQ(guide->tobrinText->text, TutorialRepository::ins->GetTutorialByIndex(29).dec);
    EXPECT_EQ(UplayerPrefs::GetInt(tip.key), 0);
    EXPECT_FALSE(tour->GetItemState(tip.featureFlag));
    EXPECT_FALSE(Opened(2));
}

TEST_F(FeatureTipTest, EachTipWaitsForItsFeatureAndTheMainSceneOnesStayOutOfTheEvent) {
    struct Case {
        int tip;
        int level;
        bool flag;
        ENUM_raceType scene;
        bool shown;
    };
    // The flag or the level is enough: the lucky spin tip shows at level 3 with its flag and at
    // level 4 without. In the event scenes tips 1 and 4 stay away even at level 20 with the flag
    // set, while 2 and 3 still show there.
    const Case cases[] = {
        {1, 3, false, ENUM_raceType::central, false},  // the lucky spin before level 4
        {1, 3, true, ENUM_raceType::central, true},   {1, 4, false, ENUM_raceType::central, true},
        {1, 20, true, ENUM_raceType::space, false},   {4, 7, false, ENUM_raceType::central, true},
        {4, 20, true, ENUM_raceType::thunder, false}, {3, 11, false, ENUM_raceType::space, false},
        {3, 12, false, ENUM_raceType::space, true},   {2, 8, true, ENUM_raceType::thunder, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tip " + std::to_string(c.tip) + " at level " + std::to_string(c.level));
        const auto& tip = FeatureTips::Of(c.tip);
        GameManager::enumRaceType = c.scene;
        level->currentLevel.index = c.level;
        tour->SetItemState(tip.featureFlag, c.flag);
        UplayerPrefs::SetInt(tip.key, 1);
        EXPECT_EQ(Opened(c.tip), c.shown);
        // Only a shown tip uses up its key. One that was held back keeps its 1 and can still
        // appear on a later opening.
        EXPECT_EQ(UplayerPrefs::GetInt(tip.key), c.shown ? 0 : 1);
    }
}

}  // namespace
