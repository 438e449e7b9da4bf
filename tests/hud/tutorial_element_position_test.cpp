/*
 * Checks which tour anchors are revealed, and which step the tour stands on, for a given player
 * level and step. The AnchorSceneTest cases start a game through StartGame and let the clock run,
 * so the reveal comes from the game's own start. The AnchorsTest cases put the anchors and the
 * feature page on one core object and call their methods directly, with the level written to the
 * prefs first. Results are read back through Revealed(k), the tour's step id and feature flags
 * and, in the scene cases, the account's list of unlocked names.
 */
#include "hud/tutorial_element_position.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/tutorial_repository.h"
#include "engine/rect_transform.h"
#include "hud/unlocked_iem_gui_controller.h"
#include "store/cross_selling_manager.h"
#include "tests/hud/tour_scene.h"

namespace {

constexpr const char* kExchange = "Currency_exchange";

// The indices come out in ascending order, so an expected list must be sorted too. Comparing the
// whole list also catches an anchor that was revealed by mistake.
std::vector<int> RevealedAnchors(const TutorialElementPosition& anchors) {
    std::vector<int> on;
    for (int k = 0; k < TutorialElementPosition::kAnchors; ++k)
        if (anchors.Revealed(k)) on.push_back(k);
    return on;
}

bool Has(const std::vector<std::string>& list, const std::string& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

class AnchorSceneTest : public TourSceneTest {};

TEST_F(AnchorSceneTest, AnOldGameWithoutTourProgressCatchesUpToTheStepOfItsLevel) {
    StartGame({.level = 12});
    // The catch-up runs after the start, so the stored step is polled instead of read at once.
    // Level 12 lands on step 40; level 16 goes on to 43, as the switch test below shows.
    ASSERT_TRUE(tw.runUntil(2, [&] { return StoredStep() == 40; }));
    EXPECT_EQ(tour->GetCurrentTutorialId(), 40);
    // The buy button (anchor 0) is on from the start and the daily-reward icon (18) from the
    // daily-reward level; the buttons inside the double-speed, exchange and shop windows (2, 3,
    // 7, 8, 10, 12, 17) are never hidden themselves, their windows are; the rest came with the
    // catch-up.
    EXPECT_EQ(RevealedAnchors(*anchors),
              (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 17, 18, 19}));
    EXPECT_TRUE(Has(account->unlocked, "Tornament"));
    EXPECT_TRUE(Has(account->unlocked, kExchange));
}

// One start of the exchange reveal; each pair used below meets just one of the two conditions.
struct LevelAndStep {
    int level;
    int step;
};
class ExchangeRevealTest : public AnchorSceneTest,
                           public testing::WithParamInterface<LevelAndStep> {};

TEST_P(ExchangeRevealTest, TheExchangeButtonComesWithAStepAboveThirtyOrALevelAboveTen) {
    StartGame({.level = GetParam().level});
    tour->SetCurrentTutorial(GetParam().step);  // before the reveal, 1 s after the start
    ASSERT_TRUE(tw.runUntil(2, [&] { return anchors->Revealed(6); }));
    EXPECT_TRUE(Has(account->unlocked, kExchange));
}

// Step 31 at level 3 passes by the step alone, and level 11 at step 5 by the level alone, so
// neither condition can hide a break in the other.
INSTANTIATE_TEST_SUITE_P(Cases, ExchangeRevealTest,
                         testing::Values(LevelAndStep{3, 31}, LevelAndStep{11, 5}));

TEST_F(AnchorSceneTest, ANewGameRevealsNothingButTheBuyButton) {
    StartGame({.level = 1});
    // The reveal comes 1 s after the start, so at 1.5 s an anchor that is still off was held back
    // and is not merely late.
    tw.step(1.5);
    // Besides the buy button only the window buttons, which their windows hide.
    EXPECT_EQ(RevealedAnchors(*anchors), (std::vector<int>{0, 2, 3, 7, 8, 10, 12, 17}));
    EXPECT_TRUE(account->unlocked.empty());
    EXPECT_EQ(tour->GetCurrentTutorialId(), 1);
}

// The anchors and the feature page on their own, every anchor with a hidden element.
class AnchorsTest : public TourMachineTest {
  protected:
    // Each anchor gets its own inactive object, so an anchor that reads as revealed was switched
    // on by the call under test.
    void AddParts(engine::GameObject& core) override {
        anchors = core.addComponent<TutorialElementPosition>();
        page = core.addComponent<UnlockedIemGuiController>();
        for (int k = 0; k < TutorialElementPosition::kAnchors; ++k) {
            auto* element = tw.world.createObject("Anchor" + std::to_string(k), nullptr, false);
            anchors->elementPosition[static_cast<std::size_t>(k)].pos =
                element->addComponent<engine::RectTransform>();
        }
    }
    // Writes the stored level; no LevelManager is involved, so call it before the method that
    // reads the level.
    void Level(int level) { UplayerPrefs::SetInt(ENUM_prefsKeys::currentLevelIndex, level); }

    TutorialElementPosition* anchors = nullptr;
    UnlockedIemGuiController* page = nullptr;
};

TEST_F(AnchorsTest, TheTestSwitchKeepsAHighLevelFromTheLastStep) {
    Level(16);
    dev->TutorialManagerTest = true;
    anchors->CheckActiveIconByLevel();
    EXPECT_EQ(tour->GetCurrentTutorialId(), 40);
    // The first pass left step 40, and a tour with a step under way is not caught up. Without this
    // reset the second pass could not reach 43.
    tour->currentTutorialState = {};
    dev->TutorialManagerTest = false;
    anchors->CheckActiveIconByLevel();
    EXPECT_EQ(tour->GetCurrentTutorialId(), 43);
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::CurrentTutorialState), 43);
}

TEST_F(AnchorsTest, ATourAlreadyUnderWayIsNotCaughtUp) {
    Level(12);
    // Level 12 alone would catch up to step 40; a current step of 2 is enough to stop both the
    // step change and the reveals.
    tour->SetCurrentTutorial(2);
    anchors->CheckActiveIconByLevel();
    EXPECT_EQ(tour->GetCurrentTutorialId(), 2);
    EXPECT_TRUE(RevealedAnchors(*anchors).empty());
}

// Reports the first cross game as installed, whatever the device holds.
class InstalledCrossGame : public CrossSellingManager {
  public:
    bool FirstCrossSelling() const override { return true; }
};

TEST_F(AnchorsTest, TheEventSceneShowsTheCrossGameButtonOnlyWhileTheGameIsNotInstalled) {
    GameManager::enumRaceType = ENUM_raceType::space;
    Level(12);
    auto* cross = tw.spawn<InstalledCrossGame>("Cross", nullptr);
    tw.stepFrames(2);
    EXPECT_FALSE(anchors->Revealed(1));
    EXPECT_EQ(tour->GetCurrentTutorialId(), 0);  // no catch-up in the event scene
    // With the cross-game object gone, one frame passes and the icon routine is started again by
    // hand. Anchor 1 is checked without a further step, so the routine must reveal it before its
    // first wait.
    tw.world.destroy(&cross->gameObject());
    tw.stepFrames(1);
    anchors->StartRoutine(anchors->SetActiveIcon());
    EXPECT_TRUE(anchors->Revealed(1));
}

TEST_F(AnchorsTest, TheLevelRefreshOfTheFeaturePageRevealsByLevel) {
    Level(9);
    page->SetGuiItem(UnlockedIemGuiController::kLevelFeatures);
    EXPECT_TRUE(RevealedAnchors(*anchors).empty());
    for (int flag = 0; flag < TutorialManager::kFeatureFlags; ++flag)
        EXPECT_FALSE(tour->GetItemState(flag));

    // Level 17 turns on flags 1, 2 and 3. By the table in the next test, flags 1 and 2 belong to
    // anchors 15 and 14, and flag 3 has no anchor. Anchor 6, the exchange button, is revealed
    // without a flag of its own, and flags 0 and 4 stay off.
    Level(17);
    page->SetGuiItem(UnlockedIemGuiController::kLevelFeatures);
    EXPECT_EQ(RevealedAnchors(*anchors), (std::vector<int>{6, 14, 15}));
    EXPECT_FALSE(tour->GetItemState(0));
    EXPECT_TRUE(tour->GetItemState(1));
    EXPECT_TRUE(tour->GetItemState(2));
    EXPECT_TRUE(tour->GetItemState(3));
    EXPECT_FALSE(tour->GetItemState(4));
}

TEST_F(AnchorsTest, EachFeatureStepFillsThePageAndUnlocksItsFeature) {
    struct Case {
        int id;
        const char* title;
        int element;
        int flag;
    } cases[] = {{19, "LUCKYSPIN UNLOCKED!", 13, 0},
                 {26, "TOURNAMENT UNLOCKED!", 5, 4},
                 {29, "QUEST UNLOCKED!", 15, 1},
                 {39, "TIMEWARP UNLOCKED!", 14, 2},
                 {40, "BOOSTER UNLOCKED!", -1, 3}};
    auto* title = tw.world.createObject("Title")->addComponent<engine::Text>();
    page->title = title;
    // An element of -1 means the feature reveals no anchor. The cases run on the same anchors
    // without a reset, so the list after the loop is the sum of all five: 13, 5, 15 and 14, read
    // back in index order.
    for (const Case& c : cases) {
        page->SetGuiItem(c.id);
        EXPECT_EQ(title->text, c.title);
        if (c.element >= 0) EXPECT_TRUE(anchors->Revealed(c.element)) << c.id;
        EXPECT_TRUE(tour->GetItemState(c.flag)) << c.id;
    }
    EXPECT_EQ(RevealedAnchors(*anchors), (std::vector<int>{5, 13, 14, 15}));
    // Step 7 is not a feature step; the marker text shows that such an id leaves the title alone.
    title->text = "unchanged";
    page->SetGuiItem(7);
    EXPECT_EQ(title->text, "unchanged");
}

}  // namespace
