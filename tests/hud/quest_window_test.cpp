/*
 * Plays through the quest window in the main scene: opening it, claiming a quest, confirming the
 * popup and opening it again. Each fixture stores its progress before the scene loads, so the
 * window meets it as saved state. Opening compares progress with the table and marks finished
 * quests completed, a claim marks them done, and the tests check both the table and the rows drawn
 * from it. Row pointers hold only until the window rebuilds its list, so the tests fetch the rows
 * again after a claim.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/car_repository.h"
#include "core/diamond_manager.h"
#include "core/game_manager.h"
#include "engine/button.h"
#include "engine/log.h"
#include "engine/slider.h"
#include "gameplay/car_counter.h"
#include "hud/congratulaton_maneger.h"
#include "hud/qbv_gui_manager.h"
#include "online/in_game_notification.h"
#include "tests/hud/quest_scene.h"

namespace {

using S = ENUM_questStatus;

class AchievementQuestTest : public QuestSceneTest {
  protected:
    void SetUp() override {
        QuestSceneTest::SetUp();
        // 25 cars of level 7 made in the main game.
        UplayerPrefs::SetString(ENUM_prefsKeys::carCount,
                                "[0,0,0,0,0,0,25,0,0,0,0,0,0,0,0,0,0,0,0,0]");
        // The counts must be stored before the scene loads. The 25 stands at position 6, which is
        // car level 7, as positions count from 0 and levels from 1.
        StartScene();
    }
    void TearDown() override {
        // The last free car is set through a static call and not on an object of this test, so it
        // is put back to 1 for the tests that follow.
        CarRepository::SetLastFreeCar(1);
        QuestSceneTest::TearDown();
    }
};

TEST_F(AchievementQuestTest, ACountPastTheRequirementIsClaimableFirstAndMarksTheTable) {
    // Read before the window opens, this shows that quest 3 keeps its status, while opening
    // changes that of quest 0.
    ASSERT_EQ(Quests().Quests[3].Status, S::available);
    OpenWindow();
    const auto rows = AchievementRows();
    // Quests 0 and 3, then the glory row; quest 1 waits for car level 30, quest 4 is an event's.
    ASSERT_EQ(rows.size(), 3u);
    const QuestItemController* first = rows[0];
    EXPECT_EQ(Title(first), "Get 20 Lv.7 cars in the central RaceTrack");
    // The 25 cars made are shown capped at the 20 required, so the bar is exactly full and not at
    // 1.25.
    EXPECT_EQ(first->progressBarText->text, "(20/20)");
    EXPECT_FLOAT_EQ(first->progressBarSlider->value(), 1);
    EXPECT_EQ(first->prizeText->text, "x5");
    EXPECT_TRUE(Claimable(first));
    EXPECT_EQ(Quests().Quests[0].Status, S::completed);

    EXPECT_EQ(Title(rows[1]), "Get 50 Lv.10 cars in the central RaceTrack");
    EXPECT_EQ(rows[1]->progressBarText->text, "(0/50)");
    EXPECT_FALSE(Claimable(rows[1]));
    EXPECT_EQ(Quests().Quests[3].Status, S::available);
    EXPECT_EQ(Title(rows[2]), "Reach top 5000 in Central RaceTrack");
}

TEST_F(AchievementQuestTest, AClaimMarksTheQuestDoneOffersItsFollowUpFirstAndOpensOnePopup) {
    OpenWindow();
    // The balance is noted before the claim, so the difference after the confirmation is the
    // quest's prize of 5.
    const double diamonds = DiamondManager::quantity;
    AchievementRows()[0]->claimButton->getComponent<engine::Button>()->click();
    EXPECT_EQ(Quests().Quests[0].Status, S::done);
    EXPECT_EQ(Quests().Quests[2].Status, S::available);
    // The list is already rebuilt before the popup is confirmed: quest 2 has taken the place of
    // quest 0, ahead of quest 3 and the glory row, although none of its cars is made yet.
    const auto rows = AchievementRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Title(rows[0]), "Get 1 Lv.8 cars in the central RaceTrack");

    ASSERT_TRUE(CongratulatonManeger::ins->PageShown());
    // None waiting behind the page on show means that one click queued one popup and not two.
    EXPECT_EQ(CongratulatonManeger::ins->WaitingCount(), 0);
    CongratulatonManeger::ins->ConfrimButton();
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, diamonds + 5);
    // The window was closed and opened again: every row anew, the done quest gone.
    EXPECT_TRUE(HudEvenetHandler::ins->QuestWindows->activeInHierarchy());
    for (const auto* row : AchievementRows())
        EXPECT_NE(Title(row), "Get 20 Lv.7 cars in the central RaceTrack");
}

TEST_F(AchievementQuestTest, TheEventSceneListsItsOwnKindInMotors) {
    GameManager::enumRaceType = ENUM_raceType::space;
    // The list is filled directly, without opening the window, after the race kind is switched.
    // Only quest 4 is of the space kind, and no glory row is added to it.
    QuestGuiController::ins->FillQuestItems();
    const auto rows = AchievementRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Title(rows[0]), "Get 2 Lv.3 motors in the space RaceTrack");
}

TEST_F(AchievementQuestTest, TheTabsShowOneBodyAndTheQuestTabIsOpenedWithTheWindow) {
    OpenWindow();
    auto* tabs = HudEvenetHandler::ins->QuestWindows->getComponent<QbvGuiManager>();
    ASSERT_NE(tabs, nullptr);
    tabs->OpenVip();
    EXPECT_TRUE(tabs->VipWindow->activeSelf());
    EXPECT_FALSE(tabs->QuestWindow->activeSelf());
    EXPECT_TRUE(tabs->VipNavBackground->activeSelf());
    EXPECT_FALSE(tabs->QuestNavBackground->activeSelf());
    // The window is closed while the other tab is in front, so the quest tab seen after reopening
    // comes from the opening and not from the state left behind.
    CloseWindow();
    OpenWindow();
    EXPECT_TRUE(tabs->QuestWindow->activeSelf());
    EXPECT_FALSE(tabs->VipWindow->activeSelf());
}

class DailyQuestTest : public QuestSceneTest {
  protected:
    void SetUp() override {
        QuestSceneTest::SetUp();
        // Seven merges are two more than daily quest 1 asks for; they are stored before the scene
        // starts, so the counter begins with them.
        UplayerPrefs::SetInt(ENUM_prefsKeys::Drovalen, 7);
        StartScene();
    }
};

TEST_F(DailyQuestTest, SevenMergesOfFiveAreClaimableAndTheClaimHoldsUntilALaterDay) {
    OpenWindow();
    auto rows = DailyRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Title(rows[1]), "Merge 5 cars");
    // The seven merges are capped at the required five. The prize here is a bare number, while
    // achievement rows write it with an x.
    EXPECT_EQ(rows[1]->progressBarText->text, "(5/5)");
    EXPECT_EQ(rows[1]->prizeText->text, "5");
    EXPECT_TRUE(Claimable(rows[1]));
    EXPECT_FALSE(Claimable(rows[0]));
    EXPECT_EQ(Quests().DailyQuest[1].Status, S::completed);

    rows[1]->claimButton->getComponent<engine::Button>()->click();
    EXPECT_EQ(Quests().DailyQuest[1].Status, S::done);
    CongratulatonManeger::ins->ConfrimButton();
    // The claimed quest is gone for the rest of the day, which leaves the ad quest alone and moves
    // it to position 0.
    ASSERT_EQ(DailyRows().size(), 1u);
    EXPECT_EQ(Title(DailyRows()[0]), "Watch 3 ads");

    CloseWindow();
    // 86400 seconds are one day. Opening the window on the later day brings the claimed quest back
    // and sets the merge count to 0, so the clock must move before the window opens.
    tw.clock->advance(86400);
    OpenWindow();
    rows = DailyRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]->progressBarText->text, "(0/5)");
    EXPECT_EQ(CarCounter::ins->drovalen, 0);
}

TEST_F(DailyQuestTest, TheQuestsBadgeShowsFromFiveMergesAndGoesWhenNothingIsClaimable) {
    engine::GameObject* badge = InGameNotification::ins->questTag;
    ASSERT_NE(badge, nullptr);
    // The stored merges alone do not light the badge at the start; it takes the check called
    // below.
    EXPECT_FALSE(badge->activeSelf());
    InGameNotification::ins->CheckComplateMergeQuest();
    EXPECT_TRUE(badge->activeSelf());

    OpenWindow();
    DailyRows()[1]->claimButton->getComponent<engine::Button>()->click();
    CongratulatonManeger::ins->ConfrimButton();
    CloseWindow();
    EXPECT_FALSE(badge->activeSelf());
    // Claimed today: more merges bring no badge back.
    InGameNotification::ins->CheckComplateMergeQuest();
    EXPECT_FALSE(badge->activeSelf());
}

TEST_F(DailyQuestTest, TheStartLogsNoMissingQuestPart) {
    // The lines come from the scene start in the fixture's set-up, so the log must not be cleared
    // before this loop. Lines about other parts may say the same phrase; only the quest parts
    // named here count as failures.
    for (const std::string& line : engine::Log::lines()) {
        if (line.find("not built yet") == std::string::npos) continue;
        for (const char* part : {"QuestGuiController", "ResetDrovalen", "CarCounter merge counter",
                                 "QuestRepository quest states", "LeaderBoardHudManager"})
            EXPECT_EQ(line.find(part), std::string::npos) << line;
    }
}

}  // namespace
