/*
 * Tests how the tour picks, shows and saves its step. LoadTutorialState turns the stored step and
 * the level into the current one, SetCurrentTutorial replaces it, and ShouldShowTutorial saves it
 * and, if the step may show, starts the presentation that ends in tutorialMode. The main and event
 * scenes keep separate keys, chosen by GameManager::enumRaceType. The table tests run their cases
 * on one manager, so a case first resets the state it depends on.
 */
#include "hud/tutorial_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/car_repository.h"
#include "core/enum_event_prefs_keys.h"
#include "core/tutorial_repository.h"
#include "engine/log.h"
#include "hud/hud_evenet_handler.h"
#include "tests/hud/tour_scene.h"

namespace {

class TourMachineShowTest : public TourMachineTest {
  protected:
    // Shown: the presenting routine put the step up within a second.
    bool ShownWithin(int step) {
        // Polls tutorialMode, so the mode must hold another value beforehand; a leftover equal to
        // the step would pass at once.
        return tw.runUntil(1, [&] { return tour->tutorialMode == step; });
    }
};

// A stored step may move forward (17 loads 18), back (22 loads 20) or stay (23 loads 23). The
// level limits differ: a step stored at level 16 loads 43, while with nothing stored level 16
// still starts at 1 and only level 17 gives 0.
TEST_F(TourMachineTest, AStoredStepResumesByTheTableAndTheLevel) {
    struct Case {
        std::optional<int> stored;
        int level;
        bool testMode;
        int loaded;
    } cases[] = {
        {17, 3, false, 18}, {21, 5, false, 20}, {33, 10, false, 34}, {37, 10, false, 38},
        {15, 2, false, 14}, {16, 2, false, 14}, {31, 10, false, 30}, {23, 6, false, 23},
        {22, 4, false, 20}, {36, 10, false, 34},
        // Nothing stored: a new game starts the tour, an old one past its levels waits for the
        // anchors' catch-up.
        {std::nullopt, 16, false, 1}, {std::nullopt, 17, false, 0}, {0, 3, false, 1},
        // From level 16 a stored step resumes at the end.
        {5, 16, false, 43}, {23, 20, false, 43},
        // The test switch writes and loads its own step, whatever is stored.
        {7, 3, true, 24}, {7, 18, true, 24},
        // An id past the table loads the first row.
        {99, 3, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + (c.stored ? std::to_string(*c.stored) : std::string("none")) +
                     " at level " + std::to_string(c.level));
        // Clears the step loaded by the case before, so the id checked below can only come from
        // this load. A missing step is written as -1, which is also what an absent key reads.
        tour->currentTutorialState = {};
        if (c.stored)
            UplayerPrefs::SetInt(ENUM_prefsKeys::CurrentTutorialState, *c.stored);
        else
            UplayerPrefs::SetInt(ENUM_prefsKeys::CurrentTutorialState, -1);
        UplayerPrefs::SetInt(ENUM_prefsKeys::currentLevelIndex, c.level);
        dev->TutorialManagerTest = c.testMode;
        tour->LoadTutorialState();
        EXPECT_EQ(tour->GetCurrentTutorialId(), c.loaded);
        // The load itself overwrites the stored 7 with 24, so the test step stays in the prefs
        // afterwards.
        if (c.testMode)
            EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::CurrentTutorialState), 24);
    }
}

TEST_F(TourMachineTest, TheEventSceneKeepsItsOwnStep) {
    GameManager::enumRaceType = ENUM_raceType::space;
    // Different values under the two keys show which one is used: 3 must replace the event's 2
    // while the main scene's 30 stays. The reset writes -1, the value that reads as nothing
    // stored.
    UplayerPrefs::SetInt(ENUM_prefsKeys::CurrentTutorialState, 30);
    UplayerPrefs::SetInt(ENUM_eventPrefsKeys::CurrentTutorialState_e, 2);
    tour->LoadTutorialState();
    tour->SetCurrentTutorial(3);
    tour->SaveTutorialState();
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_eventPrefsKeys::CurrentTutorialState_e), 3);
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::CurrentTutorialState), 30);
    tour->ResetEventTutorialPlayerPrefs();
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_eventPrefsKeys::CurrentTutorialState_e), -1);
}

// Step 1 shows at level 1 (its trigger level); step 2 shows at once (trigger type 4); step 14
// waits for level 2 and frees the board meanwhile.
TEST_F(TourMachineShowTest, AStepShowsAtItsLevelOrAtOnceAndOtherwiseFreesTheBoard) {
    struct Case {
        ENUM_raceType scene;
        int step;
        int level;
        bool shows;
    } cases[] = {
        {ENUM_raceType::central, 1, 1, true},   {ENUM_raceType::central, 2, 5, true},
        {ENUM_raceType::central, 14, 1, false}, {ENUM_raceType::central, 14, 2, true},
        {ENUM_raceType::space, 1, 1, true},
        // The event scene shows only its first two steps on a level match.
        {ENUM_raceType::space, 14, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step) + " at " + std::to_string(c.level));
        GameManager::enumRaceType = c.scene;
        // Both fields start at the opposite of what is expected: no step is up and the board is
        // locked. A shown step or a freed board is then the work of this call.
        tour->tutorialMode = -1;
        tour->lockObject = true;
        tour->SetCurrentTutorial(c.step);
        tour->ShouldShowTutorial(c.level);
        // The step is saved before it is known to show, so even a step that waits for its level
        // survives a restart. SceneKey picks the key of the scene set above.
        EXPECT_EQ(UplayerPrefs::GetInt(UplayerPrefs::SceneKey(
                      ENUM_prefsKeys::CurrentTutorialState,
                      ENUM_eventPrefsKeys::CurrentTutorialState_e)),
                  c.step);
        EXPECT_EQ(ShownWithin(c.step), c.shows);
        if (!c.shows && c.scene == ENUM_raceType::central) EXPECT_FALSE(tour->lockObject);
    }
}

TEST_F(TourMachineShowTest, WithTheTourSwitchedOffNothingShowsAndNothingIsSaved) {
    dev->ActivateTutorial = false;
    // Step 2 would otherwise show at once at any level, so only the switch can hold it back here.
    tour->SetCurrentTutorial(2);
    tour->ShouldShowTutorial(1);
    EXPECT_FALSE(ShownWithin(2));
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::CurrentTutorialState), -1);
}

TEST_F(TourMachineTest, TheLevelRangesOfTheEventAnnouncement) {
    // The level has to match exactly: 9 lies between 8 and 10, and 30 lies above 16, yet both get
    // the same 20 to 22 as level 1.
    const std::vector<std::pair<int, std::array<int, 2>>> cases = {
        {6, {23, 24}}, {7, {25, 26}}, {8, {27, 28}}, {10, {30, 38}},
        {16, {40, 41}}, {1, {20, 22}}, {9, {20, 22}}, {30, {20, 22}}};
    for (const auto& [level, range] : cases) {
        UplayerPrefs::SetInt(ENUM_prefsKeys::currentLevelIndex, level);
        EXPECT_EQ(tour->GetStartEndTutorialId(), range) << "level " << level;
    }
}

TEST_F(TourMachineTest, PendingTipsAreMarkedAtTheStartAndShownOnesStayShown) {
    // The tour starts with the first frame.
    UplayerPrefs::SetInt(ENUM_prefsKeys::questTutorialState, 0);
    tw.stepFrames(1);
    for (const ENUM_prefsKeys key :
         {ENUM_prefsKeys::warpTutorialState, ENUM_prefsKeys::boosterTutorialState,
          ENUM_prefsKeys::luckySpinTutorialState, ENUM_prefsKeys::tournamentTutorialState,
          ENUM_prefsKeys::showRoomTutorialState})
        EXPECT_EQ(UplayerPrefs::GetInt(key), 1) << PrefsKeyName(key);
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::questTutorialState), 0);
}

TEST_F(TourMachineTest, FeatureFlagsOutsideTheListReadFalse) {
    // Flag 4 is the last valid index. Writes to 5 and -1 are dropped without disturbing it.
    tour->SetItemState(4, true);
    tour->SetItemState(5, true);
    tour->SetItemState(-1, true);
    EXPECT_TRUE(tour->GetItemState(4));
    EXPECT_FALSE(tour->GetItemState(5));
    EXPECT_FALSE(tour->GetItemState(-1));
}

}  // namespace
