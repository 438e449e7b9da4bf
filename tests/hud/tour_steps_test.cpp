// The tour's steps inside the main scene: the merge step and its page, the skip button, a step
// shown twice, the feature page, the bottom panel and a tip's dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/car_repository.h"
#include "core/tutorial_repository.h"
#include "engine/log.h"
#include "engine/text.h"
#include "gameplay/car_drag.h"
#include "core/diamond_manager.h"
#include "hud/congratulaton_maneger.h"
#include "hud/game_hud_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/unlocked_car_hud_controller.h"
#include "hud/tour_board_actions.h"
#include "hud/unlocked_iem_gui_controller.h"
#include "tests/hud/tour_scene.h"
#include "tests/support/touch_driver.h"

namespace {

// Plays tour steps in the loaded main scene from a stored level, step and board, and checks how
// they are presented, ended, skipped or held back. Two values are followed throughout: the current
// tutorial id, which moves on as soon as a step ends, and tutorialMode, which takes a step's
// number only once that step is shown. Between them a step can wait behind an open page or for a
// level, so many tests check that nothing shows, close what is in the way, and then expect the
// step.
class TourStepsTest : public TourSceneTest {
  protected:
    std::string Dec(int step) const { return TutorialRepository::ins->GetTutorialByIndex(step).dec; }
    // Moves the car with a real press, drag and release, so the merge runs through the same input
    // path as a player's. The assertion on an empty slot leaves only this helper; the calling test
    // carries on.
    void DragCar(int from, int to) {
        CarDrag* car = TourBoardActions::ParkedCarOf(tw.world, from);
        ASSERT_NE(car, nullptr) << "no car on slot " << from;
        TouchDriver touch(tw.world);
        touch.press(car->gameObject());
        touch.dragTo(ParkingLotManager::ins->GetSingleParkLotPosition(to).xy());
        touch.release();
    }
    UnlockedCarHudController& CarPage() const {
        return *GameHudManager::ins->unlockedCarHudController;
    }
    bool CarPageShown() const { return CarPage().page->activeInHierarchy(); }
    // The new car the page shows, by its "Lvl.N name" text.
    std::string CarPageLevel() const { return CarPage().carName->text.substr(0, 5); }
    void CloseCarPage() { TouchDriver(tw.world).clickButton(*CarPage().closeButton); }
    // An empty slot reads as 0. The lookup uses find, so asking about a slot never adds an entry
    // to the map, whose size other checks rely on.
    int SlotLevel(int slot) const {
        const auto& used = ParkingLotManager::ins->usedParkingLot;
        const auto it = used.find(slot);
        return it == used.end() ? 0 : it->second;
    }
};

TEST_F(TourStepsTest, TheMergeStepSavesTheNextStepAtOnceAndShowsItAfterTheUnlockedCarPage) {
    StartGame({.level = 1, .step = 6, .lot = R"({"1":1,"4":1})"});
    ASSERT_TRUE(Presented(6));
    // The merge is made by dragging, so the board has to stay free during this step; the dialog of
    // step 7 locks it again.
    EXPECT_FALSE(tour->lockObject);
    EXPECT_TRUE(Shown(TourSceneBuilder::kSkipButton));

    DragCar(4, 1);
    // The id moves to 7 and is stored before the merged car is checked on slot 1, so a game left
    // at this point resumes at step 7 and not at the merge.
    ASSERT_TRUE(tw.runUntil(2, [&] { return tour->GetCurrentTutorialId() == 7; }));
    EXPECT_EQ(StoredStep(), 7);
    ASSERT_TRUE(tw.runUntil(1, [&] { return SlotLevel(1) == 2; }));
    // The page the merge opened is still up: step 7 waits.
    tw.step(2);
    EXPECT_TRUE(CarPageShown());
    // The mode still names the finished step, because step 7 has not been presented yet.
    EXPECT_EQ(tour->tutorialMode, 6);
    EXPECT_FALSE(Shown(TourSceneBuilder::kDriverPack));

    CloseCarPage();
    ASSERT_TRUE(Presented(7));
    EXPECT_TRUE(Shown(TourSceneBuilder::kDriverPanel));
    EXPECT_EQ(presenter->infoText->text, Dec(7));
    EXPECT_TRUE(tour->lockObject);
}

// One skipped merge and its expected outcome. The page text is five characters long because
// CarPageLevel cuts it there, so a two-digit level would lose its last digit.
struct MergeSkip {
    int step;
    int highestCar;
    int parked;
    int highestAfter;
    const char* page;  // the new car the unlocked-car page shows
};

class MergeSkipTest : public TourStepsTest, public testing::WithParamInterface<MergeSkip> {};

// Slot 1 holds another car and slot 4 the merge partner; slot 2 is left alone.
TEST_P(MergeSkipTest, SkippingAMergeStepParksTheMergedCarAndKeepsAHigherUnlock) {
    const MergeSkip c = GetParam();
    StartGame({.level = 1, .step = c.step, .lot = R"({"1":5,"4":2,"2":1})"});
    // Set after the load and before the step is presented, so the skip compares its merged car
    // with this unlock level.
    CarRepository::SetLastFreeCar(c.highestCar);
    ASSERT_TRUE(Presented(c.step));

    TouchDriver(tw.world).clickButton(
        *tw.findByName(TourSceneBuilder::kSkipButton)->getComponent<engine::Button>());
    // For the row 12, 5, 3, 5: slot 1 goes from car 5 to car 3, slot 4 is emptied, slot 2 keeps
    // car 1, and the highest unlock stays 5. With a highest car of 1 the same skip raises it to 3.
    EXPECT_EQ(SlotLevel(1), c.parked);
    EXPECT_EQ(SlotLevel(4), 0);
    EXPECT_EQ(SlotLevel(2), 1);
    EXPECT_EQ(CarRepository::lastFreeCar, c.highestAfter);
    EXPECT_TRUE(CarPageShown());
    EXPECT_EQ(CarPageLevel(), c.page);
    EXPECT_EQ(tour->GetCurrentTutorialId(), c.step + 1);
    EXPECT_FALSE(Shown(TourSceneBuilder::kSkipButton));
    // The next step waits for the page.
    tw.step(1);
    // Unlike a merge made by hand, which leaves the mode at 6 behind the page, a skip resets it to
    // -1 at once.
    EXPECT_EQ(tour->tutorialMode, -1);
    CloseCarPage();
    EXPECT_TRUE(Presented(c.step + 1));
}

INSTANTIATE_TEST_SUITE_P(Cases, MergeSkipTest,
                         testing::Values(MergeSkip{12, 5, 3, 5, "Lvl.3"},  // car 5 stays unlocked
                                         MergeSkip{12, 1, 3, 3, "Lvl.3"},
                                         MergeSkip{6, 4, 2, 4, "Lvl.2"},
                                         MergeSkip{6, 1, 2, 2, "Lvl.2"}));

TEST_F(TourStepsTest, SkippingTheRaceStepWithoutACarOnSlotOneOnlyHidesTheTourButtons) {
    StartGame({.level = 1, .step = 8, .lot = R"({"3":2})"});
    ASSERT_TRUE(Presented(8));
    ASSERT_TRUE(Shown(TourSceneBuilder::kBlocker));
    tour->SkipTutorialStep();
    // The logged message shows that the skip reached its test for a car and turned back there; the
    // unchanged step alone would not tell that.
    EXPECT_TRUE(engine::Log::contains(TutorialManager::kNoCarMessage));
    EXPECT_EQ(tour->GetCurrentTutorialId(), 8);
    EXPECT_EQ(tour->tutorialMode, 8);
    EXPECT_FALSE(Shown(TourSceneBuilder::kSkipButton));
    EXPECT_FALSE(Shown(TourSceneBuilder::kBlocker));
}

TEST_F(TourStepsTest, SkippingTheRaceStepSendsSlotOnesCarRacingAndEndsTheStep) {
    StartGame({.level = 1, .step = 8, .lot = R"({"1":2})"});
    ASSERT_TRUE(Presented(8));
    tour->SkipTutorialStep();
    EXPECT_EQ(ParkingLotManager::ins->undraggableCarsByLotIndex.count(1), 1u);
    EXPECT_EQ(tour->GetCurrentTutorialId(), 9);
}

TEST_F(TourStepsTest, TheEventSceneIgnoresTheSkipButton) {
    StartGame({.level = 1, .step = 12, .lot = R"({"1":1,"4":1})"});
    ASSERT_TRUE(Presented(12));
    // The race type belongs to GameManager and not to an object of this scene, so it is changed
    // for this one call and put back before the checks.
    GameManager::enumRaceType = ENUM_raceType::space;
    tour->SkipTutorialStep();
    GameManager::enumRaceType = ENUM_raceType::central;
    EXPECT_EQ(SlotLevel(1), 1);
    EXPECT_FALSE(CarPageShown());
    EXPECT_TRUE(Shown(TourSceneBuilder::kSkipButton));
}

// A level-up's showing test comes while step 3 waits behind the level-up page: both routines wake
// when the page closes, and the step is presented once.
TEST_F(TourStepsTest, AStepShownTwiceWhileAPageIsUpIsPresentedOnceAndOneTapAdvancesOneStep) {
    StartGame({.level = 1, .step = 3, .windowOpen = true});  // the level-up page is up
    tour->ShouldShowTutorial(1);
    tw.step(1);
    EXPECT_EQ(tour->tutorialMode, -1);
    HudEvenetHandler::ins->openWindow = false;
    ASSERT_TRUE(Presented(3));
    tw.step(1);
    // A second presentation would have logged the step again and given 3, 3.
    EXPECT_EQ(TourEvents(), std::vector<long long>{3});
    // Listeners added twice would raise this count, and one tap would then act more than once; the
    // single parked car and the single step forward below check the same thing.
    EXPECT_EQ(Catcher().onClick.listenerCount(), 2);

    TouchDriver(tw.world).clickButton(Catcher());
    EXPECT_EQ(ParkingLotManager::ins->usedParkingLot.size(), 1u);
    EXPECT_EQ(tour->GetCurrentTutorialId(), 4);
    ASSERT_TRUE(Presented(4));
    EXPECT_EQ(TourEvents(), (std::vector<long long>{3, 4}));
}

// The tour's reward popup is up when the game resumes at step 18 (a stored 17): the dialog waits
// for the popup, whose confirm pays the tour's three diamonds.
TEST_F(TourStepsTest, TheDialogAfterTheTourRewardWaitsForItsPopup) {
    // The hook runs once the scene is loaded but before the account that starts the tour is
    // spawned, so the popup is already up when the tour begins.
    StartGame({.level = 2, .step = 17,
               .beforeFirstFrame = [] { TutorialManager::ins->GetRewardAfterTourHandler(); }});
    ASSERT_NE(CongratulatonManeger::ins, nullptr);
    EXPECT_TRUE(CongratulatonManeger::ins->congratulatonPage->activeInHierarchy());
    EXPECT_EQ(tour->GetCurrentTutorialId(), 18);
    tw.step(2);
    EXPECT_EQ(tour->tutorialMode, -1);
    // Read just before the confirm, so the difference is the popup's payment alone.
    const double diamonds = DiamondManager::quantity;
    CongratulatonManeger::ins->ConfrimButton();
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, diamonds + 3);
    ASSERT_TRUE(Presented(18));
    EXPECT_EQ(presenter->tobrinText->text, Dec(18));
}

TEST_F(TourStepsTest, TheFeaturePageStepRevealsItsButtonAndItsCloseGoesOn) {
    StartGame({.level = 3, .step = 19});
    ASSERT_TRUE(Presented(19));
    EXPECT_TRUE(Shown(TourSceneBuilder::kFeaturePage));
    EXPECT_FALSE(Shown(TourSceneBuilder::kBlocker));
    EXPECT_EQ(UnlockedIemGuiController::ins->title->text, "LUCKYSPIN UNLOCKED!");
    EXPECT_TRUE(anchors->Revealed(13));
    EXPECT_TRUE(tour->GetItemState(0));
    EXPECT_TRUE(tour->lockObject);

    TouchDriver(tw.world).clickButton(
        *tw.findByName(TourSceneBuilder::kFeaturePageClose)->getComponent<engine::Button>());
    EXPECT_FALSE(Shown(TourSceneBuilder::kFeaturePage));
    EXPECT_FALSE(tour->lockObject);
    EXPECT_EQ(tour->tutorialMode, -1);
    EXPECT_EQ(StoredStep(), 20);  // waits for level 4
}

TEST_F(TourStepsTest, ATipsDialogClosingWhileAStepWaitsLeavesTheTourWhereItIs) {
    StartGame({.level = 1, .step = 14});
    tw.step(1);
    // This flag marks the dialog as a tip. Closing the dialog clears it and leaves the tour's step
    // alone, which is why the second dialog below does advance.
    presenter->unlockedItemState = true;
    presenter->SetTobrinInfo(Dec(40), 40, -1);
    ASSERT_TRUE(Shown(TourSceneBuilder::kTobrinBox));
    presenter->ClickEventerWindow();
    ASSERT_TRUE(tw.runUntil(1, [&] { return !Shown(TourSceneBuilder::kDriverPack); }));
    EXPECT_FALSE(presenter->unlockedItemState);
    EXPECT_EQ(tour->GetCurrentTutorialId(), 14);
    // A further second catches a step forward that would come late, after the dialog has gone.
    tw.step(1);
    EXPECT_EQ(tour->GetCurrentTutorialId(), 14);

    // The next dialog that is a step does go on when it closes.
    tour->tutorialMode = 14;
    presenter->SetTobrinInfo(Dec(14), 14, 2);
    tw.step(0.5);
    presenter->ClickEventerWindow();
    ASSERT_TRUE(tw.runUntil(1, [&] { return !Shown(TourSceneBuilder::kDriverPack); }));
    EXPECT_EQ(tour->GetCurrentTutorialId(), 15);
}

// The first step's presentation hides the panel too; here it is brought back to watch it go.
TEST_F(TourStepsTest, TheBottomPanelOfANewGameGoesOncePastStepThirteen) {
    StartGame({.level = 1});
    tour->SetBottomPanelActive(true);
    tour->SetCurrentTutorial(13);
    // Both halves wait equally long, so the panel staying at 13 and going at 14 comes from the
    // step and not from the time given.
    tw.step(3.2);
    EXPECT_TRUE(Shown(TourSceneBuilder::kBottomPanel));
    tour->SetCurrentTutorial(14);
    tw.step(3.2);
    EXPECT_FALSE(Shown(TourSceneBuilder::kBottomPanel));
}

TEST_F(TourStepsTest, WithTheTourSwitchedOffANewGameShowsNoTour) {
    StartGame({.level = 1, .tourOn = false});
    tw.step(2);
    EXPECT_EQ(tour->tutorialMode, -1);
    EXPECT_FALSE(Shown(TourSceneBuilder::kBottomPanel));
    EXPECT_FALSE(Shown(TourSceneBuilder::kDriverPack));
    EXPECT_TRUE(TourEvents().empty());
}

}  // namespace
