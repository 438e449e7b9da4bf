/*
 * Follows the glory quest from the stored rank and step to the quest row, the claim popup and the
 * badges of the career window. A test stores both values, starts the scene, opens the quest window
 * and looks for the glory row. A claim moves the current step on, and the badge tab then counts
 * the steps already passed. The last test checks the step table without a scene.
 */
#include <gtest/gtest.h>

#include "core/glory_collected_repositories.h"
#include "core/glory_steps.h"
#include "core/game_manager.h"
#include "engine/button.h"
#include "engine/image.h"
#include "hud/congratulaton_maneger.h"
#include "hud/career_hud_manager.h"
#include "hud/glory_hud_manager.h"
#include "hud/rank_manager.h"
#include "tests/hud/quest_scene.h"

namespace {

using G = ENUM_gloryRanking;

class GloryQuestTest : public QuestSceneTest {
  protected:
    // Both values have to be stored before StartScene, so that the scene comes up with them.
    void StartAt(int rank, const char* step) {
        UplayerPrefs::SetInt(ENUM_prefsKeys::LeaderboardMyRank, rank);
        UplayerPrefs::SetString(ENUM_prefsKeys::CurrentGloryQuest, step);
        StartScene();
    }
    // Returns null when no glory row exists, which is the expected result at the last step.
    static QuestItemController* GloryRow() {
        for (auto* row : AchievementRows())
            if (row->questMode == ENUM_questMode::gloryQuest) return row;
        return nullptr;
    }
    // The career window's glory tab counts the badges as it shows.
    static GloryHudManager& ShowGloryTab() {
        // The order matters: the career manager is reached only once its window is active, and the
        // glory manager once its tab is open.
        HudEvenetHandler::ins->userInfoWindow->setActive(true);
        EXPECT_NE(CareerHudManager::ins, nullptr);
        CareerHudManager::ins->OpenStats();
        CareerHudManager::ins->OpenGlory();
        EXPECT_NE(GloryHudManager::ins, nullptr);
        return *GloryHudManager::ins;
    }
    // An effect amount of 0 is a badge in colour, 1 one that is not collected yet.
    static std::vector<float> BadgeEffects() {
        std::vector<float> effects;
        for (const auto& badge : GloryCollectedRepositories::ins->gloryImage)
            effects.push_back(badge.get()->effectAmount());
        return effects;
    }
};

TEST_F(GloryQuestTest, Rank800ClaimsTheThousandBadgeOnceAndTheTabCountsTwo) {
    StartAt(800, "1000");
    OpenWindow();
    QuestItemController* row = GloryRow();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(AchievementRows().front(), row);  // claimable: the first row
    EXPECT_EQ(Title(row), "Reach top 1000 in Central RaceTrack");
    EXPECT_EQ(row->progressBarText->text, "(1/1)");
    EXPECT_EQ(row->prizeText->text, "");
    ASSERT_TRUE(Claimable(row));

    row->claimButton->getComponent<engine::Button>()->click();
    CongratulatonManeger& popup = *CongratulatonManeger::ins;
    ASSERT_TRUE(popup.PageShown());
    EXPECT_EQ(popup.questPrize, 9);
    EXPECT_EQ(popup.WaitingCount(), 0);
    EXPECT_EQ(Quests().CurrentGloryQuest, G::i_500);
    popup.ConfrimButton();
    tw.stepFrames(2);
    EXPECT_FALSE(popup.PageShown());

    // The reopened window shows the next step, not claimable at rank 800.
    ASSERT_NE(GloryRow(), nullptr);
    EXPECT_EQ(Title(GloryRow()), "Reach top 500 in Central RaceTrack");
    // Rank 800 is within the top 1000 but not within the top 500.
    EXPECT_FALSE(Claimable(GloryRow()));

    EXPECT_EQ(ShowGloryTab().collectedText->text, "Collected: 2/10");
    // With 500 as the current step, the two steps before it, 5000 and 1000, are collected, so the
    // first two badges are in colour.
    const std::vector<float> expected = {0, 0, 1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(BadgeEffects(), expected);
}

TEST_F(GloryQuestTest, WithoutARankOrInTheEventSceneTheRowIsNeverClaimable) {
    // Rank 0 means no rank; compared as a plain number it would pass for the top 1000.
    StartAt(0, "1000");
    OpenWindow();
    ASSERT_NE(GloryRow(), nullptr);
    EXPECT_FALSE(Claimable(GloryRow()));

    // Rank 3 would satisfy the step, so only the race type can keep the row from being claimable.
    RankManager::ins->playerRank = 3;
    GameManager::enumRaceType = ENUM_raceType::thunder;
    QuestGuiController::ins->FillQuestItems();
    QuestGuiController::ins->FillGloryQuestItems(G::i_1000);
    ASSERT_NE(GloryRow(), nullptr);
    EXPECT_FALSE(Claimable(GloryRow()));
}

TEST_F(GloryQuestTest, AtTheLastStepThereIsNoRowAndEveryBadgeIsInColour) {
    StartAt(1, "0");
    OpenWindow();
    EXPECT_EQ(GloryRow(), nullptr);
    EXPECT_EQ(ShowGloryTab().collectedText->text, "Collected: 10/10");
    EXPECT_EQ(BadgeEffects(), std::vector<float>(10, 0));
}

TEST(GlorySteps, PositionsRunFromNoneToFiveThousandAndOtherValuesAreNoStep) {
    EXPECT_EQ(GlorySteps::PositionOf(G::i_0), 0);
    EXPECT_EQ(GlorySteps::PositionOf(G::i_1000), 9);
    EXPECT_EQ(GlorySteps::PositionOf(G::i_5000), 10);
    // -1 marks a value that is no step, because 0 is a real position. CollectedAt turns the same
    // value into a count of 0.
    EXPECT_EQ(GlorySteps::PositionOf(static_cast<G>(7)), -1);
    EXPECT_EQ(GlorySteps::CollectedAt(G::i_500), 2);
    EXPECT_EQ(GlorySteps::CollectedAt(static_cast<G>(7)), 0);
}

}  // namespace
